// Helpers for walking content JSON: the JSON pointer of where the walk is, kept up to date
// by scoped segments, and the usual overload set for std::visit over field kinds.
#pragma once

#include <string>
#include <string_view>

#include "engine/content/ContentError.h"

namespace engine::detail {

// Appends a JSON pointer segment ("/components", "/3") for the lifetime of the object.
class Segment {
public:
    Segment(std::string& pointer, std::string_view key) : pointer(pointer), mark(pointer.size()) {
        AppendPointer(pointer, key);
    }
    Segment(std::string& pointer, size_t index) : pointer(pointer), mark(pointer.size()) {
        pointer += '/';
        pointer += std::to_string(index);
    }
    ~Segment() { pointer.resize(mark); }
    Segment(const Segment&) = delete;
    Segment& operator=(const Segment&) = delete;

private:
    std::string& pointer;
    size_t mark;
};

template <class... F>
struct Overloaded : F... {
    using F::operator()...;
};
template <class... F>
Overloaded(F...) -> Overloaded<F...>;

}  // namespace engine::detail

/*
 * Interns names in both directions: a map leads from name to id, and a vector leads from id back
 * to the map's own key. An id is the vector's size at insertion, so entries must never be removed
 * or reordered.
 */
#include "engine/render/ShaderParameter.h"

#include <cassert>
#include <map>
#include <memory>
#include <vector>

namespace engine {
namespace {

struct Names {
    // The transparent comparison lets a string_view be looked up without building a string.
    std::map<std::string, ShaderParameterId, std::less<>> ids;
    std::vector<const std::string*> names;  // by id; the map's keys stay put
};

Names& Table() {
    static Names table;
    return table;
}

}  // namespace

ShaderParameterId ShaderParameter::Id(std::string_view name) {
    Names& table = Table();
    if (auto it = table.ids.find(name); it != table.ids.end()) return it->second;
    const auto id = static_cast<ShaderParameterId>(table.names.size());
    auto inserted = table.ids.emplace(std::string(name), id).first;
    table.names.push_back(&inserted->first);
    return id;
}

const std::string& ShaderParameter::Name(ShaderParameterId id) {
    assert(id < Table().names.size());
    return *Table().names[id];
}

size_t ShaderParameter::Count() { return Table().names.size(); }

}  // namespace engine

// Names of enumeration members, for logs ("Event: StartLevel"), content and saves.
// An enumeration lists its members once, and the declaration, the names and the count all
// come from that list:
//
//   #define TOOLKIT_EVENTS_IDS(X) X(None, 0) X(Timer_, 1) X(Settings_, 2) ...
//   namespace toolkit {
//   enum class EventsIds : int32_t { TOOLKIT_EVENTS_IDS(DOWNRUSH_ENUM_MEMBER) };
//   }
//   DOWNRUSH_ENUM_TRAITS(toolkit, EventsIds, TOOLKIT_EVENTS_IDS)   // at global scope
//
// EnumTraits<E>::Count is the number of members.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

namespace engine {

struct EnumMember {
    std::string_view name;
    int64_t value;
};

template <class E>
struct EnumTraits;

template <class E>
concept NamedEnum = std::is_enum_v<E> && requires {
    EnumTraits<E>::Members;
    EnumTraits<E>::TypeName;
};

template <NamedEnum E>
std::span<const EnumMember> EnumMembers() {
    return std::span<const EnumMember>(EnumTraits<E>::Members);
}

// The member's name, or its integer value as text when it has no name.
template <NamedEnum E>
std::string EnumName(E value) {
    const auto raw = static_cast<int64_t>(value);
    for (const EnumMember& member : EnumMembers<E>())
        if (member.value == raw) return std::string(member.name);
    return std::to_string(raw);
}

template <NamedEnum E>
std::optional<E> EnumFromName(std::string_view name) {
    for (const EnumMember& member : EnumMembers<E>())
        if (member.name == name) return static_cast<E>(member.value);
    return std::nullopt;
}

}  // namespace engine

#define DOWNRUSH_ENUM_MEMBER(name, value) name = value,
#define DOWNRUSH_ENUM_NAMED_MEMBER(name, value) ::engine::EnumMember{#name, value},
#define DOWNRUSH_ENUM_TRAITS(Namespace, Type, LIST)                                          \
    template <>                                                                            \
    struct engine::EnumTraits<Namespace::Type> {                                           \
        static constexpr std::string_view TypeName = #Type;                                \
        static constexpr ::engine::EnumMember Members[] = {LIST(DOWNRUSH_ENUM_NAMED_MEMBER)}; \
        static constexpr size_t Count = sizeof(Members) / sizeof(Members[0]);              \
    };

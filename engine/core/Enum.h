// Names of enumeration members, for logs ("Event: StartLevel"), content and saves.
// An enumeration opts in by specialising EnumTraits next to its declaration:
//
//   template <> struct engine::EnumTraits<EventsIds> {
//       static constexpr std::string_view TypeName = "EventsIds";
//       static constexpr EnumMember Members[] = {{"None", 0}, {"Timer_", 1}, ...};
//   };
#pragma once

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

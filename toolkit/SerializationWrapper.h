// SerializationWrapper: the stored text of a value, as kept in memory and inside the bucket
// files. Each text is JSON:
//   bool          true / false
//   int32, int64  decimal digits, a leading minus for negatives
//   float         the shortest JSON number that reads back as exactly the same float
//   text          a JSON string with standard escaping
//   enumeration   written as its integer value; read from an integer or from a JSON string
//                 holding a member name ("\"Car05\"" reads as StorageIds::Car05)
//   DateTime      a JSON string of DateTime's text form, keeping its kind
// Deserialize gives null when the text is not a value of the type asked for (wrong JSON
// type, integer out of range, unknown member name, malformed date).
#pragma once

#include <concepts>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "engine/core/Enum.h"
#include "toolkit/DateTime.h"

namespace toolkit {

template <class T>
concept StorableValue = std::same_as<T, bool> || std::same_as<T, int32_t> || std::same_as<T, int64_t> ||
                        std::same_as<T, float> || std::same_as<T, std::string> || std::same_as<T, DateTime> ||
                        std::is_enum_v<T>;

namespace serialization {
std::string WriteBool(bool value);
std::string WriteInteger(int64_t value);
// Non-finite floats have no JSON number; they are written as null, which reads back as nothing.
std::string WriteFloat(float value);
std::string WriteString(std::string_view value);
std::string WriteDateTime(const DateTime& value);

std::optional<bool> ReadBool(std::string_view text);
std::optional<int64_t> ReadInteger(std::string_view text);
std::optional<float> ReadFloat(std::string_view text);
std::optional<std::string> ReadString(std::string_view text);
std::optional<DateTime> ReadDateTime(std::string_view text);
}  // namespace serialization

class SerializationWrapper {
public:
    SerializationWrapper() = delete;

    template <StorableValue T>
    static std::string Serialize(const T& value) {
        using namespace serialization;
        if constexpr (std::is_same_v<T, bool>) return WriteBool(value);
        else if constexpr (std::is_same_v<T, int32_t> || std::is_same_v<T, int64_t>) return WriteInteger(value);
        else if constexpr (std::is_same_v<T, float>) return WriteFloat(value);
        else if constexpr (std::is_same_v<T, std::string>) return WriteString(value);
        else if constexpr (std::is_same_v<T, DateTime>) return WriteDateTime(value);
        else return WriteInteger(static_cast<int64_t>(value));
    }

    template <StorableValue T>
    static std::optional<T> Deserialize(std::string_view text) {
        using namespace serialization;
        if constexpr (std::is_same_v<T, bool>) return ReadBool(text);
        else if constexpr (std::is_same_v<T, int32_t>) return Narrow<int32_t>(ReadInteger(text));
        else if constexpr (std::is_same_v<T, int64_t>) return ReadInteger(text);
        else if constexpr (std::is_same_v<T, float>) return ReadFloat(text);
        else if constexpr (std::is_same_v<T, std::string>) return ReadString(text);
        else if constexpr (std::is_same_v<T, DateTime>) return ReadDateTime(text);
        else return DeserializeEnum<T>(text);
    }

private:
    template <class I>
    static std::optional<I> Narrow(std::optional<int64_t> value) {
        if (!value || !std::in_range<I>(*value)) return std::nullopt;
        return static_cast<I>(*value);
    }

    template <class E>
    static std::optional<E> DeserializeEnum(std::string_view text) {
        if (auto raw = Narrow<std::underlying_type_t<E>>(serialization::ReadInteger(text)))
            return static_cast<E>(*raw);
        if constexpr (engine::NamedEnum<E>) {
            if (auto name = serialization::ReadString(text)) return engine::EnumFromName<E>(*name);
        }
        return std::nullopt;
    }
};

}  // namespace toolkit

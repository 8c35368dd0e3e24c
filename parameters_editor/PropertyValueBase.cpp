/*
 * Holds what the rows share: storing the title and callback, and turning numbers into text and
 * back.
 */
#include "parameters_editor/PropertyValueBase.h"

#include <charconv>

#include "parameters_editor/Vector3Text.h"

namespace parameters_editor {

void PropertyValueBase::Init(const std::string& propertyName, ConfigCallback onValueChange, const ConfigValue&,
                             const ConfiguratorAttribute&) {
    // The title is optional; the callback is stored either way.
    if (engine::Label* label = title.Get()) label->SetText(propertyName);
    onChange = std::move(onValueChange);
}

std::string ValueText(float value) { return DecimalText(value); }

std::string ValueText(int32_t value) { return std::to_string(value); }

template <>
std::optional<float> ParseValue<float>(const std::string& text) {
    return ReadDecimal(text);
}

template <>
std::optional<int32_t> ParseValue<int32_t>(const std::string& text) {
    int32_t value = 0;
    const char* end = text.data() + text.size();
    const auto [at, problem] = std::from_chars(text.data(), end, value);
    // The whole text must be used up: "12a" stops at the "a" and is refused, as is "3000000000",
    // which overflows int32_t.
    if (problem != std::errc() || at != end || text.empty()) return std::nullopt;
    return value;
}

}  // namespace parameters_editor

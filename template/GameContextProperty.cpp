/*
 * Stores a property's value and fills it from authored text. ParseValue picks a parser by the
 * declared type and passes the result to SetValue, so defaults reach listeners by the same path as
 * writes during play.
 */
#include "template/GameContextProperty.h"

#include "engine/core/Log.h"
#include "engine/core/Reflector.h"

namespace game_template {

bool GameContextProperty::SetValue(ContextValue newValue) {
    value = std::move(newValue);
    // Runs after the store, so listeners read the new value. Nothing compares it with the old one:
    // writing 3 over 3 is announced too.
    OnPropertyChanged.Invoke(*this);
    return true;
}

void GameContextPropertyBase::Reflect(engine::Reflector& r) {
    r.Field("m_id", id);
    r.Field("m_persistent", persistent);
    r.Field("ReadonlyId", ReadonlyId);
    r.Field("m_parsedValue", parsedValue, {.tooltip = "the default, as text: 3, 0.5, true, a word"});
    r.Field("m_type", type);
}

void GameContextPropertyBase::ParseValue() {
    bool parsed = true;
    switch (type) {
        case ValueType::Int: {
            // This local hides the member of the same name. After the switch, value means the
            // member again, so for "abc" as an Int the message ends with the stored 0.
            const auto value = ParseInt(parsedValue);
            parsed = value.has_value();
            SetValue(value.value_or(0));
            break;
        }
        case ValueType::Float: {
            const auto value = ParseFloat(parsedValue);
            parsed = value.has_value();
            SetValue(value.value_or(0.0f));
            break;
        }
        case ValueType::String: SetValue(parsedValue); break;
        case ValueType::Bool: {
            const auto value = ParseBool(parsedValue);
            parsed = value.has_value();
            SetValue(value.value_or(false));
            break;
        }
        default: break;  // an unknown type leaves the property as it is
    }
    // The value is still the type's zero, as authored content expects; the designer hears why.
    if (!parsed)
        engine::Log::Error("context property \"" + id + "\": \"" + parsedValue + "\" is no " +
                           std::string(engine::EnumName(type)) + "; it starts at " + FormatValue(value));
}

}  // namespace game_template

// GameContextProperty: one named value of the game context (GameContextBase.h) and the
// listeners told after every write to it, in the order they were added (over a snapshot: a
// listener added or removed during a call counts from the next write).
//
// GameContextPropertyBase is its authored form, written in a property collection (or in a
// trigger) as {"m_id": "Lives", "m_type": "Int", "m_parsedValue": "3"}: ParseValue reads the
// default text by the declared type and writes it through SetValue, so listeners hear it. A
// text that does not parse gives 0, 0.0 or false. The declared type steers only that
// parsing: a write stores whatever value it is given.
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Enum.h"
#include "engine/core/Handler.h"
#include "template/ContextValue.h"

#define GAME_TEMPLATE_VALUE_TYPE(X) X(Int, 0) X(Float, 1) X(String, 2) X(Bool, 3)

namespace game_template {
enum class PropertyValueType : int32_t { GAME_TEMPLATE_VALUE_TYPE(DOWNRUSH_ENUM_MEMBER) };
}  // namespace game_template

DOWNRUSH_ENUM_TRAITS(game_template, PropertyValueType, GAME_TEMPLATE_VALUE_TYPE)

namespace engine {
class Reflector;
}

namespace game_template {

class GameContextProperty {
public:
    using Listener = engine::BasicHandler<GameContextProperty&>;

    GameContextProperty() = default;
    explicit GameContextProperty(std::string id, ContextValue value = {}) : id(std::move(id)), value(std::move(value)) {}
    virtual ~GameContextProperty() = default;

    const std::string& Id() const { return id; }
    const ContextValue& Value() const { return value; }
    // Stores the value, then tells the listeners; always true.
    virtual bool SetValue(ContextValue newValue);

    engine::BasicHandlerList<GameContextProperty&> OnPropertyChanged;

protected:
    std::string id;
    ContextValue value;

public:
    bool persistent = false;  // authored; nothing saves the context
};

class GameContextPropertyBase : public GameContextProperty {
public:
    using ValueType = PropertyValueType;

    GameContextPropertyBase() = default;
    GameContextPropertyBase(std::string id, ValueType type, std::string defaultText)
        : GameContextProperty(std::move(id)), parsedValue(std::move(defaultText)), type(type) {}

    void Reflect(engine::Reflector& r);
    void ParseValue();

    bool ReadonlyId = false;
    std::string parsedValue;
    ValueType type = ValueType::Int;
};

}  // namespace game_template

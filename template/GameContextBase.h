// GameContextBase: the game's run-time table of named values (the level, the step reached,
// the stars...), read and written by name. Every write that finds its id is announced twice:
// to the property's listeners, then to the context's (OnContextChanged), depth first — a
// listener may write again, and that write is announced in full before the outer call goes
// on. Ids are exact, case-sensitive texts. Typed reads (GetValue<T>, GetInt, GetFloat) raise
// ContextTypeError for a missing id (numbers and bools; text reads as empty) or a value of
// another kind. Main thread only; owned by the game manager.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/core/Handler.h"
#include "template/GameContextProperty.h"

namespace game_template {

class GameContextPropertiesCollection;

class GameContextBase {
public:
    using Collections = std::span<GameContextPropertiesCollection* const>;

    virtual ~GameContextBase() = default;

    // A fresh table from the collections, in order; the first declaration of an id wins. The
    // context listeners hear the new table, then each property added.
    virtual void Initialize(Collections propertiesCollections);
    // Every authored default written back, collection by collection (the last declaration of
    // an id decides the value after it).
    virtual void Reset(Collections propertiesCollections);

    // Adds under the property's id (the object itself, not a copy); false when the id is taken.
    bool AddProperty(GameContextProperty& property);
    GameContextProperty* GetProperty(std::string_view id) const;

    // False, and nothing announced, when the id is not in the table.
    virtual bool SetValue(std::string_view propertyId, ContextValue newValue);
    // Empty when the id is not in the table.
    virtual ContextValue GetValue(std::string_view propertyId) const;

    template <class T>
    T GetValue(std::string_view propertyId) const {
        const ContextValue value = GetValue(propertyId);
        if (const T* typed = std::get_if<T>(&value)) return *typed;
        if constexpr (std::is_same_v<T, std::string>)
            if (std::holds_alternative<std::monostate>(value)) return {};
        throw ContextTypeError("context property \"" + std::string(propertyId) + "\" holds " +
                               std::string(KindName(value)) + ", read as " + TypeWord<T>());
    }
    int32_t GetInt(std::string_view id) const { return GetValue<int32_t>(id); }
    float GetFloat(std::string_view id) const { return GetValue<float>(id); }
    // Adds `delta` to an Int property, wrapping round at 32 bits.
    void AddToInt(std::string_view id, int32_t delta);

    bool Initialized() const { return properties != nullptr; }

    engine::BasicHandlerList<GameContextBase&> OnContextChanged;

private:
    template <class T>
    static std::string TypeWord() {
        if constexpr (std::is_same_v<T, int32_t>) return "Int";
        else if constexpr (std::is_same_v<T, float>) return "Float";
        else if constexpr (std::is_same_v<T, bool>) return "Bool";
        else return "String";
    }

    std::unique_ptr<std::map<std::string, GameContextProperty*, std::less<>>> properties;
};

}  // namespace game_template

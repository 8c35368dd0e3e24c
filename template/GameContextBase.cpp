/*
 * Maps ids to properties and announces changes. The table holds bare pointers into the
 * collections' vectors, so the collections must outlive it and the vectors must not be resized
 * while it is in use. Before Initialize, lookups find nothing and writes return false.
 */
#include "template/GameContextBase.h"

#include "template/GameContextPropertiesCollection.h"

namespace game_template {

void GameContextBase::Initialize(Collections propertiesCollections) {
    properties = std::make_unique<std::map<std::string, GameContextProperty*, std::less<>>>();
    // The table is still empty here, so a listener finds no property yet.
    OnContextChanged.Invoke(*this);
    for (GameContextPropertiesCollection* collection : propertiesCollections) {
        if (!collection) continue;
        for (GameContextPropertyBase& property : collection->Properties()) {
            // Parsed before it is added, so listeners told by AddProperty already see the default.
            property.ParseValue();
            AddProperty(property);
        }
    }
}

void GameContextBase::Reset(Collections propertiesCollections) {
    for (GameContextPropertiesCollection* collection : propertiesCollections) {
        if (!collection) continue;
        for (GameContextPropertyBase& property : collection->Properties()) {
            property.ParseValue();
            // ParseValue tells only this object's listeners; this write also tells the context's.
            // With a repeated id it reaches the object in the table, which may be a different one.
            SetValue(property.Id(), property.Value());
        }
    }
}

bool GameContextBase::AddProperty(GameContextProperty& property) {
    if (!properties || properties->contains(property.Id())) return false;
    properties->emplace(property.Id(), &property);
    OnContextChanged.Invoke(*this);
    return true;
}

GameContextProperty* GameContextBase::GetProperty(std::string_view id) const {
    if (!properties) return nullptr;
    const auto it = properties->find(id);
    return it == properties->end() ? nullptr : it->second;
}

bool GameContextBase::SetValue(std::string_view propertyId, ContextValue newValue) {
    GameContextProperty* property = GetProperty(propertyId);
    if (!property) return false;
    property->SetValue(std::move(newValue));
    OnContextChanged.Invoke(*this);
    return true;
}

ContextValue GameContextBase::GetValue(std::string_view propertyId) const {
    const GameContextProperty* property = GetProperty(propertyId);
    return property ? property->Value() : ContextValue{};
}

void GameContextBase::AddToInt(std::string_view id, int32_t delta) {
    // Unsigned arithmetic avoids undefined signed overflow: 2147483647 plus 1 wraps to
    // -2147483648. GetInt throws first if the id is missing or not an Int, so nothing is written
    // then.
    const auto sum = static_cast<int32_t>(static_cast<uint32_t>(GetInt(id)) + static_cast<uint32_t>(delta));
    SetValue(id, sum);
}

}  // namespace game_template

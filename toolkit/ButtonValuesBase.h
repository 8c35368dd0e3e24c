// ButtonValuesBase: a button's set of choices (the music on or off, a colour, a difficulty)
// kept in storage under storageId, with an optional text sub-id ("MusicEnabled" makes the key
// "Settings.MusicEnabled" under Settings_). Choosing writes the choice at once; loading reads
// it back. A stored choice that is no choice — a name no choice has, an index past the last
// one — is the first choice. The kinds say what the choices are: ButtonValuesChildrenNames
// (its object's children, one shown at a time) and ButtonValuesIconSprite (pictures shown in
// one image). Acts only when called (Initialize, a ButtonValueChange's click).
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Reflector.h"
#include "toolkit/ButtonSaveValueType.h"
#include "toolkit/StorageIds.h"

namespace toolkit {

class ButtonValuesBase : public engine::Component {
public:
    void Reflect(engine::Reflector& r) override {
        r.Field("storageId", storageId);
        r.Field("subId", subId, {.tooltip = "appended to the key of storageId (\"MusicEnabled\" under Settings_)"});
        r.Field("saveValueType", saveValueType);
        r.Field("defaultIndex", defaultIndex, {.tooltip = "the choice shown while nothing is stored"});
    }

    // Shows choice `index` (the first one when there is no such choice) and stores it.
    virtual void SetValueIndex(int index);
    // Steps by `indexOffset` choices, wrapping round at both ends.
    virtual void SetValueOffset(int indexOffset);
    // Shows and stores the first choice named `value`, or the first choice when none is.
    virtual void SetValue(const std::string& value);

    int GetValueIndex() const { return valueIndex; }
    // Reads the stored choice and shows it (which writes it back).
    void LoadValue();
    void SaveValue(int index, const std::string& value);

    StorageIds storageId = StorageIds::Settings_;
    std::string subId;
    ButtonSaveValueType saveValueType = ButtonSaveValueType::String;
    // The choice a fresh install shows (a switch that starts on: 1 of Off, On).
    int32_t defaultIndex = 0;

protected:
    virtual int ChoiceCount() const = 0;
    virtual std::string ChoiceName(int index) const = 0;
    // Shows choice `index` (valid) in place of choice `previous` (maybe out of range).
    virtual void ShowChoice(int previous, int index) = 0;

    int valueIndex = 0;
};

}  // namespace toolkit

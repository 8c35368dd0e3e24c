/*
 * Keeps the current choice of a button as an index and mirrors it in storage. Stepping, choosing
 * by name and loading all end in SetValueIndex, which corrects the index, shows the choice and
 * saves it. Loading therefore also writes back the value it settled on.
 */
#include "toolkit/ButtonValuesBase.h"

#include "engine/core/Log.h"
#include "toolkit/Modules.h"
#include "toolkit/StorageInterface.h"

namespace toolkit {

void ButtonValuesBase::SetValueIndex(int index) {
    const int count = ChoiceCount();
    if (count == 0) {
        engine::Log::Error(DisplayText() + ": it has no choices; nothing is chosen or stored");
        return;
    }
    // A damaged or outdated save can name a choice past the last: it reads as the first.
    if (index < 0 || index >= count) index = 0;
    // Needs the previous index as well, so valueIndex may change only after this call.
    ShowChoice(valueIndex, index);
    valueIndex = index;
    SaveValue(index, ChoiceName(index));
}

void ButtonValuesBase::SetValueOffset(int indexOffset) {
    const int count = ChoiceCount();
    // Leaves the error message to SetValueIndex and avoids a remainder by zero.
    if (count == 0) return SetValueIndex(0);
    // In 64 bits, so that no authored offset can overflow on the way.
    long long index = (static_cast<long long>(valueIndex) + indexOffset) % count;
    // The remainder keeps the sign of the dividend: from choice 0 of 3, an offset of -1 gives -1,
    // and adding 3 gives 2, the last choice.
    if (index < 0) index += count;
    SetValueIndex(static_cast<int>(index));
}

// With duplicate names the first match wins. An unknown name selects the first choice and
// overwrites the stored one.
void ButtonValuesBase::SetValue(const std::string& value) {
    const int count = ChoiceCount();
    for (int i = 0; i < count; ++i)
        if (ChoiceName(i) == value) return SetValueIndex(i);
    SetValueIndex(0);
}

void ButtonValuesBase::LoadValue() {
    StorageInterface* storage = Modules::Storage();
    if (!storage) {
        engine::Log::Error(DisplayText() + ": no storage is registered; showing the first choice");
        SetValueIndex(0);
        return;
    }
    switch (saveValueType) {
        case ButtonSaveValueType::String: {
            // ChoiceName is asked only for an index that exists.
            const bool named = defaultIndex >= 0 && defaultIndex < ChoiceCount();
            SetValue(storage->GetValue(storageId, subId, named ? ChoiceName(defaultIndex) : std::string()));
            break;
        }
        case ButtonSaveValueType::Integer: SetValueIndex(storage->GetValue(storageId, subId, defaultIndex)); break;
        case ButtonSaveValueType::Boolean:
            // Only choices 0 and 1 can come back: index 2 is saved as true and loads as 1.
            SetValueIndex(storage->GetValue(storageId, subId, defaultIndex > 0) ? 1 : 0);
            break;
    }
}

// Each form written here must match the one LoadValue reads for the same saveValueType.
void ButtonValuesBase::SaveValue(int index, const std::string& value) {
    StorageInterface* storage = Modules::Storage();
    if (!storage) return;
    switch (saveValueType) {
        case ButtonSaveValueType::String: storage->SetValue(storageId, subId, value); break;
        case ButtonSaveValueType::Integer: storage->SetValue(storageId, subId, index); break;
        case ButtonSaveValueType::Boolean: storage->SetValue(storageId, subId, index > 0); break;
    }
}

}  // namespace toolkit

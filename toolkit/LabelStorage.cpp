/*
 * Ties a label to one stored value. Setup finds the label and the storage, lets the concrete kind
 * check its own fields, then subscribes; from there each notification reads the value afresh,
 * turns it into text and hands it to the label. The order matters: the first text is shown during
 * setup, so the label and the number pattern must be ready by then.
 */
#include "toolkit/LabelStorage.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Label.h"
#include "toolkit/Modules.h"
#include "toolkit/StorageInterface.h"

namespace toolkit {

StorageInterface* LabelStorage::Storage() const { return Modules::Storage(); }

void LabelStorage::Initialize() {
    if (initialized) return;
    label = Owner().GetComponent<engine::Label>();
    if (!label) {
        engine::Log::Error(DisplayText() + ": its object has no Label; " + engine::EnumName(storageId) +
                           " is not shown");
        return;
    }
    StorageInterface* storage = Storage();
    if (!storage) {
        // Left uninitialised: a later call, once the storage exists, still subscribes.
        engine::Log::Error(DisplayText() + ": no storage is registered; " + engine::EnumName(storageId) +
                           " is not shown");
        return;
    }
    if (!Prepare()) return;
    initialized = true;
    // Subscribing calls ValueChanged at once; the second call is the one the label always made.
    storage->AddOnValueChangedAction(storageId, engine::Handler::Of<&LabelStorage::ValueChanged>(this));
    ValueChanged();
}

void LabelStorage::SetText(const std::string& text) {
    // The label is null until Initialize finds one, so an earlier call shows nothing.
    if (label) label->SetText(prefix + text + postfix);
}

bool LabelStorageNumber::Prepare() {
    std::string error;
    if (std::optional<NumberFormat> parsed = NumberFormat::Parse(format, &error)) {
        numberFormat = *parsed;
    } else {
        engine::Log::Error(DisplayText() + ": format: " + error + "; showing the plain number");
        // A bad pattern costs only the formatting: the default format takes over and Prepare still
        // returns true, so the label goes on to subscribe.
        numberFormat = NumberFormat();
    }
    return true;
}

void LabelStorageInt::ValueChanged() {
    if (StorageInterface* storage = Storage()) {
        // Widened before adding, so a stored 2147483647 with an offset of 1 shows 2147483648
        // instead of overflowing. The offset applies to the default too: default 1 and offset 1
        // show 2.
        const long long value = static_cast<long long>(storage->GetValue(storageId, defaultValue)) + valueOffset;
        SetText(numberFormat.Format(value));
    }
}

void LabelStorageFloat::ValueChanged() {
    if (StorageInterface* storage = Storage()) SetText(numberFormat.Format(static_cast<double>(storage->GetValue(storageId, 0.0f))));
}

void LabelStorageString::ValueChanged() {
    if (StorageInterface* storage = Storage()) SetText(storage->GetValue(storageId, std::string()));
}

}  // namespace toolkit

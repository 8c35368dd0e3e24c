/*
 * Keeps one car's button in step with two stored values: the car's own lock and the key text of
 * the selected car. Setup ties the button to its storage id and subscribes both refresh methods,
 * so later changes in storage reach the display through them. Clicks and unlocking write to
 * storage rather than change the lock display themselves. The lock icon's active flag doubles as
 * the unlocked state, so RefreshLocked has to run before the selection or a click can rely on it.
 */
#include "collection/CarSelectionButton.h"

#include "engine/core/Log.h"
#include "engine/core/Reflector.h"
#include "engine/ui/Button.h"
#include "toolkit/Modules.h"
#include "toolkit/StorageInterface.h"
#include "toolkit/StorageValues.h"

namespace collection {
namespace {

// A picture's name: its asset id's last part ("ui/cars/Car07" → "Car07").
std::string_view PictureName(const engine::Sprite& sprite) {
    // The result is a view into the id's text, not a copy; an id without a slash is returned
    // whole.
    std::string_view id = sprite.Id();
    const size_t slash = id.rfind('/');
    return slash == std::string_view::npos ? id : id.substr(slash + 1);
}

// An unset reference is ignored, so a button may lack any of these parts.
void Show(const engine::Ref<engine::SceneObject>& object, bool shown) {
    if (engine::SceneObject* o = object.Get()) o->SetActive(shown);
}

}  // namespace

void CarSelectionButton::Reflect(engine::Reflector& r) {
    r.Field("carId", carId);
    r.Field("frame", frame);
    r.Field("carIcon", carIcon);
    r.Field("lockedIcon", lockedIcon);
    r.Field("background", background);
    r.Field("carStorageId", carStorageId);
    r.Field("carIcons", carIcons);
    r.Field("onLockedClick", onLockedClick);
    r.Field("onSelected", onSelected);
}

void CarSelectionButton::Awake() {
    // A button set up under a hidden page wakes only when the garage first shows: by then
    // Setup has shown what the stored lock and selection say, and that must stay.
    if (setUp) return;
    Show(frame, false);
    Show(background, false);
}

void CarSelectionButton::Setup(toolkit::StorageIds storageId) {
    if (auto* button = Owner().GetComponent<engine::Button>())
        button->AddClickListener(engine::Handler::Of<&CarSelectionButton::Clicked>(this));
    setUp = true;
    carStorageId = storageId;
    carId = toolkit::StorageValues::GetValue(storageId);
    Owner().SetName(carId);
    toolkit::StorageInterface& storage = toolkit::Modules::StorageOrNone();
    // The lock comes before the selection because RefreshSelected reads the lock icon that
    // RefreshLocked sets.
    storage.AddOnValueChangedAction(storageId, engine::Handler::Of<&CarSelectionButton::RefreshLocked>(this));
    storage.AddOnValueChangedAction(toolkit::StorageIds::SelectedCar,
                                    engine::Handler::Of<&CarSelectionButton::RefreshSelected>(this));
    subscribed = true;
    for (const engine::Sprite* picture : carIcons)
        if (picture && PictureName(*picture) == carId) {
            if (engine::UIImage* icon = carIcon.Get()) icon->sprite = picture;
            return;
        }
}

// Removal uses carStorageId, so that field must still hold the id given to Setup.
void CarSelectionButton::OnDestroy() {
    if (!subscribed) return;
    toolkit::StorageInterface& storage = toolkit::Modules::StorageOrNone();
    storage.RemoveOnValueChangedAction(carStorageId, engine::Handler::Of<&CarSelectionButton::RefreshLocked>(this));
    storage.RemoveOnValueChangedAction(toolkit::StorageIds::SelectedCar,
                                       engine::Handler::Of<&CarSelectionButton::RefreshSelected>(this));
}

bool CarSelectionButton::IsUnlocked() const {
    const engine::SceneObject* lock = lockedIcon.Get();
    // A button without a lock icon counts as unlocked.
    return !lock || !lock->ActiveSelf();
}

void CarSelectionButton::RefreshLocked() {
    // Only a stored 1 means unlocked; a car with no stored value reads as 0 and stays locked.
    const bool unlocked = toolkit::Modules::StorageOrNone().GetValue(carStorageId, int32_t{0}) == 1;
    if (engine::UIImage* icon = carIcon.Get()) icon->Owner().SetActive(unlocked);
    Show(background, unlocked);
    Show(lockedIcon, !unlocked);
}

void CarSelectionButton::RefreshSelected() {
    // A locked car leaves its frame as it was.
    if (!IsUnlocked()) return;
    const std::string selected = toolkit::Modules::StorageOrNone().GetValue(toolkit::StorageIds::SelectedCar, std::string());
    Show(frame, selected == carId);
}

void CarSelectionButton::Clicked() {
    engine::Log::Info(Owner().Name() + " clicked");
    if (!IsUnlocked()) {
        onLockedClick.Invoke();
        return;
    }
    toolkit::Modules::StorageOrNone().SetValue(toolkit::StorageIds::SelectedCar, carId);
    // Brings the frame up to date before the onSelected listeners run.
    RefreshSelected();
    onSelected.Invoke();
}

void CarSelectionButton::Unlock() {
    toolkit::Modules::StorageOrNone().SetValue(carStorageId, int32_t{1});
}

}  // namespace collection

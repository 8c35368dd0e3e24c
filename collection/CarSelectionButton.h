// CarSelectionButton: one car on the collection screen — its picture, or a lock while the car
// is locked, and a frame around the selected car; tapping an unlocked car selects it. The
// cars manager makes one per car and calls Setup with the car's storage id. A tap on a locked
// car runs onLockedClick (the garage's button shakes its lock and buzzes: the page below says
// how cars unlock); a tap that selects a car runs onSelected.
//
// Frame moments: when created hides the frame and the background, unless Setup came first (a
// button made under a hidden page wakes later); after Setup it follows the car's stored lock
// and the stored selection, and acts on clicks of the button on its object.
#pragma once

#include <string>
#include <vector>

#include "engine/core/AuthoredEvent.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeName.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/UIImage.h"
#include "toolkit/StorageIds.h"

namespace collection {

class CarSelectionButton : public engine::Component {
public:
    DOWNRUSH_TYPE(CarSelectionButton)

    std::string carId;  // the car's storage key text ("Car07"); also the object's name
    engine::Ref<engine::SceneObject> frame;
    engine::Ref<engine::UIImage> carIcon;
    engine::Ref<engine::SceneObject> lockedIcon;
    engine::Ref<engine::SceneObject> background;
    toolkit::StorageIds carStorageId = toolkit::StorageIds::Car01;
    std::vector<const engine::Sprite*> carIcons;  // every car's picture, named by its key text
    engine::AuthoredEvent<> onLockedClick;  // tapped while locked
    engine::AuthoredEvent<> onSelected;     // tapped while unlocked: it is the selected car now

    void Setup(toolkit::StorageIds storageId);
    bool IsUnlocked() const;
    void Unlock();
    void RefreshLocked();
    void RefreshSelected();
    void Clicked();

    void Reflect(engine::Reflector& r) override;
    void Awake() override;
    void OnDestroy() override;

private:
    bool setUp = false;
    bool subscribed = false;
};

}  // namespace collection

// RandomObject: shows one of several objects of a chunk, or none. When created (Awake, while
// the generator places its chunk) it draws from the shared generator: first whether anything
// shows at all (chanceToAppear), then which entry of objectsToChooseFrom; the others are
// switched off. Connection points under a switched-off object are not picked up, so a random
// object can make a branch of the course optional.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeName.h"

namespace level {

class RandomObject : public engine::Component {
public:
    DOWNRUSH_TYPE(RandomObject)

    float chanceToAppear = 1.0f;  // 0..1
    std::vector<engine::Ref<engine::SceneObject>> objectsToChooseFrom;

    void Reflect(engine::Reflector& r) override;
    void Awake() override;
};

}  // namespace level

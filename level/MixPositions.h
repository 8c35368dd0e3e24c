// MixPositions: swaps the places of some objects of a chunk. When created (Awake, while the
// generator places its chunk) it shuffles the world positions of objectsToMix with
// Tools::GetRandomizedIndices (10 draws per object); rotations stay as they are.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeName.h"

namespace level {

class MixPositions : public engine::Component {
public:
    DOWNRUSH_TYPE(MixPositions)

    std::vector<engine::Ref<engine::SceneObject>> objectsToMix;

    void Reflect(engine::Reflector& r) override;
    void Awake() override;
};

}  // namespace level

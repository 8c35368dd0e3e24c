// Multiplier: the look of a multiplier gate. When created it draws one of `materials` from the
// shared generator (part of the course's draws) and gives it to every renderer of `visuals`.
// What the gate pays is the player car's business: it reads the gate's tag, "x1" … "x5".
//
// Frame moments: created only.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeName.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"

namespace race {

class Multiplier : public engine::Component {
public:
    DOWNRUSH_TYPE(Multiplier)

    std::vector<engine::Ref<engine::MeshRenderer>> visuals;  // authored
    std::vector<engine::Material*> materials;                // authored: one is picked

    void Reflect(engine::Reflector& r) override;
    void Awake() override;
};

}  // namespace race

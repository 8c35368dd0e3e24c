/*
 * Passes a spin angle and a colour on to the ring's renderer; both calls do nothing while that
 * reference is empty.
 */
#include "hazards/SpringCell.h"

#include "engine/render/Material.h"

namespace hazards {

void SpringCell::SetLocalRotation(float angle) {
    if (engine::MeshRenderer* ring = renderer.Get()) ring->GetTransform().SetLocalEulerAngles({90.0f, angle, 0.0f});
}

void SpringCell::SetColor(const engine::Color& color) {
    if (engine::MeshRenderer* ring = renderer.Get())
        if (engine::Material* material = ring->MaterialInstance(0)) material->SetColor(engine::Material::BaseColor, color);
}

}  // namespace hazards

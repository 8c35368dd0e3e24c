// SpringCell: one ring of the spring toy (and the toy's landing-spot marker): a cell whose
// child `m_renderer` draws the ring, lying flat in the cell's x–z plane. The toy moves and
// turns the cells; the cell only colours and spins its ring.
//
// Frame moments: none; the toy calls it.
#pragma once

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Reflector.h"
#include "engine/core/TypeName.h"
#include "engine/render/MeshRenderer.h"

namespace hazards {

class SpringCell : public engine::Component {
public:
    DOWNRUSH_TYPE(SpringCell)

    engine::Ref<engine::MeshRenderer> renderer;  // the ring, a child of the cell

    // The ring's local rotation: Euler angles (90, angle, 0), degrees.
    void SetLocalRotation(float angle);
    // The ring drawn in `color` (its own copy of its material).
    void SetColor(const engine::Color& color);

    void Reflect(engine::Reflector& r) override { r.Field("m_renderer", renderer); }
};

}  // namespace hazards

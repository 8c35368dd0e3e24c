// CameraViewport: draws a camera into the rectangle of its user-interface element. After every
// frame's updates the camera's viewport becomes the element's place on the screen, so a view
// (the garage's car) fills exactly the room the screen's layout leaves it, on a tall phone, a
// tablet or a landscape window alike. Acts at no other moment; nothing while the element is
// not under a canvas.
#pragma once

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Reflector.h"
#include "engine/core/TypeName.h"
#include "engine/render/Camera.h"
#include "engine/ui/UIGeometry.h"

namespace engine {

class CameraViewport final : public Component {
public:
    DOWNRUSH_TYPE(CameraViewport)
    void Reflect(Reflector& r) override { r.Field("camera", camera); }
    void LateUpdate() override;

    // A screen rectangle (pixels, y up) as a viewport: fractions of the screen, clamped to it.
    static glm::vec4 ViewportOf(const UIRect& rect, glm::vec2 screen);

    Ref<Camera> camera;
};

}  // namespace engine

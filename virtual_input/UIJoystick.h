// UIJoystick: an on-screen stick — a ring (background) and a knob (handle), children of the
// joystick's own rectangle, anchored on its pivot. It writes its deflection, a point of the
// unit disc, into a virtual dual axis and holds a virtual "release" button down while a
// finger is on it; either id may be empty, and that value is then left alone.
//   dynamic    the ring and knob jump under the finger where it lands
//   floating   a finger dragging beyond the radius pulls the centre along, so it stays
//              exactly one radius from the finger
// Only the first finger on it counts until it lifts.
//
//   created       finds its rectangle; the knob's place is the centre
//   first frame   looks up the release button and the axis
//   disabled      centre, ring and knob back where they started; reset
//   pointer down  a finger takes it; release button := true; dynamic: re-centres under it
//   drag          that finger: knob := centre + the deflection clamped to the radius; axis := it / radius
//   pointer up    that finger: reset (knob to the centre, release button false, axis zero)
// Pointer events come at the frame's input moment (the first of them may precede Start).
// Positions are the joystick's own units (reference pixels from its pivot).
#pragma once

#include <string>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Reflector.h"
#include "engine/core/TypeName.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectTransform.h"

namespace virtual_input {

class VirtualButton;
class VirtualDualAxis;

class UIJoystick : public engine::Component,
                   public engine::PointerDownHandler,
                   public engine::PointerUpHandler,
                   public engine::DragHandler {
public:
    DOWNRUSH_TYPE(UIJoystick)

    void Reflect(engine::Reflector& r) override;
    void Awake() override;
    void Start() override;
    void OnDisable() override;
    void OnPointerDown(const engine::PointerEvent& event) override;
    void OnPointerUp(const engine::PointerEvent& event) override;
    void OnDrag(const engine::PointerEvent& event) override;
    // The knob follows the finger from its first move.
    bool UsesDragThreshold() const override { return false; }

    // Knob at the centre, release button false, axis zero, no finger.
    virtual void ResetJoystick();
    // Knob := centre + delta; ring := centre.
    void Reposition(glm::vec2 delta);
    void DynamicSetRadiusValue(float dynamicRadius) { radius = dynamicRadius; }

    // The largest deflection in the joystick's own units: `radius`, or with
    // radiusIsScreenPercent that fraction of the screen's width in pixels, in these units.
    float Radius() const;
    bool Touching() const { return touching; }
    glm::vec2 ReferencePosition() const { return referencePosition; }

    engine::Ref<engine::RectTransform> handle;
    engine::Ref<engine::RectTransform> background;
    bool radiusIsScreenPercent = false;
    float radius = 100.0f;
    std::string releaseButtonId;
    std::string axisId;
    bool dynamic = false;
    bool floating = false;

protected:
    void LookUp();
    // A screen point in the joystick's own units; false when it cannot be placed.
    bool ToLocal(glm::vec2 screenPoint, glm::vec2& local) const;
    bool IsItsFinger(const engine::PointerEvent& event) const {
        return touching && event.pointerId == currentPointerId;
    }
    void SetAxis(glm::vec2 value);
    void SetRelease(bool value);
    void SetHandle(glm::vec2 position);
    void SetBackground(glm::vec2 position);

    VirtualButton* releaseButton = nullptr;
    VirtualDualAxis* axis = nullptr;
    glm::vec3 startPosition{0.0f};
    glm::vec2 referencePosition{0.0f};
    engine::Ref<engine::RectTransform> rectArea;
    bool touching = false;
    int currentPointerId = 0;

private:
    bool lookedUp = false;
};

}  // namespace virtual_input

// A scene with one canvas (1080 × 1920 reference pixels on a 540 × 960 screen, so one
// reference pixel is half a screen pixel), elements placed by their rectangle in reference
// pixels, and fingers that reach the UI through the real input path: platform events
// delivered to the scene's InputSystem, one frame at a time.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UISystem.h"

namespace engine::testing {

class UITest : public ::testing::Test {
protected:
    static constexpr float Frame = 1.0f / 60.0f;

    UITest() {
        Screen::Set(540, 960, Screen::DefaultDotsPerInch);
        root = &scene.CreateObject("Canvas");
        canvas = root->AddComponent<Canvas>();
    }
    ~UITest() override { Screen::Set(Screen::DefaultWidth, Screen::DefaultHeight, Screen::DefaultDotsPerInch); }

    // An element covering `min`..`max` of its parent, in reference pixels from the parent's
    // bottom left corner (anchors and pivot at the bottom left).
    SceneObject& Box(const std::string& name, SceneObject& parent, glm::vec2 min, glm::vec2 max) {
        SceneObject& object = scene.CreateObject(name, &parent);
        object.AddComponent<RectTransform>()->SetRect(min, max);
        return object;
    }
    // The same with an image, so it catches pointers.
    SceneObject& Panel(const std::string& name, SceneObject& parent, glm::vec2 min, glm::vec2 max) {
        SceneObject& object = Box(name, parent, min, max);
        object.AddComponent<UIImage>();
        return object;
    }

    // A screen point (pixels, y up) for a point in reference pixels of the canvas.
    static glm::vec2 At(glm::vec2 reference) { return reference * 0.5f; }

    void Finger(PlatformEventType type, int finger, glm::vec2 reference) {
        PlatformEvent event;
        event.type = type;
        event.touchId = finger;
        const glm::vec2 screen = At(reference);
        event.position = {screen.x, static_cast<float>(Screen::Height()) - screen.y};  // the platform's way up
        pending.push_back(event);
    }
    void Down(glm::vec2 reference, int finger = 0) { Finger(PlatformEventType::TouchDown, finger, reference); }
    void MoveTo(glm::vec2 reference, int finger = 0) { Finger(PlatformEventType::TouchMove, finger, reference); }
    void Up(glm::vec2 reference, int finger = 0) { Finger(PlatformEventType::TouchUp, finger, reference); }
    void Send(PlatformEvent event) { pending.push_back(std::move(event)); }

    // Delivers what was queued and runs one frame.
    void Step() {
        InputSystem::Of(scene).Deliver(pending);
        pending.clear();
        scene.RunFrame(Frame);
    }
    void Tap(glm::vec2 reference, int finger = 0) {
        Down(reference, finger);
        Step();
        Up(reference, finger);
        Step();
    }

    UISystem& UI() { return UISystem::Of(scene); }
    std::vector<std::string> NamesAt(glm::vec2 reference) {
        std::vector<UIRaycastHit> hits;
        UI().Raycast(At(reference), hits);
        std::vector<std::string> names;
        for (const UIRaycastHit& hit : hits) names.push_back(hit.object->Name());
        return names;
    }

    Scene scene;
    SceneObject* root = nullptr;
    Canvas* canvas = nullptr;
    std::vector<PlatformEvent> pending;
};

}  // namespace engine::testing

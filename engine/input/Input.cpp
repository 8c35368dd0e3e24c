/*
 * Forwards static input queries to the current scene's input system and the screen.
 */
#include "engine/input/Input.h"

#include "engine/core/Scene.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/Screen.h"

namespace engine {

const InputState& Input::State() {
    // Static, so the returned reference stays valid when there is no scene or input system.
    static const InputState nothing;
    const Scene* scene = Scene::Current();
    const InputSystem* system = scene ? InputSystem::Find(*scene) : nullptr;
    return system ? system->State() : nothing;
}

glm::vec2 Input::ScreenSize() { return Screen::Size(); }

float Input::DotsPerInch() { return Screen::DotsPerInch(); }

}  // namespace engine

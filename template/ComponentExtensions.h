// Small helpers on components: a delayed call and a polling call, each a routine of the
// component that starts it (it ends with that component's scene object), GetOrAddComponent,
// and a random vector between two.
//
// | helper                                   | runs callback                                         |
// |------------------------------------------|-------------------------------------------------------|
// | Invoke(c, f, s, scaled)                  | after s seconds (scaled or real); 0 s: a later frame  |
// | StartPolling(c, check, f, every, scaled) | at once if check() holds (or there is none), else at  |
// |                                          | the first check that holds, every `every` seconds (0: |
// |                                          | every frame)                                          |
#pragma once

#include <functional>

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"

namespace game_template {

engine::RoutineId Invoke(engine::Component& component, std::function<void()> callback, float time,
                         bool useTimeScale = true);
engine::RoutineId StartPolling(engine::Component& component, std::function<bool()> checkCondition,
                               std::function<void()> callback, float pollingInterval = 0.0f, bool useTimeScale = true);

namespace HelperRoutines {
engine::Routine InvokeRoutine(std::function<void()> callback, float time, bool useTimeScale);
engine::Routine PollingRoutine(std::function<bool()> checkCondition, std::function<void()> callback,
                               float pollingInterval, bool useTimeScale);
}  // namespace HelperRoutines

template <class T>
T* GetOrAddComponent(engine::SceneObject& object) {
    if (T* found = object.GetComponent<T>()) return found;
    return object.AddComponent<T>();
}
template <class T>
T* GetOrAddComponent(engine::Component& component) {
    return GetOrAddComponent<T>(component.Owner());
}

// Each component drawn uniformly between min's and max's, from `draw(lo, hi)` (a generator of
// the caller's: gameplay draws must not disturb the course's shared generator).
glm::vec3 RandomRange(const glm::vec3& min, const glm::vec3& max, const std::function<float(float, float)>& draw);

}  // namespace game_template

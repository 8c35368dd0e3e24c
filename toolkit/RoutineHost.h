// RoutineHost: where objects that are not scene objects (data assets such as timers) run
// their multi-frame routines. The one host is made on first use, on a scene object of its
// own ("RoutineHost") in the current scene, and acts only through the routines it runs: they
// resume in the routines phase of each frame, like any component's, and end when the host's
// scene goes away. Without a current scene there is no host, and nothing starts.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/TypeName.h"

namespace toolkit {

class RoutineHost final : public engine::Component {
public:
    DOWNRUSH_TYPE(RoutineHost)

    // The host, made in the current scene when there is none yet; null without a scene.
    static RoutineHost* pInstance();
    // Runs `routine` on the host at once up to its first wait; an empty id without a host.
    static engine::RoutineId Start(engine::Routine routine);
    static void Stop(engine::RoutineId id);

private:
    static inline engine::Ref<RoutineHost> instance;  // empty once its scene is gone
};

}  // namespace toolkit

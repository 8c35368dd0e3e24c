#include "toolkit/RoutineHost.h"

#include "engine/core/Scene.h"

namespace toolkit {

RoutineHost* RoutineHost::pInstance() {
    if (RoutineHost* host = instance.Get(); host && !host->IsDestroying()) return host;
    engine::Scene* scene = engine::Scene::Current();
    if (!scene) return nullptr;
    RoutineHost* host = scene->CreateObject("RoutineHost").AddComponent<RoutineHost>();
    instance = engine::Ref<RoutineHost>(host);
    return host;
}

engine::RoutineId RoutineHost::Start(engine::Routine routine) {
    RoutineHost* host = pInstance();
    return host ? host->StartRoutine(std::move(routine)) : engine::RoutineId{};
}

void RoutineHost::Stop(engine::RoutineId id) {
    // Never makes a host: a routine of a host that is gone has ended with it.
    if (RoutineHost* host = instance.Get(); host && id) host->StopRoutine(id);
}

}  // namespace toolkit

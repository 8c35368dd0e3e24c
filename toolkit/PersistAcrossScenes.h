// PersistAcrossScenes: marks its scene object, when the component is created, as one that
// outlives its scene (a game moving from scene to scene keeps it; the race has one scene, so
// nothing reads the mark there). IsPersistent tells whether an object carries it.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeName.h"

namespace toolkit {

class PersistAcrossScenes final : public engine::Component {
public:
    DOWNRUSH_TYPE(PersistAcrossScenes)
    void Awake() override { persistent = true; }
    static bool IsPersistent(const engine::SceneObject& object) {
        const auto* mark = object.GetComponent<PersistAcrossScenes>();
        return mark && mark->persistent;
    }

private:
    bool persistent = false;
};

}  // namespace toolkit

// ClipBinding: a clip's tracks tied to the objects of one animated hierarchy, so that
// sampling finds its targets without searching. Bind once (again when the clip or the root
// changes); Apply sets every track's channel to its curve's value at a time. Targets are held
// weakly: a destroyed one is skipped. Used by the clip player and the animator.
#pragma once

#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Ref.h"

namespace engine {

class AnimationClip;
class SceneObject;
class Graphic;
class CanvasGroup;

class ClipBinding {
public:
    void Bind(const AnimationClip* clip, SceneObject& root);
    const AnimationClip* Clip() const { return clip; }
    // Seconds into the clip (clamped to its keys by the curves themselves).
    void Apply(float time);

private:
    struct Target {
        Ref<SceneObject> object;
        Ref<Graphic> graphic;
        Ref<CanvasGroup> group;
        glm::vec3 restEuler{0.0f};  // the rotation channels no track drives keep these
    };
    const AnimationClip* clip = nullptr;
    std::vector<Target> targets;   // one per distinct object
    std::vector<int> trackTarget;  // per track: index into targets, -1 when the path leads nowhere
};

}  // namespace engine

/*
 * Ties each track of a clip to an object under one root and writes the curves' values to those
 * objects. Bind does the searching and stores, for each track, an index into a list of distinct
 * targets; Apply then walks tracks and indices side by side. Rotations are gathered per object and
 * written last, while the other channels are written as their track comes up, so of two tracks on
 * one channel the later wins.
 */
#include "engine/anim/ClipBinding.h"

#include "engine/anim/AnimationClip.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace engine {

void ClipBinding::Bind(const AnimationClip* newClip, SceneObject& root) {
    clip = newClip;
    targets.clear();
    trackTarget.clear();
    if (!clip) return;
    for (const AnimationTrack& track : clip->tracks) {
        SceneObject* object = track.path.empty() || track.path == "." ? &root : root.Find(track.path);
        if (!object) {
            Log::Error("AnimationClip " + clip->Id() + ": no object \"" + track.path + "\" below " + root.Name());
            // The placeholder keeps trackTarget in step with the clip's tracks; without it every
            // later track would drive the wrong object.
            trackTarget.push_back(-1);
            continue;
        }
        int index = -1;
        // Tracks on the same object must share one target, so that their rotation axes meet in one
        // pose.
        for (size_t i = 0; i < targets.size(); ++i)
            if (targets[i].object.Get() == object) index = static_cast<int>(i);
        if (index < 0) {
            Target target;
            target.object = object;
            target.graphic = object->GetComponent<Graphic>();
            target.group = object->GetComponent<CanvasGroup>();
            // Taken at binding time: the rotation the object has now fills the axes without a
            // track on each Apply that turns it.
            target.restEuler = object->GetTransform().LocalEulerAngles();
            targets.push_back(target);
            index = static_cast<int>(targets.size()) - 1;
        }
        trackTarget.push_back(index);
    }
}

void ClipBinding::Apply(float time) {
    if (!clip) return;
    struct Pose {
        glm::vec3 euler;
        bool rotated = false;
    };
    std::vector<Pose> poses(targets.size());
    for (size_t i = 0; i < targets.size(); ++i) poses[i].euler = targets[i].restEuler;
    for (size_t t = 0; t < clip->tracks.size() && t < trackTarget.size(); ++t) {
        if (trackTarget[t] < 0) continue;
        Target& target = targets[static_cast<size_t>(trackTarget[t])];
        SceneObject* object = target.object.Get();
        if (!object) continue;
        const AnimationTrack& track = clip->tracks[t];
        const float v = track.curve.Evaluate(time);
        Transform& transform = object->GetTransform();
        const auto channel = static_cast<int32_t>(track.property);
        switch (track.property) {
            case AnimatedProperty::PositionX:
            case AnimatedProperty::PositionY:
            case AnimatedProperty::PositionZ: {
                // Reading the position back keeps the two axes this track does not drive. The axes
                // are numbered in a row, so PositionZ gives index 2 - 0 = 2.
                glm::vec3 p = transform.LocalPosition();
                p[channel - static_cast<int32_t>(AnimatedProperty::PositionX)] = v;
                transform.SetLocalPosition(p);
                break;
            }
            case AnimatedProperty::RotationX:
            case AnimatedProperty::RotationY:
            case AnimatedProperty::RotationZ: {
                // Held until the tracks have all been read: with a rest of (0, 90, 0) and
                // RotationZ at 45, the object gets (0, 90, 45) in one write.
                Pose& pose = poses[static_cast<size_t>(trackTarget[t])];
                pose.euler[channel - static_cast<int32_t>(AnimatedProperty::RotationX)] = v;
                pose.rotated = true;
                break;
            }
            case AnimatedProperty::ScaleX:
            case AnimatedProperty::ScaleY:
            case AnimatedProperty::ScaleZ: {
                glm::vec3 s = transform.LocalScale();
                s[channel - static_cast<int32_t>(AnimatedProperty::ScaleX)] = v;
                transform.SetLocalScale(s);
                break;
            }
            case AnimatedProperty::Scale: transform.SetLocalScale(glm::vec3(v)); break;
            case AnimatedProperty::ColorR:
            case AnimatedProperty::ColorG:
            case AnimatedProperty::ColorB:
            case AnimatedProperty::ColorA:
                // Colour tracks do nothing on an object without a graphic. ColorB picks entry 12 -
                // 10 = 2, the blue one.
                if (Graphic* graphic = target.graphic.Get()) {
                    float* rgba[] = {&graphic->color.r, &graphic->color.g, &graphic->color.b, &graphic->color.a};
                    *rgba[channel - static_cast<int32_t>(AnimatedProperty::ColorR)] = v;
                }
                break;
            case AnimatedProperty::Alpha:
                if (CanvasGroup* group = target.group.Get()) group->alpha = v;
                break;
            case AnimatedProperty::Active:
                // Exactly 0.5 counts as off. SetActive is called only when the state changes, not
                // on every sample.
                if (object->ActiveSelf() != (v > 0.5f)) object->SetActive(v > 0.5f);
                break;
        }
    }
    // Objects without a rotation track are not written, so a rotation set elsewhere stays.
    for (size_t i = 0; i < targets.size(); ++i)
        if (poses[i].rotated)
            if (SceneObject* object = targets[i].object.Get()) object->GetTransform().SetLocalEulerAngles(poses[i].euler);
}

}  // namespace engine

// AnimationClip: values of a scene object and its children keyed over time, authored in
// content. A clip is a list of tracks; each track drives one channel of one object (found by
// a path below the animated object, "" for the object itself) along a curve:
//
//   {"asset": "AnimationClip", "wrap": "Once", "tracks": [
//     {"path": "Card", "property": "PositionY", "curve": {"keys": [[0, -600, 0, 0], [0.3, 0, 0, 0]]}},
//     {"path": "", "property": "Alpha", "curve": {"keys": [[0, 0, 0, 0], [0.3, 1, 0, 0]]}}]}
//
// Channels: the local position, rotation (Euler degrees) and scale per axis, a uniform scale,
// the colour of the object's first graphic (R, G, B, A), the opacity of its canvas group, and
// whether the object is on (Active: above 0.5).
// A channel no track names keeps the value it had. The clip lasts until its last key (or
// `length`, when set); `speed` is the speed a player starts it at. Read-only once loaded.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/AnimationCurve.h"
#include "engine/core/DataAsset.h"
#include "engine/core/Enum.h"
#include "engine/core/TypeName.h"

#define ENGINE_ANIMATED_PROPERTY(X)                                                                    \
    X(PositionX, 0) X(PositionY, 1) X(PositionZ, 2) X(RotationX, 3) X(RotationY, 4) X(RotationZ, 5)   \
    X(ScaleX, 6) X(ScaleY, 7) X(ScaleZ, 8) X(Scale, 9) X(ColorR, 10) X(ColorG, 11) X(ColorB, 12)      \
    X(ColorA, 13) X(Alpha, 14) X(Active, 15)
#define ENGINE_CLIP_WRAP(X) X(Once, 0) X(Loop, 1)

namespace engine {

enum class AnimatedProperty : int32_t { ENGINE_ANIMATED_PROPERTY(DOWNRUSH_ENUM_MEMBER) };
// Once: the clip stops at its end (or its start, played backwards). Loop: it starts over.
enum class ClipWrap : int32_t { ENGINE_CLIP_WRAP(DOWNRUSH_ENUM_MEMBER) };

}  // namespace engine

DOWNRUSH_ENUM_TRAITS(engine, AnimatedProperty, ENGINE_ANIMATED_PROPERTY)
DOWNRUSH_ENUM_TRAITS(engine, ClipWrap, ENGINE_CLIP_WRAP)

namespace engine {

class Reflector;

struct AnimationTrack {
    std::string path;  // below the animated object; "" is the object itself
    AnimatedProperty property = AnimatedProperty::PositionX;
    AnimationCurve curve{std::vector<Keyframe>{}};

    void Reflect(Reflector& r);
};

class AnimationClip : public DataAsset {
public:
    DOWNRUSH_TYPE(AnimationClip)
    void Reflect(Reflector& r) override;

    // The authored name, else the last part of the id ("ui/fade_in" → "fade_in").
    std::string Name() const;
    // Seconds: `length` when set, else the time of the latest key of any track.
    float Length() const;

    std::string name;
    float length = 0.0f;
    float speed = 1.0f;
    ClipWrap wrap = ClipWrap::Once;
    std::vector<AnimationTrack> tracks;
};

}  // namespace engine

/*
 * Maps clips and tracks to their content keys, and derives a clip's name and length when content
 * leaves them out. Both are worked out again on each call.
 */
#include "engine/anim/AnimationClip.h"

#include <algorithm>

#include "engine/core/Reflector.h"

namespace engine {

void AnimationTrack::Reflect(Reflector& r) {
    r.Field("path", path);
    r.Field("property", property);
    r.Field("curve", curve);
}

void AnimationClip::Reflect(Reflector& r) {
    r.Field("name", name);
    r.Field("length", length, {.tooltip = "seconds; 0: until the last key"});
    r.Field("speed", speed);
    r.Field("wrap", wrap);
    r.Field("tracks", tracks);
}

std::string AnimationClip::Name() const {
    if (!name.empty()) return name;
    const std::string& full = Id();
    const size_t slash = full.find_last_of('/');
    return slash == std::string::npos ? full : full.substr(slash + 1);
}

// A set `length` wins even over later keys. Otherwise tracks ending at 0.3 and 0.5 give 0.5, and a
// clip without keys gives 0.
float AnimationClip::Length() const {
    if (length > 0.0f) return length;
    float last = 0.0f;
    for (const AnimationTrack& track : tracks)
        for (const Keyframe& key : track.curve.Keys()) last = std::max(last, key.time);
    return last;
}

}  // namespace engine

// AudioAndVolume: one playable voice of the Audio module — the engine voice (its scene
// object's name is the sound's id) and the volume its last play call asked for.
#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace toolkit {

struct AudioAndVolume {
    engine::Ref<engine::AudioSource> Audio;
    float Volume = 0.0f;  // 0 until the first play
    // The fade-out running on the voice, if any; starting the voice again cancels it.
    engine::RoutineId fadeOut;
};

}  // namespace toolkit

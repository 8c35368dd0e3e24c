/*
 * Opens a stereo float device with no callback, then feeds it by hand. Open ties the subsystem
 * handle, the device and a mix buffer sized from the obtained rate into one object; each Pump
 * measures the queue, mixes just the shortfall into that buffer and queues it. The device stays
 * paused until the first slice is in.
 */
#include "engine/platform/sdl/SdlAudio.h"

#include <SDL.h>

#include <algorithm>

#include "engine/audio/Mixer.h"
#include "engine/platform/sdl/SdlSubsystem.h"

namespace engine {
namespace {
constexpr int FrameBytes = 2 * static_cast<int>(sizeof(float));  // stereo 32-bit float
constexpr double MaxSlice = 0.25;  // seconds mixed at most in one frame
}  // namespace

std::unique_ptr<SdlAudio> SdlAudio::Open(std::string* error) {
    std::string why;
    auto subsystem = SdlSubsystem::Open(SDL_INIT_AUDIO, &why);
    if (!subsystem) {
        if (error) *error = "no sound system: " + why;
        return nullptr;
    }
    SDL_AudioSpec wanted{};
    wanted.freq = 48000;
    wanted.format = AUDIO_F32SYS;
    wanted.channels = 2;
    wanted.samples = 512;
    wanted.callback = nullptr;  // queued from the main thread
    SDL_AudioSpec obtained{};
    // Only the rate may differ from what was asked, so FrameBytes and the two-channel buffer
    // layout hold for whatever device opens.
    const SDL_AudioDeviceID device =
        SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (device == 0) {
        if (error) *error = std::string("no sound device: ") + SDL_GetError();
        return nullptr;
    }
    std::unique_ptr<SdlAudio> audio(new SdlAudio());
    audio->subsystem = std::move(subsystem);
    audio->device = device;
    audio->sampleRate = obtained.freq;
    audio->driver = SDL_GetCurrentAudioDriver() ? SDL_GetCurrentAudioDriver() : "?";
    audio->buffer.resize(static_cast<size_t>(obtained.freq * MaxSlice) * 2);
    return audio;
}

// The body runs before the members are destroyed, so the device closes while the subsystem handle
// is still held.
SdlAudio::~SdlAudio() {
    if (device != 0) SDL_CloseAudioDevice(device);
}

std::string SdlAudio::Describe() const {
    return driver + ", " + std::to_string(sampleRate) + " Hz stereo";
}

int64_t SdlAudio::QueuedFrames() const { return SDL_GetQueuedAudioSize(device) / FrameBytes; }

void SdlAudio::Pump(Mixer& mixer, double /*unscaledSeconds*/) {
    // The device's clock, not the frame's, decides how much to mix: the queue stays level.
    const auto wanted = static_cast<int64_t>(Latency * sampleRate);
    // At 48000 Hz the target is 2880 frames; with 2080 still queued, 800 are mixed. A full queue
    // gives zero or less and mixes nothing.
    const int64_t missing = std::min<int64_t>(wanted - QueuedFrames(), static_cast<int64_t>(buffer.size() / 2));
    if (missing <= 0) return;
    const std::span<float> slice(buffer.data(), static_cast<size_t>(missing) * 2);
    mixer.Mix(slice, sampleRate);
    SDL_QueueAudio(device, slice.data(), static_cast<Uint32>(slice.size() * sizeof(float)));
    if (!started) {
        SDL_PauseAudioDevice(device, 0);
        started = true;
    }
}

}  // namespace engine

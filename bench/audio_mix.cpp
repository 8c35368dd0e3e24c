// Cost of mixing one 60 fps frame of sound (800 stereo frames at 48 kHz) with 8 and 32 voices
// playing 22050 Hz clips at varied pitches: the work SdlAudio does on the main thread each
// frame. Also one analytics event appended (and synced) to a real file.
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/audio/AudioClip.h"
#include "engine/audio/Mixer.h"
#include "engine/core/Analytics.h"
#include "engine/core/DataDirectory.h"
#include "engine/core/Log.h"

namespace {

void MixOneFrame(benchmark::State& state) {
    std::vector<int16_t> samples(22050 * 4);
    for (size_t i = 0; i < samples.size(); ++i) samples[i] = static_cast<int16_t>((i * 7919) % 20000 - 10000);
    const engine::AudioClip clip("noise", 22050, 1, samples);
    engine::Mixer mixer;
    for (int64_t v = 0; v < state.range(0); ++v) {
        const engine::VoiceId voice = mixer.CreateVoice();
        mixer.SetClip(voice, &clip);
        mixer.SetLoop(voice, true);
        mixer.SetPitch(voice, 0.8f + 0.02f * static_cast<float>(v));
        mixer.SetVolume(voice, 0.3f);
        mixer.Play(voice);
    }
    std::vector<float> out(800 * 2);
    for (auto _ : state) {
        mixer.Mix(out, 48000);
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["voices"] = static_cast<double>(state.range(0));
}
BENCHMARK(MixOneFrame)->Arg(8)->Arg(32);

void AnalyticsTrackEvent(benchmark::State& state) {
    const char* base = std::getenv("TMPDIR");
    std::string folder = std::string(base && base[0] ? base : "/tmp") + "/downrush-bench-XXXXXX";
    if (!::mkdtemp(folder.data())) {
        state.SkipWithError("cannot create a temporary folder");
        return;
    }
    {
        engine::Log::SetQuiet(true);
        engine::DiskDataDirectory directory(folder);
        engine::SetCurrentDataDirectory(&directory);
        int level = 0;
        for (auto _ : state)
            engine::Analytics::TrackProgressionEvent(engine::ProgressionStatus::Start, "Level" + std::to_string(++level), 0);
        engine::SetCurrentDataDirectory(nullptr);
    }
    std::filesystem::remove_all(folder);
}
BENCHMARK(AnalyticsTrackEvent);

}  // namespace

BENCHMARK_MAIN();

// The game's own sounds in content/audio, as a listener would check them: every one there,
// of a sensible length, never clipping, one-shots starting and ending at silence (no click),
// loops joining without a seam. (tools/make_sounds.py writes them and prints the same check.)
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

#include "engine/audio/AudioClip.h"
#include "engine/audio/RegisterAudioTypes.h"
#include "engine/content/ContentLibrary.h"

namespace engine {
namespace {

struct Sound {
    const char* name;
    bool loops;
    double minSeconds;
    double maxSeconds;
};

const Sound GameSounds[] = {
    {"engine", true, 0.5, 2.0}, {"music", true, 8.0, 40.0}, {"boost", false, 0.3, 1.5},
    {"crash", false, 0.3, 1.5}, {"coin", false, 0.1, 1.0},  {"click", false, 0.01, 0.2},
    {"win", false, 0.6, 3.0},   {"lose", false, 0.6, 3.0},
};

TEST(GameSounds, AreAllThereAndSoundClean) {
    ComponentRegistry components;
    DataAssetRegistry assets;
    RegisterAudioTypes(components, assets);
    std::vector<ContentError> errors;
    std::vector<ContentSource> sources = ReadContentDirectory(DOWNRUSH_CONTENT_DIR, errors);
    std::erase_if(sources, [](const ContentSource& s) { return s.id.rfind("audio/", 0) != 0; });
    ContentLibrary library(components, assets);
    ASSERT_TRUE(library.Load(std::move(sources)));

    for (const Sound& sound : GameSounds) {
        SCOPED_TRACE(sound.name);
        const AudioClip* clip = library.FindAsset<AudioClip>(std::string("audio/") + sound.name);
        ASSERT_NE(clip, nullptr);
        EXPECT_EQ(clip->Name(), sound.name);
        EXPECT_GE(clip->LengthSeconds(), sound.minSeconds);
        EXPECT_LE(clip->LengthSeconds(), sound.maxSeconds);
        const std::span<const int16_t> samples = clip->Samples();
        int peak = 0;
        int largestStep = 0;
        for (size_t i = 0; i < samples.size(); ++i) {
            peak = std::max(peak, std::abs(static_cast<int>(samples[i])));
            if (i > 0) largestStep = std::max(largestStep, std::abs(samples[i] - samples[i - 1]));
        }
        EXPECT_LT(peak, 32400) << "clips";       // below -0.1 dBFS
        EXPECT_GT(peak, 32767 / 4) << "too quiet";  // above -12 dBFS
        if (sound.loops) {
            EXPECT_LE(std::abs(samples.back() - samples.front()), largestStep) << "a seam where it loops";
        } else {
            EXPECT_LT(std::abs(static_cast<int>(samples.front())), 328) << "clicks as it starts";
            EXPECT_LT(std::abs(static_cast<int>(samples.back())), 328) << "clicks as it ends";
        }
    }
}

}  // namespace
}  // namespace engine

// A race scene's bootstrap with storage, audio and haptic setups, on in-memory files, for the
// tests of the audio and haptic modules. The clips are made in code at 8 kHz.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/DataDirectory.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/Vibration.h"
#include "tests/toolkit/ToolkitTestSupport.h"
#include "toolkit/Audio.h"
#include "toolkit/AudioSetup.h"
#include "toolkit/Bootstrap.h"
#include "toolkit/EventsSystemSetup.h"
#include "toolkit/Haptic.h"
#include "toolkit/HapticSetup.h"
#include "toolkit/Modules.h"
#include "toolkit/StorageInterface.h"
#include "toolkit/StorageSetup.h"

namespace toolkit::testing {

inline engine::AudioClip SilentClip(const char* name, float seconds) {
    return engine::AudioClip(name, 8000, 1, std::vector<int16_t>(static_cast<size_t>(seconds * 8000), 0));
}

class AudioHapticTest : public ModulesTest {
protected:
    static constexpr float FrameTime = 1.0f / 60.0f;

    void SetUp() override {
        ModulesTest::SetUp();
        engine::SetCurrentDataDirectory(&files);
        engine::Vibration::Recorder().Clear();
        engine::Time::SetTimeScale(1.0f);
    }
    void TearDown() override {
        scene.reset();
        engine::Time::SetTimeScale(1.0f);
        ModulesTest::TearDown();
    }

    // Builds the bootstrap with its setups (storage first unless told otherwise) and runs it.
    void Start(std::vector<std::string> order = {"Storage", "Audio", "Haptic"}) {
        scene = std::make_unique<engine::Scene>();
        engine::SceneObject& root = scene->CreateObject("Bootstrap");
        for (const std::string& name : order) {
            engine::SceneObject& child = scene->CreateObject(name, &root);
            if (name == "Storage") child.AddComponent<StorageSetup>();
            if (name == "Events") child.AddComponent<EventsSystemSetup>();
            if (name == "Haptic") child.AddComponent<HapticSetup>();
            if (name == "Audio") {
                auto* setup = child.AddComponent<AudioSetup>();
                setup->sfxClips = {&coin, &coin, &click};
                setup->musicClips = {&theme, &jingle};
            }
        }
        auto bootstrap = std::make_unique<Bootstrap>();
        bootstrap->debug = true;
        root.AttachComponent(std::move(bootstrap));
        scene->Activate(root);
    }
    // A second start of the game on the same files: a new scene and new modules.
    void Restart() {
        scene.reset();
        Modules::ResetForTests();
        Start();
    }
    void RunFrames(int count, float frameTime = FrameTime) {
        for (int i = 0; i < count; ++i) scene->RunFrame(frameTime);
    }

    Audio& TheAudio() { return *dynamic_cast<Audio*>(Modules::Audio()); }
    Haptic& TheHaptic() { return *dynamic_cast<Haptic*>(Modules::Haptic()); }
    // The voices of one id, in list order.
    std::vector<engine::AudioSource*> Voices(const std::vector<AudioAndVolume>& list, const std::string& id) {
        std::vector<engine::AudioSource*> found;
        for (const AudioAndVolume& voice : list)
            if (voice.Audio && voice.Audio->Owner().Name() == id) found.push_back(voice.Audio.Get());
        return found;
    }
    engine::AudioSource& Music(const std::string& id) { return *Voices(TheAudio().Music(), id).at(0); }

    engine::MemoryDataDirectory files;
    std::unique_ptr<engine::Scene> scene;
    engine::AudioClip coin = SilentClip("coin", 0.5f);
    engine::AudioClip click = SilentClip("click", 0.1f);
    engine::AudioClip theme = SilentClip("theme", 4.0f);
    engine::AudioClip jingle = SilentClip("jingle", 1.0f);
};

}  // namespace toolkit::testing

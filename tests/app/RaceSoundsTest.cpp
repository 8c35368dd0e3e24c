// The race scene's sounds, headless on the real content (the voices advance silently): every
// sound asked for is one the audio setup offers, taps on the screens answer with theirs, the
// player's switch silences them, and the engine idles on the grid, pulls with the car's speed
// and falls quiet when the race is over.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/Game.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/DataDirectory.h"
#include "engine/core/Scene.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/PlatformEvent.h"
#include "engine/platform/Screen.h"
#include "engine/ui/RectTransform.h"
#include "race/CarSounds.h"
#include "race/GameController.h"
#include "tests/app/GameSceneSuite.h"
#include "tests/support/TemporaryFolder.h"
#include "toolkit/Audio.h"
#include "toolkit/ButtonSound.h"
#include "toolkit/EventsSystemInterface.h"
#include "toolkit/Modules.h"
#include "toolkit/SoundOnEvent.h"

namespace app {
namespace {

using toolkit::EventsIds;
using toolkit::Modules;

class RaceSounds : public testing::GameSceneSuite {
protected:
    void SetUp() override {
        GameSceneSuite::SetUp();
        if (HasFatalFailure()) return;
        RunSeconds(0.5);
    }
    void Tap(const std::string& path) {
        const engine::UIRect rect = root->Find(path)->GetComponent<engine::RectTransform>()->ScreenRect();
        const glm::vec2 middle = (rect.min + rect.max) * 0.5f;
        for (engine::PlatformEventType type : {engine::PlatformEventType::TouchDown, engine::PlatformEventType::TouchUp}) {
            engine::PlatformEvent event;
            event.type = type;
            event.position = {middle.x, static_cast<float>(engine::Screen::Height()) - middle.y};
            pending.push_back(event);
        }
        Run(1);
    }
    const toolkit::Audio& Audio() { return dynamic_cast<const toolkit::Audio&>(*Modules::Audio()); }
    // The loudest voice of `sound` playing now; −1 when none plays.
    float Playing(const std::string& sound) {
        float loudest = -1.0f;
        for (const toolkit::AudioAndVolume& voice : Audio().Sfx())
            if (voice.Audio->Owner().Name() == sound && voice.Audio->IsPlaying()) loudest = std::max(loudest, voice.Audio->Volume());
        return loudest;
    }
    const engine::AudioSource& Engine() {
        return *Modules::Get<race::GameController>()->PlayerCarController()->Owner().Find("Engine")->GetComponent<engine::AudioSource>();
    }

};

TEST_F(RaceSounds, EverySoundAskedForIsOneTheAudioSetupOffers) {
    std::set<std::string> offered;
    for (const auto* list : {&Audio().Sfx(), &Audio().Music()})
        for (const toolkit::AudioAndVolume& voice : *list) offered.insert(voice.Audio->Owner().Name());
    // The screens' (the garage's car buttons among them, hidden as they are) and the code's.
    std::set<std::string> asked{"boost", "knockout", "crash", "hit", "land", "gate", "buy"};
    for (const auto* sound : root->GetComponentsInChildren<toolkit::ButtonSound>(true)) asked.insert(sound->sound);
    for (const auto* sound : root->GetComponentsInChildren<toolkit::SoundOnEvent>(true)) asked.insert(sound->sound);
    EXPECT_GT(asked.size(), 14u);
    for (const std::string& sound : asked) EXPECT_TRUE(offered.count(sound)) << "\"" << sound << "\" is asked for but not offered";
}

TEST_F(RaceSounds, TapsAnswerWithTheirSoundsAndTheSwitchSilencesThem) {
    Tap("Screens/Hud/Menu/Settings");
    EXPECT_GT(Playing("click"), 0.0f);
    RunSeconds(0.5);
    Tap("Screens/Settings/Card/Music/Switch");
    EXPECT_GT(Playing("toggle"), 0.0f);
    RunSeconds(0.3);
    Tap("Screens/Settings/Card/Sound/Switch");  // sound effects off: what follows plays unheard
    RunSeconds(0.3);
    Tap("Screens/Settings/Card/Vibration/Switch");
    EXPECT_EQ(Playing("toggle"), 0.0f);
    Tap("Screens/Settings/Card/Sound/Switch");  // and on again
    RunSeconds(0.3);
    Tap("Screens/Settings/Card/Close");
    RunSeconds(0.5);
    // A locked car in the garage buzzes; its tab turns a page.
    Modules::EventsSystem()->InvokeEvent(EventsIds::ShowShop);
    RunSeconds(0.6);
    Tap("Screens/Garage/Panel/RegularTab/RegularPage/Car02");
    EXPECT_GT(Playing("locked"), 0.0f);
    Tap("Screens/Garage/Panel/Tabs/Rare");
    EXPECT_GT(Playing("tab"), 0.0f);
}

TEST_F(RaceSounds, TheEngineIdlesOnTheGridPullsWithTheSpeedAndFallsQuietAfterTheRace) {
    const race::CarSounds& sounds = *Modules::Get<race::GameController>()->PlayerCarController()->Owner().GetComponent<race::CarSounds>();
    ASSERT_TRUE(Engine().IsPlaying());
    EXPECT_NEAR(Engine().Pitch(), sounds.idlePitch, 1e-6f);
    const float idling = Engine().Volume();
    EXPECT_GT(idling, 0.0f);
    EXPECT_LT(idling, sounds.engineVolume);
    Modules::EventsSystem()->InvokeEvent(EventsIds::StartRace);
    RunSeconds(0.5);
    const float early = Engine().Pitch();
    RunSeconds(1.5);
    EXPECT_GT(early, sounds.idlePitch);
    EXPECT_GT(Engine().Pitch(), early);  // faster, higher
    EXPECT_NEAR(Engine().Volume(), sounds.engineVolume, 0.01f);
    Modules::Audio()->SetSfxEnabled(false);
    RunSeconds(1.0);
    EXPECT_FALSE(Engine().IsPlaying());
    Modules::Audio()->SetSfxEnabled(true);
    RunSeconds(1.0);
    EXPECT_TRUE(Engine().IsPlaying());
    Modules::EventsSystem()->InvokeEvent(EventsIds::GameOver);
    RunSeconds(1.5);
    EXPECT_FALSE(Engine().IsPlaying());
    // Pitch from speed: idle standing, top at the car's top speed and beyond.
    EXPECT_FLOAT_EQ(race::CarSounds::EnginePitch(0.0f, 40.0f, 0.8f, 1.6f), 0.8f);
    EXPECT_FLOAT_EQ(race::CarSounds::EnginePitch(20.0f, 40.0f, 0.8f, 1.6f), 1.2f);
    EXPECT_FLOAT_EQ(race::CarSounds::EnginePitch(60.0f, 40.0f, 0.8f, 1.6f), 1.6f);
}

}  // namespace
}  // namespace app

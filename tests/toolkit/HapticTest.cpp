// The haptic module: the patterns reach the device only while vibration is allowed, and the
// flag follows the stored setting as soon as it is written.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "tests/toolkit/AudioHapticTestKit.h"

namespace toolkit {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using engine::HapticPattern;

using HapticTest = testing::AudioHapticTest;

void PlayAll(Haptic& haptic) {
    haptic.Warning();
    haptic.Failure();
    haptic.Success();
    haptic.Light();
    haptic.Medium();
    haptic.Heavy();
    haptic.Selection();
}

TEST_F(HapticTest, EachPatternPlaysItsOwnWhileEnabled) {
    Start();
    PlayAll(TheHaptic());
    EXPECT_THAT(engine::Vibration::Recorder().RecentPatterns(),
                ElementsAre(HapticPattern::Warning, HapticPattern::Failure, HapticPattern::Success,
                            HapticPattern::Light, HapticPattern::Medium, HapticPattern::Heavy,
                            HapticPattern::Selection));
    int calls = 0;
    TheHaptic().InvokeIfEnabled([&calls] { ++calls; });
    EXPECT_EQ(calls, 1);
    // Read, never written: a first start stores no vibration setting.
    EXPECT_EQ(files.Files().at("Settings").find("HapticEnabled"), std::string::npos);
}

TEST_F(HapticTest, TheFlagFollowsTheStoredSettingAtOnce) {
    Start();
    engine::LogCapture log;
    Modules::Storage()->SetValue(StorageIds::Settings_, "HapticEnabled", false);
    EXPECT_FALSE(TheHaptic().Enabled());
    PlayAll(TheHaptic());
    EXPECT_EQ(engine::Vibration::Recorder().Total(), 0);
    Modules::Storage()->SetValue(StorageIds::Settings_, "HapticEnabled", true);
    TheHaptic().Light();
    EXPECT_EQ(engine::Vibration::Recorder().Count(HapticPattern::Light), 1);
    EXPECT_THAT(log.Infos(), ElementsAre("Haptic.SetEnabled: False", "Haptic.SetEnabled: True"));
}

TEST_F(HapticTest, SwitchingOffInCodeLastsUntilTheNextStart) {
    Start();
    TheHaptic().SetEnabled(false);
    PlayAll(TheHaptic());
    EXPECT_THAT(engine::Vibration::Recorder().RecentPatterns(), IsEmpty());
    Restart();
    EXPECT_TRUE(TheHaptic().Enabled());

    Modules::Storage()->SetValue(StorageIds::Settings_, "HapticEnabled", false);
    engine::LogCapture log;
    Restart();
    EXPECT_FALSE(TheHaptic().Enabled());
    EXPECT_TRUE(log.Contains("Haptic.SetEnabled: False"));
}

// The setups wait for storage wherever they stand: pass one runs Storage, pass two the rest.
TEST_F(HapticTest, SetupsAfterStorageRunInTheNextPass) {
    engine::LogCapture log;
    Start({"Haptic", "Audio", "Storage"});
    EXPECT_THAT(log.Infos(), ElementsAre("Initializing 1 / 3: Storage", "Initializing 2 / 3: Haptic",
                                         "Haptic.SetEnabled: True", "Initializing 3 / 3: Audio",
                                         "All modules initialized!"));
}

}  // namespace
}  // namespace toolkit

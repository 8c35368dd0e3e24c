/*
 * Drives AdsFake through the event bus: ShowAd stores an ad id and a reward event and raises the
 * start event, and the completion event, raised by someone else, makes the service raise the
 * reward. The raises are read back from the log, where the bus writes a line for each, so the
 * tests check order as well as content. The last tests build the modules through a Bootstrap
 * object, where the order of the child setups decides whether the ads get a bus.
 */
#include "toolkit/AdsFake.h"

#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "tests/toolkit/ToolkitTestSupport.h"
#include "toolkit/AdsFakeSetup.h"
#include "toolkit/Bootstrap.h"
#include "toolkit/ConfigurationInterface.h"
#include "toolkit/ConfigurationSetup.h"
#include "toolkit/EventsSystem.h"
#include "toolkit/EventsSystemSetup.h"
#include "toolkit/Modules.h"

namespace toolkit {
namespace {

using ::testing::ElementsAre;

// The authored panel: ShowShop shows it, its button raises HideShop to end the ad, and the
// reward is LevelWon or BuyRare.
class AdsFakeTest : public ::testing::Test {
protected:
    std::vector<std::string> Raised() const {
        std::vector<std::string> raised;
        // Cuts the seven characters of the prefix, so "Event: HideShop" becomes "HideShop"; a
        // shorter line would make substr throw.
        for (const std::string& line : log.Infos()) raised.push_back(line.substr(std::string("Event: ").size()));
        return raised;
    }
    EventsSystem bus;
    AdsFake ads{&bus, EventsIds::ShowShop, EventsIds::HideShop};
    engine::LogCapture log;
};

TEST_F(AdsFakeTest, ARequestRaisesTheStartEventAndItsCompletionTheRewardOnce) {
    ads.ShowAd("double-coins", EventsIds::LevelWon);
    EXPECT_EQ(ads.GetAdId(), "double-coins");
    bus.InvokeEvent(EventsIds::HideShop);
    EXPECT_THAT(Raised(), ElementsAre("ShowShop", "HideShop", "LevelWon"));
}

TEST_F(AdsFakeTest, ALaterRequestReplacesTheEarlierAndEachCompletionRaisesAgain) {
    ads.ShowAd("first", EventsIds::LevelWon);
    // Overwrites the stored id and reward, so LevelWon is never raised. Completion does not clear
    // them, which is why the second HideShop raises BuyRare again.
    ads.ShowAd("second", EventsIds::BuyRare);
    bus.InvokeEvent(EventsIds::HideShop);
    bus.InvokeEvent(EventsIds::HideShop);
    EXPECT_EQ(ads.GetAdId(), "second");
    EXPECT_THAT(Raised(), ElementsAre("ShowShop", "ShowShop", "HideShop", "BuyRare", "HideShop", "BuyRare"));
}

// The reward event may be the completion event itself (authored content can do it): the
// reward is raised once, and the service's own raise does not complete the ad again.
TEST_F(AdsFakeTest, ARewardThatIsTheCompletionEventIsRaisedOnce) {
    // Counter listens to the same event as the ads, so it sees the button's raise and the
    // reward's: 1 and 2 in the first round, 3 and 4 in the second. If the service answered its own
    // raise, each reward would set off another without end.
    int rewards = 0;
    struct Counter {
        int* count;
        void Count() { ++*count; }
    } counter{&rewards};
    bus.AddAction(EventsIds::HideShop, engine::Handler::Of<&Counter::Count>(&counter));
    ads.ShowAd("loop", EventsIds::HideShop);
    bus.InvokeEvent(EventsIds::HideShop);  // the panel's button
    EXPECT_THAT(Raised(), ElementsAre("ShowShop", "HideShop", "HideShop"));
    EXPECT_EQ(rewards, 2);  // the button's raise, then the reward's
    bus.InvokeEvent(EventsIds::HideShop);  // and it completes again later
    EXPECT_EQ(rewards, 4);
}

TEST_F(AdsFakeTest, ACompletionWithoutARequestRaisesNone) {
    EXPECT_EQ(ads.GetAdId(), "");
    // Called directly with no ShowAd before it: the stored reward is still None, and that is
    // raised like any other event.
    ads.AdCompleted();
    EXPECT_THAT(Raised(), ElementsAre("None"));
}

using AdsAndConfigurationSetups = testing::ModulesTest;

TEST(AdsFakeWithoutCompletionEvent, NeverListensToNoneSoRaisingNoneEndsAtOnce) {
    EventsSystem bus;
    AdsFake ads{&bus, EventsIds::None, EventsIds::None};
    engine::LogCapture log;
    // Had the service subscribed to None, this start raise would complete the ad and BuyRare would
    // appear in the log.
    ads.ShowAd("coins", EventsIds::BuyRare);  // raises None; nothing completes the ad
    bus.InvokeEvent(EventsIds::None);
    EXPECT_THAT(log.Infos(), ElementsAre("Event: None", "Event: None"));
}

TEST_F(AdsAndConfigurationSetups, RegisterTheirModulesAfterTheEventBus) {
    engine::Scene scene;
    engine::SceneObject& root = scene.CreateObject("Bootstrap");
    scene.CreateObject("Events", &root).AddComponent<EventsSystemSetup>();
    auto* adsSetup = scene.CreateObject("Ads", &root).AddComponent<AdsFakeSetup>();
    adsSetup->startAdEvent = EventsIds::ShowShop;
    adsSetup->adCompletedEvent = EventsIds::HideShop;
    scene.CreateObject("Configuration", &root).AddComponent<ConfigurationSetup>();
    // Adding Bootstrap runs the setups below it, so it comes last, when the children and their
    // events are in place.
    root.AddComponent<Bootstrap>();

    ASSERT_NE(Modules::Ads(), nullptr);
    // Capture starts after the bootstrap, which raises an event of its own that would otherwise
    // head the list.
    engine::LogCapture log;
    Modules::Ads()->ShowAd("revive", EventsIds::StartLevel);
    Modules::EventsSystem()->InvokeEvent(EventsIds::HideShop);
    EXPECT_THAT(log.Infos(), ElementsAre("Event: ShowShop", "Event: HideShop", "Event: StartLevel"));

    const ConfigurationInterface* configuration = Modules::Get<ConfigurationInterface>();
    ASSERT_NE(configuration, nullptr);
    EXPECT_EQ(configuration->GetIntValue(ConfigurationIds{}), 0);
    EXPECT_EQ(configuration->GetFloatValue(ConfigurationIds{7}), 0.0f);
    EXPECT_EQ(configuration->GetStringValue(ConfigurationIds{}), "");
}

TEST_F(AdsAndConfigurationSetups, AdsBeforeTheEventBusSaySoAndStaySilent) {
    engine::Scene scene;
    engine::SceneObject& root = scene.CreateObject("Bootstrap");
    // Ads stands before Events here, so no bus is registered when its setup runs. The module still
    // exists, but ShowAd on it raises nothing.
    scene.CreateObject("Ads", &root).AddComponent<AdsFakeSetup>();
    scene.CreateObject("Events", &root).AddComponent<EventsSystemSetup>();
    engine::LogCapture log;
    root.AddComponent<Bootstrap>();
    Modules::Ads()->ShowAd("revive", EventsIds::StartLevel);
    EXPECT_THAT(log.Errors(), ElementsAre("AdsFake: no event bus is registered, so ads can neither start nor complete "
                                          "(EventsSystemSetup must come before AdsFakeSetup)"));
    EXPECT_THAT(log.Infos(), ElementsAre("Event: None"));  // the bootstrap's own event only
}

}  // namespace
}  // namespace toolkit

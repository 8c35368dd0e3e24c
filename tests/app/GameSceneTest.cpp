// The game scene built from the real content, ended and built again (a level restarted from
// scratch, a second run in one process): every module is registered and working both times.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/Game.h"
#include "engine/content/ContentLibrary.h"
#include "engine/core/DataDirectory.h"
#include "engine/core/Handler.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "tests/support/TemporaryFolder.h"
#include "toolkit/AdsInterface.h"
#include "toolkit/ConfigurationInterface.h"
#include "toolkit/EventsSystemInterface.h"
#include "toolkit/Modules.h"
#include "toolkit/StorageInterface.h"

namespace app {
namespace {

using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;
using toolkit::Modules;

struct Listener {
    int heard = 0;
    void Hear() { ++heard; }
};

TEST(GameScene, BuiltEndedAndBuiltAgainHasEveryModuleWorking) {
    Modules::ResetForTests();
    testsupport::TemporaryFolder folder;
    engine::DiskDataDirectory saves(folder.Path());
    ASSERT_TRUE(saves.Ok());
    engine::SetCurrentDataDirectory(&saves);
    const auto content = LoadGameContent("");
    ASSERT_NE(content, nullptr);

    for (int run = 1; run <= 2; ++run) {
        SCOPED_TRACE("run " + std::to_string(run));
        engine::LogCapture log;
        {
            engine::Scene scene;
            BuildGameScene(scene, *content);
            scene.RunFrame(1.0f / 60.0f);

            toolkit::StorageInterface* storage = Modules::Storage();
            toolkit::EventsSystemInterface* events = Modules::EventsSystem();
            ASSERT_NE(storage, nullptr);
            ASSERT_NE(events, nullptr);
            ASSERT_NE(Modules::Ads(), nullptr);
            ASSERT_NE(Modules::Get<toolkit::ConfigurationInterface>(), nullptr);

            // The storage reads what the first run saved, and saves to the data folder.
            EXPECT_EQ(storage->GetValue(toolkit::StorageIds::Coins, 0), run == 1 ? 0 : 15);
            storage->SetValue(toolkit::StorageIds::Coins, 15);
            EXPECT_THAT(folder.Read("default"), HasSubstr("\"Coins\":\"15\""));

            Listener listener;
            events->AddAction(toolkit::EventsIds::StartLevel, engine::Handler::Of<&Listener::Hear>(&listener));
            events->InvokeEvent(toolkit::EventsIds::StartLevel);
            EXPECT_EQ(listener.heard, 1);
            events->RemoveAction(toolkit::EventsIds::StartLevel, engine::Handler::Of<&Listener::Hear>(&listener));
        }
        EXPECT_THAT(log.Errors(), IsEmpty());
        EXPECT_THAT(log.Infos(), Not(::testing::Contains(HasSubstr("already registered"))));
        EXPECT_EQ(Modules::Storage(), nullptr);  // went with the scene, before the data folder
    }
    engine::SetCurrentDataDirectory(nullptr);
    Modules::ResetForTests();
}

}  // namespace
}  // namespace app

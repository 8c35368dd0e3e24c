// docs/content.md stays true: the examples of "Game states, screen transitions and
// animation" load without a problem with the game's types, and the notice pops in with its
// clip when the win panel's state comes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/Registration.h"
#include "engine/anim/AnimationClip.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/content/ContentLibrary.h"
#include "engine/content/DataAssetRegistry.h"
#include "engine/content/ObjectTemplate.h"
#include "engine/core/Scene.h"
#include "screens/SceneLook.h"
#include "template/GameManagerBase.h"
#include "template/UIBehaviour.h"
#include "tests/support/MarkdownBlocks.h"

namespace app {
namespace {

// The documented JSON blocks go into a content library as in-memory sources, beside four small
// state assets written here, so the examples are loaded by the real component and asset
// registries. A scene then runs the loaded notice under a game manager that uses those states.
TEST(DocStatesExample, TheClipTheScreenAndTheLookLoadAndTheScreenShowsInItsState) {
    const std::vector<std::string> blocks = testsupport::JsonBlocksOfSection(
        std::string(DOWNRUSH_CONTENT_DIR) + "/../docs/content.md", "## Game states, screen transitions and animation");
    // Fatal, because blocks[0] to blocks[2] are indexed below in the order the section gives them:
    // clip, screen, look. An example added to that section must be added here too.
    ASSERT_EQ(blocks.size(), 3u);
    RegisterGameTypes();
    engine::ContentLibrary library(engine::ComponentRegistry::Global(), engine::DataAssetRegistry::Global());
    std::vector<engine::ContentSource> sources = {{"ui/clips/pop", "content/ui/clips/pop.json", blocks[0]},
                                                  {"screens/notice", "content/screens/notice.json", blocks[1]},
                                                  {"looks/sunset", "content/looks/sunset.json", blocks[2]}};
    for (const char* state : {"menu", "race", "win"})
        sources.push_back({std::string("states/") + state, std::string("content/states/") + state + ".json",
                           R"({"asset": "ReservedGameState"})"});
    sources.push_back({"states/manager", "content/states/manager.json",
                       R"({"asset": "GameStatesManager", "ReservedStates": ["@states/menu", "@states/race", "@states/win"]})"});
    library.Load(std::move(sources));
    // Reports each load error as its own failure without stopping, so one run shows them all.
    for (const auto& error : library.Errors()) ADD_FAILURE() << error.ToString();
    ASSERT_NE(library.FindAsset<engine::AnimationClip>("ui/clips/pop"), nullptr);
    EXPECT_FLOAT_EQ(library.FindAsset<engine::AnimationClip>("ui/clips/pop")->Length(), 0.32f);
    EXPECT_FLOAT_EQ(library.FindAsset<screens::SceneLook>("looks/sunset")->values.FogDistance, 220.0f);

    engine::Scene scene;
    engine::SceneObject& game = scene.CreateObject("Game");
    // Kept inactive until StatesManager is set, so the manager already has its states when
    // SetActive(true) starts it.
    game.SetActive(false);
    game.AddComponent<game_template::GameManagerBase>()->StatesManager =
        library.FindAsset<game_template::GameStatesManager>("states/manager");
    game.SetActive(true);
    engine::SceneObject& notice = engine::Instantiate(scene, *library.FindTemplate("screens/notice"));
    scene.RunFrame(1.0f / 60.0f);
    EXPECT_FALSE(notice.ActiveSelf());  // put away on its first frame
    // Counts from zero into ReservedStates: menu is 0, race 1, win 2.
    game_template::GameManagerBase::Instance()->SetGameState(2);
    // Thirty frames of 1/60 s make 0.5 s, which outlasts the 0.32 s clip (about 20 frames).
    for (int i = 0; i < 30; ++i) scene.RunFrame(1.0f / 60.0f);
    EXPECT_TRUE(notice.GetComponent<game_template::UIBehaviour>()->IsShown());
}

}  // namespace
}  // namespace app

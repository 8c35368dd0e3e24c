// A test suite that plays the game's scene on its real content: built at a phone's size on
// saves of its own for each test, run frame by frame at 60 frames a second, with the touches
// of `pending` delivered at the next frame.
#pragma once

#include <memory>
#include <vector>

#include "app/Game.h"
#include "engine/core/DataDirectory.h"
#include "engine/core/Scene.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/PlatformEvent.h"
#include "engine/platform/Screen.h"
#include "tests/app/GameContentSuite.h"
#include "tests/support/TemporaryFolder.h"
#include "toolkit/Modules.h"

namespace app::testing {

class GameSceneSuite : public GameContentSuite {
protected:
    static constexpr float Frame = 1.0f / 60.0f;

    // Derived suites call this first, then check HasFatalFailure() before going on.
    void SetUp() override {
        ASSERT_NE(content, nullptr);
        toolkit::Modules::ResetForTests();
        engine::Screen::Set(540, 960, engine::Screen::DefaultDotsPerInch);
        engine::SetCurrentDataDirectory(&saves);
        scene = std::make_unique<engine::Scene>();
        root = &BuildGameScene(*scene, *content);
    }
    void TearDown() override {
        scene.reset();
        engine::SetCurrentDataDirectory(nullptr);
        toolkit::Modules::ResetForTests();
        engine::Screen::Set(engine::Screen::DefaultWidth, engine::Screen::DefaultHeight, engine::Screen::DefaultDotsPerInch);
    }
    void Run(int frames) {
        for (int i = 0; i < frames; ++i) {
            engine::InputSystem::Of(*scene).Deliver(pending);
            pending.clear();
            scene->RunFrame(Frame);
        }
    }
    void RunSeconds(double seconds) { Run(static_cast<int>(seconds / Frame) + 1); }

    ::testsupport::TemporaryFolder folder;
    engine::DiskDataDirectory saves{folder.Path()};
    std::unique_ptr<engine::Scene> scene;
    engine::SceneObject* root = nullptr;
    std::vector<engine::PlatformEvent> pending;
};

}  // namespace app::testing

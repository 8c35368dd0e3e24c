// A test suite on the game's real content, loaded once for all its tests (a load checks every
// file and draws the car portraits) and kept until the suite ends.
#pragma once

#include <memory>

#include <gtest/gtest.h>

#include "app/Game.h"
#include "engine/content/ContentLibrary.h"

namespace app::testing {

class GameContentSuite : public ::testing::Test {
protected:
    static void SetUpTestSuite() { content = LoadGameContent("").release(); }
    static void TearDownTestSuite() {
        delete content;
        content = nullptr;
    }

    static inline engine::ContentLibrary* content = nullptr;
};

}  // namespace app::testing

/*
 * Checks how a position along z becomes a share of the course, first through the static Fraction
 * and then through a component that reads the player's object once a frame. GetProgress hands back
 * the value of the last frame, so changed ends show after the next RunFrame. The Modules registry
 * is shared state and is therefore reset before and after use.
 */
#include <gtest/gtest.h>

#include <limits>

#include "engine/core/Scene.h"
#include "race/LevelProgress.h"
#include "toolkit/Modules.h"

namespace race {
namespace {

TEST(LevelProgress, FractionIsClampedAndZeroWhenTheEndsMeet) {
    struct Case {
        float z, startZ, endZ, fraction;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // A course may run backwards: from 20 to 10, z = 15 gives (15 - 20) / (10 - 20) = 0.5. A NaN
    // position gives 0.
    const Case cases[] = {{-5, 0, 100, 0}, {0, 0, 100, 0},  {25, 0, 100, 0.25f}, {100, 0, 100, 1}, {900, 0, 100, 1},
                          {50, 40, 40, 0}, {40, 40, 40, 0}, {15, 20, 10, 0.5f},  {nan, 0, 100, 0}, {0, 0, 0, 0}};
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(LevelProgress::Fraction(c.z, c.startZ, c.endZ), c.fraction) << c.z << " " << c.startZ;
}

TEST(LevelProgress, FollowsThePlayerEveryFrameAndRegistersWhenInitialised) {
    toolkit::Modules::ResetForTests();
    engine::Scene scene;
    engine::SceneObject& car = scene.CreateObject("Car");
    auto* progress = scene.CreateObject("Bar").AddComponent<LevelProgress>();
    progress->Initialize();
    EXPECT_EQ(toolkit::Modules::Get<LevelProgress>(), progress);

    progress->SetPlayer(&car);
    progress->SetStartZ(10);
    progress->SetEndZ(110);
    car.GetTransform().SetPosition({3, -20, 60});
    EXPECT_EQ(progress->GetProgress(), 0.0f);  // not computed before the first frame
    scene.RunFrame(1.0f / 60.0f);
    EXPECT_FLOAT_EQ(progress->GetProgress(), 0.5f);

    // A new course: the value of the last frame stands until the next one.
    progress->SetStartZ(500);
    progress->SetEndZ(500);
    EXPECT_FLOAT_EQ(progress->GetProgress(), 0.5f);
    scene.RunFrame(1.0f / 60.0f);
    EXPECT_EQ(progress->GetProgress(), 0.0f);
    toolkit::Modules::ResetForTests();
}

}  // namespace
}  // namespace race

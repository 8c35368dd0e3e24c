// The components that vary a chunk while it is placed: RandomObject and MixPositions.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "level/MixPositions.h"
#include "level/RandomObject.h"
#include "tests/level/LevelFixtures.h"

namespace level {
namespace {

using testing::DrawsSince;
using ::testing::UnorderedElementsAreArray;

// The scene is declared before the root because members are built in that order, and the root is
// created in the scene.
class ChunkObjects : public ::testing::Test {
protected:
    engine::SceneObject& Object(const std::string& name, const glm::vec3& position = {}) {
        engine::SceneObject& object = scene.CreateObject(name, &root);
        object.GetTransform().SetPosition(position);
        return object;
    }
    engine::Scene scene;
    engine::SceneObject& root = scene.CreateObject("Chunk");
};

// At a chance of 1 the component has to leave exactly one option active. At 0.5 it may hide its
// own holder instead. Both loops walk fixed seeds, so the counts are the same in each run and the
// wide bounds cannot fail by chance.
TEST_F(ChunkObjects, RandomObjectShowsExactlyOneOrHidesItselfWithOneDraw) {
    std::vector<engine::SceneObject*> options{&Object("A"), &Object("B"), &Object("C")};
    std::vector<int> shown(3, 0);
    for (int32_t seed = 1; seed <= 60; ++seed) {
        // All options start active on even seeds and inactive on odd ones, so the component must
        // both switch the chosen one on and switch the others off. Doing just one of these would
        // fail on half the seeds.
        for (engine::SceneObject* option : options) option->SetActive(seed % 2 == 0);
        engine::Random::Shared().Seed(seed);
        engine::SceneObject& holder = Object("Holder");
        // The fields are filled in before AddComponent because the component acts during that
        // call: the checks below follow with no frame run in between.
        auto random = std::make_unique<RandomObject>();
        random->chanceToAppear = 1.0f;
        for (engine::SceneObject* option : options) random->objectsToChooseFrom.emplace_back(option);
        holder.AddComponent(std::move(random));
        // One draw is for the chance, made even when it is 1, and one for the choice. A different
        // number would shift whatever is drawn later from the shared generator.
        EXPECT_EQ(DrawsSince(seed), 2);
        const auto active = std::count_if(options.begin(), options.end(), [](auto* o) { return o->ActiveSelf(); });
        EXPECT_EQ(active, 1) << seed;
        for (size_t i = 0; i < options.size(); ++i) shown[i] += options[i]->ActiveSelf();
        EXPECT_TRUE(holder.ActiveSelf());
    }
    for (int count : shown) EXPECT_GT(count, 5);  // every option comes up

    int hidden = 0;
    for (int32_t seed = 1; seed <= 40; ++seed) {
        engine::Random::Shared().Seed(seed);
        engine::SceneObject& holder = Object("Maybe");
        auto random = std::make_unique<RandomObject>();
        random->chanceToAppear = 0.5f;
        holder.AddComponent(std::move(random));
        // Shown with nothing to choose from: nothing changes, and the second draw is over an
        // empty range (which draws nothing).
        EXPECT_EQ(DrawsSince(seed), 1);
        hidden += !holder.ActiveSelf();
    }
    // With a chance of 0.5, about 20 of the 40 holders should hide; 6 to 34 are accepted.
    EXPECT_GT(hidden, 5);
    EXPECT_LT(hidden, 35);
}

TEST_F(ChunkObjects, MixPositionsSwapsPlacesAndKeepsRotations) {
    const std::vector<glm::vec3> places{{0, 0, 0}, {5, 0, 0}, {0, 0, 9}};
    std::vector<engine::SceneObject*> objects;
    for (size_t i = 0; i < places.size(); ++i) {
        objects.push_back(&Object("M" + std::to_string(i), places[i]));
        objects.back()->GetTransform().SetEulerAngles({0, 30.0f * static_cast<float>(i), 0});
    }
    bool moved = false;
    for (int32_t seed = 1; seed <= 10; ++seed) {
        engine::Random::Shared().Seed(seed);
        auto mix = std::make_unique<MixPositions>();
        for (engine::SceneObject* object : objects) mix->objectsToMix.emplace_back(object);
        Object("Mixer").AddComponent(std::move(mix));
        // The number of draws must not depend on the seed or on how the shuffle turns out.
        EXPECT_EQ(DrawsSince(seed), 30);
        std::vector<glm::vec3> now;
        for (engine::SceneObject* object : objects) now.push_back(object->GetTransform().Position());
        EXPECT_THAT(now, UnorderedElementsAreArray(places));
        // A shuffle may end where it began, so a single seed proves nothing; one changed order
        // among the ten is enough.
        moved |= now != places;
        for (size_t i = 0; i < objects.size(); ++i)
            EXPECT_NEAR(objects[i]->GetTransform().EulerAngles().y, 30.0f * static_cast<float>(i), 1e-3f);
        // Each seed starts again from the original places, so a difference from them is the work
        // of that seed's mix alone.
        for (size_t i = 0; i < objects.size(); ++i) objects[i]->GetTransform().SetPosition(places[i]);
    }
    EXPECT_TRUE(moved);

    // A single object has nobody to swap with and must stay exactly where it is.
    engine::SceneObject& alone = Object("Alone", {1, 2, 3});
    auto mix = std::make_unique<MixPositions>();
    mix->objectsToMix.emplace_back(&alone);
    Object("Mixer").AddComponent(std::move(mix));
    EXPECT_EQ(alone.GetTransform().Position(), glm::vec3(1, 2, 3));
}

TEST(ChunkObjectsInACourse, AHiddenBranchOpensNoExit) {
    testing::CourseFixture f;
    // The start chunk shows one of two branches; each carries a side exit of its own id.
    f.Add(
        "chunks/start",
        testing::Chunk(
            "Start", R"("StartChunk": true)",
            {R"({"name": "Pick", "components": [{"type": "RandomObject", "objectsToChooseFrom": ["Pick/L", "Pick/R"]}],
                              "children": [)" +
             testing::Exit("left", {-5, 0, 5}, "Secondary", "L") + ", " +
             testing::Exit("right", {5, 0, 5}, "Secondary", "R") + "]}"},
            R"({"type": "StartingPositions"})"));
    f.Add("chunks/left", testing::Straight("LeftCap", "left", ""));
    f.Add("chunks/right", testing::Straight("RightCap", "right", ""));
    f.Add("sets/main", testing::Set({"chunks/start", "chunks/left", "chunks/right"}));
    f.Load();
    std::set<std::string> seen;
    for (int32_t level = 1; level <= 20; ++level) {
        // One of the two side exits is active, so the start plus one cap makes two chunks. If the
        // hidden branch's exit counted as well, a third would be placed.
        f.Generate(level, 1);
        const auto placed = f.Placed();
        ASSERT_EQ(placed.size(), 2u) << level;
        seen.insert(placed[1]);
        f.scene.FlushDestruction();
    }
    // Both caps must turn up over the twenty levels, which shows that the pick varies and that
    // each cap went to its own branch.
    EXPECT_EQ(seen, (std::set<std::string>{"LeftCap", "RightCap"}));
}

}  // namespace
}  // namespace level

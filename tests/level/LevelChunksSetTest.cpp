// Chunks and sets: position windows, points, the candidate query and the weighted choice.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <limits>

#include "engine/core/Random.h"
#include "tests/level/LevelFixtures.h"

namespace level {
namespace {

using testing::Chunk;
using testing::CourseFixture;
using testing::DrawsSince;
using ::testing::ElementsAre;
using testing::Entry;
using testing::Exit;
using testing::Straight;

// Seeds whose first float draw is exactly 0 and exactly 1 (found once by search).
constexpr int32_t SeedDrawingZero = -2137113645;
constexpr int32_t SeedDrawingOne = -2136843680;

// The default window spans every finite float, and the pinned one below shows that both ends count
// as inside.
TEST(ConnectionPoint, PositionWindowIsInclusiveIgnoresZAndRefusesNaN) {
    ConnectionPoint open;
    const float huge = std::numeric_limits<float>::max();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Both extreme finite values pass, and the NaN in z shows that z takes no part in the check.
    EXPECT_TRUE(open.IsPositionLegit({huge, std::numeric_limits<float>::lowest(), nan}));
    // Comparisons with NaN are false, so the check has to ask "is it inside?". Written as "is it
    // below the minimum or above the maximum?", it would let NaN through.
    EXPECT_FALSE(open.IsPositionLegit({nan, 0, 0}));
    EXPECT_FALSE(open.IsPositionLegit({0, nan, 0}));

    ConnectionPoint pinned;
    pinned.MinX = pinned.MaxX = 0.0f;
    pinned.MinY = -5.0f;
    pinned.MaxY = 5.0f;
    struct Case {
        glm::vec3 position;
        bool legit;
    };
    // With MinX equal to MaxX, only x = 0 fits: a millionth to either side is refused, so there is
    // no tolerance. In y, -5 and 5 pass and 5.001 does not.
    const Case cases[] = {{{0, 0, 100}, true},    {{0, -5, 0}, true},      {{0, 5, 0}, true},
                          {{1e-6f, 0, 0}, false}, {{0, 5.001f, 0}, false}, {{-1e-6f, 0, 0}, false}};
    for (const Case& c : cases) EXPECT_EQ(pinned.IsPositionLegit(c.position), c.legit) << testing::Vec(c.position);
}

// Two main sets that overlap, so that order, repeats and filters show in the query's result, plus
// a third set for weights alone. The tests reach templates by their index in a set, so reordering
// the lists in SetUp breaks them.
class ChunkQueries : public ::testing::Test {
protected:
    void SetUp() override {
        f.Add("chunks/start", testing::StartChunk());
        f.Add("chunks/any", Straight("Any", "road", "road"));
        // Minimum and maximum are both 3, so this chunk is a candidate at difficulty 3 and at no
        // other.
        f.Add("chunks/three",
              Straight("Three", "road", "road", 10, R"("MinDifficultyValue": 3, "MaxDifficultyValue": 3)"));
        f.Add("chunks/unnamed", Chunk("Unnamed", "", {Entry(""), Exit("road", {0, 0, 10})}));
        f.Add("chunks/end", Straight("End", "road", "", 10, R"("EndChunk": true)"));
        f.Add("chunks/both", Straight("Both", "road", "", 10, R"("StartChunk": true, "EndChunk": true)"));
        // The exit object is itself active; only its parent "Off" is not. Skipping it therefore
        // means looking at the ancestors too.
        f.Add("chunks/hidden", Chunk("Hidden", "",
                                     {Entry("road"), R"({"name": "Off", "active": false, "children": [)" +
                                                         Exit("road", {0, 0, 5}) + "]}"}));
        f.Add("sets/main", testing::Set({"chunks/start", "chunks/any", "chunks/three", "chunks/unnamed", "chunks/end",
                                         "chunks/both", "chunks/any"}));
        f.Add("sets/more", testing::Set({"chunks/three", "chunks/hidden"}));
        f.Add("chunks/light", Straight("Light", "road", "road", 10, R"("Weight": 0)"));
        f.Add("chunks/heavy", Straight("Heavy", "road", "road", 10, R"("Weight": 2)"));
        f.Add("sets/weights", testing::Set({"chunks/light", "chunks/heavy"}));
        f.Load();
    }
    // Asks both sets at once, sets/main first. An empty `id` means that the entry's id is not
    // looked at.
    std::vector<std::string> Names(int32_t difficulty, bool start, bool end, const std::string& id = {}) const {
        const LevelChunksSet* sets[] = {f.SetOf("sets/main"), f.SetOf("sets/more")};
        std::vector<std::string> names;
        for (const ChunkTemplate* c : LevelChunksSet::GetLevelChunks(sets, difficulty, start, end, id))
            names.push_back(c->Name());
        return names;
    }
    CourseFixture f;
};

TEST_F(ChunkQueries, FlagsDifficultyAndEntryIdSelectInSetOrderWithRepeats) {
    EXPECT_THAT(Names(1, false, false), ElementsAre("Any", "Unnamed", "Any", "Hidden"));
    // "Three" comes up twice because each of the two sets lists it once; the query joins the lists
    // without removing repeats.
    EXPECT_THAT(Names(3, false, false), ElementsAre("Any", "Three", "Unnamed", "Any", "Three", "Hidden"));
    EXPECT_THAT(Names(4, false, false, "road"), ElementsAre("Any", "Any", "Hidden"));  // Unnamed's entry has no id
    // "Both" is absent here and from the end query below: the two flags must match exactly, so a
    // chunk with both answers only to (true, true).
    EXPECT_THAT(Names(1, true, false), ElementsAre("Start"));
    EXPECT_THAT(Names(1, false, true), ElementsAre("End"));
    EXPECT_THAT(Names(1, true, true), ElementsAre("Both"));
    EXPECT_THAT(Names(1, false, false, "nothing"), ElementsAre());
}

TEST_F(ChunkQueries, PointsOfTemplatesAndCopiesSkipInactiveObjects) {
    const ChunkTemplate& hidden = f.TemplateOf("sets/more", 1);
    // The first flag admits entries and the second exits. Only the entry is counted here, while
    // AllPoints also returns the exit under the inactive "Off".
    EXPECT_EQ(hidden.GetPoints(true, true).size(), 1u);
    EXPECT_EQ(hidden.AllPoints().size(), 2u);
    EXPECT_TRUE(hidden.GetPoints(false, false).empty());
    EXPECT_TRUE(hidden.CanConnectTo("road"));
    EXPECT_FALSE(hidden.CanConnectTo("rail"));

    engine::SceneObject& copy = engine::Instantiate(f.scene, hidden.Source());
    const LevelChunk* chunk = copy.GetComponent<LevelChunk>();
    EXPECT_EQ(chunk->GetPoints().size(), 1u);
    EXPECT_TRUE(chunk->GetPoints(false, true).empty());
    // The same component finds the exit as soon as its parent is switched on, so a copy's points
    // must be read live and not kept from an earlier call.
    copy.Find("Off")->SetActive(true);
    EXPECT_EQ(chunk->GetPoints(false, true, "road").size(), 1u);
    EXPECT_TRUE(chunk->GetPoints(false, false).empty());
}

TEST_F(ChunkQueries, WeightedChoiceAlwaysDrawsOnceAndIncludesTheBoundary) {
    engine::Random::Shared().Seed(5);
    // An empty list still costs one draw, as does a list of one below. The draws that follow then
    // don't depend on how many candidates there were.
    EXPECT_EQ(LevelChunksSet::GetRandomChunk(ChunkList{}), nullptr);
    EXPECT_EQ(DrawsSince(5), 1);

    engine::Random::Shared().Seed(5);
    const ChunkTemplate& any = f.TemplateOf("sets/main", 1);
    EXPECT_EQ(LevelChunksSet::GetRandomChunk(ChunkList{&any}), &any);
    EXPECT_EQ(DrawsSince(5), 1);

    // Weights [0, 2]: the first only for a draw of exactly 0. Weights [2, 0] with a draw of
    // exactly 1 (r = 2): the first, since the comparison is "r <= weight".
    const ChunkTemplate& light = f.TemplateOf("sets/weights", 0);
    const ChunkTemplate& heavy = f.TemplateOf("sets/weights", 1);
    engine::Random::Shared().Seed(SeedDrawingZero);
    EXPECT_EQ(LevelChunksSet::GetRandomChunk(ChunkList{&light, &heavy}), &light);
    engine::Random::Shared().Seed(SeedDrawingOne);
    EXPECT_EQ(LevelChunksSet::GetRandomChunk(ChunkList{&light, &heavy}), &heavy);
    // No seed from 1 to 49 starts with a draw of exactly 0, so the chunk of weight 0 is not chosen
    // for any of them.
    for (int32_t seed = 1; seed < 50; ++seed) {
        engine::Random::Shared().Seed(seed);
        EXPECT_EQ(LevelChunksSet::GetRandomChunk(ChunkList{&light, &heavy}), &heavy) << seed;
    }
    engine::Random::Shared().Seed(SeedDrawingOne);
    // Here r = 1 * 2 = 2 equals the first weight, and "2 <= 2" already picks heavy. With "<" the
    // largest draw would match no chunk at all.
    EXPECT_EQ(LevelChunksSet::GetRandomChunk(ChunkList{&heavy, &light}), &heavy);
}

}  // namespace
}  // namespace level

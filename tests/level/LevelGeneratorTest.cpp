// The generator on small fixture chunks: the shape of a course, the serving order of exits,
// the choice rules (last two, instance limits, windows, the fallback), failures, waits.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/DataDirectory.h"
#include "engine/core/Log.h"
#include "level/CourseReport.h"
#include "level/StartingPositions.h"
#include "tests/level/LevelFixtures.h"
#include "toolkit/Modules.h"
#include "toolkit/Storage.h"

namespace level {
namespace {

using testing::Chunk;
using ::testing::Contains;
using testing::CourseFixture;
using ::testing::ElementsAre;
using testing::Entry;
using testing::Exit;
using ::testing::HasSubstr;
using ::testing::Not;
using testing::Straight;

// Records what the generator reports about the course's ends.
class ProgressProbe : public engine::Component, public LevelProgressInterface {
public:
    // Values are appended rather than overwritten, so a test can tell one report from several as
    // well as check the number.
    void SetStartZ(float z) override { starts.push_back(z); }
    void SetEndZ(float z) override { ends.push_back(z); }
    std::vector<float> starts;
    std::vector<float> ends;
};

glm::vec3 PositionOf(const PlacedChunk& chunk) { return chunk.instance->GetTransform().Position(); }

TEST(LevelGenerator, BuildsStartOrdinaryChunksAndEndAndReportsTheirZ) {
    CourseFixture f;
    f.Add("chunks/start", testing::StartChunk());
    // The lengths differ, so positions tell which chunk came first, yet their sum of 50 is the
    // same in either order.
    f.Add("chunks/a", Straight("A", "road", "road", 20));
    f.Add("chunks/b", Straight("B", "road", "road", 30));
    f.Add("chunks/end", Straight("End", "road", "", 10, R"("EndChunk": true)"));
    f.Add("sets/main", testing::Set({"chunks/start", "chunks/a", "chunks/b", "chunks/end"}));
    f.Load();
    auto* probe = f.scene.CreateObject("Bar").AddComponent<ProgressProbe>();
    f.generator->levelProgress = engine::Ref<LevelProgressInterface>(probe);
    // Away from the origin, so that the checks below prove the course is laid out from the
    // generator's own position.
    f.generator->GetTransform().SetPosition({5, 1, 100});

    engine::LogCapture log;
    // The count of 3 includes the start chunk but not the end: Start, two ordinary chunks, then
    // End makes four. A and B cannot repeat, because the one just placed is refused while the
    // other is free.
    f.Generate(7, 3);
    const auto placed = f.Placed();
    ASSERT_EQ(placed.size(), 4u);
    EXPECT_EQ(placed.front(), "Start");
    EXPECT_EQ(placed.back(), "End");
    EXPECT_EQ(f.generator->PrimaryChunks(), 4);
    // Rigidly joined: each chunk starts where the one before ends.
    const auto& chunks = f.generator->Chunks();
    EXPECT_EQ(PositionOf(chunks[0]), glm::vec3(5, 1, 100));
    EXPECT_EQ(PositionOf(chunks[1]), glm::vec3(5, 1, 110));
    const float length1 = placed[1] == "A" ? 20.0f : 30.0f;
    EXPECT_EQ(PositionOf(chunks[2]), glm::vec3(5, 1, 110 + length1));
    // Start's exit lies at 100 + 10 = 110, and A and B together add 20 + 30, so the end chunk sits
    // at 160 whichever was drawn first.
    EXPECT_EQ(PositionOf(chunks[3]).z, 110 + 50);
    EXPECT_THAT(probe->starts, ElementsAre(100.0f));
    // The reported end is the z of the end chunk's root, where its entry is, and it is reported
    // exactly once.
    EXPECT_THAT(probe->ends, ElementsAre(160.0f));
    for (const PlacedChunk& chunk : chunks) EXPECT_EQ(chunk.instance->Parent(), &f.generator->Owner());

    EXPECT_THAT(f.generator->GetStartPositions(), ::testing::SizeIs(2));
    EXPECT_THAT(log.Infos(), Contains("Grabbing Start Positions from: Start"));
}

TEST(LevelGenerator, StartAndEndFollowEachOtherWhenTheCountIsOne) {
    // The end chunk is placed with its entry's frame on the exit's: the exit turns 90 degrees
    // and sits 4 m up.
    CourseFixture g;
    g.Add("chunks/start",
          Chunk("Start", R"("StartChunk": true)", {Exit("road", {3, 4, 10}, "Primary", "Out", {0, 90, 0})},
                R"({"type": "StartingPositions", "Positions": ["."]})"));
    // The entry is 2 m behind the root, so a root simply put at the exit's position would be
    // wrong. The root must land where the entry meets the exit.
    g.Add("chunks/end", Chunk("End", R"("EndChunk": true)",
                              {testing::Point("In", "Entry", "road", {0, 0, -2}, {0, 0, 0}),
                               R"({"name": "Mark", "position": [0, 0, 8]})"}));
    g.Add("sets/main", testing::Set({"chunks/start", "chunks/end"}));
    g.Load();
    // The start chunk already uses up a count of 1, so the first exit asks for the end chunk. A
    // count of 0 gives the same course and is no error.
    for (int32_t count : {0, 1}) {
        g.Generate(2, count);
        ASSERT_THAT(g.Placed(), ElementsAre("Start", "End"));
        const engine::Transform& end = g.generator->Chunks()[1].instance->GetTransform();
        const glm::vec3 position = end.Position();
        EXPECT_NEAR(position.x, 3 + 2, 1e-4f);  // 2 m behind the entry, along the exit's +x heading
        EXPECT_NEAR(position.y, 4, 1e-4f);
        EXPECT_NEAR(position.z, 10, 1e-4f);
        // Mark is 8 m ahead of the root and so 10 m past the entry. Along the turned heading that
        // is x = 3 + 10, which shows that children turn with the chunk.
        const glm::vec3 mark = end.Owner().Find("Mark")->GetTransform().Position();
        EXPECT_NEAR(mark.x, 3 + 10, 1e-4f);
        EXPECT_NEAR(end.EulerAngles().y, 90.0f, 1e-3f);
        // Generating again replaces the course. Flushing carries out the pending destruction, so
        // old chunks don't pile up in the scene from round to round.
        g.scene.FlushDestruction();
    }
}

TEST(LevelGenerator, ServesPrimaryThenSecondaryThenTertiaryExits) {
    CourseFixture f;
    // The exits are listed with the secondary and tertiary ones first, so the expected order can
    // come only from their Order values. Between the two primary exits, the listing order decides.
    f.Add("chunks/start", Chunk("Start", R"("StartChunk": true)",
                                {Exit("side", {-5, 0, 5}, "Secondary", "S"), Exit("far", {5, 0, 5}, "Tertiary", "T"),
                                 Exit("main", {0, 0, 10}, "Primary", "P1"), Exit("main2", {0, 0, 20}, "Primary", "P2")},
                                R"({"type": "StartingPositions"})"));
    f.Add("chunks/main", Straight("Main", "main", ""));
    f.Add("chunks/main2", Straight("Main2", "main2", ""));
    // A side chunk that opens a primary exit: served before the waiting tertiary one.
    f.Add("chunks/side", Straight("Side", "side", "late"));
    f.Add("chunks/late", Straight("Late", "late", ""));
    f.Add("chunks/far", Straight("Far", "far", ""));
    f.Add("sets/main",
          testing::Set({"chunks/start", "chunks/main", "chunks/main2", "chunks/side", "chunks/late", "chunks/far"}));
    f.Load();
    // A count of 100 is out of reach, so no exit asks for an end chunk, and the set has none. The
    // course is finished when no open exit is left.
    f.Generate(1, 100);
    // Main and Main2 close the primary exits, then Side takes the secondary one and opens "late".
    // That is primary again, so Late goes ahead of Far, whose exit has been waiting since the
    // start.
    EXPECT_THAT(f.Placed(), ElementsAre("Start", "Main", "Main2", "Side", "Late", "Far"));
    EXPECT_EQ(f.generator->PrimaryChunks(), 4);  // start, Main, Main2, Late (served at a primary exit)
}

// Two chunks that lead into a three-way choice among themselves and a third.
class LastTwo : public ::testing::Test {
protected:
    // Exit "a" fits only A and exit "b" only B, which forces Start, A, B. Exit "x" then fits A, B
    // and C, but A and B are the last two placed, so C is the one allowed choice.
    void SetUp() override {
        f.Add("chunks/start", testing::StartChunk("a"));
        f.Add("chunks/a", Chunk("A", "", {Entry("a", "", "In"), Entry("x", "", "InX"), Exit("b", {0, 0, 10})}));
        f.Add("chunks/b", Chunk("B", "", {Entry("b", "", "In"), Entry("x", "", "InX"), Exit("x", {0, 0, 10})}));
        f.Add("chunks/c", Straight("C", "x", ""));
        f.Add("sets/main", testing::Set({"chunks/start", "chunks/a", "chunks/b", "chunks/c"}));
        f.Load();
    }
    CourseFixture f;
};

TEST_F(LastTwo, TheLastTwoPlacedAreSkippedAndSingleCandidatesAreNotTried) {
    for (int32_t level = 1; level <= 40; ++level) {
        engine::LogCapture log;
        f.Generate(level, 100);
        ASSERT_THAT(f.Placed(), ElementsAre("Start", "A", "B", "C")) << level;
        const auto infos = log.Infos();
        // Only the exit "x" had more than one candidate: three tries at most, A and B refused.
        const auto tried = std::count_if(infos.begin(), infos.end(),
                                         [](const std::string& line) { return line.starts_with("Trying chunk: "); });
        // This line is shared by the instance limit and the rule of the last two. No chunk here
        // sets a limit, so each one counted comes from the last two.
        const auto refused = std::count(infos.begin(), infos.end(), "Instances maxed out or was previously used.");
        // The accepted chunk is tried as well, hence the one more. Drawing C first gives 1 try and
        // 0 refusals; drawing A, B, C gives 3 and 2.
        EXPECT_EQ(tried, refused + 1) << level;
        EXPECT_LE(refused, 2) << level;
        f.scene.FlushDestruction();
    }
}

TEST(LevelGenerator, AListOfOneIsPlacedWithoutTryingEvenWhenJustUsed) {
    CourseFixture f;
    f.Add("chunks/start", testing::StartChunk());
    f.Add("chunks/loop", Straight("Loop", "road", "road"));
    f.Add("chunks/end", Straight("End", "road", "", 10, R"("EndChunk": true)"));
    f.Add("sets/main", testing::Set({"chunks/start", "chunks/loop", "chunks/end"}));
    f.Load();
    engine::LogCapture log;
    // Start and three Loops make up the count of 4, then End follows. Loop is the only ordinary
    // candidate, so it is placed without the check that would refuse it for having just been used.
    // If that check applied to a list of one, the course would have no way on.
    f.Generate(3, 4);
    EXPECT_THAT(f.Placed(), ElementsAre("Start", "Loop", "Loop", "Loop", "End"));
    EXPECT_THAT(log.Infos(), Not(Contains(HasSubstr("Trying chunk: "))));
}

TEST(LevelGenerator, InstanceLimitsHoldUnlessEveryCandidateFails) {
    CourseFixture f;
    f.Add("chunks/start", testing::StartChunk());
    f.Add("chunks/once", Straight("Once", "road", "road", 10, R"("MaxInstances": 1)"));
    // Three chunks without a limit are the fewest that keep the fallback out of play: the last two
    // placed can block two of them, and the third is still allowed. With fewer, "Once" could come
    // back as the fallback and break the limit below.
    f.Add("chunks/n", Straight("N", "road", "road"));
    f.Add("chunks/o", Straight("O", "road", "road"));
    f.Add("chunks/p", Straight("P", "road", "road"));
    f.Add("chunks/end", Straight("End", "road", "", 10, R"("EndChunk": true)"));
    f.Add("sets/main", testing::Set({"chunks/start", "chunks/once", "chunks/n", "chunks/o", "chunks/p", "chunks/end"}));
    f.Load();
    // Whether "Once" is drawn again after it was placed depends on the level's random choices. The
    // flag gathers this over all 30 levels and is checked after the loop, so the test cannot pass
    // without having seen a refusal.
    bool sawRefusal = false;
    for (int32_t level = 1; level <= 30; ++level) {
        engine::LogCapture log;
        f.Generate(level, 12);
        const auto placed = f.Placed();
        EXPECT_LE(std::count(placed.begin(), placed.end(), "Once"), 1) << level;
        const auto infos = log.Infos();
        if (std::find(infos.begin(), infos.end(), "Already in the level: 1") != infos.end()) {
            sawRefusal = true;
            EXPECT_THAT(infos, Contains("Checking: Once"));
            EXPECT_THAT(infos, Contains("Max allowed instances: 1"));
        }
        f.scene.FlushDestruction();
    }
    EXPECT_TRUE(sawRefusal);
    engine::LogCapture log;
    f.Generate(1, 12);
    // At the first joint none of the four candidates has been placed in this course, so whichever
    // is tried first must log this line.
    EXPECT_THAT(log.Infos(), Contains("Not on the level yet."));
}

TEST(LevelGenerator, PositionWindowsRuleChunksOutAndTheFirstShuffledIsTheFallback) {
    CourseFixture f;
    f.Add("chunks/start", testing::StartChunk());
    // The first joint is at x = 0 and y = 0. Left needs x of at least 5 and is refused; Right
    // accepts x up to 5 and y from -1 to 1, so it is the second chunk at every level.
    f.Add("chunks/left", Chunk("Left", "", {Entry("road", R"("MinX": 5)"), Exit("narrow", {0, 0, 10})}));
    f.Add("chunks/right",
          Chunk("Right", "", {Entry("road", R"("MaxX": 5, "MinY": -1, "MaxY": 1)"), Exit("narrow", {0, 0, 10})}));
    // Neither fits a joint at x = 0.
    f.Add("chunks/high", Chunk("High", "", {Entry("narrow", R"("MinY": 50)")}));
    f.Add("chunks/wide", Chunk("Wide", "", {Entry("narrow", R"("MinX": 50)")}));
    f.Add("sets/main", testing::Set({"chunks/start", "chunks/left", "chunks/right", "chunks/high", "chunks/wide"}));
    f.Load();
    for (int32_t level = 1; level <= 20; ++level) {
        engine::LogCapture log;
        f.Generate(level, 100);
        const auto placed = f.Placed();
        // Start, Right and one of High or Wide. Neither of those has an exit, so the course closes
        // there.
        ASSERT_EQ(placed.size(), 3u);
        EXPECT_EQ(placed[1], "Right") << level;
        const auto infos = log.Infos();
        std::vector<std::string> tried;
        for (const std::string& line : infos)
            if (line.starts_with("Trying chunk: ")) tried.push_back(line.substr(14));
        // The tries end with the two at "narrow": Right, High, Wide for example, or Left, Right,
        // High, Wide when Left was drawn first. The second from the end is therefore the first one
        // tried at that joint.
        ASSERT_GE(tried.size(), 2u);
        // At "narrow" both candidates fail; the first one tried is placed anyway.
        EXPECT_EQ(placed[2], tried[tried.size() - 2]) << level;
        // High and Wide give two such lines, and Left adds a third when it is tried before Right.
        EXPECT_GE(std::count(infos.begin(), infos.end(), "Entry position invalid."), 2);
        f.scene.FlushDestruction();
    }
}

TEST(LevelGenerator, AnExitNobodyTakesIsLoggedAndTheRestGoesOn) {
    CourseFixture f;
    // The exit that no chunk fits comes first, so the good one is reached only if the generator
    // carries on after the failure.
    f.Add("chunks/start", Chunk("Start", R"("StartChunk": true)",
                                {Exit("nowhere", {0, 0, 5}), Exit("road", {0, 0, 10}, "Primary", "Out2")},
                                R"({"type": "StartingPositions"})"));
    f.Add("chunks/end", Straight("End", "road", "", 10, R"("EndChunk": true)"));
    f.Add("sets/main", testing::Set({"chunks/start", "chunks/end"}));
    f.Load();
    auto* probe = f.scene.CreateObject("Bar").AddComponent<ProgressProbe>();
    f.generator->levelProgress = engine::Ref<LevelProgressInterface>(probe);
    engine::LogCapture log;
    f.Generate(1, 1);
    // "nowhere" wanted the end chunk and had none; the next primary exit is still served.
    EXPECT_THAT(log.Errors(), ElementsAre("Empty chunks list!"));
    EXPECT_THAT(f.Placed(), ElementsAre("Start", "End"));
    // One report, from the end chunk that was really placed at z = 10. The failed attempt at the
    // exit at z = 5 must not report an end.
    EXPECT_THAT(probe->ends, ElementsAre(10.0f));
}

TEST(LevelGenerator, ACourseThatNeverClosesStopsAtTheCeilingWithOneError) {
    CourseFixture f;
    f.Add("chunks/start", testing::StartChunk());
    // Each Split closes one exit and opens two with the same id, so the number of open exits grows
    // by one with every piece and the course cannot run out of exits.
    f.Add(
        "chunks/split",
        Chunk("Split", "", {Entry("road"), Exit("road", {-5, 0, 10}), Exit("road", {5, 0, 10}, "Secondary", "Side")}));
    f.Add("sets/main", testing::Set({"chunks/start", "chunks/split"}));
    f.Load();
    engine::LogCapture log;
    // The count is far above the ceiling, so the generator does not get as far as asking for an
    // end chunk, which this set lacks.
    f.Generate(1, 1000000);
    // The ceiling covers all placed chunks, the start and those on side exits included.
    EXPECT_EQ(f.generator->Chunks().size(), static_cast<size_t>(LevelGenerator::MaxChunks));
    const auto errors = log.Errors();
    // Hundreds of exits are still open when the generator stops, but they are reported as one
    // problem and not one by one.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(f.generator->ProblemCount(), 1);
    // The text spells out 500, while the size check above uses MaxChunks. A change to that
    // constant has to be made here too.
    EXPECT_THAT(errors.back(), HasSubstr("from sets/main never closes: stopped at 500 chunks with exit \"road\" of"));
}

TEST(LevelGenerator, MissingStartChunkOrEntryPointStopsWithAnError) {
    CourseFixture f;
    // The only start chunk begins at difficulty 2, so level 1 finds none and level 2 does. Its
    // empty exit id is for the second half of the test.
    f.Add("chunks/start", testing::StartChunk("", R"("MinDifficultyValue": 2)"));
    f.Add("chunks/bare", Chunk("Bare", "", {}));
    f.Add("sets/main", testing::Set({"chunks/start", "chunks/bare"}));
    f.Load();
    engine::LogCapture log;
    f.Generate(1, 5);
    EXPECT_TRUE(f.generator->Chunks().empty());
    EXPECT_TRUE(f.generator->GetStartPositions().empty());
    EXPECT_THAT(log.Errors(), ElementsAre("No start chunk for level 1 in sets/main; there is no course",
                                          "No start positions: there is no course"));
    // The matcher below compares the whole list, so the errors of level 1 have to go first.
    log.Clear();
    // The start's exit has no id, so the chunk without an entry point is a candidate.
    f.Generate(2, 5);
    EXPECT_THAT(f.Placed(), ElementsAre("Start"));
    EXPECT_THAT(log.Errors(),
                ElementsAre(HasSubstr("Chunk \"Bare\" has no entry point to attach at exit \"\" of \"Start\"")));
}

// A storage on in-memory files, registered for the test and forgotten after it.
class WithSaves : public ::testing::Test {
protected:
    void SetUp() override {
        // Modules are shared by the whole process, so whatever an earlier test installed is
        // cleared before this test adds its own.
        toolkit::Modules::ResetForTests();
        saves = toolkit::Modules::Install<toolkit::StorageInterface>(std::make_unique<toolkit::Storage>(files));
    }
    // The storage was built on `files`, a member of this fixture, so it is dropped here while
    // `files` still exists.
    void TearDown() override { toolkit::Modules::ResetForTests(); }
    engine::MemoryDataDirectory files;
    // Not owned: the storage was handed over to Modules, and this pointer is of no use after the
    // reset in TearDown.
    toolkit::StorageInterface* saves = nullptr;
};

TEST_F(WithSaves, TheOverrideBuildsAndStoresItsLevel) {
    CourseFixture f;
    f.Add("chunks/start", testing::StartChunk());
    f.Add("chunks/a", Straight("A", "road", "road", 10));
    f.Add("chunks/b", Straight("B", "road", "road", 20));
    f.Add("chunks/c", Straight("C", "road", "road", 30));
    f.Add("chunks/end", Straight("End", "road", "", 10, R"("EndChunk": true)"));
    f.Add("sets/main", testing::Set({"chunks/start", "chunks/a", "chunks/b", "chunks/c", "chunks/end"}));
    f.Load();
    ASSERT_NE(saves, nullptr);

    f.Generate(5, 8);
    // The report is taken before the next Generate, which replaces the chunks it describes.
    const CourseReport five = ReportCourse(*f.generator);
    f.Generate(12, 8);
    EXPECT_EQ(saves->GetValue(toolkit::StorageIds::CurrentLevelNumber, 0), 12);
    // Shows that levels 5 and 12 really differ. If they gave the same course, the comparison at
    // the end would prove nothing about the override.
    EXPECT_NE(ReportCourse(*f.generator).fingerprint, five.fingerprint);
    f.generator->overrideLevelNumber = true;
    f.generator->level = 5;
    // The argument is still 12, but with the override on, `level` takes its place both in what is
    // built and in what is stored.
    f.Generate(12, 8);
    EXPECT_EQ(saves->GetValue(toolkit::StorageIds::CurrentLevelNumber, 0), 5);
    EXPECT_EQ(ReportCourse(*f.generator).lines, five.lines);
}

}  // namespace
}  // namespace level

namespace level {
namespace {

// A small course with every kind of draw: curves, a random branch, mixed props, windows.
void AddVariedCourse(testing::CourseFixture& f) {
    f.Add("chunks/start", testing::StartChunk());
    // Left turns away to -x and is ruled out once the joint is past x = -30; Right mirrors it at
    // 30. Together with their limit of 2 this makes the choice depend on where the course has
    // gone, so an error in one position can change all later choices.
    f.Add("chunks/left", testing::Chunk("Left", R"("MaxInstances": 2)",
                                        {testing::Entry("road", R"("MinX": -30)"),
                                         testing::Exit("road", {-6, 0, 20}, "Primary", "Out", {0, -20, 0})}));
    f.Add("chunks/right", testing::Chunk("Right", R"("MaxInstances": 2)",
                                         {testing::Entry("road", R"("MaxX": 30)"),
                                          testing::Exit("road", {6, -1, 20}, "Primary", "Out", {0, 20, 0})}));
    // Chunk joins its children with commas, so the last string can hold four sibling objects as
    // one element. The "spur" exit is under "Maybe", which is given a chance of 0.5 to appear, so
    // whether this piece has a side exit is itself a random draw.
    f.Add("chunks/props",
          testing::Chunk("Props", R"("Weight": 2)",
                         {testing::Entry("road"), testing::Exit("road", {0, -2, 30}),
                          R"({"name": "A", "position": [-4, 0, 10]}, {"name": "B", "position": [4, 0, 20]},
                             {"name": "Mix", "components": [{"type": "MixPositions", "objectsToMix": ["A", "B"]}]},
                             {"name": "Maybe", "components": [{"type": "RandomObject", "chanceToAppear": 0.5,
                                                                "objectsToChooseFrom": ["Maybe/Spur"]}],
                              "children": [)" +
                              testing::Exit("spur", {8, 0, 15}, "Secondary", "Spur") + "]}"}));
    // The only chunk that takes a "spur" exit. It has no exit of its own, so each side branch ends
    // after one piece.
    f.Add("chunks/cap", testing::Straight("Cap", "spur", "", 5));
    f.Add("chunks/end", testing::Straight("End", "road", "", 10, R"("EndChunk": true)"));
    f.Add("sets/main",
          testing::Set({"chunks/start", "chunks/left", "chunks/right", "chunks/props", "chunks/cap", "chunks/end"}));
    f.Load();
}

TEST(CourseDeterminism, TheSameLevelGivesTheSameCourseAndLogLines) {
    testing::CourseFixture f;
    AddVariedCourse(f);
    engine::LogCapture first;
    f.Generate(42, 8);
    const CourseReport a = ReportCourse(*f.generator);
    // Copied before the second run, so that the comparison uses the lines of the first course
    // alone.
    const auto linesA = first.Lines();
    engine::LogCapture second;
    // Run on the same generator with the first course still in place: nothing left over from it
    // may change the draws or the log.
    f.Generate(42, 8);
    EXPECT_EQ(ReportCourse(*f.generator).lines, a.lines);
    EXPECT_EQ(second.Lines(), linesA);
    f.Generate(43, 8);
    EXPECT_NE(ReportCourse(*f.generator).fingerprint, a.fingerprint);
    // Fixed across builds and platforms: a change here changes every course in the game.
    f.Generate(7, 8);
    const CourseReport seven = ReportCourse(*f.generator);
    EXPECT_EQ(seven.lines.size(), 11u);
    // Start's exit is at z = 10, and Left moves the joint to (-6, 0, 30) and turns it by -20
    // degrees. Props then goes 30 m along that heading and 2 m down: x = -6 - 30 * sin 20 =
    // -16.261, z = 30 + 30 * cos 20 = 58.191. The turn of -20 is written as 340.
    EXPECT_EQ(seven.lines[3], "chunks/right  position -16.261 -2.000 58.191  rotation 0.000 340.000 0.000");
    EXPECT_EQ(seven.FingerprintLine(), "fingerprint dfafb96539acc333");
}

TEST(CourseDeterminism, BuildingWithWaitsGivesTheSameCourseOneChunkAtATime) {
    testing::CourseFixture f;
    AddVariedCourse(f);
    f.Generate(9, 8);
    const CourseReport direct = ReportCourse(*f.generator);

    // With waits on, Generate returns after placing the start chunk only, and the frames run by
    // the scene place the rest.
    f.generator->Generate({f.SetOf("sets/main")}, 9, 8, true);
    EXPECT_TRUE(f.generator->IsGenerating());
    EXPECT_EQ(f.generator->Chunks().size(), 1u);
    size_t frames = 0;
    // The limit of 100 frames makes a build that does not finish fail the checks below instead of
    // hanging the test.
    while (f.generator->IsGenerating() && frames < 100) {
        const size_t before = f.generator->Chunks().size();
        f.scene.RunFrame(1.0f / 60.0f);
        ++frames;
        EXPECT_LE(f.generator->Chunks().size(), before + 1);
    }
    // Spreading the work over frames must not change the draws, so the result is compared line by
    // line with the course built in one go.
    EXPECT_EQ(ReportCourse(*f.generator).lines, direct.lines);
    // The start chunk was there before the first frame, and a frame adds one chunk at most, so the
    // others need at least this many frames.
    EXPECT_GE(frames, direct.lines.size() - 1);

    // With a delay: one chunk every half second of game time.
    f.generator->Generate({f.SetOf("sets/main")}, 9, 8, true, 0.5f);
    // 29 frames are 0.483 s, just short of the half second, so only the start chunk may be there.
    for (int i = 0; i < 29; ++i) f.scene.RunFrame(1.0f / 60.0f);
    EXPECT_EQ(f.generator->Chunks().size(), 1u);
    // Three more frames make 32, or 0.533 s. The sum of 30 frames could fall on either side of 0.5
    // through rounding, so the test steps clear of that frame.
    for (int i = 0; i < 3; ++i) f.scene.RunFrame(1.0f / 60.0f);
    EXPECT_EQ(f.generator->Chunks().size(), 2u);
    // Switching the generator off ends the building with it.
    f.generator->Owner().SetActive(false);
    // Checked without running another frame, so the building must end at the moment the object is
    // switched off.
    EXPECT_FALSE(f.generator->IsGenerating());
}

}  // namespace
}  // namespace level

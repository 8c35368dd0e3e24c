// The content check's chunk and course rules: one broken fixture per fault, each reported
// with its file and field.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "level/CourseRules.h"
#include "tests/level/LevelFixtures.h"

namespace level {
namespace {

using testing::Chunk;
using testing::CourseFixture;
using ::testing::ElementsAre;
using testing::Entry;
using testing::Exit;
using ::testing::IsEmpty;
using testing::Straight;

// Loads the fixture before checking it, so every file must be added before the call. The library
// stays loaded afterwards, and a test can go on to CheckSampleCourses without a second Load. The
// lines keep the order in which the check reports them.
std::vector<std::string> Check(CourseFixture& f) {
    f.Load();
    std::vector<std::string> lines;
    for (const auto& error : CheckCourseContent(*f.library, "content")) lines.push_back(error.ToString());
    return lines;
}

// The count goes into the JSON as given, without a range check, so a test can ask for 0 or 500 and
// leave the refusal to the check.
std::string Course(const std::vector<std::string>& sets, int count = 5) {
    std::string text =
        R"({"asset": "CourseSettings", "primaryChunksCount": )" + std::to_string(count) + R"(, "sets": [)";
    // Each set is written as a reference with a leading "@", and every one but the first gets a
    // comma before it: two sets give "@sets/main", "@sets/late".
    for (size_t i = 0; i < sets.size(); ++i) text += (i ? ", \"@" : "\"@") + sets[i] + "\"";
    return text + "]}";
}

// Adds the chunks and their set but no course: each test adds its own "course" file before
// loading, which lets it vary the count and the sets over the same sound chunks.
void AddSoundCourse(CourseFixture& f) {
    f.Add("chunks/start", testing::StartChunk());
    // The fork leaves two exits to fill, "road" on the main course and "spur" at the side. Every
    // fork placed therefore costs the course one chunk more than its main-course count shows.
    f.Add("chunks/fork",
          Chunk("Fork", "", {Entry("road"), Exit("road", {0, 0, 10}), Exit("spur", {5, 0, 5}, "Secondary", "Side")}));
    // Takes the fork's "spur" exit and ends that branch. Without a chunk like this in the set, the
    // side exit is a fault, as the level-by-level test shows with its second course.
    f.Add("chunks/cap", Straight("Cap", "spur", ""));
    f.Add("chunks/end", Straight("End", "road", "", 10, R"("EndChunk": true)"));
    f.Add("sets/main", testing::Set({"chunks/start", "chunks/fork", "chunks/cap", "chunks/end"}));
}

// The baseline for the tests that build on AddSoundCourse: since these chunks give no errors here,
// an error there comes from what that test adds or changes.
TEST(CourseRules, SoundContentPasses) {
    CourseFixture f;
    AddSoundCourse(f);
    f.Add("course", Course({"sets/main"}));
    EXPECT_THAT(Check(f), IsEmpty());
}

// A course the generator cannot build passed the check once: 500 main chunks can never close
// (the generator stops at 500), and --course 7 then failed while the check said all was well.
TEST(CourseRules, ACourseTheGeneratorCannotBuildIsRefused) {
    CourseFixture tooLong;
    AddSoundCourse(tooLong);
    tooLong.Add("course", Course({"sets/main"}, 500));
    EXPECT_THAT(Check(tooLong), ElementsAre("content/course.json: /primaryChunksCount: 500 main chunks and the end "
                                            "chunk make a course longer than the 500 chunks a course may hold: it "
                                            "would never close (use at most 499)"));
    EXPECT_THAT(CheckSampleCourses(*tooLong.library, "content"), IsEmpty());  // not built: already refused

    // 499 fit, but each fork opens a side branch too: only building a course shows it.
    CourseFixture branching;
    // 499 main chunks and the end chunk come to exactly 500, so the count rule has nothing to
    // report. A single fork with its cap would already make 502 less the main chunk it stands for,
    // 501.
    AddSoundCourse(branching);
    branching.Add("course", Course({"sets/main"}, 499));
    EXPECT_THAT(Check(branching), IsEmpty());
    std::vector<std::string> built;
    for (const auto& error : CheckSampleCourses(*branching.library, "content")) built.push_back(error.ToString());
    EXPECT_THAT(built, ElementsAre(::testing::StartsWith("content/course.json: /sets: level 1's course cannot be "
                                                         "built: The course of level 1 from ")));
    EXPECT_THAT(built[0], ::testing::HasSubstr(" never closes: stopped at 500 chunks"));

    CourseFixture sound;
    AddSoundCourse(sound);
    sound.Add("course", Course({"sets/main"}));
    // Check is not called for this fixture, so it has to be loaded here before its library is
    // used.
    sound.Load();
    EXPECT_THAT(CheckSampleCourses(*sound.library, "content"), IsEmpty());
}

// No set or course is added, so these faults come from the chunk rules alone. The expected lines
// run by chunk id, emptygrid to nogrid, and not in the order the chunks are added.
TEST(CourseRules, EachChunkFaultNamesItsFileAndField) {
    CourseFixture f;
    f.Add("chunks/nogrid", Chunk("NoGrid", R"("StartChunk": true)", {Exit("road", {0, 0, 10})}));
    f.Add("chunks/emptygrid", Chunk("EmptyGrid", R"("StartChunk": true)", {Exit("road", {0, 0, 10})},
                                    R"({"type": "StartingPositions", "Positions": []})"));
    // With no entry in the chunk, its exit is child 0, which is the index the PointId error names.
    // The range 9 to 3 is empty, so no level could choose the chunk.
    f.Add("chunks/noentry", Chunk("NoEntry", R"("Weight": -1, "MinDifficultyValue": 9, "MaxDifficultyValue": 3)",
                                  {Exit("", {0, 0, 10})}));
    // The entry is child 0 and the exit child 1. The grid lists one position so that the
    // start-chunk grid rules stay quiet and only the intended faults show.
    f.Add("chunks/endless",
          Chunk("Endless", R"("EndChunk": true, "StartChunk": true)",
                {Entry("road", R"("MinX": 4, "MaxX": 3, "MinY": 1, "MaxY": 0)"), Exit("road", {0, 0, 10})},
                R"({"type": "StartingPositions", "Positions": ["In"]})"));
    EXPECT_THAT(
        Check(f),
        ElementsAre("chunks/emptygrid.json: /root/components/1/Positions: the starting grid has no positions",
                    "chunks/endless.json: /root/components/0/EndChunk: a chunk marked both start and end is "
                    "never chosen (a course asks for one or the other)",
                    "chunks/endless.json: /root/children/0/components/0/MinX: MinX is above MaxX: the chunk fits "
                    "at no joint",
                    "chunks/endless.json: /root/children/0/components/0/MinY: MinY is above MaxY: the chunk fits "
                    "at no joint",
                    "chunks/endless.json: /root/children/1/components/0/Order: an end chunk's exits must not be "
                    "primary: the main course would never close",
                    "chunks/noentry.json: /root/components/0/Weight: a chunk's weight must be a number of 0 or more",
                    "chunks/noentry.json: /root/components/0/MinDifficultyValue: MinDifficultyValue is above "
                    "MaxDifficultyValue: the chunk is never eligible",
                    "chunks/noentry.json: /root/components/0/StartChunk: a chunk placed at exits needs an entry "
                    "point (on an active object) to be attached by",
                    "chunks/noentry.json: /root/children/0/components/0/PointId: an exit needs a PointId: without "
                    "one any chunk may be attached to it, even one without an entry point",
                    "chunks/nogrid.json: /root/components/0/StartChunk: a start chunk needs StartingPositions on "
                    "its root: the cars have no grid"));
}

TEST(CourseRules, CoursesAreCheckedLevelByLevel) {
    CourseFixture f;
    AddSoundCourse(f);
    // From level 10 the only start is one whose exit nobody takes; there is no start at all
    // below level 3 in the second course, and its side exit's chunk opens another exit.
    f.Add("chunks/late", testing::StartChunk("rail", R"("MinDifficultyValue": 10)"));
    // Leaves levels 1 and 2 of the second course without a start. The "spur" fault of that course
    // is accordingly reported from level 3, the first level with a start to build from.
    f.Add("chunks/onlyfrom3", testing::StartChunk("road", R"("MinDifficultyValue": 3)"));
    // It fits the "spur" exit but opens another "spur", so a branch can go on from one to the next
    // without end. It does not count as closing the exit.
    f.Add("chunks/opencap", Chunk("OpenCap", "", {Entry("spur"), Exit("spur", {0, 0, 5}, "Secondary")}));
    f.Add("sets/late", testing::Set({"chunks/late"}));
    f.Add("sets/other", testing::Set({"chunks/onlyfrom3", "chunks/fork", "chunks/opencap", "chunks/end"}));
    f.Add("course", Course({"sets/main", "sets/late"}));
    // A count of 0 does not stop the other rules: the faults of this course's sets are still
    // reported beside it.
    f.Add("second", Course({"sets/other"}, 0));
    // A fault in a chunk is filed under the chunk, with the levels and the course in brackets; one
    // in the sets is filed under the course. The fork is in both courses, yet its "spur" is
    // reported only for the second, because sets/main has the cap.
    EXPECT_THAT(
        Check(f),
        ElementsAre("chunks/late.json: /root/children/0/components/0/PointId: no ordinary chunk takes the main-course "
                    "exit \"rail\" (levels 10 and up, in content/course.json)",
                    "chunks/late.json: /root/children/0/components/0/PointId: no end chunk takes the main-course exit "
                    "\"rail\": the course would have no finish (levels 10 and up, in content/course.json)",
                    "content/second.json: /primaryChunksCount: a course has at least its start chunk: use 1 or more",
                    "content/second.json: /sets: no start chunk (levels 1 to 2, in content/second.json)",
                    "chunks/fork.json: /root/children/2/components/0/PointId: no exit-free chunk closes the side exit "
                    "\"spur\": that branch may never end (levels 3 and up, in content/second.json)"));
}

}  // namespace
}  // namespace level

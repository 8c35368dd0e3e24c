// docs/content.md stays true: its worked example — a new chunk, a set for it, the course
// naming the set — loads with the real course content, passes the check, and the chunk turns
// up in courses as its windows and limits say.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "level/CourseRules.h"
#include "level/CourseSettings.h"
#include "tests/level/CourseContent.h"
#include "tests/level/LevelFixtures.h"
#include "tests/support/MarkdownBlocks.h"

namespace level {
namespace {

TEST(DocCourseExample, TheNewChunkJoinsTheCourseFromItsLevel) {
    const std::vector<std::string> blocks = testsupport::JsonBlocksOfSection(
        std::string(DOWNRUSH_CONTENT_DIR) + "/../docs/content.md", "## Courses: chunks, sets and the generator");
    ASSERT_EQ(blocks.size(), 3u);  // the chunk, its set, the course

    testing::CourseFixture f;
    testing::RegisterChunkBodyTypes(f.components, f.assets);
    for (engine::ContentSource& source : testing::CourseContentSources())
        if (source.id != "course") f.sources.push_back(std::move(source));
    f.Add("chunks/hop", blocks[0]);
    f.Add("sets/extras", blocks[1]);
    f.Add("course", blocks[2]);
    f.Load();
    for (const auto& error : CheckCourseContent(*f.library, "content")) ADD_FAILURE() << error.ToString();
    const auto* course = f.library->FindAsset<CourseSettings>("course");
    ASSERT_NE(course, nullptr);
    ASSERT_EQ(course->sets.size(), 6u);

    int coursesWithHop = 0;
    for (int32_t level = 1; level <= 150; ++level) {
        f.generator->Generate(course->sets, level, course->primaryChunksCount, false);
        EXPECT_EQ(f.generator->ProblemCount(), 0) << level;
        const auto placed = f.Placed();
        const auto hops = std::count(placed.begin(), placed.end(), "Hop");
        EXPECT_LE(hops, 2) << level;
        if (level < 5) {
            EXPECT_EQ(hops, 0) << level;
        }
        coursesWithHop += hops > 0;
        f.scene.RunFrame(0.0f);
    }
    EXPECT_GT(coursesWithHop, 20);
}

}  // namespace
}  // namespace level

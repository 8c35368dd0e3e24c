// The shape gallery (tools/shape_gallery) stays loadable as the shapes change, and draws.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "tests/app/RunBinary.h"
#include "tests/support/TemporaryFolder.h"

namespace app {
namespace {

using ::testing::HasSubstr;
using testing::Quote;
using testing::RunDownrush;

const std::string Gallery = std::string(DOWNRUSH_CONTENT_DIR) + "/../tools/shape_gallery";

TEST(ShapeGallery, LoadsWithoutAProblemAndDrawsOffscreen) {
    const auto check = RunDownrush("--check-content " + Quote(Gallery));
    EXPECT_EQ(check.exitCode, 0) << check.output;
    if (!DOWNRUSH_DESKTOP) GTEST_SKIP() << "a build without the desktop window";
    testsupport::TemporaryFolder folder;
    const std::string picture = folder.Path() + "/shapes.png";
    // Mesa's driver leaks a little at exit (see the screenshot tests): errors are checked, not leaks.
    const auto run = RunDownrush("--content " + Quote(Gallery) + " --screenshot " + Quote(picture) +
                                     " --size 160x120 --frames 1 --data-dir " + Quote(folder.Path()),
                                 "SDL_VIDEODRIVER=offscreen ASAN_OPTIONS=detect_leaks=0");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_TRUE(std::filesystem::exists(picture));
    EXPECT_THAT(run.output, HasSubstr("82 objects"));
}

}  // namespace
}  // namespace app

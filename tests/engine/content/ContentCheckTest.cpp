// The content check (`downrush --check-content`), finding the content directory, and the registries.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <unistd.h>

#include "engine/content/ContentCheck.h"
#include "engine/content/ContentDirectory.h"
#include "engine/core/Log.h"
#include "tests/engine/content/TestTypes.h"

namespace engine::content_test {
namespace {

namespace fs = std::filesystem;
using ::testing::EndsWith;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::MatchesRegex;

// Splits on newlines, and getline drops each newline. Text that ends in one gives no extra empty
// entry: "a\nb\n" becomes {"a", "b"}, and empty text becomes an empty list.
std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream stream(text);
    for (std::string line; std::getline(stream, line);) lines.push_back(line);
    return lines;
}

TEST(ContentCheck, GoodContentPrintsASummaryAndPasses) {
    std::ostringstream out;
    // 0 is the passing result, and the tests below expect 1 for each kind of failure. The output
    // is compared whole, so a passing check may print nothing besides its summary.
    EXPECT_EQ(RunContentCheck(FixturePath("valid"), out, Registries().components, Registries().assets), 0);
    EXPECT_EQ(out.str(), "5 templates, 3 assets\n");
}

TEST(ContentCheck, EveryProblemIsOneLineNamingFileAndPath) {
    std::ostringstream out;
    EXPECT_EQ(RunContentCheck(FixturePath("broken"), out, Registries().components, Registries().assets), 1);
    const std::vector<std::string> lines = SplitLines(out.str());
    ASSERT_FALSE(lines.empty());
    // MatchesRegex has to match the whole line, so a message that contained a newline would leave
    // a second line without a file name and fail here. The pattern also restricts names: a fixture
    // in a subfolder of broken/, or one with a digit in its name, would not match.
    for (const std::string& line : lines) EXPECT_THAT(line, MatchesRegex(".*/broken/[a-z_]+\\.json: .+")) << line;
    // The newline at the end pins where the message stops, which a bare substring match would
    // leave open.
    EXPECT_THAT(out.str(), HasSubstr("/broken/wrong_kind.json: /root/children/2/components/0/Weight: expected a "
                                     "number, got \"x\"\n"));
}

TEST(ContentCheck, AMissingDirectoryFails) {
    std::ostringstream out;
    EXPECT_EQ(RunContentCheck(FixturePath("none"), out, Registries().components, Registries().assets), 1);
    // Only the end is compared, because the start of the path depends on where the fixtures lie on
    // the machine.
    EXPECT_THAT(out.str(), EndsWith("content/none does not exist\n"));
}

TEST(ContentCheck, RequiredTemplatesMustBeThere) {
    std::ostringstream out;
    // The last argument lists template ids that must exist. "chunks/ramp" is in valid/ and "scene"
    // is not, so content that passes on its own now fails.
    EXPECT_EQ(RunContentCheck(FixturePath("valid"), out, Registries().components, Registries().assets,
                              {"chunks/ramp", "scene"}),
              1);
    EXPECT_THAT(out.str(), EndsWith("content/valid: has no template \"scene\" (scene.json), which the game starts "
                                    "from\n"));
}

TEST(ContentCheck, UnregisteredTypesAreProblems) {
    const ComponentRegistry noComponents;
    const DataAssetRegistry noAssets;
    std::ostringstream out;
    // The same directory passes with the full registries, so the failure comes from the empty ones
    // alone. Both messages are expected from one run: the check must go on after its first
    // problem.
    EXPECT_EQ(RunContentCheck(FixturePath("valid"), out, noComponents, noAssets), 1);
    EXPECT_THAT(out.str(),
                HasSubstr("/valid/chunks/ramp.json: /root/components/0/type: unknown component type \"Marker\""));
    EXPECT_THAT(out.str(), HasSubstr("/valid/notes/hello.json: /asset: unknown data asset type \"Note\""));
}

// ---- where the content is -------------------------------------------------------------------

class ContentDirectoryTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes running at the same time out of each other's
        // directory. remove_all then clears anything left under a reused id, and does nothing if
        // the path is absent.
        root = fs::temp_directory_path() / ("downrush-content-" + std::to_string(::getpid()));
        fs::remove_all(root);
        fs::create_directories(root / "bin");
        // An empty file is enough to stand in for the executable. It has to exist, because one
        // test passes it as the content directory to get the "is not a directory" error.
        std::ofstream(root / "bin" / "downrush") << "";
    }
    void TearDown() override { fs::remove_all(root); }
    fs::path root;
};

TEST_F(ContentDirectoryTest, TheOverrideWinsAndIsNeverSecondGuessed) {
    ContentSearchPlaces places;
    places.executable = (root / "bin" / "downrush").string();
    places.fixed = {FixturePath("valid")};
    EXPECT_EQ(FindContentDirectory(FixturePath("broken"), places).path, FixturePath("broken"));
    // places.fixed still names a directory that exists, so an empty result proves that a bad
    // override is an error and not a reason to search on.
    const ContentDirectory missing = FindContentDirectory((root / "nowhere").string(), places);
    EXPECT_FALSE(missing);
    EXPECT_EQ(missing.error, "content directory " + (root / "nowhere").string() + " does not exist");
    EXPECT_THAT(FindContentDirectory(places.executable, places).error, EndsWith("is not a directory"));
}

TEST_F(ContentDirectoryTest, AnInstallNextToTheExecutableComesBeforeTheCheckout) {
    ContentSearchPlaces places;
    places.executable = (root / "bin" / "downrush").string();
    places.fixed = {FixturePath("valid")};
    EXPECT_EQ(FindContentDirectory("", places).path, FixturePath("valid"));  // no install: the checkout
    // The install directory is looked for at ../share/downrush/content from the executable's
    // folder. The same places now give another answer, so the result of the first call must not be
    // cached.
    fs::create_directories(root / "share" / "downrush" / "content");
    EXPECT_EQ(FindContentDirectory("", places).path, (root / "share" / "downrush" / "content").string());
}

TEST_F(ContentDirectoryTest, NothingFoundSaysWhereItLooked) {
    ContentSearchPlaces places;
    places.executable = (root / "bin" / "downrush").string();
    // This directory is never created, so both candidates fail. The message must list them in
    // search order, the install first.
    places.fixed = {(root / "checkout").string()};
    const ContentDirectory none = FindContentDirectory("", places);
    EXPECT_FALSE(none);
    EXPECT_EQ(none.error, "no content directory found (looked in " +
                              (root / "share" / "downrush" / "content").string() + ", " + (root / "checkout").string() +
                              "); pass --content DIR");
}

TEST(ContentDirectory, ThisBuildFindsTheCheckoutsContent) {
    const ContentDirectory found = FindContentDirectory();
    // The path is compiled in, so it may not exist where the test runs. In that case the default
    // search is expected to find nothing.
    if (fs::is_directory(DOWNRUSH_CONTENT_DIR)) {
        EXPECT_EQ(found.path, DOWNRUSH_CONTENT_DIR);
    } else {
        EXPECT_FALSE(found);
    }
}

// ---- registries -------------------------------------------------------------------------------

TEST(Registries, ASecondRegistrationIsAnErrorAndTheFirstStays) {
    ComponentRegistry registry;
    registry.Register<Marker>();
    // Capturing starts after the first registration and lasts to the end of the test, so errors
    // from both registries add up in this one log.
    LogCapture log;
    // The factory makes a different type under the same name, which lets the dynamic_cast below
    // tell which registration survived.
    registry.Add("Marker", [] { return std::make_unique<AllKinds>(); });
    EXPECT_THAT(log.Errors(), ::testing::ElementsAre("Component type \"Marker\" is registered twice; the first "
                                                     "registration stays"));
    EXPECT_NE(dynamic_cast<Marker*>(registry.Create("Marker").get()), nullptr);
    EXPECT_EQ(registry.Create("Nope"), nullptr);
    EXPECT_TRUE(registry.Has("Marker"));
    EXPECT_THAT(registry.Names(), ::testing::ElementsAre("Marker"));

    DataAssetRegistry assets;
    assets.Register<Note>();
    assets.Add("Note", [] { return std::make_unique<TestSet>(); });
    // Two in total: one from the component registry above and one from this registry.
    EXPECT_EQ(log.Errors().size(), 2u);
    EXPECT_NE(dynamic_cast<Note*>(assets.Create("Note").get()), nullptr);
    EXPECT_THAT(assets.Names(), ::testing::ElementsAre("Note"));
}

}  // namespace
}  // namespace engine::content_test

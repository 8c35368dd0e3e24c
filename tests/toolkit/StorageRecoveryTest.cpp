// Damaged, missing and stray save files at start-up: the game starts, and no file is lost.
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/DataDirectory.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "tests/toolkit/ToolkitTestSupport.h"
#include "toolkit/Bootstrap.h"
#include "toolkit/Modules.h"
#include "toolkit/Storage.h"
#include "toolkit/StorageSetup.h"

namespace toolkit {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::MatchesRegex;
using ::testing::Pair;
using ::testing::SizeIs;
using ::testing::StartsWith;

// Matches the shape of the stamp in a copy's name, not its value, so the tests do not depend on
// when they run.
constexpr const char* Stamp = "[0-9]{8}T[0-9]{6}Z";

// The names in `directory` that are copies set aside from `name`.
std::vector<std::string> AsideCopies(const engine::DataDirectory& directory, const std::string& name) {
    // The match needs the ".damaged-" part after the name, so the live file itself is not counted,
    // nor are the copies of another bucket. Names keep the order in which the directory lists
    // them.
    std::vector<std::string> copies;
    for (const std::string& file : directory.List())
        if (file.starts_with(name + ".damaged-")) copies.push_back(file);
    return copies;
}

// Each text must fail as a bucket, which is one JSON object whose members are all strings. Some
// are valid JSON of the wrong shape, so a parser's success alone is not enough to accept a file.
const char* const DamagedTexts[] = {
    "",                          // empty
    "{\"Coins\":\"4",            // torn
    "[\"Coins\"]",               // not an object
    "{\"Coins\":40}",            // a member that is not a string
    "\"default\"",
    "{\"Coins\":\"40\"} {}",     // trailing garbage
    "\xff\xfe{}",                // not UTF-8
};

TEST(StorageRecovery, ADamagedBucketIsSetAsideAndStartsEmpty) {
    for (const char* damaged : DamagedTexts) {
        // PrintToString quotes and escapes the bytes, which keeps the empty, quoted and non-UTF-8
        // cases readable in a failure message.
        SCOPED_TRACE(::testing::PrintToString(std::string(damaged)));
        engine::MemoryDataDirectory files;
        files.Write("bucketsList", R"(["default","Settings"])");
        files.Write("default", damaged);
        files.Write("Settings", R"({"MusicEnabled":"false"})");
        engine::LogCapture log;
        Storage storage(files);

        EXPECT_EQ(storage.GetValue(StorageIds::Coins, 0), 0);
        // Damage stays within its bucket: Settings is intact and still gives its stored false
        // instead of the default true.
        EXPECT_EQ(storage.GetValue(StorageIds::Settings_, "MusicEnabled", true), false);
        // Exactly one error, for the damaged bucket. The ASSERT stops the test before the lines
        // below index into an empty list.
        ASSERT_THAT(log.Errors(), SizeIs(1));
        EXPECT_THAT(log.Errors()[0], StartsWith("Storage: bucket file (memory)/default is damaged ("));
        EXPECT_THAT(log.Errors()[0], MatchesRegex(std::string(".*; moved it aside to default\\.damaged-") + Stamp +
                                                  "; the bucket starts empty"));
        const std::vector<std::string> copies = AsideCopies(files, "default");
        ASSERT_THAT(copies, SizeIs(1));
        EXPECT_EQ(files.Read(copies[0]), damaged);

        // Play goes on and saves afresh beside the kept copy.
        storage.SetValue(StorageIds::Coins, 10);
        // Values are stored as strings, so the number 10 is written as "10".
        EXPECT_EQ(files.Read("default"), R"({"Coins":"10"})");
        EXPECT_EQ(files.Read(copies[0]), damaged);
    }
}

TEST(StorageRecovery, ADamagedBucketListIsSetAsideAndTheBucketsFoundAgain) {
    // The list must be a JSON array of strings: "null" and "[1]" parse well but are refused like
    // the torn texts.
    for (const char* damaged : {"", "[\"default\"", "{\"default\":1}", "[1]", "null", "\xff"}) {
        SCOPED_TRACE(::testing::PrintToString(std::string(damaged)));
        engine::MemoryDataDirectory files;
        files.Write("bucketsList", damaged);
        files.Write("default", R"({"CurrentLevelNumber":"12"})");
        files.Write("Timer", R"({"TimerIdDuration1":"60"})");
        // This file and the next share the folder but are not buckets. The search for lost buckets
        // must neither list them nor change them, as the last two checks confirm.
        files.Write("preferences.json", R"({"volume":{"float":0.8}})");
        files.Write("notes.txt", "not a bucket");
        engine::LogCapture log;
        Storage storage(files);

        EXPECT_EQ(storage.GetValue(StorageIds::CurrentLevelNumber, 1), 12);
        EXPECT_EQ(storage.GetValue(StorageIds::Timer_, "TimerIdDuration1", int64_t{0}), 60);
        EXPECT_THAT(storage.BucketsList(), ElementsAre("Timer", "default"));
        // The rebuilt list is written back during construction, before any value is set, so the
        // next start finds an intact one.
        EXPECT_EQ(files.Read("bucketsList"), R"(["Timer","default"])");
        // One error is for the list and one for each of the two buckets added back. The text of
        // the third is not compared.
        ASSERT_THAT(log.Errors(), SizeIs(3));
        EXPECT_THAT(log.Errors()[0], StartsWith("Storage: bucket list (memory)/bucketsList is damaged ("));
        EXPECT_THAT(log.Errors()[0], HasSubstr("; moved it aside to bucketsList.damaged-"));
        EXPECT_EQ(log.Errors()[1], "Storage: bucket file (memory)/Timer was missing from the bucket list; "
                                   "loaded it and added it back");
        EXPECT_EQ(files.Read(AsideCopies(files, "bucketsList").at(0)), damaged);
        EXPECT_EQ(files.Read("notes.txt"), "not a bucket");
        EXPECT_EQ(files.Read("preferences.json"), R"({"volume":{"float":0.8}})");
    }
}

// With no list file there is nothing to set aside, so the single error covers only the bucket that
// was found again, and its 40 coins survive.
TEST(StorageRecovery, AMissingListWithBucketFilesLeftIsRebuilt) {
    engine::MemoryDataDirectory files;
    files.Write("default", R"({"Coins":"40"})");
    engine::LogCapture log;
    Storage storage(files);
    EXPECT_EQ(storage.GetValue(StorageIds::Coins, 0), 40);
    EXPECT_EQ(files.Read("bucketsList"), R"(["default"])");
    EXPECT_THAT(log.Errors(), SizeIs(1));
}

// A kill between the list's write and the bucket's first one leaves a listed bucket without
// a file: the list is repaired once, so later starts say nothing.
TEST(StorageRecovery, AListedBucketWithoutItsFileIsDroppedFromTheListOnce) {
    engine::MemoryDataDirectory files;
    files.Write("bucketsList", R"(["default","Settings"])");
    files.Write("Settings", R"({"MusicEnabled":"false"})");
    {
        // The inner block ends the first storage and its log, so the second storage below is a
        // true second start on the repaired files.
        engine::LogCapture log;
        Storage storage(files);
        EXPECT_EQ(storage.GetValue(StorageIds::Coins, 7), 7);
        EXPECT_THAT(log.Errors(), ElementsAre("Storage: bucket file (memory)/default is missing; removed \"default\" "
                                              "from the bucket list"));
        EXPECT_THAT(storage.BucketsList(), ElementsAre("Settings"));
        EXPECT_EQ(files.Read("bucketsList"), R"(["Settings"])");
    }
    engine::LogCapture log;
    Storage storage(files);
    EXPECT_THAT(log.Lines(), IsEmpty());
    storage.SetValue(StorageIds::Coins, 1);
    EXPECT_EQ(files.Read("default"), R"({"Coins":"1"})");
    // The bucket returns when its first value is saved and goes to the end of the list, although
    // it stood first before the repair.
    EXPECT_EQ(files.Read("bucketsList"), R"(["Settings","default"])");
}

// Without an intact list the game's buckets are found by their files; a torn one is the
// player's save and is set aside with a line naming it, never skipped in silence.
TEST(StorageRecovery, WithoutAnIntactListADamagedGameBucketIsSetAside) {
    for (const char* list : {"", "[\"default\",\"Sett"}) {
        SCOPED_TRACE(list);
        engine::MemoryDataDirectory files;
        // When the text has no characters no file is written at all, so that pass tests a missing
        // list and not an empty one.
        if (*list) files.Write("bucketsList", list);
        files.Write("default", "{\"CurrentLevelNumber\":\"7\",\"Coi");
        files.Write("Settings", R"({"MusicEnabled":"false"})");
        files.Write("notes.txt", "not ours");
        engine::LogCapture log;
        Storage storage(files);

        // Contains is used instead of an exact list because the errors about the list differ
        // between the two passes.
        EXPECT_THAT(log.Errors(), ::testing::Contains(MatchesRegex(
                                      "Storage: bucket file \\(memory\\)/default is damaged \\(.*\\); moved it aside to "
                                      "default\\.damaged-" + std::string(Stamp) + "; the bucket starts empty")));
        // The copy holds the torn text unchanged, so the level number 7 in it can still be
        // recovered by hand.
        EXPECT_EQ(files.Read(AsideCopies(files, "default").at(0)), "{\"CurrentLevelNumber\":\"7\",\"Coi");
        EXPECT_EQ(storage.GetValue(StorageIds::Settings_, "MusicEnabled", true), false);
        EXPECT_EQ(files.Read("notes.txt"), "not ours");  // not a bucket of the game: left alone

        // Deleting the bucket cannot reach the only copy.
        storage.DeleteBucket("default");
        EXPECT_THAT(AsideCopies(files, "default"), SizeIs(1));
    }
}

// A file of a bucket that was never read is not the storage's to delete.
TEST(StorageRecovery, DeletingABucketNeverDeletesAFileItDidNotRead) {
    engine::MemoryDataDirectory files;
    files.Write("bucketsList", R"(["Settings"])");
    files.Write("Settings", R"({"MusicEnabled":"false"})");
    files.Write("default", "{torn");  // unlisted, with an intact list: not judged
    engine::LogCapture log;
    Storage storage(files);
    storage.DeleteBucket("default");
    EXPECT_EQ(files.Read("default"), "{torn");
    // Deleting the whole storage removes Settings, which was listed and read, but passes over the
    // torn file it never opened as a bucket.
    storage.DeleteStorage();
    EXPECT_EQ(files.Read("default"), "{torn");
    EXPECT_FALSE(files.Exists("Settings"));
}

TEST(StorageRecovery, ListEntriesThatCannotBeBucketsAreSkipped) {
    engine::MemoryDataDirectory files;
    // Of five entries only the first "default" is kept. "../escape" would lead out of the save
    // folder, and "bucketsList" is the list's own file. The other four each give one error, in
    // list order, and the cleaned list is written back.
    files.Write("bucketsList", R"(["default","../escape","default","bucketsList",""])");
    files.Write("default", R"({"Coins":"40"})");
    engine::LogCapture log;
    Storage storage(files);
    EXPECT_THAT(storage.BucketsList(), ElementsAre("default"));
    EXPECT_EQ(files.Read("bucketsList"), R"(["default"])");
    EXPECT_THAT(log.Errors(),
                ElementsAre(R"(Storage: bucket list (memory)/bucketsList names "../escape", which cannot be a bucket file; ignored)",
                            R"(Storage: bucket list (memory)/bucketsList names "default" twice; ignored the repeat)",
                            R"(Storage: bucket list (memory)/bucketsList names "bucketsList", which cannot be a bucket file; ignored)",
                            R"(Storage: bucket list (memory)/bucketsList names "", which cannot be a bucket file; ignored)"));
}

TEST(StorageRecovery, AStrayFileInTheWayOfANewBucketIsSetAsideFirst) {
    engine::MemoryDataDirectory files;
    files.Write("Extras", "half a file");
    Storage storage(files);
    // Capturing starts after construction, so the expected error can only come from the SetValue
    // below.
    engine::LogCapture log;
    // The part before the dot names the bucket and the rest the key, so this creates bucket Extras
    // with the member Count. The stray file must be moved before that first save, or its text
    // would be overwritten.
    storage.SetValue("Extras.Count", 30);
    EXPECT_EQ(files.Read("Extras"), R"({"Count":"30"})");
    EXPECT_EQ(files.Read(AsideCopies(files, "Extras").at(0)), "half a file");
    EXPECT_THAT(log.Errors(), ElementsAre(HasSubstr("is in the way of new bucket \"Extras\"")));
}

TEST(StorageRecovery, RepeatedDamageKeepsEveryCopy) {
    engine::MemoryDataDirectory files;
    files.Write("bucketsList", R"(["default"])");
    // Both passes run right after each other and may get the same time stamp, yet the second copy
    // must not replace the first.
    for (const char* damaged : {"{1", "{2"}) {
        files.Write("default", damaged);
        engine::LogCapture log;
        // The storage lives for one pass only, so each pass counts as a new start that finds fresh
        // damage.
        Storage storage(files);
    }
    const std::vector<std::string> copies = AsideCopies(files, "default");
    ASSERT_THAT(copies, SizeIs(2));
    // Different contents show that both damaged texts were kept, not one of them twice.
    EXPECT_NE(files.Read(copies[0]), files.Read(copies[1]));
}

TEST(StorageRecovery, ADamagedFileThatCannotBeMovedIsCopiedAside) {
    testing::FlakyDataDirectory flaky;
    flaky.files.Write("bucketsList", R"(["default"])");
    flaky.files.Write("default", "{torn");
    // With renames failing, the storage falls back to writing a copy under the name it would have
    // moved the file to.
    flaky.failRenames = true;
    engine::LogCapture log;
    Storage storage(flaky);
    EXPECT_THAT(log.Errors(), ElementsAre(HasSubstr("; could not move it aside (cannot rename default: Input/output "
                                                    "error), copied it to default.damaged-")));
    EXPECT_EQ(flaky.files.Read(AsideCopies(flaky.files, "default").at(0)), "{torn");
    storage.SetValue(StorageIds::Coins, 3);
    // Once the copy exists the torn original may be replaced, so the bucket saves as usual.
    EXPECT_EQ(flaky.files.Read("default"), R"({"Coins":"3"})");
}

TEST(StorageRecovery, ADamagedFileThatCannotBeSetAsideIsNeverOverwritten) {
    testing::FlakyDataDirectory flaky;
    flaky.files.Write("bucketsList", R"(["default","Settings"])");
    flaky.files.Write("default", "{torn");
    flaky.files.Write("Settings", "{}");
    flaky.failRenames = true;
    // Only the writes of set-aside copies fail. Together with the failing renames this closes both
    // ways to keep the damaged text, while ordinary saves still work.
    flaky.failWritesContaining = ".damaged-";
    engine::LogCapture log;
    Storage storage(flaky);
    EXPECT_THAT(log.Errors(), ElementsAre(HasSubstr("the bucket starts empty and its file is left untouched")));

    storage.SetValue(StorageIds::Coins, 3);  // in memory for this run only
    // The block applies to one bucket: Settings is intact and its value reaches the disk.
    storage.SetValue(StorageIds::Settings_, "MusicEnabled", true);
    // Deleting must respect the same block, because the file on disk is now the only copy of the
    // player's save.
    storage.DeleteBucket("default");
    EXPECT_EQ(flaky.files.Read("default"), "{torn");
    EXPECT_EQ(flaky.files.Read("Settings"), R"({"MusicEnabled":"true"})");
    // The whole run logs two errors: one at start-up, and one saying that the bucket's changes
    // will not be kept.
    EXPECT_THAT(log.Errors(), ElementsAre(HasSubstr("left untouched"),
                                          "Storage: bucket \"default\" is not saved during this run, because its "
                                          "damaged file could not be set aside"));
}

// Everything in a folder: names, kinds, sizes and the texts of small files.
std::string FolderSnapshot(const std::string& path) {
    std::vector<std::string> entries;
    for (const auto& entry : std::filesystem::directory_iterator(path)) {
        // symlink_status looks at the link and not at its target, so a link is recorded as a link
        // and a change of its kind shows up.
        const auto type = entry.symlink_status().type();
        std::string line = entry.path().filename().string() + " " + std::to_string(static_cast<int>(type));
        // Only regular files are opened: reading a FIFO that has no writer would block the test
        // forever.
        if (type == std::filesystem::file_type::regular) {
            line += " " + std::to_string(entry.file_size());
            // The size limit keeps the case with a file of over 8 MB from being loaded into
            // memory; its size is still compared.
            if (entry.file_size() < 4096) {
                std::ifstream in(entry.path(), std::ios::binary);
                line += " " + std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
            }
        }
        entries.push_back(line);
    }
    // directory_iterator gives no fixed order, so the entries are sorted to make two snapshots
    // comparable as plain text.
    std::sort(entries.begin(), entries.end());
    std::string text;
    for (const std::string& line : entries) text += line + "\n";
    return text;
}

// A save that cannot be read is not damaged: it is named, the storage keeps every value in
// memory, and nothing in the folder changes. (A file without read permission is the same
// case; root reads through permissions, so the program's test covers it as another user.)
TEST(StorageRecovery, ASaveThatCannotBeReadIsNamedAndTheFolderIsLeftAsItIs) {
    struct Case {
        const char* what;
        std::function<void(testing::TemporaryFolder&)> make;
        std::string problem;  // after the folder's path
    };
    // One byte over the limit: 8388608 + 1 gives 8388609, the smallest size that must be refused.
    const std::string tooLarge = std::to_string(engine::DataDirectory::MaxReadBytes + 1);
    const Case cases[] = {
        {"a folder for a listed bucket",
         [](auto& folder) {
             folder.Write("bucketsList", R"(["default"])");
             std::filesystem::create_directory(folder.File("default"));
         },
         "/default is a folder, where the save file \"default\" belongs"},
        {"a FIFO for the list",
         [](auto& folder) {
             folder.Write("default", R"({"Coins":"40"})");
             ::mkfifo(folder.File("bucketsList").c_str(), 0600);
         },
         "/bucketsList is a FIFO (named pipe), where the save file \"bucketsList\" belongs"},
        {"a device for a game bucket",
         [](auto& folder) {
             folder.Write("bucketsList", R"(["default"])");
             folder.Write("default", R"({"Coins":"40"})");
             // A link to /dev/null gives a character device without the root rights that making
             // one needs. Settings is not in the list here, so the check must also cover the
             // game's own buckets that are unlisted.
             std::filesystem::create_symlink("/dev/null", folder.File("Settings"));
         },
         "/Settings is a character device, where the save file \"Settings\" belongs"},
        {"a save far larger than any",
         [](auto& folder) {
             folder.Write("bucketsList", R"(["default"])");
             folder.Write("default", R"({"Coins":"40"})");
             // The file begins as a valid bucket and is stretched to the refused size, so its size
             // is the only reason to reject it.
             std::filesystem::resize_file(folder.File("default"), engine::DataDirectory::MaxReadBytes + 1);
         },
         "/default: it is " + tooLarge + " bytes, more than the 8388608 a file of the game's may have"},
        {"a folder for the preferences",
         [](auto& folder) { std::filesystem::create_directory(folder.File("preferences.json")); },
         "/preferences.json is a folder, where the save file \"preferences.json\" belongs"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testing::TemporaryFolder folder;
        c.make(folder);
        engine::DiskDataDirectory disk(folder.Path());
        // Taken before the storage first looks at the folder, so the final comparison covers the
        // check, the start-up, the writes and the delete together.
        const std::string before = FolderSnapshot(folder.Path());
        // UnusableFiles reports the problem without a storage being built. The storage's own first
        // error has to name the same path and reason.
        const std::vector<std::string> problems = Storage::UnusableFiles(disk);
        ASSERT_THAT(problems, SizeIs(1));
        EXPECT_THAT(problems[0], HasSubstr(folder.Path() + c.problem));

        engine::LogCapture log;
        Storage storage(disk);
        ASSERT_THAT(log.Errors(), ::testing::Not(IsEmpty()));
        EXPECT_THAT(log.Errors()[0], HasSubstr(folder.Path() + c.problem));
        storage.SetValue(StorageIds::Coins, 5);
        storage.SetValue(StorageIds::Settings_, "MusicEnabled", false);
        // Neither the two values set above nor this delete may reach the disk, not even for a
        // bucket whose own file is fine.
        storage.DeleteBucket("default");
        EXPECT_EQ(FolderSnapshot(folder.Path()), before);
    }
}

using StorageRecoveryAtStart = testing::ModulesTest;

// Goes through Bootstrap and StorageSetup on a real folder, where the tests above construct
// Storage directly, to show that a damaged save does not stop the game's own start.
TEST_F(StorageRecoveryAtStart, TheGameStartsOnADamagedSaveAndKeepsItAside) {
    testing::TemporaryFolder folder;
    folder.Write("bucketsList", R"(["default","Settings"])");
    folder.Write("default", "{\"CurrentLevelNumber\":\"1");
    folder.Write("Settings", R"({"SfxEnabled":"false"})");
    engine::DiskDataDirectory disk(folder.Path());
    // The setup is handed no directory, so the current one has to be set before the bootstrap
    // runs.
    engine::SetCurrentDataDirectory(&disk);

    engine::Scene scene;
    engine::SceneObject& root = scene.CreateObject("Bootstrap");
    scene.CreateObject("Storage", &root).AddComponent<StorageSetup>();
    engine::LogCapture log;
    // Added last: the storage child and the log capture must be in place by then, because the
    // storage module is expected right after this line.
    root.AddComponent<Bootstrap>();

    StorageInterface* storage = Modules::Storage();
    ASSERT_NE(storage, nullptr);
    EXPECT_EQ(storage->GetValue(StorageIds::CurrentLevelNumber, 1), 1);
    EXPECT_EQ(storage->GetValue(StorageIds::Settings_, "SfxEnabled", true), false);
    ASSERT_THAT(log.Errors(), SizeIs(1));
    EXPECT_THAT(log.Errors()[0], StartsWith("Storage: bucket file " + folder.File("default") + " is damaged"));
    const std::vector<std::string> copies = AsideCopies(disk, "default");
    ASSERT_THAT(copies, SizeIs(1));
    // Read through the folder and not through the storage, which proves that the torn text is
    // really on disk under the copy's name.
    EXPECT_EQ(folder.Read(copies[0]), "{\"CurrentLevelNumber\":\"1");
}

}  // namespace
}  // namespace toolkit

/*
 * Checks that a data directory keeps named files whole, lists them, and explains each failure,
 * whether it lives on disk or in memory. The shared behavior is tested once and run against both
 * kinds through the base class; the disk tests then look at the folder directly, behind the
 * directory's back, for leftovers that its own listing would hide. Expected failures are caused by
 * real file system states, such as a folder in a file's place. Tests that change environment
 * variables or the current directory put them back, because both are shared by the whole process.
 */
#include "engine/core/DataDirectory.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "tests/support/TemporaryFolder.h"

namespace engine {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

using testsupport::TemporaryFolder;

// Every entry in a folder, hidden and temporary ones included, sorted.
std::vector<std::string> RawEntries(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    // The iterator gives entries in no particular order, so without sorting the ElementsAre checks
    // would depend on the file system.
    std::sort(names.begin(), names.end());
    return names;
}

// Reads past the class under test, to see the real bytes on disk. A file that cannot be opened
// gives an empty string, so compare with text that is not empty.
std::string ReadRaw(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Creates or replaces a file without the class under test. The stream closes on return, so the
// text is there for whatever opens the file next.
void WriteRaw(const std::string& file, const std::string& text) {
    std::ofstream out(file, std::ios::binary);
    out << text;
}

// Restores an environment variable when the test ends.
class ScopedEnv {
public:
    // A null value removes the variable, while an empty string sets it to empty; the path tests
    // need both. The old value is copied into a string first, since the pointer from getenv may
    // not survive setenv.
    ScopedEnv(const char* name, const char* value) : name(name) {
        if (const char* old = std::getenv(name)) previous = old;
        if (value)
            ::setenv(name, value, 1);
        else
            ::unsetenv(name);
    }
    // No stored value means the variable did not exist before, so it is removed again rather than
    // set to empty.
    ~ScopedEnv() {
        if (previous)
            ::setenv(name, previous->c_str(), 1);
        else
            ::unsetenv(name);
    }

private:
    // Just the pointer is kept, so the name must outlive this object; the tests pass string
    // literals.
    const char* name;
    std::optional<std::string> previous;
};

// --- Semantics shared by the disk and memory variants -------------------------------------

enum class Kind { Disk, Memory };

// Gives each test an empty directory of the kind named by the parameter. The tests use the base
// class pointer alone, so what they check must hold for both.
class DataDirectorySemantics : public ::testing::TestWithParam<Kind> {
protected:
    void SetUp() override {
        if (GetParam() == Kind::Disk) {
            ASSERT_FALSE(folder.Path().empty());
            // The "data" folder does not exist yet, so opening the directory has to create it.
            auto disk = std::make_unique<DiskDataDirectory>(folder.Path() + "/data");
            ASSERT_TRUE(disk->Ok()) << disk->OpenError();
            directory = std::move(disk);
        } else {
            directory = std::make_unique<MemoryDataDirectory>();
        }
    }

    // Declared before the directory, so it is destroyed after it and the disk variant does not
    // lose its folder while still open.
    TemporaryFolder folder;
    std::unique_ptr<DataDirectory> directory;
};

INSTANTIATE_TEST_SUITE_P(Both, DataDirectorySemantics, ::testing::Values(Kind::Disk, Kind::Memory),
                         [](const auto& info) { return info.param == Kind::Disk ? "Disk" : "Memory"; });

TEST_P(DataDirectorySemantics, WriteThenReadRoundTrips) {
    std::string error;
    ASSERT_TRUE(directory->Write("save.json", "{\"level\": 3}\n", &error)) << error;
    EXPECT_TRUE(directory->Exists("save.json"));
    EXPECT_EQ(directory->Read("save.json", &error), "{\"level\": 3}\n");
}

// The first file holds each byte value from 0 to 255, so a text conversion or a stop at a zero
// byte would show. The second is 300000 bytes long, to catch a read or write that handles just
// part of a file.
TEST_P(DataDirectorySemantics, RoundTripsEveryByteAndLargeFiles) {
    std::string bytes;
    for (int i = 0; i < 256; ++i) bytes += static_cast<char>(i);
    std::string large;
    for (int i = 0; i < 300000; ++i) large += static_cast<char>('a' + i % 26);
    ASSERT_TRUE(directory->Write("bytes", bytes));
    ASSERT_TRUE(directory->Write("large", large));
    ASSERT_TRUE(directory->Write("empty", ""));
    EXPECT_EQ(directory->Read("bytes"), bytes);
    EXPECT_EQ(directory->Read("large"), large);
    // An empty file reads as an empty string, which differs from the std::nullopt of a file that
    // is missing.
    EXPECT_EQ(directory->Read("empty"), "");
}

// The second text is shorter, so writing over the old bytes without cutting the file would leave a
// tail of the first version.
TEST_P(DataDirectorySemantics, OverwriteReplacesTheWholeFile) {
    ASSERT_TRUE(directory->Write("a.txt", "a much longer first version"));
    ASSERT_TRUE(directory->Write("a.txt", "short"));
    EXPECT_EQ(directory->Read("a.txt"), "short");
    EXPECT_THAT(directory->List(), ElementsAre("a.txt"));
}

// The memory variant must use the same wording as the system's own error, so callers see one kind
// of message wherever the files live.
TEST_P(DataDirectorySemantics, ReadingAMissingFileFailsNamingIt) {
    std::string error;
    EXPECT_EQ(directory->Read("missing.json", &error), std::nullopt);
    EXPECT_THAT(error, HasSubstr(directory->Describe() + "/missing.json"));
    EXPECT_THAT(error, HasSubstr("No such file or directory"));
    EXPECT_FALSE(directory->Exists("missing.json"));
}

// The error pointer decides where a failure goes: without it the message is logged once, with it
// the message goes to the caller and the log stays empty.
TEST_P(DataDirectorySemantics, ErrorsAreLoggedWhenNotAskedFor) {
    LogCapture log;
    EXPECT_EQ(directory->Read("missing.json"), std::nullopt);
    ASSERT_EQ(log.Errors().size(), 1u);
    EXPECT_THAT(log.Errors()[0], HasSubstr("missing.json"));

    log.Clear();
    std::string error;
    EXPECT_EQ(directory->Read("missing.json", &error), std::nullopt);
    EXPECT_THAT(log.Errors(), IsEmpty());  // The caller has it; no double report.
}

// Files are written out of order. A name with a leading dot is listed like the rest and comes
// first, because a dot sorts before letters.
TEST_P(DataDirectorySemantics, ListIsSorted) {
    EXPECT_THAT(directory->List(), IsEmpty());
    ASSERT_TRUE(directory->Write("b", "2"));
    ASSERT_TRUE(directory->Write("a", "1"));
    ASSERT_TRUE(directory->Write(".hidden", "3"));
    ASSERT_TRUE(directory->Write("c.json", "4"));
    EXPECT_THAT(directory->List(), ElementsAre(".hidden", "a", "b", "c.json"));
}

TEST_P(DataDirectorySemantics, DeleteRemovesAndFailsWhenMissing) {
    ASSERT_TRUE(directory->Write("a", "1"));
    ASSERT_TRUE(directory->Write("b", "2"));
    std::string error;
    ASSERT_TRUE(directory->Delete("a", &error)) << error;
    EXPECT_FALSE(directory->Exists("a"));
    EXPECT_THAT(directory->List(), ElementsAre("b"));

    // Deleting the same file again is a failure and not a silent success, so a caller can tell
    // that nothing was removed.
    EXPECT_FALSE(directory->Delete("a", &error));
    EXPECT_THAT(error, HasSubstr(directory->Describe() + "/a"));
}

TEST_P(DataDirectorySemantics, RenameMovesAndReplaces) {
    ASSERT_TRUE(directory->Write("old", "content"));
    std::string error;
    ASSERT_TRUE(directory->Rename("old", "new", &error)) << error;
    EXPECT_FALSE(directory->Exists("old"));
    EXPECT_EQ(directory->Read("new"), "content");

    ASSERT_TRUE(directory->Write("other", "other content"));
    // The target exists this time: its content is replaced and the source name disappears, which
    // leaves one file.
    ASSERT_TRUE(directory->Rename("other", "new", &error)) << error;
    EXPECT_EQ(directory->Read("new"), "other content");
    EXPECT_THAT(directory->List(), ElementsAre("new"));

    // Renaming a file to itself must succeed and keep the content. A version that deleted the
    // target before moving would lose the file here.
    ASSERT_TRUE(directory->Rename("new", "new", &error)) << error;
    EXPECT_EQ(directory->Read("new"), "other content");
}

TEST_P(DataDirectorySemantics, RenamingAMissingFileFails) {
    std::string error;
    EXPECT_FALSE(directory->Rename("ghost", "new", &error));
    EXPECT_THAT(error, HasSubstr(directory->Describe() + "/ghost"));
    // A failed rename must not leave an empty file under the new name.
    EXPECT_FALSE(directory->Exists("new"));
}

// --- Invalid names -------------------------------------------------------------------------

struct BadName {
    std::string name;
    std::string shownAs;  // How the message shows it.
};

// Crosses both kinds of directory with the table of bad names, so the memory variant refuses the
// same names as the disk, although it has no paths to escape from.
class InvalidNames : public ::testing::TestWithParam<std::tuple<Kind, BadName>> {};

// Holds names that are empty, stand for folders, contain a slash, backslash or zero byte, or look
// like a temporary file. The zero byte entry passes its length of 8, because a plain literal would
// end at "nul".
const BadName badNames[] = {
    {"", "\"\""},
    {".", "\".\""},
    {"..", "\"..\""},
    {"a/b", "\"a/b\""},
    {"/etc/passwd", "\"/etc/passwd\""},
    {"../escape", "\"../escape\""},
    {"dir/", "\"dir/\""},
    {"back\\slash", "\"back\\\\slash\""},
    {std::string("nul\0byte", 8), "\"nul\\x00byte\""},
    {".prefs.tmp-12-0", "\".prefs.tmp-12-0\""},  // Reserved for temporary files.
};

INSTANTIATE_TEST_SUITE_P(
    Table, InvalidNames,
    ::testing::Combine(::testing::Values(Kind::Disk, Kind::Memory), ::testing::ValuesIn(badNames)),
    [](const auto& info) {
        // The bad name changes fastest in the combination, so the remainder is its row in the
        // table. With ten rows, index 13 becomes "Memory_3", the name "a/b".
        return std::string(std::get<0>(info.param) == Kind::Disk ? "Disk" : "Memory") + "_" +
               std::to_string(info.index % std::size(badNames));
    });

TEST_P(InvalidNames, AreRefusedWithoutTouchingTheDisk) {
    const Kind kind = std::get<0>(GetParam());
    const BadName& bad = std::get<1>(GetParam());
    EXPECT_FALSE(DataDirectory::IsValidName(bad.name));

    TemporaryFolder folder;
    ASSERT_FALSE(folder.Path().empty());
    const std::string dataPath = folder.Path() + "/data";
    std::unique_ptr<DataDirectory> directory;
    if (kind == Kind::Disk)
        directory = std::make_unique<DiskDataDirectory>(dataPath);
    else
        directory = std::make_unique<MemoryDataDirectory>();
    // A real file gives the rename below a valid source, so a refusal can come from the bad name
    // alone. It also shows afterwards that nothing was changed.
    ASSERT_TRUE(directory->Write("existing", "keep me"));
    // Something a careless "../x" or "." could reach.
    WriteRaw(folder.Path() + "/escape", "outside");

    auto expectRefused = [&](const std::string& error) {
        EXPECT_THAT(error, HasSubstr("invalid data file name " + bad.shownAs));
    };
    std::string error;
    EXPECT_FALSE(directory->Write(bad.name, "x", &error));
    expectRefused(error);
    // Emptied before each call, so that the message of the previous refusal cannot pass for a new
    // one.
    error.clear();
    EXPECT_EQ(directory->Read(bad.name, &error), std::nullopt);
    expectRefused(error);
    error.clear();
    EXPECT_FALSE(directory->Delete(bad.name, &error));
    expectRefused(error);
    error.clear();
    // Both ends of a rename are checked: a bad target here, a bad source next.
    EXPECT_FALSE(directory->Rename("existing", bad.name, &error));
    expectRefused(error);
    error.clear();
    EXPECT_FALSE(directory->Rename(bad.name, "other", &error));
    expectRefused(error);
    EXPECT_FALSE(directory->Exists(bad.name));

    EXPECT_THAT(directory->List(), ElementsAre("existing"));
    EXPECT_EQ(directory->Read("existing"), "keep me");
    if (kind == Kind::Disk) {
        // Looks at the folder itself, since List leaves out temporary files and would not show one
        // left by a refused write.
        EXPECT_THAT(RawEntries(dataPath), ElementsAre("existing"));
        EXPECT_THAT(RawEntries(folder.Path()), ElementsAre("data", "escape"));
        EXPECT_EQ(ReadRaw(folder.Path() + "/escape"), "outside");
    }
}

// Names close to the refused ones: "..." is an ordinary file name unlike "." and "..", and
// "x.tmp-1" lacks the leading dot that marks a temporary file.
TEST(DataDirectoryNames, OrdinaryNamesAreValid) {
    for (const char* name : {"preferences.json", "save-1.json", ".hidden", "a", "...", "x.tmp-1",
                             "name with spaces", "préférences.json", "preferences.json.damaged-20261223T083600Z"})
        EXPECT_TRUE(DataDirectory::IsValidName(name)) << name;
}

// A temporary name has a leading dot and, after it, ".tmp-". So "..tmp-" just qualifies, while
// ".tmp-1" does not, because its one dot cannot serve as both.
TEST(DataDirectoryNames, TemporaryNamePattern) {
    EXPECT_TRUE(DataDirectory::IsTemporaryName(".a.tmp-1-2"));
    EXPECT_TRUE(DataDirectory::IsTemporaryName(".preferences.json.tmp-99-0"));
    EXPECT_TRUE(DataDirectory::IsTemporaryName("..tmp-"));
    EXPECT_FALSE(DataDirectory::IsTemporaryName("a.tmp-1"));
    EXPECT_FALSE(DataDirectory::IsTemporaryName(".a.tmp"));
    EXPECT_FALSE(DataDirectory::IsTemporaryName(".tmp-1"));
}

// --- Disk specifics ------------------------------------------------------------------------

class DiskDataDirectoryTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_FALSE(folder.Path().empty()); }
    TemporaryFolder folder;
};

// None of the three levels exists beforehand, so opening has to create the whole chain.
TEST_F(DiskDataDirectoryTest, CreatesTheFolderAndItsParents) {
    const std::string path = folder.Path() + "/one/two/three";
    DiskDataDirectory directory(path);
    ASSERT_TRUE(directory.Ok()) << directory.OpenError();
    EXPECT_TRUE(directory.OpenError().empty());
    EXPECT_EQ(directory.Path(), path);
    EXPECT_EQ(directory.Describe(), path);
    EXPECT_TRUE(std::filesystem::is_directory(path));
    EXPECT_THAT(RawEntries(path), IsEmpty());  // The writability probe is gone.
}

// A new folder's name lives in its parent: without the parent's fsync a power cut on the
// first run could take the whole data folder, every save in it, with it.
std::vector<std::string> syncedFolders;
// Takes the place of the real folder sync. It notes which folder was to be synced and reports
// success, so the test can check the calls without a power cut.
bool RecordSync(const std::string& folder, int& errorNumber) {
    syncedFolders.push_back(folder);
    errorNumber = 0;
    return true;
}

TEST_F(DiskDataDirectoryTest, EveryCreatedFolderIsMadeDurableInItsParent) {
    syncedFolders.clear();
    ASSERT_EQ(::mkdir((folder.Path() + "/one").c_str(), 0700), 0);
    // "one" exists already, so two folders are created: "two", recorded through its parent "one",
    // and "three", through "one/two". The doubled slash adds no level and does not appear in the
    // recorded paths.
    EXPECT_EQ(detail::CreateDirectories(folder.Path() + "/one/two//three", RecordSync), "");
    EXPECT_THAT(syncedFolders, ElementsAre(folder.Path() + "/one", folder.Path() + "/one/two"));

    syncedFolders.clear();
    EXPECT_EQ(detail::CreateDirectories(folder.Path() + "/one/two/three", RecordSync), "");
    EXPECT_THAT(syncedFolders, IsEmpty());  // nothing new, nothing to sync

    auto failingSync = [](const std::string&, int& errorNumber) {
        errorNumber = EIO;
        return false;
    };
    // The folder was created but its name may not be durable, so the call fails and the message
    // names both the new folder and the parent that could not be synced.
    EXPECT_EQ(detail::CreateDirectories(folder.Path() + "/four", failingSync),
              folder.Path() + "/four was created but its folder " + folder.Path() +
                  " could not be synced: Input/output error");
}

// A folder that exists but refuses new files must be found out on opening, not at the first save.
// /proc/1 refuses them for root as well, so this test needs no skip for root.
TEST_F(DiskDataDirectoryTest, AFolderThatTakesNoFilesSaysSo) {
    if (!std::filesystem::is_directory("/proc/1")) GTEST_SKIP() << "no /proc";
    DiskDataDirectory directory("/proc/1");
    EXPECT_FALSE(directory.Ok());
    // As root creating a file there says "no such file"; anyone else is refused.
    EXPECT_THAT(directory.OpenError(),
                ::testing::AnyOf("data directory /proc/1 is not writable: its file system does not allow creating "
                                 "files there",
                                 "data directory /proc/1 is not writable: Permission denied"));
}

TEST_F(DiskDataDirectoryTest, OpensAnExistingFolderAndKeepsItsFiles) {
    WriteRaw(folder.Path() + "/kept", "before");
    // The slash at the end is dropped from the stored path; otherwise PathOf would give a doubled
    // slash.
    DiskDataDirectory directory(folder.Path() + "/");
    ASSERT_TRUE(directory.Ok()) << directory.OpenError();
    EXPECT_EQ(directory.Path(), folder.Path());
    EXPECT_EQ(directory.PathOf("kept"), folder.Path() + "/kept");
    EXPECT_EQ(directory.Read("kept"), "before");
}

TEST_F(DiskDataDirectoryTest, WritesTheFileWhereTheNameSays) {
    DiskDataDirectory directory(folder.Path());
    ASSERT_TRUE(directory.Write("plain.txt", "on disk"));
    EXPECT_EQ(ReadRaw(folder.Path() + "/plain.txt"), "on disk");
}

// The parent of the wanted folder is a plain file, so creating it fails with "Not a directory".
TEST_F(DiskDataDirectoryTest, AFolderUnderARegularFileCannotBeCreated) {
    // Works as root too, where chmod does not stop writes.
    WriteRaw(folder.Path() + "/file", "a regular file");
    const std::string path = folder.Path() + "/file/sub";
    DiskDataDirectory directory(path);
    EXPECT_FALSE(directory.Ok());
    EXPECT_THAT(directory.OpenError(), HasSubstr("data directory " + path));
    EXPECT_THAT(directory.OpenError(), HasSubstr("Not a directory"));

    std::string error;
    // An object that failed to open can still be used: each call fails with its own message, and
    // List comes back empty.
    EXPECT_FALSE(directory.Write("a", "x", &error));
    EXPECT_THAT(error, HasSubstr(path + "/a"));
    EXPECT_EQ(directory.Read("a", &error), std::nullopt);
    EXPECT_THAT(directory.List(), IsEmpty());
}

TEST_F(DiskDataDirectoryTest, AnUnwritableFolderIsReported) {
    if (::geteuid() == 0) GTEST_SKIP() << "root writes through permissions";
    const std::string path = folder.Path() + "/locked";
    // Mode 0500 lets the owner list and enter the folder but not create files in it. Permissions
    // do not stop root, hence the skip above.
    ASSERT_EQ(::mkdir(path.c_str(), 0500), 0);
    DiskDataDirectory directory(path);
    EXPECT_FALSE(directory.Ok());
    EXPECT_EQ(directory.OpenError(), "data directory " + path + " is not writable: Permission denied");
}

TEST_F(DiskDataDirectoryTest, AFailedWriteLeavesTheOldFileAndNoTemporary) {
    DiskDataDirectory directory(folder.Path());
    ASSERT_TRUE(directory.Write("keep", "old content"));
    // A folder in the target's place makes the final rename fail after all bytes are written.
    ASSERT_EQ(::mkdir((folder.Path() + "/blocked").c_str(), 0700), 0);

    std::string error;
    // The temporary file is complete by the time the rename fails, so the write has to remove it.
    // The raw listing shows just the folder and the old file.
    EXPECT_FALSE(directory.Write("blocked", "new content", &error));
    EXPECT_THAT(error, HasSubstr(folder.Path() + "/blocked"));
    EXPECT_THAT(error, HasSubstr("Is a directory"));
    EXPECT_THAT(RawEntries(folder.Path()), ElementsAre("blocked", "keep"));
    EXPECT_EQ(directory.Read("keep"), "old content");
    EXPECT_THAT(directory.List(), ElementsAre("keep"));  // Folders are not files.
    EXPECT_FALSE(directory.Exists("blocked"));
}

// The folder disappears after a successful opening. A write must report that and not quietly
// create the folder again.
TEST_F(DiskDataDirectoryTest, WritingIntoAVanishedFolderFailsWithTheReason) {
    const std::string path = folder.Path() + "/gone";
    DiskDataDirectory directory(path);
    ASSERT_TRUE(directory.Ok());
    std::filesystem::remove_all(path);
    std::string error;
    EXPECT_FALSE(directory.Write("a", "x", &error));
    EXPECT_THAT(error, HasSubstr(path + "/a"));
    EXPECT_THAT(error, HasSubstr("No such file or directory"));
}

TEST_F(DiskDataDirectoryTest, SuccessfulWritesLeaveNoTemporaryFiles) {
    DiskDataDirectory directory(folder.Path());
    // Twenty writes go to three names, so most of them replace a file; a temporary left by either
    // case would appear in the raw listing.
    for (int i = 0; i < 20; ++i) ASSERT_TRUE(directory.Write("file" + std::to_string(i % 3), "v"));
    EXPECT_THAT(RawEntries(folder.Path()), ElementsAre("file0", "file1", "file2"));
}

TEST_F(DiskDataDirectoryTest, LongNamesStillGetATemporaryFile) {
    DiskDataDirectory directory(folder.Path());
    // Linux file systems commonly limit a name to 255 bytes. A leading dot, 250 letters and
    // ".tmp-" already make 256, so the temporary name cannot simply contain the whole file name.
    const std::string name(250, 'n');
    std::string error;
    ASSERT_TRUE(directory.Write(name, "long", &error)) << error;
    EXPECT_EQ(directory.Read(name), "long");
    EXPECT_THAT(RawEntries(folder.Path()), ElementsAre(name));
}

// The leftovers are put there after opening, so it is List that has to hide them and not the
// cleaning done on opening. ".hidden" has a leading dot too, but no ".tmp-", so it is listed.
TEST_F(DiskDataDirectoryTest, ListSkipsInterruptedWritesAndFolders) {
    DiskDataDirectory directory(folder.Path());
    ASSERT_TRUE(directory.Write("real.json", "{}"));
    WriteRaw(folder.Path() + "/.real.json.tmp-1234-0", "{\"torn");
    WriteRaw(folder.Path() + "/.probe.tmp-55-7", "");
    ASSERT_EQ(::mkdir((folder.Path() + "/saves").c_str(), 0700), 0);
    WriteRaw(folder.Path() + "/.hidden", "listed");

    EXPECT_THAT(directory.List(), ElementsAre(".hidden", "real.json"));
    EXPECT_EQ(directory.Read("real.json"), "{}");
}

// Neither reading nor deleting applies to folders. An empty one could be removed by a general
// delete call, so the test checks that it is still there.
TEST_F(DiskDataDirectoryTest, ReadingAFolderFails) {
    DiskDataDirectory directory(folder.Path());
    ASSERT_EQ(::mkdir((folder.Path() + "/sub").c_str(), 0700), 0);
    std::string error;
    EXPECT_EQ(directory.Read("sub", &error), std::nullopt);
    EXPECT_THAT(error, HasSubstr(folder.Path() + "/sub"));
    EXPECT_FALSE(directory.Delete("sub", &error));
    EXPECT_TRUE(std::filesystem::is_directory(folder.Path() + "/sub"));
}

// The second object is opened while the first still exists, and must find the file on disk;
// opening must not lock out others or remove finished files.
TEST_F(DiskDataDirectoryTest, TwoInstancesSeeTheSameFiles) {
    DiskDataDirectory first(folder.Path());
    ASSERT_TRUE(first.Write("shared", "hello"));
    DiskDataDirectory second(folder.Path());
    EXPECT_EQ(second.Read("shared"), "hello");
}

TEST(DiskDataDirectoryPlatformPath, UsesXdgDataHomeWhenSet) {
    // Both variables are set, which shows that XDG_DATA_HOME wins over HOME. The game's own folder
    // name is added to it.
    ScopedEnv xdg("XDG_DATA_HOME", "/custom/data");
    ScopedEnv home("HOME", "/home/player");
    EXPECT_EQ(DiskDataDirectory::PlatformPath(), "/custom/data/downrush");
}

TEST(DiskDataDirectoryPlatformPath, FallsBackToHome) {
    // Lives through the whole test, while each block below sets XDG_DATA_HOME and restores it at
    // its end, so the cases do not affect each other.
    ScopedEnv home("HOME", "/home/player");
    {
        ScopedEnv xdg("XDG_DATA_HOME", nullptr);
        EXPECT_EQ(DiskDataDirectory::PlatformPath(), "/home/player/.local/share/downrush");
    }
    {
        // Set but empty counts the same as not set; taken literally it would give "/downrush" at
        // the root of the file system.
        ScopedEnv xdg("XDG_DATA_HOME", "");
        EXPECT_EQ(DiskDataDirectory::PlatformPath(), "/home/player/.local/share/downrush");
    }
    {
        ScopedEnv xdg("XDG_DATA_HOME", "relative/path");  // Ignored, as the XDG base-directory rules say.
        EXPECT_EQ(DiskDataDirectory::PlatformPath(), "/home/player/.local/share/downrush");
    }
}

// With nowhere to put the data the path is empty. Opening an empty path must fail with a message
// and must not fall back to the working directory.
TEST(DiskDataDirectoryPlatformPath, EmptyWithoutEitherVariable) {
    ScopedEnv xdg("XDG_DATA_HOME", nullptr);
    ScopedEnv home("HOME", nullptr);
    EXPECT_EQ(DiskDataDirectory::PlatformPath(), "");
    DiskDataDirectory directory(DiskDataDirectory::PlatformPath());
    EXPECT_FALSE(directory.Ok());
    EXPECT_FALSE(directory.OpenError().empty());
}

// --- Memory specifics and the current directory --------------------------------------------

TEST(MemoryDataDirectoryTest, DescribesItselfAndExposesItsFiles) {
    MemoryDataDirectory directory;
    EXPECT_EQ(directory.Describe(), "(memory)");
    ASSERT_TRUE(directory.Write("a", "1"));
    ASSERT_EQ(directory.Files().size(), 1u);
    EXPECT_EQ(directory.Files().at("a"), "1");
}

TEST(CurrentDataDirectoryTest, SetAndClear) {
    // The current directory is one pointer for the whole process. It is saved and put back, so
    // later tests do not find a pointer to the local directory of this one.
    DataDirectory* previous = CurrentDataDirectory();
    MemoryDataDirectory directory;
    SetCurrentDataDirectory(&directory);
    EXPECT_EQ(CurrentDataDirectory(), &directory);
    SetCurrentDataDirectory(nullptr);
    EXPECT_EQ(CurrentDataDirectory(), nullptr);
    SetCurrentDataDirectory(previous);
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

// A temporary name carries the process id of its writer, which tells a crashed write from one
// still going on. Opening may remove the first kind but must leave the second, or it would break
// another running save.
TEST(DiskDataDirectoryLeftovers, OpeningRemovesTemporariesOfGoneWritersOnly) {
    TemporaryFolder folder;
    const std::string dir = folder.Path();
    // The number is above the highest process id Linux gives out, so no running process can have
    // it.
    const std::string gone = dir + "/.default.tmp-999999999-0";   // no such process
    // Uses the id of the test itself, which is certain to be running.
    const std::string alive = dir + "/.default.tmp-" + std::to_string(::getpid()) + "-7";
    // The unnamed stream closes at the end of the statement, so the file is complete before the
    // directory is opened below.
    std::ofstream(gone) << "half";
    std::ofstream(alive) << "in flight";
    std::ofstream(dir + "/default") << "{}";

    DiskDataDirectory directory(dir);
    ASSERT_TRUE(directory.Ok());
    EXPECT_FALSE(std::filesystem::exists(gone));
    EXPECT_TRUE(std::filesystem::exists(alive));
    EXPECT_EQ(directory.Read("default"), "{}");
}

}  // namespace
}  // namespace engine

/*
 * Exercises a typed key-value store that loads one JSON file from a data directory when
 * constructed and writes it back on each change. Most tests keep the directory in memory and build
 * a second Preferences over it, so a value read back must have passed through the file's text.
 * LogCapture collects error messages, and tests about loading create it before the store because
 * damage is reported during construction. Damaged content is expected to be moved aside under a
 * timestamped name, while a file that cannot be read stays in place and later sets live in memory
 * alone.
 */
#include "engine/core/Preferences.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/core/DataDirectory.h"
#include "engine/core/Log.h"
#include "tests/support/TemporaryFolder.h"

namespace engine {
namespace {

using nlohmann::json;
using ::testing::ContainsRegex;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::MatchesRegex;
using ::testing::SizeIs;

using testsupport::TemporaryFolder;

std::string File() { return std::string(Preferences::FileName); }

// Plain == calls 0.0f and -0.0f equal, so a lost sign would go unnoticed. Their bits, 0x00000000
// and 0x80000000, differ.
bool SameBits(float a, float b) { return std::bit_cast<uint32_t>(a) == std::bit_cast<uint32_t>(b); }

TEST(PreferencesTest, StartsEmptyWithoutAFileAndWritesNothing) {
    MemoryDataDirectory directory;
    LogCapture log;
    Preferences preferences(directory);
    EXPECT_FALSE(preferences.HasKey("volume"));
    EXPECT_EQ(preferences.GetFloat("volume", 0.75f), 0.75f);
    EXPECT_EQ(preferences.GetInt("level", 4), 4);
    EXPECT_EQ(preferences.GetString("name", "nobody"), "nobody");
    EXPECT_EQ(preferences.GetString("name"), "");
    // Neither loading nor a getter that falls back to its default may create the file.
    EXPECT_THAT(directory.List(), IsEmpty());
    EXPECT_THAT(log.Errors(), IsEmpty());
}

TEST(PreferencesTest, SetAndGetEachType) {
    MemoryDataDirectory directory;
    Preferences preferences(directory);
    preferences.SetFloat("volume", 0.8f);
    preferences.SetInt("level", -12);
    preferences.SetString("name", "Ada");
    EXPECT_EQ(preferences.GetFloat("volume"), 0.8f);
    EXPECT_EQ(preferences.GetInt("level"), -12);
    EXPECT_EQ(preferences.GetString("name"), "Ada");
    EXPECT_TRUE(preferences.HasKey("volume"));
}

TEST(PreferencesTest, PersistsAcrossInstancesOnDisk) {
    TemporaryFolder folder;
    ASSERT_FALSE(folder.Path().empty());
    {
        // This directory and store are gone before the second pair opens, so the values below can
        // come from the disk alone.
        DiskDataDirectory directory(folder.Path());
        ASSERT_TRUE(directory.Ok()) << directory.OpenError();
        Preferences preferences(directory);
        preferences.SetFloat("volume", 0.1f);
        preferences.SetInt("best", 2147483647);
        // Written as a subtraction because the literal 2147483648 does not fit an int, and
        // negating it would give a wider type.
        preferences.SetInt("worst", -2147483647 - 1);
        // The quotes and the newline must be escaped in JSON, and the ë takes more than one byte
        // in UTF-8.
        preferences.SetString("name", "Zoë \"the\" runner\n");
        preferences.SetString("empty", "");
    }
    DiskDataDirectory directory(folder.Path());
    LogCapture log;
    Preferences preferences(directory);
    EXPECT_EQ(preferences.GetFloat("volume"), 0.1f);
    EXPECT_EQ(preferences.GetInt("best"), 2147483647);
    EXPECT_EQ(preferences.GetInt("worst"), -2147483647 - 1);
    EXPECT_EQ(preferences.GetString("name"), "Zoë \"the\" runner\n");
    EXPECT_TRUE(preferences.HasKey("empty"));
    // An empty string is a stored value, not a missing key, so the default must not replace it.
    EXPECT_EQ(preferences.GetString("empty", "default"), "");
    EXPECT_THAT(log.Errors(), IsEmpty());
    // Saving may leave nothing beside the file itself, such as a temporary copy.
    EXPECT_THAT(directory.List(), ElementsAre(File()));
}

TEST(PreferencesTest, EverySetWritesThrough) {
    MemoryDataDirectory directory;
    Preferences preferences(directory);
    preferences.SetInt("a", 1);
    // The temporary store reads the directory again while the first one is still alive, so SetInt
    // itself must have written the file, not a destructor.
    EXPECT_EQ(Preferences(directory).GetInt("a"), 1);
    preferences.SetInt("a", 2);
    EXPECT_EQ(Preferences(directory).GetInt("a"), 2);
    preferences.SetString("b", "x");
    EXPECT_EQ(Preferences(directory).GetString("b"), "x");
}

TEST(PreferencesTest, TheFileFormatIsDocumented) {
    MemoryDataDirectory directory;
    Preferences preferences(directory);
    preferences.SetFloat("volume", 0.8f);
    preferences.SetInt("level", 3);
    preferences.SetString("name", "Ada");
    // Comparing parsed JSON ignores member order and whitespace. The text itself is checked only
    // for how the float is spelled.
    const json written = json::parse(directory.Files().at(File()));
    EXPECT_EQ(written, json::parse(R"({
        "volume": {"float": 0.8},
        "level": {"int": 3},
        "name": {"text": "Ada"}
    })"));
    // The shortest form, not 0.800000011920929.
    EXPECT_THAT(directory.Files().at(File()), HasSubstr("0.8\n"));
}

TEST(PreferencesTest, ReadsAHandWrittenFile) {
    MemoryDataDirectory directory;
    // The file must be there before the store is built, as loading happens in the constructor. "a"
    // is an integer that must pass as a float, "d" spells infinity as text because JSON has no
    // number for it, and 1e-50 lies below the smallest float above zero, about 1.4e-45.
    ASSERT_TRUE(directory.Write(File(), R"({"a": {"float": 2}, "b": {"int": 7}, "c": {"text": "t"},
                                             "d": {"float": "inf"}, "e": {"float": 1e-50}})"));
    LogCapture log;
    Preferences preferences(directory);
    EXPECT_THAT(log.Errors(), IsEmpty());
    EXPECT_EQ(preferences.GetFloat("a"), 2.0f);
    EXPECT_EQ(preferences.GetInt("b"), 7);
    EXPECT_EQ(preferences.GetString("c"), "t");
    EXPECT_EQ(preferences.GetFloat("d"), std::numeric_limits<float>::infinity());
    // Too small a number rounds to zero and is not damage. The default of 1 tells that stored zero
    // from a missing entry.
    EXPECT_EQ(preferences.GetFloat("e", 1.0f), 0.0f);
}

TEST(PreferencesTest, FloatsRoundTripExactly) {
    // Values where a decimal round trip tends to slip: signed zero, the limits, the smallest
    // denormal and close neighbours that need enough digits to stay apart. 16777217 is 2^24 + 1,
    // which a float cannot hold, so the literal is already 16777216.
    const float special[] = {0.0f,
                             -0.0f,
                             0.1f,
                             1.0f / 3.0f,
                             -2.5f,
                             16777217.0f,
                             1e10f,
                             FLT_MAX,
                             -FLT_MAX,
                             FLT_MIN,
                             FLT_EPSILON,
                             std::numeric_limits<float>::denorm_min(),
                             std::nextafter(1.0f, 2.0f),
                             std::nextafter(0.1f, 1.0f),
                             std::numeric_limits<float>::infinity(),
                             -std::numeric_limits<float>::infinity()};
    MemoryDataDirectory directory;
    for (float value : special) {
        Preferences(directory).SetFloat("f", value);
        // No entry in the table is 42, so a value that failed to load shows up as a mismatch.
        const float read = Preferences(directory).GetFloat("f", 42.0f);
        EXPECT_TRUE(SameBits(read, value)) << value << " came back as " << read;
    }

    // NaN is kept out of the table because only its being NaN is promised here, not its exact
    // bits.
    Preferences(directory).SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
    EXPECT_TRUE(std::isnan(Preferences(directory).GetFloat("nan")));

    // Random bit patterns, every finite float alike.
    std::mt19937 random(1234);
    // The fixed seed and the standard mt19937 sequence make a failure repeat on the next run.
    for (int i = 0; i < 3000; ++i) {
        const float value = std::bit_cast<float>(static_cast<uint32_t>(random()));
        // Patterns with all eight exponent bits set are infinities or NaNs, about 1 in 256, or
        // roughly 12 of the 3000 draws. The cases above cover them.
        if (!std::isfinite(value)) continue;
        Preferences(directory).SetFloat("f", value);
        const float read = Preferences(directory).GetFloat("f");
        // Hexfloat prints the value exactly, so two neighbouring floats do not look the same in
        // the message.
        ASSERT_TRUE(SameBits(read, value)) << std::hexfloat << value << " came back as " << read;
    }
}

TEST(PreferencesTest, AWrongTypeGivesTheDefault) {
    MemoryDataDirectory directory;
    Preferences preferences(directory);
    preferences.SetInt("count", 5);
    preferences.SetFloat("ratio", 0.5f);
    preferences.SetString("text", "7");

    // Getters do not convert: the int 5 is not read as 5.0f, nor the text "7" as the int 7. HasKey
    // ignores the type, so it still finds "count".
    EXPECT_EQ(preferences.GetFloat("count", 9.5f), 9.5f);
    EXPECT_EQ(preferences.GetString("count", "none"), "none");
    EXPECT_EQ(preferences.GetInt("ratio", -1), -1);
    EXPECT_EQ(preferences.GetString("ratio", "none"), "none");
    EXPECT_EQ(preferences.GetInt("text", -1), -1);
    EXPECT_EQ(preferences.GetFloat("text", 9.5f), 9.5f);
    EXPECT_TRUE(preferences.HasKey("count"));

    // And after a reload, too.
    Preferences reloaded(directory);
    // The type is stored beside the value in the file, so an int must not come back as a float
    // after loading.
    EXPECT_EQ(reloaded.GetFloat("count", 9.5f), 9.5f);
    EXPECT_EQ(reloaded.GetInt("count"), 5);
}

TEST(PreferencesTest, SettingAnotherTypeReplacesTheValue) {
    MemoryDataDirectory directory;
    Preferences preferences(directory);
    preferences.SetInt("key", 5);
    preferences.SetString("key", "five");
    // A key holds one value of one type. The old int must not live on beside the text, or the file
    // would have two types under one key, which loading treats as damage.
    EXPECT_EQ(preferences.GetInt("key", -1), -1);
    EXPECT_EQ(preferences.GetString("key"), "five");
    EXPECT_EQ(Preferences(directory).GetString("key"), "five");
}

TEST(PreferencesTest, DeleteKeyAndDeleteAllWriteThrough) {
    MemoryDataDirectory directory;
    Preferences preferences(directory);
    preferences.SetInt("a", 1);
    preferences.SetInt("b", 2);
    preferences.DeleteKey("a");
    EXPECT_FALSE(preferences.HasKey("a"));
    {
        Preferences reloaded(directory);
        EXPECT_FALSE(reloaded.HasKey("a"));
        EXPECT_EQ(reloaded.GetInt("b"), 2);
    }
    preferences.DeleteKey("not there");  // Harmless.
    preferences.DeleteAll();
    EXPECT_FALSE(preferences.HasKey("b"));
    EXPECT_FALSE(Preferences(directory).HasKey("b"));
    // DeleteAll leaves a file with an empty object rather than removing the file.
    EXPECT_EQ(json::parse(directory.Files().at(File())), json::object());
}

TEST(PreferencesTest, InvalidUtf8IsRefusedAndLogged) {
    MemoryDataDirectory directory;
    Preferences preferences(directory);
    LogCapture log;
    // The bytes 0xff and 0xfe occur nowhere in UTF-8. Keep the space after each escape: a hex
    // escape takes in every hex digit that follows, so "\xffbad" would read as one oversized
    // character.
    preferences.SetString("name", "bad \xff byte");
    preferences.SetInt("bad \xfe key", 1);
    EXPECT_FALSE(preferences.HasKey("name"));
    // One error for the bad value and one for the bad key.
    EXPECT_THAT(log.Errors(), SizeIs(2));
    EXPECT_THAT(log.Errors()[0], HasSubstr("not valid UTF-8"));
    // A refused set must not save either, so the file is not even created.
    EXPECT_FALSE(directory.Exists(File()));
}

TEST(PreferencesTest, AFailedWriteIsLoggedAndTheValueKept) {
    TemporaryFolder folder;
    ASSERT_FALSE(folder.Path().empty());
    DiskDataDirectory directory(folder.Path());
    LogCapture log;
    // The store has to load before the folder is made. With the folder already there, loading
    // itself would log an error, and this would become the case of a file that cannot be read.
    Preferences preferences(directory);
    // A folder put where the file should be, once it is loaded, makes every write fail.
    ASSERT_EQ(::mkdir((folder.Path() + "/" + File()).c_str(), 0700), 0);
    EXPECT_THAT(log.Errors(), IsEmpty());
    preferences.SetInt("a", 1);
    // The value stays usable in memory although it did not reach the disk.
    EXPECT_EQ(preferences.GetInt("a"), 1);
    ASSERT_THAT(log.Errors(), SizeIs(1));
    EXPECT_THAT(log.Errors()[0], HasSubstr("cannot save preferences"));
    EXPECT_THAT(log.Errors()[0], HasSubstr(folder.Path() + "/" + File()));
}

// --- Damaged files -------------------------------------------------------------------------

struct Damage {
    // Doubles as the suffix of the test's name, so it must be unique in the table and hold only
    // letters, digits or underscores.
    const char* label;
    const char* text;
    const char* problem;  // Part of the logged message.
};

// The rows run from text that does not parse, through a wrong top level and wrong entry shapes, to
// values of the wrong kind or range. The int rows sit one step outside the limits: 2147483648 is
// one above the largest 32-bit int and -2147483649 one below the smallest. 1e300 is far above the
// largest float, about 3.4e38. The keys are the three that the test expects to be absent
// afterwards.
const Damage damages[] = {
    {"Empty", "", "not valid JSON"},
    {"Truncated", "{\"volume\": {\"float\": 0.5", "not valid JSON"},
    {"Garbage", "\x01\x02garbage", "not valid JSON"},
    {"Array", "[1, 2]", "the top level is array, not an object"},
    {"Number", "3", "the top level is number, not an object"},
    {"BareValue", R"({"volume": 0.5})", "\"volume\" is not an object with exactly one of"},
    {"TwoTypes", R"({"volume": {"float": 0.5, "int": 1}})", "\"volume\" is not an object with exactly one of"},
    {"NoType", R"({"volume": {}})", "\"volume\" is not an object with exactly one of"},
    {"UnknownType", R"({"volume": {"double": 0.5}})", "unknown type \"double\""},
    {"FloatNotNumber", R"({"volume": {"float": true}})", "\"float\" that is not a number"},
    {"FloatBadText", R"({"volume": {"float": "loud"}})", "\"float\" text other than"},
    {"FloatTooBig", R"({"volume": {"float": 1e300}})", "out of the float range"},
    {"IntNotInteger", R"({"level": {"int": 1.5}})", "\"int\" that is not an integer"},
    {"IntTooBig", R"({"level": {"int": 2147483648}})", "out of the 32-bit range"},
    {"IntTooSmall", R"({"level": {"int": -2147483649}})", "out of the 32-bit range"},
    {"TextNotString", R"({"name": {"text": 5}})", "\"text\" that is not a string"},
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Damage.
// Without it a failing parameter would be printed as raw bytes.
void PrintTo(const Damage& damage, std::ostream* out) { *out << damage.label; }

class DamagedPreferences : public ::testing::TestWithParam<Damage> {};

INSTANTIATE_TEST_SUITE_P(Table, DamagedPreferences, ::testing::ValuesIn(damages),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_P(DamagedPreferences, AreReportedMovedAsideAndTheStoreStartsEmpty) {
    const Damage& damage = GetParam();
    MemoryDataDirectory directory;
    ASSERT_TRUE(directory.Write(File(), damage.text));
    // A neighbour that shows only the damaged file is moved.
    ASSERT_TRUE(directory.Write("other.json", "untouched"));

    LogCapture log;
    Preferences preferences(directory);
    EXPECT_FALSE(preferences.HasKey("volume"));
    EXPECT_FALSE(preferences.HasKey("level"));
    EXPECT_FALSE(preferences.HasKey("name"));

    // ASSERT rather than EXPECT, as the next line indexes the list and must not run when it is
    // empty.
    ASSERT_THAT(log.Errors(), SizeIs(1));
    const std::string message = log.Errors()[0];
    EXPECT_THAT(message, HasSubstr("(memory)/preferences.json is damaged"));
    EXPECT_THAT(message, HasSubstr(damage.problem));
    EXPECT_THAT(message, ContainsRegex("moved it aside to preferences\\.json\\.damaged-[0-9]{8}T[0-9]{6}Z"));

    const std::vector<std::string> files = directory.List();
    ASSERT_THAT(files, SizeIs(2));
    // The fixed indexes need "other.json" listed ahead of the copy, as it is in name order.
    EXPECT_EQ(files[0], "other.json");
    const std::string aside = files[1];
    EXPECT_THAT(aside, MatchesRegex("preferences\\.json\\.damaged-[0-9]{8}T[0-9]{6}Z"));
    // The copy keeps the exact bytes. For the Empty row that is a copy of length zero, not a
    // missing one.
    EXPECT_EQ(directory.Read(aside), std::string(damage.text));
    EXPECT_EQ(directory.Read("other.json"), "untouched");

    // The store works normally from here on.
    preferences.SetInt("level", 2);
    EXPECT_EQ(Preferences(directory).GetInt("level"), 2);
    // Saving again under the normal name must not touch the copy.
    EXPECT_EQ(directory.Read(aside), std::string(damage.text));
}

TEST(PreferencesTest, DamagedFileOnDiskIsMovedAside) {
    TemporaryFolder folder;
    ASSERT_FALSE(folder.Path().empty());
    DiskDataDirectory directory(folder.Path());
    ASSERT_TRUE(directory.Write(File(), "{not json"));
    LogCapture log;
    Preferences preferences(directory);
    ASSERT_THAT(log.Errors(), SizeIs(1));
    EXPECT_THAT(log.Errors()[0], HasSubstr(folder.Path() + "/preferences.json is damaged"));
    // These words come from the JSON library's own exception text, so the log passes on the
    // parser's reason as well as the path.
    EXPECT_THAT(log.Errors()[0], HasSubstr("parse error"));
    // The file is renamed, not copied: its old name is free until the next save.
    EXPECT_FALSE(directory.Exists(File()));
    const std::vector<std::string> files = directory.List();
    ASSERT_THAT(files, SizeIs(1));
    EXPECT_THAT(files[0], MatchesRegex("preferences\\.json\\.damaged-[0-9]{8}T[0-9]{6}Z"));
    EXPECT_EQ(directory.Read(files[0]), "{not json");
}

// What cannot be read is not damaged: it stays where it is, and nothing overwrites it.
TEST(PreferencesTest, AFileThatCannotBeReadIsLeftAsItIsAndNeverOverwritten) {
    struct Case {
        const char* what;
        // Gets the full path of the preferences file and puts the obstacle there before the store
        // is built.
        std::function<void(const std::string&)> make;
        const char* problem;
    };
    // An ordinary open of a FIFO for reading waits until a writer comes, so a store that opened it
    // that way would hang this test instead of failing it.
    const Case cases[] = {
        {"a folder", [](const std::string& path) { std::filesystem::create_directory(path); }, "is a folder, not a file"},
        {"a FIFO", [](const std::string& path) { ::mkfifo(path.c_str(), 0600); }, "is a FIFO (named pipe), not a file"},
        {"too large",
         [](const std::string& path) {
             // The unnamed stream is closed at the end of this statement, so the two bytes are on
             // file before the resize. The new size is 8388608 + 1 bytes, the smallest that is too
             // large.
             std::ofstream(path) << "{}";
             std::filesystem::resize_file(path, DataDirectory::MaxReadBytes + 1);  // sparse
         },
         "bytes, more than the 8388608 a file of the game's may have"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TemporaryFolder folder;
        DiskDataDirectory directory(folder.Path());
        const std::string path = folder.Path() + "/" + File();
        c.make(path);
        // Taken before the store exists, to compare with what stands there after a load and a set.
        const auto before = std::filesystem::status(path).type();
        LogCapture log;
        Preferences preferences(directory);
        ASSERT_THAT(log.Errors(), SizeIs(1));
        EXPECT_THAT(log.Errors()[0], HasSubstr(c.problem));
        EXPECT_THAT(log.Errors()[0], HasSubstr(path));
        preferences.SetInt("level", 2);
        // The set still counts for this run, though it must not replace what is on disk.
        EXPECT_EQ(preferences.GetInt("level"), 2);
        EXPECT_EQ(std::filesystem::status(path).type(), before);
        // Only the size message starts with 'b'. That row leaves one regular file to list, while a
        // folder or a FIFO is not listed at all. A copy set aside would add one to either count.
        EXPECT_EQ(directory.List().size(), c.problem[0] == 'b' ? 1u : 0u);  // nothing set aside
    }
}

TEST(PreferencesTest, RepeatedDamageKeepsEveryCopy) {
    // Shared by all three passes, so the copies pile up. Each pass can write the file afresh
    // because the one before moved it away.
    MemoryDataDirectory directory;
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(directory.Write(File(), "broken " + std::to_string(i)));
        LogCapture log;
        Preferences preferences(directory);
        EXPECT_THAT(log.Errors(), SizeIs(1));
    }
    // Within one second the names get "-2", "-3"; across seconds the timestamps differ.
    const std::vector<std::string> files = directory.List();
    ASSERT_THAT(files, SizeIs(3));
    std::vector<std::string> texts;
    for (const std::string& name : files) {
        EXPECT_THAT(name, MatchesRegex("preferences\\.json\\.damaged-[0-9]{8}T[0-9]{6}Z(-[0-9]+)?"));
        texts.push_back(*directory.Read(name));
    }
    // Sorted by content, so the check does not depend on how the timestamped names happen to be
    // ordered.
    std::sort(texts.begin(), texts.end());
    EXPECT_THAT(texts, ElementsAre("broken 0", "broken 1", "broken 2"));
}

}  // namespace
}  // namespace engine

/*
 * Exercises a key-value store whose values are grouped into buckets, with one JSON file per bucket
 * and a separate file listing the buckets. A key is first split into bucket and id; a write then
 * updates memory, runs the handlers of that key if the value changed, and rewrites the bucket's
 * file. The tests follow that path from key splitting through file contents, reloading, handlers
 * and removal to keys and failures that leave a value in memory only. Most tests build their store
 * over an in-memory directory and compare the exact file bytes, so the stored format is fixed here
 * as well as the behaviour.
 */
#include "toolkit/Storage.h"

#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/DataDirectory.h"
#include "engine/core/Log.h"
#include "tests/toolkit/ToolkitTestSupport.h"
#include "toolkit/StorageValues.h"

namespace toolkit {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Pair;
using ::testing::UnorderedElementsAre;

using Files = std::map<std::string, std::string, std::less<>>;

// --- Keys ----------------------------------------------------------------------------------

struct SplitCase {
    // The row's key is also the text printed when that row fails.
    const char* key;
    // No value means that the key's last point is its first character, so there is no bucket name.
    // That differs from "default", which a key without any point gets.
    std::optional<std::string> bucket;
    const char* id;
};

// A point at the very end does not split: "Settings." loses it and becomes id "Settings" of
// "default". Otherwise the last point divides the key, so "a..b" splits at its second point and
// leaves "a." as the bucket.
TEST(StorageKeys, SplitAtTheLastPoint) {
    const SplitCase cases[] = {
        {"Coins", "default", "Coins"},
        {"Settings.MusicEnabled", "Settings", "MusicEnabled"},
        {"Settings.", "default", "Settings"},  // a prefix alone is an id of "default"
        {"Timer.TimerIdDuration3", "Timer", "TimerIdDuration3"},
        {"Settings.a.b", "Settings.a", "b"},  // the first point stays in the bucket name
        {"a..b", "a.", "b"},
        {".x", std::nullopt, "x"},
        {".", std::nullopt, ""},
        {"", "default", ""},
    };
    for (const SplitCase& c : cases)
        EXPECT_EQ(Storage::GetBucketAndId(c.key), (BucketAndId{c.bucket, c.id})) << c.key;
}

// The ids ending in an underscore have key strings ending in a point. That point is what sends a
// sub-id into a bucket of its own: "Settings." plus "MusicEnabled" is id "MusicEnabled" of bucket
// "Settings".
TEST(StorageKeys, ComposeFromTheIdsKeyStringAndSubId) {
    EXPECT_EQ(StorageValues::GetValue(StorageIds::Settings_), "Settings.");
    EXPECT_EQ(StorageValues::GetValue(StorageIds::Timer_), "Timer.");
    EXPECT_EQ(StorageValues::GetValue(StorageIds::CurrentLevelNumber), "CurrentLevelNumber");
    EXPECT_EQ(StorageValues::GetValue(StorageIds::LevelProgress), "LevelProgress");
    EXPECT_EQ(StorageValues::GetValue(StorageIds::Car01), "Car01");
    EXPECT_EQ(StorageValues::GetValue(StorageIds::Car60), "Car60");
    EXPECT_EQ(StorageValues::GetValue(StorageIds::Multiplier), "Multiplier");
    // The sub-id is appended without a separator, so Car01 with 7 is the key "Car017". It has no
    // point and therefore belongs to "default".
    EXPECT_EQ(StorageInterface::ComposeKey(StorageIds::Car01, 7), "Car017");
    EXPECT_EQ(StorageInterface::ComposeKey(StorageIds::Settings_, "MusicEnabled"), "Settings.MusicEnabled");
    EXPECT_EQ(StorageInterface::ComposeKey(StorageIds::Timer_, -1), "Timer.-1");
}

// --- Values and files ----------------------------------------------------------------------

class StorageTest : public ::testing::Test {
protected:
    // This returns a reference, so a test that compares with an earlier state has to copy the map
    // before it writes again.
    const Files& FilesNow() const { return files.Files(); }
    // The store itself is not a member, so that a test can put files in place before constructing
    // one.
    engine::MemoryDataDirectory files;
};

TEST_F(StorageTest, AFreshInstallationReadsDefaultsAndWritesNothingUntilTheFirstWrite) {
    Storage storage(files);
    EXPECT_EQ(storage.GetValue(StorageIds::CurrentLevelNumber, 1), 1);
    EXPECT_EQ(storage.GetValue(StorageIds::SelectedCar, ""), "");
    // The type of the default selects the type that is read: the same key is read as text on the
    // line above and as a StorageIds here.
    EXPECT_EQ(storage.GetValue(StorageIds::SelectedCar, StorageIds::Car01), StorageIds::Car01);
    EXPECT_EQ(storage.GetValue(StorageIds::Settings_, "MusicEnabled", true), true);
    EXPECT_EQ(storage.GetValue(StorageIds::Timer_, "TimerIdStartedAt3", DateTime()), DateTime());
    // Neither constructing the store nor reading with a default may create a file.
    EXPECT_THAT(FilesNow(), IsEmpty());

    storage.SetValue(StorageIds::Coins, 40);
    // The number is stored as a JSON string holding its JSON text, hence "40" in quotes. The files
    // come in name order because they are held in a std::map.
    EXPECT_THAT(FilesNow(), ElementsAre(Pair("bucketsList", "[\"default\"]"), Pair("default", "{\"Coins\":\"40\"}")));
}

TEST_F(StorageTest, FilesAreCompactJsonInFirstStoredOrderWithValuesAsJsonText) {
    Storage storage(files);
    storage.SetValue(StorageIds::CurrentLevelNumber, 3);
    storage.SetValue(StorageIds::Car01, 1);
    storage.SetValue(StorageIds::SelectedCar, "Car01");
    storage.SetValue(StorageIds::Coins, 40);
    storage.SetValue(StorageIds::CurrentLevelNumber, 4);  // keeps its place
    storage.SetValue(StorageIds::Settings_, "MusicEnabled", false);
    storage.SetValue(StorageIds::Timer_, "TimerIdDuration2", int64_t{600});
    // The fraction counts ten-millionths of a second: 5,000,000 of them are half a second, written
    // as ".5" without trailing zeros.
    storage.SetValue(StorageIds::Timer_, "TimerIdStartedAt2",
                     DateTime::FromParts(2026, 12, 23, 8, 36, 0, 5'000'000, DateTimeKind::Utc).value());
    // The full key given as text reaches the same bucket as Settings_ with a sub-id, so Volume
    // joins MusicEnabled in one file.
    storage.SetValue("Settings.Volume", 0.8f);

    // Two orders meet here. The files are sorted by name, with capitals before small letters,
    // while ids inside a file and names in the list stay in the order they were first stored. Text
    // is encoded twice, as a JSON string within a JSON string, which is why Car01 carries escaped
    // quotes.
    EXPECT_THAT(FilesNow(),
                ElementsAre(Pair("Settings", R"({"MusicEnabled":"false","Volume":"0.8"})"),
                            Pair("Timer", R"({"TimerIdDuration2":"600","TimerIdStartedAt2":"\"2026-12-23T08:36:00.5Z\""})"),
                            Pair("bucketsList", R"(["default","Settings","Timer"])"),
                            Pair("default", R"({"CurrentLevelNumber":"4","Car01":"1","SelectedCar":"\"Car01\"","Coins":"40"})")));
}

TEST_F(StorageTest, FilesOfThisFormatLoadUnchanged) {
    files.Write("bucketsList", R"(["default","Settings"])");
    files.Write("default", R"({"CurrentLevelNumber":"3","Car01":"1","SelectedCar":"\"Car01\"","Coins":"40"})");
    // Name is decoded in two steps: the file's JSON string gives "Ada \"A\"" with its outer
    // quotes, and decoding that text as JSON gives Ada "A".
    files.Write("Settings", R"({"HapticEnabled":"false","Name":"\"Ada \\\"A\\\"\""})");
    // The capture starts before the store is constructed, so a complaint made while loading would
    // be seen too.
    engine::LogCapture log;
    Storage storage(files);

    EXPECT_EQ(storage.GetValue(StorageIds::CurrentLevelNumber, 1), 3);
    EXPECT_EQ(storage.GetValue(StorageIds::Car01, 0), 1);
    EXPECT_EQ(storage.GetValue(StorageIds::SelectedCar, StorageIds::Car05), StorageIds::Car01);
    EXPECT_EQ(storage.GetValue(StorageIds::Settings_, "HapticEnabled", true), false);
    EXPECT_EQ(storage.GetValue(StorageIds::Settings_, "Name", ""), "Ada \"A\"");
    EXPECT_THAT(log.Lines(), IsEmpty());

    // Rewriting the same values gives the same bytes.
    const Files before = FilesNow();
    // This write rewrites "default" although the value is the same; "Settings" has no write in
    // this test, so it is saved by name.
    storage.SetValue(StorageIds::Coins, 40);
    storage.Save("Settings");
    EXPECT_EQ(FilesNow(), before);
}

TEST_F(StorageTest, RestartReadsTheLastValuesWrittenOnDisk) {
    testing::TemporaryFolder folder;
    // A local time with an offset of 60 minutes and a fraction of 0.123 seconds, so the comparison
    // after the restart covers more than a plain UTC time.
    const DateTime started = DateTime::FromParts(2026, 12, 23, 9, 36, 0, 1'230'000, DateTimeKind::Local, 60).value();
    {
        // The inner scope ends the first store and its directory object before the second pair
        // opens the same folder, so the values can only come from disk.
        engine::DiskDataDirectory disk(folder.Path());
        Storage storage(disk);
        storage.SetValue(StorageIds::CurrentLevelNumber, 7);
        storage.SetValue(StorageIds::CurrentLevelNumber, 8);
        storage.SetValue(StorageIds::SelectedCar, "Car05");
        storage.SetValue(StorageIds::Settings_, "SfxEnabled", false);
        storage.SetValue(StorageIds::Timer_, "TimerIdStartedAt1", started);
        // 2 to the power of 40 does not fit in 32 bits, so a duration cut to an int would fail the
        // check below.
        storage.SetValue(StorageIds::Timer_, "TimerIdDuration1", int64_t{1} << 40);
        // "default.Speed" and "Speed" name the same value, which is read back by the short key.
        // 12.75 is exact in binary, so the comparison needs no tolerance.
        storage.SetValue("default.Speed", 12.75f);
    }
    engine::DiskDataDirectory disk(folder.Path());
    engine::LogCapture log;
    Storage storage(disk);
    EXPECT_EQ(storage.GetValue(StorageIds::CurrentLevelNumber, 1), 8);
    EXPECT_EQ(storage.GetValue(StorageIds::SelectedCar, StorageIds::Car01), StorageIds::Car05);
    EXPECT_EQ(storage.GetValue(StorageIds::SelectedCar, ""), "Car05");
    EXPECT_EQ(storage.GetValue(StorageIds::Settings_, "SfxEnabled", true), false);
    EXPECT_EQ(storage.GetValue(StorageIds::Timer_, "TimerIdStartedAt1", DateTime()), started);
    EXPECT_EQ(storage.GetValue(StorageIds::Timer_, "TimerIdDuration1", int64_t{0}), int64_t{1} << 40);
    EXPECT_EQ(storage.GetValue("Speed", 0.0f), 12.75f);
    EXPECT_THAT(storage.BucketsList(), ElementsAre("default", "Settings", "Timer"));
    EXPECT_THAT(log.Lines(), IsEmpty());
}

TEST_F(StorageTest, AStoredTextOfAnotherTypeGivesTheDefaultAndNamesTheKey) {
    Storage storage(files);
    // Any valid text can be stored here; whether it names a StorageIds is decided only when it is
    // read as one.
    storage.SetValue(StorageIds::SelectedCar, "Car99");
    storage.SetValue(StorageIds::Coins, "lots");
    engine::LogCapture log;
    EXPECT_EQ(storage.GetValue(StorageIds::SelectedCar, StorageIds::Car01), StorageIds::Car01);
    EXPECT_EQ(storage.GetValue(StorageIds::Coins, 5), 5);
    // A failed read does not discard the stored text, which can still be read as a string.
    EXPECT_EQ(storage.GetValue(StorageIds::Coins, ""), "lots");
    // The message quotes the stored JSON text, which has quotes of its own, so those appear
    // escaped inside the outer pair.
    EXPECT_THAT(log.Errors(),
                ElementsAre(R"(Storage: the stored value of "SelectedCar" is not a valid StorageIds ("\"Car99\""); using the default)",
                            R"(Storage: the stored value of "Coins" is not a valid int32 ("\"lots\""); using the default)"));
}

TEST_F(StorageTest, RefusedValuesLeaveTheStoredOneAlone) {
    Storage storage(files);
    storage.SetValue("Settings.Volume", 0.5f);
    storage.SetValue(StorageIds::SelectedCar, "Car02");
    const Files before = FilesNow();
    engine::LogCapture log;
    // JSON has no number for NaN, so the write is refused and 0.5 stays.
    storage.SetValue("Settings.Volume", std::numeric_limits<float>::quiet_NaN());
    storage.SetValue(StorageIds::SelectedCar, "Car\xff");
    // The byte 0xff on the line above never occurs in UTF-8, and 0xc0 0xaf is an overlong form
    // that UTF-8 forbids. Here it is the key that is refused, not the value.
    storage.SetValue("Bad\xc0\xaf.x", 1);
    EXPECT_EQ(storage.GetValue("Settings.Volume", 1.0f), 0.5f);
    EXPECT_EQ(storage.GetValue(StorageIds::SelectedCar, ""), "Car02");
    EXPECT_EQ(FilesNow(), before);
    // An assertion, because the lines below index the list and must not run past its end.
    ASSERT_EQ(log.Errors().size(), 3u);
    EXPECT_THAT(log.Errors()[0], HasSubstr("\"Settings.Volume\" cannot hold nan"));
    EXPECT_THAT(log.Errors()[1], HasSubstr("the text for \"SelectedCar\" is not valid UTF-8"));
    EXPECT_THAT(log.Errors()[2], HasSubstr("is not valid UTF-8; not stored"));
}

// --- Change handlers -----------------------------------------------------------------------

struct Watcher {
    void Changed() { ++calls; }
    // Adds two where Changed adds one, so the sum shows which handlers ran.
    void Twice() { calls += 2; }
    void Throw() {
        // Adding a handler also calls it, so it must stay unarmed until it has been added;
        // otherwise the add itself would throw.
        if (armed) throw std::runtime_error("handler failed");
    }
    int calls = 0;
    bool armed = false;
};

TEST_F(StorageTest, AddingAHandlerCallsTheKeysHandlersAtOnce) {
    Storage storage(files);
    Watcher first, second;
    // The handler runs on being added although nothing is stored, which lets a listener show its
    // first state without a separate read.
    storage.AddOnValueChangedAction(StorageIds::Coins, engine::Handler::Of<&Watcher::Changed>(&first));
    EXPECT_EQ(first.calls, 1);
    storage.AddOnValueChangedAction(StorageIds::Coins, engine::Handler::Of<&Watcher::Changed>(&second));
    // Adding the second handler ran the first one again, since an add calls the handlers the key
    // has by then and not just the new one.
    EXPECT_EQ(first.calls, 2);
    EXPECT_EQ(second.calls, 1);
    EXPECT_THAT(FilesNow(), IsEmpty());
}

TEST_F(StorageTest, HandlersRunOnChangesOnlyWhileEveryWriteRewritesTheFile) {
    testing::FlakyDataDirectory flaky;
    Storage storage(flaky);
    Watcher watcher;
    storage.AddOnValueChangedAction(StorageIds::Coins, engine::Handler::Of<&Watcher::Changed>(&watcher));
    // Clears the call made by adding the handler, so that the counts below come from writes alone.
    watcher.calls = 0;

    storage.SetValue(StorageIds::Coins, 10);  // new bucket: list and bucket
    EXPECT_EQ(flaky.writes, 2);
    // An equal value still rewrites the bucket's file, the third write, but is no change for the
    // handlers. The list is not written again because the bucket is already in it.
    storage.SetValue(StorageIds::Coins, 10);
    EXPECT_EQ(flaky.writes, 3);
    EXPECT_EQ(watcher.calls, 1);
    storage.SetValue(StorageIds::Coins, 11);
    EXPECT_EQ(watcher.calls, 2);
    storage.GetValue(StorageIds::Coins, 0);
    storage.DeleteValue(StorageIds::Coins);  // neither reads nor deletions call handlers
    EXPECT_EQ(watcher.calls, 2);
}

TEST_F(StorageTest, HandlersAreMatchedByTheKeyStringAsComposed) {
    Storage storage(files);
    Watcher prefix, haptic;
    // Without a sub-id this handler belongs to the key "Settings." itself; it does not watch the
    // other keys of that bucket.
    storage.AddOnValueChangedAction(StorageIds::Settings_, engine::Handler::Of<&Watcher::Changed>(&prefix));
    storage.AddOnValueChangedAction(StorageIds::Settings_, "HapticEnabled",
                                    engine::Handler::Of<&Watcher::Changed>(&haptic));
    prefix.calls = haptic.calls = 0;

    storage.SetValue(StorageIds::Settings_, "HapticEnabled", false);
    EXPECT_EQ(prefix.calls, 0);
    EXPECT_EQ(haptic.calls, 1);
    storage.SetValue(StorageIds::Settings_, true);  // key "Settings.": id "Settings" of "default"
    EXPECT_EQ(prefix.calls, 1);
    // The handler lookup uses the composed string, but storage uses the split key, so "Settings."
    // and "default.Settings" share one value.
    EXPECT_EQ(storage.GetValue("default.Settings", false), true);
}

TEST_F(StorageTest, RemovingAHandlerTakesTheLastEqualOne) {
    Storage storage(files);
    Watcher watcher;
    const auto changed = engine::Handler::Of<&Watcher::Changed>(&watcher);
    const auto twice = engine::Handler::Of<&Watcher::Twice>(&watcher);
    storage.AddOnValueChangedAction(StorageIds::Car01, 3, changed);
    storage.AddOnValueChangedAction(StorageIds::Car01, 3, twice);
    storage.AddOnValueChangedAction(StorageIds::Car01, 3, changed);
    // Handlers are equal when method and object match. Of changed, twice, changed this removes a
    // single entry.
    storage.RemoveOnValueChangedAction(StorageIds::Car01, 3, changed);
    storage.RemoveOnValueChangedAction(StorageIds::Coins, changed);  // a key without handlers
    watcher.calls = 0;
    storage.SetValue(StorageIds::Car01, 3, 1);
    // One Changed and one Twice remain, 1 + 2 = 3. Removing nothing would give 4, and removing
    // both equal handlers would give 2.
    EXPECT_EQ(watcher.calls, 3);
}

TEST_F(StorageTest, AThrowingHandlerKeepsTheValueInMemoryButSkipsTheFile) {
    Storage storage(files);
    storage.SetValue(StorageIds::Coins, 1);
    Watcher watcher;
    storage.AddOnValueChangedAction(StorageIds::Coins, engine::Handler::Of<&Watcher::Changed>(&watcher));
    storage.AddOnValueChangedAction(StorageIds::Multiplier, engine::Handler::Of<&Watcher::Throw>(&watcher));
    watcher.armed = true;
    // The value is set in memory first, then the handlers run, then the file is written. An
    // exception from a handler passes through to the caller and ends the write between the last
    // two steps.
    EXPECT_THROW(storage.SetValue(StorageIds::Multiplier, 3), std::runtime_error);

    EXPECT_EQ(storage.GetValue(StorageIds::Multiplier, 0), 3);
    // The file still holds only the earlier write; Multiplier is not in it although memory has 3.
    EXPECT_EQ(files.Files().at("default"), R"({"Coins":"1"})");
}

// --- Removing ------------------------------------------------------------------------------

TEST_F(StorageTest, RemovingTheLastValueOfABucketDeletesItsFileAndListEntry) {
    Storage storage(files);
    storage.SetValue(StorageIds::Coins, 40);
    storage.SetValue(StorageIds::Multiplier, 2);
    storage.SetValue(StorageIds::Settings_, "MusicEnabled", true);

    storage.DeleteValue(StorageIds::Coins);  // the file keeps it until the next write there
    EXPECT_EQ(storage.GetValue(StorageIds::Coins, 0), 0);
    EXPECT_EQ(files.Files().at("default"), R"({"Coins":"40","Multiplier":"2"})");
    storage.DeleteValue(StorageIds::Car01);  // not there: nothing
    storage.DeleteValue(StorageIds::Timer_, "TimerIdDuration1");  // no such bucket: nothing

    // This was the bucket's last value, so its file goes at once, and with it the 40 that the
    // earlier deletion had left there.
    storage.DeleteValue(StorageIds::Multiplier);
    EXPECT_THAT(FilesNow(), ElementsAre(Pair("Settings", R"({"MusicEnabled":"true"})"),
                                        Pair("bucketsList", R"(["Settings"])")));
}

TEST_F(StorageTest, DeletingBucketsKeepsMemoryOnlyValuesAndHandlers) {
    Storage storage(files);
    storage.SetValue(StorageIds::Coins, 40);
    storage.SetValue(StorageIds::Settings_, "MusicEnabled", true);
    storage.SetValue(StorageIds::Timer_, "TimerIdDuration1", int64_t{5});
    // The key starts with its only point and has no bucket name, so the value has no file and
    // lives in memory.
    storage.SetValue(".Session", 3);
    Watcher watcher;
    storage.AddOnValueChangedAction(StorageIds::Coins, engine::Handler::Of<&Watcher::Changed>(&watcher));
    watcher.calls = 0;

    storage.DeleteBucket("Timer");
    EXPECT_THAT(storage.BucketsList(), ElementsAre("default", "Settings"));
    EXPECT_FALSE(files.Exists("Timer"));

    storage.DeleteStorage();
    // The list file itself remains, holding an empty list.
    EXPECT_THAT(FilesNow(), ElementsAre(Pair("bucketsList", "[]")));
    EXPECT_EQ(storage.GetValue(StorageIds::Coins, 0), 0);
    // Deleting the storage removes the listed buckets, and the value without a bucket is not among
    // them.
    EXPECT_EQ(storage.GetValue(".Session", 0), 3);
    EXPECT_EQ(watcher.calls, 0);
    // The handler was not called for the deletion but is still registered, so storing 1 where
    // nothing is left counts as a change.
    storage.SetValue(StorageIds::Coins, 1);
    EXPECT_EQ(watcher.calls, 1);
}

// --- Keys that never reach the disk --------------------------------------------------------

TEST_F(StorageTest, KeysWhoseBucketCannotBeAFileStayInMemory) {
    // A file that does not belong to the store; it has to come through the whole test byte for
    // byte.
    files.Write("preferences.json", R"({"volume":{"float":0.8}})");
    Storage storage(files);
    // The part before the last point would become a file name. That gives none for ".x", "." for
    // "..x", ".." for "...x", names with path separators such as "a/b", and names taken by other
    // files, such as "bucketsList" and "preferences.json".
    const char* keys[] = {".x", "bucketsList.x", "..x", "...x", "a/b.x", "..\\..\\x.y", "../x.y",
                          "preferences.json.x", ".default.tmp-1-2.x", "default.damaged-20261223T083600Z.x"};
    for (const char* key : keys) {
        // A new capture for each key, so that exactly one error can be expected for its first
        // write.
        engine::LogCapture log;
        storage.SetValue(key, 5);
        EXPECT_EQ(storage.GetValue(key, 0), 5) << key;
        ASSERT_EQ(log.Errors().size(), 1u) << key;
        EXPECT_THAT(log.Errors()[0], HasSubstr("the value is kept in memory only and will not be saved")) << key;
        storage.RemoveValue(key);
        EXPECT_EQ(storage.GetValue(key, 0), 0) << key;
        // Stores the value again, so the checks after the loop run with such values in memory and
        // not with an empty store.
        storage.SetValue(key, 6);
    }
    // A bucket of this name exists in memory, and deleting it must not touch a file.
    storage.DeleteBucket("bucketsList");
    EXPECT_THAT(FilesNow(), ElementsAre(Pair("preferences.json", R"({"volume":{"float":0.8}})")));
    EXPECT_TRUE(storage.BucketsList().empty());
}

TEST_F(StorageTest, AFailedWriteIsLoggedAndTheValueKept) {
    testing::FlakyDataDirectory flaky;
    Storage storage(flaky);
    flaky.failWrites = true;
    engine::LogCapture log;
    storage.SetValue(StorageIds::Coins, 40);
    EXPECT_EQ(storage.GetValue(StorageIds::Coins, 0), 40);
    // Both writes are tried, the list first, and a failure of the list does not stop the attempt
    // to write the bucket.
    EXPECT_THAT(log.Errors(),
                ElementsAre("Storage: could not save the bucket list: cannot write bucketsList: Input/output error",
                            "Storage: could not save bucket \"default\"; the change is kept in memory only: "
                            "cannot write default: Input/output error"));

    flaky.failWrites = false;
    storage.SetValue(StorageIds::Multiplier, 2);
    // A save writes the whole bucket, so the next successful one also brings the 40 that could not
    // be written before.
    EXPECT_EQ(flaky.files.Files().at("default"), R"({"Coins":"40","Multiplier":"2"})");
}

}  // namespace
}  // namespace toolkit

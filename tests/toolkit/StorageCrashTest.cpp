// A writer killed at random moments while saving never leaves a save that fails to load,
// nor one that has gone back to older values.
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/DataDirectory.h"
#include "engine/core/Log.h"
#include "tests/toolkit/ToolkitTestSupport.h"
#include "toolkit/Storage.h"

namespace toolkit {
namespace {

using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

// The order counts: the buckets are created in it, BucketsList is compared with it, and lastSeen
// is indexed by it.
const std::vector<std::string> Buckets = {"default", "Settings", "Timer", "Garage"};
constexpr int FillerIds = 16;  // each bucket a realistic size

// The part of a key before the dot picks the bucket, and the rest is the name inside it.
std::string CounterKey(const std::string& bucket) { return bucket + ".Counter"; }
std::string FillerKey(const std::string& bucket, int i) { return bucket + ".Filler" + std::to_string(i); }
// The quotes have to be escaped in the stored text, and the number makes an entry that ended up
// under the wrong key show.
std::string FillerText(int i) { return "value \"" + std::to_string(i) + "\" with some length to it"; }

// The child: loads the saves, says it is ready, then bumps every bucket's counter for ever.
[[noreturn]] void RunWriter(const std::string& path, int readyPipe) {
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    // Keeps the child's log out of the test's output.
    engine::Log::SetQuiet(true);
    engine::DiskDataDirectory disk(path);
    Storage storage(disk);
    const char ready = 'r';
    // Sent only once the storage has loaded, so the parent's random delay is measured from a
    // writer about to save. _exit leaves without running the exit handlers and static destructors
    // inherited from the test process.
    if (::write(readyPipe, &ready, 1) != 1) ::_exit(2);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);  // never outlive the test
    // Counters only ever rise, by one a pass, which lets the parent recognise an older save by a
    // smaller number.
    while (std::chrono::steady_clock::now() < deadline)
        for (const std::string& bucket : Buckets)
            storage.SetValue(CounterKey(bucket), storage.GetValue(CounterKey(bucket), int64_t{0}) + 1);
    ::_exit(0);
}

// Each round forks a writer on the same folder, waits until it has loaded, kills it after a random
// delay and then opens the folder as a fresh start would. The saves carry over from round to
// round, so damage left by one kill would also be met by the next writer.
TEST(StorageCrashSafety, AWriterKilledAtRandomMomentsNeverLeavesABrokenBucket) {
    testing::TemporaryFolder folder;
    ASSERT_FALSE(folder.Path().empty());
    {
        // The block ends this storage before the first fork. From then on the folder holds all
        // four buckets, complete with fillers and a counter of 0.
        engine::DiskDataDirectory disk(folder.Path());
        Storage storage(disk);
        for (const std::string& bucket : Buckets) {
            for (int i = 0; i < FillerIds; ++i) storage.SetValue(FillerKey(bucket, i), FillerText(i));
            storage.SetValue(CounterKey(bucket), int64_t{0});
        }
    }

    constexpr int Kills = 520;
    std::mt19937 random(20261223);  // fixed, so every run kills at the same offsets
    std::uniform_int_distribution<int> delayMicroseconds(0, 4000);
    std::vector<int64_t> lastSeen(Buckets.size(), 0);
    int killsAfterProgress = 0;

    for (int kill = 0; kill < Kills; ++kill) {
        int ready[2];
        ASSERT_EQ(::pipe(ready), 0);
        const pid_t writer = ::fork();
        ASSERT_GE(writer, 0);
        if (writer == 0) {
            ::close(ready[0]);
            // Does not return, so the child never runs on into the parent's half of the loop.
            RunWriter(folder.Path(), ready[1]);
        }
        ::close(ready[1]);
        char byte = 0;
        // Blocks until the writer is ready. The parent has closed its own writing end, so a writer
        // that dies early makes read return 0 instead of hanging the test.
        ASSERT_EQ(::read(ready[0], &byte, 1), 1) << "the writer died before it was ready";
        ::close(ready[0]);
        std::this_thread::sleep_for(std::chrono::microseconds(delayMicroseconds(random)));
        ::kill(writer, SIGKILL);
        int status = 0;
        // Waiting makes sure the writer is gone before its files are read, and leaves no zombie
        // behind after each round.
        ASSERT_EQ(::waitpid(writer, &status, 0), writer);
        // Tells the kill from a writer that reached its deadline or could not write to the pipe,
        // both of which end in _exit.
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer ended by itself";

        engine::DiskDataDirectory disk(folder.Path());
        // Has to exist before the storage, whose constructor is what loads the files and reports
        // damage.
        engine::LogCapture log;
        Storage storage(disk);
        ASSERT_THAT(log.Errors(), IsEmpty()) << "after kill " << kill;
        ASSERT_THAT(storage.BucketsList(), ElementsAreArray(Buckets)) << "after kill " << kill;
        bool progressed = false;
        for (size_t b = 0; b < Buckets.size(); ++b) {
            // A lost counter reads as -1, which is below the starting 0 and so fails the next
            // check.
            const int64_t counter = storage.GetValue(CounterKey(Buckets[b]), int64_t{-1});
            // An equal value is fine, since the kill may have come before a save was finished.
            // After 41 was seen, 41 or 42 passes and 40 fails.
            ASSERT_GE(counter, lastSeen[b]) << Buckets[b] << " went back after kill " << kill;
            progressed = progressed || counter > lastSeen[b];
            lastSeen[b] = counter;
            for (int i = 0; i < FillerIds; ++i)
                ASSERT_EQ(storage.GetValue(FillerKey(Buckets[b], i), ""), FillerText(i)) << "after kill " << kill;
        }
        // Counts a round once, however many buckets moved on.
        killsAfterProgress += progressed ? 1 : 0;
    }
    // Not a timing check: it shows the kills landed while saves were under way.
    RecordProperty("killsAfterProgress", killsAfterProgress);
    std::printf("%d kills, %d of them after the writer had saved something; last counters %lld %lld %lld %lld\n", Kills,
                killsAfterProgress, static_cast<long long>(lastSeen[0]), static_cast<long long>(lastSeen[1]),
                static_cast<long long>(lastSeen[2]), static_cast<long long>(lastSeen[3]));
}

}  // namespace
}  // namespace toolkit

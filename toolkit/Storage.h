// Storage: the player's progress and settings, the game's only persistent state.
//
// A key ("Coins", "Settings.MusicEnabled", "Timer.TimerIdDuration3") splits at its last
// point into a bucket and an id (GetBucketAndId; no point means bucket "default"). Each
// bucket is one file in the data directory named exactly as the bucket, rewritten whole on
// every write to it: a compact JSON object, members in the order their ids were first
// stored, each value a JSON string holding the value's stored text (SerializationWrapper),
// e.g. {"CurrentLevelNumber":"3","SelectedCar":"\"Car01\""}. The file "bucketsList" is a
// compact JSON array of the bucket names in order of creation, e.g. ["default","Settings"].
// Files are replaced atomically by the data directory, so a crash leaves the old or the new
// file. After loading, memory is the truth; every write goes to disk at once, synchronously.
//
// What never reaches the disk (the value is kept in memory for this run, and an error is
// logged on every write): keys without a bucket (".x"), and buckets whose name cannot be a
// bucket file: "bucketsList", "preferences.json", empty, "." or "..", names with '/', '\\' or
// NUL, the data directory's temporary names (".*.tmp-*") and names containing ".damaged-".
// Keys or texts that are not valid UTF-8, and non-finite floats, are refused and logged.
//
// Loading (once, at construction) never stops the game and never destroys a file:
//  - "bucketsList" unreadable, empty, not JSON or not an array of strings: logged, moved
//    aside as "bucketsList.damaged-<UTC time, e.g. 20261223T083600Z>" and the list starts
//    empty. Entries that are not bucket file names, or repeats, are logged and skipped.
//  - a listed bucket whose file is missing (a kill between the list's write and the bucket's
//    first one): logged once, and the bucket is dropped from the list, which is rewritten.
//  - a listed bucket whose file is unreadable, empty, not JSON, not an object or has a
//    member that is not a string: logged, moved aside as "<bucket>.damaged-<UTC time>", and
//    the bucket starts empty. If it can be neither moved nor copied aside, the bucket is not
//    saved during this run, so its file is never overwritten.
//  - then every file in the directory that reads as a bucket but is not listed (the list
//    was damaged or lost) is loaded, logged and added to the list, and the list rewritten.
//    When the list was damaged or missing, a file of one of the game's own buckets
//    ("default", "Settings", "Timer") that does not read as a bucket is damaged like a listed
//    one: logged and set aside. Other files that do not read as buckets are left as they
//    are; if one has the name of a bucket created later, it is moved aside
//    (".damaged-<UTC time>") before that bucket's first write.
// DeleteBucket deletes only a file this run has read or written: never a damaged file that
// could not be set aside, nor one that was never read as a bucket.
// A file that cannot be written is logged; the value stays in memory.
//
// A save that cannot be read is not damaged (UnusableFiles): a file without permission to
// read, one larger than any save (DataDirectory::MaxReadBytes), or a folder, FIFO or device
// where "bucketsList", "preferences.json", a game bucket or a listed bucket belongs. The game
// refuses to start over one (the app asks first); a storage loaded over one anyway touches
// nothing in the folder during its run: every value is kept in memory only.
//
// Changes between BeginChanges and EndChanges (StorageBatch) reach the disk together at the
// end: one atomic write per bucket they touched, then the list, so a race's outcome (the next
// level and the coins it paid) is never saved in part.
#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/DamagedFile.h"
#include "engine/core/DataDirectory.h"
#include "engine/core/Handler.h"
#include "toolkit/BucketAndId.h"
#include "toolkit/StorageInterface.h"

namespace toolkit {

class Storage final : public StorageInterface {
public:
    static constexpr std::string_view BucketsListFileName = "bucketsList";
    static constexpr std::string_view DefaultBucket = "default";
    static constexpr std::string_view DamagedMark = engine::DamagedMark;

    // Loads every bucket from `directory`, which must outlive the storage.
    explicit Storage(engine::DataDirectory& directory);
    // The same, owning the directory.
    explicit Storage(std::unique_ptr<engine::DataDirectory> directory);

    using StorageInterface::AddOnValueChangedAction;
    using StorageInterface::GetValue;
    using StorageInterface::RemoveOnValueChangedAction;
    using StorageInterface::SetValue;

    // The same operations on a raw key.
    template <class T>
        requires StorableValue<StoredType<T>>
    void SetValue(std::string_view bucketAndValueIds, const T& value) {
        SetValueOfKey(bucketAndValueIds, StoredType<T>(value));
    }
    template <class T>
        requires StorableValue<StoredType<T>>
    StoredType<T> GetValue(std::string_view bucketAndValueIds, const T& defaultValue) const {
        return GetValueOfKey(bucketAndValueIds, StoredType<T>(defaultValue));
    }
    void RemoveValue(std::string_view bucketAndValueIds) { RemoveKey(bucketAndValueIds); }
    void AddOnValueChangedAction(std::string_view storageValueId, const engine::Handler& onStorageValueChanged) {
        AddKeyAction(storageValueId, onStorageValueChanged);
    }
    void RemoveOnValueChangedAction(std::string_view storageValueId, const engine::Handler& onStorageValueChanged) {
        RemoveKeyAction(storageValueId, onStorageValueChanged);
    }

    // Rewrites one bucket's file from memory.
    void Save(std::string_view bucket);
    // Deletes the bucket's file and forgets the bucket; rewrites "bucketsList".
    void DeleteBucket(std::string_view bucket);
    void DeleteStorage() override;
    void BeginChanges() override;
    void EndChanges() override;

    // One line for each save file in `directory` that the storage could not use without losing
    // what it holds, naming the file and the cause; empty when all can be used.
    static std::vector<std::string> UnusableFiles(const engine::DataDirectory& directory);

    static BucketAndId GetBucketAndId(std::string_view key);
    static bool IsSavableBucketName(std::string_view bucket);

    const std::vector<std::string>& BucketsList() const { return bucketsList; }

protected:
    void SetStoredText(std::string_view key, std::string text) override;
    const std::string* FindStoredText(std::string_view key) const override;
    void RemoveKey(std::string_view key) override;
    void AddKeyAction(std::string_view key, const engine::Handler& action) override;
    void RemoveKeyAction(std::string_view key, const engine::Handler& action) override;

private:
    // Ids and stored texts in the order the ids were first stored. Buckets are small (the
    // "default" bucket holds at most 67 ids), so a linear search is the fastest map.
    using BucketData = std::vector<std::pair<std::string, std::string>>;
    using BucketMap = std::map<std::string, BucketData, std::less<>>;

    void Load();
    // False when there is no intact list (missing or damaged); `changed` when it must be rewritten.
    bool LoadBucketsList(bool& changed);
    // False when the bucket was dropped from the list (its file is missing).
    bool LoadBucket(const std::string& bucket);
    // True when a bucket was added to the list.
    bool AdoptUnlistedBuckets(bool listIntact);
    // "default" and the buckets of the prefix keys ("Settings", "Timer").
    static std::vector<std::string> GameBuckets();
    static bool IsGameBucket(std::string_view name);
    // Moves a damaged file aside (or copies `text` aside when it cannot be moved); false when
    // neither worked, so the original must not be overwritten. Logs `what` and the outcome.
    bool MoveAside(std::string_view name, const std::string* text, const std::string& what,
                   std::string_view consequence);

    BucketData& OpenBucket(const std::string& bucket);
    void ForgetBucket(std::string_view bucket);
    void WriteBucket(std::string_view bucket);
    void WriteBucketsList();
    void CallHandlers(std::string_view key);
    std::string PathOf(std::string_view name) const;

    std::unique_ptr<engine::DataDirectory> ownedDirectory;
    engine::DataDirectory& directory;

    std::string bucketsFileName;
    std::vector<std::string> bucketsList;
    BucketMap bucketsData;
    BucketData tmpData;                 // keys without a bucket; never written
    BucketMap memoryOnlyBuckets;        // buckets whose names cannot be files; never written
    std::set<std::string, std::less<>> unsavedBuckets;  // damaged files that could not be set aside
    bool touchNothing = false;                          // the folder holds a save that cannot be read
    int batchDepth = 0;
    std::vector<std::string> pendingBuckets;            // written when the batch ends, in this order
    bool listPending = false;
    std::map<std::string, engine::HandlerList, std::less<>> actions;
};

}  // namespace toolkit

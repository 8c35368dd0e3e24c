#include "toolkit/Storage.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/core/DamagedFile.h"
#include "engine/core/Log.h"
#include "engine/core/Preferences.h"
#include "engine/core/Text.h"
#include "toolkit/SerializationWrapper.h"
#include "toolkit/StorageValues.h"

namespace toolkit {

using engine::IsValidUtf8;
using engine::QuotedText;
namespace {

using BucketData = std::vector<std::pair<std::string, std::string>>;

// A linear scan: a bucket is a list of pairs that keeps its ids in the order they were added, and
// its file is written in that order.
auto FindId(BucketData& data, std::string_view id) {
    return std::find_if(data.begin(), data.end(), [&](const auto& entry) { return entry.first == id; });
}
auto FindId(const BucketData& data, std::string_view id) {
    return std::find_if(data.begin(), data.end(), [&](const auto& entry) { return entry.first == id; });
}

// Stores `text` under `id`; true when that changed the stored text.
bool Store(BucketData& data, std::string_view id, std::string text) {
    const auto found = FindId(data, id);
    if (found == data.end()) {
        data.emplace_back(std::string(id), std::move(text));
        return true;
    }
    // Storing 5 over 5 ends here with false, and SetStoredText then calls no handlers.
    if (found->second == text) return false;
    found->second = std::move(text);
    return true;
}

// Reads a bucket file. Empty result when it is well formed, else what is wrong with it.
std::string ParseBucket(const std::string& text, BucketData& data) {
    if (text.empty()) return "the file is empty";
    nlohmann::ordered_json json;
    try {
        json = nlohmann::ordered_json::parse(text);
    } catch (const nlohmann::json::exception& error) {
        return std::string("not valid JSON: ") + error.what();
    }
    if (!json.is_object()) return "not a JSON object";
    data.clear();
    data.reserve(json.size());
    for (const auto& [id, value] : json.items()) {
        // A failure here leaves the members read so far in data, so callers may use data only when
        // the result is empty.
        if (!value.is_string()) return "member " + QuotedText(id) + " is not a string";
        data.emplace_back(id, value.get<std::string>());
    }
    return {};
}

// Each stored text is written as a JSON string even when it is itself JSON: the number 5 becomes
// "5", and ParseBucket insists on strings when reading it back.
std::string WriteBucketText(const BucketData& data) {
    // One document, dumped once: far cheaper than escaping each string on its own.
    nlohmann::ordered_json::object_t members;
    // The object_t of ordered_json is a vector of pairs underneath, so the appends below skip the
    // search for an equal id that its own emplace makes, which would take quadratic time on a
    // large bucket.
    members.reserve(data.size());
    for (const auto& [id, stored] : data) members.emplace_back(id, stored);  // ids are unique already
    return nlohmann::ordered_json(std::move(members)).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace

Storage::Storage(engine::DataDirectory& directory) : directory(directory) { Load(); }

// Members are initialised in the order they are declared, so ownedDirectory has to be declared
// before the reference directory, which is bound to what it owns.
Storage::Storage(std::unique_ptr<engine::DataDirectory> owned)
    : ownedDirectory(std::move(owned)), directory(*ownedDirectory) {
    Load();
}

// --- Keys ----------------------------------------------------------------------------------

BucketAndId Storage::GetBucketAndId(std::string_view key) {
    // The last point splits, so an earlier one stays in the bucket name: "A.B.Gold" is id Gold in
    // bucket A.B. "Gold" and "Gold." both mean id Gold in the default bucket, and ".Gold" has no
    // bucket at all.
    const size_t point = key.rfind('.');
    if (point == std::string_view::npos) return {std::string(DefaultBucket), std::string(key)};
    if (point == 0) return {std::nullopt, std::string(key.substr(1))};
    if (point == key.size() - 1) return {std::string(DefaultBucket), std::string(key.substr(0, point))};
    return {std::string(key.substr(0, point)), std::string(key.substr(point + 1))};
}

// A bucket's name is its file name, so it must not collide with the bucket list or the preferences
// file. Names containing DamagedMark are refused as well, which also keeps such files from being
// adopted as buckets at load.
bool Storage::IsSavableBucketName(std::string_view bucket) {
    return engine::DataDirectory::IsValidName(bucket) && bucket != BucketsListFileName &&
           bucket != engine::Preferences::FileName && bucket.find(DamagedMark) == std::string_view::npos;
}

std::string Storage::PathOf(std::string_view name) const { return directory.Describe() + "/" + std::string(name); }

// --- Values --------------------------------------------------------------------------------

void Storage::SetStoredText(std::string_view key, std::string text) {
    if (!IsValidUtf8(key)) {
        engine::Log::Error("Storage: key " + QuotedText(key) + " is not valid UTF-8; not stored");
        return;
    }
    const BucketAndId split = GetBucketAndId(key);
    BucketData* data = &tmpData;
    const bool savable = split.Bucket && IsSavableBucketName(*split.Bucket);
    if (!split.Bucket) {
        engine::Log::Error("Storage: key " + QuotedText(key) +
                           " names no bucket; the value is kept in memory only and will not be saved");
    } else if (!savable) {
        engine::Log::Error("Storage: key " + QuotedText(key) + " names bucket " + QuotedText(*split.Bucket) +
                           ", which cannot be a file; the value is kept in memory only and will not be saved");
        data = &memoryOnlyBuckets[*split.Bucket];
    } else {
        data = &OpenBucket(*split.Bucket);
    }

    if (Store(*data, split.Id, std::move(text))) CallHandlers(key);
    // Rewritten whether or not the value changed; a handler that threw skips this.
    if (savable) WriteBucket(*split.Bucket);
}

const std::string* Storage::FindStoredText(std::string_view key) const {
    const BucketAndId split = GetBucketAndId(key);
    const BucketData* data = &tmpData;
    if (split.Bucket) {
        const BucketMap& buckets = IsSavableBucketName(*split.Bucket) ? bucketsData : memoryOnlyBuckets;
        const auto bucket = buckets.find(*split.Bucket);
        if (bucket == buckets.end()) return nullptr;
        data = &bucket->second;
    }
    const auto found = FindId(*data, split.Id);
    return found == data->end() ? nullptr : &found->second;
}

void Storage::RemoveKey(std::string_view key) {
    const BucketAndId split = GetBucketAndId(key);
    if (!split.Bucket) {
        if (const auto found = FindId(tmpData, split.Id); found != tmpData.end()) tmpData.erase(found);
        return;
    }
    const bool savable = IsSavableBucketName(*split.Bucket);
    BucketMap& buckets = savable ? bucketsData : memoryOnlyBuckets;
    const auto bucket = buckets.find(*split.Bucket);
    if (bucket == buckets.end()) return;
    if (const auto found = FindId(bucket->second, split.Id); found != bucket->second.end())
        bucket->second.erase(found);
    if (!bucket->second.empty()) return;  // the file keeps the removed value until the next write
    if (savable)
        DeleteBucket(*split.Bucket);
    else
        buckets.erase(bucket);
}

// --- Change handlers -----------------------------------------------------------------------

void Storage::AddKeyAction(std::string_view key, const engine::Handler& action) {
    auto found = actions.find(key);
    if (found == actions.end()) found = actions.emplace(std::string(key), engine::HandlerList()).first;
    found->second.Add(action);
    // A new listener sees the current value at once; the older ones of the key hear it again.
    found->second.Invoke();
}

void Storage::RemoveKeyAction(std::string_view key, const engine::Handler& action) {
    if (const auto found = actions.find(key); found != actions.end()) found->second.RemoveLast(action);
}

void Storage::CallHandlers(std::string_view key) {
    // Entries are never erased and std::map nodes stay put, so the list outlives the call.
    if (const auto found = actions.find(key); found != actions.end()) found->second.Invoke();
}

// --- Buckets -------------------------------------------------------------------------------

Storage::BucketData& Storage::OpenBucket(const std::string& bucket) {
    if (const auto found = bucketsData.find(bucket); found != bucketsData.end()) return found->second;
    // A file that loading could not read as a bucket must not be overwritten unseen.
    if (directory.Exists(bucket)) {
        const std::string what = "Storage: " + PathOf(bucket) + " is in the way of new bucket " + QuotedText(bucket) +
                                 " and could not be read as a bucket at start-up";
        if (!MoveAside(bucket, nullptr, what, "the bucket starts empty")) unsavedBuckets.insert(bucket);
    }
    bucketsList.push_back(bucket);
    BucketData& data = bucketsData[bucket];
    WriteBucketsList();
    return data;
}

void Storage::BeginChanges() { ++batchDepth; }

void Storage::EndChanges() {
    if (batchDepth == 0 || --batchDepth > 0) return;
    // The buckets first: a bucket file the list does not name yet is found at the next start,
    // while a listed one that is missing would be dropped.
    const std::vector<std::string> buckets = std::move(pendingBuckets);
    pendingBuckets.clear();
    for (const std::string& bucket : buckets) WriteBucket(bucket);
    if (std::exchange(listPending, false)) WriteBucketsList();
}

void Storage::Save(std::string_view bucket) {
    if (bucketsData.contains(bucket)) WriteBucket(bucket);
}

void Storage::DeleteBucket(std::string_view bucket) {
    if (!IsSavableBucketName(bucket)) {
        if (const auto found = memoryOnlyBuckets.find(bucket); found != memoryOnlyBuckets.end())
            memoryOnlyBuckets.erase(found);
        return;
    }
    // Only a file this run has read (or written) is deleted: a damaged file that could not be
    // set aside, or one never read as a bucket, is the only copy of what it held.
    if (const auto unsaved = unsavedBuckets.find(bucket); unsaved != unsavedBuckets.end()) {
        unsavedBuckets.erase(unsaved);
    } else if (bucketsData.contains(bucket) && directory.Exists(bucket) && !touchNothing) {
        std::string error;
        if (!directory.Delete(bucket, &error)) engine::Log::Error("Storage: could not delete a bucket: " + error);
    }
    ForgetBucket(bucket);
    WriteBucketsList();
}

void Storage::DeleteStorage() {
    const std::vector<std::string> buckets = bucketsList;
    for (const std::string& bucket : buckets) DeleteBucket(bucket);
    memoryOnlyBuckets.clear();
}

void Storage::ForgetBucket(std::string_view bucket) {
    bucketsList.erase(std::remove(bucketsList.begin(), bucketsList.end(), bucket), bucketsList.end());
    if (const auto found = bucketsData.find(bucket); found != bucketsData.end()) bucketsData.erase(found);
}

void Storage::WriteBucket(std::string_view bucket) {
    if (batchDepth > 0) {
        if (std::find(pendingBuckets.begin(), pendingBuckets.end(), bucket) == pendingBuckets.end())
            pendingBuckets.emplace_back(bucket);
        return;
    }
    const auto found = bucketsData.find(bucket);
    if (found == bucketsData.end()) return;  // deleted by a change handler meanwhile
    if (touchNothing) {
        engine::Log::Error("Storage: bucket " + QuotedText(bucket) + " is not saved during this run: the data folder " +
                           directory.Describe() + " holds a save the game cannot read");
        return;
    }
    if (unsavedBuckets.contains(bucket)) {
        engine::Log::Error("Storage: bucket " + QuotedText(bucket) +
                           " is not saved during this run, because its damaged file could not be set aside");
        return;
    }
    std::string error;
    if (!directory.Write(bucket, WriteBucketText(found->second), &error))
        engine::Log::Error("Storage: could not save bucket " + QuotedText(bucket) +
                           "; the change is kept in memory only: " + error);
}

void Storage::WriteBucketsList() {
    if (batchDepth > 0) {
        listPending = true;
        return;
    }
    if (touchNothing) return;
    std::string text = "[";
    for (const std::string& bucket : bucketsList) {
        if (text.size() > 1) text += ',';
        text += serialization::WriteString(bucket);
    }
    text += ']';
    std::string error;
    if (!directory.Write(bucketsFileName, text, &error))
        engine::Log::Error("Storage: could not save the bucket list: " + error);
}

// --- Loading -------------------------------------------------------------------------------

std::vector<std::string> Storage::GameBuckets() {
    std::vector<std::string> names{std::string(DefaultBucket)};
    // The prefix keys ("Settings.", "Timer.") name the game's other buckets.
    for (size_t id = 0; id < engine::EnumTraits<StorageIds>::Count; ++id) {
        const std::string& key = StorageValues::GetValue(static_cast<StorageIds>(id));
        if (key.size() > 1 && key.back() == '.') names.push_back(key.substr(0, key.size() - 1));
    }
    return names;
}

std::vector<std::string> Storage::UnusableFiles(const engine::DataDirectory& directory) {
    std::vector<std::string> names{std::string(BucketsListFileName), std::string(engine::Preferences::FileName)};
    for (const std::string& bucket : GameBuckets()) names.push_back(bucket);
    // The buckets an intact list names; a damaged list is handled (set aside) at loading.
    std::string ignored;  // named below
    if (directory.Exists(BucketsListFileName))
        if (const std::optional<std::string> text = directory.Read(BucketsListFileName, &ignored)) {
            const nlohmann::json json = nlohmann::json::parse(*text, nullptr, false);
            if (json.is_array())
                for (const auto& entry : json)
                    if (entry.is_string() && IsSavableBucketName(entry.get<std::string>()))
                        names.push_back(entry.get<std::string>());
        }
    std::vector<std::string> problems;
    std::set<std::string, std::less<>> seen;
    for (const std::string& name : names) {
        if (!seen.insert(name).second) continue;
        if (const std::string what = directory.NotAFile(name); !what.empty()) {
            problems.push_back(directory.Describe() + "/" + name + " is " + what + ", where the save file " +
                               QuotedText(name) + " belongs");
            continue;
        }
        std::string error;
        if (directory.Exists(name) && !directory.Read(name, &error)) problems.push_back(error);
    }
    return problems;
}

void Storage::Load() {
    bucketsFileName = std::string(BucketsListFileName);
    // A save that cannot be read is not damaged: nothing in the folder is moved, rewritten or
    // deleted during this run, so that what it holds can still be had once it is readable.
    for (const std::string& problem : UnusableFiles(directory)) {
        engine::Log::Error("Storage: " + problem + "; the saves are left as they are and nothing is saved during this run");
        touchNothing = true;
    }
    bool listChanged = false;
    const bool listIntact = LoadBucketsList(listChanged);
    for (const std::string& bucket : std::vector<std::string>(bucketsList)) listChanged |= !LoadBucket(bucket);
    listChanged |= AdoptUnlistedBuckets(listIntact);
    if (listChanged) WriteBucketsList();
}

bool Storage::LoadBucketsList(bool& changed) {
    if (!directory.Exists(bucketsFileName)) return false;  // a new installation, or the list was lost
    const std::string path = PathOf(bucketsFileName);
    std::string error;
    const std::optional<std::string> text = directory.Read(bucketsFileName, &error);

    if (!text) return false;  // unusable, not damaged: UnusableFiles named it
    std::string problem;
    nlohmann::json json;
    if (text->empty()) {
        problem = "the file is empty";
    } else {
        try {
            json = nlohmann::json::parse(*text);
            if (!json.is_array()) problem = "not a JSON array";
            for (const auto& entry : json)
                if (problem.empty() && !entry.is_string()) problem = "an entry is not a string";
        } catch (const nlohmann::json::exception& parseError) {
            problem = std::string("not valid JSON: ") + parseError.what();
        }
    }
    if (!problem.empty()) {
        MoveAside(bucketsFileName, &*text, "Storage: bucket list " + path + " is damaged (" + problem + ")",
                  "the buckets are recovered from their files");
        return false;
    }

    for (const auto& entry : json) {
        const std::string bucket = entry.get<std::string>();
        if (!IsSavableBucketName(bucket)) {
            engine::Log::Error("Storage: bucket list " + path + " names " + QuotedText(bucket) +
                               ", which cannot be a bucket file; ignored");
            changed = true;
        } else if (std::find(bucketsList.begin(), bucketsList.end(), bucket) != bucketsList.end()) {
            engine::Log::Error("Storage: bucket list " + path + " names " + QuotedText(bucket) + " twice; ignored the repeat");
            changed = true;
        } else {
            bucketsList.push_back(bucket);
            bucketsData[bucket];
        }
    }
    return true;
}

bool Storage::LoadBucket(const std::string& bucket) {
    const std::string path = PathOf(bucket);
    // A folder in its place, or a file that cannot be read, is unusable, not damaged nor
    // missing: UnusableFiles named it, and it is kept as it is.
    if (!directory.NotAFile(bucket).empty()) {
        unsavedBuckets.insert(bucket);
        return true;
    }
    if (!directory.Exists(bucket)) {
        // A kill between the list's write and the bucket's first one (or between a delete and
        // the list's rewrite) leaves nothing to load: repair the list, once.
        engine::Log::Error("Storage: bucket file " + path + " is missing; removed " + QuotedText(bucket) +
                           " from the bucket list");
        ForgetBucket(bucket);
        return false;
    }
    std::string ignored;
    const std::optional<std::string> text = directory.Read(bucket, &ignored);
    if (!text) {
        unsavedBuckets.insert(bucket);
        return true;
    }
    BucketData data;
    const std::string problem = ParseBucket(*text, data);
    if (problem.empty()) {
        bucketsData[bucket] = std::move(data);
        return true;
    }
    if (!MoveAside(bucket, &*text, "Storage: bucket file " + path + " is damaged (" + problem + ")",
                   "the bucket starts empty"))
        unsavedBuckets.insert(bucket);
    return true;
}

bool Storage::IsGameBucket(std::string_view name) {
    const std::vector<std::string> buckets = GameBuckets();
    return std::find(buckets.begin(), buckets.end(), name) != buckets.end();
}

bool Storage::AdoptUnlistedBuckets(bool listIntact) {
    bool adopted = false;
    for (const std::string& name : directory.List()) {
        if (!IsSavableBucketName(name) || bucketsData.contains(name)) continue;
        std::string ignored;
        const std::optional<std::string> text = directory.Read(name, &ignored);
        if (!text) {
            // Unreadable is not damaged; a game bucket's file is then kept from being overwritten.
            if (IsGameBucket(name)) unsavedBuckets.insert(name);
            continue;
        }
        BucketData data;
        const std::string problem = ParseBucket(*text, data);
        if (!problem.empty()) {
            // With the list intact, a file it does not name is not ours to judge. Without it, a
            // damaged file of one of the game's buckets is the player's save: set it aside.
            if (listIntact || !IsGameBucket(name)) continue;
            if (!MoveAside(name, &*text,
                           "Storage: bucket file " + PathOf(name) + " is damaged (" + problem + ")",
                           "the bucket starts empty"))
                unsavedBuckets.insert(name);
            continue;
        }
        engine::Log::Error("Storage: bucket file " + PathOf(name) + " was missing from the bucket list; loaded it" +
                           (touchNothing ? "" : " and added it back"));
        bucketsList.push_back(name);
        bucketsData[name] = std::move(data);
        adopted = true;
    }
    return adopted;
}

bool Storage::MoveAside(std::string_view name, const std::string* text, const std::string& what,
                        std::string_view consequence) {
    if (touchNothing) {
        engine::Log::Error(what + "; " + std::string(consequence) + ", and the file is left as it is");
        return false;
    }
    return engine::SetAsideDamagedFile(directory, name, text, what, consequence);
}

}  // namespace toolkit

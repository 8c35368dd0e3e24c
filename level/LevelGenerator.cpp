/*
 * Builds a course as a coroutine. A start chunk chosen by weight goes at the owner's origin, then
 * open exits are taken one at a time and a chunk is attached to each, until none is left, the
 * chunk ceiling is reached or a chunk cannot be joined. Generate seeds the shared random generator
 * and clears the old course before starting the routine. AddChunk adds each new chunk's exits to
 * exitPoints, from which GetFreeConnectionPoint takes the next joint. lastChunks and
 * chunksDictionary hold the history that steers the choice away from repeats.
 */
#include "level/LevelGenerator.h"

#include <algorithm>

#include "engine/content/ObjectTemplate.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Reflector.h"
#include "engine/core/Scene.h"
#include "level/StartingPositions.h"
#include "level/Tools.h"
#include "toolkit/Modules.h"
#include "toolkit/StorageInterface.h"

namespace level {
namespace {

std::string SetNames(const std::vector<const LevelChunksSet*>& sets) {
    std::string names;
    for (const LevelChunksSet* set : sets) {
        if (!set) continue;
        if (!names.empty()) names += ", ";
        names += set->Id().empty() ? std::string("(unnamed set)") : set->Id();
    }
    return names.empty() ? std::string("no chunk sets") : names;
}

// "exit "road" of "Straight"", for error lines.
std::string DescribeExit(const ConnectionPoint& point) {
    // The point may sit on a child object, so the chunk is looked up through its parents; without
    // one, the point's own object is named.
    const LevelChunk* chunk = point.Owner().GetComponentInParent<LevelChunk>();
    return "exit \"" + point.PointId + "\" of \"" + (chunk ? chunk->Owner().Name() : point.Owner().Name()) + "\"";
}

}  // namespace

// Counts a generation routine while it runs, however it ends. Outside the routine and the
// anonymous namespace: a unity build makes gcc flag a routine frame that holds a type without
// linkage.
struct GenerationCount {
    int& generating;
    ~GenerationCount() { --generating; }
};

void LevelGenerator::Reflect(engine::Reflector& r) {
    r.Field("_gameOverDetector", gameOverDetector);
    r.Field("overrideLevelNumber", overrideLevelNumber);
    r.Field("levelProgress", levelProgress);
    r.Field("level", level);
}

void LevelGenerator::Generate(std::vector<const LevelChunksSet*> chunksSets, int32_t levelNumber,
                              int32_t primaryChunksCount, bool yieldBetweenChunks, float delayBetweenChunks) {
    // Replaced first, so that the stored level number, the seed and the chunk choice all use the
    // override.
    if (overrideLevelNumber) levelNumber = level;
    // Tools build courses without saves; the game always has a storage.
    if (!problemSink) toolkit::Modules::StorageOrNone().SetValue(toolkit::StorageIds::CurrentLevelNumber, levelNumber);
    // The level number fixes the sequence of draws, so a level gives the same choices each time.
    // When the build yields between chunks, other draws from the shared generator in the meantime
    // would shift them.
    engine::Random::Shared().Seed(levelNumber);
    Clear();
    problems = 0;
    StartRoutine(
        Generation(std::move(chunksSets), levelNumber, primaryChunksCount, yieldBetweenChunks, delayBetweenChunks));
}

engine::Routine LevelGenerator::Generation(std::vector<const LevelChunksSet*> chunksSets, int32_t levelNumber,
                                           int32_t primaryChunksCount, bool yieldBetweenChunks,
                                           float delayBetweenChunks) {
    ++generating;
    GenerationCount done{generating};

    // Counts the start chunk. With primaryChunksCount 3, two ordinary chunks bring it to 3, and
    // the next primary exit then asks for an end chunk.
    primaryChunks = 1;
    exitPoints.clear();
    lastChunks.clear();
    chunksDictionary.clear();

    const ChunkTemplate* start = LevelChunksSet::GetRandomChunk(chunksSets, levelNumber, true, false);
    if (!start) {
        Problem("No start chunk for level " + std::to_string(levelNumber) + " in " + SetNames(chunksSets) +
                "; there is no course");
        co_return;
    }
    AddChunk(*start, nullptr);
    // Counts every chunk, side branches included, against MaxChunks, whereas primaryChunks follows
    // the main course only.
    int32_t placed = 1;

    while (true) {
        if (yieldBetweenChunks) {
            if (delayBetweenChunks > 0.0f)
                co_await engine::WaitSeconds{delayBetweenChunks};
            else
                co_await engine::NextFrame{};
        }
        ConnectionPoint* connectionPoint = GetFreeConnectionPoint();
        // No open exit left: the course is complete.
        if (!connectionPoint) co_return;
        // Tested only once an open exit has been found, so a course that closes with exactly
        // MaxChunks chunks is not a problem.
        if (placed >= MaxChunks) {
            Problem("The course of level " + std::to_string(levelNumber) + " from " + SetNames(chunksSets) +
                    " never closes: stopped at " + std::to_string(MaxChunks) + " chunks with " +
                    DescribeExit(*connectionPoint) + " still open");
            co_return;
        }
        // Side exits never ask for an end chunk, however long the main course already is.
        const bool end =
            connectionPoint->Order == ConnectionPointOrder::Primary && primaryChunks >= primaryChunksCount;
        // AddChunkFromTheList also returns true when it had no candidate and placed nothing, so
        // the size tells whether a chunk was really added.
        const size_t before = chunks.size();
        if (!AddChunkFromTheList(
                LevelChunksSet::GetLevelChunks(chunksSets, levelNumber, false, end, connectionPoint->PointId),
                *connectionPoint))
            co_return;
        if (chunks.size() > before) ++placed;
    }
}

// Counted in either case, but a text given to the sink is not logged as well.
void LevelGenerator::Problem(const std::string& text) {
    ++problems;
    if (problemSink)
        problemSink->push_back(text);
    else
        engine::Log::Error(text);
}

void LevelGenerator::Clear() {
    // An instance may already be gone, in which case its reference is empty and there is nothing
    // to destroy.
    for (const PlacedChunk& chunk : chunks)
        if (engine::SceneObject* instance = chunk.instance.Get()) GetScene().Destroy(*instance);
    chunks.clear();
}

std::vector<engine::Ref<engine::SceneObject>> LevelGenerator::GetStartPositions() const {
    // Generation places the start chunk first, so the front of the list holds the grid. Each
    // failure is logged and gives an empty list.
    engine::SceneObject* first = chunks.empty() ? nullptr : chunks.front().instance.Get();
    if (!first) {
        engine::Log::Error("No start positions: there is no course");
        return {};
    }
    engine::Log::Info("Grabbing Start Positions from: " + first->Name());
    const auto* grid = first->GetComponent<StartingPositions>();
    if (!grid) {
        engine::Log::Error("No start positions: the start chunk \"" + first->Name() + "\" has no StartingPositions");
        return {};
    }
    return grid->Positions;
}

ConnectionPoint* LevelGenerator::GetFreeConnectionPoint() {
    // Exits of chunks destroyed meanwhile (a Clear during a slow build) are gone for good.
    std::erase_if(exitPoints, [](const engine::Ref<ConnectionPoint>& point) { return !point; });
    if (exitPoints.empty()) return nullptr;
    // Takes the exit with the lowest Order value. The strict comparison keeps the earliest added
    // among equals, and erase preserves that order. The chosen exit leaves the list for good,
    // whether or not a chunk gets attached to it.
    size_t best = 0;
    for (size_t i = 1; i < exitPoints.size(); ++i)
        if (exitPoints[i]->Order < exitPoints[best]->Order) best = i;
    ConnectionPoint* point = exitPoints[best].Get();
    exitPoints.erase(exitPoints.begin() + static_cast<std::ptrdiff_t>(best));
    return point;
}

bool LevelGenerator::AddChunkFromTheList(const ChunkList& list, ConnectionPoint& connectionPoint) {
    if (list.empty()) {
        // Returning true lets the build go on with the other exits; this one stays open and
        // primaryChunks does not advance.
        Problem("Empty chunks list!");
        return true;
    }
    // Only the list's size goes in, so a chunk's Weight plays no part at joints; it counts in the
    // choice of the start chunk.
    const std::vector<int32_t> indices = Tools::GetRandomizedIndices(static_cast<int32_t>(list.size()), 5);
    const ChunkTemplate* chosen = nullptr;
    // A lone candidate skips the checks below, since the fallback would pick it anyway.
    if (indices.size() == 1) {
        chosen = list[static_cast<size_t>(indices[0])];
    } else {
        const glm::vec3 joint = connectionPoint.GetTransform().Position();
        for (int32_t index : indices) {
            const ChunkTemplate* candidate = list[static_cast<size_t>(index)];
            engine::Log::Info("Trying chunk: " + candidate->Name());
            // Compares source templates, so a template listed twice counts as recent under either
            // entry.
            const bool recent =
                std::find(lastChunks.begin(), lastChunks.end(), &candidate->Source()) != lastChunks.end();
            if (recent || MaxInstancesReached(*candidate)) {
                engine::Log::Info("Instances maxed out or was previously used.");
                continue;
            }
            const std::vector<const ConnectionPoint*> entries = candidate->GetPoints(true, false);
            // Every entry point has to accept the joint's world position, not just the first one,
            // which is the one that will be attached.
            const bool fits = std::all_of(entries.begin(), entries.end(),
                                          [&](const ConnectionPoint* entry) { return entry->IsPositionLegit(joint); });
            if (fits) {
                chosen = candidate;
                break;
            }
            engine::Log::Info("Entry position invalid.");
        }
        // No candidate passed: the first in shuffled order goes in anyway.
        if (!chosen) chosen = list[static_cast<size_t>(indices[0])];
    }
    // False means the chunk could not be joined, and Generation then stops.
    if (!AddChunk(*chosen, &connectionPoint)) return false;
    // Read after AddChunk, so only a chunk that was really attached advances the main course.
    if (connectionPoint.Order == ConnectionPointOrder::Primary) ++primaryChunks;
    return true;
}

bool LevelGenerator::MaxInstancesReached(const ChunkTemplate& chunk) const {
    const int32_t limit = chunk.Chunk().MaxInstances;
    if (limit <= 0) return false;
    engine::Log::Info("Checking: " + chunk.Name());
    const auto it = chunksDictionary.find(&chunk.Source());
    if (it == chunksDictionary.end()) {
        engine::Log::Info("Not on the level yet.");
        return false;
    }
    engine::Log::Info("Max allowed instances: " + std::to_string(limit));
    // With a limit of 2, the third copy is refused. This is a preference rather than a guarantee:
    // the fallback in AddChunkFromTheList may still place one more.
    if (it->second >= limit) {
        engine::Log::Info("Already in the level: " + std::to_string(it->second));
        return true;
    }
    return false;
}

// Places a copy at the owner's origin when connectionPoint is null, otherwise at that exit.
// Returns false only when a chunk to be attached has no entry point; the copy is then destroyed
// and never enters chunks.
bool LevelGenerator::AddChunk(const ChunkTemplate& chunk, ConnectionPoint* connectionPoint) {
    const engine::ObjectTemplate* source = &chunk.Source();
    // Keeps the two templates placed last, anywhere in the course, not per branch.
    if (lastChunks.size() == 2) lastChunks.erase(lastChunks.begin());
    lastChunks.push_back(source);
    ++chunksDictionary[source];

    engine::SceneObject& instance = engine::Instantiate(GetScene(), *source);
    instance.SetParent(&Owner(), true);
    auto* root = instance.GetComponent<LevelChunk>();
    // Taken from the placed copy, not the template, because the joining below needs its
    // transforms.
    const std::vector<ConnectionPoint*> entries = root ? root->GetPoints(true, false) : std::vector<ConnectionPoint*>{};
    if (connectionPoint && entries.empty()) {
        Problem("Chunk \"" + chunk.Name() + "\" has no entry point to attach at " + DescribeExit(*connectionPoint) +
                "; the course stops here");
        GetScene().Destroy(instance);
        return false;
    }
    if (root) AddPoints(exitPoints, root->GetPoints(false, true));

    engine::Transform& transform = instance.GetTransform();
    PlacedChunk placed{engine::Ref<engine::SceneObject>(&instance), source};
    if (!connectionPoint) {
        transform.SetLocalPosition(glm::vec3(0.0f));
        transform.SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    } else {
        // Move the copy rigidly so that its first entry point's frame lands on the exit's.
        const engine::Transform& entry = entries.front()->GetTransform();
        const engine::Transform& exit = connectionPoint->GetTransform();
        // Expresses the root's axes and origin in the entry's frame, then reads them back in the
        // exit's. With no rotation, an entry 5 m behind the root sees the root at z = 5; an exit
        // at z = 20 puts the root at 25 and the entry exactly on 20. All of this is read before
        // the copy moves, because the entry moves with it.
        const glm::vec3 forward = entry.InverseTransformDirection(transform.Forward());
        const glm::vec3 up = entry.InverseTransformDirection(transform.Up());
        const glm::vec3 origin = entry.InverseTransformPoint(transform.Position());
        const glm::vec3 position = exit.TransformPoint(origin);
        const glm::quat rotation =
            engine::Transform::LookRotation(exit.TransformDirection(forward), exit.TransformDirection(up));
        transform.SetPositionAndRotation(position, rotation);
        placed.joint = exit.Position();
        placed.atExit = true;
        placed.order = connectionPoint->Order;
    }
    if (!connectionPoint) placed.joint = transform.Position();
    chunks.push_back(std::move(placed));

    // Comes after the copy is in its final place, since the start and end of the progress are its
    // world z.
    if (LevelProgressInterface* progress = levelProgress.Get()) {
        if (chunk.Chunk().StartChunk) progress->SetStartZ(transform.Position().z);
        if (chunk.Chunk().EndChunk) progress->SetEndZ(transform.Position().z);
    }
    return true;
}

void LevelGenerator::AddPoints(std::vector<engine::Ref<ConnectionPoint>>& dst,
                               const std::vector<ConnectionPoint*>& src) {
    for (ConnectionPoint* point : src) dst.emplace_back(point);
}

}  // namespace level

// LevelGenerator: builds a level's course from chunk sets. Generate seeds the shared random
// generator with the level number, places a start chunk at the generator's origin, then
// serves the queue of open exits — all primary exits first, then secondary, then tertiary —
// attaching to each a chunk chosen by entry id, difficulty (the level number), weight, recent
// use, instance limits and position window, until no exit is open. The same level number and
// content give the same course, with the same log lines.
//
// Frame moments: nothing per frame. Generate runs the building as a routine on this
// component: without waits it completes inside the call (the race builds so); with waits it
// places one chunk per wait, resuming in the routines phase. Placed chunks become children of
// this object and belong to it until the next Generate or Clear (deferred destruction: they
// disappear at the end of that frame).
//
// A course that never closes (content whose branches keep opening exits) stops at MaxChunks
// placed chunks with one error line; the content check names the usual causes beforehand.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeName.h"
#include "level/ChunkTemplate.h"
#include "level/ConnectionPoint.h"
#include "level/LevelChunksSet.h"
#include "level/LevelProgressInterface.h"

namespace level {

// One chunk of the current course: the copy, the template it was made from, and where it
// joined the course (the start chunk joins at the generator's origin, at no exit).
struct PlacedChunk {
    engine::Ref<engine::SceneObject> instance;
    const engine::ObjectTemplate* source = nullptr;
    glm::vec3 joint{0.0f};  // world position of the exit it was attached at
    bool atExit = false;
    ConnectionPointOrder order = ConnectionPointOrder::Primary;  // of that exit

    // The start chunk and every chunk attached at a primary exit.
    bool OnMainCourse() const { return !atExit || order == ConnectionPointOrder::Primary; }
};

class LevelGenerator : public engine::Component {
public:
    DOWNRUSH_TYPE(LevelGenerator)

    // The most chunks one course may hold; a course still open then stops with an error.
    static constexpr int32_t MaxChunks = 500;

    engine::Ref<engine::SceneObject> gameOverDetector;  // authored; the generator does not use it
    bool overrideLevelNumber = false;                    // build `level` whatever Generate is given
    engine::Ref<LevelProgressInterface> levelProgress;   // told the start and end chunks' world z
    int32_t level = 5;
    // Not authored: when set, the building's error lines go here instead of the log (the
    // content check's sample courses), and the level number is not stored.
    std::vector<std::string>* problemSink = nullptr;

    // Stores the level number (CurrentLevelNumber, when a storage is registered), seeds the
    // shared generator with it, clears the previous course and starts building. A routine
    // already running is not stopped: let it finish before generating again.
    void Generate(std::vector<const LevelChunksSet*> chunksSets, int32_t levelNumber, int32_t primaryChunksCount,
                  bool yieldBetweenChunks = true, float delayBetweenChunks = 0.0f);
    // Destroys the placed chunks (at the end of the frame) and forgets them; nothing else.
    void Clear();
    // The first placed chunk's grid. Logs "Grabbing Start Positions from: <name>"; empty, with
    // an error line, when there is no course or its first chunk has no StartingPositions.
    std::vector<engine::Ref<engine::SceneObject>> GetStartPositions() const;

    // Takes the open exit with the lowest order out of the queue, the oldest among equals.
    ConnectionPoint* GetFreeConnectionPoint();
    // Chooses among the candidates and places one at the point. False when the chosen chunk
    // could not be attached (it has no entry point): the course cannot go on.
    bool AddChunkFromTheList(const ChunkList& list, ConnectionPoint& connectionPoint);
    // Places a copy of the template, at the point or, without one, at the generator's origin.
    // False, with an error line and nothing placed, when a point is given and the template has
    // no entry point to meet it with.
    bool AddChunk(const ChunkTemplate& chunk, ConnectionPoint* connectionPoint = nullptr);
    bool MaxInstancesReached(const ChunkTemplate& chunk) const;
    static void AddPoints(std::vector<engine::Ref<ConnectionPoint>>& dst, const std::vector<ConnectionPoint*>& src);

    // The current course, in placement order; the first is the start chunk.
    const std::vector<PlacedChunk>& Chunks() const { return chunks; }
    // Chunks placed on the main course so far, the start chunk counting as 1.
    int32_t PrimaryChunks() const { return primaryChunks; }
    bool IsGenerating() const { return generating > 0; }
    // Error lines the building of the current course logged (an exit nobody takes, the
    // ceiling, a missing start or entry point); 0 for a course built as authored.
    int32_t ProblemCount() const { return problems; }

    void Reflect(engine::Reflector& r) override;

private:
    engine::Routine Generation(std::vector<const LevelChunksSet*> chunksSets, int32_t levelNumber,
                               int32_t primaryChunksCount, bool yieldBetweenChunks, float delayBetweenChunks);

    std::vector<const engine::ObjectTemplate*> lastChunks;  // the last two placed, oldest first
    int32_t primaryChunks = 0;
    std::vector<engine::Ref<ConnectionPoint>> exitPoints;  // open exits, in the order they joined
    std::vector<PlacedChunk> chunks;
    std::map<const engine::ObjectTemplate*, int32_t> chunksDictionary;  // looked up, never walked
    void Problem(const std::string& text);

    int generating = 0;  // routines building now
    int32_t problems = 0;
};

}  // namespace level

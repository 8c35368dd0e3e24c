// ChunkTemplate: a chunk template as the generator weighs it before placing a copy — the
// template, its authored LevelChunk, and its connection points as authored, read from the
// template's description without instantiating it. Candidate lists hold these; the sets
// (LevelChunksSet) own them.
#pragma once

#include <string>
#include <vector>

#include "engine/content/ObjectTemplate.h"
#include "level/ConnectionPoint.h"
#include "level/LevelChunk.h"

namespace level {

// One authored connection point of a template.
struct TemplatePoint {
    const ConnectionPoint* point = nullptr;  // the authored values (attached to no object)
    bool active = true;                      // on an object active in the template as authored
    const std::string* file = nullptr;       // where the component is written, for messages
    const std::string* pointer = nullptr;    // its JSON pointer in that file
};

class ChunkTemplate {
public:
    // `source` must carry a LevelChunk on its root (sets only hold such templates).
    explicit ChunkTemplate(const engine::ObjectTemplate& source);

    const engine::ObjectTemplate& Source() const { return *source; }
    const LevelChunk& Chunk() const { return *chunk; }
    // The root object's name, as the generator's log lines show it.
    const std::string& Name() const { return source->Name(); }

    // The points on objects active as authored, in hierarchy order, that pass the filter
    // (an empty pointId keeps every id), as LevelChunk::GetPoints would find them on a copy
    // whose creation hooks switched nothing off.
    std::vector<const ConnectionPoint*> GetPoints(bool entry = true, bool exit = true,
                                                  const std::string& pointId = {}) const;
    bool CanConnectTo(const std::string& id) const;
    // Every point, active or not, in hierarchy order.
    const std::vector<TemplatePoint>& AllPoints() const { return points; }

private:
    const engine::ObjectTemplate* source;
    const LevelChunk* chunk;
    std::vector<TemplatePoint> points;
};

}  // namespace level

/*
 * Finds the joints of a placed chunk by gathering the connection points below its root and
 * dropping those that fail the filter.
 */
#include "level/LevelChunk.h"

#include "engine/core/Reflector.h"
#include "engine/core/SceneObject.h"

namespace level {

std::vector<ConnectionPoint*> LevelChunk::GetPoints(bool entry, bool exit, const std::string& pointId) const {
    std::vector<ConnectionPoint*> points = Owner().GetComponentsInChildren<ConnectionPoint>();
    // Removal keeps the remaining points in their order, which matters because the generator
    // attaches a copy by the first entry point returned.
    std::erase_if(points, [&](const ConnectionPoint* p) { return !p->Matches(entry, exit, pointId); });
    return points;
}

bool LevelChunk::CanConnectTo(const std::string& id) const { return !GetPoints(true, false, id).empty(); }

void LevelChunk::Reflect(engine::Reflector& r) {
    r.Field("Weight", Weight);
    r.Field("MinDifficultyValue", MinDifficultyValue);
    r.Field("MaxDifficultyValue", MaxDifficultyValue);
    r.Field("StartChunk", StartChunk);
    r.Field("EndChunk", EndChunk);
    r.Field("MaxInstances", MaxInstances);
}

}  // namespace level

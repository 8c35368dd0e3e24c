/*
 * Answers whether a position lies within a connection point's bounds and whether the point passes
 * a filter on direction and id.
 */
#include "level/ConnectionPoint.h"

#include "engine/core/Reflector.h"

namespace level {

// The bounds are inclusive, and z plays no part.
bool ConnectionPoint::IsPositionLegit(const glm::vec3& position) const {
    // Written so that a NaN fails every comparison and so the whole test.
    return position.x >= MinX && position.x <= MaxX && position.y >= MinY && position.y <= MaxY;
}

// An empty pointId skips the id test; with entry and exit both false nothing matches.
bool ConnectionPoint::Matches(bool entry, bool exit, const std::string& pointId) const {
    if (!pointId.empty() && PointId != pointId) return false;
    return (entry && IsEntry()) || (exit && IsExit());
}

void ConnectionPoint::Reflect(engine::Reflector& r) {
    r.Field("Order", Order);
    r.Field("PointId", PointId);
    r.Field("Type", Type);
    r.Field("MinX", MinX);
    r.Field("MaxX", MaxX);
    r.Field("MinY", MinY);
    r.Field("MaxY", MaxY);
    r.Field("connectedTo", connectedTo);
}

}  // namespace level

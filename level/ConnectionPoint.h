// ConnectionPoint: a joint of a chunk. Entry points mark where the course comes into the
// chunk, exit points where it (or a side branch) goes on; the scene object's world pose is
// the joint's frame. It has no frame hooks: the generator reads it while placing chunks.
//
// The position window (MinX … MaxY, world metres, all bounds inclusive, z ignored) of an
// entry point rules its chunk out at joints outside it; the defaults accept every joint.
#pragma once

#include <cstdint>
#include <glm/vec3.hpp>
#include <limits>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Enum.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeName.h"

// Exits are served by order: every primary exit first, then secondary, then tertiary.
#define LEVEL_CONNECTION_POINT_ORDER(X) X(Primary, 0) X(Secondary, 1) X(Tertiary, 2)
#define LEVEL_CONNECTION_POINT_TYPE(X) X(Entry, 0) X(Exit, 1)

namespace level {

enum class ConnectionPointOrder : int32_t { LEVEL_CONNECTION_POINT_ORDER(DOWNRUSH_ENUM_MEMBER) };
enum class ConnectionPointType : int32_t { LEVEL_CONNECTION_POINT_TYPE(DOWNRUSH_ENUM_MEMBER) };

}  // namespace level

DOWNRUSH_ENUM_TRAITS(level, ConnectionPointOrder, LEVEL_CONNECTION_POINT_ORDER)
DOWNRUSH_ENUM_TRAITS(level, ConnectionPointType, LEVEL_CONNECTION_POINT_TYPE)

namespace level {

class ConnectionPoint : public engine::Component {
public:
    DOWNRUSH_TYPE(ConnectionPoint)

    ConnectionPointOrder Order = ConnectionPointOrder::Primary;
    // The kind of joint: an exit takes only chunks with an entry point of the same id. Empty
    // means none: an exit without an id takes any chunk.
    std::string PointId;
    ConnectionPointType Type = ConnectionPointType::Entry;
    float MinX = std::numeric_limits<float>::lowest();
    float MaxX = std::numeric_limits<float>::max();
    float MinY = std::numeric_limits<float>::lowest();
    float MaxY = std::numeric_limits<float>::max();
    // For authors only (which point this one is meant to meet); nothing reads it.
    engine::Ref<ConnectionPoint> connectedTo;

    bool IsEntry() const { return Type == ConnectionPointType::Entry; }
    bool IsExit() const { return Type == ConnectionPointType::Exit; }

    // Whether a joint at `position` lies in the window; a NaN coordinate never does.
    bool IsPositionLegit(const glm::vec3& position) const;
    // Whether the point passes GetPoints' filter (see LevelChunk).
    bool Matches(bool entry, bool exit, const std::string& pointId) const;

    void Reflect(engine::Reflector& r) override;
};

}  // namespace level

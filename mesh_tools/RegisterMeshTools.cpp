/*
 * Ties each concrete shape type to the value of the "shape" key that names it in content, so
 * {"shape": "ramp"} leads to a RampShape. One function does it all, working only on the registry
 * it is given and keeping no state of its own.
 */
#include "mesh_tools/RegisterMeshTools.h"

#include "mesh_tools/CarBodyShape.h"
#include "mesh_tools/CarPartShapes.h"
#include "mesh_tools/CurvedShapes.h"
#include "mesh_tools/PropShapes.h"
#include "mesh_tools/RoadShapes.h"

namespace mesh_tools {

void RegisterMeshToolsAssets(engine::DataAssetRegistry& registry) {
    // These strings are what content files spell, so renaming one breaks content that uses the old
    // word. Each value appears once here.
    registry.RegisterValue<RoadShape>({"shape", "road"});
    registry.RegisterValue<GapShape>({"shape", "gap"});
    registry.RegisterValue<RampShape>({"shape", "ramp"});
    registry.RegisterValue<HalfPipeShape>({"shape", "halfPipe"});
    registry.RegisterValue<WallRideShape>({"shape", "wallRide"});
    registry.RegisterValue<LoopShape>({"shape", "loop"});
    registry.RegisterValue<TubeShape>({"shape", "tube"});
    registry.RegisterValue<WallShape>({"shape", "wall"});
    registry.RegisterValue<BarrierShape>({"shape", "barrier"});
    registry.RegisterValue<BlockShape>({"shape", "block"});
    registry.RegisterValue<PlatformShape>({"shape", "platform"});
    registry.RegisterValue<GateShape>({"shape", "gate"});
    registry.RegisterValue<CarBodyShape>({"shape", "carBody"});
    registry.RegisterValue<CarWheelShape>({"shape", "carWheel"});
    registry.RegisterValue<DriverShape>({"shape", "driver"});
    registry.RegisterValue<HelmetShape>({"shape", "helmet"});
}

}  // namespace mesh_tools

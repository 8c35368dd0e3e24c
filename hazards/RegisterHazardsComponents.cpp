/*
 * Registers the concrete action types with the registry it is given; the abstract bases they
 * share, such as NestingAction, are not registered themselves.
 */
#include "hazards/RegisterHazardsComponents.h"

#include "hazards/DelayAction.h"
#include "hazards/LookAtTargetAction.h"
#include "hazards/ParallelAction.h"
#include "hazards/RotateAction.h"
#include "hazards/SequentialAction.h"

namespace hazards {

void RegisterHazardsComponents(engine::ComponentRegistry& registry) {
    registry.Register<DelayAction>();
    registry.Register<LookAtTargetAction>();
    registry.Register<ParallelAction>();
    registry.Register<RotateAction>();
    registry.Register<SequentialAction>();
}

}  // namespace hazards

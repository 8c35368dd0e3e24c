/*
 * Joins a transition's two condition lists with a logical AND.
 */
#include "template/GameStateTransition.h"

namespace game_template {

bool GameStateTransition::CheckTransition(const GameContextBase& context) const {
    for (const auto& predicate : conditions)
        if (predicate && !predicate(context)) return false;
    // An empty predicate above is skipped, but a null authored condition counts as false and
    // blocks the transition.
    for (const Condition* condition : serializedConditions)
        if (!condition || !condition->CheckCondition(context)) return false;
    return true;
}

}  // namespace game_template

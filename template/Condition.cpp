/*
 * Turns int and float comparisons into an order of -1, 0 or 1 and lets Holds judge it against the
 * chosen operation, so both kinds follow one rule. Checks only read the context.
 */
#include "template/Condition.h"

#include <cmath>

#include "template/GameContextBase.h"

namespace game_template {
namespace {

bool Holds(CompareOperation operation, int order) {
    switch (operation) {
        case CompareOperation::LessThan: return order < 0;
        case CompareOperation::Equals: return order == 0;
        case CompareOperation::MoreThan: return order > 0;
    }
    return false;
}

}  // namespace

int CompareFloats(float a, float b) {
    // Without the NaN cases the last line would return 0, making NaN equal to every number.
    if (std::isnan(a)) return std::isnan(b) ? 0 : -1;
    if (std::isnan(b)) return 1;
    return a < b ? -1 : (a > b ? 1 : 0);
}

bool Condition::CheckCondition(const GameContextBase&) const { return false; }

bool ConditionCompareBoolValue::CheckCondition(const GameContextBase& context) const {
    return context.GetValue<bool>(attributeId) == compareValue;
}

bool ConditionCompareIntValue::CheckCondition(const GameContextBase& context) const {
    const int32_t value = context.GetInt(attributeId);
    // Compared rather than subtracted, since a difference of two ints can overflow. A value of 0
    // against 1 gives -1, which LessThan accepts.
    return Holds(operation, value < compareValue ? -1 : (value > compareValue ? 1 : 0));
}

bool ConditionCompareFloatValue::CheckCondition(const GameContextBase& context) const {
    return Holds(operation, CompareFloats(context.GetFloat(attributeId), compareValue));
}

}  // namespace game_template

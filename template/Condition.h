// Conditions: data assets that test one context property against a constant; the game
// states' transitions hold lists of them. The base condition is never true.
//
//   {"asset": "ConditionCompareIntValue", "attributeId": "Lives", "operation": "LessThan", "compareValue": 1}
//
// A property that is missing or holds another kind raises ContextTypeError (GameContextBase.h)
// to whoever checks. Float comparisons are exact, in the order where NaN is below every number
// and equal to itself; an operation outside the three is false.
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/DataAsset.h"
#include "engine/core/Enum.h"
#include "engine/core/Reflector.h"
#include "engine/core/TypeName.h"

#define GAME_TEMPLATE_COMPARE_OPERATION(X) X(LessThan, 0) X(Equals, 1) X(MoreThan, 2)

namespace game_template {
enum class CompareOperation : int32_t { GAME_TEMPLATE_COMPARE_OPERATION(DOWNRUSH_ENUM_MEMBER) };
}  // namespace game_template

DOWNRUSH_ENUM_TRAITS(game_template, CompareOperation, GAME_TEMPLATE_COMPARE_OPERATION)

namespace game_template {

class GameContextBase;

class Condition : public engine::DataAsset {
public:
    DOWNRUSH_TYPE(Condition)
    virtual bool CheckCondition(const GameContextBase& context) const;
};

class ConditionCompareBoolValue : public Condition {
public:
    DOWNRUSH_TYPE(ConditionCompareBoolValue)
    void Reflect(engine::Reflector& r) override {
        r.Field("attributeId", attributeId);
        r.Field("compareValue", compareValue);
    }
    bool CheckCondition(const GameContextBase& context) const override;

    std::string attributeId;
    bool compareValue = false;
};

class ConditionCompareFloatValue : public Condition {
public:
    DOWNRUSH_TYPE(ConditionCompareFloatValue)
    void Reflect(engine::Reflector& r) override {
        r.Field("attributeId", attributeId);
        r.Field("operation", operation);
        r.Field("compareValue", compareValue);
    }
    bool CheckCondition(const GameContextBase& context) const override;

    std::string attributeId;
    CompareOperation operation = CompareOperation::LessThan;
    float compareValue = 0.0f;
};

class ConditionCompareIntValue : public Condition {
public:
    DOWNRUSH_TYPE(ConditionCompareIntValue)
    void Reflect(engine::Reflector& r) override {
        r.Field("attributeId", attributeId);
        r.Field("operation", operation);
        r.Field("compareValue", compareValue);
    }
    bool CheckCondition(const GameContextBase& context) const override;

    std::string attributeId;
    CompareOperation operation = CompareOperation::LessThan;
    int32_t compareValue = 0;
};

// The order float conditions compare in: -1, 0 or 1 (NaN below every number, equal to itself).
int CompareFloats(float a, float b);

}  // namespace game_template

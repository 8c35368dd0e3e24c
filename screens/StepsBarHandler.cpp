/*
 * Draws a level's progress as markers under a grid and rates it as it goes. On_LevelStart must run
 * before the first AddProgress of a level: it zeroes the good-step count the rating is built on
 * and removes the old markers, which would otherwise carry over.
 */
#include "screens/StepsBarHandler.h"

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "screens/LevelContext.h"
#include "template/GameContextBase.h"

namespace screens {

// Stays empty when the object has no RectTransform; On_LevelStart then skips the sizing.
void StepsBarHandler::Awake() { rectTransform = Owner().GetComponent<engine::RectTransform>(); }

int32_t StepsBarHandler::Rating(int32_t good, int32_t steps) {
    if (steps <= 0) return 0;  // no steps to count: no infinity or NaN made into a number
    // Rounding up lets a single good step earn a star: 1 of 10 gives 0.3, so 1 star, and 7 of 10
    // gives 2.1, so 3.
    return static_cast<int32_t>(std::ceil(static_cast<float>(good) / static_cast<float>(steps) * 3.0f));
}

void StepsBarHandler::On_LevelStart() {
    WithContext(DisplayText(), [this](game_template::GameContextBase& context) {
        const int32_t level = context.GetInt("CurrentLevel");
        if (engine::Label* label = currentLevelText.Get()) label->SetText(std::to_string(level + 1));
        if (engine::Label* label = nextLevelText.Get()) label->SetText(std::to_string(level + 2));
        context.SetValue("StepIndex", 0);
        const int32_t steps = context.GetInt("StepsInLevel");
        engine::GridLayoutGroup* grid = stepsGrid.Get();
        if (engine::RectTransform* rect = rectTransform.Get(); rect && grid) {
            const float inset = grid->padding.left;
            // The left padding is used at both ends, and each step takes a cell plus its spacing.
            // With padding 10, cells of 30, spacing 5 and 4 steps, the width is 10 + 4 * 35 + 10 =
            // 160.
            rect->size.x = inset + static_cast<float>(steps) * (grid->cellSize.x + grid->spacing.x) + inset;
        }
        roundGoodSteps = 0;
        if (grid) {
            // A local copy of the list, so destroying markers cannot disturb the loop over it.
            const std::vector<engine::SceneObject*> markers = grid->Owner().Children();
            for (engine::SceneObject* marker : markers) GetScene().Destroy(*marker);
        }
    });
}

void StepsBarHandler::AddProgress(bool isGood) {
    const engine::ObjectTemplate* marker = isGood ? stepGood : stepBad;
    if (isGood) ++roundGoodSteps;
    WithContext(DisplayText(), [&](game_template::GameContextBase& context) {
        const int32_t steps = context.GetInt("StepsInLevel");
        // With no grid or no template the marker is left out, but the step still counts.
        if (engine::GridLayoutGroup* grid = stepsGrid.Get(); grid && marker) engine::Instantiate(*marker, &grid->Owner());
        context.AddToInt("StepIndex", 1);
        // Rated against the whole level's steps, so the stars build up: with 5 steps, good steps 1
        // to 4 give 1, 2, 2 and 3.
        context.SetValue("Stars", Rating(roundGoodSteps, steps));
    });
}

}  // namespace screens

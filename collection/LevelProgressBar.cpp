/*
 * Copies the registered LevelProgress value into the fill of the UIImage on its own object,
 * looking both up afresh each frame and storing neither.
 */
#include "collection/LevelProgressBar.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/UIImage.h"
#include "race/LevelProgress.h"
#include "toolkit/Modules.h"

namespace collection {

void LevelProgressBar::LateUpdate() {
    const race::LevelProgress* progress = toolkit::Modules::Get<race::LevelProgress>();
    engine::UIImage* bar = Owner().GetComponent<engine::UIImage>();
    if (progress && bar) bar->SetFillAmount(progress->GetProgress());
}

}  // namespace collection

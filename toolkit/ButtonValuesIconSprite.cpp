/*
 * Shows a choice by assigning its sprite to the image, which replaces the previous picture, so the
 * old index is ignored.
 */
#include "toolkit/ButtonValuesIconSprite.h"

namespace toolkit {

std::string ButtonValuesIconSprite::ChoiceName(int index) const {
    const engine::Sprite* sprite = sprites[index];
    // An empty slot still counts as a choice, with an empty name.
    if (!sprite) return {};
    const std::string& id = sprite->Id();
    const size_t slash = id.rfind('/');
    return slash == std::string::npos ? id : id.substr(slash + 1);
}

void ButtonValuesIconSprite::ShowChoice(int, int index) {
    if (engine::UIImage* image = icon.Get()) image->sprite = sprites[index];
}

}  // namespace toolkit

#include "collection/CarPicture.h"

#include <algorithm>

#include "engine/render/TemplatePicture.h"
#include "toolkit/StorageValues.h"

namespace collection {

const engine::Sprite* CarPicture::GetSprite() {
    if (sprite || !model) return sprite.get();
    engine::PictureView view;
    // Within the sprite sheet's limit, so that a page of portraits draws in one call.
    view.width = std::clamp(width, 8, 512);
    view.height = std::clamp(height, 8, 512);
    const engine::Image image = engine::RenderTemplatePicture(*model, view);
    sprite = std::make_unique<engine::Sprite>(image.width, image.height, image.rgba);
    return sprite.get();
}

std::string CarPicture::CarId() const {
    const race::CarVisuals* visuals = model.Defaults();
    return visuals ? toolkit::StorageValues::GetValue(visuals->CarStorageId()) : std::string();
}

}  // namespace collection

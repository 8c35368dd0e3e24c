// CarPicture: a car model's portrait for the collection screen, drawn from the model's
// template the first time it is asked for (the screens ask while they are set up, as the
// game starts) and kept in memory for the rest of the run:
//   content/pictures/car07.json: {"asset": "CarPicture", "model": "@cars/models/car07"}
// Its name is the car's key text ("Car07"), as the collection's buttons look pictures up.
#pragma once

#include <memory>
#include <string>

#include "engine/content/TemplateRef.h"
#include "engine/core/DataAsset.h"
#include "engine/core/Reflector.h"
#include "engine/core/TypeName.h"
#include "engine/ui/Sprite.h"
#include "race/CarVisuals.h"

namespace collection {

class CarPicture final : public engine::DataAsset {
public:
    DOWNRUSH_TYPE(CarPicture)
    void Reflect(engine::Reflector& r) override {
        r.Field("model", model);
        r.Field("width", width, {.tooltip = "pixels"});
        r.Field("height", height, {.tooltip = "pixels"});
    }

    // The portrait; drawn on the first call. Null without a model.
    const engine::Sprite* GetSprite();
    // "Car07" for the model whose CarVisuals names Car07; empty without a model.
    std::string CarId() const;

    engine::TemplateRef<race::CarVisuals> model;
    int32_t width = 192;
    int32_t height = 128;

private:
    std::unique_ptr<engine::Sprite> sprite;
};

}  // namespace collection

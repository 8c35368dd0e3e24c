// ButtonValuesIconSprite: choices that are pictures, shown one at a time in `icon`; a
// picture's name is the last part of its id ("ui/music_on" is "music_on"). Initialize()
// loads the stored choice.
#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/TypeName.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/UIImage.h"
#include "toolkit/ButtonValuesBase.h"
#include "toolkit/InitializableInterface.h"

namespace toolkit {

class ButtonValuesIconSprite final : public ButtonValuesBase, public InitializableInterface {
public:
    DOWNRUSH_TYPE(ButtonValuesIconSprite)
    void Reflect(engine::Reflector& r) override {
        ButtonValuesBase::Reflect(r);
        r.Field("sprites", sprites);
        r.Field("icon", icon);
    }
    void Initialize() override { LoadValue(); }

    std::vector<const engine::Sprite*> sprites;
    engine::Ref<engine::UIImage> icon;

protected:
    int ChoiceCount() const override { return static_cast<int>(sprites.size()); }
    std::string ChoiceName(int index) const override;
    void ShowChoice(int previous, int index) override;
};

}  // namespace toolkit

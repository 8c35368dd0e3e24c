/*
 * Puts the UI's concrete types into the two content registries with a single call: components in
 * one, the Sprite asset in the other. Selectable, the base of Toggle, Slider and TextInput, is not
 * registered itself; its fields reach content because those widgets call its Reflect from their
 * own. A new UI component or asset type needs its own line here.
 */
#include "engine/ui/RegisterUITypes.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/content/DataAssetRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/CameraViewport.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScreenSizeVisibility.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/TextInput.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UILine.h"

namespace engine {

void RegisterUITypes(ComponentRegistry& components, DataAssetRegistry& assets) {
    components.Register<Canvas>();
    components.Register<CanvasGroup>();
    components.Register<RectTransform>();
    components.Register<GridLayoutGroup>();
    components.Register<UIImage>();
    components.Register<UILine>();
    components.Register<Label>();
    components.Register<Button>();
    components.Register<Toggle>();
    components.Register<Slider>();
    components.Register<TextInput>();
    components.Register<CameraViewport>();
    components.Register<ScreenSizeVisibility>();
    assets.Register<Sprite>();
}

}  // namespace engine

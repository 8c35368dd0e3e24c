/*
 * Copies the authored fields into a LookValues on Awake and leaves the writing to its Publish, so
 * the parameter names are kept in one place.
 */
#include "screens/SceneGraphicSettings.h"

#include "screens/SceneLook.h"

namespace screens {

void SceneGraphicSettings::Awake() {
    // SkyColor keeps its default here, and Publish does not send it.
    LookValues look;
    look.LightDirection = LightDirection;
    look.RoadColor = RoadColor;
    look.FogColor = FogColor;
    look.FogFarColor = FogFarColor;
    look.FogDistance = FogDistance;
    look.FogHueOffset = FogHueOffset;
    look.VerticalFogColor = VerticalFogColor;
    look.VerticalFogFade = VerticalFogFade;
    look.VerticalFogHeight = VerticalFogHeight;
    look.Publish();
}

}  // namespace screens

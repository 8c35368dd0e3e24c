/*
 * Pins how a scene's look values reach the shaders: attaching a SceneGraphicSettings component
 * copies its fields into the static ShaderGlobals table, without a frame being run. The table
 * belongs to no scene, so the values stay after the scene and its component are gone, and a field
 * changed after attaching has no effect on them. Because the tests share that table, the fixture
 * empties it before and after each one.
 */
#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/render/ShaderGlobals.h"
#include "screens/SceneGraphicSettings.h"

namespace screens {
namespace {

using engine::ShaderGlobals;

class SceneGraphicSettingsTest : public ::testing::Test {
protected:
    SceneGraphicSettingsTest() { ShaderGlobals::Clear(); }
    ~SceneGraphicSettingsTest() override { ShaderGlobals::Clear(); }
};

TEST_F(SceneGraphicSettingsTest, TheDefaultsArePublishedWhenItIsCreated) {
    engine::Scene scene;
    scene.CreateObject("Look").AddComponent<SceneGraphicSettings>();
    EXPECT_EQ(ShaderGlobals::GetVector("Light_Direction"), glm::vec4(1, 1, -1, 0));
    EXPECT_EQ(ShaderGlobals::GetFloat("Fog_Distance"), 750.0f);
    EXPECT_EQ(ShaderGlobals::GetColor("Road_Color"), (engine::Color{240, 240, 240, 255}));  // as authored, not scaled
    EXPECT_EQ(ShaderGlobals::GetColor("Vertical_Fog_Color"), (engine::Color{1, 1, 1, 1}));
    EXPECT_EQ(ShaderGlobals::GetFloat("Vertical_Fog_Height"), 33.0f);
    // In the published order.
    std::vector<std::string> names;
    // The whole table is compared, so a value left by another test, a missing one or a changed
    // order would fail here.
    for (const engine::ShaderGlobal& global : ShaderGlobals::All()) names.push_back(engine::ShaderParameter::Name(global.id));
    EXPECT_EQ(names, (std::vector<std::string>{"Light_Direction", "Fog_Color", "Fog_Far_Color", "Fog_Distance",
                                               "Fog_Hue_Offset", "Road_Color", "Vertical_Fog_Color",
                                               "Vertical_Fog_Fade", "Vertical_Fog_Height"}));
}

TEST_F(SceneGraphicSettingsTest, ValuesOutliveTheSceneAndLaterChangesDoNothing) {
    {
        engine::Scene scene;
        auto settings = std::make_unique<SceneGraphicSettings>();
        // Set before AddComponent, since publishing takes place during that call; 120 differs from
        // the default 750, so the last check can tell them apart.
        settings->FogDistance = 120.0f;
        auto* kept = scene.CreateObject("Look").AddComponent(std::move(settings));
        static_cast<SceneGraphicSettings*>(kept)->FogDistance = 5.0f;  // after creation: no effect
    }
    engine::Scene next;  // a scene without the component keeps the last one's values
    next.CreateObject("Empty");
    EXPECT_EQ(ShaderGlobals::GetFloat("Fog_Distance"), 120.0f);
}

}  // namespace
}  // namespace screens

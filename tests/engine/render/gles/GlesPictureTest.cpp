/*
 * Draws small scenes through the GLES backend and compares pixels of the picture read back. The
 * base fixture owns the GL context and backend for the whole suite and gives each test a fresh
 * scene, while PictureTest adds a camera with a known background and a cube mesh. A test places
 * objects, calls Draw() to run frames and read the last one, then samples the 64 × 64 image,
 * mostly at its centre. Row 0 is the top of the picture.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Primitives.h"
#include "engine/render/WorldLabel.h"
#include "tests/engine/render/gles/GlesTestKit.h"

namespace engine {
namespace {

using testing::GlesTest;

// Within a few steps of 255 a channel, for blending and driver rounding.
MATCHER_P(NearColor, expected, "") {
    // Six steps either way on red, green and blue; alpha is not compared.
    auto near = [](int a, int b) { return std::abs(a - b) <= 6; };
    *result_listener << "is (" << int(arg.r) << ", " << int(arg.g) << ", " << int(arg.b) << ")";
    return near(arg.r, expected.r) && near(arg.g, expected.g) && near(arg.b, expected.b);
}

// The same colour as the camera's background in the fixture, in bytes instead of fractions. The
// two must be changed together.
constexpr Color32 Sky{40, 80, 200, 255};

class PictureTest : public GlesTest {
protected:
    // The constructor runs before SetUp, so the scene is only built here; the screen size and the
    // GL backend are set afterwards, before the first Draw().
    PictureTest() {
        BuildCube(cube);
        SceneObject& eye = scene.CreateObject("Camera");
        camera = eye.AddComponent<Camera>();
        camera->backgroundColor = Color{40 / 255.0f, 80 / 255.0f, 200 / 255.0f, 1.0f};
        camera->fieldOfView = 60.0f;
    }

    SceneObject& AddCube(const glm::vec3& position, Material& material, int layer = 0) {
        SceneObject& object = scene.CreateObject("Cube");
        object.SetLayer(layer);
        object.GetTransform().SetLocalPosition(position);
        object.AddComponent<MeshFilter>()->SetMesh(&cube);
        object.AddComponent<MeshRenderer>()->SetMaterial(&material);
        return object;
    }

    Mesh cube;
    Camera* camera = nullptr;
    // Unlit, so without fog the cube shows exactly this colour and tests need no light.
    Material red{ShaderKind::Unlit, BlendMode::Opaque, Color{1, 0, 0, 1}};
};

TEST_F(PictureTest, ARedCubeInFrontOfTheCameraShowsAgainstTheClearColour) {
    AddCube({0, 0, 4}, red);
    const Image image = Draw();
    EXPECT_THAT(image.At(Size / 2, Size / 2), NearColor(Color32{255, 0, 0, 255}));
    EXPECT_THAT(image.At(1, 1), NearColor(Sky));
    EXPECT_THAT(image.At(Size - 2, Size - 2), NearColor(Sky));
}

TEST_F(PictureTest, LitFacesAreShadedByTheLightAndItsAmbient) {
    Material white(ShaderKind::Lit);
    SceneObject& box = AddCube({0, 0, 3}, white);
    box.GetTransform().SetLocalEulerAngles({0, 45, 0});  // two faces in view, one each side
    Light* light = scene.CreateObject("Sun").AddComponent<Light>();
    light->GetTransform().SetLocalEulerAngles({0, 90, 0});  // shining along +x: lights the left face
    light->color = Color{1, 1, 1, 1};
    light->intensity = 0.5f;
    light->ambientColor = Color{0.4f, 0.4f, 0.4f, 1};
    const Image image = Draw();
    // The face turned to the light: ambient + half of the light; the other: ambient alone.
    const Color32 left = image.At(Size / 2 - 6, Size / 2);
    const Color32 right = image.At(Size / 2 + 6, Size / 2);
    EXPECT_THAT(left, NearColor(Color32{192, 192, 192, 255}));  // 0.4 + 0.5 × cos 45°
    EXPECT_THAT(right, NearColor(Color32{102, 102, 102, 255}));
}

TEST_F(PictureTest, FogTurnsAFarCubeTheFogColour) {
    // These values are global to the program, not part of the scene. The base fixture clears them
    // before and after each test, so the fog does not tint the other pictures.
    ShaderGlobals::SetColor("Fog_Color", Color{0, 1, 0, 1});
    ShaderGlobals::SetColor("Fog_Far_Color", Color{0, 1, 0, 1});
    ShaderGlobals::SetFloat("Fog_Distance", 20.0f);
    SceneObject& far = AddCube({0, 0, 60}, red);
    // Scaled up to stay visible from afar: the front face is 54 m away, well past the fog distance
    // of 20, and still covers about six pixels to either side of the centre.
    far.GetTransform().SetLocalScale(glm::vec3(12.0f));
    EXPECT_THAT(Draw().At(Size / 2, Size / 2), NearColor(Color32{0, 255, 0, 255}));

    // Near the camera the cube keeps most of its own colour.
    far.GetTransform().SetLocalPosition({0, 0, 5});
    // Now the front face is 4 m away, a fifth of the fog distance, so a little green is allowed
    // but red must dominate.
    far.GetTransform().SetLocalScale(glm::vec3(2.0f));
    const Color32 near = Draw().At(Size / 2, Size / 2);
    EXPECT_GT(near.r, 200);
    EXPECT_LT(near.g, 60);
}

TEST_F(PictureTest, TheLayerMaskHidesWhatItLeavesOut) {
    AddCube({0, 0, 4}, red, 9);
    // Every bit but that of layer 9, so just the cube's layer is left out.
    camera->cullingMask = ~(1u << 9);
    EXPECT_THAT(Draw().At(Size / 2, Size / 2), NearColor(Sky));
    camera->cullingMask = 1u << 9;
    EXPECT_THAT(Draw().At(Size / 2, Size / 2), NearColor(Color32{255, 0, 0, 255}));
}

TEST_F(PictureTest, ABurstOfParticlesShowsAndIsGoneAfterItsLifetime) {
    SceneObject& effect = scene.CreateObject("Sparks");
    effect.GetTransform().SetLocalPosition({0, 0, 5});
    auto* particles = effect.AddComponent<ParticleSystem>();
    particles->rateOverTime = 0.0f;
    // The ranges for speed, size and lifetime have equal ends, which takes chance out of them and
    // makes the ten particles expire together.
    particles->startSpeed = {0.0f, 0.0f};
    particles->startSize = {2.5f, 2.5f};
    particles->startLifetime = {0.5f, 0.5f};
    particles->startColors = {Color{1, 1, 0, 1}};
    particles->Emit(10);
    EXPECT_EQ(particles->ParticleCount(), 10);
    EXPECT_THAT(Draw().At(Size / 2, Size / 2), NearColor(Color32{255, 255, 0, 255}));
    // 40 more frames: 0.68 s, past their half second.
    EXPECT_THAT(Draw(40).At(Size / 2, Size / 2), NearColor(Sky));
    EXPECT_EQ(particles->ParticleCount(), 0);
}

TEST_F(PictureTest, ALabelIsDrawnAboveItsCube) {
    AddCube({0, -0.6f, 4}, red);
    SceneObject& tag = scene.CreateObject("RacePosition");
    tag.GetTransform().SetLocalPosition({0, 0.9f, 4});
    auto* label = tag.AddComponent<WorldLabel>();
    label->size = 0.9f;
    label->SetText("2nd");
    const Image image = Draw();
    // Whitish text pixels (small text is partly blended) in the band above the cube, none
    // below it; the cube stays red.
    auto whiteInRows = [&](int from, int to) {
        // Counts pixels bright in all three channels. The cube has no green or blue and the sky
        // has little red, so neither passes; only text can.
        int count = 0;
        for (int y = from; y < to; ++y)
            for (int x = 0; x < Size; ++x) {
                const Color32 c = image.At(x, y);
                count += c.r > 160 && c.g > 160 && c.b > 160;
            }
        return count;
    };
    // Rows 8 to 27 lie above the middle, where the label is; rows 36 to 63 lie below it, where the
    // cube is.
    EXPECT_GT(whiteInRows(8, Size / 2 - 4), 10);
    EXPECT_EQ(whiteInRows(Size / 2 + 4, Size), 0);
    EXPECT_THAT(image.At(Size / 2, Size / 2 + 10), NearColor(Color32{255, 0, 0, 255}));
}

}  // namespace
}  // namespace engine

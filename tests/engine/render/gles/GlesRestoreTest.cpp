// A context given back empty (a browser's WebGL context after a loss): the renderer makes its
// programs, buffers and offscreen target again and uploads each mesh and texture anew, and the
// same scene draws the same picture. Mesa's context is not really lost here; the surface only
// says it was, which is all the renderer goes by.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/WorldLabel.h"
#include "engine/render/gles/GlesObjects.h"
#include "tests/engine/render/gles/GlesTestKit.h"

namespace engine {
namespace {

using testing::GlesTest;

// The test program's context, with a generation the test moves.
class RestoredSurface final : public GraphicsSurface {
public:
    explicit RestoredSurface(GraphicsSurface& real) : real(real) {}
    int DrawableWidth() const override { return real.DrawableWidth(); }
    int DrawableHeight() const override { return real.DrawableHeight(); }
    float DotsPerInch() const override { return real.DotsPerInch(); }
    std::string Describe() const override { return real.Describe(); }
    uint64_t ContextGeneration() const override { return generation; }
    uint64_t generation = 0;

private:
    GraphicsSurface& real;
};

TEST_F(GlesTest, AfterTheContextComesBackTheSameSceneDrawsTheSamePicture) {
    RestoredSurface surface(*platform);
    std::string error;
    auto renderer = GlesRenderBackend::Create(surface, &error);
    ASSERT_NE(renderer, nullptr) << error;
    renderer->SetOffscreenTarget(Size, Size, 0);
    RenderWorld::Of(scene).SetBackend(renderer.get());

    Mesh cube;
    BuildCube(cube);
    SceneObject& eye = scene.CreateObject("Camera");
    eye.AddComponent<Camera>()->backgroundColor = Color{0.2f, 0.3f, 0.8f, 1.0f};
    SceneObject& box = scene.CreateObject("Cube");
    box.GetTransform().SetLocalPosition({0, -0.3f, 4});
    box.AddComponent<MeshFilter>()->SetMesh(&cube);
    Material red{ShaderKind::Unlit, BlendMode::Opaque, Color{1, 0, 0, 1}};
    box.AddComponent<MeshRenderer>()->SetMaterial(&red);
    // A label: the glyph atlas, a texture, and the stream buffer of camera-facing geometry.
    SceneObject& tag = scene.CreateObject("Tag");
    tag.GetTransform().SetLocalPosition({0, 0.9f, 4});
    auto* label = tag.AddComponent<WorldLabel>();
    label->size = 1.2f;
    label->SetText("1st");

    auto draw = [&] {
        scene.RunFrame(1.0f / 60.0f);
        Image image;
        EXPECT_TRUE(renderer->ReadPixels(image));
        return image;
    };
    const Image before = draw();
    const GLuint meshBefore = cube.Attachment<gles::GlesMesh>()->vertexBuffer;
    surface.generation = 1;
    const Image after = draw();
    EXPECT_NE(cube.Attachment<gles::GlesMesh>()->vertexBuffer, meshBefore) << "the mesh was not uploaded again";
    ASSERT_EQ(after.rgba.size(), before.rgba.size());
    EXPECT_EQ(after.rgba, before.rgba);
    // Red cube, a label's light pixels and the clear colour: a real picture, not a cleared one.
    int reds = 0, lights = 0;
    for (int y = 0; y < Size; ++y) {
        for (int x = 0; x < Size; ++x) {
            const Color32 c = after.At(x, y);
            reds += c.r > 200 && c.g < 60 ? 1 : 0;
            lights += c.r > 200 && c.g > 200 && c.b > 200 ? 1 : 0;
        }
    }
    EXPECT_GT(reds, 50);
    EXPECT_GT(lights, 20);
    RenderWorld::Of(scene).SetBackend(backend);
}

}  // namespace
}  // namespace engine

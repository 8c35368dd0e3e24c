/*
 * Sets up small scenes, runs a frame and checks the draws, passes and counters that a null
 * renderer recorded, so no pixels are compared. A typical test adds objects, calls Frame and then
 * reads Stats or Null, which describe the latest frame. Objects stay in the fixture's scene
 * between frames, so a test that draws several times must account for what it added before.
 * Expected counts are often written as sums, one term for each source of draws. Label placement is
 * tested without a scene, on a view made by hand.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/render/BuiltinMaterials.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Primitives.h"
#include "engine/render/StaticBatcher.h"
#include "engine/render/StatsOverlay.h"
#include "engine/render/TrailRenderer.h"
#include "engine/render/WorldLabel.h"
#include "tests/engine/render/RenderTestKit.h"

namespace engine {
namespace {

using testing::NullRenderTest;

// Adds nothing to the kit's fixture; TEST_F takes the suite's name from this class.
class RenderWorldTest : public NullRenderTest {};

TEST_F(RenderWorldTest, OneDrawPerMeshAndMaterialWithEveryCopysTriangles) {
    Material a(ShaderKind::Lit), b(ShaderKind::Unlit);
    Mesh other;
    BuildCube(other, {1, 2, 1});
    SceneObject& first = AddCube({0, 0, 5}, {&a});
    SceneObject& second = AddCube({2, 0, 8}, {&a, &b});  // each material draws the whole mesh
    AddCube({-2, 0, 8});                                  // no material: the default one
    SceneObject& tall = AddCube({-1, 0, 9}, {&a});
    tall.GetComponent<MeshFilter>()->SetMesh(&other);     // another mesh: a draw of its own
    const auto& draws = Frame();
    // The four are the cube in `a`, the cube in `b`, the cube in the default material and the tall
    // mesh in `a`. Sharing a material isn't enough to share a draw: the mesh must match too.
    ASSERT_EQ(draws.size(), 4u);
    EXPECT_EQ(Stats().drawCalls, 4);
    // Five copies of 12 triangles: the second cube counts twice, once for each of its materials.
    EXPECT_EQ(Stats().triangles, 5 * 12);
    // Counts objects and not their materials, so the cube with two still counts once.
    EXPECT_EQ(Stats().renderersVisible, 4);
    EXPECT_EQ(Stats().cameras, 1);
    int defaults = 0;
    for (const auto& draw : draws) defaults += draw.command.material == &BuiltinMaterials::Lit();
    EXPECT_EQ(defaults, 1);
    // The two cubes in `a`: one draw of two copies, each at its own place, in creation order.
    const auto copies = std::find_if(draws.begin(), draws.end(), [](const auto& d) { return d.instances.size() == 2; });
    ASSERT_NE(copies, draws.end());
    EXPECT_EQ(copies->command.material, &a);
    // The command's triangle count covers all its instances, not one copy.
    EXPECT_EQ(copies->command.TriangleCount(), 2u * 12u);
    // The fourth column of an instance's matrix is its position in the world.
    EXPECT_EQ(glm::vec3(copies->instances[0][3]), first.GetTransform().Position());
    EXPECT_EQ(glm::vec3(copies->instances[1][3]), second.GetTransform().Position());
}

TEST_F(RenderWorldTest, RenderersOutOfViewAreCulledAndHiddenOnesSkipped) {
    struct Case {
        const char* what;
        glm::vec3 position;
        bool culled;
    };
    // The cubes are one unit wide, so the last one reaches from 3.0 to 4.0 and its inner side is
    // within the 3.25. Testing its centre alone would wrongly cull it.
    const Case cases[] = {
        {"ahead", {0, 0, 10}, false},
        {"behind the camera", {0, 0, -10}, true},
        {"beyond the far plane", {0, 0, 2000}, true},
        {"far to the side", {200, 0, 10}, true},
        {"half in at the edge of the view", {3.5f, 0, 10}, false},  // 60° tall, 540:960 wide: the edge is 3.25 m out at 10 m
    };
    for (const Case& c : cases) {
        AddCube(c.position);
        Frame();
        EXPECT_EQ(Stats().renderersCulled, c.culled ? 1 : 0) << c.what;
        EXPECT_EQ(Stats().drawCalls, c.culled ? 0 : 1) << c.what;
        scene.Destroy(*scene.Find("Cube"));
        // Destruction is deferred until this call. Without it the next case could count this cube
        // as well.
        scene.FlushDestruction();
    }

    // Two ways to hide: the renderer switched off, or its whole object inactive. Neither may count
    // as culled, which is kept for renderers the view leaves out.
    SceneObject& hidden = AddCube({0, 0, 5});
    hidden.GetComponent<MeshRenderer>()->SetEnabled(false);
    AddCube({0, 0, 6}).SetActive(false);
    Frame();
    EXPECT_EQ(Stats().drawCalls, 0);
    EXPECT_EQ(Stats().renderersCulled, 0);
}

TEST_F(RenderWorldTest, TheLayerMaskChoosesWhatACameraDraws) {
    AddCube({0, 0, 5}, {}, 9);
    AddCube({1, 0, 5}, {}, 0);
    // One bit for each layer: bit 9 lets in the first cube, and the second, on layer 0, is left
    // out.
    camera->cullingMask = 1u << 9;
    EXPECT_EQ(Frame().size(), 1u);
    camera->cullingMask = 0;
    EXPECT_EQ(Frame().size(), 0u);
    EXPECT_EQ(Stats().renderersCulled, 0);  // left out by layer, not by view
}

TEST_F(RenderWorldTest, CamerasDrawByDepthIntoTheirViewports) {
    Camera* overlay = scene.CreateObject("Overlay").AddComponent<Camera>();
    overlay->depth = 5.0f;
    overlay->clearFlags = CameraClear::DepthOnly;
    overlay->viewport = {0.5f, 0.0f, 0.5f, 0.5f};
    // The overlay was created later and has the higher depth. The cube is in view of both cameras,
    // so each gives it a draw.
    camera->depth = -1.0f;
    AddCube({0, 0, 5});
    Frame();
    const auto& passes = Null().Passes();
    ASSERT_EQ(passes.size(), 2u);
    EXPECT_TRUE(passes[0].clearColor);
    EXPECT_EQ(passes[0].viewport, glm::ivec4(0, 0, Screen::DefaultWidth, Screen::DefaultHeight));
    EXPECT_FALSE(passes[1].clearColor);
    // The second pass keeps the colours already drawn but clears depth, so the first camera's
    // geometry can't hide what the overlay draws.
    EXPECT_TRUE(passes[1].clearDepth);
    // The viewport is given in fractions of the screen and reaches the pass in whole pixels: half
    // the width across, from the bottom or top edge at 0.
    EXPECT_EQ(passes[1].viewport, glm::ivec4(Screen::DefaultWidth / 2, 0, Screen::DefaultWidth / 2, Screen::DefaultHeight / 2));
    EXPECT_EQ(Stats().drawCalls, 2);  // the cube, once for each camera
}

TEST_F(RenderWorldTest, TransparentDrawsComeAfterOpaqueOnesFarthestFirst) {
    Material glass(ShaderKind::Unlit, BlendMode::Alpha), solid(ShaderKind::Lit);
    // Created nearest first and with the opaque wall last, so the expected order can't come from
    // the order of creation.
    SceneObject& near = AddCube({0, 0, 4}, {&glass});
    SceneObject& far = AddCube({0, 0, 20}, {&glass});
    SceneObject& wall = AddCube({0, 0, 30}, {&solid});
    const auto& draws = Frame();
    // The two glass cubes share a mesh and a material but stay separate draws, because blending
    // depends on the order they are drawn in.
    ASSERT_EQ(draws.size(), 3u);
    EXPECT_EQ(draws[0].command.material, &solid);
    EXPECT_EQ(draws[1].command.model[3].z, far.GetTransform().Position().z);
    EXPECT_EQ(draws[2].command.model[3].z, near.GetTransform().Position().z);
    (void)wall;
}

TEST_F(RenderWorldTest, CameraFacingGeometryOfOneMaterialInARowIsOneDrawAndAllLabelsAreOne) {
    for (int i = 0; i < 3; ++i) {
        SceneObject& car = scene.CreateObject("Car");
        car.GetTransform().SetLocalPosition({static_cast<float>(i) * 2.0f - 2.0f, 0, 10});
        auto* smoke = car.AddComponent<ParticleSystem>();
        // No particles of its own accord, so each system holds exactly the 20 emitted next and the
        // index count below is exact.
        smoke->rateOverTime = 0.0f;
        smoke->Emit(20);
        SceneObject& tag = scene.CreateObject("RacePosition", &car);
        tag.GetTransform().SetLocalPosition({0, 1.5f, 0});
        tag.AddComponent<WorldLabel>()->SetText(i == 0 ? "2nd" : i == 1 ? "3rd" : "DNF");
    }
    auto* line = scene.CreateObject("Line").AddComponent<LineRenderer>();
    line->SetPositions({{-1, 0, 6}, {1, 0, 6}, {1, 1, 6}});
    // Far to near: the three systems, the line, then a fourth system nearer still.
    auto* spray = scene.CreateObject("Spray").AddComponent<ParticleSystem>();
    // At 4 m it is nearer than the line at 6 m, while the cars' smoke is at 10 m. The line falls
    // between them in the order, so the spray can't join the smoke's draw.
    spray->GetTransform().SetLocalPosition({0, 0, 4});
    spray->rateOverTime = 0.0f;
    spray->Emit(20);
    Frame();
    EXPECT_EQ(Stats().drawCalls, 1 + 1 + 1 + 1);  // the three systems in a row, the line, the spray, the labels
    // Four particle systems, three labels and one line: visible objects are counted before they
    // are combined into draws.
    EXPECT_EQ(Stats().dynamicVisible, 4 + 3 + 1);
    EXPECT_EQ(Null().Draws().back().command.material, &BuiltinMaterials::LabelText());  // text last
    // 360 indices: 20 particles in each of three systems, with two triangles to a quad.
    EXPECT_EQ(Null().Draws()[0].command.indexCount, 3u * 20u * 6u);  // three systems' quads, in one range

    // An empty label draws nothing.
    for (WorldLabel* label : scene.Find("Car")->GetComponentsInChildren<WorldLabel>()) label->SetText("");
    Frame();
    // The count stays the same because the labels share one draw however many are left.
    EXPECT_EQ(Stats().drawCalls, 1 + 1 + 1 + 1);  // the other two cars' labels remain
}

TEST(WorldLabelPlacement, ALabelKeepsASaneSizeOnScreenAndSlidesInToShowWhole) {
    // From the origin along +z; at 10 m ahead the view is 10 m tall and 5 m wide.
    ViewInfo view;
    // The view's height is twice this times the distance, so it equals the distance; the aspect
    // makes the width half of that.
    view.tanHalfFieldOfView = 0.5f;
    view.aspect = 0.5f;
    WorldLabel label;
    label.minScreenSize = 0.02f;
    label.maxScreenSize = 0.05f;
    label.keepOnScreen = true;
    const glm::vec2 text{2.0f, 1.0f};  // two lines wide, one tall
    struct Case {
        const char* what;
        glm::vec3 centre;
        bool drawn;
        glm::vec3 placed;
        float line;
    };
    // Every case asks for a line of 0.5 m. At 2 m the limit is 0.05 × 2 = 0.1; at 100 m the least
    // is 0.02 × 100 = 2. At 10 m the text is 1 m wide and the view ends at 2.5, so its centre may
    // go to 2.0. Sliding stops one text width beyond the edge, at 3.5, which is why -3.4 is drawn
    // and -3.6 isn't.
    const Case cases[] = {
        {"mid-screen, at its size", {0, 0, 10}, true, {0, 0, 10}, 0.5f},
        {"by the camera: no bigger than a twentieth of the view", {0, 0, 2}, true, {0, 0, 2}, 0.1f},
        {"far away: no smaller than a fiftieth", {0, 0, 100}, true, {0, 0, 100}, 2.0f},
        {"cut by the right edge: slid in", {2.5f, 0, 10}, true, {2.0f, 0, 10}, 0.5f},
        {"cut by the top edge: slid down", {-1.0f, 5.0f, 10}, true, {-1.0f, 4.75f, 10}, 0.5f},
        {"just beyond the left edge: slid in", {-3.4f, 0, 10}, true, {-2.0f, 0, 10}, 0.5f},
        {"further out than its width", {-3.6f, 0, 10}, false, {}, 0.0f},
        {"behind the eye", {0, 0, -1}, false, {}, 0.0f},
    };
    for (const Case& c : cases) {
        WorldLabel::Placement placement;
        ASSERT_EQ(label.Place(view, c.centre, 0.5f, text, placement), c.drawn) << c.what;
        // A label that isn't drawn has no placement worth comparing.
        if (!c.drawn) continue;
        EXPECT_NEAR(placement.lineSize, c.line, 1e-5f) << c.what;
        for (int axis = 0; axis < 3; ++axis) EXPECT_NEAR(placement.centre[axis], c.placed[axis], 1e-5f) << c.what;
    }
    // Without the bounds it stands where it is, at its size, wherever that is.
    WorldLabel plain;
    WorldLabel::Placement placement;
    // At 2 m the view is 1 m wide, so 9 m to the side is far outside it. Returning true shows that
    // staying on screen is a matter of the label's settings.
    EXPECT_TRUE(plain.Place(view, {9, 0, 2}, 0.5f, text, placement));
    EXPECT_EQ(placement.centre, glm::vec3(9, 0, 2));
    EXPECT_EQ(placement.lineSize, 0.5f);
}

TEST_F(RenderWorldTest, StaticMeshesOfOnePlacedTemplateMergePerMaterial) {
    Material stone(ShaderKind::Lit), grass(ShaderKind::Lit);
    SceneObject& chunk = scene.CreateObject("Chunk");
    chunk.GetTransform().SetLocalPosition({0, 0, 10});
    // The pieces are children of the chunk, so their positions are relative to it and the merge
    // can find them from its root.
    auto part = [&](glm::vec3 at, Material* material, bool isStatic) {
        SceneObject& o = scene.CreateObject("Part", &chunk);
        o.GetTransform().SetLocalPosition(at);
        o.AddComponent<MeshFilter>()->SetMesh(&cube);
        auto* r = o.AddComponent<MeshRenderer>();
        r->SetMaterial(material);
        r->SetStatic(isStatic);
    };
    for (int i = 0; i < 4; ++i) part({static_cast<float>(i), 0, 0}, &stone, true);
    part({0, 1, 0}, &grass, true);  // alone with its material: left as it is
    part({0, 2, 0}, &stone, false); // moves: never merged
    Frame();
    // Before merging, the moving cube shares the stone draw, since static or not makes no
    // difference to instancing.
    EXPECT_EQ(Stats().drawCalls, 2);  // five copies of the cube in stone, one in grass

    // The result is the number of batches made: one for the stone, none for the lone grass piece.
    EXPECT_EQ(MergeStaticMeshes(chunk), 1);
    Frame();
    // One more than before: the batch is a mesh of its own, so the moving cube can no longer share
    // a draw with those pieces.
    EXPECT_EQ(Stats().drawCalls, 3);  // the batch, the grass, the moving stone cube
    // Still six cubes' worth, so the merged pieces aren't drawn a second time beside their batch.
    EXPECT_EQ(Stats().triangles, 6 * 12);
    // The batch stands where the pieces stood.
    const Mesh* merged = chunk.Find("Static batch")->GetComponent<MeshFilter>()->GetMesh();
    // In the chunk's own space: centres from 0 to 3, with half a cube added at either end. The
    // moving cube and the grass have no part in it.
    const Bounds box = merged->GetBounds();
    EXPECT_FLOAT_EQ(box.min.x, -0.5f);
    EXPECT_FLOAT_EQ(box.max.x, 3.5f);
}

TEST_F(RenderWorldTest, AScreenLayerOfShapesAndTextIsOneDraw) {
    StatsOverlay overlay(World());
    // One frame of a sixtieth of a second is what gives the 60 fps looked for in the text.
    overlay.AddFrame(1.0f / 60.0f);
    World().AddScreenDrawer(overlay);
    AddCube({0, 0, 5});
    Frame();
    // One draw for the cube and one for the whole overlay.
    EXPECT_EQ(Stats().drawCalls, 2);
    EXPECT_THAT(overlay.Text(), ::testing::HasSubstr("60 fps"));
    const auto& passes = Null().Passes();
    ASSERT_EQ(passes.size(), 2u);
    EXPECT_FALSE(passes[1].clearColor);  // over the camera's picture
    // The overlay is a local of this test, so it is taken off the world before it goes out of
    // scope.
    World().RemoveScreenDrawer(overlay);
    Frame();
    EXPECT_EQ(Stats().drawCalls, 1);
}

TEST_F(RenderWorldTest, WithDrawingOffNothingIsDrawnButParticlesGoOn) {
    AddCube({0, 0, 5});
    auto* smoke = scene.CreateObject("Smoke").AddComponent<ParticleSystem>();
    // Longer than the half second simulated here, so no particle dies and the count equals the
    // number emitted.
    smoke->startLifetime = {10.0f, 10.0f};
    smoke->rateOverTime = 60.0f;
    StatsOverlay overlay(World());
    overlay.AddFrame(1.0f / 60.0f);
    World().AddScreenDrawer(overlay);
    World().SetDrawing(false);
    for (int i = 0; i < 30; ++i) scene.RunFrame(1.0f / 60.0f);
    EXPECT_EQ(Stats().cameras, 0);
    EXPECT_EQ(Stats().drawCalls, 0);  // the screen layer neither
    // 60 a second over 30 frames of a sixtieth makes 30, with one either way for rounding of the
    // time steps.
    EXPECT_NEAR(smoke->ParticleCount(), 30, 1);  // the smoke kept coming
    World().SetDrawing(true);
    Frame();
    EXPECT_EQ(Stats().cameras, 1);
    // Drawing resumes with the objects already there; nothing has to be registered again.
    EXPECT_EQ(Stats().drawCalls, 1 + 1 + 1);  // the cube, the smoke, the screen layer
    World().RemoveScreenDrawer(overlay);
}

TEST_F(RenderWorldTest, WithoutACameraTheFrameIsClearedAndNothingDrawn) {
    scene.Destroy(camera->Owner());
    // The camera must be really gone before the frame, not merely marked for destruction.
    scene.FlushDestruction();
    AddCube({0, 0, 5});
    Frame();
    // A single pass that clears, so the screen doesn't keep an older picture.
    ASSERT_EQ(Null().Passes().size(), 1u);
    EXPECT_TRUE(Null().Passes()[0].clearColor);
    EXPECT_EQ(Stats().drawCalls, 0);
    EXPECT_EQ(Camera::Main(), nullptr);
}

TEST_F(RenderWorldTest, TheMainCameraIsTheOneTaggedSo) {
    Camera* other = scene.CreateObject("Shop Camera").AddComponent<Camera>();
    EXPECT_EQ(Camera::Main(), camera);  // none tagged: the first enabled
    other->Owner().SetTag("MainCamera");
    EXPECT_EQ(Camera::Main(), other);
    // A disabled camera is passed over even with the tag, and the choice falls back to the first
    // enabled one.
    other->SetEnabled(false);
    EXPECT_EQ(Camera::Main(), camera);
}

TEST_F(RenderWorldTest, AMaterialInstanceChangesOneRendererOnly) {
    Material shared(ShaderKind::Lit, BlendMode::Opaque, Color{1, 1, 1, 1});
    auto* first = AddCube({0, 0, 5}, {&shared}).GetComponent<MeshRenderer>();
    auto* second = AddCube({1, 0, 5}, {&shared}).GetComponent<MeshRenderer>();
    // The first call gives this renderer a material of its own. Later calls return the same one,
    // so changes made through it add up.
    Material* own = first->MaterialInstance();
    ASSERT_NE(own, &shared);
    EXPECT_EQ(first->MaterialInstance(), own);  // made once
    own->SetColor("_BaseColor", Color{1, 0, 0, 1});
    // The shared material keeps its white, and the second renderer still points to it.
    EXPECT_EQ(shared.GetColor("_BaseColor"), (Color{1, 1, 1, 1}));
    EXPECT_EQ(second->SharedMaterial(), &shared);
    EXPECT_EQ(own->Shader(), ShaderKind::Lit);
}

TEST_F(RenderWorldTest, TheCameraMapsWorldPointsToPixelsAndBack) {
    // Moved and turned on two axes, so a mistake in either direction of the mapping doesn't cancel
    // out as it could at the origin.
    camera->GetTransform().SetLocalPosition({1, 2, -3});
    camera->GetTransform().SetLocalEulerAngles({10, 20, 0});
    const glm::vec3 point(3, 1, 12);
    const glm::vec3 pixel = camera->WorldToScreenPoint(point);
    const Ray ray = camera->ScreenPointToRay(glm::vec2(pixel));
    // Walks along the ray by the point's distance from its start, which leads back to the point if
    // the direction has unit length.
    const glm::vec3 back = ray.origin + ray.direction * glm::distance(ray.origin, point);
    EXPECT_NEAR(glm::distance(back, point), 0.0f, 1e-2f);
    // The middle of the screen is straight ahead.
    const glm::vec3 ahead = camera->GetTransform().Position() + camera->GetTransform().Forward() * 10.0f;
    const glm::vec3 middle = camera->WorldToScreenPoint(ahead);
    EXPECT_NEAR(middle.x, Screen::DefaultWidth / 2.0f, 0.01f);
    EXPECT_NEAR(middle.y, Screen::DefaultHeight / 2.0f, 0.01f);
    // The third component is the distance ahead of the camera in world units, not a depth from 0
    // to 1.
    EXPECT_NEAR(middle.z, 10.0f, 1e-3f);
}

}  // namespace
}  // namespace engine

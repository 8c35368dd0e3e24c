// Portraits drawn on the CPU: framed to fill the picture, lit, clear around the shape, and
// of a template's active meshes only.
#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/content/ComponentRegistry.h"
#include "engine/content/ContentLibrary.h"
#include "engine/content/DataAssetRegistry.h"
#include "engine/core/Mesh.h"
#include "engine/core/Scene.h"
#include "engine/render/MeshPicture.h"
#include "engine/render/Primitives.h"
#include "engine/render/RegisterRenderTypes.h"
#include "engine/render/TemplatePicture.h"
#include "engine/ui/RegisterUITypes.h"
#include "engine/ui/Sprite.h"

namespace engine {
namespace {

// The smallest box holding every pixel more than half covered: left, top, right, bottom.
std::array<int, 4> Covered(const Image& image) {
    // Starts inside out, so the first covered pixel sets all four sides. With none covered it
    // stays that way, with right and bottom at -1.
    std::array<int, 4> box{image.width, image.height, -1, -1};
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x)
            if (image.At(x, y).a > 127) box = {std::min(box[0], x), std::min(box[1], y), std::max(box[2], x), std::max(box[3], y)};
    return box;
}

TEST(MeshPictureTest, AShapeFillsThePictureLessItsMarginAndIsClearAround) {
    Mesh box;
    BuildCube(box, {4.0f, 1.0f, 2.0f});  // a car-like block, wider than tall
    PictureView view;
    view.width = 120;
    view.height = 80;
    // Fully clear, so a pixel's opacity tells how much of it the shape covers.
    view.background = {0, 0, 0, 0};
    const PictureMesh part{&box, glm::mat4(1.0f), Color{1, 0, 0, 1}};
    // The span refers to the one part above without copying it.
    const Image picture = RenderMeshPicture(std::span(&part, 1), view);
    ASSERT_EQ(picture.width, 120);
    ASSERT_EQ(picture.height, 80);
    const std::array<int, 4> box2 = Covered(picture);
    // Fitted on its tighter side: one pair of edges sits on the margin (6 % of 120 or 80).
    const bool fitsWidth = box2[0] <= 8 && box2[2] >= 111;
    // The margin is 7.2 pixels across and 4.8 down. About a pixel of slack is allowed: up to 8
    // from the left and right, up to 6 from the top and bottom. One direction is enough, since the
    // block's proportions differ from the picture's.
    const bool fitsHeight = box2[1] <= 6 && box2[3] >= 73;
    EXPECT_TRUE(fitsWidth || fitsHeight) << box2[0] << " " << box2[1] << " " << box2[2] << " " << box2[3];
    // The other half of the check: the shape may not run into the margin, taken here as a little
    // under 7.2 and 4.8.
    EXPECT_GE(box2[0], 6);
    EXPECT_GE(box2[1], 4);
    EXPECT_EQ(picture.At(0, 0).a, 0);
    EXPECT_EQ(picture.At(119, 79).a, 0);
    // Red, lit: no green or blue, brighter than the ambient light alone somewhere.
    const Color32 middle = picture.At(60, 40);
    EXPECT_EQ(middle.a, 255);
    // A pure red surface has no green or blue to reflect, so any would have come from elsewhere.
    EXPECT_EQ(middle.g, 0);
    EXPECT_EQ(middle.b, 0);
    int brightest = 0;
    for (int y = 0; y < 80; ++y)
        for (int x = 0; x < 120; ++x) brightest = std::max<int>(brightest, picture.At(x, y).r);
    // 0.46 of full red is about 117, so some pixel must reach at least 138.
    EXPECT_GT(brightest, 0.46f * 255 + 20);
    // Edges are smoothed: some pixels are partly covered.
    int edges = 0;
    // Counts pixels neither clear nor solid; an outline without smoothing would give none.
    for (int y = 0; y < 80; ++y)
        for (int x = 0; x < 120; ++x) edges += picture.At(x, y).a > 0 && picture.At(x, y).a < 255;
    EXPECT_GT(edges, 20);
}

TEST(MeshPictureTest, NothingToDrawGivesTheBackground) {
    PictureView view;
    view.width = 4;
    view.height = 2;
    view.background = {0, 0, 1, 1};
    Mesh empty;
    // The mesh has no vertices, so there are no bounds to frame. The picture must still come back
    // at its full size.
    const PictureMesh part{&empty};
    const Image picture = RenderMeshPicture(std::span(&part, 1), view);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 4; ++x) EXPECT_EQ(picture.At(x, y), (Color32{0, 0, 255, 255}));
}

TEST(MeshPictureTest, ATemplatePortraitShowsItsActiveMeshesWhereverItWasPlaced) {
    // Types must be registered before the library loads, because the sources name them in their
    // "type" and "asset" fields.
    ComponentRegistry components;
    DataAssetRegistry assets;
    RegisterRenderTypes(components, assets);
    ContentLibrary library(components, assets);
    const char* model = R"({"root": {"name": "Car", "position": [100, 5, 900], "children": [
        {"name": "Body", "components": [{"type": "MeshFilter", "mesh": "@meshes/box"},
                                        {"type": "MeshRenderer", "materials": ["@materials/blue"]}]},
        {"name": "Roof", "position": [0, 0.8, 0], "scale": 0.5, "components": [{"type": "MeshFilter", "mesh": "@meshes/box"},
                                        {"type": "MeshRenderer", "materials": ["@materials/blue"]}]}
        %HIDDEN%]}})";
    // Both templates come from one text: the marker, eight characters long, becomes an inactive
    // part in one and nothing in the other. That part lies 30 to the side, so counting it in the
    // framing would visibly shrink the car.
    std::string withHidden = model, without = model;
    withHidden.replace(withHidden.find("%HIDDEN%"), 8, R"(, {"name": "Off", "active": false, "position": [30, 0, 0], "components": [
        {"type": "MeshFilter", "mesh": "@meshes/box"}, {"type": "MeshRenderer", "materials": ["@materials/blue"]}]})");
    without.replace(without.find("%HIDDEN%"), 8, "");
    ASSERT_TRUE(library.Load({
        {"meshes/box", "box.json", R"({"asset": "PrimitiveMesh", "shape": "Cube", "size": [2, 1, 4]})"},
        {"materials/blue", "blue.json", R"({"asset": "Material", "_BaseColor": "#2060FF"})"},
        {"cars/a", "a.json", withHidden},
        {"cars/b", "b.json", without},
    })) << (library.Errors().empty() ? "" : library.Errors()[0].ToString());
    const std::vector<PictureMesh> meshes = TemplatePictureMeshes(*library.FindTemplate("cars/a"));
    ASSERT_EQ(meshes.size(), 2u);  // the inactive part is left out
    // The root stands at 100, 5, 900, so a view that framed the origin would miss the car.
    const Image a = RenderTemplatePicture(*library.FindTemplate("cars/a"));
    const Image b = RenderTemplatePicture(*library.FindTemplate("cars/b"));
    // Byte for byte: the inactive part may affect neither the drawing nor the framing.
    EXPECT_EQ(a.rgba, b.rgba);
    const Color32 middle = a.At(a.width / 2, a.height / 2);
    EXPECT_EQ(middle.a, 255);
    // The material is #2060FF, so blue has to outweigh red under whatever light falls on it.
    EXPECT_GT(middle.b, middle.r);
}

TEST(MeshPictureTest, APortraitSpriteIsDrawnWhenFirstNeededWithTheMeshesItShows) {
    ComponentRegistry components;
    DataAssetRegistry assets;
    RegisterRenderTypes(components, assets);
    RegisterUITypes(components, assets);
    ContentLibrary library(components, assets);
    // "a/portrait" comes before "meshes/box" in id order, and a primitive builds its mesh in
    // OnLoaded: a portrait drawn at load could miss it.
    ASSERT_TRUE(library.Load({
        {"meshes/box", "box.json", R"({"asset": "PrimitiveMesh", "shape": "Cube", "size": [2, 1, 4]})"},
        {"cars/a", "a.json", R"({"root": {"components": [{"type": "MeshFilter", "mesh": "@meshes/box"},
                                                         {"type": "MeshRenderer"}]}})"},
        {"a/portrait", "a/portrait.json", R"({"asset": "Sprite", "model": "@cars/a", "width": 64, "height": 40})"},
    })) << (library.Errors().empty() ? "" : library.Errors()[0].ToString());
    const Sprite* portrait = library.FindAsset<Sprite>("a/portrait");
    ASSERT_NE(portrait, nullptr);
    EXPECT_FALSE(portrait->Drawn());  // loading draws nothing
    // The size comes from the declared width and height, so layout can ask for it without causing
    // a drawing.
    EXPECT_EQ(portrait->Size(), glm::vec2(64, 40));
    EXPECT_FALSE(portrait->Drawn());
    // Asking for the texture is what draws the portrait.
    ASSERT_NE(portrait->GetTexture(), nullptr);
    EXPECT_TRUE(portrait->Drawn());
    EXPECT_EQ(portrait->Size(), glm::vec2(64, 40));
    EXPECT_EQ(portrait->PixelAt(32, 20).a, 255);
    EXPECT_EQ(portrait->PixelAt(0, 0).a, 0);
    // The same picture as drawing the template directly, and drawn once: the place stays.
    PictureView view;
    // The same size as the sprite declares, since the two pictures are compared pixel by pixel.
    view.width = 64;
    view.height = 40;
    const Image direct = RenderTemplatePicture(*library.FindTemplate("cars/a"), view);
    // Taken before the pixels are read and compared again afterwards: a second drawing might have
    // given the portrait another place on the sheet.
    const glm::vec4 uv = portrait->UV();
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 64; ++x) {
            // Clear pixels take their neighbours' colour on the sheet; only their opacity counts.
            const Color32 want = direct.At(x, y), got = portrait->PixelAt(x, y);
            ASSERT_EQ(got.a, want.a) << x << "," << y;
            if (want.a) {
                ASSERT_EQ(got, want) << x << "," << y;
            }
        }
    EXPECT_EQ(portrait->UV(), uv);

    // A second library on the same registries, so these errors don't mix with the good content
    // above.
    ContentLibrary broken(components, assets);
    EXPECT_FALSE(broken.Load({
        {"cars/a", "a.json", R"({"root": {}})"},
        {"ui/both", "ui/both.json", R"({"asset": "Sprite", "model": "@cars/a", "file": "x.png"})"},
        {"ui/huge", "ui/huge.json", R"({"asset": "Sprite", "model": "@cars/a", "width": 2000})"},
        // A model too broken to load is its own file's fault only: its portrait says nothing more.
        {"cars/torn", "torn.json", "{\"root\": "},
        {"ui/torn", "ui/torn.json", R"({"asset": "Sprite", "model": "@cars/torn"})"},
    }));
    std::vector<std::string> errors;
    for (const ContentError& error : broken.Errors()) errors.push_back(error.ToString());
    // Four sources are faulty in some way but three errors are expected, because the portrait of
    // the torn model adds none.
    ASSERT_EQ(errors.size(), 3u);
    // The torn file is reported first although it is fourth in the list. Just the start is
    // compared, as the rest is the parser's own wording.
    EXPECT_TRUE(errors[0].starts_with("torn.json: invalid JSON")) << errors[0];
    EXPECT_EQ(errors[1], "ui/both.json: /file: a Sprite shows a \"file\" or a \"model\", not both");
    // The source gives no height, so the message shows the default of 128.
    EXPECT_EQ(errors[2], "ui/huge.json: /width: a portrait is 8 to 512 pixels a side, not 2000 × 128");
}

TEST(MeshPictureTest, PortraitsOnScreenAreDrawnAFewAFrameAndTheDrawnOnesDoNotWait) {
    ComponentRegistry components;
    DataAssetRegistry assets;
    RegisterRenderTypes(components, assets);
    RegisterUITypes(components, assets);
    ContentLibrary library(components, assets);
    std::vector<ContentSource> sources{
        {"cars/a", "a.json", R"({"root": {"components": [{"type": "MeshFilter", "mesh": "@meshes/box"},
                                                         {"type": "MeshRenderer"}]}})"},
        {"meshes/box", "box.json", R"({"asset": "PrimitiveMesh", "shape": "Cube", "size": [2, 1, 4]})"}};
    // Two more than one frame's share: one is drawn outside the turns, a full share is drawn in
    // the first frame, and exactly one is left waiting.
    constexpr int Count = Sprite::PortraitsPerFrame + 2;
    for (int i = 0; i < Count; ++i)
        sources.push_back({"p/" + std::to_string(i), "p" + std::to_string(i) + ".json",
                           R"({"asset": "Sprite", "model": "@cars/a", "width": 16, "height": 16})"});
    ASSERT_TRUE(library.Load(sources));
    std::vector<const Sprite*> portraits;
    for (int i = 0; i < Count; ++i) portraits.push_back(library.FindAsset<Sprite>("p/" + std::to_string(i)));

    Scene scene;  // its frames are the turns
    // GetTexture draws at once and doesn't wait for a turn, so the last portrait is ready before
    // the first frame.
    ASSERT_NE(portraits.back()->GetTexture(), nullptr);  // drawn outside the turns
    scene.RunFrame(1.0f / 60.0f);
    int shown = 0;
    // Each call either gives a texture, drawing it if the frame's share allows, or gives null. The
    // order of asking decides who waits.
    for (const Sprite* portrait : portraits) shown += portrait->GetTextureInTurn() != nullptr;
    // A full share plus the one drawn earlier, which must not use up a turn.
    EXPECT_EQ(shown, Sprite::PortraitsPerFrame + 1);
    // The last undrawn portrait in the order asked, so it is the one that found the share used up.
    EXPECT_FALSE(portraits[Count - 2]->Drawn());
    // A new frame brings a new share, enough for the one still waiting.
    scene.RunFrame(1.0f / 60.0f);
    for (const Sprite* portrait : portraits) EXPECT_NE(portrait->GetTextureInTurn(), nullptr);
}

}  // namespace
}  // namespace engine

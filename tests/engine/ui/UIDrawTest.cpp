// What a canvas draws: where its shapes and text land in the screen layer, in which colour,
// and in how few draw calls.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "engine/render/Font.h"
#include "engine/render/NullRenderBackend.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/ScreenBatch.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "tests/engine/ui/UITestKit.h"

namespace engine {
namespace {

using testing::UITest;

class UIDrawTest : public UITest {
protected:
    const ScreenBatch& Draw() {
        batch.Clear();
        canvas->DrawScreen(batch);
        return batch;
    }
    // The box around every vertex drawn, in the batch's pixels (top left, y down).
    UIRect Bounds() {
        UIRect box{glm::vec2(1e9f), glm::vec2(-1e9f)};
        for (const DynamicVertex& v : batch.Geometry().vertices) {
            box.min = glm::min(box.min, glm::vec2(v.position));
            box.max = glm::max(box.max, glm::vec2(v.position));
        }
        return box;
    }
    // Draw calls of the last frame's screen pass (the last pass).
    int ScreenDrawCalls() {
        scene.RunFrame(Frame);
        const auto& null = static_cast<const NullRenderBackend&>(RenderWorld::Of(scene).Backend());
        const int pass = static_cast<int>(null.Passes().size()) - 1;
        int calls = 0;
        for (const auto& draw : null.Draws()) calls += draw.pass == pass ? 1 : 0;
        return calls;
    }
    ScreenBatch batch{Font::Default()};
};

TEST_F(UIDrawTest, AnImageIsDrawnWhereItsRectangleIsWithTheTopOfTheScreenAtZero) {
    Panel("Box", *root, {100, 1720}, {300, 1920});  // the top left corner of the design
    Draw();
    const UIRect box = Bounds();
    EXPECT_EQ(box.min, glm::vec2(50, 0));
    EXPECT_EQ(box.max, glm::vec2(150, 100));
}

TEST_F(UIDrawTest, AFillAmountShowsTheLeftPartOfABar) {
    UIImage& bar = *Panel("Bar", *root, {0, 0}, {1000, 100}).GetComponent<UIImage>();
    bar.fillAmount = 0.25f;
    Draw();
    EXPECT_EQ(Bounds().max.x, 125.0f);
    bar.SetFillAmount(7.0f);  // kept to 0..1
    Draw();
    EXPECT_EQ(Bounds().max.x, 500.0f);
    bar.SetFillAmount(0.0f);
    EXPECT_TRUE(Draw().Geometry().vertices.empty());
}

TEST_F(UIDrawTest, GroupsMultiplyTheOpacityAndAnInvisibleGroupDrawsNothing) {
    SceneObject& panel = Panel("Panel", *root, {0, 0}, {100, 100});
    panel.GetComponent<UIImage>()->color = Color{1, 0.5f, 0, 0.5f};
    root->AddComponent<CanvasGroup>()->alpha = 0.5f;
    auto* group = panel.AddComponent<CanvasGroup>();
    group->alpha = 0.8f;
    Draw();
    EXPECT_EQ(batch.Geometry().vertices.front().color, (Color32{255, 128, 0, 51}));  // 0.5 × 0.5 × 0.8
    group->alpha = 0.0f;
    EXPECT_TRUE(Draw().Geometry().vertices.empty());
}

TEST_F(UIDrawTest, ALabelWrapsInsideItsRectangleAndAlignsInIt) {
    SceneObject& box = Box("Text", *root, {100, 100}, {500, 700});  // 200 × 300 screen pixels
    Label& label = *box.AddComponent<Label>();
    label.text = "Drag anywhere on the screen to steer your car";
    label.fontSize = 40;  // 20 pixels a line
    label.alignment = TextAlignment::Center;
    label.verticalAlignment = VerticalAlignment::Middle;
    Draw();
    const UIRect text = Bounds();
    EXPECT_GT(text.min.x, 50.0f);
    EXPECT_LT(text.max.x, 250.0f);
    EXPECT_NEAR((text.min.x + text.max.x) * 0.5f, 150.0f, 6.0f);                 // centred across
    EXPECT_NEAR((text.min.y + text.max.y) * 0.5f, 960.0f - 200.0f, 8.0f);        // and down
    EXPECT_GT(text.max.y - text.min.y, 40.0f);                                   // on several lines
    label.wrap = false;
    Draw();
    EXPECT_GT(Bounds().max.x - Bounds().min.x, 200.0f);  // one line, past the rectangle
}

TEST_F(UIDrawTest, ShapesTextAndSmallSpritesOfACanvasDrawInFewCallsAndStillOverlapRightly) {
    const std::array<uint8_t, 16> red{255, 0, 0, 255, 255, 0, 0, 255, 255, 0, 0, 255, 255, 0, 0, 255};
    const std::array<uint8_t, 16> blue{0, 0, 255, 255, 0, 0, 255, 255, 0, 0, 255, 255, 0, 0, 255, 255};
    Sprite redCar(2, 2, red), blueCar(2, 2, blue);  // two pictures on one page of the sprite sheet
    ASSERT_EQ(redCar.GetTexture(), blueCar.GetTexture());
    for (int i = 0; i < 20; ++i) {
        SceneObject& row = Panel("Row " + std::to_string(i), *root, {0, 100.0f * i}, {1000, 100.0f * i + 90});
        row.GetComponent<UIImage>()->cornerRadius = 20;
        Box("Caption", row, {10, 10}, {600, 80}).AddComponent<Label>()->text = "Row " + std::to_string(i);
        Panel("Icon", row, {800, 10}, {880, 80}).GetComponent<UIImage>()->sprite = i % 2 ? &redCar : &blueCar;
    }
    // The panels and captions, then every icon: a whole shop in two calls.
    EXPECT_EQ(ScreenDrawCalls(), 2);
    Draw();
    ASSERT_EQ(batch.Segments().size(), 2u);
    EXPECT_EQ(batch.Segments()[1].texture, redCar.GetTexture());

    // A badge over one icon still goes over it: one more call, after the icons.
    Panel("Badge", *root->Find("Row 3"), {850, 50}, {890, 90});
    EXPECT_EQ(ScreenDrawCalls(), 3);
    Draw();
    ASSERT_EQ(batch.Segments().size(), 3u);
    EXPECT_EQ(batch.Segments()[2].texture, &Font::Default().Atlas());
    // A picture too large for the sheet has its own texture: one call of its own.
    const std::vector<uint8_t> wide(600 * 4 * 4, 255);
    Sprite banner(600, 4, wide);
    EXPECT_NE(banner.GetTexture(), redCar.GetTexture());
    Panel("Banner", *root, {0, 1800}, {1000, 1900}).GetComponent<UIImage>()->sprite = &banner;
    EXPECT_EQ(ScreenDrawCalls(), 4);
}

}  // namespace
}  // namespace engine

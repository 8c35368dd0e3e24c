/*
 * Checks where UI elements end up for a given screen, by comparing computed rectangles with ones
 * worked out by hand. Most tests use the shared canvas fixture: they set a screen size, anchors or
 * layout settings, then read ScreenRect, which is in screen pixels with y up, while the expected
 * corners are written in reference pixels and converted by At. Those reads mostly happen without
 * running a frame, so a rectangle has to follow a changed setting at once. The camera and screen
 * size tests do run a frame before they look at the result. Screen is state shared between tests,
 * so each test has to leave it at its defaults, through the fixture's destructor or by hand.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/Camera.h"
#include "engine/ui/CameraViewport.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/ScreenSizeVisibility.h"
#include "tests/engine/ui/UITestKit.h"

namespace engine {
namespace {

using testing::UITest;

// Compares side by side with non-fatal checks, so one failure still reports the other wrong sides,
// and `what` tells which table row or element it was. The tolerance of a thousandth of a pixel
// absorbs float rounding in the scaling.
void ExpectRect(const UIRect& rect, glm::vec2 min, glm::vec2 max, const std::string& what) {
    EXPECT_NEAR(rect.min.x, min.x, 1e-3f) << what;
    EXPECT_NEAR(rect.min.y, min.y, 1e-3f) << what;
    EXPECT_NEAR(rect.max.x, max.x, 1e-3f) << what;
    EXPECT_NEAR(rect.max.y, max.y, 1e-3f) << what;
}

// The two candidate scales are width / 1080 and height / 1920. Matching blends them by exponent:
// 2160 × 1920 gives 2 and 1, and halfway is 2^0.5, not 1.5. Expand takes the smaller one: 768 ×
// 1024 gives 0.711 and 0.533, so 0.533.
TEST_F(UITest, TheCanvasScalesTheDesignToTheScreenAlongTheMatchedSide) {
    struct Case {
        int width, height;
        float match;
        float scale;
        CanvasMatchMode mode = CanvasMatchMode::MatchWidthOrHeight;
    };
    constexpr CanvasMatchMode Expand = CanvasMatchMode::Expand;
    const Case cases[] = {
        {540, 960, 0.0f, 0.5f},     {1080, 1920, 0.0f, 1.0f},
        {1080, 2400, 0.0f, 1.0f},   {1080, 2400, 1.0f, 1.25f},  // a taller phone: the width or the height kept
        {2160, 1920, 0.5f, std::sqrt(2.0f)},                    // halfway between 2 and 1, in powers of two
        // The whole design on the screen, whatever matchWidthOrHeight says: a tall phone keeps
        // the width, a tablet and a landscape window the height.
        {540, 960, 1.0f, 0.5f, Expand},   {1080, 2400, 1.0f, 1.0f, Expand},
        {768, 1024, 0.0f, 1024.0f / 1920.0f, Expand}, {960, 540, 0.0f, 540.0f / 1920.0f, Expand},
    };
    for (const Case& c : cases) {
        Screen::Set(c.width, c.height, Screen::DefaultDotsPerInch);
        canvas->matchWidthOrHeight = c.match;
        canvas->screenMatchMode = c.mode;
        EXPECT_NEAR(canvas->ScaleFactor(), c.scale, 1e-5f) << c.width << "x" << c.height << " match " << c.match;
        EXPECT_NEAR(canvas->Size().x * c.scale, static_cast<float>(c.width), 1e-2f);
        // With the smaller scale, neither side of the canvas falls below the design: at 768 × 1024
        // it measures 1440 × 1920 reference pixels, with spare room across. The slack allows for
        // rounding in the division.
        if (c.mode == Expand) {
            EXPECT_GE(canvas->Size().x, 1080.0f - 1e-2f);
            EXPECT_GE(canvas->Size().y, 1920.0f - 1e-2f);
        }
    }
}

// The expected scale is the width fit, capped at 430 points' worth of pixels over 1080. The phone
// is 780 / 2 = 390 points wide and stays under the cap; the tablet's 768 points exceed it, so 2 ×
// 430 / 1080 = 0.796 replaces 1.422. Zero pixels per point means unknown, and no cap applies.
TEST_F(UITest, WherePointsAreKnownTheDesignStopsGrowingAtAPhonesSize) {
    struct Case {
        const char* what;
        int width, height;
        float pixelsPerPoint;
        float scale;
    };
    const Case cases[] = {
        {"no points: fitted to the width", 1536, 2048, 0.0f, 1536.0f / 1080.0f},
        {"a phone 390 points wide, twice dense", 780, 1688, 2.0f, 780.0f / 1080.0f},
        {"a tablet 768 points wide: a phone's size", 1536, 2048, 2.0f, 2.0f * 430.0f / 1080.0f},
        {"a desktop page's column", 607, 1080, 1.0f, 430.0f / 1080.0f},
    };
    for (const Case& c : cases) {
        Screen::Set(c.width, c.height, 320.0f);
        Screen::SetPixelsPerPoint(c.pixelsPerPoint);
        EXPECT_NEAR(canvas->ScaleFactor(), c.scale, 1e-5f) << c.what;
    }
}

// A phone's notch at the top and its home bar at the bottom, in screen pixels (a reference
// pixel is half a screen pixel here).
TEST_F(UITest, ElementsHangFromTheSafeAreaAndAShadeCoversTheWholeScreen) {
    // The order is left, top, right, bottom. In reference pixels the safe area then spans 20 to
    // 1040 across and 80 to 1800 up.
    Screen::SetSafeArea({10, 60, 20, 40});
    SceneObject& top = scene.CreateObject("Top bar", root);
    auto* bar = top.AddComponent<RectTransform>();
    // Stretched between the safe area's sides, so a width of 0 means no difference from the full
    // 1020. The pivot on the top edge makes the 100 of height hang down, from 1800 to 1700.
    bar->SetAnchors({0, 1}, {1, 1});
    bar->pivot = {0.5f, 1};
    bar->size = {0, 100};
    SceneObject& icon = Panel("Icon", top, {0, 0}, {50, 50});  // in the bar's bottom left corner
    SceneObject& shade = scene.CreateObject("Shade", root);
    auto* cover = shade.AddComponent<RectTransform>();
    cover->SetAnchors({0, 0}, {1, 1});
    cover->size = {0, 0};
    cover->ignoreSafeArea = true;
    SceneObject& card = Box("Card", shade, {0, 0}, {100, 100});  // the shade's corner: the screen's
    // Insets in reference pixels: left 20, top 120, right 40, bottom 80.
    ExpectRect(bar->ScreenRect(), At({20, 1920 - 120 - 100}), At({1080 - 40, 1920 - 120}), "bar below the notch");
    ExpectRect(icon.GetComponent<RectTransform>()->ScreenRect(), At({20, 1700}), At({70, 1750}), "inside the bar");
    ExpectRect(cover->ScreenRect(), At({0, 0}), At({1080, 1920}), "shade");
    ExpectRect(card.GetComponent<RectTransform>()->ScreenRect(), At({0, 0}), At({100, 100}), "inside the shade");
    // What is drawn there is what a finger finds there.
    EXPECT_THAT(NamesAt({30, 1710}), ::testing::Contains("Icon"));
    // The height of 1850 lies in the notch's strip, above the bar and the icon in it.
    EXPECT_THAT(NamesAt({30, 1850}), ::testing::Not(::testing::Contains("Icon")));
}

TEST_F(UITest, AnchorsPivotSizeAndPositionPlaceAnElementInItsParent) {
    SceneObject& parent = Box("Parent", *root, {100, 200}, {500, 1000});  // 400 × 800
    struct Case {
        const char* what;
        glm::vec2 anchorMin, anchorMax, pivot, size, position;
        glm::vec2 min, max;  // reference pixels of the canvas
    };
    // Size is added to the distance between the anchors, and position moves the pivot from the
    // anchor point. For the second row the anchors meet at (300, 600), the pivot goes to (310,
    // 580), and 100 × 50 around it gives (260, 555) to (360, 605). With 20 in all round, 400 - 40
    // leaves 360 across.
    const Case cases[] = {
        {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 50}, {0, 0}, {250, 575}, {350, 625}},
        {"moved from the centre", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 50}, {10, -20}, {260, 555}, {360, 605}},
        {"top right, pivot in its corner", {1, 1}, {1, 1}, {1, 1}, {60, 40}, {0, 0}, {440, 960}, {500, 1000}},
        {"stretched, filling", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {100, 200}, {500, 1000}},
        {"stretched, 20 in all round", {0, 0}, {1, 1}, {0.5f, 0.5f}, {-40, -40}, {0, 0}, {120, 220}, {480, 980}},
        {"a bar along the bottom", {0, 0}, {1, 0}, {0.5f, 0}, {0, 30}, {0, 10}, {100, 210}, {500, 240}},
    };
    for (const Case& c : cases) {
        SceneObject& child = scene.CreateObject(c.what, &parent);
        auto* rect = child.AddComponent<RectTransform>();
        rect->anchorMin = c.anchorMin;
        rect->anchorMax = c.anchorMax;
        rect->pivot = c.pivot;
        rect->size = c.size;
        rect->SetPosition(c.position);
        ExpectRect(rect->ScreenRect(), UITest::At(c.min), UITest::At(c.max), c.what);
    }
}

TEST_F(UITest, AnObjectsScaleScalesItAndItsChildrenAboutItsPivot) {
    SceneObject& parent = Box("Parent", *root, {100, 100}, {300, 300});
    parent.GetComponent<RectTransform>()->pivot = {0.5f, 0.5f};
    // Moving the pivot alone would shift the box, since position says where the pivot is. Setting
    // it to the old centre keeps the box at 100 to 300.
    parent.GetComponent<RectTransform>()->SetPosition({200, 200});  // pivot at the centre now
    SceneObject& child = Box("Child", parent, {0, 0}, {100, 100});  // the parent's bottom left quarter
    parent.GetTransform().SetLocalScale({2, 0.5f, 1});
    ExpectRect(parent.GetComponent<RectTransform>()->ScreenRect(), UITest::At({0, 150}), UITest::At({400, 250}),
               "parent");
    ExpectRect(child.GetComponent<RectTransform>()->ScreenRect(), UITest::At({0, 150}), UITest::At({200, 200}),
               "child");
    // A point of the screen in the child's units, from its pivot, and back.
    glm::vec2 local;
    // The child's pivot is its bottom left corner, now at (0, 150) in reference pixels. The point
    // is (200, 50) away from it, and dividing by the scale (2, 0.5) gives (100, 100).
    ASSERT_TRUE(child.GetComponent<RectTransform>()->ScreenToLocal(UITest::At({200, 200}), local));
    EXPECT_NEAR(local.x, 100.0f, 1e-3f);
    EXPECT_NEAR(local.y, 100.0f, 1e-3f);
    // The result is in screen pixels: reference 200 is 100 on the screen, which only happens to
    // equal the local number.
    const glm::vec2 back = child.GetComponent<RectTransform>()->LocalToScreen(local);
    EXPECT_NEAR(back.x, 100.0f, 1e-3f);
    // A scale of zero flattens the parent to a line, so no single local point answers to a screen
    // point and the conversion must report failure.
    parent.GetTransform().SetLocalScale({0, 1, 1});
    EXPECT_FALSE(child.GetComponent<RectTransform>()->ScreenToLocal({0, 0}, local));
}

TEST_F(UITest, AnObjectWithoutARectangleTakesItsParents) {
    SceneObject& parent = Box("Parent", *root, {100, 100}, {300, 300});
    SceneObject& group = scene.CreateObject("Group", &parent);
    SceneObject& child = Box("Child", group, {10, 10}, {20, 20});
    ExpectRect(child.GetComponent<RectTransform>()->ScreenRect(), UITest::At({110, 110}), UITest::At({120, 120}),
               "child");
    // Not under a canvas: nowhere.
    SceneObject& loose = scene.CreateObject("Loose");
    EXPECT_EQ(loose.AddComponent<RectTransform>()->ScreenRect(), UIRect{});
}

TEST_F(UITest, AGridPlacesItsChildrenInCellsRowByRow) {
    SceneObject& row = Box("Grid", *root, {0, 0}, {400, 300});
    auto* grid = row.AddComponent<GridLayoutGroup>();
    // Left, right, top, bottom: the first row's top edge is at 300 - 20 = 280.
    grid->padding = UIPadding{10, 10, 20, 0};
    grid->cellSize = {100, 50};
    grid->spacing = {20, 10};
    std::vector<RectTransform*> cells;
    // The 1 × 1 rectangles are deliberately unlike the cells, so a child the grid failed to place
    // would show.
    for (int i = 0; i < 5; ++i) cells.push_back(Box("Cell" + std::to_string(i), row, {0, 0}, {1, 1}).GetComponent<RectTransform>());
    Box("Hidden", row, {0, 0}, {1, 1}).SetActive(false);  // takes no cell
    // 380 across the insets: three cells of 100 with 20 between.
    ExpectRect(cells[0]->ScreenRect(), UITest::At({10, 230}), UITest::At({110, 280}), "first");
    ExpectRect(cells[2]->ScreenRect(), UITest::At({250, 230}), UITest::At({350, 280}), "end of the first row");
    // The fifth cell is second in its row: 10 + 100 + 20 = 130 across, and one cell and one gap
    // below the first row, 230 - 10 - 50 = 170.
    ExpectRect(cells[4]->ScreenRect(), UITest::At({130, 170}), UITest::At({230, 220}), "second row");

    cells[1]->ignoreLayout = true;  // keeps its own place; the others close up
    ExpectRect(cells[1]->ScreenRect(), UITest::At({0, 0}), UITest::At({1, 1}), "ignoring the layout");
    ExpectRect(cells[2]->ScreenRect(), UITest::At({130, 230}), UITest::At({230, 280}), "moved up");

    grid->constraint = GridConstraint::FixedColumnCount;
    grid->constraintCount = 2;
    grid->childAlignment = UIAlignment::UpperCenter;  // a block of 220 in 380: 80 spare each side
    ExpectRect(cells[0]->ScreenRect(), UITest::At({90, 230}), UITest::At({190, 280}), "two columns, centred");
    // The second cell still ignores the layout, so this one counts as the fourth: second row,
    // second column, at 90 + 100 + 20 = 210.
    ExpectRect(cells[4]->ScreenRect(), UITest::At({210, 170}), UITest::At({310, 220}), "fourth of two columns");
}

TEST_F(UITest, ACameraDrawsIntoTheRoomItsElementIsGiven) {
    // The room above a panel 1248 tall, on a phone of the design's shape and on a taller one.
    SceneObject& view = Box("View", *root, {0, 0}, {0, 0});
    auto* rect = view.GetComponent<RectTransform>();
    rect->anchorMin = {0, 0};
    rect->anchorMax = {1, 1};
    rect->pivot = {0.5f, 1};
    // A negative height takes 1248 off the stretched one, and the pivot at the top keeps what is
    // left against the top edge.
    rect->size = {0, -1248};
    auto* camera = scene.CreateObject("Camera").AddComponent<Camera>();
    view.AddComponent<CameraViewport>()->camera = camera;
    struct Case {
        int width, height;
        glm::vec4 viewport;
    };
    // Viewports are x, y, width and height as fractions of the screen, from the bottom left. The
    // first canvas is 1920 tall, so 1248 / 1920 = 0.65 is the lower edge; the second is 2496 tall,
    // which puts it at 0.5.
    for (const Case& c : {Case{540, 960, {0, 0.65f, 1, 0.35f}}, Case{540, 1248, {0, 0.5f, 1, 0.5f}}}) {
        Screen::Set(c.width, c.height, Screen::DefaultDotsPerInch);
        Step();
        for (int i = 0; i < 4; ++i) EXPECT_NEAR(camera->viewport[i], c.viewport[i], 1e-5f) << c.width << "x" << c.height;
    }
    // Clamped to the screen, whatever the element's rectangle says.
    const glm::vec4 inside = CameraViewport::ViewportOf(UIRect{{-50, 100}, {600, 1200}}, {540, 960});
    // Across, -50 to 600 is cut to 0 to 540, the full width; upwards, 1200 is cut to 960, leaving
    // 860 from 100.
    EXPECT_EQ(inside, glm::vec4(0, 100.0f / 960.0f, 1, 860.0f / 960.0f));
}

TEST(ScreenSizeVisibilityTest, OnlyAPhoneHeldSidewaysIsTooShortToPlayOn) {
    struct Case {
        const char* what;
        int width, height;
        float dotsPerInch;
        bool notice;
    };
    // Physical height decides, not pixels or shape: 780 pixels at 320 per inch are 2.4 inches and
    // bring the notice up, while 300 pixels at 96 are 3.1 inches and do not. The column is taller
    // than wide and still too short. Rows that need no notice follow ones that do, so it must also
    // go away again.
    const Case cases[] = {
        {"a phone upright", 390 * 2, 844 * 2, 320, false},
        {"a small phone upright", 360, 640, 160, false},
        {"a phone sideways", 844 * 2, 390 * 2, 320, true},
        {"the page's column in a phone sideways", 219 * 2, 390 * 2, 320, true},
        {"a tablet sideways", 1024 * 2, 768 * 2, 320, false},
        {"a small desktop window", 960, 540, 96, false},
        {"a tiny desktop window", 640, 300, 96, false},
    };
    Scene scene;
    SceneObject& notice = scene.CreateObject("Notice");
    auto* visibility = scene.CreateObject("Screen").AddComponent<ScreenSizeVisibility>();
    visibility->target = &notice;
    for (const Case& c : cases) {
        Screen::Set(c.width, c.height, c.dotsPerInch);
        scene.RunFrame(1.0f / 60.0f);
        EXPECT_EQ(notice.ActiveSelf(), c.notice) << c.what;
    }
    // There is no fixture here to put the shared screen back for the tests that follow.
    Screen::Set(Screen::DefaultWidth, Screen::DefaultHeight, Screen::DefaultDotsPerInch);
}

}  // namespace
}  // namespace engine

/*
 * Pins down which graphics the UI reports under a point, and in which order. Tests stack panels
 * over one spot and read their names through the kit's NamesAt, which asks the scene's UISystem
 * directly; no events are sent and no frame is run. A Panel has an image and can be hit, while a
 * bare Box cannot until a graphic is added.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Label.h"
#include "tests/engine/ui/UITestKit.h"

namespace engine {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using testing::UITest;

TEST_F(UITest, TheRayTestListsWhatIsUnderAPointTopmostFirst) {
    SceneObject& window = Panel("Window", *root, {100, 100}, {900, 900});
    Panel("Button", window, {100, 100}, {400, 300});
    Box("Caption", *window.Find("Button"), {0, 0}, {300, 200}).AddComponent<Label>();
    Panel("Overlay", *root, {300, 150}, {600, 250});  // a later sibling: drawn over the window

    EXPECT_THAT(NamesAt({250, 250}), ElementsAre("Caption", "Button", "Window"));
    // Button covers (200, 200) to (500, 400) on the canvas, so this point lies exactly on its
    // lower edge, which counts as inside.
    EXPECT_THAT(NamesAt({350, 200}), ElementsAre("Overlay", "Caption", "Button", "Window"));
    EXPECT_THAT(NamesAt({800, 800}), ElementsAre("Window"));
    EXPECT_THAT(NamesAt({950, 950}), IsEmpty());
}

// The panels share one square and each is taken out by a different switch, so a name other than
// Back in the result points at the switch that failed.
TEST_F(UITest, OnlyActiveEnabledRaycastTargetsAreHit) {
    Panel("Back", *root, {0, 0}, {500, 500});
    Panel("NoTarget", *root, {0, 0}, {500, 500}).GetComponent<UIImage>()->raycastTarget = false;
    Panel("Disabled", *root, {0, 0}, {500, 500}).GetComponent<UIImage>()->SetEnabled(false);
    Panel("Hidden", *root, {0, 0}, {500, 500}).SetActive(false);
    Box("NoGraphic", *root, {0, 0}, {500, 500});
    EXPECT_THAT(NamesAt({250, 250}), ElementsAre("Back"));
}

TEST_F(UITest, CanvasesAreTestedBySortingOrderHighestFirst) {
    Panel("Low", *root, {0, 0}, {500, 500});
    SceneObject& popupRoot = scene.CreateObject("PopupCanvas");
    popupRoot.AddComponent<Canvas>()->sortingOrder = 10;
    Panel("Popup", popupRoot, {0, 0}, {500, 500});
    SceneObject& laterRoot = scene.CreateObject("LaterCanvas");
    laterRoot.AddComponent<Canvas>();  // order 0 like the first, enabled later: above it
    Panel("Later", laterRoot, {0, 0}, {500, 500});
    EXPECT_THAT(NamesAt({250, 250}), ElementsAre("Popup", "Later", "Low"));

    // Disabling the canvas component is enough to take its panels out of the test; the objects
    // stay active.
    popupRoot.GetComponent<Canvas>()->SetEnabled(false);
    EXPECT_THAT(NamesAt({250, 250}), ElementsAre("Later", "Low"));
    // The free function asks the current scene.
    const std::vector<UIRaycastHit> hits = RaycastUI(At({250, 250}));
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].canvas, laterRoot.GetComponent<Canvas>());
    EXPECT_EQ(hits[1].graphic, root->Find("Low")->GetComponent<UIImage>());
}

TEST_F(UITest, ElementsLiveOnTheUiLayerUnlessTheyChoseAnother) {
    SceneObject& plain = Panel("Plain", *root, {0, 0}, {10, 10});
    SceneObject& chosen = scene.CreateObject("Chosen", root);
    // The layer is set before the RectTransform is added, so this shows that adding a UI component
    // leaves a layer already chosen alone.
    chosen.SetLayer(11);
    chosen.AddComponent<RectTransform>();
    EXPECT_EQ(plain.Layer(), 5);
    EXPECT_EQ(chosen.Layer(), 11);
}

TEST_F(UITest, ACanvasGroupThatLetsPointersThroughHidesItsElementsFromTheRayTest) {
    Panel("Beneath", *root, {0, 0}, {500, 500});
    SceneObject& panel = Panel("Panel", *root, {0, 0}, {500, 500});
    Panel("Inside", panel, {0, 0}, {500, 500});
    auto* group = panel.AddComponent<CanvasGroup>();
    EXPECT_THAT(NamesAt({250, 250}), ElementsAre("Inside", "Panel", "Beneath"));
    // The group sits on Panel but covers its whole subtree, so Inside drops out along with Panel
    // itself.
    group->blocksRaycasts = false;
    EXPECT_THAT(NamesAt({250, 250}), ElementsAre("Beneath"));
    // A group below that ignores its parents catches pointers again.
    auto* inner = panel.Find("Inside")->AddComponent<CanvasGroup>();
    inner->ignoreParentGroups = true;
    // Panel stays out of the list: the inner group frees only Inside from the outer one.
    EXPECT_THAT(NamesAt({250, 250}), ElementsAre("Inside", "Beneath"));
    // Opacity alone changes nothing: an invisible panel still catches pointers.
    group->blocksRaycasts = true;
    group->alpha = 0.0f;
    EXPECT_THAT(NamesAt({250, 250}), ElementsAre("Inside", "Panel", "Beneath"));
}

}  // namespace
}  // namespace engine

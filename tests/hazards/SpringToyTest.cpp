// The spring toy: a hop's timing slot by slot, the stack it lands as (the other end at the
// bottom), refusals while hopping, targets on the ground, colours along the gradient, random
// walks inside their disc and at least their shortest hop — ending when that cannot be had —
// on a generator of their own, and rings that stand straight up still turned flat.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>

#include <glm/geometric.hpp>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/render/Material.h"
#include "engine/render/TrailRenderer.h"
#include "hazards/SpringToy.h"
#include "hazards/Turning.h"
#include "tests/hazards/HazardTestKit.h"

namespace hazards::test {
namespace {

constexpr const char* Cell = R"({"root": {"name": "Cell",
  "components": [{"type": "SpringCell", "m_renderer": "Ring"}],
  "children": [{"name": "Ring", "rotation": [90, 0, 0], "components": [
    {"type": "MeshRenderer", "materials": [{"asset": "Material", "shader": "Lit"}]}]}]}})";
constexpr const char* Aim = R"({"root": {"name": "Aim", "components": [
  {"type": "MeshRenderer", "materials": [{"asset": "Material", "shader": "Lit"}]}, {"type": "TrailRenderer"}]}})";

std::string Toy(bool random, float minDistance = 0.0f, float maxDistance = 0.0f) {
    return R"({"root": {"name": "Toy", "components": [{"type": "SpringToy", "cellTemplate": "@hazards/cell",
      "aimTemplate": "@hazards/aim", "m_cellsCount": 10, "m_cellDistance": 0.2,
      "m_colorGradient": {"keys": [{"time": 0, "color": "#FF0000"}, {"time": 1, "color": "#0000FF"}]},
      "m_random": )" + std::string(random ? "true" : "false") + R"(, "m_minRandomDistance": )" +
           std::to_string(minDistance) + R"(, "m_maxRandomDistance": )" + std::to_string(maxDistance) + "}]}}";
}

void ExpectNear(const glm::vec3& actual, const glm::vec3& expected, const std::string& what = "") {
    EXPECT_LT(glm::distance(actual, expected), 1e-4f)
        << what << ": (" << actual.x << ", " << actual.y << ", " << actual.z << ")";
}

class SpringToyTest : public HazardTest {
protected:
    SpringToyTest() {
        Load({{"cell", Cell}, {"aim", Aim}, {"toy", Toy(false)}, {"walker", Toy(true, 2.0f, 10.0f)},
              {"stuck", Toy(true, 100.0f, 10.0f)},
              {"lonely", R"({"root": {"name": "Lonely", "components": [{"type": "SpringToy",
                "cellTemplate": "@hazards/cell", "m_cellsCount": 1, "m_cellDistance": 0.2}]}})"}});
    }
    SpringToy& Make(const std::string& name, engine::SceneObject* parent = nullptr) {
        return *Place(name, parent).GetComponent<SpringToy>();
    }
    static glm::vec3 RingAt(const SpringToy& toy, size_t k) { return toy.cells[k]->GetTransform().Position(); }
    static engine::Color ColorOf(const SpringCell& cell) {
        return cell.renderer->MaterialInstance(0)->GetColor(engine::Material::BaseColor);
    }
};

TEST_F(SpringToyTest, OneHopSlotBySlotLandsAsAStackWithTheOtherEndAtTheBottom) {
    SpringToy& toy = Make("toy");
    for (size_t k = 0; k < 10; ++k) ExpectNear(RingAt(toy, k), {0, 0.2f * static_cast<float>(k), 0});
    EXPECT_EQ(toy.GoTo({3, 7, 4}, {}, {}, 1.0f), SpringToy::HopAccepted);
    EXPECT_EQ(toy.GoToPosition(), glm::vec3(3, 0, 4));  // its y ignored
    EXPECT_EQ(toy.GetTransform().Position(), glm::vec3(3, 0, 4));  // the root is there already...
    ExpectNear(RingAt(toy, 9), {0, 1.8f, 0});                       // ...the rings not yet

    // From the reset stack ring 9 leaves first (slot 0, the first half second), ring 0 last.
    RunSeconds(0.5);
    EXPECT_LT(glm::distance(RingAt(toy, 9), {3, 0, 4}), 0.05f);  // landed at the bottom
    ExpectNear(RingAt(toy, 0), {0, 0, 0});                       // not yet off
    EXPECT_EQ(toy.GoTo({0, 0, 0}, {}, {}, 1.0f), SpringToy::HopRefused);  // one hop at a time
    EXPECT_EQ(toy.GoToPosition(), glm::vec3(3, 0, 4));
    RunSeconds(0.25);
    EXPECT_GT(RingAt(toy, 0).y, 1.0f);  // on its arc
    RunSeconds(0.3);
    EXPECT_FALSE(toy.swinging);
    for (size_t k = 0; k < 10; ++k) ExpectNear(RingAt(toy, k), {3, 0.2f * static_cast<float>(9 - k), 4}, std::to_string(k));

    // The next hop leaves with ring 0, now on top.
    EXPECT_EQ(toy.GoTo({3, 0, 10}, {}, {}, 1.0f), SpringToy::HopAccepted);
    RunSeconds(0.1);
    EXPECT_GT(glm::distance(RingAt(toy, 0), {3, 1.8f, 4}), 0.01f);
    ExpectNear(RingAt(toy, 9), {3, 0, 4});
}

TEST_F(SpringToyTest, RingsTakeTheGradientAndTheMarkersItsEnds) {
    SpringToy& toy = Make("toy");
    EXPECT_EQ(ColorOf(*toy.cells[0]), (engine::Color{1, 0, 0, 1}));
    EXPECT_EQ(ColorOf(*toy.cells[9]), (engine::Color{0, 0, 1, 1}));
    const engine::Color third = ColorOf(*toy.cells[3]);
    EXPECT_NEAR(third.r, 2.0f / 3.0f, 1e-5f);
    EXPECT_NEAR(third.b, 1.0f / 3.0f, 1e-5f);
    EXPECT_FALSE(toy.landSpotPreview->Owner().ActiveSelf());
    EXPECT_EQ(toy.aim->GetTransform().LocalScale(), glm::vec3(0.25f));

    toy.GoTo({2, 0, 0}, {}, {}, 1.0f);  // reversed: the landing marker takes the top's colour
    EXPECT_TRUE(toy.landSpotPreview->Owner().ActiveSelf());
    EXPECT_EQ(ColorOf(*toy.landSpotPreview), (engine::Color{0, 0, 1, 1}));
    const engine::Color aim =
        toy.aim->GetComponent<engine::MeshRenderer>()->MaterialInstance(0)->GetColor(engine::Material::BaseColor);
    EXPECT_EQ(aim, (engine::Color{1, 0, 0, 1}));
    EXPECT_EQ(toy.aim->GetComponent<engine::TrailRenderer>()->startColor, (engine::Color{1, 0, 0, 1}));
    RunSeconds(1.1);
    toy.GoTo({4, 0, 0}, {}, {}, 1.0f);
    EXPECT_EQ(ColorOf(*toy.landSpotPreview), (engine::Color{1, 0, 0, 1}));
}

TEST_F(SpringToyTest, RingsStandingStraightUpAreTurnedFlat) {
    SpringToy& toy = Make("toy");
    toy.GoTo({0, 0, 5}, {}, {}, 1.0f);
    RunFrames(1);  // the stack still stands straight up but for ring 9, the first to leave
    for (size_t k = 0; k < 8; ++k) {
        const glm::quat r = toy.cells[k]->GetTransform().Rotation();
        ASSERT_TRUE(std::isfinite(r.w) && std::isfinite(r.x) && std::isfinite(r.y) && std::isfinite(r.z)) << k;
        EXPECT_LT(turning::AngleBetween(toy.cells[k]->GetTransform().Up(), {0, 1, 0}), 1e-3f) << k;
        EXPECT_LT(turning::AngleBetween(toy.cells[k]->GetTransform().Forward(), {0, 0, -1}), 1e-3f) << k;
    }
}

TEST_F(SpringToyTest, ARandomWalkerHopsWithinItsDiscAndNeverLessThanItsShortestHop) {
    engine::Random::Shared().Seed(3);
    SpringToy& toy = Make("walker");
    EXPECT_FALSE(toy.aim->ActiveSelf());
    EXPECT_TRUE(toy.swinging);  // it walks from the start
    glm::vec3 last = toy.GetTransform().Position();
    int hops = 0;
    for (int frame = 0; frame < 1000; ++frame) {
        RunFrames(1);
        const glm::vec3 now = toy.GoToPosition();
        if (now == last) continue;
        ++hops;
        EXPECT_GE(glm::distance(now, last), 2.0f);
        EXPECT_LE(glm::length(now), 5.0f);
        EXPECT_EQ(now.y, 0.0f);
        last = now;
    }
    EXPECT_GE(hops, 18);  // a hop a second
}

TEST_F(SpringToyTest, AWalkerDrawsFromTheSharedGeneratorOnceWhenMadeAndNeverWhileItWalks) {
    engine::Random::Shared().Seed(11);
    engine::Random expected(11);
    expected.NextUInt();  // the walker's seed
    Make("walker");
    RunSeconds(5.0);  // some five hops, each with its own draws
    EXPECT_EQ(engine::Random::Shared().NextUInt(), expected.NextUInt());
}

TEST_F(SpringToyTest, AShortestHopBeyondTheDiscEndsTheSearchWithTheLastDraw) {
    // No spot in a disc of 5 m is 100 m away: the search stops after its last draw.
    engine::Random::Shared().Seed(5);
    SpringToy& toy = Make("stuck");
    EXPECT_TRUE(toy.swinging);
    EXPECT_LE(glm::length(toy.GoToPosition()), 5.0f);
}

TEST_F(SpringToyTest, UnderAParentItHopsAboutThatSpot) {
    engine::SceneObject& spot = scene.CreateObject("Spot");
    spot.GetTransform().SetPositionAndRotation({20, -3, 400}, engine::Transform::Euler({0, 30, 0}));
    SpringToy& toy = Make("toy", &spot);
    toy.GoTo({1, 0, 0}, {}, {}, 1.0f);
    RunSeconds(1.1);
    EXPECT_LT(glm::distance(RingAt(toy, 9), spot.GetTransform().TransformPoint({1, 0, 0})), 1e-3f);
    EXPECT_LT(glm::distance(RingAt(toy, 0), spot.GetTransform().TransformPoint({1, 1.8f, 0})), 1e-3f);
}

TEST_F(SpringToyTest, TooFewRingsAreReportedAndTwoServe) {
    engine::LogCapture log;
    SpringToy& toy = Make("lonely");
    EXPECT_THAT(log.Errors(), ::testing::ElementsAre("Lonely (SpringToy): m_cellsCount is 1, a spring needs at least 2 "
                                                     "rings; it has 2"));
    EXPECT_EQ(toy.cells.size(), 2u);
    toy.GoTo({1, 0, 0}, {}, {}, 1.0f);
    RunSeconds(1.1);
    EXPECT_LT(glm::distance(RingAt(toy, 1), {1, 0, 0}), 1e-4f);
}

}  // namespace
}  // namespace hazards::test

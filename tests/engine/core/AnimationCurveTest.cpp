// AnimationCurve: Hermite segments between keys, held ends, keys in any order, and the
// content form {"keys": [[time, value, inTangent, outTangent], ...]}.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/content/ContentLibrary.h"
#include "engine/content/FieldWriter.h"
#include "engine/content/ObjectTemplate.h"
#include "engine/core/AnimationCurve.h"
#include "engine/core/Reflector.h"
#include "engine/core/Scene.h"

namespace engine {
namespace {

using ::testing::ElementsAre;

// Each row gives a curve, a time and the value worked out by hand; the name is printed when the
// row fails.
TEST(AnimationCurve, Evaluates) {
    struct Case {
        const char* name;
        AnimationCurve curve;
        float time;
        float expected;
    };
    // With flat tangents the segment from 0 to 1 is 3t² - 2t³. At t = 0.25 that is 0.1875 -
    // 0.03125 = 0.15625, well below the straight line's 0.25.
    const AnimationCurve ease{{0, 0, 0, 0}, {1, 1, 0, 0}};
    // Two keys share time 1, which makes a jump: just before it the first pair holds the value at
    // 0, and from time 1 on the later of the two keys counts, giving 5.
    const AnimationCurve step{{0, 0, 0, 0}, {1, 0, 0, 0}, {1, 5, 0, 0}, {2, 5, 0, 0}};
    const float nan = std::numeric_limits<float>::quiet_NaN();
    for (const Case& c : {
             Case{"default is the line from (0, 0) to (1, 1)", AnimationCurve(), 0.3f, 0.3f},
             Case{"linear keeps its slope inside", AnimationCurve::Linear(2, 10, 4, 20), 3.5f, 17.5f},
             Case{"flat tangents ease in", ease, 0.25f, 0.15625f},
             Case{"flat tangents cross the middle", ease, 0.5f, 0.5f},
             Case{"tangents bend the segment", AnimationCurve{{0, 0, 0, 4}, {1, 0, 0, 0}}, 0.5f, 0.5f},
             Case{"held before the first key", AnimationCurve::Linear(2, 10, 4, 20), -100.0f, 10.0f},
             Case{"held after the last key", AnimationCurve::Linear(2, 10, 4, 20), 100.0f, 20.0f},
             Case{"exactly on a key", AnimationCurve{{0, 1, 0, 0}, {1, 0.2f, 0, 0}}, 1.0f, 0.2f},
             Case{"keys in any order", AnimationCurve{{1, 1, 0, 0}, {0, 0, 0, 0}}, 0.25f, 0.15625f},
             Case{"keys at one time step: before", step, 0.999f, 0.0f},
             Case{"keys at one time step: at and after", step, 1.0f, 5.0f},
             Case{"one key is a constant", AnimationCurve{{3, 7, 1, 1}}, -1.0f, 7.0f},
             Case{"no keys is zero", AnimationCurve(std::vector<Keyframe>{}), 0.5f, 0.0f},
             Case{"NaN reads as before the first key", AnimationCurve::Linear(2, 10, 4, 20), nan, 10.0f},
         }) {
        // The tolerance absorbs float rounding. For the bent segment the out tangent 4 is weighted
        // by t³ - 2t² + t, which is 0.125 at t = 0.5, so 0.5 is expected although both keys have
        // value 0.
        EXPECT_NEAR(c.curve.Evaluate(c.time), c.expected, 1e-5f) << c.name;
    }
}

// A component with a curve field, as the car carries its acceleration curve.
struct Curved : Component {
    DOWNRUSH_TYPE(Curved)
    AnimationCurve accelerationCurve;
    void Reflect(Reflector& r) override { r.Field("accelerationCurve", accelerationCurve); }
};

// Loads a single component with a curve from JSON text. The library is built from the two
// registries, so they are declared before it and destroyed after it.
class CurveContent : public ::testing::Test {
protected:
    CurveContent() { components.Register<Curved>(); }
    // Takes the JSON of the curve alone and wraps it in a template with id "curved". The result is
    // false when loading reported a problem, and the errors stay in the library for the test to
    // read.
    bool Load(const std::string& curve) {
        return library.Load({{"curved", "content/curved.json",
                              R"({"root": {"components": [{"type": "Curved", "accelerationCurve": )" + curve + "}]}}"}});
    }
    ComponentRegistry components;
    DataAssetRegistry assets;
    ContentLibrary library{components, assets};
    Scene scene;
};

TEST_F(CurveContent, KeysAreAuthoredAsFourNumbersEach) {
    ASSERT_TRUE(Load(R"({"keys": [[0, 1, 0, 0], [1, 0.2, -0.8, -0.8]]})"));
    auto* curved = Instantiate(scene, *library.FindTemplate("curved")).GetComponent<Curved>();
    EXPECT_THAT(curved->accelerationCurve.Keys(), ElementsAre(Keyframe{0, 1, 0, 0}, Keyframe{1, 0.2f, -0.8f, -0.8f}));
    // Writing gives back the authored form. JSON numbers are compared as doubles, so 0.2 has to be
    // written as 0.2 and not as the widened float 0.200000003.
    EXPECT_EQ(WriteFields(*curved)["accelerationCurve"], nlohmann::json::parse(R"({"keys": [[0, 1, 0, 0], [1, 0.2, -0.8, -0.8]]})"));
}

// The second key has two numbers where four are needed. The path ends in keys/1, counted from 0,
// and the size check shows that the mistake is reported once.
TEST_F(CurveContent, KeyOfAnotherLengthIsAnErrorNamingTheField) {
    EXPECT_FALSE(Load(R"({"keys": [[0, 1, 0, 0], [1, 0.2]]})"));
    ASSERT_EQ(library.Errors().size(), 1u);
    EXPECT_EQ(library.Errors()[0].ToString(),
              "content/curved.json: /root/components/0/accelerationCurve/keys/1: expected an array of 4 elements, got 2");
}

}  // namespace
}  // namespace engine

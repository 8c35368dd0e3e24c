// Gradient: linear blends between keys, held ends, keys in any order, and the content form
// {"keys": [{"time": t, "color": c}, ...]}.
#include <gtest/gtest.h>

#include "engine/content/ContentLibrary.h"
#include "engine/content/ObjectTemplate.h"
#include "engine/core/Gradient.h"
#include "engine/core/Reflector.h"
#include "engine/core/Scene.h"

namespace engine {
namespace {

// Gradients are checked in two ways: built directly in a table of cases, and read from JSON
// through a ContentLibrary and an instantiated component. Both end in the same comparison, which
// allows each channel an error of 1e-5 for rounding and prints the case's name when it fails.
void ExpectColor(const Color& actual, const Color& expected, const char* name) {
    EXPECT_NEAR(actual.r, expected.r, 1e-5f) << name;
    EXPECT_NEAR(actual.g, expected.g, 1e-5f) << name;
    EXPECT_NEAR(actual.b, expected.b, 1e-5f) << name;
    EXPECT_NEAR(actual.a, expected.a, 1e-5f) << name;
}

TEST(Gradient, Evaluates) {
    struct Case {
        const char* name;
        Gradient gradient;
        float time;
        Color expected;
    };
    // Alpha falls from 1 to 0 while the colour changes, so a blend that ignored alpha would fail.
    const Gradient redToBlue{{0, {1, 0, 0, 1}}, {1, {0, 0, 1, 0}}};
    for (const Case& c : {
             // A quarter of the way along, red is 1 - 0.25 = 0.75, blue is 0.25 and alpha is 0.75.
             // In the three-key case, time 0.75 lies (0.75 - 0.5) / (1 - 0.5) = 0.5 of the way
             // from the second key to the third, so red is 0.5; the first key's white must not
             // contribute.
             Case{"blends colour and alpha", redToBlue, 0.25f, {0.75f, 0, 0.25f, 0.75f}},
             Case{"held before the first key", Gradient{{0.5f, {0, 1, 0, 1}}, {1, {0, 0, 1, 1}}}, 0.1f, {0, 1, 0, 1}},
             Case{"held after the last key", redToBlue, 7.0f, {0, 0, 1, 0}},
             Case{"keys in any order", Gradient{{1, {0, 0, 1, 0}}, {0, {1, 0, 0, 1}}}, 0.5f, {0.5f, 0, 0.5f, 0.5f}},
             Case{"three keys: the middle segment", Gradient{{0, {1, 1, 1, 1}}, {0.5f, {0, 0, 0, 1}}, {1, {1, 0, 0, 1}}},
                  0.75f, {0.5f, 0, 0, 1}},
             Case{"one key is a constant", Gradient{{0.3f, {0.2f, 0.4f, 0.6f, 1}}}, 0.9f, {0.2f, 0.4f, 0.6f, 1}},
             Case{"no keys is white", Gradient{}, 0.5f, {1, 1, 1, 1}},
         }) {
        ExpectColor(c.gradient.Evaluate(c.time), c.expected, c.name);
    }
}

// The smallest component that can carry a gradient through the content loader.
struct Coloured : Component {
    DOWNRUSH_TYPE(Coloured)
    Gradient colors;
    void Reflect(Reflector& r) override { r.Field("colors", colors); }
};

TEST(Gradient, KeysAreAuthoredAsTimeAndColour) {
    ComponentRegistry components;
    components.Register<Coloured>();
    DataAssetRegistry assets;
    ContentLibrary library{components, assets};
    // The two keys use different colour notations, a hex string without alpha and an array of four
    // numbers, so both are covered.
    ASSERT_TRUE(library.Load({{"coloured", "content/coloured.json",
                               R"({"root": {"components": [{"type": "Coloured", "colors": {"keys": [
                                  {"time": 0, "color": "#FF0000"}, {"time": 1, "color": [0, 0, 1, 0.5]}]}}]}})"}}));
    Scene scene;
    const auto* coloured = Instantiate(scene, *library.FindTemplate("coloured")).GetComponent<Coloured>();
    // Halfway, alpha is (1 + 0.5) / 2 = 0.75, which holds only if the hex colour without alpha was
    // read as opaque.
    ExpectColor(coloured->colors.Evaluate(0.5f), {0.5f, 0, 0.5f, 0.75f}, "authored");
}

}  // namespace
}  // namespace engine

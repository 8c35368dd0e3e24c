// Value types: identical inline copies load once, a shorthand key names the type, and the
// type's own value check reports at the field.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/content/ContentLibrary.h"
#include "engine/core/Log.h"
#include "tests/engine/content/TestTypes.h"
#include "tests/support/ContentProbe.h"

namespace engine::content_test {
namespace {

using ::testing::ElementsAre;
using testsupport::AuthoredComponent;
using testsupport::ErrorLines;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// A value type: a paint swatch, wholly described by its fields.
class Swatch : public DataAsset {
public:
    DOWNRUSH_TYPE(Swatch)
    std::string name;
    float size = 1.0f;
    // Opaque white by default. The first test writes the color as [1, 1, 1] in one place and
    // leaves it out in others, and expects the same asset, so three numbers must read with alpha
    // 1.
    Color color{1, 1, 1, 1};
    const Note* note = nullptr;
    // Left out of Reflect on purpose of the count: content cannot set it, and it plays no part in
    // whether two swatches are equal.
    int loadedCalls = 0;
    void Reflect(Reflector& r) override {
        r.Field("name", name);
        r.Field("size", size);
        r.Field("color", color);
        r.Field("note", note);
    }
    // Repairs as well as reports: a size of -2 adds a problem at "size" and leaves the swatch with
    // size 1. Because the object itself is changed, swatches that were wrong in different ways can
    // end up equal, which the sharing test below relies on.
    void CheckValues(FieldProblems& problems) {
        if (size > 0.0f) return;
        problems.Add("size", "expected a size above 0, got " + std::to_string(static_cast<int>(size)) + "; using 1");
        size = 1.0f;
    }
    void OnLoaded() override { ++loadedCalls; }
};

// A second value type under the same key, and one without a check of its own.
class Stencil : public DataAsset {
public:
    DOWNRUSH_TYPE(Stencil)
    std::string name;
    void Reflect(Reflector& r) override { r.Field("name", name); }
};

// Holds single and list fields for both a value type (Swatch) and an ordinary asset type (Note),
// so one component can show which of them are merged.
class Painted : public Component {
public:
    DOWNRUSH_TYPE(Painted)
    const Swatch* swatch = nullptr;
    std::vector<const Swatch*> swatches;
    const Note* note = nullptr;
    std::vector<const Note*> notes;
    const Stencil* stencil = nullptr;
    void Reflect(Reflector& r) override {
        r.Field("swatch", swatch);
        r.Field("swatches", swatches);
        r.Field("note", note);
        r.Field("notes", notes);
        r.Field("stencil", stencil);
    }
};

// Shares its name with the Registries() function of TestTypes.h. Inside this unnamed namespace the
// struct is found first, so the tests here reach their registries through Types() instead.
struct Registries {
    ComponentRegistry components;
    DataAssetRegistry assets;
    Registries() {
        components.Register<Painted>();
        assets.Register<Note>();
        // The pair is a key and the value that selects the type: {"paint": "swatch"} means a
        // Swatch, {"paint": "stencil"} a Stencil. Note goes through plain Register, so it has no
        // shorthand and is not merged.
        assets.RegisterValue<Swatch>({"paint", "swatch"});
        assets.RegisterValue<Stencil>({"paint", "stencil"});
    }
};

// Built on the first call and kept until the program ends. The tests share it as const, and each
// makes its own ContentLibrary, so loaded assets do not pass from one test to another.
const Registries& Types() {
    static const Registries registries;
    return registries;
}

// Splices the text in as it stands, straight after a comma, so it must be one or more JSON members
// without a trailing comma. The single component under the root is why the expected paths start
// with /root/components/0/.
std::string Painting(const std::string& fields) {
    return R"({"root": {"components": [{"type": "Painted", )" + fields + "}]}}";
}

// Loads two files that together describe the red swatch of size 2 in four places, next to one
// swatch of another size and two equal notes.
TEST(ValueAssets, IdenticalInlineValuesAreOneAssetAndOthersStaySeparate) {
    ContentLibrary library(Types().components, Types().assets);
    ASSERT_TRUE(library.Load({
        Source("a", Painting(R"("swatch": {"paint": "swatch", "name": "red", "size": 2},
                               "swatches": [{"paint": "swatch", "size": 2.0, "name": "red", "color": [1, 1, 1]},
                                            {"paint": "swatch", "name": "red", "size": 3},
                                            {"asset": "Swatch", "name": "red", "size": 2}],
                               "note": {"asset": "Note", "text": "hi"},
                               "notes": [{"asset": "Note", "text": "hi"}])")),
        Source("b", Painting(R"("swatch": {"size": 2, "name": "red", "paint": "swatch"})")),
    })) << ::testing::PrintToString(ErrorLines(library));
    const Painted& a = AuthoredComponent<Painted>(library, "a");
    const Painted& b = AuthoredComponent<Painted>(library, "b");
    ASSERT_NE(a.swatch, nullptr);
    EXPECT_EQ(a.swatch->size, 2.0f);
    // The same values in another order, with a default spelt out, by shorthand or by type name,
    // in another file: one asset, loaded once.
    ASSERT_EQ(a.swatches.size(), 3u);
    EXPECT_EQ(a.swatches[0], a.swatch);
    EXPECT_EQ(a.swatches[2], a.swatch);
    EXPECT_EQ(b.swatch, a.swatch);
    // Four places lead to this object (a.swatch, a.swatches[0], a.swatches[2] and b.swatch), yet
    // OnLoaded ran once. A copy that was loaded and then merged into it would not show here, but
    // the pointers above prove that the fields share it.
    EXPECT_EQ(a.swatch->loadedCalls, 1);
    // Other values are another asset; assets that are not value types are never merged.
    EXPECT_NE(a.swatches[1], a.swatch);
    EXPECT_EQ(a.swatches[1]->size, 3.0f);
    ASSERT_EQ(a.notes.size(), 1u);
    EXPECT_NE(a.notes[0], a.note);
    // The shared asset keeps the id where it was first met.
    EXPECT_EQ(library.FindAsset("a#/root/components/0/swatch"), a.swatch);
    // The later place gets no id of its own, so an asset in b cannot be looked up by its path
    // there.
    EXPECT_EQ(library.FindAsset("b#/root/components/0/swatch"), nullptr);
}

// Two inline notes with the same text count as equal when their swatches are compared, although
// Note is not a value type. A different text, or a reference to a file asset with the very same
// text, makes the swatch a different one.
TEST(ValueAssets, ValuesThatNestAssetsAreTheSameOnlyWhenTheNestedOnesAre) {
    ContentLibrary library(Types().components, Types().assets);
    ASSERT_TRUE(library.Load({
        Source("a", Painting(R"("swatches": [{"paint": "swatch", "note": {"asset": "Note", "text": "x"}},
                                            {"paint": "swatch", "note": {"asset": "Note", "text": "x"}},
                                            {"paint": "swatch", "note": {"asset": "Note", "text": "y"}},
                                            {"paint": "swatch", "note": "@notes/x"}])")),
        {"notes/x", "notes/x.json", R"({"asset": "Note", "text": "x"})"},
    })) << ::testing::PrintToString(ErrorLines(library));
    const Painted& a = AuthoredComponent<Painted>(library, "a");
    ASSERT_EQ(a.swatches.size(), 4u);
    EXPECT_EQ(a.swatches[0], a.swatches[1]);
    EXPECT_NE(a.swatches[0], a.swatches[2]);
    EXPECT_NE(a.swatches[0], a.swatches[3]);
    // The fourth swatch points at the file's own note and not at a copy, which is why it stays
    // apart from the first.
    EXPECT_EQ(a.swatches[3]->note, library.FindAsset("notes/x"));
}

// Both value types share the key "paint", so the key alone cannot settle the type; "stencil" has
// to lead to Stencil.
TEST(ValueAssets, TheShorthandPicksTheTypeByItsValue) {
    ContentLibrary library(Types().components, Types().assets);
    ASSERT_TRUE(library.Load({Source("a", Painting(R"("stencil": {"paint": "stencil", "name": "star"})"))}));
    const Painted& a = AuthoredComponent<Painted>(library, "a");
    ASSERT_NE(a.stencil, nullptr);
    EXPECT_EQ(a.stencil->name, "star");
}

// Each row holds the members of one Painted component and one error line that loading it must
// give.
TEST(ValueAssets, ProblemsNameTheFileAndTheField) {
    struct Case {
        std::string fields;
        std::string error;
    };
    const Case cases[] = {
        {R"("swatch": {"paint": "swatch", "size": -2})",
         "t.json: /root/components/0/swatch/size: expected a size above 0, got -2; using 1"},
        {R"("swatch": {"paint": "swach"})",
         "t.json: /root/components/0/swatch/paint: unknown paint \"swach\" (did you mean \"swatch\"?); one of: "
         "stencil, swatch"},
        {R"("swatch": {"paint": 7})",
         "t.json: /root/components/0/swatch/paint: expected a paint name (one of: stencil, swatch), got 7"},
        {R"("swatch": {"size": 2})",
         "t.json: /root/components/0/swatch: an inline asset needs \"asset\": its type name (or \"paint\")"},
        {R"("swatch": {"paint": "swatch", "sise": 2})",
         "t.json: /root/components/0/swatch/sise: unknown field \"sise\" of Swatch (did you mean \"size\"?)"},
        {R"("swatch": {"paint": "stencil"})",
         "t.json: /root/components/0/swatch: expected a Swatch asset, the inline asset is a Stencil"},
        {R"("swatches": [{}, {"paint": "swatch", "size": 0}])",
         "t.json: /root/components/0/swatches/0: an inline asset needs \"asset\": its type name (or \"paint\")"},
    };
    for (const Case& c : cases) {
        // A new library for each row keeps the errors of one row from satisfying the next.
        ContentLibrary library(Types().components, Types().assets);
        EXPECT_FALSE(library.Load({{"t", "t.json", Painting(c.fields)}}));
        // Contains accepts further errors beside the expected one, so a row may hold more than one
        // mistake, as the last does with its empty object and its size of 0.
        EXPECT_THAT(ErrorLines(library), ::testing::Contains(c.error)) << c.fields;
    }
}

// A failed Load still leaves usable objects. Sizes -1 and 0 are both repaired to 1, which is also
// the default of the third swatch, so the comparison must see the repaired values for the three to
// become one.
TEST(ValueAssets, AValueWithAProblemIsRepairedAndStillShared) {
    ContentLibrary library(Types().components, Types().assets);
    EXPECT_FALSE(library.Load({
        Source("a", Painting(R"("swatches": [{"paint": "swatch", "size": -1}, {"paint": "swatch", "size": 0},
                                            {"paint": "swatch"}])")),
        {"swatches/bad", "swatches/bad.json", R"({"asset": "Swatch", "size": -4})"},
    }));
    // Each place is reported, in its own file.
    EXPECT_THAT(ErrorLines(library),
                ElementsAre("a.json: /root/components/0/swatches/0/size: expected a size above 0, got -1; using 1",
                            "a.json: /root/components/0/swatches/1/size: expected a size above 0, got 0; using 1",
                            "swatches/bad.json: /size: expected a size above 0, got -4; using 1"));
    const Painted& a = AuthoredComponent<Painted>(library, "a");
    ASSERT_EQ(a.swatches.size(), 3u);
    EXPECT_EQ(a.swatches[0]->size, 1.0f);
    EXPECT_EQ(a.swatches[0], a.swatches[1]);
    EXPECT_EQ(a.swatches[0], a.swatches[2]);
    // An asset with a file of its own goes through the same check: -4 becomes 1 here too.
    EXPECT_EQ(library.FindAsset<Swatch>("swatches/bad")->size, 1.0f);
}

TEST(ValueAssets, AShorthandValueIsRegisteredOnce) {
    DataAssetRegistry assets;
    assets.RegisterValue<Swatch>({"paint", "swatch"});
    // Made after the first registration, so it holds the messages of the second one alone.
    LogCapture log;
    // A taken shorthand keeps its first type, here Swatch, and the clash is logged. Stencil is
    // still registered under its type name and still counts as a value type; it just gets no
    // shorthand.
    assets.RegisterValue<Stencil>({"paint", "swatch"});
    EXPECT_THAT(log.Errors(), ElementsAre(HasSubstr("\"swatch\" already stands for Swatch")));
    EXPECT_EQ(*assets.ShorthandType("paint", "swatch"), "Swatch");
    EXPECT_TRUE(assets.Has("Stencil"));
    EXPECT_TRUE(assets.IsValueType("Stencil"));
    EXPECT_FALSE(assets.IsValueType("Note"));
}

}  // namespace
}  // namespace engine::content_test

// Loading: the valid fixture library, data assets by id, every kind of error with its file
// and JSON path, and that no content, however broken, crashes the loader.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/content/ContentLibrary.h"
#include "engine/content/ObjectTemplate.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "tests/engine/content/TestTypes.h"

namespace engine::content_test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Keeps the library's own error order, which the tests rely on when they use ElementsAre or index
// into the result.
std::vector<std::string> Lines(const ContentLibrary& library) {
    std::vector<std::string> lines;
    for (const ContentError& error : library.Errors()) lines.push_back(error.ToString());
    return lines;
}

TEST(ContentLibrary, LoadsTheValidFixturesWithoutProblems) {
    ContentLibrary library(Registries().components, Registries().assets);
    EXPECT_TRUE(library.LoadDirectory(FixturePath("valid")));
    EXPECT_THAT(Lines(library), IsEmpty());
    // ElementsAre checks order too: ids are expected sorted, whatever order the file system lists
    // the files in. An id is the path below the content directory without ".json".
    EXPECT_THAT(library.TemplateIds(),
                ElementsAre("cars/base", "cars/red", "chunks/ramp", "kinds/all", "scenes/garage"));
    // The note written inline in sets/basic can be found by its id, as the next test shows, but it
    // is not listed here. That is why the content check counts 3 assets for this directory.
    EXPECT_THAT(library.AssetIds(), ElementsAre("notes/hello", "sets/basic", "sets/extra"));
    const ObjectTemplate* ramp = library.FindTemplate("@chunks/ramp");
    ASSERT_NE(ramp, nullptr);
    // The leading "@" is optional in a lookup, and both spellings must give the very same object.
    EXPECT_EQ(ramp, library.FindTemplate("chunks/ramp"));
    EXPECT_EQ(ramp->Name(), "Ramp");
    // The count includes the root object itself.
    EXPECT_EQ(ramp->ObjectCount(), 5u);
    EXPECT_EQ(ramp->ComponentCount(), 7u);
    EXPECT_EQ(library.FindTemplate("chunks/none"), nullptr);
}

TEST(ContentLibrary, DataAssetsAreLoadedByIdWithTheirReferences) {
    ContentLibrary library(Registries().components, Registries().assets);
    // ASSERT stops the test here on failure, since the lookups below would then return null and be
    // dereferenced.
    ASSERT_TRUE(library.LoadDirectory(FixturePath("valid")));
    auto* basic = library.FindAsset<TestSet>("sets/basic");
    ASSERT_NE(basic, nullptr);
    EXPECT_EQ(basic->Id(), "sets/basic");
    EXPECT_EQ(basic->title, "Basic");
    EXPECT_EQ(basic->weight, 2.0f);
    // A template listed twice is there twice; the typed reference reads the root's authored Marker.
    ASSERT_EQ(basic->chunks.size(), 2u);
    // A reference holds the library's own template, so pointers are compared rather than contents.
    EXPECT_EQ(basic->chunks[0].Get(), library.FindTemplate("chunks/ramp"));
    EXPECT_EQ(basic->chunks[1], basic->chunks[0]);
    ASSERT_NE(basic->chunks[0].Defaults(), nullptr);
    EXPECT_EQ(basic->chunks[0].Defaults()->id, 7);
    EXPECT_EQ(basic->chunks[0].Defaults()->Weight, 2.5f);
    ASSERT_EQ(basic->includes.size(), 1u);
    // sets/basic sorts before sets/extra yet points at it, so a reference must resolve whatever
    // the order of the two files.
    EXPECT_EQ(basic->includes[0], library.FindAsset("@sets/extra"));
    // An inline asset belongs to the library too, under "<file id>#<JSON path>".
    ASSERT_NE(basic->note, nullptr);
    EXPECT_EQ(basic->note->text, "inline in a set");
    EXPECT_EQ(basic->note->Id(), "sets/basic#/note");
    EXPECT_EQ(library.FindAsset("sets/basic#/note"), basic->note);
    // OnLoaded ran once on every asset; a wrong type reads as none.
    EXPECT_EQ(basic->loadedCalls, 1);
    // sets/extra is reached both as a file and through the includes of sets/basic, and still gets
    // OnLoaded a single time.
    EXPECT_EQ(library.FindAsset<TestSet>("sets/extra")->loadedCalls, 1);
    EXPECT_EQ(library.FindAsset<Note>("sets/basic"), nullptr);
}

TEST(ContentLibrary, CommentsAreAllowedAndLoadingHappensOnce) {
    ContentLibrary library(Registries().components, Registries().assets);
    EXPECT_TRUE(library.Load({Source("a", "// a comment\n{\"root\": {/* and another */}}")}));
    // The source itself is good, so the false can only come from the library having been loaded
    // already. The count below shows that nothing was added.
    EXPECT_FALSE(library.Load({Source("b", "{\"root\": {}}")}));
    EXPECT_EQ(library.TemplateCount(), 1u);
}

TEST(ContentLibrary, IdsThatDifferOnlyInLetterCaseAreDuplicates) {
    ContentLibrary library(Registries().components, Registries().assets);
    // The first source keeps the id and the error is filed under the second, naming the first as
    // the one it clashes with.
    library.Load({Source("chunks/Ramp", "{\"root\": {}}"), Source("chunks/ramp", "{\"root\": {}}")});
    EXPECT_THAT(Lines(library), ElementsAre("chunks/ramp.json: duplicate id \"chunks/ramp\": chunks/Ramp.json has the "
                                            "same id (ids differing only in letter case count as the same)"));
    EXPECT_EQ(library.TemplateCount(), 1u);
}

// ---- every error kind, with file and JSON path -------------------------------------------

struct BrokenCase {
    const char* fixture;   // tests/fixtures/content/broken/<fixture>.json, loaded with valid/
    const char* id;        // its id; null: "broken/<fixture>"
    std::string expected;  // the one problem reported; a trailing "..." compares a prefix
};

// Each row is one test, and its problem must be the only one its file causes. The not_json row
// compares a prefix because the rest of the text is the parser's own wording. The duplicate_id row
// borrows the id of a valid template, since two files in one directory could not otherwise share
// it. A new fixture needs a row here, or EveryFixtureIsInTheTable fails.
const BrokenCase BrokenCases[] = {
    {"not_json", nullptr, "broken/not_json.json: invalid JSON: parse error at line 1, column 23: ..."},
    {"neither", nullptr,
     "broken/neither.json: expected an object: {\"root\": {...}} for a template, or {\"asset\": \"Type\", ...} for a "
     "data asset"},
    {"both", nullptr, "broken/both.json: a file holds one template (\"root\") or one data asset (\"asset\"), not both"},
    {"duplicate_key", nullptr,
     "broken/duplicate_key.json: /root/name: duplicate key \"name\" (only the last value counts)"},
    {"duplicate_id", "chunks/ramp",
     "broken/duplicate_id.json: duplicate id \"chunks/ramp\": valid/chunks/ramp.json has the same id (ids differing "
     "only in letter case count as the same)"},
    {"unknown_component", nullptr,
     "broken/unknown_component.json: /root/components/0/type: unknown component type \"Rigidbdy\""},
    {"component_without_type", nullptr,
     "broken/component_without_type.json: /root/components/0: a component needs \"type\": its type name"},
    {"unknown_field", nullptr,
     "broken/unknown_field.json: /root/components/0/idd: unknown field \"idd\" of Marker (did you mean \"id\"?)"},
    {"unknown_node_key", nullptr,
     "broken/unknown_node_key.json: /root/postion: unknown key \"postion\" of a scene object (did you mean "
     "\"position\"?)"},
    {"record_field", nullptr,
     "broken/record_field.json: /root/components/0/tuning/gian: unknown field \"gian\" of Tuning (did you mean "
     "\"gain\"?)"},
    {"wrong_kind", nullptr,
     "broken/wrong_kind.json: /root/children/2/components/0/Weight: expected a number, got \"x\""},
    {"not_bool", nullptr, "broken/not_bool.json: /root/components/0/flag: expected true or false, got \"yes\""},
    {"int_range", nullptr,
     "broken/int_range.json: /root/components/0/count: expected an integer from -2147483648 to 2147483647, got "
     "3000000000"},
    {"not_integer", nullptr, "broken/not_integer.json: /root/components/0/count: expected an integer, got 1.5"},
    {"vector_shape", nullptr,
     "broken/vector_shape.json: /root/components/0/v3: expected [x, y, z] (3 numbers), got [1,2]"},
    {"bad_colour", nullptr,
     "broken/bad_colour.json: /root/components/0/tint: expected a colour: [r, g, b] or [r, g, b, a] (0 to 1), or "
     "\"#RRGGBB\" or \"#RRGGBBAA\", got \"red\""},
    {"enum_name", nullptr,
     "broken/enum_name.json: /root/components/0/speed: unknown Speed \"Fsat\" (did you mean \"Fast\"?); one of: Slow, "
     "Fast, Ludicrous"},
    {"array_length", nullptr,
     "broken/array_length.json: /root/components/0/triple: expected an array of 3 elements, got 2"},
    {"list_element", nullptr, "broken/list_element.json: /root/components/0/weights/1: expected a number, got \"two\""},
    {"unknown_layer", nullptr,
     "broken/unknown_layer.json: /root/layer: unknown layer \"Gruond\" (did you mean \"Ground\"?); one of: Default "
     "(0), "
     "UI (5), Ground (8), Obstacle (9), Car (10), Effects (11), CarModel (16), or a number from 0 to 31"},
    {"dangling_object", nullptr,
     "broken/dangling_object.json: /root/components/0/anchor: no object \"Visuals/Anchr\" in this template"},
    {"missing_component", nullptr,
     "broken/missing_component.json: /root/components/0/marker: \"Visuals\" has no Marker component"},
    {"ambiguous_path", nullptr,
     "broken/ambiguous_path.json: /root/components/0/anchor: the path \"Wheel\" is ambiguous: 2 objects named "
     "\"Wheel\" under the root"},
    {"dangling_asset", nullptr, "broken/dangling_asset.json: /root/components/0/note: no asset \"@notes/missing\""},
    {"wrong_asset_type", nullptr,
     "broken/wrong_asset_type.json: /root/components/0/note: expected a Note asset, \"@sets/extra\" is a TestSet"},
    {"asset_is_template", nullptr,
     "broken/asset_is_template.json: /root/components/0/note: \"@chunks/ramp\" is a template, not a data asset"},
    {"inline_asset_field", nullptr,
     "broken/inline_asset_field.json: /root/components/0/note/txt: unknown field \"txt\" of Note (did you mean "
     "\"text\"?)"},
    {"object_in_asset", nullptr,
     "broken/object_in_asset.json: /owner: a data asset cannot refer to scene objects (only template components can)"},
    {"unknown_asset_type", nullptr,
     "broken/unknown_asset_type.json: /asset: unknown data asset type \"Note2\" (did you mean \"Note\"?)"},
    {"asset_cycle", nullptr,
     "broken/asset_cycle.json: /includes/0: asset reference cycle: @broken/asset_cycle -> @broken/asset_cycle"},
    {"dangling_template", nullptr,
     "broken/dangling_template.json: /root/components/0/spawn: no template \"@chunks/missing\""},
    {"id_without_at", nullptr,
     "broken/id_without_at.json: /root/components/0/spawn: expected an id starting with \"@\" (\"@chunks/ramp\"), got "
     "\"chunks/ramp\""},
    {"template_root_type", nullptr,
     "broken/template_root_type.json: /root/components/0/chunk: expected a template with a Marker on its root; "
     "\"@cars/base\" has none"},
    {"nested_missing", nullptr,
     "broken/nested_missing.json: /root/template: no template \"@cars/nope\" (did you mean \"@cars/base\"?)"},
    {"template_cycle", nullptr,
     "broken/template_cycle.json: /root/children/0/template: template cycle: @broken/template_cycle -> "
     "@broken/template_cycle"},
    {"override_path", nullptr, "broken/override_path.json: /root/overrides/0/path: no object \"Visual\" in @cars/base"},
    {"override_component", nullptr,
     "broken/override_component.json: /root/overrides/0/components/Marker: \"Visuals\" in @cars/base has no Marker "
     "component"},
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// BrokenCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const BrokenCase& broken, std::ostream* out) { *out << broken.fixture; }

// Adds no state of its own and exists to carry the table row to the test through GetParam.
class BrokenContent : public ::testing::TestWithParam<BrokenCase> {};

TEST_P(BrokenContent, ReportsOneProblemNamingFileAndPath) {
    const BrokenCase& broken = GetParam();
    // The valid library is loaded along with the broken file because many rows refer to it, such
    // as "@cars/base" or "@sets/extra". It has no problems of its own, so whatever is reported
    // comes from the fixture.
    std::vector<ContentSource> sources = ValidSources();
    std::vector<ContentError> readErrors;
    // The whole directory is read for each row and a single source is kept. Read errors are not
    // looked at here; EveryFixtureIsInTheTable checks that there are none.
    for (ContentSource& source : ReadContentDirectory(FixturePath("broken"), readErrors)) {
        // Accepts the id with or without the "broken/" prefix, so the match does not depend on
        // which directory ids are counted from.
        if (source.id != std::string("broken/") + broken.fixture && source.id != broken.fixture) continue;
        // The file name is replaced by a short fixed one, so the expected messages hold no
        // machine-dependent path.
        source.file = "broken/" + std::string(broken.fixture) + ".json";
        // For example, unknown_field becomes "broken/unknown_field", while duplicate_id becomes
        // "chunks/ramp" and collides with the valid template.
        source.id = broken.id ? broken.id : "broken/" + std::string(broken.fixture);
        sources.push_back(std::move(source));
    }
    // If no file matched the row, the list is still only as long as the valid one. This has to be
    // checked before the sources are moved into the library.
    ASSERT_EQ(sources.size(), ValidSources().size() + 1) << "missing fixture " << broken.fixture;

    ContentLibrary library(Registries().components, Registries().assets);
    EXPECT_FALSE(library.Load(std::move(sources)));
    const std::vector<std::string> lines = Lines(library);
    // Exactly one, so a mistake must not set off follow-up errors. The full list is printed on
    // failure, because the count alone would not show what the extra problems were.
    ASSERT_EQ(lines.size(), 1u) << ::testing::PrintToString(lines);
    const std::string& expected = broken.expected;
    if (expected.ends_with("...")) {
        // Cuts off the three dots, which are a marker in the table and not part of the message.
        EXPECT_THAT(lines[0], ::testing::StartsWith(expected.substr(0, expected.size() - 3)));
    } else {
        EXPECT_EQ(lines[0], expected);
    }
}

// The name function turns a row into a readable test name ending in, say, "/not_json". GoogleTest
// requires these names to be unique and made of letters, digits and underscores, so the fixture
// file names must be too.
INSTANTIATE_TEST_SUITE_P(EveryKind, BrokenContent, ::testing::ValuesIn(BrokenCases),
                         [](const ::testing::TestParamInfo<BrokenCase>& info) {
                             return std::string(info.param.fixture);
                         });

TEST(BrokenContent, EveryFixtureIsInTheTable) {
    std::vector<ContentError> errors;
    const auto sources = ReadContentDirectory(FixturePath("broken"), errors);
    EXPECT_THAT(errors, IsEmpty());
    // Comparing counts is enough. Each row must find its own file in the test above and no two
    // rows can share a name, so equal numbers mean that no fixture is left without a row.
    EXPECT_EQ(sources.size(), std::size(BrokenCases));
}

TEST(BrokenContent, ProblemsAreAllCollectedAndTheRestStillLoads) {
    ContentLibrary library(Registries().components, Registries().assets);
    // The three components fail in different ways: a bad value before a good one, an unknown type,
    // and a bad value between two good ones. This shows that loading resumes after each kind of
    // problem.
    library.Load({Source("a", R"({"root": {"components": [
        {"type": "Marker", "id": "one", "Weight": 3},
        {"type": "Nope"},
        {"type": "AllKinds", "count": 4, "ratio": [], "label": "kept"}
    ]}})")});
    // The index in a path is the position in the JSON array. It still counts the unknown
    // component, so AllKinds is 2 here although it becomes the second component of the object.
    EXPECT_THAT(Lines(library), ElementsAre("a.json: /root/components/0/id: expected an integer, got \"one\"",
                                            "a.json: /root/components/1/type: unknown component type \"Nope\"",
                                            "a.json: /root/components/2/ratio: expected a number, got []"));
    // Safe values: bad fields keep their defaults, the unknown component is left out.
    Scene scene;
    // The template is there to instantiate even though its file had errors. Problems do not remove
    // it from the library.
    SceneObject& object = Instantiate(scene, *library.FindTemplate("a"));
    ASSERT_EQ(object.Components().size(), 2u);
    EXPECT_EQ(object.GetComponent<Marker>()->id, 0);
    EXPECT_EQ(object.GetComponent<Marker>()->Weight, 3.0f);
    EXPECT_EQ(object.GetComponent<AllKinds>()->count, 4);
    EXPECT_EQ(object.GetComponent<AllKinds>()->ratio, 0.0f);
    EXPECT_EQ(object.GetComponent<AllKinds>()->label, "kept");
}

// ---- no content crashes the loader ----------------------------------------------------------

const char* const OddValues[] = {
    "null",
    "true",
    "0",
    "-1",
    "1.5",
    "1e300",
    "-1e300",
    "18446744073709551615",
    "\"x\"",
    "\"@x\"",
    "\"@\"",
    "\"@chunks/ramp\"",
    "\"@notes/hello\"",
    "\"#ff0000\"",
    "\"#zz\"",
    "\".\"",
    "\"Target\"",
    "\"a//b\"",
    "[]",
    "[1]",
    "[1, 2, 3]",
    "[1, 2, 3, 4]",
    "[\"a\"]",
    "[null]",
    "[[1]]",
    "[{}]",
    "{}",
    "{\"a\": 1}",
    "{\"asset\": 3}",
    "{\"asset\": \"Note\", \"text\": 4}",
    "{\"asset\": \"TestSet\"}",
};

// Tries each odd value in each field of AllKinds, one template per pair. The real test is that
// loading and instantiating get to the end; which pairs are errors is not checked.
TEST(BrokenContent, AnyValueInAnyFieldIsReportedNeverCrashes) {
    std::vector<std::string> fields;
    {
        // Asking a live object for its field names means that a field later added to AllKinds and
        // reflected is covered without a change here.
        AllKinds probe;
        struct Names final : Reflector {
            // A local struct cannot use the local variables of the function around it, so the list
            // is reached through a pointer. It must be set before Reflect is called.
            std::vector<std::string>* names;
            // Only the name matters, so the other two arguments are ignored. The view is copied
            // into a std::string, which stays valid after the probe is gone.
            void Visit(std::string_view name, const FieldRef&, const FieldInfo&) override { names->emplace_back(name); }
        } names;
        names.names = &fields;
        probe.Reflect(names);
    }
    std::vector<ContentSource> sources = ValidSources();
    int index = 0;
    for (const std::string& field : fields) {
        for (const char* value : OddValues) {
            // The running index keeps ids unique. The raw string ends with the quote that opens
            // the key, so field count and value 1.5 give {"type": "AllKinds", "count": 1.5}. The
            // child named "Target" gives the odd value "Target" a real object to point to.
            sources.push_back(
                Source("odd/" + std::to_string(index++),
                       R"({"root": {"children": [{"name": "Target"}], "components": [{"type": "AllKinds", ")" + field +
                           "\": " + value + "}]}}"));
        }
    }
    ContentLibrary library(Registries().components, Registries().assets);
    library.Load(std::move(sources));
    // Just one error is required overall, because some pairs are perfectly good, such as a number
    // in a number field.
    EXPECT_FALSE(library.Errors().empty());
    Scene scene;
    // Loading alone would not show whether the values kept after an error can be used, so each
    // template is also built. The ids come from the library itself, so FindTemplate does not
    // return null.
    for (const std::string& id : library.TemplateIds()) Instantiate(scene, *library.FindTemplate(id));
}

TEST(BrokenContent, AnyShapeOfDocumentIsReportedNeverCrashes) {
    // The position in this list is the number in the id odd/shapeN, and documents use those ids to
    // refer to each other. The one that includes "@odd/shape19" stands at index 19 and so refers
    // to itself. Inserting a document ahead of it would turn the cycle into an ordinary reference.
    const char* const documents[] = {
        "",
        "[]",
        "3",
        "\"root\"",
        "{\"root\": 3}",
        "{\"root\": []}",
        "{\"root\": {\"children\": 3}}",
        "{\"root\": {\"children\": [3, [], {\"children\": [{}]}]}}",
        "{\"root\": {\"components\": {}}}",
        "{\"root\": {\"components\": [3, [], {\"type\": 3}, {\"type\": \"Marker\", \"enabled\": 3}]}}",
        "{\"root\": {\"name\": 3, \"tag\": [], \"layer\": 40, \"active\": \"no\", \"scale\": \"big\"}}",
        "{\"root\": {\"position\": [1, 2, \"3\"], \"rotation\": {}, \"scale\": [1, 2]}}",
        "{\"root\": {\"template\": 3}}",
        "{\"root\": {\"template\": \"@\"}}",
        "{\"root\": {\"template\": \"@cars/base\", \"overrides\": 3}}",
        ("{\"root\": {\"template\": \"@cars/base\", \"overrides\": [3, {}, {\"path\": 3}, {\"path\": \".\", "
         "\"components\": 3}, {\"path\": \".\", \"components\": {\"AllKinds\": 3}}, {\"path\": \"Visuals\", \"bogus\": "
         "1}]}}"),
        "{\"root\": {\"overrides\": []}}",
        "{\"asset\": 3}",
        "{\"asset\": \"TestSet\", \"chunks\": 3}",
        ("{\"asset\": \"TestSet\", \"includes\": [\"@odd/shape19\", {\"asset\": \"TestSet\", \"includes\": "
         "[\"@odd/shape19\"]}]}"),
        "{\"root\": {}, \"extra\": 1}",
        "{\"root\": {\"template\": \"@odd/shape22\"}}",
        "{\"root\": {\"template\": \"@notes/hello\"}}",
    };
    std::vector<ContentSource> sources = ValidSources();
    std::string deep = "{}";  // scene objects nested 1000 levels deep
    // Each turn wraps the text in an object and an array. With the outer object and the innermost
    // {}, that is 1 + 2 * 1000 + 1 = 2002 levels of JSON, more than the 1024 the loader accepts,
    // so this source is itself one of the reported problems.
    for (int i = 0; i < 1000; ++i) deep = "{\"children\": [" + deep + "]}";
    sources.push_back(Source("odd/deep", "{\"root\": " + deep + "}"));
    int index = 0;
    for (const char* document : documents) sources.push_back(Source("odd/shape" + std::to_string(index++), document));
    ContentLibrary library(Registries().components, Registries().assets);
    library.Load(std::move(sources));
    // A lower limit on the total, not a check of each document: one document can cause several
    // errors, and odd/deep adds its own.
    EXPECT_GE(library.Errors().size(), std::size(documents) - 1);
    Scene scene;
    // As in the test above, what remains after the errors must still be buildable.
    for (const std::string& id : library.TemplateIds()) Instantiate(scene, *library.FindTemplate(id));
}

// A file nested past the cap is one clear error, read no further (100,000 "[" once took 8 GB).
TEST(BrokenContent, NestingPastTheCapIsOneError) {
    std::vector<ContentSource> sources;
    // The brackets are never closed, so a parser that read to the end would complain about the
    // missing ends instead. Reporting the depth shows that it stopped at the cap. The two objects
    // count as well, so 1022 brackets are within the limit and the next one goes over it.
    sources.push_back(Source("odd/deep", "{\"root\": {\"name\": " + std::string(100000, '[')));
    ContentLibrary library(Registries().components, Registries().assets);
    library.Load(std::move(sources));
    // ASSERT, because the next check reads element 0.
    ASSERT_EQ(library.Errors().size(), 1u);
    // Each open array adds "/0" to the path, which would make it over a thousand steps long. The
    // pattern expects it shortened, with "..." between its beginning and its end.
    EXPECT_THAT(library.Errors()[0].ToString(),
                ::testing::MatchesRegex("odd/deep.json: invalid JSON: arrays and objects nested more than 1024 levels "
                                        "deep, at /root/name/0/0/0.*\\.\\.\\..*/0/0"));
}

// Keys written twice are found in every object of a long array, each named by its own path.
TEST(BrokenContent, DuplicateKeysAreNamedInLongArrays) {
    std::string children;
    // The comma goes in front of each object but the first, so the array has no stray one. Each
    // object repeats one key once, which makes one problem per object.
    for (int i = 0; i < 3000; ++i) children += std::string(i ? "," : "") + "{\"name\": \"a\", \"name\": \"b\"}";
    std::vector<ContentSource> sources;
    sources.push_back(Source("odd/wide", "{\"root\": {\"children\": [" + children + "]}}"));
    ContentLibrary library(Registries().components, Registries().assets);
    library.Load(std::move(sources));
    const std::vector<std::string> lines = Lines(library);
    // All 3000 must be reported: none merged and no limit on their number. The exact size also
    // makes index 2999 valid below.
    ASSERT_EQ(lines.size(), 3000u);
    EXPECT_EQ(lines[0], "odd/wide.json: /root/children/0/name: duplicate key \"name\" (only the last value counts)");
    EXPECT_EQ(lines[2999], "odd/wide.json: /root/children/2999/name: duplicate key \"name\" (only the last value counts)");
    // A repeated key is reported but does not drop its object: 3000 children and the root make
    // 3001.
    EXPECT_EQ(library.FindTemplate("odd/wide")->ObjectCount(), 3001u);
}

}  // namespace
}  // namespace engine::content_test

// Instantiate: every field kind survives content → object → content, references resolve to
// each new copy, nested templates take their overrides, and creation hooks run in hierarchy order.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>

#include "engine/content/ContentLibrary.h"
#include "engine/content/FieldWriter.h"
#include "engine/content/ObjectTemplate.h"
#include "engine/core/Scene.h"
#include "tests/engine/content/TestTypes.h"

namespace engine::content_test {
namespace {

using nlohmann::json;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Loads the shared valid sources into a library before each test, instantiates templates from it
// and compares the live objects with what was authored. Tests that need special JSON build a
// second library with the same registries. The hook tests point the static HookLog::journal at the
// fixture's vector, instantiate, compare the recorded order and set the pointer back to null
// before they end.
class Instantiating : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs on a
        // library that failed to load.
        ASSERT_TRUE(library.Load(ValidSources()));
        ASSERT_THAT(library.Errors(), IsEmpty());
    }
    // The id must name a template in the loaded sources, since the result is dereferenced
    // directly.
    const ObjectTemplate& Template(const char* id) { return *library.FindTemplate(id); }

    // Members are destroyed in reverse order, so the library goes last, after the scene whose
    // components point at its templates and assets.
    ContentLibrary library{Registries().components, Registries().assets};
    std::vector<std::string> journal;  // outlives the scene, whose teardown still runs hooks
    Scene scene;
};

// Equal JSON, numbers within 1e-4 (Euler angles come back through a quaternion).
::testing::AssertionResult SameJson(const json& a, const json& b, const std::string& at = "") {
    // Numbers come before the type check because JSON stores 3 and 3.0 as different types, yet
    // they should count as equal here.
    if (a.is_number() && b.is_number()) {
        // The tolerance grows with b once b is above 1: for 90 it is 0.009, for 0.5 it stays
        // 0.0001.
        if (std::abs(a.get<double>() - b.get<double>()) <= 1e-4 * std::max(1.0, std::abs(b.get<double>())))
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << at << ": " << a << " vs " << b;
    }
    // The size check also lets the object branch look in one direction only: with equal counts,
    // finding every key of a in b means that b has no extra ones.
    if (a.type() != b.type() || a.size() != b.size())
        return ::testing::AssertionFailure() << at << ": " << a.dump() << " vs " << b.dump();
    if (a.is_array()) {
        // The path grows with each level, as in "/tunings/1/target", so a failure names the exact
        // value that differs.
        for (size_t i = 0; i < a.size(); ++i)
            if (auto result = SameJson(a[i], b[i], at + "/" + std::to_string(i)); !result) return result;
    } else if (a.is_object()) {
        for (const auto& [key, value] : a.items()) {
            // Must come before b[key], because reading a missing key from a const JSON object is
            // undefined.
            if (!b.contains(key)) return ::testing::AssertionFailure() << at << ": no " << key;
            if (auto result = SameJson(value, b[key], at + "/" + key); !result) return result;
        }
    } else if (a != b) {
        return ::testing::AssertionFailure() << at << ": " << a << " vs " << b;
    }
    return ::testing::AssertionSuccess();
}

TEST_F(Instantiating, EveryFieldKindRoundTrips) {
    SceneObject& root = Instantiate(scene, Template("kinds/all"));
    auto* kinds = root.GetComponent<AllKinds>();
    ASSERT_NE(kinds, nullptr);

    // content → object
    SceneObject* target = root.Find("Target");
    EXPECT_TRUE(kinds->flag);
    EXPECT_EQ(kinds->count, -42);
    // The largest uint32_t, which would be lost if the value passed through a signed 32-bit
    // integer.
    EXPECT_EQ(kinds->mask, 4294967295u);
    // This is 2^53 + 1, the first whole number a double can't hold. Passing through a double would
    // turn it into 9007199254740992.
    EXPECT_EQ(kinds->big, 9007199254740993);
    EXPECT_EQ(kinds->ratio, 0.25f);
    EXPECT_EQ(kinds->label, "hello");
    EXPECT_EQ(kinds->v2, glm::vec2(1, 2));
    EXPECT_EQ(kinds->v3, glm::vec3(1, 2, 3));
    EXPECT_EQ(kinds->v4, glm::vec4(1, 2, 3, 4));
    // Compared by the angle between the two rotations, because a quaternion and its negative have
    // different components but mean the same rotation.
    EXPECT_LT(Transform::Angle(kinds->turn, Transform::Euler({10, 20, 30})), 1e-3f);
    EXPECT_EQ(kinds->tint, (Color{0.5f, 0.25f, 1.0f, 0.75f}));
    EXPECT_EQ(kinds->tint32, (Color32{255, 128, 0, 64}));
    EXPECT_EQ(kinds->speed, Speed::Ludicrous);
    EXPECT_EQ(kinds->triple, (std::array<int32_t, 3>{1, 2, 3}));
    EXPECT_THAT(kinds->weights, ElementsAre(0.5f, 1.5f));
    EXPECT_THAT(kinds->points, ElementsAre(glm::vec3(0, 1, 2), glm::vec3(3, 4, 5)));
    EXPECT_EQ(kinds->anchor.Get(), target);
    EXPECT_EQ(kinds->marker.Get(), target->GetComponent<Marker>());
    // The third entry is an empty reference, which must keep its place in the list rather than be
    // dropped.
    EXPECT_THAT(kinds->objects, ElementsAre(Ref<SceneObject>(&root), Ref<SceneObject>(target), Ref<SceneObject>()));
    ASSERT_EQ(kinds->tagged.size(), 1u);
    // The list holds references to the interface Tagged, so this call goes through the interface
    // and not through a concrete component type.
    EXPECT_EQ(kinds->tagged[0]->TagNumber(), 3);
    // Comparing pointers shows that the field refers to the library's shared asset and not to a
    // copy of it.
    EXPECT_EQ(kinds->note, library.FindAsset("notes/hello"));
    ASSERT_EQ(kinds->notes.size(), 2u);
    EXPECT_EQ(kinds->notes[1]->text, "inline");
    EXPECT_EQ(kinds->spawn, library.FindTemplate("chunks/ramp"));
    EXPECT_EQ(kinds->chunk.Get(), library.FindTemplate("chunks/ramp"));
    EXPECT_EQ(kinds->tuning.gain, 2.0f);
    EXPECT_THAT(kinds->tuning.labels, ElementsAre("a", "b"));
    EXPECT_EQ(kinds->tuning.target.Get(), target);
    ASSERT_EQ(kinds->tunings.size(), 2u);
    EXPECT_EQ(kinds->tunings[1].target.Get(), &root);
    // One Invoke reaches two listeners: the marker receives 2.5 as its weight, and the note's text
    // changes. The note is the library's own asset, but every test has its own library, so the
    // change doesn't reach other tests.
    kinds->changed.Invoke(2.5f);
    EXPECT_EQ(target->GetComponent<Marker>()->Weight, 2.5f);
    EXPECT_EQ(kinds->note->text, "changed");

    // object → content: the writer gives back what was authored.
    std::vector<ContentError> errors;
    std::vector<ContentSource> sources = ReadContentDirectory(FixturePath("valid"), errors);
    const auto source = std::find_if(sources.begin(), sources.end(), [](auto& s) { return s.id == "kinds/all"; });
    // The last two arguments keep parse exceptions on and skip comments in the file. The AllKinds
    // component is expected to be the first one on the root.
    json authored = json::parse(source->text, nullptr, true, true)["root"]["components"][0];
    // "type" selects the component and isn't one of its fields, so the writer doesn't return it.
    // Left in, it would fail the size check in SameJson.
    authored.erase("type");
    const json written = WriteFields(*kinds, &root);
    EXPECT_TRUE(SameJson(written, authored)) << written.dump(2);
}

TEST_F(Instantiating, OtherSpellingsReadAsTheSameValues) {
    ContentLibrary other(Registries().components, Registries().assets);
    // Each value uses a second accepted spelling: one number for a whole scale, 3.0 for an
    // integer, an enum by its number, colors as hex strings and a rotation as three angles.
    ASSERT_TRUE(other.Load({Source("spellings", R"({"root": {"scale": 2, "components": [{
        "type": "AllKinds", "count": 3.0, "speed": 7, "tint": "#FF800080", "tint32": "#FF8000",
        "turn": [0, 90, 0]
    }]}})")}));
    SceneObject& root = Instantiate(scene, *other.FindTemplate("spellings"));
    auto* kinds = root.GetComponent<AllKinds>();
    EXPECT_EQ(root.GetTransform().LocalScale(), glm::vec3(2.0f));
    EXPECT_EQ(kinds->count, 3);
    EXPECT_EQ(kinds->speed, Speed::Ludicrous);
    // Hex pairs are divided by 255: FF gives 1, 80 is 128 and gives 128/255, and 00 gives 0. The
    // fourth pair is the alpha.
    EXPECT_EQ(kinds->tint, (Color{1.0f, 128 / 255.0f, 0.0f, 128 / 255.0f}));
    // With only three pairs given, the alpha becomes 255, fully opaque.
    EXPECT_EQ(kinds->tint32, (Color32{255, 128, 0, 255}));
    EXPECT_LT(glm::length(kinds->turn * glm::vec3(0, 0, 1) - glm::vec3(1, 0, 0)), 1e-5f);  // +z turns to +x
}

TEST_F(Instantiating, ReferencesResolveToTheNewCopyEveryTime) {
    // Two copies of one template, so a reference that leaked from one into the other would show up
    // in the loop below.
    SceneObject& first = Instantiate(scene, Template("cars/base"));
    SceneObject& second = Instantiate(scene, Template("cars/base"));
    for (SceneObject* car : {&first, &second}) {
        auto* kinds = car->GetComponent<AllKinds>();
        SceneObject* anchor = car->Find("Visuals/Anchor");
        ASSERT_NE(anchor, nullptr);
        EXPECT_EQ(kinds->anchor.Get(), anchor);
        EXPECT_EQ(kinds->marker.Get(), anchor->GetComponent<Marker>());
        // The first entry refers to the root itself, so it must become this copy's root and not
        // the template's.
        EXPECT_THAT(kinds->objects, ElementsAre(Ref<SceneObject>(car), Ref<SceneObject>(car->Find("Visuals"))));
        EXPECT_EQ(kinds->tuning.target.Get(), car->Find("Visuals"));
    }
    EXPECT_NE(first.GetComponent<AllKinds>()->anchor.Get(), second.GetComponent<AllKinds>()->anchor.Get());
    // The template's own authored copy never points at a live object.
    EXPECT_FALSE(Template("cars/base").RootDefaults<AllKinds>()->anchor);
    // Plain values can still be read from the template's authored copy, even though its references
    // stay empty.
    EXPECT_EQ(Template("cars/base").RootDefaults<AllKinds>()->label, "base");
}

TEST_F(Instantiating, NestedTemplatesTakeTheirOverrides) {
    SceneObject& red = Instantiate(scene, Template("cars/red"));
    EXPECT_EQ(red.Name(), "RedCar");
    EXPECT_EQ(red.Tag(), "Player");  // kept from the base
    EXPECT_EQ(red.Layer(), 10);
    auto* kinds = red.GetComponent<AllKinds>();
    EXPECT_EQ(kinds->label, "red");
    EXPECT_EQ(kinds->tint, (Color{1, 0, 0, 1}));
    // "Visuals" is renamed "Body"; the base's references follow it.
    ASSERT_EQ(red.Find("Visuals"), nullptr);
    SceneObject* body = red.Find("Body");
    ASSERT_NE(body, nullptr);
    // The variant's own position, since the base places this object at y 0.5.
    EXPECT_EQ(body->GetTransform().LocalPosition(), glm::vec3(0, 1, 0));
    SceneObject* anchor = red.Find("Body/Anchor");
    // The override reaches a grandchild of the root: the base gives this marker id 1.
    EXPECT_EQ(anchor->GetComponent<Marker>()->id, 9);
    EXPECT_EQ(kinds->anchor.Get(), anchor);
    EXPECT_EQ(kinds->marker.Get(), anchor->GetComponent<Marker>());
    // The variant's own component and child, with references written against its names.
    EXPECT_EQ(red.GetComponent<Marker>()->id, 5);
    SceneObject* spoiler = red.Find("Spoiler");
    ASSERT_NE(spoiler, nullptr);
    EXPECT_EQ(spoiler->GetComponent<AllKinds>()->anchor.Get(), anchor);
    // The spoiler refers to the Marker that the variant adds to the root, so references must be
    // resolved after added components exist.
    EXPECT_EQ(spoiler->GetComponent<AllKinds>()->marker.Get(), red.GetComponent<Marker>());
    ASSERT_EQ(red.Children().size(), 2u);
    EXPECT_EQ(red.Children()[0], body);  // children keep order: the base's first, then the variant's

    // The base itself is untouched.
    SceneObject& base = Instantiate(scene, Template("cars/base"));
    // A fresh copy of the base is made after the variant, so overrides written into the shared
    // base template would show up here.
    EXPECT_EQ(base.GetComponent<AllKinds>()->label, "base");
    EXPECT_EQ(base.Find("Visuals/Anchor")->GetComponent<Marker>()->id, 1);
}

TEST_F(Instantiating, NestingTwiceGivesTwoSelfContainedCopies) {
    SceneObject& garage = Instantiate(scene, Template("scenes/garage"));
    SceneObject* left = garage.Find("Left");
    SceneObject* right = garage.Find("Right");
    // Stops before either pointer is used below.
    ASSERT_TRUE(left && right);
    EXPECT_EQ(left->GetTransform().LocalPosition(), glm::vec3(-3, 0, 0));
    EXPECT_EQ(right->GetTransform().LocalPosition(), glm::vec3(3, 0, 0));
    EXPECT_TRUE(left->Find("Spoiler")->ActiveSelf());
    // The spoiler is off in one car and on in the other, so an override on one nested copy must
    // not reach its sibling.
    EXPECT_FALSE(right->Find("Spoiler")->ActiveSelf());
    for (SceneObject* car : {left, right}) {
        // Each car must point at its own anchor and marker. Looking them up from the garage's root
        // could return the other car's.
        EXPECT_EQ(car->GetComponent<AllKinds>()->anchor.Get(), car->Find("Body/Anchor"));
        EXPECT_EQ(car->Find("Spoiler")->GetComponent<AllKinds>()->marker.Get(), car->GetComponent<Marker>());
    }
}

TEST_F(Instantiating, CreationHooksRunInHierarchyOrderAfterEveryField) {
    // The pointer is static and shared by every HookLog, so it has to be set before Instantiate,
    // which already runs the hooks.
    HookLog::journal = &journal;
    Instantiate(scene, Template("chunks/ramp"));
    // Awake of every active object's components (object, then each child's subtree), then OnEnable;
    // the reference root1 → exit is already set when Awake runs; the inactive object waits.
    EXPECT_THAT(journal,
                ElementsAre("root1.Awake(next exit)", "root2.Awake", "road.Awake", "edge.Awake", "exit.Awake",
                            "root1.OnEnable", "root2.OnEnable", "road.OnEnable", "edge.OnEnable", "exit.OnEnable"));
    journal.clear();
    Instantiate(scene, Template("chunks/ramp"));
    // Five active HookLogs, each with one Awake and one OnEnable, make 10 entries. The hidden one
    // adds nothing.
    EXPECT_EQ(journal.size(), 10u);  // the same again for every copy
    journal.clear();
    // Neither copy's Hidden object has been active so far, so switching it on runs the delayed
    // Awake first and then OnEnable.
    scene.Roots().back()->Find("Hidden")->SetActive(true);
    EXPECT_THAT(journal, ElementsAre("hidden.Awake", "hidden.OnEnable"));
    // Set back to null so that no later hook, during teardown or in another test, writes into this
    // fixture's vector.
    HookLog::journal = nullptr;
}

TEST_F(Instantiating, NestedObjectsKeepTheirPlaceInTheHookOrder) {
    ContentLibrary nested(Registries().components, Registries().assets);
    const char* inner = R"({"root": {
        "components": [{"type": "HookLog", "label": "inner"}],
        "children": [{"components": [{"type": "HookLog", "label": "innerChild"}]}]}})";
    // The first child is a nested copy of "inner" with one more component of its own, and a plain
    // sibling follows it.
    const char* outer = R"({"root": {
        "components": [{"type": "HookLog", "label": "outer"}],
        "children": [{"template": "@inner", "components": [{"type": "HookLog", "label": "added"}]},
                     {"components": [{"type": "HookLog", "label": "last"}]}]}})";
    ASSERT_TRUE(nested.Load({Source("inner", inner), Source("outer", outer)}));
    HookLog::journal = &journal;
    Instantiate(scene, *nested.FindTemplate("outer"));
    HookLog::journal = nullptr;
    // On the nested object, the template's component runs before the added one. Its child comes
    // next, and only then the sibling "last". OnEnable starts once every Awake has run.
    EXPECT_THAT(journal, ElementsAre("outer.Awake", "inner.Awake", "added.Awake", "innerChild.Awake", "last.Awake",
                                     "outer.OnEnable", "inner.OnEnable", "added.OnEnable", "innerChild.OnEnable",
                                     "last.OnEnable"));
}

TEST_F(Instantiating, ComponentsAndObjectsCanStartSwitchedOff) {
    ContentLibrary other(Registries().components, Registries().assets);
    const char* lampText = R"({"root": {
        "components": [{"type": "HookLog", "label": "off", "enabled": false}, {"type": "HookLog", "label": "on"}],
        "children": [{"name": "Bulb", "active": false}]}})";
    // The path "." means the root itself. The root has two HookLogs, and the override keyed by
    // type name changes the first: "off" becomes "again" while "on" stays as it was.
    const char* dimText = R"({"root": {"template": "@lamp", "overrides": [
        {"path": ".", "components": {"HookLog": {"enabled": true, "label": "again"}}},
        {"path": "Bulb", "active": true}]}})";
    ASSERT_TRUE(other.Load({Source("lamp", lampText), Source("dim", dimText)}));
    HookLog::journal = &journal;
    SceneObject& lamp = Instantiate(scene, *other.FindTemplate("lamp"));
    EXPECT_THAT(journal, ElementsAre("off.Awake", "on.Awake", "on.OnEnable"));  // Awake runs, OnEnable waits
    // GetComponent returns the first HookLog, which is the one authored as switched off.
    EXPECT_FALSE(lamp.GetComponent<HookLog>()->Enabled());
    EXPECT_FALSE(lamp.Find("Bulb")->ActiveSelf());
    // Drops the lamp's entries, so the next check sees only the hooks of the second object.
    journal.clear();
    SceneObject& dim = Instantiate(scene, *other.FindTemplate("dim"));
    EXPECT_THAT(journal, ElementsAre("again.Awake", "on.Awake", "again.OnEnable", "on.OnEnable"));
    EXPECT_TRUE(dim.Find("Bulb")->ActiveSelf());
    HookLog::journal = nullptr;
}

TEST_F(Instantiating, ParentPositionAndRotation) {
    SceneObject& holder = scene.CreateObject("Holder");
    holder.GetTransform().SetPosition({10, 0, 0});
    // Under a parent without a pose: the authored local pose (here the base's Visuals at y 0.5).
    SceneObject& local = Instantiate(Template("cars/base"), &holder);
    EXPECT_EQ(local.Parent(), &holder);
    EXPECT_EQ(local.GetTransform().Position(), glm::vec3(10, 0, 0));
    // The holder's x of 10 and the authored y of 0.5 add up, as neither parent is rotated or
    // scaled.
    EXPECT_EQ(local.Find("Visuals")->GetTransform().Position(), glm::vec3(10, 0.5f, 0));
    // With a pose: world position and rotation.
    const glm::quat turned = Transform::Euler({0, 90, 0});
    // The pose is in world space, so the holder's x of 10 must not be added. The object's local
    // position becomes (-10, 0, 5) instead.
    SceneObject& placed = Instantiate(Template("cars/base"), &holder, glm::vec3(0, 0, 5), turned);
    // Compared with a tolerance because the world pose is stored relative to the parent and
    // computed back.
    EXPECT_LT(glm::length(placed.GetTransform().Position() - glm::vec3(0, 0, 5)), 1e-5f);
    EXPECT_LT(Transform::Angle(placed.GetTransform().Rotation(), turned), 1e-3f);
    // Typed references instantiate and hand back the root's component.
    TemplateRef<Marker> ramp(library.FindTemplate("chunks/ramp"));
    // The result is the root's Marker, and the object it belongs to is reached through Owner().
    Marker* marker = ramp.Instantiate();
    ASSERT_NE(marker, nullptr);
    EXPECT_EQ(marker->id, 7);
    EXPECT_EQ(marker->Owner().Layer(), 8);
    EXPECT_FALSE(marker->Owner().Find("Hidden")->ActiveSelf());
}

}  // namespace
}  // namespace engine::content_test

// The reflection visitor: which FieldRef each C++ field kind becomes, and what a visitor is told.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/Reflector.h"
#include "tests/engine/content/TestTypes.h"

namespace engine::content_test {
namespace {

using ::testing::ElementsAre;

// Runs the Reflect methods of the test types with small visitors that write down what they are
// told, then checks the names, field kinds, operations and extra information that arrive. The kind
// of a field is its position in the FieldRef variant, which KindOf finds from the type. The
// adapter tests skip the visitor and call MakeFieldRef on single fields, then read and write
// through the result.
struct Visited {
    std::string name;
    size_t kind;
    FieldInfo info;
};

struct Recorder final : Reflector {
    std::vector<Visited> fields;
    void Visit(std::string_view name, const FieldRef& field, const FieldInfo& info) override {
        // Copies the name into a string and keeps only the variant's index, so a recording holds
        // no FieldRef into the reflected object.
        fields.push_back({std::string(name), field.index(), info});
    }
};

template <class T>
constexpr size_t KindOf() {
    // Builds a FieldRef with the wanted alternative and reads its index, so the tests name types
    // instead of numbers and still hold if the variant is reordered.
    return FieldRef(std::in_place_type<T>).index();
}

TEST(Reflector, EveryFieldKindHasItsFieldRef) {
    AllKinds kinds;
    Recorder recorder;
    kinds.Reflect(recorder);
    std::vector<std::string> names;
    for (const Visited& field : recorder.fields) names.push_back(field.name);
    // The order is part of the check: another test below picks fields by position.
    EXPECT_THAT(names, ElementsAre("flag", "count", "mask", "big", "ratio", "label", "v2", "v3", "v4", "turn", "tint",
                                   "tint32", "speed", "triple", "weights", "points", "anchor", "marker", "objects",
                                   "tagged", "note", "notes", "spawn", "chunk", "tuning", "tunings", "changed"));
    auto kind = [&](const char* name) {
        for (const Visited& field : recorder.fields)
            if (field.name == name) return field.kind;
        // No alternative has this index, so a misspelled name fails the comparison instead of
        // matching by chance.
        return size_t(-1);
    };
    EXPECT_EQ(kind("flag"), KindOf<bool*>());
    EXPECT_EQ(kind("mask"), KindOf<uint32_t*>());
    EXPECT_EQ(kind("turn"), KindOf<glm::quat*>());
    EXPECT_EQ(kind("tint32"), KindOf<Color32*>());
    EXPECT_EQ(kind("speed"), KindOf<EnumFieldRef>());
    EXPECT_EQ(kind("triple"), KindOf<std::shared_ptr<ListFieldRef>>());
    EXPECT_EQ(kind("anchor"), KindOf<ObjectFieldRef>());
    EXPECT_EQ(kind("note"), KindOf<AssetFieldRef>());
    EXPECT_EQ(kind("spawn"), KindOf<TemplateFieldRef>());
    // The typed and the untyped template reference share one alternative. They differ in the
    // adapter's contents, such as acceptsRoot.
    EXPECT_EQ(kind("chunk"), KindOf<TemplateFieldRef>());
    EXPECT_EQ(kind("tuning"), KindOf<RecordFieldRef>());
    EXPECT_EQ(kind("changed"), KindOf<EventFieldRef>());
}

TEST(Reflector, OperationsAreSeenBoundToTheReflectedObject) {
    struct Operations final : Reflector {
        std::vector<OperationRef> seen;
        // Fields are ignored, because this visitor collects operations only.
        void Visit(std::string_view, const FieldRef&, const FieldInfo&) override {}
        void VisitOperation(const OperationRef& operation) override { seen.push_back(operation); }
    } operations;
    Marker marker;
    marker.Reflect(operations);
    ASSERT_EQ(operations.seen.size(), 1u);
    const OperationRef& setWeight = operations.seen[0];
    EXPECT_EQ(setWeight.name, "SetWeight");
    EXPECT_EQ(setWeight.argument, ArgumentKind::Float);
    // Calling the collected operation changes the local marker, which shows that it was bound to
    // that object during Reflect.
    setWeight(ArgumentValue(2.5f));
    EXPECT_EQ(marker.Weight, 2.5f);
    setWeight(ArgumentValue(int32_t{7}));  // another kind: not called
    EXPECT_EQ(marker.Weight, 2.5f);
}

TEST(Reflector, AdaptersKnowTheirTypesAndReachTheField) {
    AllKinds kinds;
    // std::get throws if the variant holds another alternative, so each of these lines also checks
    // the field's kind.
    auto speed = std::get<EnumFieldRef>(MakeFieldRef(kinds.speed));
    EXPECT_EQ(speed.typeName, "Speed");
    // The limit is that of the 32-bit integer, not the smallest named member.
    EXPECT_EQ(speed.min, std::numeric_limits<int32_t>::min());
    speed.set(7);
    EXPECT_EQ(kinds.speed, Speed::Ludicrous);

    auto marker = std::get<ObjectFieldRef>(MakeFieldRef(kinds.marker));
    EXPECT_EQ(marker.typeName, "Marker");
    EXPECT_TRUE(marker.wantsComponent);
    Marker target;
    AllKinds wrong;
    // set reports whether the object has the right type. An AllKinds is refused for a field that
    // wants a Marker.
    EXPECT_FALSE(marker.set(&wrong));
    EXPECT_TRUE(marker.set(&target));
    EXPECT_EQ(kinds.marker.Get(), &target);

    Ref<Tagged> tagged;
    auto byInterface = std::get<ObjectFieldRef>(MakeFieldRef(tagged));
    EXPECT_EQ(byInterface.typeName, "Tagged");
    EXPECT_TRUE(byInterface.set(&target));
    // The field stores a Tagged reference, yet get must give back the same component that was
    // passed to set.
    EXPECT_EQ(byInterface.get(), &target);

    auto note = std::get<AssetFieldRef>(MakeFieldRef(kinds.note));
    EXPECT_EQ(note.typeName, "Note");
    TestSet set;
    // An asset of another type is refused, as with components.
    EXPECT_FALSE(note.set(&set));
    auto chunk = std::get<TemplateFieldRef>(MakeFieldRef(kinds.chunk));
    EXPECT_EQ(chunk.rootType, "Marker");
    EXPECT_TRUE(chunk.acceptsRoot(target));
    EXPECT_FALSE(chunk.acceptsRoot(wrong));
    // A reference without a root type has no check at all, so callers must test acceptsRoot for
    // null before calling it.
    EXPECT_EQ(std::get<TemplateFieldRef>(MakeFieldRef(kinds.spawn)).acceptsRoot, nullptr);

    auto triple = std::get<std::shared_ptr<ListFieldRef>>(MakeFieldRef(kinds.triple));
    EXPECT_EQ(triple->fixedSize, 3u);
    // A std::array can't change its length, so its adapter has no resize function, and callers
    // must test for one first.
    EXPECT_FALSE(triple->resize);
    EXPECT_EQ(std::get<RecordFieldRef>(MakeFieldRef(kinds.tuning)).typeName, "Tuning");
}

TEST(Reflector, FieldInfoReachesTheVisitor) {
    AllKinds kinds;
    Recorder recorder;
    kinds.Reflect(recorder);
    // Position 1 is "count" and position 4 is "ratio" in the order that AllKinds reports its
    // fields.
    const Visited& count = recorder.fields[1];
    EXPECT_THAT(count.info.markers, ElementsAre("Tunable"));
    EXPECT_EQ(count.info.tooltip, "how many");
    const Visited& ratio = recorder.fields[4];
    ASSERT_EQ(ratio.info.attributes.size(), 1u);
    // Attributes arrive as pointers to a base type, so the cast both checks the kind and gives
    // access to the range's own members.
    const auto* range = dynamic_cast<const Range*>(ratio.info.attributes[0]);
    ASSERT_NE(range, nullptr);
    EXPECT_EQ(range->max, 1.0f);
}

template <class T>
struct Holder {};

// Only our own types: how the standard library's read differs between libstdc++ and libc++.
TEST(Reflector, ShortTypeNamesDropTheNamespaces) {
    EXPECT_EQ(ShortTypeName(typeid(AllKinds)), "AllKinds");
    // Only the outer type loses its namespace. The template argument keeps its full name, so
    // cutting at the last "::" would be wrong: it would leave "Marker>".
    EXPECT_EQ(ShortTypeName(typeid(Holder<Marker>)), "Holder<engine::content_test::Marker>");
}

}  // namespace
}  // namespace engine::content_test

// Shapes named in content: `"mesh": {"shape": "ramp", ...}` where a field wants a mesh, built
// once per parameter set, and bad parameters reported at their field without stopping the load.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/content/ContentLibrary.h"
#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Mesh.h"
#include "engine/core/Reflector.h"
#include "mesh_tools/CurvedShapes.h"
#include "mesh_tools/RegisterMeshTools.h"
#include "mesh_tools/RoadShapes.h"
#include "tests/support/ContentProbe.h"

namespace mesh_tools {
namespace {

using ::testing::Contains;
using testsupport::AuthoredComponent;
using testsupport::ErrorLines;
using ::testing::ElementsAre;

// Stands for the renderer's and the physics' components: a field that wants a mesh.
class MeshHolder : public engine::Component {
public:
    DOWNRUSH_TYPE(MeshHolder)
    const engine::Mesh* mesh = nullptr;
    // Neither field owns its mesh: entries here, and holders in other chunks, can all point at the
    // same shared shape.
    std::vector<const engine::Mesh*> meshes;
    void Reflect(engine::Reflector& r) override {
        // The names given here are the keys the test content uses, and they turn up again in the
        // expected error paths, such as /mesh/length and /meshes/0/cabin.
        r.Field("mesh", mesh);
        r.Field("meshes", meshes);
    }
};

struct Registries {
    engine::ComponentRegistry components;
    engine::DataAssetRegistry assets;
    Registries() {
        components.Register<MeshHolder>();
        RegisterMeshToolsAssets(assets);
    }
};

// Filled on the first call and handed out as const, so every test here loads with the same types
// while each makes its own library.
const Registries& Types() {
    static const Registries registries;
    return registries;
}

// `fields` is raw JSON pasted after the type's comma, so it must hold at least one field and no
// trailing comma. The holder is the root's first component, which is why inline errors start with
// /root/components/0.
engine::ContentSource Holder(const std::string& id, const std::string& fields) {
    return {id, id + ".json", R"({"root": {"components": [{"type": "MeshHolder", )" + fields + "}]}}"};
}

TEST(ShapeContent, AnInlineShapeIsBuiltOncePerParameterSet) {
    engine::ContentLibrary library(Types().components, Types().assets);
    ASSERT_TRUE(library.Load({
        Holder("chunks/a", R"("mesh": {"shape": "ramp", "length": 20, "width": 10, "rise": 4},
                              "meshes": [{"shape": "ramp", "rise": 4, "width": 10, "length": 20.0},
                                         {"shape": "ramp"}, {"shape": "ramp", "length": 8},
                                         {"shape": "loop", "radius": 12}])"),
        Holder("chunks/b", R"("mesh": {"shape": "ramp", "length": 20, "width": 10, "rise": 4})"),
    })) << ::testing::PrintToString(ErrorLines(library));
    const MeshHolder& a = AuthoredComponent<MeshHolder>(library, "chunks/a");
    const MeshHolder& b = AuthoredComponent<MeshHolder>(library, "chunks/b");
    // The field is typed as a plain Mesh, so the cast proves which shape the name "ramp" produced;
    // null would mean another type or no mesh at all.
    const auto* ramp = dynamic_cast<const RampShape*>(a.mesh);
    ASSERT_NE(ramp, nullptr);
    EXPECT_EQ(ramp->length, 20.0f);
    // Built when the content loaded, with its collision mesh beside it.
    EXPECT_GT(ramp->TriangleCount(), 0u);
    EXPECT_NEAR(ramp->GetBounds().max.y, 4.0f, 1e-5f);
    ASSERT_NE(ramp->collision, nullptr);
    // Compares addresses: CollisionMesh() must hand out the stored collision mesh, not the render
    // mesh or a copy.
    EXPECT_EQ(&ramp->CollisionMesh(), ramp->collision.get());

    ASSERT_EQ(a.meshes.size(), 4u);
    // The same pointer, though the fields come in another order and the length is written 20.0
    // instead of 20: sharing goes by the values read, not by the JSON text.
    EXPECT_EQ(a.meshes[0], a.mesh);
    // Sharing also reaches across chunks, since b comes from another source of the same load.
    EXPECT_EQ(b.mesh, a.mesh);
    EXPECT_EQ(a.meshes[1], a.meshes[2]);  // the default ramp, written two ways
    // Guards the equalities above, which would also hold if every ramp were wrongly given one
    // mesh.
    EXPECT_NE(a.meshes[1], a.mesh);
    ASSERT_NE(dynamic_cast<const LoopShape*>(a.meshes[3]), nullptr);
    // Two radii of 12 m make 24 m, and the deck's thickness outside the circle adds the last 0.5
    // m.
    EXPECT_NEAR(a.meshes[3]->GetBounds().max.y, 24.5f, 0.05f);
}

TEST(ShapeContent, AShapeFileIsAMeshAssetToo) {
    engine::ContentLibrary library(Types().components, Types().assets);
    ASSERT_TRUE(library.Load({
        {"shapes/road", "shapes/road.json", R"({"asset": "RoadShape", "length": 40, "curbs": false})"},
        Holder("chunks/a", R"("mesh": "@shapes/road")"),
    })) << ::testing::PrintToString(ErrorLines(library));
    const auto* road = dynamic_cast<const RoadShape*>(AuthoredComponent<MeshHolder>(library, "chunks/a").mesh);
    ASSERT_NE(road, nullptr);
    // The reference resolves to the library's own asset object, not to a second build of it.
    EXPECT_EQ(road, library.FindAsset("shapes/road"));
    // A road starts at z = 0, so its far bound is its length; 40 shows the file's value was used
    // and not the default of 20.
    EXPECT_NEAR(road->GetBounds().max.z, 40.0f, 1e-4f);
}

TEST(ShapeContent, BadParametersAreContentErrorsAtTheirField) {
    struct Case {
        std::string fields;
        std::string error;
    };
    // Messages ending in "using ..." name the value that replaces the bad one. The carBody content
    // appears twice because it breaks two fields and each case looks for a single line.
    const Case cases[] = {
        {R"("mesh": {"shape": "ramp", "length": -5})",
         "c.json: /root/components/0/mesh/length: expected a length above 0 m, got -5; using 8"},
        {R"("mesh": {"shape": "road", "length": 1e30})",
         "c.json: /root/components/0/mesh/length: expected a length of at most 10000 m, got 1e+30; using 20"},
        {R"("mesh": {"shape": "loop", "radius": 0})",
         "c.json: /root/components/0/mesh/radius: expected a radius above 0 m, got 0; using 10"},
        {R"("mesh": {"shape": "rampe"})",
         "c.json: /root/components/0/mesh/shape: unknown shape \"rampe\" (did you mean \"ramp\"?); one of: barrier, "
         "block, carBody, carWheel, driver, gap, gate, halfPipe, helmet, loop, platform, ramp, road, tube, wall, "
         "wallRide"},
        {R"("mesh": {"shape": "ramp", "radius": 3})",
         "c.json: /root/components/0/mesh/radius: unknown field \"radius\" of RampShape"},
        {R"("mesh": {"shape": "ramp", "lenght": 3})",
         "c.json: /root/components/0/mesh/lenght: unknown field \"lenght\" of RampShape (did you mean \"length\"?)"},
        {R"("mesh": {"shape": "ramp", "length": "long"})",
         "c.json: /root/components/0/mesh/length: expected a number, got \"long\""},
        {R"("mesh": {"shape": "loop", "segments": 100000})",
         "c.json: /root/components/0/mesh/segments: expected 8 to 512, got 100000; using 48"},
        {R"("mesh": {"shape": "wallRide", "side": "up"})",
         "c.json: /root/components/0/mesh/side: unknown WallSide \"up\"; one of: left, right"},
        {R"("meshes": [{"shape": "carBody", "cabin": 2, "wheelRadius": 3}])",
         "c.json: /root/components/0/meshes/0/cabin: expected 0 to 0.75, got 2; using 0.45"},
        {R"("meshes": [{"shape": "carBody", "cabin": 2, "wheelRadius": 3}])",
         "c.json: /root/components/0/meshes/0/wheelRadius: expected 0.05 to 1.05 m, got 3; using 0.38"},
        {R"("mesh": {"shape": "road", "colors": {"road": "grey"}})",
         "c.json: /root/components/0/mesh/colors/road: expected a colour: [r, g, b] or [r, g, b, a] (0 to 1), or "
         "\"#RRGGBB\" or \"#RRGGBBAA\", got \"grey\""},
    };
    // A fresh library for each case keeps one case's errors from satisfying the next.
    for (const Case& c : cases) {
        engine::ContentLibrary library(Types().components, Types().assets);
        EXPECT_FALSE(library.Load({{"c", "c.json", Holder("c", c.fields).text}}));
        // Contains rather than an exact list, because one case can report several lines, as the
        // carBody one does.
        EXPECT_THAT(ErrorLines(library), Contains(c.error)) << c.fields;
        // The load went on: whatever could be built was, from safe values.
        const MeshHolder& holder = AuthoredComponent<MeshHolder>(library, "c");
        std::vector<const engine::Mesh*> built = holder.meshes;
        built.push_back(holder.mesh);
        // Null is allowed because the "meshes" cases never set `mesh`; whatever was built must
        // have triangles.
        for (const engine::Mesh* mesh : built) EXPECT_TRUE(!mesh || mesh->TriangleCount() > 0);
    }
}

// A car body too short for any wheel is blamed at its length, once, with the file; its wheels,
// whose range follows the length, are not blamed for it.
TEST(ShapeContent, ACarBodyTooSmallIsBlamedAtItsLengthAlone) {
    engine::ContentLibrary library(Types().components, Types().assets);
    engine::LogCapture log;
    // As a float, 1e-45 rounds to the smallest value above zero, so a plain "above 0" check would
    // let this length through.
    EXPECT_FALSE(library.Load({{"c", "c.json", Holder("c", R"("mesh": {"shape": "carBody", "length": 1e-45, "width": 0.01})").text}}));
    // ElementsAre wants exactly these lines in this order, so an extra complaint about wheelRadius
    // would fail the test.
    EXPECT_THAT(ErrorLines(library),
                ElementsAre("c.json: /root/components/0/mesh/length: expected 0.2 to 10000 m, got 1e-45; using 4.2",
                            "c.json: /root/components/0/mesh/width: expected 0.04 to 10000 m, got 0.01; using 1.9"));
    EXPECT_THAT(log.Errors(), ::testing::IsEmpty());  // nothing said without its file
}

TEST(ShapeContent, AShapeFileWithBadValuesNamesTheFile) {
    engine::ContentLibrary library(Types().components, Types().assets);
    // The id and the path differ on purpose here: the error must carry the path. The shape is the
    // file's root object, so its field is just /radius.
    EXPECT_FALSE(library.Load({{"shapes/loop", "content/shapes/loop.json", R"({"asset": "LoopShape", "radius": 0})"}}));
    EXPECT_THAT(ErrorLines(library),
                ElementsAre("content/shapes/loop.json: /radius: expected a radius above 0 m, got 0; using 10"));
    const auto* loop = library.FindAsset<LoopShape>("shapes/loop");
    ASSERT_NE(loop, nullptr);
    // The replacement is written back into the field, so the parameters still describe the mesh
    // that was built.
    EXPECT_EQ(loop->radius, 10.0f);
    EXPECT_GT(loop->TriangleCount(), 0u);
}

}  // namespace
}  // namespace mesh_tools

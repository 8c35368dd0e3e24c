/*
 * Loads render assets and a template from JSON and checks that the values reach the built objects,
 * that a wrong value is reported, and that generated shapes are wound outwards. The fixture
 * registers the render types, a library built on those registries turns the sources into assets,
 * and Instantiate makes scene objects that refer to them.
 */
#include <gtest/gtest.h>

#include "engine/content/ComponentRegistry.h"
#include "engine/content/ContentLibrary.h"
#include "engine/content/DataAssetRegistry.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/PrimitiveMesh.h"
#include "engine/render/RegisterRenderTypes.h"

namespace engine {
namespace {

class RenderContentTest : public ::testing::Test {
protected:
    // Registration comes before any library loads, since the loader looks up the type names used
    // in the JSON in these registries.
    RenderContentTest() { RegisterRenderTypes(components, assets); }
    ComponentRegistry components;
    DataAssetRegistry assets;
};

TEST_F(RenderContentTest, MaterialsMeshesAndRenderersComeFromContent) {
    ContentLibrary library(components, assets);
    ASSERT_TRUE(library.Load({
        {"materials/glass", "glass.json",
         R"({"asset": "Material", "shader": "Unlit", "blend": "Alpha", "_BaseColor": "#FF000080",
             "colors": [{"name": "_OutlineColor", "value": [0, 0, 1, 1]}], "floats": [{"name": "_OutlineWidth", "value": 0.2}]})"},
        {"meshes/ball", "ball.json", R"({"asset": "PrimitiveMesh", "shape": "Sphere", "size": [2, 2, 2], "segments": 8})"},
        {"props/ball", "prop.json",
         R"({"root": {"name": "Ball", "components": [
               {"type": "MeshFilter", "mesh": "@meshes/ball"},
               {"type": "MeshRenderer", "materials": ["@materials/glass"], "static": true},
               {"type": "ParticleSystem", "startColors": ["#FFFFFF", [1, 0, 0]], "simulationSpace": "World"}]}})"},
    })) << (library.Errors().empty() ? "" : library.Errors()[0].ToString());

    const auto* glass = library.FindAsset<Material>("materials/glass");
    ASSERT_NE(glass, nullptr);
    EXPECT_EQ(glass->Shader(), ShaderKind::Unlit);
    EXPECT_TRUE(glass->Transparent());
    // The last two hex digits are the alpha: 0x80 is 128, and 128 / 255 is about 0.502.
    EXPECT_NEAR(glass->GetColor("_BaseColor").a, 128 / 255.0f, 1e-6f);
    EXPECT_EQ(glass->GetColor("_OutlineColor"), (Color{0, 0, 1, 1}));
    EXPECT_FLOAT_EQ(glass->GetFloat("_OutlineWidth"), 0.2f);
    EXPECT_EQ(glass->RenderQueue(), Material::TransparentQueue);

    const auto* ball = library.FindAsset<PrimitiveMesh>("meshes/ball");
    ASSERT_NE(ball, nullptr);
    EXPECT_GT(ball->TriangleCount(), 0u);
    // A size of 2 gives a radius of 1, so a ball centred on the origin reaches up to y = 1.
    EXPECT_FLOAT_EQ(ball->GetBounds().max.y, 1.0f);

    Scene scene;
    SceneObject& prop = Instantiate(scene, *library.FindTemplate("props/ball"));
    // Compares pointers: the renderer gets its mesh through the MeshFilter beside it, and it must
    // be the library's own asset and not a copy.
    EXPECT_EQ(prop.GetComponent<MeshRenderer>()->GetMesh(), ball);
    EXPECT_TRUE(prop.GetComponent<MeshRenderer>()->IsStatic());
    // One colour is written as hex and the other as three numbers, and both forms must be read.
    EXPECT_EQ(prop.GetComponent<ParticleSystem>()->startColors.size(), 2u);
}

TEST_F(RenderContentTest, AWrongShaderNameIsAnErrorThatNamesTheChoices) {
    ContentLibrary library(components, assets);
    EXPECT_FALSE(library.Load({{"materials/bad", "bad.json", R"({"asset": "Material", "shader": "Shiny"})"}}));
    ASSERT_FALSE(library.Errors().empty());
    // The search is case sensitive, so neither "Shiny" nor "Unlit" can satisfy it. Only the name
    // "Lit" in the message does.
    EXPECT_NE(library.Errors()[0].ToString().find("Lit"), std::string::npos) << library.Errors()[0].ToString();
}

TEST_F(RenderContentTest, PrimitiveFacesPointOutwards) {
    for (PrimitiveShape shape : {PrimitiveShape::Cube, PrimitiveShape::Sphere, PrimitiveShape::Cylinder,
                                 PrimitiveShape::Cone, PrimitiveShape::Wedge}) {
        PrimitiveMesh mesh;
        mesh.shape = shape;
        // Called by hand, because this mesh does not go through a library.
        mesh.Build();
        ASSERT_GT(mesh.TriangleCount(), 0u) << EnumName(shape);
        const glm::vec3 centre = mesh.GetBounds().Center();
        for (size_t t = 0; t < mesh.indices.size(); t += 3) {
            const glm::vec3 a = mesh.positions[mesh.indices[t]], b = mesh.positions[mesh.indices[t + 1]],
                            c = mesh.positions[mesh.indices[t + 2]];
            // The cross product follows the winding order: corners that run counterclockwise seen
            // from outside give a vector pointing out.
            const glm::vec3 facing = glm::cross(b - a, c - a);
            // Compares that vector with the direction from the centre to the triangle's middle.
            // This needs a convex shape with the centre strictly inside, as a face whose plane
            // runs through the centre would give 0 and fail.
            EXPECT_GT(glm::dot(facing, (a + b + c) / 3.0f - centre), 0.0f) << EnumName(shape) << " triangle " << t / 3;
            // The stored normal has to agree with the winding, or lighting and face culling would
            // disagree about which side is the front.
            EXPECT_GT(glm::dot(facing, mesh.normals[mesh.indices[t]]), 0.0f);
        }
    }
}

}  // namespace
}  // namespace engine

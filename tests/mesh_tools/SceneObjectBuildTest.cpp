// Building the accumulators' meshes into scene objects: the object, its MeshFilter and
// MeshRenderer, and the builder's parts as children placed at their centroids.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "mesh_tools/MeshBuilder.h"
#include "mesh_tools/MeshGenerator.h"

namespace mesh_tools {
namespace {

using glm::vec2;
using glm::vec3;

// A missing filter is recorded as a failure, yet the caller still gets an empty mesh and can go on
// to its own checks. That mesh is static because a reference to it is returned.
const engine::Mesh& MeshOf(const engine::SceneObject& object) {
    const auto* filter = object.GetComponent<engine::MeshFilter>();
    EXPECT_NE(filter, nullptr) << object.Name();
    static const engine::Mesh none;
    return filter && filter->GetMesh() ? *filter->GetMesh() : none;
}

TEST(SceneObjectBuild, TheGeneratorMakesANamedObjectDrawingItsMesh) {
    // The scene is never passed on: BuildSceneObject finds the live one by itself, so this local
    // has to exist before the call.
    engine::Scene scene;
    engine::Material material;
    MeshGenerator::StartNewMesh();
    MeshGenerator::AddQuad(vec3(0, 0, 0), vec3(0, 1, 0), vec3(1, 1, 0), vec3(1, 0, 0));
    engine::SceneObject* object = MeshGenerator::BuildSceneObject(&material, true, "Panel");
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(object->Name(), "Panel");
    EXPECT_EQ(MeshOf(*object).VertexCount(), 4u);
    // Recalculated normals face the way the quad does.
    EXPECT_THAT(MeshOf(*object).normals, ::testing::Each(vec3(0, 0, -1)));
    ASSERT_NE(object->GetComponent<engine::MeshRenderer>(), nullptr);
    EXPECT_EQ(object->GetComponent<engine::MeshRenderer>()->SharedMaterial(), &material);
    // The lists survive the first build, so a second object can be made from them at once, here
    // with the default name.
    EXPECT_EQ(MeshGenerator::BuildSceneObject(nullptr)->Name(), "Generated Mesh");
}

TEST(SceneObjectBuild, WithoutASceneNothingIsBuilt) {
    engine::LogCapture log;
    MeshGenerator::StartNewMesh();
    EXPECT_EQ(MeshGenerator::BuildSceneObject(nullptr), nullptr);
    MeshBuilder::StartNewMesh();
    EXPECT_EQ(MeshBuilder::BuildSceneObject(), nullptr);
    // One error from the generator and one from the builder.
    EXPECT_EQ(log.Errors().size(), 2u);
}

TEST(SceneObjectBuild, OneMeshGoesIntoTheObjectWhichMovesToItsCentroid) {
    engine::Scene scene;
    engine::Material material;
    MeshBuilder::SetMaterial(&material);
    MeshBuilder::StartNewMesh();
    MeshBuilder::AddCube(vec3(4, 1, 2), 2, 2, 2);
    engine::SceneObject& bare = scene.CreateObject("Bare");  // gets the components it lacks
    MeshBuilder::BuildSceneObject(bare, false);
    // The cube's centre becomes the object's position and the vertices are stored relative to it,
    // so a side of 2 gives a lower corner of (-1, -1, -1).
    EXPECT_EQ(bare.GetTransform().LocalPosition(), vec3(4, 1, 2));
    EXPECT_EQ(MeshOf(bare).GetBounds().min, vec3(-1, -1, -1));
    ASSERT_NE(bare.GetComponent<engine::MeshRenderer>(), nullptr);
    EXPECT_EQ(bare.GetComponent<engine::MeshRenderer>()->SharedMaterial(), &material);

    engine::SceneObject* made = MeshBuilder::BuildSceneObject();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->GetComponents<engine::MeshFilter>().size(), 1u);
    // Six faces of two triangles, with three vertices for each triangle.
    EXPECT_EQ(MeshOf(*made).VertexCount(), 36u);
    // The builder's material is static and StartNewMesh leaves it set, so without this reset it
    // would keep pointing at a local that is about to be destroyed.
    MeshBuilder::SetMaterial(nullptr);
}

TEST(SceneObjectBuild, ABigMeshBecomesOneChildPerPartAtItsCentroid) {
    engine::Scene scene;
    engine::SceneObject& root = scene.CreateObject("Big");
    MeshBuilder::SetMaterial(nullptr);
    MeshBuilder::StartNewMesh();
    // Two full parts and a rest of 6 points, hence three children.
    const size_t count = 2 * MeshBuilder::MaxVertices + 6;
    // Points up to MaxVertices have x = 10 and the later ones x = 20, so the split falls exactly
    // between the two groups and the first two centroids differ clearly.
    for (size_t i = 0; i < count; ++i)
        MeshBuilder::AddPoint(vec3(i < MeshBuilder::MaxVertices ? 10.0f : 20.0f, 0, static_cast<float>(i % 7)),
                              vec3(0, 1, 0), vec2(0), engine::Color32{});
    MeshBuilder::BuildSceneObject(root);
    ASSERT_EQ(root.Children().size(), 3u);
    const size_t sizes[] = {MeshBuilder::MaxVertices, MeshBuilder::MaxVertices, 6};
    for (size_t a = 0; a < 3; ++a) {
        const engine::SceneObject& part = *root.Children()[a];
        EXPECT_EQ(MeshOf(part).VertexCount(), sizes[a]);
        // No material set: a filter alone.
        EXPECT_EQ(part.GetComponent<engine::MeshRenderer>(), nullptr);
    }
    EXPECT_NEAR(root.Children()[0]->GetTransform().Position().x, 10.0f, 1e-4f);
    EXPECT_NEAR(root.Children()[1]->GetTransform().Position().x, 20.0f, 1e-4f);
    // Vertices are relative to their part's centroid: 20 - 20 = 0.
    EXPECT_NEAR(MeshOf(*root.Children()[1]).positions[0].x, 0.0f, 1e-4f);
}

}  // namespace
}  // namespace mesh_tools

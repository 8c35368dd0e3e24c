// A scene drawn by the null backend: what would be drawn, counted, without a GPU.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/NullRenderBackend.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderWorld.h"

namespace engine::testing {

// Holds a scene with one camera and a shared cube mesh, which AddCube gives to its objects by
// address.
class NullRenderTest : public ::testing::Test {
protected:
    NullRenderTest() {
        // Screen is set through static calls, so its size is put back here for each test and a
        // size left by another cannot change the camera's aspect.
        Screen::Set(Screen::DefaultWidth, Screen::DefaultHeight, Screen::DefaultDotsPerInch);
        BuildCube(cube);
        camera = scene.CreateObject("Camera").AddComponent<Camera>();
    }

    // Materials are drawn in list order over the same mesh; an empty list falls back to the
    // built-in lit material.
    SceneObject& AddCube(const glm::vec3& position, std::vector<Material*> materials = {}, int layer = 0) {
        SceneObject& object = scene.CreateObject("Cube");
        object.SetLayer(layer);
        object.GetTransform().SetLocalPosition(position);
        object.AddComponent<MeshFilter>()->SetMesh(&cube);
        object.AddComponent<MeshRenderer>()->SetMaterials(std::move(materials));
        return object;
    }

    // One frame; what the null backend was asked to draw.
    const std::vector<NullRenderBackend::RecordedDraw>& Frame() {
        // One step of 1/60 s. The result refers to the backend's own record, so it is not a copy
        // kept from this frame.
        scene.RunFrame(1.0f / 60.0f);
        return Null().Draws();
    }
    RenderWorld& World() { return RenderWorld::Of(scene); }
    // The cast is unchecked: it holds only while the world's backend is the null one, so a test
    // that installs another must not call Null() or Frame().
    NullRenderBackend& Null() { return static_cast<NullRenderBackend&>(World().Backend()); }
    const RenderStats& Stats() { return World().Stats(); }

    Scene scene;
    Mesh cube;
    Camera* camera = nullptr;
};

}  // namespace engine::testing

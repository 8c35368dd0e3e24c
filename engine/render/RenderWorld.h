// RenderWorld: the scene's renderer — a scene system that draws, at the render moment of
// every frame (after LateUpdate, see engine/core/Component.h), what the enabled cameras see.
// RenderWorld::Of(scene) finds it or adds it; the render components add themselves when they
// are enabled. It draws through a RenderBackend: the null backend of its own until the game
// gives it the GPU's (SetBackend), so headless runs that draw (SetDrawing) count the same draws
// a window makes.
//
// A frame:
//   1. particle systems and trails advance (scaled time), whether seen or not;
//   2. for each enabled camera by depth: mesh renderers on the camera's layers whose world
//      box touches its view (one draw call per renderer and material), then the camera-facing
//      geometry (one per particle system, trail and line; one for all labels of a material);
//      opaque draws sorted by queue and material, transparent ones far to near;
//   3. the screen-space layer (ScreenDrawers: the F3 overlay, the UI) over everything.
// Stats() tells what the last frame drew. Nothing in steps 1–3 allocates once the lists have
// grown to the scene's size.
//
// Moving bodies are drawn where the pose source says (the physics world's interpolated
// poses); by default every object is drawn at its transform.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include <glm/mat4x4.hpp>

#include "engine/core/SceneSystem.h"
#include "engine/render/DynamicGeometry.h"
#include "engine/render/NullRenderBackend.h"
#include "engine/render/RenderStats.h"
#include "engine/render/ScreenBatch.h"

namespace engine {

class Scene;
class SceneObject;
class Camera;
class Light;
class MeshRenderer;
class DynamicRenderer;
class Material;

class RenderWorld final : public SceneSystem {
public:
    using PoseSource = std::function<glm::mat4(const SceneObject&)>;

    RenderWorld();
    ~RenderWorld() override;

    static RenderWorld& Of(Scene& scene);
    static RenderWorld* Find(const Scene& scene);

    // Not owned; it must outlive the world (or be taken back with SetBackend(nullptr), which
    // returns to the built-in null backend).
    void SetBackend(RenderBackend* backend);
    RenderBackend& Backend() const { return *backend; }
    void SetPoseSource(PoseSource source) { poseSource = std::move(source); }

    // Whether anything is drawn (on by default). A headless run that no one watches turns it
    // off: particles and trails still advance, but no camera gathers, sorts or draws what it
    // sees, the screen layer is neither laid out nor drawn (its widgets' looks and texts wait
    // for the next frame drawn), and visual-only work elsewhere (shadows) may skip itself by
    // asking Drawing().
    void SetDrawing(bool value) { drawing = value; }
    bool Drawing() const { return drawing; }

    // The last frame drawn (during a frame: still the one before).
    const RenderStats& Stats() const { return stats; }
    Camera* MainCamera() const;
    Light* MainLight() const;

    void AddScreenDrawer(ScreenDrawer& drawer);
    void RemoveScreenDrawer(ScreenDrawer& drawer);

    // The scene's render moment; also callable by tools to draw one frame now.
    void Render() override;

    // Called by the components as they are enabled and disabled.
    void Add(MeshRenderer& renderer);
    void Remove(MeshRenderer& renderer);
    void Add(DynamicRenderer& renderer);
    void Remove(DynamicRenderer& renderer);
    void Add(Camera& camera);
    void Remove(Camera& camera);
    void Add(Light& light);
    void Remove(Light& light);

private:
    struct DrawItem;
    struct Pending;
    class BackendTimer;

    template <class T>
    static void AddTo(std::vector<T*>& list, T& item, uint64_t& nextSequence);
    template <class T>
    static void RemoveFrom(std::vector<T*>& list, T& item);
    template <class T>
    static T* FirstActive(const std::vector<T*>& list, bool (*preferred)(const T&));

    glm::mat4 DrawMatrix(const SceneObject& object) const;
    void DrawCameras(glm::ivec2 target);
    void DrawCamera(Camera& camera, glm::ivec2 target);
    void CollectMeshes(const Camera& camera, const class Frustum& frustum, const glm::vec3& eye);
    void CollectDynamic(const Camera& camera, const class Frustum& frustum, const ViewInfo& view);
    void GroupDraws(const ViewInfo& view);
    void Issue(const DrawItem& item);
    void DrawScreenLayer(glm::ivec2 target);
    void FillLighting(PassSetup& pass) const;

    NullRenderBackend nullBackend;
    RenderBackend* backend = &nullBackend;
    PoseSource poseSource;
    bool drawing = true;
    RenderStats stats;
    RenderStats frame;  // the frame being drawn
    uint64_t nextSequence = 1;

    std::vector<MeshRenderer*> renderers;
    std::vector<DynamicRenderer*> dynamics;
    std::vector<Camera*> cameras;
    std::vector<Light*> lights;
    std::vector<ScreenDrawer*> screenDrawers;

    // Per-frame lists, kept to reuse their memory.
    std::vector<Camera*> cameraOrder;
    std::vector<DrawItem> items;
    std::vector<DrawItem> grouped;
    std::vector<glm::mat4> instanceMatrices;
    std::vector<Pending> merged;
    std::vector<glm::mat4> rendererMatrices;
    std::vector<char> rendererSeen;
    DynamicGeometry geometry;
    std::unique_ptr<ScreenBatch> screen;
    std::vector<ScreenDrawer*> drawerOrder;
};

}  // namespace engine

/*
 * Turns the cameras, lights, renderers and screen drawers registered with it into backend passes
 * and draws, one frame per Render call. Render first lets the dynamic renderers simulate, then
 * fixes one matrix per active mesh renderer for all cameras to share. For each camera it collects
 * the visible items, sorts them, groups them and builds the camera-facing geometry, and only then
 * begins the pass and issues the draws. The screen layer comes last, over the cameras' pictures.
 * `items`, `merged` and `geometry` are refilled for each camera, so nothing in them outlasts its
 * pass.
 */
#include "engine/render/RenderWorld.h"

#include <algorithm>
#include <cassert>
#include <chrono>
#include <cmath>
#include <span>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/render/BuiltinMaterials.h"
#include "engine/render/Camera.h"
#include "engine/render/DynamicRenderer.h"
#include "engine/render/Font.h"
#include "engine/render/Frustum.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ShaderGlobals.h"

namespace engine {
namespace {

// Towards the light when the scene has neither a light nor a "Light_Direction": from above,
// a little from the right and from behind the camera's usual place.
const glm::vec3 DefaultToLight = glm::normalize(glm::vec3(0.4f, 1.0f, -0.5f));

}  // namespace

// Adds the time of one backend call to the frame's backend time.
class RenderWorld::BackendTimer {
public:
    // The clock runs until the enclosing scope closes, so each timer sits in a block that holds
    // little more than its backend call.
    explicit BackendTimer(RenderStats& stats) : stats(stats), started(std::chrono::steady_clock::now()) {}
    ~BackendTimer() {
        stats.backendMilliseconds +=
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
    }

private:
    RenderStats& stats;
    std::chrono::steady_clock::time_point started;
};

// The item remembers its place in the list, so RemoveFrom needs no search. Its sequence number
// records the order of adding, which the list itself loses on removal.
template <class T>
void RenderWorld::AddTo(std::vector<T*>& list, T& item, uint64_t& nextSequence) {
    item.drawSequence = nextSequence++;
    item.listIndex = list.size();
    list.push_back(&item);
}

template <class T>
void RenderWorld::RemoveFrom(std::vector<T*>& list, T& item) {
    const size_t index = item.listIndex;
    // An item that was never added, or is already removed, fails this test, so removing twice does
    // no harm.
    if (index >= list.size() || list[index] != &item) return;  // not listed
    // The last item fills the gap and learns its new place. If the item removed is itself the
    // last, it is written over itself, which is why its index is reset only after the pop.
    list[index] = list.back();
    list[index]->listIndex = index;
    list.pop_back();
    item.listIndex = static_cast<size_t>(-1);
}

// Picks the active item that is preferred, or failing that any active one; among equals the lowest
// drawSequence wins, so the answer does not hang on the list's order. Null when none is active.
template <class T>
T* RenderWorld::FirstActive(const std::vector<T*>& list, bool (*preferred)(const T&)) {
    T* best = nullptr;
    bool bestPreferred = false;
    for (T* item : list) {
        if (!item->IsActiveAndEnabled()) continue;
        const bool isPreferred = preferred && preferred(*item);
        if (!best || (isPreferred && !bestPreferred) ||
            (isPreferred == bestPreferred && item->drawSequence < best->drawSequence)) {
            best = item;
            bestPreferred = isPreferred;
        }
    }
    return best;
}

struct RenderWorld::DrawItem {
    // The fields down to `sequence` are the sort key that DrawCamera uses; the rest says what to
    // draw.
    int queue = 0;
    bool transparent = false;
    float distance = 0.0f;  // from the camera, for transparent sorting
    uint32_t materialId = 0;
    uint64_t sequence = 0;
    DrawCommand command;
    // Camera-facing geometry, made once the draws are in order: one source, or a run of
    // `merged` (labels of one material).
    const DynamicRenderer* source = nullptr;
    // A half-open range of places in `merged`; when both are equal, the item draws `source` alone.
    size_t mergedFirst = 0, mergedEnd = 0;
};

// A visible source with a merge key, held back until CollectDynamic can put those of equal key
// side by side.
struct RenderWorld::Pending {
    uint64_t key = 0;
    uint64_t sequence = 0;
    DynamicRenderer* source = nullptr;
};

RenderWorld::RenderWorld() = default;
RenderWorld::~RenderWorld() = default;

// Adds the world to the scene at the first request; Find only looks and may return null.
RenderWorld& RenderWorld::Of(Scene& scene) {
    if (RenderWorld* world = scene.GetSystem<RenderWorld>()) return *world;
    return scene.AddSystem<RenderWorld>();
}

RenderWorld* RenderWorld::Find(const Scene& scene) { return scene.GetSystem<RenderWorld>(); }

// Null brings back the null backend, so Render can call through the pointer without a test.
void RenderWorld::SetBackend(RenderBackend* value) { backend = value ? value : &nullBackend; }

void RenderWorld::Add(MeshRenderer& renderer) { AddTo(renderers, renderer, nextSequence); }
void RenderWorld::Remove(MeshRenderer& renderer) { RemoveFrom(renderers, renderer); }
void RenderWorld::Add(DynamicRenderer& renderer) { AddTo(dynamics, renderer, nextSequence); }
void RenderWorld::Remove(DynamicRenderer& renderer) { RemoveFrom(dynamics, renderer); }

void RenderWorld::Add(Camera& camera) {
    camera.drawSequence = nextSequence++;
    cameras.push_back(&camera);
}
// Erasing keeps the remaining cameras in order, and no listIndex needs care here. The same holds
// for lights, where MainLight relies on that order.
void RenderWorld::Remove(Camera& camera) { std::erase(cameras, &camera); }
void RenderWorld::Add(Light& light) { lights.push_back(&light); }
void RenderWorld::Remove(Light& light) { std::erase(lights, &light); }

void RenderWorld::AddScreenDrawer(ScreenDrawer& drawer) {
    if (std::find(screenDrawers.begin(), screenDrawers.end(), &drawer) == screenDrawers.end())
        screenDrawers.push_back(&drawer);
}
void RenderWorld::RemoveScreenDrawer(ScreenDrawer& drawer) { std::erase(screenDrawers, &drawer); }

// The tag is a preference, not a condition: with no active camera tagged, the earliest added
// active one is returned.
Camera* RenderWorld::MainCamera() const {
    return FirstActive<Camera>(cameras, [](const Camera& c) { return c.Owner().CompareTag("MainCamera"); });
}

// The light added first among the active ones wins; FillLighting copes with null.
Light* RenderWorld::MainLight() const {
    for (Light* light : lights)
        if (light->IsActiveAndEnabled()) return light;
    return nullptr;
}

// A pose source, when set, replaces the object's own transform for drawing, and the culling boxes
// in CollectMeshes follow it too.
glm::mat4 RenderWorld::DrawMatrix(const SceneObject& object) const {
    return poseSource ? poseSource(object) : object.GetTransform().LocalToWorld();
}

void RenderWorld::FillLighting(PassSetup& pass) const {
    const Light* light = MainLight();
    glm::vec3 toLight = DefaultToLight;
    // A light shines along its forward axis, so the direction towards it is the opposite.
    if (light) toLight = -light->GetTransform().Forward();
    // A "Light_Direction" global overrides the light's direction but not its colours. One shorter
    // than about 0.000001 (squared, 1e-12) is passed over, since normalising a zero vector would
    // divide by zero.
    if (const auto direction = ShaderGlobals::GetVector("Light_Direction");
        direction && glm::dot(glm::vec3(*direction), glm::vec3(*direction)) > 1e-12f)
        toLight = glm::normalize(glm::vec3(*direction));
    pass.toLight = toLight;
    if (light) {
        pass.lightColor = glm::vec3(light->color.r, light->color.g, light->color.b) * light->intensity;
        pass.ambientColor = glm::vec3(light->ambientColor.r, light->ambientColor.g, light->ambientColor.b);
    } else {
        pass.lightColor = glm::vec3(0.6f);
        pass.ambientColor = glm::vec3(0.6f);
    }
}

void RenderWorld::Render() {
    const auto started = std::chrono::steady_clock::now();
    frame = RenderStats{};
    frame.frame = Time::FrameCount();

    // Simulation runs even when `drawing` is off, and before any bounds are read. The index loop
    // reads the size anew each turn, so the list may grow while a renderer simulates.
    for (size_t i = 0; i < dynamics.size(); ++i)
        if (dynamics[i]->IsActiveAndEnabled()) dynamics[i]->Simulate(Time::DeltaTime(), Time::UnscaledDeltaTime());

    const glm::ivec2 target = backend->TargetSize();
    if (drawing) {
        // Both arrays run parallel to `renderers`, so that list must not change until the cameras
        // are done. Inactive renderers may keep an old matrix here; CollectMeshes skips them
        // before reading it.
        rendererMatrices.resize(renderers.size());
        rendererSeen.assign(renderers.size(), 0);
        for (size_t i = 0; i < renderers.size(); ++i)
            if (renderers[i]->IsActiveAndEnabled()) rendererMatrices[i] = DrawMatrix(renderers[i]->Owner());
    }
    {
        BackendTimer timer(frame);
        backend->BeginFrame(FrameSetup{target.x, target.y});
    }
    if (drawing) {
        DrawCameras(target);
        DrawScreenLayer(target);
    }
    {
        BackendTimer timer(frame);
        backend->EndFrame();
    }
    frame.cpuMilliseconds =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
    // Counts gather in `frame` and are published in one go, so a reader of `stats` during Render
    // still sees the previous frame.
    stats = frame;
}

void RenderWorld::DrawCameras(glm::ivec2 target) {
    cameraOrder.clear();
    for (Camera* camera : cameras)
        if (camera->IsActiveAndEnabled()) cameraOrder.push_back(camera);
    // Lower depth is drawn first, so higher cameras land on top; equal depths go in the order of
    // adding.
    std::sort(cameraOrder.begin(), cameraOrder.end(), [](const Camera* a, const Camera* b) {
        return a->depth != b->depth ? a->depth < b->depth : a->drawSequence < b->drawSequence;
    });
    if (cameraOrder.empty()) {
        // Nothing looks at the scene: show black rather than whatever the buffer held.
        PassSetup pass;
        pass.viewport = glm::ivec4(0, 0, target.x, target.y);
        pass.clearColor = pass.clearDepth = true;
        BackendTimer timer(frame);
        backend->BeginPass(pass);
    }
    for (Camera* camera : cameraOrder) DrawCamera(*camera, target);
    // The flag is set at most once a frame: a renderer seen by two cameras adds 1 here, while one
    // culled by both adds 2 to renderersCulled.
    for (char seen : rendererSeen) frame.renderersVisible += seen;
}

void RenderWorld::DrawCamera(Camera& camera, glm::ivec2 target) {
    ++frame.cameras;
    const glm::vec4& rect = camera.viewport;
    // The camera's rectangle is in fractions of the target: (0.5, 0, 0.5, 1) on 1280 × 720 gives x
    // 640, y 0 and 640 × 720 pixels. Width and height are at least 1, so the aspect ratio below
    // never divides by zero.
    const glm::ivec4 viewport(static_cast<int>(rect.x * static_cast<float>(target.x)),
                              static_cast<int>(rect.y * static_cast<float>(target.y)),
                              std::max(1, static_cast<int>(rect.z * static_cast<float>(target.x))),
                              std::max(1, static_cast<int>(rect.w * static_cast<float>(target.y))));
    PassSetup pass;
    pass.viewport = viewport;
    pass.clearColor = camera.clearFlags == CameraClear::Color;
    // Depth is cleared in every mode but Nothing, so a camera can keep the colours beneath it and
    // still draw over them.
    pass.clearDepth = camera.clearFlags != CameraClear::Nothing;
    pass.clear = camera.backgroundColor;
    pass.view = camera.ViewMatrix();
    pass.projection = camera.ProjectionMatrix();
    pass.viewProjection = pass.projection * pass.view;
    const Transform& eye = camera.GetTransform();
    pass.cameraPosition = eye.Position();
    FillLighting(pass);

    const Frustum frustum(pass.viewProjection);
    const glm::quat rotation = eye.Rotation();
    // The camera's position, its three axes in world space, the tangent of half its field of view
    // (60° gives about 0.577) and the aspect ratio. The clamp keeps the tangent finite, as it
    // would run off towards infinity at 180°.
    const ViewInfo view{pass.cameraPosition, rotation * glm::vec3(1, 0, 0), rotation * glm::vec3(0, 1, 0),
                        rotation * glm::vec3(0, 0, 1),
                        std::tan(glm::radians(std::clamp(camera.fieldOfView, 1.0f, 179.0f)) * 0.5f),
                        static_cast<float>(viewport.z) / static_cast<float>(viewport.w)};

    items.clear();
    geometry.Clear();
    CollectMeshes(camera, frustum, pass.cameraPosition);
    CollectDynamic(camera, frustum, view);
    // Queue comes first, then opaque before transparent. Transparent items go far to near, so one
    // at 20 m is blended before one at 5 m; opaque ones go by material, which brings together the
    // runs GroupDraws looks for. The sequence settles ties, so the order holds from frame to
    // frame.
    std::sort(items.begin(), items.end(), [](const DrawItem& a, const DrawItem& b) {
        if (a.queue != b.queue) return a.queue < b.queue;
        if (a.transparent != b.transparent) return !a.transparent;
        if (a.transparent && a.distance != b.distance) return a.distance > b.distance;
        if (!a.transparent && a.materialId != b.materialId) return a.materialId < b.materialId;
        return a.sequence < b.sequence;
    });

    GroupDraws(view);

    // Taken only after GroupDraws: building geometry makes these vectors grow, and a span taken
    // earlier could point at freed memory. BeginPass must then come before the draws that index
    // into it.
    pass.dynamicVertices = geometry.vertices;
    pass.dynamicIndices = geometry.indices;
    frame.dynamicVertices += static_cast<int64_t>(geometry.vertices.size());
    {
        BackendTimer timer(frame);
        backend->BeginPass(pass);
    }
    for (const DrawItem& item : grouped) Issue(item);
}

// Works in two stages: first it gathers equal meshes and writes all their matrices, then it walks
// the groups in order to fill `grouped` and build the camera-facing geometry.
void RenderWorld::GroupDraws(const ViewInfo& view) {
    grouped.clear();
    instanceMatrices.clear();
    struct Group {
        size_t item;    // the first of the group, in `items`
        size_t first;   // its matrices in `instanceMatrices`
        size_t count;
    };
    std::vector<Group> groups;
    std::vector<uint64_t> order;  // mesh's rank << 32 | place in the run
    std::vector<const Mesh*> meshesMet;
    for (size_t i = 0; i < items.size();) {
        const DrawItem& head = items[i];
        // A run of opaque whole meshes of one queue and material.
        size_t end = i + 1;
        // Transparent items and camera-facing ones stay alone, since regrouping them would upset
        // the far-to-near order. Opaque meshes can change places because depth testing does not
        // depend on it.
        if (head.command.mesh && !head.transparent)
            while (end < items.size() && items[end].command.mesh && !items[end].transparent &&
                   items[end].queue == head.queue && items[end].command.material == head.command.material)
                ++end;
        // Its copies of one mesh go together, the meshes in the order they first come.
        order.clear();
        meshesMet.clear();
        // Meshes A B A C B get ranks 0 1 0 2 1. Sorted by rank, then by place, the run reads 0 2 1
        // 4 3, that is A A B B C, which makes three groups of 2, 2 and 1.
        for (size_t k = i; k < end; ++k) {
            size_t rank = 0;
            while (rank < meshesMet.size() && meshesMet[rank] != items[k].command.mesh) ++rank;
            if (rank == meshesMet.size()) meshesMet.push_back(items[k].command.mesh);
            order.push_back(static_cast<uint64_t>(rank) << 32 | (k - i));
        }
        std::sort(order.begin(), order.end());
        for (uint64_t& k : order) k = i + (k & 0xFFFFFFFFu);  // back to places in `items`
        for (size_t k = 0; k < order.size();) {
            size_t next = k + 1;
            while (next < order.size() && items[static_cast<size_t>(order[next])].command.mesh == items[static_cast<size_t>(order[k])].command.mesh) ++next;
            Group group{static_cast<size_t>(order[k]), instanceMatrices.size(), next - k};
            // A single copy keeps its own `model` and adds no matrix, so its `first` goes unused.
            if (group.count > 1)
                for (size_t m = k; m < next; ++m) instanceMatrices.push_back(items[static_cast<size_t>(order[m])].command.model);
            groups.push_back(group);
            k = next;
        }
        i = end;
    }
    // The matrices are all in place: the spans stay good. Camera-facing geometry is made in
    // drawing order, so a draw of it that follows one of the same material and picture
    // continues that one's indices: the two become one call, the same triangles in the same
    // order.
    for (const Group& group : groups) {
        const DrawItem& source = items[group.item];
        if (!source.source) {
            DrawItem& item = grouped.emplace_back(source);
            if (group.count > 1) item.command.instances = std::span(instanceMatrices).subspan(group.first, group.count);
            continue;
        }
        const uint32_t first = geometry.IndexCount();
        if (source.mergedEnd > source.mergedFirst)
            for (size_t m = source.mergedFirst; m < source.mergedEnd; ++m) merged[m].source->BuildGeometry(view, geometry);
        else
            source.source->BuildGeometry(view, geometry);
        const uint32_t count = geometry.IndexCount() - first;
        // A source that made no indices leaves no draw; an index count of 0 would otherwise still
        // cost a call.
        if (count == 0) continue;
        if (!grouped.empty()) {
            DrawItem& last = grouped.back();
            // A draw covering indices 0 to 59 followed by 30 more from index 60 becomes one of 90.
            // A mesh drawn in between has no source, so it ends the run and the drawing order is
            // kept.
            if (last.source && last.command.material == source.command.material &&
                last.command.texture == source.command.texture &&
                last.command.firstIndex + last.command.indexCount == first) {
                last.command.indexCount += count;
                continue;
            }
        }
        DrawItem& item = grouped.emplace_back(source);
        item.command.firstIndex = first;
        item.command.indexCount = count;
    }
}

void RenderWorld::CollectMeshes(const Camera& camera, const Frustum& frustum, const glm::vec3& eye) {
    for (size_t i = 0; i < renderers.size(); ++i) {
        MeshRenderer& renderer = *renderers[i];
        if (renderer.batched || !renderer.IsActiveAndEnabled()) continue;
        if (!camera.ShowsLayer(renderer.Owner().Layer())) continue;
        const Mesh* mesh = renderer.GetMesh();
        if (!mesh || mesh->indices.empty()) continue;
        const glm::mat4& matrix = rendererMatrices[i];
        // The box is moved into world space, where the frustum is, using the matrix Render fixed
        // for this index.
        const Bounds box = TransformBounds(mesh->GetBounds(), matrix);
        if (!frustum.Intersects(box)) {
            ++frame.renderersCulled;
            continue;
        }
        rendererSeen[i] = 1;
        // Measured to the centre of the box, not the nearest surface, and shared by all the
        // renderer's slots.
        const float distance = glm::length(box.Center() - eye);
        // A renderer without materials still gets one slot, and an empty slot falls back to the
        // built-in lit material.
        const size_t slots = std::max<size_t>(renderer.materials.size(), 1);
        for (size_t slot = 0; slot < slots; ++slot) {
            const Material* material = slot < renderer.materials.size() ? renderer.materials[slot] : nullptr;
            if (!material) material = &BuiltinMaterials::Lit();
            DrawItem item;
            item.queue = material->RenderQueue();
            item.transparent = material->Transparent();
            item.distance = distance;
            item.materialId = material->RenderId();
            item.sequence = renderer.drawSequence;
            item.command.mesh = mesh;
            item.command.material = material;
            item.command.model = matrix;
            items.push_back(item);
        }
    }
}

void RenderWorld::CollectDynamic(const Camera& camera, const Frustum& frustum, const ViewInfo& view) {
    // The geometry is made later, in drawing order (GroupDraws).
    merged.clear();
    // The reference returned points into `items` and goes stale at the next emplace_back, so
    // callers must finish with it at once.
    auto add = [&](const DynamicRenderer& source, float distance) -> DrawItem& {
        const Material& material = source.DrawMaterial();
        DrawItem& item = items.emplace_back();
        item.queue = material.RenderQueue();
        item.transparent = material.Transparent();
        item.distance = distance;
        item.materialId = material.RenderId();
        item.sequence = source.drawSequence;
        item.command.material = &material;
        item.command.texture = source.DrawTexture();
        item.source = &source;
        return item;
    };
    for (DynamicRenderer* source : dynamics) {
        if (!source->IsActiveAndEnabled() || !camera.ShowsLayer(source->Owner().Layer())) continue;
        Bounds box;
        // False from DrawBounds means there is nothing to draw now; `box` is read only when it
        // returns true.
        if (!source->DrawBounds(box) || !frustum.Intersects(box)) continue;
        ++frame.dynamicVisible;
        // Key 0 means the source is drawn by itself, at its own distance.
        if (const uint64_t key = source->MergeKey()) {
            merged.push_back(Pending{key, source->drawSequence, source});
            continue;
        }
        add(*source, glm::length(box.Center() - view.position));
    }
    // Sources sharing a key (labels of one material) go out as one draw, after the other
    // transparent geometry (distance 0 sorts last): text stays readable over effects.
    std::sort(merged.begin(), merged.end(), [](const Pending& a, const Pending& b) {
        return a.key != b.key ? a.key < b.key : a.sequence < b.sequence;
    });
    // Keys 3, 7, 7 give two items, over [0, 1) and [1, 3). The first source of a range lends its
    // material, texture and sequence to the whole, so sources with one key must agree on them.
    // `merged` has to stay untouched until GroupDraws has read these ranges.
    for (size_t i = 0; i < merged.size();) {
        size_t end = i;
        while (end < merged.size() && merged[end].key == merged[i].key) ++end;
        DrawItem& item = add(*merged[i].source, 0.0f);
        item.mergedFirst = i;
        item.mergedEnd = end;
        i = end;
    }
}

void RenderWorld::Issue(const DrawItem& item) {
    {
        BackendTimer timer(frame);
        backend->Draw(item.command);
    }
    // Counted after grouping, so an instanced mesh is one call, while its triangles count once per
    // instance.
    ++frame.drawCalls;
    frame.triangles += item.command.TriangleCount();
}

// Runs after the cameras with both clear flags left off, so the layer lies over their pictures.
void RenderWorld::DrawScreenLayer(glm::ivec2 target) {
    if (screenDrawers.empty()) return;
    // The batch is made when a drawer first needs it, then kept and only emptied each frame.
    if (!screen) screen = std::make_unique<ScreenBatch>(Font::Default());
    screen->Clear();
    // Sorting a copy leaves the registered order alone, and the stable sort uses it for drawers of
    // equal ScreenOrder: the one added later lands on top.
    drawerOrder.assign(screenDrawers.begin(), screenDrawers.end());
    std::stable_sort(drawerOrder.begin(), drawerOrder.end(),
                     [](const ScreenDrawer* a, const ScreenDrawer* b) { return a->ScreenOrder() < b->ScreenOrder(); });
    for (ScreenDrawer* drawer : drawerOrder) drawer->DrawScreen(*screen);
    if (screen->Segments().empty()) return;

    PassSetup pass;
    pass.viewport = glm::ivec4(0, 0, target.x, target.y);
    // Pixels from the top left, y down.
    pass.projection = glm::ortho(0.0f, static_cast<float>(target.x), static_cast<float>(target.y), 0.0f, -1.0f, 1.0f);
    pass.viewProjection = pass.projection;
    pass.dynamicVertices = screen->Geometry().vertices;
    pass.dynamicIndices = screen->Geometry().indices;
    frame.dynamicVertices += static_cast<int64_t>(screen->Geometry().vertices.size());
    {
        BackendTimer timer(frame);
        backend->BeginPass(pass);
    }
    // Segments go out in the batch's order, unsorted, since later ones must cover earlier ones.
    for (const ScreenBatch::Segment& segment : screen->Segments()) {
        if (segment.indexCount == 0) continue;
        DrawItem item;
        item.command.firstIndex = segment.firstIndex;
        item.command.indexCount = segment.indexCount;
        item.command.texture = segment.texture;
        item.command.material =
            segment.shader == ShaderKind::Image ? &BuiltinMaterials::ScreenImage() : &BuiltinMaterials::ScreenText();
        Issue(item);
    }
}

}  // namespace engine

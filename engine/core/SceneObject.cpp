/*
 * Keeps the parent and child links, the activity flags and the component list of one scene object
 * consistent with what the scene tracks. Activity in the hierarchy is stored rather than computed
 * on demand, so both switching an object and moving it work out the new value and call the scene
 * only when it differs. Components enter through a single attach step that registers them; adding
 * one also runs its creation hooks if the object is active.
 */
#include "engine/core/SceneObject.h"

#include <algorithm>
#include <cassert>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace engine {

SceneObject::SceneObject(Scene& scene, std::string name) : scene(scene), name(std::move(name)) {}

SceneObject::~SceneObject() = default;

void SceneObject::SetLayer(int value) {
    if (value < 0 || value > 31) {
        Log::Error("Layer " + std::to_string(value) + " of " + name + " is outside 0..31");
        return;
    }
    layer = value;
}

void SceneObject::SetActive(bool active) {
    if (activeSelf == active) return;
    activeSelf = active;
    // An object switched on under an inactive parent gets false here, which matches the stored
    // value, so no hook runs until the parent changes.
    const bool nowActive = active && (!parent || parent->activeInHierarchy);
    if (nowActive != activeInHierarchy) scene.OnActivityChanged(*this, nowActive);
}

void SceneObject::RemoveChild(SceneObject* child) {
    children.erase(std::remove(children.begin(), children.end(), child), children.end());
}

void SceneObject::SetParent(SceneObject* newParent, bool keepWorldPose) {
    if (newParent == parent) return;
    // IsDescendantOf starts at the parent and so excludes the object itself, hence the separate
    // test. A cycle would make walks up the parent chain endless.
    if (newParent && (newParent == this || newParent->IsDescendantOf(*this))) {
        Log::Error("Cannot parent " + name + " under its own descendant " + newParent->name);
        return;
    }
    // Read before relinking, while the world pose still follows from the old parent.
    const glm::vec3 position = transform.Position();
    const glm::quat rotation = transform.Rotation();
    const glm::vec3 scale = transform.LossyScale();

    if (parent) {
        parent->RemoveChild(this);
    } else {
        auto& roots = scene.roots;
        roots.erase(std::remove(roots.begin(), roots.end(), this), roots.end());
    }
    parent = newParent;
    if (parent) {
        parent->children.push_back(this);
    } else {
        scene.roots.push_back(this);
    }

    if (keepWorldPose) {
        transform.SetPositionAndRotation(position, rotation);
        // Divided per axis: world scale 2 under a parent of scale 4 becomes local 0.5. A root
        // divides by one.
        const glm::vec3 parentScale = parent ? parent->transform.LossyScale() : glm::vec3(1.0f);
        transform.SetLocalScale(scale / parentScale);
    } else {
        transform.Touch();  // the world pose moved with the new parent
    }

    // Comes last so that hooks see the final parent and pose.
    const bool nowActive = activeSelf && (!parent || parent->activeInHierarchy);
    if (nowActive != activeInHierarchy) scene.OnActivityChanged(*this, nowActive);
}

// The first child with a matching name wins at each level, without backtracking. An empty path
// returns this object.
SceneObject* SceneObject::Find(std::string_view path) const {
    const SceneObject* current = this;
    while (!path.empty()) {
        const size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        const SceneObject* next = nullptr;
        for (SceneObject* child : current->children) {
            if (child->name == part) {
                next = child;
                break;
            }
        }
        if (!next) return nullptr;
        current = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<SceneObject*>(current);
}

bool SceneObject::IsDescendantOf(const SceneObject& ancestor) const {
    for (const SceneObject* o = parent; o; o = o->parent)
        if (o == &ancestor) return true;
    return false;
}

Component* SceneObject::AttachComponent(std::unique_ptr<Component> component) {
    assert(component && !component->owner);
    Component* raw = component.get();
    raw->owner = this;
    raw->order = raw->ExecutionOrder();
    // A component attached to a dying object starts out dying too, so GetComponent skips it.
    raw->destroying = destroying;
    components.push_back(std::move(component));
    scene.Register(*raw);
    return raw;
}

Component* SceneObject::AddComponent(std::unique_ptr<Component> component) {
    Component* raw = AttachComponent(std::move(component));
    if (activeInHierarchy && !destroying) {
        raw->awoken = true;
        raw->Awake();
        // Tested again because Awake may have disabled or destroyed the component, deactivated the
        // object, or already led to OnEnable.
        if (raw->enabled && !raw->enableCalled && activeInHierarchy && !raw->destroying) {
            raw->enableCalled = true;
            raw->OnEnable();
        }
    }
    return raw;
}

}  // namespace engine

/*
 * Holds the checked description of a template and stamps copies of it into a scene. Instantiate
 * goes over the node list in separate passes: objects, then components, then field values, then
 * the root's pose, and activation last. The passes share two local arrays, one indexed by node and
 * one by flat component number, through which references find their targets in the new copy. The
 * template itself is only read, so it can be instantiated repeatedly.
 */
#include "engine/content/ObjectTemplate.h"

#include <cassert>

#include "engine/content/FieldReader.h"
#include "engine/content/TemplateData.h"
#include "engine/core/Scene.h"

namespace engine {

ObjectTemplate::ObjectTemplate(std::string id, std::string file)
    : id(std::move(id)), file(std::move(file)), data(std::make_unique<detail::TemplateData>()) {}

// Defined here because the header only declares TemplateData, and unique_ptr needs the complete
// type to delete it.
ObjectTemplate::~ObjectTemplate() = default;

const std::string& ObjectTemplate::Name() const {
    // Name returns a reference, so the empty case needs a string that outlives the call.
    static const std::string none;
    return data->nodes.empty() ? none : data->nodes.front().name;
}

size_t ObjectTemplate::ObjectCount() const { return data->nodes.size(); }
size_t ObjectTemplate::ComponentCount() const { return data->componentCount; }

// The returned prototype belongs to the template, so the pointer must not outlive it.
const Component* ObjectTemplate::FindRootComponent(bool (*matches)(const Component&)) const {
    if (data->nodes.empty()) return nullptr;
    for (const auto& component : data->nodes.front().components)
        if (component.prototype && matches(*component.prototype)) return component.prototype.get();
    return nullptr;
}

SceneObject& Instantiate(Scene& scene, const ObjectTemplate& source, SceneObject* parent,
                         const std::optional<glm::vec3>& position, const std::optional<glm::quat>& rotation) {
    assert(!parent || &parent->GetScene() == &scene);
    const detail::TemplateData& data = source.Data();
    if (data.nodes.empty()) return scene.CreateObject(source.Id(), parent);  // never loaded

    // 1. Objects, parents first.
    std::vector<SceneObject*> objects(data.nodes.size());
    // Nodes are stored with parents before children, so objects[node.parent] is already filled. A
    // negative parent marks the template's root, which goes under the caller's `parent`.
    for (size_t i = 0; i < data.nodes.size(); ++i) {
        const detail::NodeDesc& node = data.nodes[i];
        SceneObject& object = scene.CreateObject(node.name, node.parent < 0 ? parent : objects[node.parent]);
        if (node.tag != object.Tag()) object.SetTag(node.tag);
        if (node.layer != 0) object.SetLayer(node.layer);
        Transform& transform = object.GetTransform();
        transform.SetLocalPosition(node.position);
        transform.SetLocalRotation(node.rotation);
        transform.SetLocalScale(node.scale);
        if (!node.active) object.SetActive(false);
        objects[i] = &object;
    }
    // 2. Components, without hooks.
    std::vector<Component*> components(data.componentCount, nullptr);
    // A component's slot is its node's componentBase plus its place in the node: with base 2, the
    // component at place 1 goes to slot 3. If a factory makes nothing the slot stays null, so the
    // others keep their numbers.
    for (size_t i = 0; i < data.nodes.size(); ++i) {
        const detail::NodeDesc& node = data.nodes[i];
        for (size_t j = 0; j < node.components.size(); ++j) {
            std::unique_ptr<Component> component = node.components[j].factory();
            if (!component) continue;
            if (!node.components[j].enabled) component->SetEnabled(false);
            components[static_cast<size_t>(node.componentBase) + j] = objects[i]->AttachComponent(std::move(component));
        }
    }
    // 3. Field values; references resolve inside this copy.
    detail::ApplyContext context;
    context.nodes = data.nodes.data();
    context.objects = objects.data();
    context.components = components.data();
    // A pass of its own, because a value may refer to an object or component of a later node.
    for (size_t i = 0; i < data.nodes.size(); ++i) {
        const detail::NodeDesc& node = data.nodes[i];
        for (size_t j = 0; j < node.components.size(); ++j) {
            Component* component = components[static_cast<size_t>(node.componentBase) + j];
            if (component) detail::ApplyFields(*component, node.components[j].fields, context);
        }
    }
    // 4. The root's world pose.
    SceneObject& root = *objects.front();
    // Set before activation, so Awake already sees the final pose.
    if (position) root.GetTransform().SetPosition(*position);
    if (rotation) root.GetTransform().SetRotation(*rotation);
    // 5. Awake in hierarchy order, then OnEnable.
    scene.Activate(root);
    return root;
}

SceneObject& Instantiate(const ObjectTemplate& source, SceneObject* parent, const std::optional<glm::vec3>& position,
                         const std::optional<glm::quat>& rotation) {
    Scene* scene = parent ? &parent->GetScene() : Scene::Current();
    assert(scene && "Instantiate needs a scene");
    return Instantiate(*scene, source, parent, position, rotation);
}

}  // namespace engine

// The checked description inside an ObjectTemplate (internal to engine/content): a flat,
// pre-ordered list of object descriptions with their components and authored field values.
// Nested templates are already expanded into it, their overrides applied.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <nlohmann/json.hpp>

#include "engine/content/ComponentRegistry.h"

namespace engine {

class DataAsset;
class ObjectTemplate;

namespace detail {

// A reference found while checking a value; the checked JSON holds its index instead.
struct ResolvedRef {
    int node = -1;       // objects: offset of the target from the value's scope node
    int component = -1;  // index of the target among its object's components; -1: the object
    DataAsset* asset = nullptr;
    const ObjectTemplate* objectTemplate = nullptr;
};

// One authored field value of one component.
struct FieldValue {
    std::string name;
    nlohmann::json value;  // once checked, references are indices into refs
    std::vector<ResolvedRef> refs;
    int scope = 0;  // the root of the template file that wrote the value
    bool checked = false;
    std::string file;  // where the value was written, for messages
    std::string pointer;
};

// The component a description makes to hold its checked values, attached to nothing. Each
// description makes its own, so a copy of a description (a nested template copied into
// another) starts without one; everything else in a description copies as it is.
class Prototype {
public:
    Prototype() = default;
    Prototype(const Prototype&) {}
    Prototype& operator=(const Prototype&) {
        component.reset();
        return *this;
    }
    Prototype(Prototype&&) noexcept = default;
    Prototype& operator=(Prototype&&) noexcept = default;
    Prototype& operator=(std::unique_ptr<Component> made) {
        component = std::move(made);
        return *this;
    }

    Component* get() const { return component.get(); }
    Component& operator*() const { return *component; }
    Component* operator->() const { return component.get(); }
    explicit operator bool() const { return component != nullptr; }

private:
    std::unique_ptr<Component> component;
};

// Node and component descriptions are plain values: a nested template is copied in whole,
// so a field added here is carried into every template that nests this one.
struct ComponentDesc {
    std::string type;
    ComponentRegistry::Factory factory;
    bool enabled = true;
    std::vector<FieldValue> fields;  // in Reflect order once checked
    Prototype prototype;             // holds the authored values
    std::string file;
    std::string pointer;
};

struct NodeDesc {
    std::string name;
    std::string tag = "Untagged";
    int layer = 0;
    bool active = true;
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 scale{1.0f};
    int parent = -1;  // index in TemplateData::nodes; -1 for the root
    std::vector<ComponentDesc> components;
    int componentBase = 0;  // index of the first component in a copy's flat list
};

struct TemplateData {
    std::vector<NodeDesc> nodes;  // parents before children, children in authored order
    size_t componentCount = 0;
};

}  // namespace detail
}  // namespace engine

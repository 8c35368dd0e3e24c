// TemplateRef<Root>: a field holding an object template whose root carries a Root component
// ("array of LevelChunk templates", "CarVisuals templates"). Authored as "@chunks/ramp"; the
// loader refuses a template whose root has no Root. Templates belong to their ContentLibrary.
#pragma once

#include <optional>

#include "engine/content/ObjectTemplate.h"
#include "engine/core/SceneObject.h"

namespace engine {

template <class Root>
class TemplateRef {
public:
    TemplateRef() = default;
    explicit TemplateRef(const ObjectTemplate* source) : source(source) {}

    const ObjectTemplate* Get() const { return source; }
    explicit operator bool() const { return source != nullptr; }
    const ObjectTemplate& operator*() const { return *source; }
    const ObjectTemplate* operator->() const { return source; }
    bool operator==(const TemplateRef&) const = default;

    // The root's Root as authored (see ObjectTemplate::FindRootComponent); null when empty.
    const Root* Defaults() const { return source ? source->template RootDefaults<Root>() : nullptr; }

    // Instantiates the template (see engine::Instantiate) and returns the new root's Root.
    Root* Instantiate(SceneObject* parent = nullptr, const std::optional<glm::vec3>& position = std::nullopt,
                      const std::optional<glm::quat>& rotation = std::nullopt) const {
        if (!source) return nullptr;
        return engine::Instantiate(*source, parent, position, rotation).template GetComponent<Root>();
    }

    static bool AcceptsRoot(const Component& component) { return dynamic_cast<const Root*>(&component) != nullptr; }

private:
    const ObjectTemplate* source = nullptr;
};

}  // namespace engine

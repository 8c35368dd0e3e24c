/*
 * Maps the names of component types to factories. Add fills the map, Create runs the factory found
 * under a name, and looking up an unknown name gives null without logging.
 */
#include "engine/content/ComponentRegistry.h"

#include "engine/core/Log.h"

namespace engine {

// Built on the first call, so code that registers types during static initialisation finds it
// ready.
ComponentRegistry& ComponentRegistry::Global() {
    static ComponentRegistry registry;
    return registry;
}

void ComponentRegistry::Add(std::string name, Factory factory) {
    if (name.empty() || !factory) {
        Log::Error("A component type needs a name and a factory to be registered");
        return;
    }
    // Tested before the insertion so that a second registration is logged; the factory already
    // stored is kept.
    if (factories.contains(name)) {
        Log::Error("Component type \"" + name + "\" is registered twice; the first registration stays");
        return;
    }
    factories.emplace(std::move(name), std::move(factory));
}

std::unique_ptr<Component> ComponentRegistry::Create(std::string_view name) const {
    const auto it = factories.find(name);
    return it == factories.end() ? nullptr : it->second();
}

bool ComponentRegistry::Has(std::string_view name) const { return factories.find(name) != factories.end(); }

const ComponentRegistry::Factory* ComponentRegistry::FindFactory(std::string_view name) const {
    const auto it = factories.find(name);
    return it == factories.end() ? nullptr : &it->second;
}

std::vector<std::string> ComponentRegistry::Names() const {
    std::vector<std::string> names;
    names.reserve(factories.size());
    for (const auto& [name, factory] : factories) names.push_back(name);
    return names;
}

}  // namespace engine

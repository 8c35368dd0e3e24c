// Type name → factory, for every type of one kind (components, data assets) that content may
// name. Gameplay folders register their types explicitly at start-up
// (RegisterToolkitComponents(...) and friends), so nothing depends on static initialisation
// order or on the linker keeping unused objects. The Global() registries are process-wide and
// main-thread only: fill them at start-up, before any content is loaded.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/TypeName.h"

namespace engine {

template <class Base>
class TypeRegistry {
public:
    using Factory = std::function<std::unique_ptr<Base>()>;

    // Under the name the type declares with DOWNRUSH_TYPE.
    template <DeclaresTypeName T>
    void Register() {
        if constexpr (std::is_base_of_v<Component, T>)
            Add(std::string(T::StaticTypeName), [] { return MakeComponent<T>(); });
        else
            Add(std::string(T::StaticTypeName), [] { return std::make_unique<T>(); });
    }
    // A second registration under the same name replaces nothing and reports an error.
    void Add(std::string name, Factory factory) {
        if (name.empty() || !factory) {
            Log::Error("A " + kind + " needs a name and a factory to be registered");
            return;
        }
        if (factories.contains(name)) {
            Log::Error(Capitalised() + " \"" + name + "\" is registered twice; the first registration stays");
            return;
        }
        factories.emplace(std::move(name), std::move(factory));
    }

    std::unique_ptr<Base> Create(std::string_view name) const {  // null when unknown
        const Factory* factory = FindFactory(name);
        return factory ? (*factory)() : nullptr;
    }
    bool Has(std::string_view name) const { return factories.find(name) != factories.end(); }
    // The factory registered under `name`; null when unknown. Stays valid while the registry lives.
    const Factory* FindFactory(std::string_view name) const {
        const auto it = factories.find(name);
        return it == factories.end() ? nullptr : &it->second;
    }
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        names.reserve(factories.size());
        for (const auto& entry : factories) names.push_back(entry.first);
        return names;
    }

protected:
    explicit TypeRegistry(std::string kind) : kind(std::move(kind)) {}

private:
    std::string Capitalised() const {
        std::string text = kind;
        if (!text.empty() && text[0] >= 'a' && text[0] <= 'z') text[0] = static_cast<char>(text[0] - 'a' + 'A');
        return text;
    }

    std::string kind;  // "component type", for messages
    std::map<std::string, Factory, std::less<>> factories;
};

}  // namespace engine

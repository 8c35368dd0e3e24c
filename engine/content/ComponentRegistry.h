// Type name → factory, for every component content may name. Gameplay folders register
// their types explicitly at start-up (RegisterToolkitComponents(...) and friends), so nothing
// depends on static initialisation order or on the linker keeping unused objects.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"

namespace engine {

class ComponentRegistry {
public:
    using Factory = std::function<std::unique_ptr<Component>()>;

    static ComponentRegistry& Global();

    template <class T>
    void Register(std::string name) {
        Add(std::move(name), [] { return std::make_unique<T>(); });
    }
    // A second registration under the same name replaces nothing and reports an error.
    void Add(std::string name, Factory factory);

    std::unique_ptr<Component> Create(std::string_view name) const;  // null when unknown
    bool Has(std::string_view name) const;
    // The factory registered under `name`; null when unknown. Stays valid while the registry lives.
    const Factory* FindFactory(std::string_view name) const;
    std::vector<std::string> Names() const;

private:
    std::map<std::string, Factory, std::less<>> factories;
};

}  // namespace engine

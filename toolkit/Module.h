// Module: the base of the toolkit's services (storage, event bus, ads, configuration, ...).
// Modules are plain objects, not components; they are created by the setups under the
// bootstrap, registered in Modules under their interface and handed to it to keep: they
// live as long as the scene that set them up (the game's one scene: the whole run).
// The polymorphic base lets Modules::Register<T> check at run time that an object is a T.
#pragma once

#include <memory>
#include <string>

namespace toolkit {

class Module {
public:
    Module() = default;
    virtual ~Module() = default;
    Module(const Module&) = delete;
    Module& operator=(const Module&) = delete;

    // How logs show the module: its demangled C++ type name, e.g. "toolkit::Storage".
    virtual std::string DisplayText() const;

    // Expires when the module is destroyed, so the registry never hands out a dead one.
    std::weak_ptr<const void> Lifetime() const { return lifetime; }

private:
    std::shared_ptr<const void> lifetime = std::make_shared<char>();
};

}  // namespace toolkit

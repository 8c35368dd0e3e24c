// Module: the base of the toolkit's services (storage, event bus, ads, configuration, ...).
// Modules are plain objects, not components; they are created by the setups under the
// bootstrap, registered in Modules under their interface and live for the whole process.
// The polymorphic base lets Modules::Register<T> check at run time that an object is a T.
#pragma once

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
};

}  // namespace toolkit

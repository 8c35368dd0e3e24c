/*
 * Demangles a runtime type name and cuts its leading namespaces, keeping template arguments whole.
 */
#include "engine/core/Reflector.h"

#include <cxxabi.h>

#include <cstdlib>

namespace engine {

std::string ShortTypeName(const std::type_info& type) {
    int status = 0;
    // __cxa_demangle allocates with malloc, so free must release it.
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                     std::free);
    std::string name = status == 0 && demangled ? demangled.get() : type.name();
    // Strip the namespaces of the outermost name only ("a::B<c::D>" → "B<c::D>").
    const size_t angle = name.find('<');
    // Searching back from '<' at 4 finds 1; unbounded, it would find 6 and leave "D>".
    const size_t colon = name.rfind("::", angle == std::string::npos ? std::string::npos : angle);
    return colon == std::string::npos ? name : name.substr(colon + 2);
}

}  // namespace engine

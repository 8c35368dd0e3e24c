// The name a type goes by in content, logs and the registries: its class name, written once.
//
//   class Bootstrap final : public engine::Component {
//   public:
//       DOWNRUSH_TYPE(Bootstrap)
//       ...
//
// The macro goes in a public section of a component or data asset class. Registering a type
// (TypeRegistry::Register<T>()) takes its name from here, and refuses at compile time a type
// that did not declare its own (one that would inherit its base's name).
#pragma once

#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>

namespace engine {

// The C++ name with its namespaces ("toolkit::StorageInterface"), for types that declare no
// name of their own. The one place that demangles.
std::string DemangledTypeName(const std::type_info& type);
// The same without the namespaces of the outermost name ("a::B<c::D>" → "B<c::D>").
std::string ShortTypeName(const std::type_info& type);

template <class T>
concept DeclaresTypeName = requires { typename T::NamedSelf; } && std::is_same_v<typename T::NamedSelf, T>;

}  // namespace engine

#define DOWNRUSH_TYPE(Class)                                          \
    using NamedSelf = Class;                                          \
    static constexpr std::string_view StaticTypeName = #Class;        \
    std::string TypeName() const override { return std::string(StaticTypeName); }

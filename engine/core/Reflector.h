// Reflector: the one description of a type's authored fields.
//
//   void Reflect(Reflector& r) override {
//       r.Field("debug", debug);
//       r.Field("manualOrderedInitialization", manualOrderedInitialization);
//       r.Field("postInitializationEvent", postInitializationEvent);
//   }
//
// The same description serves content loading, writing values back out, references inside
// templates and the tuning panel. A visitor sees each field as a FieldRef: a pointer to a
// plain value, or an adapter for enumerations, lists, references and embedded records.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/core/Color.h"
#include "engine/core/Enum.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace engine {

class Object;
class SceneObject;
class Component;
class Reflector;

// Optional facts about a field; the tuning panel hangs its markers here.
struct FieldInfo {
    std::vector<std::string> markers;
    std::string tooltip;
};

struct EnumFieldRef {
    std::string_view typeName;
    std::span<const EnumMember> members;
    std::function<int64_t()> get;
    std::function<void(int64_t)> set;
};

// A reference to a scene object or component, authored as a path inside the template.
struct ObjectFieldRef {
    std::string_view typeName;                 // "SceneObject" or the component type
    std::function<Object*()> get;
    std::function<bool(Object*)> set;          // false when the target has the wrong type
    bool wantsComponent = false;
    // For components: finds the component of the right type on a scene object.
    std::function<Object*(SceneObject&)> pick;
};

struct ListFieldRef;
struct RecordFieldRef {
    std::string_view typeName;
    std::function<void(Reflector&)> reflect;
};

using FieldRef = std::variant<bool*, int32_t*, int64_t*, float*, std::string*, glm::vec2*, glm::vec3*,
                              glm::vec4*, glm::quat*, Color*, Color32*, EnumFieldRef, ObjectFieldRef,
                              RecordFieldRef, std::shared_ptr<ListFieldRef>>;

struct ListFieldRef {
    std::function<size_t()> size;
    std::function<void(size_t)> resize;  // null for fixed-size arrays
    std::function<FieldRef(size_t)> element;
    size_t fixedSize = 0;
};

template <class T>
concept Reflectable = requires(T& t, Reflector& r) { t.Reflect(r); };

template <class T>
FieldRef MakeFieldRef(T& value);

class Reflector {
public:
    virtual ~Reflector() = default;

    template <class T>
    void Field(std::string_view name, T& value, const FieldInfo& info = {}) {
        Visit(name, MakeFieldRef(value), info);
    }

    virtual void Visit(std::string_view name, const FieldRef& field, const FieldInfo& info) = 0;
};

namespace detail {

template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};

template <class T>
struct IsArray : std::false_type {};
template <class T, size_t N>
struct IsArray<std::array<T, N>> : std::true_type {};

template <class T>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<Ref<T>> : std::true_type {
    using Target = T;
};

template <class T>
std::string_view ShortTypeName() {
    if constexpr (requires { T::StaticTypeName; }) return T::StaticTypeName;
    else return "Component";
}

}  // namespace detail

template <class T>
FieldRef MakeFieldRef(T& value) {
    using detail::IsArray;
    using detail::IsRef;
    using detail::IsVector;
    if constexpr (std::is_same_v<T, bool> || std::is_same_v<T, int32_t> || std::is_same_v<T, int64_t> ||
                  std::is_same_v<T, float> || std::is_same_v<T, std::string> || std::is_same_v<T, glm::vec2> ||
                  std::is_same_v<T, glm::vec3> || std::is_same_v<T, glm::vec4> || std::is_same_v<T, glm::quat> ||
                  std::is_same_v<T, Color> || std::is_same_v<T, Color32>) {
        return FieldRef(&value);
    } else if constexpr (std::is_enum_v<T>) {
        static_assert(NamedEnum<T>, "enumeration fields need EnumTraits");
        return EnumFieldRef{
            EnumTraits<T>::TypeName, EnumMembers<T>(), [&value] { return static_cast<int64_t>(value); },
            [&value](int64_t raw) { value = static_cast<T>(raw); }};
    } else if constexpr (IsRef<T>::value) {
        using Target = typename IsRef<T>::Target;
        ObjectFieldRef ref;
        ref.get = [&value]() -> Object* { return value.Get(); };
        ref.set = [&value](Object* object) {
            if (!object) {
                value.Reset();
                return true;
            }
            auto* typed = dynamic_cast<Target*>(object);
            if (!typed) return false;
            value = Ref<Target>(typed);
            return true;
        };
        if constexpr (std::is_same_v<Target, SceneObject>) {
            ref.typeName = "SceneObject";
        } else {
            ref.typeName = detail::ShortTypeName<Target>();
            ref.wantsComponent = true;
            ref.pick = [](SceneObject& object) -> Object* {
                return dynamic_cast<Object*>(object.template GetComponent<Target>());
            };
        }
        return ref;
    } else if constexpr (IsVector<T>::value || IsArray<T>::value) {
        auto list = std::make_shared<ListFieldRef>();
        list->size = [&value] { return value.size(); };
        if constexpr (IsVector<T>::value) list->resize = [&value](size_t n) { value.resize(n); };
        else list->fixedSize = std::tuple_size_v<T>;
        list->element = [&value](size_t i) { return MakeFieldRef(value[i]); };
        return list;
    } else if constexpr (Reflectable<T>) {
        RecordFieldRef record;
        if constexpr (requires { T::StaticTypeName; }) record.typeName = T::StaticTypeName;
        record.reflect = [&value](Reflector& r) { value.Reflect(r); };
        return record;
    } else {
        static_assert(sizeof(T) == 0, "this field type cannot be reflected");
    }
}

}  // namespace engine

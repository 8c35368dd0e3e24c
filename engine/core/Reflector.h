// Reflector: the one description of a type's authored fields.
//
//   void Reflect(Reflector& r) override {
//       r.Field("debug", debug);
//       r.Field("maxTurn", maxTurn, {.markers = {"Tunable"}, .tooltip = "degrees per second"});
//       r.Field("carVisuals", carVisuals);     // Ref<CarVisuals>: a path inside the template
//       r.Field("sets", sets);                 // std::vector<const LevelChunksSet*>: "@sets/basic"
//       r.Field("chunks", chunks);             // std::vector<TemplateRef<LevelChunk>>: "@chunks/ramp"
//   }
//
// The same description serves content loading, writing values back out, references inside
// templates and the tuning panel. A visitor sees each field as a FieldRef: a pointer to a
// plain value, or an adapter for enumerations, lists, references and embedded records.
//
// Field kinds (C++ type → FieldRef alternative):
//   bool, int32_t, uint32_t, int64_t, float, std::string, glm::vec2/3/4, glm::quat, Color, Color32
//                                  → a pointer to the value
//   enumerations with EnumTraits   → EnumFieldRef
//   Ref<SceneObject>, Ref<T>       → ObjectFieldRef (T a component type or an interface of one)
//   T*, const T* (T a DataAsset)   → AssetFieldRef
//   const ObjectTemplate*, TemplateRef<T>
//                                  → TemplateFieldRef (TemplateRef<T>: the root must carry a T)
//   std::vector<X>, std::array<X, N> of any kind above → ListFieldRef
//   any type with Reflect(Reflector&) (an embedded record) → RecordFieldRef
//   AuthoredEvent<>, AuthoredEvent<T> (its listeners)     → EventFieldRef
//
// Operations that authored event listeners may call are declared here too, beside the fields
// (Operation.h):  r.Method<&Window::Show>("Show", this);
//
// Reflect must visit the same fields, by the same names, every time it runs: templates keep
// authored values by field name and apply them again on every Instantiate.
//
// A FieldRef points into the object being reflected and lives only as long as the Reflect
// call that produced it: a visitor uses it inside its Field callback and never keeps it (the
// object may move, be destroyed, or be another copy the next time). To come back to a field
// later, keep the object and its name, and reflect again.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <variant>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/core/AuthoredEvent.h"
#include "engine/core/DataAsset.h"
#include "engine/core/Color.h"
#include "engine/core/Enum.h"
#include "engine/core/Operation.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeName.h"

namespace engine {

class Object;
class SceneObject;
class Component;
class Reflector;
class ObjectTemplate;
template <class Root>
class TemplateRef;

// The base of attributes hung on fields (the parameters editor's marker attributes derive
// from it). Attributes are static objects: visitors may keep the pointers.
//   static const SliderFloatFromConfiguratorAttribute slider{0.0f, 10.0f};
//   r.Field("maxTurn", maxTurn, {.attributes = {&slider}});
struct FieldAttribute {
    virtual ~FieldAttribute() = default;
};

// Optional facts about a field; the tuning panel hangs its markers here.
// (Default member initializers let designated initializers name any subset without warnings.)
struct FieldInfo {
    std::vector<std::string> markers = {};
    std::string tooltip = {};
    std::vector<const FieldAttribute*> attributes = {};  // in declaration order
};

struct EnumFieldRef {
    std::string_view typeName;
    std::span<const EnumMember> members;
    std::function<int64_t()> get;
    std::function<void(int64_t)> set;
    // The range of the underlying type: integer values outside it are refused.
    int64_t min = std::numeric_limits<int64_t>::min();
    int64_t max = std::numeric_limits<int64_t>::max();
};

// A reference to a scene object or component, authored as a path inside the template.
struct ObjectFieldRef {
    std::string_view typeName;  // "SceneObject" or the component type
    std::function<Object*()> get;
    std::function<bool(Object*)> set;  // false when the target has the wrong type
    bool wantsComponent = false;
    // For components: finds the component of the right type on a scene object.
    std::function<Object*(SceneObject&)> pick;
};

// A reference to a data asset of a content library, authored as its id ("@sets/basic").
struct AssetFieldRef {
    std::string_view typeName;  // the asset type the field holds
    std::function<const DataAsset*()> get;
    std::function<bool(DataAsset*)> set;  // false when the asset has the wrong type
};

// A reference to an object template of a content library, authored as its id ("@chunks/ramp").
struct TemplateFieldRef {
    std::string_view rootType;  // empty: any template
    // When set: whether a component on the template's root is what the field needs.
    bool (*acceptsRoot)(const Component&) = nullptr;
    std::function<const ObjectTemplate*()> get;
    std::function<void(const ObjectTemplate*)> set;
};

// An authored event: its listeners, authored as a list of {target, type, operation, argument}.
struct EventFieldRef {
    AuthoredEventBase* event = nullptr;
};

struct ListFieldRef;
struct RecordFieldRef {
    std::string_view typeName;
    std::function<void(Reflector&)> reflect;
};

using FieldRef = std::variant<bool*, int32_t*, uint32_t*, int64_t*, float*, std::string*, glm::vec2*, glm::vec3*,
                              glm::vec4*, glm::quat*, Color*, Color32*, EnumFieldRef, ObjectFieldRef, RecordFieldRef,
                              std::shared_ptr<ListFieldRef>, AssetFieldRef, TemplateFieldRef, EventFieldRef>;

struct ListFieldRef {
    std::function<size_t()> size;
    std::function<void(size_t)> resize;  // null for fixed-size arrays
    std::function<FieldRef(size_t)> element;
    size_t fixedSize = 0;
};

template <class T>
concept Reflectable = requires(T& t, Reflector& r) {
    t.Reflect(r);
};

template <class T>
FieldRef MakeFieldRef(T& value);

class Reflector {
public:
    virtual ~Reflector() = default;

    template <class T>
    void Field(std::string_view name, T& value, const FieldInfo& info = {}) {
        Visit(name, MakeFieldRef(value), info);
    }

    // Declares an operation of `self` (a member function with at most one argument) that
    // authored event listeners may call by `name`.
    template <auto Function, class T>
    void Method(std::string_view name, T* self) {
        VisitOperation(MakeOperation<Function>(name, self));
    }

    virtual void Visit(std::string_view name, const FieldRef& field, const FieldInfo& info) = 0;
    // Most reflectors read fields only.
    virtual void VisitOperation(const OperationRef&) {}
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
struct IsTemplateRef : std::false_type {};
template <class T>
struct IsTemplateRef<TemplateRef<T>> : std::true_type {
    using Root = T;
};

// T::StaticTypeName when the type declares one, else its class name.
template <class T>
std::string_view TypeNameOf() {
    if constexpr (requires { T::StaticTypeName; }) {
        return T::StaticTypeName;
    } else {
        static const std::string name = ShortTypeName(typeid(T));
        return name;
    }
}

template <class T>
std::string_view ShortTypeName() {
    return TypeNameOf<T>();
}

}  // namespace detail

template <class T>
FieldRef MakeFieldRef(T& value) {
    using detail::IsArray;
    using detail::IsRef;
    using detail::IsTemplateRef;
    using detail::IsVector;
    if constexpr (std::is_same_v<T, bool> || std::is_same_v<T, int32_t> || std::is_same_v<T, uint32_t> ||
                  std::is_same_v<T, int64_t> || std::is_same_v<T, float> || std::is_same_v<T, std::string> ||
                  std::is_same_v<T, glm::vec2> || std::is_same_v<T, glm::vec3> || std::is_same_v<T, glm::vec4> ||
                  std::is_same_v<T, glm::quat> || std::is_same_v<T, Color> || std::is_same_v<T, Color32>) {
        return FieldRef(&value);
    } else if constexpr (std::is_base_of_v<AuthoredEventBase, T>) {
        return EventFieldRef{&value};
    } else if constexpr (std::is_enum_v<T>) {
        static_assert(NamedEnum<T>, "enumeration fields need EnumTraits");
        using Underlying = std::underlying_type_t<T>;
        EnumFieldRef ref{EnumTraits<T>::TypeName, EnumMembers<T>(), [&value] { return static_cast<int64_t>(value); },
                         [&value](int64_t raw) { value = static_cast<T>(raw); }};
        ref.min = static_cast<int64_t>(std::numeric_limits<Underlying>::min());
        if constexpr (sizeof(Underlying) < sizeof(int64_t) || std::is_signed_v<Underlying>)
            ref.max = static_cast<int64_t>(std::numeric_limits<Underlying>::max());
        return ref;
    } else if constexpr (std::is_pointer_v<T>) {
        using Pointee = std::remove_pointer_t<T>;
        if constexpr (std::is_same_v<Pointee, const ObjectTemplate>) {
            TemplateFieldRef ref;
            ref.get = [&value] { return value; };
            ref.set = [&value](const ObjectTemplate* t) { value = t; };
            return ref;
        } else if constexpr (std::is_base_of_v<DataAsset, std::remove_const_t<Pointee>>) {
            AssetFieldRef ref;
            ref.typeName = detail::TypeNameOf<std::remove_const_t<Pointee>>();
            ref.get = [&value]() -> const DataAsset* { return value; };
            ref.set = [&value](DataAsset* asset) {
                if (!asset) {
                    value = nullptr;
                    return true;
                }
                auto* typed = dynamic_cast<T>(asset);
                if (!typed) return false;
                value = typed;
                return true;
            };
            return ref;
        } else {
            static_assert(sizeof(T) == 0, "pointer fields must point at a DataAsset or a const ObjectTemplate");
        }
    } else if constexpr (IsTemplateRef<T>::value) {
        TemplateFieldRef ref;
        ref.rootType = detail::TypeNameOf<typename IsTemplateRef<T>::Root>();
        ref.acceptsRoot = &T::AcceptsRoot;
        ref.get = [&value] { return value.Get(); };
        ref.set = [&value](const ObjectTemplate* t) { value = T(t); };
        return ref;
    } else if constexpr (IsRef<T>::value) {
        using Target = typename IsRef<T>::Target;
        ObjectFieldRef ref;
        ref.get = [&value]() -> Object* {
            if constexpr (std::is_base_of_v<Object, Target>)
                return value.Get();
            else
                return dynamic_cast<Object*>(value.Get());
        };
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
            ref.typeName = detail::TypeNameOf<Target>();
            ref.wantsComponent = true;
            ref.pick = [](SceneObject& object) -> Object* {
                return dynamic_cast<Object*>(object.template GetComponent<Target>());
            };
        }
        return ref;
    } else if constexpr (IsVector<T>::value || IsArray<T>::value) {
        auto list = std::make_shared<ListFieldRef>();
        list->size = [&value] { return value.size(); };
        if constexpr (IsVector<T>::value)
            list->resize = [&value](size_t n) { value.resize(n); };
        else
            list->fixedSize = std::tuple_size_v<T>;
        list->element = [&value](size_t i) { return MakeFieldRef(value[i]); };
        return list;
    } else if constexpr (Reflectable<T>) {
        RecordFieldRef record;
        record.typeName = detail::TypeNameOf<T>();
        record.reflect = [&value](Reflector& r) { value.Reflect(r); };
        return record;
    } else {
        static_assert(sizeof(T) == 0, "this field type cannot be reflected");
    }
}

}  // namespace engine

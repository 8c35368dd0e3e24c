// Operation: a member function of a component or data asset that content may call, with
// at most one argument of a kind content can write. Types declare theirs in Reflect, next
// to their fields:
//
//   void Reflect(Reflector& r) override {
//       r.Field("title", title);
//       r.Method<&Window::Show>("Show", this);
//       r.Method<&VirtualAxisSetter::SetAxis>("SetAxis", this);   // void SetAxis(int32_t)
//   }
//
// Authored event listeners (AuthoredEvent.h) name operations by these names. A reflector
// meets each one as an OperationRef: the operation bound to the object being reflected.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

#include <glm/vec2.hpp>

namespace engine {

// What an operation takes: nothing, or one value of these kinds.
enum class ArgumentKind : uint8_t { None, Bool, Int, Float, Text, Vector2 };

// One argument value; its alternative index is its ArgumentKind.
using ArgumentValue = std::variant<std::monostate, bool, int32_t, float, std::string, glm::vec2>;

// "nothing", "true or false", "an integer", "a number", "a string", "[x, y]": for messages.
std::string_view DescribeArgumentKind(ArgumentKind kind);

template <class T>
constexpr ArgumentKind ArgumentKindOf() {
    using V = std::remove_cvref_t<T>;
    if constexpr (std::is_same_v<V, bool>) return ArgumentKind::Bool;
    else if constexpr (std::is_same_v<V, int32_t>) return ArgumentKind::Int;
    else if constexpr (std::is_same_v<V, float>) return ArgumentKind::Float;
    else if constexpr (std::is_same_v<V, std::string>) return ArgumentKind::Text;
    else if constexpr (std::is_same_v<V, glm::vec2>) return ArgumentKind::Vector2;
    else static_assert(sizeof(V) == 0, "operations take bool, int32_t, float, std::string or glm::vec2");
}

// An operation bound to one object. Calling with an argument of another kind does nothing.
struct OperationRef {
    std::string_view name;
    ArgumentKind argument = ArgumentKind::None;
    void* receiver = nullptr;
    void (*invoke)(void* receiver, const ArgumentValue& argument) = nullptr;

    explicit operator bool() const { return invoke != nullptr; }
    void operator()(const ArgumentValue& value) const {
        if (invoke && value.index() == static_cast<size_t>(argument)) invoke(receiver, value);
    }
};

namespace detail {

template <class... A>
struct FirstOf {
    using Type = void;
};
template <class A, class... Rest>
struct FirstOf<A, Rest...> {
    using Type = A;
};

template <class T>
struct MemberFunction;
template <class C, class R, class... A>
struct MemberFunction<R (C::*)(A...)> {
    using Class = C;
    static constexpr size_t Arity = sizeof...(A);
    using First = typename FirstOf<A...>::Type;
};
template <class C, class R, class... A>
struct MemberFunction<R (C::*)(A...) const> : MemberFunction<R (C::*)(A...)> {};

}  // namespace detail

// Binds `Method` (a member function of T or of a base of T) to `receiver`.
template <auto Method, class T>
OperationRef MakeOperation(std::string_view name, T* receiver) {
    using Traits = detail::MemberFunction<decltype(Method)>;
    static_assert(Traits::Arity <= 1, "an operation takes at most one argument");
    using Owner = typename Traits::Class;
    static_assert(std::is_base_of_v<Owner, T>, "the operation must be a member of the receiver's type");
    OperationRef ref;
    ref.name = name;
    // Stored as the declaring class, so that the call below casts back to exactly that type.
    ref.receiver = static_cast<Owner*>(receiver);
    if constexpr (Traits::Arity == 0) {
        ref.invoke = [](void* self, const ArgumentValue&) { (static_cast<Owner*>(self)->*Method)(); };
    } else {
        using Argument = std::remove_cvref_t<typename Traits::First>;
        ref.argument = ArgumentKindOf<Argument>();
        ref.invoke = [](void* self, const ArgumentValue& value) {
            (static_cast<Owner*>(self)->*Method)(std::get<Argument>(value));
        };
    }
    return ref;
}

}  // namespace engine

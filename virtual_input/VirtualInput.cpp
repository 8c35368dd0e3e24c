/*
 * Keeps one map per kind of value and hands out raw pointers into it. Registration inserts a value
 * only when its id is new, and lookups return the stored object or log an error and give null. The
 * public functions just choose the type for the shared templates.
 */
#include "virtual_input/VirtualInput.h"

#include <map>
#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Text.h"

namespace virtual_input {
namespace {

// std::less<> lets find take a string_view without building a string. The values are not copyable
// and sit behind unique_ptr, so later insertions do not move them and pointers already handed out
// stay valid.
template <class T>
using Dictionary = std::map<std::string, std::unique_ptr<T>, std::less<>>;

template <class T>
Dictionary<T>& DictionaryOf() {
    static Dictionary<T> dictionary;  // created when the registry is first used
    return dictionary;
}

template <class T, class V>
void Register(std::string_view id, const V& initialValue) {
    Dictionary<T>& dictionary = DictionaryOf<T>();
    // Replacing the entry would destroy an object that callers may point to, along with its
    // subscribed handlers.
    if (dictionary.find(id) != dictionary.end()) return;
    dictionary.emplace(std::string(id), std::make_unique<T>(std::string(id), initialValue));
}

template <class T>
T* Find(std::string_view id, const char* kind) {
    Dictionary<T>& dictionary = DictionaryOf<T>();
    if (const auto it = dictionary.find(id); it != dictionary.end()) return it->second.get();
    // A miss is not remembered, so each failed lookup logs again.
    engine::Log::Error(std::string("VirtualInput: no ") + kind + " " + engine::QuotedText(id) +
                       " is registered (a VirtualInputManager declares the ids)");
    return nullptr;
}

}  // namespace

void VirtualInput::RegisterAxis(std::string_view id, float initialValue) { Register<VirtualAxis>(id, initialValue); }

void VirtualInput::RegisterDualAxis(std::string_view id, glm::vec2 initialValue) {
    Register<VirtualDualAxis>(id, initialValue);
}

void VirtualInput::RegisterButton(std::string_view id, bool initialValue) {
    Register<VirtualButton>(id, initialValue);
}

VirtualAxis* VirtualInput::GetAxis(std::string_view id) { return Find<VirtualAxis>(id, "axis"); }

VirtualDualAxis* VirtualInput::GetDualAxis(std::string_view id) { return Find<VirtualDualAxis>(id, "dual axis"); }

VirtualButton* VirtualInput::GetButton(std::string_view id) { return Find<VirtualButton>(id, "button"); }

void VirtualInput::ResetForTests() {
    DictionaryOf<VirtualAxis>().clear();
    DictionaryOf<VirtualDualAxis>().clear();
    DictionaryOf<VirtualButton>().clear();
}

}  // namespace virtual_input

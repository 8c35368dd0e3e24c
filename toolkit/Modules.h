// Modules: the process-wide registry of the toolkit's services and the scene-wide gameplay
// singletons, keyed by the type named at registration (normally the interface):
// a Storage registered as StorageInterface is found by Get<StorageInterface>() only.
//
// Two kinds of object register: modules (derived from Module) and engine objects (components
// registering themselves under their own class). Both are held weakly: once destroyed, Get
// gives null instead of a dangling pointer, and the next registration under that type takes
// the place. So a scene built again (a level restarted from scratch, a second run in one
// process) registers its own modules and singletons like the first did.
//
// Adopted modules belong to the scene that was current when they were adopted and go with
// it, after every component's OnDestroy (which may still unsubscribe from the event bus);
// adopted with no scene, they live for the process. ResetForTests() forgets everything.
// Main thread only, like the scene.
#pragma once

#include <memory>
#include <string>
#include <typeindex>
#include <typeinfo>

#include "engine/core/Object.h"
#include "toolkit/Module.h"

namespace toolkit {

class StorageInterface;
class EventsSystemInterface;
class AudioInterface;
class HapticInterface;
class AdsInterface;
class InputInterface;

class Modules {
public:
    Modules() = delete;

    // Registers `module` under T and returns it as T. Logs an error and returns null when it
    // is not a T; logs an error and keeps the first entry when T is already registered to a
    // live object (the call then still returns `module` as T).
    template <class T>
    static T* Register(Module* module) {
        T* typed = dynamic_cast<T*>(module);
        if (!typed) {
            ReportNotOfType(module ? module->DisplayText() : "null", typeid(T));
            return nullptr;
        }
        Insert(typeid(T), static_cast<void*>(typed), module->Lifetime(), nullptr);
        return typed;
    }
    template <class T>
    static T* Register(engine::Object* object) {
        T* typed = dynamic_cast<T*>(object);
        if (!typed) {
            ReportNotOfType(object ? DisplayTextOf(*object) : "null", typeid(T));
            return nullptr;
        }
        Insert(typeid(T), static_cast<void*>(typed), {}, object->Control());
        return typed;
    }

    // The object registered under T, or null. Never logs.
    template <class T>
    static T* Get() {
        return static_cast<T*>(Find(typeid(T)));
    }
    template <class T>
    static bool IsModuleRegistered() {
        return Find(typeid(T)) != nullptr;
    }
    template <class T>
    static bool IsModuleMissing() {
        return !IsModuleRegistered<T>();
    }

    static StorageInterface* Storage();
    static EventsSystemInterface* EventsSystem();
    // The event bus and the storage, or where none is registered a stand-in that does nothing:
    // raises reach nobody, subscriptions are dropped, reads give the caller's default and
    // writes are lost. For code that goes on the same without them (scenes built without a
    // bootstrap: tests, tools); code that must act otherwise asks the two above and checks.
    static EventsSystemInterface& EventsOrNone();
    static StorageInterface& StorageOrNone();
    static AudioInterface* Audio();
    static HapticInterface* Haptic();
    static AdsInterface* Ads();
    static InputInterface* Input();

    // Registers `module` under T and keeps it (Adopt): what a setup does with what it makes.
    template <class T, class M>
    static T* Install(std::unique_ptr<M> module) {
        T* typed = Register<T>(module.get());
        Adopt(std::move(module));
        return typed;
    }

    // Keeps a module alive as long as the current scene (setups hand over what they create);
    // with no current scene, for the rest of the process. Newest modules go first.
    static void Adopt(std::unique_ptr<Module> module);

    // Tests only: forgets every entry and destroys the adopted modules, newest first.
    static void ResetForTests();

    // "toolkit::StorageInterface" for typeid(StorageInterface).
    static std::string FullTypeName(const std::type_info& type);

private:
    static void Insert(const std::type_info& type, void* object, std::weak_ptr<const void> module,
                       std::shared_ptr<engine::ObjectControl> control);
    static void* Find(std::type_index type);
    static void ReportNotOfType(const std::string& displayText, const std::type_info& type);
    static std::string DisplayTextOf(const engine::Object& object);
};

}  // namespace toolkit

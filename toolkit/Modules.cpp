/*
 * Keeps one table from a type to the object registered under it and checks at each lookup whether
 * that object still exists. The header's Register templates reach Insert with a pointer already
 * cast to the registered type, and Get reaches Find and casts back to it. Ownership is a separate
 * path: Adopt gives a module to the current scene, or to a process-wide list without one, and the
 * table learns of its end through the module's lifetime token.
 */
#include "toolkit/Modules.h"

#include <map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeName.h"
#include "toolkit/AdsInterface.h"
#include "toolkit/AudioInterface.h"
#include "toolkit/EventsSystemInterface.h"
#include "toolkit/HapticInterface.h"
#include "toolkit/InputInterface.h"
#include "toolkit/StorageInterface.h"

namespace toolkit {
namespace {

struct Entry {
    // Holds a T* as void*, so it may only be cast back to the T of its key; with several bases,
    // another type's address can differ.
    void* object = nullptr;
    std::weak_ptr<const void> module;                // set for modules
    std::shared_ptr<engine::ObjectControl> control;  // set for engine objects
    // A non-null control marks an engine object; otherwise the module token decides, and an empty
    // token counts as expired.
    bool Alive() const { return control ? control->object != nullptr : !module.expired(); }
};

// Holds a scene's adopted modules; the scene drops its systems after its last object.
class SceneModules final : public engine::SceneSystem {
public:
    // Popping from the back destroys the newest first, so a module can still use an older one
    // while it goes. The vector's own destructor promises no order.
    ~SceneModules() override {
        while (!modules.empty()) modules.pop_back();
    }
    void Keep(std::unique_ptr<Module> module) { modules.push_back(std::move(module)); }

private:
    std::vector<std::unique_ptr<Module>> modules;
};

std::map<std::type_index, Entry>& Entries() {
    static std::map<std::type_index, Entry> entries;
    return entries;
}

// The stand-ins of EventsOrNone and StorageOrNone.
class NoEvents final : public EventsSystemInterface {
public:
    void AddAction(EventsIds, const engine::Handler&) override {}
    void RemoveAction(EventsIds, const engine::Handler&) override {}
    void InvokeEvent(EventsIds) override {}
};

class NoStorage final : public StorageInterface {
public:
    void DeleteStorage() override {}
    void BeginChanges() override {}
    void EndChanges() override {}

protected:
    void SetStoredText(std::string_view, std::string) override {}
    const std::string* FindStoredText(std::string_view) const override { return nullptr; }
    void RemoveKey(std::string_view) override {}
    void AddKeyAction(std::string_view, const engine::Handler&) override {}
    void RemoveKeyAction(std::string_view, const engine::Handler&) override {}
};

std::vector<std::unique_ptr<Module>>& Adopted() {
    static std::vector<std::unique_ptr<Module>> adopted;
    return adopted;
}

}  // namespace

// typeid on a polymorphic object gives its most derived class, so this one body names each kind of
// module.
std::string Module::DisplayText() const { return engine::DemangledTypeName(typeid(*this)); }

std::string Modules::FullTypeName(const std::type_info& type) { return engine::DemangledTypeName(type); }

std::string Modules::DisplayTextOf(const engine::Object& object) {
    if (const auto* component = dynamic_cast<const engine::Component*>(&object)) return component->DisplayText();
    if (const auto* sceneObject = dynamic_cast<const engine::SceneObject*>(&object)) return sceneObject->Name();
    return engine::DemangledTypeName(typeid(object));
}

void Modules::ReportNotOfType(const std::string& displayText, const std::type_info& type) {
    engine::Log::Error(displayText + " is not of type " + FullTypeName(type));
}

void Modules::Insert(const std::type_info& type, void* object, std::weak_ptr<const void> module,
                     std::shared_ptr<engine::ObjectControl> control) {
    auto& entries = Entries();
    const auto found = entries.find(std::type_index(type));
    if (found != entries.end() && found->second.Alive()) {
        engine::Log::Error(engine::DemangledTypeName(type) + " is already registered! You can register each system only once.");
        return;
    }
    // A dead entry may still sit under this key; a plain insert would keep it and drop the new
    // object.
    entries.insert_or_assign(std::type_index(type), Entry{object, std::move(module), std::move(control)});
}

void* Modules::Find(std::type_index type) {
    const auto& entries = Entries();
    const auto found = entries.find(type);
    // A dead entry is hidden, not erased; it stays in the map until a registration replaces it.
    if (found == entries.end() || !found->second.Alive()) return nullptr;
    return found->second.object;
}

StorageInterface* Modules::Storage() { return Get<StorageInterface>(); }
EventsSystemInterface* Modules::EventsSystem() { return Get<EventsSystemInterface>(); }

EventsSystemInterface& Modules::EventsOrNone() {
    static NoEvents none;
    EventsSystemInterface* events = EventsSystem();
    return events ? *events : none;
}

StorageInterface& Modules::StorageOrNone() {
    static NoStorage none;
    StorageInterface* storage = Storage();
    return storage ? *storage : none;
}
AudioInterface* Modules::Audio() { return Get<AudioInterface>(); }
HapticInterface* Modules::Haptic() { return Get<HapticInterface>(); }
AdsInterface* Modules::Ads() { return Get<AdsInterface>(); }
InputInterface* Modules::Input() { return Get<InputInterface>(); }

// Install comes here even when Insert refused a duplicate, so that module is kept alive although
// its registration did not take.
void Modules::Adopt(std::unique_ptr<Module> module) {
    if (!module) return;
    engine::Scene* scene = engine::Scene::Current();
    if (!scene) {
        Adopted().push_back(std::move(module));
        return;
    }
    auto* owner = scene->GetSystem<SceneModules>();
    // Made on the scene's first adoption and found again afterwards, so its modules share one list
    // and one order of destruction.
    if (!owner) owner = &scene->AddSystem<SceneModules>();
    owner->Keep(std::move(module));
}

void Modules::ResetForTests() {
    // Forgotten first, so a destructor run below that looks up a module gets null. Modules kept by
    // a scene are only forgotten here, not destroyed.
    Entries().clear();
    auto& adopted = Adopted();
    while (!adopted.empty()) adopted.pop_back();
}

}  // namespace toolkit

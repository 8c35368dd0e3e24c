#include "toolkit/Modules.h"

#include <map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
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
    void* object = nullptr;
    // Set for engine objects: their liveness, so a destroyed component reads as absent.
    std::shared_ptr<engine::ObjectControl> control;
};

std::map<std::type_index, Entry>& Entries() {
    static std::map<std::type_index, Entry> entries;
    return entries;
}

std::vector<std::unique_ptr<Module>>& Adopted() {
    static std::vector<std::unique_ptr<Module>> adopted;
    return adopted;
}

}  // namespace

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

void Modules::Insert(const std::type_info& type, void* object, std::shared_ptr<engine::ObjectControl> control) {
    auto& entries = Entries();
    if (entries.contains(std::type_index(type))) {
        engine::Log::Error(engine::DemangledTypeName(type) + " is already registered! You can register each system only once.");
        return;
    }
    entries.emplace(std::type_index(type), Entry{object, std::move(control)});
}

void* Modules::Find(std::type_index type) {
    const auto& entries = Entries();
    const auto found = entries.find(type);
    if (found == entries.end()) return nullptr;
    if (found->second.control && !found->second.control->object) return nullptr;
    return found->second.object;
}

StorageInterface* Modules::Storage() { return Get<StorageInterface>(); }
EventsSystemInterface* Modules::EventsSystem() { return Get<EventsSystemInterface>(); }
AudioInterface* Modules::Audio() { return Get<AudioInterface>(); }
HapticInterface* Modules::Haptic() { return Get<HapticInterface>(); }
AdsInterface* Modules::Ads() { return Get<AdsInterface>(); }
InputInterface* Modules::Input() { return Get<InputInterface>(); }

void Modules::Adopt(std::unique_ptr<Module> module) {
    if (module) Adopted().push_back(std::move(module));
}

void Modules::ResetForTests() {
    Entries().clear();
    auto& adopted = Adopted();
    while (!adopted.empty()) adopted.pop_back();
}

}  // namespace toolkit

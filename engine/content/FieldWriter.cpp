/*
 * Turns reflected fields into content JSON by recursion over the kinds of FieldRef. WriteFields
 * runs a type's Reflect with a visitor that passes each visited field to WriteValue, and
 * WriteValue calls WriteFields again for records and inline assets, and itself for list elements.
 * The same `root` travels through the whole recursion, because object references and event targets
 * can only be written as paths relative to it. Nothing here reports errors: a reference that
 * cannot be expressed becomes null.
 */
#include "engine/content/FieldWriter.h"

#include <cstdlib>

#include "engine/content/JsonWalk.h"
#include "engine/content/ObjectTemplate.h"
#include "engine/core/Text.h"
#include "engine/core/Transform.h"

namespace engine {
namespace {

using detail::Overloaded;
using nlohmann::json;


// The shortest decimal that reads back as the same float (0.1f → 0.1, not 0.100000001).
json Number(float value) { return std::strtod(ShortestFloatText(value).c_str(), nullptr); }

// Reads `count` floats that lie next to each other in memory, so callers pass the address of the
// first member of a vector or colour. Each goes through Number, which keeps 0.1f as 0.1 in the
// text.
json Numbers(const float* values, size_t count) {
    json array = json::array();
    for (size_t i = 0; i < count; ++i) array.push_back(Number(values[i]));
    return array;
}

// Climbs from the target through its parents until it meets `root`. A component is written as the
// path of its owner: the path does not say which component is meant, so a reader has to pick it by
// the field's type.
json PathOf(Object* target, const SceneObject* root) {
    if (!target || !root) return nullptr;
    const SceneObject* object = dynamic_cast<SceneObject*>(target);
    if (!object) {
        const auto* component = dynamic_cast<Component*>(target);
        if (!component) return nullptr;
        object = &component->Owner();
    }
    std::vector<const std::string*> names;
    for (; object && object != root; object = object->Parent()) names.push_back(&object->Name());
    // The climb ended above the top of the hierarchy without meeting `root`, so no relative path
    // exists.
    if (object != root) return nullptr;  // outside the root
    if (names.empty()) return ".";
    std::string path;
    // Names were gathered from the target upwards, so they are joined in reverse: "Wheel", "Body"
    // becomes "Body/Wheel". The root's own name is left out.
    for (auto it = names.rbegin(); it != names.rend(); ++it) {
        if (!path.empty()) path += '/';
        path += **it;
    }
    return path;
}

json ArgumentJson(const ArgumentValue& argument) {
    return std::visit(Overloaded{
                          [](std::monostate) -> json { return nullptr; },
                          [](bool value) -> json { return value; },
                          [](int32_t value) -> json { return value; },
                          [](float value) -> json { return Number(value); },
                          [](const std::string& value) -> json { return value; },
                          [](const glm::vec2& value) -> json { return Numbers(&value.x, 2); },
                      },
                      argument);
}

// An asset target takes precedence over an object target. "argument" is left out when the listener
// has none, which stays distinct from an argument that holds no value and is written as null.
json Listeners(const AuthoredEventBase& event, const SceneObject* root) {
    json list = json::array();
    for (const EventListener& listener : event.Listeners()) {
        json entry = json::object();
        if (listener.asset)
            entry["target"] = "@" + listener.asset->Id();
        else
            entry["target"] = PathOf(listener.object.Get(), root);
        entry["type"] = listener.type;
        entry["operation"] = listener.operation;
        if (listener.argument) entry["argument"] = ArgumentJson(*listener.argument);
        list.push_back(std::move(entry));
    }
    return list;
}

}  // namespace

json WriteValue(const FieldRef& field, const SceneObject* root) {
    return std::visit(Overloaded{
                          [](bool* value) -> json { return *value; },
                          [](int32_t* value) -> json { return *value; },
                          [](uint32_t* value) -> json { return *value; },
                          [](int64_t* value) -> json { return *value; },
                          [](float* value) -> json { return Number(*value); },
                          [](std::string* value) -> json { return *value; },
                          [](glm::vec2* value) -> json { return Numbers(&value->x, 2); },
                          [](glm::vec3* value) -> json { return Numbers(&value->x, 3); },
                          [](glm::vec4* value) -> json { return Numbers(&value->x, 4); },
                          [](glm::quat* value) -> json {
                              // Rotations are written as three Euler angles, not as the [w, x, y,
                              // z] form that checking leaves behind for applying.
                              const glm::vec3 euler = Transform::ToEuler(*value);
                              return Numbers(&euler.x, 3);
                          },
                          [](Color* value) -> json { return Numbers(&value->r, 4); },
                          [](Color32* value) -> json {
                              return json::array({value->r, value->g, value->b, value->a});
                          },
                          [](const EnumFieldRef& ref) -> json {
                              // The first member with this value gives the name, so an alias
                              // listed later is never written. A value without a member is kept as
                              // its number instead of being lost.
                              const int64_t raw = ref.get();
                              for (const EnumMember& member : ref.members)
                                  if (member.value == raw) return std::string(member.name);
                              return raw;
                          },
                          [root](const ObjectFieldRef& ref) -> json { return PathOf(ref.get(), root); },
                          [root](const AssetFieldRef& ref) -> json {
                              const DataAsset* asset = ref.get();
                              if (!asset) return nullptr;
                              // An id without '#' can be referred to, so "@id" is enough. An id
                              // with '#' belongs to an inline asset, whose fields are written out
                              // in place.
                              if (asset->Id().find('#') == std::string::npos) return "@" + asset->Id();
                              // Reflect is not const, hence the cast; the visitor only reads
                              // through the field references.
                              json inlined = WriteFields(
                                  [asset](Reflector& r) { const_cast<DataAsset*>(asset)->Reflect(r); }, root);
                              // Set after the fields, so the type name wins if a field is also
                              // called "asset".
                              inlined["asset"] = asset->TypeName();
                              return inlined;
                          },
                          [](const TemplateFieldRef& ref) -> json {
                              const ObjectTemplate* source = ref.get();
                              return source ? json("@" + source->Id()) : json(nullptr);
                          },
                          [root](const RecordFieldRef& ref) -> json { return WriteFields(ref.reflect, root); },
                          [root](const EventFieldRef& ref) -> json { return Listeners(*ref.event, root); },
                          [root](const std::shared_ptr<ListFieldRef>& list) -> json {
                              json array = json::array();
                              for (size_t i = 0; i < list->size(); ++i)
                                  array.push_back(WriteValue(list->element(i), root));
                              return array;
                          },
                      },
                      field);
}

// The visitor collects into one object keyed by field name, so a name visited twice keeps the
// later value.
json WriteFields(const std::function<void(Reflector&)>& reflect, const SceneObject* root) {
    struct Writer final : Reflector {
        json object = json::object();
        const SceneObject* root = nullptr;
        void Visit(std::string_view name, const FieldRef& field, const FieldInfo&) override {
            object[std::string(name)] = WriteValue(field, root);
        }
    } writer;
    writer.root = root;
    reflect(writer);
    // A member of a local is not moved implicitly on return; without std::move the whole JSON tree
    // would be copied.
    return std::move(writer.object);
}

}  // namespace engine

// Authored JSON values → reflected fields (internal to engine/content).
//
// Checking runs once, at load: it validates a value against its field, reports each problem
// with file and JSON path, sets the field, and rewrites the value into a canonical form that
// applying reads without any further checks or look-ups:
//   enumerations → their integer; colours → [r, g, b, a]; quaternions → [w, x, y, z];
//   references → an index into the value's ResolvedRef list; event listeners → objects of
//   their target's reference index, type, operation and argument; a value with a problem → null
//   (the field keeps its default); unknown record keys → removed.
// Applying runs on every Instantiate and only sets.
#pragma once

#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/content/ContentError.h"
#include "engine/content/TemplateData.h"
#include "engine/core/Reflector.h"

namespace engine::detail {

// What checking needs from its surroundings to resolve references. Each returns nothing and
// sets `error` on failure; an empty error means "quietly none" (the cause was reported already).
class ReferenceResolver {
public:
    virtual ~ReferenceResolver() = default;
    // A path inside the template ("." or "" is the root of the file being checked).
    virtual std::optional<ResolvedRef> ResolveObject(std::string_view path, const ObjectFieldRef& field,
                                                     std::string& error) = 0;
    // "@id", or an inline asset ({"asset": "Type", ...}) written at `pointer`.
    virtual DataAsset* ResolveAsset(nlohmann::json& value, const std::string& pointer, std::string& error) = 0;
    // "@id"; checks the root type the field asks for.
    virtual const ObjectTemplate* ResolveTemplate(std::string_view id, const TemplateFieldRef& field,
                                                  std::string& error) = 0;
    // "@id" of an asset an event listener calls: a use, not a part of the asset holding the
    // event, so it makes no reference cycle (two states may call each other).
    virtual DataAsset* ResolveListenerAsset(std::string_view id, const std::string& pointer, std::string& error) {
        nlohmann::json text = std::string(id);
        return ResolveAsset(text, pointer, error);
    }
};

class FieldChecker {
public:
    FieldChecker(std::vector<ContentError>& errors, std::string file, ReferenceResolver& resolver)
        : errors(errors), file(std::move(file)), resolver(resolver) {}

    const std::string& File() const { return file; }
    void Error(const std::string& pointer, std::string message);

    // Checks `value`, written at `pointer`, against `field` and sets the field.
    void Check(const FieldRef& field, nlohmann::json& value, std::string& pointer, std::vector<ResolvedRef>& refs);
    // Checks a JSON object holding fields of a type (`reflect` visits them); every key but the
    // `reserved` ones must name a field.
    void CheckFields(const std::function<void(Reflector&)>& reflect, std::string_view typeName, nlohmann::json& object,
                     std::string& pointer, std::vector<ResolvedRef>& refs,
                     std::initializer_list<std::string_view> reserved = {});

private:
    // Authored event listeners (EventFieldReader.cpp).
    void CheckEvent(const EventFieldRef& field, nlohmann::json& value, std::string& pointer,
                    std::vector<ResolvedRef>& refs);
    bool CheckListener(const AuthoredEventBase& event, nlohmann::json& value, std::string& pointer,
                       std::vector<ResolvedRef>& refs);

    std::vector<ContentError>& errors;
    std::string file;
    ReferenceResolver& resolver;
};

struct ApplyContext {
    const std::vector<ResolvedRef>* refs = nullptr;
    int scope = 0;  // node index the refs' offsets start from
    const NodeDesc* nodes = nullptr;
    SceneObject* const* objects = nullptr;   // null: object references stay empty (prototypes)
    Component* const* components = nullptr;  // a copy's components, flat (NodeDesc::componentBase)
};

// The object or component a checked reference names in the copy being built (context.objects set).
Object* ObjectInCopy(const ResolvedRef& resolved, const ApplyContext& context);
// Sets `field` from a checked value.
void Apply(const FieldRef& field, const nlohmann::json& value, const ApplyContext& context);
// Sets an event's listeners from a checked value, binding them to their targets.
void ApplyEvent(const EventFieldRef& field, const nlohmann::json& value, const ApplyContext& context);
// Sets the fields of `component` from its checked values (each value brings its own refs and scope).
void ApplyFields(Component& component, const std::vector<FieldValue>& fields, ApplyContext context);

// Checks the unchecked values of a component against its prototype's Reflect, applies the
// checked ones, reports unknown fields, and leaves `fields` in Reflect order, without the
// values that failed.
void CheckComponentFields(ComponentDesc& component, FieldChecker& checker, const ApplyContext& context);

// What a value is, for "expected ..., got <this>".
std::string Describe(const nlohmann::json& value);
// " (did you mean \"Weight\"?)" when one of `candidates` is close to `word`, else "".
std::string Suggestion(std::string_view word, const std::vector<std::string>& candidates);

}  // namespace engine::detail

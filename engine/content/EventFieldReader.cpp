// Authored event listeners (FieldReader.h): checked once at load, bound to their targets on
// every Instantiate.
//
//   "onClick": [{"target": "Panel", "type": "Window", "operation": "Show"},
//               {"target": "@values/volume", "operation": "SetValue", "argument": 0.5}]
//
// Checked form of one listener, an array read by position on every Instantiate:
// [<index into the value's refs>, "Window", "Show", <ArgumentKind>, <checked argument, when authored>].
#include <algorithm>
#include <iterator>

#include "engine/content/FieldReader.h"
#include "engine/content/JsonWalk.h"
#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"

namespace engine::detail {
namespace {

using nlohmann::json;

// Listeners may call SetActive on a scene object itself, as on a component.
constexpr std::string_view SceneObjectType = "SceneObject";
// The keys a listener may have. CheckListener tests against this list and also hands it to
// Suggestion, so a new key has to be added here before it can be authored without an error.
const std::vector<std::string> ListenerKeys = {"target", "type", "operation", "argument"};

// One operation, by name, among those a target declares.
class OperationFinder final : public Reflector {
public:
    // The finder keeps only a view of the wanted name, so the string behind it has to outlive the
    // search. Both callers pass a string that stays in place until they have read the result.
    OperationFinder(std::string_view wanted, bool listNames) : wanted(wanted), listNames(listNames) {}
    void Visit(std::string_view, const FieldRef&, const FieldInfo&) override {}
    void VisitOperation(const OperationRef& operation) override {
        // Names are gathered only for the error message at load, so binding on Instantiate doesn't
        // pay for copying them.
        if (listNames) names.emplace_back(operation.name);
        // The first operation with the wanted name wins; a later one with the same name is passed
        // over.
        if (!found && operation.name == wanted) found = operation;
    }

    std::string_view wanted;
    bool listNames;
    OperationRef found;
    std::vector<std::string> names;  // with listNames: every operation the target declares, in order
};

// What a listener points at. FindOperation tries component, then asset, then isObject, and finds
// nothing when none of them is set.
struct Target {
    Component* component = nullptr;
    DataAsset* asset = nullptr;
    SceneObject* object = nullptr;
    bool isObject = false;  // the scene object itself (object may be null while checking)
};

OperationFinder FindOperation(std::string_view name, const Target& target, bool listNames = false) {
    OperationFinder finder(name, listNames);
    if (target.component)
        target.component->Reflect(finder);
    else if (target.asset)
        target.asset->Reflect(finder);
    else if (target.isObject)
        finder.VisitOperation(MakeOperation<&SceneObject::SetActive>("SetActive", target.object));
    return finder;
}

std::string Joined(const std::vector<std::string>& names) {
    std::string text;
    for (const std::string& name : names) text += (text.empty() ? "" : ", ") + name;
    return text;
}

// A checked argument (FieldChecker::Check's canonical form) as the value an operation takes.
ArgumentValue ReadArgument(ArgumentKind kind, const json& value) {
    // Each case has to read the JSON form that FieldChecker::Check leaves for that kind. Int was
    // held to the int32_t range there, so the cast keeps its value.
    switch (kind) {
        case ArgumentKind::None: return {};
        case ArgumentKind::Bool: return value.get<bool>();
        case ArgumentKind::Int: return static_cast<int32_t>(value.get<int64_t>());
        case ArgumentKind::Float: return static_cast<float>(value.get<double>());
        case ArgumentKind::Text: return value.get<std::string>();
        case ArgumentKind::Vector2:
            return glm::vec2(static_cast<float>(value[0].get<double>()), static_cast<float>(value[1].get<double>()));
    }
    return {};
}

}  // namespace

// Checks each listener in place, turning it into its checked array, then fills the prototype's
// event from the result. A value that is not a list, null included, is reported and leaves the
// event without listeners.
void FieldChecker::CheckEvent(const EventFieldRef& field, json& value, std::string& pointer,
                              std::vector<ResolvedRef>& refs) {
    if (!value.is_array()) {
        Error(pointer,
              "expected a list of listeners ([{\"target\": \"Panel\", \"type\": \"Window\", \"operation\": "
              "\"Show\"}]), got " +
                  Describe(value));
        value = nullptr;
        field.event->MutableListeners().clear();
        return;
    }
    for (size_t i = 0; i < value.size(); ++i) {
        Segment segment(pointer, i);
        // A refused listener becomes null instead of being erased, so later ones keep their
        // authored index in error messages. Of three listeners with a wrong second one, [first,
        // null, third] remains, and ApplyEvent skips the null.
        if (!CheckListener(*field.event, value[i], pointer, refs)) value[i] = nullptr;  // left out
    }
    ApplyContext context;
    context.refs = &refs;
    ApplyEvent(field, value, context);  // on a prototype: listeners on assets only
}

// Returns true only when value has become the checked array and one entry was added to refs. On
// false, refs is as it was and the caller drops the listener.
bool FieldChecker::CheckListener(const AuthoredEventBase& event, json& value, std::string& pointer,
                                 std::vector<ResolvedRef>& refs) {
    if (!value.is_object()) {
        Error(pointer, "expected a listener ({\"target\": \"Panel\", \"type\": \"Window\", \"operation\": \"Show\"}), got " +
                           Describe(value));
        return false;
    }
    // An unknown key is reported but doesn't refuse the listener; the checked array built below
    // simply has no place for it.
    for (const auto& [key, item] : value.items()) {
        if (std::find(ListenerKeys.begin(), ListenerKeys.end(), key) != ListenerKeys.end()) continue;
        Segment segment(pointer, key);
        Error(pointer, "unknown key \"" + key + "\" of a listener" + Suggestion(key, ListenerKeys));
    }
    // A text key of the listener; null (reported) when it is missing but required, or not text.
    bool complete = true;
    // The returned pointers lead into value, so value must not be reassigned while they are in
    // use. A null `needed` makes the key optional, but a value that is present still has to be
    // text.
    auto text = [&](const char* key, const char* needed) -> const std::string* {
        const auto it = value.find(key);
        if (it == value.end()) {
            if (needed) {
                Error(pointer, std::string("a listener needs \"") + key + "\": " + needed);
                complete = false;
            }
            return nullptr;
        }
        if (!it->is_string()) {
            Segment segment(pointer, key);
            Error(pointer, "expected a string, got " + Describe(*it));
            complete = false;
            return nullptr;
        }
        return &it->get_ref<const std::string&>();
    };
    const std::string* target =
        text("target", "a path in this template (\".\" for the root) or an asset id (\"@values/speed\")");
    const std::string* operation = text("operation", "the name of the operation it calls");
    // Without a readable target this is false, so the type is then required as well and both gaps
    // are reported together.
    const bool onAsset = target && target->starts_with('@');
    const std::string* type =
        text("type", onAsset ? nullptr : "the type of the component whose operation it calls, or \"SceneObject\"");
    // Tested only after the three keys were read, so an author sees each missing or mistyped one
    // in a single load.
    if (!complete) return false;

    Target found;
    ResolvedRef resolved;
    std::string typeName;
    {
        Segment segment(pointer, "target");
        std::string error;
        if (onAsset) {
            found.asset = resolver.ResolveListenerAsset(*target, pointer, error);
            if (!found.asset) {
                // An empty error means the resolver gave no message for this failure; the listener
                // is still dropped.
                if (!error.empty()) Error(pointer, error);
                return false;
            }
            typeName = found.asset->TypeName();
            resolved.asset = found.asset;
        } else {
            // A field made up for this call, so that a listener's target is resolved by the same
            // ResolveObject as an authored object field. Its set function decides which objects
            // are accepted.
            ObjectFieldRef field;
            field.typeName = *type;
            if (*type == SceneObjectType) {
                found.isObject = true;
                field.set = [](Object* object) { return !object || dynamic_cast<SceneObject*>(object); };
            } else {
                field.wantsComponent = true;
                // The type name has to match exactly, so a component whose TypeName differs is
                // refused even if it derives from the wanted type. The function refers to locals
                // of this call and must not be kept beyond it.
                field.set = [&found, type](Object* object) {
                    if (!object) return true;
                    auto* component = dynamic_cast<Component*>(object);
                    if (!component || component->TypeName() != *type) return false;
                    found.component = component;  // the prototype, to read its operations
                    return true;
                };
            }
            const auto object = resolver.ResolveObject(*target, field, error);
            if (!object) {
                if (!error.empty()) Error(pointer, error);
                return false;
            }
            typeName = *type;
            resolved = *object;
        }
    }
    // For an asset the type is optional, as the asset knows its own, but one that is written has
    // to agree with it.
    if (onAsset && type && *type != typeName) {
        Segment segment(pointer, "type");
        Error(pointer, "\"" + *target + "\" is a " + typeName + ", not a " + *type);
        return false;
    }

    const OperationFinder finder = FindOperation(*operation, found, true);
    if (!finder.found) {
        Segment segment(pointer, "operation");
        Error(pointer, typeName + " has no operation \"" + *operation + "\"" + Suggestion(*operation, finder.names) +
                           (finder.names.empty() ? "; it declares none" : "; it has: " + Joined(finder.names)));
        return false;
    }
    const ArgumentKind kind = finder.found.argument;
    const std::string called = typeName + "." + *operation;

    // refs.size() is the index this listener's target will have once it is pushed at the end. With
    // two refs already there, the array starts with 2. Nothing may be added to refs in between;
    // the argument kinds checked below hold no references, so Check adds none.
    json checked = json::array({refs.size(), typeName, *operation, static_cast<int>(kind)});
    if (const auto argument = value.find("argument"); argument != value.end()) {
        Segment segment(pointer, "argument");
        if (kind == ArgumentKind::None) {
            Error(pointer, called + " takes no argument");
            return false;
        }
        // The argument is checked as a field of the operation's kind would be.
        bool b = false;
        // These locals only give Check a target of the right type. What they receive is thrown
        // away; the rewritten JSON in *argument is what is kept.
        int32_t i = 0;
        float f = 0.0f;
        std::string s;
        glm::vec2 v{0.0f};
        switch (kind) {
            case ArgumentKind::Bool: Check(FieldRef(&b), *argument, pointer, refs); break;
            case ArgumentKind::Int: Check(FieldRef(&i), *argument, pointer, refs); break;
            case ArgumentKind::Float: Check(FieldRef(&f), *argument, pointer, refs); break;
            case ArgumentKind::Text: Check(FieldRef(&s), *argument, pointer, refs); break;
            case ArgumentKind::Vector2: Check(FieldRef(&v), *argument, pointer, refs); break;
            case ArgumentKind::None: break;
        }
        // Check leaves null when it has refused the value. An authored null ends here too, since
        // none of these kinds accepts it.
        if (argument->is_null()) return false;  // reported
        checked.push_back(std::move(*argument));
    } else if (kind != ArgumentKind::None && kind != event.Argument()) {
        // With no authored argument, the event itself has to pass exactly the kind the operation
        // takes. An event passing an Int does not satisfy an operation taking a Float, so that
        // listener needs its own argument.
        const std::string passes = event.Argument() == ArgumentKind::None
                                       ? "this event passes nothing"
                                       : "this event passes " + std::string(DescribeArgumentKind(event.Argument()));
        Error(pointer, called + " takes " + std::string(DescribeArgumentKind(kind)) +
                           ": give the listener an \"argument\" (" + passes + ")");
        return false;
    }
    // Added last, once nothing can fail any more, so a refused listener leaves no stray entry in
    // refs.
    refs.push_back(resolved);
    value = std::move(checked);
    return true;
}

// Rebuilds the event's listeners from the checked form. The list is cleared first, so applying to
// an event that already has listeners replaces them instead of adding to them.
void ApplyEvent(const EventFieldRef& field, const json& value, const ApplyContext& context) {
    std::vector<EventListener>& listeners = field.event->MutableListeners();
    listeners.clear();
    if (!value.is_array()) return;
    listeners.reserve(value.size());
    for (const json& item : value) {
        if (!item.is_array()) continue;  // left out when checked
        EventListener listener;
        listener.type = item[1].get_ref<const std::string&>();
        listener.operation = item[2].get_ref<const std::string&>();
        // A fifth element exists only when an argument was authored; a four-element array leaves
        // listener.argument at its default.
        if (item.size() > 4) listener.argument = ReadArgument(static_cast<ArgumentKind>(item[3].get<int>()), item[4]);

        const ResolvedRef& resolved = (*context.refs)[item[0].get<size_t>()];
        Target target;
        if (resolved.asset) {
            target.asset = listener.asset = resolved.asset;
        } else if (context.objects) {  // prototypes keep no targets in the scene
            // The ref names a place in the template; ObjectInCopy finds the object at that place
            // in the copy being made. Assets need no such step and are used as resolved.
            Object* object = ObjectInCopy(resolved, context);
            listener.object = Ref<Object>(object);
            // The ref may lead to a component or to a scene object, and the two casts sort out
            // which. If both give null, nothing is bound below.
            target.component = dynamic_cast<Component*>(object);
            target.object = dynamic_cast<SceneObject*>(object);
            target.isObject = target.object != nullptr;
        }
        if (target.asset || target.component || target.isObject)
            listener.bound = FindOperation(listener.operation, target).found;
        // A listener is added even when it was not bound, so on a prototype the list still shows
        // its type, operation and argument.
        listeners.push_back(std::move(listener));
    }
}

}  // namespace engine::detail

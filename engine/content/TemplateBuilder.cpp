// Step 2 of loading (ContentLoader.h): one template file → its checked TemplateData.
#include <algorithm>
#include <initializer_list>
#include <iterator>
#include <span>

#include "engine/content/ContentLoader.h"
#include "engine/content/JsonWalk.h"
#include "engine/content/LayerNames.h"
#include "engine/content/TemplateData.h"

namespace engine {
namespace {

using detail::ComponentDesc;
using detail::FieldValue;
using detail::NodeDesc;
using detail::Segment;
using nlohmann::json;

// Keys accepted on a scene object. The two NestedKeys are accepted only together with "template".
// The lists also supply the suggestions for misspelt keys, so a newly read key has to be added
// here or it is reported as unknown.
constexpr std::string_view NodeKeys[] = {"name",     "tag",   "layer",      "active",  "position",
                                         "rotation", "scale", "components", "children"};
constexpr std::string_view NestedKeys[] = {"template", "overrides"};
// An override can change an existing object and its components, but has no "children" or
// "template": it cannot add objects.
constexpr std::string_view OverrideKeys[] = {"path",     "name",     "tag",   "layer",     "active",
                                             "position", "rotation", "scale", "components"};

bool Contains(std::span<const std::string_view> list, std::string_view key) {
    return std::find(list.begin(), list.end(), key) != list.end();
}

std::vector<std::string> Strings(std::span<const std::string_view> list) { return {list.begin(), list.end()}; }


// Lists the named layers with their numbers, as in "Default (0), UI (5), ... or a number from 0 to
// 31".
std::string LayerChoices() {
    std::string text;
    for (const LayerName& entry : LayerNames)
        text += std::string(entry.name) + " (" + std::to_string(entry.layer) + "), ";
    return text + "or a number from 0 to 31";
}

// Names a path in a message; the two spellings of the root, "" and ".", read as words instead of
// empty or odd quotes.
std::string Quoted(std::string_view path) {
    return path.empty() || path == "." ? std::string("the root") : "\"" + std::string(path) + "\"";
}

}  // namespace

// Builds one template in two stages. ExpandNode first flattens the JSON tree into data.nodes,
// copying nested templates in and storing component values unchecked. Run then makes prototypes
// and checks those values, with this object as the checker's resolver, so a reference can name any
// object of the finished tree. Nodes are addressed by index, not by pointer, because the list
// grows during expansion. Values are moved out of the entry's document on the way, so a build can
// run only once per document.
class ContentLoader::TemplateBuild final : public LoaderReferences {
public:
    static constexpr int MaxDepth = 256;  // keeps absurd files from exhausting the stack

    // `id` and `entry` are kept as references and must outlive the build. `data` is the template's
    // own description, so results are written straight into it.
    TemplateBuild(ContentLoader& loader, const std::string& id, TemplateEntry& entry)
        : LoaderReferences(loader, entry.source->File(), id, nullptr),
          id(id),
          entry(entry),
          data(entry.source->Data()),
          checker(loader.library.errors, file, *this) {}

    // The order of the steps matters: the tree must be complete before references are resolved,
    // and components without a prototype must be gone before indices into the component lists are
    // handed out.
    void Run() {
        std::string pointer = "/root";
        ExpandNode(entry.document["root"], -1, pointer, true);
        // One prototype per component: the checks below set the authored values on it.
        for (NodeDesc& node : data.nodes) {
            for (auto it = node.components.begin(); it != node.components.end();) {
                // A component copied from a nested template also gets a prototype of its own here,
                // so values set on it do not reach the nested template's prototype.
                it->prototype = it->factory();
                if (it->prototype) {
                    ++it;
                } else {
                    checker.Error(it->pointer, "the registered factory of " + it->type + " made no component");
                    // erase returns the iterator to the next component, so the loop must not
                    // advance it as well.
                    it = node.components.erase(it);
                }
            }
        }
        // `objects` stays null in this context, so object references are checked but left empty on
        // the prototypes.
        detail::ApplyContext context;
        context.nodes = data.nodes.data();
        for (NodeDesc& node : data.nodes)
            for (ComponentDesc& component : node.components) detail::CheckComponentFields(component, checker, context);
        // Running total that gives each component its flat number: nodes with 2, 0 and 3
        // components get bases 0, 2 and 2, and componentCount becomes 5. Instantiate sizes and
        // indexes its component array by these, so this must come after the removal of components
        // above.
        int base = 0;
        for (NodeDesc& node : data.nodes) {
            node.componentBase = base;
            base += static_cast<int>(node.components.size());
        }
        data.componentCount = static_cast<size_t>(base);
    }

    // ---- ReferenceResolver: paths start at this template's root --------------------------

    std::optional<detail::ResolvedRef> ResolveObject(std::string_view path, const ObjectFieldRef& field,
                                                     std::string& error) override {
        // Called while component values are checked, when names and overrides are final. The
        // search starts at node 0, so a value written in an override also names its target from
        // the root of the outer template, unlike the override's own "path".
        const int node = FindNode(0, path, "this template", error);
        if (node < 0) return std::nullopt;
        if (!field.wantsComponent) return detail::ResolvedRef{.node = node};
        auto& components = data.nodes[static_cast<size_t>(node)].components;
        for (size_t i = 0; i < components.size(); ++i) {
            // field.set doubles as the type test: it returns true when the component fits the
            // field. The first fitting component in authored order wins, and its index is
            // recorded.
            if (field.set(components[i].prototype.get())) {
                field.set(nullptr);  // prototypes never keep references to objects
                return detail::ResolvedRef{.node = node, .component = static_cast<int>(i)};
            }
        }
        error = Quoted(path) + " has no " + std::string(field.typeName) + " component";
        return std::nullopt;
    }
private:
    // Appends a node with default properties and returns its index. The root is named after the
    // last part of the id: "chunks/ramp" gives "ramp", and without a slash rfind returns npos,
    // npos + 1 wraps to 0 and the whole id is used.
    int AddNode(int parent, bool isRoot) {
        NodeDesc& node = data.nodes.emplace_back();
        node.parent = parent;
        node.name = isRoot ? id.substr(id.rfind('/') + 1) : "Object";
        return static_cast<int>(data.nodes.size()) - 1;
    }

    // Appends the node and then its subtree, so a parent's index is below those of its
    // descendants. FindNode and Instantiate rely on this. Errors are reported and reading goes on
    // where it can, so one load shows as many problems as possible.
    void ExpandNode(json& value, int parent, std::string& pointer, bool isRoot, int depth = 0) {
        // The root has depth 0. Going too deep adds no node and ends this branch. The levels
        // inside a copied nested template are not counted here.
        if (depth > MaxDepth) {
            checker.Error(pointer, "scene objects nested more than " + std::to_string(MaxDepth) + " levels deep");
            return;
        }
        if (!value.is_object()) {
            checker.Error(pointer, "expected an object describing a scene object, got " + detail::Describe(value));
            // A plain node stands in for the bad value, so even a template with an unusable root
            // has a first node.
            AddNode(parent, isRoot);
            return;
        }
        const bool nested = value.contains("template");
        // Unknown keys are only reported; the known ones beside them are still read.
        for (const auto& [key, item] : value.items()) {
            if (Contains(NodeKeys, key) || (nested && Contains(NestedKeys, key))) continue;
            Segment segment(pointer, key);
            if (key == "overrides") {
                checker.Error(pointer, "\"overrides\" belong to a nested template (a node with \"template\")");
                continue;
            }
            std::vector<std::string> known = Strings(NodeKeys);
            known.insert(known.end(), std::begin(NestedKeys), std::end(NestedKeys));
            checker.Error(pointer, "unknown key \"" + key + "\" of a scene object" + detail::Suggestion(key, known));
        }

        // Stays -1 unless a nested template is copied. innerId is set in the same case and later
        // decides whether overrides can be applied.
        int index = -1;
        std::string innerId;
        if (nested) {
            Segment segment(pointer, "template");
            if (const ObjectTemplate* inner = Nested(value["template"], pointer);
                inner && !inner->Data().nodes.empty()) {
                innerId = inner->Id();
                // Taken before the copy, because the copied root lands at the current end of the
                // list.
                index = static_cast<int>(data.nodes.size());
                Copy(inner->Data(), parent);
            }
        }
        // Also reached when the nested template could not be used: a plain node takes its place,
        // so the properties, components and children written here are still read and checked.
        if (index < 0) index = AddNode(parent, isRoot);

        // Properties written beside "template" replace those copied from the nested root; a copied
        // root otherwise keeps its own name, layer and pose. The node's own components are
        // appended after the inherited ones.
        ReadProperties(value, index, pointer);
        ForEachItem(value, "components", "components", pointer, [&](json& item) {
            if (auto component = ReadComponent(item, pointer))
                data.nodes[static_cast<size_t>(index)].components.push_back(std::move(*component));
        });
        // Applied before the children are added, so override paths find only objects of the nested
        // template. Skipped when nothing was copied, since each path would then fail for a cause
        // already reported.
        if (const auto overrides = value.find("overrides"); nested && overrides != value.end() && !innerId.empty()) {
            Segment segment(pointer, "overrides");
            ApplyOverrides(*overrides, index, innerId, pointer);
        }
        // `index` stays valid while the recursion adds nodes; a reference to the node might not.
        ForEachItem(value, "children", "scene objects", pointer,
                    [&](json& item) { ExpandNode(item, index, pointer, false, depth + 1); });
    }

    // Calls `each` on every item of the array under `key`, with `pointer` at the item; a value
    // there that is not an array is reported as not being an array of `what`.
    template <class Each>
    void ForEachItem(json& object, const char* key, const char* what, std::string& pointer, Each each) {
        // A missing key is no error. Items are passed by reference, so `each` may move values out
        // of them.
        const auto array = object.find(key);
        if (array == object.end()) return;
        Segment segment(pointer, key);
        if (!array->is_array()) {
            checker.Error(pointer, std::string("expected an array of ") + what + ", got " + detail::Describe(*array));
            return;
        }
        for (size_t i = 0; i < array->size(); ++i) {
            Segment item(pointer, i);
            each((*array)[i]);
        }
    }

    // The template a nested node names, built first; null (reported) when there is none.
    const ObjectTemplate* Nested(json& value, std::string& pointer) {
        if (!value.is_string()) {
            checker.Error(pointer, "expected a template id (\"@cars/base\"), got " + detail::Describe(value));
            return nullptr;
        }
        std::string error;
        const auto innerId = IdOf(value.get_ref<const std::string&>(), error);
        if (!innerId) {
            checker.Error(pointer, error);
            return nullptr;
        }
        // The id is well formed but names no template. ResolveTemplate is called only for its
        // explanation, with a field that asks for no particular type; an empty error means the
        // cause has been reported already.
        const auto it = loader.entries.templates.find(*innerId);
        if (it == loader.entries.templates.end()) {
            TemplateFieldRef any;
            loader.ResolveTemplate(value.get_ref<const std::string&>(), any, error);
            if (!error.empty()) checker.Error(pointer, error);
            return nullptr;
        }
        // Building means that this template is waiting further up the call stack for the current
        // one. The message starts at its entry in the stack: with a, b and c open and c naming b,
        // it reads "@b -> @c -> @b".
        if (it->second.state == TemplateEntry::State::Building) {
            std::string cycle;
            for (auto open = std::find(loader.building.begin(), loader.building.end(), it->first);
                 open != loader.building.end(); ++open)
                cycle += "@" + *open + " -> ";
            checker.Error(pointer, "template cycle: " + cycle + "@" + it->first);
            return nullptr;
        }
        // Nested templates are built on demand, so their nodes are complete and checked before
        // they are copied. One that is already built is reused as it is.
        if (it->second.state == TemplateEntry::State::Waiting) loader.BuildTemplate(it->first, it->second);
        return it->second.source.get();
    }

    // Appends a copy of a built template's nodes; its root goes under `parent`. Only where they
    // sit changes: their parents and the scopes their values' references start from.
    void Copy(const detail::TemplateData& inner, int parent) {
        // Inner indices move up by the number of nodes already present: with 4 nodes, an inner
        // parent of 0 becomes 4, while the inner root's -1 becomes `parent`. The cycle check in
        // Nested keeps `inner` from being the list that grows here.
        const int base = static_cast<int>(data.nodes.size());
        for (const NodeDesc& source : inner.nodes) {
            NodeDesc& node = data.nodes.emplace_back(source);
            node.parent = source.parent < 0 ? parent : source.parent + base;
            // Resolved references keep their indices within the inner template; only the scope
            // they count from moves. Scopes add up over several levels: a value copied at base 4
            // and then, with its template, at base 10 ends with scope 14.
            for (ComponentDesc& component : node.components)
                for (FieldValue& field : component.fields) field.scope += base;
        }
    }

    // name, tag, layer, active, position, rotation, scale — each only when written.
    void ReadProperties(json& value, int index, std::string& pointer) {
        // The checker wants a list for references, but none of these properties can hold one, so
        // it is thrown away.
        std::vector<detail::ResolvedRef> none;
        auto read = [&](const char* key, const FieldRef& field) {
            const auto it = value.find(key);
            if (it == value.end()) return;
            Segment segment(pointer, key);
            checker.Check(field, *it, pointer, none);
        };
        // Written directly into the node, for fresh nodes, copied roots and override targets
        // alike; a key that is absent leaves the present value. The reference holds because
        // nothing below adds nodes.
        NodeDesc& node = data.nodes[static_cast<size_t>(index)];
        read("name", FieldRef(&node.name));
        read("tag", FieldRef(&node.tag));
        read("active", FieldRef(&node.active));
        read("position", FieldRef(&node.position));
        read("rotation", FieldRef(&node.rotation));
        // One number scales evenly: 2 gives (2, 2, 2). An array goes through the usual vector
        // check.
        if (const auto it = value.find("scale"); it != value.end()) {
            Segment segment(pointer, "scale");
            if (it->is_number())
                node.scale = glm::vec3(static_cast<float>(it->get<double>()));
            else if (it->is_array())
                checker.Check(FieldRef(&node.scale), *it, pointer, none);
            else
                checker.Error(pointer, "expected [x, y, z] (3 numbers) or one number, got " + detail::Describe(*it));
        }
        // Accepts a name or an integer, so "UI" and 5 mean the same. Names must match exactly, and
        // a number such as 5.0 is refused because it is not an integer. The range is tested as
        // int64_t, so a large number cannot wrap into 0 to 31 before the test. On a problem the
        // node keeps the layer it had.
        if (const auto it = value.find("layer"); it != value.end()) {
            Segment segment(pointer, "layer");
            if (it->is_string()) {
                const std::string& name = it->get_ref<const std::string&>();
                if (const auto layer = LayerFromName(name)) {
                    node.layer = *layer;
                } else {
                    std::vector<std::string> names;
                    for (const LayerName& entry : LayerNames) names.emplace_back(entry.name);
                    checker.Error(pointer, "unknown layer \"" + name + "\"" + detail::Suggestion(name, names) +
                                               "; one of: " + LayerChoices());
                }
            } else if (it->is_number_integer() && it->get<int64_t>() >= 0 && it->get<int64_t>() <= 31) {
                node.layer = it->get<int>();
            } else {
                checker.Error(pointer, "expected a layer: " + LayerChoices() + ", got " + detail::Describe(*it));
            }
        }
    }

    // Returns nothing, after reporting, when the component cannot be identified; the caller then
    // leaves it out. Field values are only collected here and are checked once the whole tree
    // exists.
    std::optional<ComponentDesc> ReadComponent(json& value, std::string& pointer) {
        if (!value.is_object()) {
            checker.Error(pointer,
                          "expected a component ({\"type\": \"Name\", ...its fields}), got " + detail::Describe(value));
            return std::nullopt;
        }
        const auto type = value.find("type");
        if (type == value.end()) {
            checker.Error(pointer, "a component needs \"type\": its type name");
            return std::nullopt;
        }
        const ComponentRegistry::Factory* factory = nullptr;
        {
            // Ends with this block, so that `pointer` names the component again when it is stored
            // below.
            Segment typeSegment(pointer, "type");
            if (!type->is_string()) {
                checker.Error(pointer, "expected a component type name, got " + detail::Describe(*type));
                return std::nullopt;
            }
            const std::string& name = type->get_ref<const std::string&>();
            factory = loader.library.componentTypes.FindFactory(name);
            if (!factory) {
                checker.Error(pointer, "unknown component type \"" + name + "\"" +
                                           detail::Suggestion(name, loader.library.componentTypes.Names()));
                return std::nullopt;
            }
        }
        const std::string& name = type->get_ref<const std::string&>();

        ComponentDesc component;
        component.type = name;
        component.factory = *factory;
        // Checking happens after the walk has left this place, so the component carries its own
        // location. It keeps it when copied into another template, and messages still lead to
        // where it was written.
        component.file = file;
        component.pointer = pointer;
        ReadFieldValues(value, component, pointer, {"type"});
        return component;
    }

    // The field values of one component object (every key but `skip`; "enabled" is the flag).
    void ReadFieldValues(json& object, ComponentDesc& component, std::string& pointer,
                         std::initializer_list<std::string_view> skip) {
        for (auto& item : object.items()) {
            // Named, not structured bindings: the lambda below captures the key (libc++ 14).
            const std::string& key = item.key();
            json& value = item.value();
            // Components in "components" skip "type", which has been read already. Overrides skip
            // nothing, so there "type" would count as a field name.
            if (Contains(skip, key)) continue;
            Segment segment(pointer, key);
            // The flag belongs to the description and not to the reflected fields, so it is
            // checked at once instead of being stored as a value.
            if (key == "enabled") {
                std::vector<detail::ResolvedRef> none;
                checker.Check(FieldRef(&component.enabled), value, pointer, none);
                continue;
            }
            FieldValue field;
            field.name = key;
            // Leaves null in the document; the key stays, so the loop over the items is not
            // disturbed.
            field.value = std::move(value);
            field.file = file;
            field.pointer = pointer;
            // Keeps one value per name. Replacing the whole FieldValue also drops the references,
            // scope and location of the nested template's value, so the new one is checked as a
            // value of this template.
            const auto same = std::find_if(component.fields.begin(), component.fields.end(),
                                           [&](const FieldValue& f) { return f.name == key; });
            if (same != component.fields.end())
                *same = std::move(field);  // an override replaces the value
            else
                component.fields.push_back(std::move(field));
        }
    }

    // `nested` is the index of the copied root. The first pass validates entries and finds their
    // targets, the second changes them.
    void ApplyOverrides(json& overrides, int nested, const std::string& innerId, std::string& pointer) {
        if (!overrides.is_array()) {
            checker.Error(pointer, "expected an array of overrides ({\"path\": \"Visuals\", ...}), got " +
                                       detail::Describe(overrides));
            return;
        }
        const std::string where = "@" + innerId;
        // Paths name objects as the nested template does: all are found before any override
        // renames anything.
        std::vector<int> targets(overrides.size(), -1);
        for (size_t i = 0; i < overrides.size(); ++i) {
            Segment item(pointer, i);
            json& entry = overrides[i];
            if (!entry.is_object()) {
                checker.Error(pointer,
                              "expected an override ({\"path\": \"Visuals\", ...}), got " + detail::Describe(entry));
                continue;
            }
            // An unknown key does not disqualify the override; its other keys still apply.
            for (const auto& [key, value] : entry.items()) {
                if (Contains(OverrideKeys, key)) continue;
                Segment segment(pointer, key);
                checker.Error(pointer, "unknown key \"" + key + "\" of an override" +
                                           detail::Suggestion(key, Strings(OverrideKeys)));
            }
            const auto path = entry.find("path");
            if (path == entry.end()) {
                checker.Error(pointer,
                              "an override needs \"path\": the object inside " + where + " (\".\" for its root)");
                continue;
            }
            Segment segment(pointer, "path");
            if (!path->is_string()) {
                checker.Error(pointer, "expected a path inside " + where + " (\".\" for its root), got " +
                                           detail::Describe(*path));
                continue;
            }
            std::string error;
            // A failed search leaves -1, which makes the second pass skip the entry.
            targets[i] = FindNode(nested, path->get_ref<const std::string&>(), where, error);
            if (targets[i] < 0) checker.Error(pointer, error);
        }
        // Overrides apply in written order, so when two set the same property or field of one
        // object, the later one wins.
        for (size_t i = 0; i < overrides.size(); ++i) {
            const int target = targets[i];
            if (target < 0) continue;
            Segment item(pointer, i);
            json& entry = overrides[i];
            // A target was found, so "path" is known to be present and a string.
            const std::string& path = entry["path"].get_ref<const std::string&>();
            ReadProperties(entry, target, pointer);
            const auto components = entry.find("components");
            if (components == entry.end()) continue;
            Segment segment(pointer, "components");
            if (!components->is_object()) {
                checker.Error(pointer, "expected an object: component type → its field values, got " +
                                           detail::Describe(*components));
                continue;
            }
            for (auto& item : components->items()) {
                const std::string& type = item.key();  // captured below: not a structured binding
                json& fields = item.value();
                Segment typeSegment(pointer, type);
                auto& present = data.nodes[static_cast<size_t>(target)].components;
                // The values go to the first component of that type. An override never adds a
                // component, so a type that is not present is an error, with suggestions from the
                // types this object has.
                const auto component = std::find_if(present.begin(), present.end(),
                                                    [&](const ComponentDesc& c) { return c.type == type; });
                if (component == present.end()) {
                    std::vector<std::string> types;
                    for (const ComponentDesc& c : present) types.push_back(c.type);
                    checker.Error(pointer, Quoted(path) + " in " + where + " has no " + type + " component" +
                                               detail::Suggestion(type, types));
                    continue;
                }
                if (!fields.is_object()) {
                    checker.Error(pointer, "expected an object of field values, got " + detail::Describe(fields));
                    continue;
                }
                ReadFieldValues(fields, *component, pointer, {});
            }
        }
    }

    // The node at `path` below `start` ("." or "": start itself); -1 with an error when the
    // path leads nowhere or through two objects of the same name.
    int FindNode(int start, std::string_view path, const std::string& where, std::string& error) const {
        // Both spellings of the root end here. Otherwise the path is followed one name at a time,
        // with exact matches among direct children only.
        if (path.empty() || path == ".") return start;
        int current = start;
        std::string_view rest = path;
        size_t walked = 0;
        while (true) {
            const size_t slash = rest.find('/');
            const std::string_view name = rest.substr(0, slash);
            int found = -1;
            int count = 0;
            // Children come after their parent in the list, so the search can start behind it. It
            // has to run to the end, because a child's subtree lies between it and the next child
            // and because duplicates must be counted.
            for (size_t i = static_cast<size_t>(current) + 1; i < data.nodes.size(); ++i) {
                if (data.nodes[i].parent == current && data.nodes[i].name == name) {
                    if (found < 0) found = static_cast<int>(i);
                    ++count;
                }
            }
            if (count == 0) {
                error = "no object \"" + std::string(path) + "\" in " + where;
                return -1;
            }
            // Choosing one of several equal names would make the reference depend on their order,
            // so it is refused. `walked` includes the slash after the parent: for "Body/Wheel"
            // with two wheels it is 5, and cutting at 4 names the parent "Body".
            if (count > 1) {
                error = "the path \"" + std::string(path) + "\" is ambiguous: " + std::to_string(count) +
                        " objects named \"" + std::string(name) + "\" under " +
                        (walked == 0 ? std::string("the root") : "\"" + std::string(path.substr(0, walked - 1)) + "\"");
                return -1;
            }
            current = found;
            if (slash == std::string_view::npos) return current;
            // Moves past the name and its slash, so `rest` starts at the next name. After a
            // trailing slash that name is empty and is looked up like any other.
            walked += slash + 1;
            rest = rest.substr(slash + 1);
        }
    }

    const std::string& id;
    TemplateEntry& entry;
    detail::TemplateData& data;
    detail::FieldChecker checker;
};

// The state and the `building` stack change together, since Nested reads both to detect and
// describe a cycle. The template counts as built even when problems were reported, so it is not
// built again and its errors are not repeated.
void ContentLoader::BuildTemplate(const std::string& id, TemplateEntry& entry) {
    entry.state = TemplateEntry::State::Building;
    building.push_back(id);
    TemplateBuild(*this, id, entry).Run();
    building.pop_back();
    entry.state = TemplateEntry::State::Built;
}

}  // namespace engine

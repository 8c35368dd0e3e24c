/*
 * Turns authored JSON into typed field values in two stages. FieldChecker::Check walks a field and
 * its JSON together, reports mistakes by pointer, sets the field and rewrites the JSON into a
 * checked form, in which enums are numbers, colours and rotations are four numbers, and references
 * are indices into a list of ResolvedRef. Apply later reads that form back into another object
 * without testing it again, so it must be given only values that Check has been through, along
 * with the refs filled beside them. CheckComponentFields runs the first stage on a component's
 * prototype and ApplyFields runs the second on a component. Null in the checked form stands for a
 * dropped value or an authored "none".
 */
#include "engine/content/FieldReader.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/content/JsonWalk.h"
#include "engine/content/ObjectTemplate.h"
#include "engine/core/Transform.h"

namespace engine::detail {
namespace {

using nlohmann::json;



// The two failures are kept apart because they are worded differently: 2.5 is not an integer,
// while 300 for a byte is an integer outside its range.
enum class IntegerRead { Ok, NotInteger, OutOfRange };

// Reads an integer within [min, max], both ends included. `out` may have been written even when
// the result is OutOfRange, so it means something only after Ok.
IntegerRead ReadInteger(const json& value, int64_t min, int64_t max, int64_t& out) {
    // Unsigned has to be tested first, because is_number_integer is true for unsigned values too.
    // Read there as int64_t, 18446744073709551615 would turn into -1 and could pass the range
    // test.
    if (value.is_number_unsigned()) {
        const uint64_t raw = value.get<uint64_t>();
        // The comparison with the int64_t maximum is made unsigned, before the cast, so the cast
        // that follows cannot change the value.
        if (raw > static_cast<uint64_t>(std::numeric_limits<int64_t>::max()) || static_cast<int64_t>(raw) > max)
            return IntegerRead::OutOfRange;
        out = static_cast<int64_t>(raw);
        return static_cast<int64_t>(raw) < min ? IntegerRead::OutOfRange : IntegerRead::Ok;
    }
    if (value.is_number_integer()) {
        out = value.get<int64_t>();
        return out < min || out > max ? IntegerRead::OutOfRange : IntegerRead::Ok;
    }
    if (value.is_number_float()) {  // 2.0 is an integer too
        const double raw = value.get<double>();
        if (std::trunc(raw) != raw) return IntegerRead::NotInteger;
        // The range test in double: 2^63 is exact, and every in-range integer below it converts.
        if (raw < static_cast<double>(min) || raw >= 9223372036854775808.0 || raw > static_cast<double>(max))
            return IntegerRead::OutOfRange;
        // The cast cannot overflow here. With max at the int64_t limit, its conversion to double
        // rounds up to 2^63, so the test against max alone would let 2^63 through; the separate >=
        // test stops it.
        out = static_cast<int64_t>(raw);
        return IntegerRead::Ok;
    }
    return IntegerRead::NotInteger;
}

// Once this holds, F can be called on each of the `count` elements. The length must match exactly;
// extra numbers are not ignored.
bool IsNumberArray(const json& value, size_t count) {
    if (!value.is_array() || value.size() != count) return false;
    return std::all_of(value.begin(), value.end(), [](const json& v) { return v.is_number(); });
}

// Reading as double accepts JSON integers and floats alike, so 1 and 1.0 give the same result.
float F(const json& value) { return static_cast<float>(value.get<double>()); }

// Gives 0 to 15, or -1 for a character that is not a hex digit.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// "#RRGGBB" or "#RRGGBBAA" → bytes.
bool ParseHexColor(std::string_view text, std::array<int, 4>& bytes) {
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return false;
    // Alpha starts at 255, so the six-digit form is opaque.
    bytes = {0, 0, 0, 255};
    // Each step reads two digits. Length 7 gives three steps and length 9 gives four, so the index
    // never passes the end. "#FF8000" gives 255, 128, 0 and keeps the alpha of 255.
    for (size_t i = 0; i * 2 + 1 < text.size(); ++i) {
        const int high = HexDigit(text[1 + i * 2]);
        const int low = HexDigit(text[2 + i * 2]);
        if (high < 0 || low < 0) return false;
        bytes[i] = high * 16 + low;
    }
    return true;
}

// Joins the names in the order the enum lists them, for use in error messages.
std::string MemberList(std::span<const EnumMember> members) {
    std::string list;
    for (const EnumMember& member : members) {
        if (!list.empty()) list += ", ";
        list += member.name;
    }
    return list;
}

// Levenshtein distance ignoring case: the fewest single-character insertions, removals and
// replacements that turn a into b. One row of the table is kept and overwritten. Two swapped
// letters count as two changes, so "lenght" and "length" are 2 apart.
size_t EditDistance(std::string_view a, std::string_view b) {
    std::vector<size_t> row(b.size() + 1);
    // Row for an empty a: reaching the first j characters of b takes j insertions.
    for (size_t j = 0; j <= b.size(); ++j) row[j] = j;
    for (size_t i = 1; i <= a.size(); ++i) {
        // `diagonal` carries the previous row's value at j - 1, which has been overwritten by the
        // time it is needed.
        size_t diagonal = row[0];
        row[0] = i;
        for (size_t j = 1; j <= b.size(); ++j) {
            const size_t above = row[j];
            const bool same = std::tolower(static_cast<unsigned char>(a[i - 1])) ==
                              std::tolower(static_cast<unsigned char>(b[j - 1]));
            // The cheapest of removing a character of a, inserting one of b, or pairing the two,
            // which is free when they match. row[j] on the right is still the previous row's
            // value, while row[j - 1] is already this row's.
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (same ? 0 : 1)});
            diagonal = above;
        }
    }
    return row[b.size()];
}

// Check asks for 2, 3 or 4 only, so the default case stands for 4.
const char* VectorShape(size_t count) {
    switch (count) {
        case 2: return "[x, y]";
        case 3: return "[x, y, z]";
        default: return "[x, y, z, w]";
    }
}

}  // namespace

// Gives a value as short single-line text for an error message. Invalid UTF-8 is replaced, because
// dump would otherwise throw while an error is being reported.
std::string Describe(const json& value) {
    std::string text = value.dump(-1, ' ', false, json::error_handler_t::replace);
    // 37 bytes plus the three dots keep the text within 40.
    if (text.size() > 40) text = text.substr(0, 37) + "...";
    return text;
}

// Returns text to append to a message, or an empty string when no candidate is close enough, so
// callers can add it without a test.
std::string Suggestion(std::string_view word, const std::vector<std::string>& candidates) {
    const std::string* best = nullptr;
    // Starts one above the largest distance allowed, because the test below is strict. A word of
    // up to 8 letters may differ by 2, one of 12 letters by 4. Between equally close candidates
    // the first one stays.
    size_t bestDistance = std::max<size_t>(2, word.size() / 3) + 1;
    for (const std::string& candidate : candidates) {
        const size_t distance = EditDistance(word, candidate);
        if (distance < bestDistance) {
            bestDistance = distance;
            best = &candidate;
        }
    }
    return best ? " (did you mean \"" + *best + "\"?)" : std::string();
}

// Errors are collected, not thrown, so checking goes on and one pass can report several mistakes.
void FieldChecker::Error(const std::string& pointer, std::string message) {
    errors.push_back({file, pointer, std::move(message)});
}

// Checks one value and sets the field from it. On success value holds the checked form that Apply
// expects; on failure it is null and, for a single value, the field is untouched. Records and
// lists call back into this method, so a bad element is dropped without losing its neighbours.
// Targets are added to refs as they are resolved.
void FieldChecker::Check(const FieldRef& field, json& value, std::string& pointer, std::vector<ResolvedRef>& refs) {
    // Reports a wrong kind and drops the value, so the field keeps its default.
    auto wrong = [&](const std::string& expected) {
        // The message has to be built before value is overwritten, since it quotes what was
        // authored.
        Error(pointer, "expected " + expected + ", got " + Describe(value));
        value = nullptr;
    };
    auto integer = [&](int64_t min, int64_t max, int64_t& out) {
        switch (ReadInteger(value, min, max, out)) {
            // Storing the integer read back makes 2.0 into 2, so the checked form holds a true
            // integer. Its range has been tested here, which is why Apply can narrow it without a
            // test.
            case IntegerRead::Ok: value = out; return true;
            case IntegerRead::NotInteger: wrong("an integer"); return false;
            case IntegerRead::OutOfRange:
                Error(pointer, "expected an integer from " + std::to_string(min) + " to " + std::to_string(max) +
                                   ", got " + Describe(value));
                value = nullptr;
                return false;
        }
        return false;
    };
    auto vector = [&](float* target, size_t count) {
        if (!IsNumberArray(value, count))
            return wrong(std::string(VectorShape(count)) + " (" + std::to_string(count) + " numbers)");
        // Fills `count` floats in a row starting at x, relying on glm keeping a vector's
        // components next to each other. The JSON stays as authored, as Apply reads the same array
        // form.
        for (size_t i = 0; i < count; ++i) target[i] = F(value[i]);
    };

    std::visit(
        Overloaded{
            [&](bool* target) {
                // `wrong` returns nothing, so returning its call reports the value, drops it and
                // leaves the field alone in one statement.
                if (!value.is_boolean()) return wrong("true or false");
                *target = value.get<bool>();
            },
            [&](int32_t* target) {
                int64_t raw = 0;
                if (integer(std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max(), raw))
                    *target = static_cast<int32_t>(raw);
            },
            [&](uint32_t* target) {
                int64_t raw = 0;
                // The int64_t in between holds the whole uint32_t range and negative numbers as
                // well, so -1 is reported as out of range instead of wrapping to 4294967295.
                if (integer(0, std::numeric_limits<uint32_t>::max(), raw)) *target = static_cast<uint32_t>(raw);
            },
            [&](int64_t* target) {
                int64_t raw = 0;
                if (integer(std::numeric_limits<int64_t>::min(), std::numeric_limits<int64_t>::max(), raw))
                    *target = raw;
            },
            [&](float* target) {
                if (!value.is_number()) return wrong("a number");
                const double raw = value.get<double>();
                // Tested as a double, before narrowing: 1e39 is a valid double but lies beyond the
                // largest float, about 3.4e38.
                if (std::abs(raw) > std::numeric_limits<float>::max()) {
                    Error(pointer, "the number " + Describe(value) + " is too large for a float");
                    value = nullptr;
                    return;
                }
                *target = static_cast<float>(raw);
            },
            [&](std::string* target) {
                if (!value.is_string()) return wrong("a string");
                *target = value.get<std::string>();
            },
            [&](glm::vec2* target) { vector(&target->x, 2); },
            [&](glm::vec3* target) { vector(&target->x, 3); },
            [&](glm::vec4* target) { vector(&target->x, 4); },
            [&](glm::quat* target) {
                if (!IsNumberArray(value, 3)) return wrong("Euler angles in degrees [x, y, z]");
                *target = Transform::Euler({F(value[0]), F(value[1]), F(value[2])});
                // Stored as w, x, y, z, the order in which Apply hands them to the glm::quat
                // constructor. The checked form has four numbers where the authored one has three,
                // so it would fail this check if it came through a second time.
                value = json::array({target->w, target->x, target->y, target->z});
            },
            [&](Color* target) {
                std::array<int, 4> bytes{};
                // The text form is tried first, then the array forms. "#FF0000" and [1, 0, 0] both
                // end up as [1, 0, 0, 1], since a missing alpha counts as opaque in either form.
                if (value.is_string() && ParseHexColor(value.get_ref<const std::string&>(), bytes)) {
                    *target = {bytes[0] / 255.0f, bytes[1] / 255.0f, bytes[2] / 255.0f, bytes[3] / 255.0f};
                } else if (IsNumberArray(value, 3) || IsNumberArray(value, 4)) {
                    *target = {F(value[0]), F(value[1]), F(value[2]), value.size() == 4 ? F(value[3]) : 1.0f};
                } else {
                    return wrong("a colour: [r, g, b] or [r, g, b, a] (0 to 1), or \"#RRGGBB\" or \"#RRGGBBAA\"");
                }
                // Written from the target, so Apply always finds four numbers, however the colour
                // was authored.
                value = json::array({target->r, target->g, target->b, target->a});
            },
            [&](Color32* target) {
                std::array<int, 4> bytes{0, 0, 0, 255};
                bool ok = value.is_string() && ParseHexColor(value.get_ref<const std::string&>(), bytes);
                if (!ok && value.is_array() && (value.size() == 3 || value.size() == 4)) {
                    ok = true;
                    for (size_t i = 0; i < value.size(); ++i) {
                        int64_t raw = 0;
                        // After the first bad channel no more are read, and the zero left in their
                        // place is never used because the whole colour is refused. A three-element
                        // array doesn't touch bytes[3], so [255, 128, 0] becomes [255, 128, 0,
                        // 255].
                        ok = ok && ReadInteger(value[i], 0, 255, raw) == IntegerRead::Ok;
                        bytes[i] = static_cast<int>(raw);
                    }
                }
                if (!ok)
                    return wrong(
                        "a colour: [r, g, b] or [r, g, b, a] (integers 0 to 255), or \"#RRGGBB\" or \"#RRGGBBAA\"");
                *target = {static_cast<uint8_t>(bytes[0]), static_cast<uint8_t>(bytes[1]),
                           static_cast<uint8_t>(bytes[2]), static_cast<uint8_t>(bytes[3])};
                value = json::array({bytes[0], bytes[1], bytes[2], bytes[3]});
            },
            [&](const EnumFieldRef& ref) {
                // A name has to match exactly, case included. One that differs only in case is
                // refused, but has distance 0 in Suggestion and so is offered as the correction.
                if (value.is_string()) {
                    const auto& name = value.get_ref<const std::string&>();
                    for (const EnumMember& member : ref.members) {
                        if (member.name == name) {
                            ref.set(member.value);
                            // The number replaces the name, so Apply needs no search through the
                            // members.
                            value = member.value;
                            return;
                        }
                    }
                    std::vector<std::string> names;
                    for (const EnumMember& member : ref.members) names.emplace_back(member.name);
                    Error(pointer, "unknown " + std::string(ref.typeName) + " \"" + name + "\"" +
                                       Suggestion(name, names) + "; one of: " + MemberList(ref.members));
                    value = nullptr;
                    return;
                }
                // A plain integer is accepted anywhere from ref.min to ref.max, whether or not a
                // member has that value.
                int64_t raw = 0;
                if (!value.is_number() || ReadInteger(value, ref.min, ref.max, raw) != IntegerRead::Ok)
                    return wrong("a " + std::string(ref.typeName) + " (" + MemberList(ref.members) +
                                 ", or an integer)");
                ref.set(raw);
                value = raw;
            },
            [&](const ObjectFieldRef& ref) {
                // An authored null is a valid "none". It stays null in the checked form, where
                // Apply reads it as an order to clear the reference.
                if (value.is_null()) return void(ref.set(nullptr));
                if (!value.is_string())
                    return wrong("a path to " + std::string(ref.wantsComponent ? "a component's object" : "an object") +
                                 " in the template (\"Visuals/Anchor\", \".\" for the root) or null");
                std::string error;
                const auto resolved = resolver.ResolveObject(value.get_ref<const std::string&>(), ref, error);
                if (!resolved) {
                    // ResolveObject can fail without a message. The value is dropped either way,
                    // but only a message that was given is reported.
                    if (!error.empty()) Error(pointer, error);
                    value = nullptr;
                    return;
                }
                refs.push_back(*resolved);
                // The path is replaced by the position of its entry in refs: the third entry gives
                // 2. The number means nothing without this same refs list, so the two have to be
                // stored and applied together.
                value = refs.size() - 1;
            },
            [&](const AssetFieldRef& ref) {
                if (value.is_null()) return void(ref.set(nullptr));
                if (!value.is_string() && !value.is_object())
                    return wrong(
                        "a " + std::string(ref.typeName) +
                        " asset: its id (\"@sets/basic\"), an inline asset ({\"asset\": \"Type\", ...}) or null");
                std::string error;
                // Words for the mismatch message below: an id is quoted as written, while an
                // inline asset is only referred to.
                const std::string written = value.is_string() ? Describe(value) : "the inline asset";
                DataAsset* asset = resolver.ResolveAsset(value, pointer, error);
                if (!asset) {
                    if (!error.empty()) Error(pointer, error);
                    value = nullptr;
                    return;
                }
                // set refuses an asset of the wrong type by returning false. It is called before
                // the push, so a refused asset leaves no entry in refs.
                if (!ref.set(asset)) {
                    Error(pointer, "expected a " + std::string(ref.typeName) + " asset, " + written + " is a " +
                                       asset->TypeName());
                    value = nullptr;
                    return;
                }
                refs.push_back(ResolvedRef{.asset = asset});
                value = refs.size() - 1;
            },
            [&](const TemplateFieldRef& ref) {
                if (value.is_null()) return ref.set(nullptr);
                if (!value.is_string()) return wrong("a template id (\"@chunks/ramp\") or null");
                std::string error;
                const ObjectTemplate* source =
                    resolver.ResolveTemplate(value.get_ref<const std::string&>(), ref, error);
                if (!source) {
                    if (!error.empty()) Error(pointer, error);
                    value = nullptr;
                    return;
                }
                // No result is tested here, unlike with assets: ResolveTemplate receives the field
                // itself, and a template it returns is taken as it is.
                ref.set(source);
                refs.push_back(ResolvedRef{.objectTemplate = source});
                value = refs.size() - 1;
            },
            [&](const RecordFieldRef& ref) { CheckFields(ref.reflect, ref.typeName, value, pointer, refs); },
            [&](const EventFieldRef& ref) { CheckEvent(ref, value, pointer, refs); },
            [&](const std::shared_ptr<ListFieldRef>& list) {
                if (!value.is_array()) {
                    // A fixedSize of 0 means the list may have any length.
                    return wrong(list->fixedSize ? "an array of " + std::to_string(list->fixedSize) + " elements"
                                                 : std::string("an array"));
                }
                if (list->fixedSize && value.size() != list->fixedSize) {
                    Error(pointer, "expected an array of " + std::to_string(list->fixedSize) + " elements, got " +
                                       std::to_string(value.size()));
                    // Extra elements are cut off so that the loop below cannot ask for one past
                    // the end. With a fixed size of 4, six values become four, and two stay two,
                    // leaving the last two elements at their defaults.
                    value.get_ref<json::array_t&>().resize(std::min(value.size(), list->fixedSize));
                }
                // The list has to have its new size before element(i) is called for the positions
                // it adds. Lists that cannot change size have no resize function.
                if (list->resize) list->resize(value.size());
                for (size_t i = 0; i < value.size(); ++i) {
                    Segment segment(pointer, i);
                    // A bad element becomes null in place, so the ones after it keep their
                    // positions.
                    Check(list->element(i), value[i], pointer, refs);
                }
            },
        },
        field);
}

// Checks the fields of one object. It walks the fields the type reflects, not the JSON keys, so a
// field with no key is left at its default without an error. Keys in `reserved` belong to the
// caller and are neither reported nor removed.
void FieldChecker::CheckFields(const std::function<void(Reflector&)>& reflect, std::string_view typeName, json& object,
                               std::string& pointer, std::vector<ResolvedRef>& refs,
                               std::initializer_list<std::string_view> reserved) {
    if (!object.is_object()) {
        Error(pointer, "expected an object with the fields of " + std::string(typeName) + ", got " + Describe(object));
        object = nullptr;
        return;
    }
    struct Visitor final : Reflector {
        FieldChecker* checker;
        json* object;
        std::string* pointer;
        std::vector<ResolvedRef>* refs;
        std::vector<std::string> names;
        void Visit(std::string_view name, const FieldRef& field, const FieldInfo&) override {
            // Recorded even when the object lacks the key, because the list serves both to spot
            // unknown keys and to suggest the right name for them.
            names.emplace_back(name);
            const auto it = object->find(name);
            if (it == object->end()) return;
            Segment segment(*pointer, name);
            checker->Check(field, *it, *pointer, *refs);
        }
    } visitor;
    visitor.checker = this;
    visitor.object = &object;
    visitor.pointer = &pointer;
    visitor.refs = &refs;
    reflect(visitor);

    // Unknown keys are noted first and erased after the loop, as erasing during the iteration
    // would invalidate its iterators.
    std::vector<std::string> unknown;
    for (const auto& [key, value] : object.items()) {
        if (std::find(reserved.begin(), reserved.end(), key) != reserved.end()) continue;
        if (std::find(visitor.names.begin(), visitor.names.end(), key) != visitor.names.end()) continue;
        Segment segment(pointer, key);
        Error(pointer, "unknown field \"" + key + "\" of " + std::string(typeName) + Suggestion(key, visitor.names));
        unknown.push_back(key);
    }
    for (const std::string& key : unknown) object.erase(key);
}

// ---- applying ---------------------------------------------------------------------------

Object* ObjectInCopy(const ResolvedRef& resolved, const ApplyContext& context) {
    // Node indices in a ref count from the start of their own scope, so the scope's offset is
    // added: scope 5 and node 2 give node 7. A negative component means the object itself.
    // Otherwise components lie in one flat array: a componentBase of 9 and component 1 give entry
    // 10. context.objects has to be set, which both callers test first.
    const int node = context.scope + resolved.node;
    if (resolved.component < 0) return context.objects[node];
    return context.components[context.nodes[node].componentBase + resolved.component];
}

// Sets a field from its checked form. Nothing is validated here: authored JSON, such as an enum
// name or a hex colour, would make the JSON getters throw. Records and lists recurse with the same
// context, so their references index the same refs.
void Apply(const FieldRef& field, const json& value, const ApplyContext& context) {
    if (value.is_null()) {
        // A dropped value, or an authored "none": references are cleared, the rest keep their defaults.
        if (const auto* ref = std::get_if<ObjectFieldRef>(&field))
            ref->set(nullptr);
        else if (const auto* asset = std::get_if<AssetFieldRef>(&field))
            asset->set(nullptr);
        else if (const auto* source = std::get_if<TemplateFieldRef>(&field))
            source->set(nullptr);
        else if (const auto* event = std::get_if<EventFieldRef>(&field))
            event->event->MutableListeners().clear();
        return;
    }
    // Only to be called for reference fields, whose value is an index; it is a function so that
    // the other kinds don't try to read one.
    auto ref = [&]() -> const ResolvedRef& { return (*context.refs)[value.get<size_t>()]; };
    std::visit(Overloaded{
                   [&](bool* target) { *target = value.get<bool>(); },
                   [&](int32_t* target) { *target = static_cast<int32_t>(value.get<int64_t>()); },
                   [&](uint32_t* target) { *target = static_cast<uint32_t>(value.get<int64_t>()); },
                   [&](int64_t* target) { *target = value.get<int64_t>(); },
                   [&](float* target) { *target = F(value); },
                   [&](std::string* target) { *target = value.get_ref<const std::string&>(); },
                   [&](glm::vec2* target) {
                       *target = {F(value[0]), F(value[1])};
                   },
                   [&](glm::vec3* target) {
                       *target = {F(value[0]), F(value[1]), F(value[2])};
                   },
                   [&](glm::vec4* target) {
                       *target = {F(value[0]), F(value[1]), F(value[2]), F(value[3])};
                   },
                   [&](glm::quat* target) { *target = glm::quat(F(value[0]), F(value[1]), F(value[2]), F(value[3])); },
                   [&](Color* target) {
                       *target = {F(value[0]), F(value[1]), F(value[2]), F(value[3])};
                   },
                   [&](Color32* target) {
                       *target = {value[0].get<uint8_t>(), value[1].get<uint8_t>(), value[2].get<uint8_t>(),
                                  value[3].get<uint8_t>()};
                   },
                   [&](const EnumFieldRef& target) { target.set(value.get<int64_t>()); },
                   [&](const ObjectFieldRef& target) {
                       // Without a copy to look in there is nothing to point at, so the field is
                       // left as it is.
                       if (context.objects) target.set(ObjectInCopy(ref(), context));
                   },
                   [&](const AssetFieldRef& target) { target.set(ref().asset); },
                   [&](const TemplateFieldRef& target) { target.set(ref().objectTemplate); },
                   [&](const EventFieldRef& target) { ApplyEvent(target, value, context); },
                   [&](const RecordFieldRef& record) {
                       struct Visitor final : Reflector {
                           const json* object;
                           const ApplyContext* context;
                           void Visit(std::string_view name, const FieldRef& field, const FieldInfo&) override {
                               // A key is absent when it was not authored, and the field then
                               // keeps the value it has.
                               const auto it = object->find(name);
                               if (it != object->end()) Apply(field, *it, *context);
                           }
                       } visitor;
                       visitor.object = &value;
                       visitor.context = &context;
                       record.reflect(visitor);
                   },
                   [&](const std::shared_ptr<ListFieldRef>& list) {
                       if (list->resize) list->resize(value.size());
                       // A fixed-size list may have fewer values than elements. Two values for
                       // four elements set the first two and leave the others.
                       const size_t count = std::min(value.size(), list->size());
                       for (size_t i = 0; i < count; ++i) Apply(list->element(i), value[i], context);
                   },
               },
               field);
}

// Sets the authored fields of a component. The context is taken by value because refs and scope
// are replaced for each field before it is applied.
void ApplyFields(Component& component, const std::vector<FieldValue>& fields, ApplyContext context) {
    if (fields.empty()) return;
    struct Visitor final : Reflector {
        const std::vector<FieldValue>* fields;
        ApplyContext context;
        void Visit(std::string_view name, const FieldRef& field, const FieldInfo&) override {
            for (const FieldValue& value : *fields) {
                if (value.name != name) continue;
                // Each value comes with its own refs and scope, and its indices are right only
                // with those. Values of one component may differ in both, so nothing can be set
                // once for all of them.
                context.refs = &value.refs;
                context.scope = value.scope;
                Apply(field, value.value, context);
                return;
            }
        }
    } visitor;
    visitor.fields = &fields;
    visitor.context = context;
    component.Reflect(visitor);
}

// Brings the prototype's fields up to date and leaves component.fields ready for ApplyFields:
// checked, in the order the type reflects its fields, and without unknown names. The list may mix
// values still to be checked with ones already checked, and each kind takes its own path below.
void CheckComponentFields(ComponentDesc& component, FieldChecker& checker, const ApplyContext& context) {
    struct Visitor final : Reflector {
        ComponentDesc* component;
        FieldChecker* checker;
        ApplyContext context;
        std::vector<std::string> names;
        std::vector<FieldValue> ordered;
        void Visit(std::string_view name, const FieldRef& field, const FieldInfo&) override {
            names.emplace_back(name);
            for (FieldValue& value : component->fields) {
                // An empty name marks a value that an earlier field has already taken.
                if (value.name != name || value.name.empty()) continue;
                if (value.checked) {
                    // A checked value must not be checked again: a reference is now an index where
                    // Check expects a path, and a rotation has four numbers instead of three. It
                    // is applied with its own refs and scope instead.
                    ApplyContext own = context;
                    own.refs = &value.refs;
                    own.scope = value.scope;
                    Apply(field, value.value, own);
                } else {
                    checker->Check(field, value.value, value.pointer, value.refs);
                    value.checked = true;
                }
                // For a plain field, null without refs only means "keep the default", so it is not
                // stored. For an object, asset or template field, null is an explicit "none" and
                // has to be kept, or a copy would not be told to clear the reference.
                if (!value.value.is_null() || !value.refs.empty() || std::holds_alternative<ObjectFieldRef>(field) ||
                    std::holds_alternative<AssetFieldRef>(field) || std::holds_alternative<TemplateFieldRef>(field)) {
                    ordered.push_back(std::move(value));
                }
                // Needed even after the move above, which leaves the string in an unspecified
                // state. Without it the value could be matched again or be reported as unknown
                // below.
                value.name.clear();  // taken
                return;
            }
        }
    } visitor;
    visitor.component = &component;
    visitor.checker = &checker;
    visitor.context = context;
    component.prototype->Reflect(visitor);

    // Whatever still has a name was claimed by no field of the prototype.
    for (FieldValue& value : component.fields) {
        if (value.name.empty()) continue;
        // Only values of the file being checked can be unknown; copied ones were checked before.
        checker.Error(value.pointer, "unknown field \"" + value.name + "\" of " + component.type +
                                         Suggestion(value.name, visitor.names));
    }
    // Replacing the list also discards the unknown values just reported, so ApplyFields never
    // meets them.
    component.fields = std::move(visitor.ordered);
}

}  // namespace engine::detail

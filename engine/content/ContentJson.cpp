#include "engine/content/ContentJson.h"

#include "engine/content/ContentError.h"

namespace engine::detail {
namespace {

using nlohmann::json;

// Builds the document as nlohmann's own DOM reader does, checking keys and depth on the way.
// (nlohmann's callback parser would do the key check, but it rescans the parent container
// after every object it closes: quadratic time in an array's length.)
class ContentSax {
public:
    explicit ContentSax(ParsedContentJson& out) : out(out) {}

    bool null() { return Value(nullptr); }
    bool boolean(bool value) { return Value(value); }
    bool number_integer(json::number_integer_t value) { return Value(value); }
    bool number_unsigned(json::number_unsigned_t value) { return Value(value); }
    bool number_float(json::number_float_t value, const json::string_t&) { return Value(value); }
    bool string(json::string_t& value) { return Value(std::move(value)); }
    bool binary(json::binary_t& value) { return Value(std::move(value)); }

    bool start_object(std::size_t) { return Open(json::value_t::object); }
    bool start_array(std::size_t) { return Open(json::value_t::array); }
    bool end_object() { return Close(); }
    bool end_array() { return Close(); }

    bool key(json::string_t& key) {
        Frame& frame = frames.back();
        json::object_t& object = *frame.container->get_ptr<json::object_t*>();
        if (object.find(key) != object.end()) out.duplicates.emplace_back(PointerOfTop(), key);
        frame.key = key;
        slot = &object[std::move(key)];
        return true;
    }

    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& error) {
        // nlohmann's messages start with "[json.exception.parse_error.101] "; keep what follows.
        std::string what = error.what();
        if (const size_t bracket = what.find("] "); bracket != std::string::npos) what = what.substr(bracket + 2);
        out.error = what;
        return false;
    }

private:
    struct Frame {
        json* container;
        std::string key;  // objects: the key whose value is open or next
    };

    // Where the next value goes: the document, the end of the open array, or the slot of the
    // open object's last key.
    json* Place(json&& value) {
        if (frames.empty()) {
            out.document = std::move(value);
            return &out.document;
        }
        json& container = *frames.back().container;
        if (container.is_array()) {
            container.get_ptr<json::array_t*>()->push_back(std::move(value));
            return &container.get_ptr<json::array_t*>()->back();
        }
        *slot = std::move(value);
        return slot;
    }
    bool Value(json&& value) {
        Place(std::move(value));
        return true;
    }
    bool Open(json::value_t type) {
        if (frames.size() >= MaxNesting) {
            out.error = "arrays and objects nested more than " + std::to_string(MaxNesting) + " levels deep, at " +
                        Shortened(PointerOfTop());
            return false;
        }
        json* container = Place(json(type));
        frames.push_back({container, {}});
        return true;
    }
    bool Close() {
        frames.pop_back();
        return true;
    }

    // The JSON pointer of the innermost open container.
    std::string PointerOfTop() const {
        std::string pointer;
        for (size_t i = 0; i + 1 < frames.size(); ++i) {
            const json& container = *frames[i].container;
            if (container.is_array())
                pointer.append("/").append(std::to_string(container.size() - 1));  // the open one is the last
            else
                AppendPointer(pointer, frames[i].key);
        }
        return pointer;
    }
    static std::string Shortened(const std::string& pointer) {
        constexpr size_t Keep = 60;
        if (pointer.size() <= 2 * Keep) return pointer;
        return pointer.substr(0, Keep) + "..." + pointer.substr(pointer.size() - Keep);
    }

    ParsedContentJson& out;
    std::vector<Frame> frames;
    json* slot = nullptr;
};

}  // namespace

ParsedContentJson ParseContentJson(std::string_view text) {
    ParsedContentJson parsed;
    ContentSax sax(parsed);
    parsed.ok = json::sax_parse(text, &sax, json::input_format_t::json, /*strict=*/true, /*ignore_comments=*/true);
    if (!parsed.ok) parsed.document = nullptr;
    return parsed;
}

}  // namespace engine::detail

/*
 * Holds typed values in a map and mirrors the whole map to one JSON file. Construction loads that
 * file: each entry goes through Decode, and a single bad entry rejects them all. The setters
 * funnel into Set, which checks the text, updates the map and calls Save; the delete methods
 * change the map and call Save too. A load that fails to read the file or set it aside raises
 * saveBlocked, after which changes live in memory only and each Save merely logs.
 */
#include "engine/core/Preferences.h"

#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <limits>

#include <nlohmann/json.hpp>

#include "engine/core/DamagedFile.h"
#include "engine/core/FloatBits.h"
#include "engine/core/Log.h"
#include "engine/core/Text.h"

namespace engine {
namespace {

using nlohmann::json;

// Encode writes these names and Decode matches them, so changing one makes existing files that use
// it count as damaged.
constexpr std::string_view FloatType = "float";
constexpr std::string_view IntType = "int";
constexpr std::string_view TextType = "text";

// Plain == would treat 0.0 and -0.0 as equal and lose the sign.
bool SameBits(float a, float b) { return FloatBits(a) == FloatBits(b); }

// nlohmann's messages start with "[json.exception.parse_error.101] "; keep what follows.
std::string WithoutExceptionTag(std::string_view what) {
    if (!what.empty() && what.front() == '[') {
        if (const size_t end = what.find("] "); end != std::string_view::npos) what.remove_prefix(end + 2);
    }
    return std::string(what);
}

// The float as a JSON value that reads back as exactly the same float: the shortest decimal
// that does (0.8 rather than 0.800000011920929), or the float's exact double value otherwise
// (this covers -0.0, which the shortest form "-0" would lose).
json EncodeFloat(float value) {
    // JSON has no number for NaN or the infinities, so they travel as the three strings Decode
    // accepts. Any NaN comes back as the quiet NaN, whatever its original bits.
    if (std::isnan(value)) return "nan";
    if (std::isinf(value)) return value > 0 ? "inf" : "-inf";
    // The shortest text read as a double can, rarely, round to another float.
    const double decimal = std::strtod(ShortestFloatText(value).c_str(), nullptr);
    if (SameBits(static_cast<float>(decimal), value)) return decimal;
    return static_cast<double>(value);
}

json Encode(const std::variant<float, int32_t, std::string>& value) {
    json entry = json::object();
    if (const float* number = std::get_if<float>(&value))
        entry[std::string(FloatType)] = EncodeFloat(*number);
    else if (const int32_t* integer = std::get_if<int32_t>(&value))
        entry[std::string(IntType)] = *integer;
    else
        entry[std::string(TextType)] = std::get<std::string>(value);
    return entry;
}

// Reads one entry; returns what is wrong with it, or an empty string.
std::string Decode(const std::string& key, const json& entry,
                   std::variant<float, int32_t, std::string>& value) {
    const std::string where = "the value for key " + QuotedText(key);
    // The size check also guarantees that begin() below has a member to point at.
    if (!entry.is_object() || entry.size() != 1)
        return where + " is not an object with exactly one of \"float\", \"int\" or \"text\"";
    const std::string& type = entry.begin().key();
    const json& data = entry.begin().value();
    if (type == FloatType) {
        if (data.is_string()) {
            const auto& text = data.get_ref<const std::string&>();
            if (text == "nan") value = std::numeric_limits<float>::quiet_NaN();
            else if (text == "inf") value = std::numeric_limits<float>::infinity();
            else if (text == "-inf") value = -std::numeric_limits<float>::infinity();
            else return where + " has \"float\" text other than \"inf\", \"-inf\" or \"nan\"";
            return {};
        }
        if (!data.is_number()) return where + " has a \"float\" that is not a number";
        const double number = data.get<double>();
        // Beyond this, the nearest float is infinity: the file did not come from SetFloat.
        const double limit = std::ldexp(2.0 - std::ldexp(1.0, -24), 127);
        // The limit lies halfway between the largest float, (2 - 2^-23) * 2^127, and 2^128. A
        // value exactly on it would round to infinity, hence the strict comparison.
        if (!(std::fabs(number) < limit)) return where + " has a \"float\" out of the float range";
        value = static_cast<float>(number);
        return {};
    }
    if (type == IntType) {
        // A number written as 3.0 is parsed as floating point and refused here, though its value
        // is whole.
        if (!data.is_number_integer()) return where + " has an \"int\" that is not an integer";
        // The parser stores non-negative integers as unsigned, and these must be compared as
        // unsigned: 18446744073709551615 read as int64_t would turn into -1 and pass the range
        // test.
        const bool inRange =
            data.is_number_unsigned()
                ? data.get<uint64_t>() <= static_cast<uint64_t>(std::numeric_limits<int32_t>::max())
                : data.get<int64_t>() >= std::numeric_limits<int32_t>::min() &&
                      data.get<int64_t>() <= std::numeric_limits<int32_t>::max();
        if (!inRange) return where + " has an \"int\" out of the 32-bit range";
        value = static_cast<int32_t>(data.get<int64_t>());
        return {};
    }
    if (type == TextType) {
        if (!data.is_string()) return where + " has a \"text\" that is not a string";
        value = data.get<std::string>();
        return {};
    }
    return where + " has the unknown type " + QuotedText(type) + " (expected \"float\", \"int\" or \"text\")";
}

}  // namespace

// Load runs in the body, when saveBlocked and values already have their initial state.
Preferences::Preferences(DataDirectory& directory) : directory(directory) { Load(); }

void Preferences::Load() {
    std::string error;
    // Asked before Exists, so that something other than a file under this name becomes an error
    // and blocks saving.
    if (const std::string what = directory.NotAFile(FileName); !what.empty()) {
        error = directory.Describe() + "/" + std::string(FileName) + " is " + what + ", not a file";
    } else if (!directory.Exists(FileName)) {
        // No file is the normal fresh start: the store is empty and saving stays allowed.
        return;
    }
    // With an error already set the read is skipped, so both kinds of failure end in the branch
    // below.
    const std::optional<std::string> text = error.empty() ? directory.Read(FileName, &error) : std::nullopt;
    if (!text) {
        // Unreadable is not damaged: what it holds may be fine, so it is neither moved nor overwritten.
        Log::Error("preferences file: " + error + "; starting with empty preferences, which are not saved during this run");
        saveBlocked = true;
        return;
    }

    json document;
    try {
        document = json::parse(*text);
    } catch (const json::exception& exception) {
        MoveDamagedAside(&*text, "it is not valid JSON: " + WithoutExceptionTag(exception.what()));
        return;
    }
    if (!document.is_object()) {
        MoveDamagedAside(&*text, std::string("the top level is ") + document.type_name() +
                                    ", not an object");
        return;
    }

    // Entries gather here and reach values only once all have decoded. If the third of three is
    // bad, the first two are dropped as well, so the store is never half loaded.
    std::map<std::string, Value, std::less<>> loaded;
    for (const auto& [key, entry] : document.items()) {
        Value value;
        if (const std::string problem = Decode(key, entry, value); !problem.empty()) {
            MoveDamagedAside(&*text, problem);
            return;
        }
        loaded.insert_or_assign(key, std::move(value));
    }
    values = std::move(loaded);
}

// Load calls this while values is still empty. When the file is set aside successfully, saving
// stays enabled and the next change writes a new file.
void Preferences::MoveDamagedAside(const std::string* text, const std::string& problem) {
    const std::string what =
        "preferences file " + directory.Describe() + "/" + std::string(FileName) + " is damaged (" + problem + ")";
    // When it can be neither moved nor copied, it is the only copy: never overwrite it.
    if (!SetAsideDamagedFile(directory, FileName, text, what, "starting with empty preferences"))
        saveBlocked = true;
}

// Both UTF-8 checks come before the map changes, because dump() in Save throws on invalid UTF-8;
// one bad string in the map would break every later save.
void Preferences::Set(std::string_view key, Value value) {
    if (!IsValidUtf8(key)) {
        Log::Error("preference key " + QuotedText(key) + " is not valid UTF-8; not stored");
        return;
    }
    if (const std::string* text = std::get_if<std::string>(&value); text && !IsValidUtf8(*text)) {
        Log::Error("text for preference key " + QuotedText(key) + " is not valid UTF-8; not stored");
        return;
    }
    // The map's transparent comparator lets find take the string_view directly, so a key string is
    // built only for a new entry. An existing entry takes the new value's type too: SetInt on a
    // key holding a float replaces the float.
    if (auto found = values.find(key); found != values.end())
        found->second = std::move(value);
    else
        values.emplace(std::string(key), std::move(value));
    Save();
}

void Preferences::SetFloat(std::string_view key, float value) { Set(key, value); }
void Preferences::SetInt(std::string_view key, int32_t value) { Set(key, value); }
void Preferences::SetString(std::string_view key, std::string_view value) { Set(key, std::string(value)); }

// Types are not converted: after SetInt("level", 3), GetFloat("level", 1.5f) gives 1.5, not 3.
float Preferences::GetFloat(std::string_view key, float defaultValue) const {
    const auto found = values.find(key);
    if (found == values.end()) return defaultValue;
    const float* value = std::get_if<float>(&found->second);
    return value ? *value : defaultValue;
}

int32_t Preferences::GetInt(std::string_view key, int32_t defaultValue) const {
    const auto found = values.find(key);
    if (found == values.end()) return defaultValue;
    const int32_t* value = std::get_if<int32_t>(&found->second);
    return value ? *value : defaultValue;
}

std::string Preferences::GetString(std::string_view key, std::string_view defaultValue) const {
    const auto found = values.find(key);
    if (found == values.end()) return std::string(defaultValue);
    const std::string* value = std::get_if<std::string>(&found->second);
    return value ? *value : std::string(defaultValue);
}

// True for a value of any type, so a getter of another type can still return its default.
bool Preferences::HasKey(std::string_view key) const { return values.find(key) != values.end(); }

void Preferences::DeleteKey(std::string_view key) {
    const auto found = values.find(key);
    if (found == values.end()) return;  // Nothing changes, nothing to write.
    values.erase(found);
    Save();
}

// The file is not removed; it is rewritten as an empty object, even if the store was already
// empty.
void Preferences::DeleteAll() {
    values.clear();
    Save();
}

void Preferences::Save() {
    // The map has already changed by now, so getters see the new value although it will not
    // outlast this run.
    if (saveBlocked) {
        Log::Error("preferences are not saved during this run, so as to keep " + directory.Describe() + "/" +
                   std::string(FileName) + " as it is (it could not be read, or set aside)");
        return;
    }
    json document = json::object();
    for (const auto& [key, value] : values) document[key] = Encode(value);
    std::string error;
    // Each save writes the full map, so after a failed write the next successful one also carries
    // the changes that were missed.
    if (!directory.Write(FileName, document.dump(2) + "\n", &error))
        Log::Error("cannot save preferences: " + error);
}

}  // namespace engine

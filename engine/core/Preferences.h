// The preferences store: float, int and text values by key, kept in the data directory
// as "preferences.json". Every Set writes the file through at once (atomically).
// A damaged preferences file is reported, moved aside and the store starts empty.
//
// File format: one JSON object, a key per member, each value an object with exactly one
// member naming its type:
//     {
//       "name":   {"text": "Ada"},
//       "level":  {"int": 3},
//       "volume": {"float": 0.8}
//     }
// "int" must be an integer in the int32 range; "text" a string. "float" is a JSON number
// written in the shortest form that reads back as exactly the same float (0.8 for 0.8f;
// -0.0 keeps its sign), or one of the strings "inf", "-inf", "nan" for non-finite values.
// Anything else (bad JSON, another shape, an unknown type, a value out of range) makes the
// file damaged: it is logged (naming the file and what is wrong), renamed aside to
// "preferences.json.damaged-<UTC time, e.g. 20261223T083600Z>" and the store starts empty;
// if it can be neither renamed nor copied aside, nothing is saved during this run, so the
// only copy is never overwritten. A file that cannot be read (no permission, too large, a
// folder in its place) is not damaged: it is left as it is, and nothing is saved during this
// run (the game refuses to start over it).
//
// Keys and text must be valid UTF-8 (JSON text); a Set with invalid UTF-8 is logged and
// ignored. A failed write is logged; the value stays set in memory.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <variant>

#include "engine/core/DataDirectory.h"

namespace engine {

class Preferences {
public:
    // Loads "preferences.json" from `directory` (which must outlive the store).
    explicit Preferences(DataDirectory& directory);

    void SetFloat(std::string_view key, float value);
    void SetInt(std::string_view key, int32_t value);
    void SetString(std::string_view key, std::string_view value);

    // A missing key, or one stored with another type, gives the default.
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    int32_t GetInt(std::string_view key, int32_t defaultValue = 0) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;

    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();

    static constexpr std::string_view FileName = "preferences.json";

private:
    using Value = std::variant<float, int32_t, std::string>;
    void Load();
    void Set(std::string_view key, Value value);
    void Save();
    void MoveDamagedAside(const std::string* text, const std::string& problem);

    DataDirectory& directory;
    bool saveBlocked = false;  // the file could not be read or set aside: it may be the only copy
    std::map<std::string, Value, std::less<>> values;
};

}  // namespace engine

#include "toolkit/StorageValues.h"

#include <array>

#include "engine/core/Log.h"

namespace toolkit {

const std::string& StorageValues::GetValue(StorageIds id) {
    static const std::array<std::string, StorageIdsCount> keys = [] {
        std::array<std::string, StorageIdsCount> table;
        for (const engine::EnumMember& member : engine::EnumMembers<StorageIds>())
            table[static_cast<size_t>(member.value)] = std::string(member.name);
        // The two bucket prefixes are the only keys that differ from the member's name.
        table[static_cast<size_t>(StorageIds::Settings_)] = "Settings.";
        table[static_cast<size_t>(StorageIds::Timer_)] = "Timer.";
        return table;
    }();
    const auto raw = static_cast<int64_t>(id);
    if (raw >= 0 && raw < StorageIdsCount) return keys[static_cast<size_t>(raw)];
    // Only bad content can name another value; "." keeps such a value in memory, off the disk.
    static const std::string memoryOnlyKey = ".";
    engine::Log::Error("StorageValues: " + std::to_string(raw) + " is not a StorageIds value");
    return memoryOnlyKey;
}

}  // namespace toolkit

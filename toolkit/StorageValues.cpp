#include "toolkit/StorageValues.h"

#include <array>

#include "engine/core/Log.h"

namespace toolkit {

const std::string& StorageValues::GetValue(StorageIds id) {
    using Traits = engine::EnumTraits<StorageIds>;
    // The values run 0 .. Count - 1, so they index the table.
    static_assert([] {
        for (size_t i = 0; i < Traits::Count; ++i)
            if (Traits::Members[i].value != static_cast<int64_t>(i)) return false;
        return true;
    }());
    static const std::array<std::string, Traits::Count> keys = [] {
        std::array<std::string, Traits::Count> table;
        for (const engine::EnumMember& member : engine::EnumMembers<StorageIds>())
            table[static_cast<size_t>(member.value)] = std::string(member.name);
        // The two bucket prefixes are the only keys that differ from the member's name.
        table[static_cast<size_t>(StorageIds::Settings_)] = "Settings.";
        table[static_cast<size_t>(StorageIds::Timer_)] = "Timer.";
        return table;
    }();
    const auto raw = static_cast<int64_t>(id);
    if (raw >= 0 && raw < static_cast<int64_t>(Traits::Count)) return keys[static_cast<size_t>(raw)];
    // Only bad content can name another value; "." keeps such a value in memory, off the disk.
    static const std::string memoryOnlyKey = ".";
    engine::Log::Error("StorageValues: " + std::to_string(raw) + " is not a StorageIds value");
    return memoryOnlyKey;
}

}  // namespace toolkit

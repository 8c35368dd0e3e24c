// StorageValues: the key string of every StorageIds member ("Settings.", "Timer.",
// "CurrentLevelNumber", "Car01" .. "Car60", ...), in one table built at first use.
#pragma once

#include <string>

#include "toolkit/StorageIds.h"

namespace toolkit {

class StorageValues {
public:
    StorageValues() = delete;
    static const std::string& GetValue(StorageIds id);
};

}  // namespace toolkit

// Configuration: the tunable-values module. The game defines no entries, so every lookup
// answers the empty value: 0, 0.0 or empty text.
#pragma once

#include "toolkit/ConfigurationInterface.h"

namespace toolkit {

class Configuration final : public ConfigurationInterface {
public:
    int32_t GetIntValue(ConfigurationIds) const override { return 0; }
    float GetFloatValue(ConfigurationIds) const override { return 0.0f; }
    std::string GetStringValue(ConfigurationIds) const override { return {}; }
};

}  // namespace toolkit

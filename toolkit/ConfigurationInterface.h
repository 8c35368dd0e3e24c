// ConfigurationInterface: tunable values by id (Modules::Get<ConfigurationInterface>()).
#pragma once

#include <cstdint>
#include <string>

#include "toolkit/ConfigurationIds.h"
#include "toolkit/Module.h"

namespace toolkit {

// Callers pick the value's type by the method they call, since the id does not carry it; an
// implementation must answer all three.
class ConfigurationInterface : public Module {
public:
    virtual int32_t GetIntValue(ConfigurationIds id) const = 0;
    virtual float GetFloatValue(ConfigurationIds id) const = 0;
    virtual std::string GetStringValue(ConfigurationIds id) const = 0;
};

}  // namespace toolkit

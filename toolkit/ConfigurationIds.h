// ConfigurationIds: keys of remotely tunable values. The game defines none yet.
#pragma once

#include <cstdint>

namespace toolkit {

enum class ConfigurationIds : int32_t {};

}  // namespace toolkit

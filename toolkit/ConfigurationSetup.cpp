/*
 * Hands ownership of a new Configuration to Modules, under the interface type used for lookups.
 */
#include "toolkit/ConfigurationSetup.h"

#include <memory>

#include "toolkit/Configuration.h"
#include "toolkit/Modules.h"

namespace toolkit {

void ConfigurationSetup::Initialization() {
    Modules::Install<ConfigurationInterface>(std::make_unique<Configuration>());
}

}  // namespace toolkit

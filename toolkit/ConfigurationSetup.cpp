#include "toolkit/ConfigurationSetup.h"

#include <memory>

#include "toolkit/Configuration.h"
#include "toolkit/Modules.h"

namespace toolkit {

void ConfigurationSetup::Initialization() {
    auto configuration = std::make_unique<Configuration>();
    Modules::Register<ConfigurationInterface>(configuration.get());
    Modules::Adopt(std::move(configuration));
}

}  // namespace toolkit

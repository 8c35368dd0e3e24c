// Running the game: data folder, content, the scene, and the platform that drives it.
#pragma once

#include "app/CommandLine.h"

namespace app {

// Returns the process exit code: 0, or 1 after printing one clear message.
int RunGame(const Options& options);
int RunContentCheck(const Options& options);

}  // namespace app

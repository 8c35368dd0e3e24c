// Puts the GLES 3 renderer on a platform that has a window or a page's canvas: the one step the
// desktop and the web displays share.
#pragma once

#include <memory>

#include "app/Display.h"

namespace app {

// A display with both parts, or with `error` saying which one failed and why.
Display WithRenderer(std::unique_ptr<engine::Platform> platform, std::string error);

}  // namespace app

// Every component and data asset type the game's content may name, registered once.
#pragma once

namespace app {

void RegisterGameTypes();

}  // namespace app

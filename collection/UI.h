// UI: the root of the game's screens. Initialize() (from the bootstrap's list) sets up every
// screen, widget and window beneath it — inactive ones included, in hierarchy order — and
// then hides every screen (each direct child), so the game starts with the screens ready and
// out of sight; their own events show them. A screen with a UIBehaviour is left to hide itself
// (its first frame), and the game states show it. Acts at no other moment.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/TypeName.h"
#include "toolkit/InitializableInterface.h"

namespace collection {

class UI final : public engine::Component, public toolkit::InitializableInterface {
public:
    DOWNRUSH_TYPE(UI)
    void Initialize() override;
};

}  // namespace collection

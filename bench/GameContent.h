// The game's own content, loaded once for a benchmark program (quietly: its log would mix with
// the figures).
#pragma once

#include <memory>

#include "app/Game.h"
#include "engine/content/ContentLibrary.h"
#include "engine/core/Log.h"

inline const engine::ContentLibrary& GameContent() {
    static std::unique_ptr<engine::ContentLibrary> content = [] {
        engine::Log::SetQuiet(true);
        return app::LoadGameContent(DOWNRUSH_CONTENT_DIR);
    }();
    return *content;
}

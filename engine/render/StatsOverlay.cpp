/*
 * Smooths the frame time, formats it with the render world's statistics, and draws the result over
 * a rounded panel. The text is rebuilt on each draw, and the panel is added first so that the text
 * lies on top.
 */
#include "engine/render/StatsOverlay.h"

#include <algorithm>
#include <cstdio>

#include "engine/platform/Screen.h"
#include "engine/render/RenderWorld.h"

namespace engine {

// The first frame is taken whole; later ones move the average a tenth of the way, so 16 ms
// followed by a 26 ms frame gives 17 ms.
void StatsOverlay::AddFrame(float seconds) {
    // A short running average: steady enough to read, quick to follow a change.
    averageSeconds = averageSeconds <= 0.0f ? seconds : averageSeconds + (seconds - averageSeconds) * 0.1f;
}

std::string StatsOverlay::Text() const {
    const RenderStats& stats = world.Stats();
    char buffer[256];
    const double fps = averageSeconds > 0.0f ? 1.0 / averageSeconds : 0.0;
    std::snprintf(buffer, sizeof buffer, "%.0f fps  %.1f ms\n%d draws  %.1fk triangles\nrender %.2f ms + GPU calls %.2f ms",
                  fps, averageSeconds * 1000.0, stats.drawCalls, static_cast<double>(stats.triangles) / 1000.0,
                  stats.OwnMilliseconds(), stats.backendMilliseconds);
    return buffer;
}

void StatsOverlay::DrawScreen(ScreenBatch& batch) {
    text = Text();
    // About 14 points, whatever the screen's density.
    const float size = std::clamp(Screen::DotsPerInch() / 72.0f * 14.0f, 12.0f, 64.0f);
    const float margin = size * 0.5f;
    // Everything scales with the text size: at 144 dots per inch it is 28, giving a panel 476 by
    // 100.8 around three lines that take 84.
    batch.RoundedRect({margin, margin, size * 17.0f, size * 3.6f}, size * 0.4f, Color32{20, 24, 32, 170});
    batch.Text(text, {margin * 2.0f, margin * 1.4f}, size, Color32{240, 244, 255, 255});
}

}  // namespace engine

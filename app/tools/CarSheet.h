// The car sheet, `downrush --car-sheet FILE.png`: every car model of the car template's model
// switcher, in the collection's order, each on its own patch of ground under its own camera,
// labelled with its storage id and name, in one offscreen picture (10 columns, 6 rows for 60
// cars; --size sets the picture). For looking the models over side by side.
#pragma once

#include <string>

#include "app/CommandLine.h"

namespace engine {
class ContentLibrary;
class Scene;
}  // namespace engine

namespace app {

inline constexpr int CarSheetColumns = 10;
inline constexpr int CarSheetWidth = 2000;
inline constexpr int CarSheetHeight = 1320;

// Builds the sheet into `scene`; the number of cars placed, or 0 after setting `error`.
int BuildCarSheet(engine::Scene& scene, const engine::ContentLibrary& content, std::string& error);

// 0; 1 after printing what went wrong.
int RunCarSheet(const Options& options);

}  // namespace app

// The test drive, `downrush --drive [--course N] [--car N]`: the car alone on level N's course, for
// tuning how it drives. It builds the drive scene (content/drive.json), the course, and the
// car from the car template (content/cars/car.json), wearing car model N (default 1) as the
// player's car does, on the grid's player slot, steered by
// dragging (arrow keys too); a drive ends at the finish, in a game-over net or in a crashed
// stunt, and prints one line:
//
//   downrush: drive: level 1, finish reached, frame 2412, position (46.4, -6.9, 1035.2),
//   speed 34.8 m/s, 1035.2 of 1027.0 m
//
// Headless (or with --frames) that ends the run; in a window the car goes back on the grid.
// Headless without --frames it runs until the drive ends (three minutes of frames at most).
// The tuning panel's values are kept in the data folder's preferences store; the drive's
// storage is in memory, so the game's progress is not touched, and the steering choice
// (--joystick, or the panel's switch) lasts one drive.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include <glm/vec3.hpp>

#include "app/CommandLine.h"
#include "engine/core/DataDirectory.h"

namespace engine {
class ContentLibrary;
class Preferences;
class Scene;
}  // namespace engine
namespace level {
class LevelGenerator;
}
namespace parameters_editor {
class UIConfigurator;
}
namespace race {
class CarController;
class LevelProgress;
class TestDriveCar;
}  // namespace race

namespace app {

inline constexpr const char* DriveSceneId = "drive";
inline constexpr const char* CarTemplateId = "cars/car";
// Headless without --frames a drive lasts until it ends, three minutes at the most.
inline constexpr int64_t DriveHeadlessFrames = 60 * 180;

// A test drive ready to run: the scene with its course and the car on the grid.
struct Drive {
    std::unique_ptr<engine::DataDirectory> saves;  // the drive's storage, in memory; outlives the scene
    std::unique_ptr<engine::Scene> scene;
    level::LevelGenerator* generator = nullptr;
    race::LevelProgress* progress = nullptr;
    race::CarController* car = nullptr;
    race::TestDriveCar* driver = nullptr;
    parameters_editor::UIConfigurator* panel = nullptr;  // the tuning panel, when the content has one
    glm::vec3 start{0.0f};  // the grid's player slot
};

// Builds level `level`'s drive from checked content, the car wearing model `car` (1 for the
// switcher's first); on failure no scene and `error` says why. The tuning panel keeps its
// values in `tuned` (which must outlive the drive), else in memory.
Drive BuildDrive(const engine::ContentLibrary& content, int32_t level, std::string& error, int32_t car = 1,
                 engine::Preferences* tuned = nullptr);

// 0; 1 after printing what went wrong (content, a course without a grid, a picture).
int RunDrive(const Options& options);

// The drive's closing line (without the "downrush: " prefix).
std::string DriveReport(int32_t level, const Drive& drive, int64_t frame);

}  // namespace app

// The command line of `downrush`: every flag, its parsing and the --help text.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "engine/platform/Screen.h"

namespace app {

enum class Mode {
    Play, Help, CheckContent, Course, CourseMap, Drive, PhysicsFingerprint, PhysicsTiming, CarSheet, Replay, Report,
    LockLevels, LevelFingerprints
};

struct Options {
    Mode mode = Mode::Play;
    bool headless = false;
    int64_t frames = -1;           // -1: until the window closes (headless: DefaultHeadlessFrames)
    float frameTime = 1.0f / 60.0f;
    bool fixedStep = false;        // --fixed-step: a window's frames last frameTime too (a replay of the headless run)
    std::string dataDir;           // empty: the platform's folder
    std::string contentDir;        // empty: found next to the install or in the checkout
    bool quiet = false;
    std::string screenshot;        // --screenshot FILE.png (or --car-sheet FILE.png): draw offscreen, write the last frame
    int width = engine::Screen::DefaultWidth;  // --size WxH: the window, the picture, the headless screen
    int height = engine::Screen::DefaultHeight;
    bool sizeGiven = false;
    bool stats = false;            // --stats: what the renderer drew, at the end
    int32_t courseLevel = 1;       // --course N, --course-map N FILE; with --drive, the course driven
    bool stunt = false;            // --drive --stunt: a barrel roll at every jump
    int32_t carNumber = 1;         // --drive --car N: the car model worn, 1 for the first (Car01)
    bool joystick = false;         // --drive --joystick: the on-screen joystick steers
    std::string mapFile;           // --course-map's picture
    std::string inputScript;       // --input FILE: scripted pointer events (engine/input/PointerScript.h)
    int fingerprintSteps = 500;    // --physics-fingerprint [STEPS]
    size_t viewChunk = 0;          // --view K: the chunk a course picture (--course N --screenshot) shows
    bool screens = false;          // --screens: the game's screens alone, on their stage
    std::vector<std::string> events;  // --event NAME: game events raised once the scene is set up
    bool autopilot = false;        // --autopilot: the built-in driver plays through the pointer
    int32_t levels = 0;            // --levels N: races to play with the autopilot (0: no count)
    std::optional<uint32_t> seed;  // --seed N: the autopilot drives as attempts of that seed do (none: one way)
    std::string replayFile;        // --replay FILE
    int32_t reportFirst = 1;       // --report FIRST-LAST FILE.html
    int32_t reportLast = 1;
    std::string reportFile;
    int32_t jobs = 0;              // --jobs N: processes the report runs at once (0: one per core)
    int32_t attempts = 3;          // --attempts K: races per level in the report

    static constexpr int64_t DefaultHeadlessFrames = 600;
    static constexpr int64_t DefaultScreenshotFrames = 30;
};

struct ParseError {
    std::string message;  // names the flag and what is wrong with it
};

std::variant<Options, ParseError> ParseCommandLine(const std::vector<std::string>& args);
std::string HelpText();

}  // namespace app

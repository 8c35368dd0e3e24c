// downrush: the game, its headless runs and its content check.
#include <cstdio>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/Game.h"
#include "app/LockedLevels.h"
#include "app/ReplayRun.h"
#include "app/tools/Autopilot.h"
#include "app/tools/DifficultyReport.h"
#include "app/tools/CarSheet.h"
#include "app/tools/CourseTools.h"
#include "app/tools/PhysicsFingerprint.h"
#include "app/tools/TestDrive.h"

// Turns the command line into options and hands the run to the one function its mode selects.
// Parsing ends in either an error, printed to stderr with exit code 2, or options that the chosen
// function receives. Modes that print text return 0 themselves; the others pass their function's
// exit code on to the shell.
int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    const auto parsed = app::ParseCommandLine(args);
    if (const auto* error = std::get_if<app::ParseError>(&parsed)) {
        std::fprintf(stderr, "downrush: %s (see downrush --help)\n", error->message.c_str());
        return 2;
    }
    // Cannot throw: the error case has already returned. The reference points into parsed, which
    // outlives every call below.
    const auto& options = std::get<app::Options>(parsed);
    switch (options.mode) {
        case app::Mode::Help: std::fputs(app::HelpText().c_str(), stdout); return 0;
        case app::Mode::CheckContent: return app::RunContentCheck(options);
        case app::Mode::Course:
            return options.screenshot.empty() ? app::RunCourse(options) : app::RunCourseView(options);
        case app::Mode::CourseMap: return app::RunCourseMap(options);
        // The autopilot flag is looked at here only in Play mode.
        case app::Mode::Play: return options.autopilot ? app::RunAutopilot(options) : app::RunGame(options);
        case app::Mode::Drive: return app::RunDrive(options);
        // The temporary string lives until puts returns, so its c_str stays valid; puts adds the
        // newline.
        case app::Mode::PhysicsFingerprint: std::puts(app::PhysicsFingerprint(options.fingerprintSteps).c_str()); return 0;
        case app::Mode::PhysicsTiming:
            std::printf("physics step: %.3f us\n", app::MedianPhysicsStepMicroseconds(5));
            return 0;
        case app::Mode::CarSheet: return app::RunCarSheet(options);
        case app::Mode::Replay: return app::RunReplay(options);
        case app::Mode::Report: return app::RunReport(options);
        case app::Mode::LockLevels: return app::RunLockLevels(options);
        case app::Mode::LevelFingerprints: return app::RunLevelFingerprints(options);
    }
    // Reached only by a mode without a case above.
    return 0;
}

// `downrush --report FIRST-LAST FILE.html [--attempts K] [--jobs N]`: the designers' difficulty
// report. The autopilot races every level K times, each attempt from saves at that level and
// with a seed of its own (level × 1000 + attempt: `downrush --autopilot --seed S` from saves at
// the level drives it again), on N processes at once (one per core by default); the races are
// shared out by number and each is the same on any process, so the page is the same for any N.
// One self-contained HTML page (ReportPage.h) shows per level: the course's length, the
// winner's time, the autopilot's places and wins, falls, knock-outs, stunts, gates and the
// first fall's time, and marks a level where the autopilot fails twice in a row or the winner's
// time leaves 30–50 s. A progress bar on the terminal while it runs.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "race/RaceTally.h"

namespace app {

// One attempt at a level.
struct ReportRace {
    int32_t level = 1;
    int32_t attempt = 0;
    uint32_t seed = 0;
    int32_t place = 0;
    double seconds = 0.0;
    std::string outcome;  // the race log's: "won", "lost at finish", "fell", ...; "no race" if none ran
    int32_t gate = 0;     // the multiplier gate passed last (0: none)
    int32_t stunts = 0;
    race::RaceTally tally;

    bool Won() const { return outcome == "won"; }
    // One line of text, exact to the bit (the processes hand their races over so).
    std::string Write() const;
    static std::optional<ReportRace> Parse(const std::string& line);
};

struct ReportLevel {
    static constexpr double FastestWinner = 30.0;  // seconds: the band a level's winner should finish in
    static constexpr double SlowestWinner = 50.0;

    int32_t level = 1;
    float length = 0.0f;  // metres
    std::vector<ReportRace> races;  // by attempt

    int32_t Wins() const;
    // The median of the winner's times (the first car over the line); negative when no car finished.
    double WinnerSeconds() const;
    // The earliest first fall over the attempts; negative when none fell.
    double FirstFallSeconds() const;
    // Why the level is marked; empty when it is not.
    std::vector<std::string> Marks() const;
};

uint32_t ReportSeed(int32_t level, int32_t attempt);

int RunReport(const Options& options);

}  // namespace app

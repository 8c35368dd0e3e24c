// Analytics: what the game reports about play — progression events (a level started,
// completed or failed, with a score) and design events (a name and a value, e.g. a purchase).
// Each event is logged ("Analytics: progression Complete Level005 score 1") and appended as
// one JSON line to "analytics.jsonl" in the data directory:
//   {"time":"2026-11-02T10:15:03.120Z","event":"progression","status":"Start","progression":"Level001","score":0}
//   {"time":"2026-11-02T10:16:40.002Z","event":"design","name":"BuyRegularCar","value":0}
// Every line is written and synced whole (DataDirectory::AppendLine), so after a crash the
// file holds complete lines and at worst one torn last line; reading back skips and reports
// such lines and never fails. Without a data directory events are only logged.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Enum.h"

#define ENGINE_PROGRESSION_STATUSES(X) X(Start, 0) X(Complete, 1) X(Fail, 2)

namespace engine {

enum class ProgressionStatus : int32_t { ENGINE_PROGRESSION_STATUSES(DOWNRUSH_ENUM_MEMBER) };

}  // namespace engine

DOWNRUSH_ENUM_TRAITS(engine, ProgressionStatus, ENGINE_PROGRESSION_STATUSES)

namespace engine {

class DataDirectory;

struct AnalyticsEvent {
    enum class Kind { Progression, Design };
    Kind kind = Kind::Progression;
    std::string time;  // UTC, ISO 8601 with milliseconds
    // Progression events.
    ProgressionStatus status = ProgressionStatus::Start;
    std::string progression;
    int32_t score = 0;
    // Design events.
    std::string name;
    double value = 0.0;
};

// What a read found: the events in file order, and one message per line skipped
// ("analytics.jsonl:7: torn last line skipped (...)").
struct AnalyticsLog {
    std::vector<AnalyticsEvent> events;
    std::vector<std::string> problems;
};

class Analytics {
public:
    static constexpr std::string_view FileName = "analytics.jsonl";

    Analytics() = delete;

    // Into CurrentDataDirectory(). A write that fails is logged; play goes on.
    static void TrackProgressionEvent(ProgressionStatus status, std::string_view progression, int32_t score);
    // A value that is not finite is refused (logged): JSON cannot hold it.
    static void TrackDesignEvent(std::string_view name, double value);

    // The events of `directory`'s file (none when it is missing); damaged lines are skipped,
    // listed in the result and logged as errors.
    static AnalyticsLog Read(const DataDirectory& directory);
};

}  // namespace engine

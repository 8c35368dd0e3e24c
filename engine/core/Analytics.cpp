/*
 * Keeps gameplay events as one JSON object per line in a file of the data directory, and reads
 * them back. Both Track functions log the event, then build an object stamped with the UTC time,
 * which Append serialises and hands to the current data directory. Read splits the file into lines
 * and has ParseLine turn each into an AnalyticsEvent or a problem text. ParseLine looks up the
 * same keys and event names that the Track functions write, so the two sides must change together.
 */
#include "engine/core/Analytics.h"

#include <chrono>
#include <cmath>
#include <ctime>
#include <optional>

#include <nlohmann/json.hpp>

#include "engine/core/DataDirectory.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

using json = nlohmann::json;

std::string UtcNow() {
    using namespace std::chrono;
    // The clock is read once, so the seconds and the milliseconds belong to the same instant. For
    // 1234567 ms since the epoch, the remainder 567 becomes the fraction.
    const auto now = system_clock::now();
    const std::time_t seconds = system_clock::to_time_t(now);
    const auto millis = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm parts{};
    gmtime_r(&seconds, &parts);
    char text[96];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", parts.tm_year + 1900, parts.tm_mon + 1,
                  parts.tm_mday, parts.tm_hour, parts.tm_min, parts.tm_sec, static_cast<int>(millis));
    return text;
}

// Compact, and text that is not valid UTF-8 is kept readable rather than refused.
std::string LineOf(const json& event) { return event.dump(-1, ' ', false, json::error_handler_t::replace); }

// Without a current data directory the event is dropped silently. A failed write is only logged,
// so callers never learn of it.
void Append(const json& event) {
    DataDirectory* directory = CurrentDataDirectory();
    if (!directory) return;
    std::string error;
    if (!directory->AppendLine(Analytics::FileName, LineOf(event), &error))
        Log::Error("Analytics: the event is not saved: " + error);
}

// Goes through the JSON writer so that the log shows the value as the file does: 3 becomes "3.0".
std::string FormatNumber(double value) {
    json number = value;
    return number.dump();
}

// The event a line holds, or why it holds none.
std::optional<AnalyticsEvent> ParseLine(std::string_view line, std::string& problem) {
    // With exceptions off, malformed text yields a discarded value, which the next check turns
    // into a problem.
    const json parsed = json::parse(line, nullptr, /*allow_exceptions=*/false);
    if (parsed.is_discarded() || !parsed.is_object()) {
        problem = "not a JSON object";
        return std::nullopt;
    }
    // Null when the key is missing or its value is not a string. The pointer refers into parsed,
    // so the text is copied into the event before returning.
    auto text = [&](const char* key) -> const std::string* {
        const auto it = parsed.find(key);
        return it != parsed.end() && it->is_string() ? &it->get_ref<const std::string&>() : nullptr;
    };
    AnalyticsEvent event;
    const std::string* kind = text("event");
    const std::string* time = text("time");
    if (!kind || !time) {
        problem = "no \"event\" or \"time\"";
        return std::nullopt;
    }
    event.time = *time;
    if (*kind == "progression") {
        const std::string* status = text("status");
        const std::string* progression = text("progression");
        const auto score = parsed.find("score");
        const std::optional<ProgressionStatus> known = status ? EnumFromName<ProgressionStatus>(*status) : std::nullopt;
        // The score must be written as an integer: 12 passes, 12.0 is refused.
        if (!known || !progression || score == parsed.end() || !score->is_number_integer()) {
            problem = "a progression event needs \"status\" (Start, Complete or Fail), \"progression\" and \"score\"";
            return std::nullopt;
        }
        event.kind = AnalyticsEvent::Kind::Progression;
        event.status = *known;
        event.progression = *progression;
        event.score = score->get<int32_t>();
        return event;
    }
    if (*kind == "design") {
        const std::string* name = text("name");
        const auto value = parsed.find("value");
        // Any JSON number will do here, so 3 is read as 3.0.
        if (!name || value == parsed.end() || !value->is_number()) {
            problem = "a design event needs \"name\" and a numeric \"value\"";
            return std::nullopt;
        }
        event.kind = AnalyticsEvent::Kind::Design;
        event.name = *name;
        event.value = value->get<double>();
        return event;
    }
    problem = "unknown event \"" + *kind + "\"";
    return std::nullopt;
}

}  // namespace

void Analytics::TrackProgressionEvent(ProgressionStatus status, std::string_view progression, int32_t score) {
    Log::Info("Analytics: progression " + EnumName(status) + " " + std::string(progression) + " score " +
              std::to_string(score));
    Append(json{{"time", UtcNow()},
                {"event", "progression"},
                {"status", EnumName(status)},
                {"progression", progression},
                {"score", score}});
}

void Analytics::TrackDesignEvent(std::string_view name, double value) {
    // JSON has no NaN or infinity; the writer would put null in their place, which ParseLine
    // refuses for a design event.
    if (!std::isfinite(value)) {
        Log::Error("Analytics: design event " + std::string(name) + " not tracked: its value is not a finite number");
        return;
    }
    Log::Info("Analytics: design " + std::string(name) + " " + FormatNumber(value));
    Append(json{{"time", UtcNow()}, {"event", "design"}, {"name", name}, {"value", value}});
}

AnalyticsLog Analytics::Read(const DataDirectory& directory) {
    AnalyticsLog log;
    // A missing file gives an empty log and is not reported as a problem.
    if (!directory.Exists(FileName)) return log;
    std::string error;
    const std::optional<std::string> text = directory.Read(FileName, &error);
    if (!text) {
        log.problems.push_back(error);
        Log::Error("Analytics: " + error);
        return log;
    }
    size_t start = 0;
    // Blank lines are counted too, so number matches the line in the file.
    for (int number = 1; start < text->size(); ++number) {
        const size_t end = text->find('\n', start);
        const bool finished = end != std::string::npos;
        const std::string_view line = std::string_view(*text).substr(start, finished ? end - start : std::string::npos);
        // Moves on before any continue, or the loop would never end. For "a\n\nb" start goes 0, 2,
        // 3, 4 and stops at the size.
        start = finished ? end + 1 : text->size();
        if (line.empty()) continue;
        std::string problem;
        // A last line without a newline is still kept if it parses; only a failed one is reported
        // as torn.
        if (std::optional<AnalyticsEvent> event = ParseLine(line, problem)) {
            log.events.push_back(std::move(*event));
            continue;
        }
        const std::string where = std::string(FileName) + ":" + std::to_string(number) + ": ";
        log.problems.push_back(where + (finished ? "damaged line skipped (" + problem + ")"
                                                 : "torn last line skipped (the game stopped while writing it)"));
        Log::Error("Analytics: " + log.problems.back());
    }
    return log;
}

}  // namespace engine

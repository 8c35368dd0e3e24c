// The game's log: information and error lines, written to stderr and to any capture sinks;
// debug lines (what a component does every step) go to the sinks only, never to the
// player's console. Tests read what was logged through a LogCapture. Main thread only: the sinks and the quiet
// switch are plain process-wide state, not locked.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Error, Debug };

struct LogLine {
    LogLevel level;
    std::string text;
    bool operator==(const LogLine&) const = default;
};

class Log {
public:
    static void Info(std::string_view text);
    static void Error(std::string_view text);
    static void Debug(std::string_view text);
    // Whether a debug line would reach anyone: callers skip building the text when not.
    static bool DebugWanted();
    static void Write(LogLevel level, std::string_view text);

    // Quiet mode keeps information lines off stderr (errors always go out); sinks still get them.
    static void SetQuiet(bool quiet);
    static bool Quiet();
};

// Collects every line logged while it lives. Nesting is allowed; each capture sees all lines.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogLine>& Lines() const { return lines; }
    std::vector<std::string> Texts(LogLevel level) const;
    std::vector<std::string> Infos() const { return Texts(LogLevel::Info); }
    std::vector<std::string> Errors() const { return Texts(LogLevel::Error); }
    bool Contains(std::string_view text) const;
    void Clear() { lines.clear(); }

private:
    friend class Log;
    std::vector<LogLine> lines;
};

}  // namespace engine

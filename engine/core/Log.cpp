/*
 * Sends every line through one Write, which copies it into each registered capture and then
 * decides whether stderr gets it as well. A LogCapture adds its own address to the shared list
 * when built and removes it when destroyed, so the list holds only live captures.
 */
#include "engine/core/Log.h"

#include <algorithm>
#include <cstdio>

namespace engine {
namespace {

std::vector<LogCapture*>& Captures() {
    static std::vector<LogCapture*> captures;
    return captures;
}

bool& QuietFlag() {
    static bool quiet = false;
    return quiet;
}

}  // namespace

void Log::Info(std::string_view text) { Write(LogLevel::Info, text); }
void Log::Error(std::string_view text) { Write(LogLevel::Error, text); }
void Log::Debug(std::string_view text) { Write(LogLevel::Debug, text); }
bool Log::DebugWanted() { return !Captures().empty(); }
void Log::SetQuiet(bool quiet) { QuietFlag() = quiet; }
bool Log::Quiet() { return QuietFlag(); }

void Log::Write(LogLevel level, std::string_view text) {
    // Runs before the filters below, so captures also receive debug and quieted lines.
    for (LogCapture* capture : Captures()) capture->lines.push_back({level, std::string(text)});
    if (level == LogLevel::Debug) return;
    // A live capture keeps information lines off stderr even when quiet mode is off; errors still
    // print.
    if (level == LogLevel::Info && (QuietFlag() || !Captures().empty())) return;
    std::fprintf(stderr, "%s%.*s\n", level == LogLevel::Error ? "error: " : "",
                 static_cast<int>(text.size()), text.data());
}

LogCapture::LogCapture() { Captures().push_back(this); }

LogCapture::~LogCapture() {
    auto& captures = Captures();
    // Removal is by address, so captures may end in any order.
    captures.erase(std::remove(captures.begin(), captures.end(), this), captures.end());
}

std::vector<std::string> LogCapture::Texts(LogLevel level) const {
    std::vector<std::string> texts;
    for (const LogLine& line : lines)
        if (line.level == level) texts.push_back(line.text);
    return texts;
}

bool LogCapture::Contains(std::string_view text) const {
    return std::any_of(lines.begin(), lines.end(),
                       [&](const LogLine& line) { return line.text == text; });
}

}  // namespace engine

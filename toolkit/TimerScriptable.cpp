#include "toolkit/TimerScriptable.h"

#include <algorithm>
#include <limits>

#include "engine/core/Log.h"
#include "toolkit/Modules.h"
#include "toolkit/RoutineHost.h"
#include "toolkit/StorageInterface.h"
#include "toolkit/WallClock.h"

namespace toolkit {
namespace {

constexpr int64_t TicksPerSecond = DateTime::TicksPerSecond;
constexpr int64_t TicksPerMinute = 60 * TicksPerSecond;
constexpr int64_t TicksPerHour = 60 * TicksPerMinute;
constexpr int64_t TicksPerDay = DateTime::TicksPerDay;
// Lengths beyond the calendar (a damaged store) are held to it, so tick sums cannot overflow.
constexpr int64_t MaxSeconds = DateTime::MaxTicks / TicksPerSecond + 1;

int64_t SecondsToTicks(int64_t seconds) { return std::clamp(seconds, -MaxSeconds, MaxSeconds) * TicksPerSecond; }

// `start` moved by `seconds`, in the same kind and offset; held to the calendar's ends.
DateTime Later(const DateTime& start, int64_t seconds) {
    const int64_t ticks = std::clamp(start.Ticks() + SecondsToTicks(seconds), int64_t{0}, DateTime::MaxTicks);
    return DateTime::FromTicks(ticks, start.Kind(), start.OffsetMinutes()).value_or(start);
}

// Expects 0 to 99: 7 gives "07".
void AppendTwoDigits(std::string& text, int64_t value) {
    text += static_cast<char>('0' + value / 10);
    text += static_cast<char>('0' + value % 10);
}

}  // namespace

// Clears the routine's flag however it ends: over, stopped, or with the host's scene. Outside
// the routine and the anonymous namespace: a unity build makes gcc flag a routine frame that
// holds a type without linkage.
struct CountingFlag {
    bool& flag;
    ~CountingFlag() { flag = false; }
};

// Splits the magnitude into days and a rest below one day, so hours stay under 24 and a zero day
// part is left out.
std::string FormatShortTimeSpan(int64_t ticks) {
    std::string text;
    // The magnitude in unsigned arithmetic: the most negative span has no positive twin.
    uint64_t magnitude = static_cast<uint64_t>(ticks);
    if (ticks < 0) {
        text += '-';
        magnitude = ~magnitude + 1;
    }
    const uint64_t days = magnitude / TicksPerDay;
    const uint64_t rest = magnitude % TicksPerDay;
    if (days > 0) text += std::to_string(days) + ":";
    text += std::to_string(rest / TicksPerHour);
    text += ':';
    AppendTwoDigits(text, static_cast<int64_t>(rest / TicksPerMinute % 60));
    text += ':';
    AppendTwoDigits(text, static_cast<int64_t>(rest / TicksPerSecond % 60));
    if (const uint64_t fraction = rest % TicksPerSecond; fraction != 0) {
        std::string digits = std::to_string(fraction);
        // A second has seven decimal digits of ticks, so the fraction is padded before its
        // trailing zeros go: 500 ticks become "0000500", then "00005".
        digits.insert(0, 7 - digits.size(), '0');
        while (digits.back() == '0') digits.pop_back();
        text += '.';
        text += digits;
    }
    return text;
}

// The routine works on this object's members, so it has to end before they do.
TimerScriptable::~TimerScriptable() { StopUpdateRoutine(); }

void TimerScriptable::OnLoaded() {
    // Content loads before the scene's bootstrap makes the modules; then the first use loads.
    if (Modules::Storage()) EnsureLoaded();
}

void TimerScriptable::EnsureLoaded() {
    if (loaded) return;
    engine::Log::Info("Loading timer " + Id());
    Load();
}

StorageInterface* TimerScriptable::FindStorage(const char* doing) {
    if (!storage) storage = Modules::Storage();
    if (!storage) engine::Log::Error("Timer " + Id() + ": no storage module is registered; " + doing);
    return storage;
}

void TimerScriptable::Load() {
    loaded = true;
    startedAtSaveId = std::string(TimerSaveId) + std::string(StartedAtSaveId) + uniqueId;
    durationSaveId = std::string(TimerSaveId) + std::string(DurationSaveId) + uniqueId;
    StorageInterface* store = FindStorage("it starts idle and is not kept");
    if (!store) return;
    startedAt = store->GetValue(StorageIds::Timer_, startedAtSaveId, DateTime{});
    duration = store->GetValue(StorageIds::Timer_, durationSaveId, int64_t{0});
    endAt = Later(startedAt, duration);
    timeSpan = 0;
    timeLeft = 0;
    if (duration > 0 && startedAt == DateTime{}) {
        // The length is there but not when it began (the stored text is damaged or lost):
        // the countdown cannot be measured, so it begins again.
        engine::Log::Error("Timer " + Id() + ": no readable start time under \"" +
                           StorageInterface::ComposeKey(StorageIds::Timer_, startedAtSaveId) + "\"; its " +
                           std::to_string(duration) + " seconds start again now");
        CountDown(duration);
        return;
    }
    if (IsActive()) StartUpdateRoutine();
}

void TimerScriptable::Save() {
    EnsureLoaded();
    StorageInterface* store = FindStorage("its countdown is not kept");
    if (!store) return;
    store->SetValue(StorageIds::Timer_, startedAtSaveId, startedAt);
    store->SetValue(StorageIds::Timer_, durationSaveId, duration);
}

void TimerScriptable::CountDown(int64_t seconds, bool extendIfAlreadyActive) {
    EnsureLoaded();
    engine::Log::Info(Id() + " counting down " + std::to_string(seconds) + " seconds.");
    if (extendIfAlreadyActive && IsActive()) {
        duration = std::clamp(duration + std::clamp(seconds, -MaxSeconds, MaxSeconds), -MaxSeconds, MaxSeconds);
        endAt = Later(endAt, seconds);
        Save();
        return;
    }
    startedAt = WallClock::Now();
    engine::Log::Info("Started at: " + startedAt.ToString());
    duration = seconds;
    endAt = Later(startedAt, seconds);
    StartUpdateRoutine();
    Save();
}

bool TimerScriptable::IsActive() {
    EnsureLoaded();
    return timeSpan < SecondsToTicks(duration);
}

int64_t TimerScriptable::GetSeconds(bool modulo) {
    EnsureLoaded();
    return modulo ? timeLeft / TicksPerSecond % 60 : timeLeft / TicksPerSecond;
}

int64_t TimerScriptable::GetMinutes(bool modulo) {
    EnsureLoaded();
    return modulo ? timeLeft / TicksPerMinute % 60 : timeLeft / TicksPerMinute;
}

int64_t TimerScriptable::GetHours(bool modulo) {
    EnsureLoaded();
    return modulo ? timeLeft / TicksPerHour % 24 : timeLeft / TicksPerHour;
}

int64_t TimerScriptable::GetDays(bool) {
    EnsureLoaded();
    return timeLeft / TicksPerDay;
}

const std::string& TimerScriptable::GetString(std::string_view) {
    EnsureLoaded();
    return currentString;
}

float TimerScriptable::GetRemaining() {
    EnsureLoaded();
    if (duration <= 0) return 0.0f;  // never ran: nothing to be part of
    const float elapsed = static_cast<float>(static_cast<double>(timeSpan) / TicksPerSecond);
    return 1.0f - std::clamp(elapsed / static_cast<float>(duration), 0.0f, 1.0f);
}

void TimerScriptable::StartUpdateRoutine() {
    EnsureLoaded();
    StopUpdateRoutine();
    const engine::RoutineId id = RoutineHost::Start(UpdateRoutine());
    // A countdown already over ends in its first refresh, inside Start.
    if (counting) updateRoutine = id;
}

void TimerScriptable::StopUpdateRoutine() {
    if (!updateRoutine) return;
    RoutineHost::Stop(updateRoutine);
    updateRoutine = {};
    counting = false;
}

bool TimerScriptable::Refresh() {
    const int64_t now = WallClock::Now().UniversalTicks();
    timeSpan = now - startedAt.UniversalTicks();
    timeLeft = endAt.UniversalTicks() - now;
    const bool over = timeSpan > SecondsToTicks(duration);
    if (const int64_t seconds = timeLeft / TicksPerSecond; seconds != currentSeconds) {
        currentSeconds = seconds;
        currentString = FormatShortTimeSpan(timeLeft);
    }
    return over;
}

engine::Routine TimerScriptable::UpdateRoutine() {
    CountingFlag running{counting};
    counting = true;
    while (!Refresh()) co_await engine::NextFrame{};
    updateRoutine = {};
}

}  // namespace toolkit

/*
 * Measures a countdown from a stored start time and length. Load or CountDown sets _startedAt,
 * _duration and _endAt; Refresh then compares them with the clock and leaves the results in
 * _timeSpan, _timeLeft and _currentString. The getters report those results without reading the
 * clock, so they stand still while no routine runs. Public calls that need the stored pair go
 * through EnsureLoaded first.
 */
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

// Looks the module up again on each call until one is found, then keeps the pointer. `doing` ends
// the log line with what the lack of storage means for the caller.
StorageInterface* TimerScriptable::FindStorage(const char* doing) {
    if (!_storage) _storage = Modules::Storage();
    if (!_storage) engine::Log::Error("Timer " + Id() + ": no storage module is registered; " + doing);
    return _storage;
}

void TimerScriptable::Load() {
    // Set before anything else: CountDown, IsActive and StartUpdateRoutine, called below, go
    // through EnsureLoaded and would otherwise enter Load again without end.
    loaded = true;
    // The keys are built from uniqueId here only, so changing it later has no effect until Load
    // runs again. Timers with equal ids share one stored pair.
    _startedAtSaveId = std::string(TimerSaveId) + std::string(StartedAtSaveId) + uniqueId;
    _durationSaveId = std::string(TimerSaveId) + std::string(DurationSaveId) + uniqueId;
    StorageInterface* storage = FindStorage("it starts idle and is not kept");
    if (!storage) return;
    _startedAt = storage->GetValue(StorageIds::Timer_, _startedAtSaveId, DateTime{});
    _duration = storage->GetValue(StorageIds::Timer_, _durationSaveId, int64_t{0});
    _endAt = Later(_startedAt, _duration);
    _timeSpan = 0;
    _timeLeft = 0;
    if (_duration > 0 && _startedAt == DateTime{}) {
        // The length is there but not when it began (the stored text is damaged or lost):
        // the countdown cannot be measured, so it begins again.
        engine::Log::Error("Timer " + Id() + ": no readable start time under \"" +
                           StorageInterface::ComposeKey(StorageIds::Timer_, _startedAtSaveId) + "\"; its " +
                           std::to_string(_duration) + " seconds start again now");
        CountDown(_duration);
        return;
    }
    // _timeSpan was just zeroed, so this holds for any positive length, even one that ran out
    // while the game was closed. The routine's first Refresh measures the real elapsed time and
    // ends such a timer.
    if (IsActive()) StartUpdateRoutine();
}

void TimerScriptable::Save() {
    EnsureLoaded();
    StorageInterface* storage = FindStorage("its countdown is not kept");
    if (!storage) return;
    storage->SetValue(StorageIds::Timer_, _startedAtSaveId, _startedAt);
    storage->SetValue(StorageIds::Timer_, _durationSaveId, _duration);
}

void TimerScriptable::CountDown(int64_t seconds, bool extendIfAlreadyActive) {
    EnsureLoaded();
    engine::Log::Info(Id() + " counting down " + std::to_string(seconds) + " seconds.");
    if (extendIfAlreadyActive && IsActive()) {
        // The start stays, and both length and end move: 60 s extended by 30 s becomes 90 s. The
        // routine is not started here; a running one picks up the new values at its next Refresh.
        _duration = std::clamp(_duration + std::clamp(seconds, -MaxSeconds, MaxSeconds), -MaxSeconds, MaxSeconds);
        _endAt = Later(_endAt, seconds);
        Save();
        return;
    }
    _startedAt = WallClock::Now();
    engine::Log::Info("Started at: " + _startedAt.ToString());
    _duration = seconds;
    // Start, length and end must be set before the routine starts, because its first Refresh reads
    // them inside Start.
    _endAt = Later(_startedAt, seconds);
    StartUpdateRoutine();
    Save();
}

bool TimerScriptable::IsActive() {
    EnsureLoaded();
    return _timeSpan < SecondsToTicks(_duration);
}

// With 3725 s left the parts are 1 h, 2 min and 5 s, while modulo false gives 62 whole minutes.
// Past the end the results turn negative: 65 s over gives -5 here and -1 from GetMinutes.
int64_t TimerScriptable::GetSeconds(bool modulo) {
    EnsureLoaded();
    return modulo ? _timeLeft / TicksPerSecond % 60 : _timeLeft / TicksPerSecond;
}

int64_t TimerScriptable::GetMinutes(bool modulo) {
    EnsureLoaded();
    return modulo ? _timeLeft / TicksPerMinute % 60 : _timeLeft / TicksPerMinute;
}

int64_t TimerScriptable::GetHours(bool modulo) {
    EnsureLoaded();
    return modulo ? _timeLeft / TicksPerHour % 24 : _timeLeft / TicksPerHour;
}

// Days are the largest unit, so there is nothing to wrap and the argument is ignored.
int64_t TimerScriptable::GetDays(bool) {
    EnsureLoaded();
    return _timeLeft / TicksPerDay;
}

// The reference is to the member itself, so its text changes with later refreshes.
const std::string& TimerScriptable::GetString(std::string_view) {
    EnsureLoaded();
    return _currentString;
}

float TimerScriptable::GetProgress() {
    EnsureLoaded();
    if (_duration <= 0) return 0.0f;  // never ran: nothing to be part of
    const float elapsed = static_cast<float>(static_cast<double>(_timeSpan) / TicksPerSecond);
    // 30 s elapsed of 120 s gives 0.75. The clamp holds the result at 1 if the clock was set back
    // before the start.
    return 1.0f - std::clamp(elapsed / static_cast<float>(_duration), 0.0f, 1.0f);
}

void TimerScriptable::StartUpdateRoutine() {
    EnsureLoaded();
    // Comes after EnsureLoaded, which may itself have started a routine; at most one is to run per
    // timer.
    StopUpdateRoutine();
    const engine::RoutineId id = RoutineHost::Start(UpdateRoutine());
    // A countdown already over ends in its first refresh, inside Start.
    if (counting) _updateRoutine = id;
}

// Leaves the measured values as they are, so IsActive can still be true after a stop.
void TimerScriptable::StopUpdateRoutine() {
    if (!_updateRoutine) return;
    RoutineHost::Stop(_updateRoutine);
    _updateRoutine = {};
    counting = false;
}

bool TimerScriptable::Refresh() {
    const int64_t now = WallClock::Now().UniversalTicks();
    _timeSpan = now - _startedAt.UniversalTicks();
    _timeLeft = _endAt.UniversalTicks() - now;
    // Strictly greater, while IsActive is strictly less: at exactly the full length the timer is
    // no longer active, yet the routine runs one more frame.
    const bool over = _timeSpan > SecondsToTicks(_duration);
    // The text is rebuilt only when the whole second changes and keeps the fraction of that
    // moment, such as "0:01:29.984" until 88 s begins.
    if (const int64_t seconds = _timeLeft / TicksPerSecond; seconds != _currentSeconds) {
        _currentSeconds = seconds;
        _currentString = FormatShortTimeSpan(_timeLeft);
    }
    return over;
}

engine::Routine TimerScriptable::UpdateRoutine() {
    // Clears the flag however the routine ends: over, stopped, or with the host's scene.
    struct Counting {
        bool& flag;
        ~Counting() { flag = false; }
    } running{counting};
    counting = true;
    while (!Refresh()) co_await engine::NextFrame{};
    // Forgets the finished routine, so a later StopUpdateRoutine has nothing to stop.
    _updateRoutine = {};
}

}  // namespace toolkit

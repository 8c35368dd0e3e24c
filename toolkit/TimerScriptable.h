// TimerScriptable: a countdown that survives restarts of the game (a daily reward, a shop
// refresh). Its start time and length are stored under the "Timer" bucket:
//   "Timer.TimerIdStartedAt<uniqueId>"  the start, a local time with its UTC offset
//   "Timer.TimerIdDuration<uniqueId>"   the length in whole seconds
// Elapsed and remaining time are measured between instants in UTC, so a daylight-saving or
// time-zone change while it runs moves nothing.
//
// It loads its stored pair once the game runs: when the asset is loaded if the storage
// module is registered by then, else on its first use (the scene's bootstrap makes the
// storage after content has loaded). A stored timer with time left resumes counting.
// Counting is a refresh routine on the RoutineHost that runs every frame and ends at the
// first frame past the end (or with StopUpdateRoutine); it never writes to storage.
// A stored start time that cannot be read, beside a stored length, is logged and the
// countdown starts afresh for that length.
//
// Operations for listeners: "CountDown" and "ExtendCountDown" (seconds), "StopUpdateRoutine".
#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/DataAsset.h"
#include "engine/core/Reflector.h"
#include "engine/core/Routine.h"
#include "engine/core/TypeName.h"
#include "toolkit/DateTime.h"
#include "toolkit/ProgressInterface.h"

namespace toolkit {

class StorageInterface;

class TimerScriptable final : public engine::DataAsset, public ProgressInterface {
public:
    DOWNRUSH_TYPE(TimerScriptable)
    static constexpr std::string_view TimerSaveId = "TimerId";
    static constexpr std::string_view DurationSaveId = "Duration";
    static constexpr std::string_view StartedAtSaveId = "StartedAt";

    ~TimerScriptable() override;

    void Reflect(engine::Reflector& r) override {
        r.Field("uniqueId", uniqueId);
        r.Method<&TimerScriptable::CountDownSeconds>("CountDown", this);
        r.Method<&TimerScriptable::ExtendCountDown>("ExtendCountDown", this);
        r.Method<&TimerScriptable::StopUpdateRoutine>("StopUpdateRoutine", this);
    }
    void OnLoaded() override;

    // Starts a countdown of `seconds` now; with `extendIfAlreadyActive`, a running one grows
    // by `seconds` instead (same start).
    void CountDown(int64_t seconds, bool extendIfAlreadyActive = false);
    // Any length: CountDown(std::chrono::minutes(1) + std::chrono::seconds(30)).
    void CountDown(std::chrono::seconds length, bool extendIfAlreadyActive = false) {
        CountDown(static_cast<int64_t>(length.count()), extendIfAlreadyActive);
    }

    // Less time has elapsed than the length (as of the last refresh).
    bool IsActive();
    // Parts of the time left (seconds 0-59, minutes 0-59, hours 0-23, whole days), or with
    // modulo false the whole time left in that unit, truncated toward zero.
    int64_t GetSeconds(bool modulo = true);
    int64_t GetMinutes(bool modulo = true);
    int64_t GetHours(bool modulo = true);
    int64_t GetDays(bool modulo = true);
    // The time left as "[-][d:]h:mm:ss[.fffffff]", as of the last change of its whole seconds.
    // The format argument is not used.
    const std::string& GetString(std::string_view format = "g");
    // 1 at the start, 0 once the length has elapsed; 0 for a timer that never ran.
    float GetRemaining() override;

    // Reads the stored pair and resumes counting if time is left.
    void Load();
    void Save();
    void StartUpdateRoutine();
    void StopUpdateRoutine();

    // Whether the refresh routine is running (counting rather than idle).
    bool IsCounting() const { return counting; }

    std::string uniqueId;  // distinguishes timers in storage

private:
    void CountDownSeconds(int32_t seconds) { CountDown(int64_t{seconds}); }
    void ExtendCountDown(int32_t seconds) { CountDown(int64_t{seconds}, true); }

    void EnsureLoaded();
    StorageInterface* FindStorage(const char* doing);
    engine::Routine UpdateRoutine();
    // One refresh; true once the countdown is over.
    bool Refresh();

    std::string startedAtSaveId;
    std::string durationSaveId;
    DateTime startedAt;
    int64_t timeSpan = 0;  // ticks (100 ns) elapsed since startedAt, at the last refresh
    int64_t timeLeft = 0;  // ticks from the last refresh to endAt; negative once past
    DateTime endAt;
    int64_t duration = 0;  // seconds
    StorageInterface* storage = nullptr;
    engine::RoutineId updateRoutine;
    std::string currentString = "0:00:00";
    int64_t currentSeconds = 0;
    bool loaded = false;
    bool counting = false;
};

// A time span of `ticks` (100 ns) in the general short form: "-1:02:03:04.5" for minus one
// day, 2 h 3 min 4.5 s; "0:01:30" for 90 s.
std::string FormatShortTimeSpan(int64_t ticks);

}  // namespace toolkit

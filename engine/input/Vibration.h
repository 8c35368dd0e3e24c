// Vibration: the device's vibration, in the seven patterns the game uses. Vibration::Play goes to
// the current backend: the desktop's controller rumble (SdlVibration) when the app installs
// it, else the recorder, which keeps what was played so headless runs and tests can read it.
// Whether the player allows vibration is the toolkit's business (Haptic), not this one's.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Enum.h"

#define ENGINE_HAPTIC_PATTERNS(X) \
    X(Warning, 0) X(Failure, 1) X(Success, 2) X(Light, 3) X(Medium, 4) X(Heavy, 5) X(Selection, 6)

namespace engine {

enum class HapticPattern : int32_t { ENGINE_HAPTIC_PATTERNS(DOWNRUSH_ENUM_MEMBER) };

}  // namespace engine

DOWNRUSH_ENUM_TRAITS(engine, HapticPattern, ENGINE_HAPTIC_PATTERNS)

namespace engine {

// One buzz of a two-motor controller: the strong low-frequency motor, the light
// high-frequency one (0..1 each), and how long. A controller plays one buzz per pattern, so
// the patterns differ by strength, length and the balance of the motors.
struct Rumble {
    float low = 0.0f;
    float high = 0.0f;
    int milliseconds = 0;
};
Rumble RumbleOf(HapticPattern pattern);

class VibrationBackend {
public:
    virtual ~VibrationBackend() = default;
    virtual void Play(HapticPattern pattern) = 0;
    virtual std::string Describe() const = 0;
};

// Keeps the last Capacity patterns played, with the frame each was played in, and a count of
// every pattern since the last Clear.
class VibrationRecorder final : public VibrationBackend {
public:
    static constexpr size_t Capacity = 1024;
    struct Played {
        HapticPattern pattern;
        int64_t frame;
        bool operator==(const Played&) const = default;
    };

    void Play(HapticPattern pattern) override;
    std::string Describe() const override { return "recorded (no device)"; }

    // Oldest first.
    std::vector<Played> Recent() const;
    std::vector<HapticPattern> RecentPatterns() const;
    int64_t Count(HapticPattern pattern) const;
    int64_t Total() const;
    void Clear();

private:
    std::vector<Played> ring;
    size_t next = 0;
    std::array<int64_t, EnumTraits<HapticPattern>::Count> counts{};
};

class Vibration {
public:
    Vibration() = delete;
    static void Play(HapticPattern pattern);
    // The backend in use; the recorder unless one was set.
    static VibrationBackend& Backend();
    // Null goes back to the recorder. The caller keeps ownership and sets null before freeing it.
    static void SetBackend(VibrationBackend* backend);
    // The process's recorder, used whenever no other backend is set.
    static VibrationRecorder& Recorder();
};

}  // namespace engine

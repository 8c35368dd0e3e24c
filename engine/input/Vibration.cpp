/*
 * Sends each haptic pattern to the current backend: the one last set, or a process-wide recorder
 * when none is. The recorder keeps a ring of the latest patterns and, apart from it, running
 * counts that go on rising after old entries have left the ring. RumbleOf stands outside that path
 * and turns a pattern into motor strengths and a length.
 */
#include "engine/input/Vibration.h"

#include "engine/core/Time.h"

namespace engine {
namespace {
// Returned by reference so that SetBackend can assign through it.
VibrationBackend*& CurrentBackend() {
    static VibrationBackend* backend = nullptr;
    return backend;
}
}  // namespace

Rumble RumbleOf(HapticPattern pattern) {
    switch (pattern) {
        case HapticPattern::Selection: return {0.0f, 0.30f, 25};   // a tick
        case HapticPattern::Light: return {0.20f, 0.35f, 40};
        case HapticPattern::Medium: return {0.45f, 0.50f, 60};
        case HapticPattern::Heavy: return {0.90f, 0.60f, 90};
        case HapticPattern::Success: return {0.30f, 0.80f, 140};   // bright
        case HapticPattern::Warning: return {0.65f, 0.65f, 200};
        case HapticPattern::Failure: return {1.00f, 0.35f, 320};   // long and low
    }
    // A value outside the enum ends up here and gives a rumble of no strength and no length.
    return {};
}

void VibrationRecorder::Play(HapticPattern pattern) {
    const Played played{pattern, Time::FrameCount()};
    // While the ring fills, `next` stays 0 and the oldest entry is at the front. Once full, `next`
    // marks the oldest: play 1025 overwrites slot 0 and moves `next` to 1.
    if (ring.size() < Capacity) {
        ring.push_back(played);
    } else {
        ring[next] = played;
        next = (next + 1) % Capacity;
    }
    const auto index = static_cast<size_t>(pattern);
    if (index < counts.size()) ++counts[index];
}

std::vector<VibrationRecorder::Played> VibrationRecorder::Recent() const {
    std::vector<Played> ordered;
    ordered.reserve(ring.size());
    // An empty ring never enters the loop, so the modulo cannot divide by zero.
    for (size_t i = 0; i < ring.size(); ++i) ordered.push_back(ring[(next + i) % ring.size()]);
    return ordered;
}

std::vector<HapticPattern> VibrationRecorder::RecentPatterns() const {
    std::vector<HapticPattern> patterns;
    for (const Played& played : Recent()) patterns.push_back(played.pattern);
    return patterns;
}

int64_t VibrationRecorder::Count(HapticPattern pattern) const {
    const auto index = static_cast<size_t>(pattern);
    return index < counts.size() ? counts[index] : 0;
}

int64_t VibrationRecorder::Total() const {
    int64_t total = 0;
    for (int64_t count : counts) total += count;
    return total;
}

void VibrationRecorder::Clear() {
    ring.clear();
    // Must go back to 0 with the ring, or Recent would start in the middle of the refilled
    // entries.
    next = 0;
    counts.fill(0);
}

void Vibration::Play(HapticPattern pattern) { Backend().Play(pattern); }

VibrationBackend& Vibration::Backend() {
    VibrationBackend* backend = CurrentBackend();
    return backend ? *backend : Recorder();
}

void Vibration::SetBackend(VibrationBackend* backend) { CurrentBackend() = backend; }

VibrationRecorder& Vibration::Recorder() {
    static VibrationRecorder recorder;
    return recorder;
}

}  // namespace engine

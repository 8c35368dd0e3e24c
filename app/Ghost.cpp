/*
 * Turns a recorded run into text and back, and answers where the car was at a given race time.
 * Poses carry no times of their own: the index times SampleSeconds is the time, so their order
 * holds the timing. Write gives five header lines, then one line a pose. Parse reads the same
 * layout in the same order and stops at the first thing that breaks it, with a message that names
 * the file.
 */
#include "app/Ghost.h"

#include <charconv>
#include <cinttypes>
#include <cmath>
#include <cstdio>

#include "app/SavedText.h"
#include "engine/core/Text.h"

namespace app {
namespace {

using saved_text::Whole;
using saved_text::Words;

constexpr float MaxGhostCoordinate = 1e6f;  // metres

// Used for the four rotation numbers too. The finite check is needed beside the range check,
// because a NaN compares as not greater than the limit and would pass.
std::optional<float> Coordinate(std::string_view text) {
    const std::optional<float> value = engine::FloatFromText(text);
    if (!value || !std::isfinite(*value) || std::abs(*value) > MaxGhostCoordinate) return std::nullopt;
    return value;
}

}  // namespace

std::string Ghost::FileName(int32_t level) { return "ghost-" + std::to_string(level); }

GhostPose Ghost::At(double t) const {
    if (poses.empty()) return {};
    // Negative times count as the start. With SampleSeconds 0.1, t = 0.25 gives at = 2.5, so i = 2
    // and f = 0.5: halfway between poses 2 and 3. The last pose has no successor to blend with, so
    // from its time onwards it is returned as it is.
    const double at = std::max(0.0, t) / SampleSeconds;
    const size_t i = static_cast<size_t>(at);
    if (i + 1 >= poses.size()) return poses.back();
    const float f = static_cast<float>(at - static_cast<double>(i));
    return {glm::mix(poses[i].position, poses[i + 1].position, f), glm::slerp(poses[i].rotation, poses[i + 1].rotation, f)};
}

std::string Ghost::Write() const {
    char line[160];
    std::snprintf(line, sizeof line, "downrush ghost %d\nlevel %d\ncourse %016" PRIx64 "\ntime %.3f\nsamples %zu\n", Format,
                  level, course, seconds, poses.size());
    std::string out = line;
    for (const GhostPose& p : poses) {
        // The rotation goes out as x y z w, while glm's constructor takes w first, so Parse has to
        // reorder it. `line` can be reused because the header is already copied to `out`.
        std::snprintf(line, sizeof line, "%.2f %.2f %.2f %.4f %.4f %.4f %.4f\n", p.position.x, p.position.y, p.position.z,
                      p.rotation.x, p.rotation.y, p.rotation.z, p.rotation.w);
        out += line;
    }
    return out;
}

std::optional<Ghost> Ghost::Parse(std::string_view text, const std::string& name, std::string& error) {
    int number = 0;
    size_t position = 0;
    std::string_view line;
    // Steps to the next line and counts it for the messages. A final line without a newline is
    // still read, and a newline at the very end starts no further line.
    auto next = [&] {
        if (position >= text.size()) return false;
        size_t end = text.find('\n', position);
        if (end == std::string_view::npos) end = text.size();
        line = text.substr(position, end - position);
        position = end + 1;
        ++number;
        return true;
    };
    auto fail = [&](const std::string& what) -> std::nullopt_t {
        error = name + ":" + std::to_string(number) + ": " + what;
        return std::nullopt;
    };
    if (!next() || !line.starts_with("downrush ghost ")) {
        error = name + ": not a ghost (its first line is not \"downrush ghost N\")";
        return std::nullopt;
    }
    // 15 is the length of "downrush ghost ", so the rest of the line must be the format number.
    const auto format = Whole<int>(line.substr(15));
    if (!format || *format < 1) return fail("not a ghost format");
    if (*format > Format) return fail("a ghost of format " + std::to_string(*format) + ", made by a newer version of the game");

    Ghost ghost;
    std::vector<std::string_view> w;
    // Reads one "key value" line and leaves the value in w[1], which the code after each call
    // checks.
    auto field = [&](const char* key) {
        if (!next()) return false;
        w = Words(line);
        return w.size() == 2 && w[0] == key;
    };
    if (!field("level")) return fail("expected \"level N\"");
    const auto level = Whole<int32_t>(w[1]);
    if (!level || *level < 1) return fail("not a level number");
    ghost.level = *level;
    if (!field("course")) return fail("expected \"course FINGERPRINT\"");
    // Write pads the fingerprint to 16 digits, so a shorter one has lost some, even though it
    // would still read as a number.
    const auto course = w[1].size() == 16 ? Whole<uint64_t>(w[1], 16) : std::nullopt;
    if (!course) return fail("the course's fingerprint is 16 hex digits");
    ghost.course = *course;
    if (!field("time")) return fail("expected \"time SECONDS\"");
    const auto seconds = engine::FloatFromText(w[1]);
    if (!seconds || !std::isfinite(*seconds) || *seconds <= 0.0f || *seconds > 3600.0f)
        return fail("the race's time is not seconds from 0 to 3600");
    ghost.seconds = *seconds;
    if (!field("samples")) return fail("expected \"samples N\"");
    const auto samples = Whole<size_t>(w[1]);
    if (!samples || *samples < 1 || *samples > MaxSamples) return fail("not a number of samples (1 to 36000)");
    for (size_t i = 0; i < *samples; ++i) {
        if (!next()) {
            error = name + ": cut short: it holds " + std::to_string(i) + " of its " + std::to_string(*samples) + " poses";
            return std::nullopt;
        }
        w = Words(line);
        if (w.size() != 7) return fail("a pose is x y z qx qy qz qw");
        float v[7];
        for (size_t k = 0; k < 7; ++k) {
            const std::optional<float> value = Coordinate(w[k]);
            if (!value) return fail(engine::QuotedText(w[k]) + " is not a number");
            v[k] = *value;
        }
        const glm::quat rotation(v[6], v[3], v[4], v[5]);
        // Rounding to four decimals leaves the length slightly off 1, which the division below
        // corrects. Outside 0.5 to 1.5 the pose is refused, which also keeps a rotation of four
        // zeros from dividing by zero.
        const float length = glm::length(rotation);
        if (length < 0.5f || length > 1.5f) return fail("the rotation is not one (its length is not 1)");
        ghost.poses.push_back({glm::vec3(v[0], v[1], v[2]), rotation / length});
    }
    // Blank lines after the last pose are accepted, but text there means the declared count and
    // the poses disagree.
    while (next())
        if (!line.empty()) return fail("more poses than the " + std::to_string(*samples) + " declared");
    return ghost;
}

}  // namespace app

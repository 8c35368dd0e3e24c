/*
 * Writes a placed course as text that can be compared line by line or by one number. ReportCourse
 * has DescribePlacedChunk make a line for each chunk and then hashes the finished lines, so the
 * fingerprint covers exactly what is printed, and a change to the text format changes it.
 */
#include "level/CourseReport.h"

#include <cmath>
#include <cstdio>

#include "engine/content/ObjectTemplate.h"

namespace level {
namespace {

// Three decimals, without "-0.000", and 360 degrees read as 0.
std::string Fixed(float value, bool degrees) {
    // Rounding comes before the tests so that they see the printed value: −0.0004 rounds to −0 and
    // 359.9996 to 360, and both become 0.
    double rounded = std::round(static_cast<double>(value) * 1000.0) / 1000.0;
    if (rounded == 0.0 || (degrees && rounded == 360.0)) rounded = 0.0;
    char text[32];
    std::snprintf(text, sizeof text, "%.3f", rounded);
    return text;
}

std::string Triple(const glm::vec3& v, bool degrees) {
    return Fixed(v.x, degrees) + " " + Fixed(v.y, degrees) + " " + Fixed(v.z, degrees);
}

}  // namespace

std::string CourseReport::FingerprintLine() const {
    char text[40];
    std::snprintf(text, sizeof text, "fingerprint %016llx", static_cast<unsigned long long>(fingerprint));
    return text;
}

std::string DescribePlacedChunk(const PlacedChunk& chunk) {
    const std::string id = chunk.source ? chunk.source->Id() : std::string("(unknown)");
    const engine::SceneObject* instance = chunk.instance.Get();
    if (!instance) return id + "  (destroyed)";
    const engine::Transform& transform = instance->GetTransform();
    return id + "  position " + Triple(transform.Position(), false) + "  rotation " +
           Triple(transform.EulerAngles(), true);
}

CourseReport ReportCourse(const LevelGenerator& generator) {
    CourseReport report;
    for (const PlacedChunk& chunk : generator.Chunks()) report.lines.push_back(DescribePlacedChunk(chunk));
    report.fingerprint = FingerprintOf(report.lines);
    return report;
}

uint64_t FingerprintOf(const std::vector<std::string>& lines) {
    uint64_t hash = 0xcbf29ce484222325ull;
    auto add = [&hash](unsigned char byte) {
        hash ^= byte;
        hash *= 0x100000001b3ull;
    };
    for (const std::string& line : lines) {
        for (char c : line) add(static_cast<unsigned char>(c));
        // The newline marks where a line ends: without it, "ab", "c" and "a", "bc" would hash
        // alike.
        add('\n');
    }
    return hash;
}

}  // namespace level

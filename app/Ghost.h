// Ghost: the player car's path on one level's best finished run — the race time and the
// car's pose every SampleSeconds of race time from the start to the finish — kept in the saves
// as "ghost-LEVEL" (app/GhostKeeper.h draws it in the next race on the level).
//
//   downrush ghost 1
//   level 12
//   course 47bb194534d361c3     the course it was raced on (level/CourseReport.h)
//   time 33.150                 the race's time, seconds
//   samples 333                 poses follow, SampleSeconds apart, the first at the start
//   0.00 1.20 -4.00 0.0000 0.0000 0.0000 1.0000     x y z, then the rotation qx qy qz qw
//
// A ghost file is outside input (a save may be damaged): Parse checks every line and number.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace app {

struct GhostPose {
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
};

struct Ghost {
    static constexpr int Format = 1;
    static constexpr double SampleSeconds = 0.1;
    static constexpr size_t MaxSamples = 36000;  // an hour's race
    static constexpr size_t MaxFileBytes = 4u << 20;

    int32_t level = 1;
    uint64_t course = 0;
    double seconds = 0.0;
    std::vector<GhostPose> poses;

    // The file's name in the saves: "ghost-12".
    static std::string FileName(int32_t level);

    // The pose `t` seconds into the race, between the two samples around it (the first before
    // the start, the last after the finish).
    GhostPose At(double t) const;

    std::string Write() const;
    // Null with `error` ("ghost-12:7: ...").
    static std::optional<Ghost> Parse(std::string_view text, const std::string& name, std::string& error);
};

}  // namespace app

// Courses built and fingerprinted without a race (level/CourseReport.h): what the locked
// levels (LockedLevels.h), a replay's check and the designers' report compare.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/content/ContentLibrary.h"

namespace app {

// The course settings races, the test drive and the course tools build from (content/course.json).
inline constexpr const char* CourseSettingsId = "course";

struct BuiltCourseFacts {
    uint64_t fingerprint = 0;
    float length = 0.0f;  // metres along the main course, from the start to the finish chunk's joint
    std::vector<std::string> problems;  // what the generator could not do (an incomplete course)
};

// Levels `first` to `last` built one after another in a scene of their own (none may be
// alive: the game's scene is made afterwards). Null, with `error`, when the content has no
// course settings.
std::optional<std::vector<BuiltCourseFacts>> BuildCourses(const engine::ContentLibrary& content, int32_t first,
                                                          int32_t last, std::string& error);

}  // namespace app

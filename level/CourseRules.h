// CourseRules: the content check's rules for chunks and courses, on top of the format checks
// every content file gets. They catch what would make a course stop, hang or start without a
// grid, each reported with the file and field to fix:
//   - a start chunk without StartingPositions (or with an empty grid) on its root;
//   - a chunk placed at exits that has no entry point; an exit without a PointId;
//   - an end chunk with a primary exit (the main course would never close);
//   - windows that hold nothing (MinX above MaxX, a minimum difficulty above the maximum),
//     negative weights, a chunk marked both start and end (never chosen);
//   - for every CourseSettings, level by level: no start chunk; a primary exit that no
//     ordinary chunk or no end chunk takes; a side exit that no chunk takes, or that no
//     exit-free chunk closes (that branch may never end); a main course longer than a course
//     may be (LevelGenerator::MaxChunks).
// CheckSampleCourses goes further and builds a course for the first level of every span of
// levels that chooses among the same chunks (at most MaxSampleCourses of them, spread over
// the spans): what the generator cannot build is named by the course file and the level.
#pragma once

#include <string>
#include <vector>

#include "engine/content/ContentError.h"
#include "engine/content/ContentLibrary.h"

namespace level {

// `directory` is the one the library was loaded from: asset files are named after it.
std::vector<engine::ContentError> CheckCourseContent(const engine::ContentLibrary& library,
                                                     const std::string& directory);

inline constexpr size_t MaxSampleCourses = 16;
std::vector<engine::ContentError> CheckSampleCourses(const engine::ContentLibrary& library,
                                                     const std::string& directory);

}  // namespace level

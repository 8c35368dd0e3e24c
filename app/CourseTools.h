// The course tools: `downrush --course N` prints level N's course as text and its
// fingerprint, `downrush --course-map N FILE.png` draws it from above. Both build the course
// headless from the checked game content (content/course.json), without touching saves.
#pragma once

#include "app/CommandLine.h"

namespace app {

// Exit codes: 0; 1 after printing the content's problems (or an incomplete course's errors).
int RunCourse(const Options& options);
int RunCourseMap(const Options& options);

}  // namespace app

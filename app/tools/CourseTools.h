// The course tools: `downrush --course N` prints level N's course as text and its
// fingerprint, `downrush --course-map N FILE.png` draws it from above, and `downrush --course N
// --screenshot FILE.png [--view K]` draws it as a player would see it (in the look of
// content/course_view.json), from behind the grid or at the course's K-th chunk. All build the
// course from the checked game content (content/course.json), without touching saves.
#pragma once

#include "app/CommandLine.h"

namespace app {

// Exit codes: 0; 1 after printing the content's problems (or an incomplete course's errors).
int RunCourse(const Options& options);
int RunCourseMap(const Options& options);
// Also 1 when the picture cannot be drawn or written, or --view names no chunk of the course.
int RunCourseView(const Options& options);

}  // namespace app

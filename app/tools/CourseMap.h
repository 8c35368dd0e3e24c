// The course map: a placed course drawn from above into a PNG, without a display — roads
// coloured by chunk template (shaded darker the lower they lie), walls, obstacles, the
// starting grid, the finish, forks (side exits) and a scale bar, with a legend. A small CPU
// rasteriser over the chunks' colliders, box and mesh alike (level/CourseGeometry.h); it
// needs no GPU.
#pragma once

#include <cstdint>
#include <string>

#include "level/LevelGenerator.h"

namespace app {

// False with `error` naming the file and the cause when it cannot be written.
bool WriteCourseMap(const level::LevelGenerator& generator, int32_t levelNumber, const std::string& file,
                    std::string& error);

}  // namespace app

// The materials the renderer draws with when content gives none: a white lit surface, soft
// particles, lines, world-label text with a dark outline, and the screen layer's text and
// pictures. They live for the whole process; change them only in tests.
#pragma once

#include "engine/render/Material.h"

namespace engine {

struct BuiltinMaterials {
    static Material& Lit();
    static Material& Particle();
    static Material& Line();
    static Material& LabelText();
    static Material& ScreenText();
    static Material& ScreenImage();
};

}  // namespace engine

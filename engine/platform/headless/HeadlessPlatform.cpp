#include "engine/platform/headless/HeadlessPlatform.h"

#include "engine/core/Scene.h"

namespace engine {

void HeadlessPlatform::Run(Scene& scene, int64_t frames) const {
    for (int64_t i = 0; i < frames; ++i) scene.RunFrame(frameTime);
}

}  // namespace engine

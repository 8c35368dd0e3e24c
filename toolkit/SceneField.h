// SceneField: a reference to a scene by its name, as content writes it ({"sceneName": "race"});
// it reads as that name. The game has one scene; the field is for tools and a game with more.
#pragma once

#include <string>

#include "engine/core/Reflector.h"

namespace toolkit {

struct SceneField {
    std::string sceneName;

    void Reflect(engine::Reflector& r) { r.Field("sceneName", sceneName); }
    const std::string& SceneName() const { return sceneName; }
    operator const std::string&() const { return sceneName; }
};

}  // namespace toolkit

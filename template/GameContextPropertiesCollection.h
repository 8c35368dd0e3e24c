// GameContextPropertiesCollection: a data asset declaring context properties with their
// types and defaults. The context holds these very objects: writes during play change them,
// and a reset reads each default again into the same object.
//
//   {"asset": "GameContextPropertiesCollection", "m_Properties": [
//     {"m_id": "StepIndex", "m_type": "Int", "m_parsedValue": "0"},
//     {"m_id": "Completion", "m_type": "Float", "m_parsedValue": "0.0"}]}
#pragma once

#include <vector>

#include "engine/core/DataAsset.h"
#include "engine/core/Reflector.h"
#include "engine/core/TypeName.h"
#include "template/GameContextProperty.h"

namespace game_template {

class GameContextPropertiesCollection : public engine::DataAsset {
public:
    DOWNRUSH_TYPE(GameContextPropertiesCollection)
    void Reflect(engine::Reflector& r) override {
        r.Field("m_IgnoreForCurrentProject", ignoreForCurrentProject);
        r.Field("m_Properties", properties);
    }
    bool IgnoreForCurrentProject() const { return ignoreForCurrentProject; }
    std::vector<GameContextPropertyBase>& Properties() { return properties; }

    bool ignoreForCurrentProject = false;
    std::vector<GameContextPropertyBase> properties;
};

}  // namespace game_template

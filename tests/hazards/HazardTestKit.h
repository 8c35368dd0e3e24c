// Test kit for the props: the action fixture with a content library that knows the hazards',
// physics', rendering and course types, for small templates written in the tests.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/content/ComponentRegistry.h"
#include "engine/content/ContentLibrary.h"
#include "engine/content/DataAssetRegistry.h"
#include "engine/content/ObjectTemplate.h"
#include "engine/physics/RegisterPhysicsComponents.h"
#include "engine/render/RegisterRenderTypes.h"
#include "hazards/RegisterHazardsComponents.h"
#include "level/RegisterLevelTypes.h"
#include "tests/hazards/ActionTestKit.h"

namespace hazards::test {

class HazardTest : public ActionTest {
protected:
    HazardTest() {
        engine::RegisterPhysicsComponents(components);
        engine::RegisterPhysicsAssets(assets);
        engine::RegisterRenderTypes(components, assets);
        level::RegisterLevelTypes(components, assets);
        RegisterHazardsComponents(components);
        components.Register<RecordingAction>();
    }
    // Loads templates "hazards/<name>" from (name, text) pairs; fails the test on any content error.
    void Load(const std::vector<std::pair<std::string, std::string>>& files) {
        std::vector<engine::ContentSource> sources;
        for (const auto& [name, text] : files) sources.push_back({"hazards/" + name, "content/hazards/" + name + ".json", text});
        library.Load(std::move(sources));
        for (const engine::ContentError& e : library.Errors()) ADD_FAILURE() << e.ToString();
    }
    const engine::ObjectTemplate& Template(const std::string& name) { return *library.FindTemplate("hazards/" + name); }
    engine::SceneObject& Place(const std::string& name, engine::SceneObject* parent = nullptr,
                               const glm::vec3& position = glm::vec3(0.0f)) {
        return engine::Instantiate(scene, Template(name), parent, position);
    }

    engine::ComponentRegistry components;
    engine::DataAssetRegistry assets;
    engine::ContentLibrary library{components, assets};
};

}  // namespace hazards::test

// The real course content for the level tests: the chunks, their sets, the course settings and
// the materials and meshes the chunks draw with, the hazards and props they place, and the
// types their bodies name besides the course's own (colliders, renderers, shapes, the race's
// pickups and zones, the props' reactions). The rest of the content names types of other folders.
#pragma once

#include <vector>

#include <gtest/gtest.h>

#include "engine/content/ContentLibrary.h"
#include "engine/physics/RegisterPhysicsComponents.h"
#include "engine/render/RegisterRenderTypes.h"
#include "hazards/RegisterHazardsComponents.h"
#include "level/RegisterLevelTypes.h"
#include "mesh_tools/RegisterMeshTools.h"
#include "race/RegisterRaceTypes.h"

namespace level::testing {

inline void RegisterChunkBodyTypes(engine::ComponentRegistry& components, engine::DataAssetRegistry& assets) {
    engine::RegisterPhysicsComponents(components);
    engine::RegisterPhysicsAssets(assets);
    engine::RegisterRenderTypes(components, assets);
    mesh_tools::RegisterMeshToolsAssets(assets);
    race::RegisterRaceTypes(components);
    hazards::RegisterHazardsComponents(components);
}

inline bool IsCourseContent(const engine::ContentSource& source) {
    for (const char* folder : {"chunks/", "sets/", "looks/", "materials/", "meshes/", "hazards/"})
        if (source.id.starts_with(folder)) return true;
    return source.id == "course";
}

inline std::vector<engine::ContentSource> CourseContentSources() {
    std::vector<engine::ContentError> unreadable;
    std::vector<engine::ContentSource> sources = engine::ReadContentDirectory(DOWNRUSH_CONTENT_DIR, unreadable);
    std::erase_if(sources, [](const engine::ContentSource& source) { return !IsCourseContent(source); });
    return sources;
}

// A test suite on the real course content, loaded once for the suite.
template <class Base = ::testing::Test>
class RealCourseContent : public Base {
protected:
    static void SetUpTestSuite() {
        RegisterChunkBodyTypes(*components, *assets);
        RegisterLevelTypes(*components, *assets);
        library = new engine::ContentLibrary(*components, *assets);
        library->Load(CourseContentSources());
    }
    static void TearDownTestSuite() {
        delete library;
        library = nullptr;
    }

    static inline engine::ComponentRegistry* components = new engine::ComponentRegistry;
    static inline engine::DataAssetRegistry* assets = new engine::DataAssetRegistry;
    static inline engine::ContentLibrary* library = nullptr;
};

}  // namespace level::testing

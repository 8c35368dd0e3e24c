// The toolkit's small scene utilities: a scene named by a field, an object kept across
// scenes, and the looks of a choice button told its choice.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Scene.h"
#include "toolkit/ButtonVisualsBase.h"
#include "toolkit/PersistAcrossScenes.h"
#include "toolkit/SceneField.h"

namespace toolkit {
namespace {

struct Recorded : ButtonVisualsBase {
    int shown = -1;
    void SetValueIndex(int32_t valueIndex) override { shown = valueIndex; }
};

TEST(SceneUtilities, AFieldReadsAsItsSceneAndAMarkedObjectIsKeptAcrossScenes) {
    const SceneField field{"race"};
    const std::string& name = field;
    EXPECT_EQ(name, "race");
    EXPECT_EQ(SceneField{}.SceneName(), "");

    engine::Scene scene;
    engine::SceneObject& kept = scene.CreateObject("Music");
    engine::SceneObject& other = scene.CreateObject("Course");
    kept.AddComponent<PersistAcrossScenes>();
    EXPECT_TRUE(PersistAcrossScenes::IsPersistent(kept));
    EXPECT_FALSE(PersistAcrossScenes::IsPersistent(other));

    Recorded* looks = other.AddComponent<Recorded>();
    ButtonVisualsBase& base = *looks;
    base.SetValueIndex(2);
    EXPECT_EQ(looks->shown, 2);
}

}  // namespace
}  // namespace toolkit

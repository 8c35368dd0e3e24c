// Dressing a car: the three ways to pick a model, the worn model's place and its effects, the
// layer rule for the player's model, and the driver figure's idle action.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "CarTestKit.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/content/ContentLibrary.h"
#include "engine/content/DataAssetRegistry.h"
#include "engine/content/ObjectTemplate.h"
#include "engine/core/Log.h"
#include "engine/physics/RegisterPhysicsComponents.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RegisterRenderTypes.h"
#include "hazards/RegisterHazardsComponents.h"
#include "race/CarModelSwitcher.h"
#include "race/CarVisuals.h"
#include "race/CharacterController.h"
#include "race/ModelLayer.h"
#include "race/RegisterRaceTypes.h"

namespace race::test {
namespace {

using toolkit::StorageIds;

// A model: its id, one exhaust and one turbo, authored away from the origin so that wearing
// it visibly resets its pose.
std::string ModelJson(const std::string& name, const std::string& id) {
    // The turbo turns playOnAwake off and the exhaust leaves it unset, so a model that has just
    // been put on shows its exhaust and an unlit turbo. The boost test relies on that starting
    // state.
    return R"({"root": {"name": ")" + name + R"(", "position": [3, 4, 5], "rotation": [0, 90, 0],
      "components": [{"type": "CarVisuals", "carStorageId": ")" + id + R"(", "body": "Body",
                      "wheels": ["Wheel"], "exhausts": ["Exhaust"], "turbos": ["Turbo"]}],
      "children": [
        {"name": "Body"}, {"name": "Wheel"},
        {"name": "Exhaust", "layer": "Effects", "components": [{"type": "ParticleSystem"}]},
        {"name": "Turbo", "layer": "Effects", "components": [{"type": "ParticleSystem", "playOnAwake": false}]}]}})";
}

// The order of carVisualsTemplates fixes the indexes used below: a is 0 and carries Car01, b is 1
// with Car02, c is 2 with Car03. The car controller is given Visuals and Anchor, while the
// switcher hangs its models one level deeper, on Model, so the anchor stays in place when a model
// is replaced.
constexpr const char* CarJson = R"({"root": {"name": "Car",
  "components": [
    {"type": "PhysicsBody", "useGravity": false},
    {"type": "CarController", "carVisuals": "Visuals", "carVisualsAnchor": "Visuals/Anchor"},
    {"type": "CarModelSwitcher", "carVisualsTemplates": ["@models/a", "@models/b", "@models/c"],
     "carController": ".", "carVisualsSpot": "Visuals/Anchor/Model"}],
  "children": [{"name": "Visuals", "children": [{"name": "Anchor", "children": [{"name": "Model"}]}]}]}})";

// Builds a car and its three models from JSON through the registries and the content library,
// instead of assembling the car in C++ with MakeCar. The base class still supplies the scene and
// Run, so a frame here is one physics step.
class CarModelSwitcherTest : public CarTest {
protected:
    // The types are registered before the library loads, because the JSON names them by string and
    // the library works from these two registries.
    CarModelSwitcherTest() {
        engine::RegisterPhysicsComponents(components);
        engine::RegisterPhysicsAssets(assets);
        engine::RegisterRenderTypes(components, assets);
        hazards::RegisterHazardsComponents(components);
        RegisterRaceTypes(components);
        library = std::make_unique<engine::ContentLibrary>(components, assets);
        const bool loaded = library->Load({{"models/a", "a.json", ModelJson("A", "Car01")},
                                           {"models/b", "b.json", ModelJson("B", "Car02")},
                                           {"models/c", "c.json", ModelJson("C", "Car03")},
                                           {"car", "car.json", CarJson}});
        // A constructor cannot use the ASSERT macros, since they return from the function, so a
        // failed load is recorded with EXPECT.
        EXPECT_TRUE(loaded);
        engine::SceneObject& root = engine::Instantiate(scene, *library->FindTemplate("car"));
        switcher = root.GetComponent<CarModelSwitcher>();
        car = root.GetComponent<CarController>();
    }

    // Reads the id from the model itself, so the tests check what is on the car and not what was
    // asked for. Settings_ stands for nothing worn, as no model of this fixture carries it.
    StorageIds Worn() const {
        const CarVisuals* worn = switcher->WornModel();
        return worn ? worn->CarStorageId() : StorageIds::Settings_;
    }
    static bool Turbo(const CarVisuals& m) { return m.turbos.front()->IsEmitting(); }
    static bool Exhaust(const CarVisuals& m) { return m.exhausts.front()->IsEmitting(); }

    // Declared before the library that is built on them, so both registries are destroyed after
    // it.
    engine::ComponentRegistry components;
    engine::DataAssetRegistry assets;
    std::unique_ptr<engine::ContentLibrary> library;
    CarModelSwitcher* switcher = nullptr;
    CarController* car = nullptr;
};

TEST_F(CarModelSwitcherTest, AnIndexWrapsAroundTheList) {
    ASSERT_NE(switcher, nullptr);
    EXPECT_EQ(switcher->WornModel(), nullptr);  // nothing worn before the first SetModel
    // With three models the index is taken modulo 3 and kept positive: 61 is 20 * 3 + 1 and gives
    // index 1, -4 is -2 * 3 + 2 and gives index 2. The built-in remainder of -4 by 3 is -1, so a
    // plain % would not do for the negative cases.
    const struct {
        int index;
        StorageIds worn;
    } cases[] = {{0, StorageIds::Car01}, {2, StorageIds::Car03}, {3, StorageIds::Car01},
                 {61, StorageIds::Car02}, {-1, StorageIds::Car03}, {-4, StorageIds::Car03}};
    // No frame runs between the picks, so WornModel has to answer with the newest model before any
    // frame has ended.
    for (const auto& c : cases) {
        switcher->SetModel(c.index);
        EXPECT_EQ(Worn(), c.worn) << "index " << c.index;
    }
}

TEST_F(CarModelSwitcherTest, TheModelSitsOnTheSpotAndTheOldOneGoes) {
    switcher->SetModel(0);
    engine::SceneObject* first = switcher->carVisualsInstance.Get();
    ASSERT_NE(first, nullptr);
    engine::SceneObject* spot = switcher->GetCarVisualsObject();
    EXPECT_EQ(first->Parent(), spot);
    EXPECT_EQ(first->GetTransform().LocalPosition(), glm::vec3(0.0f));
    // A rotation kept from the template would show up here as 90 degrees; the small tolerance is
    // for rounding.
    EXPECT_LT(AngleBetween(first->GetTransform().Forward(), spot->GetTransform().Forward()), 1e-3f);

    switcher->SetModel(1);
    // The raw pointer cannot tell whether its object still exists, but a Ref turns false once it
    // is destroyed. It has to be taken before the frame below, while the old model is still there.
    const engine::Ref<engine::SceneObject> old(first);
    EXPECT_FALSE(first->ActiveSelf());  // hidden at once, so both never draw in one frame
    Run(1);
    EXPECT_FALSE(old);
    // Counting the children catches a replaced model that was hidden but left hanging on the spot.
    ASSERT_EQ(spot->Children().size(), 1u);
    EXPECT_EQ(spot->Children().front(), switcher->carVisualsInstance.Get());
}

TEST_F(CarModelSwitcherTest, AnIdFindsItsModelAndAnUnknownIdLeavesTheWornOne) {
    switcher->SetModel(StorageIds::Car03);
    EXPECT_EQ(Worn(), StorageIds::Car03);
    engine::SceneObject* worn = switcher->carVisualsInstance.Get();
    // Capturing starts after the successful switch, so the one expected error belongs to the
    // unknown id.
    engine::LogCapture log;
    switcher->SetModel(StorageIds::Car60);
    // Comparing the instance shows that the model was left alone; putting on a fresh Car03 would
    // still pass a check of the id.
    EXPECT_EQ(switcher->carVisualsInstance.Get(), worn);
    EXPECT_TRUE(worn->ActiveSelf());
    EXPECT_THAT(log.Errors(), ::testing::ElementsAre("Car: no car model carries Car60; the worn one stays"));
}

TEST_F(CarModelSwitcherTest, BoostsPlayTheNewModelsTurbosNotTheOldOnes) {
    Begin();
    switcher->SetModel(0);
    CarVisuals& old = *switcher->WornModel();
    car->Boost(0.1f, 2.0f);
    EXPECT_TRUE(Turbo(old));

    // No frame has run since the boost began, so the switch happens in the middle of it. The new
    // model must not take over the lit turbo, and the car controller must now point at the new
    // model.
    switcher->SetModel(StorageIds::Car02);
    CarVisuals& worn = *switcher->WornModel();
    EXPECT_EQ(car->CarVisualsController(), &worn);
    EXPECT_FALSE(Turbo(worn));  // put on with its turbo off
    EXPECT_TRUE(Exhaust(worn));
    // Turned off by hand so that the check below can tell whether the second boost reaches the old
    // model.
    old.SetTurbo(false);
    car->Boost(0.1f, 2.0f);
    EXPECT_TRUE(Turbo(worn));
    EXPECT_FALSE(Exhaust(worn));
    EXPECT_FALSE(Turbo(old));  // still there until the frame ends, and left alone
    // Ten steps of 0.02 s make 0.2 s, past the boost's 0.1 s, so the turbo goes out and the
    // exhaust returns.
    Run(10);
    EXPECT_FALSE(Turbo(worn));
    EXPECT_TRUE(Exhaust(worn));
}

TEST_F(CarModelSwitcherTest, NoModelsOrAnEmptyTemplateChangeNothing) {
    switcher->SetModel(1);
    engine::SceneObject* worn = switcher->carVisualsInstance.Get();
    engine::LogCapture log;
    // An empty template reference and an empty list are two separate refusals, and together they
    // log the two errors counted below. With no models there is no count to wrap the index 5 by.
    switcher->SetModel(engine::TemplateRef<CarVisuals>{});
    switcher->carVisualsTemplates.clear();
    switcher->SetModel(5);
    EXPECT_EQ(switcher->carVisualsInstance.Get(), worn);
    EXPECT_EQ(log.Errors().size(), 2u);
}

TEST_F(CarModelSwitcherTest, WithoutASpotTheModelStillRidesOnTheCar) {
    // Without a spot SetModel falls back to the switcher's own object as the parent, and still
    // logs an error about it.
    switcher->carVisualsSpot = nullptr;
    engine::LogCapture log;
    switcher->SetModel(0);
    ASSERT_TRUE(switcher->carVisualsInstance);
    EXPECT_EQ(switcher->carVisualsInstance->Parent(), &switcher->Owner());
    EXPECT_EQ(log.Errors().size(), 1u);
}

TEST(CarModelLayer, ThePlayersModelMovesToTheModelLayerButLabelsAndEffectsKeepTheirs) {
    engine::Scene scene;
    engine::SceneObject& spot = scene.CreateObject("Model");
    const auto make = [&](const char* name, engine::SceneObject& parent, int layer) -> engine::SceneObject& {
        engine::SceneObject& o = scene.CreateObject(name, &parent);
        o.SetLayer(layer);
        return o;
    };
    engine::SceneObject& body = make("Body", spot, 0);
    // Starts on a layer other than 0, because the walk overwrites whatever layer a part has unless
    // a rule spares it.
    engine::SceneObject& wheel = make("Wheel", body, 10);
    // Shares layer 0 with the body, so its name alone is what spares it.
    engine::SceneObject& label = make("RacePosition", body, 0);
    engine::SceneObject& underLabel = make("Text", label, 0);
    engine::SceneObject& effects = make("Exhaust", spot, EffectsLayer);
    // Stays on 0 because the walk stops at its Effects parent and does not go below it. The same
    // holds for Text under the label and Icon under the badge.
    engine::SceneObject& underEffects = make("Sparks", effects, 0);
    engine::SceneObject& ui = make("Badge", spot, UILayer);
    engine::SceneObject& underUi = make("Icon", ui, 3);

    RecursiveLayerChange(spot, CarModelLayer, RacePositionName);
    EXPECT_EQ(spot.Layer(), CarModelLayer);
    EXPECT_EQ(body.Layer(), CarModelLayer);
    EXPECT_EQ(wheel.Layer(), CarModelLayer);
    EXPECT_EQ(label.Layer(), 0);
    EXPECT_EQ(underLabel.Layer(), 0);
    EXPECT_EQ(effects.Layer(), EffectsLayer);
    EXPECT_EQ(underEffects.Layer(), 0);
    EXPECT_EQ(ui.Layer(), UILayer);
    EXPECT_EQ(underUi.Layer(), 3);

    // The excepted name on the object itself leaves the whole tree.
    engine::SceneObject& named = scene.CreateObject("RacePosition");
    engine::SceneObject& child = make("Child", named, 2);
    RecursiveLayerChange(named, CarModelLayer, RacePositionName);
    EXPECT_EQ(named.Layer(), 0);
    EXPECT_EQ(child.Layer(), 2);
}

// Two actions turn Head 20 degrees down and 20 back, and Loops -1 makes the sequence around them
// repeat without end. Paths such as Idle/Down start from the driver, although the sequence itself
// sits on Idle.
constexpr const char* DriverJson = R"({"root": {"name": "Driver",
  "components": [{"type": "CharacterController", "idleAction": "Idle"}],
  "children": [
    {"name": "Head"},
    {"name": "Idle", "components": [
      {"type": "SequentialAction", "nestedActions": ["Idle/Down", "Idle/Up"], "parameters": {"Loops": -1}}],
     "children": [
      {"name": "Down", "components": [{"type": "RotateAction",
        "parameters": {"UseRoot": false, "TargetTransform": "Head", "EulerRotation": [20, 0, 0], "RotateSpeed": 200}}]},
      {"name": "Up", "components": [{"type": "RotateAction",
        "parameters": {"UseRoot": false, "TargetTransform": "Head", "EulerRotation": [-20, 0, 0], "RotateSpeed": 200}}]}]}]}})";

TEST(CharacterControllerTest, TheIdleActionStartsOnTheFirstFrameAndKeepsGoing) {
    engine::ComponentRegistry components;
    engine::DataAssetRegistry assets;
    hazards::RegisterHazardsComponents(components);
    RegisterRaceTypes(components);
    engine::ContentLibrary library(components, assets);
    ASSERT_TRUE(library.Load({{"driver", "driver.json", DriverJson}}));
    engine::Scene scene;
    engine::SceneObject& driver = engine::Instantiate(scene, *library.FindTemplate("driver"));
    engine::Transform& head = driver.Find("Head")->GetTransform();
    // Forward has a negative y when the head looks down, so the sign is flipped to make a nod
    // positive: 20 degrees down gives y = -0.342 and a pitch of 20.
    const auto pitch = [&] { return glm::degrees(std::asin(-head.Forward().y)); };
    EXPECT_EQ(pitch(), 0.0f);  // not before its first frame

    // Both begin at the rest pitch, so lowest drops below 0 only if the head swings up past level.
    float lowest = 0.0f, highest = 0.0f;
    for (int frame = 0; frame < 60; ++frame) {
        scene.RunFrame(1.0f / 60.0f);
        lowest = std::min(lowest, pitch());
        highest = std::max(highest, pitch());
    }
    // Nods down 20 degrees and back, over and over (about three nods a second at 200°/s).
    EXPECT_NEAR(highest, 20.0f, 0.5f);
    EXPECT_NEAR(lowest, 0.0f, 0.5f);

    // A figure without an idle action just stands.
    engine::SceneObject& still = scene.CreateObject("Still");
    // Nothing is compared here: the check is that a frame runs with idleAction unset.
    still.AddComponent<CharacterController>();
    scene.RunFrame(1.0f / 60.0f);
}

}  // namespace
}  // namespace race::test

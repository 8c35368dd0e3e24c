// The car's effects: the worn model's exhausts and turbos through boosts and flight triggers,
// the landing impact, speed lines, trails, the position label and the opponents' separator.
#include "CarTestKit.h"
#include "engine/physics/Collision.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TrailRenderer.h"
#include "engine/render/WorldLabel.h"
#include "race/CarVisuals.h"

namespace race::test {
namespace {

// Fixture for the effect tests. Most of them call the car's entry points directly and read the
// effect's state straight after, so a check needs simulated time only where a boost must run out
// or a per-step write must happen.
class CarEffectsTest : public CarTest {
protected:
    engine::ParticleSystem& Effect(engine::SceneObject& parent, const std::string& name) {
        auto* effect = scene.CreateObject(name, &parent).AddComponent<engine::ParticleSystem>();
        // Stopped at once, so an effect found playing later was started by the test or by the car,
        // not by its creation.
        effect->Stop(true);
        return *effect;
    }
    // A model with one exhaust and one turbo, worn by `car`.
    CarVisuals& Model(CarController& car) {
        engine::SceneObject& root = scene.CreateObject("Model", car.CarVisuals());
        auto* model = root.AddComponent<CarVisuals>();
        model->exhausts.emplace_back(&Effect(root, "Exhaust"));
        model->turbos.emplace_back(&Effect(root, "Turbo"));
        // Both effects play before the car gets the model, so a turbo found off afterwards was
        // switched off by the handover and not merely never started.
        model->exhausts.front()->Play();
        model->turbos.front()->Play();
        car.SetCarVisualsController(model);
        return *model;
    }
    // Reads the first entry only, which is enough because Model() adds one exhaust and one turbo;
    // an empty list would make front() invalid.
    static bool Exhaust(const CarVisuals& m) { return m.exhausts.front()->IsEmitting(); }
    static bool Turbo(const CarVisuals& m) { return m.turbos.front()->IsEmitting(); }
};

TEST_F(CarEffectsTest, AModelPutOnStartsWithItsTurboOffAndBoostsSwitchItOnAndBack) {
    CarController& car = MakeCar({0.0f, 100.0f, 0.0f});
    const CarVisuals& model = Model(car);
    EXPECT_TRUE(Exhaust(model));
    EXPECT_FALSE(Turbo(model));
    Begin();
    car.Boost(0.1f, 2.0f);
    EXPECT_FALSE(Exhaust(model));
    EXPECT_TRUE(Turbo(model));
    // Ten steps of 0.02 s are 0.2 s, well past the 0.1 s boost, so its end has been handled by
    // now.
    Run(10);
    EXPECT_TRUE(Exhaust(model));
    EXPECT_FALSE(Turbo(model));

    // A new model takes over: the boost drives its effects, not the old one's.
    const CarVisuals& second = Model(car);
    // The old model stays in the scene with its turbo off since the first boost ended, so it can
    // still be read and would show a boost that reached it.
    car.Boost(0.1f, 2.0f);
    EXPECT_TRUE(Turbo(second));
    EXPECT_FALSE(Turbo(model));
    Run(10);
}

TEST_F(CarEffectsTest, FlightTriggersRestartTheExhaustsAndNoFlightTurnsThemOn) {
    CarController& car = MakeCar({0.0f, 100.0f, 0.0f});
    CarVisuals& model = Model(car);
    Begin();
    model.exhausts.front()->Emit(3);
    // Only supplies a collider to hand to OnTriggerEnter. It sits 100 units below the car, so the
    // calls below are the ones that count, and one box can be retagged for each mode.
    engine::SceneObject& zone = MakeBox("Zone", {0.0f, 0.0f, 0.0f}, glm::vec3(1.0f));
    for (const char* tag : {"FullFlight", "FallingFlight"}) {
        // Off again before each trigger; otherwise the exhaust left on by the previous pass would
        // satisfy the check.
        model.SetExhaust(false);
        zone.SetTag(tag);
        car.OnTriggerEnter(*zone.GetComponent<engine::Collider>());
        EXPECT_TRUE(Exhaust(model)) << tag;
    }
    model.SetExhaust(false);
    zone.SetTag("NoFlight");
    car.OnTriggerEnter(*zone.GetComponent<engine::Collider>());
    EXPECT_TRUE(Exhaust(model));
    model.DisableParticles();
    EXPECT_FALSE(Exhaust(model) || Turbo(model));
}

TEST_F(CarEffectsTest, ALandingFromAFastFallPlaysTheImpactAfresh) {
    CarController& car = MakeCar({0.0f, 100.0f, 0.0f});
    engine::ParticleSystem& impact = Effect(car.Owner(), "Impact");
    // Leaves five particles in the effect, so the count of 0 at the end shows a clear and not an
    // effect that was empty all along.
    impact.Emit(5);
    car.impact = &impact;
    Begin();
    engine::SceneObject& road = scene.CreateObject("Road");
    road.SetLayer(GroundLayer);
    engine::Collision landing;
    landing.object = &road;
    car.OnCollisionEnter(landing);
    EXPECT_FALSE(impact.IsPlaying());  // not armed
    // Set by hand in place of a real fast fall, which is what arms the impact in play.
    car.showImpact = true;
    car.OnCollisionEnter(landing);
    EXPECT_TRUE(impact.IsPlaying());
    EXPECT_EQ(impact.ParticleCount(), 0);  // cleared before it plays again
}

TEST_F(CarEffectsTest, SpeedLinesFollowThePlayersSpeedAndBoost) {
    CarController& player = MakeCar({0.0f, 100.0f, 0.0f}, /*player=*/true);
    CarController& opponent = MakeCar({10.0f, 100.0f, 0.0f});
    engine::ParticleSystem& lines = Effect(player.Owner(), "SpeedLines");
    engine::ParticleSystem& otherLines = Effect(opponent.Owner(), "SpeedLines");
    player.speedLines = &lines;
    opponent.speedLines = &otherLines;
    player.Reset();
    opponent.Reset();
    EXPECT_TRUE(lines.IsPlaying());  // the player's car starts them at its Reset
    EXPECT_FALSE(otherLines.IsPlaying());
    Begin();
    // Both cars get the same speed and boost, so the difference in the rates comes from one being
    // the player's.
    for (CarController* car : {&player, &opponent}) {
        car->currentVelocity = 30.0f;
        car->SetBoost(1.5f);
    }
    // A known starting value: any write from the opponent's speed of 30 and its boost would move
    // it off zero.
    otherLines.rateOverDistance = 0.0f;
    // The hold also keeps currentVelocity at the 30 set above, so the expected rate is exactly 0.3
    // × 3 = 0.9.
    CarController::HoldAll(true);  // the rate is written even while held
    Run(1);
    EXPECT_FLOAT_EQ(lines.rateOverDistance, 30.0f / 100.0f * 3.0f);
    EXPECT_EQ(otherLines.rateOverDistance, 0.0f);
}

TEST_F(CarEffectsTest, ResetClearsTheTrailsAndTheLabelShowsThePosition) {
    CarController& car = MakeCar({0.0f, 0.0f, 0.0f});
    auto* trail = scene.CreateObject("Trail", car.CarVisuals()).AddComponent<engine::TrailRenderer>();
    auto* label = scene.CreateObject("RacePosition", &car.Owner()).AddComponent<engine::WorldLabel>();
    engine::SceneObject& separator = scene.CreateObject("AISeparator", &car.Owner());
    car.trailRenderers.emplace_back(trail);
    car.carPositionLabel = label;
    car.AISeparator = &separator;
    // Far below the 1 unit moved per pass, so the spacing limit does not keep the moves from
    // adding points.
    trail->minVertexDistance = 0.01f;
    Begin();
    for (int i = 0; i < 5; ++i) {
        car.Owner().GetTransform().Translate({0.0f, 0.0f, 1.0f});
        trail->Simulate(Step, Step);
    }
    // Without points here, the zero count after Reset would prove nothing.
    ASSERT_GT(trail->PointCount(), 0);
    car.Reset();
    EXPECT_EQ(trail->PointCount(), 0);

    car.SetCarPosition("2nd");
    EXPECT_EQ(label->Text(), "2nd");
    car.DisableAISeparator();
    EXPECT_FALSE(separator.ActiveSelf());
}

}  // namespace
}  // namespace race::test

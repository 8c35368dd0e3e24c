// The race with the on-screen joystick chosen, headless on the game's content: a finger
// scripted as `--input` scripts are (played by the scene runner) lands on the joystick, starts
// the race although the touch input ignores it, and steers the player's car; the tuning panel
// tunes the live car, keeps the value in the data folder, restarts the level and follows the
// player's car when a new one is made.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/SceneRunner.h"
#include "engine/core/DataDirectory.h"
#include "engine/core/Handler.h"
#include "engine/core/Preferences.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/ui/Label.h"
#include "engine/ui/TextInput.h"
#include "parameters_editor/UIConfigurator.h"
#include "race/CarController.h"
#include "race/GameController.h"
#include "race/PlayerCar.h"
#include "race/SteeringChoice.h"
#include "tests/app/GameContentSuite.h"
#include "tests/support/TemporaryFolder.h"
#include "toolkit/EventsSystemInterface.h"
#include "toolkit/InputInterface.h"
#include "toolkit/Modules.h"

namespace app {
namespace {

using toolkit::Modules;

// A 540 × 960 screen; the joystick takes its lower third (scripts count y from the top).
constexpr int Width = 540, Height = 960;

struct Heard {
    int times = 0;
    void Hear() { ++times; }
};

class JoystickRace : public testing::GameContentSuite {
protected:
    JoystickRace() {
        engine::SetCurrentDataDirectory(&saves);
        NewRace();
    }
    ~JoystickRace() override {
        scene.reset();
        engine::Time::SetTimeScale(1.0f);
        engine::SetCurrentDataDirectory(nullptr);
    }

    // The race scene built afresh, with the joystick chosen.
    void NewRace() {
        scene.reset();
        Modules::ResetForTests();
        scene = std::make_unique<engine::Scene>();
        BuildGameScene(*scene, *content);
        race::SteeringChoice::StoreJoystickSteering(true);
    }
    void RunFrames(int n) {
        for (int frame = 0; frame < n; ++frame) scene->RunFrame(1.0f / 60.0f);
    }

    race::GameController& Controller() { return *Modules::Get<race::GameController>(); }
    race::CarController* Player() { return Controller().PlayerCarController(); }
    static parameters_editor::UIConfigurator& Panel() { return *parameters_editor::UIConfigurator::Instance(); }

    // The panel's live rows, in order.
    static std::vector<engine::SceneObject*> Rows() {
        std::vector<engine::SceneObject*> rows;
        for (engine::SceneObject* row : Panel().propertiesContainer->Children())
            if (!row->IsDestroying()) rows.push_back(row);
        return rows;
    }
    static engine::TextInput& RowInput(const std::string& title) {
        for (engine::SceneObject* row : Rows())
            if (row->Find("Title")->GetComponent<engine::Label>()->Text() == title)
                if (engine::SceneObject* input = row->Find("Input")) return *input->GetComponent<engine::TextInput>();
        throw std::runtime_error("no row " + title);
    }

    // Plays `script` (the lines of an --input file) through the scene runner for `frames`
    // frames; `each` runs after every frame.
    void Play(const std::string& script, int64_t frames, const std::function<void()>& each) {
        const std::string file = folder.File("fingers.input");
        std::ofstream(file) << script;
        Options options;
        options.headless = true;
        options.quiet = true;
        options.frames = frames;
        options.width = Width;
        options.height = Height;
        options.inputScript = file;
        ASSERT_EQ(RunScene(options, *scene, [&](engine::Platform&) {
                      each();
                      return false;
                  }),
                  0);
    }

    testsupport::TemporaryFolder folder;
    engine::DiskDataDirectory saves{folder.Path()};
    std::unique_ptr<engine::Scene> scene;
};

// One finger down on the joystick at frame 20, pulled `dx` sideways over frames 21–30 and
// held to frame 150.
std::string Pull(int dx) {
    const int x = Width / 2, y = 860;
    std::string script = "20 down 0 " + std::to_string(x) + " " + std::to_string(y) + "\n";
    for (int frame = 21; frame <= 30; ++frame)
        script += std::to_string(frame) + " move 0 " + std::to_string(x + dx * (frame - 20) / 10) + " " +
                  std::to_string(y) + "\n";
    return script + "150 up 0 " + std::to_string(x + dx) + " " + std::to_string(y) + "\n";
}

TEST_F(JoystickRace, TheJoystickStartsTheRaceAndSteersThePlayersCar) {
    struct Case {
        const char* name;
        int dx;
        float minSideways, maxSideways;  // metres from the grid slot, at frame 160
    };
    // A straight run first, as the baseline the pulls are measured against.
    float straight = 0.0f;
    for (const Case& c : {Case{"held still", 0, -1e9f, 1e9f}, Case{"pulled right", 120, 1.0f, 1e9f},
                          Case{"pulled left", -120, -1e9f, -1.0f}}) {
        SCOPED_TRACE(c.name);
        NewRace();
        Heard started;
        Modules::EventsSystem()->AddAction(toolkit::EventsIds::StartRace, engine::Handler::Of<&Heard::Hear>(&started));
        int64_t startedAt = -1, frame = 0;
        bool touchInputSawIt = false;
        float gridX = 0.0f;
        Play(Pull(c.dx), 160, [&] {
            ++frame;
            if (frame == 1) gridX = Player()->GetTransform().Position().x;
            if (started.times == 1 && startedAt < 0) startedAt = frame;
            touchInputSawIt = touchInputSawIt || Modules::Input()->Touched();
        });
        // The touch input never saw the finger (it landed on the UI); the joystick's press
        // started the race on the frame it landed, once.
        EXPECT_FALSE(touchInputSawIt);
        EXPECT_EQ(started.times, 1);
        EXPECT_EQ(startedAt, 20);
        const float sideways = Player()->GetTransform().Position().x - gridX;
        if (c.dx == 0) straight = sideways;
        EXPECT_GT(sideways - straight, c.minSideways);
        EXPECT_LT(sideways - straight, c.maxSideways);
    }
}

TEST_F(JoystickRace, AFingerStillOnTheJoystickAfterARestartStartsNothingUntilItLandsAgain) {
    Heard started;
    Modules::EventsSystem()->AddAction(toolkit::EventsIds::StartRace, engine::Handler::Of<&Heard::Hear>(&started));
    std::vector<int64_t> startedAt;
    int64_t frame = 0;
    // Down at 20 (the race starts), the level restarted at 40 under the finger, lifted at 60,
    // down again at 80.
    Play("20 down 0 270 860\n30 move 0 300 860\n60 up 0 300 860\n80 down 0 270 860\n90 up 0 270 860\n", 100, [&] {
        ++frame;
        if (static_cast<int>(startedAt.size()) < started.times) startedAt.push_back(frame);
        if (frame == 40) Modules::EventsSystem()->InvokeEvent(toolkit::EventsIds::StartLevel);
    });
    EXPECT_THAT(startedAt, ::testing::ElementsAre(20, 80));
}

TEST_F(JoystickRace, TheTuningPanelTunesTheLiveCarRestartsTheLevelAndFollowsANewCar) {
    RunFrames(3);
    race::CarController* car = Player();
    ASSERT_NE(car, nullptr);
    EXPECT_EQ(Panel().Followed(), car);
    EXPECT_EQ(Rows().size(), 11u);

    // A change applies at once and is kept in the data folder's preferences.
    RowInput("Max Speed").SetText("12.5");
    EXPECT_EQ(car->maxSpeed, 12.5f);
    EXPECT_EQ(engine::Preferences(saves).GetFloat("maxSpeed"), 12.5f);

    // "Restart level" raises StartLevel (and resumes the game); the rows still tune the car
    // on the grid.
    Heard restarted;
    Modules::EventsSystem()->AddAction(toolkit::EventsIds::StartLevel, engine::Handler::Of<&Heard::Hear>(&restarted));
    Panel().ShowConfigurations();
    ASSERT_EQ(engine::Time::TimeScale(), 0.0f);
    Panel().RestartLevel();
    EXPECT_EQ(restarted.times, 1);
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
    RunFrames(1);
    EXPECT_EQ(Panel().Followed(), Player());

    // A new player's car in place of the old one (made from the race's car template, driven
    // by a new PlayerCar) takes the rows over, with the value tuned before; the old car's rows
    // go with it.
    scene->Destroy(car->Owner());
    RunFrames(1);
    race::CarController* next = Controller().carControllerTemplate.Instantiate();
    ASSERT_NE(next, nullptr);
    next->Owner().AddComponent<race::PlayerCar>()->SetCarController(next);
    RunFrames(1);
    EXPECT_EQ(Panel().Followed(), next);
    EXPECT_EQ(Rows().size(), 11u);
    EXPECT_EQ(next->maxSpeed, 12.5f);
    RowInput("Max Speed").SetText("20");
    EXPECT_EQ(next->maxSpeed, 20.0f);
    EXPECT_EQ(Modules::Get<race::PlayerCar>()->carController.Get(), next);
}

}  // namespace
}  // namespace app

/*
 * Puts a single car on a level's course, runs it, and prints a line whenever a drive ends.
 * RunDrive loads the content and opens the data folder, has BuildDrive assemble the scene, and
 * hands it to RunScene with a callback that looks at the driver after each frame and either stops
 * the run or puts the car back. The Drive owns the in-memory storage and the scene; its other
 * pointers lead into that scene and are good only while it lives. A null scene is how BuildDrive
 * reports failure.
 */
#include "app/tools/TestDrive.h"

#include <cstdio>
#include <memory>
#include <vector>

#include <glm/geometric.hpp>

#include "app/tools/DriverScreens.h"
#include "app/Game.h"
#include "app/SceneRunner.h"
#include "engine/content/ContentLibrary.h"
#include "engine/content/ObjectTemplate.h"
#include "engine/core/DataDirectory.h"
#include "engine/core/Preferences.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Text.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "level/CourseSettings.h"
#include "level/LevelGenerator.h"
#include "race/CameraController.h"
#include "race/CarController.h"
#include "race/CarModelSwitcher.h"
#include "race/LevelProgress.h"
#include "race/CarModels.h"
#include "race/SteeringChoice.h"
#include "race/TestDriveCar.h"

namespace app {
namespace {

std::string Fixed(float value, int decimals = 1) {
    char text[32];
    std::snprintf(text, sizeof text, "%.*f", decimals, static_cast<double>(value));
    return text;
}

// A solid box that carries no mesh of its own shows as a plain block (road, wall or obstacle
// by its layer), and the finish line as a strip across the road, so every part of the course
// can be seen.
void ShowColliders(engine::SceneObject& root, const engine::ContentLibrary& content) {
    const engine::Mesh* cube = content.FindAsset<engine::Mesh>("meshes/cube");
    auto* road = content.FindAsset<engine::Material>("materials/road");
    auto* wall = content.FindAsset<engine::Material>("materials/white");
    auto* obstacle = content.FindAsset<engine::Material>("materials/orange");
    auto* finish = content.FindAsset<engine::Material>("materials/yellow");
    // One missing asset leaves out the whole view; the drive itself goes on with the boxes unseen.
    if (!cube || !road || !wall || !obstacle || !finish) return;
    // The list is complete before the loop adds its view objects, so they do not disturb the walk.
    std::vector<engine::BoxCollider*> boxes = root.GetComponentsInChildren<engine::BoxCollider>();
    for (engine::BoxCollider* box : boxes) {
        engine::SceneObject& owner = box->Owner();
        const bool isFinish = owner.CompareTag("Finish");
        // Other triggers are left out, as they are not solid, and so are boxes whose object
        // already has a renderer.
        if ((box->IsTrigger() && !isFinish) || owner.GetComponent<engine::MeshRenderer>()) continue;
        // A child of the box's object, so the collider's centre and size serve directly as local
        // position and scale. That fits as long as the cube mesh measures one unit a side.
        engine::SceneObject& view = root.GetScene().CreateObject("ColliderView", &owner);
        view.SetLayer(owner.Layer());
        glm::vec3 size = box->Size();
        if (isFinish) size.y = 0.05f;  // a line across the road, not a wall
        // The strip ignores the collider's own height: 0.05 thick around 0.03, it spans 0.005 to
        // 0.055 above the object's origin, clear of a road surface at that level.
        view.GetTransform().SetLocalPosition(isFinish ? glm::vec3(box->Center().x, 0.03f, box->Center().z)
                                                      : box->Center());
        view.GetTransform().SetLocalScale(size);
        view.AddComponent<engine::MeshFilter>()->SetMesh(cube);
        // The finish is tested first, so its layer does not matter. Of the rest, layer 8 is road,
        // layer 9 an obstacle, and whatever remains is shown as wall.
        engine::Material* material = isFinish ? finish : owner.Layer() == 8 ? road : owner.Layer() == 9 ? obstacle : wall;
        view.AddComponent<engine::MeshRenderer>()->SetMaterial(material);
    }
}

}  // namespace

// Needs a Drive that BuildDrive completed, as the driver and progress are used unchecked. If
// several flags are set, the finish wins over a fall and a fall over a crash. Progress is measured
// along z only and not clamped, so a car past the line can read 1035.2 of 1027.0 m.
std::string DriveReport(int32_t level, const Drive& drive, int64_t frame) {
    const race::TestDriveCar& car = *drive.driver;
    const glm::vec3 p = car.GetTransform().Position();
    const auto* body = car.Owner().GetComponent<engine::PhysicsBody>();
    const float speed = body ? glm::length(body->Velocity()) : 0.0f;
    const char* outcome = car.reachedFinish ? "finish reached"
                          : car.fell       ? "fell off, finish not reached"
                          : car.crashed    ? "crashed a stunt, finish not reached"
                                           : "finish not reached";
    const float startZ = drive.progress->startZ, endZ = drive.progress->endZ;
    return "drive: level " + std::to_string(level) + ", " + outcome + ", frame " + std::to_string(frame) +
           ", position (" + Fixed(p.x) + ", " + Fixed(p.y) + ", " + Fixed(p.z) + "), speed " + Fixed(speed) +
           " m/s, " + Fixed(p.z - startZ) + " of " + Fixed(endZ - startZ) + " m";
}

// The scene stays in a local until the last step, so each early return leaves drive.scene null and
// destroys what was built. Pointers already filled in then lead nowhere, so the caller must check
// the scene before touching the others.
Drive BuildDrive(const engine::ContentLibrary& content, int32_t level, std::string& error, int32_t car,
                 engine::Preferences* tuned) {
    Drive drive;
    const engine::ObjectTemplate* driveScene = content.FindTemplate(DriveSceneId);
    const engine::ObjectTemplate* carTemplate = content.FindTemplate(CarTemplateId);
    const auto* settings = content.FindAsset<level::CourseSettings>(CourseSettingsId);
    if (!driveScene || !carTemplate || !settings) {
        error = std::string("the content has no ") +
                (!driveScene    ? "test-drive scene \"drive\" (content/drive.json)"
                 : !carTemplate ? "car template \"cars/car\" (content/cars/car.json)"
                                : "course settings \"course\" (content/course.json)");
        return drive;
    }
    // The drive's storage keeps to memory: the course it builds stores its level number, which
    // must not become the game's.
    drive.saves = std::make_unique<engine::MemoryDataDirectory>();
    // The in-memory storage is the current one only while the drive scene is instantiated; the
    // previous one is put back at once, so whatever asks for the current directory later gets the
    // game's.
    engine::DataDirectory* gameSaves = engine::CurrentDataDirectory();
    engine::SetCurrentDataDirectory(drive.saves.get());
    auto scene = std::make_unique<engine::Scene>();
    engine::SceneObject& root = engine::Instantiate(*scene, *driveScene);
    engine::SetCurrentDataDirectory(gameSaves);
    drive.generator = root.GetComponentInChildren<level::LevelGenerator>();
    auto* camera = root.GetComponentInChildren<race::CameraController>();
    drive.progress = root.GetComponentInChildren<race::LevelProgress>();
    if (!drive.generator || !camera || !drive.progress) {
        error = "content/drive.json needs a LevelGenerator, a CameraController and a LevelProgress";
        return drive;
    }
    drive.generator->Generate(settings->sets, level, settings->primaryChunksCount, false, 0.0f);
    const std::vector<engine::Ref<engine::SceneObject>> grid = drive.generator->GetStartPositions();
    if (grid.empty() || !grid.back()) {
        error = "level " + std::to_string(level) + "'s course has no starting grid";
        return drive;
    }
    // Comes after Generate, so that the course's boxes are there to be found, and before the car
    // is made.
    ShowColliders(root, content);

    // The player's slot is the grid's last.
    drive.start = grid.back()->GetTransform().Position();
    engine::SceneObject& carObject = engine::Instantiate(*scene, *carTemplate);
    drive.driver = carObject.AddComponent<race::TestDriveCar>();
    drive.car = carObject.GetComponent<race::CarController>();
    if (!drive.car) {
        error = "the car template \"cars/car\" has no CarController on its root";
        return drive;
    }
    // Dressed as the race dresses the player's car: the model, moved to the model layer.
    auto* switcher = carObject.GetComponent<race::CarModelSwitcher>();
    const size_t models = switcher ? switcher->carVisualsTemplates.size() : 0;
    // Car numbers start at 1 and model indices at 0, hence the car - 1 below; with 3 models, 1 to
    // 3 pass. Testing for less than 1 first keeps a negative number from turning into a huge
    // size_t. Without a switcher the count is 0 and every number is refused.
    if (car < 1 || static_cast<size_t>(car) > models) {
        error = "no car " + std::to_string(car) + ": the car template \"cars/car\" has " + std::to_string(models) +
                " car models" + (models ? " (1 to " + std::to_string(models) + ")" : "");
        return drive;
    }
    race::PutOnModel(*drive.car, car - 1);
    race::MovePlayerModelToItsLayer(*drive.car);
    drive.car->DisableAISeparator();
    // The restart callback outlives this function, so it holds copies: a Ref, checked before use,
    // and the start position. Capturing the local drive by reference would leave it dangling.
    const engine::Ref<race::TestDriveCar> driver(drive.driver);
    const glm::vec3 start = drive.start;
    drive.panel = AddDriverScreens(root, content, *drive.car, tuned, [driver, start] {
        if (race::TestDriveCar* d = driver.Get()) d->Restart(start);
    });
    drive.driver->Restart(drive.start);
    camera->SetFollow(drive.car->body());
    drive.progress->SetPlayer(&carObject);
    race::CarController::HoldAll(false);
    // Moving the unique_ptr does not move the Scene itself, so the pointers gathered above stay
    // valid.
    drive.scene = std::move(scene);
    return drive;
}

// Returns 2 for a bad input script, 1 if the content, data folder or drive could not be set up,
// and otherwise the code RunScene ends with.
int RunDrive(const Options& given) {
    // A copy, because the frame limit may be filled in: a headless run with frames at -1 gets 60 *
    // 180 = 10800.
    Options options = given;
    // Headless (or replaying a headless run), a drive runs until it ends rather than for the
    // game's default frames.
    if ((options.headless || options.fixedStep) && options.frames < 0) options.frames = DriveHeadlessFrames;
    engine::Log::SetQuiet(options.quiet);
    // A bad --input script stops the run before anything starts (RunScene plays it).
    if (std::optional<engine::PointerScript> script; !LoadInputScript(options, script)) return 2;
    auto content = LoadGameContent(options.contentDir);
    if (!content) return 1;
    // The tuned values live in the data folder's preferences; the drive's storage stays in
    // memory, so the course it builds never touches the game's progress.
    auto dataDirectory = OpenDataDirectory(options);
    if (!dataDirectory) return 1;
    // Declared before the drive, whose panel keeps a hold on it; locals are destroyed in reverse
    // order, so the store outlives the drive.
    engine::Preferences tuned(*dataDirectory);
    std::string error;
    Drive drive = BuildDrive(*content, options.courseLevel, error, options.carNumber, &tuned);
    if (!drive.scene) {
        std::fprintf(stderr, "downrush: %s\n", error.c_str());
        return 1;
    }
    if (options.joystick) race::SteeringChoice::StoreJoystickSteering(true);
    drive.driver->stuntAtJumps = options.stunt;
    // Any sign of an unattended run, such as a frame limit or a screenshot, makes the first ending
    // the last. Otherwise the car goes back to its slot and the window stays open.
    const bool endAtFinish = options.headless || options.fixedStep || options.frames >= 0 || !options.screenshot.empty();
    const auto afterFrame = [&](engine::Platform&) {
        if (!drive.driver->Ended()) return false;
        std::printf("downrush: %s\n", DriveReport(options.courseLevel, drive, engine::Time::FrameCount()).c_str());
        if (endAtFinish) return true;
        drive.driver->Restart(drive.start);
        return false;
    };
    // Covers a run that stops in mid-drive, by the frame limit or a closed window: it still gets
    // its line. If the drive has ended, afterFrame has already printed it, and the Ended() test
    // prevents a second copy. A failed run prints none here.
    const int exitCode = RunScene(options, *drive.scene, afterFrame, [&](int code) {
        if (code == 0 && !drive.driver->Ended())
            std::printf("downrush: %s\n", DriveReport(options.courseLevel, drive, engine::Time::FrameCount()).c_str());
        return code;
    });
    drive.scene.reset();  // before the preferences it tunes into
    return exitCode;
}

}  // namespace app

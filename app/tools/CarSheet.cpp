/*
 * Lays the car models out in a scene and films each with its own camera, so that one rendered
 * frame becomes a grid of portraits. RunCarSheet settles the options, loads the content, has
 * BuildCarSheet fill the scene and hands it to RunScene. A model's index decides both where it
 * stands in the world and which cell its camera draws into, so the two always agree. The content
 * has to outlive the scene, which uses its meshes and materials.
 */
#include "app/tools/CarSheet.h"

#include <cmath>
#include <cstdio>

#include "app/Game.h"
#include "app/SceneRunner.h"
#include "app/tools/TestDrive.h"
#include "engine/content/ContentLibrary.h"
#include "engine/content/ObjectTemplate.h"
#include "engine/core/Enum.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/WorldLabel.h"
#include "race/CarModelSwitcher.h"
#include "race/CarVisuals.h"

namespace app {
namespace {

// Each car stands this far from the next, beyond its neighbours' cameras' far clip.
constexpr float Spacing = 1000.0f;
// The camera: left of the car, a little ahead and above, so the driver shows through the side
// windows; every car is framed alike, so their sizes compare.
constexpr glm::vec3 CameraOffset{-9.4f, 4.6f, 4.4f};
// Relative to the car, like CameraOffset, so their difference gives the same view direction for
// every car.
constexpr glm::vec3 LookAt{0.0f, 0.8f, -0.2f};
const engine::Color Sky{0.66f, 0.83f, 0.97f, 1.0f};

}  // namespace

int BuildCarSheet(engine::Scene& scene, const engine::ContentLibrary& content, std::string& error) {
    const engine::ObjectTemplate* car = content.FindTemplate(CarTemplateId);
    // The model list is read from the template's defaults, so no car has to be instantiated to get
    // it.
    const auto* switcher = car ? car->RootDefaults<race::CarModelSwitcher>() : nullptr;
    if (!switcher || switcher->carVisualsTemplates.empty()) {
        error = "the car template \"cars/car\" (content/cars/car.json) has no CarModelSwitcher with car models";
        return 0;
    }
    const engine::Mesh* plane = content.FindAsset<engine::Mesh>("meshes/plane");
    auto* ground = content.FindAsset<engine::Material>("materials/ground");

    engine::SceneObject& sun = scene.CreateObject("Sun");
    sun.GetTransform().SetEulerAngles({50.0f, -30.0f, 0.0f});
    sun.AddComponent<engine::Light>();

    const auto& models = switcher->carVisualsTemplates;
    const int count = static_cast<int>(models.size());
    // Rounded up, so a part-filled last row still gets its space: 60 cars make 6 rows, 61 make 7.
    const int rows = (count + CarSheetColumns - 1) / CarSheetColumns;
    for (int i = 0; i < count; ++i) {
        // An empty entry leaves its cell blank; the later cars keep their places, because position
        // and viewport both go by i.
        if (!models[static_cast<size_t>(i)]) continue;
        const engine::ObjectTemplate& model = *models[static_cast<size_t>(i)];
        const glm::vec3 at(Spacing * static_cast<float>(i), 0.0f, 0.0f);
        engine::SceneObject& placed = engine::Instantiate(scene, model, nullptr, at);
        const auto* visuals = placed.GetComponent<race::CarVisuals>();

        // Without the plane mesh or the ground material, the cars are still shown, only with no
        // ground under them.
        if (plane && ground) {
            engine::SceneObject& patch = scene.CreateObject("Ground");
            patch.GetTransform().SetPosition(at + glm::vec3(0.0f, -0.01f, 0.0f));
            patch.GetTransform().SetLocalScale(glm::vec3(40.0f, 1.0f, 40.0f));
            patch.AddComponent<engine::MeshFilter>()->SetMesh(plane);
            patch.AddComponent<engine::MeshRenderer>()->SetMaterial(ground);
        }
        engine::SceneObject& label = scene.CreateObject("Label");
        label.GetTransform().SetPosition(at + glm::vec3(0.0f, 3.3f, -0.4f));
        auto* text = label.AddComponent<engine::WorldLabel>();
        text->SetText((visuals ? engine::EnumName(visuals->CarStorageId()) : std::string("?")) + " " + placed.Name());
        text->size = 0.62f;
        text->color = {0.1f, 0.12f, 0.18f, 1.0f};

        const int column = i % CarSheetColumns, row = i / CarSheetColumns;
        engine::SceneObject& eye = scene.CreateObject("Camera " + placed.Name());
        eye.GetTransform().SetPosition(at + CameraOffset);
        eye.GetTransform().SetRotation(engine::Transform::LookRotation(glm::normalize(LookAt - CameraOffset), {0, 1, 0}));
        auto* camera = eye.AddComponent<engine::Camera>();
        camera->fieldOfView = 34.0f;
        camera->nearClip = 2.0f;  // depth precision for the hubs, 2 cm proud of their tyres
        // Far short of the 1000 m to the next car, so no camera sees its neighbour.
        camera->farClip = 200.0f;
        camera->backgroundColor = Sky;
        camera->depth = static_cast<float>(i);
        const float w = 1.0f / CarSheetColumns, h = 1.0f / static_cast<float>(rows);
        // The viewport is in fractions of the picture with y counted from the bottom, hence the
        // flip that puts row 0 on top. With 60 cars, car 12 is in column 2 of row 1: x = 0.2, y =
        // 1 - 2/6, about 0.67.
        camera->viewport = {w * static_cast<float>(column), 1.0f - h * static_cast<float>(row + 1), w, h};
    }
    return count;
}

int RunCarSheet(const Options& given) {
    Options options = given;
    // Only a size the user did not choose is replaced. At the default size 60 cars get cells of
    // 200 by 220 pixels.
    if (!options.sizeGiven) {
        options.width = CarSheetWidth;
        options.height = CarSheetHeight;
    }
    // A negative count means none was given, and two frames are run.
    if (options.frames < 0) options.frames = 2;
    engine::Log::SetQuiet(options.quiet);
    auto content = LoadGameContent(options.contentDir);
    if (!content) return 1;
    // Declared after the content, so it is destroyed before the meshes and materials it points to.
    engine::Scene scene;
    std::string error;
    if (BuildCarSheet(scene, *content, error) == 0) {
        std::fprintf(stderr, "downrush: %s\n", error.c_str());
        return 1;
    }
    return RunScene(options, scene);
}

}  // namespace app

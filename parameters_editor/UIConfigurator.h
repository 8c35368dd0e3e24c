// UIConfigurator: the tuning panel. Handed a component, it makes one row per marked field
// (the marker attributes of ConfiguratorAttributes.h on its reflected fields, then the
// content marks of TunableFields on its object), in declaration order. Each row starts at the
// value tuned before, kept in the preferences store under the field's name (which overrides
// the authored value at once), and every change made in the row goes to the field and to the
// store. The panel has two faces, idle (a small button) and the configurations with the
// rows, and can pause the game while the configurations show.
//
//   created       becomes the panel (Instance()); destroys the placeholder rows under
//                 propertiesContainer
//   first frame   ShowIdle()
//
// Stored forms: float rows a float, int rows an int, bool rows an int (1 or 0), vector rows
// the text of Vector3Text.h. A damaged stored vector is logged with its key; the field keeps
// its value and the other rows are made as usual.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/content/TemplateRef.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Reflector.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeName.h"
#include "parameters_editor/BoolValue.h"
#include "parameters_editor/ConfiguratorAttributes.h"
#include "parameters_editor/FloatValue.h"
#include "parameters_editor/IntValue.h"
#include "parameters_editor/SliderFloatValue.h"
#include "parameters_editor/Vector3Text.h"
#include "parameters_editor/Vector3Value.h"

namespace engine {
class DataDirectory;
class Preferences;
}  // namespace engine

namespace parameters_editor {


class UIConfigurator : public engine::Component {
public:
    DOWNRUSH_TYPE(UIConfigurator)

    UIConfigurator();
    ~UIConfigurator() override;

    void Reflect(engine::Reflector& r) override;
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // The panel created last, while it lives.
    static UIConfigurator* Instance() { return instance.Get(); }

    // Rows for `o`'s marked fields (once per component: handing it again adds nothing).
    void ExtractConfigurations(engine::Component& o);
    bool Extracted(const engine::Component& o) const;
    // Rows for `o` in place of those of the component followed before (the race makes a new
    // player's car, and the rows must tune the car that drives). Following the same one again
    // changes nothing.
    void Follow(engine::Component& o);
    engine::Component* Followed() const { return followed.Get(); }
    // What a driver hands the panel: the component it tunes (Follow) and what its "restart
    // level" does.
    void Tune(engine::Component& o, std::function<void()> restart);

    void ShowIdle();
    void ShowConfigurations();
    // The configurations face if idle, else the idle face (F2, three fingers).
    void Toggle();
    bool ShowingConfigurations() const { return showingConfigurations; }
    // Calls OnRestartLevel, then shows the idle face.
    void RestartLevel();

    static std::string SerializeVector3(const glm::vec3& v) { return parameters_editor::SerializeVector3(v); }

    // Where tuned values are kept: the store set here (it must outlive the panel), else one the
    // panel opens in the data folder when it first needs one (in memory without a folder).
    engine::Preferences& Preferences();
    void SetPreferences(engine::Preferences& store) { external = &store; }

    std::function<void()> OnRestartLevel;
    bool pauseTimescale = false;
    engine::Ref<engine::SceneObject> configurationsHolder;
    engine::Ref<engine::SceneObject> idleHolder;
    engine::Ref<engine::SceneObject> propertiesContainer;
    engine::TemplateRef<FloatValue> floatValueTemplate;
    engine::TemplateRef<IntValue> intValueTemplate;
    engine::TemplateRef<SliderFloatValue> sliderFloatTemplate;
    engine::TemplateRef<BoolValue> boolValueTemplate;
    engine::TemplateRef<Vector3Value> vector3ValueTemplate;

private:
    struct Extraction {
        engine::Ref<engine::Component> component;
        std::vector<engine::Ref<engine::SceneObject>> rows;
    };
    void AddRow(Extraction& into, engine::Component& o, const std::string& field,
                const ConfiguratorAttribute& attribute);
    void DestroyRows(const Extraction& extraction);
    PropertyValueBase* MakeRow(RowKind kind);
    void Pause(bool paused);

    static inline engine::Ref<UIConfigurator> instance;

    std::unique_ptr<engine::DataDirectory> memoryDirectory;  // when the game has no data folder
    std::unique_ptr<engine::Preferences> preferences;
    engine::Preferences* external = nullptr;
    std::vector<Extraction> extracted;
    engine::Ref<engine::Component> followed;
    bool showingConfigurations = false;
    bool paused = false;
    float scaleBeforePause = 1.0f;
};

}  // namespace parameters_editor

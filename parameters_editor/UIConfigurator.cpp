/*
 * Turns a component's marked fields into editing rows and keeps the field, the preferences store
 * and the row in step. ExtractConfigurations collects the marks and passes each to AddRow, which
 * reads the field, lets a stored value override it, and hooks a callback that saves later edits
 * and writes them back. The rows are recorded per component in extracted, so Follow can swap one
 * component's rows for another's. The two faces change the game's time scale only through Pause.
 */
#include "parameters_editor/UIConfigurator.h"

#include <algorithm>
#include <utility>

#include "engine/core/DataDirectory.h"
#include "engine/core/Log.h"
#include "engine/core/Preferences.h"
#include "engine/core/Scene.h"
#include "engine/core/Text.h"
#include "engine/core/Time.h"
#include "parameters_editor/ConfiguratorAttributes.h"
#include "parameters_editor/FieldAccess.h"
#include "parameters_editor/TunableFields.h"

namespace parameters_editor {
namespace {

// The marked fields of a component's code, in declaration order, each attribute a row.
class MarkCollector final : public engine::Reflector {
public:
    struct Mark {
        std::string field;
        const ConfiguratorAttribute* attribute = nullptr;
    };
    // The field reference is ignored because it is good only during the Reflect call; the name is
    // copied, and AddRow looks the field up again by it. Attributes of other kinds fail the cast
    // and are skipped.
    void Visit(std::string_view name, const engine::FieldRef&, const engine::FieldInfo& info) override {
        for (const engine::FieldAttribute* a : info.attributes)
            if (const auto* marker = dynamic_cast<const ConfiguratorAttribute*>(a))
                marks.push_back({std::string(name), marker});
    }
    std::vector<Mark> marks;
};

}  // namespace

// Constructor and destructor are defined here because the header only forward-declares the types
// its unique_ptr members own, and deleting those needs the full types.
UIConfigurator::UIConfigurator() = default;
UIConfigurator::~UIConfigurator() = default;

void UIConfigurator::Reflect(engine::Reflector& r) {
    r.Field("pauseTimescale", pauseTimescale, {.tooltip = "pause the game while the rows show"});
    r.Field("configurationsHolder", configurationsHolder, {.tooltip = "the face with the rows"});
    r.Field("idleHolder", idleHolder, {.tooltip = "the face shown otherwise"});
    r.Field("propertiesContainer", propertiesContainer, {.tooltip = "the rows' parent"});
    r.Field("floatValueTemplate", floatValueTemplate);
    r.Field("intValueTemplate", intValueTemplate);
    r.Field("sliderFloatTemplate", sliderFloatTemplate);
    r.Field("boolValueTemplate", boolValueTemplate);
    r.Field("vector3ValueTemplate", vector3ValueTemplate);
    r.Method<&UIConfigurator::ShowIdle>("ShowIdle", this);
    r.Method<&UIConfigurator::ShowConfigurations>("ShowConfigurations", this);
    r.Method<&UIConfigurator::Toggle>("Toggle", this);
    r.Method<&UIConfigurator::RestartLevel>("RestartLevel", this);
}

void UIConfigurator::Awake() {
    instance = engine::Ref<UIConfigurator>(this);
    // Walks a copy of the child list, so the loop does not depend on what Destroy does to the
    // container's own list.
    if (engine::SceneObject* container = propertiesContainer.Get())
        for (engine::SceneObject* child : std::vector<engine::SceneObject*>(container->Children()))
            GetScene().Destroy(*child);
}

void UIConfigurator::Start() { ShowIdle(); }

void UIConfigurator::OnDestroy() {
    // A panel that goes away while it pauses the game gives the game its time back.
    Pause(false);
}

engine::Preferences& UIConfigurator::Preferences() {
    if (external) return *external;
    if (!preferences) {
        engine::DataDirectory* directory = engine::CurrentDataDirectory();
        if (!directory) {
            // Held as a member declared before preferences, so it is destroyed after the store
            // that was built on it.
            memoryDirectory = std::make_unique<engine::MemoryDataDirectory>();
            directory = memoryDirectory.get();
        }
        preferences = std::make_unique<engine::Preferences>(*directory);
    }
    return *preferences;
}

// The early return protects scaleBeforePause: a second Pause(true) would save the paused scale of
// 0, and the game would stay frozen on resume. With a scale of 0.5, pausing saves 0.5 and sets 0,
// and resuming sets 0.5 again. Pause(false) without a pause leaves the time scale alone.
void UIConfigurator::Pause(bool value) {
    if (value == paused) return;
    paused = value;
    if (paused) {
        scaleBeforePause = engine::Time::TimeScale();
        engine::Time::SetTimeScale(0.0f);
    } else {
        engine::Time::SetTimeScale(scaleBeforePause);
    }
}

void UIConfigurator::ShowConfigurations() {
    if (pauseTimescale) Pause(true);
    if (engine::SceneObject* idle = idleHolder.Get()) idle->SetActive(false);
    if (engine::SceneObject* rows = configurationsHolder.Get()) rows->SetActive(true);
    showingConfigurations = true;
}

void UIConfigurator::ShowIdle() {
    // Does not look at pauseTimescale, so a pause still ends if that flag was switched off while
    // the rows were showing.
    Pause(false);
    if (engine::SceneObject* idle = idleHolder.Get()) idle->SetActive(true);
    if (engine::SceneObject* rows = configurationsHolder.Get()) rows->SetActive(false);
    showingConfigurations = false;
}

void UIConfigurator::Toggle() {
    if (showingConfigurations)
        ShowIdle();
    else
        ShowConfigurations();
}

void UIConfigurator::RestartLevel() {
    // Runs before ShowIdle, so a panel that paused the game still holds the time scale at its
    // paused value when the callback starts.
    if (OnRestartLevel) OnRestartLevel();
    ShowIdle();
}

bool UIConfigurator::Extracted(const engine::Component& o) const {
    // Compares identity, not type: two cars of the same type are extracted separately.
    return std::any_of(extracted.begin(), extracted.end(),
                       [&o](const Extraction& e) { return e.component.Get() == &o; });
}

void UIConfigurator::ExtractConfigurations(engine::Component& o) {
    if (Extracted(o)) return;
    // A component gone with its object leaves rows that tune nothing; they go first.
    for (auto it = extracted.begin(); it != extracted.end();) {
        if (it->component) {
            ++it;
            continue;
        }
        // The rows must go before the entry is erased, since the entry holds the panel's only list
        // of them.
        DestroyRows(*it);
        it = extracted.erase(it);
    }
    // Added before any row is made, so a component without marks, or whose rows all fail, still
    // counts as extracted. The reference holds only while extracted does not grow; AddRow appends
    // to into.rows alone.
    Extraction& into = extracted.emplace_back();
    into.component = &o;
    MarkCollector collector;
    o.Reflect(collector);
    for (const MarkCollector::Mark& mark : collector.marks) AddRow(into, o, mark.field, *mark.attribute);
    for (TunableFields* marks : o.Owner().GetComponents<TunableFields>()) {
        // An object may carry several TunableFields, each for a different component type; only
        // those naming this one apply.
        if (marks->component != o.TypeName()) continue;
        for (const TunableFields::Mark& mark : marks->Marks()) AddRow(into, o, mark.field, *mark.attribute);
    }
}

// Leaves the entry itself to the caller, which must erase it. Rows already gone are skipped.
void UIConfigurator::DestroyRows(const Extraction& extraction) {
    for (const engine::Ref<engine::SceneObject>& row : extraction.rows)
        if (engine::SceneObject* r = row.Get()) GetScene().Destroy(*r);
}

void UIConfigurator::Follow(engine::Component& o) {
    if (followed.Get() == &o) return;
    // The rows of the one followed before go, even while it lives on (a car put aside).
    const engine::Component* before = followed.Get();
    for (auto it = extracted.begin(); it != extracted.end(); ++it) {
        // Without the null test, a followed component that has died would match any entry whose
        // component is also gone; ExtractConfigurations sweeps those instead.
        if (!before || it->component.Get() != before) continue;
        DestroyRows(*it);
        extracted.erase(it);
        // The erase invalidates the iterator, and Extracted allows one entry per component, so the
        // search ends here.
        break;
    }
    followed = &o;
    ExtractConfigurations(o);
}

void UIConfigurator::Tune(engine::Component& o, std::function<void()> restart) {
    // Replaced even when the component is already followed and Follow returns at once.
    OnRestartLevel = std::move(restart);
    Follow(o);
}

PropertyValueBase* UIConfigurator::MakeRow(RowKind kind) {
    engine::SceneObject* parent = propertiesContainer.Get();
    switch (kind) {
        case RowKind::Float: return floatValueTemplate.Instantiate(parent);
        case RowKind::Int: return intValueTemplate.Instantiate(parent);
        case RowKind::SliderFloat: return sliderFloatTemplate.Instantiate(parent);
        case RowKind::Bool: return boolValueTemplate.Instantiate(parent);
        case RowKind::Vector3: return vector3ValueTemplate.Instantiate(parent);
    }
    return nullptr;
}

// A field that is missing or of the wrong type, or a missing template, is logged and costs only
// this row; both checks come before WriteField, so the field then keeps its present value.
void UIConfigurator::AddRow(Extraction& into, engine::Component& o, const std::string& field,
                            const ConfiguratorAttribute& attribute) {
    const RowKind kind = attribute.Kind();
    const std::string title = attribute.Name.empty() ? field : attribute.Name;
    const std::optional<ConfigValue> current = ReadField(o, field, kind);
    if (!current) {
        engine::Log::Error("Tuning panel: " + o.DisplayText() + " has no " + FieldTypeText(kind) + " field " +
                           engine::QuotedText(field) + " for its " + std::string(engine::EnumName(kind)) + " row");
        return;
    }
    engine::Preferences& store = Preferences();
    // The key is the field's name alone: changing a title keeps the tuned value, while same-named
    // fields of different components share one.
    const std::string& key = field;
    // Starts as the field's own value, which is what a damaged stored vector falls back to. The
    // std::get calls below rely on ReadField having returned the type that belongs to kind.
    ConfigValue value = *current;
    switch (kind) {
        case RowKind::Float:
        case RowKind::SliderFloat: value = store.GetFloat(key, std::get<float>(*current)); break;
        case RowKind::Int: value = store.GetInt(key, std::get<int32_t>(*current)); break;
        // Only a stored 1 reads as true; any other number is false.
        case RowKind::Bool: value = store.GetInt(key, std::get<bool>(*current) ? 1 : 0) == 1; break;
        case RowKind::Vector3: {
            // The default takes the same text path as a stored value: (1.5, 0, -2) becomes
            // "1.5|0|-2" and is parsed back.
            const std::string text = store.GetString(key, SerializeVector3(std::get<glm::vec3>(*current)));
            std::string error;
            if (const std::optional<glm::vec3> stored = DeserializeVector3(text, &error))
                value = *stored;
            else
                engine::Log::Error("Tuning panel: the stored value of " + engine::QuotedText(key) +
                                   " is damaged, so it keeps its own: " + error);
            break;
        }
    }
    PropertyValueBase* row = MakeRow(kind);
    if (!row) {
        engine::Log::Error("Tuning panel: no " + std::string(engine::EnumName(kind)) + " row template for " +
                           engine::QuotedText(field));
        return;
    }
    into.rows.emplace_back(&row->Owner());
    // Applies the stored value now, so it takes effect even if the player never touches the row.
    WriteField(o, field, value);
    engine::Ref<engine::Component> target(&o);
    UIConfigurator* self = this;
    engine::Ref<UIConfigurator> panel(this);
    // The callback copies the key and kind, since field and attribute are references it should not
    // rely on after this call. It uses self only once panel shows the panel is still alive.
    row->Init(title,
              [target, panel, self, key, kind](const ConfigValue& changed) {
                  if (!panel) return;
                  engine::Preferences& prefs = self->Preferences();
                  switch (kind) {
                      case RowKind::Float:
                      case RowKind::SliderFloat: prefs.SetFloat(key, std::get<float>(changed)); break;
                      case RowKind::Int: prefs.SetInt(key, std::get<int32_t>(changed)); break;
                      case RowKind::Bool: prefs.SetInt(key, std::get<bool>(changed) ? 1 : 0); break;
                      case RowKind::Vector3: prefs.SetString(key, SerializeVector3(std::get<glm::vec3>(changed))); break;
                  }
                  // The store is written first and regardless, so an edit is kept even when the
                  // component has gone.
                  if (engine::Component* c = target.Get()) WriteField(*c, key, changed);
              },
              value, attribute);
}

}  // namespace parameters_editor

// A component that writes every hook it receives into a shared journal.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"

namespace engine::testing {

using Journal = std::vector<std::string>;

// Each hook override appends one entry of the form label.hook to a journal the test owns, so
// recorders sharing a journal show how their hooks interleave. The journal is held by reference
// and must outlive the component, because OnDisable and OnDestroy still write to it.
class Recorder : public Component {
public:
    Recorder(Journal& journal, std::string label, int order = 0)
        : journal(journal), label(std::move(label)), order(order) {}

    int ExecutionOrder() const override { return order; }
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override {
        Note("Update");
        // Runs after the entry is written, so hooks the callback sets off at once are journalled
        // after this Update.
        if (onUpdate) onUpdate(*this);
    }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

    std::function<void(Recorder&)> onUpdate;
    Journal& journal;
    std::string label;

private:
    void Note(const char* hook) { journal.push_back(label + "." + hook); }
    int order;
};

}  // namespace engine::testing

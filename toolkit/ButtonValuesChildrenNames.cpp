/*
 * Supplies the children that the base class treats as choices: Initialize collects them, and
 * ShowChoice swaps the visible one.
 */
#include "toolkit/ButtonValuesChildrenNames.h"

#include "engine/core/Log.h"

namespace toolkit {

void ButtonValuesChildrenNames::Initialize() {
    if (initialized) return;
    initialized = true;
    for (engine::SceneObject* child : Owner().Children()) children.emplace_back(child);
    if (children.empty()) {
        engine::Log::Error(DisplayText() + ": its object has no children to choose from");
        return;
    }
    // Sets every child, because ShowChoice touches only the previous and the new one; any other
    // child left active would stay visible.
    for (int i = 0; i < ChoiceCount(); ++i) children[i]->SetActive(i == valueIndex);
    LoadValue();
}

std::string ButtonValuesChildrenNames::ChoiceName(int index) const {
    const engine::SceneObject* child = children[index].Get();
    return child ? child->Name() : std::string();
}

void ButtonValuesChildrenNames::ShowChoice(int previous, int index) {
    if (previous >= 0 && previous < ChoiceCount())
        if (engine::SceneObject* child = children[previous].Get()) child->SetActive(false);
    // Showing comes after hiding, so when previous equals index the child ends up active.
    if (engine::SceneObject* child = children[index].Get()) child->SetActive(true);
}

}  // namespace toolkit

// ButtonValuesChildrenNames: choices that are the direct children of its object, in child
// order, named by the children's names; the chosen child is shown and the others hidden.
// Initialize() (once; later calls do nothing) collects the children, shows the current one
// and loads the stored choice.
#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeName.h"
#include "toolkit/ButtonValuesBase.h"
#include "toolkit/InitializableInterface.h"

namespace toolkit {

class ButtonValuesChildrenNames final : public ButtonValuesBase, public InitializableInterface {
public:
    DOWNRUSH_TYPE(ButtonValuesChildrenNames)
    void Initialize() override;

protected:
    int ChoiceCount() const override { return static_cast<int>(children.size()); }
    std::string ChoiceName(int index) const override;
    void ShowChoice(int previous, int index) override;

private:
    std::vector<engine::Ref<engine::SceneObject>> children;
    bool initialized = false;
};

}  // namespace toolkit

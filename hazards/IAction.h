// IAction: what every authored action is (every TriggerableAction carries it), for code that
// looks for actions without caring about their kind: GetComponent<IAction>(), Ref<IAction>.
#pragma once

namespace hazards {

class IAction {
public:
    virtual ~IAction() = default;
};

}  // namespace hazards

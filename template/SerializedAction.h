// SerializedAction: a data asset with one operation, Invoke, for authored events to call; the
// base does nothing. ResetContextAction writes every authored default of the game manager's
// context back (its states manager's property collections).
//
//   {"target": "@states/reset_context", "operation": "Invoke"}
#pragma once

#include "engine/core/DataAsset.h"
#include "engine/core/Reflector.h"
#include "engine/core/TypeName.h"

namespace game_template {

class SerializedAction : public engine::DataAsset {
public:
    DOWNRUSH_TYPE(SerializedAction)
    void Reflect(engine::Reflector& r) override { r.Method<&SerializedAction::Run>("Invoke", this); }
    virtual void Invoke() {}

private:
    void Run() { Invoke(); }
};

class ResetContextAction : public SerializedAction {
public:
    DOWNRUSH_TYPE(ResetContextAction)
    void Invoke() override;
};

}  // namespace game_template

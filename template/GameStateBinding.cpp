#include "template/GameStateBinding.h"

#include "engine/core/Log.h"
#include "template/GameManagerBase.h"

namespace game_template {

void GameStateBinding::Awake() {
    GameManagerBase* manager = GameManagerBase::Instance();
    if (!manager || !manager->GetState(StateId, m_stateRef)) {
        m_stateRef = nullptr;
        engine::Log::Error("State not found! - probably not added to States Manager");
        engine::Log::Info(DisplayText() + ": no state " + std::to_string(StateId) + "; the binding does nothing");
        return;
    }
    if (m_onStateEnter.HasListeners()) m_stateRef->RegisterStateEnterEvent(m_onStateEnter, priority, this);
    if (m_onStateExit.HasListeners()) m_stateRef->RegisterStateExitEvent(m_onStateExit, priority, this);
}

void GameStateBinding::OnDestroy() {
    if (!m_stateRef) return;
    m_stateRef->UnregisterStateEnterEvent(m_onStateEnter);
    m_stateRef->UnregisterStateExitEvent(m_onStateExit);
}

}  // namespace game_template

#include "template/ContextPropertyEventTrigger.h"

#include "engine/core/Log.h"
#include "template/GameManagerBase.h"

namespace game_template {
namespace {

using Listener = GameContextProperty::Listener;

}  // namespace

void ContextPropertyEventTrigger::Start() {
    m_attributeCheck.ParseValue();
    GameManagerBase* manager = GameManagerBase::Instance();
    m_attributeRef = manager ? manager->Context().GetProperty(m_attributeCheck.Id()) : nullptr;
    if (!m_attributeRef) return;
    m_attributeRef->OnPropertyChanged.Add(Listener::Of<&ContextPropertyEventTrigger::Check>(this));
    if (m_initOnAwake) Check(*m_attributeRef);
}

void ContextPropertyEventTrigger::OnDestroy() {
    if (m_attributeRef) m_attributeRef->OnPropertyChanged.RemoveLast(Listener::Of<&ContextPropertyEventTrigger::Check>(this));
}

void ContextPropertyEventTrigger::Check(GameContextProperty& property) {
    if (!m_alwaysTriggerOnChange && FormatValue(property.Value()) != FormatValue(m_attributeCheck.Value())) return;
    m_onPropertyChange.Invoke();
    if (!m_onPropertyChangeInt.HasListeners()) return;
    if (const int32_t* value = std::get_if<int32_t>(&property.Value())) m_onPropertyChangeInt.Invoke(*value);
    else
        engine::Log::Error(DisplayText() + ": \"" + property.Id() + "\" holds " + std::string(KindName(property.Value())) +
                           ", not the Int its int event passes on");
}

}  // namespace game_template

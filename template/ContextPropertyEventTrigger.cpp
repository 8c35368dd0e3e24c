/*
 * Links one property of the game context to authored events. Start parses the expected value and
 * subscribes Check, which then runs at each write until OnDestroy unsubscribes it. Both ends share
 * attributeRef, which stays null when the manager or the property is not found.
 */
#include "template/ContextPropertyEventTrigger.h"

#include "engine/core/Log.h"
#include "template/GameManagerBase.h"

namespace game_template {
namespace {

using Listener = GameContextProperty::Listener;

}  // namespace

void ContextPropertyEventTrigger::Start() {
    attributeCheck.ParseValue();
    GameManagerBase* manager = GameManagerBase::Instance();
    attributeRef = manager ? manager->Context().GetProperty(attributeCheck.Id()) : nullptr;
    if (!attributeRef) return;
    // The pointer leads to the context's own object, not a copy, so writes made through the
    // context reach Check.
    attributeRef->OnPropertyChanged.Add(Listener::Of<&ContextPropertyEventTrigger::Check>(this));
    if (initOnAwake) Check(*attributeRef);
}

void ContextPropertyEventTrigger::OnDestroy() {
    if (attributeRef) attributeRef->OnPropertyChanged.RemoveLast(Listener::Of<&ContextPropertyEventTrigger::Check>(this));
}

void ContextPropertyEventTrigger::Check(GameContextProperty& property) {
    if (!alwaysTriggerOnChange && FormatValue(property.Value()) != FormatValue(attributeCheck.Value())) return;
    onPropertyChange.Invoke();
    // Leaves before the kind check, so a trigger that uses only onPropertyChange may watch a value
    // of any kind without an error.
    if (!onPropertyChangeInt.HasListeners()) return;
    if (const int32_t* value = std::get_if<int32_t>(&property.Value())) onPropertyChangeInt.Invoke(*value);
    else
        engine::Log::Error(DisplayText() + ": \"" + property.Id() + "\" holds " + std::string(KindName(property.Value())) +
                           ", not the Int its int event passes on");
}

}  // namespace game_template

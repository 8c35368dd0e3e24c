// GameState: a data asset naming one state of the game (menu, in game, win...), with two
// prioritised callback lists run when the state is entered and when it is left. Callbacks run
// by priority from -10 up to 10 (lower first, equal ones in registration order); one
// registered outside that range never runs. A walk goes over a copy of the list taken when it
// begins, so a callback may register or unregister others: the change counts from the next
// walk. The lists belong to the asset and last for the whole run, across scenes; the bindings
// that fill them take their entries out when they go.
//
// ReservedGameState is the same for the reserved list of the states manager (ids 0..99).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/AuthoredEvent.h"
#include "engine/core/DataAsset.h"
#include "engine/core/Handler.h"
#include "engine/core/Ref.h"
#include "engine/core/Reflector.h"
#include "engine/core/TypeName.h"

namespace game_template {

class GameState : public engine::DataAsset {
public:
    DOWNRUSH_TYPE(GameState)
    static constexpr int32_t PRIORITY_MARGIN = 10;

    struct Callback {
        int32_t priority = 0;
        const engine::AuthoredEvent<>* event = nullptr;  // an authored event, or
        engine::Handler handler;                          // a call from code
        engine::Ref<engine::Object> owner;                // the event's component, when it has one
        bool hasOwner = false;
        void Run() const;
    };

    void Reflect(engine::Reflector& r) override {
        r.Field("Title", Title);
        r.Field("SomeOtherFlag", SomeOtherFlag);
    }

    bool IsReservedFlag() const { return isReservedFlag; }
    // i for a reserved state, 100 + i for an ordinary one.
    int32_t GetIdFromIndex(int32_t indexInList) const { return isReservedFlag ? indexInList : indexInList + 100; }

    // `owner` (the component holding the event) makes the entry do nothing once it is gone.
    void RegisterStateEnterEvent(const engine::AuthoredEvent<>& event, int32_t priority, engine::Object* owner = nullptr);
    void UnregisterStateEnterEvent(const engine::AuthoredEvent<>& event);
    void RegisterStateExitEvent(const engine::AuthoredEvent<>& event, int32_t priority, engine::Object* owner = nullptr);
    void UnregisterStateExitEvent(const engine::AuthoredEvent<>& event);
    void RegisterStateEnter(engine::Handler handler, int32_t priority);
    void UnregisterStateEnter(const engine::Handler& handler);
    void RegisterStateExit(engine::Handler handler, int32_t priority);
    void UnregisterStateExit(const engine::Handler& handler);

    void InvokeStateEnter() const { Walk(OnStateEnter); }
    void InvokeStateExit() const { Walk(OnStateExit); }

    std::string Title;
    bool SomeOtherFlag = false;
    std::vector<Callback> OnStateEnter;
    std::vector<Callback> OnStateExit;

protected:
    bool isReservedFlag = false;

private:
    static void Walk(const std::vector<Callback>& list);
};

class ReservedGameState : public GameState {
public:
    DOWNRUSH_TYPE(ReservedGameState)
    ReservedGameState() { isReservedFlag = true; }
};

}  // namespace game_template

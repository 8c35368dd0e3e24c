// Shared pieces of the template's tests: a recording component whose operations authored
// events can call, and a small states manager (Menu, InGame, Win, Lose, Gallery and one
// ordinary state, "Shop", id 100) with a context of Lives and Score.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/AuthoredEvent.h"
#include "engine/core/Component.h"
#include "engine/core/Operation.h"
#include "engine/core/Reflector.h"
#include "engine/core/Scene.h"
#include "template/GameManagerBase.h"
#include "template/GameStatesManager.h"

namespace game_template::testing {

struct Recorder : engine::Component {
    std::vector<std::string>* journal = nullptr;
    std::string name;
    void Hit() { journal->push_back(name); }
    int32_t lastInt = 0;
    void HitInt(int32_t value) {
        lastInt = value;
        journal->push_back(name + "=" + std::to_string(value));
    }
};

// Makes `target`'s Hit (or HitInt) a listener of `event`.
inline void Listen(engine::AuthoredEventBase& event, Recorder& target, bool withInt = false) {
    engine::EventListener listener;
    listener.object = &target;
    listener.type = "Recorder";
    listener.operation = withInt ? "HitInt" : "Hit";
    listener.bound = withInt ? engine::MakeOperation<&Recorder::HitInt>("HitInt", &target)
                             : engine::MakeOperation<&Recorder::Hit>("Hit", &target);
    event.MutableListeners().push_back(listener);
}

struct StatesFixture {
    StatesFixture() {
        const char* titles[] = {"Menu", "InGame", "Win", "Lose", "4", "5", "6", "7", "8", "9", "Gallery"};
        for (const char* title : titles) {
            reserved.push_back(std::make_unique<ReservedGameState>());
            reserved.back()->Title = title;
            manager.ReservedStates.push_back(reserved.back().get());
        }
        shop.Title = "Shop";
        manager.States.push_back(&shop);
        properties.properties = {{"Lives", PropertyValueType::Int, "3"}, {"Score", PropertyValueType::Int, "0"}};
        manager.PropertiesCollections.push_back(&properties);
        manager.TransitionsCollections.push_back(&transitions);
    }
    GameState& State(ReservedStatesIndexes id) { return *manager.GetState(id); }
    // An automatic transition from `from` to `to` while Lives compares so with `value`.
    void AddTransition(int32_t from, int32_t to, CompareOperation operation, int32_t value) {
        auto condition = std::make_unique<ConditionCompareIntValue>();
        condition->attributeId = "Lives";
        condition->operation = operation;
        condition->compareValue = value;
        GameStateTransition transition;
        transition.enterState = from;
        transition.outState = to;
        transition.automatic = true;
        transition.serializedConditions.push_back(condition.get());
        conditions.push_back(std::move(condition));
        transitions.transitions.push_back(transition);
    }

    std::vector<std::unique_ptr<ReservedGameState>> reserved;
    GameState shop;
    GameContextPropertiesCollection properties;
    GameStateTransitionsCollection transitions;
    std::vector<std::unique_ptr<Condition>> conditions;
    GameStatesManager manager;
};

}  // namespace game_template::testing

// Singleton<T> and InitializableSingleton<T>: the one component of type T in the current
// scene, found when first asked for (and again once the one found is destroyed — a new scene
// has its own).
//
// Singleton<T>::Instance() looks for an active T in the scene and, when there is none, makes
// one on a new scene object named after T's full type name. InitializableSingleton<T>::
// Instance() makes nothing: it returns null without a T, and calls Initialize() on each T it
// finds, once, the moment it finds it (Instance() called from inside returns the same T).
// Main thread only.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeName.h"

namespace game_template {

// An active, enabled T in the current scene (the first in hierarchy order), or null.
template <class T>
T* FindActiveComponent() {
    engine::Scene* scene = engine::Scene::Current();
    if (!scene) return nullptr;
    for (engine::SceneObject* root : scene->Roots()) {
        if (!root->ActiveInHierarchy() || root->IsDestroying()) continue;
        for (T* found : root->GetComponentsInChildren<T>(false))
            if (found->Enabled() && !found->IsDestroying()) return found;
    }
    return nullptr;
}

template <class T>
class Singleton : public engine::Component {
public:
    static T* Instance() {
        if (T* current = instance.Get()) return current;
        T* found = FindActiveComponent<T>();
        if (!found) {
            engine::Scene* scene = engine::Scene::Current();
            if (!scene) return nullptr;
            engine::SceneObject& object = scene->CreateObject(engine::DemangledTypeName(typeid(T)));
            found = object.AddComponent<T>();
        }
        instance = found;
        return found;
    }

private:
    static inline engine::Ref<T> instance;
};

// The initialisable component: a component with a one-shot set-up entry.
class InitializableComponent : public engine::Component {
public:
    virtual void Initialize() {}
};

template <class T>
class InitializableSingleton : public InitializableComponent {
public:
    static T* Instance() {
        if (T* current = instance.Get()) return current;
        T* found = FindActiveComponent<T>();
        instance = found;
        if (found) found->Initialize();
        return found;
    }

private:
    static inline engine::Ref<T> instance;
};

}  // namespace game_template

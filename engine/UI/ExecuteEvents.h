#pragma once
// Delivery of pointer events to handler components. Only components that run (enabled behaviours
// on active objects) receive events; a handler may destroy or disable objects, including its own.

#include <vector>

#include "engine/Core/Behaviour.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Ref.h"
#include "engine/UI/EventInterfaces.h"

namespace Engine::UI {

class ExecuteEvents {
public:
    /// Calls (handler->*fn)(data) on every running H of target; true when one was called.
    template <class H>
    static bool Execute(GameObject* target, PointerEventData& data, void (H::*fn)(PointerEventData&)) {
        if (target == nullptr) return false;
        std::vector<Ref<Component>> handlers;
        for (Component* c : target->GetComponents<Component>()) {
            if (Runs<H>(c)) handlers.emplace_back(c);
        }
        bool any = false;
        for (auto& ref : handlers) {
            Component* c = ref.get();
            if (c == nullptr || !Runs<H>(c)) continue;
            (dynamic_cast<H*>(c)->*fn)(data);
            any = true;
        }
        return any;
    }

    /// The first object from root upwards with a running H, or null.
    template <class H>
    static GameObject* GetEventHandler(GameObject* root) {
        for (GameObject* go = root; go != nullptr; go = go->parentObject()) {
            if (CanHandle<H>(go)) return go;
        }
        return nullptr;
    }

    /// Executes on the first object from root upwards that handles H; returns it (or null).
    template <class H>
    static GameObject* ExecuteHierarchy(GameObject* root, PointerEventData& data,
                                        void (H::*fn)(PointerEventData&)) {
        GameObject* handler = GetEventHandler<H>(root);
        if (handler == nullptr) return nullptr;
        Execute<H>(handler, data, fn);
        return handler;
    }

    template <class H>
    static bool CanHandle(const GameObject* go) {
        if (go == nullptr || !go->activeInHierarchy()) return false;
        for (Component* c : go->GetComponents<Component>()) {
            if (Runs<H>(c)) return true;
        }
        return false;
    }

private:
    template <class H>
    static bool Runs(Component* c) {
        if (dynamic_cast<H*>(c) == nullptr) return false;
        if (auto* b = dynamic_cast<Behaviour*>(c)) return b->isActiveAndEnabled();
        return c->gameObject()->activeInHierarchy();
    }
};

}  // namespace Engine::UI

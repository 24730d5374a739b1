#pragma once
// Routine waits on a screen of the frame: WaitWhileScreenActive<T> waits while T is visible or
// shown (so it ends once T has fully closed, or at once when no layer holds T);
// WaitWhileScreenInactive<T> waits while T is neither (so it ends as T starts opening).

#include "Halvorn/UIFramework/UIFrame.h"
#include "engine/Core/Ref.h"
#include "engine/Core/Routine.h"

namespace Halvorn::UIFramework {

template <class T>
class WaitWhileScreenActive : public Engine::WaitWhile {
public:
    explicit WaitWhileScreenActive(UIFrame* frame)
        : Engine::WaitWhile([ref = Engine::Ref<UIFrame>(frame)] {
              UIFrame* f = ref.get();
              return f != nullptr && (f->IsVisible<T>() || f->IsShown<T>());
          }) {}
};

template <class T>
class WaitWhileScreenInactive : public Engine::WaitWhile {
public:
    explicit WaitWhileScreenInactive(UIFrame* frame)
        : Engine::WaitWhile([ref = Engine::Ref<UIFrame>(frame)] {
              UIFrame* f = ref.get();
              return f == nullptr || (!f->IsVisible<T>() && !f->IsShown<T>());
          }) {}
};

}  // namespace Halvorn::UIFramework

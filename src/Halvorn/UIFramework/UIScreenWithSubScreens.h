#pragma once
// A screen that holds sub-screens set on its template: they are created with it, closed with it,
// and opened and closed by type through it.

#include <vector>

#include "Halvorn/UIFramework/UIScreen.h"

namespace Halvorn::UIFramework {

template <class TProps = ScreenProperties>
class UIScreenWithSubScreens : public UIScreen<TProps> {
public:
    std::vector<Engine::Ref<UIScreenBase>> subScreens;

    void InitScreen() override {
        UIScreen<TProps>::InitScreen();
        for (auto& ref : subScreens) {
            UIScreenBase* sub = ref.get();
            if (sub == nullptr) continue;
            sub->InitScreen();
            sub->gameObject()->SetActive(false);
            Engine::Ref<UIScreenBase> target(sub);
            sub->CloseRequest = [target](std::type_index) {
                if (UIScreenBase* s = target.get()) s->Close(nullptr, false);
            };
        }
    }
    /// Closes the screen, then every sub-screen (each gets the completion of its own closing).
    void Close(std::function<void()> onTransitionCompleteCallback, bool immediate) override {
        UIScreen<TProps>::Close(onTransitionCompleteCallback, immediate);
        for (auto& ref : subScreens) {
            if (UIScreenBase* sub = ref.get()) sub->Close(nullptr, false);
        }
    }
    template <class T>
    void OpenSubScreen(std::shared_ptr<ScreenProperties> screenProperties = {}) {
        for (auto& ref : subScreens) {
            if (auto* sub = dynamic_cast<T*>(ref.get())) sub->Open(screenProperties, nullptr, false);
        }
    }
    template <class T>
    void CloseSubScreen() {
        for (auto& ref : subScreens) {
            if (auto* sub = dynamic_cast<T*>(ref.get())) sub->Close(nullptr, false);
        }
    }
    /// The first sub-screen that is a T, or null.
    template <class T>
    T* GetSubScreen() const {
        for (const auto& ref : subScreens) {
            if (auto* sub = dynamic_cast<T*>(ref.get())) return sub;
        }
        return nullptr;
    }

    void OnCloned(const Engine::CloneMap& map) override {
        UIScreen<TProps>::OnCloned(map);
        for (auto& ref : subScreens) map.Remap(ref);
    }

protected:
    UIScreenWithSubScreens() = default;
    UIScreenWithSubScreens(const UIScreenWithSubScreens&) = default;
};

}  // namespace Halvorn::UIFramework

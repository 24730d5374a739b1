#pragma once
// TinyMessagePopup: the toast screen. ShowMessage queues a toast with at least
// delayBetweenMessages between two requests (measured between requests, in real time: asked at
// 0, 0.05 and 0.1 s they show at 0, 0.2 and 0.25 s, also while the game is paused). Toasts come
// from a pool made from itemTemplate on first use and go back to it as soon as they have hidden;
// closing the screen drops pending toasts and returns every toast still on screen.

#include <memory>
#include <string>

#include "Game/UI/Popups/TinyMessage/TinyMessageItem.h"
#include "Halvorn/ObjectPooling/SceneObjectPool.h"
#include "Halvorn/UIFramework/UIScreen.h"
#include "engine/Core/Ref.h"

namespace Game::UI::Popups::TinyMessage {

class TinyMessagePopup : public Engine::Clonable<TinyMessagePopup, Halvorn::UIFramework::UIScreen<>> {
public:
    float delayBetweenMessages = 0.2f;
    /// One toast; its position, anchored position and size are copied to every toast.
    Engine::Ref<TinyMessageItem> itemTemplate;
    Engine::Ref<Engine::Transform> container;

    void ShowMessage(const std::string& message, float duration);
    void ShowMessageItem(const std::string& message, float duration);
    /// Runs callback after delay seconds of real time; stops with this screen.
    void DelayedCall(float delay, std::function<void()> callback);

    /// Toast objects the pool has made so far (shown or idle).
    int pooledItemCount() const { return _made; }
    /// Toasts on screen now.
    int visibleItemCount() const;

    void OnCloned(const Engine::CloneMap& map) override;

protected:
    void OnClosing() override;
    void OnDestroyed() override;

private:
    void ReturnToPool(TinyMessageItem* item);

    std::shared_ptr<Halvorn::ObjectPooling::SceneObjectPool> itemPool;
    float lastShowTime = 0.0f;
    bool _hasShown = false;
    int _made = 0;
};

}  // namespace Game::UI::Popups::TinyMessage

/*
 * Spaces toast requests in time and takes the toast objects from a pool. ShowMessage either shows
 * at once or sets a delayed call; both end in ShowMessageItem, which pops an object, lays it out
 * like the template and starts it. The toast comes back through onHidden to ReturnToPool. Delayed
 * calls have the popup as their target, so one Kill on it drops those still waiting.
 */
#include "Game/UI/Popups/TinyMessage/TinyMessagePopup.h"

#include "engine/Core/GameObject.h"
#include "engine/Core/Time.h"
#include "engine/Tweening/Tweens.h"
#include "engine/UI/RectTransform.h"

namespace Game::UI::Popups::TinyMessage {

void TinyMessagePopup::ShowMessage(const std::string& message, float duration) {
    if (!itemPool && itemTemplate) {
        itemPool = Halvorn::ObjectPooling::SceneObjectPool::CreatePool(itemTemplate->gameObject());
    }
    const float now = Engine::Time::realtimeSinceStartup();
    // _hasShown lets the first toast through at once, even when real time is still below the gap
    // and lastShowTime is 0.
    if (!_hasShown || now > lastShowTime + delayBetweenMessages) {
        ShowMessageItem(message, duration);
    } else {
        // With a gap of 0.2, a request made 0.05 seconds after the last one waits 0.15 seconds.
        const float delay = lastShowTime + delayBetweenMessages - now;
        DelayedCall(delay, [this, message, duration] { ShowMessageItem(message, duration); });
    }
    // The gap is measured between requests, not between displays.
    lastShowTime = now;
    _hasShown = true;
}

void TinyMessagePopup::ShowMessageItem(const std::string& message, float duration) {
    TinyMessageItem* prototype = itemTemplate.get();
    if (!itemPool || prototype == nullptr) return;
    Engine::Transform* parent = container ? container.get() : transform();
    // An empty pool means that Pop has to make an object, so this is read before Pop and counted
    // only once Pop has delivered.
    const bool fresh = itemPool->PoolObjectsCount() == 0;
    Engine::GameObject* go =
        itemPool->Pop(prototype->transform()->position(), Engine::Quaternion::identity(), parent, true);
    if (go == nullptr) return;
    if (fresh) ++_made;
    // A pooled toast may still carry the scale and place of its last run, so these are reset
    // before the template's anchored position and size go on top.
    go->transform()->SetLocalPosition(Engine::Vector3::zero());
    go->transform()->SetLocalRotation(Engine::Quaternion::identity());
    go->transform()->SetLocalScale(Engine::Vector3::one());
    auto* rt = go->GetComponent<Engine::UI::RectTransform>();
    auto* source = prototype->GetComponent<Engine::UI::RectTransform>();
    if (rt != nullptr && source != nullptr) {
        rt->SetAnchoredPosition(source->anchoredPosition());
        rt->SetSizeDelta(source->sizeDelta());
    }
    auto* item = go->GetComponent<TinyMessageItem>();
    if (item == nullptr) return;
    // The callback is set at each pop because ReturnToPool clears it; the Ref lets a toast that
    // outlives the popup finish without calling it.
    Engine::Ref<TinyMessagePopup> self(this);
    item->onHidden = [self](TinyMessageItem* hidden) {
        if (TinyMessagePopup* popup = self.get()) popup->ReturnToPool(hidden);
    };
    item->ShowWithMessage(message, duration);
}

void TinyMessagePopup::DelayedCall(float delay, std::function<void()> callback) {
    Engine::Tweening::Tweens::DelayedCall(delay, std::move(callback))
        .SetUpdate(true)
        .SetLink(this)
        .SetTarget(this);
}

int TinyMessagePopup::visibleItemCount() const {
    int count = 0;
    const Engine::Transform* parent = container ? container.get() : transform();
    for (const auto& child : parent->gameObject()->children())
        if (child && child->activeSelf() && child->GetComponent<TinyMessageItem>() != nullptr) ++count;
    return count;
}

void TinyMessagePopup::ReturnToPool(TinyMessageItem* item) {
    if (item == nullptr || !itemPool) return;
    item->onHidden = nullptr;
    itemPool->Push(item->gameObject());
}

void TinyMessagePopup::OnClosing() {
    // Pending toasts are dropped; those on screen go back to the pool.
    Engine::Tweening::Tweens::Kill(this);
    Engine::Transform* parent = container ? container.get() : transform();
    // Collected first, since a push may change the list of children while it is being walked.
    std::vector<TinyMessageItem*> items;
    for (const auto& child : parent->gameObject()->children())
        if (child && child->activeSelf())
            if (auto* item = child->GetComponent<TinyMessageItem>()) items.push_back(item);
    for (TinyMessageItem* item : items) ReturnToPool(item);
}

void TinyMessagePopup::OnDestroyed() {
    Engine::Tweening::Tweens::Kill(this);
}

void TinyMessagePopup::OnCloned(const Engine::CloneMap& map) {
    UIScreen::OnCloned(map);
    map.Remap(itemTemplate);
    map.Remap(container);
    // A clone makes its own pool from its own template on first use, instead of sharing the
    // source's toasts.
    itemPool.reset();
    lastShowTime = 0.0f;
    _hasShown = false;
    _made = 0;
}

}  // namespace Game::UI::Popups::TinyMessage

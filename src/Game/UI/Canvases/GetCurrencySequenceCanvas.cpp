/*
 * Splits an amount over a limited number of icons, animates them from a start point to a target
 * and accounts for each share as its icon lands. The coroutine creates the icons and adds their
 * units to _pending; the move callbacks take them off again through Arrive. The coroutine ends by
 * destroying the canvas, and OnDestroy settles whatever is still in _pending, so normal and early
 * endings share one path. For tickets, _holdsTicketSaves records that saving is suppressed and
 * must be released by whichever ending comes first.
 */
#include "Game/UI/Canvases/GetCurrencySequenceCanvas.h"

#include <cmath>
#include <vector>

#include "Game/Managers/Currency/ICurrencyManager.h"
#include "Game/Managers/PersistentData/PersistentDataManager.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Random.h"
#include "engine/Di/Resolver.h"
#include "engine/Math/Mathf.h"
#include "engine/Rendering/ParticleSystem.h"
#include "engine/Tweening/Tweens.h"

namespace Game::UI::Canvases {

using CurrencyUIObjects::CurrencyUIObject;
using CurrencyUIObjects::CurrencyUIObjectKind;
using Engine::Tweening::Ease;
using Engine::Tweening::Tweens;

void GetCurrencySequenceCanvas::Inject(Engine::Resolver& resolver) {
    persistentDataManager = resolver.Resolve<Managers::PersistentDataManager>();
    currencyManager = resolver.Resolve<Managers::Currency::ICurrencyManager>();
}

// The static coroutine receives a handle instead of this, and its by-value parameters live in the
// coroutine frame, so they stay valid across every wait.
Engine::Routine GetCurrencySequenceCanvas::DoGetCurrencySequenceRoutine(Engine::Template currencyIconTemplate,
                                                                        Engine::BigInteger currencyAmount,
                                                                        Engine::Vector3 worldMoveToPosition,
                                                                        bool doShineEffect) {
    return PlayGetCurrencySequence(Engine::Ref<GetCurrencySequenceCanvas>(this),
                                   std::move(currencyIconTemplate), std::move(currencyAmount),
                                   worldMoveToPosition, doShineEffect);
}

void GetCurrencySequenceCanvas::ToggleShineEffectParticleSystems(bool on) {
    for (Engine::ParticleSystem* p : GetComponentsInChildren<Engine::ParticleSystem>(true)) {
        // A particle system on the canvas object itself is left alone; the toggle affects only
        // those on its descendants.
        if (p->gameObject() == gameObject()) continue;
        if (on)
            p->Play();
        else
            p->Stop();
    }
}

Engine::Routine GetCurrencySequenceCanvas::PlayGetCurrencySequence(
    Engine::Ref<GetCurrencySequenceCanvas> self, Engine::Template iconTemplate, Engine::BigInteger amount,
    Engine::Vector3 target, bool doShineEffect) {
    GetCurrencySequenceCanvas* canvas = self.get();
    if (canvas == nullptr) co_return;
    canvas->ToggleShineEffectParticleSystems(doShineEffect);
    // The limit is compared before the conversion, so only values from 1 to 29 are converted. An
    // amount of 100 gives 30 icons: 100 / 30 is 3 with remainder 10, so ten icons carry 4 units
    // and twenty carry 3. Zero or less gives no icons, and the division in the loop is never
    // reached.
    const int n = amount <= 0 ? 0 : (amount < MaxIcons ? static_cast<int>(amount.ToInt64()) : MaxIcons);
    Engine::Transform* point =
        canvas->createCurrencyIconsPoint ? canvas->createCurrencyIconsPoint.get() : canvas->transform();
    std::vector<Engine::Ref<Engine::GameObject>> icons;
    bool tickets = false;
    for (int i = 0; i < n; ++i) {
        Engine::GameObject* icon = Engine::Templates::Instantiate(iconTemplate.name(), point, false);
        if (icon == nullptr) break;
        auto* marker = icon->GetComponent<CurrencyUIObject>();
        if (marker == nullptr) marker = icon->AddComponent<CurrencyUIObject>();
        // The amount spread over the icons: the first ones take the remainder.
        marker->units = amount / n + (Engine::BigInteger(i) < amount % n ? 1 : 0);
        // The first icon decides the kind for the whole batch, because all come from one template.
        // OnDestroy needs it later to know which balance to credit.
        if (i == 0) {
            tickets = icon->GetComponent<CurrencyUIObjects::PlaneTicketCurrencyUIObject>() != nullptr;
            const bool shop = icon->GetComponent<CurrencyUIObjects::GemCurrencyUIObject>() != nullptr ||
                              icon->GetComponent<CurrencyUIObjects::SkipitCurrencyUIObject>() != nullptr;
            canvas->_kind = tickets
                                ? CurrencyUIObjectKind::PlaneTickets
                                : (shop ? CurrencyUIObjectKind::ShopCurrency : CurrencyUIObjectKind::None);
        }
        canvas->_pending += marker->units;
        icon->transform()->SetLocalPosition(Engine::Vector3::zero());
        icon->transform()->SetLocalScale(Engine::Vector3::zero());
        Tweens::Scale(icon->transform(), 1.0f, 0.5f).SetEase(Ease::OutSine).SetLink(icon);
        icons.emplace_back(icon);
    }
    const float spread = amount <= 5 ? 0.15f : 0.5f;
    // The tween works in world positions, so the radius is multiplied by the point's world scale:
    // 150 at scale 0.01 is 1.5. Up to 5 units the radius is 0 and the icons stay at the centre.
    const float radius = amount <= 5 ? 0.0f : canvas->spreadRadius * point->lossyScale().x;
    const Engine::Vector3 centre = point->position();
    for (int i = 0; i < static_cast<int>(icons.size()); ++i) {
        Engine::GameObject* icon = icons[static_cast<size_t>(i)].get();
        if (icon == nullptr) continue;
        // Icon 0 sits straight up and the rest follow towards the right; with 8 icons, icon 2 is
        // at 90 degrees, directly right.
        const float theta = static_cast<float>(i) / static_cast<float>(n) * 2.0f * Engine::Mathf::PI;
        const Engine::Vector3 to =
            centre + point->right() * (radius * std::sin(theta)) + point->up() * (radius * std::cos(theta));
        Tweens::Move(icon->transform(), to, spread).SetEase(Ease::OutSine).SetLink(icon);
    }
    // The first wait covers the move to the circle, the second holds the icons there. The raw
    // canvas and point pointers must not be used from here on, as either object may be gone after
    // a wait.
    co_await Engine::WaitForSeconds(spread);
    co_await Engine::WaitForSeconds(spread);
    if (!self) co_return;

    if (!tickets) {
        // Departures span just under a second whatever the count: 30 icons leave with 29 gaps of
        // 1/30 s.
        const float gap = n > 0 ? 1.0f / static_cast<float>(n) : 0.0f;
        for (size_t i = 0; i < icons.size(); ++i) {
            if (!self) co_return;
            if (Engine::GameObject* icon = icons[i].get()) self->MoveToTarget(icon, target, 0.0f, 0.5f);
            if (i + 1 < icons.size()) co_await Engine::WaitForSeconds(gap);
        }
        // Matches the travel time, so the last icon can land before the canvas is destroyed.
        co_await Engine::WaitForSeconds(0.5f);
    } else {
        // MoveToPositionRandomized: the ticket credits change the amount without writing the file.
        if (self->persistentDataManager != nullptr) {
            self->persistentDataManager->SetSuppressSave(true);
            self->_holdsTicketSaves = true;
        }
        for (const auto& ref : icons)
            if (Engine::GameObject* icon = ref.get())
                self->MoveToTarget(icon, target, Engine::Random::Range(0.0f, 0.25f),
                                   Engine::Random::Range(0.2f, 0.6f));
        // Covers the slowest icon: 0.25 s of delay plus 0.6 s of travel.
        co_await Engine::WaitForSeconds(0.85f);
        if (!self) co_return;
        if (self->_holdsTicketSaves && self->persistentDataManager != nullptr) {
            self->persistentDataManager->SetSuppressSave(false);
            // Cleared so that OnDestroy does not release and save a second time.
            self->_holdsTicketSaves = false;
            self->persistentDataManager->Save();
        }
    }
    if (GetCurrencySequenceCanvas* done = self.get()) Engine::Object::Destroy(done->gameObject());
}

void GetCurrencySequenceCanvas::MoveToTarget(Engine::GameObject* icon, Engine::Vector3 destination,
                                             float delay, float travel) {
    Tweens::Scale(icon->transform(), 0.0f, travel).SetEase(Ease::InOutSine).SetDelay(delay).SetLink(icon);
    // The callback runs later, so it holds handles and gives up if either object has gone; units
    // not landed by then remain in _pending.
    Engine::Ref<GetCurrencySequenceCanvas> self(this);
    Engine::Ref<Engine::GameObject> iconRef(icon);
    Tweens::Move(icon->transform(), destination, travel)
        .SetEase(Ease::InBack)
        .SetDelay(delay)
        .SetLink(icon)
        .OnComplete([self, iconRef] {
            GetCurrencySequenceCanvas* canvas = self.get();
            Engine::GameObject* go = iconRef.get();
            if (canvas == nullptr || go == nullptr) return;
            canvas->Arrive(go->GetComponent<CurrencyUIObject>());
            Engine::Object::Destroy(go);
        });
}

void GetCurrencySequenceCanvas::Arrive(CurrencyUIObject* icon) {
    if (icon == nullptr) return;
    // Taken off before the event, so listeners already see pendingUnits without this icon. They
    // must read its units during the call, as these are zeroed right after.
    _pending -= icon->units;
    onCurrencyUIObjectReachedPosition.Invoke(this, icon);
    // Credited now: a cut-short sequence must not credit it again.
    icon->units = 0;
}

void GetCurrencySequenceCanvas::OnDestroy() {
    // Must come before the release below, so that the single save includes these tickets. If 5 of
    // 12 single-ticket icons have landed, the other 7 are added here.
    if (_pending > 0) {
        if (_kind == CurrencyUIObjectKind::ShopCurrency) {
            CurrencyUIObjects::AddShopCurrency(currencyManager, _pending);
        } else if (_kind == CurrencyUIObjectKind::PlaneTickets && persistentDataManager != nullptr) {
            persistentDataManager->AddPlaneTickets(_pending);
        }
        _pending = 0;
    }
    if (_holdsTicketSaves && persistentDataManager != nullptr) {
        persistentDataManager->SetSuppressSave(false);
        _holdsTicketSaves = false;
        persistentDataManager->Save();
    }
}

// The clone has launched no icons and holds no saves. Copied values would make its destruction
// credit units that belong to the source canvas.
void GetCurrencySequenceCanvas::OnCloned(const Engine::CloneMap& map) {
    map.Remap(createCurrencyIconsPoint);
    _pending = 0;
    _kind = CurrencyUIObjectKind::None;
    _holdsTicketSaves = false;
}

}  // namespace Game::UI::Canvases

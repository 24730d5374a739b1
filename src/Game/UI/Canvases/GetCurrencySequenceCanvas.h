#pragma once
// GetCurrencySequenceCanvas: flies currency icons into a counter, each arrival crediting its
// units through the icon's own component. At most MaxIcons icons are made whatever the amount
// (the amount is spread over them, never cast to 32 bits); they pop in, gather on a small circle
// and leave one after another for the target, or, for plane tickets, all at once with random
// delays while the save game holds its ticket saves back, saving once 0.85 s later. A sequence
// cut short (its canvas destroyed before every icon arrived) credits what had not arrived in one
// step and saves once.
//
// The routine runs on the interface manager: it only reaches the canvas through a handle, so it
// ends quietly when the canvas is gone.

#include "Game/Core/GameBehaviour.h"
#include "Game/Managers/UI/IWindowViews.h"
#include "Game/UI/CurrencyUIObjects/CurrencyUIObject.h"
#include "engine/Core/Event.h"
#include "engine/Core/Ref.h"
#include "engine/Di/Lifecycle.h"
#include "engine/Numerics/BigInteger.h"

namespace Game::Managers {
class PersistentDataManager;
}
namespace Game::Managers::Currency {
class ICurrencyManager;
}

namespace Game::UI::Canvases {

class GetCurrencySequenceCanvas : public Engine::Clonable<GetCurrencySequenceCanvas, Core::GameBehaviour>,
                                  public Managers::UI::IGetCurrencySequence,
                                  public Engine::IInjectable {
public:
    static constexpr int MaxIcons = 30;
    /// Raised per arriving icon.
    static inline Engine::Event<GetCurrencySequenceCanvas*, CurrencyUIObjects::CurrencyUIObject*>
        onCurrencyUIObjectReachedPosition;

    /// Where icons are made; its right and up span their circle.
    Engine::Ref<Engine::Transform> createCurrencyIconsPoint;
    /// Radius of the gathering circle above 5 units, in canvas units (this canvas is screen space).
    float spreadRadius = 150.0f;
    Managers::PersistentDataManager* persistentDataManager = nullptr;
    Managers::Currency::ICurrencyManager* currencyManager = nullptr;

    void Inject(Engine::Resolver& resolver) override;

    Engine::Routine DoGetCurrencySequenceRoutine(Engine::Template currencyIconTemplate,
                                                 Engine::BigInteger currencyAmount,
                                                 Engine::Vector3 worldMoveToPosition,
                                                 bool doShineEffect) override;
    /// The sequence; the canvas destroys itself at its end.
    static Engine::Routine PlayGetCurrencySequence(Engine::Ref<GetCurrencySequenceCanvas> canvas,
                                                   Engine::Template currencyIconTemplate,
                                                   Engine::BigInteger currencyAmount,
                                                   Engine::Vector3 worldMoveToPosition, bool doShineEffect);
    void ToggleShineEffectParticleSystems(bool on);

    /// Units made into icons that have not arrived yet.
    const Engine::BigInteger& pendingUnits() const { return _pending; }

    void OnCloned(const Engine::CloneMap& map) override;

protected:
    void OnDestroy() override;

private:
    void Arrive(CurrencyUIObjects::CurrencyUIObject* icon);
    void MoveToTarget(Engine::GameObject* icon, Engine::Vector3 destination, float delay, float travel);

    Engine::BigInteger _pending;
    CurrencyUIObjects::CurrencyUIObjectKind _kind = CurrencyUIObjects::CurrencyUIObjectKind::None;
    bool _holdsTicketSaves = false;
};

}  // namespace Game::UI::Canvases

#pragma once
// UniverseMarkersLine: the universe markers above the map, one per page, kept on five anchors:
// the page in view in the middle, its neighbours beside it, the others faded out at the edges.
// It follows the map's page changes (UniversesCanvas::onSetCurrentUniverseCanvasUniverse).

#include <vector>

#include "Game/Core/GameBehaviour.h"
#include "Game/Core/IEventSubscriberDeclarator.h"
#include "engine/Core/Ref.h"
#include "engine/Core/Subscription.h"
#include "engine/Core/Templates.h"
#include "engine/Di/Lifecycle.h"

namespace Game::Managers::Universes {
class IUniversesManager;
}
namespace Game::UI::Canvases {
class UniversesCanvas;
}

namespace Game::UI::Others {

class UniverseMarker;

class UniverseMarkersLine : public Core::GameBehaviour,
                            public Core::IEventSubscriberDeclarator,
                            public Engine::IInjectable {
public:
    static constexpr float MoveSeconds = 0.5f;

    Engine::Ref<Engine::Transform> leftFadeUniversePoint;
    Engine::Ref<Engine::Transform> previousUniversePoint;
    Engine::Ref<Engine::Transform> currentUniversePoint;
    Engine::Ref<Engine::Transform> nextUniversePoint;
    Engine::Ref<Engine::Transform> rightFadeUniversePoint;
    Engine::Template universeMarkerTemplate;
    std::vector<Engine::Ref<UniverseMarker>> universeMarkersList;

    Managers::Universes::IUniversesManager* universesManager = nullptr;
    Engine::Resolver* objectResolver = nullptr;

    void Inject(Engine::Resolver& resolver) override;
    void SubscribeToEvents() override;
    void UnsubscribeFromEvents() override;

    void Setup() { CreateUniverseMarkers(); }
    /// One marker per looped universe, each at once at its anchor relative to the current one.
    void CreateUniverseMarkers();
    /// 0 current, -1 previous, +1 next, beyond: the fade anchors.
    Engine::Transform* GetUniversePointForIndex(int relativeIndex) const;
    /// Moves marker i to the anchor for i - current.
    void OnSetCurrentUniverseCanvasUniverse(Canvases::UniversesCanvas* canvas);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void MoveToPoint(UniverseMarker* marker, int relativeIndex, float seconds);

    bool _subscribed = false;
    std::vector<Engine::Subscription> _subscriptions;
};

}  // namespace Game::UI::Others

#pragma once
// HangarPlaneScroller: the invisible horizontal scroll view over the hangar that turns the
// turntable. It holds one snap point per unlocked hangar plane, one screen width apart, and a
// trailing point. Left alone and slow, it snaps to the point nearest the viewport's left edge and
// raises OnStopDrag with it (again after every finished snap: listeners treat a repeated point as
// no change); every frame it raises onUpdate with the horizontal position. Its replay button
// flies the beaten level of the plane in front again, with the replay flag set.

#include <vector>

#include "Game/Core/GameBehaviour.h"
#include "Game/Core/IEventSubscriberDeclarator.h"
#include "engine/Core/Event.h"
#include "engine/Core/Ref.h"
#include "engine/Core/Subscription.h"
#include "engine/Core/Templates.h"
#include "engine/Di/Lifecycle.h"
#include "engine/Tweening/Tween.h"

namespace Engine::UI {
class HorizontalLayoutGroup;
class RectTransform;
class ScrollRect;
}  // namespace Engine::UI
namespace Game::Managers {
class PersistentDataManager;
}
namespace Game::Managers::Scenes {
class IScenesManager;
}
namespace Game::Managers::Transitions {
class ITransitionsManager;
}
namespace Game::Managers::Universes {
class IUniversesManager;
}
namespace Game::Utils::Others {
class ScrollViewListener;
}

namespace Game::UI::Hangar {

class PlaneScrollerPoint;

class HangarPlaneScroller : public Core::GameBehaviour,
                            public Core::IEventSubscriberDeclarator,
                            public Engine::IInjectable {
public:
    static constexpr float SnapVelocity = 500.0f;
    static constexpr float SnapSeconds = 0.75f;
    static constexpr float ScrollToPlaneSeconds = 0.5f;

    /// The horizontal normalised position, every frame.
    static inline Engine::Event<float> onUpdate;
    /// The point the carousel is snapping to.
    static inline Engine::Event<PlaneScrollerPoint*> OnStopDrag;
    static void ResetStaticEvents();

    Managers::Transitions::ITransitionsManager* transitionsManager = nullptr;
    Managers::Scenes::IScenesManager* scenesManager = nullptr;
    Managers::PersistentDataManager* persistentDataManager = nullptr;
    Managers::Universes::IUniversesManager* universesManager = nullptr;

    Engine::Ref<Engine::Transform> pointsParent;
    Engine::Template pointTemplate;
    /// Lays the points out in a row (its spacing becomes the viewport's width).
    Engine::Ref<Engine::UI::HorizontalLayoutGroup> contentLayoutGroup;
    Engine::Ref<Engine::UI::RectTransform> content;
    Engine::Ref<Engine::UI::RectTransform> viewport;
    Engine::Ref<Engine::UI::ScrollRect> scrollRect;
    Engine::Ref<Utils::Others::ScrollViewListener> scrollRectListener;
    Engine::Tweening::Tween currentTween;
    std::vector<Engine::Ref<PlaneScrollerPoint>> planeScrollerPointsList;

    void Inject(Engine::Resolver& resolver) override;
    void SubscribeToEvents() override;
    void UnsubscribeFromEvents() override;

    /// Moves the carousel by moveIndex points (the trailing point included).
    void ScrollToPlane(int moveIndex);
    /// The point nearest the viewport's left edge (the first among equals); null without points.
    PlaneScrollerPoint* ClosestPoint(int* index = nullptr) const;
    /// The position that brings point k to the left edge: 0 when s (C - 2) is 0, else
    /// s k / (s (C - 2)) in 0..1, for spacing s and C points.
    static float TargetPosition(float spacing, int k, int count);
    /// The replay button: the closest point's beaten level again, or the current level.
    void OnPressedReplay();

protected:
    void Start() override;
    void Update() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    float Spacing() const;
    void StartSnap();
    Engine::Routine ReplayRoutine();

    bool _subscribed = false;
    bool _replaying = false;
    std::vector<Engine::Subscription> _subscriptions;
};

}  // namespace Game::UI::Hangar

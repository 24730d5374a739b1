/*
 * Builds one marker per entry of the looped universe list and spreads the markers over five
 * anchors by their distance from the page in view. A page change reported by the canvas makes
 * every live marker in the list move again, with the list position minus the current index as its
 * distance. Creation and page changes share MoveToPoint, which picks the anchor, the visibility
 * and the big or small look together.
 */
#include "Game/UI/Others/UniverseMarkersLine.h"

#include <algorithm>

#include "Game/Managers/Universes/IUniversesManager.h"
#include "Game/UI/Canvases/UniversesCanvas.h"
#include "Game/UI/Others/UniverseMarker.h"
#include "engine/Core/GameObject.h"
#include "engine/Di/Resolver.h"
#include "engine/Tweening/Tweens.h"

namespace Game::UI::Others {

using Engine::Tweening::Ease;
using Engine::Tweening::Tweens;

void UniverseMarkersLine::Inject(Engine::Resolver& resolver) {
    objectResolver = &resolver;
    universesManager = resolver.Resolve<Managers::Universes::IUniversesManager>();
}

void UniverseMarkersLine::OnEnable() {
    GameBehaviour::OnEnable();
    SubscribeToEvents();
}

void UniverseMarkersLine::OnDisable() {
    UnsubscribeFromEvents();
    GameBehaviour::OnDisable();
}

void UniverseMarkersLine::SubscribeToEvents() {
    if (_subscribed) return;
    _subscribed = true;
    // The lambda captures this, so the returned subscription is kept and has to be dropped when
    // the component is disabled.
    _subscriptions.push_back(Canvases::UniversesCanvas::onSetCurrentUniverseCanvasUniverse.Subscribe(
        [this](Canvases::UniversesCanvas* canvas) { OnSetCurrentUniverseCanvasUniverse(canvas); }));
}

void UniverseMarkersLine::UnsubscribeFromEvents() {
    _subscribed = false;
    // Destroying the stored subscriptions is what ends them; no separate call is made.
    _subscriptions.clear();
}

void UniverseMarkersLine::CreateUniverseMarkers() {
    if (universesManager == nullptr || !universeMarkerTemplate) return;
    // This parent is provisional, since MoveToPoint hangs the marker under its real anchor when
    // that anchor is set.
    Engine::Transform* parent = currentUniversePoint.get() ? currentUniversePoint.get() : transform();
    const auto universes = universesManager->GetLoopedUniverseDatasList();
    for (size_t i = 0; i < universes.size(); ++i) {
        Engine::GameObject* go = objectResolver != nullptr
                                     ? objectResolver->Instantiate(universeMarkerTemplate, parent)
                                     : Engine::Templates::Instantiate(universeMarkerTemplate.name(), parent);
        auto* marker = go != nullptr ? go->GetComponent<UniverseMarker>() : nullptr;
        if (marker == nullptr) continue;
        const int index = static_cast<int>(i);
        // The global index counts from zero and the title from one, so index 0 reads "UNIVERSE 1".
        marker->Setup(universes[i], universesManager->GetUniverseGlobalIndexFromUnivIndex(index) + 1);
        // The plain index serves as the distance, as if the first universe were in view: 0 goes to
        // the middle, 1 to the next anchor, 2 and up to the right fade anchor. The zero duration
        // places the marker without a tween.
        MoveToPoint(marker, index, 0.0f);
        Engine::Ref<UniverseMarker> ref(marker);
        if (std::find(universeMarkersList.begin(), universeMarkersList.end(), ref) ==
            universeMarkersList.end())
            universeMarkersList.push_back(ref);
    }
}

// With page 2 in view, markers 0 to 4 have distances -2 to 2 and take the left fade, previous,
// current, next and right fade anchors in that order. An unset anchor yields null, which makes
// MoveToPoint leave the marker alone.
Engine::Transform* UniverseMarkersLine::GetUniversePointForIndex(int relativeIndex) const {
    if (relativeIndex == 0) return currentUniversePoint.get();
    if (relativeIndex == 1) return nextUniversePoint.get();
    if (relativeIndex == -1) return previousUniversePoint.get();
    return relativeIndex > 1 ? rightFadeUniversePoint.get() : leftFadeUniversePoint.get();
}

void UniverseMarkersLine::OnSetCurrentUniverseCanvasUniverse(Canvases::UniversesCanvas* canvas) {
    if (canvas == nullptr) return;
    const int current = canvas->GetCurrentUniverseCanvasUniverseIndex();
    for (size_t i = 0; i < universeMarkersList.size(); ++i)
        if (UniverseMarker* marker = universeMarkersList[i].get())
            MoveToPoint(marker, static_cast<int>(i) - current, MoveSeconds);
}

void UniverseMarkersLine::MoveToPoint(UniverseMarker* marker, int relativeIndex, float seconds) {
    Engine::Transform* point = GetUniversePointForIndex(relativeIndex);
    if (point == nullptr) return;
    Engine::Transform* t = marker->transform();
    // Parenting comes first because both branches below aim at the local origin of the anchor.
    t->SetParent(point, true);
    if (seconds <= 0.0f) {
        t->SetLocalPosition(Engine::Vector3::zero());
        t->SetLocalRotation(Engine::Quaternion::identity());
        t->SetLocalScale(Engine::Vector3::one());
    } else {
        Tweens::LocalMove(t, Engine::Vector3::zero(), seconds).SetEase(Ease::InOutSine);
        Tweens::LocalRotate(t, Engine::Vector3::zero(), seconds).SetEase(Ease::InOutSine);
        Tweens::Scale(t, 1.0f, seconds).SetEase(Ease::InOutSine);
    }
    // Markers two or more steps away still travel to a fade anchor, but with their alpha going to
    // 0.
    const bool visible = relativeIndex >= -1 && relativeIndex <= 1;
    marker->ToggleShow(visible, seconds);
    marker->ToggleBigMode(relativeIndex == 0, seconds);
}

}  // namespace Game::UI::Others

/*
 * Builds a column of height markers once and then slides it every frame so that the plane's height
 * sits at the window's centre. Start creates the markers through a factory, a signal supplies the
 * plane, and Update turns the height of its rigid body into a column position with ColumnY. The
 * marker order, the step between markers and the spacing must agree between Start and ColumnY, or
 * the scale reads wrong.
 */
#include "Game/UI/Others/Altimeter.h"

#include "Game/Features/PlaneFlight/PlaneVehicle.h"
#include "Game/Models/PlaneModels/PlaneModel.h"
#include "Game/Signals/FlagPoleCreatedSignal.h"
#include "Game/Signals/PlaneCreatedSignal.h"
#include "Game/Signals/PlaneReachedFinishLineSignal.h"
#include "Game/Utils/Others/ExtensionsTweens.h"
#include "Halvorn/SignalHub/SignalHub.h"
#include "engine/Physics/Rigidbody.h"
#include "engine/UI/CanvasGroup.h"
#include "engine/UI/RectTransform.h"

namespace Game::UI::Others {

using Halvorn::SignalHub::SignalHub;

float Altimeter::ColumnY(float g, float h) {
    // The column hangs from its top edge at the window's centre: marker i (altitude 500 - 10 i)
    // is centred (i + 0.5) spacings down.
    const float markers = static_cast<float>(MAX_ALTITUDE_VARIANCE / ALTITUDE_BETWEEN_ALTITUDE_MARKERS);
    // With a spacing of 40 and height 100 this is 2000 + 20 - 400 = 1620, the centre of marker 40.
    // Height 0 gives 2020 and height 500 gives 20. Nothing is clamped, so beyond 500 the column
    // simply slides on.
    return g * markers + g * 0.5f + g * h / -static_cast<float>(ALTITUDE_BETWEEN_ALTITUDE_MARKERS);
}

void Altimeter::Start() {
    Engine::UI::RectTransform* column = verticalLayoutGroup.get();
    // The factory must be set before Start runs, as the markers are not built later.
    if (column == nullptr || !markerFactory) return;
    // Goes from the top down because ColumnY counts markers from the highest. Both ends are
    // included, which makes 101 markers, and the remainder test also works for negative heights.
    for (int a = MAX_ALTITUDE_VARIANCE; a >= -MAX_ALTITUDE_VARIANCE; a -= ALTITUDE_BETWEEN_ALTITUDE_MARKERS)
        markerFactory(column, a, a % ALTITUDE_BETWEEN_BIG_ALTITUDE_MARKERS == 0);
}

// The flag keeps a repeated call from adding the listeners twice.
void Altimeter::SubscribeToEvents() {
    if (_subscribed) return;
    _subscribed = true;
    SignalHub::Get<Signals::PlaneCreatedSignal>().AddListener(this, &Altimeter::OnPlaneCreated);
    SignalHub::Get<Signals::FlagPoleCreatedSignal>().AddListener(this, &Altimeter::OnFlagPoleCreated);
    SignalHub::Get<Signals::PlaneReachedFinishLineSignal>().AddListener(this,
                                                                        &Altimeter::OnReachedFinishLine);
}

void Altimeter::UnsubscribeFromEvents() {
    if (!_subscribed) return;
    _subscribed = false;
    SignalHub::Get<Signals::PlaneCreatedSignal>().RemoveListener(this, &Altimeter::OnPlaneCreated);
    SignalHub::Get<Signals::FlagPoleCreatedSignal>().RemoveListener(this, &Altimeter::OnFlagPoleCreated);
    SignalHub::Get<Signals::PlaneReachedFinishLineSignal>().RemoveListener(this,
                                                                           &Altimeter::OnReachedFinishLine);
}

void Altimeter::Toggle(bool on) {
    Utils::Others::Extensions::DoFullFadeTween(canvasGroup.get(), on, 0.5f);
}

// A newly created plane replaces the one followed so far.
void Altimeter::OnPlaneCreated(Features::PlaneFlight::PlaneVehicle* vehicle) {
    plane = vehicle;
}

void Altimeter::OnFlagPoleCreated(Objects::Others::FlagPole* /*pole*/) {
    Toggle(false);
}

void Altimeter::OnReachedFinishLine(int /*distance*/) {
    Toggle(false);
}

// The position is computed afresh from the height each frame, so no error builds up. Until the
// plane, its model and its body all exist, the column stays where it is.
void Altimeter::Update() {
    Features::PlaneFlight::PlaneVehicle* vehicle = plane.get();
    Engine::UI::RectTransform* column = verticalLayoutGroup.get();
    if (vehicle == nullptr || column == nullptr) return;
    auto* model = vehicle->GetPlaneModel();
    Engine::Rigidbody* body = model != nullptr ? model->Rigidbody() : nullptr;
    if (body == nullptr) return;
    const float h = body->transform()->position().y;
    const Engine::Vector2 at = column->anchoredPosition();
    // Only y is driven; x keeps what the layout gave it.
    column->SetAnchoredPosition({at.x, ColumnY(spacing, h)});
}

void Altimeter::OnCloned(const Engine::CloneMap& map) {
    map.Remap(canvasGroup);
    map.Remap(verticalLayoutGroup);
    map.Remap(plane);
    // Cleared so that the clone adds its own listeners.
    _subscribed = false;
}

}  // namespace Game::UI::Others

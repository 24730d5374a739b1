#pragma once
// Altimeter: a column of height markers that scrolls with the plane: a marker every 10 units of
// height from -500 to 500, a big numbered one every 50; one marker spacing stands for 10 units.
// It fades out at the flag pole and at the finish line, and does nothing before a plane exists.

#include <functional>

#include "Game/Core/GameBehaviour.h"
#include "Game/Core/IEventSubscriberDeclarator.h"
#include "engine/Core/Ref.h"
#include "engine/UI/Text.h"

namespace Engine::UI {
class CanvasGroup;
class RectTransform;
class Text;
}  // namespace Engine::UI
namespace Game::Features::PlaneFlight {
class PlaneVehicle;
}
namespace Game::Objects::Others {
class FlagPole;
}

namespace Game::UI::Others {

class BigAltitudeMarker : public Engine::Clonable<BigAltitudeMarker, Core::GameBehaviour> {
public:
    Engine::Ref<Engine::UI::Text> numberText;
    void OnCloned(const Engine::CloneMap& map) override { map.Remap(numberText); }
};

class Altimeter : public Engine::Clonable<Altimeter, Core::GameBehaviour>,
                  public Core::IEventSubscriberDeclarator {
public:
    static constexpr int MAX_ALTITUDE_VARIANCE = 500;
    static constexpr int ALTITUDE_BETWEEN_ALTITUDE_MARKERS = 10;
    static constexpr int ALTITUDE_BETWEEN_BIG_ALTITUDE_MARKERS = 50;
    static constexpr int BIG_ALTITUDE_MARKERS_SEPARATION_AMOUNT = 5;

    /// Makes one marker under the column (big ones numbered); set by the builder.
    using MarkerFactory = std::function<void(Engine::UI::RectTransform* column, int altitude, bool big)>;

    Engine::Ref<Engine::UI::CanvasGroup> canvasGroup;
    /// The column the markers sit in, highest first, spacing apart.
    Engine::Ref<Engine::UI::RectTransform> verticalLayoutGroup;
    float spacing = 40.0f;
    MarkerFactory markerFactory;
    Engine::Ref<Features::PlaneFlight::PlaneVehicle> plane;

    /// The column's local y for a height h (the marker of h at the window's centre).
    static float ColumnY(float spacing, float h);

    void SubscribeToEvents() override;
    void UnsubscribeFromEvents() override;
    void Toggle(bool on);

    void OnCloned(const Engine::CloneMap& map) override;

protected:
    void Start() override;
    void Update() override;

private:
    void OnPlaneCreated(Features::PlaneFlight::PlaneVehicle* vehicle);
    void OnFlagPoleCreated(Objects::Others::FlagPole* pole);
    void OnReachedFinishLine(int distance);

    bool _subscribed = false;
};

}  // namespace Game::UI::Others

#pragma once
// Speedometer: the in-flight gauge. It shows a stylised speed: the scale is the plane's display
// maximum, a physical 4500 km/h fills it, and a rocket boost adds a purely visual needle and
// number push that decays after the boost. Hidden from creation; GoodSpeedometer shows it at the
// launch; it hides a second after the flag pole or at the finish line.
//   GoodSpeedometer  shows its speedometer when the plane is launched
//   BadSpeedometer   the variant without behaviour of its own

#include <string>

#include "Game/Core/GameBehaviour.h"
#include "Game/Core/IEventSubscriberDeclarator.h"
#include "engine/Core/Ref.h"

namespace Engine {
class GameObject;
class Transform;
}  // namespace Engine
namespace Engine::UI {
class CanvasGroup;
class Text;
}  // namespace Engine::UI
namespace Game::Features::PlaneFlight {
class PlaneVehicle;
}
namespace Game::Features::PlaneFlight::PlaneBehaviors::OtherBehaviors {
class PlaneRocketsBehavior;
}
namespace Game::Objects::Others {
class FlagPole;
}
namespace Game::Features::PlaneFlight::Seams {
struct PointerEvent;
}

namespace Game::UI::Speedometers {

class Speedometer : public Engine::Clonable<Speedometer, Core::GameBehaviour>,
                    public Core::IEventSubscriberDeclarator {
public:
    static constexpr const char* RocketTutorialKey = "RocketTutorialShown";
    /// Needle angles (world z, degrees) at an empty and a full scale.
    static constexpr float EmptyAngle = 125.0f;
    static constexpr float SweepAngle = 200.0f;

    Engine::Ref<Engine::Transform> needleTransform;
    Engine::Ref<Engine::UI::CanvasGroup> canvasGroup;
    /// The rocket button on the gauge (shown with the rocket meter).
    Engine::Ref<Engine::GameObject> speedometerUseRocketButton;
    Engine::Ref<Engine::UI::Text> speedNumberText;
    Engine::Ref<Engine::GameObject> rocketMeter;
    float currentFakeExtraNeedleAnglePercentage = 0.0f;
    float currentFakeExtraSpeedInKilometerPerHour = 0.0f;

    /// The shown speed for a physical kmh on a scale of maximum.
    static float DisplayedSpeed(float kmh, int maximum);
    /// The needle's angle for a fill q of the scale (the rest angle below 0).
    static float NeedleAngle(float q);
    /// One decimal under 10, none from 10 up.
    static std::string SpeedText(float n);

    void SubscribeToEvents() override;
    void UnsubscribeFromEvents() override;

    void Toggle(bool on, float fadeSeconds);
    void Setup();
    void SetNeedleAnglePercentage(float p);
    /// Draws the gauge for the plane (the per-step update).
    void UpdateSpeed(Features::PlaneFlight::PlaneVehicle* plane);

    void OnCloned(const Engine::CloneMap& map) override;

protected:
    void Awake() override;

private:
    void ToggleRocketElements(bool on);
    void OnFlagPoleCreated(Objects::Others::FlagPole* pole);
    void OnReachedFinishLine(int distance);
    void OnSpawnedRockets();
    void OnAboutToStartRocketsBoostTimer(Features::PlaneFlight::PlaneBehaviors::OtherBehaviors::PlaneRocketsBehavior* b,
                                         float seconds);
    void OnJoystickPointerDown(const Features::PlaneFlight::Seams::PointerEvent& e);
    Engine::Routine BoostRoutine(float seconds, float maximum);

    Engine::Coroutine _boost;
    int _maximum = 0;
    bool _subscribed = false;
    bool _perFrame = false;
};

class GoodSpeedometer : public Engine::Clonable<GoodSpeedometer, Core::GameBehaviour>,
                        public Core::IEventSubscriberDeclarator {
public:
    Engine::Ref<Speedometer> speedometer;
    void SubscribeToEvents() override;
    void UnsubscribeFromEvents() override;
    void OnCloned(const Engine::CloneMap& map) override { map.Remap(speedometer); }

private:
    void OnLaunchedPlane();
};

class BadSpeedometer : public Engine::Clonable<BadSpeedometer, Core::GameBehaviour> {
public:
    Engine::Ref<Speedometer> speedometer;
    void OnCloned(const Engine::CloneMap& map) override { map.Remap(speedometer); }
};

}  // namespace Game::UI::Speedometers

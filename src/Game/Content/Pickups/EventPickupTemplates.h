#pragma once
// EventPickupTemplates: the live-event collectable of the event level, a glowing festival
// lantern (a warm body between two caps, a tassel below) with its trigger on the ignore-raycast
// layer, a warm burst kept ready under it and the pick chime.

namespace Engine {
class GameObject;
}

namespace Game::Content::Pickups {

class EventPickupTemplates {
public:
    static constexpr const char* kLiveEventCollectable = "LiveEventCollectable";
    /// Trigger radius, metres: bigger than a coin, the player steers for each one.
    static constexpr float kTriggerRadius = 3.2f;

    static void EnsureRegistered();
    static Engine::GameObject* BuildLiveEventCollectable();
};

}  // namespace Game::Content::Pickups

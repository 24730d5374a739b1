#pragma once
// BannerABUpgradeModeVirtualCameraTweaker: pitches the upgrade-screen camera for the layout with
// the navigation bar (12 degrees more, once, when the NavigationBarConfig A/B record is enabled).
// The banner tweak it also carries (5 degrees) is never switched on, so it changes nothing.
//
// The tweak step runs at start and each time the store reports that ads were removed; the store
// side calls OnEnabledNoAds (the in-app purchase manager is not part of this subsystem).

#include "Game/Core/GameBehaviour.h"
#include "Game/Core/IEventSubscriberDeclarator.h"
#include "Game/Others/VirtualCamera/VirtualCamera.h"
#include "engine/Core/Ref.h"

namespace Game::Others::VirtualCamera {

class BannerABUpgradeModeVirtualCameraTweaker
    : public Engine::Clonable<BannerABUpgradeModeVirtualCameraTweaker, Core::GameBehaviour>,
      public Core::IEventSubscriberDeclarator {
public:
    static constexpr float LOCAL_EULER_ANGLES_X_TWEAK_VALUE_VARIANCE = 5.0f;
    /// Extra pitch of the upgrade camera with the navigation bar, degrees.
    static constexpr float NAVIGATION_BAR_PITCH = 12.0f;

    Engine::Ref<VirtualCamera> upgradeModeVirtualCamera;
    bool isTweaked = false;
    /// The navigation-bar pitch was added (it is added once, however often the step runs).
    bool isNavigationBarPitchApplied() const { return _navigationBarPitchApplied; }

    /// The same step as at start.
    void UpdateTweak();
    /// The store removed the ads.
    void OnEnabledNoAds() { UpdateTweak(); }

    void SubscribeToEvents() override {}
    void UnsubscribeFromEvents() override {}
    void OnCloned(const Engine::CloneMap& map) override { map.Remap(upgradeModeVirtualCamera); }

protected:
    void Start() override { UpdateTweak(); }

private:
    void ApplyBannerTweak(bool on);

    bool _navigationBarPitchApplied = false;
};

}  // namespace Game::Others::VirtualCamera

#pragma once
// The small pieces that present the gems-or-video choice of the gem A/B record on a screen:
//   ABGemEnabler              its object shows only in the variant it belongs to (gems or video);
//                             a triple-coins one, or one of another shop layout, stays as it is
//   ABGemEnableImageSelector  its image is drawn only in its variant (told when a level starts)
//   ABGemEnableTextSelecter   its label reads the gem or the skipit wording

#include <string>

#include "Game/Core/GameBehaviour.h"
#include "Game/Core/IEventSubscriberDeclarator.h"
#include "engine/Core/Behaviour.h"
#include "engine/Core/Ref.h"
#include "engine/UI/Image.h"
#include "engine/UI/Text.h"

namespace Game::UI::Others {

class ABGemEnabler : public Engine::Clonable<ABGemEnabler, Engine::Behaviour> {
public:
    bool onGemEnable = false;
    bool isTripleCoinButton = false;
    int indexShopVersion = 0;
    bool isShop = false;

    /// Whether an enabler of these settings keeps its object shown (the triple-coins one never).
    static bool ShouldBeActive(bool onGemEnable, bool useGems);
    void OnPressed() {}

protected:
    void Update() override;
};

class ABGemEnableImageSelector : public Engine::Clonable<ABGemEnableImageSelector, Core::GameBehaviour>,
                                 public Core::IEventSubscriberDeclarator {
public:
    bool activeWhenGemEnabled = false;
    Engine::Ref<Engine::UI::Image> imageComponent;

    void SubscribeToEvents() override;
    void UnsubscribeFromEvents() override;
    void OnGemSettingEnabled(bool enabled);
    void OnCloned(const Engine::CloneMap& map) override { map.Remap(imageComponent); }

protected:
    void Awake() override;
};

class ABGemEnableTextSelecter : public Engine::Clonable<ABGemEnableTextSelecter, Core::GameBehaviour> {
public:
    std::string gemText;
    std::string skipitText;
    Engine::Ref<Engine::UI::Text> text;

    void OnCloned(const Engine::CloneMap& map) override { map.Remap(text); }

protected:
    void Awake() override;
    void Start() override;
};

}  // namespace Game::UI::Others

#include "Game/UI/Canvases/DoubleIncomeCanvas.h"

#include <algorithm>

#include "Game/Managers/Upgrades/IUpgradesManager.h"
#include "Game/Utils/Others/Utils.h"
#include "engine/Core/Debug.h"
#include "engine/Core/GameObject.h"
#include "engine/Di/Resolver.h"
#include "engine/Tweening/Tweens.h"
#include "engine/UI/CanvasGroup.h"
#include "engine/UI/Image.h"
#include "engine/UI/SpriteLibrary.h"
#include "engine/UI/Text.h"

namespace Game::UI::Canvases {

using Managers::Upgrades::UpgradeType;
namespace Tw = Engine::Tweening;

namespace {
// Income pictures "Game/Income_1" .. "Game/Income_6".
constexpr int kIncomeSprites = 6;
constexpr float kIn = 0.35f, kPunch = 0.4f, kOut = 0.6f;
}  // namespace

void DoubleIncomeCanvas::Inject(Engine::Resolver& resolver) {
    upgradesManager = resolver.Resolve<Managers::Upgrades::IUpgradesManager>();
}

void DoubleIncomeCanvas::OnCloned(const Engine::CloneMap& map) {
    map.Remap(image);
    map.Remap(multText);
    map.Remap(canvasGroup);
}

std::string DoubleIncomeCanvas::MultiplierText(float multiplier) {
    return "x" + Utils::Others::Utils::GetFloatMultiplierText(multiplier);
}

std::shared_ptr<Engine::UI::Sprite> DoubleIncomeCanvas::IncomeSprite(int index) {
    const int n = std::clamp(index, 0, kIncomeSprites - 1) + 1;
    return Engine::UI::SpriteLibrary::Get("Game/Income_" + std::to_string(n));
}

void DoubleIncomeCanvas::Apply(float multiplier, int spriteIndex) {
    if (auto* text = multText.get()) text->SetText(MultiplierText(multiplier));
    if (auto* picture = image.get()) picture->SetSprite(IncomeSprite(spriteIndex));
}

void DoubleIncomeCanvas::SetCurrentGraphic() {
    if (upgradesManager == nullptr) {
        Engine::Debug::LogWarning("[DoubleIncomeCanvas] no upgrades manager: showing x1");
        Apply(1.0f, 0);
        return;
    }
    Apply(upgradesManager->GetCurrentIncomeMultiplier(),
          upgradesManager->GetCurrentLevelUpgradeTier(UpgradeType::Income));
}

void DoubleIncomeCanvas::SetNextGraphic() {
    if (upgradesManager == nullptr) {
        Engine::Debug::LogWarning("[DoubleIncomeCanvas] no upgrades manager: showing x2");
        Apply(2.0f, 1);
        return;
    }
    Apply(2.0f * upgradesManager->GetCurrentIncomeMultiplier(),
          upgradesManager->GetCurrentLevelUpgradeTier(UpgradeType::Income) + 1);
}

void DoubleIncomeCanvas::Show() {
    auto* group = canvasGroup.get();
    if (group == nullptr) return;
    _show.Kill();
    gameObject()->SetActive(true);
    Engine::Transform* t = transform();
    group->SetAlpha(0.0f);
    t->SetLocalScale(Engine::Vector3::one() * 0.6f);
    _showing = true;
    _show = Tw::Tweens::NewSequence();
    _show.Append(Tw::Tweens::Fade(group, 1.0f, kIn))
        .Join(Tw::Tweens::Scale(t, 1.0f, kIn).SetEase(Tw::Ease::OutBack))
        .Append(Tw::Tweens::PunchScale(t, Engine::Vector3::one() * 0.15f, kPunch))
        .AppendInterval(ShowSeconds - kIn - kPunch - kOut)
        .Append(Tw::Tweens::Fade(group, 0.0f, kOut))
        .AppendCallback([this] { _showing = false; });
    _show.SetLink(gameObject());
}

void DoubleIncomeCanvas::OnDestroy() {
    _show.Kill();
}

}  // namespace Game::UI::Canvases

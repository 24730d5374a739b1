/*
 * Paints an income multiplier with its picture and plays the card that presents them.
 * SetCurrentGraphic and SetNextGraphic read the upgrades manager and share Paint; Show only
 * animates what was painted before, so the graphic should be set first. The running sequence is
 * kept in _show, so that a restart or the object's destruction can end it.
 */
#include "Game/UI/Canvases/DoubleIncomeCanvas.h"

#include "Game/Managers/Upgrades/IUpgradesManager.h"
#include "Game/UI/Buttons/Others/IncomeUpgradeButton.h"
#include "engine/Core/Debug.h"
#include "engine/Core/GameObject.h"
#include "engine/Di/Resolver.h"
#include "engine/Tweening/Tweens.h"
#include "engine/UI/CanvasGroup.h"
#include "engine/UI/Image.h"
#include "engine/UI/SpriteLibrary.h"
#include "engine/UI/Text.h"

namespace Game::UI::Canvases {

namespace Tw = Engine::Tweening;

namespace {
// Lengths in seconds of the fade in, the punch and the fade out. Their sum must stay below
// ShowSeconds, since the hold gets what is left.
constexpr float kIn = 0.35f, kPunch = 0.4f, kOut = 0.6f;
}  // namespace

void DoubleIncomeCanvas::Inject(Engine::Resolver& resolver) {
    upgradesManager = resolver.Resolve<Managers::Upgrades::IUpgradesManager>();
}

void DoubleIncomeCanvas::OnCloned(const Engine::CloneMap& map) {
    // The references are remapped so that a clone paints and fades its own parts, not those of the
    // object it was copied from.
    map.Remap(image);
    map.Remap(multText);
    map.Remap(canvasGroup);
}

std::string DoubleIncomeCanvas::MultiplierText(float multiplier) {
    return Buttons::Others::IncomeUpgradeButton::MultiplierText(multiplier);  // the card's own form
}

bool DoubleIncomeCanvas::SetIncomeSprite(Engine::UI::Image* image, const std::string& sprite) {
    // A null image also gives false, but without the warning.
    if (image == nullptr) return false;
    if (!sprite.empty() && Engine::UI::SpriteLibrary::Has(sprite)) {
        image->SetSprite(Engine::UI::SpriteLibrary::Get(sprite));
        return true;
    }
    Engine::Debug::LogWarning("[DoubleIncomeCanvas] unknown income sprite \"" + sprite +
                              "\": the picture stays");
    return false;
}

// The text changes even when the sprite name is unknown; only the picture then stays.
void DoubleIncomeCanvas::Paint(float multiplier, const std::string& sprite) {
    if (auto* text = multText.get()) text->SetText(MultiplierText(multiplier));
    SetIncomeSprite(image.get(), sprite);
}

void DoubleIncomeCanvas::SetCurrentGraphic() {
    if (upgradesManager == nullptr) {
        Engine::Debug::LogWarning("[DoubleIncomeCanvas] no upgrades manager: the graphic stays as it is");
        return;
    }
    Paint(upgradesManager->GetCurrentIncomeMultiplier(), upgradesManager->GetCurrentIncomeUpgradeSprite());
}

// With a current multiplier of 8 and picture index 3, this paints the text for 16 and asks for
// picture 4.
void DoubleIncomeCanvas::SetNextGraphic() {
    if (upgradesManager == nullptr) {
        Engine::Debug::LogWarning("[DoubleIncomeCanvas] no upgrades manager: the graphic stays as it is");
        return;
    }
    // The manager gives the last picture for an index past its list.
    Paint(upgradesManager->GetCurrentIncomeMultiplier() * 2.0f,
          upgradesManager->GetIncomeUpgradeSpriteWithIndex(
              upgradesManager->GetCurrentIncomeUpgradeSpriteIndex() + 1));
}

void DoubleIncomeCanvas::Show() {
    auto* group = canvasGroup.get();
    if (group == nullptr) return;
    // The old sequence must end before the reset below. Left running, it would keep driving alpha
    // and scale, and its final callback would clear _showing in the middle of the new show.
    _show.Kill();
    gameObject()->SetActive(true);
    Engine::Transform* t = transform();
    group->SetAlpha(0.0f);
    t->SetLocalScale(Engine::Vector3::one() * 0.6f);
    _showing = true;
    _show = Tw::Tweens::NewSequence();
    // Join runs the scale alongside the fade, so kIn counts once in the total. The hold is 4.0 -
    // 0.35 - 0.4 - 0.6 = 2.65 seconds, which makes the whole sequence last exactly ShowSeconds.
    _show.Append(Tw::Tweens::Fade(group, 1.0f, kIn))
        .Join(Tw::Tweens::Scale(t, 1.0f, kIn).SetEase(Tw::Ease::OutBack))
        .Append(Tw::Tweens::PunchScale(t, Engine::Vector3::one() * 0.15f, kPunch))
        .AppendInterval(ShowSeconds - kIn - kPunch - kOut)
        .Append(Tw::Tweens::Fade(group, 0.0f, kOut))
        .AppendCallback([this] { _showing = false; });
    _show.SetLink(gameObject());
}

void DoubleIncomeCanvas::OnDestroy() {
    // The sequence's last callback writes to this object, so it must not outlive it.
    _show.Kill();
}

}  // namespace Game::UI::Canvases

/*
 * Animates the flight's progress on the after-crash panel. SetPercentage tweens the fill, while
 * SetDistanceText counts the metres up with the same duration and ease, and each write of that
 * count moves the plane to the fill's current edge. The plane therefore follows the bar only while
 * the count runs or when UpdatePlanePosition is called. SetBestDistance places the record and flag
 * markers as fractions of the bar's width and fades them in later.
 */
#include "Game/UI/Others/CrashPanelProgressBar.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "engine/Core/Debug.h"
#include "engine/Core/GameObject.h"
#include "engine/Rendering/ParticleSystem.h"
#include "engine/Tweening/Tweens.h"
#include "engine/UI/CanvasGroup.h"
#include "engine/UI/Image.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/Text.h"

namespace Game::UI::Others {

using Engine::Tweening::Ease;
using Engine::Tweening::Tweens;

namespace {

void SetAlpha(Engine::UI::Graphic* graphic, float alpha) {
    Engine::Color colour = graphic->color();
    colour.a = alpha;
    graphic->SetColor(colour);
}

}  // namespace

void CrashPanelProgressBar::Start() {
    // Emptied before the plane is placed, because the plane's position is read from the fill
    // amount.
    if (Engine::UI::Image* fill = fillImage.get()) fill->SetFillAmount(0.0f);
    UpdatePlanePosition();
}

float CrashPanelProgressBar::BarWidth() const {
    const Engine::UI::RectTransform* bar = fillRectTransform.get();
    return bar != nullptr ? bar->size().x : 0.0f;
}

void CrashPanelProgressBar::PlaceX(Engine::UI::RectTransform* rt, float x) {
    if (rt == nullptr) return;
    rt->SetAnchoredPosition({x, rt->anchoredPosition().y});
}

void CrashPanelProgressBar::SetPercentage(float p) {
    Engine::UI::Image* fill = fillImage.get();
    if (fill == nullptr) return;
    // The fill stops 0.07 short of p: 0.5 fills to 0.43, and anything up to 0.07 leaves the bar
    // empty.
    Tweens::FillAmount(fill, FillTarget(p), duration).SetEase(Ease::OutQuart).SetLink(fill->gameObject());
}

void CrashPanelProgressBar::SetDistanceText(int d) {
    distance = d;
    // The tween's getter and setter share this value after the method has returned, so it lives on
    // the heap. The panel is held through a Ref and looked up on each write for the same reason.
    auto value = std::make_shared<float>(0.0f);
    Engine::Ref<CrashPanelProgressBar> self(this);
    auto write = [self, value](float v) {
        *value = v;
        CrashPanelProgressBar* bar = self.get();
        if (bar == nullptr) return;
        if (Engine::UI::Text* text = bar->distanceText.get())
            text->SetText(std::to_string(static_cast<int>(std::lround(v))) + "m");
        bar->UpdatePlanePosition();
    };
    // Shows "0m" at once, so the text of an earlier flight does not stay until the tween's first
    // step.
    write(0.0f);
    Tweens::To([value] { return *value; }, write, static_cast<float>(d), duration)
        .SetEase(Ease::OutQuart)
        .SetSnapping(true)
        .SetLink(gameObject());
}

void CrashPanelProgressBar::UpdatePlanePosition() {
    const Engine::UI::Image* fill = fillImage.get();
    PlaceX(planeTransform.get(), BarWidth() * (fill != nullptr ? fill->fillAmount() : 0.0f));
}

void CrashPanelProgressBar::SetBestDistance(float percentage, float bestDistance, float finishLine,
                                            bool newRecord) {
    if (auto* t = newRecordText.get()) SetAlpha(t, 0.0f);
    if (auto* g = flagGroup.get()) g->SetAlpha(0.0f);
    if (newRecord)
        if (auto* g = bestDistanceGroup.get()) g->SetAlpha(0.0f);
    if (auto* t = bestDistanceText.get())
        t->SetText(std::to_string(static_cast<int>(std::lround(bestDistance))) + "m");
    const float width = BarWidth();
    // A best distance past the finish line is held at the bar's end, and a finish line of zero or
    // less gives 0 instead of a division.
    const float best = finishLine > 0.0f ? std::clamp(bestDistance / finishLine, 0.0f, 1.0f) : 0.0f;
    // On a bar 600 wide, a new record at 0.5 puts this marker at 288 and the flag at 306. Without
    // a record, a best of 300 out of 1000 puts it at 174.
    PlaceX(bestDistanceTransform.get(), width * (newRecord ? percentage - 0.02f : best - 0.01f));
    PlaceX(flagTransform.get(), width * (percentage + 0.01f));
    constexpr float wait = 1.3f;
    constexpr float fade = 0.3f;
    if (newRecord) {
        Engine::Ref<CrashPanelProgressBar> self(this);
        // The confetti hangs on the end of this fade, 1.6 s after the call (1.3 wait and 0.3
        // fade).
        if (auto* g = bestDistanceGroup.get())
            Tweens::Fade(g, 1.0f, fade).SetDelay(wait).SetLink(g->gameObject()).OnComplete([self] {
                if (CrashPanelProgressBar* bar = self.get()) bar->PlayConfetti();
            });
        if (auto* t = newRecordText.get())
            Tweens::Fade(t, 1.0f, fade).SetDelay(wait).SetLink(t->gameObject());
        if (auto* t = bestDistanceText.get()) SetAlpha(t, 0.0f);
    } else if (auto* g = flagGroup.get()) {
        // Reached only without a new record; with one, the flag keeps the zero alpha set above.
        Tweens::Fade(g, 1.0f, fade).SetDelay(wait).SetLink(g->gameObject());
    }
}

void CrashPanelProgressBar::PlayConfetti() {
    if (Engine::ParticleSystem* confetti = confettiParticleSystem.get()) {
        // The burst is drawn by the interface pieces beside the system; they throw again each
        // time the object comes on, so a second record on the same panel celebrates too.
        Engine::GameObject* go = confetti->gameObject();
        if (go->activeSelf()) go->SetActive(false);
        go->SetActive(true);
        confetti->Play();
    }
    Engine::Debug::Log("played updated confetti");
}

void CrashPanelProgressBar::OnCloned(const Engine::CloneMap& map) {
    // Each Ref of the class passes through the clone map, so a newly added one needs its line here
    // too.
    map.Remap(distanceText);
    map.Remap(newRecordText);
    map.Remap(bestDistanceText);
    map.Remap(fillImage);
    map.Remap(fillRectTransform);
    map.Remap(planeTransform);
    map.Remap(flagTransform);
    map.Remap(bestDistanceTransform);
    map.Remap(flagGroup);
    map.Remap(bestDistanceGroup);
    map.Remap(canvasGroup);
    map.Remap(confettiParticleSystem);
}

}  // namespace Game::UI::Others

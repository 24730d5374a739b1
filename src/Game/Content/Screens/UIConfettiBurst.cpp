/*
 * Throws a fan of small coloured images from the object's centre, moves them along parabolas and
 * fades them out. Enabling the object calls Restart, which creates the images the first time,
 * gives each a new velocity and spin and sets the clock to zero; Update then places them from the
 * clock alone, so the path does not depend on frame rate. A negative _time means that no burst is
 * running.
 */
#include "Game/Content/Screens/UIConfettiBurst.h"

#include <algorithm>
#include <random>
#include <string>

#include "engine/Core/GameObject.h"
#include "engine/Core/Time.h"
#include "engine/UI/Image.h"
#include "engine/UI/RectTransform.h"

namespace Game::Content::Screens {

namespace {

const Engine::Color kColours[5] = {{1.0f, 0.3f, 0.4f, 1},
                                   {0.3f, 0.7f, 1.0f, 1},
                                   {1.0f, 0.84f, 0.25f, 1},
                                   {0.4f, 0.9f, 0.45f, 1},
                                   {0.85f, 0.45f, 1.0f, 1}};

}  // namespace

// With velocity (100, 1100) and g 2200 a bit is at (50, 275) after 0.5 s, its highest point, and
// back at height 0 after 1 s.
Engine::Vector2 UIConfettiBurst::PositionAt(Engine::Vector2 velocity, float g, float t) {
    return {velocity.x * t, velocity.y * t - 0.5f * g * t * t};
}

float UIConfettiBurst::AlphaAt(float t, float length) {
    if (t < 0.0f || t >= length) return 0.0f;
    // For 2.2 s the fade starts at 1.7 and alpha is 0.5 at 1.95. A burst shorter than 0.5 s fades
    // over its whole length, so the divisor below stays above zero.
    const float fadeFrom = std::max(0.0f, length - 0.5f);
    if (t < fadeFrom) return 1.0f;
    return 1.0f - (t - fadeFrom) / (length - fadeFrom);
}

int UIConfettiBurst::visiblePieces() const {
    int n = 0;
    for (const Piece& p : _pieces)
        if (const Engine::UI::Image* image = p.image.get();
            image != nullptr && image->gameObject()->activeSelf())
            ++n;
    return n;
}

void UIConfettiBurst::OnEnable() {
    Restart();
}

void UIConfettiBurst::Restart() {
    // Seeded afresh on each restart, so the same seed repeats the same burst.
    std::minstd_rand random(seed);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    // The images are made once and reused; changing pieces later does not alter their number.
    if (_pieces.empty()) {
        for (int i = 0; i < pieces; ++i) {
            auto* rect = Engine::GameObject::Create("Confetti" + std::to_string(i), transform())
                             ->AddComponent<Engine::UI::RectTransform>();
            const bool strip = i % 3 == 0;
            rect->Set({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0},
                      {strip ? 12.0f : 22.0f, strip ? 40.0f : 28.0f});
            auto* image = rect->gameObject()->AddComponent<Engine::UI::Image>();
            image->SetColor(kColours[i % 5]);
            image->raycastTarget = false;
            _pieces.push_back({image, {}, 0.0f});
        }
    }
    for (Piece& p : _pieces) {
        // Up and out in a fan, a few thrown nearly flat.
        p.velocity = {(unit(random) * 2.0f - 1.0f) * 950.0f, 700.0f + unit(random) * 1300.0f};
        p.spin = (unit(random) * 2.0f - 1.0f) * 720.0f;
        if (Engine::UI::Image* image = p.image.get()) {
            image->gameObject()->SetActive(true);
            image->rectTransform()->SetAnchoredPosition({0, 0});
        }
    }
    _time = 0.0f;
}

void UIConfettiBurst::Update() {
    if (_time < 0.0f) return;
    _time += Engine::Time::unscaledDeltaTime();
    const float alpha = AlphaAt(_time, seconds);
    for (const Piece& p : _pieces) {
        Engine::UI::Image* image = p.image.get();
        if (image == nullptr) continue;
        if (alpha <= 0.0f) {
            image->gameObject()->SetActive(false);
            continue;
        }
        image->rectTransform()->SetAnchoredPosition(PositionAt(p.velocity, gravity, _time));
        image->transform()->SetLocalEulerAngles({0.0f, 0.0f, p.spin * _time});
        Engine::Color c = image->color();
        c.a = alpha;
        image->SetColor(c);
    }
    // Stops the clock once the images are hidden, so Update does nothing until the next restart.
    if (alpha <= 0.0f) _time = -1.0f;
}

}  // namespace Game::Content::Screens

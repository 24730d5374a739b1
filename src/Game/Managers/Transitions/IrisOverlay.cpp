/*
 * Builds the iris from one round-holed sprite and four rectangles and keeps them joined while it
 * moves. Build gives the same hole to IrisFrame and Transition, and the hole's local scale is the
 * link between them: Transition changes it, and IrisFrame reads it back to place the rectangles.
 * Both sit on the overlay object, so activating or deactivating that object switches drawing and
 * animation together.
 */
#include "Game/Managers/Transitions/IrisOverlay.h"

#include <cmath>
#include <vector>

#include "Game/Managers/Transitions/Transition.h"
#include "engine/Core/GameObject.h"
#include "engine/Rendering/Texture2D.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/CanvasScaler.h"
#include "engine/UI/Image.h"
#include "engine/UI/RectTransform.h"

namespace Game::Managers::Transitions {

namespace {

using Engine::Vector2;
using namespace Engine::UI;

constexpr float kHoleSide = 1920.0f;  // the longer side of the reference screen
constexpr float kFar = 8000.0f;

// Drawn once, then shared by later builds through the static pointer.
std::shared_ptr<Sprite> HoleSprite() {
    static std::shared_ptr<Sprite> sprite;
    if (sprite) return sprite;
    constexpr int size = 256;
    std::vector<uint8_t> alpha(static_cast<size_t>(size * size));
    const float r = size * 0.5f;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // Distance from the pixel's centre to the image's centre, with r = 128. Alpha is 0 up
            // to 126.5 and 1 from 127.5: a pixel beside the centre (d about 0.7) is clear, a
            // corner pixel (d about 180) is opaque.
            float d = std::hypot(x + 0.5f - r, y + 0.5f - r);
            float a = std::fmin(1.0f, std::fmax(0.0f, d - (r - 1.5f)));  // soft edge of 1.5 pixels
            alpha[static_cast<size_t>(y * size + x)] = static_cast<uint8_t>(a * 255.0f);
        }
    sprite = Sprite::Create(Engine::Texture2D::FromAlpha(size, size, alpha));
    sprite->name = "UI/IrisHole";
    return sprite;
}

// The pivot decides which edge lands on the anchored position. With pivot (0.5, 0) a piece grows
// upwards from its position, so LateUpdate only has to move it to the hole's edge.
RectTransform* Piece(const char* name, Engine::Transform* parent, Vector2 pivot) {
    auto* go = Engine::GameObject::Create(name, parent);
    auto* rt = go->AddComponent<RectTransform>();
    rt->Set({0.5f, 0.5f}, {0.5f, 0.5f}, pivot, {0, 0}, {kFar, kFar});
    auto* image = go->AddComponent<Image>();
    image->SetColor(Engine::Color(0.05f, 0.06f, 0.1f, 1.0f));
    return rt;
}

}  // namespace

void IrisFrame::LateUpdate() {
    RectTransform* h = hole.get();
    if (h == nullptr) return;
    // Half the scaled square's side. At scale 0.5 it is 480: the top piece starts at y = 480, the
    // bottom one at -480, and the side pieces are 960 high to fill the band between them. At scale
    // 0 top and bottom meet in the middle.
    const float half = kHoleSide * 0.5f * h->localScale().x;
    if (RectTransform* t = top.get()) t->SetAnchoredPosition({0, half});
    if (RectTransform* b = bottom.get()) b->SetAnchoredPosition({0, -half});
    if (RectTransform* l = left.get()) {
        l->SetAnchoredPosition({-half, 0});
        l->SetSizeDelta({kFar, 2.0f * half});
    }
    if (RectTransform* r = right.get()) {
        r->SetAnchoredPosition({half, 0});
        r->SetSizeDelta({kFar, 2.0f * half});
    }
}

IrisOverlay::Parts IrisOverlay::Build(Engine::Transform* parent) {
    auto* root = Engine::GameObject::Create("TransitionCanvas", parent);
    root->AddComponent<RectTransform>();
    auto* canvas = root->AddComponent<Canvas>();
    canvas->SetSortingOrder(SortingOrder);
    root->AddComponent<CanvasScaler>()->matchWidthOrHeight = 0.5f;

    auto* overlayObject = Engine::GameObject::Create("Transition", root->transform());
    auto* overlay = overlayObject->AddComponent<RectTransform>();
    // Anchors at opposite corners with no size offset make the overlay as large as the canvas.
    overlay->Set({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    RectTransform* hole = Piece("InvertedMask", overlay, {0.5f, 0.5f});
    hole->SetSizeDelta({kHoleSide, kHoleSide});
    hole->gameObject()->GetComponent<Image>()->SetSprite(HoleSprite());
    auto* frame = overlayObject->AddComponent<IrisFrame>();
    frame->hole = hole;
    frame->top = Piece("Top", overlay, {0.5f, 0.0f});
    frame->bottom = Piece("Bottom", overlay, {0.5f, 1.0f});
    frame->left = Piece("Left", overlay, {1.0f, 0.5f});
    frame->right = Piece("Right", overlay, {0.0f, 0.5f});

    auto* transition = overlayObject->AddComponent<Transition>();
    transition->rectTransform = overlay;
    transition->invertedMaskImage = hole;
    // Open and out of the way until the first transition out.
    overlayObject->SetActive(false);
    return {canvas, transition};
}

}  // namespace Game::Managers::Transitions

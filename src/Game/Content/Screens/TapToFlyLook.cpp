/*
 * Restyles a level's existing tap-to-fly button in a single pass: its own image becomes the dark
 * lip, a face and a shine are added as children, the caption is restyled, and a TapToFlyText is
 * attached with the canvas group it works on. Dress adds these objects without looking for earlier
 * ones, so it expects a button that has not been dressed yet.
 */
#include "Game/Content/Screens/TapToFlyLook.h"

#include "Game/Content/Levels/LevelSceneReferences.h"
#include "Game/Content/Screens/GameSprites.h"
#include "Game/Content/Screens/ScreenWidgets.h"
#include "Game/Handlers/GameplayHandler.h"
#include "Game/UI/Others/TapToFlyText.h"
#include "engine/Core/GameObject.h"
#include "engine/UI/Button.h"
#include "engine/UI/CanvasGroup.h"
#include "engine/UI/Image.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/SpriteLibrary.h"
#include "engine/UI/Text.h"

namespace Game::Content::Screens {

using Engine::Color;
using Engine::UI::Image;
using W = ScreenWidgets;

void TapToFlyLook::Dress(Levels::LevelSceneReferences& references) {
    Handlers::GameplayHandler* handler = references.gameplayHandler.get();
    Engine::UI::Button* button = handler != nullptr ? handler->tapToFlyButton.get() : nullptr;
    if (button == nullptr) return;
    GameSprites::Register();
    Engine::GameObject* go = button->gameObject();
    // The button's own image is the lip; the face sits on it, a little higher.
    if (auto* lip = go->GetComponent<Image>()) {
        lip->SetSprite(Engine::UI::SpriteLibrary::Get("UI/RoundedRect"));
        lip->SetType(Image::Type::Sliced);
        lip->SetColor(Color(0.12f, 0.5f, 0.2f, 1.0f));
    }
    Engine::UI::RectTransform* rect = Engine::UI::RectTransform::Cast(go->transform());
    // The 600 by 150 size stands in when the button has no RectTransform.
    const Engine::Vector2 size = rect != nullptr ? rect->sizeDelta() : Engine::Vector2(600, 150);
    // The face is 16 units shorter and sits 8 higher, so the tops line up and the lip shows only
    // below: on a 150 high button the face is 134 high and leaves 16 units of lip.
    Image* face = W::Panel("TapToFlyFace", go->transform(),
                           W::At({0.5f, 0.5f}, {0, 8}, {size.x, size.y - 16}, Color(0.3f, 0.82f, 0.36f, 1.0f),
                                 48, "UI/RoundedRect"));
    face->raycastTarget = false;
    // Moved to first sibling so that it draws before the caption, which would otherwise be
    // covered.
    face->transform()->SetSiblingIndex(0);
    Image* shine = W::Panel(
        "TapToFlyShine", face->transform(),
        W::At({0.5f, 1.0f}, {0, -14}, {size.x - 60, 16}, Color(1, 1, 1, 0.3f), 48, "UI/RoundedRect"));
    shine->raycastTarget = false;
    if (auto* caption = go->GetComponentInChildren<Engine::UI::Text>()) {
        caption->SetText(W::L("Hud.TapToFly"));
        caption->SetBold(true);
        caption->SetEnableWordWrapping(false);
        caption->SetFontSizeRange(40.0f, 72.0f);
        caption->SetEnableAutoSizing(true);
        caption->outlineColor = Color(0.08f, 0.32f, 0.12f, 1.0f);
        caption->outlineWidth = 4.0f;
        if (auto* label = Engine::UI::RectTransform::Cast(caption->transform())) {
            // Raised by the same 8 units as the face.
            label->SetAnchoredPosition({0, 8});
            label->SetSizeDelta({-50, -16});
        }
    }
    auto* text = go->AddComponent<UI::Others::TapToFlyText>();
    text->canvasGroup = go->GetComponent<Engine::UI::CanvasGroup>();
    // A group already on the button is reused; a new one is added only when there is none.
    if (!text->canvasGroup) text->canvasGroup = go->AddComponent<Engine::UI::CanvasGroup>();
}

}  // namespace Game::Content::Screens

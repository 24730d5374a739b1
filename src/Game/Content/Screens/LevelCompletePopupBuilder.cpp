/*
 * Builds the level-complete popup under a canvas and leaves it switched off, with the gameplay
 * handler holding a pointer to it. Build makes the dim, card, ribbon with title, picture, reward
 * line, button and confetti in turn, and stores the parts the popup drives in its fields. The
 * handler's pointer is the link through which the popup can be reached while its object is
 * inactive.
 */
#include "Game/Content/Screens/LevelCompletePopupBuilder.h"

#include "Game/Content/Screens/GameSprites.h"
#include "Game/Content/Screens/ScreenWidgets.h"
#include "Game/Content/Screens/UIConfettiBurst.h"
#include "Game/Handlers/GameplayHandler.h"
#include "Game/UI/Popups/LevelComplete/LevelCompletePopup.h"
#include "engine/Core/GameObject.h"
#include "engine/Rendering/ParticleSystem.h"
#include "engine/UI/Button.h"
#include "engine/UI/CanvasGroup.h"
#include "engine/UI/Image.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/Text.h"

namespace Game::Content::Screens {

using Engine::Color;
using W = ScreenWidgets;

void LevelCompletePopupBuilder::Build(Handlers::GameplayHandler& handler, Engine::Transform* canvas) {
    GameSprites::Register();
    Engine::UI::RectTransform* root = W::Stretch("LevelCompletePopup", canvas);
    auto* popup = root->gameObject()->AddComponent<UI::Popups::LevelComplete::LevelCompletePopup>();
    popup->canvasGroup = root->gameObject()->AddComponent<Engine::UI::CanvasGroup>();
    Engine::UI::Image* dim = W::Panel("LevelCompleteDim", root,
                                      W::At({0.5f, 0.5f}, {0, 0}, {0, 0}, Color(0.02f, 0.03f, 0.08f, 0.6f)));
    // At gives a single anchor point, so the dim is stretched here: anchors from corner to corner
    // with size zero make it as large as the root, whatever the screen.
    dim->rectTransform()->Set({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    // The card is 860 tall, so its inside runs from -430 to 430 about the centre. The picture
    // takes 0 to 300, the reward line -115 to -25 and the button -355 to -185; a change to one row
    // has to keep clear of the next.
    Engine::UI::Image* card = W::Panel(
        "LevelCompleteCard", root,
        W::At({0.5f, 0.5f}, {0, 0}, {940, 860}, Color(0.13f, 0.17f, 0.32f, 0.97f), 48.0f, "UI/RoundedRect"));
    // Set across the card's top edge as a child of the card, so it follows when the card is moved.
    Engine::UI::Image* ribbon = W::Panel(
        "LevelCompleteRibbon", card->transform(),
        W::At({0.5f, 1.0f}, {0, 60}, {800, 150}, Color(1.0f, 0.84f, 0.25f, 1.0f), 48.0f, "UI/RoundedRect"));
    ribbon->raycastTarget = false;
    popup->levelClearedText =
        W::FillLabel(ribbon->transform(), W::At({0.5f, 0.5f}, {0, 0}, {0, 0}, Color::white(), 78.0f),
                     W::L("LevelComplete.Title"));
    popup->levelClearedText->SetBold(true);
    // One line whatever the language: the title shrinks to fit the ribbon.
    popup->levelClearedText->SetEnableWordWrapping(false);
    popup->levelClearedText->SetFontSizeRange(40.0f, 70.0f);
    popup->levelClearedText->SetEnableAutoSizing(true);
    // The title line pops in on its own; the ribbon stays as the popup's header.
    Engine::UI::Image* trophy =
        W::Panel("LevelCompleteTrophy", card->transform(),
                 W::At({0.5f, 0.5f}, {0, 150}, {300, 300}, Color::white(), 48.0f, "Game/CoinPile_4"));
    trophy->raycastTarget = false;
    popup->levelRewardText =
        W::Label("LevelCompleteReward", card->transform(),
                 W::At({0.5f, 0.5f}, {0, -70}, {860, 90}, Color(1.0f, 0.84f, 0.25f, 1.0f), 60.0f),
                 W::L("LevelComplete.Reward"));
    Engine::UI::Button* next = W::Button(
        "LevelCompleteContinueButton", card->transform(),
        W::At({0.5f, 0.5f}, {0, -270}, {560, 170}, Color(0.25f, 0.78f, 0.32f, 1.0f), 64.0f, "UI/RoundedRect"),
        W::L("Continue"), W::At({0.5f, 0.5f}, {0, 0}, {0, 0}, Color::white(), 64.0f));
    popup->continueButton = next;
    popup->continueButtonTransform = next->transform();
    // The burst the popup plays once its lines are in: drawn as images over the card, its particle
    // system (emitting nothing in the world) is the handle the popup switches on and plays.
    Engine::UI::RectTransform* confetti =
        W::Rect("LevelCompleteConfetti", root, W::At({0.5f, 0.5f}, {0, 280}, {0, 0}));
    auto* particles = confetti->gameObject()->AddComponent<Engine::ParticleSystem>();
    particles->main().looping = false;
    particles->emission().rateOverTime = 0.0f;
    confetti->gameObject()->AddComponent<UIConfettiBurst>();
    confetti->gameObject()->SetActive(false);
    popup->levelFinishedUIParticleSystem = particles;
    handler.levelCompletePopup = popup;
    // Switched off last, once the fields are filled and the handler has its pointer.
    root->gameObject()->SetActive(false);
}

}  // namespace Game::Content::Screens

/*
 * Fills one level's window and switches its groups of objects between a locked and an unlocked
 * look. Setup is the entry: it stores the level, writes the labels, gets the state from the
 * universes manager and passes it to one of two ToggleLocked overloads, chosen by the screenUI
 * setting. The int overload also shows saved progress, the bool overload also tints images, and
 * both record _locked for IsLocked. References that are not set are skipped.
 */
#include "Game/UI/Others/LevelWindow.h"

#include <cmath>
#include <string>

#include "Game/Core/Config/ABConfigsHandler.h"
#include "Game/Managers/PersistentData/PersistentDataManager.h"
#include "Game/Managers/Universes/IUniversesManager.h"
#include "Game/Managers/Universes/PlaneTopSpeeds.h"
#include "engine/Core/GameObject.h"
#include "engine/Di/Resolver.h"
#include "engine/UI/Image.h"
#include "engine/UI/Text.h"

namespace Game::UI::Others {

namespace {

void Show(const std::vector<Engine::Ref<Engine::GameObject>>& objects, bool on) {
    for (const auto& ref : objects)
        if (Engine::GameObject* go = ref.get()) go->SetActive(on);
}

void Show(const Engine::Ref<Engine::GameObject>& object, bool on) {
    if (Engine::GameObject* go = object.get()) go->SetActive(on);
}

}  // namespace

void LevelWindow::Inject(Engine::Resolver& resolver) {
    universesManager = resolver.Resolve<Managers::Universes::IUniversesManager>();
    persistentDataManager = resolver.Resolve<Managers::PersistentDataManager>();
}

void LevelWindow::Awake() {
    RememberMaterials();
}

// Runs from both Awake and Setup, and only the first call counts. A later capture could take the
// locked tints for the originals, and unlocking would then restore the wrong colors. An image
// missing at the first call keeps white as its original.
void LevelWindow::RememberMaterials() {
    if (_remembered) return;
    _remembered = true;
    if (auto* depth = depthImage.get()) originalDepthMaterial = depth->color();
    if (auto* face = faceImage.get()) originalFaceMaterial = face->color();
}

void LevelWindow::Setup(std::shared_ptr<Data::LevelData> level, int number) {
    RememberMaterials();
    levelData = std::move(level);
    levelNumber = number;
    if (levelData) {
        const std::string plane = levelData->GetPlane();
        // A plane without a known top speed shows none rather than "0".
        const int kmh = Managers::Universes::PlaneTopSpeeds::Get(plane);
        if (auto* speed = speedText.get()) {
            speed->SetText(std::to_string(kmh));
            speed->gameObject()->SetActive(kmh > 0);
        }
        if (auto* name = planeNameText.get(); name != nullptr && name->text().empty())
            name->SetText(levelData->levelName);
    }
    if (auto* label = levelNumberText.get(); label != nullptr && number >= 0)
        label->SetText(std::to_string(number + 1));
    // The argument's type picks the overload: an int goes to the placement version, a bool to the
    // lock-flag version. Without a universes manager the level counts as active (0) in the first
    // and as reached in the second.
    if (Core::Config::ABConfigsHandler::universesUI.screenUI == 1) {
        levelPlacement =
            universesManager != nullptr ? universesManager->GetLevelPlacement(levelData.get()) : 0;
        ToggleLocked(levelPlacement);
    } else {
        const bool reached = universesManager == nullptr || universesManager->LevelHasBeenReached(number);
        ToggleLocked(!reached);
    }
}

void LevelWindow::ToggleLocked(int placement) {
    levelPlacement = placement;
    const auto& ui = Core::Config::ABConfigsHandler::universesUI;
    _locked = placement == 1;
    Show(onLockedContent, placement == 1);
    Show(onUnlockedContent, placement == -1 || placement == 0);
    Show(chest, ui.chestReward);
    Show(lineUp, placement == -1);
    Show(finishedObj, placement == -1);
    Show(planeLocked, placement == 1 && ui.isLockedContentVisible);
    if (auto* bar = progressBar.get()) {
        bar->gameObject()->SetActive(placement == 0);
        if (placement == 0) {
            float progress = 0.0f;
            if (persistentDataManager != nullptr && levelData)
                progress = persistentDataManager->GetLevelCurrentProgress(levelData->scenePath);
            bar->SetFillAmount(progress);
            // The fraction is dropped, so a progress of 0.456 reads "45 %" while the bar fills to
            // 0.456.
            if (auto* text = progressText.get())
                text->SetText(std::to_string(static_cast<int>(std::floor(progress * 100.0f))) + " %");
        }
    }
}

void LevelWindow::ToggleLocked(bool on) {
    const auto& ui = Core::Config::ABConfigsHandler::universesUI;
    _locked = on;
    // Clears what an earlier locked call left on the name and the plane; otherwise unlocking would
    // keep the name disabled and the plane black.
    if (auto* name = planeNameText.get()) name->SetEnabled(true);
    if (auto* plane = planeImage.get()) plane->SetColor(Engine::Color::white());
    // In this mode locking leaves onUnlockedContent as it is instead of hiding it.
    if (ui.isLockedContentVisible) {
        if (on) {
            if (auto* name = planeNameText.get()) name->SetEnabled(false);
            if (ui.indexLockedUI == 1)
                if (auto* plane = planeImage.get()) plane->SetColor(Engine::Color(0, 0, 0, 1));
        } else {
            Show(onUnlockedContent, true);
        }
        Show(onLockedContent, on);
    } else {
        Show(onLockedContent, on);
        Show(onUnlockedContent, !on);
    }
    if (auto* depth = depthImage.get()) depth->SetColor(on ? lockedDepthMaterial : originalDepthMaterial);
    if (auto* face = faceImage.get()) face->SetColor(on ? lockedFaceMaterial : originalFaceMaterial);
}

bool LevelWindow::IsLocked() const {
    // The first live object of the group decides, so the answer follows what is switched on even
    // if something other than ToggleLocked changed it. The flag serves windows without such an
    // object.
    for (const auto& ref : onLockedContent)
        if (const Engine::GameObject* go = ref.get()) return go->activeSelf();
    return _locked;
}

float LevelWindow::progressBarSize() const {
    const auto* bar = progressBar.get();
    return bar != nullptr ? bar->fillAmount() : 0.0f;
}

}  // namespace Game::UI::Others

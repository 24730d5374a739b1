/*
 * Keeps the hangar's captions in step with the plane the scroller stops at. While enabled it
 * listens to the scroller's static OnStopDrag event, looks up the level of the point it receives,
 * and writes the plane's name and the play caption. The two name helpers are static and are also
 * used by CurrentPlaneDisplayer.
 */
#include "Game/UI/Hangar/HangarController.h"

#include <cctype>

#include <nlohmann/json.hpp>

#include "Game/Managers/PersistentData/PersistentDataManager.h"
#include "Game/Managers/Universes/IUniversesManager.h"
#include "Game/UI/Hangar/HangarPlaneScroller.h"
#include "Game/UI/Hangar/PlaneScrollerPoint.h"
#include "Game/Utils/Others/Utils.h"
#include "engine/Di/Resolver.h"
#include "engine/UI/Text.h"
#include "platform/PublisherSdk/PublisherSdk.h"

namespace Game::UI::Hangar {

void HangarController::Inject(Engine::Resolver& resolver) {
    persistentDataManager = resolver.Resolve<Managers::PersistentDataManager>();
    universesManager = resolver.Resolve<Managers::Universes::IUniversesManager>();
}

void HangarController::OnEnable() {
    GameBehaviour::OnEnable();
    _stopDrag = HangarPlaneScroller::OnStopDrag.Subscribe([this](PlaneScrollerPoint* p) { OnStopDrag(p); });
}

void HangarController::OnDisable() {
    // Assigning an empty subscription drops the one made in OnEnable, so the lambda is not called
    // on a disabled controller.
    _stopDrag = {};
    GameBehaviour::OnDisable();
}

void HangarController::Start() {
    const auto& texts = Platform::PublisherSdk::PublisherSdk::Get().Localization();
    replayTxt = texts.GetLocalizedText("Replay");
    continueTxt = texts.GetLocalizedText("Continue");
    Utils::Others::Utils::SendCustomEvent("enter_hangar", nlohmann::json::object());
}

std::string HangarController::SplitAtCapitals(std::string_view id) {
    std::string out;
    for (size_t i = 0; i < id.size(); ++i) {
        const char c = id[i];
        // The cast is needed because isupper is undefined for negative char values. A capital that
        // already follows a space gets no second one, so "Old Town" stays as it is, while "ABC"
        // becomes "A B C".
        if (i > 0 && std::isupper(static_cast<unsigned char>(c)) && out.back() != ' ') out.push_back(' ');
        out.push_back(c);
    }
    return out;
}

std::string HangarController::PlaneId(Data::LevelData& level) {
    std::string plane = level.GetPlane();
    // Cuts at the last slash, so nested folders go too: "A/B/C_D" gives "CD". A name without a
    // slash is kept whole.
    if (const size_t slash = plane.rfind('/'); slash != std::string::npos) plane = plane.substr(slash + 1);
    std::string id;
    for (char c : plane)
        if (c != '_') id.push_back(c);
    return id;
}

void HangarController::OnStopDrag(PlaneScrollerPoint* point) {
    if (point == nullptr || !point->HasTemplate() || universesManager == nullptr) return;
    auto level = universesManager->GetLevelDataWithHangarPlaneTemplate(point->hangarPlane);
    if (!level) return;
    if (auto* name = planeName.get()) name->SetText(SplitAtCapitals(PlaneId(*level)));
    const int index = universesManager->GetLevelDataTemplateLevelIndex(level.get());
    const int counter = persistentDataManager != nullptr ? persistentDataManager->CurrentLevelCounter() : 0;
    // With counter 5, level index 4 is beaten and 5 is not; a negative index is never beaten.
    // HangarPlaneScroller::OnPressedReplay makes the same test to choose its action, so the two
    // must change together or the caption will not match what the button does.
    const bool beaten = index >= 0 && index < counter;
    for (const auto& ref : playLabels)
        if (auto* label = ref.get()) label->SetText(beaten ? replayTxt : continueTxt);
}

}  // namespace Game::UI::Hangar

/*
 * Turns the SDK's promotion event into one chest payout and keeps the offer and claimed objects in
 * step with it. OnPromotionRewarded raises _waiting and tries to pay at once; while nobody listens
 * to the chest panel's ShowRewardCall, Update tries again each frame. The saved claimed flag
 * blocks a second payout, while _waiting covers the gap between the event and the payment. The
 * amounts come from OnSdkInitialized, which starts from the defaults and takes over what the
 * remote item provides.
 */
#include "Game/Others/Others/PartnerPromotionExtraReward.h"

#include <nlohmann/json.hpp>

#include "Game/Managers/PersistentData/PersistentDataManager.h"
#include "Game/UI/Others/ChestRewardController.h"
#include "engine/Core/Debug.h"
#include "engine/Core/GameObject.h"
#include "engine/Di/Resolver.h"
#include "platform/PublisherSdk/PublisherSdk.h"

namespace Game::Others::Others {

void PartnerPromotionExtraReward::Inject(Engine::Resolver& resolver) {
    persistentDataManager = resolver.Resolve<Managers::PersistentDataManager>();
}

void PartnerPromotionExtraReward::OnEnable() {
    GameBehaviour::OnEnable();
    auto& sdk = Platform::PublisherSdk::PublisherSdk::Get();
    sdk.PromotionRewarded().Subscribe(this, [this] { OnPromotionRewarded(); });
    sdk.InitializationFinished().Subscribe(this, [this](bool) { OnSdkInitialized(); });
    // The SDK may have finished before this object was enabled, and the subscription alone would
    // then leave the counters unfilled.
    if (sdk.IsInitialized()) OnSdkInitialized();
    ShowClaimState();
}

void PartnerPromotionExtraReward::ShowClaimState() {
    const bool claimed =
        persistentDataManager != nullptr && persistentDataManager->IsGoogleChromePromotionClaimed();
    // A reward still waiting counts as claimed here, so the offer is not shown again before the
    // chest is paid.
    if (Engine::GameObject* offer = offerObject.get()) offer->SetActive(!claimed && !_waiting);
    if (Engine::GameObject* done = claimedObject.get()) done->SetActive(claimed || _waiting);
}

void PartnerPromotionExtraReward::OnDisable() {
    auto& sdk = Platform::PublisherSdk::PublisherSdk::Get();
    sdk.PromotionRewarded().Unsubscribe(this);
    sdk.InitializationFinished().Unsubscribe(this);
    GameBehaviour::OnDisable();
}

void PartnerPromotionExtraReward::OnSdkInitialized() {
    config = {};
    if (auto text = Platform::PublisherSdk::PublisherSdk::Get().RemoteConfig().GetRemoteItemJson(
            "PartnerPromotionChestRewardConfig")) {
        // Parsing without exceptions turns malformed text into a value that is no object, which
        // leads to the warning and the defaults. Each field stands alone: {"coinsReward": 500}
        // gives 500 coins and keeps 20 tickets.
        nlohmann::json json = nlohmann::json::parse(*text, nullptr, false);
        if (json.is_object()) {
            if (json.contains("coinsReward") && json["coinsReward"].is_number_integer())
                config.coinsReward = json["coinsReward"];
            if (json.contains("ticketsReward") && json["ticketsReward"].is_number_integer())
                config.ticketsReward = json["ticketsReward"];
        } else {
            Engine::Debug::LogWarning(
                "[Promotion] PartnerPromotionChestRewardConfig is not an object; defaults used");
        }
    }
    if (Engine::UI::Text* coins = coinsCounter.get()) coins->SetText(std::to_string(config.coinsReward));
    if (Engine::UI::Text* tickets = ticketsCounter.get())
        tickets->SetText(std::string("x").append(std::to_string(config.ticketsReward)));
}

void PartnerPromotionExtraReward::OnPromotionRewarded() {
    if (persistentDataManager != nullptr && persistentDataManager->IsGoogleChromePromotionClaimed()) {
        Engine::Debug::Log("[Promotion] already claimed; nothing more to pay");
        return;
    }
    _waiting = true;
    TryPay();
    ShowClaimState();
}

void PartnerPromotionExtraReward::Update() {
    if (_waiting) TryPay();
}

bool PartnerPromotionExtraReward::TryPay() {
    using UI::Others::ChestRewardController;
    if (ChestRewardController::ShowRewardCall.ListenerCount() == 0) return false;
    // Cleared before the call, so listeners already see rewardWaiting() as false.
    _waiting = false;
    ChestRewardController::ShowRewardCall.Invoke(Engine::BigInteger(config.coinsReward), 0,
                                                 config.ticketsReward);
    if (persistentDataManager != nullptr) persistentDataManager->SetGoogleChromePromotionClaimed();
    ShowClaimState();
    return true;
}

void PartnerPromotionExtraReward::OnCloned(const Engine::CloneMap& map) {
    map.Remap(coinsCounter);
    map.Remap(ticketsCounter);
    map.Remap(offerObject);
    map.Remap(claimedObject);
}

}  // namespace Game::Others::Others

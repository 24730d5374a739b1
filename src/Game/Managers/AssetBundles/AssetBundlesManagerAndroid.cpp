/*
 * Downloads bundles and prefetches packs by following one delivery request at a time, a frame per
 * step. The load publishes its request in playAssetBundleRequest and the prefetch in
 * playAssetPackRequest, which is where GetRequestProgressPercentage finds the figure for the
 * loading bar. A load first waits for a running prefetch to end, then repeats its request until it
 * succeeds, the player refuses mobile data or the failure limit is reached. It tells the base
 * class of the last two through SetLastLoadFailed.
 */
#include "Game/Managers/AssetBundles/AssetBundlesManagerAndroid.h"

#include "Game/Utils/Others/ExtensionsNumbers.h"
#include "engine/Core/Debug.h"
#include "platform/AssetDelivery/AssetDelivery.h"

namespace Game::Managers::AssetBundles {

namespace {
using Platform::AssetDelivery::AssetDeliveryErrorCode;
using Platform::AssetDelivery::AssetDeliveryStatus;
using Platform::AssetDelivery::ErrorName;
}  // namespace

Platform::AssetDelivery::IAssetDelivery& AssetBundlesManagerAndroid::Delivery() {
    return delivery != nullptr ? *delivery : Platform::AssetDelivery::AssetDelivery::Get();
}

std::string AssetBundlesManagerAndroid::DownloadingText(
    const Platform::AssetDelivery::DownloadSizeRequest& size) {
    std::string text = Localized("Downloading");
    // If the size could not be read, the text stays without a number and the download goes on. A
    // size of 15728640 bytes is 15 megabytes.
    if (size.Error() != AssetDeliveryErrorCode::NoError) return text;
    text.append(" ");
    text.append(Utils::Others::Extensions::ToStringWithDecimals(
        static_cast<float>(BytesToMegabytes(size.DownloadSize())), 1));
    text.append("mb");
    return text;
}

// A bundle load takes precedence over a prefetch; with neither running, the base class answers 0.
float AssetBundlesManagerAndroid::GetRequestProgressPercentage() {
    if (playAssetBundleRequest) return playAssetBundleRequest->DownloadProgress();
    if (preloadingAssetPack && playAssetPackRequest) return playAssetPackRequest->DownloadProgress();
    return AssetBundlesManager::GetRequestProgressPercentage();
}

Engine::Routine AssetBundlesManagerAndroid::LoadAssetBundlePlatformRoutine(std::string assetBundleName) {
    // preloadingAssetPack must therefore be cleared on each way out of the prefetch, or this wait
    // would never end.
    if (preloadingAssetPack) co_await Engine::WaitWhile([this] { return preloadingAssetPack; });
    auto size = Delivery().GetDownloadSize(assetBundleName);
    // The requests are held by the frame; predicates see them through plain pointers (see
    // Routine.h on predicates in co_await expressions).
    const Platform::AssetDelivery::DownloadSizeRequest* sizeRequest = size.get();
    co_await Engine::WaitUntil([sizeRequest] { return sizeRequest->IsDone(); });
    // A success leaves the routine, so the count covers failures in a row without ever being
    // reset.
    int failures = 0;
    for (;;) {
        auto request = Delivery().RetrieveAssetBundleAsync(assetBundleName);
        // Replaced on each attempt, so the progress shown belongs to the newest request.
        playAssetBundleRequest = request;
        for (;;) {
            // Tested before the Wi-Fi status, so a finished request never opens the mobile data
            // question.
            if (request->IsDone() && request->Error() == AssetDeliveryErrorCode::NoError) {
                playAssetBundleRequest.reset();
                co_return;
            }
            if (request->IsDone()) break;
            if (request->Status() == AssetDeliveryStatus::WaitingForWifi) {
                SetCurrentRequestStatusMessage("Waiting for internet...");
                auto dialog = Delivery().ShowCellularDataConfirmation();
                const Platform::AssetDelivery::CellularConfirmationRequest* answer = dialog.get();
                // Nothing else in this load advances until the player has answered.
                co_await Engine::WaitUntil([answer] { return answer->IsDone(); });
                if (!dialog->Allowed()) {
                    Engine::Debug::LogWarning("[AssetBundlesManager] mobile data refused for '" +
                                              assetBundleName + "'; the download stops");
                    playAssetBundleRequest.reset();
                    // Without this the base class would log the refusal as a pack that came
                    // without its bundle.
                    SetLastLoadFailed(true);
                    co_return;
                }
                const Platform::AssetDelivery::AssetBundleRequest* waiting = request.get();
                // Permission does not change the status at once. Waiting for it to change keeps
                // the next turn of the loop from asking the same question again.
                co_await Engine::WaitWhile(
                    [waiting] { return waiting->Status() == AssetDeliveryStatus::WaitingForWifi; });
                SetCurrentRequestStatusMessage("");
                co_await Engine::NextFrame();
                continue;
            }
            SetCurrentRequestStatusMessage(DownloadingText(*size));
            co_await Engine::NextFrame();
        }
        SetCurrentRequestStatusMessage(std::string("Error: ") + ErrorName(request->Error()));
        // With the default limit of 5 the load makes five requests with four pauses of a second
        // between them, and the fifth failure ends it without a pause.
        if (++failures >= maxFailedRequests) {
            Engine::Debug::LogError("[AssetBundlesManager] '" + assetBundleName + "' failed " +
                                    std::to_string(failures) + " times (" + ErrorName(request->Error()) +
                                    "); giving up");
            playAssetBundleRequest.reset();
            SetLastLoadFailed(true);
            co_return;
        }
        co_await Engine::WaitForSeconds(1.0f);
    }
}

// Fetches the pack ahead of time without opening the bundle. A failure is logged and nothing more:
// the later load makes its own request and handles its own errors.
Engine::Routine AssetBundlesManagerAndroid::PreloadAssetBundleRoutine(std::string assetBundleName) {
    preloadingAssetPack = true;
    auto request = Delivery().RetrieveAssetPackAsync(assetBundleName);
    playAssetPackRequest = request;
    for (;;) {
        if (request->IsDone()) {
            if (request->Error() != AssetDeliveryErrorCode::NoError)
                Engine::Debug::LogError(std::string("[PAD] Failed to prefetch asset pack: ") +
                                        ErrorName(request->Error()));
            break;
        }
        // A prefetch does not ask about mobile data. It stops following the request here, since
        // staying would hold up any load waiting for preloadingAssetPack to clear.
        if (request->Status() == AssetDeliveryStatus::WaitingForWifi) break;
        co_await Engine::NextFrame();
    }
    // The request is dropped before the flag is cleared, so a load released by the flag finds no
    // prefetch request left behind.
    playAssetPackRequest.reset();
    preloadingAssetPack = false;
}

}  // namespace Game::Managers::AssetBundles

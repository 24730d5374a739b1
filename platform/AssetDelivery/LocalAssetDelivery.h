#pragma once
// The local asset delivery: each asset pack is a folder "<packsFolder>/<pack name>/" whose files are
// its content bundle, named after the pack. An optional "pack.json" in it may set
// "downloadSizeBytes" (the size the download simulates; by default the files' total) and
// "bundleName" (a bundle named otherwise than its pack). Downloads advance on real time at
// bytesPerSecond; a pack once downloaded stays on the device and loads at the next frame.
//
// The network, the player's answer to the mobile-data dialog and failures are settable, so tests
// can drive every path: on mobile data without consent a download waits for Wi-Fi; with no
// network it fails with NetworkError; a pack name that is not a plain name, or a missing folder,
// fails with BundleUnavailable; FailNextRequests makes the next retrievals of a pack fail with a
// chosen code.

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Core/Subscription.h"
#include "platform/AssetDelivery/IAssetDelivery.h"

namespace Platform::AssetDelivery {

class LocalAssetDelivery final : public IAssetDelivery {
public:
    static LocalAssetDelivery& Instance();
    /// The built-in packs: "<content folder>/AssetPacks".
    static std::filesystem::path DefaultPacksFolder();

    LocalAssetDelivery();
    ~LocalAssetDelivery() override;
    LocalAssetDelivery(const LocalAssetDelivery&) = delete;
    LocalAssetDelivery& operator=(const LocalAssetDelivery&) = delete;

    std::shared_ptr<DownloadSizeRequest> GetDownloadSize(std::string_view assetPackName) override;
    std::shared_ptr<AssetBundleRequest> RetrieveAssetBundleAsync(std::string_view assetBundleName) override;
    std::shared_ptr<AssetPackRequest> RetrieveAssetPackAsync(std::string_view assetPackName) override;
    std::shared_ptr<CellularConfirmationRequest> ShowCellularDataConfirmation() override;
    bool IsPackDownloaded(std::string_view assetPackName) const override;

    // Settings of the stand-in.
    void SetPacksFolder(std::filesystem::path folder) { _packsFolder = std::move(folder); }
    const std::filesystem::path& packsFolder() const { return _packsFolder; }
    /// Download speed (default 8 MiB per second of real time).
    void SetBytesPerSecond(double bytesPerSecond) { _bytesPerSecond = bytesPerSecond; }
    void SetNetwork(NetworkType network) { _network = network; }
    NetworkType network() const { return _network; }
    /// Whether downloads may use mobile data (the dialog's "allow" sets it).
    void SetMobileDataAllowed(bool allowed) { _mobileDataAllowed = allowed; }
    bool mobileDataAllowed() const { return _mobileDataAllowed; }
    /// The player's answer to the mobile-data dialog, given after frames frames (default true, 2).
    void SetCellularConfirmationAnswer(bool allow, int frames = 2);
    /// The next count retrievals (bundle or pack) of a pack fail with code.
    void FailNextRequests(const std::string& assetPackName, AssetDeliveryErrorCode code, int count);
    /// Forgets that a pack was downloaded.
    void RemovePack(const std::string& assetPackName);

    /// Counters for tests.
    int bundleRequestCount() const { return _bundleRequests; }
    int dialogCount() const { return _dialogs; }

    /// Back to the defaults: built-in packs, Wi-Fi, nothing downloaded, requests dropped.
    void Reset();

private:
    struct PackInfo {
        bool exists = false;
        std::filesystem::path folder;
        int64_t size = 0;
        std::string bundleName;
    };
    struct Active {
        std::shared_ptr<AssetDeliveryRequest> request;
        std::shared_ptr<AssetBundleRequest> bundle;  // null for a prefetch
        std::string pack;
        PackInfo info;
    };

    PackInfo Inspect(std::string_view packName) const;
    void Start(Active active);
    void Tick();
    /// Advances one request; true when it has ended.
    bool Advance(Active& active, double seconds);
    bool TakeFailure(const std::string& pack, AssetDeliveryErrorCode& code);

    std::filesystem::path _packsFolder;
    double _bytesPerSecond = 8.0 * 1024 * 1024;
    NetworkType _network = NetworkType::Wifi;
    bool _mobileDataAllowed = false;
    bool _confirmationAnswer = true;
    int _confirmationFrames = 2;
    std::map<std::string, std::pair<AssetDeliveryErrorCode, int>> _failures;
    std::map<std::string, bool> _downloaded;
    std::vector<Active> _active;
    std::vector<std::shared_ptr<DownloadSizeRequest>> _sizeRequests;
    std::vector<std::shared_ptr<CellularConfirmationRequest>> _dialogsOpen;
    int _bundleRequests = 0;
    int _dialogs = 0;
    Engine::Subscription _tick;
};

}  // namespace Platform::AssetDelivery

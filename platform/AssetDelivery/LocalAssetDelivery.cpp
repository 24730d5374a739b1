/*
 * Simulates asset pack downloads from local folders, driven by a per-frame Tick. The request calls
 * inspect the folder and queue a shared request; Tick then answers size requests, counts dialogs
 * down and passes each queued download to Advance, which takes it from Pending through Downloading
 * or WaitingForWifi to Done or Failed. Ended requests leave the queue, while callers read the
 * result through their own shared pointer. A finished pack is remembered, so later requests skip
 * the transfer.
 */
#include "platform/AssetDelivery/LocalAssetDelivery.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <iterator>
#include <system_error>

#include <nlohmann/json.hpp>

#include "engine/Core/Debug.h"
#include "engine/Core/FrameLoop.h"
#include "engine/Core/Time.h"
#include "engine/Serialization/JsonText.h"
#include "platform/AssetDelivery/AssetBundle.h"

namespace Platform::AssetDelivery {

namespace {

constexpr const char* kManifest = "pack.json";

/// Pack names come from level data: letters, digits, '_', '-' and '.', and never "..".
bool IsPlainName(std::string_view name) {
    // The name is appended to the packs folder, and a separator or ".." could lead out of it:
    // "level-1.2" passes, "a/b" and "a..b" do not.
    if (name.empty() || name.size() > 128 || name.find("..") != std::string_view::npos) return false;
    return std::all_of(name.begin(), name.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' || c == '.';
    });
}

}  // namespace

LocalAssetDelivery& LocalAssetDelivery::Instance() {
    static LocalAssetDelivery instance;
    return instance;
}

std::filesystem::path LocalAssetDelivery::DefaultPacksFolder() {
    return std::filesystem::path(PLANE_GAME_CONTENT_DIR) / "AssetPacks";
}

LocalAssetDelivery::LocalAssetDelivery() : _packsFolder(DefaultPacksFolder()) {
    _tick = Engine::FrameLoop::AddSystem(Engine::FramePhase::PreUpdate, 0, [this] { Tick(); });
}

LocalAssetDelivery::~LocalAssetDelivery() = default;

// Requests still held by callers keep their last status and are not advanced again. The tick
// subscription and the bundles in AssetBundles are left alone.
void LocalAssetDelivery::Reset() {
    _packsFolder = DefaultPacksFolder();
    _bytesPerSecond = 8.0 * 1024 * 1024;
    _network = NetworkType::Wifi;
    _mobileDataAllowed = false;
    _confirmationAnswer = true;
    _confirmationFrames = 2;
    _failures.clear();
    _downloaded.clear();
    _active.clear();
    _sizeRequests.clear();
    _dialogsOpen.clear();
    _bundleRequests = 0;
    _dialogs = 0;
}

// Reads the disk at each call. A bad name or missing folder comes back with exists false, which
// Advance turns into BundleUnavailable on a later tick.
LocalAssetDelivery::PackInfo LocalAssetDelivery::Inspect(std::string_view packName) const {
    PackInfo info;
    if (!IsPlainName(packName)) {
        Engine::Debug::LogWarning("[AssetDelivery] '" + std::string(packName) +
                                  "' is not an asset pack name");
        return info;
    }
    std::error_code ec;
    info.folder = _packsFolder / std::string(packName);
    if (!std::filesystem::is_directory(info.folder, ec)) return info;
    info.exists = true;
    info.bundleName = std::string(packName);
    for (auto it = std::filesystem::recursive_directory_iterator(info.folder, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
        if (it->is_regular_file(ec) && it->path().filename() != kManifest)
            info.size += static_cast<int64_t>(it->file_size(ec));
    }
    std::ifstream manifest(info.folder / kManifest);
    if (manifest) {
        std::string text((std::istreambuf_iterator<char>(manifest)), std::istreambuf_iterator<char>());
        // Text that does not parse becomes a null value and fails the object test below: it is
        // logged, and the summed size and pack name stay.
        nlohmann::json json = Engine::JsonText::Parse(text).value_or(nlohmann::json());
        if (json.is_object()) {
            if (json.contains("downloadSizeBytes") && json["downloadSizeBytes"].is_number_integer())
                info.size = std::max<int64_t>(0, json["downloadSizeBytes"].get<int64_t>());
            if (json.contains("bundleName") && json["bundleName"].is_string())
                info.bundleName = json["bundleName"].get<std::string>();
        } else {
            Engine::Debug::LogWarning("[AssetDelivery] " + (info.folder / kManifest).string() +
                                      " is not a JSON object");
        }
    }
    return info;
}

std::shared_ptr<DownloadSizeRequest> LocalAssetDelivery::GetDownloadSize(std::string_view assetPackName) {
    auto request = std::make_shared<DownloadSizeRequest>();
    PackInfo info = Inspect(assetPackName);
    // The answer is fixed now, and having no network wins over a missing pack.
    if (_network == NetworkType::None)
        request->error = AssetDeliveryErrorCode::NetworkError;
    else if (!info.exists)
        request->error = AssetDeliveryErrorCode::BundleUnavailable;
    else
        request->size = info.size;
    _sizeRequests.push_back(request);  // answered on the next frame
    return request;
}

void LocalAssetDelivery::Start(Active active) {
    active.request->totalBytes = active.info.size;
    _active.push_back(std::move(active));
}

std::shared_ptr<AssetBundleRequest> LocalAssetDelivery::RetrieveAssetBundleAsync(
    std::string_view assetBundleName) {
    ++_bundleRequests;
    auto request = std::make_shared<AssetBundleRequest>();
    // The same request goes in twice: as the base type that carries progress, and as the bundle
    // type that tells Advance to load the content.
    Start({request, request, std::string(assetBundleName), Inspect(assetBundleName)});
    return request;
}

std::shared_ptr<AssetPackRequest> LocalAssetDelivery::RetrieveAssetPackAsync(std::string_view assetPackName) {
    auto request = std::make_shared<AssetPackRequest>();
    Start({request, nullptr, std::string(assetPackName), Inspect(assetPackName)});
    return request;
}

std::shared_ptr<CellularConfirmationRequest> LocalAssetDelivery::ShowCellularDataConfirmation() {
    ++_dialogs;
    auto dialog = std::make_shared<CellularConfirmationRequest>();
    // At least 1, so the answer waits for the next Tick. With 2, the first Tick leaves 1 and the
    // second answers.
    dialog->framesLeft = std::max(1, _confirmationFrames);
    _dialogsOpen.push_back(dialog);
    return dialog;
}

bool LocalAssetDelivery::IsPackDownloaded(std::string_view assetPackName) const {
    auto it = _downloaded.find(std::string(assetPackName));
    return it != _downloaded.end() && it->second;
}

void LocalAssetDelivery::SetCellularConfirmationAnswer(bool allow, int frames) {
    _confirmationAnswer = allow;
    _confirmationFrames = frames;
}

void LocalAssetDelivery::FailNextRequests(const std::string& assetPackName, AssetDeliveryErrorCode code,
                                          int count) {
    _failures[assetPackName] = {code, count};
}

void LocalAssetDelivery::RemovePack(const std::string& assetPackName) {
    _downloaded.erase(assetPackName);
}

bool LocalAssetDelivery::TakeFailure(const std::string& pack, AssetDeliveryErrorCode& code) {
    auto it = _failures.find(pack);
    if (it == _failures.end() || it->second.second <= 0) return false;
    code = it->second.first;
    // With a count of 2, the first take leaves 1, the second reaches 0 and drops the entry, and
    // the third finds nothing.
    if (--it->second.second == 0) _failures.erase(it);
    return true;
}

bool LocalAssetDelivery::Advance(Active& active, double seconds) {
    AssetDeliveryRequest& r = *active.request;
    auto fail = [&r](AssetDeliveryErrorCode code) {
        r.error = code;
        r.status = AssetDeliveryStatus::Failed;
        return true;
    };
    if (r.status == AssetDeliveryStatus::Pending) {
        AssetDeliveryErrorCode injected;
        // Injected failures come first, so they also hit packs already downloaded; they are used
        // up here, not when the request is made.
        if (TakeFailure(active.pack, injected)) return fail(injected);
        if (!active.info.exists) return fail(AssetDeliveryErrorCode::BundleUnavailable);
        if (!IsPackDownloaded(active.pack)) {
            if (_network == NetworkType::None) return fail(AssetDeliveryErrorCode::NetworkError);
            // No bytes move on this tick; the mobile-data check comes on the next.
            r.status = AssetDeliveryStatus::Downloading;
            return false;
        }
        r.bytesDownloaded = r.totalBytes;
    } else {
        if (_network == NetworkType::None) return fail(AssetDeliveryErrorCode::NetworkError);
        if (_network == NetworkType::MobileData && !_mobileDataAllowed) {
            // The bytes so far are kept, so the download resumes from there once allowed or back
            // on Wi-Fi.
            r.status = AssetDeliveryStatus::WaitingForWifi;
            return false;
        }
        r.status = AssetDeliveryStatus::Downloading;
        // At least one byte moves per tick, so a frame of zero length still makes progress. At the
        // default speed a 0.016 s frame adds 134217 bytes: a 300000-byte pack stands at 134217,
        // then 268434, then is capped at 300000 and ends.
        r.bytesDownloaded = std::min<int64_t>(
            r.totalBytes, r.bytesDownloaded + static_cast<int64_t>(std::max(1.0, seconds * _bytesPerSecond)));
        if (r.bytesDownloaded < r.totalBytes) return false;
        _downloaded[active.pack] = true;
    }
    if (active.bundle) {
        AssetBundles::Load(active.info.bundleName, active.info.folder);
        // Set before Done, because LoadedAssetBundle looks this name up once the status says so.
        active.bundle->loadedBundleName = active.info.bundleName;
    }
    r.status = AssetDeliveryStatus::Done;
    return true;
}

// Dialogs are handled before downloads, so consent given on this tick already frees a waiting
// download on the same tick.
void LocalAssetDelivery::Tick() {
    for (auto& size : _sizeRequests) size->done = true;
    _sizeRequests.clear();
    for (auto it = _dialogsOpen.begin(); it != _dialogsOpen.end();) {
        CellularConfirmationRequest& dialog = **it;
        if (--dialog.framesLeft > 0) {
            ++it;
            continue;
        }
        dialog.allowed = _confirmationAnswer;
        dialog.done = true;
        // A refusal leaves an earlier consent in force.
        if (dialog.allowed) _mobileDataAllowed = true;
        it = _dialogsOpen.erase(it);
    }
    const double seconds = Engine::Time::unscaledDeltaTime();
    // A request may start another from a callback of its caller; those wait for the next frame.
    std::vector<Active> active = std::move(_active);
    // A moved-from vector has no guaranteed contents, so it is emptied before unfinished requests
    // are put back.
    _active.clear();
    for (Active& a : active)
        if (!Advance(a, seconds)) _active.push_back(std::move(a));
}

}  // namespace Platform::AssetDelivery

/*
 * Lists a folder's files into a sorted, named bundle and keeps the bundles it loads in one
 * process-wide list. Load fills the list, the lookups lend raw pointers out of it, and unloading
 * destroys the bundles, so those pointers end with it. A finished AssetBundleRequest stores just a
 * name and looks the bundle up here at each call.
 */
#include "platform/AssetDelivery/AssetBundle.h"

#include <algorithm>
#include <system_error>

#include "platform/AssetDelivery/AssetDeliveryRequests.h"

namespace Platform::AssetDelivery {

namespace {

struct Registry {
    std::vector<std::unique_ptr<AssetBundle>> loaded;
    int unloads = 0;
};

Registry& R() {
    static Registry registry;
    return registry;
}

}  // namespace

bool AssetBundle::Contains(std::string_view file) const {
    // Needs _files in ascending order, which Load's sort provides; the match is exact and
    // case-sensitive.
    return std::binary_search(_files.begin(), _files.end(), file);
}

AssetBundle* AssetBundles::Load(const std::string& name, const std::filesystem::path& folder) {
    std::vector<std::string> files;
    std::error_code ec;
    // A missing folder sets ec and ends the loop at once, giving a bundle with no files, not null.
    for (auto it = std::filesystem::recursive_directory_iterator(folder, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
        if (it->is_regular_file(ec))
            files.push_back(std::filesystem::relative(it->path(), folder, ec).generic_string());
    }
    std::sort(files.begin(), files.end());
    auto& loaded = R().loaded;
    // Destroys the old bundle of this name, so names stay unique in the list.
    loaded.erase(
        std::remove_if(loaded.begin(), loaded.end(), [&](const auto& b) { return b->name() == name; }),
        loaded.end());
    loaded.push_back(std::make_unique<AssetBundle>(name, folder, std::move(files)));
    return loaded.back().get();
}

std::vector<AssetBundle*> AssetBundles::GetAllLoadedAssetBundles() {
    std::vector<AssetBundle*> all;
    for (const auto& b : R().loaded) all.push_back(b.get());
    return all;
}

AssetBundle* AssetBundles::Find(std::string_view name) {
    for (const auto& b : R().loaded)
        if (b->name() == name) return b.get();
    return nullptr;
}

void AssetBundles::UnloadAllAssetBundles(bool) {
    R().loaded.clear();
    ++R().unloads;
}

int AssetBundles::unloadCount() {
    return R().unloads;
}

void AssetBundles::Reset() {
    R().loaded.clear();
    R().unloads = 0;
}

AssetBundle* AssetBundleRequest::LoadedAssetBundle() const {
    return status == AssetDeliveryStatus::Done ? AssetBundles::Find(loadedBundleName) : nullptr;
}

}  // namespace Platform::AssetDelivery

#pragma once
// A content bundle loaded in memory: a named set of files delivered with a level's asset pack.
// AssetBundles is the registry of the bundles currently loaded, which the delivery fills and the
// game empties before it loads another level's content. Process-wide; main thread only.

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Platform::AssetDelivery {

class AssetBundle {
public:
    AssetBundle(std::string name, std::filesystem::path folder, std::vector<std::string> files)
        : _name(std::move(name)), _folder(std::move(folder)), _files(std::move(files)) {}

    const std::string& name() const { return _name; }
    const std::filesystem::path& folder() const { return _folder; }
    /// Paths of its files, relative to the folder, sorted.
    const std::vector<std::string>& files() const { return _files; }
    bool Contains(std::string_view file) const;

private:
    std::string _name;
    std::filesystem::path _folder;
    std::vector<std::string> _files;
};

class AssetBundles {
public:
    /// Loads the bundle of that name from a folder (replacing a loaded one of the same name).
    static AssetBundle* Load(const std::string& name, const std::filesystem::path& folder);
    static std::vector<AssetBundle*> GetAllLoadedAssetBundles();
    /// The first loaded bundle with exactly that name, or null.
    static AssetBundle* Find(std::string_view name);
    /// Unloads every bundle (unloadAllObjects: with what was loaded from them).
    static void UnloadAllAssetBundles(bool unloadAllObjects);
    /// Times UnloadAllAssetBundles ran (for tests of the content switch).
    static int unloadCount();
    static void Reset();
};

}  // namespace Platform::AssetDelivery

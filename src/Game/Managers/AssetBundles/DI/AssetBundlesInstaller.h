#pragma once
// Registers the level content download: AssetBundlesManagerAndroid as the one IAssetBundlesManager,
// and the entry point that attaches it to the scene flow's event once the container is built.

#include "engine/Di/IInstaller.h"

namespace Game::Managers::AssetBundles::DI {

class AssetBundlesInstaller final : public Engine::IInstaller {
public:
    void Install(Engine::ContainerBuilder& builder) override;
};

}  // namespace Game::Managers::AssetBundles::DI

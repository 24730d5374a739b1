/*
 * Pairs two registrations that depend on each other: the entry point resolves IAssetBundlesManager
 * in its constructor, and its Initialize is what calls SubscribeToEvents on the manager.
 */
#include "Game/Managers/AssetBundles/DI/AssetBundlesInstaller.h"

#include "Game/Managers/AssetBundles/AssetBundlesManagerAndroid.h"
#include "Game/Managers/AssetBundles/DI/AssetBundlesInitializer.h"
#include "engine/Di/ContainerBuilder.h"

namespace Game::Managers::AssetBundles::DI {

void AssetBundlesInstaller::Install(Engine::ContainerBuilder& builder) {
    builder.Register<AssetBundlesManagerAndroid>().As<IAssetBundlesManager>();
    builder.RegisterEntryPoint<AssetBundlesInitializer>();
}

}  // namespace Game::Managers::AssetBundles::DI

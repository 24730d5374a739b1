/*
 * Binds the shop's event hub and ticket upgrade service to their interfaces, so other code can
 * depend on the interfaces alone.
 */
#include "Game/Shop/DI/ShopInstaller.h"

#include "Game/Shop/IShopEvents.h"
#include "Game/Shop/IShopTicketUpgradesService.h"
#include "engine/Di/ContainerBuilder.h"

namespace Game::Shop::DI {

void ShopInstaller::Install(Engine::ContainerBuilder& builder) {
    builder.Register<ShopEvents>().As<IShopEvents>();
    builder.Register<ShopTicketUpgradesService>().As<IShopTicketUpgradesService>();
}

}  // namespace Game::Shop::DI

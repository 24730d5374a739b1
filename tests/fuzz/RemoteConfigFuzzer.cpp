// Arbitrary text as the data folder's remote_config.json, through the SDK stand-in and on into
// the configurations the game resolves from it (the economy with its formula checks, a few other
// remote items and every A/B record). Nothing may crash, hang, leak or trip a sanitizer, and a
// resolved economy must never price an upgrade below one coin.

#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "Game/Core/Config/ABConfigsHandler.h"
#include "Game/Core/Config/EconomyConfig.h"
#include "Game/Features/GameplayCamera/Config/GameplayCameraConfig.h"
#include "Game/Features/LevelOrder/Config/LevelOrderConfig.h"
#include "Game/Features/PlaneFlight/Config/PlaneFlightControllerConfig.h"
#include "Game/Utils/Formulas/FormulaCalculator.h"
#include "engine/Core/Debug.h"
#include "engine/Core/Resources.h"
#include "platform/PublisherSdk/RemoteConfigService.h"

using namespace Game::Core::Config;
using Game::Utils::Formulas::FormulaCalculator;

namespace {

std::shared_ptr<const EconomyConfig>& BuiltInEconomy() {
    static std::shared_ptr<const EconomyConfig> economy;
    return economy;
}

template <typename T>
void Resolve(const Platform::PublisherSdk::RemoteConfigService& sdk) {
    JsonRemoteConfig::GetItemOrDefault<T>(std::make_shared<const T>(), sdk);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Engine::Debug::SetConsoleEnabled(false);
    Engine::Resources::SetRoots({PLANE_GAME_CONTENT_ROOT});
    BuiltInEconomy() = SOEconomyConfig::Load().config;
    if (!BuiltInEconomy()) std::abort();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    Platform::PublisherSdk::RemoteConfigService sdk;
    sdk.LoadText(text, "fuzzed remote_config.json");
    JsonRemoteConfig::ClearCache();
    std::shared_ptr<const EconomyConfig> economy =
        JsonRemoteConfig::GetItemOrDefault<EconomyConfig>(BuiltInEconomy(), sdk);
    if (!economy) std::abort();
    if (economy != BuiltInEconomy()) {
        for (const std::string* price :
             {&economy->EngineUpgradePriceFormula, &economy->SlingshotUpgradePriceFormula,
              &economy->IncomeUpgradePriceFormula}) {
            if (FormulaCalculator::FindProblem(*price, 1.0)) std::abort();
        }
    }
    Resolve<Game::Features::GameplayCamera::Config::GameplayCameraConfig>(sdk);
    Resolve<Game::Features::LevelOrder::Config::LevelOrderConfig>(sdk);
    Resolve<Game::Features::PlaneFlight::Config::PlaneFlightControllerConfig>(sdk);
    ABConfigsHandler::Setup(sdk);
    ABConfigsHandler::Reset();
    JsonRemoteConfig::ClearCache();
    return 0;
}

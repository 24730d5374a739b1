/*
 * Wires up the managers that live across the game's progression and publishes them through a
 * shared scope object. Build loads the level catalog, registers the coin and window templates,
 * then adds one manager after another to the managers root, fills in its data and stores most of
 * them in the scope. The transitions manager goes on the iris overlay's canvas instead, and the
 * effect database is built from template objects under a separate root. RegisterScenes is a
 * separate entry that loads the catalog for itself, so it needs nothing from Build.
 */
#include "Game/Content/Boot/ProgressionManagersBuilder.h"
#include "Game/Content/Screens/LoadingScreensBuilder.h"

#include <string>

#include "Game/Content/Levels/LevelCatalog.h"
#include "Game/Content/Levels/ProgressionScenes.h"
#include "Game/Core/DI/GameScope.h"
#include "Game/Managers/Analytics/MyAnalyticsManager.h"
#include "Game/Managers/Currency/CurrencyLibrary.h"
#include "Game/Managers/Currency/CurrencyManager.h"
#include "Game/Managers/FxManager/FxDatabase.h"
#include "Game/Managers/IAP/IAPManager.h"
#include "Game/Managers/Language/LanguageManager.h"
#include "Game/Managers/PanelQueue/PanelQueueManager.h"
#include "Game/Managers/Scenes/ScenesManager.h"
#include "Game/Managers/Transitions/IrisOverlay.h"
#include "Game/Managers/Transitions/Transition.h"
#include "Game/Managers/Transitions/TransitionsManager.h"
#include "Game/Managers/UI/UIManager.h"
#include "Game/Managers/UI/UIWindowTemplates.h"
#include "Game/Managers/Universes/UniversesManager.h"
#include "Game/Managers/Upgrades/UpgradesManager.h"
#include "Game/Objects/CurrencyObject.h"
#include "Game/qmr/CurrencyCatalog.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Templates.h"
#include "engine/Rendering/ParticleSystem.h"
#include "engine/UI/Canvas.h"

namespace Game::Content::Boot {

namespace {

using namespace Game::Managers;

// Names already registered are skipped, so a second call leaves the existing templates in place.
// The bound of 3 is tied to CoinTemplates: a fourth entry there would be listed by the currency
// manager in Build but not registered here.
void RegisterCoinTemplates() {
    for (int i = 0; i < 3; ++i) {
        const char* name = ProgressionManagersBuilder::CoinTemplates[i];
        if (Engine::Templates::IsRegistered(name)) continue;
        // Builds a power of ten as text: i = 0 gives "1", i = 1 gives "10" and i = 2 gives "100".
        std::string value(static_cast<size_t>(i) + 1, '0');
        value[0] = '1';
        // The captures are copies because the factory can run after this loop's locals are gone;
        // name copies only the pointer, so the text it points at must stay alive.
        Engine::Templates::Register(name, [name, value] {
            auto* coin = Engine::GameObject::Create(name);
            coin->AddComponent<Objects::CurrencyObject>()->SetValue(value);
            return coin;
        });
    }
}

/// A short burst: the placeholder look of every pooled effect (AB variants are tinted).
FxManager::FxObject* EffectTemplate(Engine::GameObject* parent, FxManager::FxEnum kind,
                                    FxManager::FxVariantEnum variant) {
    auto* object = Engine::GameObject::Create(
        "Fx_" + FxManager::FxEnumName(kind) + "_" + FxManager::FxVariantName(variant), parent->transform());
    auto* particles = object->AddComponent<Engine::ParticleSystem>();
    auto& main = particles->main();
    main.looping = false;
    main.duration = 0.6f;
    main.startLifetime = 0.8f;
    main.startSpeed = 4.0f;
    main.startSize = 0.4f;
    main.startColor = variant == FxManager::FxVariantEnum::AB ? Engine::Color(0.4f, 0.8f, 1.0f, 1.0f)
                                                              : Engine::Color(1.0f, 0.85f, 0.3f, 1.0f);
    // With the steady rate at zero, the single burst is the only source of particles.
    particles->emission().rateOverTime = 0.0f;
    particles->emission().bursts = {Engine::ParticleBurst{0.0f, 24, 1, 0.01f}};
    particles->shape().shapeType = Engine::ParticleShapeType::Sphere;
    particles->shape().radius = 0.3f;
    auto* fx = object->AddComponent<FxManager::FxObject>();
    fx->fxEnum = kind;
    // Longer than the effect itself: a duration of 0.6 plus a particle lifetime of 0.8 comes to
    // 1.4, well inside 3.
    fx->maxLifeTime = 3.0f;
    fx->CollectParticles();
    return fx;
}

// Makes a Default and an AB entry for each kind from 0 up to and including CollectiblePick. This
// relies on the enum being contiguous with CollectiblePick last; a kind added after it would get
// no entry.
std::shared_ptr<FxManager::FxDatabase> BuildFxDatabase(Engine::GameObject* templatesRoot) {
    auto database = std::make_shared<FxManager::FxDatabase>();
    for (int k = 0; k <= static_cast<int>(FxManager::FxEnum::CollectiblePick); ++k)
        for (auto variant : {FxManager::FxVariantEnum::Default, FxManager::FxVariantEnum::AB}) {
            auto kind = static_cast<FxManager::FxEnum>(k);
            database->fxList.push_back(std::make_shared<FxManager::FxObjectItem>(
                kind, variant, EffectTemplate(templatesRoot, kind, variant)));
        }
    return database;
}

}  // namespace

void ProgressionManagersBuilder::RegisterScenes() {
    Levels::ProgressionScenes::Register(Levels::LevelCatalog::Load());
}

// Both roots are dereferenced unchecked, so they must exist before the call.
void ProgressionManagersBuilder::Build(Engine::GameObject* managersRoot, Engine::GameObject* templatesRoot,
                                       Core::DI::GameScope& scope) {
    Levels::LevelCatalog catalog = Levels::LevelCatalog::Load();
    RegisterCoinTemplates();
    UI::UIWindowTemplates::Register();

    auto* universes = managersRoot->AddComponent<Universes::UniversesManager>();
    universes->controlABUniverseDatasList = catalog.universes;
    universes->allLevelsDatas = catalog.allLevels;
    scope.universesManager = universes;

    auto* scenes = managersRoot->AddComponent<Scenes::ScenesManager>();
    scenes->controlABVIPLevelDatasList = catalog.vipLevels;
    scenes->universe3ABVIPLevelDatasList = catalog.universe3VipLevels;
    scope.scenesManager = scenes;

    auto* upgrades = managersRoot->AddComponent<Upgrades::UpgradesManager>();
    for (const char* rope : RopeTemplates)
        upgrades->persistentSlingshotConnectionTemplates.emplace_back(rope);
    // Icon names count from 1, so index 0 of each list holds the icon ending in _1 and index 5 the
    // one ending in _6.
    for (int i = 1; i <= 6; ++i) {
        upgrades->defaultIncomeIcons.push_back("Upgrades/Income_" + std::to_string(i));
        upgrades->improvedUiIncomeIcons.push_back("Upgrades/IncomeImproved_" + std::to_string(i));
    }
    scope.upgradesManager = upgrades;

    auto* currency = managersRoot->AddComponent<Currency::CurrencyManager>();
    // Keeps the order of CoinTemplates, so the list runs through the values 1, 10 and 100 set at
    // registration.
    for (const char* coin : CoinTemplates) currency->currencyObjectTemplatesList.emplace_back(coin);
    scope.currencyManager = currency;
    scope.currencyDatabase = Currency::CurrencyDatabase::FromResource("Currency/CurrencyDatabase");
    scope.currencyCatalog = qmr::CurrencyCatalog::FromResource("Currency/CurrencyCatalog");

    scope.languageManager = managersRoot->AddComponent<Language::LanguageManager>();
    scope.myAnalyticsManager = managersRoot->AddComponent<Analytics::MyAnalyticsManager>();
    scope.iapManager = managersRoot->AddComponent<IAP::IAPManager>();

    auto* ui = managersRoot->AddComponent<UI::UIManager>();
    ui->confirmationWindowCanvasTemplate = Engine::Template(UI::UIWindowTemplates::ConfirmationWindow);
    ui->progressBarWindowCanvasTemplate = Engine::Template(UI::UIWindowTemplates::ProgressBarWindow);
    ui->getCurrencySequenceCanvasTemplate = Engine::Template(UI::UIWindowTemplates::GetCurrencySequence);
    scope.uiManager = ui;

    // Unlike the other managers, this one is not stored in the scope.
    managersRoot->AddComponent<PanelQueue::PanelQueueManager>();

    // The overlay has to be built first, since its canvas object hosts the manager and its
    // transition is also what the loading screens are built on.
    Transitions::IrisOverlay::Parts iris = Transitions::IrisOverlay::Build(managersRoot->transform());
    auto* transitions = iris.canvas->gameObject()->AddComponent<Transitions::TransitionsManager>();
    transitions->canvas = iris.canvas;
    transitions->transition = iris.transition;
    Screens::LoadingScreensBuilder::Build(*iris.transition);
    scope.transitionsManager = transitions;

    scope.fxDatabase = BuildFxDatabase(templatesRoot);
}

}  // namespace Game::Content::Boot

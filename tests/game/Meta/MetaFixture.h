#pragma once
// The meta screens' tests: the progression fixture with three universes of six levels, the map's
// templates registered, each level naming the map's window templates, and an analytics sink that
// records what it is told.

#include <vector>

#include <memory>

#include "../Support/ProgressionFixture.h"
#include "Game/Content/Meta/UniversesMapBuilder.h"
#include "Game/Core/DI/SceneInjector.h"
#include "Game/Objects/Others/Seams/IItemTransactionReporter.h"
#include "Game/UI/Buttons/Others/UniversesMapButtons.h"
#include "Game/UI/Canvases/UniversesCanvas.h"
#include "Game/UI/Others/ChestRewardController.h"
#include "engine/Core/Application.h"
#include "engine/Core/Time.h"
#include "engine/Di/ContainerBuilder.h"
#include "engine/Di/Resolver.h"

namespace MetaTest {

using namespace ProgressionTest;
using Game::Others::Others::GameItemType;
using Game::Others::Others::PlacementType;

struct Transaction {
    GameItemType item;
    double amount;
    PlacementType placement;
    bool operator==(const Transaction&) const = default;
};

class RecordingReporter : public Game::Objects::Others::Seams::IItemTransactionReporter {
public:
    void OnItemTransaction(GameItemType item, double amount, PlacementType placement) override {
        transactions.push_back({item, amount, placement});
    }
    std::vector<Transaction> transactions;
};

class MetaFixture : public ProgressionFixture {
protected:
    void SetUp() override {
        ProgressionFixture::SetUp();
        Engine::Application::SetPlatform(Engine::RuntimePlatform::Android);
        Game::UI::Others::ChestRewardController::ResetStaticEvents();
        Game::UI::Canvases::UniversesCanvas::ResetStaticEvents();
        Game::UI::Buttons::Others::ResetUniversesMapButtonEvents();
        Engine::Templates::Clear();
        Game::Content::Meta::UniversesMapBuilder::RegisterTemplates();
    }
    void TearDown() override {
        if (injector) injector->Dispose();
        injector.reset();
        resolver.reset();
        Engine::Application::SetPlatform(Engine::RuntimePlatform::LinuxPlayer);
        Game::UI::Others::ChestRewardController::ResetStaticEvents();
        ProgressionFixture::TearDown();
    }

    /// Universes of six levels that name the map's window templates.
    void MakeMapUniverses(int count) {
        MakeUniverses(count, 6);
        for (const LevelPtr& level : pool) {
            level->levelWindowTemplate = Game::Content::Meta::UniversesMapBuilder::WindowTemplate;
            level->levelWindowTemplate2 = Game::Content::Meta::UniversesMapBuilder::WindowTemplate2;
        }
    }

    /// A container of the progression's managers; components are injected as they are enabled.
    void StartContainer() {
        Engine::ContainerBuilder builder;
        builder.RegisterComponent(universesManager).As<Game::Managers::Universes::IUniversesManager>();
        builder.RegisterComponent(scenesManager).As<Game::Managers::Scenes::IScenesManager>();
        builder.RegisterInstance(*manager).AsSelf();
        resolver = builder.Build();
        injector = std::make_unique<Game::Core::DI::SceneInjector>(*resolver);
        injector->Initialize();
    }

    /// Advances game time by seconds in frames of 1/60 s.
    static void Seconds(double seconds) { Frames(static_cast<int>(seconds / kFrame + 0.5)); }

    RecordingReporter reporter;
    std::unique_ptr<Engine::Resolver> resolver;
    std::unique_ptr<Game::Core::DI::SceneInjector> injector;
};

}  // namespace MetaTest

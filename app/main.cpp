#include <cstdio>
#include <cstring>
#include <vector>

#include "Game/Content/GameContent.h"
#include "Game/Content/Levels/LevelStartDirector.h"
#include "Game/Core/Startup/DeveloperStart.h"
#include "Game/Core/Startup/GameStartScene.h"
#include "Game/Core/Startup/GameVersion.h"
#include "Halvorn/Utility/LogWrapper/GameLog.h"
#include "engine/Core/AppRunner.h"
#include "engine/Core/Application.h"
#include "engine/Window/GameWindow.h"
#include "platform/PublisherSdk/LocalPublisherSdk.h"

int main(int argc, char** argv) {
    // The log level is set before anything can log through it.
    Halvorn::Utility::LogWrapper::GameLog::Initialize();
    // The game's own switches are taken out before the runner reads the rest.
    std::vector<char*> args;
    bool help = false;
    for (int i = 0; i < argc; ++i) {
        if (i > 0 && std::strcmp(argv[i], "--autoplay") == 0) {
            Game::Content::Levels::LevelStartDirector::autoplay = true;
            continue;
        }
        if (i > 0 && (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0)) help = true;
        args.push_back(argv[i]);
    }
    Engine::Application::SetVersion(Game::Core::Startup::GameVersion());
    Game::Content::GameContent::Register();
    Game::Core::Startup::GameStartScene::Register();
    Game::Core::Startup::DeveloperStart::Register();
    Engine::GameWindow::RegisterWithRunner();
    // The SDK starts with the process; the boot scene waits for its report.
    Platform::PublisherSdk::LocalPublisherSdk::Instance().Initialize();
    int code = Engine::AppRunner::Main(static_cast<int>(args.size()), args.data());
    if (help) std::printf("  --autoplay      launch the plane on its slingshot for a short demo flight\n");
    return code;
}

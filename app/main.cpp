#include "Game/Core/Startup/GameStartScene.h"
#include "Game/Core/Startup/GameVersion.h"
#include "engine/Core/AppRunner.h"
#include "engine/Core/Application.h"
#include "engine/Window/GameWindow.h"
#include "platform/PublisherSdk/LocalPublisherSdk.h"

int main(int argc, char** argv) {
    Engine::Application::SetVersion(Game::Core::Startup::GameVersion());
    Game::Core::Startup::GameStartScene::Register();
    Engine::GameWindow::RegisterWithRunner();
    // The SDK starts with the process; the boot scene waits for its report.
    Platform::PublisherSdk::LocalPublisherSdk::Instance().Initialize();
    return Engine::AppRunner::Main(argc, argv);
}

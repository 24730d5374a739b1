#include "Game/Core/Startup/GameStartScene.h"
#include "Game/Core/Startup/GameVersion.h"
#include "engine/Core/AppRunner.h"
#include "engine/Core/Application.h"
#include "engine/Window/GameWindow.h"

int main(int argc, char** argv) {
    Engine::Application::SetVersion(Game::Core::Startup::GameVersion());
    Game::Core::Startup::GameStartScene::Register();
    Engine::GameWindow::RegisterWithRunner();
    return Engine::AppRunner::Main(argc, argv);
}

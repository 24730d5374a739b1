#include "Game/Core/Startup/GameStartScene.h"
#include "Game/Core/Startup/GameVersion.h"
#include "engine/Core/AppRunner.h"
#include "engine/Core/Application.h"

int main(int argc, char** argv) {
    Engine::Application::SetVersion(Game::Core::Startup::GameVersion());
    Game::Core::Startup::GameStartScene::Register();
    return Engine::AppRunner::Main(argc, argv);
}

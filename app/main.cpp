/*
 * Starts the game from the command line. The arguments are split in two: the switches that drive
 * scripted play are consumed here, and the rest go on to the engine's runner. Script settings,
 * version, content, scenes and the window are then registered, and the publisher SDK is started,
 * all before the runner takes control. The runner's result becomes the exit code.
 */
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "Game/Automation/InputScript.h"
#include "Game/Automation/ScriptedPlayer.h"
#include "Game/Content/GameContent.h"
#include "Game/Content/LiveOps/LiveOpsPanelPreview.h"
#include "Game/Core/Startup/DeveloperStart.h"
#include "Game/Core/Startup/GameStartScene.h"
#include "Game/Core/Startup/GameVersion.h"
#include "Game/Managers/IAP/IAPDeveloperSwitches.h"
#include "Halvorn/Utility/LogWrapper/GameLog.h"
#include "engine/Core/AppRunner.h"
#include "engine/Core/Application.h"
#include "engine/Window/GameWindow.h"
#include "platform/PublisherSdk/LocalPublisherSdk.h"

// Returns 2 when the input script is missing or unreadable, before anything is registered with the
// engine.
int main(int argc, char** argv) {
    // The log level is set before anything can log through it.
    Halvorn::Utility::LogWrapper::GameLog::Initialize();
    // The game's own switches are taken out before the runner reads the rest.
    std::vector<char*> args;
    bool help = false;
    Game::Automation::ScriptedPlayer::Settings script;
    bool scripted = false;
    for (int i = 0; i < argc; ++i) {
        // Index 0 is the program name, so it is never matched as a switch and always reaches the
        // runner. If both script switches are given, the later one sets the text and the repeat
        // flag.
        if (i > 0 && std::strcmp(argv[i], "--autoplay") == 0) {
            script.scriptText = std::string(Game::Automation::InputScript::DefaultScript());
            script.repeat = true;
            scripted = true;
            continue;
        }
        if (i > 0 && std::strcmp(argv[i], "--input-script") == 0) {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "plane_game: --input-script needs a file\n");
                return 2;
            }
            // Stepping i here also consumes the file name: for "plane_game --input-script a.txt
            // --x" the runner gets only "plane_game --x". The error message below relies on i
            // already pointing at the name.
            std::ifstream in(argv[++i]);
            if (!in) {
                std::fprintf(stderr, "plane_game: cannot read the input script '%s'\n", argv[i]);
                return 2;
            }
            std::ostringstream text;
            text << in.rdbuf();
            script.scriptText = text.str();
            script.repeat = false;
            // Set even when the file is empty, so an empty script is still configured.
            scripted = true;
            continue;
        }
        if (i > 0 && std::strcmp(argv[i], "--quit-after-script") == 0) {
            script.quitWhenFinished = true;
            continue;
        }
        // Unlike the switches above, help is also passed on, so the runner sees it too.
        if (i > 0 && (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0)) help = true;
        args.push_back(argv[i]);
    }
    // Without a script nothing is configured, so --quit-after-script alone has no effect.
    if (scripted) Game::Automation::ScriptedPlayer::Configure(std::move(script));
    Engine::Application::SetVersion(Game::Core::Startup::GameVersion());
    Game::Content::GameContent::Register();
    Game::Core::Startup::GameStartScene::Register();
    Game::Core::Startup::DeveloperStart::Register();
    Game::Content::LiveOps::LiveOpsPanelPreview::Register();
    Game::Managers::IAP::IAPDeveloperSwitches::Register();
    Engine::GameWindow::RegisterWithRunner();
    // The SDK starts with the process; the boot scene waits for its report.
    Platform::PublisherSdk::LocalPublisherSdk::Instance().Initialize();
    int code = Engine::AppRunner::Main(static_cast<int>(args.size()), args.data());
    // Printed after the runner has returned, so this text follows whatever the runner printed.
    if (help)
        std::printf(
            "  --autoplay            play flight after flight with the default input script\n"
            "  --input-script FILE   play the input script in FILE (tap, pull S, release, steer X Y T,\n"
            "                        rocket, goldenwings, collect, double, multiply, continue, end,\n"
            "                        wait T, upgrade, powerlaunch)\n"
            "  --quit-after-script   stop once the input script has played\n");
    return code;
}

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "Game/Core/Startup/GameVersion.h"

int main(int argc, char** argv) {
    bool headless = false;
    double seconds = 0.0;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--headless") == 0) headless = true;
        if (std::strcmp(argv[i], "--seconds") == 0 && i + 1 < argc) seconds = std::atof(argv[++i]);
    }
    std::printf("plane_game %s headless=%d seconds=%.1f\n", Game::Core::Startup::GameVersion(), headless ? 1 : 0,
                seconds);
    return 0;
}

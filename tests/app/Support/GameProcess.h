#pragma once
// The game executable run as a child process with a time limit, optionally under an address-space
// limit; its output is kept for the failure messages. A run past its limit is killed and reads as
// killed by SIGKILL.

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "engine/Utils/TempDir.h"

namespace AppTest {

struct GameRun {
    int exitCode = -1;
    bool timedOut = false;
    std::string output;  // stdout and stderr
};

inline GameRun RunGame(const std::vector<std::string>& args, double timeoutSeconds = 90.0,
                       rlim_t addressSpace = 0) {
    TempDir outputDir;
    const std::string outputPath = (outputDir / "output.txt").string();
    pid_t child = ::fork();
    if (child == 0) {
        int out = ::open(outputPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ::dup2(out, 1);
        ::dup2(out, 2);
        if (addressSpace != 0) {
            rlimit limit{addressSpace, addressSpace};
            ::setrlimit(RLIMIT_AS, &limit);
        }
        std::vector<char*> argv;
        std::string program = PLANE_GAME_EXECUTABLE;
        argv.push_back(program.data());
        std::vector<std::string> copies = args;
        for (std::string& a : copies) argv.push_back(a.data());
        argv.push_back(nullptr);
        ::execv(program.c_str(), argv.data());
        ::_exit(127);
    }
    auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(timeoutSeconds);
    GameRun run;
    int status = 0;
    while (::waitpid(child, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            run.timedOut = true;
            ::kill(child, SIGKILL);
            ::waitpid(child, &status, 0);
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    run.output = TempDir::Read(outputPath);
    return run;
}

}  // namespace AppTest

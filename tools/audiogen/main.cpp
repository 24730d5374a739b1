// Generates every audio clip of the game into one folder: audiogen OUTPUT_DIR.
// The same build always writes the same bytes (each clip is seeded from its name).

#include <cstdio>
#include <filesystem>
#include <string>

#include "Clips.h"
#include "WavWriter.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: audiogen OUTPUT_DIR\n");
        return 2;
    }
    const std::filesystem::path dir(argv[1]);
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec) {
        std::fprintf(stderr, "audiogen: cannot create %s: %s\n", dir.string().c_str(), ec.message().c_str());
        return 1;
    }
    std::size_t totalBytes = 0;
    for (const AudioGen::ClipRecipe& recipe : AudioGen::AllClips()) {
        AudioGen::Rng rng(AudioGen::HashName(recipe.name));
        AudioGen::Sound sound = recipe.make(rng);
        if (sound.samples.empty()) {
            std::fprintf(stderr, "audiogen: clip %s came out empty\n", recipe.name);
            return 1;
        }
        const std::string path = (dir / (std::string(recipe.name) + ".wav")).string();
        if (!AudioGen::WriteWav(path, sound, AudioGen::kRate)) return 1;
        totalBytes += 44 + sound.samples.size() * 2;
    }
    std::printf("audiogen: %zu clips, %.1f MB in %s\n", AudioGen::AllClips().size(), totalBytes / 1048576.0,
                dir.string().c_str());
    return 0;
}

/*
 * Gives a test its own folder on disk for the lifetime of one object, with static helpers to write
 * and read whole files.
 */
#pragma once
// A fresh folder under the system temp folder, removed with everything in it at the end of scope.

#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

class TempDir {
public:
    TempDir() {
        // The process id separates parallel test processes, and the counter separates folders
        // within one process.
        static std::atomic<int> counter{0};
        _path = std::filesystem::temp_directory_path() /
                ("plane_game_test_" + std::to_string(::getpid()) + "_" + std::to_string(counter++));
        // Clears leftovers from an earlier process that had the same id.
        std::filesystem::remove_all(_path);
        std::filesystem::create_directories(_path);
    }
    ~TempDir() {
        // The error_code overload keeps a failed removal from throwing out of the destructor.
        std::error_code ec;
        std::filesystem::remove_all(_path, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return _path; }
    std::filesystem::path operator/(const std::string& name) const { return _path / name; }

    // Creates missing parent folders and replaces any earlier content.
    static void Write(const std::filesystem::path& file, const std::string& text) {
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
    }
    static std::string Read(const std::filesystem::path& file) {
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

private:
    std::filesystem::path _path;
};

#pragma once
// A log of calls to a platform stand-in: one JSON object per line in a file of the data folder
// (opened on the first record, appended to), and the latest records kept in memory for tests.

#include <deque>
#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

namespace Platform::Records {

class JsonLinesLog {
public:
    static constexpr size_t KeptRecords = 256;

    explicit JsonLinesLog(std::string fileName) : _fileName(std::move(fileName)) {}

    /// Writes the record with the clock's UTC time under "at".
    void Write(nlohmann::json record);
    const std::deque<nlohmann::json>& records() const { return _records; }
    /// The file the records go to (empty before the data folder is known).
    std::filesystem::path path() const;
    /// Closes the file and forgets the records (tests).
    void Reset();

private:
    std::string _fileName;
    std::ofstream _out;
    std::filesystem::path _openPath;
    bool _openFailed = false;
    std::deque<nlohmann::json> _records;
};

}  // namespace Platform::Records

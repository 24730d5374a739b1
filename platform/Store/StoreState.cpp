#include "platform/Store/StoreState.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>

#include "engine/Core/Debug.h"

namespace Platform::Store {

namespace {

// Temp file created exclusively and never through a planted link, synced, renamed over the file.
std::string WriteReplacing(const std::filesystem::path& file, const std::string& data) {
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    std::filesystem::path tmp = file;
    tmp += ".tmp";
    if (::unlink(tmp.c_str()) != 0 && errno != ENOENT) return "cannot remove " + tmp.string();
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) return "cannot open " + tmp.string() + ": " + std::strerror(errno);
    size_t done = 0;
    bool ok = true;
    while (ok && done < data.size()) {
        ssize_t n = ::write(fd, data.data() + done, data.size() - done);
        if (n < 0 && errno == EINTR) continue;
        ok = n > 0;
        if (ok) done += static_cast<size_t>(n);
    }
    ok = ok && ::fsync(fd) == 0;
    ok = ::close(fd) == 0 && ok;
    if (ok && std::rename(tmp.c_str(), file.c_str()) == 0) return {};
    std::string error = "cannot write " + file.string() + ": " + std::strerror(errno);
    std::filesystem::remove(tmp, ec);
    return error;
}

}  // namespace

void StoreState::Load(const std::filesystem::path& dataFolder) {
    unfinished.clear();
    owned.clear();
    subscriptionExpiries.clear();
    nextSerial = 1;
    _file = dataFolder.empty() ? std::filesystem::path() : dataFolder / FileName;
    std::error_code ec;
    if (_file.empty() || !std::filesystem::exists(_file, ec)) return;
    std::ifstream in(_file, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string error;
    if (!in.bad() && Read(text, error)) return;
    unfinished.clear();
    owned.clear();
    subscriptionExpiries.clear();
    nextSerial = 1;
    SetAside(error.empty() ? "unreadable" : error);
}

bool StoreState::Read(const std::string& text, std::string& error) {
    nlohmann::json root = nlohmann::json::parse(text, nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        error = "not a JSON object";
        return false;
    }
    try {
        for (const auto& entry : root.at("unfinished")) {
            Transaction t;
            t.transactionId = entry.at("transactionId").get<std::string>();
            t.productId = entry.at("productId").get<std::string>();
            t.restored = entry.at("restored").get<bool>();
            t.purchasedAt = entry.at("purchasedAt").get<int64_t>();
            if (t.transactionId.empty() || t.productId.empty()) throw std::runtime_error("empty id");
            unfinished.push_back(std::move(t));
        }
        for (const auto& id : root.at("owned")) owned.insert(id.get<std::string>());
        for (const auto& [id, expiry] : root.at("subscriptions").items())
            subscriptionExpiries[id] = expiry.get<int64_t>();
        nextSerial = root.at("nextSerial").get<int64_t>();
        if (nextSerial < 1) throw std::runtime_error("bad serial");
    } catch (const std::exception& e) {
        error = e.what();
        return false;
    }
    return true;
}

bool StoreState::Save() const {
    if (_file.empty()) return true;
    nlohmann::json root;
    root["unfinished"] = nlohmann::json::array();
    for (const Transaction& t : unfinished)
        root["unfinished"].push_back({{"transactionId", t.transactionId},
                                      {"productId", t.productId},
                                      {"restored", t.restored},
                                      {"purchasedAt", t.purchasedAt}});
    root["owned"] = owned;
    root["subscriptions"] = nlohmann::json::object();
    for (const auto& [id, expiry] : subscriptionExpiries) root["subscriptions"][id] = expiry;
    root["nextSerial"] = nextSerial;
    std::string error = WriteReplacing(_file, root.dump(2) + "\n");
    if (error.empty()) return true;
    Engine::Debug::LogError("[Store] " + error);
    return false;
}

void StoreState::SetAside(const std::string& reason) {
    std::error_code ec;
    for (int n = 1; n < 10000; ++n) {
        std::filesystem::path aside = _file;
        aside += ".corrupt-" + std::to_string(n);
        if (std::filesystem::exists(aside, ec)) continue;
        std::filesystem::rename(_file, aside, ec);
        if (!ec) {
            Engine::Debug::LogError("[Store] damaged " + _file.string() + " (" + reason + ") moved to " +
                                    aside.string() + "; the store starts empty");
            return;
        }
        break;
    }
    Engine::Debug::LogError("[Store] damaged " + _file.string() + " (" + reason +
                            ") could not be set aside; the store starts empty");
}

}  // namespace Platform::Store

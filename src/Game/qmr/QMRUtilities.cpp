#include "Game/qmr/QMRUtilities.h"

#include <cctype>

namespace Game::qmr {

void QMRUtilities::SetActive(const std::vector<Engine::Ref<Engine::GameObject>>& objects, bool state) {
    for (const auto& ref : objects)
        if (Engine::GameObject* go = ref.get()) go->SetActive(state);
}

std::string QMRUtilities::CleanFormat(const std::string* str) {
    if (str == nullptr) return {};
    std::string clean;
    for (char c : *str) {
        auto u = static_cast<unsigned char>(c);
        if (std::isalnum(u)) clean += static_cast<char>(std::tolower(u));
    }
    return clean;
}

}  // namespace Game::qmr

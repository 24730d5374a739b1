#include "Game/Core/Config/ConfigVersionParsed.h"

#include <array>
#include <tuple>

#include "Game/Utils/InvariantNumber.h"

namespace Game::Core::Config {

ConfigVersionParsed ConfigVersionParsed::FromString(std::string_view text) {
    if (Utils::InvariantNumber::Trim(text).empty()) return Invalid();
    std::array<int32_t, 4> numbers{};
    size_t part = 0;
    size_t start = 0;
    // For "4.1.2" the third piece has no divider after it, so the loop breaks with part at 3 and
    // the check below rejects the text. "4.1.2.3.9" leaves the loop at part 4 and the 9 is never
    // read.
    while (part < numbers.size()) {
        size_t end = text.find(Divider, start);
        std::string_view piece =
            text.substr(start, end == std::string_view::npos ? text.size() - start : end - start);
        auto number = Utils::InvariantNumber::ParseInt32(piece);
        if (!number) return Invalid();
        numbers[part++] = *number;
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    if (part < numbers.size()) return Invalid();
    return {numbers[0], numbers[1], numbers[2], numbers[3]};
}

std::string ConfigVersionParsed::ToString() const {
    using Utils::InvariantNumber;
    return InvariantNumber::Format(appVersion1) + Divider + InvariantNumber::Format(appVersion2) + Divider +
           InvariantNumber::Format(appVersion3) + Divider + InvariantNumber::Format(configNumber);
}

bool ConfigVersionParsed::operator>(const ConfigVersionParsed& other) const {
    return std::tie(appVersion1, appVersion2, appVersion3, configNumber) >
           std::tie(other.appVersion1, other.appVersion2, other.appVersion3, other.configNumber);
}

}  // namespace Game::Core::Config

#pragma once
// One remembered evaluation. Key is the formula text followed by the value text of each
// placeholder it uses, in placeholder order, each after a separator that no formula or value
// contains: two evaluations share a key exactly when they have the same formula and the same
// (placeholder, value) pairs.

#include <string>
#include <string_view>

namespace Game::Utils::Formulas {

struct CachedData {
    static constexpr char Separator = '\x1f';

    std::string Key;
    double Result = 0.0;

    /// The formula text the entry was computed for.
    std::string_view Expression() const { return std::string_view(Key).substr(0, Key.find(Separator)); }
};

}  // namespace Game::Utils::Formulas

#pragma once
// A/B record: the iris transition: ease names in and out and the duration in seconds.

#include <string>
#include <string_view>

namespace Game::Core::Config::ABConfigs {

struct TransitionsConfig {
    static constexpr std::string_view ClassName = "TransitionsConfig";

    std::string inEaseString = "Linear";
    std::string outEaseString = "Linear";
    float transitionSeconds = 0.5f;

    static void Fields(auto& self, auto& v) {
        v("inEaseString", self.inEaseString);
        v("outEaseString", self.outEaseString);
        v("transitionSeconds", self.transitionSeconds);
    }
};

}  // namespace Game::Core::Config::ABConfigs

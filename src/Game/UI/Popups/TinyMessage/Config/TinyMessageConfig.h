#pragma once
// Versioned configuration of the toasts (short messages of the payment buttons and upgrade cards).

#include <string_view>

#include "Game/Core/Config/JsonRemoteConfig.h"
#include "Game/Core/Config/SORemoteConfig.h"

namespace Game::UI::Popups::TinyMessage::Config {

class TinyMessageConfig : public Core::Config::JsonRemoteConfig {
public:
    static constexpr std::string_view ClassName = "TinyMessageConfig";

    bool EnableTinyMessages = false;

    static void Fields(auto& self, auto& v) {
        BaseFields(self, v);
        v("EnableTinyMessages", self.EnableTinyMessages);
    }
};

class SOTinyMessageConfig : public Core::Config::SORemoteConfig<TinyMessageConfig> {};

}  // namespace Game::UI::Popups::TinyMessage::Config

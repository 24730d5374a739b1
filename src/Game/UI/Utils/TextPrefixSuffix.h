#pragma once
// TextPrefixSuffix: keeps a fixed prefix and suffix around whatever another component writes into
// its label. It wraps each new text once, on the frame after the change ("5" becomes "x5"; "5"
// written again becomes "x5" again, never "xx5").

#include <string>

#include "engine/Core/Behaviour.h"
#include "engine/Core/Ref.h"
#include "engine/UI/Text.h"

namespace Game::UI::Utils {

class TextPrefixSuffix : public Engine::Clonable<TextPrefixSuffix, Engine::Behaviour> {
public:
    std::string prefix;
    std::string suffix;
    Engine::Ref<Engine::UI::Text> label;

    const std::string& endResult() const { return _endResult; }

    void OnCloned(const Engine::CloneMap& map) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnTextChanged(Engine::UI::Text* text);
    Engine::Routine Apply();

    std::string _endResult;
};

}  // namespace Game::UI::Utils

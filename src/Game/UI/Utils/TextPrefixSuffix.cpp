/*
 * Listens to the shared text-changed signal while enabled, picks out its own label and rewrites it
 * a frame later through Apply.
 */
#include "Game/UI/Utils/TextPrefixSuffix.h"

#include "engine/Core/GameObject.h"

namespace Game::UI::Utils {

void TextPrefixSuffix::Awake() {
    if (!label) label = GetComponent<Engine::UI::Text>();
}

void TextPrefixSuffix::OnEnable() {
    // The label may already hold text when this is enabled, so one pass is started without waiting
    // for a change.
    Engine::UI::Text::textChanged.Subscribe(this, &TextPrefixSuffix::OnTextChanged);
    StartCoroutine(Apply());
}

void TextPrefixSuffix::OnDisable() {
    Engine::UI::Text::textChanged.Unsubscribe(this, &TextPrefixSuffix::OnTextChanged);
}

void TextPrefixSuffix::OnTextChanged(Engine::UI::Text* text) {
    if (text == nullptr || text != label.get() || !isActiveAndEnabled()) return;
    StartCoroutine(Apply());
}

Engine::Routine TextPrefixSuffix::Apply() {
    co_await Engine::NextFrame();
    Engine::UI::Text* text = label.get();
    // Text equal to the last result is already wrapped; this stops the component's own SetText
    // from adding the prefix again.
    if (text == nullptr || text->text() == _endResult) co_return;
    _endResult = prefix + text->text() + suffix;
    text->SetText(_endResult);
}

void TextPrefixSuffix::OnCloned(const Engine::CloneMap& map) {
    map.Remap(label);
    _endResult.clear();
}

}  // namespace Game::UI::Utils

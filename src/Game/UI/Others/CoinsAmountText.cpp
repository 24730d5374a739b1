/*
 * Keeps a label equal to the save game's coin balance. Start subscribes to the balance's change
 * event and draws once, and each later change runs the same Refresh.
 */
#include "Game/UI/Others/CoinsAmountText.h"

#include "Game/Managers/PersistentData/PersistentDataManager.h"
#include "Game/Utils/Others/ExtensionsNumbers.h"
#include "engine/Di/Resolver.h"
#include "engine/UI/Text.h"

namespace Game::UI::Others {

void CoinsAmountText::Inject(Engine::Resolver& resolver) {
    persistentDataManager = resolver.Resolve<Managers::PersistentDataManager>();
}

void CoinsAmountText::Start() {
    if (persistentDataManager != nullptr && !_subscribed) {
        _subscribed = true;
        // The event's two values are ignored: Refresh reads the balance itself, so the first draw
        // and the later ones cannot differ in form.
        persistentDataManager->OnCoinsAmountChanged.Subscribe(
            this, [this](const Engine::BigInteger&, const Engine::BigInteger&) { Refresh(); });
    }
    Refresh();
}

void CoinsAmountText::Refresh() {
    Engine::UI::Text* label = text.get();
    if (label == nullptr) return;
    const Engine::BigInteger coins =
        persistentDataManager != nullptr ? persistentDataManager->GetCoinsAmount() : 0;
    label->SetText(Utils::Others::Extensions::ToStringWithLetter(coins));
}

}  // namespace Game::UI::Others

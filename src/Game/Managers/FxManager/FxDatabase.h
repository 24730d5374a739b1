#pragma once
// FxDatabase: the effect templates by kind and variant. Exactly one entry per kind and variant is
// expected; with more, the first is used and an error logged. The templates are scene objects
// kept (inactive) for the whole run.

#include <memory>
#include <vector>

#include "Game/Managers/FxManager/IFxItem.h"
#include "engine/Core/Debug.h"

namespace Game::Managers::FxManager {

class FxDatabase {
public:
    std::vector<std::shared_ptr<IFxItemBase>> fxList;

    /// The template of the entry for that kind and variant as a T, fallback when there is none,
    /// null when the template is not a T.
    template <class T>
    T* GetFxTemplate(FxEnum fxEnum, FxVariantEnum fxVariantEnum, T* fallback) const {
        const IFxItemBase* first = nullptr;
        int matches = 0;
        for (const auto& item : fxList) {
            if (!item || item->Type() != fxEnum || item->VariantType() != fxVariantEnum) continue;
            if (first == nullptr) first = item.get();
            ++matches;
        }
        if (matches == 0) return fallback;
        if (matches > 1)
            Engine::Debug::LogError("[FxDatabase] " + std::to_string(matches) + " entries for " +
                                    FxEnumName(fxEnum) + " (" + FxVariantName(fxVariantEnum) +
                                    "); keep exactly one entry per kind and variant. Using the first");
        return dynamic_cast<T*>(first->TemplateComponent());
    }

    /// Logs every entry without a template and every kind and variant with more than one entry;
    /// "Database is fine!" when there is nothing to say.
    void ValidateDatabase() const;
    /// Orders the entries by kind, keeping the order of entries of one kind; logs "Sorted!".
    void Sort();
};

}  // namespace Game::Managers::FxManager

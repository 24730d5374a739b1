#pragma once
// One entry of the effects database: an effect kind and variant and its template. IFxItemBase is
// what the database stores; IFxItem<T> types the template; FxObjectItem is the one kind of entry
// the game has, with an FxObject template.

#include "Game/Managers/FxManager/FxEnum.h"
#include "Game/Managers/FxManager/FxObject.h"
#include "engine/Core/Component.h"
#include "engine/Core/Ref.h"

namespace Game::Managers::FxManager {

class IFxItemBase {
public:
    virtual ~IFxItemBase() = default;
    virtual FxEnum Type() const = 0;
    virtual FxVariantEnum VariantType() const = 0;
    /// The template as a component (null when there is none).
    virtual Engine::Component* TemplateComponent() const = 0;
};

template <class T>
class IFxItem : public IFxItemBase {
public:
    virtual T* Template() const = 0;
    Engine::Component* TemplateComponent() const override { return Template(); }
};

class FxObjectItem final : public IFxItem<FxObject> {
public:
    FxObjectItem() = default;
    FxObjectItem(FxEnum type, FxVariantEnum variant, FxObject* templateObject)
        : type(type), variantEnum(variant), templateObject(templateObject) {}

    FxEnum type = FxEnum::CollectiblePick;
    FxVariantEnum variantEnum = FxVariantEnum::Default;
    Engine::Ref<FxObject> templateObject;

    FxEnum Type() const override { return type; }
    FxVariantEnum VariantType() const override { return variantEnum; }
    FxObject* Template() const override { return templateObject.get(); }
};

}  // namespace Game::Managers::FxManager

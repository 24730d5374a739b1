#pragma once
// CurrencyObject: the coin visual of coin pickups and coin piles, carrying its value as decimal
// text. The coin templates set their own value; piles of values beyond the templates write it.

#include <memory>
#include <string>

#include "Game/Core/GameBehaviour.h"
#include "engine/Core/Ref.h"
#include "engine/Numerics/BigInteger.h"

namespace Engine {
class Material;
class MeshRenderer;
}  // namespace Engine

namespace Game::Objects {

class CurrencyObject : public Engine::Clonable<CurrencyObject, Core::GameBehaviour> {
public:
    /// Decimal digits.
    std::string valueString = "1";
    Engine::Ref<Engine::MeshRenderer> meshRenderer;
    std::shared_ptr<Engine::Material> opaqueMaterial;
    std::shared_ptr<Engine::Material> transparentMaterial;

    void SetValue(std::string value) { valueString = std::move(value); }
    /// The value; text that is not a number reads as 0 (logged).
    Engine::BigInteger GetValue() const { return Engine::BigInteger::Parse(valueString); }
    /// Shows the coin from transparent to opaque in 1 s (on the transparent material meanwhile).
    void FadeIn();

    void OnCloned(const Engine::CloneMap& map) override;
};

}  // namespace Game::Objects

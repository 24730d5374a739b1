#include "Game/Objects/Others/PickupBursts.h"

#include <memory>
#include <string>
#include <unordered_map>

#include "Game/Managers/FxManager/FxObject.h"
#include "Game/Managers/FxManager/FxObjectPool.h"
#include "Game/Objects/Others/CurrencyCollectible.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Ref.h"
#include "engine/Rendering/ParticleSystem.h"

namespace Game::Objects::Others {

using Managers::FxManager::FxObject;
using Managers::FxManager::FxObjectPool;

namespace {

struct Look {
    Engine::Ref<FxObject> source;  // the pool's template, outside every scene
    std::shared_ptr<FxObjectPool> pool;
};

std::unordered_map<std::string, Look>& Looks() {
    static std::unordered_map<std::string, Look> looks;
    return looks;
}

FxObjectPool* PoolOf(const Engine::GameObject* effect) {
    const FxObject* fx = effect->GetComponent<FxObject>();
    if (fx == nullptr) return nullptr;
    Look& look = Looks()[effect->name()];
    if (!look.source) {
        FxObject* copy = Engine::Object::Instantiate(fx);
        if (copy == nullptr) return nullptr;
        copy->gameObject()->SetName(effect->name());
        copy->gameObject()->SetActive(false);
        Engine::Object::DontDestroyOnLoad(copy->gameObject());
        look.source = copy;
        look.pool.reset();
    }
    // The pool tables may have been cleared (an engine reset) while the template lived on.
    if (!look.pool || FxObjectPool::GetPoolOfTemplate(look.source.get()) != look.pool)
        look.pool = FxObjectPool::CreatePool(look.source.get());
    return look.pool.get();
}

}  // namespace

void PickupBursts::Prewarm(const Engine::GameObject* effect, int count) {
    if (effect == nullptr) return;
    FxObjectPool* pool = PoolOf(effect);
    if (pool == nullptr) return;
    for (int i = pool->IdleCount(); i < count; ++i) {
        FxObject* copy = pool->CreateInstance();
        if (copy == nullptr) return;
        // Its particle buffers too: a copy's first burst must not allocate in flight.
        for (const auto& ref : copy->particles)
            if (Engine::ParticleSystem* system = ref.get()) {
                system->Emit(1);
                system->Clear(false);
            }
    }
}

void PickupBursts::Play(const Engine::GameObject* effect) {
    if (effect == nullptr) return;
    const Engine::Transform* t = effect->transform();
    if (FxObjectPool* pool = PoolOf(effect)) {
        pool->Pop(t->position(), t->rotation());
        return;
    }
    // At the scene root, so the burst outlives the pickup; it removes itself when played out.
    Engine::GameObject* copy = Engine::Object::Instantiate(effect, t->position(), t->rotation(), nullptr);
    if (copy == nullptr) return;
    copy->SetActive(true);
    Engine::Object::Destroy(copy, kParticleEffectSeconds);
}

}  // namespace Game::Objects::Others

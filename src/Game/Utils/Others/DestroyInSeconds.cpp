/*
 * Starts a coroutine that waits and then destroys the object; `time` is read once, in Start.
 */
#include "Game/Utils/Others/DestroyInSeconds.h"

namespace Game::Utils::Others {

namespace {
Engine::Routine DestroyAfter(Engine::GameObject* object, float seconds) {
    co_await Engine::WaitForSeconds(seconds);
    Engine::Object::Destroy(object);
}
}  // namespace

void DestroyInSeconds::Start() {
    StartCoroutine(DestroyAfter(gameObject(), time));
}

}  // namespace Game::Utils::Others

#pragma once
// PickupBursts: the bursts of taken coins and rings come from effect pools filled while the level
// loads, so taking a pickup in flight builds no object. Each pickup keeps its effect inactive
// under itself; effects of one name are one look and share one pool, whose template is a copy of
// the first such effect, kept across levels. An effect without an FxObject is cloned each time.

namespace Engine {
class GameObject;
}

namespace Game::Objects::Others {

class PickupBursts {
public:
    /// Makes sure at least count idle copies of effect's look wait in its pool.
    static void Prewarm(const Engine::GameObject* effect, int count);
    /// Plays effect's look where effect stands; the copy goes back to its pool once played out.
    static void Play(const Engine::GameObject* effect);
};

}  // namespace Game::Objects::Others

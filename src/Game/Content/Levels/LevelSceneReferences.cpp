/*
 * Gives the rest of the game one place to ask for a level's parts and for the plane and ropes in
 * play. FindInScene locates the component, and the Current... methods then choose between two
 * sources. Once a gameplay handler is set, its answer is final, even when that answer is null; the
 * fields filled at build time count only without a handler.
 */
#include "Game/Content/Levels/LevelSceneReferences.h"

#include "Game/Features/PlaneFlight/PlaneVehicle.h"
#include "Game/Handlers/GameplayHandler.h"
#include "Game/Others/Others/SlingshotConnection.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/SceneManager.h"

namespace Game::Content::Levels {

LevelSceneReferences* LevelSceneReferences::FindInScene() {
    // The level builder puts the references on the scene's "Level" root: a look at the roots
    // spares a walk through every object of the level.
    for (Engine::GameObject* root : Engine::SceneManager::GetActiveScene().GetRootGameObjects())
        if (root->activeInHierarchy())
            if (auto* references = root->GetComponent<LevelSceneReferences>()) return references;
    // Reached when no active root carries the component, for instance when it sits deeper in the
    // hierarchy.
    return Engine::GameObject::FindObjectOfType<LevelSceneReferences>();
}

Features::PlaneFlight::PlaneVehicle* LevelSceneReferences::CurrentPlane() const {
    if (const Handlers::GameplayHandler* handler = gameplayHandler.get()) return handler->plane.get();
    return plane.get();
}

int LevelSceneReferences::CurrentPlaneTier() const {
    // A handler that has no plane yet gives -1 here, not the stored planeTier, so tier and plane
    // agree.
    if (const Handlers::GameplayHandler* handler = gameplayHandler.get())
        return handler->plane ? handler->planeTier() : -1;
    return planeTier;
}

Others::Others::SlingshotConnection* LevelSceneReferences::CurrentRightRope() const {
    if (const Handlers::GameplayHandler* handler = gameplayHandler.get())
        return handler->rightSlingshotConnection.get();
    return rightSlingshotConnection.get();
}

Others::Others::SlingshotConnection* LevelSceneReferences::CurrentLeftRope() const {
    if (const Handlers::GameplayHandler* handler = gameplayHandler.get())
        return handler->leftSlingshotConnection.get();
    return leftSlingshotConnection.get();
}

}  // namespace Game::Content::Levels

/*
 * Equips the mesh objects of one name in a plane's hierarchy as light-fed panels, each with a
 * trigger box, a contact relay and the panel component that holds the relay. The walk only
 * collects the objects; a second loop adds the components and wires them together.
 */
#include "Game/Content/Planes/SolarPanelBuilder.h"

#include <vector>

#include "Game/Objects/Others/SolarPanel.h"
#include "Game/Utils/Others/ColliderListener.h"
#include "engine/Core/ActivationBatch.h"
#include "engine/Core/Debug.h"
#include "engine/Core/GameObject.h"
#include "engine/Physics/BoxCollider.h"
#include "engine/Rendering/MeshRenderer.h"

namespace Game::Content::Planes {

int SolarPanelBuilder::Attach(const PlaneParts& parts, const std::string& shapeName) {
    if (parts.root == nullptr) return 0;
    // Lives until the function returns, so it spans every component added and every field set
    // below.
    Engine::ActivationBatch batch;
    std::vector<Engine::GameObject*> panels;
    parts.root->ForEachInHierarchy(
        [&](Engine::GameObject* go) {
            // The renderer is required because the panel stores it below; an object of that name
            // without one is passed over.
            if (go->name() == shapeName && go->GetComponent<Engine::MeshRenderer>() != nullptr)
                panels.push_back(go);
        },
        true);
    for (Engine::GameObject* go : panels) {
        // The unit shape scaled by its object: a unit box is the panel's own size.
        go->AddComponent<Engine::BoxCollider>(Engine::Vector3::zero(), Engine::Vector3::one())
            ->SetIsTrigger(true);
        auto* listener = go->AddComponent<Utils::Others::ColliderListener>();
        auto* panel = go->AddComponent<Objects::Others::SolarPanel>();
        panel->meshRenderer = go->GetComponent<Engine::MeshRenderer>();
        panel->colliderListener = listener;
        panel->offEmissionColor = Engine::Color(0.02f, 0.04f, 0.1f);
        panel->onEmissionColor = Engine::Color(0.25f, 0.65f, 1.0f);
    }
    if (panels.empty())
        Engine::Debug::LogWarning("[Planes] plane " + parts.root->name() + ": no shape named \"" + shapeName +
                                  "\" for the solar panels");
    return static_cast<int>(panels.size());
}

}  // namespace Game::Content::Planes

#pragma once
// LevelSceneReferences: the one component of a level scene that knows where its parts are, on the
// scene's "Level" object. The gameplay code takes its scene references from here (the slingshot's
// rope anchors, the plane's creation point, the drag limits, the finish line, the cameras); the
// level's description and generated terrain stay readable for as long as the scene lives.

#include <memory>
#include <vector>

#include "Game/Content/Levels/LevelDescription.h"
#include "Game/Content/Levels/LevelTerrain.h"
#include "engine/Core/Component.h"
#include "engine/Core/Ref.h"

namespace Engine {
class Camera;
class CameraBrain;
class GameObject;
class Light;
class Terrain;
class TerrainCollider;
class Transform;
}  // namespace Engine
namespace Game::Features::GameplayCamera {
class GameplayCameraController;
}
namespace Game::Content::Levels {
class BoostButtonsCanvas;
}
namespace Game::Features::PlaneFlight {
class PlaneVehicle;
}
namespace Game::Handlers {
class GameplayHandler;
class LevelPrewarmHandler;
}  // namespace Game::Handlers
namespace Game::Objects::Others {
class BestDistanceWall;
class FinishLine;
}  // namespace Game::Objects::Others
namespace Game::OGOptimization {
class TerrainScatterGrass;
}
namespace Game::Others::VirtualCamera {
class VirtualCamera;
}
namespace Game::Others::Others {
class SlingshotConnection;
}
namespace Game::UI::Handlers::Others {
class PlaneDragHandler;
}
namespace Game::UI::Canvases {
class TopBarCanvas;
class LikeUsCanvas;
}  // namespace Game::UI::Canvases
namespace Game::UI::CurrencyCounters {
class CurrencyCounter;
class PlaneTicketsCurrencyCounter;
}  // namespace Game::UI::CurrencyCounters
namespace Game::UI::Handlers {
class TopBarABHandler;
}
namespace Game::Shop {
class VIPController;
}
namespace Game::qmr {
class DynamicDifficultySystem;
class FloatingVIPButtonCanvas;
}  // namespace Game::qmr
class NavigationController;
namespace Engine::UI {
class Canvas;
}

namespace Game::Content::Levels {

class LevelSceneReferences : public Engine::Clonable<LevelSceneReferences, Engine::Component> {
public:
    using VirtualCamera = Others::VirtualCamera::VirtualCamera;

    std::shared_ptr<const LevelDescription> description;
    std::shared_ptr<const LevelTerrain> terrain;

    // ---- world ---------------------------------------------------------------------------------
    Engine::Ref<Engine::Light> sun;
    Engine::Ref<Engine::GameObject> terrainObject;
    Engine::Ref<Engine::TerrainCollider> terrainCollider;
    /// The drawn terrain and its data (heights, detail, trees).
    Engine::Ref<Engine::Terrain> drawnTerrain;
    /// The low-end mode's instanced grass (switched on with the low-end path).
    Engine::Ref<OGOptimization::TerrainScatterGrass> terrainScatterGrass;
    /// Lakes and the sea: each carries a water trigger.
    std::vector<Engine::Ref<Engine::GameObject>> waterObjects;
    Engine::Ref<Engine::GameObject> launchPlatform;
    Engine::Ref<Engine::GameObject> props;
    /// A city level's two object sets, one shown at a time (the level-order configuration).
    std::vector<Engine::Ref<Engine::GameObject>> usualObjects;
    std::vector<Engine::Ref<Engine::GameObject>> alternativeObjects;
    /// A savannah level's side objects, shown when the level content configuration asks.
    std::vector<Engine::Ref<Engine::GameObject>> sabanaSideObjects;
    std::vector<Engine::Ref<Engine::GameObject>> rings;
    Engine::Ref<Engine::GameObject> finishLine;
    /// The finish line's behaviour, on finishLine.
    Engine::Ref<Objects::Others::FinishLine> finishLineComponent;
    /// A city level's line of its alternative objects, and its behaviour; none elsewhere.
    Engine::Ref<Engine::GameObject> alternativeFinishLine;
    Engine::Ref<Objects::Others::FinishLine> alternativeFinishLineComponent;
    Engine::Ref<Objects::Others::BestDistanceWall> bestDistanceWall;
    /// The boost buttons' canvas; the gameplay builder hands it the handler.
    Engine::Ref<BoostButtonsCanvas> boostButtonsCanvas;
    /// The first-load sweep of the level.
    Engine::Ref<Handlers::LevelPrewarmHandler> levelPrewarmHandler;
    /// The level's difficulty, under its pickups.
    Engine::Ref<qmr::DynamicDifficultySystem> dynamicDifficultySystem;

    // ---- slingshot -------------------------------------------------------------------------------
    /// The slingshot; origin of every flight distance.
    Engine::Ref<Engine::Transform> slingshotPolesParent;
    Engine::Ref<Engine::Transform> rightSlingshotPoleSlingshotConnectionParent;
    Engine::Ref<Engine::Transform> leftSlingshotPoleSlingshotConnectionParent;
    /// Position, rotation and parent of the plane.
    Engine::Ref<Engine::Transform> createPlanePoint;
    /// Its z is the rear limit of the drag.
    Engine::Ref<Engine::Transform> minPlanePositionZPoint;
    /// The dragged plane's nose turns towards it.
    Engine::Ref<Engine::Transform> planeLookAtPoint;
    /// Drag-to-launch, on the level's touch area.
    Engine::Ref<UI::Handlers::Others::PlaneDragHandler> planeDragHandler;
    /// The two ropes between the poles and the plane (none without a plane).
    Engine::Ref<Others::Others::SlingshotConnection> rightSlingshotConnection;
    Engine::Ref<Others::Others::SlingshotConnection> leftSlingshotConnection;

    // ---- cameras ---------------------------------------------------------------------------------
    Engine::Ref<Engine::Camera> mainCamera;
    Engine::Ref<Engine::CameraBrain> cameraBrain;
    Engine::Ref<Features::GameplayCamera::GameplayCameraController> gameplayCameraController;
    Engine::Ref<VirtualCamera> upgradeModeVirtualCamera;
    Engine::Ref<VirtualCamera> slingshotModeVirtualCamera;
    Engine::Ref<VirtualCamera> flyModeVirtualCamera;
    Engine::Ref<VirtualCamera> rocketsBoostVirtualCamera;
    Engine::Ref<VirtualCamera> slingshotTierUpgradeVirtualCamera;

    // ---- the plane ---------------------------------------------------------------------------------
    /// The plane the level was built with (none when its template is unknown or none was asked).
    Engine::Ref<Features::PlaneFlight::PlaneVehicle> plane;
    /// The engine tier it is, index into description->planeTiers (-1 without a plane).
    int planeTier = -1;

    /// The level's gameplay handler (a level scene of the game has one; it makes the plane).
    Engine::Ref<Handlers::GameplayHandler> gameplayHandler;

    /// The plane in play: the handler's, else the one the level was built with.
    Features::PlaneFlight::PlaneVehicle* CurrentPlane() const;
    /// Its engine tier, index into description->planeTiers (-1 without a plane).
    int CurrentPlaneTier() const;
    Others::Others::SlingshotConnection* CurrentRightRope() const;
    Others::Others::SlingshotConnection* CurrentLeftRope() const;
    // ---- screens around the flight -----------------------------------------------------------------
    /// The overlay canvas of the level's screens.
    Engine::Ref<Engine::UI::Canvas> screensCanvas;
    Engine::Ref<UI::Canvases::TopBarCanvas> topBarCanvas;
    Engine::Ref<UI::Handlers::TopBarABHandler> topBarABHandler;
    Engine::Ref<UI::CurrencyCounters::CurrencyCounter> coinsCounter;
    Engine::Ref<UI::CurrencyCounters::CurrencyCounter> gemsCounter;
    Engine::Ref<UI::CurrencyCounters::CurrencyCounter> skipitsCounter;
    Engine::Ref<UI::CurrencyCounters::CurrencyCounter> planeTicketsCounter;
    Engine::Ref<UI::CurrencyCounters::PlaneTicketsCurrencyCounter> planeTicketsCurrencyCounter;
    Engine::Ref<NavigationController> navigationController;
    Engine::Ref<UI::Canvases::LikeUsCanvas> likeUsCanvas;
    /// The VIP screen's controller and the home screen's floating VIP button.
    Engine::Ref<Shop::VIPController> vipController;
    Engine::Ref<qmr::FloatingVIPButtonCanvas> openVIPButton;

    /// The references of the active scene's level, or null outside a level.
    static LevelSceneReferences* FindInScene();
};

}  // namespace Game::Content::Levels

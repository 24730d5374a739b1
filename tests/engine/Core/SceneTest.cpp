/*
 * Checks when scenes are loaded, replaced, kept and added, and in which order the events around
 * that arrive. Two scenes are registered with builder functions, which create their objects when a
 * load is carried out, and probes on those objects write their callbacks to the journal j. A load
 * request is just queued, so a test must call Tick before it looks at the new scene.
 */
#include "EngineFixture.h"
#include "engine/Core/SceneManager.h"

using namespace Engine;
using namespace EngineTest;

namespace {

class SceneTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // The scene's name is the last part of the path without its extension, which is why "Menu"
        // finds it below.
        SceneManager::RegisterScene("Scenes/Menu.scene", 0, [this](Scene s) {
            j.push_back("build " + s.name());
            AddProbe(GameObject::Create("MenuRoot"), j, "menu");
        });
        SceneManager::RegisterScene("Scenes/Level", 1, [this](Scene s) {
            j.push_back("build " + s.name());
            GameObject* root = GameObject::Create("LevelRoot");
            AddProbe(GameObject::Create("Child", root->transform()), j, "level");
        });
    }
};

}  // namespace

TEST_F(SceneTest, LoadHappensAtTheEndOfTheFrameAndReplacesTheOldScene) {
    Subscription loaded = SceneManager::sceneLoaded.Subscribe(
        [&](Scene s, LoadSceneMode) { j.push_back("loaded " + s.name()); });
    Subscription changed = SceneManager::activeSceneChanged.Subscribe(
        [&](Scene, Scene next) { j.push_back("active " + next.name()); });
    EXPECT_TRUE(SceneManager::LoadScene("Menu"));
    EXPECT_TRUE(j.empty());
    Tick();
    EXPECT_EQ(j, (Journal{"build Menu", "menu:Awake", "menu:OnEnable", "active Menu", "loaded Menu"}));
    // Kept past the next load, to check that an old handle turns invalid and doesn't lead to the
    // new scene.
    Scene menu = SceneManager::GetActiveScene();
    EXPECT_EQ(menu.path(), "Scenes/Menu.scene");
    EXPECT_EQ(menu.buildIndex(), 0);
    ASSERT_EQ(menu.GetRootGameObjects().size(), 1u);
    EXPECT_EQ(SceneManager::GetSceneByBuildIndex(0), menu);

    j.clear();
    SceneManager::LoadScene(1);
    Tick();
    // The old scene still gets a whole last frame, Start included, and is torn down after
    // LateUpdate. Its OnDestroy comes before the new builder runs, and activeSceneChanged is
    // raised before sceneLoaded.
    EXPECT_EQ(j, (Journal{"menu:Start", "menu:FixedUpdate", "menu:Update", "menu:LateUpdate",
                          "menu:OnDisable", "menu:OnDestroy", "build Level", "level:Awake", "level:OnEnable",
                          "active Level", "loaded Level"}));
    EXPECT_FALSE(menu.IsValid());
    EXPECT_EQ(SceneManager::sceneCount(), 1);
    EXPECT_EQ(SceneManager::sceneCountInBuildSettings(), 2);
    EXPECT_EQ(SceneManager::GetScenePathByBuildIndex(1), "Scenes/Level");
    EXPECT_EQ(GameObject::Find("MenuRoot"), nullptr);
    EXPECT_NE(GameObject::Find("Child"), nullptr);

    LogCapture log;
    // An unknown name or build index fails at the call itself, with no tick needed.
    EXPECT_FALSE(SceneManager::LoadScene("Nowhere"));
    EXPECT_EQ(SceneManager::LoadSceneAsync(7), nullptr);
    EXPECT_TRUE(log.Contains(LogType::Error, "Nowhere"));
}

TEST_F(SceneTest, AsyncLoadHoldsAtNinetyPercentUntilActivationIsAllowed) {
    SceneManager::LoadScene("Menu");
    Tick();
    auto op = SceneManager::LoadSceneAsync("Level");
    ASSERT_NE(op, nullptr);
    // Set before the first tick, so the load can't switch scenes before it is held.
    op->SetAllowSceneActivation(false);
    bool completed = false;
    // Asks the operation itself, so completed turns true only if isDone() already holds when the
    // event is raised.
    Subscription s = op->completed.Subscribe([&](AsyncOperation* o) { completed = o->isDone(); });
    std::vector<float> progress;
    for (int i = 0; i < 6; ++i) {
        Tick();
        progress.push_back(op->progress());
    }
    EXPECT_LT(progress[0], progress[1]);
    // The fourth frame has reached 0.9 and the sixth still reads the same, because the rest is
    // left for the activation.
    EXPECT_FLOAT_EQ(progress[3], 0.9f);
    EXPECT_FLOAT_EQ(progress[5], 0.9f);
    EXPECT_FALSE(op->isDone());
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Menu");

    op->SetAllowSceneActivation(true);
    Tick();
    EXPECT_TRUE(op->isDone());
    EXPECT_FLOAT_EQ(op->progress(), 1.0f);
    EXPECT_TRUE(completed);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Level");
}

TEST_F(SceneTest, DontDestroyOnLoadObjectsSurviveSingleLoads) {
    SceneManager::LoadScene(0);
    Tick();
    GameObject* keeper = GameObject::Create("Keeper");
    GameObject* child = GameObject::Create("KeeperChild", keeper->transform());
    AddProbe(child, j, "keeper");
    Object::DontDestroyOnLoad(keeper);
    Ref<GameObject> ref = child;
    EXPECT_EQ(keeper->scene(), SceneManager::dontDestroyOnLoadScene());
    SceneManager::LoadScene(1);
    // The load happens at the end of the first frame. The second shows that kept objects still get
    // their callbacks: the last entry is LateUpdate, where a destroyed probe would end with
    // OnDestroy.
    Tick(2);
    EXPECT_TRUE(ref);
    EXPECT_EQ(Only(j, "keeper").back(), "LateUpdate");
    EXPECT_NE(GameObject::Find("KeeperChild"), nullptr);
    EXPECT_EQ(child->scene(), SceneManager::dontDestroyOnLoadScene());

    LogCapture log;
    GameObject* nested = GameObject::Create("Nested", GameObject::Create("Top")->transform());
    Object::DontDestroyOnLoad(nested);  // applies to its root, with a warning
    EXPECT_TRUE(log.Contains(LogType::Warning, "root"));
    SceneManager::LoadScene(0);
    Tick();
    // Looks for Top, not Nested: the call has to keep the whole tree, from its root down.
    EXPECT_NE(GameObject::Find("Top"), nullptr);
}

TEST_F(SceneTest, AdditiveLoadKeepsTheActiveScene) {
    SceneManager::LoadScene(0);
    Tick();
    SceneManager::LoadScene(1, LoadSceneMode::Additive);
    Tick();
    EXPECT_EQ(SceneManager::sceneCount(), 2);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Menu");
    // Objects built by the additive scene's builder live in that scene.
    EXPECT_EQ(GameObject::Find("LevelRoot")->scene().name(), "Level");
    EXPECT_TRUE(SceneManager::SetActiveScene(SceneManager::GetSceneByName("Level")));
    // Outside a builder, new objects go to the active scene.
    EXPECT_EQ(GameObject::Create("New")->scene().name(), "Level");
}

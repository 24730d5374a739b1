/*
 * Checks which graphic a pointer hits and which events follow, by feeding simulated presses, moves
 * and releases to panels laid out around the canvas centre. Tests that care only about hits call
 * Top, which raycasts without sending events. Tests about events attach Recorder or Dragger
 * components, which append "name:Event" strings to the fixture's one log, so the order across
 * several objects can be compared in a single list. A gesture is fed as Down, then MoveTo, then
 * Up, and the pressed object is remembered in between.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UIFixture.h"
#include "engine/UI/Button.h"
#include "engine/UI/CanvasGroup.h"
#include "engine/UI/CanvasWalk.h"
#include "engine/UI/EventInterfaces.h"
#include "engine/UI/RectMask2D.h"

namespace UITest {
namespace {

/// Records the pointer events it receives as "name:Event".
class Recorder : public Clonable<Recorder, UIBehaviour>,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IPointerClickHandler,
                 public IPointerEnterHandler,
                 public IPointerExitHandler {
public:
    // Borrowed, not owned: it points at the fixture's log. While it is null, events are received
    // but not written down.
    std::vector<std::string>* log = nullptr;
    void OnPointerDown(PointerEventData&) override { Add("Down"); }
    void OnPointerUp(PointerEventData&) override { Add("Up"); }
    void OnPointerClick(PointerEventData&) override { Add("Click"); }
    void OnPointerEnter(PointerEventData&) override { Add("Enter"); }
    void OnPointerExit(PointerEventData&) override { Add("Exit"); }

private:
    void Add(const char* what) {
        if (log != nullptr) log->push_back(gameObject()->name() + ":" + what);
    }
};

// Logs the drag events in the same way as Recorder, but implements no press or click handlers, so
// a plain click on or inside it leaves the log empty.
class Dragger : public Clonable<Dragger, UIBehaviour>,
                public IBeginDragHandler,
                public IDragHandler,
                public IEndDragHandler {
public:
    std::vector<std::string>* log = nullptr;
    // Overwritten by every OnDrag, so after a gesture it holds the movement of the last step only.
    Vector2 lastDelta;
    void OnBeginDrag(PointerEventData& e) override { Add("BeginDrag", e); }
    void OnDrag(PointerEventData& e) override {
        lastDelta = e.delta;
        Add("Drag", e);
    }
    void OnEndDrag(PointerEventData& e) override { Add("EndDrag", e); }

private:
    void Add(const char* what, PointerEventData&) {
        if (log != nullptr) log->push_back(gameObject()->name() + ":" + what);
    }
};

class PointerTest : public UIFixture {
protected:
    // The Image is what makes the box hittable. Plain boxes such as "Holder" or "Nested" have no
    // graphic and so never appear as a hit themselves.
    Image* Panel(const std::string& name, Vector2 center, Vector2 size, RectTransform* parent = nullptr) {
        return Add<Image>(Box(name, center, size, parent));
    }
    // Returns the name of the topmost graphic under a point given relative to the canvas centre,
    // or an empty string when nothing is hit. It relies on RaycastAll putting the topmost hit
    // first.
    std::string Top(Vector2 canvasPoint) {
        std::vector<RaycastResult> hits;
        EventSystem::RaycastAll(ToScreen(canvasPoint), hits);
        return hits.empty() ? "" : hits.front().gameObject->name();
    }
    // GoogleTest makes a new fixture object for each test, so the log starts empty. A test with
    // several gestures has to clear it in between.
    std::vector<std::string> log;
};

TEST_F(PointerTest, RaycastsPickTheTopmostGraphicBySortingThenSiblingOrder) {
    Panel("Back", {}, {400, 400});
    Panel("Front", {}, {200, 200});
    EXPECT_EQ(Top({0, 0}), "Front") << "later siblings draw on top";
    // Front reaches 100 from the centre and Back reaches 200, so (150, 150) lies on Back alone and
    // (300, 0) lies outside both.
    EXPECT_EQ(Top({150, 150}), "Back");
    EXPECT_EQ(Top({300, 0}), "");

    // A second canvas with a higher sorting order wins wherever it covers.
    GameObject* go = GameObject::Create("Overlay");
    go->AddComponent<RectTransform>();
    auto* overlay = go->AddComponent<Canvas>();
    overlay->SetSortingOrder(5);
    go->AddComponent<GraphicRaycaster>();
    // No frame is ticked here, so the new root canvas is updated by hand before anything is cast
    // against it.
    Canvas::UpdateRootCanvases();
    auto* popup = go->GetComponent<RectTransform>();
    // Centred at (150, 150) and 100 across, the popup covers 100 to 200 on both axes and so
    // includes the tested point.
    Add<Image>(Rect("Popup", popup, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {150, 150}, {100, 100}));
    EXPECT_EQ(Top({150, 150}), "Popup");
    overlay->SetSortingOrder(-5);
    EXPECT_EQ(Top({150, 150}), "Back");

    // Nested canvases draw in place unless they override sorting.
    RectTransform* nestedRoot = Box("Nested", {}, {400, 400});
    auto* nested = Add<Canvas>(nestedRoot);
    Panel("InNested", {0, 0}, {50, 50}, nestedRoot);
    EXPECT_EQ(Top({0, 0}), "InNested") << "it comes after Front in the hierarchy";
    // Added to the root after "Nested", so without a sorting override it is drawn over everything
    // inside the nested canvas.
    Panel("Later", {0, 0}, {50, 50});
    EXPECT_EQ(Top({0, 0}), "Later");
    // From here the nested canvas is sorted by its own order, 1, instead of by its place in the
    // hierarchy, which lifts "InNested" back above "Later".
    nested->overrideSorting = true;
    nested->SetSortingOrder(1);
    EXPECT_EQ(Top({0, 0}), "InNested");
}

TEST_F(PointerTest, CanvasGroupsTargetsAndRaycastersDecideWhatBlocks) {
    Panel("Back", {}, {400, 400});
    Image* front = Panel("Front", {}, {200, 200});
    auto* group = Add<CanvasGroup>(front->rectTransform());
    group->SetBlocksRaycasts(false);
    EXPECT_EQ(Top({0, 0}), "Back") << "a group that does not block lets pointers through";
    group->SetBlocksRaycasts(true);
    group->SetAlpha(0.0f);
    EXPECT_EQ(Top({0, 0}), "Front") << "an invisible group still blocks";
    // The group still blocks at this point, so this shows that a graphic's own flag is enough to
    // take it out of the hits.
    front->raycastTarget = false;
    EXPECT_EQ(Top({0, 0}), "Back");
    front->raycastTarget = true;

    // A parent group's blocksRaycasts reaches children; ignoreParentGroups cuts it.
    RectTransform* holder = Box("Holder", {}, {400, 400});
    auto* outer = Add<CanvasGroup>(holder);
    outer->SetBlocksRaycasts(false);
    Image* child = Panel("Child", {}, {100, 100}, holder);
    // Child is drawn above Front, but the holder's group makes it transparent to pointers, so the
    // hit falls through to Front.
    EXPECT_EQ(Top({0, 0}), "Front");
    // A new group blocks raycasts by default. Once it ignores its parents, that setting alone
    // counts and the child can be hit again.
    auto* restart = Add<CanvasGroup>(child->rectTransform());
    restart->SetIgnoreParentGroups(true);
    EXPECT_EQ(Top({0, 0}), "Child");
    restart->SetIgnoreParentGroups(false);
    EXPECT_EQ(Top({0, 0}), "Front") << "no group starts over any more: the holder stops pointers";
    restart->SetIgnoreParentGroups(true);

    raycaster->enabled();
    raycaster->SetEnabled(false);
    EXPECT_EQ(Top({0, 0}), "") << "the canvas's raycaster is off";
}

// A held pointer raycasts every frame through its own walk: it must find exactly the graphics the
// drawing walk calls hit-able, topmost first, and leave the drawing depths alone.
TEST_F(PointerTest, RaycastsSeeWhatTheDrawingWalkSeesInTheSameOrder) {
    Panel("Back", {}, {600, 600});
    Image* decor = Panel("Decor", {}, {500, 500});
    decor->raycastTarget = false;
    RectTransform* holder = Box("Holder", {}, {400, 400});
    Add<CanvasGroup>(holder)->SetBlocksRaycasts(false);
    Panel("PassThrough", {}, {300, 300}, holder);
    Image* again = Panel("BlocksAgain", {}, {250, 250}, holder);
    Add<CanvasGroup>(again->rectTransform())->SetIgnoreParentGroups(true);
    RectTransform* nestedRoot = Box("Nested", {}, {400, 400});
    auto* nested = Add<Canvas>(nestedRoot);
    nested->overrideSorting = true;
    nested->SetSortingOrder(3);
    Panel("Sorted", {}, {100, 100}, nestedRoot);
    Panel("Last", {}, {150, 150});
    // This canvas holds a graphic large enough to cover the tested point, yet "InWorld" must not
    // be among the hits, because the canvas is in world space.
    GameObject* world = GameObject::Create("World");
    world->AddComponent<RectTransform>();
    world->AddComponent<Canvas>()->renderMode = RenderMode::WorldSpace;
    world->AddComponent<GraphicRaycaster>();
    Add<Image>(Rect("InWorld", world->GetComponent<RectTransform>(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f},
                    {}, {5000, 5000}));
    Canvas::UpdateRootCanvases();

    std::vector<CanvasItem> drawn;
    CanvasWalk::CollectAll(drawn);
    std::vector<std::string> expected;
    // The drawing walk lists graphics from back to front and hits are listed topmost first, so the
    // list is read in reverse. The loop tests i before decrementing it because size_t can't go
    // below zero.
    for (size_t i = drawn.size(); i-- > 0;) {
        if (drawn[i].raycastable && drawn[i].graphic->raycastTarget)
            expected.push_back(drawn[i].graphic->gameObject()->name());
    }
    // The depths are copied before the raycast. Taken afterwards, they would hide any change the
    // raycast made to them.
    std::vector<int> depths;
    for (const CanvasItem& item : drawn) depths.push_back(item.graphic->depth());

    std::vector<RaycastResult> hits;
    // The hittable panels all cover the centre, so a single ray there can be compared with the
    // complete list. A panel placed off to one side would be expected but not hit.
    EventSystem::RaycastAll(ToScreen({0, 0}), hits);
    std::vector<std::string> names;
    for (size_t i = 0; i < hits.size(); ++i) {
        names.push_back(hits[i].gameObject->name());
        if (i > 0) {
            EXPECT_LT(hits[i].depth, hits[i - 1].depth) << "topmost first";
        }
    }
    EXPECT_EQ(names, expected);
    // Spelling the names out catches the case where both walks are wrong in the same way. Sorted
    // leads through its order of 3, Decor is missing because of its own flag, and PassThrough
    // because of the holder's group.
    EXPECT_EQ(names, (std::vector<std::string>{"Sorted", "Last", "BlocksAgain", "Back"}));
    for (size_t i = 0; i < drawn.size(); ++i) EXPECT_EQ(drawn[i].graphic->depth(), depths[i]);
}

TEST_F(PointerTest, MasksClipHitsToTheirRectangle) {
    RectTransform* viewport = Box("Viewport", {}, {200, 200});
    Add<RectMask2D>(viewport);
    // The content spans y from -50 to 350, while the viewport ends at 100. So y = 50 is inside
    // both, and y = 150 is inside the content only.
    Panel("Content", {0, 150}, {100, 400}, viewport);
    EXPECT_EQ(Top({0, 50}), "Content");
    EXPECT_EQ(Top({0, 150}), "") << "inside the content but outside the mask";
}

TEST_F(PointerTest, ClickNeedsPressAndReleaseOnTheSameObject) {
    Image* a = Panel("A", {-200, 0}, {100, 100});
    Image* b = Panel("B", {200, 0}, {100, 100});
    Add<Recorder>(a->rectTransform())->log = &log;
    Add<Recorder>(b->rectTransform())->log = &log;

    Click(ToScreen({-200, 0}));
    // Exit comes last: once released, the pointer no longer hovers over anything.
    EXPECT_EQ(log, (std::vector<std::string>{"A:Enter", "A:Down", "A:Up", "A:Click", "A:Exit"}));

    log.clear();
    Down(ToScreen({-200, 0}));
    MoveTo(ToScreen({200, 0}));
    Up();
    // Hovering follows the pointer to B, but Up still goes to A, the object that was pressed. The
    // release is over B, so there is no Click for either.
    EXPECT_EQ(log, (std::vector<std::string>{"A:Enter", "A:Down", "A:Exit", "B:Enter", "A:Up", "B:Exit"}));
}

TEST_F(PointerTest, HandlersOnParentsReceiveEventsFromChildren) {
    Image* parent = Panel("Parent", {}, {300, 300});
    Add<Recorder>(parent->rectTransform())->log = &log;
    // The label is on top and takes the hit, but it has no handlers, so the click has to travel up
    // to its parent.
    Panel("Label", {}, {50, 50}, parent->rectTransform());
    Click(ToScreen({0, 0}));
    EXPECT_NE(std::find(log.begin(), log.end(), "Parent:Click"), log.end());
}

TEST_F(PointerTest, DragsStartPastTheThresholdAndCancelTheClick) {
    Image* list = Panel("List", {}, {600, 600});
    // The drag handler sits on the list and the button on the item inside it, so one press can end
    // as a click on the child or as a drag of the parent.
    auto* dragger = Add<Dragger>(list->rectTransform());
    dragger->log = &log;
    Image* item = Panel("Item", {}, {100, 100}, list->rectTransform());
    auto* button = Add<Button>(item->rectTransform());
    int clicks = 0;
    Subscription sub = button->onClick.Subscribe([&] { ++clicks; });

    // A small wobble below the threshold still clicks.
    Down(ToScreen({0, 0}));
    // This is a distance of about 7 pixels from the press, still under the drag threshold.
    MoveTo(ToScreen({5, 5}));
    Up();
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(log.empty());

    // Moving 30 pixels starts the parent's drag: no click.
    Down(ToScreen({0, 0}));
    MoveTo(ToScreen({0, 30}));
    MoveTo(ToScreen({0, 40}));
    Up();
    EXPECT_EQ(clicks, 1);
    // The move to 30 crosses the threshold and yields both BeginDrag and the first Drag. The move
    // to 40 yields the second Drag, whose delta is the step 40 - 30 = 10, not the distance from
    // the press.
    EXPECT_EQ(log, (std::vector<std::string>{"List:BeginDrag", "List:Drag", "List:Drag", "List:EndDrag"}));
    EXPECT_EQ(dragger->lastDelta, Vector2(0, 10));
}

TEST_F(PointerTest, ButtonsIgnoreClicksWhenNotInteractable) {
    Image* img = Panel("Button", {}, {200, 100});
    auto* button = Add<Button>(img->rectTransform());
    int clicks = 0;
    Subscription sub = button->onClick.Subscribe([&] { ++clicks; });
    Click(ToScreen({0, 0}));
    EXPECT_EQ(clicks, 1);
    button->SetInteractable(false);
    Click(ToScreen({0, 0}));
    EXPECT_EQ(clicks, 1);
    button->SetInteractable(true);
    // The button itself is interactable again here, so the group on the root is the only thing
    // that can hold the next click back.
    auto* group = Add<CanvasGroup>(root);
    group->SetInteractable(false);
    Click(ToScreen({0, 0}));
    EXPECT_EQ(clicks, 1) << "a group above switches interaction off";
    group->SetInteractable(true);
    Click(ToScreen({0, 0}));
    EXPECT_EQ(clicks, 2);
}

TEST_F(PointerTest, ColourTintFollowsTheStateOnRealTime) {
    Image* img = Panel("Button", {}, {200, 100});
    auto* button = Add<Button>(img->rectTransform());
    button->colors.fadeDuration = 0.1f;
    // With time stopped, a fade driven by scaled time would never progress and the tint would stay
    // at its starting colour.
    Time::SetTimeScale(0.0f);
    Down(ToScreen({0, 0}));
    // The ten frames must together last at least the 0.1 second fade, because the colours are
    // compared for exact equality.
    Tick(10);
    EXPECT_EQ(img->tintColor(), button->colors.pressedColor) << "tints fade on real time";
    Up();
    Tick(10);
    EXPECT_EQ(img->tintColor(), button->colors.normalColor);
    button->SetInteractable(false);
    Tick(10);
    EXPECT_EQ(img->tintColor(), button->colors.disabledColor);
}

TEST_F(PointerTest, BackKeyIsHeardAsAnEvent) {
    int presses = 0;
    Subscription sub = EventSystem::backKeyPressed.Subscribe([&] { ++presses; });
    Input::FeedKey(KeyCode::Escape, true);
    Tick();
    // Releasing the key must not count as a second press, so the total stays at one after both
    // frames.
    Input::FeedKey(KeyCode::Escape, false);
    Tick();
    EXPECT_EQ(presses, 1);
}

}  // namespace
}  // namespace UITest

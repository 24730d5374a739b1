/*
 * Turns touches into calls on handler components. Process passes each touch to ProcessTouch, which
 * refreshes that finger's entry in _pointers, raycasts, and then runs Press, Release, or Move and
 * Drag according to the phase. The entry carries the press, click and drag targets and the hovered
 * objects from frame to frame, and is erased once the touch ends. Handlers may destroy objects, so
 * targets are held as refs and read again between calls.
 */
#include "engine/UI/EventSystem.h"

#include <algorithm>

#include "engine/Core/ScratchCopy.h"
#include "engine/Core/Time.h"
#include "engine/UI/CanvasWalk.h"
#include "engine/UI/ExecuteEvents.h"
#include "engine/UI/Graphic.h"
#include "engine/UI/UISystem.h"

namespace Engine::UI {

EventSystem* EventSystem::current() {
    // The list works as a stack: when the newest system is disabled, the one enabled before it
    // becomes current again.
    return _enabled.empty() ? nullptr : _enabled.back();
}

void EventSystem::OnEnable() {
    UISystem::EnsureInstalled();
    _enabled.push_back(this);
}

void EventSystem::OnDisable() {
    // Removed before the releases below, so handlers that ask for current() no longer get this
    // system.
    std::erase(_enabled, this);
    // Pointers held while disabling get their release, so nothing stays pressed.
    for (auto& [id, data] : _pointers) Release(data, nullptr, true);
    _pointers.clear();
}

void EventSystem::RaycastAll(Vector2 screenPoint, std::vector<RaycastResult>& results) {
    results.clear();
    struct ItemsSite;
    ScratchList<CanvasItem, ItemsSite> itemList;
    std::vector<CanvasItem>& items = itemList.list();
    CanvasWalk::CollectRaycastTargets(items);
    // Walking backwards puts the topmost graphic first in the results; depth keeps the list
    // position, so a higher depth lies nearer the top.
    for (size_t i = items.size(); i-- > 0;) {
        const CanvasItem& item = items[i];
        Graphic* g = item.graphic;
        // A graphic can reach beyond its clip rectangle, but the part outside takes no hits.
        if (item.clipped && !item.clip.Contains(screenPoint)) continue;
        if (!g->Raycast(screenPoint)) continue;
        RaycastResult r;
        r.gameObject = g->gameObject();
        r.graphic = g;
        r.depth = static_cast<int>(i);
        r.sortingOrder = item.sortingOrder;
        r.screenPosition = screenPoint;
        results.push_back(r);
    }
}

RaycastResult EventSystem::Raycast(Vector2 screenPoint) const {
    struct ResultsSite;
    ScratchList<RaycastResult, ResultsSite> resultList;
    std::vector<RaycastResult>& results = resultList.list();
    RaycastAll(screenPoint, results);
    return results.empty() ? RaycastResult{} : results.front();
}

bool EventSystem::IsPointerOverGameObject(int pointerId) const {
    for (const auto& [id, data] : _pointers) {
        if ((pointerId < 0 || id == pointerId) && data.pointerCurrentRaycast.isValid()) return true;
    }
    // With no pointer down there is no stored raycast to consult, so the mouse position is tested
    // afresh.
    if (pointerId < 0 && _pointers.empty()) {
        const Vector3 mouse = Input::mousePosition();
        return Raycast({mouse.x, mouse.y}).isValid();
    }
    return false;
}

const PointerEventData* EventSystem::GetPointer(int pointerId) const {
    auto it = _pointers.find(pointerId);
    return it != _pointers.end() ? &it->second : nullptr;
}

void EventSystem::Process() {
    if (Input::GetKeyDown(KeyCode::Escape)) backKeyPressed.Invoke();
    for (int i = 0; i < Input::touchCount(); ++i) ProcessTouch(Input::GetTouch(i));
}

void EventSystem::ProcessTouch(const Touch& touch) {
    auto [it, fresh] = _pointers.try_emplace(touch.fingerId);
    PointerEventData& data = it->second;
    data.Reset();
    data.pointerId = touch.fingerId;
    data.button = PointerEventData::InputButton::Left;
    // Must be computed before position is overwritten. Going from (100, 50) to (104, 47) gives (4,
    // -3); a new entry has no earlier position, so its delta is zero.
    data.delta = fresh ? Vector2() : touch.position - data.position;
    data.position = touch.position;
    data.pointerCurrentRaycast = Raycast(touch.position);
    GameObject* hit = data.pointerCurrentRaycast.gameObject.get();

    // A finger first seen in a later phase is still pressed, so that the steps after it have their
    // targets. If that first phase is Ended, press and release both happen in this call.
    if (touch.phase == TouchPhase::Began || fresh) Press(data, hit);
    if (touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled) {
        Release(data, hit, touch.phase == TouchPhase::Canceled);
        // This destroys the entry that data refers to, so data must not be used afterwards.
        _pointers.erase(touch.fingerId);
        return;
    }
    if (touch.phase != TouchPhase::Began) {
        Move(data, hit);
        Drag(data);
    }
}

void EventSystem::Press(PointerEventData& data, GameObject* hit) {
    data.eligibleForClick = true;
    data.delta = Vector2();
    data.dragging = false;
    data.useDragThreshold = true;
    data.pressPosition = data.position;
    data.pointerPressRaycast = data.pointerCurrentRaycast;
    // Enter goes out before down, so an object knows it is hovered by the time it is pressed.
    HandleEnterExit(data, hit);

    GameObject* pressed =
        ExecuteEvents::ExecuteHierarchy<IPointerDownHandler>(hit, data, &IPointerDownHandler::OnPointerDown);
    GameObject* click = ExecuteEvents::GetEventHandler<IPointerClickHandler>(hit);
    // Without a down handler the click handler counts as the pressed object, and so can still
    // receive OnPointerUp.
    if (pressed == nullptr) pressed = click;
    const float now = Time::unscaledTime();
    if (pressed != nullptr && pressed == data.pointerPress.get() && now - data.clickTime < 0.3f) {
        ++data.clickCount;
    } else {
        data.clickCount = 1;
    }
    data.clickTime = now;
    data.pointerPress = pressed;
    data.rawPointerPress = hit;
    data.pointerClick = click;
    data.pointerDrag = ExecuteEvents::GetEventHandler<IDragHandler>(hit);
    if (GameObject* drag = data.pointerDrag.get()) {
        ExecuteEvents::Execute<IInitializePotentialDragHandler>(
            drag, data, &IInitializePotentialDragHandler::OnInitializePotentialDrag);
    }
}

// Sends up, then click or drop, then end drag, and clears the state only afterwards, so OnEndDrag
// still sees dragging as true. A canceled release sends neither click nor drop.
void EventSystem::Release(PointerEventData& data, GameObject* hit, bool canceled) {
    if (GameObject* pressed = data.pointerPress.get()) {
        ExecuteEvents::Execute<IPointerUpHandler>(pressed, data, &IPointerUpHandler::OnPointerUp);
    }
    // Press and release are compared by click handler, not by the object hit: pressing a button's
    // label and releasing on its icon still clicks, since both lead up to the same button.
    GameObject* clickHandler = ExecuteEvents::GetEventHandler<IPointerClickHandler>(hit);
    GameObject* click = data.pointerClick.get();
    if (!canceled && click != nullptr && click == clickHandler && data.eligibleForClick) {
        ExecuteEvents::Execute<IPointerClickHandler>(click, data, &IPointerClickHandler::OnPointerClick);
    } else if (!canceled && data.dragging && data.pointerDrag) {
        // The drop goes to the object under the pointer, or its nearest ancestor with a drop
        // handler, not to the dragged one.
        ExecuteEvents::ExecuteHierarchy<IDropHandler>(hit, data, &IDropHandler::OnDrop);
    }
    if (data.dragging) {
        if (GameObject* drag = data.pointerDrag.get()) {
            ExecuteEvents::Execute<IEndDragHandler>(drag, data, &IEndDragHandler::OnEndDrag);
        }
    }
    data.eligibleForClick = false;
    data.pointerPress = nullptr;
    data.rawPointerPress = nullptr;
    data.pointerClick = nullptr;
    data.dragging = false;
    data.pointerDrag = nullptr;
    HandleEnterExit(data, nullptr);
}

void EventSystem::Move(PointerEventData& data, GameObject* hit) {
    HandleEnterExit(data, hit);
}

void EventSystem::Drag(PointerEventData& data) {
    GameObject* drag = data.pointerDrag.get();
    if (drag == nullptr) return;
    if (!data.dragging) {
        const float threshold = static_cast<float>(pixelDragThreshold);
        // Squared lengths save a square root. With a threshold of 10, a move of (6, 8) gives 36 +
        // 64 = 100, which equals 10 * 10 and starts the drag.
        const bool far = (data.position - data.pressPosition).sqrMagnitude() >= threshold * threshold;
        // Press sets useDragThreshold to true; a handler of OnInitializePotentialDrag can clear it
        // to have the drag begin without any movement.
        if (!data.useDragThreshold || far) {
            ExecuteEvents::Execute<IBeginDragHandler>(drag, data, &IBeginDragHandler::OnBeginDrag);
            data.dragging = true;
        }
    }
    if (!data.dragging) return;
    // The drag takes over: the press is released and will not click.
    if (GameObject* pressed = data.pointerPress.get(); pressed != nullptr && pressed != drag) {
        ExecuteEvents::Execute<IPointerUpHandler>(pressed, data, &IPointerUpHandler::OnPointerUp);
        data.eligibleForClick = false;
        // With pointerPress cleared, Release does not send a second OnPointerUp to this object.
        data.pointerPress = nullptr;
        data.rawPointerPress = nullptr;
    }
    // Read again, because the handlers called above may have destroyed the drag object. The call
    // that begins a drag also delivers its first OnDrag.
    if (GameObject* d = data.pointerDrag.get()) {
        ExecuteEvents::Execute<IDragHandler>(d, data, &IDragHandler::OnDrag);
    }
}

void EventSystem::HandleEnterExit(PointerEventData& data, GameObject* hit) {
    GameObject* entered = data.pointerEnter.get();
    if (hit == entered) return;
    // The common ancestor keeps its hover; below it, old objects are exited and new ones entered.
    auto isAncestorOrSelf = [](GameObject* a, GameObject* of) {
        for (GameObject* g = of; g != nullptr; g = g->parentObject())
            if (g == a) return true;
        return false;
    };
    GameObject* common = nullptr;
    // Climbing from the old object finds the nearest shared ancestor first. From Panel/A to
    // Panel/B it is Panel: A is exited, B is entered and Panel hears nothing. A null hit leaves
    // common null, so nothing keeps its hover.
    for (GameObject* g = entered; g != nullptr && hit != nullptr; g = g->parentObject()) {
        if (isAncestorOrSelf(g, hit)) {
            common = g;
            break;
        }
    }
    std::vector<Ref<GameObject>> hovered;
    for (auto& ref : data.hovered) {
        GameObject* g = ref.get();
        // An object destroyed while hovered drops out of the list without an exit call.
        if (g == nullptr) continue;
        if (common != nullptr && isAncestorOrSelf(g, common)) {
            hovered.push_back(ref);
            continue;
        }
        ExecuteEvents::Execute<IPointerExitHandler>(g, data, &IPointerExitHandler::OnPointerExit);
    }
    data.hovered = hovered;
    // Set between the two rounds: exit handlers still see the old pointerEnter, enter handlers the
    // new one.
    data.pointerEnter = hit;
    for (GameObject* g = hit; g != nullptr && g != common; g = g->parentObject()) {
        ExecuteEvents::Execute<IPointerEnterHandler>(g, data, &IPointerEnterHandler::OnPointerEnter);
        data.hovered.emplace_back(g);
    }
}

}  // namespace Engine::UI

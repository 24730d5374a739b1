/*
 * Falls back to the object's own canvas, so listeners receive a filled-in reference.
 */
#include "Game/UI/Canvases/UICameraCanvas.h"

#include "engine/Core/GameObject.h"

namespace Game::UI::Canvases {

void UICameraCanvas::Awake() {
    if (!canvas) canvas = GetComponent<Engine::UI::Canvas>();
    onCreated.Invoke(this);
}

}  // namespace Game::UI::Canvases

#pragma once
// Small helpers the level pieces share for their looks: the alpha fade of a renderer's own
// material, and swapping the visual that hangs under a pickup for one built from a template.

#include "engine/Core/Templates.h"
#include "engine/Tweening/Tween.h"

namespace Engine {
class GameObject;
class Renderer;
class Transform;
}  // namespace Engine

namespace Game::Objects::Others {

/// The alpha of the renderer's own material to alpha over seconds (at once for 0 or less); the
/// tween dies with the renderer. An empty tween without a renderer.
Engine::Tweening::Tween FadeMaterialAlpha(Engine::Renderer* renderer, float alpha, float seconds);
/// Destroys every child of parent and builds the template under it; null for an unknown
/// template (then nothing is destroyed).
Engine::GameObject* ReplaceVisual(Engine::Transform* parent, const Engine::Template& visual);

}  // namespace Game::Objects::Others

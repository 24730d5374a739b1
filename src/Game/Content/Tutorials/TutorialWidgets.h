#pragma once
// TutorialWidgets: the pieces the tutorial builders share: a cartoon hand made of rounded panels
// (a finger over a palm, the fingertip at the rectangle's pivot), and a hint label.

#include <string>

namespace Engine {
class Transform;
}
namespace Engine::UI {
class RectTransform;
class Text;
}  // namespace Engine::UI

namespace Game::Content::Tutorials {

class TutorialWidgets {
public:
    /// A hand of the given height (canvas units) pointing up, its fingertip at its pivot.
    static Engine::UI::RectTransform* Hand(const std::string& name, Engine::Transform* parent, float height);
    /// A large outlined label, centred at y on the parent.
    static Engine::UI::Text* Hint(const std::string& name, Engine::Transform* parent, float y,
                                  const std::string& text);
};

}  // namespace Game::Content::Tutorials

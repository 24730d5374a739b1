#pragma once
// The registry of the SDK debug menu's custom pages. A game adds a page (a title and buttons);
// the menu shows the pages in the order they were added. Tests press buttons by name.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Platform::PublisherSdk {

struct DebugButton {
    std::string label;
    std::function<void()> onPressed;
};

struct DebugPage {
    std::string title;
    std::vector<DebugButton> buttons;
};

class DebugPages {
public:
    /// Adds a page; a page with the same title is replaced in place.
    void AddPage(DebugPage page);
    void RemovePage(std::string_view title);
    const std::vector<DebugPage>& Pages() const { return _pages; }
    /// Runs the button's action; false when there is no such page or button.
    bool Press(std::string_view pageTitle, std::string_view buttonLabel) const;
    void Clear() { _pages.clear(); }

    /// Closes the menu's screen (set by the screen that shows the pages; pages call it after an
    /// action that leads elsewhere). Nothing without a screen.
    void CloseMenu() const {
        if (closeMenu) closeMenu();
    }
    std::function<void()> closeMenu;

private:
    std::vector<DebugPage> _pages;
};

}  // namespace Platform::PublisherSdk

/*
 * Keeps the debug pages in a list with unique titles, replacing a page in its old position, and
 * runs button actions by name.
 */
#include "platform/PublisherSdk/DebugPages.h"

#include <algorithm>

namespace Platform::PublisherSdk {

void DebugPages::AddPage(DebugPage page) {
    auto it =
        std::find_if(_pages.begin(), _pages.end(), [&](const DebugPage& p) { return p.title == page.title; });
    if (it != _pages.end())
        *it = std::move(page);
    else
        _pages.push_back(std::move(page));
}

void DebugPages::RemovePage(std::string_view title) {
    std::erase_if(_pages, [&](const DebugPage& p) { return p.title == title; });
}

bool DebugPages::Press(std::string_view pageTitle, std::string_view buttonLabel) const {
    for (const DebugPage& page : _pages) {
        if (page.title != pageTitle) continue;
        for (const DebugButton& button : page.buttons)
            if (button.label == buttonLabel) {
                // A button without an action still counts as found and returns true. If labels
                // repeat within a page, the first one wins.
                if (button.onPressed) button.onPressed();
                return true;
            }
    }
    return false;
}

}  // namespace Platform::PublisherSdk

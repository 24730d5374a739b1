#pragma once

#include <cstdint>

namespace Halvorn::UIFramework {

/// Popup-type layers are Popup and SystemPopup; the others are Panel and SystemMessage.
enum class LayerType : int32_t { Panel = 0, Popup = 1, SystemPopup = 2, SystemMessage = 3 };

inline bool IsPopupType(LayerType t) {
    return t == LayerType::Popup || t == LayerType::SystemPopup;
}

}  // namespace Halvorn::UIFramework

/*
 * Walks the rectangle tree recursively, forcing one rebuild per rectangle.
 */
#include "ui/common/LayoutUtil.h"

#include "platform/core/GameObject.h"
#include "platform/ui/LayoutGroup.h"

namespace Pellix::UI {

void LayoutUtil::UpdateLayout(Engine::UI::RectTransform& root) {
    for (Engine::Transform* child : root.GetTransform().Children()) {
        // The walk stops at a child without a rectangle, so nothing below that child is rebuilt.
        if (auto* rect = child->GetGameObject().GetComponent<Engine::UI::RectTransform>()) UpdateLayout(*rect);
    }
    Engine::UI::LayoutRebuilder::ForceRebuildLayoutImmediate(root);
}

} // namespace Pellix::UI

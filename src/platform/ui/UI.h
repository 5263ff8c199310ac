// Engine interface toolkit: canvases with rect transforms, images, texts, buttons, sliders,
// drop-downs, scroll views, input fields, alpha groups, layout groups and touch handling.
// Namespace Pellix::Engine::UI. Layout, hit testing and text layout need no GL; drawing goes
// through Renderer2D's overlay, which the toolkit joins by itself when the first canvas appears.
#pragma once

#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Font.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/InputField.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

#include <string>
#include <string_view>

namespace Pellix::Engine::UI {

// Presses the widget at a path of object names from a scene root ("Game/UI/PauseButton"; the
// active scene first, then the scene that survives loads) as a tap on it would: down, up, click.
// False with a reason when there is no such object, it is hidden (inactive, off any enabled
// canvas, or fully transparent), it has no receiver of taps, or it is not interactable or lets
// touches through. Main thread; the host's script player calls it.
bool ClickWidgetAtPath(std::string_view path, std::string& error);
// Where the widget at path lies on the screen (pixels, bottom-left origin) when a tap could press
// it; false with the reason ClickWidgetAtPath would give. For tools and tests that tap it.
bool WidgetBoundsAtPath(std::string_view path, Rect& bounds, std::string& error);

// The quads of every enabled canvas in drawing order, after a layout pass. Texture pointers are
// valid until the interface changes.
void BuildDrawList(UIDrawList& out);
// Draws every enabled canvas with the overlay renderer (scaling when the renderer's size differs
// from the screen size). The toolkit calls it from Renderer2D::OnOverlay itself.
void DrawCanvases(Renderer2D& renderer);

} // namespace Pellix::Engine::UI

// The look that the platform's own controls share: the alert, the text field and the menus
// draw their text and edges in these colours and their text in one control font.
#pragma once

#include <Font.h>
#include <GraphicsDefs.h>

namespace BPrivate::control_look {

inline constexpr float kFontSize = 12;

inline constexpr rgb_color kTextColor = {28, 28, 28, 255};
// The ground of a pane (an alert) and of the labels set on one.
inline constexpr rgb_color kPaneColor = {238, 238, 238, 255};
// The outline of what floats over a window: an alert's pane, an open menu.
inline constexpr rgb_color kPaneEdge = {150, 150, 150, 255};
// The edge of a button or a text field, and of the one the keyboard acts on (the default
// button, the focused field).
inline constexpr rgb_color kEdgeColor = {140, 140, 140, 255};
inline constexpr rgb_color kFocusEdge = {72, 104, 150, 255};

// The desktop's plain face at kFontSize.
inline BFont ControlFont()
{
    BFont font(be_plain_font);
    font.SetSize(kFontSize);
    return font;
}

} // namespace BPrivate::control_look

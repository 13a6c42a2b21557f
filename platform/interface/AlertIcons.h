// The four alert icons (info, idea, warning, stop), drawn as shapes with soft edges.
#pragma once

#include <Alert.h>
#include <Point.h>

class BView;

namespace BPrivate {

inline constexpr float kAlertIconSize = 32;

// Draws the icon of type with its left-top at leftTop; nothing for B_EMPTY_ALERT.
void DrawAlertIcon(BView* view, alert_type type, BPoint leftTop);

} // namespace BPrivate

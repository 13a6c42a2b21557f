// Constants of the interface kit: resizing modes, view flags, window looks, feels and flags.
#pragma once

#include <GraphicsDefs.h>
#include <InputDefs.h>
#include <SupportDefs.h>

// ---- Resizing modes ----
// Each edge of a view follows one edge of its parent (or the parent's centre) when the parent
// is resized. The mode holds four rules of four bits: the left edge's (bits 12-15), the top
// edge's (8-11), the right edge's (4-7) and the bottom edge's (0-3). Horizontal and vertical
// modes use disjoint bits, so B_FOLLOW_LEFT_RIGHT | B_FOLLOW_TOP combines as it reads.
namespace BPrivate {
enum : uint32
{
    kFollowTopRule = 1,
    kFollowLeftRule = 2,
    kFollowBottomRule = 3,
    kFollowRightRule = 4,
    kFollowCenterRule = 5,
};
constexpr uint32 FollowRule(uint32 left, uint32 top, uint32 right, uint32 bottom)
{
    return left << 12 | top << 8 | right << 4 | bottom;
}
} // namespace BPrivate

enum : uint32
{
    // Keeps its place and size relative to the parent's left-top.
    B_FOLLOW_NONE = 0,
    B_FOLLOW_LEFT =
        BPrivate::FollowRule(BPrivate::kFollowLeftRule, 0, BPrivate::kFollowLeftRule, 0),
    B_FOLLOW_RIGHT =
        BPrivate::FollowRule(BPrivate::kFollowRightRule, 0, BPrivate::kFollowRightRule, 0),
    B_FOLLOW_LEFT_RIGHT =
        BPrivate::FollowRule(BPrivate::kFollowLeftRule, 0, BPrivate::kFollowRightRule, 0),
    B_FOLLOW_H_CENTER =
        BPrivate::FollowRule(BPrivate::kFollowCenterRule, 0, BPrivate::kFollowCenterRule, 0),
    B_FOLLOW_TOP = BPrivate::FollowRule(0, BPrivate::kFollowTopRule, 0, BPrivate::kFollowTopRule),
    B_FOLLOW_BOTTOM =
        BPrivate::FollowRule(0, BPrivate::kFollowBottomRule, 0, BPrivate::kFollowBottomRule),
    B_FOLLOW_TOP_BOTTOM =
        BPrivate::FollowRule(0, BPrivate::kFollowTopRule, 0, BPrivate::kFollowBottomRule),
    B_FOLLOW_V_CENTER =
        BPrivate::FollowRule(0, BPrivate::kFollowCenterRule, 0, BPrivate::kFollowCenterRule),
    B_FOLLOW_ALL_SIDES = B_FOLLOW_LEFT_RIGHT | B_FOLLOW_TOP_BOTTOM,
    B_FOLLOW_ALL = B_FOLLOW_ALL_SIDES,
};

// ---- View flags ----
enum : uint32
{
    B_FULL_UPDATE_ON_RESIZE = 0x80000000,
    B_WILL_DRAW = 0x20000000,
    B_PULSE_NEEDED = 0x10000000,
    B_NAVIGABLE_JUMP = 0x08000000,
    // FrameResized and FrameMoved are called only for views with this flag.
    B_FRAME_EVENTS = 0x04000000,
    B_NAVIGABLE = 0x02000000,
    B_SUBPIXEL_PRECISE = 0x01000000,
    B_DRAW_ON_CHILDREN = 0x00800000,
};

// ---- View bitmap options (SetViewBitmap) ----
// Without a tiling option the bitmap is drawn once at the view's left-top.
enum : uint32
{
    B_TILE_BITMAP_X = 1,
    B_TILE_BITMAP_Y = 2,
    B_TILE_BITMAP = 3,
};

// ---- Mouse ----
// The transit argument of MouseMoved.
enum : uint32
{
    B_ENTERED_VIEW = 0,
    B_INSIDE_VIEW = 1,
    B_EXITED_VIEW = 2,
    B_OUTSIDE_VIEW = 3,
};

// ---- Colours of the user interface ----
enum color_which
{
    B_MENU_BACKGROUND_COLOR = 3,
    B_MENU_ITEM_TEXT_COLOR = 7,
};

// The colours the platform draws its own parts in, for views that sit among them.
rgb_color ui_color(color_which which);

// ---- Windows ----
enum window_look : uint32
{
    B_BORDERED_WINDOW_LOOK = 20,
    B_NO_BORDER_WINDOW_LOOK = 19,
    B_TITLED_WINDOW_LOOK = 1,
    B_DOCUMENT_WINDOW_LOOK = 11,
    B_MODAL_WINDOW_LOOK = 3,
    B_FLOATING_WINDOW_LOOK = 7,
};

enum window_feel : uint32
{
    B_NORMAL_WINDOW_FEEL = 0,
    B_MODAL_SUBSET_WINDOW_FEEL = 2,
    B_MODAL_APP_WINDOW_FEEL = 1,
    B_MODAL_ALL_WINDOW_FEEL = 3,
    B_FLOATING_SUBSET_WINDOW_FEEL = 5,
    B_FLOATING_APP_WINDOW_FEEL = 4,
    B_FLOATING_ALL_WINDOW_FEEL = 6,
};

// Shorthands for common look and feel pairs.
enum window_type : uint32
{
    B_UNTYPED_WINDOW = 0,
    B_TITLED_WINDOW = 1,
    B_MODAL_WINDOW = 3,
    B_DOCUMENT_WINDOW = 11,
    B_BORDERED_WINDOW = 20,
    B_FLOATING_WINDOW = 21,
};

enum : uint32
{
    B_NOT_MOVABLE = 0x00000001,
    B_NOT_CLOSABLE = 0x00000020,
    B_NOT_ZOOMABLE = 0x00000040,
    B_NOT_MINIMIZABLE = 0x00004000,
    B_NOT_H_RESIZABLE = 0x00000200,
    B_NOT_V_RESIZABLE = 0x00000400,
    B_NOT_RESIZABLE = 0x00000002,
    B_AVOID_FRONT = 0x00000080,
    B_AVOID_FOCUS = 0x00002000,
    B_WILL_ACCEPT_FIRST_CLICK = 0x00000010,
    B_OUTLINE_RESIZE = 0x00001000,
    B_NO_WORKSPACE_ACTIVATION = 0x00000100,
    B_NOT_ANCHORED_ON_ACTIVATE = 0x00020000,
    B_ASYNCHRONOUS_CONTROLS = 0x00080000,
    B_QUIT_ON_WINDOW_CLOSE = 0x00100000,
};
static_assert((B_NOT_RESIZABLE | B_ASYNCHRONOUS_CONTROLS) == 0x00080002);

enum : uint32
{
    B_CURRENT_WORKSPACE = 0,
    B_ALL_WORKSPACES = 0xffffffff,
};

// ---- Fonts ----
// Which parts of a font SetFont copies.
enum : uint32
{
    B_FONT_FAMILY_AND_STYLE = 0x00000001,
    B_FONT_SIZE = 0x00000002,
    B_FONT_SHEAR = 0x00000004,
    B_FONT_ROTATION = 0x00000008,
    B_FONT_SPACING = 0x00000010,
    B_FONT_ENCODING = 0x00000020,
    B_FONT_FACE = 0x00000040,
    B_FONT_FLAGS = 0x00000080,
    B_FONT_ALL = 0x000000ff,
};

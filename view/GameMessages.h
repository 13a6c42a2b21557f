// Message codes that the game's menus, tile views and window send each other.
#pragma once

#include <SupportDefs.h>

enum : uint32
{
    // A tile view that received a drop asks its window to move "from" onto "to".
    M_CHECK_DROP = FourCC("chdr"),

    // The menu commands are consecutive codes, in this order.
    M_NEW_GAME = FourCC("nwgm"),
    M_SMALL_TILES = FourCC("nwgn"),
    M_MEDIUM_TILES = FourCC("nwgo"),
    M_LARGE_TILES = FourCC("nwgp"),
    M_EXTRA_LARGE_TILES = FourCC("nwgq"),
    M_SET_BACKGROUND = FourCC("nwgr"),
    M_BEGINNER = FourCC("nwgs"),
    M_EASY = FourCC("nwgt"),
    M_MEDIUM = FourCC("nwgu"),
    M_HARD = FourCC("nwgv"),
    M_MASTER = FourCC("nwgw"),
    M_HOW_TO_PLAY = FourCC("nwgx"),
};

// The Play menu's commands.
enum : uint32
{
    M_UNDO = FourCC("undo"),
    M_REDO = FourCC("redo"),
    M_RESTART = FourCC("rstr"),
    M_HINT = FourCC("hint"),
    M_SOLVE = FourCC("solv"),
    M_PAUSE = FourCC("paus"),
    M_BEST_TIMES = FourCC("best"),
    M_MOVE_TILES_UP = FourCC("mvup"),
    M_MOVE_TILES_DOWN = FourCC("mvdn"),
    M_MOVE_TILES_LEFT = FourCC("mvlf"),
    M_MOVE_TILES_RIGHT = FourCC("mvrt"),
    M_STATISTICS = FourCC("stat"),
    M_PUZZLE_NUMBER = FourCC("pznm"),
    M_PLAY_PUZZLE_NUMBER = FourCC("pzpl"),
    // The puzzle number window asks for the deal of "size" (int8) and "number" (int32).
    M_DEAL_NUMBER = FourCC("pzdl"),
};

static_assert(M_NEW_GAME == 0x6E77676D && M_HOW_TO_PLAY == M_NEW_GAME + 11);
static_assert(M_SET_BACKGROUND == 0x6E776772 && M_CHECK_DROP == 0x63686472);

// What a drop on a tile view would do, asked by the view while a drag is over it, so that
// the rules stay with the board's owner.
#pragma once

class TileView;

enum class DropMark
{
    kNone,    // no frame: the tile's own cell, or nothing that could be dropped
    kTaken,   // a solid green frame: the drop would be carried out
    kRefused, // a dashed red frame: an occupied cell or an edge that does not match
};

class DropJudge
{
public:
    virtual ~DropJudge() = default;
    // source is what the drag message names; it is compared, never followed, until it is
    // known to be one of the board's live views.
    virtual DropMark Judge(const void* source, const TileView* target) const = 0;
};

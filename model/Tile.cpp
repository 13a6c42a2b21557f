// Tile content operations; the neighbour links are only ever written by the grid.
#include "Tile.h"

namespace {
// The marker of a cell without content; any number with the high bit set counts as one.
constexpr uint8 kEmpty = 255;
} // namespace

Tile::Tile()
    : left(kEmpty), top(kEmpty), right(kEmpty), bottom(kEmpty), id(0), leftNeighbor(nullptr),
      topNeighbor(nullptr), rightNeighbor(nullptr), bottomNeighbor(nullptr)
{
}

Tile::Tile(const uint8& left, const uint8& top, const uint8& right, const uint8& bottom)
    : left(left), top(top), right(right), bottom(bottom), id(0), leftNeighbor(nullptr),
      topNeighbor(nullptr), rightNeighbor(nullptr), bottomNeighbor(nullptr)
{
}

Tile::Tile(const Tile& other)
    : left(other.left), top(other.top), right(other.right), bottom(other.bottom), id(other.id),
      leftNeighbor(nullptr), topNeighbor(nullptr), rightNeighbor(nullptr), bottomNeighbor(nullptr)
{
}

Tile& Tile::operator=(const Tile& other)
{
    SetValues(other.left, other.top, other.right, other.bottom);
    id = other.id;
    return *this;
}

void Tile::SetValues(const uint8& left, const uint8& top, const uint8& right, const uint8& bottom)
{
    this->left = left;
    this->top = top;
    this->right = right;
    this->bottom = bottom;
}

void Tile::MakeEmpty()
{
    SetValues(kEmpty, kEmpty, kEmpty, kEmpty);
}

bool Tile::IsEmpty() const
{
    return ((left | top | right | bottom) & 0x80) != 0;
}

// The number of a deal with its size ("5-28061337"): shown, copied, typed back in.
#pragma once

#include <SupportDefs.h>

#include <string>

class Grid;

struct PuzzleNumber
{
    static constexpr uint8 kSmallest = 3;
    static constexpr uint8 kLargest = 7;

    uint8 size = 0;
    // A rand() value: 0 to 2147483647.
    int32 number = 0;

    // "5-28061337".
    std::string Text() const;
    // Reads "S-N" with S from 3 to 7 and N from 0 to 2147483647 in decimal digits; spaces
    // around it and a leading "Puzzle " (any case) are allowed. False, with *out untouched,
    // for anything else.
    static bool Parse(const std::string& text, PuzzleNumber* out);

    bool operator==(const PuzzleNumber&) const = default;
};

// The deal of a number: seeds rand() with it and generates the grid, which must be new and of
// the number's size. The generator goes on from there, so the next number drawn follows.
void GenerateNumberedPuzzle(Grid* puzzle, int32 number);

// Turning one 31-bit rand() value into a digit or a list position, as the puzzle generator draws
// them.
#pragma once

#include <SupportDefs.h>

#include <cstdlib>

// The formulas divide by 2^31; a smaller generator range would make every digit 0.
static_assert(RAND_MAX == 2147483647, "the puzzle generator needs 31-bit rand() values");

// Double precision matters: in float the largest values give a quotient of exactly 1.0,
// and so the out-of-range results 10 and count.
inline uint8 DigitFromRandom(int32 value)
{
    return uint8(value / 2147483648.0 * 10);
}

// A position from 0 to count - 1.
inline uint32 PositionFromRandom(int32 value, uint32 count)
{
    return uint32(value / 2147483648.0 * count);
}

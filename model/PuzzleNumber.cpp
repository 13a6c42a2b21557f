// Puzzle numbers: their text form, and the deal a number stands for.
#include "PuzzleNumber.h"

#include "Grid.h"

#include <cctype>
#include <cstdlib>

std::string PuzzleNumber::Text() const
{
    return std::to_string(int(size)) + "-" + std::to_string(number);
}

bool PuzzleNumber::Parse(const std::string& text, PuzzleNumber* out)
{
    size_t begin = text.find_first_not_of(" \t");
    size_t end = text.find_last_not_of(" \t");
    if (begin == std::string::npos)
        return false;
    std::string body = text.substr(begin, end - begin + 1);
    const std::string prefix = "puzzle ";
    // A trimmed body longer than the prefix ends in a non-blank character, so the search for the
    // first non-space after the prefix finds one and substr gets a valid position.
    if (body.size() > prefix.size()) {
        bool hasPrefix = true;
        for (size_t i = 0; i < prefix.size(); i++)
            hasPrefix = hasPrefix && std::tolower(uint8(body[i])) == prefix[i];
        if (hasPrefix)
            body = body.substr(body.find_first_not_of(' ', prefix.size()));
    }
    // One size digit, a dash, then at most ten digits.
    if (body.size() < 3 || body[1] != '-' || body.size() > 12)
        return false;
    if (body[0] < '0' + kSmallest || body[0] > '0' + kLargest)
        return false;
    // Ten digits can reach 9999999999, too much for int32, so the sum is kept in 64 bits and
    // checked against the limit after the loop.
    int64 number = 0;
    for (size_t i = 2; i < body.size(); i++) {
        if (body[i] < '0' || body[i] > '9')
            return false;
        number = number * 10 + (body[i] - '0');
    }
    if (number > 2147483647)
        return false;
    // Written only once every check has passed, which keeps *out untouched on failure.
    out->size = uint8(body[0] - '0');
    out->number = int32(number);
    return true;
}

void GenerateNumberedPuzzle(Grid* puzzle, int32 number)
{
    // A rand() call between seeding and generating would change the number's deal.
    srand(uint32(number));
    puzzle->GeneratePuzzle();
}

// The head shift of an instruction and its letter.
#pragma once

#include <cstdint>
#include <optional>

namespace orrinvale {

enum TShiftDirection : std::uint8_t { sdLeft = 0, sdRight = 1, sdNone = 2 };

// 'L', 'R' or 'N'; a space for any other ordinal.
constexpr char ShiftToChar(int ordinal) {
    switch (ordinal) {
        case sdLeft: return 'L';
        case sdRight: return 'R';
        case sdNone: return 'N';
        default: return ' ';
    }
}

// The shift of a letter in either case, if it is one.
constexpr std::optional<TShiftDirection> ShiftFromLetter(char letter) {
    switch (letter) {
        case 'L': case 'l': return sdLeft;
        case 'R': case 'r': return sdRight;
        case 'N': case 'n': return sdNone;
        default: return std::nullopt;
    }
}

}  // namespace orrinvale

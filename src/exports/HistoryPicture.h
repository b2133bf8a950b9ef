// The space-time picture of a run: a row of pixels for each row of the tape history, a column for
// each place on the tape (or for evenly spaced places, when the tape is wider than the picture may
// be), a colour for each symbol with the blank as white, and the head's cell in red.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/TapeHistory.h"

namespace orrinvale {

struct HistoryPicture {
    int Width = 0;
    int Height = 0;
    std::vector<std::uint32_t> Pixels;  // 0xRRGGBB, row after row
    std::vector<int> HeadColumns;       // the head's column in each row
    std::string Caption;                // what a row and a column stand for
};

// symbols: the table's column symbols, whose order picks their colours.
HistoryPicture RenderHistory(const TapeHistory& history, std::string_view symbols, char blank);

inline constexpr std::uint32_t kHeadColour = 0xd62728;

// A PNG file of the picture, the caption as its description; empty if encoding failed.
std::string HistoryPng(const HistoryPicture& picture);
// An SVG file: the caption above the picture, drawn a few pixels to a cell.
std::string HistorySvg(const HistoryPicture& picture);

}  // namespace orrinvale

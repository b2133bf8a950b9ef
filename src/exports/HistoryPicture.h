// The space-time picture of a run: a row of pixels for each row of the tape history, a column for
// each place on the tape (or for evenly spaced places, when the tape is wider than the picture may
// be), a colour for each symbol with the blank as white, and the head's cell outlined in red.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/TapeHistory.h"

namespace orrinvale {

struct HistoryPicture {
    struct Key {
        char Symbol = 0;
        std::uint32_t Colour = 0;
        friend bool operator==(const Key&, const Key&) = default;
    };
    int Width = 0;
    int Height = 0;
    std::vector<std::uint32_t> Pixels;  // 0xRRGGBB, row after row, the symbols' colours only
    std::vector<int> HeadColumns;       // the head's column in each row
    std::string Title;                  // the machine's name
    std::string Caption;                // what a row and a column stand for
    std::vector<Key> Legend;            // each symbol's colour, in the table's order, the blank's white too
};

// symbols: the table's column symbols, whose order picks their colours; title: the machine's name.
HistoryPicture RenderHistory(const TapeHistory& history, std::string_view symbols, char blank,
                             std::string title);

// "1 black, + blue, _ white, the head red": the legend in words.
std::string LegendText(const HistoryPicture& picture);
// How many pixels a side a cell takes in an export: small pictures are drawn larger, so that a cell
// can be seen; large ones a pixel a cell.
int ExportScale(const HistoryPicture& picture);
// The pixel (x, y) of the picture drawn scale pixels a cell: the head's cell keeps its symbol's colour
// inside a red frame, or is red where a cell is too small for a frame.
std::uint32_t ScaledPixel(const HistoryPicture& picture, int scale, int x, int y);
// The width of the head's frame in a cell of that many pixels a side; 0 where the cell is too small.
double HeadFrame(double cell);

inline constexpr std::uint32_t kHeadColour = 0xd62728;
inline constexpr std::uint32_t kBlankColour = 0xffffff;

}  // namespace orrinvale

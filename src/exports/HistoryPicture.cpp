#include "exports/HistoryPicture.h"

#include <algorithm>
#include <array>

namespace orrinvale {

namespace {

// Colours that stay apart from each other, from the white of the blank and from the head's red, with
// the names a legend in words gives them.
struct Named {
    std::uint32_t Colour;
    std::string_view Name;
};
constexpr std::array<Named, 10> kPalette = {{{0x000000, "black"},
                                             {0x1f77b4, "blue"},
                                             {0x2ca02c, "green"},
                                             {0xff7f0e, "orange"},
                                             {0x9467bd, "purple"},
                                             {0x8c564b, "brown"},
                                             {0xe377c2, "pink"},
                                             {0x7f7f7f, "grey"},
                                             {0xbcbd22, "olive"},
                                             {0x17becf, "cyan"}}};

std::string_view ColourName(std::uint32_t colour) {
    if (colour == kBlankColour) return "white";
    for (const Named& named : kPalette)
        if (named.Colour == colour) return named.Name;
    return "";
}

std::string Thousands(std::uint64_t n) {
    std::string digits = std::to_string(n);
    for (int i = static_cast<int>(digits.size()) - 3; i > 0; i -= 3) digits.insert(static_cast<std::size_t>(i), ",");
    return digits;
}

}  // namespace

HistoryPicture RenderHistory(const TapeHistory& history, std::string_view symbols, char blank,
                             std::string title) {
    HistoryPicture picture;
    picture.Title = std::move(title);
    const auto& rows = history.Rows();
    if (rows.empty()) return picture;
    const std::int64_t left = history.Leftmost();
    const auto places = static_cast<std::uint64_t>(history.Rightmost() - left + 1);
    const std::uint64_t perColumn = (places + history.MaxColumns() - 1) / history.MaxColumns();
    picture.Width = static_cast<int>((places + perColumn - 1) / perColumn);
    picture.Height = static_cast<int>(rows.size());
    picture.Pixels.assign(static_cast<std::size_t>(picture.Width) * rows.size(), kBlankColour);

    // Symbols past the palette share its first colour.
    std::array<std::uint32_t, 256> colour{};
    colour.fill(kPalette[0].Colour);
    std::size_t used = 0;
    for (const char symbol : symbols)
        if (symbol != blank && colour[static_cast<unsigned char>(symbol)] == kPalette[0].Colour &&
            used < kPalette.size())
            colour[static_cast<unsigned char>(symbol)] = kPalette[used++].Colour;
    colour[static_cast<unsigned char>(blank)] = kBlankColour;
    for (const char symbol : symbols) picture.Legend.push_back({symbol, colour[static_cast<unsigned char>(symbol)]});

    for (std::size_t r = 0; r < rows.size(); ++r) {
        const TapeHistory::Row& row = rows[r];
        std::uint32_t* line = &picture.Pixels[r * static_cast<std::size_t>(picture.Width)];
        for (int x = 0; x < picture.Width; ++x) {
            const std::int64_t place = left + static_cast<std::int64_t>(static_cast<std::uint64_t>(x) * perColumn);
            if (place < row.Start) continue;
            const auto cell = static_cast<std::uint64_t>(place - row.Start) / row.CellStride;
            if (cell < row.Cells.size()) line[x] = colour[static_cast<unsigned char>(row.Cells[cell])];
        }
        picture.HeadColumns.push_back(static_cast<int>(static_cast<std::uint64_t>(row.Head - left) / perColumn));
    }

    picture.Caption = "Steps " + Thousands(rows.front().Steps) + " to " + Thousands(rows.back().Steps) + ", " +
                      (history.Spacing() == 1 ? std::string("a row for every step")
                                              : "a row every " + Thousands(history.Spacing()) + " steps") +
                      "; cells " + std::to_string(left) + " to " + std::to_string(history.Rightmost()) +
                      (perColumn == 1 ? std::string() : ", a column every " + Thousands(perColumn) + " cells");
    return picture;
}

std::string LegendText(const HistoryPicture& picture) {
    std::string text;
    for (const HistoryPicture::Key& key : picture.Legend)
        text += std::string(1, key.Symbol) + " " + std::string(ColourName(key.Colour)) + ", ";
    return text + "the head red";
}

int ExportScale(const HistoryPicture& picture) {
    constexpr int kTarget = 600;  // pixels a side that a small picture is enlarged to, at most
    constexpr int kLargest = 12;  // pixels a side of a cell, at most
    return std::clamp(kTarget / std::max({picture.Width, picture.Height, 1}), 1, kLargest);
}

double HeadFrame(double cell) { return cell < 3 ? 0 : std::max(1.0, cell / 4); }

std::uint32_t ScaledPixel(const HistoryPicture& picture, int scale, int x, int y) {
    const int column = x / scale;
    const int row = y / scale;
    const std::uint32_t symbol = picture.Pixels[static_cast<std::size_t>(row) * picture.Width + column];
    if (picture.HeadColumns[static_cast<std::size_t>(row)] != column) return symbol;
    const auto frame = static_cast<int>(HeadFrame(scale));
    if (frame == 0) return kHeadColour;
    const int dx = x % scale;
    const int dy = y % scale;
    const bool onFrame = dx < frame || dy < frame || dx >= scale - frame || dy >= scale - frame;
    return onFrame ? kHeadColour : symbol;
}

}  // namespace orrinvale

#include "exports/HistoryPicture.h"

#include <png.h>

#include <algorithm>
#include <array>

#include "exports/TableExport.h"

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
constexpr std::uint32_t kBlankColour = 0xffffff;

std::string_view ColourName(std::uint32_t colour) {
    if (colour == kBlankColour) return "white";
    for (const Named& named : kPalette)
        if (named.Colour == colour) return named.Name;
    return "";
}

// Past this many cells an SVG of shapes grows larger than its PNG by far.
constexpr std::uint64_t kMaxShapeCells = 250'000;

std::string Hex(std::uint32_t colour) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string text = "#";
    for (int shift = 20; shift >= 0; shift -= 4) text += kDigits[colour >> shift & 15];
    return text;
}

std::string Thousands(std::uint64_t n) {
    std::string digits = std::to_string(n);
    for (int i = static_cast<int>(digits.size()) - 3; i > 0; i -= 3) digits.insert(static_cast<std::size_t>(i), ",");
    return digits;
}

std::string Base64(std::string_view bytes) {
    static constexpr char kDigits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        const auto byte = [&](std::size_t k) { return k < bytes.size() ? static_cast<unsigned char>(bytes[k]) : 0u; };
        const std::uint32_t n = byte(i) << 16 | byte(i + 1) << 8 | byte(i + 2);
        out += kDigits[n >> 18 & 63];
        out += kDigits[n >> 12 & 63];
        out += i + 1 < bytes.size() ? kDigits[n >> 6 & 63] : '=';
        out += i + 2 < bytes.size() ? kDigits[n & 63] : '=';
    }
    return out;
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
        const auto head = static_cast<int>(static_cast<std::uint64_t>(row.Head - left) / perColumn);
        line[head] = kHeadColour;
        picture.HeadColumns.push_back(head);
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

std::string HistoryPng(const HistoryPicture& picture) {
    std::string out;
    if (picture.Width <= 0 || picture.Height <= 0) return out;
    const int scale = ExportScale(picture);
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png == nullptr ? nullptr : png_create_info_struct(png);
    if (info == nullptr) {
        png_destroy_write_struct(&png, nullptr);
        return {};
    }
    std::vector<png_byte> line(static_cast<std::size_t>(picture.Width) * scale * 3);
    if (setjmp(png_jmpbuf(png)) != 0) {
        png_destroy_write_struct(&png, &info);
        return {};
    }
    png_set_write_fn(
        png, &out,
        [](png_structp p, png_bytep data, png_size_t size) {
            static_cast<std::string*>(png_get_io_ptr(p))->append(reinterpret_cast<const char*>(data), size);
        },
        nullptr);
    png_set_IHDR(png, info, static_cast<png_uint_32>(picture.Width * scale),
                 static_cast<png_uint_32>(picture.Height * scale), 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    const std::string description = picture.Caption + ". Colours: " + LegendText(picture) + ".";
    png_text texts[2]{};
    const std::pair<const char*, const std::string*> fields[] = {{"Title", &picture.Title},
                                                                 {"Description", &description}};
    for (int i = 0; i < 2; ++i) {
        texts[i].compression = PNG_TEXT_COMPRESSION_NONE;
        texts[i].key = const_cast<char*>(fields[i].first);
        texts[i].text = const_cast<char*>(fields[i].second->c_str());
    }
    png_set_text(png, info, texts, 2);
    png_write_info(png, info);
    for (int y = 0; y < picture.Height; ++y) {
        for (int x = 0; x < picture.Width * scale; ++x) {
            const std::uint32_t p = picture.Pixels[static_cast<std::size_t>(y) * picture.Width + x / scale];
            line[3 * x] = static_cast<png_byte>(p >> 16);
            line[3 * x + 1] = static_cast<png_byte>(p >> 8);
            line[3 * x + 2] = static_cast<png_byte>(p);
        }
        for (int copy = 0; copy < scale; ++copy) png_write_row(png, line.data());
    }
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return out;
}

std::string HistorySvg(const HistoryPicture& picture) {
    const int scale = ExportScale(picture);
    const int width = picture.Width * scale;
    const int height = picture.Height * scale;
    constexpr int kLine = 16;  // a line of text
    constexpr int kTop = 3 * kLine + 8;  // title, caption and legend above the picture
    constexpr int kKey = 80;   // the legend's room for a symbol
    const int legendWidth = static_cast<int>(picture.Legend.size() + 1) * kKey;
    constexpr int kCharacter = 7;  // wide enough for a character of the 12-pixel font
    const int textWidth = static_cast<int>(std::max(picture.Title.size(), picture.Caption.size())) * kCharacter + 4;
    std::string svg = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\" "
                      "xmlns:xlink=\"http://www.w3.org/1999/xlink\" width=\"" +
                      std::to_string(std::max({width, legendWidth, textWidth})) + "\" height=\"" +
                      std::to_string(height + kTop) + "\" font-family=\"Helvetica, Arial, sans-serif\" " +
                      "font-size=\"12\">\n<title>" + XmlText(picture.Title) + "</title>\n" +
                      "<rect width=\"100%\" height=\"100%\" fill=\"white\"/>\n<text x=\"2\" y=\"14\" " +
                      "font-weight=\"bold\">" + XmlText(picture.Title) + "</text>\n<text x=\"2\" y=\"30\">" +
                      XmlText(picture.Caption) + "</text>\n";
    // The legend: a square of each colour, outlined (the blank's is white), and its symbol.
    int x = 2;
    const auto key = [&](std::uint32_t colour, const std::string& label) {
        svg += "<rect x=\"" + std::to_string(x) + "\" y=\"36\" width=\"12\" height=\"12\" fill=\"" + Hex(colour) +
               "\" stroke=\"#808080\"/><text x=\"" + std::to_string(x + 16) + "\" y=\"46\">" + XmlText(label) +
               "</text>\n";
        x += kKey;
    };
    for (const HistoryPicture::Key& entry : picture.Legend) key(entry.Colour, std::string(1, entry.Symbol));
    key(kHeadColour, "head");

    if (static_cast<std::uint64_t>(picture.Width) * static_cast<std::uint64_t>(picture.Height) > kMaxShapeCells) {
        return svg + "<image x=\"0\" y=\"" + std::to_string(kTop) + "\" width=\"" + std::to_string(width) +
               "\" height=\"" + std::to_string(height) +
               "\" style=\"image-rendering:pixelated\" preserveAspectRatio=\"none\" xlink:href=\"data:image/png;base64," +
               Base64(HistoryPng(picture)) + "\"/>\n</svg>\n";
    }
    // A rectangle for each run of one colour in a row; the blank's white is the background.
    svg += "<g transform=\"translate(0 " + std::to_string(kTop) + ") scale(" + std::to_string(scale) +
           ")\" shape-rendering=\"crispEdges\">\n";
    for (int y = 0; y < picture.Height; ++y) {
        const std::uint32_t* row = &picture.Pixels[static_cast<std::size_t>(y) * picture.Width];
        for (int start = 0; start < picture.Width;) {
            int end = start + 1;
            while (end < picture.Width && row[end] == row[start]) ++end;
            if (row[start] != kBlankColour)
                svg += "<rect x=\"" + std::to_string(start) + "\" y=\"" + std::to_string(y) + "\" width=\"" +
                       std::to_string(end - start) + "\" height=\"1\" fill=\"" + Hex(row[start]) + "\"/>\n";
            start = end;
        }
    }
    return svg + "</g>\n</svg>\n";
}

}  // namespace orrinvale

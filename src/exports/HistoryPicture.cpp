#include "exports/HistoryPicture.h"

#include <png.h>

#include <algorithm>
#include <array>

#include "exports/TableExport.h"

namespace orrinvale {

namespace {

// Colours that stay apart from each other, from the white of the blank and from the head's red.
constexpr std::array<std::uint32_t, 10> kPalette = {0x000000, 0x1f77b4, 0x2ca02c, 0xff7f0e, 0x9467bd,
                                                    0x8c564b, 0xe377c2, 0x7f7f7f, 0xbcbd22, 0x17becf};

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

HistoryPicture RenderHistory(const TapeHistory& history, std::string_view symbols, char blank) {
    HistoryPicture picture;
    const auto& rows = history.Rows();
    if (rows.empty()) return picture;
    const std::int64_t left = history.Leftmost();
    const auto places = static_cast<std::uint64_t>(history.Rightmost() - left + 1);
    const std::uint64_t perColumn = (places + history.MaxColumns() - 1) / history.MaxColumns();
    picture.Width = static_cast<int>((places + perColumn - 1) / perColumn);
    picture.Height = static_cast<int>(rows.size());
    picture.Pixels.assign(static_cast<std::size_t>(picture.Width) * rows.size(), 0xffffff);

    std::array<std::uint32_t, 256> colour{};
    colour.fill(kPalette[0]);
    std::size_t used = 0;
    for (const char symbol : symbols)
        if (symbol != blank && colour[static_cast<unsigned char>(symbol)] == kPalette[0] && used < kPalette.size())
            colour[static_cast<unsigned char>(symbol)] = kPalette[used++];
    colour[static_cast<unsigned char>(blank)] = 0xffffff;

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

std::string HistoryPng(const HistoryPicture& picture) {
    std::string out;
    if (picture.Width <= 0 || picture.Height <= 0) return out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png == nullptr ? nullptr : png_create_info_struct(png);
    if (info == nullptr) {
        png_destroy_write_struct(&png, nullptr);
        return {};
    }
    std::vector<png_byte> line(static_cast<std::size_t>(picture.Width) * 3);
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
    png_set_IHDR(png, info, static_cast<png_uint_32>(picture.Width), static_cast<png_uint_32>(picture.Height), 8,
                 PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_text text{};
    text.compression = PNG_TEXT_COMPRESSION_NONE;
    text.key = const_cast<char*>("Description");
    text.text = const_cast<char*>(picture.Caption.c_str());
    png_set_text(png, info, &text, 1);
    png_write_info(png, info);
    for (int y = 0; y < picture.Height; ++y) {
        for (int x = 0; x < picture.Width; ++x) {
            const std::uint32_t p = picture.Pixels[static_cast<std::size_t>(y) * picture.Width + x];
            line[3 * x] = static_cast<png_byte>(p >> 16);
            line[3 * x + 1] = static_cast<png_byte>(p >> 8);
            line[3 * x + 2] = static_cast<png_byte>(p);
        }
        png_write_row(png, line.data());
    }
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return out;
}

std::string HistorySvg(const HistoryPicture& picture) {
    // Small pictures are drawn larger, so that a cell can be seen.
    const int scale = std::clamp(600 / std::max(picture.Width, 1), 1, 12);
    const int width = std::max(picture.Width * scale, 300);
    const int height = picture.Height * scale;
    constexpr int kCaption = 20;
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\" "
           "xmlns:xlink=\"http://www.w3.org/1999/xlink\" width=\"" +
           std::to_string(width) + "\" height=\"" + std::to_string(height + kCaption) + "\">\n" +
           "<rect width=\"100%\" height=\"100%\" fill=\"white\"/>\n<text x=\"2\" y=\"14\" font-size=\"12\" "
           "font-family=\"Helvetica, Arial, sans-serif\">" +
           XmlText(picture.Caption) + "</text>\n<image x=\"0\" y=\"" + std::to_string(kCaption) + "\" width=\"" +
           std::to_string(picture.Width * scale) + "\" height=\"" + std::to_string(height) +
           "\" style=\"image-rendering:pixelated\" preserveAspectRatio=\"none\" xlink:href=\"data:image/png;base64," +
           Base64(HistoryPng(picture)) + "\"/>\n</svg>\n";
}

}  // namespace orrinvale

#include "exports/HistoryFiles.h"

#include <png.h>

#include <algorithm>

#include "exports/TableExport.h"

namespace orrinvale {

namespace {

// Past this many cells an SVG of shapes grows larger than its PNG by far.
constexpr std::uint64_t kMaxShapeCells = 250'000;

std::string Hex(std::uint32_t colour) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string text = "#";
    for (int shift = 20; shift >= 0; shift -= 4) text += kDigits[colour >> shift & 15];
    return text;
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
    for (int y = 0; y < picture.Height * scale; ++y) {
        for (int x = 0; x < picture.Width * scale; ++x) {
            const std::uint32_t p = ScaledPixel(picture, scale, x, y);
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
    // The head's frame over its cell, so that the symbol under it shows; a cell too small for one is red.
    const double frame = HeadFrame(scale) / scale;
    const std::string paint = frame == 0 ? "fill=\"" + Hex(kHeadColour) + "\""
                                         : "fill=\"none\" stroke=\"" + Hex(kHeadColour) + "\" stroke-width=\"" +
                                               std::to_string(frame) + "\"";
    for (int y = 0; y < picture.Height; ++y)
        svg += "<rect x=\"" + std::to_string(picture.HeadColumns[static_cast<std::size_t>(y)] + frame / 2) +
               "\" y=\"" + std::to_string(y + frame / 2) + "\" width=\"" + std::to_string(1 - frame) +
               "\" height=\"" + std::to_string(1 - frame) + "\" " + paint + "/>\n";
    return svg + "</g>\n</svg>\n";
}

}  // namespace orrinvale

#include "shell/IniFile.h"

#include <algorithm>
#include <cctype>

#include "documents/FileIO.h"

namespace orrinvale {

namespace {

std::string_view Trim(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
    return text;
}

bool EqualIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

// The section a line opens, if it opens one.
std::optional<std::string_view> SectionOf(std::string_view line) {
    line = Trim(line);
    if (line.size() < 2 || line.front() != '[' || line.back() != ']') return std::nullopt;
    return Trim(line.substr(1, line.size() - 2));
}

// The key of a "key=value" line, if it is one.
std::optional<std::string_view> KeyOf(std::string_view line) {
    const std::size_t equals = line.find('=');
    if (equals == std::string_view::npos || Trim(line).starts_with(';')) return std::nullopt;
    return Trim(line.substr(0, equals));
}

}  // namespace

IniFile IniFile::Load(const std::string& path) {
    IniFile file;
    const auto bytes = ReadFileBytes(path);
    if (!bytes) return file;
    std::string_view rest = bytes.Value();
    while (!rest.empty()) {
        const std::size_t end = rest.find('\n');
        std::string_view line = rest.substr(0, end);
        if (line.ends_with('\r')) line.remove_suffix(1);
        file.lines_.emplace_back(line);
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    }
    return file;
}

std::optional<std::string> IniFile::Value(std::string_view section, std::string_view key) const {
    bool inSection = false;
    for (const std::string& line : lines_) {
        if (const auto opened = SectionOf(line)) {
            inSection = EqualIgnoringCase(*opened, section);
        } else if (inSection) {
            if (const auto found = KeyOf(line); found && EqualIgnoringCase(*found, key))
                return std::string(Trim(std::string_view(line).substr(line.find('=') + 1)));
        }
    }
    return std::nullopt;
}

void IniFile::Set(std::string_view section, std::string_view key, std::string_view value) {
    const std::string entry = std::string(key) + "=" + std::string(value);
    bool inSection = false;
    std::optional<std::size_t> sectionEnd;
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        if (const auto opened = SectionOf(lines_[i])) {
            inSection = EqualIgnoringCase(*opened, section);
            if (inSection) sectionEnd = i + 1;
            continue;
        }
        if (!inSection) continue;
        if (const auto found = KeyOf(lines_[i]); found && EqualIgnoringCase(*found, key)) {
            lines_[i] = entry;
            return;
        }
        if (!Trim(lines_[i]).empty()) sectionEnd = i + 1;
    }
    if (!sectionEnd) {
        lines_.push_back("[" + std::string(section) + "]");
        sectionEnd = lines_.size();
    }
    lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(*sectionEnd), entry);
}

bool IniFile::Save(const std::string& path) const {
    std::string text;
    for (const std::string& line : lines_) text += line + "\r\n";
    return WriteFileAtomically(path, text);
}

}  // namespace orrinvale

// An INI file read and updated key by key, keeping the rest of the file as it was.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orrinvale {

class IniFile final {
public:
    // The file's lines; a missing or unreadable file reads as empty.
    static IniFile Load(const std::string& path);

    std::optional<std::string> Value(std::string_view section, std::string_view key) const;
    // Replaces the key's value where it stands, or appends the key to its section (the section to the file).
    void Set(std::string_view section, std::string_view key, std::string_view value);
    // False when the file cannot be written; the old file then stays as it was.
    bool Save(const std::string& path) const;

private:
    std::vector<std::string> lines_;
};

}  // namespace orrinvale

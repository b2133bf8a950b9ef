// The program, algorithm and tape files last opened or saved, newest first.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "documents/DocumentKind.h"

namespace orrinvale {

struct RecentFile {
    DocumentKind Kind = DocumentKind::Program;
    std::string Path;
    friend bool operator==(const RecentFile&, const RecentFile&) = default;
};

class RecentFiles final {
public:
    static constexpr std::size_t kMaxFiles = 8;

    // Puts the file first; an entry of the same path goes, and the oldest beyond kMaxFiles.
    void Add(const RecentFile& file);
    void Remove(const std::string& path);
    // As the settings file held them: the first kMaxFiles, without empty paths or repeats.
    void Set(const std::vector<RecentFile>& files);
    const std::vector<RecentFile>& Files() const { return files_; }

private:
    std::vector<RecentFile> files_;
};

}  // namespace orrinvale

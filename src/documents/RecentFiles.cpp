#include "documents/RecentFiles.h"

#include <algorithm>

namespace orrinvale {

void RecentFiles::Add(const RecentFile& file) {
    Remove(file.Path);
    files_.insert(files_.begin(), file);
    if (files_.size() > kMaxFiles) files_.resize(kMaxFiles);
}

void RecentFiles::Remove(const std::string& path) {
    std::erase_if(files_, [&path](const RecentFile& f) { return f.Path == path; });
}

void RecentFiles::Set(const std::vector<RecentFile>& files) {
    files_.clear();
    for (const RecentFile& file : files) {
        const bool repeated = std::any_of(files_.begin(), files_.end(),
                                          [&file](const RecentFile& f) { return f.Path == file.Path; });
        if (!file.Path.empty() && !repeated && files_.size() < kMaxFiles) files_.push_back(file);
    }
}

}  // namespace orrinvale

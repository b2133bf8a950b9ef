// The reader fixtures: every file named valid-* must be read, every invalid-* refused as malformed.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "documents/ReadResult.h"

namespace orrinvale::test {

struct FixtureFile {
    std::string path;
    std::string name;
    bool valid;
};

inline std::vector<FixtureFile> FixtureFiles(const std::string& folder) {
    std::vector<FixtureFile> files;
    for (const auto& entry : std::filesystem::directory_iterator(std::string(ORRINVALE_TEST_DATA) + "/" + folder)) {
        const std::string name = entry.path().stem().string();
        files.push_back({entry.path().string(), name, name.starts_with("valid-")});
    }
    return files;
}

// Runs reader over the folder's fixtures; returns how many there were.
template <class Reader>
std::size_t ExpectFixturesReadOrRefused(const std::string& folder, Reader reader) {
    const auto files = FixtureFiles(folder);
    for (const auto& file : files) {
        const auto result = reader(file.path);
        EXPECT_EQ(result.Ok(), file.valid) << file.name;
        if (!file.valid && !result.Ok()) {
            EXPECT_EQ(result.Failure(), ReadFailure::InvalidFormat) << file.name;
        }
    }
    return files.size();
}

}  // namespace orrinvale::test

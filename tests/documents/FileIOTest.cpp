#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <filesystem>
#include <thread>

#include "documents/FileIO.h"
#include "support/TempDir.h"

namespace orrinvale {
namespace {

namespace fs = std::filesystem;

std::size_t EntryCount(const fs::path& folder) {
    return static_cast<std::size_t>(std::distance(fs::directory_iterator(folder), fs::directory_iterator()));
}

TEST(ReadFileBytes, ReadsRegularFilesAndRefusesEverythingElse) {
    test::TempDir dir;
    const std::string file = dir.Write("f.txt", "a\r\nb");
    ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);
    fs::create_directory(dir.Path() / "folder.alg");

    ASSERT_TRUE(ReadFileBytes(file).Ok());
    EXPECT_EQ(ReadFileBytes(file).Value(), "a\r\nb");
    for (const std::string& other : {dir / "missing", dir / "fifo", dir / "folder.alg", std::string("/dev/zero")}) {
        const auto result = ReadFileBytes(other);
        ASSERT_FALSE(result.Ok()) << other;
        EXPECT_EQ(result.Failure(), ReadFailure::CannotRead) << other;
    }
    EXPECT_FALSE(ReadFileBytes(file, 3).Ok());  // larger than the reader takes
    EXPECT_TRUE(ReadFileBytes(file, 4).Ok());
}

TEST(WriteFileAtomically, ReplacesTheFileKeepingItsPermissions) {
    test::TempDir dir;
    const std::string file = dir.Write("f.alg", "old");
    ::chmod(file.c_str(), 0640);
    ASSERT_TRUE(WriteFileAtomically(file, "new"));
    EXPECT_EQ(test::ReadAll(file), "new");
    struct stat info {};
    ::stat(file.c_str(), &info);
    EXPECT_EQ(info.st_mode & 0777, 0640u);
    EXPECT_EQ(EntryCount(dir.Path()), 1u);
}

TEST(WriteFileAtomically, AFailedWriteLeavesTheOldFileAndNoTemporaryFile) {
    test::TempDir dir;
    const std::string file = dir.Write("f.tap", "the old content");
    fs::create_directory(dir.Path() / "folder.tap");

    EXPECT_FALSE(WriteFileAtomically(dir / "folder.tap", "x"));
    EXPECT_TRUE(fs::is_directory(dir.Path() / "folder.tap"));
    EXPECT_FALSE(WriteFileAtomically(dir / "no/such/folder/f.tap", "x"));

    // A write that fails halfway: the disk "fills up" after 4 bytes, in a child process.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{4, 4};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        ::_exit(WriteFileAtomically(file, "a much longer new content") ? 1 : 0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the write reported success";

    EXPECT_EQ(test::ReadAll(file), "the old content");
    EXPECT_EQ(EntryCount(dir.Path()), 2u);  // the file and the folder: no temporary file remains
}

TEST(WriteFileAtomically, FollowsLinksWritesPipesAsTheyAreAndRefusesReadOnlyFiles) {
    test::TempDir dir;
    // A link: the file it leads to is replaced, keeping its mode, and the link stays.
    const std::string target = dir.Write("target.log", "old");
    ::chmod(target.c_str(), 0640);
    fs::create_symlink("target.log", dir.Path() / "link.log");
    ASSERT_TRUE(WriteFileAtomically(dir / "link.log", "new"));
    EXPECT_TRUE(fs::is_symlink(dir.Path() / "link.log"));
    EXPECT_EQ(test::ReadAll(target), "new");
    EXPECT_EQ(fs::status(target).permissions(), fs::perms(0640));
    // A link to nothing yet: the file it names is made.
    fs::create_symlink("made.log", dir.Path() / "dangling.log");
    ASSERT_TRUE(WriteFileAtomically(dir / "dangling.log", "made"));
    EXPECT_TRUE(fs::is_symlink(dir.Path() / "dangling.log"));
    EXPECT_EQ(test::ReadAll(dir / "made.log"), "made");

    // A named pipe and an open descriptor are written as they are: nothing replaces them.
    ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);
    std::string fromFifo;
    std::thread reader([&] { fromFifo = test::ReadAll(dir / "fifo"); });
    EXPECT_TRUE(WriteFileAtomically(dir / "fifo", "through the fifo"));
    reader.join();
    EXPECT_EQ(fromFifo, "through the fifo");
    EXPECT_TRUE(fs::is_fifo(dir.Path() / "fifo"));
    int ends[2];
    ASSERT_EQ(::pipe(ends), 0);
    EXPECT_TRUE(WriteFileAtomically("/proc/self/fd/" + std::to_string(ends[1]), "through the pipe"));
    ::close(ends[1]);
    char read[32] = {};
    EXPECT_EQ(::read(ends[0], read, sizeof read), 16);
    EXPECT_EQ(std::string(read), "through the pipe");
    ::close(ends[0]);

    // A file nobody may write is refused, and a loop of links is named as such.
    const std::string readOnly = dir.Write("read-only.alg", "kept");
    ::chmod(readOnly.c_str(), 0444);
    int error = 0;
    EXPECT_FALSE(WriteFileAtomically(readOnly, "lost", &error));
    EXPECT_EQ(error, EACCES);
    EXPECT_EQ(test::ReadAll(readOnly), "kept");
    fs::create_symlink("loop.b", dir.Path() / "loop.a");
    fs::create_symlink("loop.a", dir.Path() / "loop.b");
    EXPECT_FALSE(WriteFileAtomically(dir / "loop.a", "x", &error));
    EXPECT_EQ(error, ELOOP);
    EXPECT_EQ(EntryCount(dir.Path()), 8u);  // no temporary file is left
}

}  // namespace
}  // namespace orrinvale

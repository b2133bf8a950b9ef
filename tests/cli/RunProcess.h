// Runs a program with arguments and collects its exit status and output, for the runner's tests.
#pragma once

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "support/TempDir.h"

namespace orrinvale::test {

struct ProcessResult {
    int status = -1;  // the exit status
    std::string out;
    std::string err;

    std::vector<std::string> OutLines() const {
        std::vector<std::string> lines;
        std::istringstream in(out);
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }
};

// interruptAfter: send the signal after that long. outTo: standard output goes there instead (out is
// then empty).
inline ProcessResult RunProcess(const std::vector<std::string>& args,
                                std::optional<std::chrono::milliseconds> interruptAfter = std::nullopt,
                                int signal = SIGINT, const std::string& outTo = "") {
    TempDir dir;
    const std::string outPath = dir / "out";
    const std::string errPath = dir / "err";
    const pid_t child = ::fork();
    if (child == 0) {
        const int out = ::open((outTo.empty() ? outPath : outTo).c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const int err = ::open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        ::dup2(out, 1);
        ::dup2(err, 2);
        std::vector<char*> argv;
        for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    if (interruptAfter) {
        std::this_thread::sleep_for(*interruptAfter);
        ::kill(child, signal);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status), ReadAll(outPath), ReadAll(errPath)};
}

}  // namespace orrinvale::test

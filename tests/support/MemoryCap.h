// Caps the address space of the process (a test's child) at what it uses now plus spare bytes, so that
// what asks for more memory meets its end in a test.
#pragma once

#include <sys/resource.h>
#include <unistd.h>

#include <cstddef>
#include <fstream>

namespace orrinvale::test {

inline void CapAddressSpace(std::size_t spare) {
    std::ifstream statm("/proc/self/statm");
    std::size_t pages = 0;
    statm >> pages;
    const rlimit limit{pages * static_cast<std::size_t>(sysconf(_SC_PAGE_SIZE)) + spare, RLIM_INFINITY};
    setrlimit(RLIMIT_AS, &limit);
}

}  // namespace orrinvale::test

// literal-run ALGORITHM.alg: the baseline's whole process, for comparing with orrinvale-run: reads the
// algorithm, runs it from a one-blank tape to its halt and prints the steps and the tape's length.
#include <cstdio>

#include "LiteralSimulator.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: literal-run ALGORITHM.alg\n");
        return 64;
    }
    const auto algorithm = orrinvale::ReadAlgorithmFile(argv[1]);
    if (!algorithm) {
        std::fprintf(stderr, "literal-run: cannot read %s\n", argv[1]);
        return 4;
    }
    orrinvale::bench::LiteralSimulator simulator(algorithm.Value(), {std::string(1, algorithm.Value().Blank), 0});
    const auto steps = simulator.Run(UINT64_MAX);
    std::printf("%llu steps, %zu cells\n", static_cast<unsigned long long>(steps), simulator.TapeText().size());
    return simulator.State() == 0 ? 0 : 1;
}

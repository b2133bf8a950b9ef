// The baseline the benchmarks measure quick mode against: the simulator's literal design, a ring of
// separately allocated cells around a sentinel, a linear search of the column symbols, rules as
// nested arrays and 32-bit hit counters.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "documents/AlgorithmFile.h"
#include "documents/TapeFile.h"

namespace orrinvale::bench {

class LiteralSimulator final {
public:
    LiteralSimulator(const AlgorithmData& algorithm, const TapeData& tape);
    ~LiteralSimulator();
    LiteralSimulator(const LiteralSimulator&) = delete;
    LiteralSimulator& operator=(const LiteralSimulator&) = delete;

    // Steps until the machine halts or budget steps are made; returns the steps made.
    std::uint64_t Run(std::uint64_t budget);
    std::int32_t State() const { return state_; }
    std::string TapeText() const;

private:
    struct Cell {
        char Symbol;
        Cell* Next;
        Cell* Prev;
    };
    Cell* NewCell(char symbol);

    char blank_;
    std::vector<char> alphabet_;
    std::vector<std::vector<TInstruction>> rules_;
    std::vector<std::vector<std::int32_t>> hits_;
    Cell* ring_;
    Cell* head_ = nullptr;
    std::int32_t state_ = 1;
};

}  // namespace orrinvale::bench

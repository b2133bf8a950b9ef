// What a reader gives: the content it read, or the failure it met.
#pragma once

#include <utility>
#include <variant>

namespace orrinvale {

enum class ReadFailure {
    InvalidFormat,  // the bytes break the format
    CannotRead,     // the file cannot be opened or read, or is too large to hold
};

template <class T>
class ReadResult final {
public:
    ReadResult(T value) : content_(std::move(value)) {}  // NOLINT(google-explicit-constructor)
    ReadResult(ReadFailure failure) : content_(failure) {}  // NOLINT(google-explicit-constructor)

    bool Ok() const { return std::holds_alternative<T>(content_); }
    explicit operator bool() const { return Ok(); }
    const T& Value() const { return std::get<T>(content_); }
    T& Value() { return std::get<T>(content_); }
    ReadFailure Failure() const { return std::get<ReadFailure>(content_); }

private:
    std::variant<T, ReadFailure> content_;
};

}  // namespace orrinvale

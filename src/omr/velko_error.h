#pragma once
// The errors thrown by the engine's image classes when a matrix cannot be taken into one of them.

#include <exception>
#include <string>

class BacktracedVELKOException : public std::exception {
public:
    explicit BacktracedVELKOException(std::string message) : message_(std::move(message)) {}
    const char* what() const noexcept override { return message_.c_str(); }

private:
    std::string message_;
};

class VELKOError : public BacktracedVELKOException {
public:
    using BacktracedVELKOException::BacktracedVELKOException;
};

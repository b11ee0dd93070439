#pragma once

#include <exception>
#include <stdexcept>
#include <string>

namespace Ovrant::Common {

// The framework's own exception type. Only the state stack throws it; the game
// reports unexpected values through the error log instead.
class GameException : public std::runtime_error {
public:
    GameException() : std::runtime_error("") {}
    explicit GameException(const std::string& message) : std::runtime_error(message) {}
    GameException(const std::string& message, std::exception_ptr innerException)
        : std::runtime_error(message), m_innerException(std::move(innerException)) {}

    // The exception that caused this one, or null.
    const std::exception_ptr& InnerException() const { return m_innerException; }

private:
    std::exception_ptr m_innerException;
};

}  // namespace Ovrant::Common

// The program's own exception classes. Every error raised by the system's
// logic is one of these; the application object catches them at the edge of
// each event handler and shows the error report.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>

namespace dormivo {

class Exception : public std::exception {
public:
    explicit Exception(std::string message) : message_(std::move(message)) {}
    const std::string& Message() const noexcept { return message_; }
    const char* what() const noexcept override { return message_.c_str(); }

private:
    std::string message_;
};

// A text or a value that does not convert (dates, integers).
class EConvertError : public Exception {
public:
    using Exception::Exception;
};

// An operating-system call that failed; carries the system's error code.
class EOSError : public Exception {
public:
    EOSError(std::string message, std::uint32_t errorCode)
        : Exception(std::move(message)), errorCode_(errorCode) {}
    std::uint32_t ErrorCode() const noexcept { return errorCode_; }

private:
    std::uint32_t errorCode_;
};

// File and folder failures (settings, shortcuts).
class EInOutError : public Exception {
public:
    using Exception::Exception;
};

}  // namespace dormivo

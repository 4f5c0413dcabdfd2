#pragma once
// The run-time library's exception family and the silent Abort.
//
// core::Exception is the base of every error the platform raises; EAbort is the
// "silent" one that ends a user action without a message (the UI dispatcher
// swallows it). ShowAndAbort is a one-way seam: it presents a message through
// whatever presenter the UI layer installed (stderr when none) and then aborts.

#include <exception>
#include <functional>
#include <string>

namespace core {

class Exception : public std::exception {
public:
    explicit Exception(std::string message = {}) : message_(std::move(message)) {}

    const std::string& Message() const noexcept { return message_; }
    void SetMessage(std::string message) { message_ = std::move(message); }
    const char* what() const noexcept override { return message_.c_str(); }

private:
    std::string message_;
};

// Declares `class Name : public Base` with the base's constructors.
#define KORVA_CORE_EXCEPTION(Name, Base) \
    class Name : public Base {           \
    public:                              \
        using Base::Base;                \
    }

KORVA_CORE_EXCEPTION(EConvertError, Exception);
KORVA_CORE_EXCEPTION(EListError, Exception);        // index out of bounds
KORVA_CORE_EXCEPTION(EStringListError, Exception);  // duplicates, sorted-list misuse
KORVA_CORE_EXCEPTION(EFOpenError, Exception);       // file cannot be opened/written
KORVA_CORE_EXCEPTION(EMathError, Exception);
KORVA_CORE_EXCEPTION(EOverflow, EMathError);  // Currency out of range
KORVA_CORE_EXCEPTION(EZeroDivide, EMathError);

#undef KORVA_CORE_EXCEPTION

// The silent exception: ends the current user action, shows nothing.
class EAbort : public Exception {
public:
    EAbort() : Exception("Operation aborted") {}
    using Exception::Exception;
};

[[noreturn]] void Abort();

enum class MsgKind { Plain, Information, Warning, Error };

using MessagePresenter = std::function<void(const std::string& text, MsgKind kind)>;

// Installs (or, with an empty function, removes) the process-wide presenter.
void SetMessagePresenter(MessagePresenter presenter);

// Shows the text through the presenter, or on stderr when none is installed.
void PresentMessage(const std::string& text, MsgKind kind = MsgKind::Plain);

// Shows the text, then raises EAbort.
[[noreturn]] void ShowAndAbort(const std::string& text, MsgKind kind = MsgKind::Warning);

}  // namespace core

#pragma once
// Errors of the print layer: the user's text plus the technical details.
#include <string>

#include "platform/core/Exceptions.h"

namespace print {

class PrintError : public core::Exception {
public:
    explicit PrintError(std::string message, std::string details = {})
        : core::Exception(std::move(message)), details_(std::move(details)) {}
    const std::string& Details() const noexcept { return details_; }

private:
    std::string details_;
};

}  // namespace print

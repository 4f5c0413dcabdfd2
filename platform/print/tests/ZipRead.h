#pragma once
// Reads one member of a zip file (enough to look inside an .xlsx in tests).
#include <optional>
#include <string>

namespace print::testing {

std::optional<std::string> ReadZipMember(const std::string& zipPath, const std::string& member);

}  // namespace print::testing

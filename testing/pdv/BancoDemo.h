#pragma once
// The demo database as a point of sale finds it: made for a day into a file (the point of
// sale opens its own second connection to it) and opened as the module's "Data_Base".
#include <memory>
#include <string>

#include "platform/core/DateTime.h"
#include "platform/db/Database.h"

namespace pdv {

// Creates the small demo database (seed 7) for `hoje` in `arquivo`, which must not exist.
std::unique_ptr<db::Database> AbreBancoDemo(const std::string& arquivo, core::TDateTime hoje);

}  // namespace pdv

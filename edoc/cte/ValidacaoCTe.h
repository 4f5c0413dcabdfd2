#pragma once
// The checks a CT-e passes before its TX2 is written: its vehicles (present, capacity,
// plate and owner states) and its ICMS fields by tax situation, read through the TX2
// writer's own statements so the check sees what would be sent.
#include <cstdint>
#include <functional>
#include <string>

#include "platform/ui/Types.h"

namespace edoc::cte {

// A two-letter state code of Brazil ("FN" the archipelago, "EX" refused); empty passes.
bool ValidarUF(const std::string& uf);

// True when the CT-e may be written; every failure is logged (red, after one empty red
// line), a CT-e without vehicle is only told (black).
bool ValidarTagsCTe(const std::string& rotulo, std::int64_t id_cte,
                    const std::function<void(const std::string&, ui::TColor)>& log);

}  // namespace edoc::cte

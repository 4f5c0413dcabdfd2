#pragma once
// What closing and reopening an order decides without the form: the colour of the order's
// situation.
#include <optional>
#include <string>

#include "platform/ui/Types.h"

namespace pedidos {

// The background of the situation label for the situation shown; none leaves it as it is.
std::optional<ui::TColor> CorSituacao(const std::string& situacao);

}  // namespace pedidos

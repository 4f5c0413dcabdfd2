// Stand-in of KORVA.EXTENSO: an amount of money in words, as the printed documents write
// it; the wording is the print library's (print::TExtenso).
#include <string>

#include "database/routines/Builders.h"
#include "database/routines/Routines.h"
#include "platform/print/Extenso.h"

namespace database {

void RegisterExtenso(db::RoutineRegistry& registry) {
    registry.Register(builders::Function("KORVA.EXTENSO", db::FieldType::String, {{"P_VALOR", db::FieldType::Float}},
                                         [](db::RoutineCall& c) {
                                             if (c.Arg(0).IsNull()) return;
                                             print::TExtenso e;
                                             e.SetValue(builders::Number(c.Arg(0)));
                                             c.result = db::Value(e.Text());
                                         }));
}

}  // namespace database

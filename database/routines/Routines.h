#pragma once
// Stand-ins of the database's stored packages and functions. Registering puts them
// in a registry that every engine opened on it makes callable from SQL and blocks.
#include "platform/db/sql/Routines.h"

namespace database {

// Every stand-in this tree has (each area adds its own Register... call here).
void RegisterRoutines(db::RoutineRegistry& registry = db::RoutineRegistry::Default());

// KORVA.PKG_KORVA (session company, rights) and KORVA.SET_NLS_PARAMETERS.
void RegisterPkgKorva(db::RoutineRegistry& registry);
// The global library's package texts, CNPJ check and title-number functions.
void RegisterGlobal(db::RoutineRegistry& registry);

}  // namespace database

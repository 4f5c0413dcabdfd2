#pragma once
// The master database the replicated installations keep their orders in: a connection of
// its own to the database named by the installation setting "[Replicacao] BancoMaster" (a
// name as db/Connect.h takes it), or one already registered under the alias "MASTER". No
// setting: there is no master, and whatever is looked up there is not found.
#include "platform/db/Database.h"

namespace etiquetas {

// Null when the installation has no master database.
db::Database* BancoMaster();

}  // namespace etiquetas

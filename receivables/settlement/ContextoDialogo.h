#pragma once
// What the settlement window hands its bank, cheque and conversion dialogs: its work rows
// (the query and its data source), the company of the settings and accounts, the base day,
// the write-off type, the mode, and how to repeat its search.
#include <cstdint>
#include <functional>

#include "platform/core/DateTime.h"

namespace db {
class DataSource;
class Query;
}  // namespace db

struct TContextoLiquidacaoDialogo {
    db::Query* trabalho = nullptr;
    db::DataSource* dsTrabalho = nullptr;
    std::function<std::int64_t()> empresa;
    core::TDateTime dataBase = 0;
    std::int64_t tipoBaixa = 0;
    bool devolucao = false;
    std::function<void()> reativa;
};

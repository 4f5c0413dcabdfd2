#pragma once
// What an invoice's pages and their editors read alike from the header and a row: the
// supplier's reference for its purchase orders, and a row's code bound whole or as a typed null.
#include <string>

namespace db {
class DataSet;
class Field;
class Query;
}  // namespace db

namespace compras {

// The reference of the invoice supplier's family: its head office's CNPJ when it has one,
// else its own.
std::string ReferenciaFornecedor(db::DataSet& cabecalho);
// A code of the row bound as a whole number; a null field binds a typed null.
void LigaCodigoOuNulo(db::Query& q, const char* nome, const db::Field* campo);

}  // namespace compras

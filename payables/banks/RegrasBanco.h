#pragma once
// What the bank register's windows share: a named statement as one text, the editing test,
// a bank's remittance number and new-bank defaults, the payment-modality record's columns
// that a barcode field may name, and the module's word search.
#include <string>
#include <vector>

#include "shell/Variant.h"

namespace db {
class DataSet;
}

namespace banco {
// A named statement's lines as one text.
std::string Sql(const std::vector<std::string>& linhas);
// Whether the record is being edited or inserted.
bool Editando(const db::DataSet* d);
// The first remittance number a bank keeps: at least 1.
void NumeroInicialRemessa(db::DataSet& banco);
// A new bank's defaults: not a correspondent, boletos numbered by the bank and by the
// title, cheque positions at 0, four year digits, "BOM PARA ", the CNAB 240 layout and the
// first remittance 1.
void PadroesBancoNovo(db::DataSet& banco);
// Whether a name is a column of the payment-modality record, as the table spells it.
bool ColunaDaModalidade(const std::string& nome);
// Every column of the payment-modality record, in the table's order.
std::vector<std::string> ColunasDaModalidade();
// The module's word search over a statement: the chosen row's column, Null when cancelled.
Variant Pesquisa(const std::string& sql, int resultado, bool palavras);
}  // namespace banco

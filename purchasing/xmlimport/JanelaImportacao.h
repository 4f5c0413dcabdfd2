#pragma once
// What the import windows of both layout generations share: their in-memory tables, how the
// load's titles, grid rows and carried documents are shown in them, and the grid read back
// into the rows the save takes.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/db/MemoryTable.h"
#include "purchasing/xmlimport/CargaDocumentoFornecedor.h"
#include "purchasing/xmlimport/LinhasImportacao.h"

namespace xmlimport {

// A typed category: a whole number without separators, else 0.
std::int64_t NumeroInteiro(const std::string& t);

// The item grid's, titles' and carried documents' fields; `adiantamento` adds the titles'
// advance column, which the older window does not have.
void DefineTabelasImportacao(db::MemoryTable& itens, db::MemoryTable& titulos, db::MemoryTable& documentos,
                             bool adiantamento);
void MostraTitulos(db::MemoryTable& tabela, const TitulosImportacao& t, bool adiantamento);
void MostraLinhas(db::MemoryTable& tabela, const GradeImportacao& g);
void MostraDocumentosRelacionados(db::MemoryTable& tabela, const DocumentoFornecedor& d, std::int64_t empresa);
// The loaded rows in grid order with the PARA codes typed over them.
std::vector<LinhaImportacao> LinhasDaGrade(const GradeImportacao& g, db::DataSet& tabela, std::int64_t empresa);

}  // namespace xmlimport

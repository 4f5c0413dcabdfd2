#pragma once
// What the import windows of both layout generations share: their in-memory tables, how the
// load's titles, grid rows and carried documents are shown in them, and the grid read back
// into the rows the save takes.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/db/MemoryTable.h"
#include "platform/ui/Editors.h"
#include "purchasing/xmlimport/CargaDocumentoFornecedor.h"
#include "purchasing/xmlimport/GravaImportacao.h"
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

// ExecutaWS of both windows: the XML read as "NFE" (any other kind a CT-e), and its two
// parties' documents as the windows keep them.
DocumentoFornecedor LeDocumentoJanela(const std::string& xml, const std::string& especie, std::string& cnpjEmitente,
                                      std::string& cnpjDestinatario);
// Whether the entry-tax rules replace what the categories learned, for the entry date; with
// `exigeData` an empty date keeps them off.
bool DecideImpostoAutomatico(const ui::DateEdit& entrada, bool exigeData);

// The issue date the XML gives ("dd/mm/yyyy"), none when it has no valid one.
std::optional<core::TDateTime> DataDocumento(const std::string& ddmmyyyy);

// What the header of a window holds for the save.
struct CabecalhoJanela {
    std::string xml, chave, tipoDocumento;  // tipoDocumento "NFe" or "CTe"
    std::int64_t empresa = 0;
    std::string ufEmpresa;
    const ui::DateEdit* entrada = nullptr;
    const ui::DateEdit* emissao = nullptr;
    std::string categoria;  // as typed
    bool automatico = false;
};
// The save's data of a window: its header, the issuer, the titles and the grid's rows.
DadosImportacao DadosDaJanela(const CabecalhoJanela& c, const EmitenteImportacao& emitente,
                              const TitulosImportacao& titulos, const GradeImportacao& grade, db::MemoryTable& tabela);
// The Yes/No question of the save.
bool ConfirmaImportacao(const std::string& pergunta);

}  // namespace xmlimport

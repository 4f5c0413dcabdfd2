#pragma once
// The conference report of NF-e over the fiscal document views (KORVA_NFE.VW_NFE2 and its
// item and invoice views), laid out close to the DANFE.
#include "platform/print/report/Report.h"

namespace db {
class DataSet;
class Query;
}  // namespace db

namespace edoc {

// Whose report the layout is. The import text run's conference keeps its titles as they
// have always printed; the document manager's DANFE conference is read by the clerk who
// checks the note: titles with their accents, the issuer's name in the header (the column
// NOME_EMIT), the invoice part under "Fatura / Duplicata", the carrier's town titled.
enum class ConferenciaDe { TextoNFe, Danfe };

// Lays the report out over `nf` (one row per note, the columns of the conference
// queries), reopening `itens` and `fatura` (parameter `nota`) for each note. Returns the
// group header of a note, where a caller may add its own banner.
print::report::Band& MontaConferenciaNFe(print::report::Report& r, db::DataSet* nf, db::Query* itens,
                                         db::Query* fatura, ConferenciaDe de = ConferenciaDe::TextoNFe);

}  // namespace edoc

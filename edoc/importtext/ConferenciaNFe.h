#pragma once
// The conference report of NF-e over the fiscal document views (KORVA_NFE.VW_NFE2 and its
// item and invoice views), laid out close to the DANFE.
#include "platform/print/report/Report.h"

namespace db {
class DataSet;
class Query;
}  // namespace db

namespace edoc {

// Lays the report out over `nf` (one row per note, the columns of the conference
// queries), reopening `itens` and `fatura` (parameter `nota`) for each note. Returns the
// group header of a note, where a caller may add its own banner.
print::report::Band& MontaConferenciaNFe(print::report::Report& r, db::DataSet* nf, db::Query* itens,
                                         db::Query* fatura);

}  // namespace edoc

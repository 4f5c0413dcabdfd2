#pragma once
// The agronomic prescriptions of an agribusiness company's invoiced notes: the list of
// issued ones (by notes or by prescriptions, through KORVA.CLAUSULA_IN), what "&Receituário"
// checks and issues, and the prescription form, one page per prescription, on a 66-line,
// 166-column job at 12 characters per inch.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/db/Query.h"
#include "platform/print/RDprint.h"

namespace receituarios {

// Which key list chooses the rows: the notes of key 1 (the window) or the prescriptions
// of key 0 (the print).
enum class Filtro { Notas, Emissoes };
void PreparaConsulta(db::Query& q, Filtro filtro);

// The codes of the note's products whose order bought them without a crop, joined by ",".
std::string ProdutosSemCultura(std::int64_t nota);
// The prescriptions already issued for the note's items.
std::int64_t QtdeEmissoes(std::int64_t nota);
// Issues the note's prescriptions signed by the agronomist (the procedure commits its own).
void Emite(std::int64_t agronomo, std::int64_t nota);

void PreparaJob(print::TRDprint& rd);
// Prints the query's rows from the first, one page each, on an open job.
void Imprime(print::TRDprint& rd, db::DataSet& q);
// A text block from `linha` on: at most `maxLinhas` of its lines, each line on one row, or
// on two when longer than 125 characters (the next 125 on the second). Returns the row
// after the last printed.
int ImprimeBloco(print::TRDprint& rd, int linha, int coluna, std::string_view texto, int maxLinhas);

}  // namespace receituarios

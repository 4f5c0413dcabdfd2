#pragma once
// The belmira group's continuous forms (the entry points are generated from
// layouts.entrypoints): the main company's form, which hands a run whose current note is of
// company 6 to tessaro's wider form, and the second company's. Tests run the same run on
// what the window hands it.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "layouts/kit/Rodada.h"

void ImprimeNotaSaidaBelmira(TF_Nota_Faturada*& F_Nota_Faturada);
void ImprimeNotaSaidaBelmirast(TF_Nota_Faturada*& F_Nota_Faturada);
// No entry point: belmira's run reaches it for company 6.
void ImprimeNotaSaidaBelmiraTessaro(TF_Nota_Faturada*& F_Nota_Faturada);

namespace layouts::belmira {

enum class Forma { Belmira, Belmirast, Tessaro };

// The company whose notes tessaro's form prints.
inline constexpr std::int64_t kEmpresaTessaro = 6;

// The billing type of a note: 4 for a shipment "NS" of category 99, 5 for "NA" of 150, else 3.
int TipoFaturamento(const std::string& especie, const std::string& categoria);

// The form's fields against its note query's columns and the kit's item query (refused as
// layouts/kit/Campos.h says); the run does it before the first job.
void Carrega(Forma forma, const std::vector<std::string>& colunas);

// The notes of key 0, each in its own job under its stored number, on the port of its
// billing type (belmira, belmirast) or after the print dialog (tessaro: `dialogo`); a note is
// recorded only after its job printed. Belmira with the list's current note of company 6
// prints the run on tessaro's form and stops silently. Returns the window's number: the
// stored number of the last note the run reached.
std::int64_t Imprime(Forma forma, const TJanelaNotas& janela, const std::function<bool()>& dialogo = {});

}  // namespace layouts::belmira

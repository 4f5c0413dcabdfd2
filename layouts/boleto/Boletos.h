#pragma once
// The bank-slip layouts for pre-printed forms: four banks' forms and meroka's, one slip per
// title of the bank-slip window's title query, on the window's dot-matrix job. The entry
// points (layouts.entrypoints) call these procedures; tests call ImprimeBoletos with the
// member's table.
//
// The slips are numbered up from the query's NUMERO_PRIMEIRO_BOLETO in the query's order and
// a title gets its number and the printed state only once the job's Fechar() says the slips
// reached paper, one transaction per title: a cancelled set-up, a preview closed without
// printing or a delivery that failed writes nothing.
#include <cstdint>
#include <string>
#include <vector>

namespace db {
class Query;
}
namespace print {
class TRDprint;
}

void ImprimeBoletosNotaSaidaBancoDoBrasil(db::Query*& Titulos, print::TRDprint*& RDprint);
void ImprimeBoletosNotaSaidaBradesco(db::Query*& Titulos, print::TRDprint*& RDprint);
void ImprimeBoletosNotaSaidaCredinosp(db::Query*& Titulos, print::TRDprint*& RDprint);
void ImprimeBoletosNotaSaidaReal(db::Query*& Titulos, print::TRDprint*& RDprint);
void ImprimeBoletoMeroka(db::Query*& Titulos, print::TRDprint*& RDprint);

namespace layouts::boleto {

enum class Membro { BancoDoBrasil, Bradesco, Credinosp, Real, Meroka };

// What a print did: the titles recorded, with their slip numbers, in print order.
struct TTituloNumerado {
    std::int64_t sequencial = 0;
    std::int64_t numero = 0;
};
struct TResultadoBoletos {
    bool impresso = false;
    std::vector<TTituloNumerado> titulos;
};

TResultadoBoletos ImprimeBoletos(db::Query& Titulos, print::TRDprint& RDprint, Membro membro);

// Refuses (core::Exception) a field of the member's table outside its form's lines and
// columns; the print does it before anything opens.
void VerificaFormulario(Membro membro);

// The cooperative's invoice notes of a title: "Nota Fiscal: " and its remark lines joined by
// "/", or empty when the installation has no cooperative code or the title no lines.
std::string NotasCooperativa(db::Query& Titulos, std::int64_t sequencialTitulo);

}  // namespace layouts::boleto

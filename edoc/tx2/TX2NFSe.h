#pragma once
// The RPS of a service invoice (NFS-e) in TX2: the server's standard ("TecnoNFSe") for
// every town but Pedralva, whose own layout adds invoice and service blocks. The company's
// town decides; the statements are in U_eDocTX2NFSe.sql.
#include <string>

#include "edoc/manager/U_eDocRegistros.h"
#include "edoc/tx2/TX2.h"

namespace edoc::tx2 {

// The town whose layout differs from the server's standard.
inline constexpr const char* kCidadePedralva = "PEDRALVA";

// The company's town of the note, upper-cased and trimmed (empty when unknown).
std::string cidadeNFSe(std::int64_t id_nota);

// An amount ("1234.56", two decimals) in Portuguese words: "mil, duzentos e trinta e quatro
// reais e cinquenta e seis centavos".
std::string valorPorExtenso(const std::string& valor);

// The print data of the note: "NumeroFatura=...|ValorTotalLiquido=...|..." from its
// receivable titles; empty when the note has none.
std::string dadosImpressaoNFSe(std::int64_t id_nota);

// One RPS into `nfse.NFe` ("INCLUIRRPS" ... "SALVARRPS", and Pedralva's blocks), with the
// printer line (`contexto.impressoraEdoc` when set) and the e-mail lines
// (`contexto.adicionarEmail`); the text is stored on the note. Database errors pass on.
void gerarNFSe(TNFe& nfse, const ContextoTX2& contexto);

}  // namespace edoc::tx2

#pragma once
// The payment forms each paying bank offers in its fixed list of the modality window, with
// the code of the bank's CNAB 240 layout that an item writes into MODALIDADE_PAGAMENTO (by
// its position, never by its caption) and the clearing-house code a form fixes. The banks
// whose forms come from the database (41, 422, 637, 756) list theirs from
// KORVA_FIN.V_DESCRICAO_MODALIDADE_PAGTO.
#include <string>
#include <string_view>
#include <vector>

namespace modalidade {

struct TFormaPagamento {
    const char* legenda;
    const char* codigo;       // "" for an item that writes none
};

// The list control of a fixed-list bank's tab and its items in list order; nullptr when the
// bank's forms come from the database or the bank has no tab.
struct TListaFormas {
    int banco;
    int cnab240;  // -1 any layout
    const char* controle;
    std::vector<TFormaPagamento> itens;
};
const std::vector<TListaFormas>& ListasFormas();
const TListaFormas* ListaDoBanco(int banco, const std::string& leiaute);

// The clearing-house code a Santander form fixes in CODIGO_COMPENSACAO ("000" its own
// accounts, "700" DOC/TED); nullptr when the form leaves it to the tab's choice. The
// database-list banks' codes ("700" DOC, "018" TED, "009" PIX) are their rules'.
const char* CompensacaoDaForma(int banco, std::string_view forma);

}  // namespace modalidade

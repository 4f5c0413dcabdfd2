// The banks whose payment forms come from the database lists (Banrisul, Safra, Sofisa,
// Sicoob): the page of each family of forms, and the Citibank branch check. The field rules
// of these banks (what a new line clears and defaults per form) come with their forms.
#include "payables/modality/RegrasModalidade.h"
#include "payables/modality/U_Titulo_Pagar_Detalhe_Modalidade.h"

namespace {

// Family of forms -> page of the bank's tab; the page shown hides the tabs of the others.
struct TPaginaLista {
    int banco;
    const char* formas;
    const char* pagina;
};
constexpr TPaginaLista kPaginas[] = {
    {41, "01, 03, 05, 10, 41, 43, 45", "tabBanrisulContaCorrente"},
    {41, "20, 30, 31", "tabBanrisulTT"},
    {41, "11", "tabBanrisulContasTributosComCodigoBarras"},
    {41, "16, 17, 18", "tabBanrisulTributo"},
    {422, "CC, DOC, TED, CHQ", "tabSafraContaCorrente"},
    {422, "CAB, COB", "tabSafraTitulo"},
    {637, "01, 03, 04, 05, 41, 43, 44, 50, 70", "tabSofisaContaCorrente"},
    {637, "30, 31", "tabSofisaTT"},
    {637, "11", "tabSofisaContasTributosComCodigoBarras"},
    {637, "16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27", "tabSofisaTributo"},
    {637, "45, 47", "tabSofisaPIX"},
    {756, "01, 03, 05, 41, 43", "TbSCreditoCCSicoob"},
    {756, "30, 31", "TbSDupBancariaSicoob"},
    {756, "11", "TbSContasTributosComCodigoBarrasSicoob"},
    {756, "16, 17, 18", "TbSTributoSicoob"},
};

}  // namespace

void TF_Titulo_Pagar_Detalhe_Modalidade::RegrasBancoLista(int banco) {
    const std::string forma = Linha("MODALIDADE_PAGAMENTO");
    for (const TPaginaLista& p : kPaginas) {
        if (p.banco != banco || !modalidade::FormaEm(forma, p.formas)) continue;
        for (const TPaginaLista& outra : kPaginas)
            if (outra.banco == banco) AbaVisivel(outra.pagina, std::string_view(outra.pagina) == p.pagina);
        AtivaPagina(p.pagina);
        return;
    }
}

void TF_Titulo_Pagar_Detalhe_Modalidade::FilialCitiBankExit() {}

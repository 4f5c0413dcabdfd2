/*
 * Lays out a bank's tab for the line's payment form, then fills or blanks the favoured, payer and
 * drawer columns. RegrasModalidadeBanco drives it: it picks a table by bank and layout, runs the
 * start actions, applies the first row that names the form and then the final rules, while four
 * banks go to the target's own rules instead. What is read or changed on the window, line and
 * title goes through TAlvoRegras. PassoFinal must run last, because it decides from the panels and
 * tabs left visible. Forms and controls are listed as comma-separated text.
 */
#include "payables/modality/RegrasModalidade.h"

#include <algorithm>
#include <set>
#include <unordered_map>

namespace modalidade {

// Compares whole items as text once the blanks around them are trimmed, so "1" does not match
// "01". An empty form is looked up as "-": it is found in "04, -" but not in "01, 02". An empty
// list matches nothing.
bool FormaEm(std::string_view forma, std::string_view lista) {
    const std::string_view procurada = forma.empty() ? std::string_view("-") : forma;
    while (!lista.empty()) {
        const size_t fim = lista.find(',');
        // With no comma left, fim is npos and substr takes all the rest, so the last item needs no
        // comma after it.
        std::string_view item = lista.substr(0, fim);
        while (!item.empty() && item.front() == ' ') item.remove_prefix(1);
        while (!item.empty() && item.back() == ' ') item.remove_suffix(1);
        if (item == procurada) return true;
        // Must stop here on the last item: npos + 1 wraps to 0, so the next line would remove
        // nothing and the loop would never end.
        if (fim == std::string_view::npos) break;
        lista.remove_prefix(fim + 1);
    }
    return false;
}

// Splits the way FormaEm does, keeps the order and any repeats, and drops blank items: "a, , b"
// gives a and b. The names are copies, so the result does not depend on how long the text passed
// in lives.
std::vector<std::string> Nomes(std::string_view lista) {
    std::vector<std::string> r;
    while (!lista.empty()) {
        const size_t fim = lista.find(',');
        std::string_view item = lista.substr(0, fim);
        while (!item.empty() && item.front() == ' ') item.remove_prefix(1);
        while (!item.empty() && item.back() == ' ') item.remove_suffix(1);
        if (!item.empty()) r.emplace_back(item);
        if (fim == std::string_view::npos) break;
        lista.remove_prefix(fim + 1);
    }
    return r;
}

// Reads the number at the start of the text, as std::stoll does: "0237" gives 237 and "12a" gives
// 12. Empty text, text that starts with no number and a value too large for long long all give 0,
// so a caller cannot tell these from a real 0.
long long Numero(const std::string& texto) {
    try {
        return texto.empty() ? 0 : std::stoll(texto);
    } catch (const std::exception&) {
        return 0;
    }
}

namespace {

// The lists of the tables, parsed once: they are literals that live as long as the program.
const std::vector<std::string>& NomesDe(const char* lista) {
    // The key is the address of the text, not its content. The same list written in two places may
    // be parsed twice, which does no harm, but a buffer that is reused or freed must not be
    // passed: it would get back the names first read at that address.
    static std::unordered_map<const char*, std::vector<std::string>> lidas;
    auto it = lidas.find(lista);
    if (it == lidas.end()) it = lidas.emplace(lista, Nomes(lista)).first;
    // The reference stays valid while the map grows, since std::unordered_map does not move its
    // elements. AplicaLinha depends on this: it holds one list while it asks for another.
    return it->second;
}

// When an action of a row applies.
enum class TQuando {
    Sempre,
    Fgts,                  // PAGAMENTO_FGTS is 1
    SemFgts,               // it is not
    Nova,                  // the line is being inserted
    FornecedorOutroBanco,  // CODIGO_BANCO_FORNECEDOR filled and not 237 (else the opposite)
    SemFavorecido,         // the title's CODIGO_FAVORECIDO is 0 or empty
};

// Executa carries out each kind, so a new one needs a case there. If its target is not a control,
// ControlesDasRegras must also leave it out, as it does for Escreve.
enum class TTipo {
    Mostra,        // visible
    Esconde,       // hidden
    MostraSe,      // visible exactly when the condition holds
    Habilita,      // enabled
    Desabilita,    // disabled
    MostraAba,     // the page's tab visible
    Ativa,         // the page (or bank tab) made the active one
    Legenda,       // caption := valor
    Escreve,       // column := valor
    Escolhe,       // choice on item `posicao`
    Grid,          // the boleto field grid is rebuilt
    ModoContas,    // the bills page into barcode input
};

// One step of a table. The kind decides which fields count: valor is read for Legenda and Escreve,
// posicao for Escolhe, and Grid and ModoContas use no target. The condition in quando decides
// whether the step runs at all, except for MostraSe, where it gives the visibility itself.
struct TAcao {
    TTipo tipo;
    const char* alvo = "";
    const char* valor = "";
    TQuando quando = TQuando::Sempre;
    int posicao = 0;
};

// One row of a bank's table: the forms it names and what it does.
struct TLinhaForma {
    // Read by FormaEm. The search stops at the first row that names the form, so a form put in two
    // rows of one bank would only use the earlier one.
    const char* formas;
    const char* pagina = nullptr;    // page shown (its tab visible)
    bool ativa = true;               // and made the active page
    const char* esconde = nullptr;   // the pages whose tabs it hides; nullptr: every other page
    int nome = -1;                   // name panel: 1 shown, 0 hidden, -1 as it was
    int cpf = -1;                    // tax-number panel
    // With nullptr the row leaves the tribute panels as they are. Keys absent from the bank's
    // tributosDaPagina have no effect, because that list is the one walked.
    const char* tributos = nullptr;  // tribute panels shown (keys); the page's others hidden
    // When this condition fails the panels are not hidden but left untouched, as with nullptr.
    TQuando tributosQuando = TQuando::Sempre;
    const char* periodo = nullptr;   // caption of the period label
    std::vector<TAcao> mais = {};
};

// A rule run for every form after the table: the control is enabled (or visible, or the
// choice item enabled) exactly when the form is in `formas`, or exactly when it is not.
enum class TEfeito { Habilitado, Visivel, Item };
struct TRegraFinal {
    // Chooses the call AplicaFinal makes for each name in alvos; posicao is read only for Item.
    TEfeito efeito;
    const char* alvos;  // one or more controls
    const char* formas;
    bool exceto;        // true: "unless the form is"; false: "only for"
    int posicao = 0;
    // Tested only once the form test has passed, so it can turn a "yes" into a "no" but not the
    // reverse.
    TQuando tambem = TQuando::Sempre;  // a second condition that must hold too
};

// All the rules of one bank and layout. Tabelas fills this and the row types by position, so a
// field inserted or moved in the middle shifts the meaning of the values after it in the tables; a
// new field with a default is best added at the end.
struct TRegrasBanco {
    int banco;
    // 0 means any layout but CNAB 240 and 1 means CNAB 240 alone. A bank whose layouts differ
    // needs one table for each, as 237 has.
    int cnab240;  // -1 any layout
    // Also the default list of tabs to hide: a page left out of it would stay visible when a row
    // without its own esconde list shows another page.
    const char* paginas;           // every page of the bank's page control
    const char* nome;              // favoured name panel
    const char* cpf;               // favoured tax-number panel
    // Joined to the prefix from PrefixoTributo: "periodo" with "BB" gives pnlExercicioTributoBB.
    const char* sufixo;            // of the tribute panels' names
    // A row that sets tribute panels goes through this whole list, showing the keys it names and
    // hiding the others, so panels shown for an earlier form do not linger.
    const char* tributosDaPagina;  // keys of the tribute page's panels
    const char* rotuloPeriodo;
    std::vector<TAcao> inicio;     // before the table (Santander)
    std::vector<TLinhaForma> linhas;
    // Run for every form, including one that no row names, and after the row, so a rule here has
    // the last word on a control both of them touch.
    std::vector<TRegraFinal> depois;
};

// Tribute panels by the field each holds; the control is the prefix and the bank's suffix.
const char* PrefixoTributo(const std::string& chave) {
    static const std::pair<const char*, const char*> mapa[] = {
        {"fgts", "pnlFgtsTributo"},          {"periodo", "pnlExercicioTributo"},
        {"parcela", "pnlParcelaTributo"},    {"receita", "pnlReceitaTributo"},
        {"outras", "pnlOutrasEntidadesTributo"}, {"inscricao", "pnlInscricaoTributo"},
        {"divida", "pnlDividaAtivaTributo"}, {"servico", "pnlTipoServicoTributo"},
        {"honorario", "pnlHonorarioTributo"}, {"codpag", "pnlCodPagamentoTributo"},
        {"referencia", "pnlReferenciaTributo"}, {"tipodoc", "pnlTipoDocumentoTrib"},
    };
    for (const auto& [k, p] : mapa)
        if (chave == k) return p;
    // For an unknown key the panel name would be the bare suffix, which is no control of the
    // tables, so a new key in a table needs its entry in the map above.
    return "";
}

// Built on the first call and kept for the program's life, so pointers into it stay valid. To read
// a row, take form "16" of bank 1: it shows and activates TabTributoBB, hides the bank's other two
// tabs and both favoured-party panels, shows pnlExercicioTributoBB and
// pnlOutrasEntidadesTributoBB, hides the other five tribute panels and sets the period caption to
// "Exercício (DDMMAAAA)".
const std::vector<TRegrasBanco>& Tabelas() {
    static const std::vector<TRegrasBanco> t = {
        // Banco do Brasil
        {1, -1, "TabCreditoCCBB, TabDupBancariaBB, TabTributoBB", "pnlFavorecidoBB", "pnlDadosFavorecidoBB", "BB",
         "fgts, periodo, parcela, receita, outras, inscricao, divida", "lblExercicioBB", {},
         {
             {"01, 02, 03, 04, 05, 10", "TabCreditoCCBB", true, nullptr, 1, 1},
             {"11", "TabDupBancariaBB", true, nullptr, 1, 0, "fgts", TQuando::Fgts, nullptr,
              {{TTipo::MostraAba, "TabTributoBB", "", TQuando::Fgts},
               {TTipo::Escreve, "FINALIDADE_DOC", "98", TQuando::SemFgts},
               {TTipo::Grid}}},
             {"16", "TabTributoBB", true, nullptr, 0, 0, "periodo, outras", TQuando::Sempre, "Exercício (DDMMAAAA)"},
             {"17", "TabTributoBB", true, nullptr, 0, 0, "periodo, outras", TQuando::Sempre, "Exercício (MMAAAA)"},
             {"18", "TabTributoBB", true, nullptr, 0, 0, "periodo, receita, outras", TQuando::Sempre, "Exercício (MMAAAA)"},
             {"21", "TabTributoBB", true, nullptr, 0, 0, "periodo, inscricao", TQuando::Sempre,
              "Exercício (MMAAAA) / N° Parcela"},
             {"22, 23, 24", "TabTributoBB", true, nullptr, 0, 0, "periodo, parcela, outras, inscricao, divida",
              TQuando::Sempre, "Exercício (MMAAAA)"},
             {"30, 31", "TabDupBancariaBB", true, nullptr, 1, 1, nullptr, TQuando::Sempre, nullptr, {{TTipo::Grid}}},
         },
         {
             {TEfeito::Habilitado, "dbeCodBancoForn", "10", true},
             {TEfeito::Habilitado, "dbAgFornBB, dbDigAgFornBB, dbCcFornBB, dbDigCcFornBB", "02, 10", true},
             {TEfeito::Item, "rgTipoServicoBB", "05", true, 0},
             {TEfeito::Habilitado, "rgTipoServicoDupBB", "30, 31", true},
             {TEfeito::Visivel, "pnlTipoServPagBB", "04", true},
             {TEfeito::Visivel, "ckPagFGTSBB", "11", false},
         }},
        // Santander: the list's text names the page.
        {33, -1,
         "TabCreditoCCSantander, TabDupBancariaSantander, TabTributoSantander, TabIpvaSantander, "
         "TabContasTributosComCodigoBarrasSantander",
         "pnlFavorecidoSantander", "pnlDadosFavorecidoSantander", "Santander",
         "fgts, periodo, parcela, receita, outras, inscricao, divida, servico", "lblExercicioSantander",
         {{TTipo::Ativa, "TabSantander"}},
         {
             {"01, 05, 10", "TabCreditoCCSantander", true, nullptr, 1, 1, nullptr, TQuando::Sempre, nullptr,
              {{TTipo::Esconde, "pnlTipoContaSantander"}, {TTipo::Esconde, "pnlCamaraCompensacaoSantander"},
               {TTipo::Mostra, "pnlTipoServicoSantander"}, {TTipo::Esconde, "pnlFgtsTributoSantander"}}},
             {"03", "TabCreditoCCSantander", true, nullptr, 1, 1, nullptr, TQuando::Sempre, nullptr,
              {{TTipo::Mostra, "pnlTipoContaSantander"}, {TTipo::Mostra, "pnlCamaraCompensacaoSantander"},
               {TTipo::Mostra, "pnlTipoServicoSantander"}, {TTipo::Esconde, "pnlFgtsTributoSantander"}}},
             {"20, 35", "TabCreditoCCSantander", true, nullptr, 1, 1, nullptr, TQuando::Sempre, nullptr,
              {{TTipo::Esconde, "pnlTipoContaSantander"}, {TTipo::Esconde, "pnlCamaraCompensacaoSantander"},
               {TTipo::Mostra, "pnlTipoServicoSantander"}}},
             {"11", "TabContasTributosComCodigoBarrasSantander", true, nullptr, 1, 1, nullptr, TQuando::Sempre, nullptr,
              {{TTipo::ModoContas}, {TTipo::Escreve, "FINALIDADE_DOC", "98"}, {TTipo::Grid}}},
             {"16", "TabTributoSantander", true, nullptr, 0, 0, "periodo, outras, servico", TQuando::Sempre,
              "Exercício (\"DDMMAAAA\")",
              {{TTipo::Habilita, "lblReferenciaTributoSantander"}, {TTipo::Habilita, "dbeReferenciaTributoSantander"}}},
             {"17", "TabTributoSantander", true, nullptr, 0, 0, "periodo, outras, servico", TQuando::Sempre,
              "Exercício (\"MMAAAA\")",
              {{TTipo::Desabilita, "lblReferenciaTributoSantander"},
               {TTipo::Desabilita, "dbeReferenciaTributoSantander"}}},
             {"18", "TabTributoSantander", true, nullptr, 0, 0, "periodo, receita, outras, servico", TQuando::Sempre,
              "Exercício (\"DDMMAAAA\")"},
             {"22, 23, 24", "TabTributoSantander", true, nullptr, 0, 0, "periodo, parcela, inscricao, divida, servico",
              TQuando::Sempre, "Exercício (\"MMAAAA\")"},
             {"25, 26, 27", "TabIpvaSantander", true, nullptr, 0, 0},
             {"30, 31", "TabDupBancariaSantander", true, nullptr, 1, 1, nullptr, TQuando::Sempre, nullptr, {{TTipo::Grid}}},
         },
         {
             {TEfeito::Visivel, "pnlObservacao", "01, 03, 05, 10, 20", false},
             {TEfeito::Habilitado, "dbeCodBancoFornSantander, psqBancoSantander1", "01", true, 0,
              TQuando::SemFavorecido},
         }},
        // Itaú: each row names the pages whose tabs it hides.
        {341, -1, "TabCreditoCCItau, TabDupBancariaItau, TabTributoItau, TabIpvaItau, tbPIX", "pnlFavorecidoItau",
         "pnlDadosFavorecidoItau", "Itau",
         "periodo, parcela, receita, outras, inscricao, divida, servico, honorario, codpag, referencia",
         "lblExercicioItau", {},
         {
             {"01, 02, 03, 05, 06, 07, 10, 41, 43, 60", "TabCreditoCCItau", true, nullptr, 1, 1},
             {"13, 19, 28", "TabDupBancariaItau", true, nullptr, 1, 1, nullptr, TQuando::Sempre, nullptr,
              {{TTipo::Esconde, "pnlPagadorItau"}, {TTipo::Grid}}},
             {"30, 31", "TabDupBancariaItau", true, nullptr, 1, 1, nullptr, TQuando::Sempre, nullptr,
              {{TTipo::Mostra, "pnlPagadorItau"}, {TTipo::Grid}}},
             {"16", "TabTributoItau", true, "TabDupBancariaItau, TabIpvaItau, tbPIX", 1, 0,
              "periodo, outras, codpag, servico, referencia", TQuando::Sempre, "Exercício (DDMMAAAA)"},
             {"17", "TabTributoItau", true, "TabDupBancariaItau, TabIpvaItau, tbPIX", 1, 0, "periodo, outras, servico",
              TQuando::Sempre, "Exercício (MMAAAA)"},
             {"18", "TabTributoItau", true, "TabDupBancariaItau, TabIpvaItau, tbPIX", 1, 0,
              "periodo, receita, outras, servico", TQuando::Sempre, "Exercício (DDMMAAAA)"},
             {"22", "TabTributoItau", true, "TabDupBancariaItau, TabIpvaItau, tbPIX", 1, 0,
              "periodo, parcela, inscricao, divida, honorario, servico", TQuando::Sempre, "Exercício (MMAAAA)"},
             {"25, 27", "TabIpvaItau", true, nullptr, 1, 0},
             {"45", "tbPIX", false, "TabDupBancariaItau, TabTributoItau, TabIpvaItau", -1, -1, nullptr, TQuando::Sempre,
              nullptr,
              {{TTipo::Habilita, "cxTipoChave"}, {TTipo::Habilita, "memoChave"}, {TTipo::Desabilita, "memoQRCode"},
               {TTipo::Escolhe, "cxDBRG_itau_pix", "", TQuando::Sempre, 2}}},
             {"47", "tbPIX", false, "TabDupBancariaItau, TabTributoItau, TabIpvaItau", -1, -1, nullptr, TQuando::Sempre,
              nullptr,
              {{TTipo::Desabilita, "cxTipoChave"}, {TTipo::Desabilita, "memoChave"}, {TTipo::Habilita, "memoQRCode"},
               {TTipo::Escolhe, "cxDBRG_itau_pix", "", TQuando::Sempre, 2}}},
         },
         {
             {TEfeito::Habilitado,
              "dbAgFornItau, dbDigAgFornItau, dbCcFornItau, dbDigCcFornItau, lblAgFornItau, lblDigAgFornItau, "
              "lblContaFornItau, lblDigContaFornItau",
              "02, 10", true},
             {TEfeito::Item, "rgTipoServicoItau", "01, 02, 03, 05, 10, 41", false, 0},
             {TEfeito::Item, "rgTipoServicoItau", "01, 02, 03, 10, 41", false, 1},
             {TEfeito::Item, "rgTipoServicoItau", "01, 02, 03, 05, 06, 07, 10, 13, 30, 31, 41, 43", false, 2},
             {TEfeito::Item, "rgTipoServicoItau", "16, 17, 18, 19, 21, 22, 25, 27, 28, 29", false, 3},
             {TEfeito::Item, "rgTipoServicoItau", "01, 02, 03, 10, 41, 60", false, 4},
             {TEfeito::Item, "rgTipoServicoItau", "01, 02, 03, 05, 10, 41", false, 5},
             {TEfeito::Item, "rgTipoServicoItau", "01, 02, 03, 10, 41", false, 6},
             {TEfeito::Item, "rgTipoServicoItau", "01, 02, 03, 10, 41", false, 7},
             {TEfeito::Item, "rgTipoServicoItau", "01, 02, 03, 05, 06, 07, 10, 13, 30, 31, 41, 43", false, 8},
             {TEfeito::Item, "rgTipoServicoDupItau", "13, 30, 31", false, 0},
             {TEfeito::Item, "rgTipoServicoDupItau", "13, 30, 31", false, 1},
             {TEfeito::Item, "rgTipoServicoDupItau", "19, 28", false, 2},
         }},
        // Banco Real
        {356, -1, "TabCreditoCCReal, TabDupBancariaReal, TabTributoReal, TabIpvaReal", "pnlFavorecidoReal",
         "pnlDadosFavorecidoReal", "Real", "fgts, periodo, parcela, receita, outras, inscricao, divida, servico",
         "lblExercicio", {},
         {
             {"01, 02, 03, 10", "TabCreditoCCReal", true, nullptr, 1, 1, nullptr, TQuando::Sempre, nullptr,
              {{TTipo::Esconde, "pnlExercicioTributoReal"}, {TTipo::Esconde, "pnlFgtsTributoReal"}}},
             {"20, 41, 43", "TabCreditoCCReal", true, nullptr, 1, 1},
             {"11", "TabDupBancariaReal", true, nullptr, 1, 0, "fgts", TQuando::Fgts, nullptr,
              {{TTipo::MostraAba, "TabTributoReal", "", TQuando::Fgts},
               {TTipo::Escreve, "FINALIDADE_DOC", "98", TQuando::SemFgts},
               {TTipo::Grid}}},
             {"16", "TabTributoReal", true, nullptr, 0, 0, "periodo, outras, servico", TQuando::Sempre,
              "Exercício (\"DDMMAAAA\")",
              {{TTipo::Habilita, "lblReferenciaTributo"}, {TTipo::Habilita, "dbeReferenciaTributo"}}},
             {"17", "TabTributoReal", true, nullptr, 0, 0, "periodo, outras, servico", TQuando::Sempre,
              "Exercício (\"MMAAAA\")",
              {{TTipo::Desabilita, "lblReferenciaTributo"}, {TTipo::Desabilita, "dbeReferenciaTributo"}}},
             {"18", "TabTributoReal", true, nullptr, 0, 0, "periodo, receita, outras, servico", TQuando::Sempre,
              "Exercício (\"DDMMAAAA\")"},
             {"19", "TabTributoReal", true, nullptr, 0, 0, "servico"},
             {"22, 23, 24", "TabTributoReal", true, nullptr, 0, 0, "periodo, parcela, inscricao, divida, servico",
              TQuando::Sempre, "Exercício (\"MMAAAA\")"},
             {"25, 26, 27", "TabIpvaReal", true, nullptr, 0, 0},
             {"30, 31", "TabDupBancariaReal", true, nullptr, 1, 1, nullptr, TQuando::Sempre, nullptr, {{TTipo::Grid}}},
         },
         {
             {TEfeito::Visivel, "pnlParcelaIpvaReal", "27", true},
             {TEfeito::Habilitado, "dbeCodBancoFornReal, psqBancoReal1", "01", true},
             {TEfeito::Habilitado, "dbCcFornReal, dbDigCcFornReal", "02, 10", true},
             {TEfeito::Habilitado, "rgTipoServicoDupReal", "30, 31", true},
             {TEfeito::Visivel, "ckPagFGTSReal", "11", false},
         }},
        // Unibanco
        {409, -1, "TabCreditoCCUnb, TabDupBancariaUnb, TabTributoUnb", "pnlFavorecidoUnb", "pnlDadosFavorecidoUnb",
         "Unb", "periodo, receita, outras, servico, tipodoc", "lblExercicioUnb", {},
         {
             {"01, 02, 03, 04", "TabCreditoCCUnb", true, nullptr, 1, 1},
             {"05", "TabTributoUnb", true, nullptr, 1, 0, "periodo, receita, outras, servico", TQuando::Sempre,
              "Exercício (AAAAMMDD)",
              {{TTipo::Desabilita, "lblReferenciaTributoUnb"}, {TTipo::Desabilita, "dbeReferenciaTributoUnb"}}},
             {"06", "TabTributoUnb", true, nullptr, 1, 0, "periodo, outras, servico", TQuando::Sempre,
              "Exercício (AAAAMMDD)",
              {{TTipo::Habilita, "lblReferenciaTributoUnb"}, {TTipo::Habilita, "dbeReferenciaTributoUnb"}}},
             {"07", "TabTributoUnb", true, nullptr, 1, 0, "periodo, outras, servico, tipodoc", TQuando::Sempre,
              "Exercício (AAAAMM)",
              {{TTipo::Habilita, "lblReferenciaTributoUnb"}, {TTipo::Habilita, "dbeReferenciaTributoUnb"}}},
             {"30, 31", "TabDupBancariaUnb", true, nullptr, 1, 1, nullptr, TQuando::Sempre, nullptr, {{TTipo::Grid}}},
         },
         {
             {TEfeito::Visivel, "pnlReceitaTributoUnb", "05", false},
             {TEfeito::Visivel, "psqCodPagGPSUnb", "07", false},
             {TEfeito::Item, "rgCamaraCompensacaoUnb", "01", false, 2},
             {TEfeito::Item, "rgTipoServicoUnb", "01, 02", false, 0},
             {TEfeito::Item, "rgTipoServicoUnb", "01, 02", false, 1},
             {TEfeito::Item, "rgTipoServicoUnb", "01, 02", false, 2},
             {TEfeito::Item, "rgTipoServicoUnb", "01, 02", false, 3},
             {TEfeito::Item, "rgTipoServicoUnb", "04, -", false, 4},
             {TEfeito::Item, "rgTipoServicoUnb", "04, -", false, 5},
         }},
        // Bradesco without CNAB 240: its tab is its favoured-party panel.
        {237, 0, "TabSheet_cc, TabSheet_doc, TabSheet_terceiro, TabSheet_ChequeOp, TabDDA", "", "", "", "", "", {},
         {
             {"01", "TabSheet_cc", true, nullptr, -1, -1, nullptr, TQuando::Sempre, nullptr,
              {{TTipo::Legenda, "TabSheet_cc", "Crédito em Conta Corrente"},
               {TTipo::Escreve, "TIPO_DOCUMENTO", "05", TQuando::Nova}}},
             {"02", "TabSheet_ChequeOp", true, nullptr, -1, -1, nullptr, TQuando::Sempre, nullptr,
              {{TTipo::Mostra, "PageControl2"}}},
             {"03", "TabSheet_doc", true, nullptr, -1, -1, nullptr, TQuando::Sempre, nullptr,
              {{TTipo::Legenda, "TabSheet_doc", "DOC - Documento de Ordem de Crédito"}, {TTipo::Mostra, "PageControl2"}}},
             {"05", "TabSheet_cc", true, nullptr, -1, -1, nullptr, TQuando::Sempre, nullptr,
              {{TTipo::Legenda, "TabSheet_cc", "Crédito em Conta Corrente Real Time"}, {TTipo::Mostra, "PageControl2"}}},
             {"07", "TabSheet_doc", true, nullptr, -1, -1, nullptr, TQuando::Sempre, nullptr,
              {{TTipo::Legenda, "TabSheet_doc", "TED CIP"}, {TTipo::Mostra, "PageControl2"},
               {TTipo::Escreve, "CAMPO_LIVRE", "C", TQuando::Nova}}},
             {"08", "TabSheet_doc", true, nullptr, -1, -1, nullptr, TQuando::Sempre, nullptr,
              {{TTipo::Legenda, "TabSheet_doc", "TED STR"}, {TTipo::Mostra, "PageControl2"}}},
             {"30", "TabDDA", true, nullptr, -1, -1, nullptr, TQuando::Sempre, nullptr,
              {{TTipo::Legenda, "TabDDA", "Rastreamento de Titulos (DDA)"}, {TTipo::Mostra, "PageControl2"},
               {TTipo::MostraSe, "Panel14", "", TQuando::FornecedorOutroBanco}}},
             {"31", "TabSheet_terceiro", false, "TabSheet_cc, TabSheet_doc, TabSheet_ChequeOp", -1, -1, nullptr,
              TQuando::Sempre, nullptr, {{TTipo::Mostra, "PageControl2"}}},
         },
         {}},
        // Bradesco CNAB 240: the PIX page stays as the start left it except on the PIX rows.
        {237, 1,
         "TabCreditoCCBradesco, TabDupBancariaBradesco, TabTributoBradesco, TabIpvaBradeco, "
         "TabContasTributosComCodigoBarras, TabPix",
         "pnlFavorecidoBradesco", "pnlDadosFavorecidoBradesco", "Bradesco",
         "periodo, parcela, receita, outras, inscricao, divida, servico, honorario, codpag, referencia",
         "lblExercicioBradesco", {},
         {
             {"01, 02, 03, 04, 05, 10, 41, 43", "TabCreditoCCBradesco", true,
              "TabDupBancariaBradesco, TabTributoBradesco, TabIpvaBradeco, TabContasTributosComCodigoBarras", 1, 1},
             {"11", "TabContasTributosComCodigoBarras", true,
              "TabCreditoCCBradesco, TabDupBancariaBradesco, TabTributoBradesco, TabIpvaBradeco", 1, 1, nullptr,
              TQuando::Sempre, nullptr, {{TTipo::ModoContas}}},
             {"16", "TabTributoBradesco", true,
              "TabCreditoCCBradesco, TabDupBancariaBradesco, TabIpvaBradeco, TabContasTributosComCodigoBarras", 1, 0,
              "periodo, outras, codpag, servico, referencia", TQuando::Sempre, "Exercício (DDMMAAAA)"},
             {"17", "TabTributoBradesco", true,
              "TabCreditoCCBradesco, TabDupBancariaBradesco, TabIpvaBradeco, TabContasTributosComCodigoBarras", 1, 0,
              "periodo, outras, servico", TQuando::Sempre, "Exercício (MMAAAA)"},
             {"18", "TabTributoBradesco", true,
              "TabCreditoCCBradesco, TabDupBancariaBradesco, TabIpvaBradeco, TabContasTributosComCodigoBarras", 1, 0,
              "periodo, receita, outras, servico", TQuando::Sempre, "Exercício (DDMMAAAA)"},
             {"22", "TabTributoBradesco", true,
              "TabCreditoCCBradesco, TabDupBancariaBradesco, TabIpvaBradeco, TabContasTributosComCodigoBarras", 1, 0,
              "periodo, parcela, inscricao, divida, honorario, servico", TQuando::Sempre, "Exercício (MMAAAA)"},
             {"19, 30, 31", "TabDupBancariaBradesco", true,
              "TabCreditoCCBradesco, TabTributoBradesco, TabIpvaBradeco, TabContasTributosComCodigoBarras", 1, 1,
              nullptr, TQuando::Sempre, nullptr, {{TTipo::Grid}}},
             {"25, 27", "TabIpvaBradeco", true,
              "TabCreditoCCBradesco, TabDupBancariaBradesco, TabTributoBradesco, TabContasTributosComCodigoBarras", 1,
              0},
             {"45", "TabPix", false, nullptr, -1, -1, nullptr, TQuando::Sempre, nullptr,
              {{TTipo::Habilita, "cxDBRG_tipo_chave_pix"}, {TTipo::Habilita, "DBM_chave_pix"},
               {TTipo::Desabilita, "DBM_pix_qrcode"}, {TTipo::Escolhe, "cxDBRG_tipo_do_pagamento", "", TQuando::Sempre, 0}}},
             {"47", "TabPix", false, nullptr, -1, -1, nullptr, TQuando::Sempre, nullptr,
              {{TTipo::Desabilita, "cxDBRG_tipo_chave_pix"}, {TTipo::Desabilita, "DBM_chave_pix"},
               {TTipo::Habilita, "DBM_pix_qrcode"}, {TTipo::Escolhe, "cxDBRG_tipo_do_pagamento", "", TQuando::Sempre, 0}}},
         },
         {
             {TEfeito::Habilitado,
              "dbAgFornBradesco, dbDigAgFornBradesco, dbCcFornBradesco, dbDigCcFornBradesco, lblAgFornBradesco, "
              "lblDigAgFornBradesco, lblContaFornBradesco, lblDigContaFornBradesco",
              "02, 10", true},
             {TEfeito::Item, "rgTipoServicoBradesco", "01, 02, 03, 05, 10, 41", false, 0},
             {TEfeito::Item, "rgTipoServicoBradesco", "01, 02, 03, 10, 41", false, 1},
             {TEfeito::Item, "rgTipoServicoBradesco", "01, 02, 03, 05, 10, 30, 31, 41, 43", false, 2},
             {TEfeito::Item, "rgTipoServicoBradesco", "16, 17, 18, 19, 21, 22, 25, 27", false, 3},
             {TEfeito::Item, "rgTipoServicoBradesco", "01, 02, 03, 04, 10, 41", false, 4},
             {TEfeito::Item, "rgTipoServicoBradesco", "01, 02, 03, 05, 10, 41", false, 5},
             {TEfeito::Item, "rgTipoServicoBradesco", "01, 02, 03, 10, 41", false, 6},
             {TEfeito::Item, "rgTipoServicoBradesco", "01, 02, 03, 10, 41", false, 7},
             {TEfeito::Item, "rgTipoServicoBradesco", "01, 02, 03, 05, 06, 10, 30, 31, 41, 43", false, 8},
             {TEfeito::Item, "rgTipoServicoDupBradesco", "30, 31", false, 0},
             {TEfeito::Item, "rgTipoServicoDupBradesco", "13, 30, 31", false, 1},
             {TEfeito::Item, "rgTipoServicoDupBradesco", "19, 28", false, 2},
         }},
        // Citibank: codes of three digits.
        {745, -1, "TabCreditoCCCtb, TabDupBancariaCtb", "pnlFavorecidoCtb", "pnlDadosFavorecidoCtb", "", "", "", {},
         {
             {"071, 072, 073, 083", "TabCreditoCCCtb", true, nullptr, 1, 1},
             {"081", "TabDupBancariaCtb", true, nullptr, 1, 1, nullptr, TQuando::Sempre, nullptr, {{TTipo::Grid}}},
         },
         {
             {TEfeito::Visivel, "pnlFilialCCCtb", "073", false},
         }},
    };
    return t;
}

// Finds the first table for the bank that takes the layout: 237 with "CNAB 240" gets its second
// table, 237 with other text its first, and bank 1 the same table for either. A bank without a
// table, such as 399, gives nullptr, and the caller then runs only the steps common to all banks.
const TRegrasBanco* TabelaDoBanco(int banco, const std::string& leiaute) {
    // The text must match exactly; an empty or differently written layout counts as not CNAB 240.
    // AbaDoBanco and PassoFinal make the same test, and the three must agree or the tab, its rules
    // and its panels would belong to different layouts.
    const int cnab = leiaute == "CNAB 240" ? 1 : 0;
    for (const TRegrasBanco& r : Tabelas())
        if (r.banco == banco && (r.cnab240 < 0 || r.cnab240 == cnab)) return &r;
    return nullptr;
}

// Reads the line or title at the moment of the call, not once per pass, so a condition sees what
// earlier actions of the same row have written.
bool Vale(TAlvoRegras& a, TQuando q) {
    switch (q) {
    case TQuando::Sempre: return true;
    case TQuando::Fgts: return a.Linha("PAGAMENTO_FGTS") == "1";
    // An empty flag counts as no FGTS, so this and the case above are exact opposites and one of
    // them holds for every line.
    case TQuando::SemFgts: return a.Linha("PAGAMENTO_FGTS") != "1";
    case TQuando::Nova: return a.LinhaNova();
    case TQuando::FornecedorOutroBanco: {
        // A blank supplier bank counts as no other bank: "341" gives true, while "237" and empty
        // text give false.
        const std::string b = a.Linha("CODIGO_BANCO_FORNECEDOR");
        return !b.empty() && b != "237";
    }
    case TQuando::SemFavorecido: {
        const std::string f = a.Titulo("CODIGO_FAVORECIDO");
        return f.empty() || f == "0";
    }
    }
    // Reached only by a value outside the enum; the switch returns for each named one.
    return false;
}

// Carries out one table step on the target. The order of the steps in a row is the order of the
// calls, so a step may rely on those before it.
void Executa(TAlvoRegras& a, const TAcao& x) {
    // Taken before the condition can end the call: a false condition has to hide the control, not
    // leave it as an earlier form or supplier had it. For bank 237 without CNAB 240, form 30 shows
    // Panel14 for supplier bank "341" and hides it for "237" or a blank one.
    if (x.tipo == TTipo::MostraSe) {
        a.Visivel(x.alvo, Vale(a, x.quando));
        return;
    }
    // A step whose condition fails does nothing; in particular it does not undo what it did in an
    // earlier pass.
    if (!Vale(a, x.quando)) return;
    switch (x.tipo) {
    case TTipo::Mostra: a.Visivel(x.alvo, true); break;
    case TTipo::Esconde: a.Visivel(x.alvo, false); break;
    case TTipo::Habilita: a.Habilita(x.alvo, true); break;
    case TTipo::Desabilita: a.Habilita(x.alvo, false); break;
    case TTipo::MostraAba: a.AbaVisivel(x.alvo, true); break;
    case TTipo::Ativa: a.AtivaPagina(x.alvo); break;
    case TTipo::Legenda: a.Legenda(x.alvo, x.valor); break;
    case TTipo::Escreve: a.EscreveLinha(x.alvo, x.valor); break;
    case TTipo::Escolhe: a.EscolheItem(x.alvo, x.posicao); break;
    case TTipo::Grid: a.MontaGridCampoBoleto(); break;
    // Fixed to 'B', whatever entry mode the page had before; TipoLayoutClick can switch it later.
    case TTipo::ModoContas: a.AlternaModoCodBar('B'); break;
    // Already dealt with above; the case is kept so that the switch names every kind.
    case TTipo::MostraSe: break;
    }
}

// The Santander rows rename the page they show: the form's text, or for a tribute without
// barcode the tribute text.
void RenomeiaSantander(TAlvoRegras& a, const TLinhaForma& l) {
    // The text of the form comes first and the line's own description is used only when that is
    // empty, so the caption may still end up blank if both are.
    std::string texto = a.TextoFormaSantander();
    if (texto.empty()) texto = a.Linha("DESCRICAO_MODALIDADE");
    // Made a std::string so that the comparisons below look at the text; comparing the char
    // pointer with a literal would compare addresses. The row must have a page, which AplicaLinha
    // has checked before calling.
    const std::string pagina = l.pagina;
    if (pagina == "TabTributoSantander" || pagina == "TabIpvaSantander")
        texto = "Tributos e Impostos SEM código de barras - " + texto;
    a.Legenda(pagina, texto);
}

// Applies the one row chosen for the form: tabs first, then the favoured-party panels, the tribute
// panels, the period caption and last the row's own steps. Values of -1 and nullptr mean that the
// part is left as it stands, so what shows can also depend on the form applied before.
void AplicaLinha(TAlvoRegras& a, const TRegrasBanco& r, const TLinhaForma& l) {
    if (l.pagina) {
        // A row's own list replaces the bank's whole list. Bank 341 with form 16 hides three tabs
        // and does not touch TabCreditoCCItau, while form 01 has no list and hides every page but
        // its own.
        for (const std::string& p : NomesDe(l.esconde ? l.esconde : r.paginas))
            if (p != l.pagina) a.AbaVisivel(p, false);
        a.AbaVisivel(l.pagina, true);
        // With ativa false the tab is made visible but not opened, as on the PIX rows 45 and 47.
        if (l.ativa) a.AtivaPagina(l.pagina);
        if (r.banco == 33) RenomeiaSantander(a, l);
    }
    // Three states: 1 shows the panel, 0 hides it and -1 skips the call. The second test passes
    // over a table that names no such panel.
    if (l.nome >= 0 && *r.nome) a.Visivel(r.nome, l.nome == 1);
    if (l.cpf >= 0 && *r.cpf) a.Visivel(r.cpf, l.cpf == 1);
    // On form 11 of bank 1, FGTS "1" shows the fgts panel and hides the page's other tribute
    // panels; with any other flag none of them is touched.
    if (l.tributos && Vale(a, l.tributosQuando)) {
        const std::vector<std::string>& mostrar = NomesDe(l.tributos);
        // Walks the page's keys rather than the row's, which is what hides the panels the row
        // leaves out.
        for (const std::string& k : NomesDe(r.tributosDaPagina))
            a.Visivel(std::string(PrefixoTributo(k)) + r.sufixo,
                      std::find(mostrar.begin(), mostrar.end(), k) != mostrar.end());
    }
    if (l.periodo && *r.rotuloPeriodo) a.Legenda(r.rotuloPeriodo, l.periodo);
    // Runs after the tabs are set because a step may correct them: for form 11 of bank 1 the loop
    // above hides TabTributoBB, and MostraAba brings it back when the line pays FGTS.
    for (const TAcao& x : l.mais) Executa(a, x);
}

// Sets each target to the outcome both ways, on or off, so unlike a row's steps a final rule
// leaves nothing over from an earlier form.
void AplicaFinal(TAlvoRegras& a, const TRegraFinal& f, const std::string& forma) {
    // The comparison turns the list round when exceto is set. For dbeCodBancoForn, listed "10"
    // with exceto true, form 10 gives true != true, so it is disabled, and form 03 gives false !=
    // true, so it is enabled. An empty form is outside that list and enables it too.
    bool sim = FormaEm(forma, f.formas) != f.exceto;
    // For dbeCodBancoFornSantander form 01 is already a "no"; form 03 stays a "yes" only while the
    // title names no favoured party, that is while its code is empty or "0".
    if (sim && f.tambem != TQuando::Sempre) sim = Vale(a, f.tambem);
    for (const std::string& c : NomesDe(f.alvos)) {
        switch (f.efeito) {
        case TEfeito::Habilitado: a.Habilita(c, sim); break;
        case TEfeito::Visivel: a.Visivel(c, sim); break;
        case TEfeito::Item: a.HabilitaItem(c, f.posicao, sim); break;
        }
    }
}

bool Vazio(const std::string& s) { return s.empty(); }

// Where a bank's tab keeps the favoured name and tax number; the tab itself where it has no
// panels of its own.
struct TPaineisFavorecido {
    int banco;
    int cnab240;
    const char* nome;
    const char* cpf;
    bool aba;  // the names are of the bank tab (its tab-visible flag)
};
// PassoFinal uses the first entry that fits the bank and layout. Where one panel holds both name
// and tax number it is given twice, as for banks 41, 422, 637 and 756, so both are kept or blanked
// together.
const TPaineisFavorecido kPaineis[] = {
    {1, -1, "pnlFavorecidoBB", "pnlDadosFavorecidoBB", false},
    {33, -1, "pnlFavorecidoSantander", "pnlDadosFavorecidoSantander", false},
    {41, -1, "PnlBanrisulFavorecido", "PnlBanrisulFavorecido", false},
    {237, 0, "TabBradesco", "TabBradesco", true},
    {237, 1, "pnlFavorecidoBradesco", "pnlDadosFavorecidoBradesco", false},
    {341, -1, "pnlFavorecidoItau", "pnlDadosFavorecidoItau", false},
    {356, -1, "pnlFavorecidoReal", "pnlDadosFavorecidoReal", false},
    {399, -1, "TabHSBC", "TabHSBC", true},
    {409, -1, "pnlFavorecidoUnb", "pnlDadosFavorecidoUnb", false},
    {422, -1, "PnlSafraFavorecido", "PnlSafraFavorecido", false},
    {637, -1, "pnlSofisaFavorecido", "pnlSofisaFavorecido", false},
    {745, -1, "pnlFavorecidoCtb", "pnlDadosFavorecidoCtb", false},
    {756, -1, "PnlFavorecidoCPF_CNPJSicoob", "PnlFavorecidoCPF_CNPJSicoob", false},
};

// Completes the line's party columns from the title, judging by what the layout has left visible.
// Steps 2 and 4 also fill gaps in a stored line; steps 1, 3, 5 and 6 act only on a line being
// inserted. The order matters, since later steps copy, replace or blank what earlier ones wrote.
void PassoFinal(TAlvoRegras& a, int banco, const std::string& leiaute) {
    const bool nova = a.LinhaNova();
    // True when at least one of the panels or tabs shows. The two lists are kept apart because a
    // panel is asked for its visibility and a tab for its tab-visible flag, which are different
    // questions to the target.
    auto algumVisivel = [&a](std::initializer_list<const char*> paineis, std::initializer_list<const char*> abas) {
        for (const char* p : paineis)
            if (a.EstaVisivel(p)) return true;
        for (const char* t : abas)
            if (a.AbaEstaVisivel(t)) return true;
        return false;
    };
    // 1. The favoured name from the supplier.
    if (nova && Vazio(a.Linha("RAZAO_SOCIAL_FAVORECIDO")) &&
        algumVisivel({"pnlFavorecidoBradesco", "pnlFavorecidoBB", "pnlFavorecidoReal", "pnlFavorecidoSantander",
                      "pnlFavorecidoUnb", "pnlFavorecidoCtb", "PnlFavorecidoSicoob"},
                     {"TabBradesco", "TabBradescoCNAB240", "TabHSBC"}))
        a.EscreveLinha("RAZAO_SOCIAL_FAVORECIDO", a.Titulo("RAZAO_SOCIAL_FORNECEDOR"));
    // 2. Itaú's payer (the paying company) and drawer.
    const bool itau = a.EstaVisivel("pnlFavorecidoItau");
    // Taken from the panel, not from the bank number, and kept for step 4. It does not ask for a
    // new line, so a stored line with a blank payer or drawer is completed when its tab is laid
    // out.
    if (itau) {
        // Empty when no company is given back for the code; the payer columns then stay as they
        // are, while the drawer is still filled.
        const std::optional<TEmpresaPagadora> empresa = a.EmpresaLocal(a.Titulo("CODIGO_EMPRESA_LOCAL"));
        if (Vazio(a.Linha("RAZAO_SOCIAL_SACADOR")))
            a.EscreveLinha("RAZAO_SOCIAL_SACADOR", a.Linha("RAZAO_SOCIAL_FAVORECIDO"));
        // The payer's name alone decides: when it is blank the three payer columns are written
        // together, so name, person type and tax number come from the same company, replacing any
        // type or number already there.
        if (empresa && Vazio(a.Linha("RAZAO_SOCIAL_PAGADOR"))) {
            a.EscreveLinha("RAZAO_SOCIAL_PAGADOR", empresa->razaoSocial);
            a.EscreveLinha("TIPO_PESSOA_PAGADOR", empresa->tipoPessoa);
            a.EscreveLinha("CNPJ_CPF_PAGADOR", empresa->cgc);
        }
    }
    // 3. The favoured tax number from the supplier.
    if (nova && Vazio(a.Linha("CNPJ_CPF_FAVORECIDO")) &&
        algumVisivel({"pnlDadosFavorecidoBB", "pnlDadosFavorecidoReal", "pnlDadosFavorecidoUnb", "pnlDadosFavorecidoCtb",
                      "pnlFavorecidoSantander", "pnlFavorecidoBradesco", "PnlFavorecidoSicoob"},
                     {"TabHSBC", "TabBradesco"})) {
        // The person type goes with the number and is replaced even if already filled, since the
        // two describe the same party.
        a.EscreveLinha("TIPO_PESSOA_FAVORECIDO", a.Titulo("TIPO_PESSOA_FORNECEDOR"));
        a.EscreveLinha("CNPJ_CPF_FAVORECIDO", a.Titulo("CGC_FORNECEDOR"));
    }
    // 4. Itaú's drawer tax number.
    if (itau && Vazio(a.Linha("CNPJ_CPF_SACADOR"))) {
        // Copies what the favoured columns hold at this point, which is why it comes after step 3.
        // If the favoured number is still blank, the drawer's stays blank and a later pass tries
        // again.
        a.EscreveLinha("TIPO_PESSOA_SACADOR", a.Linha("TIPO_PESSOA_FAVORECIDO"));
        a.EscreveLinha("CNPJ_CPF_SACADOR", a.Linha("CNPJ_CPF_FAVORECIDO"));
    }
    // A stored line ends here, so laying out its tab again neither replaces its favoured party and
    // bank account nor blanks them.
    if (!nova) return;
    // 5. A title that names a favoured party pays it, whatever the bank.
    const std::string favorecido = a.Titulo("CODIGO_FAVORECIDO");
    // Both empty text and "0" mean that the title has no favoured party, the same test as
    // SemFavorecido in Vale.
    if (!favorecido.empty() && favorecido != "0") {
        a.EscreveLinha("TIPO_PESSOA_FAVORECIDO", a.Titulo("TIPO_PESSOA_FORNECEDOR"));
        a.EscreveLinha("CNPJ_CPF_FAVORECIDO", a.Titulo("CGC_FAVORECIDO"));
        // The bank, branch, account and both digits are written without looking at what they held,
        // blanks included, so the account is not pieced together from two parties.
        a.EscreveLinha("CODIGO_BANCO_FORNECEDOR", a.Titulo("CODIGO_BANCO_FAVORECIDO_CCE"));
        a.EscreveLinha("CODIGO_AGENCIA_FORNECEDOR", a.Titulo("AGENCIA_FAVORECIDO_CCE"));
        a.EscreveLinha("CONTA_CORRENTE_FORNECEDOR", a.Titulo("CONTA_FAVORECIDO_CCE"));
        a.EscreveLinha("DIGITO_AGENCIA_FORNECEDOR", a.Titulo("DIGITO_AGENCIA_CCE"));
        a.EscreveLinha("DIGITO_CONTA_FORNECEDOR", a.Titulo("DIGITO_CONTA_FAVORECIDO_CCE"));
        a.EscreveLinha("RAZAO_SOCIAL_FAVORECIDO", a.Titulo("RAZAO_FAVORECIDO"));
    }
    // 6. What the bank's tab does not show is not sent.
    const int cnab = leiaute == "CNAB 240" ? 1 : 0;
    // Comes after step 5, which writes the name and tax number without looking at the tab. With
    // form 16 of bank 1 the row hides both panels, so the name, the tax number and the person type
    // are all blanked; with form 11 only the tax number's panel is hidden, and the name stays.
    for (const TPaineisFavorecido& p : kPaineis) {
        // Skips entries for another bank or layout; a negative cnab240 fits both layouts. A bank
        // with no entry has nothing blanked.
        if (p.banco != banco || (p.cnab240 >= 0 && p.cnab240 != cnab)) continue;
        // Asks the question that suits the entry: the tab-visible flag when its names are of a
        // bank tab, plain visibility when they are of panels.
        auto mostra = [&a, &p](const char* c) { return p.aba ? a.AbaEstaVisivel(c) : a.EstaVisivel(c); };
        if (!Vazio(a.Linha("RAZAO_SOCIAL_FAVORECIDO")) && !mostra(p.nome)) a.EscreveLinha("RAZAO_SOCIAL_FAVORECIDO", "");
        // The person type is blanked along with the number, but only when there was a number: a
        // type standing alone is left in place.
        if (!Vazio(a.Linha("CNPJ_CPF_FAVORECIDO")) && !mostra(p.cpf)) {
            a.EscreveLinha("TIPO_PESSOA_FAVORECIDO", "");
            a.EscreveLinha("CNPJ_CPF_FAVORECIDO", "");
        }
        break;
    }
}

}  // namespace

// The bank tabs with their captions and page controls, built once and kept for the program's life.
// 237 has two entries with the same caption, told apart by the layout, so a search by bank alone
// would not be enough.
const std::vector<TAbaBanco>& AbasBancos() {
    static const std::vector<TAbaBanco> abas = {
        {1, -1, "TabBrasil", "Banco do Brasil", "pgFormaLancBB"},
        {33, -1, "TabSantander", "Santander", "pgFormaLancSantander"},
        {41, -1, "tabBanrisul", "Banrisul", "pgcBanrisulTipoDocumentos"},
        {237, 0, "TabBradesco", "Bradesco", "PageControl2"},
        {237, 1, "TabBradescoCNAB240", "Bradesco", "pgFormaLancBradesco"},
        {341, -1, "TabItau", "Itaú", "pgFormaLancItau"},
        {356, -1, "TabReal", "Banco Real", "pgFormaLancReal"},
        {399, -1, "TabHSBC", "HSBC", "PageControl3"},
        {409, -1, "TabUnibanco", "Unibanco", "pgFormaLancUnb"},
        {422, -1, "tabSafra", "Safra", "pgcSafraTipoDocumentos"},
        {637, -1, "tabSofisa", "Sofisa", "pgcSofisaTipoDocumentos"},
        {745, -1, "TabCitibank", "CitiBank", "pgFormaLancCtb"},
        {756, -1, "TbSSicoob", "SICOOB", "PgCSicoob"},
    };
    return abas;
}

// Gives the bank's tab under the same layout test as TabelaDoBanco. The pointer is into the static
// list, so it stays valid and must not be freed; an unlisted bank gives nullptr, which the caller
// has to check for.
const TAbaBanco* AbaDoBanco(int banco, const std::string& leiaute) {
    const int cnab = leiaute == "CNAB 240" ? 1 : 0;
    for (const TAbaBanco& a : AbasBancos())
        if (a.banco == banco && (a.cnab240 < 0 || a.cnab240 == cnab)) return &a;
    return nullptr;
}

// These four banks have a tab and favoured-party panels here but no table. RegrasModalidadeBanco
// asks this first, so a table added for one of them would not be read until its number is taken
// out of this test.
bool BancoDeLista(int banco) { return banco == 41 || banco == 422 || banco == 637 || banco == 756; }

// Collects the names of the controls that the tables and steps of this code refer to, so that they
// can be compared with those a window really has. Columns of the line are left out. The set
// removes repeats, and the result comes back sorted by name rather than in table order.
std::vector<std::string> ControlesDasRegras() {
    std::set<std::string> nomes;
    auto junta = [&nomes](const char* lista) {
        if (!lista) return;
        // Splits the text first, because a field such as alvos may hold several controls; a step
        // without a target adds nothing.
        for (const std::string& n : Nomes(lista)) nomes.insert(n);
    };
    for (const TRegrasBanco& r : Tabelas()) {
        junta(r.paginas);
        junta(r.nome);
        junta(r.cpf);
        junta(r.rotuloPeriodo);
        // Takes every tribute key of the page, so the panels named by the rows are covered without
        // reading each row's own list.
        for (const std::string& k : Nomes(r.tributosDaPagina)) nomes.insert(std::string(PrefixoTributo(k)) + r.sufixo);
        // No kind is filtered out here, as the start actions in the tables only name pages. An
        // Escreve step added to them would put a column name among the controls.
        for (const TAcao& x : r.inicio) junta(x.alvo);
        for (const TLinhaForma& l : r.linhas) {
            junta(l.pagina);
            junta(l.esconde);
            // The target of Escreve is a column of the line, not a control, so it is passed over.
            for (const TAcao& x : l.mais)
                if (x.tipo != TTipo::Escreve) junta(x.alvo);
        }
        for (const TRegraFinal& f : r.depois) junta(f.alvos);
    }
    // Needed besides the tables: the banks without one, such as 399 and 756, have their panels
    // named only here.
    for (const TPaineisFavorecido& p : kPaineis) {
        nomes.insert(p.nome);
        nomes.insert(p.cpf);
    }
    for (const TAbaBanco& a : AbasBancos()) {
        nomes.insert(a.aba);
        nomes.insert(a.paginas);
    }
    // Names written straight into the functions instead of a table. The first two are also found
    // in the tables and the set absorbs them; PnlFavorecidoSicoob comes in only through this line,
    // so a control newly named in PassoFinal may need adding here.
    for (const char* c : {"TabPix", "pnlObservacao", "PnlFavorecidoSicoob"}) nomes.insert(c);
    return {nomes.begin(), nomes.end()};
}

// The entry point, to be run once the line holds its form and the bank and layout are known. It
// works on the window as the previous pass left it and resets only two controls itself, so
// anything else a row does not set stays as it was.
void RegrasModalidadeBanco(TAlvoRegras& a, int banco, const std::string& leiaute) {
    // 1. The Bradesco PIX page and the Santander observation show only where a row asks.
    a.AbaVisivel("TabPix", false);
    a.Visivel("pnlObservacao", false);
    // 2. The bank's table, or the database-list banks' own rules.
    const std::string forma = a.Linha("MODALIDADE_PAGAMENTO");
    // List banks skip the tables entirely but still go through PassoFinal below. A bank with
    // neither its own rules nor a table gets just the two resets above and that last step.
    if (BancoDeLista(banco)) {
        a.RegrasBancoLista(banco);
    } else if (const TRegrasBanco* r = TabelaDoBanco(banco, leiaute)) {
        // Runs before the rows, so for bank 33 the bank's own tab is opened first and the page of
        // the form after it.
        for (const TAcao& x : r->inicio) Executa(a, x);
        // Only the first row that names the form is applied. An unlisted form, such as 21 for bank
        // 341, changes no page or panel here, yet the final rules still enable or disable its
        // choices.
        for (const TLinhaForma& l : r->linhas)
            if (FormaEm(forma, l.formas)) {
                AplicaLinha(a, *r, l);
                break;
            }
        // Every rule runs, in table order, so if two name the same control or item the later one
        // decides.
        for (const TRegraFinal& f : r->depois) AplicaFinal(a, f, forma);
        // The Citibank branch is checked while its account page is offered.
        if (banco == 745 && a.AbaEstaVisivel("TabCreditoCCCtb")) a.FilialCitiBankExit();
    }
    // 3. The favoured party, payer and drawer.
    PassoFinal(a, banco, leiaute);
}

}  // namespace modalidade

/*
 * Turns one table of banks into the behaviour of their payment tabs: each row holds form codes and
 * control names, so the same two rules serve every bank in it. The page rule reads
 * MODALIDADE_PAGAMENTO from the line, finds the family holding that code and opens its page; the
 * field rule clears and defaults columns on a new line. Everything is read and written through
 * TAlvoRegras, and the one thing remembered between runs is the form string the caller passes by
 * reference. Where banks differ beyond their row, the code branches on 41 or 422.
 */
#include "payables/modality/BancosLista.h"

#include <set>

#include "payables/modality/FormasFixas.h"

namespace modalidade {

namespace {

// Lists like this one are split by Nomes and emptied column by column through Limpa, so a column
// added here is cleared in each branch that uses the list.
constexpr const char* kBoleto =
    "CODIGO_BARRA_BOLETO, LINHA_DIGITAVEL_BOLETO, LINHA_DIGITAVEL_BLOCO1, LINHA_DIGITAVEL_BLOCO2, "
    "LINHA_DIGITAVEL_BLOCO3, LINHA_DIGITAVEL_BLOCO4, DATA_VENCIMENTO_BOLETO, DATA_PAGAMENTO_BOLETO";
// Leaves out CODIGO_BARRA_BOLETO, which therefore survives the PIX branch of AjustaCampos.
constexpr const char* kBoletoSemCodigo =
    "LINHA_DIGITAVEL_BOLETO, LINHA_DIGITAVEL_BLOCO1, LINHA_DIGITAVEL_BLOCO2, LINHA_DIGITAVEL_BLOCO3, "
    "LINHA_DIGITAVEL_BLOCO4, DATA_VENCIMENTO_BOLETO, DATA_PAGAMENTO_BOLETO";
// Cleared on entering an account or boleto form. The tribute branch does not clear it, so taxpayer
// data stays when the user moves from one tribute form to another.
constexpr const char* kTributo =
    "ID_FGTS, NUMERO_LACRE_CONECT_SOCIAL, DIGITO_LACRE_CONECT_SOCIAL, CODIGO_RECEITA_TRIBUTO, "
    "NUMERO_REFERENCIA_TRIBUTO, TIPO_CONTRIBUINTE, ID_CONTRIBUINTE, NOME_CONTRIBUINTE, EXERCICIO, VALOR_OUTRAS_ENTIDADES";
// Kept apart from kTributo because the tribute branch must clear these for forms other than 16
// without touching the taxpayer columns.
constexpr const char* kInss = "CODIGO_PARAMETRO_PAG_INSS, DESCRICAO_PARAMETRO_PAG_INSS, ID_PARAMETRO_PAGAMENTO_INSS";
constexpr const char* kPix = "TIPO_CHAVE, CHAVE_PIX, PIX_QRCODE";

// One bank's tab: its families of forms, their pages and the controls its rules name.
struct TBancoLista {
    int banco;
    const char* paginas;       // page control of the tab
    const char* favorecido;    // favoured-party panel
    const char* camara;        // clearing-house choice
    const char* painelCamara;  // its panel ("" none)
    // Families, in the order the page rule looks for the form.
    const char* conta;
    const char* boleto;
    const char* contas;   // bills with barcode
    const char* tributo;
    const char* pix;      // "" none
    // Pages of the families.
    const char* pagConta;
    const char* pagBoleto;
    const char* pagContas;
    const char* pagTributo;
    const char* pagPix;
    // The account page: the five supplier edits (made editable by Banrisul's and Safra's
    // page rules only), the bank search button, the bank edit whose exit names the bank.
    const char* editsConta;
    const char* botaoBanco;
    const char* saidaConta;
    // The boleto page: bank edit, barcode edit, the bank-name and barcode-type labels.
    const char* saidaBoleto;
    const char* codBarraBoleto;
    const char* lblBancoBoleto;
    const char* lblTipoBoleto;
    const char* layoutContas;  // the choice read for the bills page's entry mode
    // The tribute page's reference group, exercise label and edit.
    const char* referencia;
    const char* lblExercicio;
    const char* edtExercicio;
    // The page rule's transfer list (Sofisa, Sicoob: clearing fixed, set while editing).
    const char* transferenciaPagina;
    // The field rule's account family, its list for the barcode type kept, its transfer list.
    const char* contaCampos;
    // Compared with the previous form, not the new one: for Banrisul, going from 03 to 01 keeps
    // ID_TIPO_CODBAR, going from 30 to 01 clears it.
    const char* contaMantemTipo;
    // Forms whose clearing house the field rule fixes; other forms of the account family get it
    // emptied.
    const char* transferenciaCampos;
};

// Values are matched to fields by position and nearly all are strings, so one left out shifts the
// rest without a type error. An empty string means the bank lacks that family, page or control.
// Banrisul must stay first, since TipoChavePixBanrisulClick reads kBancos[0].
const TBancoLista kBancos[] = {
    {41, "pgcBanrisulTipoDocumentos", "PnlBanrisulFavorecido", "rgpBanrisulCamaraCompensacao", "",
     "01, 03, 05, 10, 41, 43, 45", "20, 30, 31", "11", "16, 17, 18", "",
     "tabBanrisulContaCorrente", "tabBanrisulTT", "tabBanrisulContasTributosComCodigoBarras", "tabBanrisulTributo", "",
     "edtBanrisulBancoFornecedor, edtBanrisulAgenciaFornecedor, edtBanrisulDigitoAgenciaFornecedor, "
     "edtBanrisulContaCorrenteFornecedor, edtBanrisulDigitoContaCorrenteFornecedor",
     "btnBanrisulBancoFornecedor", "edtBanrisulBancoFornecedor",
     "edtBanrisulBancoFornecedorTT", "edtBanrisulCodBarraTT", "LblBancoFornBanrisul", "LblTipoCodigoBarraBanrisul",
     "rgpBanrisulTipoLayout",
     "lblBanrisulTributoNumeroReferencia, edtBanrisulTributoNumeroReferencia, lblBanrisulTributoCodPagamento, "
     "edtBanrisulTributoCodPagamento, btnBanrisulTributoCodPagamento, ettBanrisulTributoCodPagamento",
     "LblExercicioBanrisul", "edtExercicioBanrisul", "",
     // Banrisul's account family of new lines has no 05, unlike its page rule.
     "01, 03, 10, 41, 43, 45", "01, 10, 03, 41, 43, 45", "03, 41, 43, 10"},
    {422, "pgcSafraTipoDocumentos", "PnlSafraFavorecido", "rgpSafraCamaraCompensacao", "pnlSafraCamaraCompensacao",
     "CC, DOC, TED, CHQ", "CAB, COB", "", "", "",
     "tabSafraContaCorrente", "tabSafraTitulo", "", "", "",
     "edtSafraBancoFornecedor, edtSafraAgenciaFornecedor, edtSafraDigitoAgenciaFornecedor, "
     "edtSafraContaCorrenteFornecedor, edtSafraDigitoContaCorrenteFornecedor",
     "btnSafraBancoFornecedor", "edtSafraBancoFornecedor",
     "edtSafraBancoFornecedorTT", "edtSafraCodBarraTT", "LblBancoFornSafra", "LblTipoCodigoBarraSafra", "", "", "", "",
     "", "CC, DOC, TED, CHQ", "", ""},
    {637, "pgcSofisaTipoDocumentos", "pnlSofisaFavorecido", "rgpSofisaCamaraCompensacao", "",
     "01, 03, 04, 05, 41, 43, 44, 50, 70", "30, 31", "11", "16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27", "45, 47",
     "tabSofisaContaCorrente", "tabSofisaTT", "tabSofisaContasTributosComCodigoBarras", "tabSofisaTributo", "tabSofisaPIX",
     "", "btnSofisaBancoFornecedor", "edtSofisaBancoFornecedor",
     "edtSofisaBancoFornecedorTT", "edtSofisaCodBarraTT", "LblBancoFornSofisa", "LblTipoCodigoBarraSofisa",
     "rgpSofisaTipoLayout",
     "lblSofisaTributoNumeroReferencia, edtSofisaTributoNumeroReferencia, lblSofisaTributoCodPagamento, "
     "edtSofisaTributoCodPagamento, btnSofisaTributoCodPagamento, ettSofisaTributoCodPagamento",
     "LblExercicioSofisa", "edtExercicioSofisa", "03, 41, 43, 44",
     "01, 03, 05, 41, 43, 44, 50, 70", "01, 03, 05, 41, 43, 44", "03, 41, 43, 44"},
    {756, "PgCSicoob", "PnlFavorecidoCPF_CNPJSicoob", "cxDBRadioGroup28", "",
     "01, 03, 05, 41, 43", "30, 31", "11", "16, 17, 18", "",
     "TbSCreditoCCSicoob", "TbSDupBancariaSicoob", "TbSContasTributosComCodigoBarrasSicoob", "TbSTributoSicoob", "",
     "", "SpeedButton29", "DBEdit156",
     "DBEdtCodBancoFornSicoob", "EdtCodBarraSicoob", "LblBancoFornSicoob", "LblTipoCodigoBarraSicoob",
     "RdGTipoLayoutTributosSicoob",
     "Label310, DBEdit189, Label320, Edt_CodigoPagamentoSicoob, SpBCodigoPagamentoSicoob, DBText25",
     "LblExercicioSicoob", "DBEditExercicioSicoob", "03, 41, 43",
     "01, 03, 05, 41, 43", "01, 03, 05, 41, 43", "03, 41, 43"},
};

// Null for a bank outside the table; both rules then return without touching the screen or the
// line.
const TBancoLista* BancoLista(int banco) {
    for (const TBancoLista& b : kBancos)
        if (b.banco == banco) return &b;
    return nullptr;
}

void Limpa(TAlvoRegras& a, const char* colunas) {
    for (const std::string& c : Nomes(colunas)) a.EscreveLinha(c, "");
}

// The empty-list test comes first, so a family the bank lacks never matches, not even for a blank
// form.
bool Em(const std::string& forma, const char* lista) { return *lista && FormaEm(forma, lista); }


// True only for a stored line being changed; a new line is excluded because AjustaCampos writes
// its columns.
bool Editando(const TAlvoRegras& a) { return a.LinhaEditavel() && !a.LinhaNova(); }

// Relies on ExibeFormaLancamento having hidden the page control and the tabs beforehand; this only
// turns one of them back on.
void MostraPagina(TAlvoRegras& a, const TBancoLista& b, const char* pagina) {
    a.Visivel(b.paginas, true);
    a.AtivaPagina(pagina);
    a.AbaVisivel(pagina, true);
}

// Runs the bank edit's exit as if the user had left it. A code of zero fires nothing.
void BancoDaConta(TAlvoRegras& a, const TBancoLista& b) {
    if (Numero(a.Linha("CODIGO_BANCO_FORNECEDOR")) > 0) a.Dispara(b.saidaConta);
}

// Unlike the account page, any non-empty text fires the exit here, "0" included.
void BancoDoBoleto(TAlvoRegras& a, const TBancoLista& b) {
    a.MontaGridCampoBoleto();
    if (!a.Linha("CODIGO_BANCO_FORNECEDOR").empty()) a.Dispara(b.saidaBoleto);
}

// The reference group is hidden for all tribute forms and shown again for 16 alone. Forms 16 and
// 18 take a full date of 8 characters; 17, for example, takes month and year in 6. The
// favoured-party panel hidden here comes back at the next run of ExibeFormaLancamento.
void Tributo(TAlvoRegras& a, const TBancoLista& b, const std::string& forma) {
    for (const std::string& c : Nomes(b.referencia)) a.Visivel(c, false);
    a.Visivel(b.favorecido, false);
    const bool dia = forma == "16" || forma == "18";
    a.Legenda(b.lblExercicio, dia ? "Exercício (DDMMAAAA)" : "Exercício (MMAAAA)");
    a.TamanhoMaximo(b.edtExercicio, dia ? 8 : 6);
    if (forma == "16")
        for (const std::string& c : Nomes(b.referencia)) a.Visivel(c, true);
}

// Starts from a known state, with the clearing choice open, PIX controls shut and account edits
// open, then narrows it by form, so nothing lingers from the form shown before.
void PaginaBanrisulConta(TAlvoRegras& a, const TBancoLista& b, const std::string& forma) {
    a.Habilita(b.camara, true);
    for (const char* c : {"pnlBanrisulPix", "ckb_Banrisul_tipo_chave_pix", "ckb_Banrisul_tipo_conta_pix"}) a.Habilita(c, false);
    a.Editavel("edt_Banrisul_chave_pix", false);
    for (const std::string& c : Nomes(b.editsConta)) a.Editavel(c, true);
    a.Habilita(b.botaoBanco, true);
    BancoDaConta(a, b);
    // Of this family, only 01 and 10 leave the choice open to the user.
    a.Habilita(b.camara, !FormaEm(forma, "03, 05, 41, 43, 45"));
    // Forms 03 and 05 write 700, 41 and 43 write 018; 01 passes the test but writes nothing, so
    // its present value stays.
    if (FormaEm(forma, "01, 03, 05, 41, 43") && a.LinhaEditavel()) {
        if (FormaEm(forma, "03, 05")) a.EscreveLinha("CODIGO_COMPENSACAO", "700");
        else if (FormaEm(forma, "41, 43")) a.EscreveLinha("CODIGO_COMPENSACAO", "018");
    }
    if (forma == "45") {
        for (const char* c : {"pnlBanrisulPix", "ckb_Banrisul_tipo_chave_pix", "ckb_Banrisul_tipo_conta_pix"})
            a.Habilita(c, true);
        a.Editavel("edt_Banrisul_chave_pix", true);
        a.Habilita(b.camara, false);
        if (a.LinhaEditavel()) a.EscreveLinha("CODIGO_COMPENSACAO", "009");
    }
    // Must come last: it reads whether the key-type choice is enabled, which is settled just
    // above, and may lock again the account edits opened earlier.
    TipoChavePixBanrisulClick(a);
}

// The form decides the clearing item: DOC selects 0, TED 1 and CC 2, and the choice is then
// disabled so it cannot disagree with the form. A cheque hides the whole panel instead.
void PaginaSafraConta(TAlvoRegras& a, const TBancoLista& b, const std::string& forma) {
    const bool cheque = forma == "CHQ";
    a.Visivel(b.painelCamara, !cheque);
    if (!cheque) {
        a.Legenda(b.pagConta, "DOC / TED / Crédito em Conta");
        a.EscolheItem(b.camara, forma == "DOC" ? 0 : forma == "TED" ? 1 : 2);
        a.Habilita(b.camara, false);
    } else {
        a.Legenda(b.pagConta, "Cheque Administrativo");
    }
    for (const std::string& c : Nomes(b.editsConta)) a.Editavel(c, true);
    a.Habilita(b.botaoBanco, true);
    BancoDaConta(a, b);
    // Overwritten at each display of this page, whereas the boleto page fills these two columns
    // only when blank.
    a.EscreveLinha("TIPO_DOCUMENTO", "OUT");
    a.EscreveLinha("INDICATIVO_FORMA_PAGAMENTO", "01");
}

// Sofisa's and Sicoob's account page: a transfer's clearing house is fixed (and written
// while a stored line is changed; a new line's field rule writes it), the others have none.
void PaginaTransferencia(TAlvoRegras& a, const TBancoLista& b, const std::string& forma) {
    a.Habilita(b.camara, true);
    BancoDaConta(a, b);
    // Form 03 gives 700; the other transfers, such as 41, give 018.
    if (FormaEm(forma, b.transferenciaPagina)) {
        a.Habilita(b.camara, false);
        if (Editando(a)) a.EscreveLinha("CODIGO_COMPENSACAO", forma == "03" ? "700" : "018");
    } else {
        a.EscreveLinha("CODIGO_COMPENSACAO", "");
    }
}

void LimpaRotulosBoleto(TAlvoRegras& a, const TBancoLista& b) {
    a.Legenda(b.lblBancoBoleto, "");
    a.Legenda(b.lblTipoBoleto, "");
}

}  // namespace

// Hides all pages and shows the favoured-party panel before choosing, so each run is independent
// of the last. The first family containing the form wins; a form in no family leaves the page
// control hidden.
void ExibeFormaLancamento(TAlvoRegras& a, int banco) {
    const TBancoLista* b = BancoLista(banco);
    if (!b) return;
    a.Visivel(b->paginas, false);
    // Pages the bank does not have are empty strings and are skipped.
    for (const char* p : {b->pagConta, b->pagBoleto, b->pagContas, b->pagTributo, b->pagPix})
        if (*p) a.AbaVisivel(p, false);
    a.Visivel(b->favorecido, true);
    // Has to precede the page functions, which may write CODIGO_COMPENSACAO themselves: a new
    // Banrisul line with form 03 is emptied here and then gets 700.
    if ((banco == 41 || banco == 422) && a.LinhaNova()) Limpa(a, "CODIGO_COMPENSACAO, TIPO_CHAVE");
    const std::string forma = a.Linha("MODALIDADE_PAGAMENTO");
    // The same code can fall in different families: 45 is an account form for Banrisul, whose PIX
    // list is empty, but opens Sofisa's own PIX page.
    if (Em(forma, b->conta)) {
        MostraPagina(a, *b, b->pagConta);
        if (banco == 41) PaginaBanrisulConta(a, *b, forma);
        else if (banco == 422) PaginaSafraConta(a, *b, forma);
        else PaginaTransferencia(a, *b, forma);
    } else if (Em(forma, b->boleto)) {
        MostraPagina(a, *b, b->pagBoleto);
        if (banco == 422) {
            a.Legenda(b->pagBoleto, "Liquidação de cobrança");
            BancoDoBoleto(a, *b);
            // Only blanks are filled, so values already on the line are kept.
            if (a.Linha("TIPO_DOCUMENTO").empty()) a.EscreveLinha("TIPO_DOCUMENTO", "OUT");
            if (a.Linha("INDICATIVO_FORMA_PAGAMENTO").empty()) a.EscreveLinha("INDICATIVO_FORMA_PAGAMENTO", "01");
        } else {
            BancoDoBoleto(a, *b);
        }
    } else if (Em(forma, b->contas)) {
        MostraPagina(a, *b, b->pagContas);
        // Item 1 selects 'L'; any other answer, including no selection, gives 'B'.
        a.AlternaModoCodBar(a.Escolhido(b->layoutContas) == 1 ? 'L' : 'B');
    } else if (Em(forma, b->tributo)) {
        MostraPagina(a, *b, b->pagTributo);
        Tributo(a, *b, forma);
    } else if (Em(forma, b->pix)) {
        MostraPagina(a, *b, b->pagPix);
        // Form 45 opens the key type and key, 47 the QR code. The Sofisa names can be literal
        // because its row alone has a PIX page.
        a.Habilita("ckb_Sofisa_tipo_chave_pix", forma == "45");
        a.Habilita("edt_Sofisa_chave_pix", forma == "45");
        a.Habilita("edt_sofisa_pix_qrcode", forma == "47");
        a.EscolheItem("ckb_sofisa_tipo_do_pagamento", 0);
    }
}

// On entry V holds the form applied earlier, and the account, boleto and tribute branches replace
// it with the new one. The bills and PIX families leave V as it was. Stored lines are never
// altered here.
void AjustaCampos(TAlvoRegras& a, int banco, std::string& V) {
    const TBancoLista* b = BancoLista(banco);
    if (!b || !a.LinhaNova()) return;
    // A tax number already there keeps its person type (a CNPJ marked "F" fails the save).
    if (a.Linha("CNPJ_CPF_FAVORECIDO").empty()) a.EscreveLinha("TIPO_PESSOA_FAVORECIDO", "F");
    // Part of kTributo, so the account and boleto branches empty it again; it remains for the
    // tribute forms.
    a.EscreveLinha("TIPO_CONTRIBUINTE", "2");
    // BancoDoBoleto takes any non-empty text for a bank, so a zero is turned into a blank.
    if (a.Linha("CODIGO_BANCO_FORNECEDOR") == "0") a.EscreveLinha("CODIGO_BANCO_FORNECEDOR", "");
    if (banco == 422) {
        a.EscreveLinha("INDICATIVO_FORMA_PAGAMENTO", "01");
        a.EscreveLinha("TIPO_DOCUMENTO", "OUT");
    }
    const std::string forma = a.Linha("MODALIDADE_PAGAMENTO");
    // Safra is finished within this block and returns, so the branches below serve only the other
    // three banks.
    if (banco == 422) {
        if (Em(forma, b->conta)) {
            Limpa(a, kBoleto);
            Limpa(a, kTributo);
            Limpa(a, kInss);
            Limpa(a, "VALOR_DOCUMENTO, FINALIDADE_DOC");
            a.TextoControle(b->codBarraBoleto, "");
            a.FechaGridBoleto();
            V = forma;
        } else if (Em(forma, b->boleto)) {
            Limpa(a, "CODIGO_COMPENSACAO, COMP_TIPO_SERVICO, FINALIDADE_TED");
            Limpa(a, kTributo);
            Limpa(a, kInss);
            Limpa(a, kBoleto);
            Limpa(a, "FINALIDADE_DOC, ID_TIPO_CODBAR");
            LimpaRotulosBoleto(a, *b);
            V = forma;
        }
        return;
    }
    // A Banrisul line with form 05 does not enter here, so the 700 written by its page rule
    // stands.
    if (Em(forma, b->contaCampos)) {
        a.Habilita(b->camara, true);
        Limpa(a, kBoleto);
        Limpa(a, kTributo);
        Limpa(a, "INDICATIVO_FORMA_PAGAMENTO");
        Limpa(a, kInss);
        Limpa(a, "VALOR_DOCUMENTO");
        a.TextoControle(b->codBarraBoleto, "");
        // Leaving a boleto or tribute form drops the barcode type it chose.
        if (!V.empty() && !FormaEm(V, b->contaMantemTipo)) {
            // V still holds the previous form at this point. When it is empty, as on a first
            // choice, nothing is dropped.
            a.EscreveLinha("ID_TIPO_CODBAR", "");
            LimpaRotulosBoleto(a, *b);
        }
        a.FechaGridBoleto();
        // Sofisa and Sicoob have these three defaults overwritten each time; Banrisul gets them
        // only where the column is empty, so typed values survive.
        const bool sempre = banco != 41;
        for (auto [coluna, valor] : {std::pair{"FINALIDADE_TED", "5"}, std::pair{"FINALIDADE_DOC", "20"},
                                     std::pair{"COMP_TIPO_SERVICO", "01"}})
            if (sempre || a.Linha(coluna).empty()) a.EscreveLinha(coluna, valor);
        // The search returns npos for empty text and for text made only of spaces, so both count
        // as blank.
        if (a.Linha("INDICATIVO_FORMA_PAGAMENTO").find_first_not_of(' ') == std::string::npos)
            a.EscreveLinha("INDICATIVO_FORMA_PAGAMENTO", "01");
        if (FormaEm(forma, b->transferenciaCampos)) {
            a.Habilita(b->camara, false);
            // For Banrisul, form 10 is in this list too and gets 018 with the choice locked,
            // although the page rule leaves it open.
            a.EscreveLinha("CODIGO_COMPENSACAO", forma == "03" ? "700" : "018");
        } else {
            a.EscreveLinha("CODIGO_COMPENSACAO", "");
        }
        // Assigned only after the barcode-type test above, which needs the old value.
        V = forma;
        // Form 45 is not in Banrisul's transfer list, so the code above has just emptied the
        // clearing house; 009 must be written after that.
        if (banco == 41 && forma == "45") {
            a.EscreveLinha("CODIGO_COMPENSACAO", "009");
            // Item 4 is the key type that leaves the account edits open, so the account and key
            // already there are kept. Any other item, or none, clears them.
            if (a.Escolhido("ckb_Banrisul_tipo_chave_pix") != 4) {
                Limpa(a, kContaFornecedor);
                Limpa(a, "TIPO_CHAVE, CHAVE_PIX");
            }
            Limpa(a, "PIX_QRCODE");
            // Called after the clears, which therefore cannot undo what it does; the lock is then
            // worked out again.
            ChavePixDoFornecedor(a);
            TipoChavePixBanrisulClick(a);
        }
    } else if (Em(forma, b->boleto)) {
        // ID_TIPO_CODBAR is left alone here, while Safra's boleto branch clears it.
        Limpa(a, "CODIGO_COMPENSACAO, COMP_TIPO_SERVICO, FINALIDADE_TED, INDICATIVO_FORMA_PAGAMENTO");
        Limpa(a, kTributo);
        Limpa(a, kInss);
        Limpa(a, kBoleto);
        a.EscreveLinha("FINALIDADE_DOC", "3");
        V = forma;
    } else if (Em(forma, b->tributo)) {
        // Everything belonging to a transfer or a boleto goes, including the barcode edit's text
        // and its labels, but the kTributo columns stay.
        Limpa(a, "CODIGO_COMPENSACAO, COMP_TIPO_SERVICO, FINALIDADE_TED, INDICATIVO_FORMA_PAGAMENTO");
        Limpa(a, kBoleto);
        Limpa(a, "ID_TIPO_CODBAR, VALOR_DOCUMENTO");
        a.TextoControle(b->codBarraBoleto, "");
        LimpaRotulosBoleto(a, *b);
        a.FechaGridBoleto();
        // DARF Normal keeps its reference number and payment code.
        if (forma != "16") {
            Limpa(a, "NUMERO_REFERENCIA_TRIBUTO");
            Limpa(a, kInss);
        }
        a.EscreveLinha("FINALIDADE_DOC", "3");
        V = forma;
    } else if (Em(forma, b->pix)) {
        // Reached only for Sofisa's 45 and 47. Supplier account, key and QR code all start empty,
        // so moving between the two forms carries none of them over.
        Limpa(a, kContaFornecedor);
        Limpa(a, kPix);
        Limpa(a, kBoletoSemCodigo);
    }
}

// Item 2 is PIX. With form 01, choosing it opens the PIX controls, empties the key columns, shows
// the message and returns false; with form 45 it returns true and keeps the key.
bool CamaraCompensacaoBanrisulClick(TAlvoRegras& a) {
    const bool pix = a.Escolhido("rgpBanrisulCamaraCompensacao") == 2;
    // For form 45 the page rule has disabled this choice, so the PIX controls it opened are left
    // as they are.
    if (a.EstaHabilitado("rgpBanrisulCamaraCompensacao")) {
        for (const char* c : {"pnlBanrisulPix", "ckb_Banrisul_tipo_chave_pix", "ckb_Banrisul_tipo_conta_pix"})
            a.Habilita(c, pix);
        a.Editavel("edt_Banrisul_chave_pix", pix);
    }
    const bool formaPix = a.Linha("MODALIDADE_PAGAMENTO") == "45";
    if (!formaPix && a.LinhaEditavel()) Limpa(a, "CHAVE_PIX, TIPO_CHAVE");
    if (pix && !formaPix) {
        a.Aviso(TAviso::Informacao, ".:: Opção Não Disponível ::.",
                "Atenção: Somente é permitido PIX para Forma de Lançamento = \"Transferências via PIX\"");
        return false;
    }
    return true;
}

// With the key-type choice enabled, items 0 to 3 lock the account edits and the bank button. Item
// 4, no selection or a disabled choice leaves them open.
void TipoChavePixBanrisulClick(TAlvoRegras& a) {
    const int tipo = a.Escolhido("ckb_Banrisul_tipo_chave_pix");
    const bool editavel = !(a.EstaHabilitado("ckb_Banrisul_tipo_chave_pix") && tipo >= 0 && tipo <= 3);
    // Index 0 is Banrisul's row and depends on the order of the table.
    for (const std::string& c : Nomes(kBancos[0].editsConta)) a.Editavel(c, editavel);
    a.Habilita("btnBanrisulBancoFornecedor", editavel);
}

// Gathers names in a set, so the result is sorted and free of duplicates. Fields holding form
// codes are left out, as they name no control.
std::vector<std::string> ControlesDosBancosLista() {
    std::set<std::string> r;
    for (const TBancoLista& b : kBancos)
        for (const char* lista :
             {b.paginas, b.favorecido, b.camara, b.painelCamara, b.pagConta, b.pagBoleto, b.pagContas, b.pagTributo,
              b.pagPix, b.editsConta, b.botaoBanco, b.saidaConta, b.saidaBoleto, b.codBarraBoleto, b.lblBancoBoleto,
              b.lblTipoBoleto, b.layoutContas, b.referencia, b.lblExercicio, b.edtExercicio})
            for (const std::string& c : Nomes(lista)) r.insert(c);
    // These names are literals in the rules, not table values, so a control newly named that way
    // has to be added here by hand.
    for (const char* c : {"pnlBanrisulPix", "ckb_Banrisul_tipo_chave_pix", "ckb_Banrisul_tipo_conta_pix",
                          "edt_Banrisul_chave_pix", "ckb_Sofisa_tipo_chave_pix", "edt_Sofisa_chave_pix",
                          "edt_sofisa_pix_qrcode", "ckb_sofisa_tipo_do_pagamento"})
        r.insert(c);
    return {r.begin(), r.end()};
}

}  // namespace modalidade


/*
 * Applies the choice of a payment form to the line by running steps held in a table.
 * AplicaFormaFixa finds the table entry by the list's control name, runs its opening steps, writes
 * the form's code, caption and clearing-house code, then runs the steps of the chosen code and
 * last the closing ones. Executa carries out one step: it tests the step's conditions and then
 * acts through TAlvoRegras, which holds the state the steps share. Later steps see and may
 * overwrite what earlier ones wrote, so the order inside the tables is part of the behaviour.
 */
#include "payables/modality/FormasFixas.h"

namespace modalidade {

namespace {

// What a step does with its alvo and valor. The kind decides how alvo is read: a column, a list of
// columns, a page, a choice or an edit; some kinds use neither. A new kind needs its own case in
// Executa, whose switch has no default and would pass over it silently.
enum class TP {
    Escreve,           // column := valor
    Limpa,             // the columns of alvo cleared
    PixFornecedor,     // the supplier's key where the line has none
    MostraPagina,      // the page's tab shown and the page made active
    EscondeAba,        // the page's tab hidden
    Escolhe,           // the choice alvo on item `valor` (a number)
    BancoSantander,    // the supplier bank the stored line, the register or the entity proposes
    ContaSantander,    // Santander credits only a Santander account
    AvisoSantander,    // the title asks for an electronic-payment remark this form cannot send
    Texto,             // a plain edit emptied
    Dispara,           // the control's exit (or click) handling
    DisparaComBanco,   // the same, when the supplier bank is above 0
    Banco399,          // the supplier bank 399 when empty, then alvo's exit handling
    Tira399,           // the supplier bank 399 cleared
    MostraSeOutroBanco,// alvo visible exactly when the supplier bank is filled and not 237
    PessoaFisica,      // the favoured party a person, unless its CNPJ or CPF is already there
};

// One step with its conditions, all of which must hold for it to run. The helpers below and some
// table rows fill it by position, so a new field belongs at the end, with a default. The strings
// are borrowed pointers and must outlive the table, as literals do.
struct TPasso {
    TP tipo;
    const char* alvo = "";
    const char* valor = "";
    bool nova = false;              // only while the line is being inserted
    const char* formas = nullptr;   // only for these codes (or, with exceto, all others)
    bool exceto = false;
    // Form "11" of dbFormaLancamentoReal relies on it: a new line first gets FINALIDADE_DOC "22",
    // then this step replaces it with "98" unless PAGAMENTO_FGTS is "1", where "22" stands.
    bool semFgts = false;           // only while PAGAMENTO_FGTS is 0 or empty
};

// The steps of one code or of several, as in "03, 41, 43". Within a handler a code stands in one
// entry only; listed in two, it would run both in table order, because the search does not stop at
// the first match.
struct TFormaPassos {
    const char* codigo;
    std::vector<TPasso> passos;
};

// The opening and closing steps run on every choice, even when no item is chosen; the form steps
// need a matching code. Defaults a form may replace go in abertura, and what must have the last
// word goes in fechamento, such as hiding TabCreditoCCItau.
struct TManipulador {
    const char* controle;
    std::vector<TPasso> abertura;
    std::vector<TFormaPassos> formas;
    std::vector<TPasso> fechamento;
};

// For defaults: on a line that is not being inserted the step is skipped, so choosing a form again
// there does not put FINALIDADE_DOC back to its default.
TPasso Nova(TP t, const char* alvo, const char* valor = "") { return {t, alvo, valor, true}; }
TPasso Sempre(TP t, const char* alvo = "", const char* valor = "") { return {t, alvo, valor}; }
// The listed codes are the ones left out: Exceto(TP::Limpa, kParInss, "16") clears the INSS
// columns for "17" and keeps them for "16".
TPasso Exceto(TP t, const char* alvo, const char* formas) { return {t, alvo, "", false, formas, true}; }

// This step and the next are copied into the table when Manipuladores first runs, so that call
// must not come from another unit's static initialisation, which may run before they are set.
const TPasso kLimpaContribuinte = Sempre(TP::Limpa, kContribuinte);
const TPasso kLimpaInss = Sempre(TP::Limpa, kParInss);

// Step order matters inside a row. For "45" the supplier's key is fetched, then kContaFornecedor
// is cleared; the key survives because that group holds no PIX column. For "07" of DBComboBox1 the
// rgTipoDocTed handling runs before CAMPO_LIVRE gets its "C", so on a new line the "C" is written
// last.
const std::vector<TManipulador>& Manipuladores() {
    static const std::vector<TManipulador> m = {
        {"dbFormaLancamento",
         {kLimpaInss, Nova(TP::PessoaFisica, ""), Nova(TP::Escreve, "FINALIDADE_DOC", "20")},
         {
             {"01", {Sempre(TP::Escreve, "CODIGO_BANCO_FORNECEDOR", "1"), kLimpaContribuinte}},
             {"02", {Sempre(TP::Limpa, "CONTA_CORRENTE_FORNECEDOR, DIGITO_CONTA_FORNECEDOR"), kLimpaContribuinte}},
             {"03", {kLimpaContribuinte}},
             {"04", {Sempre(TP::Escreve, "FINALIDADE_DOC", "30"), kLimpaContribuinte}},
             {"05", {Nova(TP::Escreve, "FINALIDADE_DOC", "20")}},
             {"10", {Sempre(TP::Limpa, kContaFornecedor)}},
             {"30, 31, 11, 16, 17, 21, 22, 23, 24", {Nova(TP::Escreve, "FINALIDADE_DOC", "98")}},
             {"18",
              {Nova(TP::Escreve, "FINALIDADE_DOC", "98"), Nova(TP::Escreve, "CODIGO_RECEITA_TRIBUTO", "6106"),
               Nova(TP::Escreve, "VALOR_RECEITA_BRUTA_ACUMULADA", "0")}},
         },
         {}},
        {"dbFormaLancamentoReal",
         {kLimpaInss, Nova(TP::PessoaFisica, ""), Nova(TP::Escreve, "TIPO_CONTRIBUINTE", "2"),
          Nova(TP::Escreve, "FINALIDADE_DOC", "20")},
         {
             {"01", {Sempre(TP::Escreve, "CODIGO_BANCO_FORNECEDOR", "356"), kLimpaContribuinte}},
             {"02", {Sempre(TP::Limpa, "CONTA_CORRENTE_FORNECEDOR, DIGITO_CONTA_FORNECEDOR"), kLimpaContribuinte}},
             {"03, 41, 43", {kLimpaContribuinte}},
             {"10",
              {Sempre(TP::Escreve, "CODIGO_BANCO_FORNECEDOR", "356"),
               Sempre(TP::Limpa, "CONTA_CORRENTE_FORNECEDOR, DIGITO_CONTA_FORNECEDOR"), kLimpaContribuinte}},
             {"11",
              {Nova(TP::Escreve, "FINALIDADE_DOC", "22"),
               {TP::Escreve, "FINALIDADE_DOC", "98", false, nullptr, false, true}}},
             {"16, 17, 22, 23, 24, 25", {Nova(TP::Escreve, "FINALIDADE_DOC", "22")}},
             {"18",
              {Nova(TP::Escreve, "FINALIDADE_DOC", "22"), Nova(TP::Escreve, "CODIGO_RECEITA_TRIBUTO", "6106"),
               Nova(TP::Escreve, "VALOR_RECEITA_BRUTA_ACUMULADA", "0")}},
             {"26", {Sempre(TP::Escreve, "FINALIDADE_DOC", "22")}},
             {"27", {Sempre(TP::Escreve, "FINALIDADE_DOC", "22"), Sempre(TP::Escreve, "NUMERO_PARCELA_NOTIFICACAO", "5")}},
             {"30", {Sempre(TP::Escreve, "FINALIDADE_DOC", "98")}},
             {"31", {Sempre(TP::Escreve, "FINALIDADE_DOC", "98"), kLimpaContribuinte}},
         },
         // The tributes and the authenticated payment name no favoured party.
         {{TP::Limpa, "RAZAO_SOCIAL_FAVORECIDO, TIPO_PESSOA_FAVORECIDO", "", false,
           "16, 17, 18, 20, 22, 23, 24, 25, 26, 27"}}},
        {"dbFormaLancamentoUnb",
         {kLimpaInss, Nova(TP::PessoaFisica, ""), Nova(TP::Escreve, "CODIGO_COMPENSACAO", "5")},
         {
             {"01", {kLimpaContribuinte, Nova(TP::Escreve, "FINALIDADE_DOC", "2")}},
             {"02",
              {kLimpaContribuinte, Nova(TP::Escreve, "FINALIDADE_DOC", "2"), Nova(TP::Escreve, "CODIGO_COMPENSACAO", "5"),
               Sempre(TP::Escreve, "CODIGO_BANCO_FORNECEDOR", "409")}},
             {"03",
              {kLimpaContribuinte, Sempre(TP::Limpa, "FINALIDADE_DOC"), Sempre(TP::Escreve, "CODIGO_BANCO_FORNECEDOR", "409")}},
             {"04",
              {kLimpaContribuinte, Sempre(TP::Escreve, "CODIGO_BANCO_FORNECEDOR", "409"),
               Nova(TP::Escreve, "FINALIDADE_DOC", "7")}},
             {"30", {kLimpaContribuinte}},
             {"31", {kLimpaContribuinte, Sempre(TP::Escreve, "FINALIDADE_DOC", "9")}},
             {"05",
              {Sempre(TP::Escreve, "TIPO_CONTRIBUINTE", "1"), Sempre(TP::Escreve, "FINALIDADE_DOC", "6"),
               Nova(TP::Escreve, "CODIGO_RECEITA_TRIBUTO", "6106")}},
             {"06, 07", {Sempre(TP::Escreve, "TIPO_CONTRIBUINTE", "1"), Sempre(TP::Escreve, "FINALIDADE_DOC", "6")}},
         },
         {}},
        {"dbFormaLancamentoCtb",
         {kLimpaInss, Sempre(TP::Limpa, "FINALIDADE_DOC, CODIGO_COMPENSACAO"), Nova(TP::PessoaFisica, "")},
         // The administrative cheque keeps the Citibank branch that issues it.
         {{"071, 072, 081, 083", {Sempre(TP::Limpa, "CODIGO_FILIAL")}}},
         {}},
        {"dbFormaLancamentoItau",
         {Nova(TP::PessoaFisica, ""), Nova(TP::Escreve, "TIPO_CONTRIBUINTE", "2"),
          Nova(TP::Escreve, "FINALIDADE_DOC", "20")},
         {
             {"02, 10", {Sempre(TP::Limpa, kAgenciaConta)}},
             {"45",
              {Sempre(TP::PixFornecedor), Sempre(TP::MostraPagina, "tbPIX"), Sempre(TP::Limpa, kContaFornecedor),
               Sempre(TP::Limpa, "PIX_QRCODE"), Sempre(TP::Escolhe, "cxDBRG_itau_pix", "2")}},
             {"47",
              {Sempre(TP::MostraPagina, "tbPIX"), Sempre(TP::Limpa, kContaFornecedor), Sempre(TP::Limpa, "TIPO_CHAVE, CHAVE_PIX"),
               Sempre(TP::Escolhe, "cxDBRG_itau_pix", "2")}},
         },
         {Exceto(TP::Limpa, kParInss, "16"), Sempre(TP::EscondeAba, "TabCreditoCCItau")}},
        {"dbFormaLancamentoSantander",
         {kLimpaInss, Exceto(TP::BancoSantander, "", "01"), Nova(TP::Escreve, "FINALIDADE_DOC", "20")},
         {
             {"01", {Sempre(TP::ContaSantander)}},
             {"10", {Sempre(TP::Limpa, kAgenciaConta)}},
         },
         {Exceto(TP::Limpa, kParInss, "16"), Exceto(TP::AvisoSantander, "", "01, 03, 05, 10, 20")}},
        {"DBCBFormaLancamentoBradesco",
         {Nova(TP::PessoaFisica, ""), Nova(TP::Escreve, "TIPO_CONTRIBUINTE", "2"),
          Nova(TP::Escreve, "FINALIDADE_DOC", "01")},
         {
             {"02", {Sempre(TP::Limpa, kAgenciaConta)}},
             {"47",
              {Sempre(TP::MostraPagina, "TabPix"), Sempre(TP::Limpa, kContaFornecedor), Sempre(TP::Limpa, "TIPO_CHAVE, CHAVE_PIX")}},
             {"45",
              {Sempre(TP::PixFornecedor), Sempre(TP::MostraPagina, "TabPix"), Sempre(TP::Limpa, kContaFornecedor),
               Sempre(TP::Limpa, "PIX_QRCODE")}},
         },
         {Exceto(TP::Limpa, kParInss, "16")}},
        // The two tabs whose choice switches their pages (the window does that first).
        {"DBComboBox1",
         {},
         {
             {"01", {Sempre(TP::Texto, "Edit1"), Nova(TP::Escreve, "TIPO_DOCUMENTO", "05")}},
             {"03, 08", {Sempre(TP::Dispara, "rgTipoDocTed")}},
             {"07", {Sempre(TP::Dispara, "rgTipoDocTed"), Nova(TP::Escreve, "CAMPO_LIVRE", "C")}},
             {"31", {Sempre(TP::DisparaComBanco, "edBanco")}},
             {"30", {Sempre(TP::MostraSeOutroBanco, "Panel14")}},
         },
         {}},
        {"DBComboBox2",
         {},
         {
             {"01", {Nova(TP::Escreve, "TIPO_CONTA", "1"), Sempre(TP::Banco399, "DBEdit6"), kLimpaInss}},
             {"02, 07", {Sempre(TP::Banco399, "DBEdit6"), kLimpaInss}},
             {"03", {kLimpaInss}},
             {"05", {Sempre(TP::Escreve, "TIPO_CONTA", "2"), Sempre(TP::Banco399, "DBEdit6"), kLimpaInss}},
             {"34", {Sempre(TP::Escreve, "FINALIDADE_DOC", "95"), Sempre(TP::Banco399, "DBEdit6")}},
             {"30",
              {Sempre(TP::Escreve, "TIPO_CONTA", "1"), Sempre(TP::Escreve, "FINALIDADE_DOC", "1"),
               Sempre(TP::Banco399, "DBEdit13")}},
             {"31", {Sempre(TP::Tira399), Sempre(TP::Escreve, "TIPO_CONTA", "1"), Sempre(TP::Escreve, "FINALIDADE_DOC", "1")}},
         },
         {}},
    };
    return m;
}

// Compared as a string_view, so by characters; comparing the two const char* would compare
// addresses. The pointer returned stays valid because the table is static and never changes. A
// list with no handler gives nullptr, and the choice then writes only its code, caption and
// clearing-house code.
const TManipulador* ManipuladorDe(const TListaFormas& lista) {
    for (const TManipulador& m : Manipuladores())
        if (std::string_view(m.controle) == lista.controle) return &m;
    return nullptr;
}


// Writes code and name together so the two columns agree; a bank whose name is not found empties
// BANCO_CREDITO rather than leaving the previous bank's name beside the new code.
void BancoFornecedor(TAlvoRegras& a, const std::string& banco) {
    a.EscreveLinha("CODIGO_BANCO_FORNECEDOR", banco);
    a.EscreveLinha("BANCO_CREDITO", a.NomeBanco(banco).value_or(""));
}

void Executa(TAlvoRegras& a, const TPasso& p, const std::string& codigo) {
    if (p.nova && !a.LinhaNova()) return;
    // One comparison serves both meanings of the list. With exceto false, a code outside the list
    // gives false == false and the step is skipped; with exceto true, a code inside it gives true
    // == true and is skipped.
    if (p.formas && FormaEm(codigo, p.formas) == p.exceto) return;
    if (p.semFgts && a.Linha("PAGAMENTO_FGTS") == "1") return;
    switch (p.tipo) {
    case TP::Escreve: a.EscreveLinha(p.alvo, p.valor); break;
    case TP::Limpa:
        // alvo may name several columns: kContribuinte empties TIPO_CONTRIBUINTE and
        // ID_CONTRIBUINTE, each by its own write.
        for (const std::string& c : Nomes(p.alvo)) a.EscreveLinha(c, "");
        break;
    case TP::PixFornecedor: ChavePixDoFornecedor(a); break;
    case TP::MostraPagina:
        // The tab is shown first, so the page made active is one whose tab the user can see.
        a.AbaVisivel(p.alvo, true);
        a.AtivaPagina(p.alvo);
        break;
    case TP::EscondeAba: a.AbaVisivel(p.alvo, false); break;
    // std::stoi throws on text that is not a number, so an Escolhe step must carry a numeric
    // valor, as the "2" of cxDBRG_itau_pix.
    case TP::Escolhe: a.EscolheItem(p.alvo, std::stoi(p.valor)); break;
    case TP::BancoSantander: {
        if (!a.LinhaEditavel() || a.Linha("CODIGO_BANCO_MODALIDADE") != "33") break;
        // An empty proposal leaves the line's supplier bank as it is. Form "01" never gets here,
        // since its own ContaSantander step settles the bank.
        const std::string banco = a.BancoFornecedorPadrao();
        if (!banco.empty()) BancoFornecedor(a, banco);
        break;
    }
    case TP::ContaSantander:
        // Compared as the number it is: the stored 33 is Santander's "033".
        if (Numero(a.Linha("CODIGO_BANCO_FORNECEDOR")) != 33) {
            a.Aviso(TAviso::Informacao, ".:: Somente Transferência Bancária ::.",
                    "Atenção !\n\nÉ necessário que o fornecedor, possua uma conta no Banco Santander para efetuar o "
                    "pagamento!!");
            a.EscreveLinha("CODIGO_BANCO_FORNECEDOR", "33");
        }
        break;
    case TP::AvisoSantander:
        // Only warns: the line is not changed and the chosen form stands.
        if (!a.Titulo("OBSERVACAO_PAGFOR").empty())
            a.Aviso(TAviso::Advertencia, ".:: Advertência ::.",
                    "Atenção! O Título possui observação Pagamento Eletrônico e a Modalidade selecionada não permite o "
                    "envio.\nPor Favor verificar.");
        break;
    case TP::Texto: a.TextoControle(p.alvo, ""); break;
    case TP::Dispara: a.Dispara(p.alvo); break;
    case TP::DisparaComBanco:
        if (Numero(a.Linha("CODIGO_BANCO_FORNECEDOR")) > 0) a.Dispara(p.alvo);
        break;
    case TP::Banco399:
        // The default goes in before the control's handling is run, so that handling already finds
        // a bank on the line. A bank entered earlier is kept.
        if (a.Linha("CODIGO_BANCO_FORNECEDOR").empty()) a.EscreveLinha("CODIGO_BANCO_FORNECEDOR", "399");
        a.Dispara(p.alvo);
        break;
    case TP::Tira399:
        // Undoes the default of the other forms: choosing "01" on a line without a bank writes
        // 399, and going on to "31" removes it, while a 341 the user entered stays.
        if (Numero(a.Linha("CODIGO_BANCO_FORNECEDOR")) == 399) a.EscreveLinha("CODIGO_BANCO_FORNECEDOR", "");
        break;
    case TP::PessoaFisica:
        // A tax number the line already holds (the supplier's, put when the bank was
        // chosen) keeps its own person type: a CNPJ marked "F" would fail the save's check.
        if (a.Linha("CNPJ_CPF_FAVORECIDO").empty()) a.EscreveLinha("TIPO_PESSOA_FAVORECIDO", "F");
        break;
    case TP::MostraSeOutroBanco: {
        const std::string b = a.Linha("CODIGO_BANCO_FORNECEDOR");
        // Emptiness is tested apart, since no bank at all would otherwise count as one other than
        // 237. So 341 shows the panel, and 237 or an empty column hides it.
        a.Visivel(p.alvo, !b.empty() && Numero(b) != 237);
        break;
    }
    }
}

}  // namespace

// A key already on the line survives choosing "45" again. Going through "47", which clears both
// columns, and back to "45" takes the register's values anew.
void ChavePixDoFornecedor(TAlvoRegras& a) {
    if (a.Linha("CHAVE_PIX").empty()) a.EscreveLinha("CHAVE_PIX", a.Fornecedor("CHAVE_PIX"));
    if (a.Linha("TIPO_CHAVE").empty()) a.EscreveLinha("TIPO_CHAVE", a.Fornecedor("TIPO_CHAVE"));
}

bool PaginaPropria(const TListaFormas& lista) {
    const std::string_view c = lista.controle;
    return c == "DBComboBox1" || c == "DBComboBox2";
}

// The match is exact, including case, accents and spaces, and the first equal caption wins.
// AplicaFormaFixa stores these same captions, so rewording one in the list makes lines saved with
// the old text return -1.
int PosicaoDaLegenda(const TListaFormas& lista, const std::string& legenda) {
    for (size_t i = 0; i < lista.itens.size(); ++i)
        if (legenda == lista.itens[i].legenda) return int(i);
    return -1;
}

// Example: position 3 of bank 1's list is "04". On a new line the opening writes FINALIDADE_DOC
// "20", then MODALIDADE_PAGAMENTO becomes "04" and the form's own step replaces the "20" with
// "30". On a stored line the opening default is skipped and the result is still "30".
void AplicaFormaFixa(TAlvoRegras& a, const TListaFormas& lista, int posicao) {
    // Banco do Brasil's handler also runs at show: on another bank's line it does nothing.
    if (lista.banco == 1 && a.Linha("CODIGO_BANCO_MODALIDADE") != "1") return;
    const TManipulador* m = ManipuladorDe(lista);
    // Any position outside the list, not just -1, counts as no item: the code stays empty and only
    // the opening and closing steps run.
    const bool valida = posicao >= 0 && posicao < int(lista.itens.size());
    const std::string codigo = valida ? lista.itens[size_t(posicao)].codigo : "";
    if (m)
        for (const TPasso& p : m->abertura) Executa(a, p, codigo);
    if (valida) {
        const TFormaPagamento& f = lista.itens[size_t(posicao)];
        // Written before the form's steps, so a control's handling run by Dispara already finds
        // the new code on the line. The blank last item of DBComboBox2 has no code: it writes its
        // caption, leaves MODALIDADE_PAGAMENTO alone and runs no form steps.
        if (!codigo.empty()) a.EscreveLinha("MODALIDADE_PAGAMENTO", codigo);
        a.EscreveLinha("DESCRICAO_MODALIDADE", f.legenda);
        // nullptr means the form fixes no clearing house, so the column keeps what it holds,
        // including a value an opening step has just written, such as the "5" of
        // dbFormaLancamentoUnb.
        if (const char* camara = CompensacaoDaForma(lista.banco, codigo)) a.EscreveLinha("CODIGO_COMPENSACAO", camara);
        if (m)
            for (const TFormaPassos& fp : m->formas)
                if (!codigo.empty() && FormaEm(codigo, fp.codigo))
                    for (const TPasso& p : fp.passos) Executa(a, p, codigo);
    }
    if (m)
        for (const TPasso& p : m->fechamento) Executa(a, p, codigo);
}

}  // namespace modalidade

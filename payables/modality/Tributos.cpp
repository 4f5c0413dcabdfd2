/*
 * Looks up what belongs to a payment code or a branch code on the payable line and puts it beside
 * the code. The free functions decide what is written or shown and reach the line through
 * TAlvoRegras; TCamposTributos runs the queries and receives the exits and search clicks. A search
 * focuses its edit, writes the chosen code into the line and, for an INSS code, calls the same
 * exit a typed code takes, so both ways end in one lookup. The INSS exit and the searches do
 * nothing while the line's dataset is closed.
 */
#include "payables/modality/Tributos.h"

#include "payables/modality/SqlModalidade.h"
#include "payables/modality/Tributos.sql.h"
#include "platform/core/Text.h"
#include "platform/db/Query.h"
#include "platform/ui/Control.h"
#include "platform/ui/StdCtrls.h"
#include "shell/GlobalSessao.h"

namespace modalidade {

namespace {

// PesquisaClick pairs these same edits with their search buttons, so a new INSS edit has to be
// added in both places.
constexpr const char* kEditsInss[] = {"dbtCodigoPagamentoItau", "dbtCodigoPagamentoBradesco",
                                      "edtSofisaTributoCodPagamento", "edtBanrisulTributoCodPagamento",
                                      "Edt_CodigoPagamentoSicoob", "DBEdit11"};


}  // namespace

bool EditCodigoInss(std::string_view edit) {
    for (const char* e : kEditsInss)
        if (edit == e) return true;
    return false;
}

void SaidaCodigoInss(TAlvoRegras& a, bool hsbc) {
    const std::string codigo = a.Linha("CODIGO_PARAMETRO_PAG_INSS");
    // A code that counts as zero leaves before the lookup, with the key and description unchanged.
    if (Numero(codigo) == 0) return;
    // The try also covers the number conversion in ParametroInss: std::stoll throws on text that
    // does not begin with a number and on one too large.
    try {
        const auto p = a.ParametroInss(codigo);
        if (p) {
            a.EscreveLinha("ID_PARAMETRO_PAGAMENTO_INSS", p->first);
            a.EscreveLinha("DESCRICAO_PARAMETRO_PAG_INSS", p->second);
        } else if (hsbc) {
            // The account page only empties the description.
            a.EscreveLinha("DESCRICAO_PARAMETRO_PAG_INSS", "");
        } else {
            a.Aviso(TAviso::Erro, "", "Atenção! \rCódigo de Pagamento não localizado!");
            a.EscreveLinha("ID_PARAMETRO_PAGAMENTO_INSS", "");
            a.EscreveLinha("DESCRICAO_PARAMETRO_PAG_INSS", "");
        }
    } catch (const std::exception&) {
        // A failed lookup leaves the key and the description as they were.
    }
}

void SaidaFilialCitiBank(TAlvoRegras& a) {
    const std::string codigo = a.Linha("CODIGO_FILIAL");
    // An empty code skips the query. There is no catch here, so a failed query reaches the caller.
    a.Legenda("lblFilialCitiBank", codigo.empty() ? "" : a.FilialCitiBank(codigo).value_or(""));
}

}  // namespace modalidade

// ---- the window's side

modalidade::TCamposTributos::TCamposTributos(TContextoCamposTributos contexto)
    : contexto_(std::move(contexto)),
      SQL_TipoDocUnb(TextoSql(Tributos_sql::SQL_TipoDocUnb)),
      SQL_FilialCitiBank(TextoSql(Tributos_sql::SQL_FilialCitiBank)) {}

std::optional<std::pair<std::string, std::string>> modalidade::TCamposTributos::ParametroInss(
    const std::string& codigo) {
    auto q = NovaQuery(Tributos_sql::ParametroInss);
    q->ParamByName("CODIGO_PARAMETRO_PAG_INSS")->SetAsInteger(std::stoll(codigo));
    q->Open();
    if (q->IsEmpty()) return std::nullopt;
    return std::pair{q->FieldByName("ID_PARAMETRO_PAGAMENTO_INSS")->AsString(), q->FieldByName("DESCRICAO")->AsString()};
}

std::optional<std::string> modalidade::TCamposTributos::FilialCitiBank(const std::string& codigo) {
    // The search's own list is wrapped as a subselect, so the label and the search agree on which
    // branches exist. The code is compared as text.
    auto q = NovaQuery({"select /*PRG #6018 */ * from (" + SQL_FilialCitiBank + ") where \"Código\" = :codigo_filial"});
    q->ParamByName("codigo_filial")->SetAsString(codigo);
    q->Open();
    if (q->IsEmpty()) return std::nullopt;
    return q->FieldByName("Filial")->AsString();
}

void modalidade::TCamposTributos::FilialCitiBankExit() { SaidaFilialCitiBank(*contexto_.janela); }

void modalidade::TCamposTributos::CodigoInssExit(ui::Component* Sender) {
    db::Query* MainTable = contexto_.linhas();
    if (!MainTable || !MainTable->Active() || !Sender) return;
    // The sender's name alone selects the account page's quieter handling, so renaming DBEdit11
    // would change what a missing code does.
    SaidaCodigoInss(*contexto_.janela, Sender->Name() == "DBEdit11");
}

void modalidade::TCamposTributos::FilialCitiBankExit(ui::Component*) {
    // With no dataset the caption is emptied directly. With a closed one the rule runs, reads the
    // code as empty and empties the caption too.
    if (!contexto_.linhas()) {
        contexto_.rotuloFilial()->SetCaption("");
        return;
    }
    FilialCitiBankExit();
}

// The search buttons of the tribute fields: the INSS payment codes by description, the GPS
// codes and document types and the Citibank branches from the window's lists.
void modalidade::TCamposTributos::PesquisaClick(ui::Component* Sender) {
    db::Query* MainTable = contexto_.linhas();
    if (!Sender || !MainTable || !MainTable->Active()) return;
    struct TBotao {
        const char* botao;
        const char* edit;
    };
    static constexpr TBotao inss[] = {
        {"psqCodigoPagamentoItau", "dbtCodigoPagamentoItau"},
        {"psqCodigoPagamentoBradesco", "dbtCodigoPagamentoBradesco"},
        {"btnSofisaTributoCodPagamento", "edtSofisaTributoCodPagamento"},
        {"btnBanrisulTributoCodPagamento", "edtBanrisulTributoCodPagamento"},
        {"SpBCodigoPagamentoSicoob", "Edt_CodigoPagamentoSicoob"},
        {"SpeedButton9", "DBEdit11"},
    };
    const std::string& nome = Sender->Name();
    auto foca = [this](const char* edit) {
        if (auto* w = dynamic_cast<ui::WinControl*>(contexto_.componente(edit)); w && w->CanFocus()) w->SetFocus();
    };
    // Answers whether a value was written. A search closed without a choice leaves the line
    // untouched, and a line being browsed is put into edit first, because EscreveLinha does not do
    // that itself.
    auto escreve = [this, MainTable](const char* coluna, const Variant& v) {
        if (v.IsNull() || v.IsEmpty()) return false;
        if (MainTable->State() == db::DataSetState::Browse) MainTable->Edit();
        contexto_.janela->EscreveLinha(coluna, v.AsString());
        return true;
    };
    for (const TBotao& b : inss) {
        if (nome != b.botao) continue;
        foca(b.edit);
        // The exit is called by hand so that the key and description follow the new code at once,
        // without waiting for the focus to leave the edit.
        if (escreve("CODIGO_PARAMETRO_PAG_INSS", AbrePesquisa(TextoSql(Tributos_sql::PesquisaParametroInss), 1, true)))
            CodigoInssExit(contexto_.componente(b.edit));
        return;
    }
    if (nome == "psqCodPagGPSUnb" || nome == "psqTipoDocUnb") {
        const bool tipo = nome == "psqTipoDocUnb";
        foca(tipo ? "dbeTipoDocUnb" : "dbeCodReceitaUnb");
        // Both buttons open the same list and differ in the column they take: psqTipoDocUnb writes
        // column 3 to TIPO_DOCUMENTO, psqCodPagGPSUnb writes column 1 to CODIGO_RECEITA_TRIBUTO.
        escreve(tipo ? "TIPO_DOCUMENTO" : "CODIGO_RECEITA_TRIBUTO", AbrePesquisa(SQL_TipoDocUnb, tipo ? 3 : 1, false));
    } else if (nome == "psqFilialCitiBank") {
        foca("dbeFilialCitiBank");
        escreve("CODIGO_FILIAL", AbrePesquisa(SQL_FilialCitiBank, 1, false));
    }
}

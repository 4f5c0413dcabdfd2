#include "payables/modality/Tributos.h"

#include "payables/modality/SqlModalidade.h"
#include "payables/modality/Tributos.sql.h"
#include "payables/modality/U_Titulo_Pagar_Detalhe_Modalidade.h"
#include "platform/core/Text.h"
#include "shell/GlobalSessao.h"

namespace modalidade {

namespace {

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
    if (Numero(codigo) == 0) return;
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
    a.Legenda("lblFilialCitiBank", codigo.empty() ? "" : a.FilialCitiBank(codigo).value_or(""));
}

}  // namespace modalidade

// ---- the window's side

void TF_Titulo_Pagar_Detalhe_Modalidade::CriaListasTributos() {
    SQL_TipoDocUnb = modalidade::TextoSql(Tributos_sql::SQL_TipoDocUnb);
    SQL_FilialCitiBank = modalidade::TextoSql(Tributos_sql::SQL_FilialCitiBank);
}

std::optional<std::pair<std::string, std::string>> TF_Titulo_Pagar_Detalhe_Modalidade::ParametroInss(
    const std::string& codigo) {
    auto q = NovaQuery(Tributos_sql::ParametroInss);
    q->ParamByName("CODIGO_PARAMETRO_PAG_INSS")->SetAsInteger(std::stoll(codigo));
    q->Open();
    if (q->IsEmpty()) return std::nullopt;
    return std::pair{q->FieldByName("ID_PARAMETRO_PAGAMENTO_INSS")->AsString(), q->FieldByName("DESCRICAO")->AsString()};
}

std::optional<std::string> TF_Titulo_Pagar_Detalhe_Modalidade::FilialCitiBank(const std::string& codigo) {
    auto q = NovaQuery({"select /*PRG #6018 */ * from (" + SQL_FilialCitiBank + ") where \"Código\" = :codigo_filial"});
    q->ParamByName("codigo_filial")->SetAsString(codigo);
    q->Open();
    if (q->IsEmpty()) return std::nullopt;
    return q->FieldByName("Filial")->AsString();
}

void TF_Titulo_Pagar_Detalhe_Modalidade::FilialCitiBankExit() { modalidade::SaidaFilialCitiBank(*this); }

void TF_Titulo_Pagar_Detalhe_Modalidade::CodigoInssExit(ui::Component* Sender) {
    if (!MainTable || !MainTable->Active() || !Sender) return;
    modalidade::SaidaCodigoInss(*this, Sender->Name() == "DBEdit11");
}

void TF_Titulo_Pagar_Detalhe_Modalidade::FilialCitiBankExit(ui::Component*) {
    if (!MainTable) {
        lblFilialCitiBank->SetCaption("");
        return;
    }
    FilialCitiBankExit();
}

// The search buttons of the tribute fields: the INSS payment codes by description, the GPS
// codes and document types and the Citibank branches from the window's lists.
void TF_Titulo_Pagar_Detalhe_Modalidade::PesquisaTributoClick(ui::Component* Sender) {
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
        if (auto* w = dynamic_cast<ui::WinControl*>(Componente(edit)); w && w->CanFocus()) w->SetFocus();
    };
    auto escreve = [this](const char* coluna, const Variant& v) {
        if (v.IsNull() || v.IsEmpty()) return false;
        if (MainTable->State() == db::DataSetState::Browse) MainTable->Edit();
        EscreveLinha(coluna, v.AsString());
        return true;
    };
    for (const TBotao& b : inss) {
        if (nome != b.botao) continue;
        foca(b.edit);
        if (escreve("CODIGO_PARAMETRO_PAG_INSS", modalidade::AbrePesquisa(modalidade::TextoSql(Tributos_sql::PesquisaParametroInss), 1, true)))
            CodigoInssExit(Componente(b.edit));
        return;
    }
    if (nome == "psqCodPagGPSUnb" || nome == "psqTipoDocUnb") {
        const bool tipo = nome == "psqTipoDocUnb";
        foca(tipo ? "dbeTipoDocUnb" : "dbeCodReceitaUnb");
        escreve(tipo ? "TIPO_DOCUMENTO" : "CODIGO_RECEITA_TRIBUTO", modalidade::AbrePesquisa(SQL_TipoDocUnb, tipo ? 3 : 1, false));
    } else if (nome == "psqFilialCitiBank") {
        foca("dbeFilialCitiBank");
        escreve("CODIGO_FILIAL", modalidade::AbrePesquisa(SQL_FilialCitiBank, 1, false));
    }
}

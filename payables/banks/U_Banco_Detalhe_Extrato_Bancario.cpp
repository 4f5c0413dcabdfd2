/*
 * The editor handles one statement-history row with two bank history codes, one for credit and one
 * for debit. Both sides run through the same handlers: Lado finds the side from the component that
 * raised the event, and kLados supplies its columns, type and messages. A code is checked in
 * HistoricoExit whether it was typed or picked in the search. Key, bank and defaults of a new row,
 * and the required description, hang on the shared query's events.
 */
#include "payables/banks/U_Banco_Detalhe_Extrato_Bancario.h"

#include <string>
#include <vector>

#include "payables/banks/RegrasBanco.h"
#include "payables/banks/U_Banco_Detalhe_Extrato_Bancario.sql.h"
#include "platform/core/Exceptions.h"
#include "platform/db/DataSource.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/ui/Dialogs.h"
#include "shell/GlobalSessao.h"

namespace {


// The credit and the debit side of the editor.
struct TLado {
    // The names of the side's edit and button must match the components' names on the form: Lado
    // compares them with the Sender, and the search finds the edit by name.
    const char* edit;
    const char* botao;
    const char* coluna;
    const char* descricao;
    // Used as the type parameter of the check and to choose the credit or the debit search.
    const char* tipo;
    const char* recusa;
};
constexpr TLado kLados[] = {
    {"edtCredito", "btnPesquisaCredito", "CODIGO_HISTORICO_BANCARIO", "DESC_HIST_CRE", "C",
     "Histórico Bancário não é do tipo 'Crédito'."},
    {"edtDebito", "btnPesquisaDebito", "CODIGO_HISTORICO_BANCARIO_DEB", "DESC_HIST_DEB", "D",
     "Histórico Bancário não é do tipo 'Débito'."},
};

const TLado* Lado(const ui::Component* c) {
    for (const TLado& l : kLados)
        if (c && (c->Name() == l.edit || c->Name() == l.botao)) return &l;
    // A component of neither side, or a null one, gives null, and the callers then do nothing.
    return nullptr;
}

void Informa(const std::string& texto) {
    ui::MessageDlgCaption(".:: Informação ::.", texto, ui::mtInformation, {ui::mbOK}, ui::mbOK);
}

}  // namespace

TF_Banco_Detalhe_Extrato_Bancario::TF_Banco_Detalhe_Extrato_Bancario(ui::Component* AOwner, db::Query* historicos,
                                                                     std::function<std::int64_t()> banco)
    : TF_DetailGrid2(AOwner), banco_(std::move(banco)) {
    CriaComponentes(this);
    DS_Extrato->SetDataSet(historicos);
    FirstTabField = edtDescricao;
    OnShow = [this](ui::Component* s) { FormShow(s); };
    // Exemplo passes no query, and there is nothing to hook then.
    if (!historicos) return;
    historicos->AfterInsert = [this](db::DataSet* d) {
        d->FieldByName("ID_HISTOR_CONCILIACAO_EXTRATO")->SetAsInteger(ProximaSequencia("KORVA_FIN.SQ_HISTOR_CONCILIACAO_EXTRATO"));
        // Asked for at insert time, so the row gets the bank that is current then.
        d->FieldByName("CODIGO_BANCO")->SetAsInteger(banco_());
        d->FieldByName("ATUALIZA_EXTRATO")->SetAsInteger(1);
        d->FieldByName("FORMA_BUSCA_HIST_BANCARIO")->SetAsInteger(0);
    };
    historicos->BeforePost = [](db::DataSet* d) {
        const db::Field* f = d->FieldByName("HISTORICO_CORRESPONDENTE");
        if (f->IsNull() || f->AsString().empty()) {
            Informa("Campo descrição precisa ser preenchido.");
            // Abort leaves the event by exception, so the row is not posted and the user can still
            // fill in the description.
            core::Abort();
        }
    };
}

void TF_Banco_Detalhe_Extrato_Bancario::FormShow(ui::Component* Sender) {
    TF_DetailGrid2::FormShow(Sender);
    if (edtDescricao->CanFocus()) edtDescricao->SetFocus();
}

void TF_Banco_Detalhe_Extrato_Bancario::HistoricoExit(ui::Component* Sender) {
    const TLado* l = Lado(Sender);
    if (!l || !MainTable || !MainTable->Active()) return;
    db::Field* codigo = MainTable->FieldByName(l->coluna);
    db::Field* descricao = MainTable->FieldByName(l->descricao);
    // An emptied code is allowed, and its description is cleared with it.
    if (codigo->IsNull()) {
        descricao->Clear();
        return;
    }
    // Existence is checked before type so that each case gets its own message. A debit code typed
    // on the credit side exists, passes here, and is refused below because the query for type "C"
    // returns no row.
    const Variant existe =
        BuscaValor("KORVA_FIN.HISTORICO_BANCARIO", "DESCRICAO", "CODIGO_HISTORICO_BANCARIO", Variant(codigo->AsString()));
    if (existe.IsNull()) {
        Informa("Histórico Bancário Inexistente.");
        core::Abort();
    }
    auto q = NovaQuery(U_Banco_Detalhe_Extrato_Bancario_sql::HistoricoDoTipo);
    q->ParamByName("CODIGO_HISTORICO_BANCARIO")->SetAsInteger(codigo->AsInteger());
    q->ParamByName("TIPO")->SetAsString(l->tipo);
    q->Open();
    if (q->IsEmpty()) {
        Informa(l->recusa);
        core::Abort();
    }
    descricao->SetAsString(q->FieldByName("DESCRICAO")->IsNull() ? "" : q->FieldByName("DESCRICAO")->AsString());
}

void TF_Banco_Detalhe_Extrato_Bancario::HistoricoKeyDown(ui::Component* Sender, ui::Word& Key, ui::ShiftState) {
    // Lado accepts the edit as well as the button, so the edit can be passed on as Sender.
    if (Key == 114) PesquisaHistoricoClick(Sender);
}

void TF_Banco_Detalhe_Extrato_Bancario::PesquisaHistoricoClick(ui::Component* Sender) {
    const TLado* l = Lado(Sender);
    if (!l || !MainTable || !MainTable->Active()) return;
    auto* edit = dynamic_cast<ui::WinControl*>(FindComponent(l->edit));
    if (edit && edit->CanFocus()) edit->SetFocus();
    const Variant v = banco::Pesquisa(banco::Sql(std::string_view(l->tipo) == "C" ? U_Banco_Detalhe_Extrato_Bancario_sql::PesquisaCredito
                                                                            : U_Banco_Detalhe_Extrato_Bancario_sql::PesquisaDebito),
                                      2, true);
    if (v.IsNull() || v.IsEmpty()) return;
    // A field can be assigned only while the row is in edit or insert.
    if (MainTable->State() == db::DataSetState::Browse) MainTable->Edit();
    MainTable->FieldByName(l->coluna)->SetAsString(v.AsString());
    // The check is called directly because the code was set on the field, not typed. It fills in
    // the description or refuses the choice.
    HistoricoExit(FindComponent(l->edit));
}

/*
 * Edits one tax line held in MainTable, which the caller sets before the form is shown. Editavel
 * is the single test of whether the line may change; HabilitaDesabilita turns its answer into
 * control states, and cxClick uses it to keep the taxation kind at 2 or 3. FormShow first gives a
 * line being edited a valid tax type and then sets the controls. Leaving the kind on a new line
 * fetches its observation, and leaving DBEdit2 recomputes the credited tax.
 */
#include "purchasing/invoice/editors/U_Nota_Entrada_Detalhe_Tributacao_Novo.h"

#include "platform/core/Decimal.h"
#include "platform/db/Field.h"
#include "purchasing/invoice/TributosNota.sql.h"
#include "shell/GlobalSessao.h"

namespace {

double Valor(db::Field* f) { return f->IsNull() ? 0 : f->AsFloat(); }
std::int64_t Inteiro(db::Field* f) { return f->IsNull() ? 0 : f->AsInteger(); }

template <class C>
void Liga(C* c, bool ligado) {
    c->SetEnabled(ligado);
    c->SetColor(ligado ? ui::clWindow : ui::clMenu);
}

// Guards the field writes, which the dataset accepts only in these two states.
bool Editando(db::DataSet* d) {
    return d->State() == db::DataSetState::Edit || d->State() == db::DataSetState::Insert;
}

}  // namespace

TF_Nota_Entrada_Detalhe_Tributacao_Novo::TF_Nota_Entrada_Detalhe_Tributacao_Novo(ui::Component* AOwner)
    : TF_DetailGrid2(AOwner) {
    CriaComponentes(this);
    TF_DetailGrid2::FormCreate(this);
    FirstTabField = DBEdit1;
}

TF_Nota_Entrada_Detalhe_Tributacao_Novo* TF_Nota_Entrada_Detalhe_Tributacao_Novo::Exemplo(ui::Component* AOwner) {
    db::Query* linhas = NovaQuery(AOwner, "Q_Grid_Tributacao", TributosNota_sql::Q_Grid_Tributacao);
    for (int i = 0; i < linhas->ParamCount(); ++i) linhas->Params()[i]->SetAsInteger(0);
    linhas->Open();
    auto* f = new TF_Nota_Entrada_Detalhe_Tributacao_Novo(AOwner);
    f->MainTable = linhas;
    return f;
}

bool TF_Nota_Entrada_Detalhe_Tributacao_Novo::Editavel() const {
    // Without a header the invoice counts as not being freight.
    const std::int64_t frete = Cabecalho ? Inteiro(Cabecalho->FieldByName("EH_FRETE")) : 0;
    if (frete != 0) return false;
    // Tested before ORIGEM, so a new line is editable whatever its origin field holds at that
    // moment.
    if (MainTable->State() == db::DataSetState::Insert) return true;
    return MainTable->State() == db::DataSetState::Edit && MainTable->FieldByName("ORIGEM")->AsString() == "M";
}

void TF_Nota_Entrada_Detalhe_Tributacao_Novo::FormShow(ui::Component* Sender) {
    DS_Tributacao->SetDataSet(MainTable);
    FirstTabField = DBEdit1;
    TF_DetailGrid2::FormShow(Sender);
    if (Editando(MainTable)) {
        const std::int64_t tipo = Inteiro(MainTable->FieldByName("CODIGO_TIPO_IMPOSTO"));
        // Only types 1 and 2 are kept. A new line with a null type reads as 0 and gets type 1 and
        // kind 1; HabilitaDesabilita then raises the kind to 2 if the line is editable, while on a
        // freight invoice it stays 1.
        if (tipo != 1 && tipo != 2) {
            MainTable->FieldByName("CODIGO_TIPO_IMPOSTO")->SetAsInteger(1);
            MainTable->FieldByName("CODIGO_TIPO_TRIBUTACAO")->SetAsInteger(1);
        }
    }
    HabilitaDesabilita();
}

void TF_Nota_Entrada_Detalhe_Tributacao_Novo::HabilitaDesabilita() {
    if (!Editavel()) {
        Liga(DBEdit1, false);
        rtipoimposto->SetEnabled(false);
        cx->SetEnabled(false);
        for (ui::DBEdit* e : {DBEdit2, DBEdit3, DBEdit4}) Liga(e, false);
        return;
    }
    Liga(DBEdit1, true);
    rtipoimposto->SetEnabled(true);
    cx->SetEnabled(true);
    cx->SetReadOnly(false);
    // Runs each time the controls are set on a new line, so changing the tax after choosing kind 3
    // brings the kind back to 2.
    if (MainTable->State() == db::DataSetState::Insert) MainTable->FieldByName("CODIGO_TIPO_TRIBUTACAO")->SetAsInteger(2);
    // These two stay locked even on an editable line; the amounts are typed in the two edits
    // opened next.
    for (ui::DBEdit* e : {DBEdit2, DBEdit3}) Liga(e, false);
    for (ui::DBEdit* e : {DBEdit4, DBEdit5}) Liga(e, true);
}

void TF_Nota_Entrada_Detalhe_Tributacao_Novo::B_NovoClick(ui::Component* Sender) {
    TF_DetailGrid2::B_NovoClick(Sender);
    // A locked line shown before leaves the group disabled, so it is opened again once the base
    // class has handled the click.
    rtipoimposto->SetEnabled(true);
}

void TF_Nota_Entrada_Detalhe_Tributacao_Novo::rtipoimpostoClick(ui::Component*) { HabilitaDesabilita(); }

// Only exempt and other amounts are typed by hand: the group has no per-entry lock, so another
// kind picked on an editable line goes back to exempt.
void TF_Nota_Entrada_Detalhe_Tributacao_Novo::cxClick(ui::Component*) {
    // A locked line keeps its kind, whatever it is.
    if (!Editavel()) return;
    const std::int64_t kind = Inteiro(MainTable->FieldByName("CODIGO_TIPO_TRIBUTACAO"));
    // Kind 1 or a null one becomes 2, while 2 and 3 stay as picked.
    if (kind != 2 && kind != 3) MainTable->FieldByName("CODIGO_TIPO_TRIBUTACAO")->SetAsInteger(2);
}

void TF_Nota_Entrada_Detalhe_Tributacao_Novo::cxExit(ui::Component*) {
    // Stored lines keep their observation. On a new one the text is replaced each time the kind is
    // left, so it follows the last tax and kind chosen.
    if (MainTable->State() != db::DataSetState::Insert || !Observacao) return;
    MainTable->FieldByName("OBSERVACOES")
        ->SetAsString(Observacao(Inteiro(MainTable->FieldByName("CODIGO_TIPO_IMPOSTO")),
                                 Inteiro(MainTable->FieldByName("CODIGO_TIPO_TRIBUTACAO"))));
}

void TF_Nota_Entrada_Detalhe_Tributacao_Novo::DBEdit2Exit(ui::Component*) {
    if (!Editando(MainTable)) return;
    // A rate of 18 on a base of 250 gives 18 * 250 / 100 = 45. A null rate or base counts as 0 and
    // so writes 0.
    MainTable->FieldByName("IMPOSTO_CREDITADO")
        ->SetAsFloat(core::DecimalValue(Valor(MainTable->FieldByName("ALIQUOTA")) *
                                        Valor(MainTable->FieldByName("BASE_CALCULO")) / 100));
}

/*
 * Edits one row of MainTable, which the caller sets before showing the form; Cabecalho may stay
 * null. FormShow binds the row, looks its tax type up and decides which controls open. Choosing a
 * type, by typing or by search, ends in DBEdit4Exit, which checks it against the invoice's
 * category and freight and decides whether the rate can be typed and a withholding code is needed.
 * Leaving base or rate compares the value with its _Old field, withdraws the release if it changed
 * and recomputes IMPOSTO_CREDITADO. The LIBERADO_IMPOSTO_CREDITADO flag chooses between the
 * computed and the typed value.
 */
#include "purchasing/invoice/editors/U_Nota_Entrada_Detalhe_Outra_Tributacao_Novo.h"

#include <string>

#include "platform/core/Decimal.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"
#include "purchasing/invoice/editors/U_Nota_Entrada_Detalhe_Outra_Tributacao_Novo.sql.h"
#include "shell/GlobalSessao.h"
#include "shell/dialogs/C_PesquisaGlobal.h"
#include "purchasing/invoice/TributosNota.sql.h"

namespace {

constexpr ui::Word kTeclaF3 = 114;
// The released value's edit: light yellow.
constexpr ui::TColor kAmareloClaro = ui::TColor(0x0080FFFF);

// Control never comes back from here, so callers put no return after it: DBEdit5Exit can read
// DESCRICAO because an empty result has already left through this call.
[[noreturn]] void Aviso(const std::string& texto) {
    ui::MessageDlg(texto, ui::mtWarning, {ui::mbOK});
    core::Abort();
}

// Null counts as 0, so an empty base or rate and a typed 0 compare as equal in the exit handlers
// and do not withdraw the release.
double Valor(db::Field* f) { return f->IsNull() ? 0 : f->AsFloat(); }

void Liga(ui::WinControl* c, bool ligado) {
    c->SetEnabled(ligado);
    c->SetColor(ligado ? ui::clWindow : ui::clMenu);
}

// The shared search over one statement with its codes bound, no word search.
Variant Pesquisa(const std::vector<std::string>& linhas, const std::vector<std::pair<const char*, std::int64_t>>& binds) {
    // The search form is shared, so the statement of its last use is closed and cleared before the
    // new lines are added. The parameters are bound only once the whole text is in place, and each
    // bound name must occur in that text.
    TF_PesquisaGlobal& p = PesquisaGlobal();
    db::Query* q = p.Query;
    q->Close();
    q->SQL().Clear();
    for (const std::string& l : linhas) q->SQL().Add(l);
    for (const auto& [nome, valor] : binds) q->ParamByName(nome)->SetAsInteger(valor);
    p.ResultField = 1;
    p.WordSearch = false;
    return p.Open();
}

}  // namespace

TF_Nota_Entrada_Detalhe_Outra_Tributacao_Novo::TF_Nota_Entrada_Detalhe_Outra_Tributacao_Novo(ui::Component* AOwner)
    : TF_DetailGrid2(AOwner) {
    // The controls have to be created first, since FirstTabField takes the DBEdit4 pointer below.
    CriaComponentes(this);
    TF_DetailGrid2::FormCreate(this);
    FirstTabField = DBEdit4;
}

TF_Nota_Entrada_Detalhe_Outra_Tributacao_Novo* TF_Nota_Entrada_Detalhe_Outra_Tributacao_Novo::Exemplo(ui::Component* AOwner) {
    db::Query* linhas = NovaQuery(AOwner, "Q_Outra_Tributacao", TributosNota_sql::Q_Outra_Tributacao);
    for (int i = 0; i < linhas->ParamCount(); ++i) linhas->Params()[i]->SetAsInteger(0);
    linhas->Open();
    auto* f = new TF_Nota_Entrada_Detalhe_Outra_Tributacao_Novo(AOwner);
    f->MainTable = linhas;
    return f;
}

// Without a header the invoice counts as open. SITUACAO F or C locks the whole editor in FormShow
// and keeps DBEdit4Exit from unlocking the rate again.
bool TF_Nota_Entrada_Detalhe_Outra_Tributacao_Novo::Fechada() const {
    if (!Cabecalho) return false;
    const std::string s = Cabecalho->FieldByName("SITUACAO")->AsString();
    return s == "F" || s == "C";
}

// A missing header or a null category gives 0. The search and the check in DBEdit4Exit both bind
// this same value, so the two ask about the same category.
std::int64_t TF_Nota_Entrada_Detalhe_Outra_Tributacao_Novo::Categoria() const {
    if (!Cabecalho) return 0;
    db::Field* f = Cabecalho->FieldByName("SEQUENCIAL_CATEGORIA_ENTRADA");
    return f->IsNull() ? 0 : f->AsInteger();
}

std::int64_t TF_Nota_Entrada_Detalhe_Outra_Tributacao_Novo::Frete() const {
    if (!Cabecalho) return 0;
    db::Field* f = Cabecalho->FieldByName("EH_FRETE");
    return f->IsNull() ? 0 : f->AsInteger();
}

std::int64_t TF_Nota_Entrada_Detalhe_Outra_Tributacao_Novo::Pais() const {
    // With no company there is nothing to look up, so 0 is answered without a query; a company not
    // found or with a null country gives 0 as well.
    if (!Cabecalho || Cabecalho->FieldByName("CODIGO_EMPRESA")->IsNull()) return 0;
    auto q = NovaQuery(U_Nota_Entrada_Detalhe_Outra_Tributacao_Novo_sql::PaisEmpresa);
    q->ParamByName("CODIGO_EMPRESA")->SetAsInteger(Cabecalho->FieldByName("CODIGO_EMPRESA")->AsInteger());
    q->Open();
    return q->IsEmpty() || q->Fields(0)->IsNull() ? 0 : q->Fields(0)->AsInteger();
}

void TF_Nota_Entrada_Detalhe_Outra_Tributacao_Novo::FormShow(ui::Component* Sender) {
    DS_Outra_Tributacao->SetDataSet(MainTable);
    FirstTabField = DBEdit4;
    TF_DetailGrid2::FormShow(Sender);
    db::Field* tipo = MainTable->FieldByName("CODIGO_TIPO_IMPOSTO");
    // The lookup runs before the controls are set below, because it may lock or unlock DBEdit2 and
    // the branches must have the last word. It also runs before the baselines are read, so a fixed
    // rate it writes is not later taken for a change made by the user.
    if (!tipo->IsNull() && tipo->AsFloat() > 0) DBEdit4Exit(DBEdit4);
    if (Fechada()) {
        for (ui::MenuItem* m : {Adiciona1, Novo1, Grava1, Modifica1}) m->SetEnabled(false);
        for (ui::SpeedButton* b : {B_Novo, B_Grava, b_imposto, b_CodigoRetencao}) b->SetEnabled(false);
        for (ui::DBEdit* e : {DBEdit1, DBEdit2, DBEdit3, DBEdit4, DBEdit5}) Liga(e, false);
        chkLiberadoImposto->SetEnabled(false);
    } else {
        for (ui::MenuItem* m : {Adiciona1, Novo1, Grava1, Modifica1}) m->SetEnabled(true);
        for (ui::SpeedButton* b : {B_Novo, B_Grava}) b->SetEnabled(true);
        for (ui::DBEdit* e : {DBEdit1, DBEdit2, DBEdit3}) Liga(e, true);
        chkLiberadoImposto->SetEnabled(true);
        // The type and its withholding code are chosen once, while the row is new.
        const bool novo = MainTable->State() == db::DataSetState::Insert;
        Liga(DBEdit4, novo);
        Liga(DBEdit5, novo);
        b_imposto->SetEnabled(novo);
        b_CodigoRetencao->SetEnabled(novo);
        // The loop above has just enabled DBEdit2, undoing a lock set by the lookup, so a stored
        // row with a fixed rate gets its lock back here.
        if (!novo && MainTable->FieldByName("TIPO_ALIQUOTA_IMP_RETENCAO")->AsString() == "F") Liga(DBEdit2, false);
    }
    // On a stored row the type is disabled and cannot take the focus, so the base gets it instead.
    if (DBEdit4->CanFocus()) DBEdit4->SetFocus();
    else if (DBEdit1->CanFocus()) DBEdit1->SetFocus();
    baseCalculo_Old = Valor(MainTable->FieldByName("BASE_CALCULO"));
    aliquota_Old = Valor(MainTable->FieldByName("ALIQUOTA"));
    baseCalculo_New = 0;
    aliquota_New = 0;
    // Brings the box, the flag and the look of DBEdit3 into line for a row being edited. An
    // unreleased row also has its value recomputed through DBEdit2Exit; in Browse the call does
    // nothing.
    chkLiberadoImpostoClick(chkLiberadoImposto);
}

void TF_Nota_Entrada_Detalhe_Outra_Tributacao_Novo::b_impostoClick(ui::Component*) {
    const Variant v = Pesquisa(U_Nota_Entrada_Detalhe_Outra_Tributacao_Novo_sql::TiposImposto,
                               {{"SEQUENCIAL_CATEGORIA_ENTRADA", Categoria()}, {"FRETE", Frete()}, {"CODIGO_PAIS", Pais()}});
    // A search closed without a choice leaves the row and its state untouched.
    if (v.IsNull() || v.IsEmpty()) return;
    // The fields can be written only in Edit or Insert. Entering Edit here also makes DBEdit4Exit
    // see the row as being edited, so that it fills in the name and rate of the chosen type.
    if (MainTable->State() == db::DataSetState::Browse) MainTable->Edit();
    MainTable->FieldByName("CODIGO_TIPO_IMPOSTO")->SetAsInteger(v.AsInteger());
    DBEdit4Exit(DBEdit4);
}

// Also called directly by FormShow and by the search, not only when the focus leaves the edit, so
// it must work in Browse too: there it sets the controls but writes no field.
void TF_Nota_Entrada_Detalhe_Outra_Tributacao_Novo::DBEdit4Exit(ui::Component*) {
    db::Field* tipo = MainTable->FieldByName("CODIGO_TIPO_IMPOSTO");
    auto q = NovaQuery(U_Nota_Entrada_Detalhe_Outra_Tributacao_Novo_sql::TipoImposto);
    q->ParamByName("CODIGO_TIPO_IMPOSTO")->SetAsInteger(tipo->IsNull() ? 0 : tipo->AsInteger());
    q->ParamByName("SEQUENCIAL_CATEGORIA_ENTRADA")->SetAsInteger(Categoria());
    q->ParamByName("FRETE")->SetAsInteger(Frete());
    q->Open();
    const bool editando = MainTable->State() != db::DataSetState::Browse;
    bool dirf = false;
    if (!q->IsEmpty()) {
        if (editando) MainTable->FieldByName("NOME_IMPOSTO")->SetAsString(q->FieldByName("DESCRICAO")->AsString());
        // The type is refused only when both tests fail. With PERMITIR_TODAS_CATEGORIAS 0 and
        // POSSUI_CATEGORIA 0 it warns and aborts; with 1 in the first, the second does not matter.
        if (q->FieldByName("PERMITIR_TODAS_CATEGORIAS")->AsInteger() == 0 && q->FieldByName("POSSUI_CATEGORIA")->AsInteger() <= 0)
            Aviso("Atenção! Este tipo de imposto não é permitido para esta operação de entrada! Verifique o cadastro de "
                  "Tipo Imposto!");
        if (q->FieldByName("TIPO_ALIQUOTA_IMP_RETENCAO")->AsString() != "F") {
            // FormShow reaches this for locked invoices as well, so the rate is opened only if the
            // invoice is not closed.
            if (!Fechada()) Liga(DBEdit2, true);
        } else {
            // A fixed rate comes from the tax type, so the edit is locked and the registered rate
            // replaces whatever the row held; a null one empties the field.
            Liga(DBEdit2, false);
            if (editando) {
                db::Field* fixa = q->FieldByName("ALIQUOTA_FIXA_IMP_RETENCAO");
                if (fixa->IsNull()) MainTable->FieldByName("ALIQUOTA")->Clear();
                else MainTable->FieldByName("ALIQUOTA")->SetAsFloat(fixa->AsFloat());
            }
        }
        dirf = !q->FieldByName("INCLUIR_DIRF")->IsNull() && q->FieldByName("INCLUIR_DIRF")->AsInteger() == 1;
    }
    // When the user left the type by going to the release box, the focus stays there instead of
    // being pulled to another edit.
    const bool naCaixa = ActiveControl() == chkLiberadoImposto;
    // The panel is shown before DBEdit5 is asked whether it can take the focus, as an edit on a
    // hidden panel cannot.
    PanelCodigoRetencao->SetVisible(dirf);
    if (!dirf) {
        if (editando) {
            // A type outside DIRF takes no withholding code, so one chosen under an earlier type
            // must not stay on the row.
            MainTable->FieldByName("CODIGO_RETENCAO")->Clear();
            MainTable->FieldByName("DESCRICAO_CODIGO_RETENCAO")->Clear();
        }
        if (!naCaixa && DBEdit1->CanFocus()) DBEdit1->SetFocus();
    } else if (!naCaixa && DBEdit5->CanFocus()) {
        DBEdit5->SetFocus();
    }
}

void TF_Nota_Entrada_Detalhe_Outra_Tributacao_Novo::b_CodigoRetencaoClick(ui::Component*) {
    db::Field* tipo = MainTable->FieldByName("CODIGO_TIPO_IMPOSTO");
    const Variant v = Pesquisa(U_Nota_Entrada_Detalhe_Outra_Tributacao_Novo_sql::CodigosRetencao,
                               {{"CODIGO_TIPO_IMPOSTO", tipo->IsNull() ? 0 : tipo->AsInteger()}});
    if (v.IsNull() || v.IsEmpty()) return;
    if (MainTable->State() == db::DataSetState::Browse) MainTable->Edit();
    MainTable->FieldByName("CODIGO_RETENCAO")->SetAsInteger(v.AsInteger());
    DBEdit5Exit(DBEdit5);
}

void TF_Nota_Entrada_Detalhe_Outra_Tributacao_Novo::DBEdit5Exit(ui::Component*) {
    db::Field* codigo = MainTable->FieldByName("CODIGO_RETENCAO");
    // Null, zero and negative codes are refused before any query is made.
    if (codigo->IsNull() || codigo->AsFloat() <= 0) Aviso("Atenção! Código Retenção não localizado. Por favor verifique.");
    db::Field* tipo = MainTable->FieldByName("CODIGO_TIPO_IMPOSTO");
    auto q = NovaQuery(U_Nota_Entrada_Detalhe_Outra_Tributacao_Novo_sql::CodigoRetencao);
    q->ParamByName("CODIGO_RETENCAO")->SetAsInteger(codigo->AsInteger());
    q->ParamByName("CODIGO_TIPO_IMPOSTO")->SetAsInteger(tipo->IsNull() ? 0 : tipo->AsInteger());
    q->Open();
    // The code is looked up together with the row's tax type, so a code that exists but belongs to
    // another type is refused too.
    if (q->IsEmpty())
        Aviso("Atenção! Este tipo de retenção não é permitido para este imposto! Verifique o cadastro de Tipo Imposto!");
    if (MainTable->State() != db::DataSetState::Browse)
        MainTable->FieldByName("DESCRICAO_CODIGO_RETENCAO")->SetAsString(q->FieldByName("DESCRICAO")->AsString());
}

// Keeps the flag, the box and the edit in step; outside Edit and Insert none of them changes.
// Callers run it before CalculaImposto, which reads the flag to decide whether it may overwrite
// the value.
void TF_Nota_Entrada_Detalhe_Outra_Tributacao_Novo::Libera(bool liberado) {
    const auto s = MainTable->State();
    if (s != db::DataSetState::Edit && s != db::DataSetState::Insert) return;
    MainTable->FieldByName("LIBERADO_IMPOSTO_CREDITADO")->SetAsInteger(liberado ? 1 : 0);
    chkLiberadoImposto->SetChecked(liberado);
    DBEdit3->SetReadOnly(!liberado);
    DBEdit3->SetColor(liberado ? kAmareloClaro : ui::clBtnFace);
}

void TF_Nota_Entrada_Detalhe_Outra_Tributacao_Novo::CalculaImposto() {
    if (MainTable->State() == db::DataSetState::Browse) return;
    const double aliquota = Valor(MainTable->FieldByName("ALIQUOTA"));
    // A zero or null rate, or a released value, leaves IMPOSTO_CREDITADO as it stands. Otherwise a
    // rate of 1.5 on a base of 2000 gives 1.5 / 100 * 2000 = 30.
    if (aliquota == 0 || Valor(MainTable->FieldByName("LIBERADO_IMPOSTO_CREDITADO")) == 1) return;
    MainTable->FieldByName("IMPOSTO_CREDITADO")
        ->SetAsFloat(core::DecimalValue(aliquota / 100 * Valor(MainTable->FieldByName("BASE_CALCULO"))));
}

void TF_Nota_Entrada_Detalhe_Outra_Tributacao_Novo::DBEdit1Exit(ui::Component*) {
    baseCalculo_New = Valor(MainTable->FieldByName("BASE_CALCULO"));
    // A new base makes a typed value stale: it is computed again.
    if (baseCalculo_New != baseCalculo_Old) Libera(false);
    CalculaImposto();
    // The base just handled becomes the new baseline. Going from 1000 to 1200 withdraws the
    // release once; leaving the edit again at 1200 finds no change, so a release given in between
    // survives.
    baseCalculo_Old = baseCalculo_New;
}

void TF_Nota_Entrada_Detalhe_Outra_Tributacao_Novo::DBEdit2Exit(ui::Component*) {
    aliquota_New = Valor(MainTable->FieldByName("ALIQUOTA"));
    // The same rule as for the base: a changed rate ends the release, and it has to end first or
    // CalculaImposto would keep the typed value.
    if (aliquota_New != aliquota_Old) Libera(false);
    CalculaImposto();
    aliquota_Old = aliquota_New;
}

void TF_Nota_Entrada_Detalhe_Outra_Tributacao_Novo::DBEdit4KeyDown(ui::Component*, ui::Word& Key, ui::ShiftState) {
    // The key follows the button's state, so the type of a stored row cannot be replaced from the
    // keyboard.
    if (Key == kTeclaF3 && b_imposto->Enabled()) b_impostoClick(b_imposto);
}

void TF_Nota_Entrada_Detalhe_Outra_Tributacao_Novo::DBEdit5KeyDown(ui::Component*, ui::Word& Key, ui::ShiftState) {
    if (Key == kTeclaF3) b_CodigoRetencaoClick(b_CodigoRetencao);
}

void TF_Nota_Entrada_Detalhe_Outra_Tributacao_Novo::chkLiberadoImpostoClick(ui::Component*) {
    const auto s = MainTable->State();
    if (s != db::DataSetState::Edit && s != db::DataSetState::Insert) return;
    const bool liberado = chkLiberadoImposto->Checked();
    Libera(liberado);
    if (liberado) {
        if (DBEdit3->CanFocus()) DBEdit3->SetFocus();
    } else {
        // Withdrawing the release passes through the rate's exit, which replaces the typed value
        // with the computed one. Libera has already set the flag to 0, without which nothing would
        // be computed.
        DBEdit2Exit(DBEdit2);
    }
}

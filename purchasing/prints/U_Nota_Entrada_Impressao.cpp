/*
 * Lets the user fill in codes on an invoice record that belongs to the caller, then stores the
 * record. FormShow reads the invoicing method into metodo_, which later decides the visible
 * controls, the register searched and the checks made on OK, so it has to run first. A search puts
 * the chosen code in place and then calls the matching Exit handler, which looks up the name to
 * display. B_OKClick checks the client, fills the remaining fields, writes the record and only
 * then closes the dialog with mrOk.
 */
#include "purchasing/prints/U_Nota_Entrada_Impressao.h"

#include <memory>
#include <utility>
#include <vector>

#include "platform/core/Exceptions.h"
#include "platform/core/Format.h"
#include "platform/core/Text.h"
#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/ui/Dialogs.h"
#include "purchasing/invoice/LinhasSql.h"
#include "purchasing/prints/U_Nota_Entrada_Impressao.sql.h"
#include "shell/GlobalSessao.h"
#include "shell/dialogs/C_PesquisaGlobal2.h"

TF_Nota_Entrada_Impressao* F_Nota_Entrada_Impressao = nullptr;

namespace {

// The shared search dialog when the module made one, else one of our own for this search.
Variant Pesquisa(ui::Component* dono, const std::vector<std::string>& linhas,
                 const std::vector<std::pair<std::string, Variant>>& params, int resultado, int campo, int operador) {
    // Holds the dialog only when it was created here, so that one is destroyed on return while the
    // shared one is left alone.
    std::unique_ptr<TF_PesquisaGlobal2> propria;
    TF_PesquisaGlobal2* pesquisa = F_PesquisaGlobal2;
    if (!pesquisa) {
        propria.reset(new TF_PesquisaGlobal2(dono));
        pesquisa = propria.get();
    }
    return pesquisa->Open(compras::TextoSql(linhas), params, resultado, campo, operador, pgWordSearch);
}

// A lookup's text; empty when there is no value.
std::string TextoDe(const Variant& v) { return v.IsNull() || v.IsEmpty() ? std::string() : v.AsString(); }

}  // namespace

TF_Nota_Entrada_Impressao::TF_Nota_Entrada_Impressao(ui::Component* AOwner, TContextoImpressaoNotaEntrada contexto)
    : TFilter(AOwner), contexto_(contexto) {
    // The controls do not exist until this call, so the data source can be attached only after it.
    CriaComponentes(this);
    fonte_ = new db::DataSource(contexto_.notaEntrada);
    DBEdit1->SetDataSource(fonte_);
    DBText1->SetDataSource(fonte_);
    DBEdit2->SetDataSource(fonte_);
}

// The controls outlive this body, since base classes and members are destroyed after it; they are
// detached first so none keeps a pointer to the deleted source. The data set is the caller's and
// is not freed.
TF_Nota_Entrada_Impressao::~TF_Nota_Entrada_Impressao() {
    DBEdit1->SetDataSource(nullptr);
    DBText1->SetDataSource(nullptr);
    DBEdit2->SetDataSource(nullptr);
    delete fonte_;
}

// Starts an edit only from Browse, so calling it repeatedly is harmless: a record already being
// edited keeps its pending values. Without a data set it does nothing.
void TF_Nota_Entrada_Impressao::EmEdicao() {
    if (Nota() && Nota()->State() == db::DataSetState::Browse) Nota()->Edit();
}

void TF_Nota_Entrada_Impressao::FormShow(ui::Component*) {
    // With no current record metodo_ stays empty and the controls are left as created.
    if (!Nota() || !Nota()->Active() || Nota()->IsEmpty()) return;
    DBEdit2Exit(DBEdit2);
    metodo_ = LeConfiguracao("calculo_faturamento").AsString();
    const std::string propriedade =
        Nota()->FieldByName("ID_PROPRIEDADE_RURAL")->IsNull() ? std::string()
                                                              : Nota()->FieldByName("ID_PROPRIEDADE_RURAL")->AsString();
    // METODO_A shows the property controls and looks the code up at once; METODO_C hides the
    // client controls and just copies the code.
    if (metodo_ == "METODO_A") {
        for (ui::Control* c : std::vector<ui::Control*>{Lb_Propriedade_Titulo, Edit_Propriedade, b_propriedade, Lb_Propriedade})
            c->SetVisible(true);
        Lb_Propriedade->SetCaption("-");
        Edit_Propriedade->SetText(propriedade);
        Edit_PropriedadeExit(Edit_Propriedade);
    } else if (metodo_ == "METODO_C") {
        for (ui::Control* c : std::vector<ui::Control*>{Lb_Cliente, DBEdit1, b_Cliente, DBText1}) c->SetVisible(false);
        Edit_Propriedade->SetText(propriedade);
    } else {
        for (ui::Control* c : std::vector<ui::Control*>{Lb_Propriedade_Titulo, Edit_Propriedade, b_propriedade, Lb_Propriedade})
            c->SetVisible(false);
        // The empty text matters later: OK copies this box into the record. An invoice with
        // property 7, opened under another method, therefore has ID_PROPRIEDADE_RURAL cleared on
        // OK.
        Edit_Propriedade->SetText("");
    }
    // Opens the edit early, so the OK handler finds the record in the Edit state that it requires
    // before saving.
    EmEdicao();
}

// Returns false, with the record untouched, when the search gives no value or there is no data
// set. On true the code is already in the field, and the caller runs the Exit handler to refresh
// the name.
bool TF_Nota_Entrada_Impressao::EscolheCodigo(ui::Control* edit, const std::vector<std::string>& pesquisa,
                                              const char* campo) {
    edit->SetFocus();
    const Variant v = Pesquisa(this, pesquisa, {}, 2, 1, 1);
    if (v.IsNull() || v.IsEmpty() || !Nota()) return false;
    EmEdicao();
    Nota()->FieldByName(campo)->SetAsString(v.AsString());
    return true;
}

void TF_Nota_Entrada_Impressao::b_ClienteClick(ui::Component*) {
    if (EscolheCodigo(DBEdit1, U_Nota_Entrada_Impressao_sql::PesquisaCliente, "CODIGO_CLIENTE")) DBEdit1Exit(DBEdit1);
}

// The field name serves twice: it names the record's field and the key column of the register.
// With CODIGO_CLIENTE holding 10, KORVA_VEN.CLIENTE is searched for CODIGO_CLIENTE 10. Nota() must
// not be null here; both callers check it first.
std::string TF_Nota_Entrada_Impressao::RazaoSocialDe(const char* tabela, const char* campo) const {
    db::Field* codigo = Nota()->FieldByName(campo);
    return TextoDe(BuscaValor(tabela, "Razao_Social", campo, codigo->IsNull() ? Variant() : Variant(codigo->AsString())));
}

// The client's name is stored in the invoice, unlike the carrier's, which is only displayed. A
// code that is not found blanks the stored name.
void TF_Nota_Entrada_Impressao::DBEdit1Exit(ui::Component*) {
    if (!Nota() || !Nota()->Active()) return;
    const std::string nome = RazaoSocialDe("KORVA_VEN.CLIENTE", "CODIGO_CLIENTE");
    EmEdicao();
    Nota()->FieldByName("RAZAO_SOCIAL_CLIENTE")->SetAsString(nome);
}

void TF_Nota_Entrada_Impressao::b_propriedadeClick(ui::Component*) {
    Edit_Propriedade->SetFocus();
    Variant v;
    if (metodo_ == "METODO_A") {
        // Only the client's own properties once the invoice names a client; his code is a
        // bound value, never part of the text.
        db::Field* cliente = Nota() ? Nota()->FieldByName("CODIGO_CLIENTE") : nullptr;
        // A null or blank client code becomes an empty string, which selects the search without a
        // client filter.
        const std::string codigo = cliente && !cliente->IsNull() ? core::Trim(cliente->AsString()) : std::string();
        v = codigo.empty() ? Pesquisa(this, U_Nota_Entrada_Impressao_sql::PesquisaPropriedadeCooperativa, {}, 2, 1, 1)
                           : Pesquisa(this, U_Nota_Entrada_Impressao_sql::PesquisaPropriedadeCooperativaCliente,
                                      {{"codigo_cliente", Variant(codigo)}}, 2, 1, 1);
    } else {
        v = Pesquisa(this, U_Nota_Entrada_Impressao_sql::PesquisaPropriedadePecuaria, {}, 2, 1, 1);
    }
    // Leaving the search without a choice keeps the property already entered.
    if (v.IsNull() || v.IsEmpty()) return;
    Edit_Propriedade->SetText(v.AsString());
    Edit_PropriedadeExit(Edit_Propriedade);
}

// Under METODO_A this only displays the address, and the code reaches the record on OK; under
// other methods the record is updated here too. " 12 " is read as 12, "12a" raises the error, and
// an empty box clears the field.
void TF_Nota_Entrada_Impressao::Edit_PropriedadeExit(ui::Component*) {
    const std::string codigo = core::Trim(Edit_Propriedade->Text());
    // The code is a number: anything else is the user's to correct (the conversion error),
    // before any register is read.
    const Variant chave = codigo.empty() ? Variant() : Variant(core::StrToInt64(codigo));
    if (metodo_ == "METODO_A") {
        const Variant endereco = BuscaValor("KORVA_COOP.PROPRIEDADE_RURAL", "Endereco", "ID_PROPRIEDADE_RURAL", chave);
        Lb_Propriedade->SetCaption(TextoDe(endereco));
        return;
    }
    const Variant descricao = BuscaValor("KORVA_PEC.PROPRIEDADE_RURAL", "Descricao", "ID_PROPRIEDADE_RURAL", chave);
    Lb_Propriedade->SetCaption(TextoDe(descricao));
    if (!Nota() || !Nota()->Active()) return;
    EmEdicao();
    if (codigo.empty())
        Nota()->FieldByName("ID_PROPRIEDADE_RURAL")->Clear();
    else
        Nota()->FieldByName("ID_PROPRIEDADE_RURAL")->SetAsInteger(chave.AsInteger());
}

void TF_Nota_Entrada_Impressao::b_transportadoraClick(ui::Component*) {
    if (EscolheCodigo(DBEdit2, U_Nota_Entrada_Impressao_sql::PesquisaTransportadora, "SEQUENCIAL_TRANSPORTADORA"))
        DBEdit2Exit(DBEdit2);
}

// Changes a caption and never the record, so FormShow can call it before the edit begins.
void TF_Nota_Entrada_Impressao::DBEdit2Exit(ui::Component*) {
    if (!Nota() || !Nota()->Active()) return;
    Lb_Transportadora->SetCaption(RazaoSocialDe("KORVA_VEN.TRANSPORTADORA", "SEQUENCIAL_TRANSPORTADORA"));
}

// F3 is the keyboard route to the button's search, so it respects the button's enabled state.
void TF_Nota_Entrada_Impressao::DBEdit1KeyDown(ui::Component*, ui::Word& Key, ui::ShiftState) {
    if (Key == ui::VK_F3 && b_Cliente->Enabled()) b_ClienteClick(b_Cliente);
}

void TF_Nota_Entrada_Impressao::Edit_PropriedadeKeyDown(ui::Component*, ui::Word& Key, ui::ShiftState) {
    if (Key == ui::VK_F3 && b_propriedade->Enabled()) b_propriedadeClick(b_propriedade);
}

void TF_Nota_Entrada_Impressao::DBEdit2KeyDown(ui::Component*, ui::Word& Key, ui::ShiftState) {
    if (Key == ui::VK_F3) b_transportadoraClick(b_transportadora);
}

void TF_Nota_Entrada_Impressao::B_OKClick(ui::Component*) {
    // Takes the focus away first, so a box still being edited can hand over its text before the
    // record is read.
    SetActiveControl(nullptr);
    db::DataSet* n = Nota();
    if (!n || !n->Active() || n->IsEmpty()) return;
    // METODO_C hides the client controls, so no client is demanded there. Elsewhere an unknown
    // client aborts before anything is posted, and the dialog stays open.
    if (metodo_ != "METODO_C") {
        auto q = NovaQuery(U_Nota_Entrada_Impressao_sql::Q_Cliente);
        db::Field* codigo = n->FieldByName("CODIGO_CLIENTE");
        if (codigo->IsNull())
            q->ParamByName("codigo")->Clear();
        else
            q->ParamByName("codigo")->SetAsString(codigo->AsString());
        q->Open();
        if (q->IsEmpty()) {
            ui::MessageDlg("Cliente não cadastrado !", ui::mtError, {ui::mbOK});
            core::Abort();
        }
    }
    // Only a blank CGC_CLIENTE is filled, looked up by the supplier's CGC; if nothing matches, it
    // is set to an empty string.
    if (core::Trim(n->FieldByName("CGC_CLIENTE")->AsString()).empty()) {
        auto q = NovaQuery(U_Nota_Entrada_Impressao_sql::Q_CgcCliente);
        q->ParamByName("cgc")->SetAsString(n->FieldByName("CGC_FORNECEDOR")->AsString());
        q->Open();
        EmEdicao();
        n->FieldByName("CGC_CLIENTE")->SetAsString(q->IsEmpty() ? std::string() : q->FieldByName("CGC")->AsString());
    }
    // Read from the box rather than the record because under METODO_A the Exit handler does not
    // store the code. Text that is not a number raises here, before Post.
    const std::string propriedade = core::Trim(Edit_Propriedade->Text());
    EmEdicao();
    if (propriedade.empty())
        n->FieldByName("ID_PROPRIEDADE_RURAL")->Clear();
    else
        n->FieldByName("ID_PROPRIEDADE_RURAL")->SetAsInteger(core::StrToInt64(propriedade));
    if (n->State() == db::DataSetState::Edit) {
        // Post puts the change in the data set's cache and ApplyUpdates sends it to the database.
        // If either fails, the cached change is dropped and the error passed on, so mrOk is not
        // reached.
        try {
            n->Post();
            n->ApplyUpdates();
        } catch (...) {
            n->CancelUpdates();
            throw;
        }
        // Runs only after a successful apply, to mark the cached change as done so that it is not
        // sent again.
        n->CommitUpdates();
    }
    SetModalResult(ui::mrOk);
}

void TF_Nota_Entrada_Impressao::B_CancelaClick(ui::Component*) { SetModalResult(ui::mrCancel); }

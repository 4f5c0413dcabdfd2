/*
 * Edits one freight bill directly on the list's Q_Fretes row, which DS shares, so what is typed
 * here is the list's own current record. Leaving a field looks its code up and copies names,
 * addresses, price or tax into the row; the searches write a key and then run the same exit
 * handler. FormShow fills a new bill or replays those handlers for a saved one, then locks the
 * pages if the bill is released. Grava passes the row through ConfereGravacao before the base
 * class saves it, and the hook from LigaNumeracao runs within that save. The notes carried sit in
 * their own query, which AbreNotas reads again after each change.
 */
#include "freight/ctrc/U_Fretes_CTRC_Detalhe.h"

#include "freight/ctrc/FreteCtrc.sql.h"
#include "freight/ctrc/U_Frete_CTRC_Nota.h"
#include "freight/ctrc/U_Fretes_CTRC.h"
#include "freight/ctrc/U_Fretes_CTRC_Detalhe.sql.h"
#include "platform/core/Decimal.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Format.h"
#include "platform/core/Text.h"
#include "platform/ui/Dialogs.h"
#include "shell/GlobalSessao.h"
#include "shell/dialogs/C_PesquisaGlobal.h"
#include "shell/dialogs/C_PesquisaGlobal2.h"

TF_Fretes_CTRC_Detalhe* F_Fretes_CTRC_Detalhe = nullptr;

namespace {

namespace sql = U_Fretes_CTRC_Detalhe_sql;

// Windows virtual-key codes: F1 is 112, so F3 is 114 and F8 is 119.
constexpr ui::Word kF3 = 114;
constexpr ui::Word kF8 = 119;

const char* const kPerguntaViagem =
    "Esta viagem não possui a mesma placa e motorista informados no CTRC. Deseja Continuar? ";
const char* const kPerguntaSintegra =
    "A Categoria de pedido dos parâmetros de venda referente a saídas de fretes está parametrizada para gerar o "
    "arquivo 70 do Sintegra,e está faltando informar alguns campos referente a nota fiscal transportada, essas "
    "informações são necessárias para geração do Sintegra. Deseja Continuar? ";

void Linhas(core::StringList& destino, const std::vector<std::string>& texto) {
    destino.Clear();
    for (const std::string& l : texto) destino.Add(l);
}

// A missing field, a null and text made of blanks all count as empty.
bool Vazio(db::Field* f) { return !f || f->IsNull() || core::Trim(f->AsString()).empty(); }
// Keys are compared whole; a fraction is zero only when it is.
bool VazioOuZero(db::Field* f) {
    // For required codes, where 0 means not chosen: null, blanks and 0 are missing, while 0.4 in a
    // fraction field is a value.
    if (Vazio(f)) return true;
    const db::Value& v = f->Value();
    return v.IsInteger() ? v.Integer() == 0 : f->AsFloat() == 0;
}

}  // namespace

TF_Fretes_CTRC_Detalhe::TF_Fretes_CTRC_Detalhe(ui::Component* AOwner, TF_Fretes_CTRC* lista)
    : TF_DetailGrid2(AOwner), lista_(lista) {
    CriaComponentes(this);
    // The fixed list is there before the bill's value is shown in it.
    Q_Responsavel->Open();
    // The list's own dataset is used, not a copy, so its state (Insert, Edit or Browse) decides
    // throughout what may be written. Without a list, as in Exemplo, this link is not made.
    if (lista_) DS->SetDataSet(lista_->Q_Fretes);
    Q_FreteCTRCNota->SetCachedUpdates(true);
    Linhas(Upd_FreteCTRCNota->InsertSQL(), sql::Upd_FreteCTRCNota_InsertSQL);
    Linhas(Upd_FreteCTRCNota->ModifySQL(), sql::Upd_FreteCTRCNota_ModifySQL);
    Linhas(Upd_FreteCTRCNota->DeleteSQL(), sql::Upd_FreteCTRCNota_DeleteSQL);
    // One note window, owned by this editor, serves every include and change of a note.
    nota_ = ui::CreateForm<TF_Frete_CTRC_Nota>(this, F_Frete_CTRC_Nota, this);
}

// The base window's creation clears its commit hook, so the hook is set each time the editor
// shows: the homologation number proposed when it opened is made unique inside the save's
// transaction.
void TF_Fretes_CTRC_Detalhe::LigaNumeracao() {
    OnCommit = [this](bool) {
        db::DataSet* f = Frete();
        // Nothing to renumber without a bill, a list to read the parameters from, or a number.
        if (!f || !lista_ || f->FieldByName("NUMERO_CTRC")->IsNull()) return;
        // Outside environment 2 the number stays as it was proposed or typed.
        if (lista_->Parametro("IDENTIFICACAO_AMBIENTE_CTE") != 2) return;
        // Homologation numbers are proposed when the editor opens; the one saved is kept
        // unique inside the save's transaction.
        auto r = NovaQuery(sql::NumeroRepetido);
        r->ParamByName("NUMERO_CTRC")->SetAsInteger(f->FieldByName("NUMERO_CTRC")->AsInteger());
        // The bill's own key goes along with the number, so that the query can tell this bill from
        // others with the same number.
        r->ParamByName("ID_FRETE_CTRC")->SetAsInteger(f->FieldByName("ID_FRETE_CTRC")->AsInteger());
        r->ParamByName("CONTROLA")->SetAsInteger(lista_->Parametro("CONTROLA_CTRC_EMPRESA"));
        r->ParamByName("EMPRESA")->SetAsInteger(lista_->Empresa());
        r->Open();
        // Two clerks may both have been offered 120. The first to commit finds no repetition and
        // keeps it; the second finds one and goes on to take a fresh number.
        if (r->FieldByName("QUANTIDADE")->AsInteger() == 0) return;
        // The 2 is the environment tested above.
        frete_ctrc::TParametrosCTe p{lista_->Parametro("UTILIZA_CTE"), 2, lista_->Parametro("CONTROLA_CTRC_EMPRESA")};
        auto u = NovaQuery(sql::RenumeraFrete);
        u->ParamByName("NUMERO_CTRC")->SetAsInteger(frete_ctrc::ProximoNumero(lista_->Empresa(), p));
        u->ParamByName("ID_FRETE_CTRC")->SetAsInteger(f->FieldByName("ID_FRETE_CTRC")->AsInteger());
        // A direct update within the transaction: the open row still shows the old number until
        // the list is read again.
        u->ExecSQL();
    };
}

TF_Fretes_CTRC_Detalhe* TF_Fretes_CTRC_Detalhe::Exemplo(ui::Component* AOwner) {
    return ui::CreateForm<TF_Fretes_CTRC_Detalhe>(AOwner, F_Fretes_CTRC_Detalhe, nullptr);
}

db::DataSet* TF_Fretes_CTRC_Detalhe::Frete() const { return DS->DataSet(); }

// Null or absent reads as 0, so sums need no test of their own. A caller that must tell 0 from
// missing has to ask the field, as Vazio does.
double TF_Fretes_CTRC_Detalhe::Num(const char* campo) const {
    db::Field* f = Frete() ? Frete()->FindField(campo) : nullptr;
    return f && !f->IsNull() ? f->AsFloat() : 0.0;
}

// 0 stands for no key, and the handlers below test for it before they look anything up.
std::int64_t TF_Fretes_CTRC_Detalhe::Chave(const char* campo) const {
    db::Field* f = Frete() ? Frete()->FindField(campo) : nullptr;
    return f && !f->IsNull() ? f->AsInteger() : 0;
}

// For codes kept as text: " 5353 " gives 5353, while an empty or non-numeric text gives 0 instead
// of an error.
std::int64_t TF_Fretes_CTRC_Detalhe::Codigo(const char* campo) const {
    return core::StrToInt64Def(core::Trim(Txt(campo)), 0);
}

std::string TF_Fretes_CTRC_Detalhe::Txt(const char* campo) const {
    db::Field* f = Frete() ? Frete()->FindField(campo) : nullptr;
    return f ? f->AsString() : std::string();
}

// The key is bound while the query is closed. Callers use it after each change in the note window,
// so the grid shows what was saved.
void TF_Fretes_CTRC_Detalhe::AbreNotas() {
    Q_FreteCTRCNota->Close();
    Q_FreteCTRCNota->ParamByName("ID_FRETE_CTRC")->SetAsInteger(Chave("ID_FRETE_CTRC"));
    Q_FreteCTRCNota->Open();
}

void TF_Fretes_CTRC_Detalhe::FormShow(ui::Component* Sender) {
    FirstTabField = edNumero;
    TF_DetailGrid2::FormShow(Sender);
    LigaNumeracao();
    db::DataSet* f = Frete();
    if (!f || !lista_) return;
    // While this is set, edPrecoExit leaves the toll as saved. An exit with a valid price or with
    // none clears it.
    InicForm = true;
    // The nature the bill opened with; edNaturezaExit proposes a CFOP only when the current one
    // differs from it.
    v_old_natureza_carga = Chave("ID_NATUREZA_CARGA");
    PageControl1->SetActivePage(tsCTRC);
    if (f->State() == db::DataSetState::Insert) {
        // The key is drawn before the first save, so that the notes query below can already be
        // bound to it.
        f->FieldByName("ID_FRETE_CTRC")->SetAsInteger(ProximaSequencia("KORVA_PEC.SQ_FRETE_CTRC"));
        const frete_ctrc::TParametrosCTe p{lista_->Parametro("UTILIZA_CTE"),
                                           lista_->Parametro("IDENTIFICACAO_AMBIENTE_CTE"),
                                           lista_->Parametro("CONTROLA_CTRC_EMPRESA")};
        // A proposal only: the number is not reserved, which is why the commit hook checks it
        // again in homologation.
        f->FieldByName("NUMERO_CTRC")->SetAsInteger(frete_ctrc::ProximoNumero(lista_->Empresa(), p));
        f->FieldByName("SERIE")->SetAsString(frete_ctrc::Serie(lista_->Empresa()));
        f->FieldByName("DATA_EMISSAO")->SetAsDateTime(core::Date());
        f->FieldByName("QUEMPAGA")->SetAsFloat(0);
        f->FieldByName("TIPO_PRECO")->SetAsFloat(3);
    } else {
        // Replays the exits to fill the labels of a saved bill. They run for a set key and for an
        // empty field, but not for a stored 0: key 15 runs, null runs, "0" is skipped.
        for (auto [campo, sair] : std::initializer_list<std::pair<const char*, void (TF_Fretes_CTRC_Detalhe::*)(
                                      ui::Component*)>>{{"ID_ENTIDADE_REMETENTE", &TF_Fretes_CTRC_Detalhe::edRemetenteExit},
                                                        {"ID_ENTIDADE_DESTINATARIO", &TF_Fretes_CTRC_Detalhe::edDestinatarioExit}})
            if (Chave(campo) != 0 || Txt(campo).empty()) (this->*sair)(nullptr);
        if (Chave("ID_PRECO_FRETE") != 0) {
            // Enter first notes the saved price as the old one, so the exit that follows sees no
            // change.
            edPrecoEnter(nullptr);
            edPrecoExit(nullptr);
        }
    }
    AbreNotas();
    if (f->State() != db::DataSetState::Insert) {
        // Must come after the party exits above, because the property's data replace the address,
        // place and document that those put into the labels.
        if (Num("PROPRIEDADE_RURAL_REMETENTE") == 1) edPropRemetenteExit(nullptr);
        if (Num("PROPRIEDADE_RURAL_DESTINATARIO") == 1) edPropDestinatarioExit(nullptr);
    }
    RuralClick(nullptr);
    // Brand, plates and plate state are typed by hand only when no registered vehicle is named.
    HabilitaBotoesVeiculo(Txt("CODIGO_VEICULO").empty());
    const bool liberado = Num("LIBERADO") == 1;
    // A released bill can still be opened and read, but its pages and note buttons are off until
    // it is released for change again.
    tsCTRC->SetEnabled(!liberado);
    tsAdicionais->SetEnabled(!liberado);
    gbMercadoria->SetEnabled(!liberado);
    b_nota_inclui->SetEnabled(!liberado);
    b_nota_altera->SetEnabled(!liberado);
    b_nota_exclui->SetEnabled(!liberado);
}

void TF_Fretes_CTRC_Detalhe::FormKeyDown(ui::Component* Sender, ui::Word& Key, ui::ShiftState) {
    if (Key == kF8) b_obs_padraoClick(Sender);
}

// ---- parties ----

void TF_Fretes_CTRC_Detalhe::edEmissaoExit(ui::Component*) {
    // The return date follows the issue date only while it is empty, so a date already typed is
    // kept. ConfereGravacao calls this too, in case the field was never left.
    db::DataSet* f = Frete();
    if (f && f->FieldByName("DATA_RETORNO")->IsNull() && !f->FieldByName("DATA_EMISSAO")->IsNull())
        f->FieldByName("DATA_RETORNO")->SetAsDateTime(f->FieldByName("DATA_EMISSAO")->AsDateTime());
}

void TF_Fretes_CTRC_Detalhe::edRemetenteExit(ui::Component*) {
    auto q = NovaQuery(sql::Entidade);
    q->ParamByName("ID_ENTIDADE")->SetAsInteger(Chave("ID_ENTIDADE_REMETENTE"));
    q->Open();
    lblNomeRemetente->SetCaption(q->FieldByName("NOME")->AsString());
    lblEnderecoRemetente->SetCaption(q->FieldByName("ENDERECO")->AsString());
    lblCidadeRemetente->SetCaption(q->FieldByName("CIDADE")->AsString());
    // More than display: edNaturezaExit reads this caption as the sender's state when it looks for
    // the CFOP.
    lblUFRemetente->SetCaption(q->FieldByName("UF")->AsString());
    lblCNPJRemetente->SetCaption(q->FieldByName("CPF_CNPJ")->AsString());
}

void TF_Fretes_CTRC_Detalhe::edDestinatarioExit(ui::Component*) {
    db::DataSet* f = Frete();
    if (!f) return;
    auto q = NovaQuery(sql::Entidade);
    q->ParamByName("ID_ENTIDADE")->SetAsInteger(Chave("ID_ENTIDADE_DESTINATARIO"));
    q->Open();
    lblNomeDestinatario->SetCaption(q->FieldByName("NOME")->AsString());
    db::Field* campo = f->FieldByName("ID_ENTIDADE_DESTINATARIO");
    // On a saved bill the address is copied only when the recipient's code changed. Replaying the
    // exit from FormShow therefore keeps the address stored with the bill.
    const bool mudou = f->State() == db::DataSetState::Insert || campo->OldValue() != campo->Value();
    if (mudou && !q->IsEmpty() && f->State() != db::DataSetState::Browse) {
        f->FieldByName("ENDERECO_DESTINATARIO")->SetAsString(q->FieldByName("ENDERECO")->AsString());
        f->FieldByName("CIDADE_DESTINATARIO")->SetAsString(q->FieldByName("CIDADE")->AsString());
        f->FieldByName("UF_DESTINATARIO")->SetAsString(q->FieldByName("UF")->AsString());
    }
    // For type "E" the three address fields open for typing; for the others they are read-only and
    // keep what the register gave.
    const bool exterior = q->FieldByName("TIPO_ENTIDADE")->AsString() == "E";
    edEndDestinatario->SetReadOnly(!exterior);
    edCidDestinatario->SetReadOnly(!exterior);
    edUFDestinatario->SetReadOnly(!exterior);
}

void TF_Fretes_CTRC_Detalhe::edConsignatarioExit(ui::Component*) {
    db::DataSet* f = Frete();
    // The consignee is optional, so without a code the row is left untouched.
    if (!f || Chave("ID_ENTIDADE_CONSIGNATARIO") == 0) return;
    auto q = NovaQuery(sql::Entidade);
    q->ParamByName("ID_ENTIDADE")->SetAsInteger(Chave("ID_ENTIDADE_CONSIGNATARIO"));
    q->Open();
    if (q->IsEmpty()) return;
    f->FieldByName("NOME_CONSIGNATARIO")->SetAsString(q->FieldByName("NOME")->AsString());
    db::Field* campo = f->FieldByName("ID_ENTIDADE_CONSIGNATARIO");
    // Address, city and state are copied for a new bill or a changed code, so corrections on a
    // saved bill survive. The name above and the documents below are taken from the register on
    // each exit.
    if (f->State() == db::DataSetState::Insert || campo->OldValue() != campo->Value()) {
        f->FieldByName("ENDERECO_CONSIGNATARIO")->SetAsString(q->FieldByName("ENDERECO")->AsString());
        f->FieldByName("CIDADE_CONSIGNATARIO")->SetAsString(q->FieldByName("CIDADE")->AsString());
        f->FieldByName("UF_CONSIGNATARIO")->SetAsString(q->FieldByName("UF")->AsString());
    }
    f->FieldByName("CPF_CNPJ_CONSIGNATARIO")->SetAsString(q->FieldByName("CPF_CNPJ")->AsString());
    f->FieldByName("RG_INSC_CONSIGNATARIO")->SetAsString(q->FieldByName("RG_INSCRICAO")->AsString());
}

// ---- rural properties ----

void TF_Fretes_CTRC_Detalhe::RuralClick(ui::Component*) {
    db::DataSet* f = Frete();
    if (!f) return;
    // Both sides follow the same rule, so each is described by its box, its code field, its button
    // and the column behind it.
    const struct {
        ui::DBCheckBox* caixa;
        ui::Control* codigo;
        ui::Control* botao;
        const char* campo;
    } lados[] = {{ckRuralRemetente, edPropRemetente, b_prop_remetente, "ID_PROPRIEDADE_REMETENTE"},
                 {ckRuralDestinatario, edPropDestinatario, b_prop_destinatario, "ID_PROPRIEDADE_DESTINATARIO"}};
    for (const auto& l : lados) {
        const bool marcada = l.caixa->Checked();
        l.codigo->SetVisible(marcada);
        l.botao->SetVisible(marcada);
        // Unticking removes the property, so a hidden code is not saved with the bill. A row in
        // Browse cannot be written, and an already empty column is not touched.
        if (!marcada && f->State() != db::DataSetState::Browse && !f->FieldByName(l.campo)->IsNull())
            f->FieldByName(l.campo)->Clear();
    }
}

void TF_Fretes_CTRC_Detalhe::EscolhePropriedade(ui::Component* Sender) {
    db::DataSet* f = Frete();
    if (!f || f->State() == db::DataSetState::Browse) return;
    // The button and the code field of a side both lead here; anything that is not the sender's
    // counts as the recipient's.
    const bool remetente = Sender == b_prop_remetente || Sender == edPropRemetente;
    const std::int64_t entidade = Chave(remetente ? "ID_ENTIDADE_REMETENTE" : "ID_ENTIDADE_DESTINATARIO");
    // The search is bound to the party on that side, so the party has to be chosen before its
    // property.
    const Variant v = PesquisaGlobal2().Open(frete_ctrc::Texto(sql::PesquisaPropriedade),
                                             {{"ID_ENTIDADE", Variant(entidade)}}, 4, 1, 1, pgWordSearch);
    // A cancelled search leaves the field as it was.
    if (v.IsNull() || v.IsEmpty()) return;
    f->FieldByName(remetente ? "ID_PROPRIEDADE_REMETENTE" : "ID_PROPRIEDADE_DESTINATARIO")->SetAsInteger(v.AsInteger());
    // Setting the field from code does not leave it, so the exit is called by hand to load the
    // property's data.
    if (remetente) edPropRemetenteExit(edPropRemetente);
    else edPropDestinatarioExit(edPropDestinatario);
}

void TF_Fretes_CTRC_Detalhe::edPropRemetenteExit(ui::Component*) {
    if (Chave("ID_PROPRIEDADE_REMETENTE") == 0) return;
    auto p = NovaQuery(FreteCtrc_sql::Q_PropriedadeRural);
    p->ParamByName("ID_PROPRIEDADE_RURAL")->SetAsInteger(Chave("ID_PROPRIEDADE_REMETENTE"));
    p->Open();
    // An unknown property leaves the sender's own data in the labels.
    if (p->IsEmpty()) return;
    // The goods leave the property: its name, place and document stand for the sender's.
    lblEnderecoRemetente->SetCaption(p->FieldByName("PROPRIEDADE")->AsString());
    lblCidadeRemetente->SetCaption(p->FieldByName("CIDADE")->AsString());
    // This also changes the state edNaturezaExit uses: with a property chosen, the CFOP follows
    // the property's state and not the sender's.
    lblUFRemetente->SetCaption(p->FieldByName("UF")->AsString());
    lblCNPJRemetente->SetCaption(p->FieldByName("CPF")->AsString());
}

void TF_Fretes_CTRC_Detalhe::edPropDestinatarioExit(ui::Component*) {
    db::DataSet* f = Frete();
    if (!f || Chave("ID_PROPRIEDADE_DESTINATARIO") == 0) return;
    auto p = NovaQuery(FreteCtrc_sql::Q_PropriedadeRural);
    p->ParamByName("ID_PROPRIEDADE_RURAL")->SetAsInteger(Chave("ID_PROPRIEDADE_DESTINATARIO"));
    p->Open();
    if (p->IsEmpty()) return;
    db::Field* campo = f->FieldByName("ID_PROPRIEDADE_DESTINATARIO");
    const bool mudou = f->State() == db::DataSetState::Insert || campo->OldValue() != campo->Value();
    // Unlike the sender's side, which changes only labels, this writes the property's place into
    // the bill's own address columns, over what edDestinatarioExit copied. As there, a saved bill
    // changes only with a new code.
    if (mudou && f->State() != db::DataSetState::Browse) {
        f->FieldByName("ENDERECO_DESTINATARIO")->SetAsString(p->FieldByName("PROPRIEDADE")->AsString());
        f->FieldByName("CIDADE_DESTINATARIO")->SetAsString(p->FieldByName("CIDADE")->AsString());
        f->FieldByName("UF_DESTINATARIO")->SetAsString(p->FieldByName("UF")->AsString());
    }
}

// ---- vehicle ----

// The plate city and its search stay open either way: the fleet register has no city.
void TF_Fretes_CTRC_Detalhe::HabilitaBotoesVeiculo(bool habilita) {
    // Colour and state move together, so a locked field also looks locked.
    for (ui::Control* c : std::initializer_list<ui::Control*>{edMarca, edPlaca, edUFPlaca, edPlacaCarreta}) {
        c->SetEnabled(habilita);
        c->SetColor(habilita ? ui::clWindow : ui::clBtnFace);
    }
    b_uf_placa->SetEnabled(habilita);
    if (habilita) {
        edCidadePlaca->SetEnabled(true);
        b_cidade_placa->SetEnabled(true);
    }
}

void TF_Fretes_CTRC_Detalhe::edVeiculoExit(ui::Component*) {
    db::DataSet* f = Frete();
    if (!f) return;
    // Without a code the vehicle is described by hand, so its fields are opened and what was typed
    // stays.
    if (Txt("CODIGO_VEICULO").empty()) {
        HabilitaBotoesVeiculo(true);
        return;
    }
    auto q = NovaQuery(sql::Veiculo);
    q->ParamByName("CODIGO_EQUIPAMENTO")->SetAsInteger(Chave("CODIGO_VEICULO"));
    q->Open();
    // A row with a blank description counts as not found. The fields open again and the focus
    // returns to the code, but nothing already in the bill is erased.
    if (q->IsEmpty() || core::Trim(q->FieldByName("DESCRICAO")->AsString()).empty()) {
        ui::MessageDlg("O veículo informado não existe cadastrado no módulo patrimonial!", ui::mtError, {ui::mbOK});
        HabilitaBotoesVeiculo(true);
        if (edVeiculo->CanFocus()) edVeiculo->SetFocus();
        return;
    }
    // The register's data are copied into the bill, so they are saved with it and change only when
    // this exit runs again.
    f->FieldByName("DESCRICAO_VEICULO")->SetAsString(q->FieldByName("DESCRICAO")->AsString());
    f->FieldByName("MARCA_VEICULO")->SetAsString(q->FieldByName("MARCA")->AsString());
    f->FieldByName("PLACA")->SetAsString(q->FieldByName("NUMERO_PLACA")->AsString());
    f->FieldByName("UF_PLACA_V")->SetAsString(q->FieldByName("UF_PLACA")->AsString());
    f->FieldByName("PLACA_CARRETA")->SetAsString(q->FieldByName("PLACA_CARRETA")->AsString());
    HabilitaBotoesVeiculo(false);
    // The plate city is the next thing to type, since the fields just filled are locked.
    if (edCidadePlaca->CanFocus()) edCidadePlaca->SetFocus();
}

// A typed plate state must be one of the register's.
void TF_Fretes_CTRC_Detalhe::edUFPlacaExit(ui::Component*) {
    const std::string uf = core::Trim(Txt("UF_PLACA_V"));
    // An empty state is accepted; only a typed one is checked.
    if (uf.empty()) return;
    auto q = NovaQuery(sql::Estado);
    q->ParamByName("UF")->SetAsString(uf);
    q->Open();
    if (q->FieldByName("QUANTIDADE")->AsInteger() != 0) return;
    ui::MessageDlg("Unidade de Federação não localizada! Verifique se foi informada corretamente.",
                   ui::mtInformation, {ui::mbOK});
    if (edUFPlaca->CanFocus()) edUFPlaca->SetFocus();
}

// ---- price, values, ICMS ----

void TF_Fretes_CTRC_Detalhe::edPrecoEnter(ui::Component*) { v_old_id_preco_frete = Chave("ID_PRECO_FRETE"); }

// Loads the price of the code for this company, then works out subtotal and total. FormShow also
// runs it, through a null Sender, for a saved bill.
void TF_Fretes_CTRC_Detalhe::edPrecoExit(ui::Component*) {
    db::DataSet* f = Frete();
    if (!f || !lista_) return;
    const std::int64_t codigo = Chave("ID_PRECO_FRETE");
    if (codigo == 0) {
        // Without a price there is no value per weight left over, so edValorFreteEnter does not go
        // on using the previous one.
        Valor_Frete = 0;
        lblValorTonelada->SetCaption("");
        InicForm = false;
        return;
    }
    auto q = NovaQuery(sql::PrecoFrete);
    q->ParamByName("ID_PRECO_FRETE")->SetAsInteger(codigo);
    q->ParamByName("CODIGO_EMPRESA")->SetAsInteger(lista_->Empresa());
    q->Open();
    if (q->IsEmpty()) {
        ui::MessageDlg("Código preço frete inválido", ui::mtError, {ui::mbOK});
        // An invalid code is erased and the focus goes back, so it cannot be saved with the bill.
        f->FieldByName("ID_PRECO_FRETE")->Clear();
        if (edPreco->CanFocus()) edPreco->SetFocus();
        return;
    }
    // Kept in the window, not in the row: edValorFreteEnter multiplies nothing by itself but
    // passes this and the weight to ValorDoFrete.
    Valor_Frete = q->FieldByName("VALOR_FRETE")->AsFloat();
    lblValorTonelada->SetCaption(core::FormatFloat("###,##0.00", Valor_Frete));
    lblDescricaoPreco->SetCaption(q->FieldByName("COMPLEMENTO_CIDADE")->AsString());
    const std::string tipo = core::Trim(q->FieldByName("TIPO_FRETE")->AsString());
    // Testing the three accepted texts first also keeps StrToFloat from meeting something that is
    // not a number.
    if (f->State() != db::DataSetState::Browse && (tipo == "1" || tipo == "2" || tipo == "3"))
        f->FieldByName("TIPO_PRECO")->SetAsFloat(core::StrToFloat(tipo));
    // The price's toll is taken only for a code that changed since the field was entered. Entering
    // with 7 and leaving with 7 keeps a toll corrected by hand; leaving with 9 brings the toll of
    // 9.
    if (!InicForm && codigo != v_old_id_preco_frete && f->State() != db::DataSetState::Browse)
        f->FieldByName("VALOR_PEDAGIO")->SetAsFloat(q->FieldByName("VALOR_PEDAGIO")->AsFloat());
    if (edValorFrete->CanFocus()) edValorFrete->SetFocus();
    // Called directly because the field may be unable to take the focus. The subtotal must be in
    // the row before Calcula_Total reads it.
    edValorFreteEnter(nullptr);
    Calcula_Total();
    InicForm = false;
}

void TF_Fretes_CTRC_Detalhe::edValorFreteEnter(ui::Component*) {
    db::DataSet* f = Frete();
    if (!f || f->State() == db::DataSetState::Browse) return;
    // When no value comes back, the subtotal already in the row stays, so a freight agreed by hand
    // is not overwritten.
    if (const auto v = frete_ctrc::ValorDoFrete(Num("PESO_FRETE"), Valor_Frete))
        f->FieldByName("VALOR_SUBTOTAL")->SetAsFloat(*v);
}

void TF_Fretes_CTRC_Detalhe::Calcula_Total() {
    db::DataSet* f = Frete();
    if (!f || !lista_ || f->State() == db::DataSetState::Browse) return;
    // The ICMS enters as it stands in the row. After edAliquotaExit changes it, the total is out
    // of step until ValorExit or TotalEnter runs this again.
    frete_ctrc::TValoresFrete v{Num("VALOR_SUBTOTAL"), Num("VALOR_SEC_CAT"), Num("VALOR_DESPESAS"),
                                Num("VALOR_PEDAGIO"),  Num("VALOR_OUTROS"),  Num("VALOR_ICMS")};
    const frete_ctrc::TTotaisFrete t = frete_ctrc::CalculaTotal(v, lista_->Parametro("ICMS_PAGO_TOMADOR") != 0);
    // The base written here is what edAliquotaExit applies the rate to, so it has to be current
    // before the ICMS is worked out.
    f->FieldByName("BASE_CALCULO")->SetAsFloat(t.base);
    f->FieldByName("VALOR_TOTAL")->SetAsFloat(t.total);
}

void TF_Fretes_CTRC_Detalhe::ValorExit(ui::Component*) { Calcula_Total(); }
void TF_Fretes_CTRC_Detalhe::TotalEnter(ui::Component*) { Calcula_Total(); }

namespace {
// Anything but 0 means the tax situation works with a reduction rate. The field's exit and the
// check before saving both use this, so they agree on when the rate is needed.
std::int64_t TipoReducao(const std::string& situacao) {
    auto q = NovaQuery(U_Fretes_CTRC_Detalhe_sql::TipoReducao);
    q->ParamByName("CODIGO_SITUACAO_TRIBUTARIA")->SetAsString(core::Trim(situacao));
    q->Open();
    return q->Fields(0)->AsInteger();
}
}  // namespace

void TF_Fretes_CTRC_Detalhe::edSitTribExit(ui::Component*) {
    if (Txt("SITUACAO_TRIBUTACAO_ICMS").empty()) return;
    // An empty situation leaves the field as it was; otherwise it opens only for situations with a
    // reduction.
    edAliqRed->SetEnabled(TipoReducao(Txt("SITUACAO_TRIBUTACAO_ICMS")) != 0);
}

void TF_Fretes_CTRC_Detalhe::edAliquotaExit(ui::Component*) {
    db::DataSet* f = Frete();
    if (!f || f->State() == db::DataSetState::Browse) return;
    // Without a result the ICMS in the row is kept, so a typed amount is not cleared.
    if (const auto icms = frete_ctrc::ValorIcms(Num("BASE_CALCULO"), Num("ALIQUOTA")))
        f->FieldByName("VALOR_ICMS")->SetAsFloat(*icms);
}

// ---- nature of cargo and CFOP ----

void TF_Fretes_CTRC_Detalhe::edNaturezaExit(ui::Component*) {
    // The focus is put back on the field, so the clerk is held there until a nature is given.
    if (Chave("ID_NATUREZA_CARGA") == 0) {
        ui::MessageDlg("A Natureza da Carga é de preenchimento Obrigatório!", ui::mtInformation, {ui::mbOK});
        if (edNatureza->CanFocus()) edNatureza->SetFocus();
        return;
    }
    v_new_natureza_carga = Chave("ID_NATUREZA_CARGA");
    // The comparison is with the nature at opening, which is 0 on a new bill. The first nature
    // chosen there brings a CFOP, while passing through a saved one does not replace its CFOP.
    if (v_new_natureza_carga != v_old_natureza_carga)
        Frete_Natureza_Operacao(static_cast<int>(Num("QUEMPAGA")), lblUFRemetente->Caption(), Txt("UF_DESTINATARIO"));
}

void TF_Fretes_CTRC_Detalhe::Frete_Natureza_Operacao(int QuemPaga, const std::string& UF_Remetente,
                                                     const std::string& UF_Destinatario) {
    // The states come from a label and a text column, so blanks are cut, and a lone "-" is treated
    // below as not informed.
    const std::string de = core::Trim(UF_Remetente), para = core::Trim(UF_Destinatario);
    if (de.empty() || de == "-") {
        ui::ShowMessage("U.F. do Remetente inexistente ou não Informado!");
        return;
    }
    if (para.empty() || para == "-") {
        ui::ShowMessage("U.F. do Destinatário inexistente ou não Informado!");
        return;
    }
    // The payer must be one of 0 to 3; FormShow starts a new bill with 0. The query itself is
    // bound to the two states.
    if (QuemPaga < 0 || QuemPaga > 3) {
        ui::ShowMessage("Tipo de Frete(Pago/A Pagar) não Informado!");
        return;
    }
    auto q = NovaQuery(sql::NaturezaOperacaoFrete);
    q->ParamByName("UF_REMETENTE")->SetAsString(de);
    q->ParamByName("UF_DESTINATARIO")->SetAsString(para);
    q->Open();
    db::DataSet* f = Frete();
    // No match leaves the CFOP in the row as it is, and the clerk can type one.
    if (!q->IsEmpty() && f && f->State() != db::DataSetState::Browse)
        f->FieldByName("CODIGO_NATUREZA_OPERACAO")->SetAsString(q->FieldByName("CODIGO_NATUREZA_OPERACAO")->AsString());
}

void TF_Fretes_CTRC_Detalhe::CidadeExit(ui::Component* Sender) {
    db::DataSet* f = Frete();
    if (!f) return;
    // Serves three fields. Delivery is the default, and collection and plate city are told apart
    // by Sender, so whoever calls this must pass the field and not the button.
    const char* codigo = "ID_CIDADE_ENTREGA";
    const char* nome = "CIDADE_ENTREGA";
    const char* uf = "UF_ENTREGA";
    if (Sender == edColeta) codigo = "ID_CIDADE_COLETA", nome = "CIDADE_COLETA", uf = "UF_COLETA";
    else if (Sender == edCidadePlaca) codigo = "ID_CIDADE_PLACA", nome = "CIDADE_PLACA", uf = "UF_PLACA";
    auto q = NovaQuery(sql::Cidade);
    q->ParamByName("CODIGO_CIDADE")->SetAsInteger(Chave(codigo));
    q->Open();
    if (f->State() == db::DataSetState::Browse) return;
    f->FieldByName(nome)->SetAsString(q->FieldByName("NOME")->AsString());
    // The state column is looked up leniently, so a dataset without it still gets the city's name;
    // the name column has to exist.
    if (db::Field* campo = f->FindField(uf)) campo->SetAsString(q->FieldByName("UF")->AsString());
}

// The name of the code in `chave`, read by `sql` (bound as `parametro`), into the row's `destino`.
void TF_Fretes_CTRC_Detalhe::MostraNome(const std::vector<std::string>& sql, const char* parametro,
                                        const char* chave, const char* coluna, const char* destino) {
    db::DataSet* f = Frete();
    // The name is a column of the row itself, so in Browse there is nothing that may be written.
    if (!f || f->State() == db::DataSetState::Browse) return;
    auto q = NovaQuery(sql);
    q->ParamByName(parametro)->SetAsInteger(Chave(chave));
    q->Open();
    f->FieldByName(destino)->SetAsString(q->FieldByName(coluna)->AsString());
}

void TF_Fretes_CTRC_Detalhe::edMotoristaExit(ui::Component*) {
    MostraNome(sql::Motorista, "CODIGO_FUNCIONARIO", "CODIGO_MOTORISTA", "NOME", "NOME_MOTORISTA");
}

void TF_Fretes_CTRC_Detalhe::edTransportadoraExit(ui::Component*) {
    MostraNome(sql::Transportadora, "SEQUENCIAL_TRANSPORTADORA", "TRANSPORTADORA", "RAZAO_SOCIAL",
               "RAZAO_SOCIAL_TRANSPORTADORA");
}

// ---- searches ----

void TF_Fretes_CTRC_Detalhe::PesquisaClick(ui::Component* Sender) {
    db::DataSet* f = Frete();
    if (!f) return;
    // `coluna` 0: the word search over the name (TF_PesquisaGlobal); otherwise the column the
    // field search opens on (TF_PesquisaGlobal2).
    struct TPesquisa {
        // A row is found by its button or by its field, so the click and F3 in the field lead to
        // the same search.
        ui::Component* botao;
        ui::Control* campo;
        const std::vector<std::string>* sql;
        // `resultado` is the number of the column whose value the search hands back.
        int resultado, coluna;
        const char* destino;
        // The handler that completes the row after the key is set; null where there is nothing
        // more to load.
        void (TF_Fretes_CTRC_Detalhe::*sair)(ui::Component*);
        // True where the value is kept as text, as with the plate's state; the others are
        // whole-number keys.
        bool texto = false;
    };
    // F3 in edColeta, for example, finds the b_coleta row, opens the field search on column 2,
    // writes the chosen key to ID_CIDADE_COLETA and calls CidadeExit(edColeta), which fills the
    // city's name and state.
    const TPesquisa pesquisas[] = {
        {b_remetente, edRemetente, &sql::PesquisaEntidade, 1, 2, "ID_ENTIDADE_REMETENTE",
         &TF_Fretes_CTRC_Detalhe::edRemetenteExit},
        {b_destinatario, edDestinatario, &sql::PesquisaEntidade, 1, 2, "ID_ENTIDADE_DESTINATARIO",
         &TF_Fretes_CTRC_Detalhe::edDestinatarioExit},
        {b_consignatario, edConsignatario, &sql::PesquisaEntidade, 1, 2, "ID_ENTIDADE_CONSIGNATARIO",
         &TF_Fretes_CTRC_Detalhe::edConsignatarioExit},
        {b_veiculo, edVeiculo, &sql::PesquisaVeiculo, 2, 3, "CODIGO_VEICULO", &TF_Fretes_CTRC_Detalhe::edVeiculoExit},
        {b_uf_placa, edUFPlaca, &sql::PesquisaEstado, 1, 0, "UF_PLACA_V", nullptr, true},
        {b_cidade_placa, edCidadePlaca, &sql::PesquisaCidade, 1, 2, "ID_CIDADE_PLACA",
         &TF_Fretes_CTRC_Detalhe::CidadeExit},
        {b_transportadora, edTransportadora, &sql::PesquisaTransportadora, 2, 0, "TRANSPORTADORA",
         &TF_Fretes_CTRC_Detalhe::edTransportadoraExit},
        {b_motorista, edMotorista, &sql::PesquisaMotorista, 1, 2, "CODIGO_MOTORISTA",
         &TF_Fretes_CTRC_Detalhe::edMotoristaExit},
        {b_coleta, edColeta, &sql::PesquisaCidade, 1, 2, "ID_CIDADE_COLETA", &TF_Fretes_CTRC_Detalhe::CidadeExit},
        {b_entrega, edEntrega, &sql::PesquisaCidade, 1, 2, "ID_CIDADE_ENTREGA", &TF_Fretes_CTRC_Detalhe::CidadeExit},
        {b_viagem, edViagem, &sql::PesquisaViagem, 1, 1, "ID_VIAGEM_TRANSPORTADORA", nullptr},
    };
    for (const TPesquisa& p : pesquisas) {
        if (Sender != p.botao && Sender != p.campo) continue;
        // Checked before the search opens, so the clerk does not choose something that could not
        // be written.
        if (f->State() == db::DataSetState::Browse) return;
        Variant v;
        if (p.coluna == 0) {
            v = PesquisaGlobal().Pesquisa(*p.sql, p.resultado);
        } else {
            std::vector<std::pair<std::string, Variant>> parametros;
            // Only the party search takes the current user as a parameter; the other texts are
            // opened without one.
            if (p.sql == &sql::PesquisaEntidade) parametros.emplace_back("USUARIO", Variant(UsuarioAtual()));
            v = PesquisaGlobal2().Open(frete_ctrc::Texto(*p.sql), parametros, p.resultado, p.coluna, 1, pgWordSearch);
        }
        // A cancelled search leaves the field as it was.
        if (v.IsNull() || v.IsEmpty()) return;
        if (p.texto) f->FieldByName(p.destino)->SetAsString(v.AsString());
        else f->FieldByName(p.destino)->SetAsInteger(v.AsInteger());
        // The exit gets the field as its Sender even when the button was clicked, because
        // CidadeExit tells its three cities apart by it.
        if (p.sair) (this->*p.sair)(p.campo);
        return;
    }
}

void TF_Fretes_CTRC_Detalhe::CampoKeyDown(ui::Component* Sender, ui::Word& Key, ui::ShiftState) {
    if (Key != kF3) return;
    // A rural property is searched within its party, which the table in PesquisaClick does not
    // cover, so these two fields go their own way.
    if (Sender == edPropRemetente || Sender == edPropDestinatario) EscolhePropriedade(Sender);
    else PesquisaClick(Sender);
}

// ---- remarks ----

void TF_Fretes_CTRC_Detalhe::edObservacaoKeyDown(ui::Component* Sender, ui::Word& Key, ui::ShiftState) {
    // Within the remark F3 pastes the standard text, where in the code fields it opens a search.
    if (Key == 114) b_obs_padraoClick(Sender);
}

void TF_Fretes_CTRC_Detalhe::b_obs_padraoClick(ui::Component*) {
    db::DataSet* f = Frete();
    if (!f || !lista_ || f->State() == db::DataSetState::Browse) return;
    const std::string atual = Txt("OBSERVACAO");
    // A remark of 92 characters still takes the standard text; from 93 on it is refused and left
    // unchanged.
    if (core::Length(atual) > 92) {
        ui::ShowMessage("Não há espaço suficiente para colar a Observação padrão!!!");
        return;
    }
    std::string padrao;
    if (lista_->Q_Parametros->Active() && !lista_->Q_Parametros->IsEmpty())
        padrao = lista_->Q_Parametros->FieldByName("OBSERVACAO_CTRC")->AsString();
    // The line break is put in only when there is text to separate: "ABC" becomes "ABC", a new
    // line and the standard text.
    f->FieldByName("OBSERVACAO")->SetAsString(atual.empty() ? padrao : atual + "\r\n" + padrao);
}

void TF_Fretes_CTRC_Detalhe::b_obs_conservacaoClick(ui::Component*) {
    db::DataSet* f = Frete();
    if (!f || !lista_ || f->State() == db::DataSetState::Browse) return;
    auto q = NovaQuery(sql::Conservacao);
    q->ParamByName("NOTA_SAIDA")->SetAsInteger(Chave("NOTA_SAIDA_TRANSPORTADA"));
    q->ParamByName("CODIGO_EMPRESA")->SetAsInteger(lista_->Empresa());
    q->Open();
    std::string linha;
    // The storage line is taken only when the bill carries the company's own note, and only for
    // the two kinds named below, compared exactly.
    if (!q->IsEmpty() && Num("NOTA_PROPRIA") == 1) {
        const std::string tipo = q->FieldByName("DESCRICAO")->AsString();
        if (tipo == "CONGELADO") linha = "MANTER CONGELADO DE -25C A -15C ";
        else if (tipo == "RESFRIADO") linha = "MANTER RESFRIADO DE 0C A 5C ";
    }
    const std::string atual = Txt("OBSERVACAO");
    f->FieldByName("OBSERVACAO")->SetAsString(atual.empty() ? linha : atual + "\r\n" + linha);
}

// ---- notes carried ----

void TF_Fretes_CTRC_Detalhe::b_nota_incluiClick(ui::Component*) {
    db::DataSet* f = Frete();
    if (!f) return;
    if (f->State() == db::DataSetState::Insert || f->State() == db::DataSetState::Edit) {
        // The bill is saved before the note window opens, so that the note has a stored bill to
        // belong to. If the checks refuse it, Grava aborts and no note is started.
        Grava();
        // The save leaves the edit state, so the row is put back into it and the clerk can go on
        // typing in the bill.
        f->Edit();
    }
    nota_->NovoRegistro(Q_FreteCTRCNota);
    AbreNotas();
}

void TF_Fretes_CTRC_Detalhe::b_nota_alteraClick(ui::Component*) {
    if (Q_FreteCTRCNota->IsEmpty()) return;
    nota_->AlteraRegistro(Q_FreteCTRCNota);
    AbreNotas();
}

void TF_Fretes_CTRC_Detalhe::b_nota_excluiClick(ui::Component*) {
    if (Q_FreteCTRCNota->IsEmpty()) return;
    ExcluiRegistro(Q_FreteCTRCNota);
    AbreNotas();
}

// ---- saving ----

TF_Fretes_CTRC_Detalhe::TRecusa TF_Fretes_CTRC_Detalhe::ConfereGravacao(const TConfirma& confirma) {
    // Returns the first refusal found, with the page and field to show, or an empty result when
    // the bill may be saved. It also writes to the row on the way, so it is more than a test.
    db::DataSet* f = Frete();
    // A caller may hand in its own answer to the questions; without one the clerk is asked in a
    // dialog.
    const TConfirma pergunta = confirma ? confirma : [](const std::string& texto) {
        return ui::MessageDlg(texto, ui::mtConfirmation, {ui::mbYes, ui::mbNo}) == ui::mrYes;
    };
    auto campo = [&](const char* nome) { return f->FieldByName(nome); };
    edEmissaoExit(nullptr);
    if (Vazio(campo("NUMERO_CTRC"))) return {"É necessário Informar o número CTRC!", tsCTRC, edNumero};
    if (Vazio(campo("DATA_EMISSAO"))) return {"É necessário Informar a data de Emissão!", tsCTRC, edEmissao};
    // With CT-e more fields are required, and they are checked first with their own wording. Some
    // return further down for companies without CT-e.
    if (lista_ && lista_->Parametro("UTILIZA_CTE") == 1) {
        if (VazioOuZero(campo("ID_CIDADE_COLETA")))
            return {"É necessário Informar o Local de Coleta!", tsAdicionais, edColeta};
        if (VazioOuZero(campo("TOTAL_FATURA"))) return {"É necessário Informar o Valor da Fatura!", tsNota, edTotalFatura};
        if (VazioOuZero(campo("ID_CIDADE_ENTREGA")))
            return {"É necessário Informar o Local da Entrega!", tsAdicionais, edEntrega};
        if (VazioOuZero(campo("ID_ENTIDADE_REMETENTE")))
            return {"É necessário Informar dados do Remetente!", tsCTRC, edRemetente};
        if (VazioOuZero(campo("ID_ENTIDADE_DESTINATARIO")))
            return {"É necessário Informar dados do Destinatário!", tsCTRC, edDestinatario};
        if (Vazio(campo("SITUACAO_TRIBUTACAO_ICMS")))
            return {"É necessário Informar a Situação Tributária do ICMS!", tsCTRC, edSitTrib};
        // The reduction rate is required under the same rule that opens its field in
        // edSitTribExit.
        if (TipoReducao(Txt("SITUACAO_TRIBUTACAO_ICMS")) != 0 && VazioOuZero(campo("ALIQUOTA_REDUCAO")))
            return {"É necessário informar o campo Alíquota de Redução!", tsCTRC, edAliqRed};
        if (Vazio(campo("CODIGO_NATUREZA_OPERACAO"))) return {"É necessário Informar o CFOP.", tsCTRC, edCFOP};
        if (Vazio(campo("QUEMPAGA")))
            return {"É necessário Informar o campo Quem Paga do Frete!", tsCTRC, rgQuemPaga};
        if (Vazio(campo("CODIGO_VEICULO")))
            return {"É necessário Informar o campo Código Veículo!", tsCTRC, edVeiculo};
        auto st = NovaQuery(sql::SituacaoTributaria);
        st->ParamByName("CODIGO_SITUACAO_TRIBUTARIA")->SetAsString(core::Trim(Txt("SITUACAO_TRIBUTACAO_ICMS")));
        st->Open();
        // A situation that was typed but is not in the table is refused here, after the test for
        // an empty one.
        if (st->FieldByName("QUANTIDADE")->AsInteger() == 0)
            return {"Situação Tributária ICMS inexistente !", tsCTRC, edSitTrib};
    }
    // These values are written before the remaining checks. If one of those refuses, the row keeps
    // the upper-case remark and the company, which a second attempt simply writes again.
    if (f->State() != db::DataSetState::Browse) {
        campo("OBSERVACAO")->SetAsString(core::UpperCase(Txt("OBSERVACAO")));
        if (lista_) campo("CODIGO_EMPRESA")->SetAsInteger(lista_->Empresa());
        // User and change mark are for existing bills; a new one in Insert gets neither.
        if (f->State() == db::DataSetState::Edit) {
            campo("USUARIO_ALTERACAO")->SetAsString(UsuarioAtual());
            campo("ALTERADO")->SetAsFloat(1);
        }
    }
    if (VazioOuZero(campo("ID_ENTIDADE_REMETENTE")))
        return {"O campo Entidade do Remetente não foi informado!", tsCTRC, edRemetente};
    if (VazioOuZero(campo("ID_ENTIDADE_DESTINATARIO")))
        return {"O campo Entidade do Destinatário não foi informado!", tsCTRC, edDestinatario};
    if (VazioOuZero(campo("ID_NATUREZA_CARGA"))) return {"O campo Natureza Carga não foi informado!", tsNota, edNatureza};
    if (VazioOuZero(campo("ID_CIDADE_COLETA")))
        return {"O campo Local de Coleta não foi informado!", tsAdicionais, edColeta};
    if (VazioOuZero(campo("ID_CIDADE_ENTREGA")))
        return {"O campo Local de Entrega não foi informado!", tsAdicionais, edEntrega};
    if (VazioOuZero(campo("CODIGO_NATUREZA_OPERACAO"))) return {"O campo CFOP não foi informado!", tsCTRC, edCFOP};
    auto n = NovaQuery(sql::NaturezaSaida);
    // The CFOP is text in the row; one that is not a number is looked up as 0.
    n->ParamByName("CODIGO_NATUREZA_OPERACAO")->SetAsInteger(Codigo("CODIGO_NATUREZA_OPERACAO"));
    n->Open();
    if (n->FieldByName("QUANTIDADE")->AsInteger() == 0) return {"Natureza de Operação inexistente !", tsCTRC, edCFOP};
    // The trip is optional. When one is given it must match the bill's driver and plate, or the
    // clerk must confirm the difference.
    if (!VazioOuZero(campo("ID_VIAGEM_TRANSPORTADORA"))) {
        auto v = NovaQuery(sql::ViagemConfere);
        v->ParamByName("ID_VIAGEM_TRANSPORTADORA")
            ->SetAsInteger(Chave("ID_VIAGEM_TRANSPORTADORA"));
        v->ParamByName("CODIGO_MOTORISTA")->SetAsInteger(Chave("CODIGO_MOTORISTA"));
        v->ParamByName("PLACA")->SetAsString(Txt("PLACA"));
        v->Open();
        if (v->FieldByName("QUANTIDADE")->AsInteger() == 0 && !pergunta(kPerguntaViagem))
            return {"", tsCTRC, edViagem, true};
    }
    if (!Vazio(campo("CODIGO_VEICULO")) && lista_ && lista_->Parametro("UTILIZA_CTE") == 1) {
        auto v = NovaQuery(sql::Veiculo);
        v->ParamByName("CODIGO_EQUIPAMENTO")->SetAsInteger(Chave("CODIGO_VEICULO"));
        v->Open();
        // A vehicle missing from the register and one without an RNTRC get the same refusal.
        if (v->IsEmpty() || core::Trim(v->FieldByName("RNTRC")->AsString()).empty())
            return {"É necessário cadastrar Registro Nacional de Transportadores(RNTRC) no cadastro de Bens!", tsCTRC,
                    edVeiculo};
    }
    if (lista_) {
        auto r = NovaQuery(sql::Registro70);
        r->ParamByName("CODIGO_EMPRESA")->SetAsInteger(lista_->Empresa());
        r->Open();
        // One missing item among series, issue date, total and model is enough to raise the
        // question.
        const bool faltaNota = Vazio(campo("SERIE_NF_TRANSPORTADA")) || Vazio(campo("EMISSAO_NF_TRANSPORTADA")) ||
                               Vazio(campo("TOTAL_NF_TRANSPORTADA")) || Vazio(campo("MODELO_NF_TRANSPORTADA"));
        // Asked only when the company's category produces record 70. It is the last check, so the
        // clerk answers it for a bill that has passed the others.
        if (!r->IsEmpty() && r->FieldByName("REGISTRO_70")->AsInteger() == 1 && faltaNota &&
            !pergunta(kPerguntaSintegra))
            return {"", tsNota, nullptr, true};
    }
    return {};
}

void TF_Fretes_CTRC_Detalhe::Grava() {
    // In Browse nothing was changed, so the checks and their questions are skipped and the base
    // class is called directly.
    if (Frete() && Frete()->State() != db::DataSetState::Browse) {
        const TRecusa r = ConfereGravacao();
        if (r.desistiu) core::Abort();
        if (!r.mensagem.empty()) {
            // The icon depends on the wording: a message containing "inexistente" or "RNTRC" is
            // shown as an error, the others as information. Changing those words in
            // ConfereGravacao changes the icon as well.
            const bool erro = r.mensagem.find("inexistente") != std::string::npos ||
                              r.mensagem.find("RNTRC") != std::string::npos;
            ui::MessageDlg(r.mensagem, erro ? ui::mtError : ui::mtInformation, {ui::mbOK});
            // The page is brought forward first, because a control on a hidden page cannot take
            // the focus.
            if (r.pagina && PageControl1->ActivePage() != r.pagina) PageControl1->SetActivePage(r.pagina);
            if (r.campo && r.campo->CanFocus()) r.campo->SetFocus();
            // Abort leaves before the base class saves, and it also stops callers such as
            // b_nota_incluiClick.
            core::Abort();
        }
    }
    TF_DetailGrid2::Grava();
}

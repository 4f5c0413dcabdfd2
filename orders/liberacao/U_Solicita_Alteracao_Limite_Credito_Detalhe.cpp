/*
 * Edits one credit-limit request directly on the list's data set and shows the customer's credit
 * situation next to it. DadosCliente parks the customer and origin in pendente_ and starts a new
 * record; the show that follows writes them on it, looks the customer up and locks the choice of
 * customer. Saving posts and applies a request that is still being inserted. Closing unlocks the
 * controls, because the same editor serves the next request.
 */
#include "orders/liberacao/U_Solicita_Alteracao_Limite_Credito_Detalhe.h"

#include "orders/liberacao/U_Solicita_Alteracao_Limite_Credito.h"
#include "orders/liberacao/U_Solicita_Alteracao_Limite_Credito_Detalhe.sql.h"
#include "platform/db/Field.h"
#include "shell/GlobalSessao.h"
#include "shell/dialogs/C_PesquisaGlobal5.h"

TF_Solicita_Alteracao_Limite_Credito_Detalhe* F_Solicita_Alteracao_Limite_Credito_Detalhe = nullptr;

namespace sql = U_Solicita_Alteracao_Limite_Credito_Detalhe_sql;

namespace {

// The origins a request may come from, as the list shows them.
const char* TextoOrigem(const std::string& origem) {
    // The codes are those stored in ORIGEM, the texts those stored in ORIGEM_SOLICITACAO: "PD"
    // gives "Pedido Desktop".
    static const std::pair<const char*, const char*> origens[] = {
        {"MA", "Manual"},         {"TE", "Telemarketing"},  {"EN", "Entidade Novo"}, {"ES", "Entidade Solicitação"},
        {"PD", "Pedido Desktop"}, {"PW", "Pedido Web"},     {"FC", "Perfil Cliente"}};
    for (auto [codigo, texto] : origens)
        if (origem == codigo) return texto;
    // An unknown code gives an empty text, never null, so the result can go straight into a string
    // field.
    return "";
}

}  // namespace

TF_Solicita_Alteracao_Limite_Credito_Detalhe::TF_Solicita_Alteracao_Limite_Credito_Detalhe(
    ui::Component* AOwner, TF_Solicita_Alteracao_Limite_Credito* lista)
    : TF_DetailGrid5(AOwner), lista_(lista) {
    CriaComponentes(this);
    FormCreate(this);
    FirstTabField = DBE_LimiteSolicitado;
    // Needs the list's components to exist already, which is why the list creates this editor
    // after its own CriaComponentes.
    DS_Solicitacao->SetDataSet(lista_->MainTable);
    // Replaces the plain save, so that a request still in Insert after it is posted and applied
    // too.
    B_Grava->OnClick = [this](ui::Component* s) { B_GravaSolicitacaoClick(s); };
}

TF_Solicita_Alteracao_Limite_Credito_Detalhe::~TF_Solicita_Alteracao_Limite_Credito_Detalhe() = default;

TF_Solicita_Alteracao_Limite_Credito_Detalhe* TF_Solicita_Alteracao_Limite_Credito_Detalhe::Exemplo(
    ui::Component* AOwner) {
    // The editor cannot work without a list, so a whole list is created under AOwner and the
    // editor its constructor made is returned.
    return (new TF_Solicita_Alteracao_Limite_Credito(AOwner))->Detalhe();
}

void TF_Solicita_Alteracao_Limite_Credito_Detalhe::DadosCliente(std::int64_t ACodigoCliente, const std::string& AOrigem) {
    db::Query* q = lista_->MainTable;
    // The parameters change below, so the data set is closed first and opened again with them.
    q->Close();
    // Opened only to take the new request: a customer no request has, so no row is read.
    q->ParamByName("codigo_cliente")->SetAsInteger(-1);
    q->ParamByName("DATA_INICIO")->SetAsDateTime(0);
    q->ParamByName("DATA_FINAL")->SetAsDateTime(0);
    q->Open();
    // The record-editor protocol inserts the request (the list's defaults run); the show
    // puts the customer and the origin on it.
    pendente_ = {ACodigoCliente, AOrigem};
    // The editor is shown inside this call, so pendente_ has to be filled before it and is cleared
    // after it; a later show then leaves the record's customer alone.
    NovoRegistro(q);
    pendente_.reset();
}

// Fits the labels and the mask to a person ("F") or a company ("J"). Another or an empty type
// keeps whatever was set last. The middle 0 of the mask keeps the punctuation out of the stored
// value.
void TF_Solicita_Alteracao_Limite_Credito_Detalhe::RotulosPessoa(const std::string& tipoPessoa) {
    db::Field* cgc = lista_->MainTable->FindField("CGC");
    if (tipoPessoa == "F") {
        lblCNPJ->SetCaption("CPF ");
        lblRazaoSocial->SetCaption("Nome ");
        if (cgc) cgc->SetEditMask("999.999.999-99;0;_");
    } else if (tipoPessoa == "J") {
        lblCNPJ->SetCaption("CNPJ ");
        lblRazaoSocial->SetCaption("Razão Social ");
        if (cgc) cgc->SetEditMask("99.999.999/9999-99;0;_");
    }
}

void TF_Solicita_Alteracao_Limite_Credito_Detalhe::FormShow(ui::Component* Sender) {
    TF_DetailGrid5::FormShow(Sender);
    // Closed before the early return too, so the previous customer's figures do not stay on
    // screen.
    Q_Situacao_Cliente->Close();
    if (!MainTable || !MainTable->Active()) return;
    // Both conditions matter: an existing request opened for editing must not be given a new
    // customer or origin.
    if (pendente_ && MainTable->State() == db::DataSetState::Insert) {
        MainTable->FieldByName("CODIGO_CLIENTE")->SetAsInteger(pendente_->first);
        MainTable->FieldByName("ORIGEM")->SetAsString(pendente_->second);
        MainTable->FieldByName("ORIGEM_SOLICITACAO")->SetAsString(TextoOrigem(pendente_->second));
        // Setting a field from code does not leave the edit box, so the exit is run by hand to
        // fill in the name, the CGC and the person type read further down.
        DBE_CodigoExit(DBE_Codigo);
        // The customer was fixed by the caller; FormClose opens these controls again.
        for (ui::Control* c : std::initializer_list<ui::Control*>{B_Novo, DBE_Codigo, B_ProcuraCliente})
            c->SetEnabled(false);
        Novo1->SetEnabled(false);
        if (DBE_LimiteSolicitado->CanFocus()) DBE_LimiteSolicitado->SetFocus();
    }
    RotulosPessoa(MainTable->FieldByName("TIPO_PESSOA")->AsString());
    Q_Situacao_Cliente->ParamByName("CODIGO_CLIENTE")->SetAsInteger(MainTable->FieldByName("CODIGO_CLIENTE")->AsInteger());
    // The editor knows no order category: the tolerance row shows none.
    Q_Situacao_Cliente->ParamByName("SEQUENCIAL_CATEGORIA_PEDIDO")->SetValue(db::Value());
    Q_Situacao_Cliente->Open();
    for (const char* campo : {"VALOR_LIMITE_PEDIDO", "VALOR_LIMITE_PEDIDO_REDE", "VALOR_CREDITO_TOTAL",
                              "VALOR_TOLERANCIA_CTG", "VALOR_DEBITO_FINANCEIRO", "VALOR_DEBITO_PED_EXIBICAO",
                              "VALOR_DISPONIVEL_EXIBICAO"})
        Q_Situacao_Cliente->FieldByName(campo)->SetDisplayFormat("#,###,###,##0.00");
    // The network column needs a situation row with a head office; emptiness is tested first, so
    // the field is read only from a real row.
    const bool rede = !Q_Situacao_Cliente->IsEmpty() && !Q_Situacao_Cliente->FieldByName("CGC_MATRIZ")->IsNull();
    for (ui::Control* c : std::initializer_list<ui::Control*>{lblColunaRede, DBT_Rede1, DBT_Rede2, DBT_Rede3, DBT_Rede4,
                                                              DBT_Rede5, DBT_Rede6})
        c->SetVisible(rede);
    DBT_Situacao->SetFontColor(MainTable->FieldByName("INFO_SITUACAO")->AsString() == "Pendente" ? ui::clRed
                                                                                                : ui::clNavy);
    ConfiguraMascaraValorSolicitado();
}

void TF_Solicita_Alteracao_Limite_Credito_Detalhe::ConfiguraMascaraValorSolicitado() {
    MainTable->FieldByName("VALOR_SOLICITADO")->SetDisplayFormat("###,###,##0.00");
}

// Copies the customer's data to the request by its code. A code that is not found blanks the four
// fields, so no data of an earlier customer remains.
void TF_Solicita_Alteracao_Limite_Credito_Detalhe::DBE_CodigoExit(ui::Component*) {
    db::Query* q = lista_->MainTable;
    if (!q->Active()) return;
    auto cliente = NovaQuery(sql::Q_Cliente);
    cliente->ParamByName("CODIGO_CLIENTE")->SetAsInteger(q->FieldByName("CODIGO_CLIENTE")->AsInteger());
    cliente->Open();
    const bool achou = !cliente->IsEmpty();
    // A browsed record must enter edit mode before its fields can be set; one in Insert or Edit
    // already accepts them.
    if (q->State() == db::DataSetState::Browse) q->Edit();
    for (const char* campo : {"CGC", "RAZAO_SOCIAL", "NOME_FANTAZIA", "TIPO_PESSOA"})
        q->FieldByName(campo)->SetValue(achou ? cliente->FieldByName(campo)->Value() : db::Value());
    RotulosPessoa(achou ? cliente->FieldByName("TIPO_PESSOA")->AsString() : std::string());
}

void TF_Solicita_Alteracao_Limite_Credito_Detalhe::B_GravaSolicitacaoClick(ui::Component* Sender) {
    B_GravaClick(Sender);
    db::Query* q = lista_->MainTable;
    // When the base save has already posted, the state is no longer Insert and nothing is sent
    // twice.
    if (q->State() == db::DataSetState::Insert) {
        q->Post();
        q->ApplyUpdates();
    }
}

void TF_Solicita_Alteracao_Limite_Credito_Detalhe::B_ProcuraClienteClick(ui::Component*) {
    if (DBE_Codigo->CanFocus()) DBE_Codigo->SetFocus();
    const Variant v = PesquisaGlobal5().Open(sql::PesquisaClientes.front(), 1, 2, 3, pgWordSearch);
    // A search left without a choice changes nothing on the request.
    if (v.IsNull() || v.IsEmpty() || !MainTable) return;
    if (MainTable->State() == db::DataSetState::Browse) MainTable->Edit();
    MainTable->FieldByName("CODIGO_CLIENTE")->SetAsInteger(v.AsInteger());
    DBE_CodigoExit(DBE_Codigo);
}

// Undoes the locks of FormShow; without this, a request opened after a DadosCliente one would keep
// its customer box disabled.
void TF_Solicita_Alteracao_Limite_Credito_Detalhe::FormClose(ui::Component* Sender, ui::TCloseAction& Action) {
    TF_DetailGrid5::FormClose(Sender, Action);
    for (ui::Control* c : std::initializer_list<ui::Control*>{DBE_Codigo, B_ProcuraCliente, B_Novo, DBE_LimiteSolicitado,
                                                              DBM_Motivo, B_Grava})
        c->SetEnabled(true);
    Novo1->SetEnabled(true);
}

#include "purchasing/invoice/U_Nota_Entrada_Detalhe_Novo.h"

#include "platform/core/Text.h"
#include "platform/db/Field.h"
#include "platform/ui/Dialogs.h"
#include "purchasing/invoice/U_Nota_Entrada_Detalhe_Novo.sql.h"
#include "purchasing/list/U_Nota_Entrada_Novo.sql.h"
#include "shell/GlobalSessao.h"
#include "shell/dialogs/C_PesquisaGlobal2.h"

TF_Nota_Entrada_Detalhe_Novo* F_Nota_Entrada_Detalhe_Novo = nullptr;

namespace sql = U_Nota_Entrada_Detalhe_Novo_sql;

namespace {

// Focus only where the window is on screen: the transport window and the imports drive
// it hidden.
void Foca(ui::Control* c) {
    if (c && c->Showing() && c->CanFocus()) c->SetFocus();
}

// A lookup opened again on the code typed: true when it found the row.
bool Reabre(db::Query* q, const char* parametro, const db::Value& codigo) {
    q->Close();
    q->ParamByName(parametro)->SetValue(codigo);
    q->ParamByName(parametro)->SetDataType(db::FieldType::Float);
    q->Open();
    return !q->IsEmpty();
}

std::string Texto(const std::vector<std::string>& linhas) {
    std::string t;
    for (const std::string& l : linhas) t += l + "\n";
    return t;
}

}  // namespace

TF_Nota_Entrada_Detalhe_Novo::TF_Nota_Entrada_Detalhe_Novo(ui::Component* AOwner, TContextoNotaEntradaDetalhe contexto)
    : TF_DetailGrid2(AOwner), contexto_(std::move(contexto)) {
    CriaComponentes(this);
    Liga();
    FormCreate(this);
}

TF_Nota_Entrada_Detalhe_Novo::~TF_Nota_Entrada_Detalhe_Novo() { FormDestroy(this); }

TF_Nota_Entrada_Detalhe_Novo* TF_Nota_Entrada_Detalhe_Novo::Exemplo(ui::Component* AOwner) {
    // The list's statement over no company: the header fields exist, no row is read.
    db::Query* q = NovaQuery(AOwner, "Q_Nota_Entrada", U_Nota_Entrada_Novo_sql::Q_Nota_Entrada);
    for (const char* p : {"CODIGO_EMPRESA", "SEQUENCIAL_NOTA_ENTRADA", "CHAVE"})
        q->ParamByName(p)->SetDataType(db::FieldType::Float);
    q->ParamByName("CODIGO_EMPRESA")->SetAsFloat(-1);
    q->ParamByName("SEQUENCIAL_NOTA_ENTRADA")->SetBound(true);
    for (const char* p : {"ABERTA", "DIVERGENTE", "ADVERTENCIA", "CANCELADA", "DENEGADA", "AG_ANALISE", "ANALISADO",
                          "FECHADA"})
        q->ParamByName(p)->SetAsString("N");
    q->ParamByName("CHAVE")->SetAsFloat(0);
    q->ParamByName("DATA_INICIAL")->SetAsDate(0);
    q->ParamByName("DATA_FINAL")->SetAsDate(0);
    q->Open();
    db::DataSource* ds = NovaFonte(AOwner, "DS_Nota_Entrada", q);
    return new TF_Nota_Entrada_Detalhe_Novo(AOwner, {q, ds, [] { return std::int64_t{0}; }});
}

void TF_Nota_Entrada_Detalhe_Novo::Liga() {
    MainTable = contexto_.notaEntrada;
    // Every header control edits the list's row.
    for (int i = 0; i < ComponentCount(); ++i) {
        ui::Component* c = Components(i);
        if (auto* e = dynamic_cast<ui::DBEdit*>(c)) e->SetDataSource(contexto_.dsNotaEntrada);
        else if (auto* t = dynamic_cast<ui::DBText*>(c)) t->SetDataSource(contexto_.dsNotaEntrada);
        else if (auto* d = dynamic_cast<ui::DBDateEdit*>(c)) d->SetDataSource(contexto_.dsNotaEntrada);
        else if (auto* m = dynamic_cast<ui::DBMemo*>(c)) m->SetDataSource(contexto_.dsNotaEntrada);
        else if (auto* l = dynamic_cast<ui::DBLookupComboBox*>(c)) l->SetDataSource(contexto_.dsNotaEntrada);
    }
}

db::Field* TF_Nota_Entrada_Detalhe_Novo::Campo(const char* nome) const { return MainTable->FieldByName(nome); }

void TF_Nota_Entrada_Detalhe_Novo::FormCreate(ui::Component* Sender) {
    TF_DetailGrid2::FormCreate(Sender);
    LblResultadoSefaz->SetCaption("");
    // The nine sub-windows (freight notes, purchase orders, items, other taxes, divergences,
    // financial distribution, asset history, tax lines, attachments) are made here, once,
    // when their windows are built; none of them exists yet.
    tamanho_form = 0;
    GrCusto->SetHeight(TabSheetCusto->Height() / 2);
}

void TF_Nota_Entrada_Detalhe_Novo::FormDestroy(ui::Component*) {}

void TF_Nota_Entrada_Detalhe_Novo::FormShow(ui::Component* Sender) {
    TF_DetailGrid2::FormShow(Sender);
    PageControl1->SetActivePage(TabSheetItens);
    Q_UF->Close();
    Q_UF->Open();
    Q_ContaContabil->Close();
    Q_ContaContabil->Open();
    plano_contas_unificado = static_cast<int>(Q_ContaContabil->FieldByName("PLANO_CONTAS_UNIFICADO")->AsInteger());
    ErroChaveAcessoSefaz = "N";
    quebraPeso = utilizaQuantidadeCaixa = vNFE_Produtor_Rural = 0;
    const std::string s = Campo("SITUACAO")->AsString();
    const bool fechada = s == "F" || s == "C" || s == "R";
    b_conferir_nota->SetCaption(fechada ? "&Reabrir Nota" : "&Fechar Nota");
    ativaDesativaTela(!(fechada || s == "O"));
    auxT = MainTable->State() == db::DataSetState::Insert ? 0 : 1;
    // The category and currency are chosen only while the header is new.
    const bool novo = auxT == 0;
    for (ui::DBEdit* e : {DBEdit28, DBEdit31}) {
        e->SetEnabled(novo);
        e->SetColor(novo ? ui::clWindow : ui::clMenu);
    }
    b_categoria->SetEnabled(novo);
    if (MainTable->State() == db::DataSetState::Edit) numero_antigo = Campo("NOTA_ENTRADA")->AsFloat();
}

void TF_Nota_Entrada_Detalhe_Novo::ativaDesativaTela(bool status) {
    for (ui::WinControl* p : {static_cast<ui::WinControl*>(pnTopoEsquerdo), static_cast<ui::WinControl*>(pnTopoDireito)})
        p->SetEnabled(status);
    B_Grava->SetEnabled(status);
}

void TF_Nota_Entrada_Detalhe_Novo::HabilitaFornecedorOuCliente(int devolucao) {
    const bool cliente = devolucao == 1;
    Label1->SetCaption(cliente ? "Cliente" : "Fornecedor");
    DBEdit1->SetDataField(cliente ? "CODIGO_CLIENTE" : "CODIGO_FORNECEDOR");
    DBEdtCNPJPessoa->SetDataField(cliente ? "CGC_CLIENTE" : "CGC_FORNECEDOR");
    DBText1->SetDataField(cliente ? "RAZAO_SOCIAL_CLIENTE" : "RAZAO_SOCIAL_FORNECEDOR");
}

compras::TContextoGravacaoCabecalho TF_Nota_Entrada_Detalhe_Novo::ContextoGravacao() {
    compras::TContextoGravacaoCabecalho c;
    c.erroChaveAcessoSefaz = ErroChaveAcessoSefaz;
    c.nfeProdutorRural = vNFE_Produtor_Rural;
    c.planoContasUnificado = plano_contas_unificado;
    c.contratoDespesa = contrato_despesa;
    c.validaOrdemCompraAnimais = valida_ordem_compra_animais;
    c.formularioVisivel = Showing();
    c.notaFechada = b_conferir_nota->Caption() == "&Reabrir Nota";
    c.rotuloParte = Label1->Caption();
    c.campoParte = DBEdit1->DataField();
    c.chaveHabilitada = DBEdit_ChaveAcessoNFe->Enabled();
    // The cattle purchase orders are not kept yet: an invoice has none.
    c.ordensCompraAnimaisVazias = [] { return true; };
    c.foca = [this](const std::string& nome) {
        if (auto* w = dynamic_cast<ui::WinControl*>(FindComponent(nome))) Foca(w);
    };
    c.mostraPaginaItens = [this] { PageControl1->SetActivePage(TabSheetItens); };
    return c;
}

// ---- header lookups: the code typed fills the names the row shows ----

void TF_Nota_Entrada_Detalhe_Novo::DBEdit1Exit(ui::Component*) {
    if (DBEdit1->DataField() != "CODIGO_FORNECEDOR" || !MainTable->Active()) return;
    const bool achou = Reabre(Q_Fornecedor, "CODIGO_FORNECEDOR", Campo("CODIGO_FORNECEDOR")->Value());
    Campo("RAZAO_SOCIAL_FORNECEDOR")->SetValue(achou ? Q_Fornecedor->FieldByName("RAZAO_SOCIAL")->Value() : db::Value());
    Campo("CGC_FORNECEDOR")->SetValue(achou ? Q_Fornecedor->FieldByName("CGC")->Value() : db::Value());
    Campo("UF_CLIENTE_FORNECEDOR")->SetValue(achou ? Q_Fornecedor->FieldByName("UF")->Value() : db::Value());
}

void TF_Nota_Entrada_Detalhe_Novo::DBEdit28Exit(ui::Component*) {
    if (!MainTable->Active()) return;
    if (!Reabre(Q_Categoria, "NUMERO_CATEGORIA", Campo("SEQUENCIAL_CATEGORIA_ENTRADA")->Value())) {
        Campo("NOME_CATEGORIA")->Clear();
        return;
    }
    Campo("NOME_CATEGORIA")->SetValue(Q_Categoria->FieldByName("NOME_CATEGORIA")->Value());
    Campo("IMPRIME_NOTA")->SetValue(Q_Categoria->FieldByName("IMPRIME_NOTA_DEVOLUCAO")->Value());
    Campo("DEVOLUCAO")->SetValue(Q_Categoria->FieldByName("DEVOLUCAO")->Value());
    Campo("EH_FRETE")->SetValue(Q_Categoria->FieldByName("EH_FRETE")->Value());
    // A producer's NF-e: the save checks its series.
    vNFE_Produtor_Rural = static_cast<int>(Q_Categoria->FieldByName("NFE_PRODUTOR_RURAL")->AsInteger());
    // The category's model until the invoice names its own.
    if (Campo("ID_MODELO_DOCUMENTO_EFD")->IsNull()) {
        Campo("ID_MODELO_DOCUMENTO")->SetValue(Q_Categoria->FieldByName("ID_MODELO_DOCUMENTO_EFD")->Value());
        Campo("CODIGO_MODELO_DOCUMENTO")->SetValue(Q_Categoria->FieldByName("CODIGO_MODELO_DOCUMENTO")->Value());
        Campo("ID_MODELO_DOCUMENTO_EFD")->SetValue(Q_Categoria->FieldByName("ID_MODELO_DOCUMENTO_EFD")->Value());
    }
    HabilitaFornecedorOuCliente(static_cast<int>(Q_Categoria->FieldByName("DEVOLUCAO")->AsInteger()));
}

void TF_Nota_Entrada_Detalhe_Novo::DBEdtModeloDocumentoExit(ui::Component*) {
    if (!MainTable->Active()) return;
    Q_Modelo->Close();
    Q_Modelo->ParamByName("CODIGO")->SetAsString(core::Trim(Campo("CODIGO_MODELO_DOCUMENTO")->AsString()));
    Q_Modelo->Open();
    Campo("ID_MODELO_DOCUMENTO_EFD")->SetValue(Q_Modelo->IsEmpty() ? db::Value()
                                                                   : Q_Modelo->FieldByName("ID_MODELO_DOCUMENTO_EFD")->Value());
    Campo("DESCRICAO_MODELO_DOCUMENTO")->SetValue(Q_Modelo->IsEmpty() ? db::Value()
                                                                      : Q_Modelo->FieldByName("DESCRICAO")->Value());
}

void TF_Nota_Entrada_Detalhe_Novo::DBEdit13Exit(ui::Component*) {
    if (!MainTable->Active()) return;
    const bool achou = Reabre(Q_Transportadora, "SEQUENCIAL_TRANSPORTADORA", Campo("SEQUENCIAL_TRANSPORTADORA")->Value());
    Campo("RAZAO_SOCIAL")->SetValue(achou ? Q_Transportadora->FieldByName("RAZAO_SOCIAL")->Value() : db::Value());
}

void TF_Nota_Entrada_Detalhe_Novo::b_fornecedorClick(ui::Component*) {
    Foca(DBEdit1);
    Variant v = F_PesquisaGlobal2->Open(Texto(sql::PesquisaFornecedor), 1, 2, 3, pgWordSearch);
    if (v.IsNull() || v.IsEmpty()) return;
    Campo("CODIGO_FORNECEDOR")->SetAsFloat(v.AsFloat());
    DBEdit1Exit(DBEdit1);
}

void TF_Nota_Entrada_Detalhe_Novo::b_categoriaClick(ui::Component*) {
    Foca(DBEdit28);
    Variant v = F_PesquisaGlobal2->Open(Texto(sql::PesquisaCategoria), 1, 2, 3, pgWordSearch);
    if (v.IsNull() || v.IsEmpty()) return;
    Campo("SEQUENCIAL_CATEGORIA_ENTRADA")->SetAsFloat(v.AsFloat());
    DBEdit28Exit(DBEdit28);
}

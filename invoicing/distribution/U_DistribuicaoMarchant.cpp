#include "invoicing/distribution/U_DistribuicaoMarchant.h"

#include <memory>

#include "invoicing/distribution/DistribuicaoComum.h"

#include "invoicing/distribution/U_DistribuicaoMarchantDetalhe.h"
#include "invoicing/workbench/U_Faturamento.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Format.h"
#include "platform/db/Database.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Make.h"
#include "shell/GlobalSessao.h"
#include "shell/dialogs/C_PesquisaGlobal2.h"
#include "shell/forms/FormFrame.h"

using ui::Make;

TF_DistribuicaoMarchant* F_DistribuicaoMarchant = nullptr;

namespace distribuicao {

double RomaneioDaBancada() {
    if (!F_Faturamento || !F_Faturamento->Q_Romaneio->Active() || F_Faturamento->Q_Romaneio->IsEmpty()) return 0;
    return F_Faturamento->Q_Romaneio->FieldByName("SEQUENCIAL_ROMANEIO")->AsFloat();
}

std::string ClienteNaoBloqueado(const char* c) {
    const std::string cliente = c;
    return "NOT EXISTS (SELECT 1 FROM KORVA_FIN.HISTORICO_BLOQUEIO_CLIENTE HB"
           " WHERE HB.CODIGO_CLIENTE = " +
           cliente +
           " AND HB.TIPO = 'B'"
           " AND HB.ID_HISTORICO_BLOQUEIO = (SELECT MAX(H2.ID_HISTORICO_BLOQUEIO)"
           " FROM KORVA_FIN.HISTORICO_BLOQUEIO_CLIENTE H2 WHERE H2.CODIGO_CLIENTE = " +
           cliente +
           " AND H2.DATA = (SELECT MAX(H3.DATA) FROM KORVA_FIN.HISTORICO_BLOQUEIO_CLIENTE H3"
           " WHERE H3.CODIGO_CLIENTE = " +
           cliente + ")))";
}

// The classic conversion of the missing key would tell the user nothing; the code does.
double ChaveCondicao(const std::string& codigo) {
    Variant chave = BuscaValor("KORVA_VEN.CONDICAO_PAGAMENTO", "SEQUENCIAL_CONDICAO_PAGAMENTO",
                               "CODIGO_CONDICAO_PAGAMENTO", Variant(codigo));
    if (chave.IsNull())
        throw core::Exception("Condição de Pagamento \"" + codigo +
                              "\" não cadastrada. Informe uma Condição de Pagamento!");
    return chave.AsFloat();
}

std::string Numero(double v) { return core::FloatToStr(v); }

}  // namespace distribuicao

using distribuicao::Numero;

namespace {

// The to-distribute list of an order (piece): what the order carries per product, the
// children of composed products counted per order item, less what the order's
// distributions already hold. `quantidade` is the item column summed for products that
// are no composition parent; `umProduto` narrows it to :CODIGO_PRODUTO.
std::string ListaADistribuir(const char* quantidade, bool umProduto) {
    std::string distribuida =
        "NVL((SELECT SUM(DI.QUANTIDADE) FROM KORVA_VEN.DISTRIBUICAO_MARCHANT_ITEM DI, "
        "KORVA_VEN.DISTRIBUICAO_MARCHANT DM"
        " WHERE DI.ID_DISTRIBUICAO_MARCHANT = DM.ID_DISTRIBUICAO_MARCHANT"
        " AND DM.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO AND DI.SEQUENCIAL_PRODUTO = T.SEQUENCIAL_PRODUTO), 0)";
    return std::string("SELECT * FROM (") +
           "SELECT T.SEQUENCIAL_PRODUTO, T.CODIGO_PRODUTO, T.DESCRICAO, T.UNID_MEDIDA, T.PESO, T.VALOR_UNITARIO,"
           " T.QUANTIDADE - " +
           distribuida +
           " QUANTIDADE"
           " FROM (SELECT PR.SEQUENCIAL_PRODUTO, PR.CODIGO_PRODUTO, PR.DESCRICAO, PR.UNIDADE UNID_MEDIDA,"
           " PR.PESO_BRUTO PESO, SUM(X.QUANTIDADE) QUANTIDADE, MAX(X.VALOR_UNITARIO) VALOR_UNITARIO"
           " FROM (SELECT IP.SEQUENCIAL_PRODUTO, SUM(IP." +
           quantidade +
           ") QUANTIDADE, IP.VALOR_UNITARIO"
           " FROM KORVA_VEN.ITEM_PEDIDO IP"
           " WHERE IP.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO"
           " AND NOT EXISTS (SELECT 1 FROM KORVA_VEN.COMPOSICAO CO WHERE CO.SEQUENCIAL_PRODUTO = IP.SEQUENCIAL_PRODUTO)"
           " GROUP BY IP.SEQUENCIAL_PRODUTO, IP.VALOR_UNITARIO"
           " UNION ALL"
           " SELECT F.SEQUENCIAL_PRODUTO_FILHO, SUM(F.QUANTIDADE), F.VALOR_UNITARIO"
           " FROM (SELECT CO.SEQUENCIAL_PRODUTO_FILHO, IP.QUANTIDADE * CO.QUANTIDADE QUANTIDADE, IP.VALOR_UNITARIO"
           " FROM KORVA_VEN.ITEM_PEDIDO IP, KORVA_VEN.COMPOSICAO CO"
           " WHERE IP.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO AND CO.SEQUENCIAL_PRODUTO = IP.SEQUENCIAL_PRODUTO) F"
           " GROUP BY F.SEQUENCIAL_PRODUTO_FILHO, F.VALOR_UNITARIO) X, KORVA_MAT.PRODUTO PR"
           " WHERE PR.SEQUENCIAL_PRODUTO = X.SEQUENCIAL_PRODUTO" +
           (umProduto ? " AND PR.CODIGO_PRODUTO = :CODIGO_PRODUTO" : "") +
           " GROUP BY PR.SEQUENCIAL_PRODUTO, PR.CODIGO_PRODUTO, PR.DESCRICAO, PR.UNIDADE, PR.PESO_BRUTO) T"
           ") L WHERE L.QUANTIDADE <> 0 ORDER BY L.CODIGO_PRODUTO";
}

// Clients linked to the order's representative, through their entity, not blocked.
const char* kClientesDoAgente =
    "  FROM KORVA_VEN.CLIENTE C, KORVA_FIN.CLIENTE_REPRESENTANTE CR, KORVA_VEN.ENTIDADE E"
    " WHERE CR.CODIGO_CLIENTE = C.CODIGO_CLIENTE AND E.ID_ENTIDADE = C.ID_ENTIDADE"
    "   AND CR.CODIGO_REPRESENTANTE = :CODIGO_REPRESENTANTE AND ";

}  // namespace

std::string ListaADistribuirPeca(const char* quantidade, bool umProduto) {
    return ListaADistribuir(quantidade, umProduto);
}

TF_DistribuicaoMarchant::TF_DistribuicaoMarchant(ui::Component* AOwner) : TDistribuicaoMarchantBase(AOwner) {
    SetName("F_DistribuicaoMarchant");
    SetCaption("Distribuição");
    SetBounds(0, 0, 820, 600);
    SetPosition(ui::TPosition::poScreenCenter);

    Q_Pedido = NovaQuery(this, "Q_Pedido",
                         {"SELECT PE.NUMERO_PEDIDO, PE.SEQUENCIAL_PEDIDO, PE.CODIGO_CLIENTE, PE.CODIGO_REPRESENTANTE,",
                          "       PE.CODIGO_REPRESENTANTE||' - '||R.NOME_FANTASIA NOME_FANTASIA_REPRESENTANTE,",
                          "       CP.CODIGO_CONDICAO_PAGAMENTO, CP.DESCRICAO",
                          "  FROM KORVA_VEN.PEDIDO PE, KORVA_VEN.CONDICAO_PAGAMENTO CP, KORVA_FIN.REPRESENTANTE R",
                          " WHERE CP.SEQUENCIAL_CONDICAO_PAGAMENTO = PE.SEQUENCIAL_CONDICAO_PAGAMENTO",
                          "   AND R.CODIGO_REPRESENTANTE = PE.CODIGO_REPRESENTANTE",
                          "   AND PE.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO"});
    DS_Pedido = NovaFonte(this, "DS_Pedido", Q_Pedido);
    Q_Produto = NovaQuery(this, "Q_Produto", {ListaADistribuir("QUANTIDADE_FATURAR", false)});
    DS_Produto = NovaFonte(this, "DS_Produto", Q_Produto);

    Q_Distribuicao = NovaQuery(
        this, "Q_Distribuicao",
        {"SELECT D.*", "  FROM KORVA_VEN.DISTRIBUICAO_MARCHANT D", " WHERE D.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO",
         "   AND D.CODIGO_CLIENTE = :CODIGO_CLIENTE", "   AND D.ID_DISTRIBUICAO_MARCHANT = :ID_DISTRIBUICAO_MARCHANT"});
    Upd_Distribuicao = distribuicao::AtualizacaoEmCache(
        this, Q_Distribuicao, "Upd_Distribuicao",
        "INSERT INTO KORVA_VEN.DISTRIBUICAO_MARCHANT (ID_DISTRIBUICAO_MARCHANT, CODIGO_CLIENTE, SEQUENCIAL_PEDIDO, "
        "SEQUENCIAL_CONDICAO_PAGAMENTO) VALUES (:ID_DISTRIBUICAO_MARCHANT, :CODIGO_CLIENTE, :SEQUENCIAL_PEDIDO, "
        ":SEQUENCIAL_CONDICAO_PAGAMENTO)",
        "UPDATE KORVA_VEN.DISTRIBUICAO_MARCHANT SET CODIGO_CLIENTE = :CODIGO_CLIENTE, SEQUENCIAL_PEDIDO = "
        ":SEQUENCIAL_PEDIDO, SEQUENCIAL_CONDICAO_PAGAMENTO = :SEQUENCIAL_CONDICAO_PAGAMENTO "
        "WHERE ID_DISTRIBUICAO_MARCHANT = :OLD_ID_DISTRIBUICAO_MARCHANT",
        distribuicao::kExcluiDistribuicao);
    DS_Distribuicao = NovaFonte(this, "DS_Distribuicao", Q_Distribuicao);

    Q_ItemDistribuicao = NovaQuery(
        this, "Q_ItemDistribuicao",
        {"SELECT I.*, P.CODIGO_PRODUTO, P.DESCRICAO, P.UNIDADE CODIGO_UNIDADE_MEDIDA",
         "  FROM KORVA_VEN.DISTRIBUICAO_MARCHANT_ITEM I, KORVA_MAT.PRODUTO P",
         " WHERE P.SEQUENCIAL_PRODUTO(+) = I.SEQUENCIAL_PRODUTO",
         "   AND I.ID_DISTRIBUICAO_MARCHANT = :ID_DISTRIBUICAO_MARCHANT", " ORDER BY I.ID_DISTRIBUICAO_MARCHANT_ITEM"});
    Upd_ItemDistribuicao = distribuicao::AtualizacaoEmCache(
        this, Q_ItemDistribuicao, "Upd_ItemDistribuicao",
        "INSERT INTO KORVA_VEN.DISTRIBUICAO_MARCHANT_ITEM (ID_DISTRIBUICAO_MARCHANT_ITEM, ID_DISTRIBUICAO_MARCHANT, "
        "SEQUENCIAL_PRODUTO, QUANTIDADE, VALOR_UNITARIO) VALUES (:ID_DISTRIBUICAO_MARCHANT_ITEM, "
        ":ID_DISTRIBUICAO_MARCHANT, :SEQUENCIAL_PRODUTO, :QUANTIDADE, :VALOR_UNITARIO)",
        "UPDATE KORVA_VEN.DISTRIBUICAO_MARCHANT_ITEM SET SEQUENCIAL_PRODUTO = :SEQUENCIAL_PRODUTO, QUANTIDADE = "
        ":QUANTIDADE, VALOR_UNITARIO = :VALOR_UNITARIO "
        "WHERE ID_DISTRIBUICAO_MARCHANT_ITEM = :OLD_ID_DISTRIBUICAO_MARCHANT_ITEM",
        distribuicao::kExcluiItemDistribuicao);
    // Re-opened "with its current parameter" before any distribution was read.
    Q_ItemDistribuicao->ParamByName("ID_DISTRIBUICAO_MARCHANT")->SetAsFloat(0);
    DS_ItemDistribuicao = NovaFonte(this, "DS_ItemDistribuicao", Q_ItemDistribuicao);

    b_desfaz = forms::ToolBarButton(this, "b_desfaz", ToolBar1, "&Desfazer Distribuição", "Desfazer Distribuição", 150);

    Panel1 = Make<ui::Panel>(this, "Panel1", this, {0, 30, 820, 130});
    Panel1->SetAlign(ui::TAlign::alTop);
    Label1 = Make<ui::Label>(this, "Label1", Panel1, "Pedido", {8, 8, 60, 15});
    DBText_Pedido = Make<ui::DBText>(this, "DBText_Pedido", Panel1, {8, 24, 90, 17});
    DBText_Pedido->SetDataSource(DS_Pedido);
    DBText_Pedido->SetDataField("NUMERO_PEDIDO");
    Label2 = Make<ui::Label>(this, "Label2", Panel1, "Agente", {110, 8, 60, 15});
    DBText_Agente = Make<ui::DBText>(this, "DBText_Agente", Panel1, {110, 24, 300, 17});
    DBText_Agente->SetDataSource(DS_Pedido);
    DBText_Agente->SetDataField("NOME_FANTASIA_REPRESENTANTE");
    Label3 = Make<ui::Label>(this, "Label3", Panel1, "Cond. Pagamento", {420, 8, 120, 15});
    DBText_Condicao = Make<ui::DBText>(this, "DBText_Condicao", Panel1, {420, 24, 300, 17});
    DBText_Condicao->SetDataSource(DS_Pedido);
    DBText_Condicao->SetDataField("DESCRICAO");

    Label4 = Make<ui::Label>(this, "Label4", Panel1, "Cliente", {8, 48, 60, 15});
    Edit_Cliente = Make<TNumEdit>(this, "Edit_Cliente", Panel1, {8, 64, 80, 23});
    Edit_Cliente->SetDecimals(0);
    Edit_Cliente->SetShowSeparator(false);
    b_cliente = Make<ui::Button>(this, "b_cliente", Panel1, "...", {90, 64, 24, 23});
    Label_Cliente = Make<ui::Label>(this, "Label_Cliente", Panel1, {118, 68, 260, 15});
    Label5 = Make<ui::Label>(this, "Label5", Panel1, "Cond. Pagamento", {400, 48, 120, 15});
    Edit_Condicao = Make<ui::Edit>(this, "Edit_Condicao", Panel1, {400, 64, 60, 23});
    Edit_Condicao->SetText("0");
    b_Condicao = Make<ui::Button>(this, "b_Condicao", Panel1, "...", {462, 64, 24, 23});
    Label_Condicao = Make<ui::Label>(this, "Label_Condicao", Panel1, {490, 68, 220, 15});
    Label_Distribuicao = Make<ui::Label>(this, "Label_Distribuicao", Panel1, "Distribuição", {8, 92, 80, 15});
    Edit_Distribuicao = Make<TNumEdit>(this, "Edit_Distribuicao", Panel1, {90, 90, 80, 23});
    Edit_Distribuicao->SetDecimals(0);
    Edit_Distribuicao->SetShowSeparator(false);
    b_distribuicao = Make<ui::Button>(this, "b_distribuicao", Panel1, "...", {172, 90, 24, 23});
    b_executa = Make<ui::Button>(this, "b_executa", Panel1, "Atualizar (F9)", {720, 88, 90, 25});

    GroupBox1 = Make<ui::GroupBox>(this, "GroupBox1", this, "A Distribuir", {0, 160, 820, 200});
    GroupBox1->SetAlign(ui::TAlign::alTop);
    DBGrid1 = Make<ui::DBGrid>(this, "DBGrid1", GroupBox1);
    DBGrid1->SetAlign(ui::TAlign::alClient);
    DBGrid1->SetDataSource(DS_Produto);
    DBGrid1->SetReadOnly(true);
    struct Coluna {
        const char *campo, *titulo;
        int largura;
    };
    for (const Coluna& c : {Coluna{"CODIGO_PRODUTO", "Código", 70}, Coluna{"DESCRICAO", "Produto", 300},
                            Coluna{"UNID_MEDIDA", "Unidade", 60}, Coluna{"QUANTIDADE", "Quantidade", 90},
                            Coluna{"VALOR_UNITARIO", "Vlr Unit", 90}, Coluna{"PESO", "Peso Médio", 90}})
        DBGrid1->AddColumn(c.campo, c.titulo)->SetWidth(c.largura);

    GroupBox2 = Make<ui::GroupBox>(this, "GroupBox2", this, "Distribuição", {0, 360, 820, 240});
    GroupBox2->SetAlign(ui::TAlign::alClient);
    Panel2 = Make<ui::Panel>(this, "Panel2", GroupBox2, {0, 0, 100, 200});
    Panel2->SetAlign(ui::TAlign::alRight);
    b_adiciona = Make<ui::Button>(this, "b_adiciona", Panel2, "&Adiciona", {8, 8, 84, 25});
    b_modifica = Make<ui::Button>(this, "b_modifica", Panel2, "&Modifica", {8, 38, 84, 25});
    b_exclui = Make<ui::Button>(this, "b_exclui", Panel2, "&Exclui", {8, 68, 84, 25});
    DBGrid2 = Make<ui::DBGrid>(this, "DBGrid2", GroupBox2);
    DBGrid2->SetAlign(ui::TAlign::alClient);
    DBGrid2->SetDataSource(DS_ItemDistribuicao);
    DBGrid2->SetReadOnly(true);
    for (const Coluna& c : {Coluna{"CODIGO_PRODUTO", "Código", 70}, Coluna{"DESCRICAO", "Produto", 300},
                            Coluna{"CODIGO_UNIDADE_MEDIDA", "Unidade", 60}, Coluna{"QUANTIDADE", "Quantidade", 90},
                            Coluna{"VALOR_UNITARIO", "Vlr Unit.", 90}})
        DBGrid2->AddColumn(c.campo, c.titulo)->SetWidth(c.largura);

    LigaEventos();
    Q_ItemDistribuicao->BeforePost = [this](db::DataSet* d) { Q_ItemDistribuicaoBeforePost(d); };
}

TF_DistribuicaoMarchant::~TF_DistribuicaoMarchant() {
    if (F_DistribuicaoMarchant == this) F_DistribuicaoMarchant = nullptr;
}

void TF_DistribuicaoMarchant::FormCreate(ui::Component* Sender) {
    TF_Single_Form::FormCreate(Sender);
    Detalhe = ui::CreateForm<TF_DistribuicaoMarchantDetalhe>(this, F_DistribuicaoMarchantDetalhe);
    Detalhe->Janela = this;
}

void TF_DistribuicaoMarchant::FormShow(ui::Component*) {
    Edit_Cliente->SetFocus();
    Label_Cliente->SetCaption("");
    Label_Condicao->SetCaption("");
    b_desfaz->SetEnabled(false);
    Q_Pedido->Close();
    Q_Pedido->ParamByName("SEQUENCIAL_ROMANEIO")->SetAsFloat(distribuicao::RomaneioDaBancada());
    Q_Pedido->Open();
    AbreDistribuicao(0, 0, Pedido());
    b_adiciona->SetEnabled(false);
}

void TF_DistribuicaoMarchant::ExigeCliente() {
    if (Edit_Cliente->Value() != 0) return;
    ui::MessageDlg("Por favor Informe um cliente!", ui::mtWarning, {ui::mbOK});
    Edit_Cliente->SetFocus();
    core::Abort();
}

// ---- header and items ---------------------------------------------------------------------

double TF_DistribuicaoMarchant::PreencheDistribuicao(const std::string& condicao, double cliente) {
    Q_Distribuicao->FieldByName("CODIGO_CLIENTE")->SetAsFloat(cliente);
    Q_Distribuicao->FieldByName("SEQUENCIAL_CONDICAO_PAGAMENTO")->SetAsFloat(distribuicao::ChaveCondicao(condicao));
    return Q_Distribuicao->FieldByName("ID_DISTRIBUICAO_MARCHANT")->AsFloat();
}

bool TF_DistribuicaoMarchant::CarregaDistribuicaoCliente(double cliente, double pedido) {
    ExigeCliente();
    auto q = NovaQuery({"SELECT D.ID_DISTRIBUICAO_MARCHANT, D.CODIGO_CLIENTE, C.CODIGO_CONDICAO_PAGAMENTO,",
                        "       C.DESCRICAO, C.SEQUENCIAL_CONDICAO_PAGAMENTO",
                        "  FROM KORVA_VEN.DISTRIBUICAO_MARCHANT D, KORVA_VEN.CONDICAO_PAGAMENTO C",
                        " WHERE C.SEQUENCIAL_CONDICAO_PAGAMENTO = D.SEQUENCIAL_CONDICAO_PAGAMENTO",
                        "   AND D.CODIGO_CLIENTE = :CLIENTE", "   AND D.SEQUENCIAL_PEDIDO = :PEDIDO"});
    q->ParamByName("CLIENTE")->SetAsFloat(cliente);
    q->ParamByName("PEDIDO")->SetAsFloat(pedido);
    q->Open();
    if (q->IsEmpty()) return false;
    Edit_Condicao->SetText(q->FieldByName("CODIGO_CONDICAO_PAGAMENTO")->AsString());
    Label_Condicao->SetCaption(q->FieldByName("DESCRICAO")->AsString());
    sequencial_condicao = q->FieldByName("SEQUENCIAL_CONDICAO_PAGAMENTO")->AsFloat();
    Edit_Distribuicao->SetValue(q->FieldByName("ID_DISTRIBUICAO_MARCHANT")->AsFloat());
    sequencial_distribuicao = q->FieldByName("ID_DISTRIBUICAO_MARCHANT")->AsFloat();
    b_executaClick(this);
    return true;
}

void TF_DistribuicaoMarchant::Grava() {
    ExigeCliente();
    const double cliente = Edit_Cliente->Value(), pedido = Pedido();
    const double numero = Edit_Distribuicao->Value();
    if (numero != 0) {
        AbreDistribuicao(numero, cliente, pedido);
        Q_Distribuicao->Edit();
        sequencial_distribuicao = PreencheDistribuicao(Edit_Condicao->Text(), cliente);
    } else if (CarregaDistribuicaoCliente(cliente, pedido)) {
        b_executaClick(this);
        Q_Distribuicao->Edit();
    } else {
        AbreDistribuicao(0, 0, 0);
        Q_Distribuicao->Insert();
        Q_Distribuicao->FieldByName("ID_DISTRIBUICAO_MARCHANT")
            ->SetAsFloat(ProximaSequencia("KORVA_VEN.SQ_DISTRIBUICAO_MARCHANT"));
        Q_Distribuicao->FieldByName("SEQUENCIAL_PEDIDO")->SetAsFloat(pedido);
        sequencial_distribuicao = PreencheDistribuicao(Edit_Condicao->Text(), cliente);
    }
    db::Database& banco = *Q_Distribuicao->Database();
    if (!banco.InTransaction()) banco.StartTransaction();
    try {
        Q_Distribuicao->Post();
        Q_Distribuicao->ApplyUpdates();
        Q_Distribuicao->CommitUpdates();
        AbreDistribuicao(Edit_Distribuicao->Value(), cliente, pedido);
        banco.Commit();
    } catch (...) {
        if (banco.InTransaction()) banco.Rollback();
        Q_Distribuicao->CancelUpdates();
        throw;
    }
}

// ---- the marchant, the condition and the number ----------------------------------------------

void TF_DistribuicaoMarchant::b_clienteClick(ui::Component*) {
    Edit_Cliente->SetFocus();
    Variant v = F_PesquisaGlobal2->Open(
        std::string("SELECT DISTINCT E.CODIGO_ENTIDADE \"Código\", E.FANTASIA \"Fantasia\", E.NOME \"Razão Social\", "
                    "E.CPF_CNPJ \"CNPJ\"") +
            kClientesDoAgente + distribuicao::ClienteNaoBloqueado("C.CODIGO_CLIENTE") + " ORDER BY E.FANTASIA",
        {{"CODIGO_REPRESENTANTE",
          Variant(Q_Pedido->Active() && !Q_Pedido->IsEmpty() ? Q_Pedido->FieldByName("CODIGO_REPRESENTANTE")->AsFloat()
                                                             : 0.0)}},
        1, 2, 1, pgWordSearch);
    if (v.IsNull()) return;
    Edit_Cliente->SetValue(v.AsFloat());
    Edit_ClienteExit(Edit_Cliente);
}

void TF_DistribuicaoMarchant::Edit_ClienteExit(ui::Component*) {
    Edit_Distribuicao->SetValue(0);
    const double cliente = Edit_Cliente->Value();
    if (cliente <= 0) return;
    auto q = NovaQuery({std::string("SELECT E.CODIGO_ENTIDADE") + kClientesDoAgente +
                        distribuicao::ClienteNaoBloqueado("C.CODIGO_CLIENTE") + " AND E.CODIGO_ENTIDADE = :CODIGO"});
    q->ParamByName("CODIGO_REPRESENTANTE")
        ->SetAsFloat(Q_Pedido->Active() && !Q_Pedido->IsEmpty()
                         ? Q_Pedido->FieldByName("CODIGO_REPRESENTANTE")->AsFloat()
                         : 0.0);
    q->ParamByName("CODIGO")->SetAsFloat(cliente);
    q->Open();
    if (q->IsEmpty()) {
        ui::MessageDlg("Cliente bloqueado ou não pertence a este Agente!", ui::mtError, {ui::mbOK});
        Edit_Cliente->SetFocus();
        return;
    }
    Variant nome = BuscaValor("KORVA_VEN.CLIENTE", "NOME_FANTASIA", "CODIGO_CLIENTE", Variant(cliente));
    Label_Cliente->SetCaption(nome.IsNull() ? "" : nome.AsString());
    if (CarregaDistribuicaoCliente(cliente, Pedido())) return;
    Atualiza();
    AbreDistribuicao(0, cliente, Pedido());
    AbreItensDistribuicao(0);
    Edit_Condicao->SetText("0");
    Label_Condicao->SetCaption("");
    Edit_Distribuicao->SetValue(0);
}

void TF_DistribuicaoMarchant::b_CondicaoClick(ui::Component*) {
    Edit_Condicao->SetFocus();
    ExigeCliente();
    Variant v = F_PesquisaGlobal2->Open(
        "SELECT CP.CODIGO_CONDICAO_PAGAMENTO \"Código\", CP.DESCRICAO \"Descrição\""
        "  FROM KORVA_VEN.CONDICAO_PAGAMENTO CP, KORVA_FIN.CONDICAO_SITUACAO CS, KORVA_VEN.CLIENTE C"
        " WHERE C.CODIGO_CLIENTE = :CLIENTE"
        "   AND CS.SEQUENCIAL_SITUACAO_CLIENTE = C.SEQUENCIAL_SITUACAO_CLIENTE"
        "   AND CS.SEQUENCIAL_CONDICAO_PAGAMENTO = CP.SEQUENCIAL_CONDICAO_PAGAMENTO",
        {{"CLIENTE", Variant(Edit_Cliente->Value())}}, 1, 2, 1, pgWordSearch);
    if (v.IsNull()) return;
    Edit_Condicao->SetText(v.AsString());
    Edit_CondicaoExit(Edit_Condicao);
}

void TF_DistribuicaoMarchant::Edit_CondicaoExit(ui::Component*) {
    if (Edit_Condicao->Text() == "0" || Q_ItemDistribuicao->RowsAffected() != 0) return;
    sequencial_condicao = distribuicao::ChaveCondicao(Edit_Condicao->Text());
    ExigeCliente();
    auto q = NovaQuery({"SELECT CP.DESCRICAO",
                        "  FROM KORVA_VEN.CONDICAO_PAGAMENTO CP, KORVA_FIN.CONDICAO_SITUACAO CS, KORVA_VEN.CLIENTE C",
                        " WHERE C.CODIGO_CLIENTE = :CLIENTE",
                        "   AND CS.SEQUENCIAL_SITUACAO_CLIENTE = C.SEQUENCIAL_SITUACAO_CLIENTE",
                        "   AND CS.SEQUENCIAL_CONDICAO_PAGAMENTO = CP.SEQUENCIAL_CONDICAO_PAGAMENTO",
                        "   AND CP.CODIGO_CONDICAO_PAGAMENTO = :CODIGO_CONDICAO_PAGAMENTO"});
    q->ParamByName("CLIENTE")->SetAsFloat(Edit_Cliente->Value());
    q->ParamByName("CODIGO_CONDICAO_PAGAMENTO")->SetAsString(Edit_Condicao->Text());
    q->Open();
    if (!q->IsEmpty()) {
        Label_Condicao->SetCaption(q->FieldByName("DESCRICAO")->AsString());
        return;
    }
    ui::MessageDlg("Condição de Pagamento inexistente ou não permitida para este cliente ! ", ui::mtWarning,
                   {ui::mbOK});
}

void TF_DistribuicaoMarchant::b_distribuicaoClick(ui::Component*) {
    Edit_Distribuicao->SetFocus();
    Variant v = F_PesquisaGlobal2->Open(
        "SELECT D.ID_DISTRIBUICAO_MARCHANT \"Código Distribuição\", D.CODIGO_CLIENTE \"Código_Cliente\","
        "       C.RAZAO_SOCIAL \"Razão Social\", CP.CODIGO_CONDICAO_PAGAMENTO \"Cond. Pagamento\""
        "  FROM KORVA_VEN.DISTRIBUICAO_MARCHANT D, KORVA_VEN.CLIENTE C, KORVA_VEN.CONDICAO_PAGAMENTO CP"
        " WHERE C.CODIGO_CLIENTE(+) = D.CODIGO_CLIENTE"
        "   AND CP.SEQUENCIAL_CONDICAO_PAGAMENTO(+) = D.SEQUENCIAL_CONDICAO_PAGAMENTO"
        "   AND D.SEQUENCIAL_PEDIDO = :PEDIDO",
        {{"PEDIDO", Variant(Pedido())}}, 1, 3, 1, pgWordSearch);
    if (v.IsNull()) return;
    Edit_Distribuicao->SetValue(v.AsFloat());
    Edit_DistribuicaoExit(Edit_Distribuicao);
}

void TF_DistribuicaoMarchant::Edit_DistribuicaoKeyDown(ui::Component* Sender, ui::Word& Key, ui::ShiftState) {
    if (Key == ui::VK_F3) {
        b_distribuicao->Click();
    } else if (Key == ui::VK_RETURN) {
        if (Edit_Distribuicao->Value() != Q_ItemDistribuicao->ParamByName("ID_DISTRIBUICAO_MARCHANT")->AsFloat())
            Edit_DistribuicaoExit(Sender);
        b_adicionaClick(Sender);
    }
}

void TF_DistribuicaoMarchant::Edit_DistribuicaoExit(ui::Component*) {
    const double numero = Edit_Distribuicao->Value();
    if (numero == 0) return;
    auto q =
        NovaQuery({"SELECT D.ID_DISTRIBUICAO_MARCHANT, D.CODIGO_CLIENTE, C.RAZAO_SOCIAL,",
                   "       CP.CODIGO_CONDICAO_PAGAMENTO, CP.DESCRICAO, D.SEQUENCIAL_CONDICAO_PAGAMENTO",
                   "  FROM KORVA_VEN.DISTRIBUICAO_MARCHANT D, KORVA_VEN.CLIENTE C, KORVA_VEN.CONDICAO_PAGAMENTO CP",
                   " WHERE C.CODIGO_CLIENTE(+) = D.CODIGO_CLIENTE",
                   "   AND CP.SEQUENCIAL_CONDICAO_PAGAMENTO(+) = D.SEQUENCIAL_CONDICAO_PAGAMENTO",
                   "   AND D.ID_DISTRIBUICAO_MARCHANT = :NUMERO"});
    q->ParamByName("NUMERO")->SetAsFloat(numero);
    q->Open();
    if (q->IsEmpty()) {
        ui::MessageDlg("Distribuição não Cadastrada. Por Favor Verifique!", ui::mtWarning, {ui::mbOK});
        return;
    }
    Edit_Cliente->SetValue(q->FieldByName("CODIGO_CLIENTE")->AsFloat());
    Label_Cliente->SetCaption(q->FieldByName("RAZAO_SOCIAL")->AsString());
    Edit_Condicao->SetText(q->FieldByName("CODIGO_CONDICAO_PAGAMENTO")->AsString());
    Label_Condicao->SetCaption(q->FieldByName("DESCRICAO")->AsString());
    sequencial_condicao = q->FieldByName("SEQUENCIAL_CONDICAO_PAGAMENTO")->AsFloat();
    sequencial_distribuicao = numero;
    b_desfaz->SetEnabled(true);
    if (Q_ItemDistribuicao->ParamByName("ID_DISTRIBUICAO_MARCHANT")->AsFloat() != numero) b_executaClick(this);
}

// ---- item actions -------------------------------------------------------------------------

void TF_DistribuicaoMarchant::b_adicionaClick(ui::Component*) {
    Grava();
    quantidade = 0;
    Detalhe->NovoRegistro(Q_ItemDistribuicao);
    Atualiza();
    Edit_Distribuicao->SetValue(sequencial_distribuicao);
    AbreItensDistribuicao(Edit_Distribuicao->Value());
    Edit_Cliente->SetFocus();
    VerificaItensDistribuicao(false, Edit_Distribuicao->Value());
}

void TF_DistribuicaoMarchant::b_modificaClick(ui::Component*) {
    Grava();
    quantidade = Q_ItemDistribuicao->FieldByName("QUANTIDADE")->AsFloat();
    Detalhe->AlteraRegistro(Q_ItemDistribuicao);
    Atualiza();
    VerificaItensDistribuicao(false, Edit_Distribuicao->Value());
}

void TF_DistribuicaoMarchant::b_excluiClick(ui::Component*) {
    Grava();
    Detalhe->ExcluiRegistro(Q_ItemDistribuicao);
    Atualiza();
    VerificaItensDistribuicao(false, Edit_Distribuicao->Value());
}

void TF_DistribuicaoMarchant::VerificaItensDistribuicao(bool saindo, double numero) {
    if (!saindo) {
        auto q = NovaQuery({"SELECT COUNT(id_distribuicao_marchant) qtde_item",
                            "  FROM korva_ven.distribuicao_marchant_item",
                            " WHERE id_distribuicao_marchant = :p_id_distribuicao_marchant"});
        q->ParamByName("p_id_distribuicao_marchant")->SetAsFloat(numero);
        q->Open();
        if (q->FieldByName("qtde_item")->AsFloat() != 0) return;
        ui::MessageDlg("A distribuição de código " + Numero(numero) + " não possue itens. Verifique.",
                       ui::mtInformation, {ui::mbOK});
        if (Edit_Distribuicao->Visible()) Edit_Distribuicao->SetFocus();
        else Edit_Cliente->SetFocus();
        b_executaClick(this);
        core::Abort();
    }
    auto q = NovaQuery({"SELECT COUNT(1) qtde_distribuicao, COUNT(i.id_distribuicao_marchant_item) qtde_item",
                        "  FROM korva_ven.distribuicao_marchant d, korva_ven.distribuicao_marchant_item i",
                        " WHERE i.id_distribuicao_marchant(+) = d.id_distribuicao_marchant",
                        "   AND d.sequencial_pedido = :p_sequencial_pedido"});
    q->ParamByName("p_sequencial_pedido")->SetAsFloat(Pedido());
    q->Open();
    if (q->FieldByName("qtde_distribuicao")->AsFloat() <= q->FieldByName("qtde_item")->AsFloat()) return;
    ui::MessageDlg("Não é permitido distribuição sem itens. As distribuições sem itens serão excluídas.",
                   ui::mtInformation, {ui::mbOK});
    auto d = NovaQuery({"BEGIN", "  DELETE FROM korva_ven.distribuicao_marchant d",
                        "   WHERE d.sequencial_pedido = :p_sequencial_pedido",
                        "     AND NOT EXISTS (SELECT 1 FROM korva_ven.distribuicao_marchant_item i",
                        "                      WHERE i.id_distribuicao_marchant = d.id_distribuicao_marchant);",
                        "  COMMIT;", "END;"});
    d->ParamByName("p_sequencial_pedido")->SetAsFloat(Pedido());
    d->ExecSQL();
}

void TF_DistribuicaoMarchant::b_executaClick(ui::Component*) {
    if (Edit_Cliente->Value() == 0) {
        ui::MessageDlg("Por favor Informe um cliente!", ui::mtWarning, {ui::mbOK});
        Edit_Cliente->SetFocus();
        return;
    }
    Atualiza();
    AbreDistribuicao(Edit_Distribuicao->Value(), Edit_Cliente->Value(), Pedido());
    AbreItensDistribuicao(Edit_Distribuicao->Value());
    b_desfaz->SetEnabled(!Q_ItemDistribuicao->IsEmpty());
}

void TF_DistribuicaoMarchant::b_desfazClick(ui::Component*) {
    const double numero = Edit_Distribuicao->Value();
    if (ui::MessageDlg("Deseja desfazer a Distribuição " + Numero(numero) + " ?", ui::mtConfirmation, ui::mbYesNo) !=
        ui::mrYes)
        return;
    auto q = NovaQuery({"BEGIN", "  DELETE FROM KORVA_VEN.DISTRIBUICAO_MARCHANT_ITEM ",
                        "   WHERE ID_DISTRIBUICAO_MARCHANT = :ID_DISTRIBUICAO_MARCHANT; ",
                        "  DELETE FROM KORVA_VEN.DISTRIBUICAO_MARCHANT ",
                        "   WHERE ID_DISTRIBUICAO_MARCHANT = :ID_DISTRIBUICAO_MARCHANT; ", "  COMMIT; ", "END;"});
    q->ParamByName("ID_DISTRIBUICAO_MARCHANT")->SetAsFloat(numero);
    q->ExecSQL();
    Edit_Distribuicao->SetValue(0);
    b_executaClick(this);
}

void TF_DistribuicaoMarchant::B_SairClick(ui::Component* Sender) {
    Atualiza();
    if (!Q_Produto->IsEmpty() && ui::MessageDlg("Não foram distribuídos todos os itens deste Pedido. Deseja sair? ",
                                                ui::mtInformation, ui::mbYesNo) != ui::mrYes) {
        Edit_Cliente->SetFocus();
        return;
    }
    VerificaItensDistribuicao(true, 0);
    TF_Single_Form::B_SairClick(Sender);
}

// ---- dataset events -------------------------------------------------------------------------

void TF_DistribuicaoMarchant::Q_ProdutoAfterOpen(db::DataSet*) {
    for (const char* c : {"PESO", "QUANTIDADE"}) Q_Produto->FieldByName(c)->SetDisplayFormat(",0.000");
    Q_Produto->FieldByName("VALOR_UNITARIO")->SetDisplayFormat("###,##0.00");
    b_adiciona->SetEnabled(!Q_Produto->IsEmpty());
}

void TF_DistribuicaoMarchant::Q_ItemDistribuicaoAfterOpen(db::DataSet*) {
    Q_ItemDistribuicao->FieldByName("QUANTIDADE")->SetDisplayFormat(",0.000");
    Q_ItemDistribuicao->FieldByName("VALOR_UNITARIO")->SetDisplayFormat("###,##0.00");
}

void TF_DistribuicaoMarchant::Q_ItemDistribuicaoAfterInsert(db::DataSet*) {
    Q_ItemDistribuicao->FieldByName("ID_DISTRIBUICAO_MARCHANT_ITEM")
        ->SetAsFloat(ProximaSequencia("KORVA_VEN.SQ_DISTRIBUICAO_MARCHANT_ITEM"));
    Q_ItemDistribuicao->FieldByName("ID_DISTRIBUICAO_MARCHANT")->SetAsFloat(sequencial_distribuicao);
}

void TF_DistribuicaoMarchant::Q_ItemDistribuicaoBeforePost(db::DataSet*) {
    if (Q_ItemDistribuicao->FieldByName("QUANTIDADE")->AsFloat() > 0) return;
    ui::MessageDlg("Quantidade Informada deve ser maior que zero!", ui::mtWarning, {ui::mbOK});
    core::Abort();
}

#include "invoicing/outgoing_note/U_Gera_Nota_Saida.h"

#include <cmath>
#include <memory>
#include <string>

#include "invoicing/workbench/U_Faturamento.h"
#include "invoicing/outgoing_note/U_Gera_Nota_Saida_Produto.h"
#include "invoicing/workbench/U_Nota_Faturada.h"
#include "platform/core/Decimal.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Format.h"
#include "platform/core/Text.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Make.h"
#include "shell/GlobalListas.h"
#include "shell/GlobalSessao.h"
#include "shell/dialogs/C_PesquisaGlobal2.h"
#include "shell/forms/FormFrame.h"

using ui::Make;

TF_Gera_Nota_Saida* F_Gera_Nota_Saida = nullptr;

namespace {

void Erro(const std::string& texto) {
    ui::MessageDlg(texto, ui::mtError, {ui::mbOK});
    core::Abort();
}

// A free box list of one kind; the caller copies its text into Q_Item_Pedido_Lote.
const char* const kLotesLivres =
    "   AND L.DISTRIBUIDO = 0"
    "   AND L.ID_ITEM_SAIDA_PRODUTO IS NULL";

// The key a sequence gives, past any the invoicing package's stand-in or the demo
// took by counting the table.
double ChaveLivre(const char* sequencia, const char* tabela, const char* coluna) {
    for (;;) {
        double k = ProximaSequencia(sequencia);
        auto q = NovaQuery({std::string("SELECT COUNT(*) N FROM ") + tabela + " WHERE " + coluna + " = :K"});
        q->ParamByName("K")->SetAsFloat(k);
        q->Open();
        if (q->FieldByName("N")->AsInteger() == 0) return k;
    }
}

// The grids' display formats, set on each opening.
void Formatos(db::DataSet* d, std::initializer_list<std::pair<const char*, const char*>> formatos) {
    d->AfterOpen = [d, f = std::vector<std::pair<const char*, const char*>>(formatos)](db::DataSet*) {
        for (auto& [campo, formato] : f)
            if (db::Field* c = d->FindField(campo)) c->SetDisplayFormat(formato);
    };
}

std::string Texto(const Variant& v) { return v.IsNull() || v.IsEmpty() ? std::string() : v.AsString(); }

}  // namespace

TF_Gera_Nota_Saida::TF_Gera_Nota_Saida(ui::Component* AOwner) : TF_Single_Form(AOwner) {
    F_Gera_Nota_Saida = this;
    SetName("F_Gera_Nota_Saida");
    SetCaption("Gera Nota Fiscal");
    SetBounds(0, 0, 900, 640);
    SetPosition(ui::TPosition::poScreenCenter);

    SpeedButton3 = forms::ToolBarButton(this, "SpeedButton3", ToolBar1, "&Nova Nota", "Nova Nota", 80);
    b_Detalhe = forms::ToolBarButton(this, "b_Detalhe", ToolBar1, "&Detalhes", "Notas do romaneio", 80);

    // ---- queries ----
    Q_Pedido = NovaQuery(
        this, "Q_Pedido",
        {"SELECT /*PRG #4486*/ V.*,",
         "       LPAD(TO_CHAR(V.CODIGO_CLIENTE), 6, '0') || ' - ' || V.NOME_CLIENTE CLIENTE,",
         "       LPAD(TO_CHAR(V.CODIGO_REPRESENTANTE), 6, '0') || ' - ' || V.NOME_REPRESENTANTE REPRESENTANTE",
         "  FROM KORVA_VEN.V_PEDIDO V", " WHERE V.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO",
         " ORDER BY V.ORDEM_CARREGAMENTO, V.SEQUENCIAL_PEDIDO"});
    DS_Pedido = NovaFonte(this, "DS_Pedido", Q_Pedido);

    // What is left of each shipped item: shipped less the product's pieces in the load
    // list's notes.
    Q_Item_Pedido = NovaQuery(
        this, "Q_Item_Pedido",
        {"SELECT /*PRG #4486*/ X.* FROM (",
         "SELECT IP.SEQUENCIAL_ITEM_PEDIDO, IP.SEQUENCIAL_PRODUTO, PR.CODIGO_PRODUTO, PR.DESCRICAO NOME,",
         "       PR.UNIDADE, PR.EMBALAGEM ESPECIE_VOLUMES, PR.MARCA,",
         "       NVL(IP.QUANTIDADE_EXPEDIDO,0) - NVL((SELECT SUM(I.QUANTIDADE)",
         "          FROM KORVA_VEN.ITEM_SAIDA_PRODUTO I, KORVA_MAT.NOTA_SAIDA N",
         "         WHERE N.SEQUENCIAL_NOTA_SAIDA = I.SEQUENCIAL_NOTA_SAIDA",
         "           AND N.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO",
         "           AND NVL(N.SITUACAO,'G') NOT IN ('C','R')",
         "           AND I.SEQUENCIAL_PRODUTO = IP.SEQUENCIAL_PRODUTO),0) QUANTIDADE,",
         "       IP.VALOR_UNITARIO VALOR, IP.DESCONTO, IP.QUANTIDADE_PESO PESO",
         "  FROM KORVA_VEN.ITEM_PEDIDO IP, KORVA_VEN.PEDIDO P, KORVA_MAT.PRODUTO PR",
         " WHERE P.SEQUENCIAL_PEDIDO = IP.SEQUENCIAL_PEDIDO", "   AND PR.SEQUENCIAL_PRODUTO = IP.SEQUENCIAL_PRODUTO",
         "   AND P.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO", "   AND IP.EXPEDIDO = 1) X", " WHERE X.QUANTIDADE > 0",
         " ORDER BY X.NOME, X.SEQUENCIAL_ITEM_PEDIDO"});
    Q_ItemPedidoDistribuir = NovaQuery(
        this, "Q_ItemPedidoDistribuir",
        {"SELECT /*PRG #4486*/ X.* FROM (",
         "SELECT MIN(IP.SEQUENCIAL_ITEM_PEDIDO) SEQUENCIAL_ITEM_PEDIDO, IP.SEQUENCIAL_PRODUTO, PR.CODIGO_PRODUTO,",
         "       PR.DESCRICAO NOME, PR.UNIDADE, PR.EMBALAGEM ESPECIE_VOLUMES, PR.MARCA,",
         "       SUM(NVL(IP.QUANTIDADE_EXPEDIDO,0)) - NVL((SELECT SUM(I.QUANTIDADE)",
         "          FROM KORVA_VEN.ITEM_SAIDA_PRODUTO I, KORVA_MAT.NOTA_SAIDA N",
         "         WHERE N.SEQUENCIAL_NOTA_SAIDA = I.SEQUENCIAL_NOTA_SAIDA",
         "           AND N.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO",
         "           AND NVL(N.SITUACAO,'G') NOT IN ('C','R')",
         "           AND I.SEQUENCIAL_PRODUTO = IP.SEQUENCIAL_PRODUTO),0) QUANTIDADE,",
         "       MAX(IP.VALOR_UNITARIO) VALOR, MAX(IP.DESCONTO) DESCONTO, SUM(IP.QUANTIDADE_PESO) PESO",
         "  FROM KORVA_VEN.ITEM_PEDIDO IP, KORVA_VEN.PEDIDO P, KORVA_MAT.PRODUTO PR",
         " WHERE P.SEQUENCIAL_PEDIDO = IP.SEQUENCIAL_PEDIDO", "   AND PR.SEQUENCIAL_PRODUTO = IP.SEQUENCIAL_PRODUTO",
         "   AND P.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO", "   AND IP.EXPEDIDO = 1",
         " GROUP BY IP.SEQUENCIAL_PRODUTO, PR.CODIGO_PRODUTO, PR.DESCRICAO, PR.UNIDADE, PR.EMBALAGEM, PR.MARCA) X",
         " WHERE X.QUANTIDADE > 0", " ORDER BY X.NOME"});
    DS_Item_Pedido = NovaFonte(this, "DS_Item_Pedido", Q_Item_Pedido);

    Q_Item_Saida = NovaQuery(
        this, "Q_Item_Saida",
        {"SELECT /*PRG #4486*/ I.ID_ITEM_SAIDA_PRODUTO, I.SEQUENCIAL_NOTA_SAIDA, I.SEQUENCIAL_PRODUTO, I.QUANTIDADE,",
         "       I.VALOR_UNITARIO, I.VALOR_UNITARIO_PAUTA, I.TIPO_UNIDADE_MEDIDA, I.DESCONTO, I.PESO,",
         "       I.CODIGO_SITUACAO_TRIBUTARIA, I.CODIGO_NATUREZA_OPERACAO, I.SEQUENCIAL_CONTA_CORRENTE,",
         "       PR.CODIGO_PRODUTO, PR.DESCRICAO DESCRICAO_PRODUTO,",
         "       DECODE(I.TIPO_UNIDADE_MEDIDA, 'U', 'Unidade', 'Peso') DESCRICAO_TIPO_UNIDADE,",
         "       ROUND(DECODE(I.TIPO_UNIDADE_MEDIDA, 'U', I.QUANTIDADE, I.PESO) * I.VALOR_UNITARIO",
         "             * (1 - NVL(I.DESCONTO,0) / 100), 2) VALOR_TOTAL",
         "  FROM KORVA_VEN.ITEM_SAIDA_PRODUTO I, KORVA_MAT.PRODUTO PR",
         " WHERE PR.SEQUENCIAL_PRODUTO(+) = I.SEQUENCIAL_PRODUTO",
         "   AND I.SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA_SAIDA", " ORDER BY I.ID_ITEM_SAIDA_PRODUTO"});
    Upd_Item_Saida = NovaAtualizacao(this, "Upd_Item_Saida", Q_Item_Saida);
    for (const char* l :
         {"INSERT /*PRG #4486*/ INTO KORVA_VEN.ITEM_SAIDA_PRODUTO", "  (ID_ITEM_SAIDA_PRODUTO, SEQUENCIAL_NOTA_SAIDA,",
          "   SEQUENCIAL_PRODUTO, QUANTIDADE, VALOR_UNITARIO, VALOR_UNITARIO_PAUTA, TIPO_UNIDADE_MEDIDA, DESCONTO,",
          "   PESO, CODIGO_SITUACAO_TRIBUTARIA, CODIGO_NATUREZA_OPERACAO, SEQUENCIAL_CONTA_CORRENTE)",
          "VALUES (:ID_ITEM_SAIDA_PRODUTO, :SEQUENCIAL_NOTA_SAIDA, :SEQUENCIAL_PRODUTO, :QUANTIDADE,",
          "   :VALOR_UNITARIO, :VALOR_UNITARIO_PAUTA, :TIPO_UNIDADE_MEDIDA, :DESCONTO, :PESO,",
          "   nvl(:CODIGO_SITUACAO_TRIBUTARIA,'040'), :CODIGO_NATUREZA_OPERACAO, :SEQUENCIAL_CONTA_CORRENTE)"})
        Upd_Item_Saida->InsertSQL().Add(l);
    for (const char* l :
         {"UPDATE /*PRG #4486*/ KORVA_VEN.ITEM_SAIDA_PRODUTO", "   SET SEQUENCIAL_PRODUTO = :SEQUENCIAL_PRODUTO,",
          "       QUANTIDADE = :QUANTIDADE,", "       VALOR_UNITARIO = :VALOR_UNITARIO,",
          "       VALOR_UNITARIO_PAUTA = :VALOR_UNITARIO_PAUTA,", "       TIPO_UNIDADE_MEDIDA = :TIPO_UNIDADE_MEDIDA,",
          "       DESCONTO = :DESCONTO,", "       PESO = :PESO,",
          "       CODIGO_SITUACAO_TRIBUTARIA = nvl(:CODIGO_SITUACAO_TRIBUTARIA,'040'),",
          "       CODIGO_NATUREZA_OPERACAO = :CODIGO_NATUREZA_OPERACAO",
          " WHERE ID_ITEM_SAIDA_PRODUTO = :OLD_ID_ITEM_SAIDA_PRODUTO"})
        Upd_Item_Saida->ModifySQL().Add(l);
    for (const char* l : {"DELETE /*PRG #4486*/ FROM KORVA_VEN.ITEM_SAIDA_PRODUTO",
                          " WHERE ID_ITEM_SAIDA_PRODUTO = :OLD_ID_ITEM_SAIDA_PRODUTO"})
        Upd_Item_Saida->DeleteSQL().Add(l);
    DS_Item_Saida = NovaFonte(this, "DS_Item_Saida", Q_Item_Saida);

    // The item values as the item grid computes them, summed.
    Q_Totais =
        NovaQuery(this, "Q_Totais",
                  {"SELECT /*PRG #4486*/ X.TOTAL_PRODUTOS, X.TOTAL_DESCONTOS,",
                   "       X.TOTAL_PRODUTOS - X.TOTAL_DESCONTOS + NVL(:VALOR_FRETE,0) TOTAL_NOTA",
                   "  FROM (SELECT (SELECT NVL(SUM(ROUND(DECODE(I.TIPO_UNIDADE_MEDIDA, 'U', I.QUANTIDADE, I.PESO)",
                   "                                   * I.VALOR_UNITARIO * (1 - NVL(I.DESCONTO,0) / 100), 2)),0)",
                   "                  FROM KORVA_VEN.ITEM_SAIDA_PRODUTO I",
                   "                 WHERE I.SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA_SAIDA) TOTAL_PRODUTOS,",
                   "               (SELECT NVL(SUM(D.VALOR),0) FROM KORVA_MAT.NOTA_SAIDA_DESCONTO D",
                   "                 WHERE D.SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA_SAIDA) TOTAL_DESCONTOS",
                   "          FROM DUAL) X"});
    Q_TotaisItens =
        NovaQuery(this, "Q_TotaisItens",
                  {"SELECT /*PRG #4486*/ NVL(SUM(I.QUANTIDADE),0) TOTAL_PECAS, NVL(SUM(I.PESO),0) PESO_TOTAL_GERAL,",
                   "       NVL(SUM(ROUND(DECODE(I.TIPO_UNIDADE_MEDIDA, 'U', I.QUANTIDADE, I.PESO) * I.VALOR_UNITARIO",
                   "                     * (1 - NVL(I.DESCONTO,0) / 100), 2)),0) VALOR_TOTAL_GERAL",
                   "  FROM KORVA_VEN.ITEM_SAIDA_PRODUTO I", " WHERE I.SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA_SAIDA"});
    Q_Peso_Romaneio = NovaQuery(
        this, "Q_Peso_Romaneio",
        {"SELECT /*PRG #4486*/ NVL(SUM(I.PESO),0) PESO",
         "  FROM KORVA_VEN.ITEM_SAIDA_PRODUTO I, KORVA_MAT.NOTA_SAIDA N",
         " WHERE N.SEQUENCIAL_NOTA_SAIDA = I.SEQUENCIAL_NOTA_SAIDA",
         "   AND N.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO", "   AND NVL(N.SITUACAO,'G') NOT IN ('C','R')"});
    Q_Parametros = NovaQuery(this, "Q_Parametros",
                             {"SELECT /*PRG #4486*/ utiliza_ordem_carregamento, consulta_sintegra,",
                              "       consulta_sintegra_marchant, utiliza_frete_pedido, serie, especie",
                              "  FROM KORVA_VEN.PARAMETROS", " WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA"});
    Q_CategoriaPedido = NovaQuery(
        this, "Q_CategoriaPedido",
        {"SELECT /*PRG #4486*/ C.gera_doc_sem_validade_fiscal, C.serie_categoria, C.especie_categoria",
         "  FROM KORVA_VEN.CATEGORIA_PEDIDO C", " WHERE C.SEQUENCIAL_CATEGORIA_PEDIDO = :SEQUENCIAL_CATEGORIA_PEDIDO"});
    Q_NumeroNFe =
        NovaQuery(this, "Q_NumeroNFe",
                  {"SELECT /*PRG #4486*/ KORVA_MAT.GERAR_NUMERO_NFE(:CODIGO_EMPRESA,'NS') NUMERO_NOTA", "  FROM DUAL"});
    Q_GrupoIcms = NovaQuery(
        this, "Q_GrupoIcms",
        {"SELECT /*PRG #4486*/ IG.codigo_situacao_tributaria, IG.codigo_natureza_operacao",
         "  FROM KORVA_VEN.ITEM_GRUPO_ICMS IG, KORVA_MAT.PRODUTO P, KORVA_VEN.CLIENTE C,", "       KORVA_MAT.ESTADO E",
         " WHERE P.SEQUENCIAL_PRODUTO = :SEQUENCIAL_PRODUTO",
         "   AND IG.SEQUENCIAL_GRUPO_ICMS = P.SEQUENCIAL_GRUPO_ICMS",
         "   AND IG.SEQUENCIAL_CATEGORIA_PEDIDO = :SEQUENCIAL_CATEGORIA_PEDIDO",
         "   AND C.CODIGO_CLIENTE = :CODIGO_CLIENTE", "   AND E.UF = C.UF", "   AND IG.DESTINO = E.CODIGO_REGIAO_UF"});
    Q_Item_Pedido_Lote = NovaQuery(this, "Q_Item_Pedido_Lote", {});
    Q_BkpItemPedidoLote =
        NovaQuery(this, "Q_BkpItemPedidoLote",
                  {"SELECT /*PRG #4486*/ L.ID_ITEM_PEDIDO_LOTE, L.PESO, L.PESO_EMBALAGEM",
                   "  FROM KORVA_VEN.ITEM_PEDIDO_LOTE L", " WHERE L.SEQUENCIAL_ITEM_PEDIDO = :SEQUENCIAL_ITEM_PEDIDO",
                   kLotesLivres, "   AND ROWNUM <= :QUANTIDADE_PESOS"});
    Q_ItemLoteDistribuir = NovaQuery(
        this, "Q_ItemLoteDistribuir",
        {"SELECT /*PRG #4486*/ L.ID_ITEM_PEDIDO_LOTE, L.PESO, L.PESO_EMBALAGEM",
         "  FROM KORVA_VEN.ITEM_PEDIDO_LOTE L, KORVA_VEN.ITEM_PEDIDO IP, KORVA_VEN.PEDIDO P",
         " WHERE IP.SEQUENCIAL_ITEM_PEDIDO = L.SEQUENCIAL_ITEM_PEDIDO",
         "   AND P.SEQUENCIAL_PEDIDO = IP.SEQUENCIAL_PEDIDO", "   AND P.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO",
         "   AND L.SEQUENCIAL_PRODUTO = :SEQUENCIAL_PRODUTO", kLotesLivres, "   AND ROWNUM <= :QUANTIDADE_PESOS"});
    Q_Composicao = NovaQuery(
        this, "Q_Composicao",
        {"SELECT /*PRG #4486*/ L.ID_ITEM_PEDIDO_LOTE, L.PESO, L.PESO_EMBALAGEM",
         "  FROM KORVA_VEN.ITEM_PEDIDO_LOTE L, KORVA_VEN.ITEM_PEDIDO IP, KORVA_VEN.PEDIDO P",
         " WHERE IP.SEQUENCIAL_ITEM_PEDIDO = L.SEQUENCIAL_ITEM_PEDIDO",
         "   AND P.SEQUENCIAL_PEDIDO = IP.SEQUENCIAL_PEDIDO", "   AND P.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO",
         "   AND L.SEQUENCIAL_PRODUTO = :SEQUENCIAL_PRODUTO", kLotesLivres,
         "   AND ROWNUM <= :QUANTIDADE_PESOS * :QUANTIDADE_COMPOSICAO"});
    Q_ExisteComposicao =
        NovaQuery(this, "Q_ExisteComposicao",
                  {"SELECT /*PRG #4486*/ C.SEQUENCIAL_PRODUTO_FILHO, C.QUANTIDADE", "  FROM KORVA_VEN.COMPOSICAO C",
                   " WHERE C.SEQUENCIAL_PRODUTO = :SEQUENCIAL_PRODUTO", "   AND C.ROMANEIO_COMPOSICAO = 1"});
    Q_ExisteSimilar =
        NovaQuery(this, "Q_ExisteSimilar",
                  {"SELECT /*PRG #4486*/ G.PRODUTO_SUBSTITUIDO, 1 QUANTIDADE", "  FROM KORVA_VEN.GRUPO_PRODUTO G",
                   " WHERE G.SEQUENCIAL_PRODUTO = :SEQUENCIAL_PRODUTO"});

    // ---- header ----
    Panel1 = Make<ui::Panel>(this, "Panel1", this);
    Panel1->SetAlign(ui::TAlign::alTop);
    Panel1->SetHeight(118);
    Panel1->SetBevelOuter(ui::Panel::TBevelCut::bvNone);
    auto* p = Panel1;
    Label1 = Make<ui::Label>(this, "Label1", p, "Número", {12, 8, 70, 17});
    Label8 = Make<ui::Label>(this, "Label8", p, "", {12, 28, 100, 20});
    Label8->SetFontStyle(ui::FontStyles{ui::fsBold});
    Label2 = Make<ui::Label>(this, "Label2", p, "Emissão", {120, 8, 100, 17});
    edtDataEmissao = Make<ui::DateEdit>(this, "edtDataEmissao", p);
    edtDataEmissao->SetBounds(120, 26, 110, 24);
    Label3 = Make<ui::Label>(this, "Label3", p, "Saída", {240, 8, 100, 17});
    edtDataSaida = Make<ui::DateEdit>(this, "edtDataSaida", p);
    edtDataSaida->SetBounds(240, 26, 110, 24);
    Label5 = Make<ui::Label>(this, "Label5", p, "Romaneio", {360, 8, 100, 17});
    DBText1 = Make<ui::DBText>(this, "DBText1", p);
    DBText1->SetBounds(360, 28, 100, 20);
    DBText1->SetDataField("SEQUENCIAL_ROMANEIO");
    Label6 = Make<ui::Label>(this, "Label6", p, "Cliente", {12, 58, 100, 17});
    Edit2 = Make<ui::Edit>(this, "Edit2", p);
    Edit2->SetBounds(12, 76, 80, 24);
    b_cliente = Make<ui::SpeedButton>(this, "b_cliente", p);
    b_cliente->SetBounds(94, 76, 24, 24);
    b_cliente->SetCaption("...");
    Label4 = Make<ui::Label>(this, "Label4", p, "", {122, 80, 250, 17});
    Label9 = Make<ui::Label>(this, "Label9", p, "Categoria Nota", {380, 58, 120, 17});
    Edit3 = Make<ui::Edit>(this, "Edit3", p);
    Edit3->SetBounds(380, 76, 60, 24);
    b_categoria = Make<ui::SpeedButton>(this, "b_categoria", p);
    b_categoria->SetBounds(442, 76, 24, 24);
    b_categoria->SetCaption("...");
    Label7 = Make<ui::Label>(this, "Label7", p, "", {470, 80, 220, 17});
    CheckBox1 = Make<ui::CheckBox>(this, "CheckBox1", p);
    CheckBox1->SetBounds(480, 26, 120, 20);
    CheckBox1->SetCaption("Utiliza Pauta");
    CheckBox1->SetChecked(true);
    b_executa = Make<ui::Button>(this, "b_executa", p);
    b_executa->SetBounds(720, 70, 140, 32);
    b_executa->SetCaption("&Gerar Nota");
    b_executa->SetHint("Gerar Nota [F9]");
    b_executa->SetShowHint(true);
    PopupMenu2 = forms::Popup(this, "PopupMenu2");
    GerarNota1 = forms::MenuItem(this, PopupMenu2, "GerarNota1", "Gerar Nota", "F9");
    GerarNota1->SetVisible(false);

    // ---- remaining items ----
    DBGrid1 = Make<ui::DBGrid>(this, "DBGrid1", this);
    DBGrid1->SetBounds(8, 160, 880, 170);
    DBGrid1->SetDataSource(DS_Item_Pedido);
    DBGrid1->SetReadOnly(true);
    struct Coluna {
        const char *campo, *titulo;
        int largura;
    };
    for (const Coluna& c :
         {Coluna{"CODIGO_PRODUTO", "Produto", 80}, Coluna{"NOME", "Descrição", 380}, Coluna{"UNIDADE", "Unidade", 70},
          Coluna{"QUANTIDADE", "Quantidade", 90}, Coluna{"PESO", "Peso", 100}})
        DBGrid1->AddColumn(c.campo, c.titulo)->SetWidth(c.largura);
    SpeedButton1 = Make<ui::SpeedButton>(this, "SpeedButton1", this);
    SpeedButton1->SetBounds(8, 336, 100, 26);
    SpeedButton1->SetCaption("&Adiciona");
    SpeedButton2 = Make<ui::SpeedButton>(this, "SpeedButton2", this);
    SpeedButton2->SetBounds(112, 336, 100, 26);
    SpeedButton2->SetCaption("&Remove");

    // ---- the note's items ----
    DBGrid2 = Make<ui::DBGrid>(this, "DBGrid2", this);
    DBGrid2->SetBounds(8, 368, 880, 200);
    DBGrid2->SetDataSource(DS_Item_Saida);
    DBGrid2->SetReadOnly(true);
    for (const Coluna& c : {Coluna{"CODIGO_PRODUTO", "Produto", 80}, Coluna{"DESCRICAO_PRODUTO", "Descrição", 290},
                            Coluna{"DESCRICAO_TIPO_UNIDADE", "Unidade", 70}, Coluna{"QUANTIDADE", "Quantidade", 80},
                            Coluna{"PESO", "Peso", 90}, Coluna{"VALOR_UNITARIO", "Valor Unitário", 100},
                            Coluna{"DESCONTO", "Desc (%)", 70}, Coluna{"VALOR_TOTAL", "Valor Total", 100}})
        DBGrid2->AddColumn(c.campo, c.titulo)->SetWidth(c.largura);
    lblTotalPecas = Make<ui::Label>(this, "lblTotalPecas", this, "Total Peças: 0", {8, 576, 200, 17});
    lblTotalQuilos = Make<ui::Label>(this, "lblTotalQuilos", this, "Total Quilos: 0,00", {220, 576, 220, 17});
    lblValorTotal = Make<ui::Label>(this, "lblValorTotal", this, "Valor Total: 0,00", {450, 576, 220, 17});
    lblPesoDistribuido =
        Make<ui::Label>(this, "lblPesoDistribuido", this, "Peso Total Distribuído: 0,00", {8, 600, 400, 17});

    Formatos(Q_Item_Pedido, {{"QUANTIDADE", "0"}, {"PESO", ",0.00"}});
    Formatos(Q_Item_Saida, {{"QUANTIDADE", "0"},
                            {"PESO", ",0.00"},
                            {"VALOR_UNITARIO", ",0.00"},
                            {"DESCONTO", ",0.000"},
                            {"VALOR_TOTAL", ",0.00"}});

    // ---- events ----
    OnShow = [this](ui::Component* s) { FormShow(s); };
    OnClose = [this](ui::Component* s, ui::TCloseAction& a) { FormClose(s, a); };
    b_executa->OnClick = [this](ui::Component* s) { b_executaClick(s); };
    GerarNota1->OnClick = [this](ui::Component* s) { b_executaClick(s); };
    SpeedButton1->OnClick = [this](ui::Component* s) { SpeedButton1Click(s); };
    SpeedButton2->OnClick = [this](ui::Component* s) { SpeedButton2Click(s); };
    SpeedButton3->OnClick = [this](ui::Component* s) { SpeedButton3Click(s); };
    b_Detalhe->OnClick = [this](ui::Component* s) { b_DetalheClick(s); };
    b_cliente->OnClick = [this](ui::Component* s) { b_clienteClick(s); };
    b_categoria->OnClick = [this](ui::Component* s) { b_categoriaClick(s); };
    Edit2->OnExit = [this](ui::Component* s) { Edit2Exit(s); };
    Edit3->OnExit = [this](ui::Component* s) { Edit3Exit(s); };
    Edit2->OnKeyDown = [this](ui::Component* s, ui::Word& k, ui::ShiftState) {
        if (k == ui::VK_F3) b_clienteClick(s);
    };
    Edit3->OnKeyDown = [this](ui::Component* s, ui::Word& k, ui::ShiftState) {
        if (k == ui::VK_F3) b_categoriaClick(s);
    };
    Q_Item_Saida->AfterInsert = [this](db::DataSet* d) { Q_Item_SaidaAfterInsert(d); };
    Q_Item_Saida->BeforePost = [this](db::DataSet* d) { Q_Item_SaidaBeforePost(d); };
    Q_Item_Saida->AfterPost = [this](db::DataSet* d) { Q_Item_SaidaAfterPost(d); };
    Q_Item_Saida->AfterDelete = [this](db::DataSet* d) { Q_Item_SaidaAfterDelete(d); };
}

TF_Gera_Nota_Saida::~TF_Gera_Nota_Saida() {
    if (F_Gera_Nota_Saida == this) F_Gera_Nota_Saida = nullptr;
}

// ---- the workbench's load list ----

double TF_Gera_Nota_Saida::Romaneio() const {
    db::Query* r = F_Faturamento ? F_Faturamento->Q_Romaneio : nullptr;
    if (!r || !r->Active() || r->IsEmpty()) return 0;
    return r->FieldByName("SEQUENCIAL_ROMANEIO")->AsFloat();
}

bool TF_Gera_Nota_Saida::Distribuicao() const {
    db::Query* r = F_Faturamento ? F_Faturamento->Q_Romaneio : nullptr;
    if (!r || !r->Active() || r->IsEmpty()) return false;
    db::Field* f = r->FindField("DISTRIBUIR");
    return f && f->AsString() == "C";
}

double TF_Gera_Nota_Saida::EmpresaRomaneio() const {
    db::Query* r = F_Faturamento ? F_Faturamento->Q_Romaneio : nullptr;
    if (!r || !r->Active() || r->IsEmpty()) return 0;
    return r->FieldByName("CODIGO_EMPRESA")->AsFloat();
}

// The company chosen in the workbench.
double TF_Gera_Nota_Saida::EmpresaEscolhida() const {
    db::Query* e = F_Faturamento ? F_Faturamento->Q_Empresa : nullptr;
    if (!e || !e->Active() || e->IsEmpty()) return EmpresaRomaneio();
    return e->FieldByName("CODIGO_EMPRESA")->AsFloat();
}

core::TDateTime TF_Gera_Nota_Saida::DataFaturamento() const {
    return F_Faturamento ? F_Faturamento->edtDataFaturamento->Date() : core::Date();
}

// ---- showing ----

void TF_Gera_Nota_Saida::FormShow(ui::Component*) {
    auto nfe = NovaQuery({"SELECT /*PRG#4492*/ UTILIZA_NFE, IDENTIFICACAO_AMBIENTE_NFE", "  FROM KORVA_FIS.EMPRESA",
                          " WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA"});
    nfe->ParamByName("CODIGO_EMPRESA")->SetValue(EmpresaAtual().ToValue());
    nfe->Open();
    utiliza_nfe = nfe->IsEmpty() ? 0 : int(nfe->FieldByName("UTILIZA_NFE")->AsInteger());
    tipo_ambiente = nfe->IsEmpty() ? 0 : int(nfe->FieldByName("IDENTIFICACAO_AMBIENTE_NFE")->AsInteger());

    if (F_Faturamento) DBText1->SetDataSource(F_Faturamento->DS_Romaneio);
    Q_Pedido->Close();
    Q_Pedido->ParamByName("SEQUENCIAL_ROMANEIO")->SetAsFloat(Romaneio());
    Q_Pedido->Open();
    b_executa->SetEnabled(!Q_Pedido->IsEmpty());

    // The client search offers the clients of the load list's representatives (key 0).
    LimpaClausulaIn(0);
    if (Distribuicao()) {
        CheckBox1->SetChecked(true);
        CheckBox1->SetEnabled(false);
        for (Q_Pedido->First(); !Q_Pedido->Eof(); Q_Pedido->Next())
            if (!Q_Pedido->FieldByName("CODIGO_REPRESENTANTE")->IsNull())
                InsereClausulaIn(0, Variant(Q_Pedido->FieldByName("CODIGO_REPRESENTANTE")->AsFloat()));
    }
    Q_Pedido->First();

    nota_saida = 0;
    peso_bruto = peso_liquido = 0;
    edtDataEmissao->SetDate(DataFaturamento());
    edtDataSaida->SetDate(DataFaturamento());
    for (ui::SpeedButton* b : {SpeedButton1, SpeedButton2, SpeedButton3}) b->SetEnabled(false);

    Edit2->SetText(Q_Pedido->IsEmpty() ? std::string() : Q_Pedido->FieldByName("CODIGO_CLIENTE")->AsString());
    Edit2Exit(Edit2);
    Edit3->SetText(Q_Pedido->IsEmpty() ? std::string()
                                       : Q_Pedido->FieldByName("SEQUENCIAL_CATEGORIA_PEDIDO")->AsString());
    Edit3Exit(Edit3);

    if (Edit2->CanFocus()) Edit2->SetFocus();
    AtivaQuery();
    Q_Peso_Romaneio->Close();
    Q_Peso_Romaneio->ParamByName("SEQUENCIAL_ROMANEIO")->SetAsFloat(Romaneio());
    Q_Peso_Romaneio->Open();
    lblPesoDistribuido->SetCaption("Peso Total Distribuído: " +
                                   core::FormatFloat(",0.00", Q_Peso_Romaneio->FieldByName("PESO")->AsFloat()));
}

void TF_Gera_Nota_Saida::AtivaQuery() {
    db::Value produto;
    if (Q_Item_Pedido->Active() && !Q_Item_Pedido->IsEmpty())
        produto = Q_Item_Pedido->FieldByName("SEQUENCIAL_PRODUTO")->Value();
    Q_Item_Pedido->Close();
    if (Distribuicao()) Q_Item_Pedido->SQL().Assign(Q_ItemPedidoDistribuir->SQL());
    Q_Item_Pedido->ParamByName("SEQUENCIAL_ROMANEIO")->SetAsFloat(Romaneio());
    Q_Item_Pedido->Open();
    if (!produto.IsNull()) Q_Item_Pedido->Locate("SEQUENCIAL_PRODUTO", produto);

    Q_Item_Saida->Close();
    Q_Item_Saida->ParamByName("SEQUENCIAL_NOTA_SAIDA")->SetAsFloat(nota_saida);
    Q_Item_Saida->Open();
    SpeedButton3->SetEnabled(!Q_Item_Saida->IsEmpty());
    AbreTotaisItens();
}

void TF_Gera_Nota_Saida::AbreTotaisItens() {
    Q_TotaisItens->Close();
    Q_TotaisItens->ParamByName("SEQUENCIAL_NOTA_SAIDA")->SetAsFloat(nota_saida);
    Q_TotaisItens->Open();
    lblTotalPecas->SetCaption("Total Peças: " +
                              core::FormatFloat("0", Q_TotaisItens->FieldByName("TOTAL_PECAS")->AsFloat()));
    lblTotalQuilos->SetCaption("Total Quilos: " +
                               core::FormatFloat(",0.00", Q_TotaisItens->FieldByName("PESO_TOTAL_GERAL")->AsFloat()));
    lblValorTotal->SetCaption("Valor Total: " +
                              core::FormatFloat(",0.00", Q_TotaisItens->FieldByName("VALOR_TOTAL_GERAL")->AsFloat()));
}

// ---- searches ----

void TF_Gera_Nota_Saida::b_clienteClick(ui::Component*) {
    if (!Distribuicao()) {
        LimpaClausulaIn(0);
        if (!Q_Pedido->IsEmpty() && !Q_Pedido->FieldByName("CODIGO_REPRESENTANTE")->IsNull())
            InsereClausulaIn(0, Variant(Q_Pedido->FieldByName("CODIGO_REPRESENTANTE")->AsFloat()));
    }
    Variant v = F_PesquisaGlobal2->Open(
        "SELECT DISTINCT E.CODIGO_ENTIDADE \"Código\", E.FANTASIA \"Fantasia\", E.NOME \"Razão Social\", "
        "E.CPF_CNPJ \"CNPJ\" "
        "FROM KORVA_VEN.CLIENTE C, KORVA_FIN.CLIENTE_REPRESENTANTE CR, KORVA_VEN.ENTIDADE E "
        "WHERE CR.CODIGO_CLIENTE = C.CODIGO_CLIENTE AND E.ID_ENTIDADE = C.ID_ENTIDADE "
        "AND CR.CODIGO_REPRESENTANTE IN (SELECT NUMERO FROM KORVA.CLAUSULA_IN WHERE CHAVE = 0) "
        "ORDER BY E.FANTASIA",
        1, 2, 1, pgWordSearch);
    if (v.IsNull() || v.IsEmpty()) return;
    Edit2->SetText(v.AsString());
    Edit2Exit(Edit2);
}

void TF_Gera_Nota_Saida::b_categoriaClick(ui::Component*) {
    Variant v = F_PesquisaGlobal2->Open(
        "SELECT descricao \"Descrição\", sequencial_categoria_pedido \"Código\" FROM KORVA_VEN.CATEGORIA_PEDIDO", 2, 1,
        1, pgWordSearch);
    if (v.IsNull() || v.IsEmpty()) return;
    Edit3->SetText(v.AsString());
    Edit3Exit(Edit3);
}

void TF_Gera_Nota_Saida::Edit2Exit(ui::Component*) {
    std::string codigo = core::Trim(Edit2->Text());
    if (codigo.empty() || codigo == "0") {
        Label4->SetCaption("");
        return;
    }
    double n = 0;
    if (!core::TryStrToFloat(codigo, n)) {
        Label4->SetCaption("");
        return;
    }
    Label4->SetCaption(Texto(BuscaValor("KORVA_VEN.ENTIDADE", "FANTASIA", "CODIGO_ENTIDADE", Variant(n))));
}

void TF_Gera_Nota_Saida::Edit3Exit(ui::Component*) {
    std::string codigo = core::Trim(Edit3->Text());
    double n = 0;
    if (codigo.empty() || !core::TryStrToFloat(codigo, n)) {
        Label7->SetCaption("");
        return;
    }
    Label7->SetCaption(
        Texto(BuscaValor("KORVA_VEN.CATEGORIA_PEDIDO", "DESCRICAO", "SEQUENCIAL_CATEGORIA_PEDIDO", Variant(n))));
}

// ---- the header ----

void TF_Gera_Nota_Saida::b_executaClick(ui::Component*) {
    double cliente = 0, categoria = 0;
    if (core::Trim(Edit2->Text()).empty() || core::Trim(Edit3->Text()).empty() ||
        !core::TryStrToFloat(core::Trim(Edit2->Text()), cliente) ||
        !core::TryStrToFloat(core::Trim(Edit3->Text()), categoria)) {
        ui::MessageDlg("É necessário digitar os parâmetros corretamente! ", ui::mtError, {ui::mbOK});
        if (Edit2->CanFocus()) Edit2->SetFocus();
        return;
    }

    // The client's latest blocking record decides.
    auto bloqueio =
        NovaQuery({"SELECT /*PRG #4486*/ H.TIPO FROM KORVA_FIN.HISTORICO_BLOQUEIO_CLIENTE H",
                   " WHERE H.CODIGO_CLIENTE = :CODIGO_CLIENTE", " ORDER BY H.DATA DESC, H.ID_HISTORICO_BLOQUEIO DESC"});
    bloqueio->ParamByName("CODIGO_CLIENTE")->SetAsFloat(cliente);
    bloqueio->Open();
    if (!bloqueio->IsEmpty() && bloqueio->FieldByName("TIPO")->AsString() == "B")
        Erro("Não é possível realizar esta operação com um Cliente Bloqueado!");

    Q_Parametros->Close();
    Q_Parametros->ParamByName("CODIGO_EMPRESA")->SetAsFloat(EmpresaEscolhida());
    Q_Parametros->Open();
    if (!Q_Parametros->IsEmpty() && Q_Parametros->FieldByName("consulta_sintegra_marchant")->AsInteger() == 1) {
        // The order number sits at characters 39 to 46 of the attachment's observation;
        // an observation without a number there is no consultation of this order.
        auto anexos = NovaQuery({"SELECT /*PRG #4486*/ trim(substr(A.OBSERVACAO, 39,8)) PEDIDO",
                                 "  FROM KORVA_FIN.ANEXO_CLIENTE A", " WHERE A.CODIGO_CLIENTE = :CODIGO_CLIENTE"});
        anexos->ParamByName("CODIGO_CLIENTE")->SetAsFloat(cliente);
        anexos->Open();
        const double pedido = Q_Pedido->IsEmpty() ? 0 : Q_Pedido->FieldByName("SEQUENCIAL_PEDIDO")->AsFloat();
        bool achou = false;
        for (; !anexos->Eof() && !achou; anexos->Next()) {
            double n = 0;
            achou = core::TryStrToFloat(anexos->FieldByName("PEDIDO")->AsString(), n) && n == pedido;
        }
        if (!achou) Erro("Cliente sem consulta no Sintegra para este Pedido!");
    }

    auto existe = NovaQuery({"SELECT /*PRG #4486*/ COUNT(*) N FROM KORVA_MAT.NOTA_SAIDA",
                             " WHERE CODIGO_CLIENTE = :CODIGO_CLIENTE", "   AND TRUNC(DATA_EMISSAO) = :DATA_EMISSAO"});
    existe->ParamByName("CODIGO_CLIENTE")->SetAsFloat(cliente);
    existe->ParamByName("DATA_EMISSAO")->SetAsDateTime(std::floor(edtDataEmissao->Date()));
    existe->Open();
    if (existe->FieldByName("N")->AsInteger() > 0 &&
        ui::MessageDlg("Já existe Nota para o cliente nesta data! Deseja continuar?", ui::mtConfirmation,
                       {ui::mbYes, ui::mbNo}) != ui::mrYes)
        core::Abort();

    const double empresa = EmpresaRomaneio();
    Label8->SetCaption("");
    auto provisorio =
        NovaQuery({"SELECT /*PRG #4486*/ nvl(MAX(nota_saida),0) + 200 nota_saida", "  FROM KORVA_MAT.NOTA_SAIDA",
                   " WHERE codigo_empresa = :CODIGO_EMPRESA", "   AND especie = 'NF'"});
    provisorio->ParamByName("CODIGO_EMPRESA")->SetAsFloat(empresa);
    provisorio->Open();
    double numero = provisorio->FieldByName("nota_saida")->AsFloat();
    Label8->SetCaption(core::FormatFloat("0", numero));

    std::string especie = "NF", serie;
    if (utiliza_nfe == 1 && tipo_ambiente == 1) {
        Q_CategoriaPedido->Close();
        Q_CategoriaPedido->ParamByName("SEQUENCIAL_CATEGORIA_PEDIDO")->SetAsFloat(categoria);
        Q_CategoriaPedido->Open();
        bool semValidade = !Q_CategoriaPedido->IsEmpty() &&
                           Q_CategoriaPedido->FieldByName("gera_doc_sem_validade_fiscal")->AsInteger() == 1;
        if (!semValidade) {
            Q_NumeroNFe->Close();
            Q_NumeroNFe->ParamByName("CODIGO_EMPRESA")->SetAsFloat(empresa);
            Q_NumeroNFe->Open();
            numero = Q_NumeroNFe->FieldByName("NUMERO_NOTA")->AsFloat();
            Label8->SetCaption(core::FormatFloat("0", numero));
            especie = Q_Parametros->IsEmpty() ? std::string() : Q_Parametros->FieldByName("especie")->AsString();
            serie = Q_Parametros->IsEmpty() ? std::string() : Q_Parametros->FieldByName("serie")->AsString();
        } else {
            especie = Q_CategoriaPedido->FieldByName("especie_categoria")->AsString();
            serie = Q_CategoriaPedido->FieldByName("serie_categoria")->AsString();
            auto q = NovaQuery({"SELECT /*PRG #4486*/ nvl(MAX(nota_saida),0) + 1 nota_saida",
                                "  FROM KORVA_MAT.NOTA_SAIDA", " WHERE codigo_empresa = :CODIGO_EMPRESA",
                                "   AND especie = :ESPECIE", "   AND serie = :SERIE"});
            q->ParamByName("CODIGO_EMPRESA")->SetAsFloat(empresa);
            q->ParamByName("ESPECIE")->SetAsString(especie);
            q->ParamByName("SERIE")->SetAsString(serie);
            q->Open();
            numero = q->FieldByName("nota_saida")->AsFloat();
            Label8->SetCaption(core::FormatFloat("0", numero));
        }
    } else {
        Variant controla = LeConfiguracao("controla_formulario");
        serie = (controla.IsNull() || controla.IsEmpty() || controla.AsFloat() == 0) ? "U" : "-";
    }

    nota_saida = ChaveLivre("korva_mat.sq_nota_saida", "KORVA_MAT.NOTA_SAIDA", "SEQUENCIAL_NOTA_SAIDA");
    db::Query* r = F_Faturamento->Q_Romaneio;
    db::Field* transportadora = r->FindField("SEQUENCIAL_TRANSPORTADORA");
    auto insere = NovaQuery(
        {"BEGIN", "  INSERT /*PRG #4486*/ INTO KORVA_MAT.NOTA_SAIDA",
         "    (SEQUENCIAL_NOTA_SAIDA, NOTA_SAIDA, ESPECIE, SERIE, CODIGO_EMPRESA, SEQUENCIAL_PEDIDO,",
         "     DATA_SAIDA, DATA_EMISSAO, TOTAL_PRODUTOS, VALOR_TOTAL, QUANTIDADE_VOLUMES, PESO_LIQUIDO,",
         "     PESO_BRUTO, FRETE, ESPECIE_VOLUMES, MARCA, SITUACAO, SEQUENCIAL_ROMANEIO,",
         "     SEQUENCIAL_TRANSPORTADORA, CODIGO_CLIENTE, TIPO_FRETE, SEQUENCIAL_CATEGORIA_PEDIDO)",
         "  VALUES (:SEQUENCIAL_NOTA_SAIDA, :NOTA_SAIDA, :ESPECIE, :SERIE, :CODIGO_EMPRESA, :SEQUENCIAL_PEDIDO,",
         "     TRUNC(:DATA_SAIDA), TRUNC(:DATA_EMISSAO), 0, 0, 0, 0,",
         "     0, 0, :ESPECIE_VOLUMES, :MARCA, 'G', :SEQUENCIAL_ROMANEIO,",
         "     :SEQUENCIAL_TRANSPORTADORA, :CODIGO_CLIENTE, 'C', :SEQUENCIAL_CATEGORIA_PEDIDO);", "  Commit;", "END;"});
    insere->ParamByName("SEQUENCIAL_NOTA_SAIDA")->SetAsFloat(nota_saida);
    insere->ParamByName("NOTA_SAIDA")->SetAsFloat(numero);
    insere->ParamByName("ESPECIE")->SetAsString(especie);
    insere->ParamByName("SERIE")->SetAsString(serie);
    insere->ParamByName("CODIGO_EMPRESA")->SetAsFloat(empresa);
    insere->ParamByName("SEQUENCIAL_PEDIDO")->SetValue(Q_Pedido->FieldByName("SEQUENCIAL_PEDIDO")->Value());
    insere->ParamByName("DATA_SAIDA")->SetAsDateTime(edtDataSaida->Date());
    insere->ParamByName("DATA_EMISSAO")->SetAsDateTime(edtDataEmissao->Date());
    const bool temItem = Q_Item_Pedido->Active() && !Q_Item_Pedido->IsEmpty();
    insere->ParamByName("ESPECIE_VOLUMES")
        ->SetValue(temItem ? Q_Item_Pedido->FieldByName("ESPECIE_VOLUMES")->Value() : db::Value());
    insere->ParamByName("MARCA")->SetValue(temItem ? Q_Item_Pedido->FieldByName("MARCA")->Value() : db::Value());
    insere->ParamByName("SEQUENCIAL_ROMANEIO")->SetAsFloat(Romaneio());
    insere->ParamByName("SEQUENCIAL_TRANSPORTADORA")->SetValue(transportadora ? transportadora->Value() : db::Value());
    insere->ParamByName("CODIGO_CLIENTE")->SetAsFloat(cliente);
    insere->ParamByName("SEQUENCIAL_CATEGORIA_PEDIDO")->SetAsFloat(categoria);
    insere->ExecSQL();

    peso_bruto = peso_liquido = 0;
    Q_Item_Pedido->First();
    SpeedButton1->SetEnabled(true);
    SpeedButton2->SetEnabled(true);
    b_executa->SetEnabled(false);
    SpeedButton1->Click();
}

// ---- items ----

void TF_Gera_Nota_Saida::SpeedButton1Click(ui::Component*) {
    Q_Item_Saida->Close();
    Q_Item_Saida->ParamByName("SEQUENCIAL_NOTA_SAIDA")->SetAsFloat(nota_saida);
    Q_Item_Saida->Open();
    ui::CreateForm<TF_Gera_Nota_Saida_Produto>(this, F_Gera_Nota_Saida_Produto);
    struct Depois {
        TF_Gera_Nota_Saida* f;
        ~Depois() {
            ui::FreeAndNil(F_Gera_Nota_Saida_Produto);
            try {
                f->Atualiza_Totais();
                f->Atualiza_Pesos();
                f->AtivaQuery();
            } catch (...) {}
        }
    } depois{this};
    F_Gera_Nota_Saida_Produto->NovoRegistro(Q_Item_Saida);
}

void TF_Gera_Nota_Saida::Q_Item_SaidaAfterInsert(db::DataSet*) {
    Q_Item_Saida->FieldByName("id_item_saida_produto")
        ->SetAsFloat(
            ChaveLivre("korva_ven.sq_item_saida_produto", "KORVA_VEN.ITEM_SAIDA_PRODUTO", "ID_ITEM_SAIDA_PRODUTO"));
    Q_Item_Saida->FieldByName("sequencial_nota_saida")->SetAsFloat(nota_saida);
    for (const char* c : {"valor_unitario", "quantidade", "desconto"}) Q_Item_Saida->FieldByName(c)->SetAsFloat(0);
}

// Sums the free boxes one lot query finds and remembers them for the marking.
void TF_Gera_Nota_Saida::SomaLotes(db::Query* texto, const std::vector<std::pair<const char*, db::Value>>& params,
                                   double& bruto, double& embalagem) {
    Q_Item_Pedido_Lote->Close();
    Q_Item_Pedido_Lote->SQL().Assign(texto->SQL());
    for (auto& [nome, valor] : params) Q_Item_Pedido_Lote->ParamByName(nome)->SetValue(valor);
    Q_Item_Pedido_Lote->Open();
    for (; !Q_Item_Pedido_Lote->Eof(); Q_Item_Pedido_Lote->Next()) {
        bruto = core::DecimalValue(bruto + Q_Item_Pedido_Lote->FieldByName("PESO")->AsFloat());
        embalagem = core::DecimalValue(embalagem + Q_Item_Pedido_Lote->FieldByName("PESO_EMBALAGEM")->AsFloat());
        lotesDoItem.push_back(Q_Item_Pedido_Lote->FieldByName("ID_ITEM_PEDIDO_LOTE")->Value());
    }
}

void TF_Gera_Nota_Saida::Q_Item_SaidaBeforePost(db::DataSet*) {
    TF_Gera_Nota_Saida_Produto* editor = F_Gera_Nota_Saida_Produto;
    db::Query* item = Q_Item_Saida;
    const double quantidade = item->FieldByName("quantidade")->AsFloat();
    item_saida_produto = item->FieldByName("id_item_saida_produto")->AsFloat();
    const db::Value produto = item->FieldByName("sequencial_produto")->Value();
    const db::Value romaneio(Romaneio());
    const db::Value pesos(quantidade);

    // The weight of the boxes: every component's, or the item's own, else its substitutes'.
    lotesDoItem.clear();
    double bruto = 0, embalagem = 0;
    Q_ExisteComposicao->Close();
    Q_ExisteComposicao->ParamByName("SEQUENCIAL_PRODUTO")->SetValue(produto);
    Q_ExisteComposicao->Open();
    if (!Q_ExisteComposicao->IsEmpty()) {
        for (; !Q_ExisteComposicao->Eof(); Q_ExisteComposicao->Next())
            SomaLotes(Q_Composicao,
                      {{"SEQUENCIAL_ROMANEIO", romaneio},
                       {"SEQUENCIAL_PRODUTO", Q_ExisteComposicao->FieldByName("SEQUENCIAL_PRODUTO_FILHO")->Value()},
                       {"QUANTIDADE_PESOS", pesos},
                       {"QUANTIDADE_COMPOSICAO", Q_ExisteComposicao->FieldByName("QUANTIDADE")->Value()}},
                      bruto, embalagem);
    } else {
        if (Distribuicao() || !editor || !editor->Q_Produto->Active() || editor->Q_Produto->IsEmpty())
            SomaLotes(Q_ItemLoteDistribuir,
                      {{"SEQUENCIAL_ROMANEIO", romaneio}, {"SEQUENCIAL_PRODUTO", produto}, {"QUANTIDADE_PESOS", pesos}},
                      bruto, embalagem);
        else
            SomaLotes(Q_BkpItemPedidoLote,
                      {{"SEQUENCIAL_ITEM_PEDIDO", editor->Q_Produto->FieldByName("sequencial_item_pedido")->Value()},
                       {"QUANTIDADE_PESOS", pesos}},
                      bruto, embalagem);
        if (bruto == 0) {
            lotesDoItem.clear();
            embalagem = 0;
            Q_ExisteSimilar->Close();
            Q_ExisteSimilar->ParamByName("SEQUENCIAL_PRODUTO")->SetValue(produto);
            Q_ExisteSimilar->Open();
            for (; !Q_ExisteSimilar->Eof(); Q_ExisteSimilar->Next())
                SomaLotes(Q_Composicao,
                          {{"SEQUENCIAL_ROMANEIO", romaneio},
                           {"SEQUENCIAL_PRODUTO", Q_ExisteSimilar->FieldByName("PRODUTO_SUBSTITUIDO")->Value()},
                           {"QUANTIDADE_PESOS", pesos},
                           {"QUANTIDADE_COMPOSICAO", db::Value(1)}},
                          bruto, embalagem);
        }
    }
    const double liquido = core::DecimalValue(bruto - embalagem);
    item->FieldByName("PESO")->SetAsFloat(liquido);
    if (editor) editor->Valor_Total();

    // The pieces may not pass what the load list holds for the product.
    if (editor && editor->Q_Produto->Active() && !editor->Q_Produto->IsEmpty()) {
        const double existente = editor->Q_Produto->FieldByName("QUANTIDADE")->AsFloat();
        const double emNotas = editor->QuantidadeEmNotas();
        if (core::DecimalValue(emNotas + quantidade) > existente) {
            ui::MessageDlg("Quantidade maior que a existente no pedido!  O Saldo Atual o este produto é " +
                               core::FormatFloat("0.###", core::DecimalValue(existente - emNotas)),
                           ui::mtInformation, {ui::mbOK});
            core::Abort();
        }
    }

    auto pauta = NovaQuery({"SELECT /*PRG #4486*/ IP.VALOR FROM KORVA_VEN.ITEM_PRECO IP, KORVA.CONFIG_KORVA C",
                            " WHERE IP.SEQUENCIAL_TABELA_PRECO = C.TABELA_PAUTA",
                            "   AND IP.SEQUENCIAL_PRODUTO = :SEQUENCIAL_PRODUTO", "   AND IP.VALOR > 0"});
    pauta->ParamByName("SEQUENCIAL_PRODUTO")->SetValue(produto);
    pauta->Open();
    if (!pauta->IsEmpty()) {
        if (item->FieldByName("valor_unitario_pauta")->IsNull() ||
            item->FieldByName("valor_unitario_pauta")->AsFloat() == 0)
            item->FieldByName("valor_unitario_pauta")->SetValue(pauta->FieldByName("VALOR")->Value());
    } else {
        item->FieldByName("valor_unitario_pauta")->SetAsFloat(0);
    }

    double categoria = 0, cliente = 0;
    core::TryStrToFloat(core::Trim(Edit3->Text()), categoria);
    core::TryStrToFloat(core::Trim(Edit2->Text()), cliente);
    Q_GrupoIcms->Close();
    Q_GrupoIcms->ParamByName("SEQUENCIAL_PRODUTO")->SetValue(produto);
    Q_GrupoIcms->ParamByName("SEQUENCIAL_CATEGORIA_PEDIDO")->SetAsFloat(categoria);
    Q_GrupoIcms->ParamByName("CODIGO_CLIENTE")->SetAsFloat(cliente);
    Q_GrupoIcms->Open();
    if (Q_GrupoIcms->IsEmpty()) Erro("Não existe Item Grupo ICMS cadastrado para o produto e categoria informada ! ");
    item->FieldByName("CODIGO_SITUACAO_TRIBUTARIA")
        ->SetValue(Q_GrupoIcms->FieldByName("CODIGO_SITUACAO_TRIBUTARIA")->Value());
    item->FieldByName("CODIGO_NATUREZA_OPERACAO")
        ->SetValue(Q_GrupoIcms->FieldByName("CODIGO_NATUREZA_OPERACAO")->Value());

    // Only a save that passed every check adds to the note's weights.
    peso_liquido = core::DecimalValue(peso_liquido + liquido);
    peso_bruto = core::DecimalValue(peso_bruto + bruto);
}

void TF_Gera_Nota_Saida::Q_Item_SaidaAfterPost(db::DataSet*) {
    if (!Q_Item_Pedido->Eof()) Q_Item_Pedido->Next();
    Q_Peso_Romaneio->Close();
    Q_Peso_Romaneio->Open();
}

void TF_Gera_Nota_Saida::Q_Item_SaidaAfterDelete(db::DataSet*) {
    auto libera = NovaQuery({" UPDATE KORVA_VEN.ITEM_PEDIDO_LOTE ", "    SET DISTRIBUIDO = 0, ",
                             "        ID_ITEM_SAIDA_PRODUTO = NULL ",
                             "  WHERE ID_ITEM_SAIDA_PRODUTO = :ID_ITEM_SAIDA_PRODUTO ", "    AND DISTRIBUIDO = 1 "});
    libera->ParamByName("ID_ITEM_SAIDA_PRODUTO")->SetAsFloat(item_saida);
    libera->ExecSQL();
}

void TF_Gera_Nota_Saida::SpeedButton2Click(ui::Component*) {
    if (!Q_Item_Saida->Active() || Q_Item_Saida->IsEmpty()) return;
    item_saida = Q_Item_Saida->FieldByName("id_item_saida_produto")->AsFloat();
    ui::CreateForm<TF_Gera_Nota_Saida_Produto>(this, F_Gera_Nota_Saida_Produto);
    struct Depois {
        TF_Gera_Nota_Saida* f;
        ~Depois() {
            ui::FreeAndNil(F_Gera_Nota_Saida_Produto);
            try {
                f->AtivaQuery();
            } catch (...) {}
        }
    } depois{this};
    F_Gera_Nota_Saida_Produto->ExcluiRegistro(Q_Item_Saida);
}

void TF_Gera_Nota_Saida::Atualiza_Totais() {
    if (nota_saida == 0) return;
    Q_Totais->Close();
    Q_Totais->ParamByName("SEQUENCIAL_NOTA_SAIDA")->SetAsFloat(nota_saida);
    Q_Totais->ParamByName("VALOR_FRETE")
        ->SetValue(Q_Pedido->IsEmpty() ? db::Value() : Q_Pedido->FieldByName("VALOR_FRETE")->Value());
    Q_Totais->Open();
    auto grava =
        NovaQuery({"UPDATE /*PRG #4486*/ KORVA_MAT.NOTA_SAIDA", "   SET valor_total = :VALOR_TOTAL,",
                   "       total_produtos = :TOTAL_PRODUTOS", " WHERE sequencial_nota_saida = :SEQUENCIAL_NOTA_SAIDA"});
    grava->ParamByName("VALOR_TOTAL")->SetValue(Q_Totais->FieldByName("TOTAL_NOTA")->Value());
    grava->ParamByName("TOTAL_PRODUTOS")->SetValue(Q_Totais->FieldByName("TOTAL_PRODUTOS")->Value());
    grava->ParamByName("SEQUENCIAL_NOTA_SAIDA")->SetAsFloat(nota_saida);
    grava->ExecSQL();
}

void TF_Gera_Nota_Saida::Atualiza_Pesos() {
    if (nota_saida == 0) return;
    auto grava =
        NovaQuery({"UPDATE /*PRG #4486*/ KORVA_MAT.NOTA_SAIDA", "   SET peso_liquido = :PESO_LIQUIDO,",
                   "       peso_bruto = :PESO_BRUTO", " WHERE sequencial_nota_saida = :SEQUENCIAL_NOTA_SAIDA"});
    grava->ParamByName("PESO_LIQUIDO")->SetAsFloat(peso_liquido);
    grava->ParamByName("PESO_BRUTO")->SetAsFloat(peso_bruto);
    grava->ParamByName("SEQUENCIAL_NOTA_SAIDA")->SetAsFloat(nota_saida);
    grava->ExecSQL();
}

namespace {
void Tributacao(double nota) {
    auto q = NovaQuery({"BEGIN", "  KORVA_VEN.PKG_NOTA_SAIDA.TRIBUTACAO(:SEQUENCIAL_NOTA_SAIDA);", "END;"});
    q->ParamByName("SEQUENCIAL_NOTA_SAIDA")->SetAsFloat(nota);
    q->ExecSQL();
}
}  // namespace

void TF_Gera_Nota_Saida::SpeedButton3Click(ui::Component*) {
    Tributacao(nota_saida);
    peso_liquido = peso_bruto = 0;
    edtDataEmissao->SetDate(DataFaturamento());
    edtDataSaida->SetDate(DataFaturamento());
    Label4->SetCaption("");
    Edit2->SetText("");
    Edit3->SetText(Q_Pedido->IsEmpty() ? std::string()
                                       : Q_Pedido->FieldByName("SEQUENCIAL_CATEGORIA_PEDIDO")->AsString());
    Edit3Exit(Edit3);
    Q_Item_Saida->Close();
    SpeedButton1->SetEnabled(false);
    SpeedButton2->SetEnabled(false);
    if (Edit2->CanFocus()) Edit2->SetFocus();
    b_executa->SetEnabled(!Q_Pedido->IsEmpty());
}

void TF_Gera_Nota_Saida::b_DetalheClick(ui::Component*) {
    if (F_Faturamento) F_Faturamento->distribuido = true;
    Tributacao(nota_saida);
    if (!F_Nota_Faturada) ui::CreateForm<TF_Nota_Faturada>(ui::Application, F_Nota_Faturada);
    F_Nota_Faturada->ShowModal();
    AtivaQuery();
}

// ---- closing ----

void TF_Gera_Nota_Saida::FormClose(ui::Component*, ui::TCloseAction& Action) {
    if (ui::MessageDlgCaption("Confirmação", "Deseja Sair?", ui::mtConfirmation, {ui::mbYes, ui::mbNo}, ui::mbNo) !=
        ui::mrYes) {
        Action = ui::TCloseAction::caNone;
        return;
    }
    Tributacao(nota_saida);

    auto vazias = NovaQuery({"SELECT /*PRG #4486*/ N.SEQUENCIAL_NOTA_SAIDA FROM KORVA_MAT.NOTA_SAIDA N",
                             " WHERE N.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO",
                             "   AND NOT EXISTS (SELECT 1 FROM KORVA_VEN.ITEM_SAIDA_PRODUTO I",
                             "                    WHERE I.SEQUENCIAL_NOTA_SAIDA = N.SEQUENCIAL_NOTA_SAIDA)",
                             "   AND NOT EXISTS (SELECT 1 FROM KORVA_MAT.ITEM_NOTA_SAIDA I",
                             "                    WHERE I.SEQUENCIAL_NOTA_SAIDA = N.SEQUENCIAL_NOTA_SAIDA)"});
    vazias->ParamByName("SEQUENCIAL_ROMANEIO")->SetAsFloat(Romaneio());
    vazias->Open();
    auto apaga = NovaQuery({" BEGIN ", "            DELETE KORVA_MAT.NOTA_SAIDA ",
                            "             WHERE SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA_SAIDA; ",
                            "            COMMIT; ", " END; "});
    for (; !vazias->Eof(); vazias->Next()) {
        apaga->ParamByName("SEQUENCIAL_NOTA_SAIDA")->SetValue(vazias->FieldByName("SEQUENCIAL_NOTA_SAIDA")->Value());
        apaga->ExecSQL();
    }

    auto contagem =
        NovaQuery({"SELECT /*PRG #4486*/ KORVA_VEN.QUANTIDADE_NOTAS_ROMANEIO(:SEQUENCIAL_ROMANEIO) NOTAS,",
                   "       KORVA_VEN.QUANTIDADE_PEDIDOS_ROMANEIO(:SEQUENCIAL_ROMANEIO) PEDIDOS", "  FROM DUAL"});
    contagem->ParamByName("SEQUENCIAL_ROMANEIO")->SetAsFloat(Romaneio());
    contagem->Open();
    const double notas = contagem->FieldByName("NOTAS")->AsFloat();
    const double pedidos = contagem->FieldByName("PEDIDOS")->AsFloat();
    if (notas == 0) {
        auto desfaz = NovaQuery(
            {"BEGIN", "  KORVA_VEN.PKG_NOTA_SAIDA.DESFAZER_FATURAMENTO(:SEQUENCIAL_ROMANEIO);", "  COMMIT; ", "END;"});
        desfaz->ParamByName("SEQUENCIAL_ROMANEIO")->SetAsFloat(Romaneio());
        desfaz->ExecSQL();
    } else if (notas < pedidos) {
        ui::MessageDlg("Quantidade de Notas inferior à Quantidade de Pedidos! ", ui::mtError, {ui::mbOK});
        Action = ui::TCloseAction::caNone;
    }
}

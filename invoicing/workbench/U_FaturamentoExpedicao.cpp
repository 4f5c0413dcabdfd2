// The expedition tab: one order at a time, its bulk-shipped items with what was sold
// beside what was expedited; each item row is written as soon as it is posted and
// concluding flags every item of the order as expedited.
#include <algorithm>
#include <memory>

#include "invoicing/workbench/U_Faturamento.h"
#include "orders/U_DigitacaoPedido.h"
#include "orders/U_DigitacaoPedidoDetalhe.h"
#include "platform/core/DateTime.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Format.h"
#include "platform/core/Text.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Make.h"
#include "shell/GlobalSessao.h"

using ui::Make;

namespace {

// Windows colour integers (0x00BBGGRR).
constexpr ui::TColor kLinhaImpar = 16053492;     // light grey of the odd rows
constexpr ui::TColor kExpedidoImpar = 11796479;  // yellow on the odd rows
constexpr ui::TColor kExpedidoPar = 14024703;    // yellow on the others

// Units of an item: the quantity for unit items, else the quantity over the net weight.
#define KORVA_UND_PEDIDO                                     \
    "CASE WHEN IP.TIPO_QUANTIDADE = 'U' THEN IP.QUANTIDADE " \
    "WHEN NVL(PR.PESO_LIQUIDO,0) = 0 THEN NULL ELSE IP.QUANTIDADE / PR.PESO_LIQUIDO END"
#define KORVA_PESO_PEDIDO \
    "CASE WHEN IP.TIPO_QUANTIDADE = 'U' THEN IP.QUANTIDADE * NVL(PR.PESO_LIQUIDO,0) ELSE IP.QUANTIDADE END"

}  // namespace

void TF_Faturamento::CriaConsultasExpedicao() {
    Q_Pedido = NovaQuery(
        this, "Q_Pedido",
        {"SELECT /*PRG# 4405*/ 0 SELECIONA, P.SEQUENCIAL_PEDIDO, P.NUMERO_PEDIDO, P.CODIGO_EMPRESA,",
         "       P.DATA_EMISSAO, P.DATA_ENTREGA, P.SEQUENCIAL_CATEGORIA_PEDIDO, C.DESCRICAO DESCRICAO_CATEGORIA,",
         "       P.CODIGO_CLIENTE,",
         "       SUBSTR(KORVA_FIN.PKG_CLIENTE.RETORNA_NOME_CLIENTE(P.CODIGO_CLIENTE, :CODIGO_EMPRESA),1,60) "
         "NOME_CLIENTE,",
         "       P.CODIGO_REPRESENTANTE, R.NOME RAZAO_SOCIAL_REPRESENTANTE, P.SITUACAO, P.SEQUENCIAL_ROMANEIO,",
         "       V.EXPEDIDO, V.QUANTIA_ITENS, V.COUNT_EXPEDIDO",
         "  FROM KORVA_VEN.PEDIDO P, KORVA_VEN.CATEGORIA_PEDIDO C, KORVA_FIN.REPRESENTANTE R,",
         "       KORVA_VEN.V_PEDIDO_EXPEDICAO V",
         " WHERE C.SEQUENCIAL_CATEGORIA_PEDIDO(+) = P.SEQUENCIAL_CATEGORIA_PEDIDO",
         "   AND R.CODIGO_REPRESENTANTE(+) = P.CODIGO_REPRESENTANTE",
         "   AND V.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO",
         "   AND (:CODIGO_EMPRESA = 0 OR P.CODIGO_EMPRESA = :CODIGO_EMPRESA)",
         "   AND P.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO"});
    Q_Pedido->SetCachedUpdates(true);
    DS_Pedido = NovaFonte(this, "DS_Pedido", Q_Pedido);
    DS_Pedido->SetAutoEdit(false);

    Q_Item_Pedido = NovaQuery(
        this, "Q_Item_Pedido",
        {"SELECT /*PRG#4407*/ IP.SEQUENCIAL_ITEM_PEDIDO, PR.CODIGO_PRODUTO, PR.DESCRICAO,",
         "       " KORVA_UND_PEDIDO " QUANTIDADE_UND_PEDIDO,", "       " KORVA_PESO_PEDIDO " QUANTIDADE_PESO_PEDIDO,",
         "       CASE WHEN NVL(IP.QUANTIDADE_EXPEDIDO,0) <> 0 THEN IP.QUANTIDADE_EXPEDIDO ELSE " KORVA_UND_PEDIDO
         " END QUANTIDADE_EXPEDIDO,",
         "       CASE WHEN NVL(IP.QUANTIDADE_PESO,0) <> 0 THEN IP.QUANTIDADE_PESO ELSE " KORVA_PESO_PEDIDO
         " END QUANTIDADE_PESO,",
         "       IP.QUANTIDADE_PESO_BRUTO,", "       (SELECT SUM(I2.QUANTIDADE_PESO) FROM KORVA_VEN.ITEM_PEDIDO I2",
         "         WHERE I2.SEQUENCIAL_PEDIDO = IP.SEQUENCIAL_PEDIDO) QUANTIDADE_QUILOS,",
         "       (SELECT SUM(I2.QUANTIDADE_PESO_BRUTO) FROM KORVA_VEN.ITEM_PEDIDO I2",
         "         WHERE I2.SEQUENCIAL_PEDIDO = IP.SEQUENCIAL_PEDIDO) QUANTIDADE_QUILOS_BRUTO,",
         "       IP.NUMERO_LOTE_PRODUTO, P.CODIGO_EMPRESA, P.SEQUENCIAL_PEDIDO, P.DATA_EMISSAO",
         "  FROM KORVA_VEN.ITEM_PEDIDO IP, KORVA_VEN.PEDIDO P, KORVA_MAT.PRODUTO PR",
         " WHERE P.SEQUENCIAL_PEDIDO = IP.SEQUENCIAL_PEDIDO", "   AND PR.SEQUENCIAL_PRODUTO(+) = IP.SEQUENCIAL_PRODUTO",
         "   AND IP.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO", "   AND IP.SITUACAO = 'A'",
         "   AND IP.MODO_EMBARQUE = 'B'", " ORDER BY IP.SEQUENCIAL_ITEM_PEDIDO"});
    Upd_Item_Pedido = NovaAtualizacao(this, "Upd_Item_Pedido", Q_Item_Pedido);
    for (const char* linha :
         {"UPDATE /*PRG#4407*/ KORVA_VEN.ITEM_PEDIDO", "   SET QUANTIDADE_EXPEDIDO = :QUANTIDADE_EXPEDIDO,",
          "       QUANTIDADE_PESO = :QUANTIDADE_PESO,", "       QUANTIDADE_FATURAR = :QUANTIDADE_EXPEDIDO,",
          "       QUANTIDADE_PESO_BRUTO = :QUANTIDADE_PESO_BRUTO,", "       EXPEDIDO = 0,",
          "       NUMERO_LOTE_PRODUTO = :NUMERO_LOTE_PRODUTO",
          " WHERE SEQUENCIAL_ITEM_PEDIDO = :OLD_SEQUENCIAL_ITEM_PEDIDO"})
        Upd_Item_Pedido->ModifySQL().Add(linha);
    DS_Item_Pedido = NovaFonte(this, "DS_Item_Pedido", Q_Item_Pedido);
}

void TF_Faturamento::CriaAbaExpedicao() {
    pnlPedidoExpedicao = Make<ui::Panel>(this, "pnlPedidoExpedicao", tbsExpedicao);
    pnlPedidoExpedicao->SetAlign(ui::TAlign::alTop);
    pnlPedidoExpedicao->SetHeight(104);
    pnlPedidoExpedicao->SetBevelOuter(ui::Panel::TBevelCut::bvNone);
    auto* p = pnlPedidoExpedicao;
    lblPedidoExpedicao = Make<ui::Label>(this, "lblPedidoExpedicao", p, "&Pedido", {8, 6, 60, 15});
    edtPedidoExpedicao = Make<ui::Edit>(this, "edtPedidoExpedicao", p, {8, 24, 120, 23});
    lblPedidoExpedicao->SetFocusControl(edtPedidoExpedicao);
    btnLocalizaPedidos = Make<ui::SpeedButton>(this, "btnLocalizaPedidos", p, "...", {130, 24, 24, 23});
    btnLocalizaPedidos->SetHint("Localizar Pedido");
    auto texto = [this, p](const char* nome, const char* campo, int left, int top, int width) {
        auto* t = Make<ui::DBText>(this, nome, p, {left, top, width, 15});
        t->SetDataSource(DS_Pedido);
        t->SetDataField(campo);
        return t;
    };
    lblDataExpedicao = Make<ui::Label>(this, "lblDataExpedicao", p, "Data", {170, 6, 80, 15});
    DBTDataEmissao = texto("DBTDataEmissao", "DATA_EMISSAO", 170, 28, 80);
    lblCategoriaExpedicao = Make<ui::Label>(this, "lblCategoriaExpedicao", p, "Categoria", {260, 6, 80, 15});
    DBTCategoria = texto("DBTCategoria", "SEQUENCIAL_CATEGORIA_PEDIDO", 260, 28, 40);
    DBTDescricaoCategoria = texto("DBTDescricaoCategoria", "DESCRICAO_CATEGORIA", 304, 28, 220);
    lblClienteExpedicao = Make<ui::Label>(this, "lblClienteExpedicao", p, "Cliente", {8, 56, 80, 15});
    DBTCliente = texto("DBTCliente", "CODIGO_CLIENTE", 8, 76, 60);
    DBTNomeCliente = texto("DBTNomeCliente", "NOME_CLIENTE", 72, 76, 380);
    lblRepresentanteExpedicao =
        Make<ui::Label>(this, "lblRepresentanteExpedicao", p, "Agente Vendas", {470, 56, 120, 15});
    DBTRepresentante = texto("DBTRepresentante", "CODIGO_REPRESENTANTE", 470, 76, 50);
    DBTRazaoSocialRepresentante = texto("DBTRazaoSocialRepresentante", "RAZAO_SOCIAL_REPRESENTANTE", 524, 76, 300);
    btnConcluirExpedicao = Make<ui::Button>(this, "btnConcluirExpedicao", p, "&Concluir Expedição", {540, 20, 150, 30});
    btnConcluirExpedicao->SetHint("Concluir Expedição do Pedido");
    btnEditarPedido = Make<ui::Button>(this, "btnEditarPedido", p, "&Editar Pedido", {696, 20, 130, 30});
    btnEditarPedido->SetHint("Realizar alterações no pedido selecionado");
    for (ui::Control* b :
         {static_cast<ui::Control*>(btnConcluirExpedicao), static_cast<ui::Control*>(btnEditarPedido)}) {
        b->SetShowHint(true);
        static_cast<ui::WinControl*>(b)->SetTabStop(false);
    }
    btnLocalizaPedidos->SetShowHint(true);

    viewPedidoExpedicao = Make<ui::GridBandedTableView>(this, "viewPedidoExpedicao", tbsExpedicao);
    grdPedidoExpedicao = viewPedidoExpedicao;
    auto* g = viewPedidoExpedicao;
    g->SetAlign(ui::TAlign::alClient);
    g->SetDataSource(DS_Item_Pedido);
    g->SetAllowInserting(false);
    g->SetAllowDeleting(false);
    g->SetShowGroupByBox(false);
    g->SetGoToNextCellOnEnter(true);
    g->SetFocusCellOnTab(true);
    g->SetContentOddColor(kLinhaImpar);
    g->AddBand("");
    g->AddBand("Vendido");
    g->AddBand("Expedido");
    auto col = [g](const char* field, const char* caption, int band, int width, bool editavel) {
        ui::GridColumn* c = g->AddColumn(field, caption);
        c->SetName(std::string("viewPedidoExpedicao") + field);
        c->SetBandIndex(band);
        c->SetWidth(width);
        c->SetReadOnly(!editavel);
        return c;
    };
    viewPedidoExpedicaoCODIGO_PRODUTO = col("CODIGO_PRODUTO", "Produto", 0, 80, false);
    viewPedidoExpedicaoDESCRICAO = col("DESCRICAO", "Descrição", 0, 320, false);
    viewPedidoExpedicaoQUANTIDADE_UND_PEDIDO = col("QUANTIDADE_UND_PEDIDO", "Quantidade", 1, 100, false);
    viewPedidoExpedicaoQUANTIDADE_PESO_PEDIDO = col("QUANTIDADE_PESO_PEDIDO", "Peso", 1, 100, false);
    viewPedidoExpedicaoQUANTIDADE_EXPEDIDO = col("QUANTIDADE_EXPEDIDO", "Quantidade", 2, 100, true);
    viewPedidoExpedicaoQUANTIDADE_PESO = col("QUANTIDADE_PESO", "Peso", 2, 100, true);
}

void TF_Faturamento::LigaEventosExpedicao() {
    btnLocalizaPedidos->OnClick = [this](ui::Component* s) { btnLocalizaPedidosClick(s); };
    edtPedidoExpedicao->OnKeyDown = [this](ui::Component* s, ui::Word& k, ui::ShiftState sh) {
        edtPedidoExpedicaoKeyDown(s, k, sh);
    };
    Q_Pedido->AfterScroll = [this](db::DataSet* d) { Q_PedidoAfterScroll(d); };
    Q_Item_Pedido->AfterOpen = [this](db::DataSet* d) { Q_Item_PedidoAfterOpen(d); };
    Q_Item_Pedido->BeforePost = [this](db::DataSet* d) { Q_Item_PedidoBeforePost(d); };
    Q_Item_Pedido->AfterPost = [this](db::DataSet* d) { Q_Item_PedidoAfterPost(d); };
    btnConcluirExpedicao->OnClick = [this](ui::Component* s) { btnConcluirExpedicaoClick(s); };
    btnEditarPedido->OnClick = [this](ui::Component* s) { btnEditarPedidoClick(s); };
    // A cell left with a new value posts its row, which writes the item at once.
    viewPedidoExpedicao->OnEditValueChanged = [this](ui::Component*, ui::GridColumn*) {
        if (Q_Item_Pedido->State() == db::DataSetState::Edit) Q_Item_Pedido->Post();
    };
    viewPedidoExpedicao->OnCustomDrawCell = [this](ui::Component* s, ui::GridColumn* c, ui::CellStyle& st) {
        viewPedidoExpedicaoCustomDrawCell(s, c, st);
    };
}

void TF_Faturamento::LimpaPedidoExpedicao() {
    Q_Pedido->Close();
    Q_Item_Pedido->Close();
}

void TF_Faturamento::FocaPedidoExpedicao() {
    if (edtPedidoExpedicao->CanFocus()) edtPedidoExpedicao->SetFocus();
}

void TF_Faturamento::edtPedidoExpedicaoKeyDown(ui::Component* Sender, ui::Word& Key, ui::ShiftState) {
    if (Key == ui::VK_RETURN) btnLocalizaPedidosClick(Sender);
}

void TF_Faturamento::btnLocalizaPedidosClick(ui::Component*) {
    auto recusa = [this](const char* texto) {
        ui::MessageDlg(texto, ui::mtWarning, {ui::mbOK});
        LimpaPedidoExpedicao();
        FocaPedidoExpedicao();
        core::Abort();
    };
    std::string numero = core::Trim(edtPedidoExpedicao->Text());
    if (numero.empty()) recusa("Informe o número do pedido!");
    Q_Pedido->Close();
    Q_Pedido->ParamByName("CODIGO_EMPRESA")->SetAsFloat(EmpresaEscolhida());
    Q_Pedido->ParamByName("SEQUENCIAL_PEDIDO")->SetAsFloat(core::StrToFloat(numero));
    Q_Pedido->Open();
    // Opening does not scroll; the items follow the order as the scroll would have them.
    Q_PedidoAfterScroll(Q_Pedido);
    if (Q_Pedido->IsEmpty()) recusa("Pedido não encontrado!");
    const std::string situacao = Q_Pedido->FieldByName("SITUACAO")->AsString();
    if (Q_Pedido->FieldByName("EXPEDIDO")->AsInteger() == 1) {
        if (situacao == "F") recusa("Pedido já faturado. Nenhuma alteração será permitida.");
        if (situacao != "A") recusa("Pedido deve estar com situação \"Aprovado\".");
        if (Q_Pedido->FieldByName("QUANTIA_ITENS")->AsInteger() ==
                Q_Pedido->FieldByName("COUNT_EXPEDIDO")->AsInteger() &&
            ui::MessageDlg("Pedido já foi expedido. Deseja alterar os dados de expedição?", ui::mtConfirmation,
                           {ui::mbYes, ui::mbNo}) != ui::mrYes) {
            LimpaPedidoExpedicao();
            FocaPedidoExpedicao();
            core::Abort();
        }
    } else if (situacao != "A") {
        recusa("Pedido deve estar com situação \"Aprovado\".");
    }
    if (grdPedidoExpedicao->CanFocus()) grdPedidoExpedicao->SetFocus();
    grdPedidoExpedicao->SetSelectedIndex(viewPedidoExpedicaoQUANTIDADE_EXPEDIDO->Index());
}

void TF_Faturamento::Q_PedidoAfterScroll(db::DataSet* DataSet) {
    Q_Item_Pedido->Close();
    if (!DataSet->Active() || DataSet->IsEmpty()) return;
    Q_Item_Pedido->ParamByName("SEQUENCIAL_PEDIDO")->SetAsFloat(DataSet->FieldByName("SEQUENCIAL_PEDIDO")->AsFloat());
    Q_Item_Pedido->Open();
}

void TF_Faturamento::Q_Item_PedidoAfterOpen(db::DataSet* DataSet) {
    for (const char* c : {"QUANTIDADE_UND_PEDIDO", "QUANTIDADE_EXPEDIDO"})
        DataSet->FieldByName(c)->SetDisplayFormat(",0.00");
    for (const char* c : {"QUANTIDADE_PESO_PEDIDO", "QUANTIDADE_PESO", "QUANTIDADE_PESO_BRUTO", "QUANTIDADE_QUILOS",
                          "QUANTIDADE_QUILOS_BRUTO"})
        DataSet->FieldByName(c)->SetDisplayFormat(",0.000");
}

void TF_Faturamento::Q_Item_PedidoBeforePost(db::DataSet* DataSet) {
    auto recusa = [this](const char* texto, ui::GridColumn* coluna) {
        ui::MessageDlg(texto, ui::mtWarning, {ui::mbOK});
        if (grdPedidoExpedicao->CanFocus()) grdPedidoExpedicao->SetFocus();
        grdPedidoExpedicao->SetSelectedIndex(coluna->Index());
        core::Abort();
    };
    db::Field* quantidade = DataSet->FieldByName("QUANTIDADE_EXPEDIDO");
    if (quantidade->IsNull() || quantidade->AsFloat() < 0)
        recusa("A \"quantidade\" não pode ser menor que zero!", viewPedidoExpedicaoQUANTIDADE_EXPEDIDO);
    db::Field* peso = DataSet->FieldByName("QUANTIDADE_PESO");
    if (!peso->IsNull() && peso->AsFloat() < 0)
        recusa("O \"peso\" não pode ser menor zero!", viewPedidoExpedicaoQUANTIDADE_PESO);
}

void TF_Faturamento::Q_Item_PedidoAfterPost(db::DataSet* DataSet) {
    DataSet->ApplyUpdates();
    DataSet->CommitUpdates();
}

void TF_Faturamento::btnConcluirExpedicaoClick(ui::Component*) {
    // F5 with no order on the tab has nothing to conclude.
    if (!Q_Pedido->Active() || Q_Pedido->IsEmpty()) return;
    if (ui::MessageDlg("Deseja concluir a expedição do pedido?", ui::mtConfirmation, {ui::mbYes, ui::mbNo}) !=
        ui::mrYes)
        return;
    auto q = NovaQuery(
        {" UPDATE KORVA_VEN.ITEM_PEDIDO SET EXPEDIDO = 1 ", "  WHERE SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO   "});
    db::Database* banco = q->Database();
    try {
        q->ParamByName("SEQUENCIAL_PEDIDO")->SetAsFloat(Q_Pedido->FieldByName("SEQUENCIAL_PEDIDO")->AsFloat());
        q->ExecSQL();
        if (banco->InTransaction()) banco->Commit();
    } catch (...) {
        if (banco->InTransaction()) banco->Rollback();
        throw;
    }
    if (FparametroControleDataFaturamento == 1) {
        AtualizaSituacaoDataFaturamento();
        AtualizaPainel();
    }
    LimpaPedidoExpedicao();
    edtPedidoExpedicao->SetText("");
    FocaPedidoExpedicao();
}

void TF_Faturamento::btnEditarPedidoClick(ui::Component* Sender) {
    if (!Q_Pedido->Active() || Q_Pedido->IsEmpty()) return;
    // The item row carries the order's company, key and date; an order without bulk
    // items has none, and the order's own row says the same.
    db::DataSet* origemDados =
        Q_Item_Pedido->Active() && !Q_Item_Pedido->IsEmpty() ? static_cast<db::DataSet*>(Q_Item_Pedido) : Q_Pedido;
    {
        std::unique_ptr<TF_DigitacaoPedido> lista(new TF_DigitacaoPedido(this));
        lista->origem = "CA";
        db::Query* main = lista->MainTable;
        main->Close();
        SubstituiNoSQL(main, "/*FILTRO_DATA*/", " AND PEDIDO.DATA_EMISSAO = :DATA ");
        SubstituiNoSQL(main, "/*FILTRO_PEDIDO*/", " AND PEDIDO.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO ");
        for (const char* p : {"SOMENTE_AGUARDANDO_LIBERACAO", "REGIAO_VENDA", "CODIGO_EQUIPE_VENDA", "CONSULTA"})
            main->ParamByName(p)->SetAsInteger(0);
        main->ParamByName("CODIGO_EMPRESA")->SetAsFloat(origemDados->FieldByName("CODIGO_EMPRESA")->AsFloat());
        main->ParamByName("SEQUENCIAL_PEDIDO")->SetAsFloat(origemDados->FieldByName("SEQUENCIAL_PEDIDO")->AsFloat());
        core::TDateTime dia = core::DateOf(origemDados->FieldByName("DATA_EMISSAO")->AsDateTime());
        main->ParamByName("DATA")->SetAsDateTime(dia);
        main->ParamByName("DATA_FINAL")->SetAsDateTime(dia);
        main->Open();
        std::unique_ptr<TF_DigitacaoPedidoDetalhe> detalhe(new TF_DigitacaoPedidoDetalhe(this));
        detalhe->MainTable = main;
        detalhe->FEdicaoDoRomaneio = true;
        detalhe->ShowModal();
        detalhe.reset();  // the detail goes before the list whose query it shows
    }
    btnLocalizaPedidosClick(Sender);
    if (grdPedidoExpedicao->CanFocus()) grdPedidoExpedicao->SetFocus();
    grdPedidoExpedicao->SetSelectedIndex(viewPedidoExpedicaoQUANTIDADE_EXPEDIDO->Index());
}

void TF_Faturamento::viewPedidoExpedicaoCustomDrawCell(ui::Component*, ui::GridColumn* Column, ui::CellStyle& Style) {
    Style.fontColor = ui::clWindowText;
    if (Column != viewPedidoExpedicaoQUANTIDADE_EXPEDIDO && Column != viewPedidoExpedicaoQUANTIDADE_PESO) return;
    // The odd rows (the first, third...) carry the grey background.
    const std::vector<db::Bookmark> linhas = grdPedidoExpedicao->DisplayRows();
    auto it = std::find(linhas.begin(), linhas.end(), Q_Item_Pedido->GetBookmark());
    const bool impar = it != linhas.end() && (it - linhas.begin()) % 2 == 0;
    Style.color = impar ? kExpedidoImpar : kExpedidoPar;
}

#include "invoicing/warehouse/U_FaturamentoRemessaFormacaoLote.h"

#include <memory>

#include "platform/core/Decimal.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Text.h"
#include "platform/db/Database.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Make.h"
#include "shell/GlobalSessao.h"
#include "shell/dialogs/C_PesquisaGlobal5.h"
#include "shell/forms/FormFrame.h"

using ui::Make;

TF_FaturamentoRemessaFormacaoLote* F_FaturamentoRemessaFormacaoLote = nullptr;

namespace {

// What other order items of live orders (not cancelled, no return bulletin) exported from
// the same outgoing note and material.
const char* const kExportadoOutros =
    "NVL((SELECT SUM(E.QUANTIDADE_EXPORTADA) FROM KORVA_VEN.ITEM_PEDIDO_EXPORTACAO E, KORVA_VEN.ITEM_PEDIDO IE, "
    "KORVA_VEN.PEDIDO PE WHERE E.SEQUENCIAL_NOTA_SAIDA = NS.SEQUENCIAL_NOTA_SAIDA "
    "AND E.CODIGO_MATERIAL = PR.CODIGO_MATERIAL AND E.SEQUENCIAL_ITEM_PEDIDO <> IP.SEQUENCIAL_ITEM_PEDIDO "
    "AND IE.SEQUENCIAL_ITEM_PEDIDO = E.SEQUENCIAL_ITEM_PEDIDO AND PE.SEQUENCIAL_PEDIDO = IE.SEQUENCIAL_PEDIDO "
    "AND NVL(PE.SITUACAO,' ') <> 'C' AND NOT EXISTS (SELECT 1 FROM KORVA_VEN.BOLETIM_OCORRENCIA_DEV B "
    "WHERE B.SEQUENCIAL_PEDIDO = PE.SEQUENCIAL_PEDIDO)),0)";

// Everything exported from the outgoing note, by any order and material.
const char* const kExportadoNota =
    "NVL((SELECT SUM(E.QUANTIDADE_EXPORTADA) FROM KORVA_VEN.ITEM_PEDIDO_EXPORTACAO E "
    "WHERE E.SEQUENCIAL_NOTA_SAIDA = NS.SEQUENCIAL_NOTA_SAIDA),0)";

}  // namespace

TF_FaturamentoRemessaFormacaoLote::TF_FaturamentoRemessaFormacaoLote(ui::Component* AOwner) : TF_Single_Form5(AOwner) {
    SetName("F_FaturamentoRemessaFormacaoLote");
    SetCaption("Remessa Formação Lote");
    SetBounds(0, 0, 760, 460);
    SetPosition(ui::TPosition::poScreenCenter);
    B_Confirmar = forms::ToolBarButton(this, "B_Confirmar", ToolBar1, "&Ok", "Confirmar Remessa Formação Lote", 70);
    B_Sair->SetCaption("&Cancelar");

    lblRomaneio = Make<ui::Label>(this, "lblRomaneio", this, "Romaneio", {12, 40, 90, 15});
    txtRomaneio = Make<ui::Label>(this, "txtRomaneio", this, "", {110, 40, 120, 15});
    Make<ui::Label>(this, "lblPedido", this, "Pedido", {12, 68, 90, 15});
    edtPedido = Make<TNumEdit>(this, "edtPedido", this, {110, 64, 100, 23});
    btnPedido = Make<ui::SpeedButton>(this, "btnPedido", this, "...", {212, 64, 23, 23});
    txtPedido = Make<ui::Label>(this, "txtPedido", this, "", {242, 68, 300, 15});
    Make<ui::Label>(this, "lblNFeLote", this, "NFe Lote", {12, 96, 90, 15});
    edtNFeLote = Make<TNumEdit>(this, "edtNFeLote", this, {110, 92, 100, 23});
    for (TNumEdit* e : {edtPedido, edtNFeLote}) e->SetDecimals(0);
    btnNFeLote = Make<ui::SpeedButton>(this, "btnNFeLote", this, "...", {212, 92, 23, 23});
    txtNFeLote = Make<ui::Label>(this, "txtNFeLote", this, "", {242, 96, 300, 15});
    Make<ui::Label>(this, "lblNumeroRE", this, "Número RE", {12, 124, 90, 15});
    edtNumeroRE = Make<ui::Edit>(this, "edtNumeroRE", this, {110, 120, 200, 23});

    Q_Itens = NovaQuery(this, "Q_Itens");
    Q_Itens->SetCachedUpdates(true);
    DS_Itens = NovaFonte(this, "DS_Itens", Q_Itens);
    grdItens = Make<ui::GridTableView>(this, "grdItens", this, {12, 156, 736, 290});
    grdItens->SetShowGroupByBox(false);
    grdItens->SetDataSource(DS_Itens);
    struct {
        const char *campo, *titulo;
        int largura;
        bool editavel;
    } colunas[] = {{"CODIGO_PRODUTO", "Produto", 80, false},
                   {"DESCRICAO", "Descrição", 280, false},
                   {"SALDO_REMESSA", "Qtde Lote", 100, false},
                   {"QTDE_EXPORTADA", "Qtde Exportada", 110, true},
                   {"NUMERO_RE", "Número RE", 150, true}};
    for (auto& c : colunas) {
        ui::GridColumn* col = grdItens->AddColumn(c.campo, std::string(c.titulo));
        col->SetWidth(c.largura);
        col->SetReadOnly(!c.editavel);
    }
    pnlAguarde = Make<ui::Panel>(this, "pnlAguarde", this, {180, 200, 400, 60});
    pnlAguarde->SetCaption("Por favor aguarde... Localizando os dados da NFe Lote Informada");
    pnlAguarde->SetVisible(false);

    OnShow = [this](ui::Component* s) { FormShow(s); };
    edtPedido->OnExit = [this](ui::Component* s) { edtPedidoExit(s); };
    btnPedido->OnClick = [this](ui::Component* s) { btnPedidoClick(s); };
    btnNFeLote->OnClick = [this](ui::Component* s) { btnNFeLoteClick(s); };
    edtPedido->OnKeyDown = [this](ui::Component* s, ui::Word& k, ui::ShiftState sh) { edtPedidoKeyDown(s, k, sh); };
    edtNFeLote->OnKeyDown = [this](ui::Component* s, ui::Word& k, ui::ShiftState sh) { edtNFeLoteKeyDown(s, k, sh); };
    edtNFeLote->OnEnter = [this](ui::Component* s) { edtNFeLoteEnter(s); };
    edtNFeLote->OnExit = [this](ui::Component* s) { edtNFeLoteExit(s); };
    edtNumeroRE->OnExit = [this](ui::Component* s) { edtNumeroREExit(s); };
    Q_Itens->BeforePost = [this](db::DataSet* d) { Q_ItensBeforePost(d); };
    B_Confirmar->OnClick = [this](ui::Component* s) { B_ConfirmarClick(s); };
}

void TF_FaturamentoRemessaFormacaoLote::FormShow(ui::Component*) {
    txtRomaneio->SetCaption(core::DecimalText(FSequencialRomaneio));
    FIDNotaFiscal = FIDNotaFiscalOld = FNumeroNFe = FNumeroNFeOld = FSequencialPedido = FSequencialPedidoOLD = 0;
    edtPedido->SetValue(0);
    edtNFeLote->SetValue(0);
    edtNumeroRE->SetText("");
    edtNumeroRE->SetEnabled(false);
    txtPedido->SetCaption("");
    txtNFeLote->SetCaption("");
    Q_Itens->Close();
    auto pedidos = NovaQuery({"SELECT /*PRG#4407*/ MIN(SEQUENCIAL_PEDIDO) PEDIDO, COUNT(*) N FROM KORVA_VEN.PEDIDO",
                              " WHERE SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO"});
    pedidos->ParamByName("SEQUENCIAL_ROMANEIO")->SetAsFloat(FSequencialRomaneio);
    pedidos->Open();
    if (pedidos->FieldByName("N")->AsInteger() == 1) {
        edtPedido->SetValue(pedidos->FieldByName("PEDIDO")->AsFloat());
        edtPedidoExit(edtPedido);
    }
}

// The load list's lot-formation orders.
void TF_FaturamentoRemessaFormacaoLote::btnPedidoClick(ui::Component*) {
    const Variant escolha = PesquisaComCodigos(
        "SELECT /*PRG#4407*/ P.SEQUENCIAL_PEDIDO \"Pedido\", C.NOME_FANTASIA \"Nome Fantasia\" "
        "FROM KORVA_VEN.PEDIDO P, KORVA_VEN.CLIENTE C, KORVA_VEN.CATEGORIA_PEDIDO CP "
        "WHERE C.CODIGO_CLIENTE = P.CODIGO_CLIENTE AND CP.SEQUENCIAL_CATEGORIA_PEDIDO = P.SEQUENCIAL_CATEGORIA_PEDIDO "
        "AND CP.VENDA_EXPORTACAO_LOTE = 1 AND P.SEQUENCIAL_ROMANEIO = :romaneio_lote ORDER BY P.SEQUENCIAL_PEDIDO",
        {{"romaneio_lote", Variant(FSequencialRomaneio)}}, 1, 2, 3);
    if (escolha.IsNull()) return;
    edtPedido->SetValue(escolha.AsFloat());
    edtPedidoExit(edtPedido);
}

// The lot NF-es that still have some of the order's materials to export.
void TF_FaturamentoRemessaFormacaoLote::btnNFeLoteClick(ui::Component*) {
    if (edtPedido->Value() <= 0) {
        ui::MessageDlg("Atenção! É necessário informa o Pedido. Por favor verifique! ", ui::mtError, {ui::mbOK});
        if (edtPedido->CanFocus()) edtPedido->SetFocus();
        core::Abort();
    }
    const Variant escolha = PesquisaComCodigos(
        "SELECT /*PRG#4407*/ NF.ID_NOTA_FISCAL \"Chave\", NS.DATA_SAIDA \"Data Emissão\", 'NFE' \"Espécie\", "
        "NS.SERIE \"Série\", NS.NOTA_SAIDA \"Documento\", C.NOME_FANTASIA \"Cliente\", "
        "SUM(INF.QUANTIDADE) \"Qtde Enviada\", INF.UNIDADE_MEDIDA \"Unidade Medida\" "
        "FROM KORVA_NFE.NOTA_FISCAL NF, KORVA_NFE.ITEM_NOTA INF, KORVA_MAT.NOTA_SAIDA NS, "
        "KORVA_MAT.NATUREZA_OPERACAO NO, KORVA_VEN.CLIENTE C "
        "WHERE INF.ID_NOTA_FISCAL = NF.ID_NOTA_FISCAL AND NF.SITUACAO = 'A' "
        "AND NO.CODIGO_NATUREZA_OPERACAO = TRUNC(INF.CFOP) AND NO.REMESSA_FORMACAO_LOTE = 1 "
        "AND NS.ID_NOTA_FISCAL = NF.ID_NOTA_FISCAL AND C.CODIGO_CLIENTE(+) = NS.CODIGO_CLIENTE "
        "AND INF.CODIGO_MATERIAL IN (SELECT PR.CODIGO_MATERIAL FROM KORVA_VEN.ITEM_PEDIDO IP, KORVA_MAT.PRODUTO PR "
        "WHERE PR.SEQUENCIAL_PRODUTO = IP.SEQUENCIAL_PRODUTO AND IP.SEQUENCIAL_PEDIDO = :pedido_lote"
        ") GROUP BY NF.ID_NOTA_FISCAL, NS.DATA_SAIDA, NS.SERIE, NS.NOTA_SAIDA, C.NOME_FANTASIA, "
        "INF.UNIDADE_MEDIDA ORDER BY NS.DATA_SAIDA DESC",
        {{"pedido_lote", Variant(edtPedido->Value())}}, 1, 2, 3);
    if (escolha.IsNull()) return;
    EscolheNFeLote(escolha.AsFloat());
}

void TF_FaturamentoRemessaFormacaoLote::edtPedidoKeyDown(ui::Component* Sender, ui::Word& Key, ui::ShiftState) {
    if (Key == ui::VK_F3) btnPedidoClick(Sender);
}
void TF_FaturamentoRemessaFormacaoLote::edtNFeLoteKeyDown(ui::Component* Sender, ui::Word& Key, ui::ShiftState) {
    if (Key == ui::VK_F3) btnNFeLoteClick(Sender);
}

// Another order clears the NF-e lot and its items.
void TF_FaturamentoRemessaFormacaoLote::edtPedidoExit(ui::Component*) {
    FSequencialPedido = edtPedido->Value();
    auto limpaNFe = [this] {
        FSequencialPedidoOLD = 0;
        edtNFeLote->SetValue(0);
        edtNFeLoteExit(edtNFeLote);
    };
    if (FSequencialPedido <= 0) {
        txtPedido->SetCaption("");
        limpaNFe();
        return;
    }
    auto q = NovaQuery({"SELECT /*PRG#4407*/ C.NOME_FANTASIA FROM KORVA_VEN.PEDIDO P, KORVA_VEN.CLIENTE C,",
                        "       KORVA_VEN.CATEGORIA_PEDIDO CP", " WHERE C.CODIGO_CLIENTE = P.CODIGO_CLIENTE",
                        "   AND CP.SEQUENCIAL_CATEGORIA_PEDIDO = P.SEQUENCIAL_CATEGORIA_PEDIDO",
                        "   AND CP.VENDA_EXPORTACAO_LOTE = 1", "   AND P.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO",
                        "   AND P.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO"});
    q->ParamByName("SEQUENCIAL_ROMANEIO")->SetAsFloat(FSequencialRomaneio);
    q->ParamByName("SEQUENCIAL_PEDIDO")->SetAsFloat(FSequencialPedido);
    q->Open();
    if (q->Eof()) {
        txtPedido->SetCaption("");
        ui::MessageDlg("Atenção! Pedido não localizado. Por favor verifique! ", ui::mtError, {ui::mbOK});
        limpaNFe();
        core::Abort();
    }
    txtPedido->SetCaption(q->FieldByName("NOME_FANTASIA")->AsString());
    if (FSequencialPedido != FSequencialPedidoOLD) {
        edtNFeLote->SetValue(0);
        edtNFeLoteExit(edtNFeLote);
    }
    FSequencialPedidoOLD = FSequencialPedido;
}

void TF_FaturamentoRemessaFormacaoLote::edtNFeLoteEnter(ui::Component*) { FNumeroNFeOld = edtNFeLote->Value(); }

void TF_FaturamentoRemessaFormacaoLote::EscolheNFeLote(double idNotaFiscal) {
    FIDNotaFiscalOld = 0;
    FNumeroNFe = FNumeroNFeOld = 0;
    FIDNotaFiscal = idNotaFiscal;
    edtNFeLoteExit(edtNFeLote);
}

void TF_FaturamentoRemessaFormacaoLote::edtNFeLoteExit(ui::Component*) {
    FNumeroNFe = edtNFeLote->Value();
    const bool chaveMudou = FIDNotaFiscal != FIDNotaFiscalOld;
    if (!chaveMudou && FNumeroNFe == FNumeroNFeOld) return;
    if (FIDNotaFiscal <= 0 && FNumeroNFe <= 0) {
        edtNFeLote->SetValue(0);
        txtNFeLote->SetCaption("");
        Q_Itens->Close();
        edtNumeroRE->SetEnabled(false);
        return;
    }
    pnlAguarde->SetVisible(true);
    struct Esconde {
        ui::Panel* p;
        ~Esconde() { p->SetVisible(false); }
    } esconde{pnlAguarde};
    AbreItens(chaveMudou);
    if (Q_Itens->IsEmpty()) {
        ui::MessageDlg("Atenção! NFe Lote não localizada ou não possuem Qtde a Serem Exportada. Por favor verifique! ",
                       ui::mtError, {ui::mbOK});
        core::Abort();
    }
    txtNFeLote->SetCaption(Q_Itens->FieldByName("NOME_DEST")->AsString());
    FIDNotaFiscal = FIDNotaFiscalOld = Q_Itens->FieldByName("ID_NOTA_FISCAL")->AsFloat();
    FNumeroNFe = FNumeroNFeOld = FIDNotaFiscal;
    edtNFeLote->SetValue(FIDNotaFiscal);
}

// The order's items whose material is on the lot NF-e, with the lot's balance. By key the
// balance leaves out what other items of live orders exported; by document number it
// leaves out everything exported from the note.
void TF_FaturamentoRemessaFormacaoLote::AbreItens(bool porChave) {
    const std::string saldo = porChave ? std::string("INF.QUANTIDADE - ") + kExportadoOutros
                                       : std::string("INF.QUANTIDADE - ") + kExportadoNota;
    const std::string exportado = porChave ? "INF.QUANTIDADE - " + std::string(kExportadoOutros) : "IP.QUANTIDADE";
    Q_Itens->Close();
    Q_Itens->SQL().Clear();
    for (const std::string& linha :
         {std::string("SELECT /*PRG#4407*/ IP.SEQUENCIAL_ITEM_PEDIDO, PR.CODIGO_PRODUTO, PR.DESCRICAO,"),
          std::string(
              "       PR.CODIGO_MATERIAL, NS.SEQUENCIAL_NOTA_SAIDA, NF.ID_NOTA_FISCAL, C.NOME_FANTASIA NOME_DEST,"),
          "       " + saldo + " SALDO_REMESSA,", "       " + exportado + " QTDE_EXPORTADA,",
          std::string("       NVL(:NUMERO_RE, RPAD(' ', 30)) NUMERO_RE"),
          std::string("  FROM KORVA_VEN.ITEM_PEDIDO IP, KORVA_MAT.PRODUTO PR, KORVA_NFE.NOTA_FISCAL NF,"),
          std::string("       KORVA_NFE.ITEM_NOTA INF, KORVA_MAT.NOTA_SAIDA NS, KORVA_MAT.NATUREZA_OPERACAO NO,"),
          std::string("       KORVA_VEN.CLIENTE C"),
          std::string(" WHERE PR.SEQUENCIAL_PRODUTO = IP.SEQUENCIAL_PRODUTO"),
          std::string("   AND IP.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO"),
          std::string("   AND INF.ID_NOTA_FISCAL = NF.ID_NOTA_FISCAL"),
          std::string("   AND INF.CODIGO_MATERIAL = PR.CODIGO_MATERIAL"), std::string("   AND NF.SITUACAO = 'A'"),
          std::string("   AND NO.CODIGO_NATUREZA_OPERACAO = TRUNC(INF.CFOP)"),
          std::string("   AND NO.REMESSA_FORMACAO_LOTE = 1"),
          std::string("   AND NS.ID_NOTA_FISCAL = NF.ID_NOTA_FISCAL"),
          std::string("   AND C.CODIGO_CLIENTE(+) = NS.CODIGO_CLIENTE"),
          std::string(porChave ? "   AND NF.ID_NOTA_FISCAL = :NOTA" : "   AND NS.NOTA_SAIDA = :NOTA"),
          std::string(" ORDER BY PR.CODIGO_PRODUTO, IP.SEQUENCIAL_ITEM_PEDIDO")})
        Q_Itens->SQL().Add(linha);
    Q_Itens->ParamByName("SEQUENCIAL_PEDIDO")->SetAsFloat(FSequencialPedido);
    Q_Itens->ParamByName("NOTA")->SetAsFloat(porChave ? FIDNotaFiscal : FNumeroNFe);
    const std::string re = core::Trim(edtNumeroRE->Text());
    if (re.empty()) Q_Itens->ParamByName("NUMERO_RE")->Clear();
    else Q_Itens->ParamByName("NUMERO_RE")->SetAsString(re);
    Q_Itens->Open();
    Q_Itens->FieldByName("SALDO_REMESSA")->SetDisplayFormat(",0.000");
    Q_Itens->FieldByName("QTDE_EXPORTADA")->SetDisplayFormat(",0.000");
    edtNumeroRE->SetEnabled(!Q_Itens->IsEmpty());
}

// An RE typed after the items are listed fills only the rows without one.
void TF_FaturamentoRemessaFormacaoLote::edtNumeroREExit(ui::Component*) {
    const std::string re = core::Trim(edtNumeroRE->Text());
    if (re.empty() || !Q_Itens->Active()) return;
    for (Q_Itens->First(); !Q_Itens->Eof(); Q_Itens->Next()) {
        if (!core::Trim(Q_Itens->FieldByName("NUMERO_RE")->AsString()).empty()) continue;
        Q_Itens->Edit();
        Q_Itens->FieldByName("NUMERO_RE")->SetAsString(re);
        Q_Itens->Post();
    }
    Q_Itens->First();
}

void TF_FaturamentoRemessaFormacaoLote::Q_ItensBeforePost(db::DataSet* d) {
    auto recusa = [d](const char* mensagem) {
        ui::MessageDlg(mensagem, ui::mtError, {ui::mbOK});
        d->Cancel();
        core::Abort();
    };
    if (d->FieldByName("QTDE_EXPORTADA")->AsFloat() > d->FieldByName("SALDO_REMESSA")->AsFloat())
        recusa("Atenção! A Qtde Exportada deve ser menor ou igual a Qtde Lote. Por favor verifique! ");
    if (core::Trim(d->FieldByName("NUMERO_RE")->AsString()).empty())
        recusa("Atenção! É obrigatório informar o Número RE. Por favor verifique! ");
}

void TF_FaturamentoRemessaFormacaoLote::B_ConfirmarClick(ui::Component*) {
    auto recusa = [](const char* mensagem, ui::WinControl* campo) {
        ui::MessageDlg(mensagem, ui::mtError, {ui::mbOK});
        if (campo && campo->CanFocus()) campo->SetFocus();
        core::Abort();
    };
    if (edtPedido->Value() <= 0) recusa("É obrigatório informar o Pedido.", edtPedido);
    if (edtNFeLote->Value() <= 0) recusa("É obrigatório informar a NFe Lote.", edtNFeLote);
    if (core::Trim(edtNumeroRE->Text()).empty()) recusa("É obrigatório informar o Número RE.", edtNumeroRE);
    if (!Q_Itens->Active() || Q_Itens->IsEmpty()) recusa("Não existem itens para serem incluídos.", nullptr);
    if (Q_Itens->Editing()) Q_Itens->Post();

    db::Database& banco = *Q_Itens->Database();
    if (!banco.InTransaction()) banco.StartTransaction();
    try {
        auto exclui = NovaQuery({"DELETE /*PRG#4407*/ FROM KORVA_VEN.ITEM_PEDIDO_EXPORTACAO",
                                 " WHERE SEQUENCIAL_ITEM_PEDIDO = :SEQUENCIAL_ITEM_PEDIDO",
                                 "   AND SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA_SAIDA",
                                 "   AND CODIGO_MATERIAL = :CODIGO_MATERIAL"});
        auto insere = NovaQuery(
            {"INSERT /*PRG#4407*/ INTO KORVA_VEN.ITEM_PEDIDO_EXPORTACAO (ID_ITEM_PEDIDO_EXPORTACAO,",
             "       SEQUENCIAL_ITEM_PEDIDO, CODIGO_MATERIAL, QUANTIDADE_EXPORTADA, NUMERO_RE, SEQUENCIAL_NOTA_SAIDA)",
             "VALUES (KORVA_VEN.SQ_ITEM_PEDIDO_EXPEDIR.NEXTVAL, :SEQUENCIAL_ITEM_PEDIDO, :CODIGO_MATERIAL,",
             "        :QUANTIDADE_EXPORTADA, :NUMERO_RE, :SEQUENCIAL_NOTA_SAIDA)"});
        for (Q_Itens->First(); !Q_Itens->Eof(); Q_Itens->Next()) {
            auto v = [&](const char* c) { return Q_Itens->FieldByName(c)->Value(); };
            for (db::Query* q : {exclui.get(), insere.get()}) {
                q->ParamByName("SEQUENCIAL_ITEM_PEDIDO")->SetValue(v("SEQUENCIAL_ITEM_PEDIDO"));
                q->ParamByName("SEQUENCIAL_NOTA_SAIDA")->SetValue(v("SEQUENCIAL_NOTA_SAIDA"));
                q->ParamByName("CODIGO_MATERIAL")->SetValue(v("CODIGO_MATERIAL"));
            }
            insere->ParamByName("QUANTIDADE_EXPORTADA")->SetValue(v("QTDE_EXPORTADA"));
            insere->ParamByName("NUMERO_RE")->SetAsString(core::Trim(Q_Itens->FieldByName("NUMERO_RE")->AsString()));
            exclui->ExecSQL();
            insere->ExecSQL();
        }
        if (banco.InTransaction()) banco.Commit();
    } catch (const std::exception& e) {
        if (banco.InTransaction()) banco.Rollback();
        ui::MessageDlg(std::string("Falha ao inserir a Remessa Formação Lote. Erro: ") + e.what(), ui::mtError,
                       {ui::mbOK});
        core::Abort();
    }
    Close();
}

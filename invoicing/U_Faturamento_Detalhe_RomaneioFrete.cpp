// The load list's freight on the closing window: the two freight modes of the company,
// which freight buttons are enabled, the recalculation by the load-list package, the
// calculate button, and closing and reopening the freight calculation.
#include "invoicing/U_Faturamento.h"
#include "invoicing/U_Faturamento_Detalhe_Romaneio.h"

#include <memory>

#include "invoicing/U_Faturamento_Detalhe_Romaneio_Frete.h"
#include "platform/core/Decimal.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Format.h"
#include "platform/db/Database.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Make.h"
#include "shell/GlobalSessao.h"
#include "shell/forms/U_Login_Confirmacao.h"

namespace {

// A refusal shows its message and leaves silently: the error window has nothing to add.
[[noreturn]] void RecusaFrete(const std::string& texto, ui::TMsgDlgType tipo) {
    // Abort leaves by exception, so nothing after a call to this function runs; that is why the
    // callers test a condition and refuse without a return of their own.
    ui::MessageDlg(texto, tipo, {ui::mbOK});
    core::Abort();
}

// Inserting counts as editing. Callers use this both to save pending values before the database is
// read and to avoid calling Edit on a row that already accepts changes.
bool EmEdicao(db::DataSet* d) {
    auto s = d->State();
    return s == db::DataSetState::Edit || s == db::DataSetState::Insert;
}

// The routine name is joined into the PL/SQL text, so it has to be a fixed name from the code, as
// in both callers; the load list travels as a parameter. The package works on what the database
// holds, so pending edits must be saved before the call, and its result is read back afterwards
// with LeValorFrete.
void ChamaPacote(const char* rotina, double romaneio) {
    auto q =
        NovaQuery({"BEGIN ", std::string("  KORVA_VEN.PKG_ROMANEIO.") + rotina + "(:SEQUENCIAL_ROMANEIO); ", "END; "});
    q->ParamByName("SEQUENCIAL_ROMANEIO")->SetAsFloat(romaneio);
    q->ExecSQL();
}

}  // namespace

// Creates the two queries without opening them. LigaFrete attaches a data source and a handler to
// the first one, so this has to run before it.
void TF_Faturamento_Detalhe_Romaneio::CriaConsultasFrete() {
    // The left join keeps the carrier's row when the delivery sector has no price item; the
    // freight is then 0 and the label "Valor Frete (Kg)". The delivery value needs more orders
    // than the limit: with QUANTIDADE_ENTREGA 3, three orders give 0 and four give the value.
    // VALOR_DESCARGA is rounded for display, so 57 per ton shows 0.06, while ValoresTelaAutomatico
    // calculates with 0.057.
    Q_ValoresTelaAutomatico = NovaQuery(
        this, "Q_ValoresTelaAutomatico",
        {"SELECT CASE WHEN NVL(c.UTILIZA_DESPESAS_DESCARGA,0) = 1",
         "            THEN ROUND(NVL(c.VALOR_DESCARGA_TONELADA,0) / 1000, 2) ELSE 0 END VALOR_DESCARGA,",
         "       CASE WHEN :QUANTIDADE_PEDIDO > NVL(c.QUANTIDADE_ENTREGA,0) AND :PAGAR_ENTREGA = 1",
         "            THEN ROUND(NVL(c.VALOR_ENTREGA,0) / 1000, 2) ELSE 0 END VALOR_ENTREGA,",
         "       CASE WHEN i.ID_PRECO_FRETE_DESTINO_ITEM IS NULL OR NVL(i.TIPO_VALOR,'P') = 'P' THEN 'Valor Frete "
         "(Kg)'",
         "            WHEN i.TIPO_VALOR = 'F' THEN 'Valor Frete' WHEN i.TIPO_VALOR = 'C' THEN 'Frete Combinado'",
         "            WHEN i.TIPO_VALOR = 'M' THEN 'Valor Frete (Km)' ELSE NULL END LABEL_FRETE,",
         "       NVL((SELECT f.VALOR FROM KORVA_VEN.PRECO_FRETE_DESTINO_FROTA f, KORVA_FRO.EQUIPAMENTO e",
         "             WHERE f.ID_PRECO_FRETE_DESTINO_ITEM = i.ID_PRECO_FRETE_DESTINO_ITEM",
         "               AND e.CODIGO_EQUIPAMENTO = :CODIGO_VEICULO AND f.TIPO_FROTA = e.CODIGO_TIPO), 0) VALOR_FRETE,",
         "       c.UTILIZA_DESPESAS_PEDAGIO, c.UTILIZA_DESPESAS_SEGURO, c.UTILIZA_DESPESAS_DESCARGA,",
         "       c.UTILIZA_DESPESAS_ADICIONAIS, c.VALOR_PEDAGIO, c.VALOR_SEGURO, c.VALOR_DESPESAS_ADICIONAIS,",
         "       c.VALOR_DESCARGA_TONELADA, c.QUANTIDADE_ENTREGA, c.PERMITE_ALTERAR_PEDAGIO, c.PERMITE_ALTERAR_SEGURO,",
         "       c.PERMITE_ALTERAR_DESCARGA, c.PERMITE_ALTERAR_DESP_ADICIO, c.DESCONSIDERAR_CAPACIDADE,",
         "       c.ID_PRECO_FRETE_DESTINO",
         "  FROM KORVA_VEN.TRANSPORTADORA_FRETE_VENDA t",
         "  JOIN KORVA_VEN.CALCULO_FRETE c ON c.ID_CALCULO_FRETE = t.ID_CALCULO_FRETE",
         "  LEFT JOIN KORVA_VEN.PRECO_FRETE_DESTINO_ITEM i ON i.ID_PRECO_FRETE_DESTINO = c.ID_PRECO_FRETE_DESTINO",
         "                                               AND i.ID_SETOR_ENTREGA = :ID_SETOR_ENTREGA",
         " WHERE t.CODIGO_EMPRESA = :CODIGO_EMPRESA AND t.SEQUENCIAL_TRANSPORTADORA = :SEQUENCIAL_TRANSPORTADORA"});
    // These are inner joins, so a load list without carrier setup or without a price item for its
    // sector returns no row. b_CalcularFreteClick takes no row as "not of type K" and goes on.
    Q_VerificaTipoTabelaFrete = NovaQuery(
        this, "Q_VerificaTipoTabelaFrete",
        {"SELECT i.TIPO_VALOR",
         "  FROM KORVA_VEN.ROMANEIO r, KORVA_VEN.TRANSPORTADORA_FRETE_VENDA t, KORVA_VEN.CALCULO_FRETE c,",
         "       KORVA_VEN.PRECO_FRETE_DESTINO_ITEM i", " WHERE r.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO",
         "   AND t.CODIGO_EMPRESA = r.CODIGO_EMPRESA",
         "   AND t.SEQUENCIAL_TRANSPORTADORA = r.SEQUENCIAL_TRANSPORTADORA",
         "   AND c.ID_CALCULO_FRETE = t.ID_CALCULO_FRETE", "   AND i.ID_PRECO_FRETE_DESTINO = c.ID_PRECO_FRETE_DESTINO",
         "   AND i.ID_SETOR_ENTREGA = r.ID_SETOR_ENTREGA"});
}

void TF_Faturamento_Detalhe_Romaneio::CriaGradeFreteAutomatico() {
    // The same order text is used twice: B gives the rows and T a single row of totals, joined
    // without a condition so that every order carries the totals. Two orders paying 100 and 50
    // both show VALOR_FRETE_PAGAR_TOTAL 150. Without orders T still has a row but B has none, so
    // the result is empty.
    const std::string pedidos = SqlPedidosFrete();
    Q_FretePedidoAutomatico = NovaQuery(this, "Q_FretePedidoAutomatico");
    for (const std::string& linha :
         {std::string("SELECT /*PRG#4407*/ B.SEQUENCIAL_PEDIDO, B.NUMERO_PEDIDO, B.CLIENTE, B.CIDADE_CLIENTE,"),
          std::string("       B.UF_CLIENTE, B.FRETE_BASE_ICMS_RETENCAO, B.FRETE_ALIQUOTA_ICMS_RETENCAO,"),
          std::string("       B.FRETE_VALOR_ICMS_RETENCAO, B.VALOR_FRETE_PAGAR, B.VALOR_FRETE, B.DESCRICAO_CATEGORIA,"),
          std::string(
              "       B.RATEIO_FRETE, B.DESPESA_ADICIONAL, NVL(B.HABILITA_FRETE_CLIENTE,0) HABILITA_FRETE_CLIENTE,"),
          std::string("       B.PESO_BRUTO, T.COBRAR_FRETE_VENDA, T.POSSUI_FORA_ESTADO, T.QUANTIDADE_PEDIDO,"),
          std::string("       T.PESO_BRUTO_TOTAL, T.VALOR_FRETE_TOTAL, T.VALOR_FRETE_PAGAR_TOTAL"),
          "  FROM (" + pedidos + ") B,",
          std::string("       (SELECT MAX(NVL(HABILITA_FRETE_CLIENTE,0)) COBRAR_FRETE_VENDA,"),
          std::string("               MAX(PEDIDO_INTERESTADUAL) POSSUI_FORA_ESTADO, COUNT(*) QUANTIDADE_PEDIDO,"),
          std::string("               SUM(PESO_BRUTO) PESO_BRUTO_TOTAL, NVL(SUM(VALOR_FRETE),0) VALOR_FRETE_TOTAL,"),
          std::string("               NVL(SUM(VALOR_FRETE_PAGAR),0) VALOR_FRETE_PAGAR_TOTAL"),
          "          FROM (" + pedidos + ")) T", std::string(" ORDER BY B.NUMERO_PEDIDO")})
        Q_FretePedidoAutomatico->SQL().Add(linha);
    // Only the freight to receive and the share flag are written back, found by the key the row
    // had when read. A column made editable in the grid also needs its place in this statement, or
    // its change would not reach PEDIDO.
    UPD_FretePedidoAutomatico = Own(std::make_unique<db::UpdateSQL>(), "UPD_FretePedidoAutomatico");
    UPD_FretePedidoAutomatico->SetName("UPD_FretePedidoAutomatico");
    for (const char* linha :
         {"UPDATE KORVA_VEN.PEDIDO", "   SET VALOR_FRETE = :VALOR_FRETE,", "       RATEIO_FRETE = :RATEIO_FRETE",
          " WHERE SEQUENCIAL_PEDIDO = :OLD_SEQUENCIAL_PEDIDO"})
        UPD_FretePedidoAutomatico->ModifySQL().Add(linha);
    // The SELECT joins subqueries, so the row is written through the update object. Post puts the
    // change in the cache, and the AfterPost handler set below sends it on.
    Q_FretePedidoAutomatico->SetCachedUpdates(true);
    Q_FretePedidoAutomatico->SetUpdateObject(UPD_FretePedidoAutomatico);
    DS_FretePedidoAutomatico =
        Own(std::make_unique<db::DataSource>(Q_FretePedidoAutomatico), "DS_FretePedidoAutomatico");
    DS_FretePedidoAutomatico->SetName("DS_FretePedidoAutomatico");

    auto* g = cxGridDBTableView1 = ui::Make<ui::GridTableView>(this, "cxGridDBTableView1", TabFreteAutomatico);
    g->SetAlign(ui::TAlign::alClient);
    g->SetDataSource(DS_FretePedidoAutomatico);
    g->SetShowGroupByBox(false);
    g->SetAllowInserting(false);
    g->SetAllowDeleting(false);
    auto coluna = [g](const char* campo, const char* titulo, bool somenteLeitura, int largura) {
        ui::GridColumn* c = g->AddColumn(campo, std::string(titulo));
        c->SetReadOnly(somenteLeitura);
        c->SetWidth(largura);
        return c;
    };
    colAutoPedido = coluna("NUMERO_PEDIDO", "Pedido", true, 70);
    colAutoCategoria = coluna("DESCRICAO_CATEGORIA", "Categoria", true, 140);
    colAutoCliente = coluna("CLIENTE", "Cliente", true, 240);
    colAutoCidade = coluna("CIDADE_CLIENTE", "Cidade", true, 140);
    colAutoDespesa = coluna("DESPESA_ADICIONAL", "Despesas Adicionais", true, 120);
    colAutoPeso = coluna("PESO_BRUTO", "Peso Bruto", true, 100);
    colAutoPeso->SetFooter(ui::FooterKind::Sum, ",0.00");
    // This column and RATEIO_FRETE are the two editable ones, matching the two columns of the
    // UPDATE. Their read-only state is changed later by BotoesFrete and, for this one, also on
    // each row change.
    colAutoFreteReceber = coluna("VALOR_FRETE", "Frete à Receber Cliente", false, 140);
    colAutoFreteReceber->SetFooter(ui::FooterKind::Sum, ",0.00");
    colAutoFretePagar = coluna("VALOR_FRETE_PAGAR", "Frete à Pagar Transp.", true, 140);
    colAutoFretePagar->SetFooter(ui::FooterKind::Sum, ",0.00");
    colAutoRateio = coluna("RATEIO_FRETE", "Rateio Frete", false, 90);
    colAutoRateio->SetEditor(ui::ColumnEditor::Check);
    colAutoRateio->SetCheckValues("1", "0");
    // The box posts at once, so its change is written with the row.
    g->OnEditValueChanged = [this](ui::Component*, ui::GridColumn* c) {
        if (c == colAutoRateio && Q_FretePedidoAutomatico->State() == db::DataSetState::Edit)
            Q_FretePedidoAutomatico->Post();
    };
    // The handlers must be in place before the first open, because AfterOpen is what copies the
    // orders' total to the load list.
    Q_FretePedidoAutomatico->AfterOpen = [this](db::DataSet* d) { Q_FretePedidoAutomaticoAfterOpen(d); };
    Q_FretePedidoAutomatico->AfterPost = [this](db::DataSet* d) { Q_FretePedidoAutomaticoAfterPost(d); };
    Q_FretePedidoAutomatico->AfterScroll = [this](db::DataSet* d) { Q_FretePedidoAutomaticoAfterScroll(d); };
}

// While the freight is open the load list pays what its orders pay, as in automatic mode.
void TF_Faturamento_Detalhe_Romaneio::AbrePedidoFrete() {
    // Closing first makes Open read the orders again, so values written by the package show up.
    Q_PedidoFrete->Close();
    Q_PedidoFrete->ParamByName("SEQUENCIAL_ROMANEIO")->SetAsFloat(R("SEQUENCIAL_ROMANEIO")->AsFloat());
    Q_PedidoFrete->Open();
    const bool modalidade0 = !R("CODIGO_MODALIDADE_FRETE")->IsNull() && R("CODIGO_MODALIDADE_FRETE")->AsInteger() == 0;
    colManualFretePagar->SetVisible(modalidade0);
    colManualRateio->SetVisible(modalidade0);
    colManualFreteReceber->SetVisible(!Q_PedidoFrete->IsEmpty() &&
                                      Q_PedidoFrete->FieldByName("COBRAR_FRETE_VENDA")->AsInteger() > 0);
}

void TF_Faturamento_Detalhe_Romaneio::AbreFretePedidoAutomatico() {
    // Reopening is more than a refresh: Open fires Q_FretePedidoAutomaticoAfterOpen, which can put
    // the load list in editing and replace its freight.
    Q_FretePedidoAutomatico->Close();
    Q_FretePedidoAutomatico->ParamByName("SEQUENCIAL_ROMANEIO")->SetAsFloat(R("SEQUENCIAL_ROMANEIO")->AsFloat());
    Q_FretePedidoAutomatico->Open();
}

// While the freight is open the load list pays what its orders pay.
void TF_Faturamento_Detalhe_Romaneio::Q_FretePedidoAutomaticoAfterOpen(db::DataSet* d) {
    for (const char* campo : {"VALOR_FRETE", "FRETE_BASE_ICMS_RETENCAO"})
        d->FieldByName(campo)->SetDisplayFormat(",0.0000");
    for (const char* campo : {"PESO_BRUTO", "VALOR_FRETE_TOTAL", "FRETE_ALIQUOTA_ICMS_RETENCAO",
                              "FRETE_VALOR_ICMS_RETENCAO", "VALOR_FRETE_PAGAR", "VALOR_FRETE_PAGAR_TOTAL"})
        d->FieldByName(campo)->SetDisplayFormat(",0.00");
    // A closed freight keeps its agreed value, and a load list without orders keeps what it has
    // instead of taking a total from no row.
    if (d->IsEmpty() || !R("DATA_FECHAMENTO_FRETE")->IsNull()) return;
    if (!EmEdicao(MainTable)) MainTable->Edit();
    // The total is the same on every row, so the current one is enough: orders paying 100 and 50
    // set the load list to 150. The value stays in the edited row until the load list is saved.
    R("VALOR_FRETE")->SetValue(d->FieldByName("VALOR_FRETE_PAGAR_TOTAL")->Value());
}

void TF_Faturamento_Detalhe_Romaneio::Q_FretePedidoAutomaticoAfterPost(db::DataSet*) {
    // The cached row is sent first and the cache is released after it; the other way round there
    // would be nothing left to send. If the update throws, CommitUpdates is not reached.
    Q_FretePedidoAutomatico->ApplyUpdates();
    Q_FretePedidoAutomatico->CommitUpdates();
}

// An order that does not charge its freight to the customer has nothing to receive; the
// others may change it while the freight is open.
void TF_Faturamento_Detalhe_Romaneio::Q_FretePedidoAutomaticoAfterScroll(db::DataSet* d) {
    if (d->IsEmpty()) return;
    // Read-only belongs to the whole column, not to a cell, so it has to be worked out again each
    // time the current order changes. An order with HABILITA_FRETE_CLIENTE 0, or null turned into
    // 0 by the query, locks it.
    colAutoFreteReceber->SetReadOnly(d->FieldByName("HABILITA_FRETE_CLIENTE")->AsInteger() == 0 ||
                                     !R("DATA_FECHAMENTO_FRETE")->IsNull());
}

// Creates the freight controls of both modes and connects the events. It needs the window's tabs,
// edits and buttons and the queries of CriaConsultasFrete to exist already, and must itself run
// before ModoFrete, which uses the grid columns and b_AlterarFrete.
void TF_Faturamento_Detalhe_Romaneio::LigaFrete() {
    CriaGradeFreteAutomatico();
    b_AlterarFrete = ui::Make<ui::Button>(this, "b_AlterarFrete", TBS_frete, "&Alterar", {160, 272, 100, 25});
    b_AlterarFrete->OnClick = [this](ui::Component* s) { b_AlterarFreteClick(s); };
    DS_ValoresTelaAutomatico =
        Own(std::make_unique<db::DataSource>(Q_ValoresTelaAutomatico), "DS_ValoresTelaAutomatico");
    DS_ValoresTelaAutomatico->SetName("DS_ValoresTelaAutomatico");
    DBTValorEntrega = ui::Make<ui::DBText>(this, "DBTValorEntrega", TBS_frete,
                                           {chkPagarEntrega->Left() + 210, chkPagarEntrega->Top() + 2, 80, 16});
    DBTValorEntrega->SetDataSource(DS_ValoresTelaAutomatico);
    DBTValorEntrega->SetDataField("VALOR_ENTREGA");
    Q_PedidoFrete = CriaQ_PedidoFrete(this);
    DS_PedidoFrete = Own(std::make_unique<db::DataSource>(Q_PedidoFrete), "DS_PedidoFrete");
    DS_PedidoFrete->SetName("DS_PedidoFrete");
    grdPedidoFrete = ui::Make<ui::GridTableView>(this, "grdPedidoFrete", TabSheet2);
    grdPedidoFrete->SetAlign(ui::TAlign::alClient);
    grdPedidoFrete->SetDataSource(DS_PedidoFrete);
    grdPedidoFrete->SetShowGroupByBox(false);
    grdPedidoFrete->SetAllowInserting(false);
    grdPedidoFrete->SetAllowDeleting(false);
    // Every column of the manual grid is read-only, unlike the automatic one, so the orders'
    // freight is only shown here.
    auto coluna = [this](const char* campo, const char* titulo, int largura) {
        ui::GridColumn* c = grdPedidoFrete->AddColumn(campo, std::string(titulo));
        c->SetReadOnly(true);
        c->SetWidth(largura);
        return c;
    };
    coluna("NUMERO_PEDIDO", "Pedido", 70);
    coluna("DESCRICAO_CATEGORIA", "Categoria", 140);
    coluna("CLIENTE", "Cliente", 240);
    coluna("CIDADE_CLIENTE", "Cidade", 140);
    coluna("PESO_BRUTO", "Peso Bruto", 100)->SetFooter(ui::FooterKind::Sum, ",0.00");
    colManualFreteReceber = coluna("VALOR_FRETE", "Frete à Receber Cliente", 140);
    colManualFretePagar = coluna("VALOR_FRETE_PAGAR", "Frete à Pagar Transp.", 140);
    colManualFretePagar->SetFooter(ui::FooterKind::Sum, ",0.00");
    colManualRateio = coluna("RATEIO_FRETE", "Rateio Frete", 90);
    colManualRateio->SetEditor(ui::ColumnEditor::Check);
    colManualRateio->SetCheckValues("1", "0");
    Q_ValoresTelaAutomatico->AfterOpen = [this](db::DataSet* d) {
        for (const char* campo : {"VALOR_DESCARGA", "VALOR_ENTREGA"}) d->FieldByName(campo)->SetDisplayFormat(",0.00");
    };
    // The freight logic is offered through these three function members; ModoFrete tests
    // AtualizaValoresTela before calling it, since it may be unset.
    ConfiguraModoFrete = [this] { ModoFrete(); };
    AtualizaValoresTela = [this] { ValoresTelaAutomatico(); };
    HabilitaBotoesFrete = [this] { BotoesFrete(); };
    b_CalcularFrete->OnClick = [this](ui::Component* s) { b_CalcularFreteClick(s); };
    b_FecharFrete->OnClick = [this](ui::Component* s) { b_FecharFreteClick(s); };
    edtValorFrete->OnExit = [this](ui::Component* s) { DBEdit101Exit(s); };
}

// Any nonzero value selects automatic mode here, while BotoesFrete and ValoresTelaAutomatico
// compare the parameter with 1.
bool TF_Faturamento_Detalhe_Romaneio::FreteAutomatico() const { return ParametroInt("CALCULA_FRETE_AUTOMATICO") != 0; }

bool TF_Faturamento_Detalhe_Romaneio::PermiteFecharFrete() const {
    // The employee query is opened on first need and then reused, so a right changed meanwhile is
    // not seen while it stays open. No employee row means no right.
    if (!Q_Funcionario->Active()) Q_Funcionario->Open();
    return !Q_Funcionario->IsEmpty() && Q_Funcionario->FieldByName("permite_fechamento_frete_venda")->AsInteger() == 1;
}

void TF_Faturamento_Detalhe_Romaneio::ModoFrete() {
    const bool automatico = FreteAutomatico();
    // In automatic mode these values come from the carrier's setup and the package, so typing is
    // blocked and the menu colour shows it.
    for (ui::DBEdit* e : {edtValorFrete, edtValorDescarga, edtValorPedagio, edtValorSeguro}) {
        e->SetReadOnly(automatico);
        e->SetColor(automatico ? ui::clMenu : ui::clWindow);
    }
    TabSheet2->SetTabVisible(!automatico);
    TabFreteAutomatico->SetTabVisible(automatico);
    b_CalcularFrete->SetVisible(automatico);
    b_FecharFrete->SetVisible(true);
    PanelSetorEntrega->SetVisible(automatico);
    b_AlterarFrete->SetVisible(automatico);
    if (automatico) {
        // The order list must be open before the screen values, because ValoresTelaAutomatico
        // returns at once when it is not active; BotoesFrete also counts its rows. RecalculaFrete
        // comes last and, in this mode, reads the list again and sets which columns show.
        AbreFretePedidoAutomatico();
        if (AtualizaValoresTela) AtualizaValoresTela();
        BotoesFrete();
        RecalculaFrete();
    } else {
        // In manual mode the recalculation can save the load list, so the buttons are set after
        // it, from the row as it then stands.
        RecalculaFrete();
        BotoesFrete();
    }
}

// Modality 0 is the emitter's own freight: only then is the freight ours to calculate and
// close. A load list without modality is not modality 0.
void TF_Faturamento_Detalhe_Romaneio::BotoesFrete() {
    const int parametro = ParametroInt("CALCULA_FRETE_AUTOMATICO");
    const bool modalidade0 = !R("CODIGO_MODALIDADE_FRETE")->IsNull() && R("CODIGO_MODALIDADE_FRETE")->AsInteger() == 0;
    const bool direito = PermiteFecharFrete();
    const bool aberto = R("DATA_FECHAMENTO_FRETE")->IsNull();
    if (parametro == 1) {
        // Four cases follow. Another modality disables the freight actions and leaves Panel1
        // enabled; modality 0 with the right and an open freight enables everything; with the
        // right and a closed freight only the reopen button works; without the right nothing does.
        // For instance, modality 0, right granted and a closing date filled give "Reabrir Frete"
        // enabled and the rest disabled.
        bool calcular = false, fechar = false, alterar = false, aba = false, painel = true;
        std::string legenda = "Fechar Frete";
        if (!modalidade0) {
            painel = true;
        } else if (direito && aberto) {
            calcular = fechar = alterar = aba = painel = true;
        } else if (direito) {
            legenda = "Reabrir Frete";
            fechar = true;
            painel = false;
        } else {
            painel = false;
        }
        b_CalcularFrete->SetEnabled(calcular);
        b_FecharFrete->SetCaption(legenda);
        b_FecharFrete->SetEnabled(fechar);
        // The button is made visible when it can be used but is not hidden otherwise; a disabled
        // one stays as ModoFrete left it.
        if (fechar) b_FecharFrete->SetVisible(true);
        TBS_frete->SetEnabled(aba);
        b_AlterarFrete->SetEnabled(alterar);
        Panel1->SetEnabled(painel);
        if (F_Faturamento->frete) {
            const bool editavel = !(modalidade0 && direito && !aberto);
            // For the receivable column this holds until the current order changes, when
            // Q_FretePedidoAutomaticoAfterScroll decides again from that order.
            colAutoFreteReceber->SetReadOnly(!editavel);
            colAutoRateio->SetReadOnly(!editavel);
            // A single order of the emitter's (0) or own (3) freight may always share it.
            const int modalidade = int(R("CODIGO_MODALIDADE_FRETE")->AsInteger());
            // This has to come after the general lock, because it lifts it for the share box, even
            // on a closed freight. The list must be active before its rows are counted.
            if (!R("CODIGO_MODALIDADE_FRETE")->IsNull() && (modalidade == 0 || modalidade == 3) &&
                Q_FretePedidoAutomatico->Active() && Q_FretePedidoAutomatico->RecordCount() == 1)
                colAutoRateio->SetReadOnly(false);
        }
    } else if (parametro == 0 && modalidade0) {
        // In manual mode the reopen caption needs both the right and a closed freight; without the
        // right the button reads "Fechar Frete" and is disabled. For other modalities the button
        // is left as it was.
        b_FecharFrete->SetCaption(direito && !aberto ? "Reabrir Frete" : "Fechar Frete");
        b_FecharFrete->SetEnabled(direito);
        if (direito) b_FecharFrete->SetVisible(true);
    }
}

void TF_Faturamento_Detalhe_Romaneio::RecalculaFrete() {
    // In automatic mode nothing is calculated here: the orders are read again and the columns
    // chosen, and the package runs only from b_CalcularFreteClick.
    if (FreteAutomatico()) {
        AbreFretePedidoAutomatico();
        const bool modalidade0 =
            !R("CODIGO_MODALIDADE_FRETE")->IsNull() && R("CODIGO_MODALIDADE_FRETE")->AsInteger() == 0;
        colAutoFretePagar->SetVisible(modalidade0);
        colAutoRateio->SetVisible(modalidade0);
        // COBRAR_FRETE_VENDA is the highest flag among the orders, repeated on each row, so one
        // order that charges its customer is enough to show the column.
        colAutoFreteReceber->SetVisible(!Q_FretePedidoAutomatico->IsEmpty() &&
                                        Q_FretePedidoAutomatico->FieldByName("COBRAR_FRETE_VENDA")->AsInteger() > 0);
        return;
    }
    // Manual calculation needs a table value and a vehicle, both above zero. Otherwise the freight
    // becomes 0 in the edited row, unsaved, and the package is not called. The orders are read
    // again only if the table value is filled: 0 reloads them, null leaves the list as it is.
    db::Field* tabela = R("VALOR_FRETE_TABELA");
    if (tabela->IsNull() || tabela->AsFloat() <= 0 || R("CODIGO_VEICULO")->IsNull() ||
        R("CODIGO_VEICULO")->AsFloat() <= 0) {
        if (!EmEdicao(MainTable)) MainTable->Edit();
        R("VALOR_FRETE")->SetAsFloat(0);
        if (!tabela->IsNull()) AbrePedidoFrete();
        return;
    }
    // The package reads the database, so the load list and then the order being edited are written
    // before it runs; otherwise it would calculate with the old values.
    if (EmEdicao(MainTable)) GravaRomaneio();
    if (Q_PedidoFrete->Active() && Q_PedidoFrete->State() == db::DataSetState::Edit) Q_PedidoFrete->Post();
    // The destructor reloads the orders on every way out from here, even when the package throws,
    // so the grid shows what the database holds. On the normal path this happens after
    // LeValorFrete.
    struct Reabre {
        TF_Faturamento_Detalhe_Romaneio* j;
        ~Reabre() { j->AbrePedidoFrete(); }
    } reabre{this};
    ChamaPacote("CALCULAR_FRETE_MANUAL", R("SEQUENCIAL_ROMANEIO")->AsFloat());
    LeValorFrete();
}

// The package writes the load list's freight in the database; the row being edited takes
// it too, or its next save would write the old value back.
void TF_Faturamento_Detalhe_Romaneio::LeValorFrete() {
    // A separate query reads the single column, so the edited row keeps its other values and its
    // state.
    auto q = NovaQuery({"SELECT VALOR_FRETE FROM KORVA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO"});
    q->ParamByName("SEQUENCIAL_ROMANEIO")->SetAsFloat(R("SEQUENCIAL_ROMANEIO")->AsFloat());
    q->Open();
    if (q->IsEmpty()) return;
    // The row is left in editing with the new freight; saving it is up to the caller or the
    // window. If the load list is not found, the method has already returned and nothing changes.
    if (!EmEdicao(MainTable)) MainTable->Edit();
    R("VALOR_FRETE")->SetValue(q->FieldByName("VALOR_FRETE")->Value());
}

void TF_Faturamento_Detalhe_Romaneio::DBEdit101Exit(ui::Component*) {
    // The flag is cleared before the checks, so it is false even when the refusal below leaves by
    // exception.
    F_Faturamento->grava_romaneio = false;
    if (!FreteAutomatico()) {
        if (R("CODIGO_VEICULO")->IsNull() || R("CODIGO_VEICULO")->AsFloat() <= 0)
            RecusaFrete("ATENÇÃO! É necessário informar o veículo.", ui::mtWarning);
        // The argument false avoids calculating twice: the user may take the container's value
        // here, and RecalculaFrete runs on the next line in either case.
        validarFreteContainer(false);
        RecalculaFrete();
    }
}

// The carrier's setup gives the screen values in automatic mode. A freight altered by hand
// (with its justification) or already closed keeps its values.
void TF_Faturamento_Detalhe_Romaneio::ValoresTelaAutomatico() {
    // Clearing the four permissions first makes every early return below leave them denied.
    vPermiteAlterarPedagio = vPermiteAlterarSeguro = vPermiteAlterarDescarga = vPermiteAlterarDespAdic = false;
    // The method writes to the load list's fields without calling Edit, so the row must already be
    // in Edit; an insert is not accepted. The order list must be open too, which is why ModoFrete
    // opens it first.
    if (!Q_Parametros->Active() || MainTable->State() != db::DataSetState::Edit || !Q_FretePedidoAutomatico->Active() ||
        ParametroInt("CALCULA_FRETE_AUTOMATICO") != 1)
        return;
    const double romaneio = R("SEQUENCIAL_ROMANEIO")->AsFloat();
    // The orders are counted in the database, whatever the grid shows, to be compared with the
    // carrier's delivery limit. COUNT returns a row even without orders, so no empty test is
    // needed.
    auto pedidos = NovaQuery({"SELECT COUNT(*) QTD FROM KORVA_VEN.PEDIDO WHERE SEQUENCIAL_ROMANEIO = :R"});
    pedidos->ParamByName("R")->SetAsFloat(romaneio);
    pedidos->Open();
    db::Query* q = Q_ValoresTelaAutomatico;
    q->Close();
    // These are passed as values, not numbers, so a null stays null; a null sector then matches no
    // price item and the freight comes as 0.
    q->ParamByName("SEQUENCIAL_TRANSPORTADORA")->SetValue(R("SEQUENCIAL_TRANSPORTADORA")->Value());
    q->ParamByName("CODIGO_EMPRESA")->SetValue(R("CODIGO_EMPRESA")->Value());
    q->ParamByName("ID_SETOR_ENTREGA")->SetValue(R("ID_SETOR_ENTREGA")->Value());
    q->ParamByName("CODIGO_VEICULO")->SetValue(R("CODIGO_VEICULO")->Value());
    q->ParamByName("PAGAR_ENTREGA")->SetAsInteger(R("PAGAR_ENTREGA")->AsInteger() == 1 ? 1 : 0);
    q->ParamByName("QUANTIDADE_PEDIDO")->SetAsInteger(pedidos->FieldByName("QTD")->AsInteger());
    q->Open();
    if (q->IsEmpty()) return;
    auto um = [q](const char* campo) { return q->FieldByName(campo)->AsInteger() == 1; };
    // Changing a cost needs both flags: the carrier's setup has to use the cost and also allow it
    // to be altered.
    vPermiteAlterarPedagio = um("UTILIZA_DESPESAS_PEDAGIO") && um("PERMITE_ALTERAR_PEDAGIO");
    vPermiteAlterarSeguro = um("UTILIZA_DESPESAS_SEGURO") && um("PERMITE_ALTERAR_SEGURO");
    vPermiteAlterarDescarga = um("UTILIZA_DESPESAS_DESCARGA") && um("PERMITE_ALTERAR_DESCARGA");
    vPermiteAlterarDespAdic = um("UTILIZA_DESPESAS_ADICIONAIS") && um("PERMITE_ALTERAR_DESP_ADICIO");
    LbValorFrete->SetCaption(q->FieldByName("LABEL_FRETE")->AsString());
    // The permissions and the label are set before this test, so they are right for closed and
    // hand-altered freights as well; only the amounts below are kept from being replaced.
    if (!R("DATA_FECHAMENTO_FRETE")->IsNull() || !R("JUSTIFICATIVA_ALTERACAO_FRETE")->IsNull()) return;
    R("VALOR_FRETE_TABELA")->SetValue(q->FieldByName("VALOR_FRETE")->Value());
    R("VALOR_PEDAGIO")->SetValue(q->FieldByName("VALOR_PEDAGIO")->Value());
    R("VALOR_SEGURO")->SetValue(q->FieldByName("VALOR_SEGURO")->Value());
    R("DESPESA_ADICIONAL_FRETE")->SetValue(q->FieldByName("VALOR_DESPESAS_ADICIONAIS")->Value());
    // Unloading is paid on the vehicle's capacity while the load fits in it, else on the
    // gross weight.
    const double porKg = q->FieldByName("VALOR_DESCARGA_TONELADA")->AsFloat() / 1000;
    const double capacidade = R("CAPACIDADE_CARGA")->AsFloat();
    // With no weight row the gross weight counts as 0, so any capacity from 0 up covers it.
    const double pesoBruto =
        Q_PesoBruto->Active() && !Q_PesoBruto->IsEmpty() ? Q_PesoBruto->FieldByName("PESO_BRUTO")->AsFloat() : 0;
    // With 40 per ton the rate is 0.04 per kg. A capacity of 14000 and a load of 12000 give 560,
    // on the capacity; a load of 15000 gives 600, on the weight. With DESCONSIDERAR_CAPACIDADE at
    // 1 the 12000 load gives 480.
    const bool naCapacidade = capacidade >= pesoBruto && q->FieldByName("DESCONSIDERAR_CAPACIDADE")->AsInteger() != 1;
    R("VALOR_DESCARGA")->SetAsFloat(core::DecimalValue(porKg * (naCapacidade ? capacidade : pesoBruto)));
}

void TF_Faturamento_Detalhe_Romaneio::validarFreteContainer(bool recalcularTotal) {
    // The highest container freight stands for the whole load and the values are not summed:
    // containers at 900 and 1200 are compared as 1200.
    auto q =
        NovaQuery({"SELECT NVL(MAX(c.VALOR_FRETE),0) VALOR_FRETE, COUNT(DISTINCT c.NUMERO_CONTAINER) QTD_CONTAINER",
                   "  FROM KORVA_VEN.CONTAINER c, KORVA_VEN.PEDIDO p",
                   " WHERE p.SEQUENCIAL_PEDIDO = c.SEQUENCIAL_PEDIDO AND p.SEQUENCIAL_ROMANEIO = :R"});
    q->ParamByName("R")->SetAsFloat(R("SEQUENCIAL_ROMANEIO")->AsFloat());
    q->Open();
    // The aggregates return a row even when there is no container, so the count, not an empty
    // result, tells that there is nothing to compare.
    if (q->FieldByName("QTD_CONTAINER")->AsInteger() < 1) return;
    const double container = q->FieldByName("VALOR_FRETE")->AsFloat();
    db::Field* frete = R("VALOR_FRETE");
    if (container == frete->AsFloat()) return;
    // Both amounts use the freight field's own display format, when it has one, so the question
    // shows them as the screen does.
    auto formata = [frete](double v) {
        return frete->DisplayFormat().empty() ? core::DecimalText(v) : core::FormatFloat(frete->DisplayFormat(), v);
    };
    // Any answer other than Yes keeps the load list's freight as it is.
    if (ui::Application->MessageBox("O Valor do Frete informado no Container(" + formata(container) +
                                        ") está diferente do valor informado no Fechamento dessa tela(" +
                                        formata(frete->AsFloat()) + ").\rDeseja usar o valor informado no Container?",
                                    ".:: Atenção ::.", ui::MB_YESNO | ui::MB_ICONWARNING) != ui::IDYES)
        return;
    // Accepting changes only the edited row. Saving comes later, through RecalculaFrete in manual
    // mode or through the window's save.
    if (!EmEdicao(MainTable)) MainTable->Edit();
    frete->SetAsFloat(container);
    if (recalcularTotal) RecalculaFrete();
}

void TF_Faturamento_Detalhe_Romaneio::b_CalcularFreteClick(ui::Component*) {
    if (ui::MessageDlg("Deseja calcular o frete ?", ui::mtConfirmation, ui::mbYesNo) != ui::mrYes) return;
    // The price type check and the package both read the load list from the database, so pending
    // changes are saved before either.
    if (EmEdicao(MainTable)) GravaRomaneio();
    Q_VerificaTipoTabelaFrete->Close();
    Q_VerificaTipoTabelaFrete->ParamByName("SEQUENCIAL_ROMANEIO")->SetAsFloat(R("SEQUENCIAL_ROMANEIO")->AsFloat());
    Q_VerificaTipoTabelaFrete->Open();
    // An empty result passes this check. Type K has no label in Q_ValoresTelaAutomatico either, as
    // its calculation is refused here.
    if (!Q_VerificaTipoTabelaFrete->IsEmpty() &&
        Q_VerificaTipoTabelaFrete->FieldByName("TIPO_VALOR")->AsString() == "K")
        RecusaFrete(
            "ATENÇÃO: Tabela Preço Frete configurada como \"Faixa Kg\". O Frete poderá ser calculado somente no "
            "programa de Fechamento Frete Venda.",
            ui::mtError);
    if (!R("DATA_FECHAMENTO_FRETE")->IsNull())
        RecusaFrete(
            "ATENÇÃO: Este romaneio já foi fechado e não poderá ser recalculado. Para realizar esta operação deverá "
            "ser desfeito o fechamento do mesmo !",
            ui::mtError);
    // The caption was set from the price type by ValoresTelaAutomatico, so the message names the
    // field as the user sees it, for instance "Valor Frete (Km)" for type M.
    if (R("VALOR_FRETE_TABELA")->IsNull() || R("VALOR_FRETE_TABELA")->AsFloat() == 0)
        RecusaFrete("ATENÇÃO: Para calcular o frete é necessário informar o " + LbValorFrete->Caption() +
                        ", existente no quadro \"Fretes\" !",
                    ui::mtError);
    validarFreteContainer(false);
    // Posting fires AfterPost, which writes the order being edited to the database, where the
    // package will find it.
    if (Q_FretePedidoAutomatico->Active() && Q_FretePedidoAutomatico->State() == db::DataSetState::Edit)
        Q_FretePedidoAutomatico->Post();
    ChamaPacote("CALCULAR_FRETE_AUTOMATICO", R("SEQUENCIAL_ROMANEIO")->AsFloat());
    // The order of these two matters for the final value: reopening the orders fires AfterOpen,
    // which for an open freight with orders sets the load list to their total. With no orders, the
    // value read by LeValorFrete remains.
    LeValorFrete();
    AbreFretePedidoAutomatico();
    ui::MessageDlg("Frete Calculado !", ui::mtInformation, {ui::mbOK});
}

void TF_Faturamento_Detalhe_Romaneio::b_FecharFreteClick(ui::Component*) {
    // The right is checked again on the click, since ModoFrete and BotoesFrete only control how
    // the button looks. Carrier and vehicle are required for reopening as much as for closing.
    if (!PermiteFecharFrete()) RecusaFrete("Usuário sem permissão para fechar o cálculo do frete !", ui::mtError);
    if (R("SEQUENCIAL_TRANSPORTADORA")->IsNull() || R("SEQUENCIAL_TRANSPORTADORA")->AsFloat() <= 0)
        RecusaFrete("Atenção! É necessário informar a Transportadora. Por favor verifique.", ui::mtWarning);
    if (R("CODIGO_VEICULO")->IsNull() || R("CODIGO_VEICULO")->AsFloat() <= 0)
        RecusaFrete("Atenção! É necessário informar o Veículo. Por favor verifique.", ui::mtWarning);
    // Read once before the question, so the text shown and the action taken agree.
    const bool aberto = R("DATA_FECHAMENTO_FRETE")->IsNull();
    if (ui::MessageDlg(
            aberto ? "Deseja fechar o cálculo do frete ?" : "Deseja desfazer o fechamento do cálculo do frete ?",
            ui::mtConfirmation, ui::mbYesNo) != ui::mrYes)
        return;
    // The answer takes effect only if the row is already in editing; otherwise nothing is changed
    // or saved.
    if (!EmEdicao(MainTable)) return;
    if (aberto) {
        // An empty closing date is what the other methods read as an open freight, so the date
        // decides the state and the user goes with it: both are filled or both are cleared.
        R("DATA_FECHAMENTO_FRETE")->SetAsDateTime(DataHoraServidor());
        R("USUARIO_FECHAMENTO_FRETE")->SetAsString(UsuarioAtual());
    } else {
        R("DATA_FECHAMENTO_FRETE")->Clear();
        R("USUARIO_FECHAMENTO_FRETE")->Clear();
    }
    // Saving comes before the buttons are set, so the caption changes to the opposite action only
    // once the save has not thrown.
    GravaRomaneio();
    BotoesFrete();
}

// Another user with the right confirms; the dialog edits the load list itself, and its
// save demands the justification while GravandoFreteRomaneio is set.
void TF_Faturamento_Detalhe_Romaneio::b_AlterarFreteClick(ui::Component*) {
    // The dialog works on the load list record, so pending changes of this window are saved before
    // it opens.
    if (EmEdicao(MainTable)) GravaRomaneio();
    std::unique_ptr<TF_Login_Confirmacao> login(new TF_Login_Confirmacao(this));
    login->ShowModal();
    if (!login->conectou) return;
    // The right is looked up for the user who has just confirmed, not for the session's. A missing
    // employee, a null or a 0 is refused.
    auto q =
        NovaQuery({"SELECT /*PRG#4407*/ f.permite_fechamento_frete_venda FROM korva_rh.funcionario f WHERE "
                   "username = :usuario"});
    q->ParamByName("usuario")->SetAsString(login->current_user);
    q->Open();
    if (q->IsEmpty() || q->Fields(0)->IsNull() || q->Fields(0)->AsInteger() == 0)
        RecusaFrete("Usuário sem permissão para alterar o frete !", ui::mtError);
    TF_Faturamento& fat = *F_Faturamento;
    fat.GravandoFreteRomaneio = true;
    // The destructor undoes the preparation on every way out, exceptions included: the flag is
    // dropped so later saves do not demand the justification, the dialog is deleted and its global
    // pointer cleared, and the load list returns to editing, which b_FecharFreteClick and
    // ValoresTelaAutomatico depend on.
    struct Fim {
        TF_Faturamento& fat;
        TF_Faturamento_Detalhe_Romaneio& janela;
        ~Fim() {
            fat.GravandoFreteRomaneio = false;
            delete F_Faturamento_Detalhe_Romaneio_Frete;
            F_Faturamento_Detalhe_Romaneio_Frete = nullptr;
            if (janela.MainTable && !EmEdicao(janela.MainTable)) janela.MainTable->Edit();
        }
    } fim{fat, *this};
    F_Faturamento_Detalhe_Romaneio_Frete = new TF_Faturamento_Detalhe_Romaneio_Frete(this);
    // The dialog gets its link to this window before AlteraRegistro starts the editing.
    F_Faturamento_Detalhe_Romaneio_Frete->Fechamento = this;
    F_Faturamento_Detalhe_Romaneio_Frete->AlteraRegistro(fat.Q_Romaneio);
}

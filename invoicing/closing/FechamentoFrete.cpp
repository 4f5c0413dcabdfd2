// The load list's freight on the closing window: the two freight modes of the company,
// which freight buttons are enabled, the recalculation by the load-list package, the
// calculate button, and closing and reopening the freight calculation.
#include "invoicing/closing/U_Faturamento_Detalhe_Romaneio.h"

#include <memory>

#include "invoicing/freight/U_Faturamento_Detalhe_Romaneio_Frete.h"
#include "platform/core/Decimal.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Format.h"
#include "platform/core/Text.h"
#include "platform/db/Database.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Make.h"
#include "shell/GlobalSessao.h"
#include "shell/dialogs/C_PesquisaGlobal.h"
#include "shell/forms/U_Login_Confirmacao.h"

namespace {

// A refusal shows its message and leaves silently: the error window has nothing to add.
[[noreturn]] void RecusaFrete(const std::string& texto, ui::TMsgDlgType tipo) {
    ui::MessageDlg(texto, tipo, {ui::mbOK});
    core::Abort();
}

void ChamaPacote(const char* rotina, std::int64_t romaneio) {
    auto q =
        NovaQuery({"BEGIN ", std::string("  KORVA_VEN.PKG_ROMANEIO.") + rotina + "(:SEQUENCIAL_ROMANEIO); ", "END; "});
    q->ParamByName("SEQUENCIAL_ROMANEIO")->SetAsInteger(romaneio);
    q->ExecSQL();
}

}  // namespace

void TF_Faturamento_Detalhe_Romaneio::CriaConsultasFrete() {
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
    UPD_FretePedidoAutomatico = NovaAtualizacao(this, "UPD_FretePedidoAutomatico", Q_FretePedidoAutomatico);
    for (const char* linha :
         {"UPDATE KORVA_VEN.PEDIDO", "   SET VALOR_FRETE = :VALOR_FRETE,", "       RATEIO_FRETE = :RATEIO_FRETE",
          " WHERE SEQUENCIAL_PEDIDO = :OLD_SEQUENCIAL_PEDIDO"})
        UPD_FretePedidoAutomatico->ModifySQL().Add(linha);
    DS_FretePedidoAutomatico = NovaFonte(this, "DS_FretePedidoAutomatico", Q_FretePedidoAutomatico);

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
    Q_FretePedidoAutomatico->AfterOpen = [this](db::DataSet* d) { Q_FretePedidoAutomaticoAfterOpen(d); };
    Q_FretePedidoAutomatico->AfterPost = [this](db::DataSet* d) { Q_FretePedidoAutomaticoAfterPost(d); };
    Q_FretePedidoAutomatico->AfterScroll = [this](db::DataSet* d) { Q_FretePedidoAutomaticoAfterScroll(d); };
}

// While the freight is open the load list pays what its orders pay, as in automatic mode.
void TF_Faturamento_Detalhe_Romaneio::AbrePedidoFrete() {
    Q_PedidoFrete->Close();
    Q_PedidoFrete->ParamByName("SEQUENCIAL_ROMANEIO")->SetAsInteger(contexto_.romaneio);
    Q_PedidoFrete->Open();
    const bool modalidade0 = !R("CODIGO_MODALIDADE_FRETE")->IsNull() && R("CODIGO_MODALIDADE_FRETE")->AsInteger() == 0;
    colManualFretePagar->SetVisible(modalidade0);
    colManualRateio->SetVisible(modalidade0);
    colManualFreteReceber->SetVisible(!Q_PedidoFrete->IsEmpty() &&
                                      Q_PedidoFrete->FieldByName("COBRAR_FRETE_VENDA")->AsInteger() > 0);
}

void TF_Faturamento_Detalhe_Romaneio::AbreFretePedidoAutomatico() {
    Q_FretePedidoAutomatico->Close();
    Q_FretePedidoAutomatico->ParamByName("SEQUENCIAL_ROMANEIO")->SetAsInteger(contexto_.romaneio);
    Q_FretePedidoAutomatico->Open();
}

// While the freight is open the load list pays what its orders pay.
void TF_Faturamento_Detalhe_Romaneio::Q_FretePedidoAutomaticoAfterOpen(db::DataSet* d) {
    for (const char* campo : {"VALOR_FRETE", "FRETE_BASE_ICMS_RETENCAO"})
        d->FieldByName(campo)->SetDisplayFormat(",0.0000");
    for (const char* campo : {"PESO_BRUTO", "VALOR_FRETE_TOTAL", "FRETE_ALIQUOTA_ICMS_RETENCAO",
                              "FRETE_VALOR_ICMS_RETENCAO", "VALOR_FRETE_PAGAR", "VALOR_FRETE_PAGAR_TOTAL"})
        d->FieldByName(campo)->SetDisplayFormat(",0.00");
    if (d->IsEmpty() || !R("DATA_FECHAMENTO_FRETE")->IsNull()) return;
    if (!MainTable->Editing()) MainTable->Edit();
    R("VALOR_FRETE")->SetValue(d->FieldByName("VALOR_FRETE_PAGAR_TOTAL")->Value());
}

void TF_Faturamento_Detalhe_Romaneio::Q_FretePedidoAutomaticoAfterPost(db::DataSet*) {
    Q_FretePedidoAutomatico->ApplyUpdates();
    Q_FretePedidoAutomatico->CommitUpdates();
}

// An order that does not charge its freight to the customer has nothing to receive; the
// others may change it while the freight is open.
void TF_Faturamento_Detalhe_Romaneio::Q_FretePedidoAutomaticoAfterScroll(db::DataSet* d) {
    if (d->IsEmpty()) return;
    colAutoFreteReceber->SetReadOnly(d->FieldByName("HABILITA_FRETE_CLIENTE")->AsInteger() == 0 ||
                                     !R("DATA_FECHAMENTO_FRETE")->IsNull());
}

void TF_Faturamento_Detalhe_Romaneio::LigaFrete() {
    CriaGradeFreteAutomatico();
    b_AlterarFrete =
        ui::Make<ui::Button>(this, "b_AlterarFrete", TBS_frete, "&Alterar", {160, DBTTotalFrete->Top() + 28, 100, 25});
    b_AlterarFrete->OnClick = [this](ui::Component* s) { b_AlterarFreteClick(s); };
    DS_ValoresTelaAutomatico = NovaFonte(this, "DS_ValoresTelaAutomatico", Q_ValoresTelaAutomatico);
    DBTValorEntrega = ui::Make<ui::DBText>(this, "DBTValorEntrega", TBS_frete,
                                           {chkPagarEntrega->Left() + 210, chkPagarEntrega->Top() + 2, 80, 16});
    DBTValorEntrega->SetDataSource(DS_ValoresTelaAutomatico);
    DBTValorEntrega->SetDataField("VALOR_ENTREGA");
    CriaGradePedidoFrete();
    CriaTabelaFrete();
    Q_ValoresTelaAutomatico->AfterOpen = [this](db::DataSet* d) {
        for (const char* campo : {"VALOR_DESCARGA", "VALOR_ENTREGA"}) d->FieldByName(campo)->SetDisplayFormat(",0.00");
    };
    ConfiguraModoFrete = [this] { ModoFrete(); };
    AtualizaValoresTela = [this] { ValoresTelaAutomatico(); };
    HabilitaBotoesFrete = [this] { BotoesFrete(); };
    ConfiguraRetencaoICMS = [this] { ConfiguraRetencao(); };
    b_CalcularFrete->OnClick = [this](ui::Component* s) { b_CalcularFreteClick(s); };
    b_FecharFrete->OnClick = [this](ui::Component* s) { b_FecharFreteClick(s); };
    edtValorFrete->OnExit = [this](ui::Component* s) { DBEdit101Exit(s); };
}

bool TF_Faturamento_Detalhe_Romaneio::FreteAutomatico() const { return ParametroInt("CALCULA_FRETE_AUTOMATICO") != 0; }

bool TF_Faturamento_Detalhe_Romaneio::PermiteFecharFrete() const {
    if (!Q_Funcionario->Active()) Q_Funcionario->Open();
    return !Q_Funcionario->IsEmpty() && Q_Funcionario->FieldByName("permite_fechamento_frete_venda")->AsInteger() == 1;
}

void TF_Faturamento_Detalhe_Romaneio::ModoFrete() {
    AtualizaTabelaFrete();
    AbreValorFrete();
    const bool automatico = FreteAutomatico();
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
        AbreFretePedidoAutomatico();
        if (AtualizaValoresTela) AtualizaValoresTela();
        BotoesFrete();
        RecalculaFrete();
    } else {
        RecalculaFrete();
        BotoesFrete();
    }
}

// Modality 0 is the emitter's own freight: only then is the freight ours to calculate and
// close.
void TF_Faturamento_Detalhe_Romaneio::BotoesFrete() {
    const int parametro = ParametroInt("CALCULA_FRETE_AUTOMATICO");
    // What the modality box shows, which for a load list without modality is the list's first.
    const db::Value& chave = dblkModalidadeFrete->KeyValue();
    const bool modalidade0 = chave.IsNumber() && (chave.IsInteger() ? chave.Integer() == 0 : chave.Float() == 0);
    const bool direito = PermiteFecharFrete();
    const bool aberto = R("DATA_FECHAMENTO_FRETE")->IsNull();
    if (parametro == 1) {
        bool calcular = false, fechar = false, alterar = false, aba = false, painel = true;
        std::string legenda = "Fechar Frete";
        if (!modalidade0) {
            painel = true;
        } else if (direito && aberto) {
            calcular = fechar = alterar = aba = painel = true;
            AtualizaTabelaFrete();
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
        if (fechar) b_FecharFrete->SetVisible(true);
        TBS_frete->SetEnabled(aba);
        b_AlterarFrete->SetEnabled(alterar);
        Panel1->SetEnabled(painel);
        if (*contexto_.frete) {
            const bool editavel = !(modalidade0 && direito && !aberto);
            colAutoFreteReceber->SetReadOnly(!editavel);
            colAutoRateio->SetReadOnly(!editavel);
            // A single order of the emitter's (0) or own (3) freight may always share it.
            const int modalidade = int(R("CODIGO_MODALIDADE_FRETE")->AsInteger());
            if (!R("CODIGO_MODALIDADE_FRETE")->IsNull() && (modalidade == 0 || modalidade == 3) &&
                Q_FretePedidoAutomatico->Active() && Q_FretePedidoAutomatico->RecordCount() == 1)
                colAutoRateio->SetReadOnly(false);
        }
    } else if (parametro == 0 && modalidade0) {
        b_FecharFrete->SetCaption(direito && !aberto ? "Reabrir Frete" : "Fechar Frete");
        b_FecharFrete->SetEnabled(direito);
        if (direito) b_FecharFrete->SetVisible(true);
    }
}

void TF_Faturamento_Detalhe_Romaneio::RecalculaFrete() {
    if (FreteAutomatico()) {
        AbreFretePedidoAutomatico();
        const bool modalidade0 =
            !R("CODIGO_MODALIDADE_FRETE")->IsNull() && R("CODIGO_MODALIDADE_FRETE")->AsInteger() == 0;
        colAutoFretePagar->SetVisible(modalidade0);
        colAutoRateio->SetVisible(modalidade0);
        colAutoFreteReceber->SetVisible(!Q_FretePedidoAutomatico->IsEmpty() &&
                                        Q_FretePedidoAutomatico->FieldByName("COBRAR_FRETE_VENDA")->AsInteger() > 0);
        return;
    }
    db::Field* tabela = R("VALOR_FRETE_TABELA");
    if (tabela->IsNull() || tabela->AsFloat() <= 0 || R("CODIGO_VEICULO")->IsNull() ||
        R("CODIGO_VEICULO")->AsFloat() <= 0) {
        if (!MainTable->Editing()) MainTable->Edit();
        R("VALOR_FRETE")->SetAsFloat(0);
        if (!tabela->IsNull()) AbrePedidoFrete();
        return;
    }
    if (MainTable->Editing()) GravaRomaneio();
    if (Q_PedidoFrete->Active() && Q_PedidoFrete->State() == db::DataSetState::Edit) Q_PedidoFrete->Post();
    struct Reabre {
        TF_Faturamento_Detalhe_Romaneio* j;
        ~Reabre() { j->AbrePedidoFrete(); }
    } reabre{this};
    ChamaPacote("CALCULAR_FRETE_MANUAL", contexto_.romaneio);
    LeValorFrete();
}

// The package writes the load list's freight in the database; the row being edited takes
// it too, or its next save would write the old value back.
void TF_Faturamento_Detalhe_Romaneio::LeValorFrete() {
    auto q = NovaQuery({"SELECT VALOR_FRETE FROM KORVA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO"});
    q->ParamByName("SEQUENCIAL_ROMANEIO")->SetAsInteger(contexto_.romaneio);
    q->Open();
    if (q->IsEmpty()) return;
    if (!MainTable->Editing()) MainTable->Edit();
    R("VALOR_FRETE")->SetValue(q->FieldByName("VALOR_FRETE")->Value());
}

void TF_Faturamento_Detalhe_Romaneio::DBEdit101Exit(ui::Component*) {
    *contexto_.gravaRomaneio = false;
    if (!FreteAutomatico()) {
        if (R("CODIGO_VEICULO")->IsNull() || R("CODIGO_VEICULO")->AsFloat() <= 0)
            RecusaFrete("ATENÇÃO! É necessário informar o veículo.", ui::mtWarning);
        validarFreteContainer(false);
        RecalculaFrete();
        if (vReterICMSFrete) RetencaoICMSFrete();
    }
    AbreValorFrete();
}

// The carrier's setup gives the screen values in automatic mode. A freight altered by hand
// (with its justification) or already closed keeps its values.
void TF_Faturamento_Detalhe_Romaneio::ValoresTelaAutomatico() {
    vPermiteAlterarPedagio = vPermiteAlterarSeguro = vPermiteAlterarDescarga = vPermiteAlterarDespAdic = false;
    if (!Q_Parametros->Active() || MainTable->State() != db::DataSetState::Edit || !Q_FretePedidoAutomatico->Active() ||
        ParametroInt("CALCULA_FRETE_AUTOMATICO") != 1)
        return;
    const std::int64_t romaneio = contexto_.romaneio;
    auto pedidos = NovaQuery({"SELECT COUNT(*) QTD FROM KORVA_VEN.PEDIDO WHERE SEQUENCIAL_ROMANEIO = :R"});
    pedidos->ParamByName("R")->SetAsInteger(romaneio);
    pedidos->Open();
    db::Query* q = Q_ValoresTelaAutomatico;
    q->Close();
    q->ParamByName("SEQUENCIAL_TRANSPORTADORA")->SetValue(R("SEQUENCIAL_TRANSPORTADORA")->Value());
    q->ParamByName("CODIGO_EMPRESA")->SetValue(R("CODIGO_EMPRESA")->Value());
    q->ParamByName("ID_SETOR_ENTREGA")->SetValue(R("ID_SETOR_ENTREGA")->Value());
    q->ParamByName("CODIGO_VEICULO")->SetValue(R("CODIGO_VEICULO")->Value());
    q->ParamByName("PAGAR_ENTREGA")->SetAsInteger(R("PAGAR_ENTREGA")->AsInteger() == 1 ? 1 : 0);
    q->ParamByName("QUANTIDADE_PEDIDO")->SetAsInteger(pedidos->FieldByName("QTD")->AsInteger());
    q->Open();
    if (q->IsEmpty()) return;
    auto um = [q](const char* campo) { return q->FieldByName(campo)->AsInteger() == 1; };
    vPermiteAlterarPedagio = um("UTILIZA_DESPESAS_PEDAGIO") && um("PERMITE_ALTERAR_PEDAGIO");
    vPermiteAlterarSeguro = um("UTILIZA_DESPESAS_SEGURO") && um("PERMITE_ALTERAR_SEGURO");
    vPermiteAlterarDescarga = um("UTILIZA_DESPESAS_DESCARGA") && um("PERMITE_ALTERAR_DESCARGA");
    vPermiteAlterarDespAdic = um("UTILIZA_DESPESAS_ADICIONAIS") && um("PERMITE_ALTERAR_DESP_ADICIO");
    LbValorFrete->SetCaption(q->FieldByName("LABEL_FRETE")->AsString());
    if (!R("DATA_FECHAMENTO_FRETE")->IsNull() || !R("JUSTIFICATIVA_ALTERACAO_FRETE")->IsNull()) return;
    R("VALOR_FRETE_TABELA")->SetValue(q->FieldByName("VALOR_FRETE")->Value());
    R("VALOR_PEDAGIO")->SetValue(q->FieldByName("VALOR_PEDAGIO")->Value());
    R("VALOR_SEGURO")->SetValue(q->FieldByName("VALOR_SEGURO")->Value());
    R("DESPESA_ADICIONAL_FRETE")->SetValue(q->FieldByName("VALOR_DESPESAS_ADICIONAIS")->Value());
    // Unloading is paid on the vehicle's capacity while the load fits in it, else on the
    // gross weight.
    const double porKg = q->FieldByName("VALOR_DESCARGA_TONELADA")->AsFloat() / 1000;
    const double capacidade = R("CAPACIDADE_CARGA")->AsFloat();
    const double pesoBruto =
        Q_PesoBruto->Active() && !Q_PesoBruto->IsEmpty() ? Q_PesoBruto->FieldByName("PESO_BRUTO")->AsFloat() : 0;
    const bool naCapacidade = capacidade >= pesoBruto && q->FieldByName("DESCONSIDERAR_CAPACIDADE")->AsInteger() != 1;
    R("VALOR_DESCARGA")->SetAsFloat(core::DecimalValue(porKg * (naCapacidade ? capacidade : pesoBruto)));
}

void TF_Faturamento_Detalhe_Romaneio::validarFreteContainer(bool recalcularTotal) {
    auto q =
        NovaQuery({"SELECT NVL(MAX(c.VALOR_FRETE),0) VALOR_FRETE, COUNT(DISTINCT c.NUMERO_CONTAINER) QTD_CONTAINER",
                   "  FROM KORVA_VEN.CONTAINER c, KORVA_VEN.PEDIDO p",
                   " WHERE p.SEQUENCIAL_PEDIDO = c.SEQUENCIAL_PEDIDO AND p.SEQUENCIAL_ROMANEIO = :R"});
    q->ParamByName("R")->SetAsInteger(contexto_.romaneio);
    q->Open();
    if (q->FieldByName("QTD_CONTAINER")->AsInteger() < 1) return;
    const double container = q->FieldByName("VALOR_FRETE")->AsFloat();
    db::Field* frete = R("VALOR_FRETE");
    if (container == frete->AsFloat()) return;
    auto formata = [frete](double v) {
        return frete->DisplayFormat().empty() ? core::DecimalText(v) : core::FormatFloat(frete->DisplayFormat(), v);
    };
    if (ui::Application->MessageBox("O Valor do Frete informado no Container(" + formata(container) +
                                        ") está diferente do valor informado no Fechamento dessa tela(" +
                                        formata(frete->AsFloat()) + ").\rDeseja usar o valor informado no Container?",
                                    ".:: Atenção ::.", ui::MB_YESNO | ui::MB_ICONWARNING) != ui::IDYES)
        return;
    if (!MainTable->Editing()) MainTable->Edit();
    frete->SetAsFloat(container);
    if (recalcularTotal) RecalculaFrete();
}

void TF_Faturamento_Detalhe_Romaneio::b_CalcularFreteClick(ui::Component*) {
    if (ui::MessageDlg("Deseja calcular o frete ?", ui::mtConfirmation, ui::mbYesNo) != ui::mrYes) return;
    if (MainTable->Editing()) GravaRomaneio();
    Q_VerificaTipoTabelaFrete->Close();
    Q_VerificaTipoTabelaFrete->ParamByName("SEQUENCIAL_ROMANEIO")->SetAsInteger(contexto_.romaneio);
    Q_VerificaTipoTabelaFrete->Open();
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
    if (R("VALOR_FRETE_TABELA")->IsNull() || R("VALOR_FRETE_TABELA")->AsFloat() == 0)
        RecusaFrete("ATENÇÃO: Para calcular o frete é necessário informar o " + LbValorFrete->Caption() +
                        ", existente no quadro \"Fretes\" !",
                    ui::mtError);
    validarFreteContainer(false);
    if (Q_FretePedidoAutomatico->Active() && Q_FretePedidoAutomatico->State() == db::DataSetState::Edit)
        Q_FretePedidoAutomatico->Post();
    ChamaPacote("CALCULAR_FRETE_AUTOMATICO", contexto_.romaneio);
    LeValorFrete();
    AbreFretePedidoAutomatico();
    AbreValorFrete();
    ui::MessageDlg("Frete Calculado !", ui::mtInformation, {ui::mbOK});
    // The distance and the price table, read again together.
    AtualizaTabelaFrete();
}

void TF_Faturamento_Detalhe_Romaneio::b_FecharFreteClick(ui::Component*) {
    if (!PermiteFecharFrete()) RecusaFrete("Usuário sem permissão para fechar o cálculo do frete !", ui::mtError);
    if (R("SEQUENCIAL_TRANSPORTADORA")->IsNull() || R("SEQUENCIAL_TRANSPORTADORA")->AsFloat() <= 0)
        RecusaFrete("Atenção! É necessário informar a Transportadora. Por favor verifique.", ui::mtWarning);
    if (R("CODIGO_VEICULO")->IsNull() || R("CODIGO_VEICULO")->AsFloat() <= 0)
        RecusaFrete("Atenção! É necessário informar o Veículo. Por favor verifique.", ui::mtWarning);
    const bool aberto = R("DATA_FECHAMENTO_FRETE")->IsNull();
    if (ui::MessageDlg(
            aberto ? "Deseja fechar o cálculo do frete ?" : "Deseja desfazer o fechamento do cálculo do frete ?",
            ui::mtConfirmation, ui::mbYesNo) != ui::mrYes)
        return;
    if (!MainTable->Editing()) return;
    if (aberto) {
        R("DATA_FECHAMENTO_FRETE")->SetAsDateTime(DataHoraServidor());
        R("USUARIO_FECHAMENTO_FRETE")->SetAsString(UsuarioAtual());
    } else {
        R("DATA_FECHAMENTO_FRETE")->Clear();
        R("USUARIO_FECHAMENTO_FRETE")->Clear();
    }
    GravaRomaneio();
    BotoesFrete();
}

// Another user with the right confirms; the dialog edits the load list itself, and its
// save demands the justification while GravandoFreteRomaneio is set.
void TF_Faturamento_Detalhe_Romaneio::b_AlterarFreteClick(ui::Component*) {
    if (MainTable->Editing()) GravaRomaneio();
    std::unique_ptr<TF_Login_Confirmacao> login(new TF_Login_Confirmacao(this));
    login->ShowModal();
    if (!login->conectou) return;
    auto q =
        NovaQuery({"SELECT /*PRG#4407*/ f.permite_fechamento_frete_venda FROM korva_rh.funcionario f WHERE "
                   "username = :usuario"});
    q->ParamByName("usuario")->SetAsString(login->current_user);
    q->Open();
    if (q->IsEmpty() || q->Fields(0)->IsNull() || q->Fields(0)->AsInteger() == 0)
        RecusaFrete("Usuário sem permissão para alterar o frete !", ui::mtError);
    bool& gravandoFrete = *contexto_.gravandoFrete;
    gravandoFrete = true;
    struct Fim {
        bool& gravandoFrete;
        TF_Faturamento_Detalhe_Romaneio& janela;
        ~Fim() {
            gravandoFrete = false;
            delete F_Faturamento_Detalhe_Romaneio_Frete;
            F_Faturamento_Detalhe_Romaneio_Frete = nullptr;
            if (janela.MainTable && !janela.MainTable->Editing()) janela.MainTable->Edit();
        }
    } fim{gravandoFrete, *this};
    F_Faturamento_Detalhe_Romaneio_Frete = new TF_Faturamento_Detalhe_Romaneio_Frete(
        this, {Q_ValoresTelaAutomatico, vPermiteAlterarDescarga, vPermiteAlterarPedagio, vPermiteAlterarSeguro,
               vPermiteAlterarDespAdic, [this] { validarFreteContainer(false); }});
    F_Faturamento_Detalhe_Romaneio_Frete->AlteraRegistro(contexto_.romaneios);
}

// ---- the freight price table ("Tabela Frete") ----------------------------------------------

namespace {

// The destination table that prices the load list: the carrier's calculation (its
// transshipment one for a transshipping load list or one with transshipment lists), the
// item of a sector its customers lie in (of its own sector when it has transshipment
// lists), the vehicle's fleet row and the km band of the sector's distance. The load
// list's own sector comes first.
const char* const kTabelaPreco[] = {
    "SELECT Y.*, NVL(Y.VALOR,0) + Y.BONUS_KM + Y.BONUS_PESO VALOR_TOTAL_FRETE",
    "  FROM (SELECT X.*,",
    "               CASE WHEN X.FAIXA_KM_INICIAL < :DISTANCIA_KM",
    "                    THEN NVL(X.VALOR_BONUS_KM,0) * (:DISTANCIA_KM - X.FAIXA_KM_INICIAL) ELSE 0 END BONUS_KM,",
    "               CASE WHEN NVL(X.PESO_MAXIMO,0) > 0 AND X.PESO_MAXIMO < X.PESO_BRUTO_ROMANEIO",
    "                    THEN NVL(X.VALOR_BONUS_KM_PESO,0) * (:DISTANCIA_KM - X.FAIXA_KM_INICIAL) ELSE 0 END "
    "BONUS_PESO",
    "          FROM (SELECT /*PRG#4407*/ PD.ID_PRECO_FRETE_DESTINO || ' - ' || PD.DESCRICAO DESCRICAO_TABELA,",
    "                       TF.DESCRICAO DESCRICAO_FROTA, I.TIPO_VALOR,",
    "                       CASE I.TIPO_VALOR WHEN 'F' THEN 'Valor Fechado' WHEN 'P' THEN 'Peso'",
    "                                         WHEN 'C' THEN 'Combinado' WHEN 'K' THEN 'Faixa Kg'",
    "                                         WHEN 'M' THEN 'Faixa Km' END DESCRICAO_TIPO_VALOR,",
    "                       E.CAPACIDADE_CARGA, TF.CAPACIDADE_KG,",
    "                       CASE WHEN I.TIPO_VALOR = 'K' THEN",
    "                         (SELECT MAX(KG.VALOR) FROM KORVA_VEN.PRECO_FRETE_FAIXA_KG KG",
    "                           WHERE KG.ID_PRECO_FRETE_DESTINO_ITEM = F.ID_PRECO_FRETE_DESTINO_ITEM",
    "                             AND KG.TIPO_FROTA = F.TIPO_FROTA",
    "                             AND (SELECT NVL(SUM(IP.QUANTIDADE_PESO),0)",
    "                                    FROM KORVA_VEN.PEDIDO P, KORVA_VEN.ITEM_PEDIDO IP",
    "                                   WHERE P.SEQUENCIAL_ROMANEIO = R.SEQUENCIAL_ROMANEIO",
    "                                     AND IP.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO)",
    "                                 BETWEEN KG.FAIXA_KG_INICIAL AND KG.FAIXA_KG_FINAL)",
    "                       ELSE F.VALOR END VALOR,",
    "                       FK.FATOR, FK.TIPO, FK.VALOR_BONUS_KM, FK.VALOR_BONUS_KM_PESO, FK.FAIXA_KM_INICIAL,",
    "                       F.PESO_MAXIMO, :PESO_BRUTO_ROMANEIO PESO_BRUTO_ROMANEIO,",
    "                       CASE WHEN I.ID_SETOR_ENTREGA = R.ID_SETOR_ENTREGA THEN 0 ELSE 1 END ORDEM_SETOR,",
    "                       '(Acima Peso Combinado ' || TRIM(REPLACE(REPLACE(REPLACE(",
    "                         TO_CHAR(NVL(F.PESO_MAXIMO,0), '999,999,999,990.000'), ',', '#'), '.', ','), '#', '.'))",
    "                         || ' Kg)' LABEL_PESO_ACIMA",
    "                  FROM KORVA_VEN.ROMANEIO R",
    "                  LEFT JOIN KORVA_VEN.TRANSPORTADORA_FRETE_VENDA T",
    "                         ON T.CODIGO_EMPRESA = R.CODIGO_EMPRESA",
    "                        AND T.SEQUENCIAL_TRANSPORTADORA = R.SEQUENCIAL_TRANSPORTADORA",
    "                  JOIN KORVA_VEN.CALCULO_FRETE C",
    "                    ON C.ID_CALCULO_FRETE = CASE WHEN NVL(R.TRANSBORDO_CARGA,0) = 0",
    "                                                  AND NVL(R.POSSUI_ROMANEIO_TRANSBORDO,0) = 0",
    "                                                 THEN T.ID_CALCULO_FRETE ELSE T.ID_CALCULO_TRANSBORDO END",
    "                  JOIN KORVA_VEN.PRECO_FRETE_DESTINO PD ON PD.ID_PRECO_FRETE_DESTINO = C.ID_PRECO_FRETE_DESTINO",
    "                  JOIN KORVA_VEN.PRECO_FRETE_DESTINO_ITEM I ON I.ID_PRECO_FRETE_DESTINO = "
    "PD.ID_PRECO_FRETE_DESTINO",
    "                  JOIN KORVA_VEN.SETOR_ENTREGA S ON S.ID_SETOR_ENTREGA = I.ID_SETOR_ENTREGA",
    "                  JOIN KORVA_FRO.EQUIPAMENTO E ON E.CODIGO_EQUIPAMENTO = R.CODIGO_VEICULO",
    "                  JOIN KORVA_FRO.TIPO_FROTA TF ON TF.CODIGO_TIPO = E.CODIGO_TIPO",
    "                  JOIN KORVA_VEN.PRECO_FRETE_DESTINO_FROTA F",
    "                    ON F.ID_PRECO_FRETE_DESTINO_ITEM = I.ID_PRECO_FRETE_DESTINO_ITEM AND F.TIPO_FROTA = "
    "TF.CODIGO_TIPO",
    "                  JOIN KORVA_VEN.PRECO_FRETE_FAIXA_KM FK",
    "                    ON FK.ID_PRECO_FRETE_DESTINO_ITEM = F.ID_PRECO_FRETE_DESTINO_ITEM AND FK.TIPO_FROTA = "
    "F.TIPO_FROTA",
    "                   AND :DISTANCIA_KM BETWEEN FK.FAIXA_KM_INICIAL AND FK.FAIXA_KM_FINAL",
    "                 WHERE R.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO",
    "                   AND ((NVL(R.TRANSBORDO_CARGA,0) = 0 AND NVL(R.POSSUI_ROMANEIO_TRANSBORDO,0) = 1",
    "                         AND I.ID_SETOR_ENTREGA = R.ID_SETOR_ENTREGA)",
    "                     OR (NOT (NVL(R.TRANSBORDO_CARGA,0) = 0 AND NVL(R.POSSUI_ROMANEIO_TRANSBORDO,0) = 1)",
    "                         AND EXISTS (SELECT 1 FROM KORVA_VEN.PEDIDO P, KORVA_VEN.ROMANEIO RP, KORVA_VEN.CLIENTE "
    "CL",
    "                                      WHERE RP.SEQUENCIAL_ROMANEIO = P.SEQUENCIAL_ROMANEIO",
    "                                        AND (RP.SEQUENCIAL_ROMANEIO = R.SEQUENCIAL_ROMANEIO",
    "                                             OR RP.SEQUENCIAL_ROMANEIO_MESTRE = R.SEQUENCIAL_ROMANEIO)",
    "                                        AND CL.CODIGO_CLIENTE = P.CODIGO_CLIENTE",
    "                                        AND NVL(RP.ID_SETOR_ENTREGA, CL.ID_SETOR_ENTREGA) = I.ID_SETOR_ENTREGA)))",
    "               ) X) Y",
    " ORDER BY Y.ORDEM_SETOR, Y.DESCRICAO_TABELA"};

}  // namespace

void TF_Faturamento_Detalhe_Romaneio::CriaTabelaFrete() {
    Q_Distancia_km = NovaQuery(this, "Q_Distancia_km",
                               {"SELECT /*PRG#4407*/ DISTANCIA_KM FROM KORVA_VEN.SETOR_ENTREGA",
                                " WHERE CODIGO_SETOR_ENTREGA = :CODIGO_SETOR_ENTREGA"});
    Q_TabelaPreco = NovaQuery(this, "Q_TabelaPreco");
    for (const char* linha : kTabelaPreco) Q_TabelaPreco->SQL().Add(linha);
    Q_ValorFrete = NovaQuery(this, "Q_ValorFrete",
                             {"SELECT /*PRG#4407*/ VALOR_FRETE FROM KORVA_VEN.ROMANEIO",
                              " WHERE SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO"});
    Q_Distancia_km->BeforeOpen = [this](db::DataSet* d) { Q_Distancia_kmBeforeOpen(d); };
    Q_Distancia_km->AfterOpen = [](db::DataSet* d) {
        d->FieldByName("DISTANCIA_KM")->SetDisplayFormat("#,###,###,##0.00");
    };
    Q_TabelaPreco->BeforeOpen = [this](db::DataSet* d) { Q_TabelaPrecoBeforeOpen(d); };
    Q_TabelaPreco->AfterOpen = [this](db::DataSet* d) { Q_TabelaPrecoAfterOpen(d); };
    Q_ValorFrete->BeforeOpen = [this](db::DataSet* d) { Q_ValorFreteBeforeOpen(d); };
    Q_ValorFrete->AfterOpen = [](db::DataSet* d) {
        d->FieldByName("VALOR_FRETE")->SetDisplayFormat("#,###,###,##0.0000");
    };
    DS_Distancia_km = NovaFonte(this, "DS_Distancia_km", Q_Distancia_km);
    DS_TabelaPreco = NovaFonte(this, "DS_TabelaPreco", Q_TabelaPreco);
    DS_ValorFrete = NovaFonte(this, "DS_ValorFrete", Q_ValorFrete);
    // "Total Frete" is what the database holds, not the row being edited.
    DBTTotalFrete->SetDataSource(DS_ValorFrete);
    DBTTotalFrete->SetDataField("VALOR_FRETE");

    auto texto = [this](const char* nome, ui::WinControl* pai, db::DataSource* ds, const char* campo, ui::Bounds r) {
        auto* t = ui::Make<ui::DBText>(this, nome, pai, r);
        t->SetDataSource(ds);
        t->SetDataField(campo);
        return t;
    };
    auto rotulo = [this](const char* nome, ui::WinControl* pai, const char* legenda, ui::Bounds r) {
        return ui::Make<ui::Label>(this, nome, pai, legenda, r);
    };
    rotulo("lblDistanciaKm", TBS_frete, "Distância Km", {310, 10, 90, 16});
    DBT_DistanciaKm = texto("DBT_DistanciaKm", TBS_frete, DS_Distancia_km, "DISTANCIA_KM", {400, 10, 100, 16});
    gbTabelaFrete = ui::Make<ui::GroupBox>(this, "gbTabelaFrete", TBS_frete, "Tabela Frete", {310, 32, 470, 96});
    rotulo("lblTabela", gbTabelaFrete, "Tabela", {8, 18, 70, 16});
    DBT_Tabela = texto("DBT_Tabela", gbTabelaFrete, DS_TabelaPreco, "DESCRICAO_TABELA", {85, 18, 375, 16});
    rotulo("lblFrota", gbTabelaFrete, "Frota", {8, 40, 70, 16});
    DBT_Frota = texto("DBT_Frota", gbTabelaFrete, DS_TabelaPreco, "DESCRICAO_FROTA", {85, 40, 150, 16});
    rotulo("lblCapacidadeTabela", gbTabelaFrete, "Capacidade", {245, 40, 75, 16});
    DBT_CapacidadeCarga =
        texto("DBT_CapacidadeCarga", gbTabelaFrete, DS_TabelaPreco, "CAPACIDADE_CARGA", {325, 40, 100, 16});
    DBT_CapacidadeKg = texto("DBT_CapacidadeKg", gbTabelaFrete, DS_TabelaPreco, "CAPACIDADE_KG", {325, 40, 100, 16});
    lblValorTabela = rotulo("lblValorTabela", gbTabelaFrete, "Valor", {8, 62, 70, 16});
    DBText26 = texto("DBText26", gbTabelaFrete, DS_TabelaPreco, "DESCRICAO_TIPO_VALOR", {85, 62, 90, 16});
    DBT_descricao = texto("DBT_descricao", gbTabelaFrete, DS_TabelaPreco, "VALOR", {180, 62, 100, 16});
    L_PorKm = rotulo("L_PorKm", gbTabelaFrete, "", {180, 62, 285, 16});
    L_PorKm->SetVisible(false);
    pnBonusKm = ui::Make<ui::Panel>(this, "pnBonusKm", gbTabelaFrete, ui::Bounds{8, 62, 455, 72});
    pnBonusKm->SetVisible(false);
    rotulo("lblValorFechado", pnBonusKm, "Valor Fechado", {0, 2, 90, 16});
    DBT_ValorFechado = texto("DBT_ValorFechado", pnBonusKm, DS_TabelaPreco, "VALOR", {95, 2, 100, 16});
    rotulo("lblBonusKm", pnBonusKm, "Bônus KM", {215, 2, 70, 16});
    DBT_BonusKm = texto("DBT_BonusKm", pnBonusKm, DS_TabelaPreco, "BONUS_KM", {290, 2, 100, 16});
    rotulo("lblBonusPeso", pnBonusKm, "Bônus Peso", {0, 24, 90, 16});
    DBT_BonusPeso = texto("DBT_BonusPeso", pnBonusKm, DS_TabelaPreco, "BONUS_PESO", {95, 24, 100, 16});
    DBT_LabelPesoAcima = texto("DBT_LabelPesoAcima", pnBonusKm, DS_TabelaPreco, "LABEL_PESO_ACIMA", {200, 24, 250, 16});
    rotulo("lblTotalFreteTabela", pnBonusKm, "Total Frete", {0, 46, 90, 16});
    DBT_TotalFreteTabela =
        texto("DBT_TotalFreteTabela", pnBonusKm, DS_TabelaPreco, "VALOR_TOTAL_FRETE", {95, 46, 100, 16});
}

void TF_Faturamento_Detalhe_Romaneio::Q_Distancia_kmBeforeOpen(db::DataSet*) {
    Q_Distancia_km->ParamByName("CODIGO_SETOR_ENTREGA")->SetValue(R("CODIGO_SETOR_ENTREGA")->Value());
}

void TF_Faturamento_Detalhe_Romaneio::Q_TabelaPrecoBeforeOpen(db::DataSet*) {
    Q_TabelaPreco->ParamByName("SEQUENCIAL_ROMANEIO")->SetAsInteger(contexto_.romaneio);
    db::Param* km = Q_TabelaPreco->ParamByName("DISTANCIA_KM");
    if (Q_Distancia_km->Active() && !Q_Distancia_km->IsEmpty())
        km->SetValue(Q_Distancia_km->FieldByName("DISTANCIA_KM")->Value());
    else km->Clear();
    db::Param* peso = Q_TabelaPreco->ParamByName("PESO_BRUTO_ROMANEIO");
    if (Q_PesoBruto->Active() && !Q_PesoBruto->IsEmpty())
        peso->SetValue(Q_PesoBruto->FieldByName("PESO_BRUTO")->Value());
    else peso->SetAsFloat(0);
}

void TF_Faturamento_Detalhe_Romaneio::Q_TabelaPrecoAfterOpen(db::DataSet* d) {
    for (const char* campo : {"CAPACIDADE_CARGA", "CAPACIDADE_KG"}) d->FieldByName(campo)->SetDisplayFormat(",0.000");
    for (const char* campo : {"VALOR", "BONUS_KM", "BONUS_PESO", "VALOR_TOTAL_FRETE"})
        d->FieldByName(campo)->SetDisplayFormat("##,###,##0.00");
}

void TF_Faturamento_Detalhe_Romaneio::Q_ValorFreteBeforeOpen(db::DataSet*) {
    Q_ValorFrete->ParamByName("SEQUENCIAL_ROMANEIO")->SetAsInteger(contexto_.romaneio);
}

void TF_Faturamento_Detalhe_Romaneio::AbreValorFrete() {
    Q_ValorFrete->Close();
    Q_ValorFrete->Open();
}

// A km table shows its factor instead of a value; a fixed value with bonuses shows how
// the total is made. Without a vehicle the fleet's capacity stands for the vehicle's.
void TF_Faturamento_Detalhe_Romaneio::AtualizaTabelaFrete() {
    Q_Distancia_km->Close();
    Q_Distancia_km->Open();
    Q_TabelaPreco->Close();
    Q_TabelaPreco->Open();
    const bool linha = !Q_TabelaPreco->IsEmpty();
    const std::string tipoValor = linha ? Q_TabelaPreco->FieldByName("TIPO_VALOR")->AsString() : std::string();
    const bool porKm = tipoValor == "M", bonus = tipoValor == "FB";
    L_PorKm->SetVisible(porKm);
    if (porKm) {
        const std::string tipo = Q_TabelaPreco->FieldByName("TIPO")->AsString();
        const std::string fator = Q_TabelaPreco->FieldByName("FATOR")->AsString();
        if (tipo == "R") L_PorKm->SetCaption("- Fator:" + fator + " Peso Real(Bruto) qdo acima da capacidade");
        else if (tipo == "C") L_PorKm->SetCaption("- Fator:" + fator + " Capacidade Frota");
    }
    pnBonusKm->SetVisible(bonus);
    DBT_descricao->SetVisible(!porKm && !bonus);
    DBText26->SetVisible(!bonus);
    lblValorTabela->SetVisible(!bonus);
    gbTabelaFrete->SetHeight(bonus ? 142 : 96);
    const bool semVeiculo = R("CODIGO_VEICULO")->IsNull() || R("CODIGO_VEICULO")->AsFloat() <= 0;
    DBT_CapacidadeKg->SetVisible(semVeiculo);
    DBT_CapacidadeCarga->SetVisible(!semVeiculo);
}

// ---- the manual per-order grid and the ICMS retention ---------------------------------------

void TF_Faturamento_Detalhe_Romaneio::CriaGradePedidoFrete() {
    Q_PedidoFrete = CriaQ_PedidoFrete(this);
    DS_PedidoFrete = NovaFonte(this, "DS_PedidoFrete", Q_PedidoFrete);
    auto* g = cxGrid1DBTableView1 = ui::Make<ui::GridTableView>(this, "cxGrid1DBTableView1", TabSheet2);
    g->SetAlign(ui::TAlign::alClient);
    g->SetDataSource(DS_PedidoFrete);
    g->SetShowGroupByBox(false);
    g->SetAllowInserting(false);
    g->SetAllowDeleting(false);
    g->SetGoToNextCellOnEnter(true);
    g->SetFocusCellOnTab(true);
    auto coluna = [g](const char* campo, const char* titulo, bool somenteLeitura, int largura) {
        ui::GridColumn* c = g->AddColumn(campo, std::string(titulo));
        c->SetReadOnly(somenteLeitura);
        c->SetWidth(largura);
        return c;
    };
    coluna("NUMERO_PEDIDO", "Pedido", true, 70);
    coluna("DESCRICAO_CATEGORIA", "Categoria", true, 140);
    coluna("CLIENTE", "Cliente", true, 240);
    coluna("CIDADE_CLIENTE", "Cidade", true, 140);
    colManualDespesa = coluna("DESPESA_ADICIONAL", "Despesas Adicionais", false, 120);
    coluna("PESO_BRUTO", "Peso Bruto", true, 100)->SetFooter(ui::FooterKind::Sum, ",0.00");
    colManualFreteReceber = coluna("VALOR_FRETE", "Frete à Receber Cliente", false, 140);
    colManualFreteReceber->SetFooter(ui::FooterKind::Sum, ",0.00");
    colManualFretePagar = coluna("VALOR_FRETE_PAGAR", "Frete à Pagar Transp.", true, 140);
    colManualFretePagar->SetFooter(ui::FooterKind::Sum, ",0.00");
    colManualRateio = coluna("RATEIO_FRETE", "Rateio Frete", false, 90);
    colManualRateio->SetEditor(ui::ColumnEditor::Check);
    colManualRateio->SetCheckValues("1", "0");
    colManualBase = coluna("FRETE_BASE_ICMS_RETENCAO", "Base Retenção ICMS", false, 120);
    colManualAliquota = coluna("FRETE_ALIQUOTA_ICMS_RETENCAO", "Alíquota Retenção", false, 110);
    colManualValorRetido = coluna("FRETE_VALOR_ICMS_RETENCAO", "Valor ICMS Retido", true, 110);
    colManualCFOP = coluna("FRETE_CFOP_RETENCAO", "Nat. Operação", false, 100);
    colManualCFOP->SetEditor(ui::ColumnEditor::Button);
    for (ui::GridColumn* c : {colManualBase, colManualAliquota, colManualValorRetido, colManualCFOP})
        c->SetVisible(false);
    coluna("SEQUENCIAL_PEDIDO", "SEQUENCIAL_PEDIDO", true, 80)->SetVisible(false);
    coluna("HABILITA_FRETE_CLIENTE", "HABILITA_FRETE_CLIENTE", true, 80)->SetVisible(false);

    g->OnEnter = [this](ui::Component* s) { cxGrid1Enter(s); };
    g->OnExit = [this](ui::Component* s) { cxGrid1Exit(s); };
    g->OnEditKeyDown = [this](ui::Component* s, ui::GridColumn* c, ui::Word& k, ui::ShiftState sh) {
        cxGrid1DBTableView1EditKeyDown(s, c, k, sh);
    };
    g->OnEditChanged = [this](ui::Component* s, ui::GridColumn* c) { cxGrid1DBTableView1EditChanged(s, c); };
    colManualCFOP->OnButtonClick = [this](ui::GridColumn* c) {
        cxGrid1DBTableView1FRETE_CFOP_RETENCAOPropertiesButtonClick(c);
    };
    colManualCFOP->OnValidate = [this](ui::GridColumn* c, std::string& v, std::string& e, bool& erro) {
        cxGrid1DBTableView1FRETE_CFOP_RETENCAOPropertiesValidate(c, v, e, erro);
    };
    colManualAliquota->OnValidate = [this](ui::GridColumn* c, std::string& v, std::string& e, bool& erro) {
        cxGrid1DBTableView1FRETE_ALIQUOTA_ICMS_RETENCAOPropertiesValidate(c, v, e, erro);
    };
    colManualBase->OnValidate = [this](ui::GridColumn* c, std::string& v, std::string& e, bool& erro) {
        cxGrid1DBTableView1FRETE_BASE_ICMS_RETENCAOPropertiesValidate(c, v, e, erro);
    };
    Q_PedidoFrete->AfterOpen = [this](db::DataSet* d) { Q_PedidoFreteAfterOpen(d); };
    Q_PedidoFrete->BeforePost = [this](db::DataSet* d) { Q_PedidoFreteBeforePost(d); };
    Q_PedidoFrete->AfterPost = [this](db::DataSet* d) { Q_PedidoFreteAfterPost(d); };
    Q_PedidoFrete->AfterScroll = [this](db::DataSet* d) { Q_PedidoFreteAfterScroll(d); };
}

// Whether this load list retains is decided once, when the window shows.
void TF_Faturamento_Detalhe_Romaneio::ConfiguraRetencao() {
    if (!Q_PedidoFrete->Active()) AbrePedidoFrete();
    auto parametro = [this](const char* campo) {
        if (!Q_Parametros->Active() || Q_Parametros->IsEmpty()) return Variant();
        db::Field* f = Q_Parametros->FieldByName(campo);
        return Variant::FromValue(f->Value(), f->DataType());
    };
    const Variant possui = Q_PedidoFrete->IsEmpty()
                               ? Variant(0)
                               : Variant::FromValue(Q_PedidoFrete->FieldByName("POSSUI_PEDIDO_INTERESTADUAL")->Value(),
                                                    db::FieldType::Float);
    const Variant frete = Variant::FromValue(R("FRETE")->Value(), db::FieldType::String);
    vReterICMSFrete = ReterICMSFrete(possui, parametro("RETENCAO_ICMS_FRETE"), frete);
    for (ui::GridColumn* c : {colManualBase, colManualAliquota, colManualValorRetido, colManualCFOP})
        c->SetVisible(vReterICMSFrete);
}

void TF_Faturamento_Detalhe_Romaneio::RetencaoICMSFrete() {
    if (!cPedidoFrete) cPedidoFrete = std::make_unique<TPedidoFrete>();
    if (!Q_PedidoFrete->Active()) AbrePedidoFrete();
    auto parametro = [this](const char* campo) {
        db::Field* f = Q_Parametros->FieldByName(campo);
        return Variant::FromValue(f->Value(), db::FieldType::Float);
    };
    RetencaoICMSFretePedidos(Q_PedidoFrete, *cPedidoFrete, parametro("RETENCAO_ICMS_FRETE_ALIQUOTA"),
                             parametro("RETENCAO_ICMS_FRETE_CFOP"));
}

// The row's own values: after a weight import the texts may use another separator.
void TF_Faturamento_Detalhe_Romaneio::CarregaPedidoFreteDaGrade() { CarregaPedidoFrete(*cPedidoFrete, Q_PedidoFrete); }

// The typed base or rate (empty is 0) gives the retained value at once; the row takes it
// to the database when it is posted.
void TF_Faturamento_Detalhe_Romaneio::ValidaRetencao(bool base, std::string& texto) {
    if (!cPedidoFrete || Q_PedidoFrete->IsEmpty()) return;
    CarregaPedidoFreteDaGrade();
    const std::string limpo = core::Trim(texto);
    double valor = 0;
    if (!limpo.empty() && !core::TryStrToFloat(limpo, valor))
        throw core::Exception("\"" + limpo + "\" não é um número válido.");
    (base ? cPedidoFrete->FBase : cPedidoFrete->FAliquota) = valor;
    const Variant retido = cPedidoFrete->CalcularManualRetencaoICMSFrete(false);
    if (!Q_PedidoFrete->Editing()) Q_PedidoFrete->Edit();
    Q_PedidoFrete->FieldByName("FRETE_VALOR_ICMS_RETENCAO")->SetAsFloat(retido.AsFloat());
}

void TF_Faturamento_Detalhe_Romaneio::cxGrid1DBTableView1FRETE_BASE_ICMS_RETENCAOPropertiesValidate(
    ui::GridColumn*, std::string& DisplayValue, std::string&, bool&) {
    ValidaRetencao(true, DisplayValue);
}

void TF_Faturamento_Detalhe_Romaneio::cxGrid1DBTableView1FRETE_ALIQUOTA_ICMS_RETENCAOPropertiesValidate(
    ui::GridColumn*, std::string& DisplayValue, std::string&, bool&) {
    ValidaRetencao(false, DisplayValue);
}

// Outgoing natures only; the chosen one is stored with the row at once.
void TF_Faturamento_Detalhe_Romaneio::cxGrid1DBTableView1FRETE_CFOP_RETENCAOPropertiesButtonClick(ui::GridColumn*) {
    TF_PesquisaGlobal* p = F_PesquisaGlobal;
    p->Query->Close();
    p->Query->SQL().Clear();
    p->Query->SQL().Add(
        "SELECT /*PRG# 4489*/ CODIGO_NATUREZA_OPERACAO \"Código\", UPPER(NOME) \"Descrição\"   FROM "
        "KORVA_MAT.NATUREZA_OPERACAO  WHERE OPERACAO = 'S' and NOME like :wordsearch ORDER BY NOME ");
    p->WordSearch = true;
    p->ResultField = 1;
    const Variant v = p->Open();
    if (v.IsNull()) return;
    if (!Q_PedidoFrete->Editing()) Q_PedidoFrete->Edit();
    Q_PedidoFrete->FieldByName("FRETE_CFOP_RETENCAO")->SetAsFloat(v.AsFloat());
    Q_PedidoFrete->Post();
}

// An unknown nature is cleared, not stored.
void TF_Faturamento_Detalhe_Romaneio::cxGrid1DBTableView1FRETE_CFOP_RETENCAOPropertiesValidate(
    ui::GridColumn*, std::string& DisplayValue, std::string&, bool&) {
    const std::string limpo = core::Trim(DisplayValue);
    if (limpo.empty()) return;
    // Text that is no code is no nature either: the same message, nothing kept.
    double codigo = 0;
    const Variant chave = core::TryStrToFloat(limpo, codigo) ? Variant(codigo) : Variant();
    if (!ConfereCFOPRetencao(Q_PedidoFrete, chave)) DisplayValue.clear();
}

void TF_Faturamento_Detalhe_Romaneio::cxGrid1Enter(ui::Component*) {
    if (MainTable->Editing()) GravaRomaneio();
}

void TF_Faturamento_Detalhe_Romaneio::cxGrid1Exit(ui::Component*) {
    if (!Q_PedidoFrete->Active()) return;
    if (Q_PedidoFrete->State() == db::DataSetState::Edit) Q_PedidoFrete->Post();
    Q_PedidoFrete->Close();
    Q_PedidoFrete->Open();
}

void TF_Faturamento_Detalhe_Romaneio::cxGrid1DBTableView1EditKeyDown(ui::Component*, ui::GridColumn*, ui::Word& Key,
                                                                     ui::ShiftState) {
    if ((Key == ui::VK_RETURN || Key == ui::VK_TAB) && Q_PedidoFrete->Editing()) Q_PedidoFrete->Post();
}

void TF_Faturamento_Detalhe_Romaneio::cxGrid1DBTableView1EditChanged(ui::Component*, ui::GridColumn*) {
    if (cPedidoFrete) cPedidoFrete->FIndexGrid = cxGrid1DBTableView1->FocusedRow();
}

void TF_Faturamento_Detalhe_Romaneio::Q_PedidoFreteAfterOpen(db::DataSet* d) {
    FormatosPedidoFrete(d);
    Q_PedidoFreteAfterScroll(d);  // opening lands on the first order
    // Orders with no freight to pay yet leave the load list's freight as it is: opening the
    // window must not wipe it.
    if (d->IsEmpty() || !R("DATA_FECHAMENTO_FRETE")->IsNull() || d->FieldByName("TOTAL_FRETE_PAGAR")->IsNull()) return;
    if (!MainTable->Editing()) MainTable->Edit();
    R("VALOR_FRETE")->SetValue(d->FieldByName("TOTAL_FRETE_PAGAR")->Value());
}

void TF_Faturamento_Detalhe_Romaneio::Q_PedidoFreteBeforePost(db::DataSet* d) {
    db::Field* f = d->FieldByName("RATEIO_FRETE");
    oldRateioFreteManual = Variant::FromValue(f->OldValue(), db::FieldType::Float);
}

// The load list's expenses are its orders'; a changed expense or apportionment shares the
// freight again.
void TF_Faturamento_Detalhe_Romaneio::Q_PedidoFreteAfterPost(db::DataSet* d) {
    Q_PedidoFrete->ApplyUpdates();
    Q_PedidoFrete->CommitUpdates();
    const db::Value pedido = d->FieldByName("SEQUENCIAL_PEDIDO")->Value();
    auto reabre = [this, &pedido] {
        Q_PedidoFrete->Close();
        Q_PedidoFrete->Open();
        Q_PedidoFrete->Locate("SEQUENCIAL_PEDIDO", pedido);
    };
    reabre();
    if (!MainTable->Editing()) return;
    GravaRomaneio();
    const double total = core::DecimalValue(Q_PedidoFrete->FieldByName("DESPESA_ADICIONAL_TOTAL")->AsFloat());
    db::Field* despesaPedido = R("DESPESA_ADICIONAL_PEDIDO");
    if (despesaPedido->IsNull() || core::DecimalValue(despesaPedido->AsFloat()) != total) {
        despesaPedido->SetAsFloat(total);
        R("DESPESA_ADICIONAL_FRETE")->SetAsFloat(total);
        RecalculaFrete();
    } else {
        db::Field* rateio = Q_PedidoFrete->FieldByName("RATEIO_FRETE");
        const bool mudou = rateio->IsNull() != oldRateioFreteManual.IsNull() ||
                           (!rateio->IsNull() && rateio->AsFloat() != oldRateioFreteManual.AsFloat());
        if (mudou) RecalculaFrete();
    }
    reabre();
}

// An order that does not charge its freight to the customer has nothing to receive.
void TF_Faturamento_Detalhe_Romaneio::Q_PedidoFreteAfterScroll(db::DataSet* d) {
    if (d->IsEmpty()) return;
    db::Field* f = d->FieldByName("HABILITA_FRETE_CLIENTE");
    colManualFreteReceber->SetReadOnly(!f->IsNull() && f->AsInteger() == 0);
}

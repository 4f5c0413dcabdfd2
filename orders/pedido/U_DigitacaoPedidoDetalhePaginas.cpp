// The order form's discount page, the re-delivery history of the delivery page, the
// commission page, the remarks at its foot, the category's flags and the delivery date's
// own handlers.
#include <utility>

#include "orders/pedido/PedidoDescontos.h"
#include "orders/pedido/U_DigitacaoPedidoDetalhe.h"
#include "platform/core/Currency.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Format.h"
#include "shell/GlobalSessao.h"

namespace {

// Writes a discount only when it changes, so an unchanged order is not left with pending
// changes (an empty discount is stored as 0, so it counts as 0); the order is put in edit
// first.
void EscreveDesconto(db::DataSet* pedido, const char* campo, const db::Field* origem) {
    db::Field* f = pedido->FieldByName(campo);
    // No source at all and a source that is null are treated alike: both mean a discount of zero.
    const bool zero = !origem || origem->IsNull();
    const core::Currency novo = zero ? core::Currency() : origem->AsCurrency();
    const core::Currency atual = f->IsNull() ? core::Currency() : f->AsCurrency();
    // Leaving before Edit is what keeps the order untouched. A null discount with a null source
    // compares 0 with 0 and ends here.
    if (atual == novo) return;
    // An order being inserted is already writable, so only one in neither state is put in edit.
    if (pedido->State() != db::DataSetState::Edit && pedido->State() != db::DataSetState::Insert) pedido->Edit();
    // A zero is written as 0 and not as null. Otherwise the source's own value is copied, not the
    // Currency form used for the comparison.
    if (zero) f->SetAsCurrency(core::Currency());
    else f->SetValue(origem->Value());
}

}  // namespace

// Reads the discount terms for the order's company, representative, customer, charge species,
// payment condition and category, lets DecideDescontos judge them, then applies the decision to
// the page and to the order.
void TF_DigitacaoPedidoDetalhe::Visualiza_Descontos() {
    if (!MainTable || !MainTable->Active() || MainTable->FieldByName("CODIGO_REPRESENTANTE")->IsNull() ||
        MainTable->FieldByName("CODIGO_CLIENTE")->IsNull())
        return;
    db::Query* q = Q_Descontos;
    q->Close();
    q->ParamByName("codigo_empresa")->SetAsInteger(CampoChave("CODIGO_EMPRESA"));
    q->ParamByName("codigo_representante")->SetAsInteger(CampoChave("CODIGO_REPRESENTANTE"));
    q->ParamByName("codigo_cliente")->SetAsInteger(CampoChave("CODIGO_CLIENTE"));
    q->ParamByName("especie_cobranca")->SetAsInteger(CampoChave("ID_ESPECIE_COBRANCA"));
    q->ParamByName("condicao_pagamento")->SetAsInteger(CampoChave("SEQUENCIAL_CONDICAO_PAGAMENTO"));
    q->ParamByName("sequencial_categoria_pedido")->SetAsInteger(CampoChave("SEQUENCIAL_CATEGORIA_PEDIDO"));
    q->Open();
    // With no row the three limits, the tab and the order's discounts stay as they were.
    if (q->IsEmpty()) return;
    promocional_ate = q->FieldByName("DESCONTO_PROMOCIONAL_ATE")->AsFloat();
    especial_ate = q->FieldByName("DESCONTO_ESPECIAL_ATE")->AsFloat();
    financeiro_ate = q->FieldByName("DESCONTO_FINANCEIRO_ATE")->AsFloat();

    auto positivo = [q](const char* c) { return q->FieldByName(c)->AsCurrency() > core::Currency(); };
    pedidos::EntradaDescontos e;
    // In this query DESCONTO_PROMOCIONAL and DESCONTO_ESPECIAL are flags compared with 1, while
    // the order's columns of the same names hold the discounts themselves.
    e.direitoPromocional = q->FieldByName("DESCONTO_PROMOCIONAL")->AsInteger() == 1;
    e.direitoFinanceiro = q->FieldByName("DESCONTO_CONCEDIDO")->AsInteger() == 1;
    // The special discount needs two flags at once, the customer's permission and the right to the
    // discount; either one alone is not enough.
    e.especialPermitido =
        q->FieldByName("CLIENTE_PERMITE_ESPECIAL")->AsInteger() == 1 && q->FieldByName("DESCONTO_ESPECIAL")->AsInteger() == 1;
    e.valorPromocional = positivo("VALOR_DESCONTO_PROMOCIONAL");
    e.valorFinanceiro = positivo("DESCONTO_FINANCEIRO");
    e.valorEspecial = positivo("VALOR_DESCONTO_ESPECIAL");
    db::Field* validade = q->FieldByName("DATA_VALIDADE_SUFRAMA");
    // The validity is judged against the order's issue date. A null validity is passed as nullopt,
    // so it is not mistaken for a real date.
    e.suframaValido = pedidos::SuframaValido(
        q->FieldByName("SUFRAMA")->AsString(),
        validade->IsNull() ? std::nullopt : std::optional<core::TDateTime>(validade->AsDateTime()),
        MainTable->FieldByName("DATA_EMISSAO")->AsDateTime());
    const pedidos::DecisaoDescontos d = pedidos::DecideDescontos(e);
    tsDescontos->SetTabVisible(d.pagina);
    // A hidden page ends the work here, so the order's discounts are neither cleared nor
    // rewritten.
    if (!d.pagina) return;
    lblSuframa->SetVisible(d.notaSuframa);
    // An invoiced order keeps its discounts: the page only shows them.
    const bool faturado = MainTable->FieldByName("SITUACAO")->AsString() == "F";
    struct Desconto {
        // A reference into d, so the table below must not outlive the decision it was built from.
        const pedidos::DecisaoDesconto& decisao;
        ui::Label* legenda;
        ui::DBEdit* edit;
        ui::Label* percentual;
        // campo is the column written in the order and acordo the column read from Q_Descontos.
        // They can differ: the order's DESCONTO_DUPLICATA takes its value from
        // DESCONTO_FINANCEIRO.
        const char* campo;
        const char* acordo;
    };
    const Desconto descontos[] = {
        {d.promocional, lblDescontoPromocional, DBEdit2, lblPercPromocional, "DESCONTO_PROMOCIONAL",
         "VALOR_DESCONTO_PROMOCIONAL"},
        {d.financeiro, lblDescontoFinanceiro, DBEdit8, lblPercFinanceiro, "DESCONTO_DUPLICATA", "DESCONTO_FINANCEIRO"},
        {d.especial, lblDescontoEspecial, DBEdit7, lblPercEspecial, "DESCONTO_ESPECIAL", "VALOR_DESCONTO_ESPECIAL"},
    };
    for (const Desconto& x : descontos) {
        x.legenda->SetVisible(x.decisao.visivel);
        x.edit->SetVisible(x.decisao.visivel);
        x.percentual->SetVisible(x.decisao.visivel);
        // habilitado is optional: when it is empty, the edit keeps the enabled state it already
        // had.
        if (x.decisao.habilitado) x.edit->SetEnabled(*x.decisao.habilitado);
        if (faturado) continue;
        // With an agreement of 5 and an order holding 3, Acordo writes 5; if the order already
        // holds 5, EscreveDesconto leaves it alone. Mantem never reaches the order.
        switch (x.decisao.valor) {
            case pedidos::OrigemDesconto::Mantem:
                break;
            case pedidos::OrigemDesconto::Zero:
                EscreveDesconto(MainTable, x.campo, nullptr);
                break;
            case pedidos::OrigemDesconto::Suframa:
                EscreveDesconto(MainTable, x.campo, q->FieldByName("ALIQUOTA_SUFRAMA"));
                break;
            case pedidos::OrigemDesconto::Acordo:
                EscreveDesconto(MainTable, x.campo, q->FieldByName(x.acordo));
                break;
        }
    }
}

// ---- delivery page: re-delivery history -----------------------------------------------------

void TF_DigitacaoPedidoDetalhe::ConfiguraObservacoes() {
    // Returns 1 or 0 as a number because the results are also added up in the width below. A
    // missing parameter row, a null or any value but 1 counts as hidden.
    const auto exibe = [this](const char* coluna) {
        const Variant v = BuscaValor("KORVA_VEN.PARAMETROS", std::string("NVL(") + coluna + ", 0)", "CODIGO_EMPRESA",
                                     Variant(contexto_.empresa));
        return !v.IsNull() && !v.IsEmpty() && v.AsInteger() == 1 ? 1 : 0;
    };
    const int corpo = exibe("PED_EXIBIR_OBS_CORPO");
    const int faturamento = exibe("PED_EXIBIR_OBS_FATURAMENTO");
    gbObservacoesCorpoNota->SetVisible(corpo == 1);
    gbObservacoesFaturamento->SetVisible(faturamento == 1);
    // Two groups always get a share and each flag adds one. A panel 800 wide gives 400 each with
    // no flag, 266 with one (the division drops the remainder) and 200 with both.
    const int largura = pnlObservacoes->Width() / (corpo + faturamento + 2);
    const int altura = pnlObservacoes->Height();
    int esquerda = 0;
    for (auto [grupo, memo] : {std::pair<ui::Control*, ui::Control*>{gbObservacoes, memObservacaoPedido},
                               {gbObservacoesExpedicao, memObservacaoExpedicao},
                               {gbObservacoesCorpoNota, memObservacaoCorpoNota},
                               {gbObservacoesFaturamento, memObservacaoFaturamento}}) {
        // A hidden group is placed too but does not move the next one on. At a width of 266 with
        // only the invoicing remarks shown, the last two groups both start at 532 and the visible
        // one leaves no gap.
        grupo->SetBounds(esquerda, 0, largura, altura);
        // The memo keeps 6 free at the left, right and bottom and 18 at the top, hence the 12 and
        // 24 taken off.
        memo->SetBounds(6, 18, largura - 12, altura - 24);
        if (grupo->Visible()) esquerda += largura;
    }
}

void TF_DigitacaoPedidoDetalhe::ConfiguraHistoricoReentrega() {
    pcEntrega->SetActivePage(tsLocal);
    // Hidden before anything is checked, so each early return leaves the tab hidden. It comes back
    // only for an order with REENTREGA 1 whose history has rows.
    tsHistoricoReentrega->SetTabVisible(false);
    Q_HistoricoReentrega->Close();
    if (!MainTable || !MainTable->Active() || Campo("REENTREGA") != 1) return;
    Q_HistoricoReentrega->ParamByName("sequencial_pedido")->SetAsInteger(CampoChave("SEQUENCIAL_PEDIDO"));
    Q_HistoricoReentrega->Open();
    if (Q_HistoricoReentrega->IsEmpty()) return;
    tsHistoricoReentrega->SetTabVisible(true);
    grdHistoricoReentrega->SetEnabled(true);
}

// ---- commission page --------------------------------------------------------------------------

void TF_DigitacaoPedidoDetalhe::AbreComissao() {
    db::Query* itens = Itens() ? Itens()->Q_Item_Pedido : nullptr;
    const bool comItens = itens && itens->Active() && !itens->IsEmpty();
    Q_ItemComissao->Close();
    // The key comes from the items: an order without items lists nothing.
    Q_ItemComissao->ParamByName("sequencial_pedido")
        ->SetAsInteger(comItens ? itens->FieldByName("SEQUENCIAL_PEDIDO")->AsInteger() : 0);
    Q_ItemComissao->Open();
}

void TF_DigitacaoPedidoDetalhe::Q_ItemComissaoAfterOpen(db::DataSet* DataSet) {
    for (const char* c : {"VALOR_BASE", "ALIQUOTA_COMISSAO", "VALOR_COMISSAO"})
        DataSet->FieldByName(c)->SetDisplayFormat("###,###0.00");
    // The footer text is asked for later, when the query may be closed or empty, so the handler
    // checks both itself. It does not add anything up: TOTAL_COMISSAO is read from the current
    // row, so the query must supply the total with its rows.
    colValorComissao->OnGetFooterText = [this](ui::GridColumn*, std::string& texto) {
        texto = Q_ItemComissao->Active() && !Q_ItemComissao->IsEmpty()
                    ? core::FormatFloat("###,###0.00", Q_ItemComissao->FieldByName("TOTAL_COMISSAO")->AsFloat())
                    : std::string();
    };
}

// ---- category flags ---------------------------------------------------------------------------

void TF_DigitacaoPedidoDetalhe::Q_CategoriaAfterOpen(db::DataSet* DataSet) {
    const bool existe = !DataSet->IsEmpty();
    // The function is tested before the call because the context may come without one; the method
    // then counts as not METODO_M.
    const bool metodoM = contexto_.lista.calculoFaturamento && contexto_.lista.calculoFaturamento() == "METODO_M";
    // Keeps the column's own number, not just 0 or 1, and only under METODO_M. The quota flag
    // below does not depend on the method. With no category both are off.
    vExigeInfQtdeAuxiliar = existe && metodoM
                                ? static_cast<int>(DataSet->FieldByName("INFORMAR_QTDE_AUX_MOV_ESTOQUE")->AsInteger())
                                : 0;
    vValidarCotaEstoqueComercial = existe && DataSet->FieldByName("UTILIZA_COTA_ESTOQUE")->AsInteger() == 1;
}

// ---- delivery date ----------------------------------------------------------------------------

void TF_DigitacaoPedidoDetalhe::edtDataEntregaEnter(ui::Component*) {
    if (CheckBox1->Checked() || !MainTable || !MainTable->Active()) return;
    edtDataEntrega->SetReadOnly(true);
    // Clear needs a dataset in edit or insert, hence EmEdicao. An empty date is skipped, so
    // passing through does not touch the order.
    if (EmEdicao() && !MainTable->FieldByName("DATA_ENTREGA")->IsNull()) MainTable->FieldByName("DATA_ENTREGA")->Clear();
}

void TF_DigitacaoPedidoDetalhe::edtDataEntregaExit(ui::Component*) {
    if (!MainTable || !MainTable->Active()) return;
    // Runs each time the edit is left with an open order, whether or not the date changed, and
    // before the order may be saved below.
    AtualizaCreditoCliente();
    // The edit writes the date into the order as it is left: a derived order saves it here.
    if (!MainTable->FieldByName("SEQUENCIAL_PEDIDO_ORIGEM")->IsNull() && !FecharPedidoHabilitado() && EmEdicao() &&
        RegistroAlterado(MainTable)) {
        Grava();
        // The order is put back in edit after the save, so the user can go on typing in the
        // header.
        MainTable->Edit();
    }
    // Only a ticked "Data Entrega" asks for a date; unticked, the date keeps the state the show
    // gave it, so passing through the empty edit does not hold the header back.
    if (CheckBox1->Checked()) DataEntrega_OK = !MainTable->FieldByName("DATA_ENTREGA")->IsNull();
    // Comes last because the readiness check follows DataEntrega_OK, which may just have changed.
    VerificaProntidao();
}

// Closing and reopening an order on the order form: the close button, the automatic close,
// the editing state of the order's situation, the situation re-read and coloured, the
// release of an order the taxpayer consultation left unconsulted, and "&Calcular".
#include "orders/fechamento/PedidoFechamento.h"

#include <algorithm>
#include <memory>


#include "orders/U_MotivoSintegra.h"
#include "orders/fechamento/PedidoFechamento.sql.h"
#include "orders/itens/PedidoItens.sql.h"
#include "orders/pedido/U_DigitacaoPedidoDetalhe.h"
#include "platform/core/Decimal.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Transaction.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"
#include "shell/GlobalSessao.h"
#include "shell/forms/U_Login_Confirmacao.h"

namespace pedidos {

// The match is exact, accents and case included: "Pendente" finds its blue, "PENDENTE" finds
// nothing. An unknown situation gives nullopt, and atualizaCorSituacaoPedido then leaves the
// colours as they are.
std::optional<ui::TColor> CorSituacao(const std::string& situacao) {
    static const std::pair<const char*, ui::TColor> cores[] = {
        {"Pendente", ui::RGB(30, 144, 255)},     {"Incompleto", ui::RGB(255, 0, 0)},
        {"Em Expedição", ui::RGB(60, 179, 113)}, {"Expedido", ui::RGB(0, 128, 0)},
        {"Aprovado", ui::RGB(0, 0, 255)},        {"Cancelado", ui::RGB(140, 0, 140)},
        {"Faturado", ui::RGB(128, 128, 128)},    {"Reprovado", ui::RGB(255, 111, 40)},
    };
    for (const auto& [texto, cor] : cores)
        if (situacao == texto) return cor;
    return std::nullopt;
}

// Only decides; the caller shows the message. The consignee is tested before the items, and
// fechaPedido relies on that order: it does not look the items up when the consignee is missing,
// because this returns before reading temItens.
std::optional<RecusaPedido> RecusaFechamento(const EstadoFechamento& pedido) {
    if (pedido.remessaVisivel && pedido.clienteRemessa <= 0)
        return RecusaPedido{RecusaPedido::Tipo::Aviso,
                            "Atenção! É necessário informar o Cliente na aba Remessa por "
                            "Conta e Ordem. Por favor verifique."};
    if (!pedido.temItens)
        return RecusaPedido{RecusaPedido::Tipo::Aviso, "Atenção! É Necessário informar os itens do pedido."};
    return std::nullopt;
}

std::optional<RecusaPedido> RecusaQuantidadePrevista(double prevista, double totalItens) {
    // Equality passes: planned 100 with 100 in the items closes, planned 100 with 99.5 is refused.
    if (prevista > totalItens)
        return RecusaPedido{
            RecusaPedido::Tipo::Erro,
            "Atenção! O Total de itens do Pedido não atingiu a quantidade Prevista! Ajuste a Quantidade "
            "Prevista para realizar o Fechamento do Pedido!"};
    return std::nullopt;
}

// Marks the order closed in a transaction of its own. If the statement throws, Commit is not
// reached and fechaPedido does not go on to set FECHADO in the form.
void GravaFechamento(db::Database& banco, std::int64_t pedido) {
    db::Transaction t(banco);
    auto q = NovaQuery(PedidoFechamento_sql::FechaPedido);
    q->ParamByName("SEQUENCIAL_PEDIDO")->SetAsInteger(pedido);
    q->ExecSQL();
    t.Commit();
}

// Returns the first refusal found, in this order: the user's right, the card, then the order's own
// impediments. The card text is worked out by the caller and passed in, empty when there is none,
// so that check has already run even for a user who lacks the right.
std::optional<RecusaPedido> RecusaReabertura(std::int64_t pedido, std::int64_t especie, const std::string& numero,
                                             const std::string& recusaCartao) {
    auto direito = NovaQuery(PedidoFechamento_sql::PermiteReabrir);
    direito->Open();
    if (direito->FieldByName("PERMITE_REABRIR_PEDIDO")->AsInteger() != 1)
        return RecusaPedido{RecusaPedido::Tipo::Aviso,
                            "Atenção! Usuário sem permissão para Reabrir pedido. Verifique!"};
    if (!recusaCartao.empty()) return RecusaPedido{RecusaPedido::Tipo::Erro, recusaCartao};
    auto q = NovaQuery(PedidoFechamento_sql::ImpedimentosReabertura);
    q->ParamByName("SEQUENCIAL_PEDIDO")->SetAsInteger(pedido);
    q->ParamByName("ID_ESPECIE_COBRANCA")->SetAsInteger(especie);
    q->Open();
    // No row means no impediment, so the order may be reopened.
    if (q->IsEmpty()) return std::nullopt;
    if (q->FieldByName("TRANSFERENCIA")->AsInteger() > 0)
        return RecusaPedido{RecusaPedido::Tipo::Erro, "Operação não permitida! O Pedido " + numero +
                                                          " é proveniente de uma transferência e não pode ser alterado "
                                                          "nesta tela."};
    if (q->FieldByName("ROMANEIO_LACRADO")->AsInteger() > 0)
        return RecusaPedido{RecusaPedido::Tipo::Erro, "Operação não permitida! O Pedido " + numero +
                                                          " já teve seu romaneio encerrado ao receber o lacre."};
    return std::nullopt;
}

// Reopens by one of two routes. A distributed order with children takes the network statement
// alone; any other is reopened and then revalidated. Both steps share the transaction, so a
// failing revalidation leaves before the commit of the reopening.
void GravaReabertura(db::Database& banco, std::int64_t pedido, bool redeComFilhos) {
    db::Transaction t(banco);
    if (redeComFilhos) {
        auto b = NovaQuery(PedidoFechamento_sql::ReabrePedidoRede);
        b->ParamByName("SEQUENCIAL_PEDIDO")->SetAsInteger(pedido);
        b->ExecSQL();
    } else {
        auto b = NovaQuery(PedidoFechamento_sql::ReabrePedido);
        b->ParamByName("SEQUENCIAL_PEDIDO")->SetAsInteger(pedido);
        b->ExecSQL();
        auto r = NovaQuery(PedidoFechamento_sql::RevalidarPedido);
        r->ParamByName("PEDIDO")->SetAsInteger(pedido);
        r->ExecSQL();
    }
    t.Commit();
}

// Looks up the price band of each item and stores its minimum prices, all in one transaction.
// Items without a usable band keep what they had and are not counted: of three items with one
// lacking a band, 2 is returned. An empty list commits nothing and returns 0.
int GravaPrecoMinimo(db::Database& banco, const TermosPreco& termos, const std::vector<ItemPreco>& itens) {
    db::Transaction t(banco);
    auto banda = NovaQuery(PedidoItens_sql::Q_PPL_TABELA_PRECO);
    auto grava = NovaQuery(PedidoFechamento_sql::AtualizaPrecoMinimoItem);
    // Sets integer parameters of the band query only; the date and the floating-point ones are set
    // directly below.
    auto chave = [&](const char* n, std::int64_t v) { banda->ParamByName(n)->SetAsInteger(v); };
    int precificados = 0;
    for (const ItemPreco& item : itens) {
        // The query object is reused, so it is closed first to make the Open below run again with
        // this item's parameters.
        banda->Close();
        chave("SEQ_TABELA_PRECO", termos.tabelaPreco);
        chave("CODIGO_EMPRESA", termos.empresa);
        chave("CODIGO_CLIENTE", termos.cliente);
        chave("SEQ_CONDICAO_PAGAMENTO", termos.condicaoPagamento);
        banda->ParamByName("DATA")->SetAsDateTime(termos.emissao);
        chave("SEQUENCIAL_REGIAO_VENDA", termos.regiaoVenda);
        chave("CODIGO_REPRESENTANTE", termos.representante);
        chave("SEQ_ESPECIE_COBRANCA", termos.especieCobranca);
        chave("ID_SECAO_COMERCIAL", termos.secaoComercial);
        banda->ParamByName("PESO")->SetAsFloat(0);
        chave("SEQ_PRODUTO", item.produto);
        chave("SEQUENCIAL_LINHA", item.linha);
        banda->ParamByName("QUANTIDADE_PREVISTA")->SetAsFloat(item.quantidade);
        chave("SEQUENCIAL_ITEM_PEDIDO", item.item);
        chave("ID_CAMPANHA_FIFO", item.campanhaFifo);
        banda->Open();
        // Emptiness is tested first so that no price is read from a missing row. A minimum of zero
        // or less counts as no price and does not overwrite the stored one.
        if (banda->IsEmpty() || banda->FieldByName("PRECO_MINIMO")->AsFloat() <= 0) continue;
        grava->ParamByName("PRECO_MINIMO")->SetValue(banda->FieldByName("PRECO_MINIMO")->Value());
        grava->ParamByName("PRECO_MINIMO_TABELA")->SetValue(banda->FieldByName("PRECO_MINIMO_TABELA")->Value());
        grava->ParamByName("PESO_MINIMO_NEGOCIADO")->SetValue(banda->FieldByName("PESO_MINIMO_NEGOCIADO")->Value());
        grava->ParamByName("SEQUENCIAL_ITEM_PEDIDO")->SetAsInteger(item.item);
        grava->ExecSQL();
        ++precificados;
    }
    t.Commit();
    return precificados;
}

}  // namespace pedidos

namespace sql = PedidoFechamento_sql;

namespace {

// Shows the text and then leaves through core::Abort, so nothing after a call to it runs. It
// shares its name with pedidos::RecusaFechamento, which only decides and returns; the qualifier
// tells them apart.
[[noreturn]] void RecusaFechamento(const std::string& texto, ui::TMsgDlgType tipo) {
    ui::MessageDlg(texto, tipo, {ui::mbOK});
    core::Abort();
}

// Turns a decided refusal into its dialog, Erro with the error icon and the rest with the warning
// one, and does not return.
[[noreturn]] void Mostra(const pedidos::RecusaPedido& r) {
    RecusaFechamento(r.mensagem, r.tipo == pedidos::RecusaPedido::Tipo::Erro ? ui::mtError : ui::mtWarning);
}

// What the form locks on a closed order: every control disabled, edits greyed too, so
// that none of them even takes the focus.
void Bloqueia(ui::WinControl* container, const std::vector<ui::Control*>& exceto,
              std::vector<TF_DigitacaoPedidoDetalhe::BloqueioFechamento>& bloqueados) {
    for (ui::Control* c : container->ChildControls()) {
        // The skip comes before the descent, so an excepted panel keeps everything inside it
        // usable as well.
        if (std::find(exceto.begin(), exceto.end(), c) != exceto.end()) continue;
        // Goes down into containers first; the container itself is then judged like any other
        // control.
        if (auto* w = dynamic_cast<ui::WinControl*>(c); w && w->ControlCount() > 0) Bloqueia(w, exceto, bloqueados);
        const bool edit = dynamic_cast<ui::CustomEdit*>(c) != nullptr;
        // Only controls that are still enabled are locked and recorded. One that was disabled for
        // another reason therefore stays disabled after Libera, and a second call on a locked form
        // adds no duplicates and does not record the grey as a control's own colour.
        if ((edit || dynamic_cast<ui::Button*>(c) || dynamic_cast<ui::SpeedButton*>(c) ||
             dynamic_cast<ui::CheckBox*>(c) || dynamic_cast<ui::DBLookupComboBox*>(c) ||
             dynamic_cast<ui::ToolButton*>(c) || dynamic_cast<ui::RadioGroup*>(c)) &&
            c->Enabled()) {
            // The colour is taken before it is changed below, since Libera puts back exactly what
            // is stored here.
            bloqueados.push_back({c, c->Color()});
            c->SetEnabled(false);
            if (edit) c->SetColor(ui::clMenu);
        }
    }
}

// Undoes Bloqueia from its list. The list is emptied afterwards, so a second call does nothing and
// cannot enable a control that was locked later for another reason. The entries are plain
// pointers, so the controls must still exist.
void Libera(std::vector<TF_DigitacaoPedidoDetalhe::BloqueioFechamento>& bloqueados) {
    for (const auto& b : bloqueados) {
        b.controle->SetEnabled(true);
        b.controle->SetColor(b.cor);
    }
    bloqueados.clear();
}

}  // namespace

// ---- the close button ------------------------------------------------------------------------

void TF_DigitacaoPedidoDetalhe::B_FecharPedidoClick(ui::Component*) {
    if (!MainTable || !MainTable->Active()) return;
    // The caption is the switch: exactly "&Fechar" closes, any other text reopens. Code that sets
    // the caption must keep the ampersand and spelling, here and in ValidaFecharAutomatico.
    if (B_FecharPedido->Caption() != "&Fechar") {
        reabrePedido();
    } else {
        // fechaPedido calls this again at its start, so for a network order the preparation runs
        // twice and has to bear it.
        if (Campo("DISTRIBUICAO_REDE") == 1) PreparaDistribuicaoRede();
        // The flag is up only while the checks and the close run. The catch lowers it on refusals
        // too, since those leave by core::Abort, and then passes the exception on.
        FechandoPedido = true;
        try {
            ValidaValorMinimoEspecie();
            GeraSuperLinkCartao();
            fechaPedido();
        } catch (...) {
            FechandoPedido = false;
            throw;
        }
        FechandoPedido = false;
        // FECHADO is 1 only if fechaPedido went all the way through; otherwise the form stays
        // open.
        if (Campo("FECHADO") == 1) {
            if (Campo("DISTRIBUICAO_REDE") == 1) {
                // The situation is read from the database because the one held by the form dates
                // from before the close. A situation other than the two below brings no message.
                auto q = NovaQuery(sql::Q_BuscaSituacao);
                q->ParamByName("SEQUENCIAL_PEDIDO")->SetAsInteger(CampoChave("SEQUENCIAL_PEDIDO"));
                q->Open();
                const std::string situacao = q->IsEmpty() ? std::string() : q->FieldByName("SITUACAO_PED")->AsString();
                if (situacao == "Cancelado")
                    ui::MessageDlg("Atenção! A Distribuição Rede foi gerada com sucesso! Este pedido será cancelado.",
                                   ui::mtInformation, {ui::mbOK});
                else if (situacao == "Pendente")
                    ui::MessageDlg(
                        "Atenção! Para gerar a Distribuição o pedido precisa primeiro ser Aprovado, sendo "
                        "que no momento da aprovação a distribuição será gerada automativamente!",
                        ui::mtWarning, {ui::mbOK});
            }
            Close();
        }
    }
    // Runs after closing and reopening alike. The order matters: atualizaSituacao ends in
    // AplicaEstadoPedido, which must lock or release controls after the button states were worked
    // out.
    atualizaEstadoFechamento();
    atualizaSituacao();
    dblkModalidadeFreteCloseUp(dblkModalidadeFrete);
    // Kept last because the release of locked controls in AplicaEstadoPedido could enable the
    // button again.
    if (FEdicaoDoRomaneio) B_Novo->SetEnabled(false);
}

// An open order some other process already put on a load list is closed as the user's
// click would close it (the form closes with it).
void TF_DigitacaoPedidoDetalhe::ValidaFecharAutomatico() {
    // Leaves out an order still being inserted and a record that is not the one on show, so that
    // moving through records does not close one the user is not looking at.
    if (!MainTable || !MainTable->Active() || MainTable->State() == db::DataSetState::Insert ||
        CampoChave("SEQUENCIAL_PEDIDO") != pedidoMostrado)
        return;
    auto q = NovaQuery(sql::FechamentoAutomatico);
    q->ParamByName("SEQUENCIAL_PEDIDO")->SetAsInteger(CampoChave("SEQUENCIAL_PEDIDO"));
    q->Open();
    // A load list number of zero or less counts as no load list. The caption test keeps an order
    // that is already closed from being reopened by the simulated click.
    if (q->IsEmpty() || B_FecharPedido->Caption() != "&Fechar" || q->FieldByName("SEQUENCIAL_ROMANEIO")->AsInteger() <= 0)
        return;
    // fechaPedido closes nothing unless the record is being edited, so editing is started first.
    if (!EmEdicao()) MainTable->Edit();
    B_FecharPedidoClick(B_FecharPedido);
}

void TF_DigitacaoPedidoDetalhe::PerguntaFechamento() {
    if (!MainTable || !MainTable->Active()) return;
    // The automatic close goes first. If it succeeds, FECHADO is 1 and the next line returns
    // without asking; an order that is on a load list is not asked about either.
    ValidaFecharAutomatico();
    if (Campo("FECHADO") == 1 || !MainTable->FieldByName("SEQUENCIAL_ROMANEIO")->IsNull()) return;
    if (ui::MessageDlg("Fechar o pedido?", ui::mtConfirmation, {ui::mbYes, ui::mbNo}) != ui::mrYes) return;
    GeraSuperLinkCartao();
    fechaPedido();
}

// ---- editing state ---------------------------------------------------------------------------

void TF_DigitacaoPedidoDetalhe::AplicaEstadoPedido() {
    if (!MainTable || !MainTable->Active()) return;
    // The state stays as far as it got; a failure here never stops the form.
    try {
        const std::string condicao = Texto("CONDICAO_PEDIDO");
        const bool derivado = !MainTable->FieldByName("SEQUENCIAL_PEDIDO_ORIGEM")->IsNull();
        const bool faturado = condicao == "FATURADO";
        const bool fechado = Campo("FECHADO") == 1;
        // All four conditions must hold for the order to count as open. A cancelled or invoiced
        // order takes the other branch even with FECHADO at 0, but only FECHADO at 1 locks the
        // controls there.
        if (!fechado && !faturado && condicao != "CANCELADO" && Campo("PEDIDO_REFATURADO") != 1) {
            B_FecharPedido->SetCaption("&Fechar");
            // What a close locked comes back; what the show locked for its own reasons stays.
            if (!derivado) Libera(bloqueadosFechamento);
            // The section can be chosen only while the order is being inserted; once it is saved,
            // these controls are greyed.
            const bool inserindo = MainTable->State() == db::DataSetState::Insert;
            DBEdit9->SetEnabled(inserindo);
            b_secao->SetEnabled(inserindo);
            DBEdit9->SetColor(inserindo ? ui::clWhite : ui::clMenu);
            HabilitaCondicaoPagamento();
            // The price table may change only while the order has no items; with one item the
            // field is already grey.
            const bool semItens = QuantidadeItensPedido(CampoChave("SEQUENCIAL_PEDIDO")) == 0;
            DBEdit5->SetEnabled(semItens);
            B_TabelaPreco->SetEnabled(semItens);
            DBEdit5->SetColor(semItens ? ui::clWhite : ui::clMenu);
        } else {
            if (fechado) {
                B_FecharPedido->SetCaption("&Reabrir");
                // The card history is only looked at, so a closed order keeps it.
                std::vector<ui::Control*> exceto{B_Sair, B_FecharPedido, pnlSituacaoPagamento, btnSituacaoPagamento};
                if (itens_) exceto.push_back(itens_->cxGridItensDBTV);
                Bloqueia(this, exceto, bloqueadosFechamento);
            }
            B_Sair->SetEnabled(true);
            // A cancelled network order is not treated as cancelled here: CONDICAO_PEDIDO
            // "CANCELADO" with DISTRIBUICAO_REDE 1 keeps the button enabled, unless the
            // derived-order rule below turns it off.
            const bool cancelado = condicao == "CANCELADO" && Campo("DISTRIBUICAO_REDE") != 1;
            B_FecharPedido->SetEnabled(!cancelado && !faturado);
            exibeMensagem = false;
            // A denied NF-e: the observation can be corrected and saved.
            auto q = NovaQuery(sql::NFeDenegada);
            q->ParamByName("SEQUENCIAL_PEDIDO")->SetAsInteger(CampoChave("SEQUENCIAL_PEDIDO"));
            q->Open();
            // Has to follow Bloqueia, which would otherwise disable these controls again. The
            // group box is enabled along with the memo inside it.
            if (q->FieldByName("N")->AsInteger() > 0) {
                memObservacaoPedido->SetReadOnly(false);
                memObservacaoPedido->SetEnabled(true);
                gbObservacoes->SetEnabled(true);
                B_Grava->SetEnabled(true);
                exibeMensagem = true;
            }
        }
        if (derivado) {
            // A derived order never offers the close; its delivery date is what may change.
            B_FecharPedido->SetEnabled(false);
            if (!faturado) {
                // The box mirrors whether a delivery date is stored, and the edit can be typed in
                // only while it is ticked. fechaPedido reads the same box and clears the date when
                // it is not ticked.
                CheckBox1->SetChecked(!MainTable->FieldByName("DATA_ENTREGA")->IsNull());
                CheckBox1->SetEnabled(true);
                edtDataEntrega->SetEnabled(true);
                edtDataEntrega->SetReadOnly(!CheckBox1->Checked());
            }
        }
    } catch (const std::exception&) {}
}

// ---- close and reopen ------------------------------------------------------------------------

void TF_DigitacaoPedidoDetalhe::fechaPedido() {
    PreparaDistribuicaoRede();
    // Outside editing nothing is closed: only the price grid is refreshed and the message flag
    // lowered.
    if (EmEdicao()) {
        // Read once before the save, so that the quantity check and the later adjustment follow
        // the same answer.
        const bool mix = QtdeNegociadaMix();
        if (!CheckBox1->Checked()) MainTable->FieldByName("DATA_ENTREGA")->Clear();
        // The header is saved before the checks, so the key read below is that of a stored order.
        // A refusal further down therefore leaves the order saved but still open. Editing is
        // resumed because the later steps write fields.
        Grava();
        MainTable->Edit();
        const std::int64_t pedido = MainTable->FieldByName("SEQUENCIAL_PEDIDO")->AsInteger();
        pedidos::EstadoFechamento estado;
        estado.remessaVisivel = tsRemessa->TabVisible();
        estado.clienteRemessa = MainTable->FieldByName("CODIGO_CLIENTE_REMESSA")->AsInteger();
        // Follows the order of RecusaFechamento: with the consignee missing the refusal is already
        // certain, so the items are not loaded or counted.
        if (!estado.remessaVisivel || estado.clienteRemessa > 0) {
            // An empty grid may simply not have been loaded, so it is opened once before the order
            // is judged to have no items. Without a grid the items are counted in the database.
            if (itens_ && !itens_->TemItens()) itens_->Abre(pedido);
            estado.temItens = itens_ ? itens_->TemItens() : QuantidadeItensPedido(pedido) != 0;
        }
        if (auto r = pedidos::RecusaFechamento(estado)) Mostra(*r);
        // Gives 0 when the grid is missing, closed or empty, so any positive planned quantity is
        // then refused.
        auto totalItens = [this] {
            return itens_ && itens_->Q_Item_Pedido->Active() && !itens_->Q_Item_Pedido->IsEmpty()
                       ? itens_->Q_Item_Pedido->FieldByName("TOTAL_QUANTIDADE_ITEM")->AsFloat()
                       : 0.0;
        };
        if (mix) {
            // The edit's exit handler is run by hand before QUANTIDADE_PREVISTA is checked, so the
            // check sees the field as that handler leaves it.
            edtQuantidadePrevistaExit(edtQuantidadePrevista);
            if (auto r = pedidos::RecusaQuantidadePrevista(Campo("QUANTIDADE_PREVISTA"), totalItens())) Mostra(*r);
        }
        pedidos::GravaFechamento(*MainTable->Database(), pedido);
        // On closing, the planned quantity becomes the item total with its decimals cut: planned
        // 100 and items of 152.8 store 152. btnCalcularClick rounds instead.
        if (mix) MainTable->FieldByName("QUANTIDADE_PREVISTA")->SetAsFloat(core::TruncDecimal(totalItens(), 0));
        Grava();
        MainTable->Edit();
        // The database was marked by GravaFechamento above; this sets the form's copy, which
        // B_FecharPedidoClick reads to decide whether to close the window.
        MainTable->FieldByName("FECHADO")->SetAsInteger(1);
        btnCalcular->SetEnabled(false);
        B_FecharPedido->SetCaption("&Reabrir");
    }
    AtualizaPrecoMinimoGrid();
    exibeMensagem = false;
}

void TF_DigitacaoPedidoDetalhe::reabrePedido() {
    if (EmEdicao()) {
        const std::int64_t pedido = MainTable->FieldByName("SEQUENCIAL_PEDIDO")->AsInteger();
        // RecusaReaberturaCartao runs as an argument, before the user's right is tested. A refusal
        // leaves by Mostra with nothing written.
        if (auto r = pedidos::RecusaReabertura(pedido, MainTable->FieldByName("ID_ESPECIE_COBRANCA")->AsInteger(),
                                               Texto("NUMERO_PEDIDO"), RecusaReaberturaCartao()))
            Mostra(*r);
        // Asked once before the write, so the statement chosen in GravaReabertura and the
        // unlocking below follow the same answer.
        const bool rede = PedidoDistribuidoComFilhos();
        pedidos::GravaReabertura(*MainTable->Database(), pedido, rede);
        MainTable->FieldByName("FECHADO")->SetAsInteger(0);
        // A distributed order with children gets nothing unlocked here. An ordinary order gets
        // back everything the close locked, a derived one only its delivery date.
        if (!rede) {
            if (MainTable->FieldByName("SEQUENCIAL_PEDIDO_ORIGEM")->IsNull()) {
                Libera(bloqueadosFechamento);
            } else {
                CheckBox1->SetEnabled(true);
                edtDataEntrega->SetEnabled(true);
            }
            if (!EmEdicao()) MainTable->Edit();
        }
        // Stays off until atualizaEstadoFechamento, which the button click runs next, decides from
        // the group and the number of items.
        btnCalcular->SetEnabled(false);
    }
    B_FecharPedido->SetCaption("&Fechar");
    exibeMensagem = true;
}

// ---- close-button state and situation ----------------------------------------------------------

void TF_DigitacaoPedidoDetalhe::atualizaEstadoFechamento() {
    if (!MainTable || !MainTable->Active()) return;
    const bool derivado = !MainTable->FieldByName("SEQUENCIAL_PEDIDO_ORIGEM")->IsNull();
    // A derived order never counts as a negotiated mix, so its quantity box is hidden.
    const bool grupo = !derivado && QtdeNegociadaMix();
    const bool fechado = Campo("FECHADO") == 1;
    gbQtdeNegociadaMixProduto->SetVisible(grupo);
    if (grupo) {
        // In a mix the planned quantity is acceptable only above zero; outside a mix there is none
        // to ask for, so the flag is simply true.
        QuantidadePrevista_OK = Campo("QUANTIDADE_PREVISTA") > 0;
        btnCalcular->SetEnabled(!fechado && QuantidadeItensPedido(CampoChave("SEQUENCIAL_PEDIDO")) > 0);
        edtQuantidadePrevista->SetReadOnly(fechado);
        edtQuantidadePrevista->SetColor(fechado ? ui::clBtnFace : ui::clWindow);
    } else {
        QuantidadePrevista_OK = true;
    }
    B_FecharPedido->SetCaption(fechado ? "&Reabrir" : "&Fechar");
}

void TF_DigitacaoPedidoDetalhe::atualizaSituacao() {
    if (!MainTable || !MainTable->Active()) return;
    auto q = NovaQuery(sql::Q_BuscaSituacao);
    q->ParamByName("SEQUENCIAL_PEDIDO")->SetAsInteger(CampoChave("SEQUENCIAL_PEDIDO"));
    q->Open();
    // The fields can be written only while the record is being edited. Otherwise the colour and
    // state below are worked out from the values the form already holds.
    if (EmEdicao() && !q->IsEmpty()) {
        MainTable->FieldByName("SITUACAO_PED")->SetAsString(q->FieldByName("SITUACAO_PED")->AsString());
        MainTable->FieldByName("CONDICAO_PEDIDO")->SetAsString(q->FieldByName("CONDICAO_PEDIDO")->AsString());
    }
    // Both calls read the fields copied above, so they must follow the copy.
    atualizaCorSituacaoPedido();
    AplicaEstadoPedido();
}

void TF_DigitacaoPedidoDetalhe::atualizaCorSituacaoPedido() {
    if (!MainTable || !MainTable->Active()) return;
    if (auto cor = pedidos::CorSituacao(Texto("SITUACAO_PED"))) {
        txtSituacaoPedido->SetColor(*cor);
        pnlSituacaoPedido->SetColor(*cor);
    }
}

// ---- release without the taxpayer consultation --------------------------------------------------

namespace {

// Asks the database afresh for the named user; only a LIBERA of exactly 1 grants the right.
bool PodeHabilitar(const std::string& usuario) {
    auto q = NovaQuery(sql::DireitoHabilitar);
    q->ParamByName("USUARIO")->SetAsString(usuario);
    q->Open();
    return q->FieldByName("LIBERA")->AsInteger() == 1;
}

}  // namespace

void TF_DigitacaoPedidoDetalhe::btnHabilitaPedidoClick(ui::Component*) {
    if (!MainTable || !MainTable->Active()) return;
    const std::string situacao = Texto("SITUACAO_SINTEGRA");
    // "F" is also what this method writes on success, so an order released once is refused if the
    // button is pressed again.
    if (situacao == "B" || situacao == "H" || situacao == "F") {
        ui::MessageDlg("Não é possivel Habilitar o pedido por que o pedido esta com a situação: " +
                           txtSituacaoConsultaSefaz->Caption(),
                       ui::mtWarning, {ui::mbOK});
        return;
    }
    // Stands outside the try below, so this refusal reaches the caller and is not swallowed by the
    // catch.
    if (!PodeHabilitar(UsuarioAtual()))
        RecusaFechamento("Usuário sem permissão para Habilitar o Pedido", ui::mtWarning);
    std::unique_ptr<TF_Login_Confirmacao> login(new TF_Login_Confirmacao(this));
    try {
        login->ShowModal();
        // A login that was not completed ends here, before anything is changed or saved.
        if (!login->conectou) return;
        // The one who confirms must hold the right as well, or any password would do.
        if (!PodeHabilitar(login->current_user)) {
            ui::MessageDlg("Usuário sem permissão para Habilitar o Pedido", ui::mtWarning, {ui::mbOK});
            return;
        }
        std::unique_ptr<TF_MotivoSintegra> motivo(new TF_MotivoSintegra(this));
        motivo->ShowModal();
        if (motivo->ok) {
            txtSituacaoConsultaSefaz->SetCaption("HABILITADO PELO USUÁRIO");
            // The release may start on a record that is only being viewed, so editing is begun
            // before the field is written.
            if (!EmEdicao()) MainTable->Edit();
            MainTable->FieldByName("SITUACAO_SINTEGRA")->SetAsString("F");
            // The reason goes into the customer's record through a statement of its own, ahead of
            // the save of the order header.
            RegistraOcorrenciaCliente(motivo->Motivo(), CampoChave("CODIGO_CLIENTE"));
            btnHabilitaPedido->SetEnabled(false);
        }
        // The reason window is destroyed before the save.
        motivo.reset();
        Grava();
        MainTable->Edit();
    } catch (const std::exception&) {
        // Any failure past the login ends the release without a word.
    }
}

void TF_DigitacaoPedidoDetalhe::RegistraOcorrenciaCliente(const std::string& historico, std::int64_t cliente) {
    auto q = NovaQuery(sql::RegistraOcorrenciaCliente);
    q->ParamByName("CODIGO_CLIENTE")->SetAsInteger(cliente);
    q->ParamByName("HISTORICO")->SetAsString(historico);
    q->ExecSQL();
}

// ---- "&Calcular" --------------------------------------------------------------------------------

void TF_DigitacaoPedidoDetalhe::btnCalcularClick(ui::Component*) {
    // The button's state is checked here too, so a direct call to the handler does nothing while
    // calculating is off.
    if (!btnCalcular->Enabled() || !MainTable || !MainTable->Active()) return;
    // Ends the current edit by saving if the order may be changed or discarding if not, then
    // resumes editing so that the steps after it can write fields.
    auto gravaOuCancela = [this] {
        if (alterarPedido()) Grava();
        else MainTable->Cancel();
        MainTable->Edit();
    };
    // A positive remainder means the items have not reached the planned quantity. Answering no
    // aborts before anything is saved; answering yes lowers the plan to the item total.
    if (Campo("RESTANTE_MIX_PRODUTO") > 0) {
        if (ui::MessageDlg("ATENÇÃO! A Quantidade Prevista Negociada não foi atingida. Deseja atualizar a quantidade "
                           "prevista e prosseguir?\r(Obs: O Valor Unitário Mínimo será calculado com base na nova "
                           "quantidade prevista).",
                           ui::mtConfirmation, {ui::mbYes, ui::mbNo}) != ui::mrYes)
            core::Abort();
        if (EmEdicao()) {
            modifica_item = true;
            gravaOuCancela();
            // Read after the save above; without loaded items the total is 0.
            const double total = itens_ && itens_->Q_Item_Pedido->Active() && !itens_->Q_Item_Pedido->IsEmpty()
                                     ? itens_->Q_Item_Pedido->FieldByName("TOTAL_QUANTIDADE_ITEM")->AsFloat()
                                     : 0.0;
            core::DecimalDigits inteiro = core::DecimalDigitsOf(total);
            // Rounds to a whole number, with halves going to the even neighbour: 150.5 becomes
            // 150, 151.5 becomes 152 and 150.6 becomes 151. It works on decimal digits and not on
            // the binary value.
            core::detail::RoundToDecimals(inteiro, 0, core::detail::RoundMode::HalfEven);
            MainTable->FieldByName("QUANTIDADE_PREVISTA")->SetAsFloat(core::detail::ToDouble(inteiro));
            // With the remainder at zero the question does not come up again on the next
            // calculation.
            MainTable->FieldByName("RESTANTE_MIX_PRODUTO")->SetAsFloat(0);
        }
    }
    // This save carries the adjusted plan and the cleared remainder, and comes before the prices
    // are worked out.
    if (EmEdicao()) {
        modifica_item = false;
        gravaOuCancela();
    }
    // An order that may no longer be changed (its load list sealed, say) keeps its prices as
    // it kept its header.
    if (!itens_ || !alterarPedido()) return;
    db::Query* itens = itens_->Q_Item_Pedido;
    // An item edit still under way is dropped, so the walk below reads the rows as they were
    // fetched.
    if (itens->State() != db::DataSetState::Browse) itens->Cancel();
    pedidos::TermosPreco termos;
    termos.tabelaPreco = CampoChave("SEQUENCIAL_TABELA_PRECO");
    // The company comes from the window's context; the other terms are read from the order itself.
    termos.empresa = contexto_.empresa;
    termos.cliente = CampoChave("CODIGO_CLIENTE");
    termos.condicaoPagamento = CampoChave("SEQUENCIAL_CONDICAO_PAGAMENTO");
    termos.emissao = MainTable->FieldByName("DATA_EMISSAO")->AsDateTime();
    termos.regiaoVenda = CampoChave("SEQUENCIAL_REGIAO_VENDA");
    termos.representante = CampoChave("CODIGO_REPRESENTANTE");
    termos.especieCobranca = CampoChave("ID_ESPECIE_COBRANCA");
    termos.secaoComercial = CampoChave("ID_SECAO_COMERCIAL");
    // The rows are copied out first, so pricing does not depend on the grid's cursor. The values
    // are given by position and must keep the order of ItemPreco's fields: item, product, line,
    // campaign, quantity.
    std::vector<pedidos::ItemPreco> lidos;
    for (itens->First(); !itens->Eof(); itens->Next())
        lidos.push_back({itens->FieldByName("SEQUENCIAL_ITEM_PEDIDO")->AsInteger(),
                         itens->FieldByName("SEQUENCIAL_PRODUTO")->AsInteger(),
                         itens->FieldByName("SEQUENCIAL_LINHA")->AsInteger(),
                         itens->FieldByName("ID_CAMPANHA_FIFO")->AsInteger(),
                         itens->FieldByName("TOTAL_QUANTIDADE_ITEM")->AsFloat()});
    pedidos::GravaPrecoMinimo(*MainTable->Database(), termos, lidos);
    // The prices were written straight to the database, so the grid has to be reloaded to show
    // them.
    itens_->Abre(CampoChave("SEQUENCIAL_PEDIDO"));
}

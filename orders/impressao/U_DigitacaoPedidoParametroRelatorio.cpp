/*
 * Turns the choices of the print window into one run over the orders and sends it to paper or to a
 * preview. The radio group handlers keep layout and page format compatible, and the two buttons
 * end in Imprime, which reopens Q_Pedidos, drives either the text job or a page report, and hands
 * AbreItens to the printing code as the callback that follows the current order. Q_Pedidos is
 * therefore shared state: its current row decides which items Q_ItemPedido holds. MarcaImpressos
 * comes last and only after a print, so a cancelled dialog, an empty run or a preview closed
 * unprinted leaves the orders unmarked.
 */
#include "orders/impressao/U_DigitacaoPedidoParametroRelatorio.h"

#include "platform/core/Exceptions.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Application.h"
#include "shell/GlobalSessao.h"
#include "shell/dialogs/U_Preview.h"
#include "orders/impressao/U_DigitacaoPedidoParametroRelatorio.sql.h"

TF_DigitacaoPedidoParametroRelatorio* F_DigitacaoPedidoParametroRelatorio = nullptr;

TF_DigitacaoPedidoParametroRelatorio::TF_DigitacaoPedidoParametroRelatorio(ui::Component* AOwner,
                                                                           TContextoImpressaoPedidos contexto)
    : TF_Print_Form5(AOwner), contexto_(std::move(contexto)) {
    CriaComponentes(this);
}

void TF_DigitacaoPedidoParametroRelatorio::FormShow(ui::Component*) {
    // Model B is fixed at layout 0 with one order per page, so both groups are set first and then
    // locked.
    if (contexto_.modelo == "B") {
        RadioGroup1->SetItemIndex(0);
        RadioGroup2->SetItemIndex(1);
        RadioGroup1->SetEnabled(false);
        RadioGroup2->SetEnabled(false);
    }
    lblEmpresa->SetCaption(contexto_.razaoSocial);
    CheckBox2->SetEnabled(false);
}

void TF_DigitacaoPedidoParametroRelatorio::RadioGroup1Click(ui::Component*) {
    // The check is cleared as well as disabled, so a choice made under index 2 does not linger.
    // Index 1 moves the page format to two a page, which also replaces a continuous format chosen
    // earlier.
    CheckBox2->SetEnabled(RadioGroup1->ItemIndex() == 2);
    if (RadioGroup1->ItemIndex() != 2) CheckBox2->SetChecked(false);
    if (RadioGroup1->ItemIndex() == 1) RadioGroup2->SetItemIndex(2);
}

void TF_DigitacaoPedidoParametroRelatorio::RadioGroup2Click(ui::Component*) {
    if (RadioGroup1->ItemIndex() == 1 && RadioGroup2->ItemIndex() == 0) {
        ui::MessageDlg("Opção não permitida para \"Venda (Matricial)\"", ui::mtInformation, {ui::mbOK});
        RadioGroup2->SetItemIndex(2);
    }
}

void TF_DigitacaoPedidoParametroRelatorio::B_VisualizaClick(ui::Component*) { Imprime(true); }

void TF_DigitacaoPedidoParametroRelatorio::B_ImprimeClick(ui::Component*) {
    if (!PrintDialog1->Execute()) return;
    Imprime(false);
}

void TF_DigitacaoPedidoParametroRelatorio::AbreItens() {
    Q_ItemPedido->Close();
    // With no current order the parameter is 0, so no field is read from a closed or empty
    // dataset.
    Q_ItemPedido->ParamByName("sequencial_pedido")->SetAsInteger(
        Q_Pedidos->Active() && !Q_Pedidos->IsEmpty() ? Q_Pedidos->FieldByName("SEQUENCIAL_PEDIDO")->AsInteger() : 0);
    Q_ItemPedido->Open();
}

void TF_DigitacaoPedidoParametroRelatorio::Imprime(bool visualiza) {
    // Closing and dropping the filter before the reopen keeps the previous run's filter out of
    // this one and reads IMPRESSO afresh.
    Q_Pedidos->Close();
    Q_Pedidos->SetFiltered(false);
    Q_Pedidos->Open();
    const bool modeloB = contexto_.modelo == "B";
    const int layout = modeloB ? 0 : RadioGroup1->ItemIndex();
    // Only "Distribuição" leaves out what was printed before.
    if (layout == 2 && CheckBox2->Checked()) {
        Q_Pedidos->SetFilter("IMPRESSO = 0");
        Q_Pedidos->SetFiltered(true);
    }
    if (Q_Pedidos->IsEmpty()) return;
    Q_Pedidos->First();
    AbreItens();
    // The warning of the first order's registration problems goes on every order of the run.
    bool aviso = false;
    for (Q_ItemPedido->First(); !Q_ItemPedido->Eof(); Q_ItemPedido->Next())
        if (Q_ItemPedido->FieldByName("PROBLEMA_CADASTRAL")->AsString() == "*") aviso = true;

    if (layout == 1) {
        const bool umPorPagina = RadioGroup2->ItemIndex() == 1;
        // One order per page takes a 33-line form; the other choice takes 66 lines, with room for
        // two.
        RDprint.SetTamanhoQteLinhas(umPorPagina ? 33 : 66);
        RDprint.SetTamanhoQteColunas(80);
        RDprint.SetPortaComunicacao("LPT1");
        RDprint.SetAcentuacao(print::TAcentuacao::Transliterate);
        RDprint.SetTitulo("Impressão de Pedidos");
        RDprint.OpcoesPreview().SetTitulo("Impressão de Pedidos");
        RDprint.OpcoesPreview().SetPreview(visualiza);
        if (!visualiza) RDprint.SetImpressora(PrintDialog1->PrinterName());
        RDprint.Abrir();
        pedidos::ImprimePedidosMatricial(RDprint, *Q_Pedidos, *Q_ItemPedido, [this] { AbreItens(); }, umPorPagina);
        // The job must be closed before it can tell whether it was printed, which in a preview is
        // up to the user.
        if (RDprint.Fechar().Impresso()) MarcaImpressos();
        return;
    }
    // The flag is set before the read, so a logo that fails to load is not tried again by this
    // window and the report goes out without it.
    if (!logotipoLido_) {
        logotipoLido_ = true;
        try {
            if (auto logo = LogotipoEmpresa()) logotipo_ = std::string(logo->Bytes.begin(), logo->Bytes.end());
        } catch (const std::exception&) {
            logotipo_.clear();
        }
    }
    pedidos::RelatorioPedidos r;
    r.layout = modeloB ? pedidos::LayoutPedido::ModeloB
               : layout == 2 ? pedidos::LayoutPedido::Distribuicao
                             : pedidos::LayoutPedido::Venda;
    // The cast relies on the group's items standing in the order of FormatoPagina: 0 continuous, 1
    // one per page, 2 two per page.
    r.formato = static_cast<pedidos::FormatoPagina>(RadioGroup2->ItemIndex());
    r.pedidos = Q_Pedidos;
    r.itens = Q_ItemPedido;
    r.abreItens = [this] { AbreItens(); };
    r.logotipo = logotipo_;
    r.avisoCadastro = aviso;
    // The new report destroys the one before, so a pointer from UltimoRelatorio lasts until the
    // next page report.
    relatorio_ = pedidos::MontaRelatorioPedidos(r);
    if (visualiza) {
        // A print from the preview is a print of the run as well.
        ui::CreateForm<TF_Preview>(this, F_Preview);
        // Frees the preview window on leaving the block, even by an exception, and after Imprimiu
        // has been read.
        struct Libera {
            ~Libera() {
                if (F_Preview) ui::FreeAndNil(F_Preview);
            }
        } libera;
        F_Preview->Execute(relatorio_.get());
        if (F_Preview->Imprimiu()) MarcaImpressos();
    } else {
        relatorio_->SetPrinter(PrintDialog1->PrinterName());
        relatorio_->Print();
        // An exception from Print skips the mark.
        MarcaImpressos();
    }
}

void TF_DigitacaoPedidoParametroRelatorio::MarcaImpressos() {
    auto q = NovaQuery(U_DigitacaoPedidoParametroRelatorio_sql::Q_Pedido_Impresso);
    db::Transaction t(*q->Database());
    q->ExecSQL();
    t.Commit();
}

/*
 * Prints the receipt for the materials of a purchase invoice once a user has confirmed by login.
 * Four queries share the invoice key: one supplies the item lines, and the other three are joined
 * into text lists for the column header. Abre must run before printing, since AntesDoCabecalho
 * walks those three queries at each page header. The receiver's name has no query:
 * ImprimeReciboNota takes it from the login and sets it on the report before printing.
 */
#include "purchasing/prints/U_Relatorio_Recibo_Nota.h"

#include "platform/core/Text.h"
#include "platform/db/DataSet.h"
#include "platform/db/Query.h"
#include "platform/ui/Dialogs.h"
#include "purchasing/prints/ElementosRelatorio.h"
#include "purchasing/prints/U_Relatorio_Recibo_Nota.sql.h"
#include "shell/GlobalSessao.h"
#include "shell/forms/U_Login_Confirmacao.h"

namespace {

using print::report::Align;
using print::report::Band;
using compras_impressao::Campo;
using compras_impressao::Texto;

}  // namespace

TF_Relatorio_Recibo_Nota::TF_Relatorio_Recibo_Nota() : TF_Relatorio_Default("Recibo Materiais", true) {
    recibo_ = NovaQuery(U_Relatorio_Recibo_Nota_sql::Q_Recibo);
    ordens_ = NovaQuery(U_Relatorio_Recibo_Nota_sql::Q_Ordem_Compra);
    autorizantes_ = NovaQuery(U_Relatorio_Recibo_Nota_sql::Q_Autorizante);
    executores_ = NovaQuery(U_Relatorio_Recibo_Nota_sql::Q_Executor);
    // The public pointers refer to the queries owned by the unique_ptr members and last as long as
    // the report.
    Q_Recibo = recibo_.get();
    Q_Ordem_Compra = ordens_.get();
    Q_Autorizante = autorizantes_.get();
    Q_Executor = executores_.get();
    Relatorio().SetDataSet(Q_Recibo);

    // Column header, at the top of every page.
    Band& c = Relatorio().ColumnHeader();
    // The item titles at y = 38 are part of this header, so they repeat with it on every page. The
    // header's fields reach x = 277, which needs the width of the turned page.
    c.SetHeight(44);
    Texto(c, "Nota:", 0, 1, 12, true);
    Campo(c, Q_Recibo, "NOTA_ENTRADA", 13, 1, 30);
    Texto(c, "Fornecedor:", 50, 1, 24, true);
    Campo(c, Q_Recibo, "CODIGO_FORNECEDOR", 75, 1, 18);
    Texto(c, "-", 94, 1, 3, false);
    Campo(c, Q_Recibo, "RAZAO_SOCIAL", 98, 1, 110);
    Texto(c, "Dt. Entrada:", 215, 1, 25, true);
    Campo(c, Q_Recibo, "DATA_ENTRADA", 241, 1, 36);
    Texto(c, "O.C.:", 0, 8, 12, true);
    // Created empty, like the three labels below it. AntesDoCabecalho fills this one and the next
    // two, and ImprimeReciboNota fills QRLabel22.
    QRLabel9 = &Texto(c, "", 13, 8, 264, false);
    Texto(c, "Autorizante Compra:", 0, 14, 40, true);
    QRLabel20 = &Texto(c, "", 41, 14, 236, false);
    Texto(c, "Executor Compra:", 0, 20, 40, true);
    QRLabel21 = &Texto(c, "", 41, 20, 236, false);
    Texto(c, "Receptor Compra:", 0, 26, 40, true);
    QRLabel22 = &Texto(c, "", 41, 26, 236, false);
    Texto(c, "Itens", 0, 32, 30, true);
    Texto(c, "Código", 0, 38, 20, true);
    Texto(c, "Material", 22, 38, 120, true);
    Texto(c, "Und.", 145, 38, 15, true);
    Texto(c, "Qtd. Nota", 165, 38, 40, true, Align::Right);
    Texto(c, "Qtd. Conferida", 210, 38, 50, true, Align::Right);
    c.BeforePrint = [this](Band&) { AntesDoCabecalho(); };

    // One line per row of Q_Recibo, with the x positions and widths of the titles in the column
    // header.
    Band& d = Relatorio().Detail();
    d.SetHeight(5.5);
    Campo(d, Q_Recibo, "CODIGO_MATERIAL", 0, 0.5, 20);
    Campo(d, Q_Recibo, "NOME", 22, 0.5, 120);
    Campo(d, Q_Recibo, "UNIDADE_ENTRADA", 145, 0.5, 15);
    Campo(d, Q_Recibo, "QUANTIDADE_UND", 165, 0.5, 40, "###,###,##0.00", Align::Right);
    Campo(d, Q_Recibo, "QUANTIDADE_CONFERIDA", 210, 0.5, 50, "###,###,##0.00", Align::Right);
}

TF_Relatorio_Recibo_Nota::~TF_Relatorio_Recibo_Nota() = default;

void TF_Relatorio_Recibo_Nota::Abre(std::int64_t sequencialNota) {
    // All four statements name their parameter sequencial_nota, so one loop serves them. Each is
    // closed first, so that Open reads the rows of the new invoice.
    for (db::Query* q : {Q_Recibo, Q_Ordem_Compra, Q_Autorizante, Q_Executor}) {
        q->Close();
        q->ParamByName("sequencial_nota")->SetAsInteger(sequencialNota);
        q->Open();
    }
}

// Rebuilt before every page's header, from empty, each entry followed by "; ".
void TF_Relatorio_Recibo_Nota::AntesDoCabecalho() {
    std::string ordens, autorizantes, executores;
    // First() is needed at every page, because the previous header left the query at its end and
    // the list would come out empty from page two on. Orders 15 and 16 of 2023 give "15/2023;
    // 16/2023; ", with the last separator kept.
    for (Q_Ordem_Compra->First(); !Q_Ordem_Compra->Eof(); Q_Ordem_Compra->Next())
        ordens += Q_Ordem_Compra->FieldByName("NUMERO_ORDEM_COMPRA")->AsString() + "/" +
                  Q_Ordem_Compra->FieldByName("ANO_ORDEM_COMPRA")->AsString() + "; ";
    for (Q_Autorizante->First(); !Q_Autorizante->Eof(); Q_Autorizante->Next())
        autorizantes += core::Trim(Q_Autorizante->FieldByName("USUARIO")->AsString()) + "; ";
    for (Q_Executor->First(); !Q_Executor->Eof(); Q_Executor->Next())
        executores += core::Trim(Q_Executor->FieldByName("USUARIO")->AsString()) + "; ";
    // QRLabel22 is left alone here, so the receiver's name set before printing stays on every
    // page.
    QRLabel9->SetCaption(ordens);
    QRLabel20->SetCaption(autorizantes);
    QRLabel21->SetCaption(executores);
}

void ImprimeReciboNota(ui::Component* dono, const TContextoImpressaoNotaEntrada& contexto) {
    std::string recebedor;
    {
        // The dialog, and the password typed into it, end here.
        std::unique_ptr<TF_Login_Confirmacao> login(new TF_Login_Confirmacao(dono));
        // The user field is locked, so the person confirming can't switch to another user name in
        // it.
        login->Usuario->SetEnabled(false);
        login->ShowModal();
        // Leaving here also destroys the dialog, and nothing has been queried or printed yet.
        if (!login->conectou) return;
        // Kept in a string declared outside the block, because the dialog is gone by the time the
        // report needs the name.
        recebedor = login->current_user;
    }
    ui::PrintDialog impressora(dono);
    // Asked before the report is built, so cancelling the printer choice runs none of its queries.
    if (!impressora.Execute()) return;
    TF_Relatorio_Recibo_Nota recibo;
    recibo.QRLabel9->SetCaption("");
    recibo.QRLabel20->SetCaption("");
    recibo.QRLabel21->SetCaption("");
    recibo.QRLabel22->SetCaption("");
    recibo.Abre(contexto.sequencialNotaEntrada);
    // Has to be set before Imprime, as no step during printing fills this label.
    recibo.QRLabel22->SetCaption(recebedor);
    recibo.Imprime(impressora.Copies(), impressora.PrinterName());
}

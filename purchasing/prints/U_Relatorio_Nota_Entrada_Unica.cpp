/*
 * Builds the printout of one purchase invoice from two sources. The constructor lays out the body
 * and the materials table and opens the query that drives the body. The invoice's own values are
 * read from the caller's dataset, in AntesDeImprimir, when the body is about to print. That
 * dataset must therefore still stand on the wanted invoice at that moment, and EmpresaDestinoID
 * must already be filled in. The same step reopens the materials query for the invoice, so the
 * table under the body follows it.
 */
#include "purchasing/prints/U_Relatorio_Nota_Entrada_Unica.h"

#include "platform/core/Format.h"
#include "platform/db/DataSet.h"
#include "platform/db/Query.h"
#include "purchasing/prints/ElementosRelatorio.h"
#include "purchasing/prints/U_Relatorio_Nota_Entrada_Unica.sql.h"
#include "shell/GlobalSessao.h"

namespace {

using print::report::Align;
using print::report::Band;
using print::report::Label;
using compras_impressao::Campo;
using compras_impressao::Texto;

}  // namespace

TF_Relatorio_Nota_Entrada_Unica::TF_Relatorio_Nota_Entrada_Unica(TContextoImpressaoNotaEntrada contexto)
    : TF_Relatorio_Default("Nota de Entrada"), contexto_(contexto) {
    MostraLogotipo = false;
    query1_ = NovaQuery(U_Relatorio_Nota_Entrada_Unica_sql::Query1);
    itens_ = NovaQuery(U_Relatorio_Nota_Entrada_Unica_sql::Q_Item_Entrada);
    Relatorio().SetDataSet(query1_.get());
    query1_->Open();

    Band& corpo = Relatorio().Detail();
    corpo.SetHeight(57);
    // Each entry ties a title to the address of the member that will hold its value label, so the
    // loop can set the member itself. The entry at y = 2 prints "Número" at x = 2 and leaves
    // NotaEntradaID pointing at an empty label at x = 40 on the same height.
    struct Linha {
        const char* titulo;
        Label** valor;
        double y;
    } linhas[] = {{"Número", &NotaEntradaID, 2},        {"Empresa Origem", &EmpresaOrigemID, 8},
                  {"Empresa Destino", &EmpresaDestinoLabel, 14}, {"Entrada", &DataEntrada, 20},
                  {"Emissão", &DataEmissao, 26},        {"Total dos Itens", &TotalItens, 32},
                  {"Total da Nota", &TotalGeral, 38}};
    for (const Linha& l : linhas) {
        Texto(corpo, l.titulo, 2, l.y, 35, true);
        *l.valor = &Texto(corpo, "", 40, l.y, 60, false);
    }
    NotaEntradaID->SetName("NotaEntradaID");
    Texto(corpo, "M A T E R I A I S", 0, 44, 190, true, Align::Center);

    // The column titles belong to the body: an invoice without materials still shows them.
    Texto(corpo, "Item", 2, 51, 14, true);
    Texto(corpo, "Material", 18, 51, 70, true);
    Texto(corpo, "Almox.", 90, 51, 14, true);
    Texto(corpo, "Qtde.", 106, 51, 20, true, Align::Right);
    Texto(corpo, "Unid.", 128, 51, 12, true);
    Texto(corpo, "Total", 142, 51, 22, true, Align::Right);
    Texto(corpo, "C.Médio (R$)", 166, 51, 24, true, Align::Right);
    // Bound while itens_ is still closed; its rows arrive when AntesDeImprimir opens it. The
    // columns below reuse the x and width of the titles above, so both must move together.
    print::report::SubDetail& materiais = Relatorio().AddSubDetail(itens_.get());
    materiais.detail.SetHeight(5.5);
    Band& m = materiais.detail;
    Campo(m, itens_.get(), "CODIGO_MATERIAL", 2, 0.5, 14, "00000", Align::Left, 8);
    Campo(m, itens_.get(), "NOME_MATERIAL", 18, 0.5, 70, "", Align::Left, 8);
    Campo(m, itens_.get(), "CODIGO_ALMOXARIFADO", 90, 0.5, 14, "000", Align::Left, 8);
    Campo(m, itens_.get(), "QUANTIDADE_UND", 106, 0.5, 20, "###,##0.00", Align::Right, 8);
    Campo(m, itens_.get(), "UNIDADE_ENTRADA", 128, 0.5, 12, "", Align::Left, 8);
    Campo(m, itens_.get(), "VALOR_TOTAL", 142, 0.5, 22, "###,##0.00", Align::Right, 8);
    Campo(m, itens_.get(), "CUSTO_MEDIO", 166, 0.5, 24, "###,##0.00", Align::Right, 8);

    corpo.BeforePrint = [this](Band&) { AntesDeImprimir(); };
}

// Defined here, where db::Query is a complete type: the header merely declares it, and unique_ptr
// needs the full type to delete it.
TF_Relatorio_Nota_Entrada_Unica::~TF_Relatorio_Nota_Entrada_Unica() = default;

void TF_Relatorio_Nota_Entrada_Unica::AntesDeImprimir() {
    // The key comes from the dataset's current record, not from contexto_.sequencialNotaEntrada.
    db::DataSet& n = *contexto_.notaEntrada;
    // Closed before the key is bound, so that Open runs the query again with the new invoice.
    itens_->Close();
    itens_->ParamByName("sequencial_nota_entrada")->SetAsInteger(n.FieldByName("SEQUENCIAL_NOTA_ENTRADA")->AsInteger());
    itens_->Open();
    NotaEntradaID->SetCaption(n.FieldByName("NOTA_ENTRADA")->AsString());
    EmpresaOrigemID->SetCaption(n.FieldByName("CODIGO_EMPRESA")->AsString());
    // The one caption not read from the invoice: it shows the text set on the report from outside.
    EmpresaDestinoLabel->SetCaption(EmpresaDestinoID);
    DataEntrada->SetCaption(n.FieldByName("DATA_ENTRADA")->AsString());
    DataEmissao->SetCaption(n.FieldByName("DATA_EMISSAO")->AsString());
    TotalItens->SetCaption(core::FormatFloat("###,##0.00", n.FieldByName("TOTAL_PRODUTOS")->AsFloat()));
    TotalGeral->SetCaption(core::FormatFloat("###,##0.00", n.FieldByName("VALOR_TOTAL")->AsFloat()));
}

/*
 * Runs the window where the clerk picks a company and a period, sees the loads and their orders,
 * and starts the preview or the printing. Control flows from the company to Q_Romaneio and from
 * its current row to Q_Pedidos, with AbrePedidos as the one place that opens the orders. The
 * printing itself is a callback in contexto_, which gets the window and a preview flag.
 * VerificaDiversos keeps the consignee and destination state that the footers read.
 */
#include "loadlayouts/U_CertificadoInspecao.h"

#include <algorithm>

#include "loadlayouts/RotinasCertificado.h"
#include "loadlayouts/U_CertificadoInspecao.sql.h"
#include "platform/core/DateTime.h"
#include "platform/core/Text.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateSQL.h"
#include "platform/ui/Dialogs.h"
#include "shell/GlobalSessao.h"

TF_CertificadoInspecao* F_CertificadoInspecao = nullptr;

TF_CertificadoInspecao::TF_CertificadoInspecao(ui::Component* AOwner, TContextoCertificadoCarga contexto)
    : TF_Print_Form5(AOwner), contexto_(std::move(contexto)) {
    // Comes first because the lines below already use the components.
    CriaComponentes(this);
    // The order's certificate observation typed in DBMemo1 goes back to the order at once.
    UpdateSqlPedidos->ModifySQL().Clear();
    for (const std::string& linha : U_CertificadoInspecao_sql::UpdateSqlPedidos_ModifySQL)
        UpdateSqlPedidos->ModifySQL().Add(linha);
    // A post stays in the cache until AfterPost sends it: ApplyUpdates writes it with the SQL set
    // above and CommitUpdates then clears the cache, so both are needed, in this order.
    Q_Pedidos->SetCachedUpdates(true);
    Q_Pedidos->AfterPost = [this](db::DataSet*) {
        Q_Pedidos->ApplyUpdates();
        Q_Pedidos->CommitUpdates();
    };
    GeometriaProjeto(RDprint1);
    GeometriaProjeto(RDprint2);
    for (print::TRDprint* rd : {&RDprint1, &RDprint2}) {
        rd->OpcoesPreview().SetPreview(true);
        rd->SetPortaComunicacao("LPT1");
        rd->SetReduzParaCaber(true);
        rd->SetNumeroDeCopias(1);
        rd->SetTitulo("Certificado de Inspeção");
    }
    RDprint1.SetModeloImpressora(print::TModeloImpressora::Epson);
    RDprint1.SetAcentuacao(print::TAcentuacao::SemAcento);
    RDprint2.SetModeloImpressora(print::TModeloImpressora::HP);
    RDprint2.SetAcentuacao(print::TAcentuacao::Transliterate);
}

void TF_CertificadoInspecao::GeometriaProjeto(print::TRDprint& rd) const {
    // The printer is recognised by its address, so an object other than RDprint1 gets the second
    // geometry.
    const bool primeiro = &rd == &RDprint1;
    rd.SetTamanhoQteLinhas(primeiro ? 44 : 50);
    rd.SetTamanhoQteColunas(primeiro ? 136 : 92);
    rd.SetTamanhoQteLPP(print::TTamanhoQteLPP::Seis);
    rd.SetFonteTamanhoPadrao(primeiro ? print::TFonteTamanhoPadrao::S17cpp : print::TFonteTamanhoPadrao::S10cpp);
}

void TF_CertificadoInspecao::FormShow(ui::Component*) {
    Q_Empresa->Close();
    Q_Empresa->Open();
    // Company 0 means none was given. If Locate finds nothing, the combo keeps the value it had.
    if (contexto_.empresa != 0 && Q_Empresa->Locate("CODIGO_EMPRESA", db::Value(contexto_.empresa)))
        DBLookupComboBox1->SetKeyValue(Q_Empresa->FieldByName("CODIGO_EMPRESA")->Value());
    const core::TDateTime hoje = core::Date();
    // Only an empty date is filled in, so a period already chosen survives showing the form again.
    if (TervanDateTimeEdit1->Date() == 0) TervanDateTimeEdit1->SetDate(hoje);
    if (TervanDateTimeEdit2->Date() == 0) TervanDateTimeEdit2->SetDate(hoje);
}

std::int64_t TF_CertificadoInspecao::EmpresaEscolhida() const {
    const db::Value& v = DBLookupComboBox1->KeyValue();
    // No choice comes back as 0, which SpeedButton1Click takes as a missing company.
    if (v.IsNull()) return 0;
    return v.IsInteger() ? v.Integer() : static_cast<std::int64_t>(v.Float());
}

void TF_CertificadoInspecao::SpeedButton1Click(ui::Component*) {
    const std::int64_t empresa = EmpresaEscolhida();
    // Checked before anything is closed, so the lists on screen stay as they are when the company
    // is missing.
    if (empresa == 0) {
        ui::MessageDlg("Informe a empresa!", ui::mtInformation, {ui::mbOK});
        return;
    }
    Q_Pedidos->Close();
    Q_Romaneio->Close();
    Q_Romaneio->ParamByName("CODIGO_EMPRESA")->SetAsInteger(empresa);
    Q_Romaneio->ParamByName("DATA_INICIAL")->SetAsDateTime(TervanDateTimeEdit1->Date());
    Q_Romaneio->ParamByName("DATA_FINAL")->SetAsDateTime(TervanDateTimeEdit2->Date());
    Q_Romaneio->Open();
    AbrePedidos();
}

void TF_CertificadoInspecao::Q_RomaneioAfterScroll(db::DataSet*) { AbrePedidos(); }

void TF_CertificadoInspecao::B_VisualizaPedidosClick(ui::Component*) { AbrePedidos(); }

void TF_CertificadoInspecao::AbrePedidos() {
    // Closing comes before the test, so without a load the grid is left empty instead of showing
    // the orders of the previous one. It also makes repeated calls harmless: each just reopens the
    // list for the current load.
    Q_Pedidos->Close();
    if (!Q_Romaneio->Active() || Q_Romaneio->IsEmpty()) return;
    Q_Pedidos->ParamByName("sequencial_romaneio")
        ->SetAsInteger(Q_Romaneio->FieldByName("SEQUENCIAL_ROMANEIO")->AsInteger());
    Q_Pedidos->Open();
}

void TF_CertificadoInspecao::b_selecionaClick(ui::Component*) {
    if (!Q_Pedidos->Active()) return;
    for (db::Bookmark b : DBGrid2->DisplayRows()) DBGrid2->SelectRow(b, true);
}

std::vector<std::int64_t> TF_CertificadoInspecao::PedidosSelecionados() {
    std::vector<std::int64_t> pedidos;
    if (!Q_Pedidos->Active() || Q_Pedidos->IsEmpty()) return pedidos;
    // The loop moves the dataset's cursor to read each key, so the clerk's row is kept here and
    // restored at the end. Keys come back in grid order, and with no row selected the result is
    // empty; the focused row does not stand in.
    const db::Bookmark foco = Q_Pedidos->GetBookmark();
    for (db::Bookmark b : DBGrid2->DisplayRows()) {
        if (!DBGrid2->RowSelected(b)) continue;
        Q_Pedidos->GotoBookmark(b);
        pedidos.push_back(Q_Pedidos->FieldByName("SEQUENCIAL_PEDIDO")->AsInteger());
    }
    Q_Pedidos->GotoBookmark(foco);
    return pedidos;
}

void TF_CertificadoInspecao::B_VisualizaClick(ui::Component*) {
    // The flag is true for preview and false for printing; without a callback the buttons do
    // nothing.
    if (contexto_.imprime) contexto_.imprime(*this, true);
}

void TF_CertificadoInspecao::B_ImprimeClick(ui::Component*) {
    if (contexto_.imprime) contexto_.imprime(*this, false);
}

void TF_CertificadoInspecao::VerificaDiversos() {
    const Variant metodo = LeConfiguracao("calculo_faturamento");
    // Done before the comparison and on each call, even after the decision is made, because the
    // footers print Consignatario_Ini.
    if (!metodo.IsNull() && metodo.AsString() == "METODO_C") {
        Consignatario_Ini = Consignatario_Documento;
        Destino_Ini = Destino_Documento;
    }
    Consignatario_Fim = Q_Relatorio->FieldByName("CONSIGNATARIO")->AsString();
    Destino_Fim = Q_Relatorio->FieldByName("DESTINO")->AsString();
    if (ChecouDiversos) return;
    // Both must differ: A/X against B/Y with a count of 2 gives "DIVERSOS", A/X against B/X does
    // not. The result is decided once and holds until ChecouDiversos is cleared.
    ImprimeDiversos = Consignatario_Ini != Consignatario_Fim && Destino_Ini != Destino_Fim && ContagemDiversos >= 2;
    ChecouDiversos = true;
}

// Despite the name no character is dropped: line breaks turn into blanks and the length stays the
// same.
std::string TF_CertificadoInspecao::RemoveChar(const std::string& Line) { return RemoveQuebrasLinha(Line); }

// The closing window's pages of the freight payment and the toll vouchers (inside
// "Transporte"), of the export warehouse ("Expedição Armazém": the return note, the return
// file's import and undo, its inconsistencies) and of the export lots ("Remessa Formação
// Lote"). The dialogs and the import itself live in their own units and the pages in the
// form file; this is what their buttons and lists do.
#include <memory>

#include "invoicing/closing/U_Faturamento_Detalhe_Romaneio.h"
#include "invoicing/closing/U_Faturamento_Detalhe_Romaneio.sql.h"
#include "invoicing/freight/U_Faturamento_Detalhe_RomaneioPagamentoFrete.h"
#include "invoicing/freight/U_Faturamento_Detalhe_RomaneioValePedagio.h"
#include "invoicing/warehouse/U_ExpedicaoArmazem.h"
#include "invoicing/warehouse/U_FaturamentoRemessaFormacaoLote.h"
#include "invoicing/warehouse/U_Faturamento_Detalhe_Romaneio_Remessa.h"
#include "platform/core/Decimal.h"
#include "platform/core/Exceptions.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"
#include "shell/GlobalSessao.h"
#include "shell/dialogs/C_PesquisaGlobal5.h"

namespace {

void Reabre(db::Query* q) {
    q->Close();
    q->Open();
}

}  // namespace

void TF_Faturamento_Detalhe_Romaneio::LigaPaginas() {
    // A new query's open keeps its own formats; the window adds the installation's CNPJ mask
    // (read when it shows) and the buttons that need a row.
    auto comMascara = [this](db::Query* q, std::initializer_list<const char*> cnpjs) {
        auto base = q->AfterOpen;
        q->AfterOpen = [this, q, base, cnpjs = std::vector<const char*>(cnpjs)](db::DataSet* d) {
            if (base) base(d);
            for (const char* c : cnpjs) q->FieldByName(c)->SetEditMask(MASK_CNPJ);
            const bool pagamentos = !Q_PagamentoFrete->IsEmpty(), vales = !Q_CteValePedagio->IsEmpty();
            B_ModPagFrete->SetEnabled(pagamentos);
            B_ExcluiPagFrete->SetEnabled(pagamentos);
            btnAlterarValePedagio->SetEnabled(vales);
            btnExcluirValePedagio->SetEnabled(vales);
        };
    };
    comMascara(Q_PagamentoFrete, {"CNPJ_EPEF"});
    comMascara(Q_CteValePedagio, {"FORNECEDOR_CNPJ", "RESPONSAVEL_CNPJ"});
}

// ---- freight payment and toll vouchers ---------------------------------------------------------

void TF_Faturamento_Detalhe_Romaneio::AbrePaginasTransporte() {
    const std::int64_t romaneio = contexto_.romaneio;
    for (db::Query* q : {Q_CteValePedagio, Q_PagamentoFrete}) {
        q->Close();
        q->ParamByName("SEQUENCIAL_ROMANEIO")->SetAsInteger(romaneio);
        q->Open();
    }
}

// A payment, a voucher or an import belongs to a stored load list: pending changes are
// saved first, and the load list stays in edit.
void TF_Faturamento_Detalhe_Romaneio::GravaPendente() {
    if (!MainTable->Editing()) return;
    Grava();
    MainTable->Edit();
}

void TF_Faturamento_Detalhe_Romaneio::B_AddPagFreteClick(ui::Component*) {
    if (!B_AddPagFrete->Enabled()) return;
    GravaPendente();
    InserePagamentoFrete(this, Q_PagamentoFrete);
}
void TF_Faturamento_Detalhe_Romaneio::B_ModPagFreteClick(ui::Component*) {
    if (!B_ModPagFrete->Enabled()) return;
    AlteraPagamentoFrete(this, Q_PagamentoFrete);
}
void TF_Faturamento_Detalhe_Romaneio::B_ExcluiPagFreteClick(ui::Component*) {
    if (!B_ExcluiPagFrete->Enabled()) return;
    ExcluiPagamentoFrete(this, Q_PagamentoFrete);
}
void TF_Faturamento_Detalhe_Romaneio::CXG_PagamentoFreteDBTVDblClick(ui::Component* Sender) {
    B_ModPagFreteClick(Sender);
}

void TF_Faturamento_Detalhe_Romaneio::btnInserirValePedagioClick(ui::Component*) {
    if (!btnInserirValePedagio->Enabled()) return;
    GravaPendente();
    InsereValePedagio(this, Q_CteValePedagio);
}
void TF_Faturamento_Detalhe_Romaneio::btnAlterarValePedagioClick(ui::Component*) {
    if (!btnAlterarValePedagio->Enabled()) return;
    AlteraValePedagio(this, Q_CteValePedagio);
}
void TF_Faturamento_Detalhe_Romaneio::btnExcluirValePedagioClick(ui::Component*) {
    if (!btnExcluirValePedagio->Enabled()) return;
    ExcluiValePedagio(this, Q_CteValePedagio);
}
void TF_Faturamento_Detalhe_Romaneio::grdValePedagioDBTVDblClick(ui::Component* Sender) {
    btnAlterarValePedagioClick(Sender);
}

// ---- export warehouse -------------------------------------------------------------------------

void TF_Faturamento_Detalhe_Romaneio::MostraExpedicaoArmazem() {
    const std::string local = R("LOCAL_EXPEDICAO")->AsString();
    const bool armazem = local == "A" || local == "M";
    TabExpedicaoArmazem->SetTabVisible(armazem);
    if (armazem) {
        PageControl2->SetActivePageIndex(0);
        grdPedidosArmazem->FullExpand();
    }
    MostraEstadoRetorno();
}

// What is stored tells the state: a file in means the undo is offered and the return note is
// locked; the details wait until no inconsistency is left.
void TF_Faturamento_Detalhe_Romaneio::MostraEstadoRetorno() {
    const std::int64_t romaneio = contexto_.romaneio;
    Q_Romaneio->Close();
    Q_Romaneio->ParamByName("sequencial_romaneio")->SetAsInteger(romaneio);
    Q_Romaneio->Open();
    const bool importado = !Q_Romaneio->IsEmpty() && !Q_Romaneio->FieldByName("arquivo_importado")->IsNull();
    B_importar->SetCaption(importado ? "Desfazer &Importar" : "&Importar");
    bool semInconsistencias = true;
    if (importado) {
        for (db::Query* q : {Q_Inconsistencias, Q_InconsistenciasObrigatorias}) {
            q->Close();
            q->ParamByName("SEQUENCIAL_ROMANEIO")->SetAsInteger(romaneio);
            q->Open();
        }
        semInconsistencias = Q_Inconsistencias->IsEmpty();
    } else {
        Q_Inconsistencias->Close();
        Q_InconsistenciasObrigatorias->Close();
    }
    TabInconsistencias->SetTabVisible(importado && !semInconsistencias);
    B_Detalhes->SetEnabled(importado && semInconsistencias);
    DBEditNotaRetorno->SetEnabled(!importado);
    SpeedButton1->SetEnabled(!importado);
    DBEditNotaRetorno->SetColor(importado ? ui::clMenu : ui::clWindow);
}

void TF_Faturamento_Detalhe_Romaneio::B_importarClick(ui::Component*) {
    if (!B_importar->Enabled()) return;
    GravaPendente();
    if (R("SEQUENCIAL_NOTA_ENTRADA")->IsNull()) {
        ui::MessageDlg("É necessário informar a Nota de Retorno! ", ui::mtError, {ui::mbOK});
        core::Abort();
    }
    const std::int64_t romaneio = contexto_.romaneio;
    if (B_importar->Caption() != "&Importar") {
        DesfazImportacaoRetorno(romaneio);
    } else {
        try {
            ImportaArquivoRetorno(romaneio);
        } catch (const core::EAbort&) {
            throw;
        } catch (...) {
            // The import was rolled back: the page shows what is stored, not an undo of
            // nothing.
            MostraEstadoRetorno();
            if (MainTable->State() == db::DataSetState::Browse) MainTable->Edit();
            throw;
        }
    }
    MostraEstadoRetorno();
    if (Q_Item_Pedido->State() == db::DataSetState::Edit) Q_Item_Pedido->Post();
    Reabre(Q_Item_Pedido);
    grdPedidosArmazem->FullExpand();
}

void TF_Faturamento_Detalhe_Romaneio::B_DetalhesClick(ui::Component*) {
    if (!B_Detalhes->Enabled()) return;
    std::unique_ptr<TF_Faturamento_Detalhe_Romaneio_Remessa> d(
        new TF_Faturamento_Detalhe_Romaneio_Remessa(this, contexto_.romaneio));
    d->ShowModal();
}

// The incoming notes of the warehouse's supplier that no other load list holds.
void TF_Faturamento_Detalhe_Romaneio::SpeedButton1Click(ui::Component*) {
    if (!SpeedButton1->Enabled()) return;
    const Variant escolha = PesquisaComCodigos(U_Faturamento_Detalhe_Romaneio_sql::PesquisaNotaRetorno[0],
                                               {{"romaneio_nota", Variant(double(contexto_.romaneio))}}, 2, 1, 1);
    if (escolha.IsNull()) return;
    if (MainTable->State() == db::DataSetState::Browse) MainTable->Edit();
    R("SEQUENCIAL_NOTA_ENTRADA")->SetAsInteger(escolha.AsInteger());
    DBEditNotaRetornoExit(DBEditNotaRetorno);
}

void TF_Faturamento_Detalhe_Romaneio::DBEditNotaRetornoExit(ui::Component*) {
    db::Field* nota = R("SEQUENCIAL_NOTA_ENTRADA");
    Variant numero, emissao;
    if (!nota->IsNull()) {
        numero = BuscaValor("KORVA_MAT.NOTA_ENTRADA", "NOTA_ENTRADA", "SEQUENCIAL_NOTA_ENTRADA", Variant(nota->AsInteger()));
        emissao = BuscaValor("KORVA_MAT.NOTA_ENTRADA", "DATA_EMISSAO", "SEQUENCIAL_NOTA_ENTRADA", Variant(nota->AsInteger()));
    }
    if (numero.IsNull() && R("NOTA_ENTRADA")->IsNull() && emissao.IsNull() && R("DATA_EMISSAO")->IsNull()) return;
    if (MainTable->State() == db::DataSetState::Browse) MainTable->Edit();
    if (numero.IsNull()) R("NOTA_ENTRADA")->Clear();
    else R("NOTA_ENTRADA")->SetAsFloat(numero.AsFloat());
    if (emissao.IsNull()) R("DATA_EMISSAO")->Clear();
    else R("DATA_EMISSAO")->SetAsDateTime(emissao.AsDateTime());
}

void TF_Faturamento_Detalhe_Romaneio::DBEditNotaRetornoKeyDown(ui::Component* Sender, ui::Word& Key, ui::ShiftState) {
    if (Key == ui::VK_F3) SpeedButton1Click(Sender);
}

// ---- export lots --------------------------------------------------------------------------

void TF_Faturamento_Detalhe_Romaneio::ConfiguraRemessaFormacaoLote() {
    auto q = NovaQuery(U_Faturamento_Detalhe_Romaneio_sql::RemessaFormacaoLote);
    q->ParamByName("SEQUENCIAL_ROMANEIO")->SetAsInteger(contexto_.romaneio);
    q->Open();
    const bool lote = !q->IsEmpty() && !q->FieldByName("LOTE")->IsNull() && q->FieldByName("LOTE")->AsInteger() == 1;
    tabRemessaFormacaoLote->SetTabVisible(lote);
    if (lote) AbreRemessaFormacaoLote();
}

void TF_Faturamento_Detalhe_Romaneio::AbreRemessaFormacaoLote() {
    Q_ItemPedidoExportacao->Close();
    Q_ItemPedidoExportacao->ParamByName("SEQUENCIAL_ROMANEIO")->SetAsInteger(contexto_.romaneio);
    Q_ItemPedidoExportacao->Open();
    grdRemessaFormacao->SetShowGroupByBox(false);
    grdRemessaFormacao->FullExpand();
}

void TF_Faturamento_Detalhe_Romaneio::btnInserirRemessaFormacaoLoteClick(ui::Component*) {
    if (!btnInserirRemessaFormacaoLote->Enabled()) return;
    // The list is read again also when the dialog fails; a failure of that reading must not
    // replace the dialog's own.
    struct Reabre {
        TF_Faturamento_Detalhe_Romaneio* f;
        ~Reabre() {
            try {
                f->AbreRemessaFormacaoLote();
            } catch (...) {}
        }
    } reabre{this};
    auto* d = new TF_FaturamentoRemessaFormacaoLote(this, contexto_.romaneio);
    F_FaturamentoRemessaFormacaoLote = d;
    struct Libera {
        TF_FaturamentoRemessaFormacaoLote* d;
        ~Libera() {
            if (F_FaturamentoRemessaFormacaoLote == d) F_FaturamentoRemessaFormacaoLote = nullptr;
            delete d;
        }
    } libera{d};
    d->ShowModal();
}

void TF_Faturamento_Detalhe_Romaneio::btnExcluirRemessaFormacaoLoteClick(ui::Component*) {
    if (!btnExcluirRemessaFormacaoLote->Enabled()) return;
    if (ui::MessageDlg("Deseja excluir o registro?", ui::mtConfirmation, {ui::mbYes, ui::mbNo}) != ui::mrYes) return;
    if (Q_ItemPedidoExportacao->Active() && !Q_ItemPedidoExportacao->IsEmpty()) {
        Q_ItemPedidoExportacao->Delete();
        Q_ItemPedidoExportacao->ApplyUpdates();
        Q_ItemPedidoExportacao->CommitUpdates();
    }
    grdRemessaFormacao->FullExpand();
    grdRemessaFormacao->SetShowGroupByBox(false);
}

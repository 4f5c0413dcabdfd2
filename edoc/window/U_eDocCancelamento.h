#pragma once
// TF_eDocCancelamento: the justification of an NF-e or CT-e cancellation and, for notes of
// invoiced load lists with goods shipped by barcode reader, the reason ("Desistência da
// Venda" or "Novo Faturamento") with the closed physical reception or the destination
// order of the shipped labels. Confirmed, it hands its values over (`DadosCancelamento`).
// The selection it edits is the window's cached `Q_NFeSelecionada`.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "edoc/window/U_eDocCancelamento.form.h"
#include "shell/Variant.h"
#include "shell/forms/C_Form5.h"

namespace db {
class DataSet;
}

// What the opener hands the dialog.
struct TContextoCancelamento {
    db::DataSet* selecao = nullptr;  // may be closed (CT-e)
    bool notaFaturamento = false;    // the load-list tab is shown
    bool utilizaNFe = true;          // the company's notes go through the manager
};

class TF_eDocCancelamento : public TF_Single_Form5, public TF_eDocCancelamento_Componentes {
    friend struct TF_eDocCancelamento_Componentes;

public:
    TF_eDocCancelamento(ui::Component* AOwner, TContextoCancelamento contexto);
    const char* ClassName() const override { return "TF_eDocCancelamento"; }
    static TF_eDocCancelamento* Exemplo(ui::Component* AOwner) { return new TF_eDocCancelamento(AOwner, {}); }

    std::string vMotivoCancelamento = "D";
    std::int64_t vRecepcaoFisica = 0;
    std::int64_t vPedidoDestino = 0;
    int vQtdNfeSelecComLeitor = 0;
    bool vExistePedidoItensLeitor = false;
    bool vConfirma = false;
    std::int64_t oldPedido = 0, newPedido = 0;
    bool vExigeRecepcaoFisicaDesistencia = false;
    bool vNotaFaturamento = false;
    bool vRecepcaoAutomatica = false;
    bool vVariosDocumentosComLeitor = false;
    int imprime = 0;

    // Each shows its warning and answers false when the value cannot be taken.
    bool ValidarRecepcaoFisica();
    bool ValidaPedido(std::int64_t antigo, std::int64_t novo, std::int64_t origem);
    bool ValidaPedidoDestino();
    static bool validaJustificativa(const std::string& texto);

private:
    TContextoCancelamento contexto_;
    std::int64_t empresa() const;
    bool transferenciaConcluida();
    void configurarPaineis();
    void verificarItensLeitor();
    void contarNotasComLeitor();
    void lerDadosCancelamento();
    bool desfazerTransferencia();
    bool desfazerTransferenciaPedido(std::int64_t destino, std::int64_t origem);
    void ajustarMotivo();
    void ajustarTransferencia();
    void entrega(bool confirmado);
    void limpaDestino();
    bool grupoVisivel() const { return gbDocumentosLeitor->Visible(); }

    void FormShow(ui::Component* Sender);
    void FormCloseQuery(ui::Component* Sender, bool& CanClose);
    void btnOKClick(ui::Component* Sender);
    void btnSairClick(ui::Component* Sender);
    void rdbDesistenciaVendaClick(ui::Component* Sender);
    void rdbNovoFaturamentoClick(ui::Component* Sender);
    void edtRecepcaoFisicaExit(ui::Component* Sender);
    void edtRecepcaoFisicaKeyDown(ui::Component* Sender, ui::Word& Key, ui::ShiftState Shift);
    void edtPedidoDestinoExit(ui::Component* Sender);
    void btnPesquisaRecepcaoClick(ui::Component* Sender);
    void btnPesquisaPedidoClick(ui::Component* Sender);
    void btnTranferenciaExpedicaoClick(ui::Component* Sender);
    // The transfer of the grid's current row (several documents).
    void btnTransferenciaLinhaClick(ui::Component* Sender);
    // The grid's searches put their choice into the current row.
    void colRecepcaoButtonClick(ui::GridColumn* Sender);
    void colPedidoDestinoButtonClick(ui::GridColumn* Sender);
    // Enter in the column being filled: the row's earlier destination given back when it
    // changed, the value checked, the same column of the next row.
    void grdDocumentosEditKeyDown(ui::Component* Sender, ui::GridColumn* Column, ui::Word& Key, ui::ShiftState Shift);
    // A row reached or a value changed: the reception checked again under Desistência.
    void grdDocumentosEditValueChanged(ui::Component* Sender, ui::GridColumn* Column);
    void grdDocumentosFocusedRecordChanged(ui::Component* Sender);
    void verificaLinha();
    Variant pesquisa(const std::vector<std::string>& linhas, bool comNota, int campoPadrao);
    Variant pesquisaRecepcaoFisica();
    Variant pesquisaPedidoDestino(int campoPadrao);
    // The destination each grid row had when its value was last taken, by note.
    std::map<std::int64_t, std::int64_t> destinoAnterior_;
    // The grid's rows are followed only once the dialog showed, and not during its own walks.
    bool acompanhaLinhas_ = false;
    int varrendo_ = 0;
};

extern TF_eDocCancelamento* F_eDocCancelamento;

#pragma once
// TF_Nota_Entrada_Novo ("Notas Entrada"): the purchase-invoice list, a browse window that owns
// the header dataset Q_Nota_Entrada. The invoice form it makes at creation edits that
// dataset's current row; the save's checks are its before-post hook (GravacaoCabecalho.h).
// While it exists the connection carries the purchase-invoice mark. One search bar searches
// the three tabs (PesquisaNotaEntrada.h); the supplier-document and multi CT-e tabs list
// their documents, their commands come with their features.
#include <cstdint>
#include <memory>
#include <string>

#include "purchasing/list/PesquisaNotaEntrada.h"
#include "purchasing/list/U_Nota_Entrada_Novo.form.h"
#include "purchasing/prints/U_Relatorio_Nota_Entrada_Unica.h"
#include "purchasing/received/DocumentosRecebidos.h"
#include "shell/forms/C_EntryGrid2.h"

class TF_Nota_Entrada_Detalhe_Novo;

class TF_Nota_Entrada_Novo : public TF_EntryGrid2, public TF_Nota_Entrada_Novo_Componentes {
    friend struct TF_Nota_Entrada_Novo_Componentes;

public:
    explicit TF_Nota_Entrada_Novo(ui::Component* AOwner);
    ~TF_Nota_Entrada_Novo() override;
    const char* ClassName() const override { return "TF_Nota_Entrada_Novo"; }

    // ---- working fields (the other windows of the subsystem read them) ----
    bool vAtivaCadNotaEntrada = true;
    bool telaChamadaNotaEntrada = false;
    std::string SQLOriginalNotaEntrada, SQLOriginalImportaXML, SQLOriginalMultiCTE;
    std::string vCalculoFaturamento;
    std::string vFluxoEntrada;
    int utiliza_nfe = 0, tipo_ambiente = 0, tipo_emissor = 0;
    bool v_ExibeMensagem = false;
    bool v_AprovacaoTituloPagar = false;
    std::string v_numero_titulo;
    // The company's divergences go through the purchasing console (read when the list opens).
    int utiliza_console_divergencia = 0;
    bool encontrouDivergencia = false;
    bool geraCustoMedio = false;
    std::string ServerURL, e_delimitador;
    std::int64_t id_categoria_MultiCTe = 0;

    TF_Nota_Entrada_Detalhe_Novo* Detalhe() const { return detalhe_; }
    // The company positioned in the company list (0: "<Todas>").
    std::int64_t EmpresaPosicionada() const;

    void FormShow(ui::Component* Sender);
    void FormDestroy(ui::Component* Sender);
    void B_NovoClick(ui::Component* Sender);
    void B_AlteraClick(ui::Component* Sender);
    void B_ExcluiClick(ui::Component* Sender);
    void BtneDocClick(ui::Component* Sender);
    // "Dados &XML": a supplier document by key, file or folder, for the company shown.
    void btnDadosXmlClick(ui::Component* Sender);
    void btn_ExportaExcelNotaEntradaClick(ui::Component* Sender);
    // The prints of the current invoice: the single-note report's parameter form, and the
    // materials receipt after the login confirmation and the printer dialog.
    void BtnImprime1Click(ui::Component* Sender);
    // The invoice's own note: the print dialog completes and saves it, then the NF-e text run
    // takes it as an incoming supply note, or (without NF-e) the paper layout.
    void b_imprime_notaClick(ui::Component* Sender);
    void b_reciboClick(ui::Component* Sender);
    void pgPrincipalChange(ui::Component* Sender);
    // "Importar Multi CTe": the tab's current CT-e, its refusal stored on its row; then the
    // tab's search again.
    void btnImportarMultiCTEClick(ui::Component* Sender);
    // "Posicionar na Inconsistência" and the double click: the CT-e's invoice (opened when it
    // is open or divergent) or its supplier document, found by its key; the search bar is
    // given back as it was.
    void btnPosicinarInconcistenciaClick(ui::Component* Sender);
    // What the older import window's save calls: the list on the new invoice, opened in the
    // invoice window.
    void AtualizaNotaEntradaImportada(std::int64_t sequencial);
    void Combo_EmpresaCloseUp(ui::Component* Sender);
    // The search of the active tab.
    void btnLocalizaClick(ui::Component* Sender);
    void ComboCampoCloseUp(ui::Component* Sender);
    void ComboOperadorCloseUp(ui::Component* Sender);
    void Word_SearchChange(ui::Component* Sender);
    void Word_SearchExit(ui::Component* Sender);
    void Word_SearchKeyDown(ui::Component* Sender, ui::Word& Key, ui::ShiftState Shift);
    void btnPesquisaEmitenteClick(ui::Component* Sender);
    void view_NotasEntradaCustomDrawCell(ui::Component* Sender, ui::GridColumn* Column, ui::CellStyle& Style);
    void view_NotasEntradaDblClick(ui::Component* Sender);

    // ---- the "Importação XML" tab ----
    void view_ImportacaoXmlCustomDrawCell(ui::Component* Sender, ui::GridColumn* Column, ui::CellStyle& Style);
    void view_ImportacaoXmlCheckPropertiesEditValueChanged(ui::Component* Sender, ui::GridColumn* Column);
    void b_SelecionarTodosClick(ui::Component* Sender);
    void b_DesmarcarTodosClick(ui::Component* Sender);
    void b_InverterSelecaoClick(ui::Component* Sender);
    void btnExportaExcelClick(ui::Component* Sender);
    void b_downloadClick(ui::Component* Sender);
    void b_mdeClick(ui::Component* Sender);
    void b_Exporta_XmlClick(ui::Component* Sender);
    void b_importa_notaClick(ui::Component* Sender);
    // The ticks and values of the listed documents, in the grid's row order.
    std::vector<recebidos::DocumentoRecebido> DocumentosListados() const;
    int QuantidadeDocumentosSelecionados() const;
    int QuantidadeAutorizadasSelecionadas() const;
    void MarcaTodosDocumentos(int valor);
    void InverteSelecaoDocumentos();
    // The tab's log, shown in redtResultado.
    recebidos::LogRecebidos& Log() { return log_; }
    // Opens the import window for a document handed over; a test puts its own.
    recebidos::AbreImportacao abreImportacao;

    void Q_Nota_EntradaBeforeOpen(db::DataSet* DataSet);
    void Q_Nota_EntradaAfterOpen(db::DataSet* DataSet);
    void Q_Nota_EntradaAfterInsert(db::DataSet* DataSet);
    void Q_Nota_EntradaBeforePost(db::DataSet* DataSet);
    void Q_Nota_EntradaAfterPost(db::DataSet* DataSet);
    void Q_Nota_EntradaBeforeDelete(db::DataSet* DataSet);
    void Q_Nota_EntradaAfterScroll(db::DataSet* DataSet);

private:
    TF_Nota_Entrada_Detalhe_Novo* detalhe_ = nullptr;
    // 1 while a key search lists every date (ELIMINAR_FILTRO_DATA of block DATA).
    int eliminarFiltroData_ = 0;
    recebidos::LogRecebidos log_;

    // Writes the ticks of `docs` (rows in the grid's order) back into the cached list.
    void GravaMarcas(const std::vector<recebidos::DocumentoRecebido>& docs);
    void ConfiguraAbaXml();

    void FormCreate();
    // The current invoice, as the prints take it.
    TContextoImpressaoNotaEntrada ContextoImpressao() const;
    void CaptionsSituacoes();
    void PosicionaEmpresa(std::int64_t empresa);
    compras::Aba AbaAtiva() const;
    // The three tabs' searches.
    void PesquisaNotas();
    void PesquisaDocumentos(compras::Aba aba, ui::Component* Sender);
    // False (after its message, the search stopped) when the text does not suit the field.
    bool AplicaFiltro(db::Query* q, const std::string& original, compras::Aba aba, bool& porChave);
};

extern TF_Nota_Entrada_Novo* F_Nota_Entrada_Novo;

namespace compras {
// The colour of a colour name as the situations table keeps it ("clRed", "$00BBGGRR");
// `padrao` for a name it does not know.
ui::TColor CorDoNome(const std::string& nome, ui::TColor padrao);
}  // namespace compras

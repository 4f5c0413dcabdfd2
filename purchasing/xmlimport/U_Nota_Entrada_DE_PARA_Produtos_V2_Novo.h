#pragma once
// TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo ("Importação de XML CTe 2.00 e NFe 3.10"): a
// supplier NF-e 3.10, or a carrier CT-e 2.00 (and the CT-e 4.00 of the company's load lists),
// turned into the rows of a purchase invoice. The caller sets the company, its state and the
// key, puts the XML in `XMLDocument1`, calls ExecutaWS and shows the window; a caller that
// drives it unseen calls FormShowImportacao, the dates, the category exit and B_GravaClick
// itself. The window has no silent mode: its messages are boxes whoever drives it, and a
// refusal ends in a silent stop that reaches the caller.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "purchasing/xmlimport/CargaDocumentoFornecedor.h"
#include "purchasing/xmlimport/DocumentoFornecedor.h"
#include "purchasing/xmlimport/GravaImportacao.h"
#include "purchasing/xmlimport/JanelaImportacao.h"
#include "purchasing/xmlimport/LinhasImportacao.h"
#include "purchasing/xmlimport/U_Nota_Entrada_DE_PARA_Produtos_V2_Novo.form.h"
#include "shell/Variant.h"
#include "shell/forms/C_DetailGrid5.h"

namespace edoc {
class TManagerEdoc;
}

class TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo : public TF_DetailGrid5,
                                                 public TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo_Componentes,
                                                 public xmlimport::AberturaImportacao {
    friend struct TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo_Componentes;

public:
    explicit TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo(ui::Component* AOwner);
    ~TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo() override;
    const char* ClassName() const override { return "TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo"; }

    // What the caller sets and the load writes is in AberturaImportacao.
    bool vImpostoEntradaAutomatico = false;
    std::int64_t old_Categoria = 0;
    bool Confere = false;
    edoc::TManagerEdoc* ManagerEdoc = nullptr;

    // The purchase-invoice list's refresh after a save, under "Aguarde, criando nota!": it
    // lists the new invoice. Then, after the closing box, its opening in the invoice window.
    // Both empty while no list window is open, and each is skipped.
    static std::function<void(std::int64_t)>& AtualizaNotaEntradaImportada();
    static std::function<void(std::int64_t)>& AbreNotaEntradaImportada();

    void ExecutaWS(const std::string& sEspecie);
    // The base show, the entry-tax decision (taken once, here) and the load.
    void FormShowImportacao(ui::Component* Sender);
    void HabilitaDesabilitaImpostoEntradaAutomatico();
    void edt_CategoriaEntradaExit(ui::Component* Sender);
    void edt_CategoriaEntradaChange(ui::Component* Sender);
    void edt_DataPropertiesChange(ui::Component* Sender);
    void B_LimpaOCClick(ui::Component* Sender);
    // The category search (F3 in the edit): the chosen category typed in and its exit run.
    void b_PesquisaClick(ui::Component* Sender);
    void edt_CategoriaEntradaKeyDown(ui::Component* Sender, ui::Word& Key, ui::ShiftState Shift);
    // The entry-tax rules the current row took.
    void btnVisualizaRegrasImpostosClick(ui::Component* Sender);
    // The focus over the tax columns by the decision taken at show time.
    void HabilitaDesabilitaColunasImpostoAuto();
    // The order search: the chosen order a new last line of the memo.
    void B_OrdemCompraClick(ui::Component* Sender);
    // The memo's lines: the orders the document delivers, as "<year>/<number>".
    std::vector<std::string> LinhasOrdemCompra() const;
    // The linked orders changed: every row's material again (a row without one is refused
    // too), a direct-application one given the orders' distribution while orders are listed.
    void ValidaProdutoPara();
    // The titles' buttons of a CT-e: a title by hand, the current one out.
    void sbInserirTituloClick(ui::Component* Sender);
    void sbExcluirTituloClick(ui::Component* Sender);
    // The distribution of the current item's material, when it is of direct application.
    void BIncluirDistribuicaoClick(ui::Component* Sender);
    void BExcluirDistribuicaoClick(ui::Component* Sender);
    void btnPreviewClick(ui::Component* Sender);
    // "&Importar": written in one transaction, the invoice left open for the user.
    void B_GravaClick(ui::Component* Sender);
    xmlimport::DadosImportacao DadosGravacao() const;

    const xmlimport::DocumentoFornecedor& Documento() const { return doc_; }
    const xmlimport::GradeImportacao& Grade() const { return grade_; }
    const xmlimport::TitulosImportacao& Titulos() const { return titulos_; }
    // The NF-e items' purchase-order references (`xPed`), one per item that has one.
    std::vector<std::string> OrdensCompra() const;
    // Weights and kind of the volumes as the header shows them ("0" for a CT-e).
    std::string PesoBruto, PesoLiquido, EspVol;
    std::int64_t SequencialGravado = 0;
    // The last save recomputed the items' average unit costs.
    bool geraCustoMedio = false;

private:
    void CarregaDadosNotaFiscal();
    void GeraTitulosAutomaticos(std::int64_t categoria);
    // The grids' searches, F3, the checks of a typed PARA code and of a title's supplier,
    // each refusal a box of its own.
    void LigaGrades();
    void LigaDistribuicao();
    xmlimport::ContextoPesquisa Pesquisa() const;
    bool mostrando_ = false;
    // The rows shown again without being checked again: they were when they were built.
    void MostraLinhasGuardado();
    // The receiving unit chosen with the column's button: its factor for the row's material,
    // when the material converts to it.
    void FatorDaUnidadeEscolhida();
    // A material chosen with the column's button: one of direct application gets the linked
    // orders' distribution (the memo's orders taken as the document's when it named none).
    void MaterialEscolhido();
    void RegraPreenchimento();
    // The first category's merge of the memo with the document's order references.
    void ConsolidaOrdensCompra();
    // A box of the window: the caption, the text, the information icon.
    static void Informa(const std::string& caption, const std::string& texto);

public:
    // A refusal of the save as the window shows it: a check before the transaction in the box
    // ".:: Informação ::.", one inside it in its own box or message dialog.
    static void MostraRecusa(const std::string& texto, bool antes);

private:

    xmlimport::DocumentoFornecedor doc_;
    xmlimport::EmitenteImportacao emitente_;
    xmlimport::GradeImportacao grade_;
    xmlimport::TitulosImportacao titulos_;
    bool lido_ = false;
};

extern TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo* F_Nota_Entrada_DE_PARA_Produtos_V2_Novo;

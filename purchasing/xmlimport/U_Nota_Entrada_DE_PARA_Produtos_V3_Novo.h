#pragma once
// TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo ("Importação de XML CTe 3.00 e NFe 4.00"): one
// supplier NF-e 4.00 or carrier CT-e 3.00/4.00 turned into the rows of a purchase invoice.
// The caller sets the company, its state and the key, puts the XML text in `XMLDocument1`,
// calls ExecutaWS and shows the window (or, unseen, sets vImportacaoSilenciosa and calls the
// load and the category exit itself). The document is checked (ConfereDocumentoFornecedor)
// before anything of it is loaded; the entry category fills the grid once.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "purchasing/xmlimport/CargaDocumentoFornecedor.h"
#include "purchasing/xmlimport/DocumentoFornecedor.h"
#include "purchasing/xmlimport/GravaImportacao.h"
#include "purchasing/xmlimport/JanelaImportacao.h"
#include "purchasing/xmlimport/LinhasImportacao.h"
#include "purchasing/xmlimport/U_Nota_Entrada_DE_PARA_Produtos_V3_Novo.form.h"
#include "purchasing/xmlimport/VinculosImportacao.h"
#include "shell/forms/C_DetailGrid5.h"
#include "shell/Variant.h"

namespace edoc {
class TManagerEdoc;
}

class TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo : public TF_DetailGrid5,
                                                 public TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo_Componentes,
                                                 public xmlimport::AberturaImportacao {
    friend struct TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo_Componentes;

public:
    explicit TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo(ui::Component* AOwner);
    const char* ClassName() const override { return "TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo"; }

    // What the caller sets and the load writes is in AberturaImportacao.
    std::string UfDestinatario;
    bool vImportacaoSilenciosa = false;
    // Unseen, the account and cost object the first item is charged with.
    std::int64_t MultiCte_CONTA = 0, MultiCte_OBJETO_CUSTO = 0;

    // Reads the XML ("NFE" or any other kind for a CT-e) and its two parties; a text that is
    // not XML this import takes raises its reason.
    void ExecutaWS(const std::string& sEspecie);
    // Checks the document for the company, then loads header, issuer, titles and the
    // documents a CT-e carries.
    void CarregaDadosNotaFiscal();
    // Whether the entry-tax rules replace what the categories learned, for the entry date.
    void HabilitaDesabilitaImpostoEntradaAutomatico();
    void edt_CategoriaEntradaExit(ui::Component* Sender);
    void edt_CategoriaEntradaChange(ui::Component* Sender);
    // The categories' search ("..." or F3 in the category): the code chosen is taken as if typed.
    void b_PesquisaClick(ui::Component* Sender);
    void edt_CategoriaEntradaKeyDown(ui::Component* Sender, ui::Word& Key, ui::ShiftState Shift);
    void edt_DataPropertiesChange(ui::Component* Sender);
    // "&Imprimir Divergencias" (hidden): the divergences of the company's XML imported today,
    // in the preview.
    void B_NovoClick(ui::Component* Sender);
    // The entry-tax rules the current row's codes came from, in their dialog.
    void btnVisualizaRegrasImpostosClick(ui::Component* Sender);
    // "&DANFE": the NF-e's PDF from the document manager, opened in the system's viewer.
    void btnPreviewClick(ui::Component* Sender);
    // The purchase-invoice window's connection to the document manager.
    edoc::TManagerEdoc* ManagerEdoc = nullptr;

    // The load's results, for the save and the tests.
    const xmlimport::DocumentoFornecedor& Documento() const { return doc_; }
    const xmlimport::GradeImportacao& Grade() const { return grade_; }
    const xmlimport::TitulosImportacao& Titulos() const { return titulos_; }
    bool vImpostoEntradaAutomatico = false;
    // The category records the returns of storage remittances: each row names its remittance.
    bool vRealizaApontamentoRetornoNotaRemessa = false;
    // The category is of services (the header's service value), and its transport modality.
    bool vCategoriaServico = false;
    std::int64_t vIdModalidadeTransporte = 0;
    std::int64_t old_Categoria = 0;
    bool Confere = false;

    void FormShowImportacao(ui::Component* Sender);
    // The titles' buttons of a CT-e: a title by hand, the current one out.
    void sbInserirTituloClick(ui::Component* Sender);
    void sbExcluirTituloClick(ui::Component* Sender);
    // The distribution of the current item's material, when it is of direct application.
    void BIncluirDistribuicaoClick(ui::Component* Sender);
    void BExcluirDistribuicaoClick(ui::Component* Sender);
    void MostraDistribuicao();
    // The purchase orders the NF-e delivers: one added from the issuer's open orders, the
    // current one out after asking; the hidden memo follows the list.
    void b_add_ordemClick(ui::Component* Sender);
    // The linked orders changed: every mapped row's material again, a direct-application
    // one given the orders' distribution of its material.
    void ValidaProdutoPara();
    void b_exclui_ordemClick(ui::Component* Sender);
    // The material's factor for the unit, when it has one, into the current row (whose
    // factor rule then gives the quantities); the row is posted.
    void AtualizaFatorConversao(const std::string& CodigoMaterial, const std::string& UnidadeDANFE);
    std::vector<std::string> LinhasOrdemCompra() const;
    // The titles as the clerk left them in their grid.
    xmlimport::TitulosImportacao TitulosDaJanela() const;
    // "&Importar": the grid as the user left it written as a purchase invoice and conferred;
    // a refusal leaves the window as it is.
    void B_GravaClick(ui::Component* Sender);
    // What the save reads: the loaded rows with the PARA codes of the grid.
    xmlimport::DadosImportacao DadosGravacao() const;
    // The invoice the last save wrote (0 before one).
    std::int64_t SequencialGravado = 0;
    // The bulletins, cattle orders or expense contract the category asks for.
    std::unique_ptr<TVinculosImportacao> Vinculos;

private:
    void DefineCampos();
    void MostraTitulos();
    void MostraLinhas();
    // The row's factor and the quantities it gives, into the current grid row; the rows' own,
    // with their stock units, after the materials were taken again.
    void MostraFator(const xmlimport::LinhaImportacao& l);
    void MostraFatores();
    // "% Redução" shows for a taxed supplier situation of the current row that reduces the base.
    void ColunaReducaoIcms();
    // The DE/PARA tax columns give up the focus while the entry-tax rules fill them.
    void HabilitaDesabilitaColunasImpostoAuto();
    void RegraPreenchimento();
    // The open advances offered at load: one asked about, several through their dialog.
    void OfereceAdiantamentos();
    void GeraTitulosAutomaticos(std::int64_t categoria);
    void LigaGradeTitulos();
    // The item grid's search buttons, F3 and the checks of a PARA code written into a row.
    void LigaGradeItens();
    void LigaDistribuicao();
    void AtualizaMemoOrdemCompra();
    xmlimport::ContextoPesquisa Pesquisa() const;
    bool mostrando_ = false;
    // A material typed into a row: every mapped row is revalidated once the row is posted.
    bool revalida_ = false;
    bool vPermiteTrasporteInterestadual = false;

    xmlimport::DocumentoFornecedor doc_;
    xmlimport::EmitenteImportacao emitente_;
    xmlimport::GradeImportacao grade_;
    xmlimport::TitulosImportacao titulos_;
    bool lido_ = false;
};

extern TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo* F_Nota_Entrada_DE_PARA_Produtos_V3_Novo;

#pragma once
// TF_Nota_Entrada_DE_PARA_Produtos ("Importação de XML"): a supplier NF-e 2.00 or a carrier
// CT-e 1.04 turned into the rows of a purchase invoice. The caller sets the company, its state
// and the key, puts the XML in `XMLDocument1`, calls ExecutaWS and shows the window. The
// purchase orders of an NF-e are typed into a memo and their items listed on "Itens Compra".
// The save leaves the invoice open, unconferred, and works the average cost of its items
// again when one of them credits a tax.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "purchasing/xmlimport/CargaDocumentoFornecedor.h"
#include "purchasing/xmlimport/DocumentoFornecedor.h"
#include "purchasing/xmlimport/GravaImportacao.h"
#include "purchasing/xmlimport/JanelaImportacao.h"
#include "purchasing/xmlimport/LinhasImportacao.h"
#include "purchasing/xmlimport/U_Nota_Entrada_DE_PARA_Produtos.form.h"
#include "shell/Variant.h"
#include "shell/forms/C_DetailGrid5.h"

namespace edoc {
class TManagerEdoc;
}

class TF_Nota_Entrada_DE_PARA_Produtos : public TF_DetailGrid5,
                                         public TF_Nota_Entrada_DE_PARA_Produtos_Componentes,
                                         public xmlimport::AberturaImportacao {
    friend struct TF_Nota_Entrada_DE_PARA_Produtos_Componentes;

public:
    explicit TF_Nota_Entrada_DE_PARA_Produtos(ui::Component* AOwner);
    ~TF_Nota_Entrada_DE_PARA_Produtos() override;
    const char* ClassName() const override { return "TF_Nota_Entrada_DE_PARA_Produtos"; }

    // What the caller sets and the load writes is in AberturaImportacao.
    std::int64_t old_Categoria = 0;
    bool Confere = false;
    // Set by the save when an item credits a tax: the average cost is worked again.
    bool geraCustoMedio = false;
    edoc::TManagerEdoc* ManagerEdoc = nullptr;

    void ExecutaWS(const std::string& sEspecie);
    // The base show and the load; driven unseen, the load alone.
    void FormShowImportacao(ui::Component* Sender);
    void edt_CategoriaEntradaExit(ui::Component* Sender);
    // The category's search ("..." or F3 in the edit): the chosen one typed in and left.
    void b_PesquisaClick(ui::Component* Sender);
    void edt_CategoriaEntradaKeyDown(ui::Component* Sender, ui::Word& Key, ui::ShiftState Shift);
    // "Ordem Compra": an order of the issuer added as a line of the memo; "Limpar" empties it.
    void B_OrdemCompraClick(ui::Component* Sender);
    void AdicionaOrdemCompra(const std::string& ordem);
    void B_LimpaOCClick(ui::Component* Sender);
    // The memo's orders under key 0 of the key list, and their items shown again.
    void atualizaItensCompra();
    void sbInserirTituloClick(ui::Component* Sender);
    void sbExcluirTituloClick(ui::Component* Sender);
    void btnPreviewClick(ui::Component* Sender);
    // "&Importar": written in one transaction and left open for the clerk to confer.
    void B_GravaClick(ui::Component* Sender);
    xmlimport::DadosImportacao DadosGravacao() const;
    // Whether an item of the written invoice credits IPI, ICMS, ICMS-ST, PIS or COFINS.
    static bool CreditaImposto(std::int64_t sequencialNota);

    const xmlimport::DocumentoFornecedor& Documento() const { return doc_; }
    const xmlimport::GradeImportacao& Grade() const { return grade_; }
    std::vector<std::string> OrdensCompra() const;
    // What the grid's searches read of the window: kind 0 lists the typed orders' items first.
    xmlimport::ContextoPesquisa Pesquisa() const;
    // Weights and kind of the volumes as the header shows them ("0" for a CT-e).
    std::string PesoBruto, PesoLiquido, EspVol;
    std::int64_t SequencialGravado = 0;

private:
    void CarregaDadosNotaFiscal();
    void GeraTitulosAutomaticos(std::int64_t categoria);
    void IpiDosComponentes(std::int64_t categoria);
    void LigaGrades();
    void MostraLinhasGuardado();
    // This window's material rules, over the shared ones: the material's own unit receives it,
    // only the supplier's unit gives a factor (`fator`, `convertida`, `compra`: what the row
    // held, kept without one), and typed orders that do not buy it leave it without warehouse
    // and direct application.
    xmlimport::LinhaImportacao LinhaDaGradeAntiga() const;
    void AplicaMaterialAntigo(xmlimport::LinhaImportacao& l) const;
    void AjustaMaterialAntigo(xmlimport::LinhaImportacao& l, const std::vector<std::string>& ordens,
                              std::optional<double> fator, double convertida, double compra) const;
    void EscreveMaterialAntigo(const xmlimport::LinhaImportacao& l);
    static void Informa(const std::string& caption, const std::string& texto);
    bool Ativo() const { return Confere && !mostrando_; }

    bool mostrando_ = false;
    xmlimport::DocumentoFornecedor doc_;
    xmlimport::EmitenteImportacao emitente_;
    xmlimport::GradeImportacao grade_;
    xmlimport::TitulosImportacao titulos_;
    bool lido_ = false;
};

extern TF_Nota_Entrada_DE_PARA_Produtos* F_Nota_Entrada_DE_PARA_Produtos;

#pragma once
// TF_Fretes_CTRC ("Conhecimento de Transportes Rodoviário de Cargas"): the freight bills of
// one company and period by situation; new, change and delete through the editor, print
// and preview on the pre-printed form (or the layout "imprime_ctrc" names), cancel, back to
// pending, release for CT-e emission or for change, and the bill's cargo manifests.
#include <cstdint>
#include <string>
#include <vector>

#include "freight/ctrc/FreteCtrc.h"
#include "freight/ctrc/U_Fretes_CTRC.form.h"
#include "platform/print/RDprint.h"
#include "shell/forms/C_EntryGrid2.h"

// What an opener presets: the bills of one load list (the options dialog's "Editar CTRC").
struct TContextoFretes {
    std::int64_t romaneio = 0;  // 0: the plain list of the current company and today
};

class TF_Fretes_CTRC : public TF_EntryGrid2, public TF_Fretes_CTRC_Componentes {
    friend struct TF_Fretes_CTRC_Componentes;

public:
    TF_Fretes_CTRC(ui::Component* AOwner, TContextoFretes contexto);
    const char* ClassName() const override { return "TF_Fretes_CTRC"; }
    static TF_Fretes_CTRC* Exemplo(ui::Component* AOwner);

    bool editar_frete = false;
    bool Imprimir = false;
    // The title data the title dialog fills (codes as text).
    frete_ctrc::TDadosTitulo titulo;

    print::TRDprint RDprint1{"RDprint1"};
    print::TRDprint RDprint{"RDprint"};

    std::int64_t Empresa() const;
    // The keys of the selected rows, in grid order.
    std::vector<std::int64_t> Selecionados();
    std::int64_t FreteAtual() const;

    void FormShow(ui::Component* Sender);
    void FiltrarTipo();
    void FiltroClick(ui::Component* Sender);
    void Q_FretesAfterScroll(db::DataSet* DataSet);
    void Q_FretesAfterInsert(db::DataSet* DataSet);
    void Grid1DrawColumnCell(ui::Component* Sender, ui::GridColumn* Column, ui::CellStyle& Style);
    void Grid1DblClick(ui::Component* Sender);
    void B_NovoClick(ui::Component* Sender);
    void B_AlteraClick(ui::Component* Sender);
    void B_ExcluiClick(ui::Component* Sender);
    void B_ImprimeClick(ui::Component* Sender);
    void B_VisualizaClick(ui::Component* Sender);
    void B_CancelarClick(ui::Component* Sender);
    void B_LiberarClick(ui::Component* Sender);
    void B_LiberaCTeClick(ui::Component* Sender);
    void B_ManifestoClick(ui::Component* Sender);
    void B_ImprimeManifestoClick(ui::Component* Sender);
    // "&Imprime" and "&Visualiza".
    void B_PrintClick(ui::Component* Sender, bool imprimir);
    void GeraNotaFrete(bool SoGerar);
    // Deletes the selected pending bills, each in its own transaction.
    void ExcluirFretes();
    // The chosen freights still pending deleted, each in its own transaction.
    void ExcluiPendentes(const std::vector<std::int64_t>& chaves);

    void AbreParametros();
    // A parameter of the company as a number, 0 without the row.
    int Parametro(const char* nome) const;

private:
    TContextoFretes contexto_;
    void PreparaJobFrete();
    void ParametrizaLista();
    // Title data back to their start: codes cleared but the payable account, both due dates
    // the server's day.
    void LimpaTitulo();
    // The company names the supplier of the freight's note and titles; else the warning.
    bool FornecedorConfigurado();
    // Shows the title dialog when the bill needs one; false when the clerk cancelled or the
    // data are not enough (the message said why).
    bool ObtemDadosTitulo(const frete_ctrc::TCondicoesFrete& c, const char* fim);
};

extern TF_Fretes_CTRC* F_Fretes_CTRC;

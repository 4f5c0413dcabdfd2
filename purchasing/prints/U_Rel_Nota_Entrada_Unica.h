#pragma once
// TF_Rel_Nota_Entrada_Unica ("Nota de Entrada"): the parameters of the single purchase-invoice
// report (a destination company that exists), and its preview or print.
#include "purchasing/prints/U_Rel_Nota_Entrada_Unica.form.h"
#include "purchasing/prints/U_Relatorio_Nota_Entrada_Unica.h"
#include "shell/dialogs/C_Print_Form.h"

class TF_Rel_Nota_Entrada_Unica : public TF_Print_Form, public TF_Rel_Nota_Entrada_Unica_Componentes {
    friend struct TF_Rel_Nota_Entrada_Unica_Componentes;

public:
    TF_Rel_Nota_Entrada_Unica(ui::Component* AOwner, TContextoImpressaoNotaEntrada contexto);
    const char* ClassName() const override { return "TF_Rel_Nota_Entrada_Unica"; }
    static TF_Rel_Nota_Entrada_Unica* Exemplo(ui::Component* AOwner) { return new TF_Rel_Nota_Entrada_Unica(AOwner, {}); }

    bool EmpresaDestinoOK = false;

    void FormShow(ui::Component* Sender);
    void BtnPesquisaEmpresaDestinoClick(ui::Component* Sender);
    void EmpresaDestinoIDExit(ui::Component* Sender);
    void B_VisualizaClick(ui::Component* Sender);

private:
    TContextoImpressaoNotaEntrada contexto_;
};

extern TF_Rel_Nota_Entrada_Unica* F_Rel_Nota_Entrada_Unica;

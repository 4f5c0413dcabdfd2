/*
 * Asks for a destination company, then previews or prints the invoice held in the context. The
 * code can be typed or chosen in a search; both ways lead to EmpresaDestinoIDExit, which looks the
 * company up and records the outcome in EmpresaDestinoOK. B_VisualizaClick relies on that flag
 * instead of querying again, so code that changes the company text must also run the Exit handler.
 */
#include "purchasing/prints/U_Rel_Nota_Entrada_Unica.h"

#include <memory>

#include "platform/core/Exceptions.h"
#include "platform/core/Format.h"
#include "platform/core/Text.h"
#include "platform/db/DataSet.h"
#include "platform/db/Query.h"
#include "platform/ui/Dialogs.h"
#include "purchasing/prints/U_Rel_Nota_Entrada_Unica.sql.h"
#include "shell/dialogs/C_PesquisaGlobal2.h"

TF_Rel_Nota_Entrada_Unica* F_Rel_Nota_Entrada_Unica = nullptr;

TF_Rel_Nota_Entrada_Unica::TF_Rel_Nota_Entrada_Unica(ui::Component* AOwner, TContextoImpressaoNotaEntrada contexto)
    : TF_Print_Form(AOwner), contexto_(contexto) {
    CriaComponentes(this);
}

void TF_Rel_Nota_Entrada_Unica::FormShow(ui::Component* Sender) {
    TF_Print_Form::FormShow(Sender);
    // Without an invoice the boxes are left as they are.
    if (!contexto_.notaEntrada || contexto_.notaEntrada->IsEmpty()) return;
    db::DataSet& n = *contexto_.notaEntrada;
    NotaEntradaID->SetText(n.FieldByName("NOTA_ENTRADA")->AsString());
    EmpresaOrigemID->SetText(n.FieldByName("CODIGO_EMPRESA")->AsString());
    EmpresaOrigemRazaoSocial->SetText(n.FieldByName("RAZAO_SOCIAL_EMPRESA")->AsString());
}

void TF_Rel_Nota_Entrada_Unica::BtnPesquisaEmpresaDestinoClick(ui::Component*) {
    if (EmpresaDestinoID->Enabled()) EmpresaDestinoID->SetFocus();
    std::unique_ptr<TF_PesquisaGlobal2> propria;
    TF_PesquisaGlobal2* pesquisa = F_PesquisaGlobal2;
    if (!pesquisa) {
        propria.reset(new TF_PesquisaGlobal2(this));
        pesquisa = propria.get();
    }
    std::string texto;
    // The line breaks keep the last word of one SQL line from running into the first word of the
    // next.
    for (const std::string& linha : U_Rel_Nota_Entrada_Unica_sql::PesquisaEmpresa) texto += linha + "\n";
    Variant v = pesquisa->Open(texto, 1, 2, 1, pgWordSearch);
    if (v.IsNull()) return;
    EmpresaDestinoID->SetText(v.AsString());
    // Called by hand so that a code set from the search is checked like a typed one.
    EmpresaDestinoIDExit(EmpresaDestinoID);
}

void TF_Rel_Nota_Entrada_Unica::EmpresaDestinoIDExit(ui::Component*) {
    // Lowered before anything else, so an empty code or a conversion error leaves the company
    // unconfirmed.
    EmpresaDestinoOK = false;
    const std::string codigo = core::Trim(EmpresaDestinoID->Text());
    if (codigo.empty()) return;
    // A code that is not a whole number is the user's to correct (the conversion error).
    const std::int64_t empresa = core::StrToInt64(codigo);
    // Closed before the parameter changes, so that Open runs the query for the new code. A company
    // that is found fills in the name and raises the flag; an unknown one blanks the name and
    // leaves the flag false.
    BuscaEmpresa->Close();
    BuscaEmpresa->ParamByName("CodEmpresa")->SetAsInteger(empresa);
    BuscaEmpresa->Open();
    EmpresaDestinoRazaoSocial->SetText(BuscaEmpresa->IsEmpty() ? std::string()
                                                               : BuscaEmpresa->FieldByName("RAZAO_SOCIAL")->AsString());
    // Has to be read before Close, which discards the result.
    EmpresaDestinoOK = !BuscaEmpresa->IsEmpty();
    BuscaEmpresa->Close();
}

void TF_Rel_Nota_Entrada_Unica::B_VisualizaClick(ui::Component* Sender) {
    const std::string destino = core::Trim(EmpresaDestinoID->Text());
    if (destino.empty()) {
        ui::MessageDlg("A empresa destino deve ser informada!", ui::mtError, {ui::mbOK});
        EmpresaDestinoID->SetFocus();
        core::Abort();
    }
    // The code is filled in but was not found, so the message names it; Abort keeps the report
    // from being built.
    if (!EmpresaDestinoOK) {
        ui::MessageDlg("A empresa " + EmpresaDestinoID->Text() + " não existe.", ui::mtWarning, {ui::mbOK});
        EmpresaDestinoID->SetFocus();
        core::Abort();
    }
    TF_Relatorio_Nota_Entrada_Unica relatorio(contexto_);
    relatorio.EmpresaDestinoID = EmpresaDestinoID->Text();
    // The sender decides the output: B_Visualiza previews, while another sender goes to the
    // printer dialog, where cancelling prints nothing.
    if (Sender == B_Visualiza) {
        relatorio.Visualiza();
        return;
    }
    if (PrintDialog1->Execute()) relatorio.Imprime(1, PrintDialog1->PrinterName());
}

// The invoiced-note window: its components in U_Nota_Faturada.form, its statements in
// U_Nota_Faturada.sql.
#include "invoicing/workbench/U_Nota_Faturada.h"

#include <string>
#include <utility>

#include "platform/core/Format.h"

// Shows the invoices and totals of whichever load list is current at the moment the window is
// shown. FormShow asks the callback for the key, binds it to both queries and reopens them, so one
// hidden window serves many load lists.
TF_Nota_Faturada* F_Nota_Faturada = nullptr;

TF_Nota_Faturada::TF_Nota_Faturada(ui::Component* AOwner, RomaneioAtual romaneioAtual)
    : TF_Single_Form(AOwner), romaneioAtual_(std::move(romaneioAtual)) {
    CriaComponentes(this);
    Q_Nota->AfterOpen = [this](db::DataSet*) {
        for (const char* c : {"PESO_LIQUIDO", "PESO_BRUTO", "VALOR_TOTAL"})
            Q_Nota->FieldByName(c)->SetDisplayFormat(",0.00");
    };
}

void TF_Nota_Faturada::FormShow(ui::Component*) {
    std::optional<std::int64_t> romaneio;
    // Calling an empty std::function throws, so it is tested first.
    if (romaneioAtual_) romaneio = romaneioAtual_();
    SetCaption("Notas Faturadas  -  Romaneio: " + (romaneio ? std::to_string(*romaneio) : std::string()));
    for (db::Query* q : {Q_Nota, Q_Totais}) {
        q->Close();
        // Without a load list the parameter is set to null, replacing the key bound by an earlier
        // showing.
        if (romaneio) q->ParamByName("SEQUENCIAL_ROMANEIO")->SetAsInteger(*romaneio);
        else q->ParamByName("SEQUENCIAL_ROMANEIO")->SetValue(db::Value());
        q->Open();
    }
    lblQuantidade->SetCaption("Quantidade de Notas: " + Q_Totais->FieldByName("QUANTIDADE")->AsString());
    lblValorTotal->SetCaption("Valor Total: " +
                              core::FormatFloat(",0.00", Q_Totais->FieldByName("VALOR_TOTAL")->AsFloat()));
}

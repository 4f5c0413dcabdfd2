/*
 * Edits the freight amounts of a load list in a record dialog steered by a context given at
 * construction. On show it binds the record, hides the button for new records and takes the
 * caption and the locks of the extras from the context; leaving the freight value calls the check
 * that the context carries.
 */
#include "invoicing/freight/U_Faturamento_Detalhe_Romaneio_Frete.h"

TF_Faturamento_Detalhe_Romaneio_Frete* F_Faturamento_Detalhe_Romaneio_Frete = nullptr;

TF_Faturamento_Detalhe_Romaneio_Frete::TF_Faturamento_Detalhe_Romaneio_Frete(ui::Component* AOwner,
                                                                             TContextoRomaneioFrete contexto)
    : TF_DetailGrid5(AOwner), contexto_(std::move(contexto)) {
    CriaComponentes(this);
    TF_DetailGrid5::FormCreate(this);
    FirstTabField = edtValorFrete;
}

TF_Faturamento_Detalhe_Romaneio_Frete* TF_Faturamento_Detalhe_Romaneio_Frete::Exemplo(ui::Component* AOwner) {
    return new TF_Faturamento_Detalhe_Romaneio_Frete(AOwner, {});
}

// The extras follow the carrier's setup; the table value and the justification are
// always open.
void TF_Faturamento_Detalhe_Romaneio_Frete::FormShow(ui::Component* Sender) {
    DS_Romaneio->SetDataSet(MainTable);
    B_Novo->SetVisible(false);
    // Without a values query, as in Exemplo, neither the caption nor the permissions are applied.
    if (db::Query* v = contexto_.valoresTela) {
        if (v->Active() && !v->IsEmpty()) lblValorFrete->SetCaption(v->FieldByName("LABEL_FRETE")->AsString());
        for (auto [edit, permite] : {std::pair{edtDescarga, contexto_.permiteDescarga},
                                     std::pair{edtPedagio, contexto_.permitePedagio},
                                     std::pair{edtSeguro, contexto_.permiteSeguro},
                                     std::pair{edtDespesa, contexto_.permiteDespesa}}) {
            edit->SetReadOnly(!permite);
            edit->SetColor(permite ? ui::clWindow : ui::clMenu);
        }
    }
    TF_DetailGrid5::FormShow(Sender);
}

void TF_Faturamento_Detalhe_Romaneio_Frete::edtValorFreteExit(ui::Component*) {
    // Calling an empty std::function throws std::bad_function_call, and Exemplo supplies none.
    if (contexto_.validaFreteContainer) contexto_.validaFreteContainer();
}

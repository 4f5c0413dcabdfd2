// The bank-slip print window: its components in U_Nota_Faturada_Detalhe_Impressao.form.
#include "invoicing/invoiced_notes/U_Nota_Faturada_Detalhe_Impressao.h"

#include <string>

TF_Nota_Faturada_Detalhe_Impressao::TF_Nota_Faturada_Detalhe_Impressao(ui::Component* AOwner,
                                                                       TContextoBoletoNotas c)
    : TFilter(AOwner), contexto(c) {
    CriaComponentes(this);
    lblRomaneio->SetCaption("Romaneio: " + std::to_string(contexto.romaneio));
}

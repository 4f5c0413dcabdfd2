/*
 * Takes a load list number, typed or picked from a search, and accepts it only when the statement
 * of the lists on offer returns it. vFiltroDigitacaoPedido chooses the region or the team
 * statement, so it must be set before the window is used; the outcome is left in cancela and
 * escolhido.
 */
#include "orders/carga/U_DigitacaoPedidoSelecionaRomaneio.h"

#include <cmath>

#include "platform/ui/Dialogs.h"
#include "shell/GlobalSessao.h"
#include "shell/dialogs/C_PesquisaGlobal5.h"

namespace sql = U_DigitacaoPedidoSelecionaRomaneio_sql;

TF_DigitacaoPedidoSelecionaRomaneio::TF_DigitacaoPedidoSelecionaRomaneio(ui::Component* AOwner)
    : TF_Single_Form5(AOwner) {
    CriaComponentes(this);
    // Enter confirms: the menu item of the tool bar's button answers to it.
    Sair1->SetCaption("C&onfirma");
    Sair1->SetShortCut(ui::TextToShortCut("Enter"));
}

bool TF_DigitacaoPedidoSelecionaRomaneio::Oferecido(std::int64_t romaneio) const {
    auto q = NovaQuery(vFiltroDigitacaoPedido == "R" ? sql::Regiao : sql::Equipe);
    q->ParamByName("SEQUENCIAL_ROMANEIO")->SetAsInteger(romaneio);
    q->Open();
    return romaneio > 0 && !q->IsEmpty();
}

void TF_DigitacaoPedidoSelecionaRomaneio::SpeedButton1Click(ui::Component*) {
    NumEdit1->SetFocus();
    std::string texto;
    // The line naming the parameter is dropped whole, so the search runs without that condition
    // and lists every load list on offer.
    for (const std::string& l : vFiltroDigitacaoPedido == "R" ? sql::Regiao : sql::Equipe)
        texto += (l.find(":SEQUENCIAL_ROMANEIO") != std::string::npos ? std::string() : l) + "\n";
    Variant v = PesquisaGlobal5().Open(texto, 1, 2, 3, pgWordSearch);
    if (!v.IsNull() && !v.AsString().empty()) NumEdit1->SetAsInteger(v.AsInteger());
}

void TF_DigitacaoPedidoSelecionaRomaneio::B_SairClick(ui::Component*) {
    // Load lists are whole numbers: a fraction typed names none.
    const double valorDigitado = NumEdit1->Value();
    if (valorDigitado != std::floor(valorDigitado) || !Oferecido(NumEdit1->AsInteger())) {
        ui::MessageDlg("Atenção! Romaneio não encontrado.", ui::mtInformation, {ui::mbOK});
        return;
    }
    // Reached only past the check: a refused number leaves the window open with cancela still 1.
    escolhido = NumEdit1->AsInteger();
    cancela = 0;
    Close();
}

void TF_DigitacaoPedidoSelecionaRomaneio::SpeedButton3Click(ui::Component*) {
    cancela = 1;
    Close();
}

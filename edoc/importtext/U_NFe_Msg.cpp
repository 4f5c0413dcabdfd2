/*
 * Shows the notes a run did not write in a three-column grid, with a hint panel that folds in and
 * out. The caller fills the grid through preencher_grid; each show then starts with the hint
 * folded, and the hint button switches panel, caption and height together.
 */
#include "edoc/importtext/U_NFe_Msg.h"

#include <algorithm>

TF_NFe_Msg* F_NFe_Msg = nullptr;

namespace {
constexpr int kAlturaFechada = 233;
constexpr int kAlturaAberta = 370;
}  // namespace

TF_NFe_Msg::TF_NFe_Msg(ui::Component* AOwner) : ui::Form(AOwner) {
    CriaComponentes(this);
    // Wide enough for "Nota: " and nine digits and "Série: " and three in this font.
    StringGrid1->SetColWidths(0, 120);
    StringGrid1->SetColWidths(1, 76);
    StringGrid1->SetColWidths(2, 270);
    memoDica->Lines().SetText(
        // The hint's sentences flow with the memo's width.
        "Possivelmente as notas acima não foram geradas por ausência de dados obrigatórios para a Nota Fiscal "
        "Eletrônica, por favor, verifique as seguintes situações:\n"
        "\n"
        "- No cadastro de Empresa/Cliente/Fornecedor, verifique se o campo CEP está relacionado a um CEP "
        "cadastrado no sistema;\n"
        "\n"
        "- No cadastro de CEP verifique se o campo Cidade está preenchido;");
}

// Columns 0 to 2 take elements 1 to 3 of a row, so element 0, the key, stays out. A count above
// the vector's size is cut to it; with none, one row remains and no cell is written.
void TF_NFe_Msg::preencher_grid(const TMnota& mtx_nota, int mtx_linha) {
    int linhas = std::min<int>(mtx_linha, static_cast<int>(mtx_nota.size()));
    StringGrid1->SetRowCount(std::max(linhas, 1));
    for (int i = 0; i < linhas; ++i)
        for (int c = 0; c < 3; ++c) StringGrid1->SetCells(c, i, mtx_nota[i][c + 1]);
}

void TF_NFe_Msg::FormShow(ui::Component*) {
    Panel_Dica->SetVisible(false);
    BitBtn_Dica->SetCaption("Dica >>");
    SetHeight(kAlturaFechada);
    SetActiveControl(BitBtn_Dica);
}

// The panel's own visibility is the state, so no separate flag can disagree with it.
void TF_NFe_Msg::BitBtn_DicaClick(ui::Component*) {
    bool mostra = !Panel_Dica->Visible();
    Panel_Dica->SetVisible(mostra);
    BitBtn_Dica->SetCaption(mostra ? "Dica <<" : "Dica >>");
    SetHeight(mostra ? kAlturaAberta : kAlturaFechada);
}

void TF_NFe_Msg::BitBtn_OkClick(ui::Component*) { Close(); }

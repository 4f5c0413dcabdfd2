/*
 * Serves the cheque positions with one form by looking up its class name, caption and two column
 * names in a table keyed by TPosicaoCheque. The constructor binds the edits to the bank dataset
 * passed in, so the form holds no values of its own. ClassName goes back to the same table.
 */
#include "payables/banks/U_Detalhe_Banco_Cheque.h"

#include "platform/db/DataSource.h"

namespace {

struct TDialogoCheque {
    TPosicaoCheque posicao;
    const char* classe;
    const char* legenda;
    const char* linha;
    const char* coluna;
};
// Dialogo searches by posicao, so the order of the rows is free, except that the first one is also
// the fallback.
constexpr TDialogoCheque kDialogos[] = {
    {TPosicaoCheque::Valor, "TF_Detalhe_Banco_Cheque_Valores", "Detalhes do Valor...", "LINHA_VALOR", "COLUNA_VALOR"},
    {TPosicaoCheque::Extenso, "TF_Detalhe_Banco_Cheque_Extenso", "Detalhes do Extenso 1...", "LINHA_EXTENSO1",
     "COLUNA_EXTENSO1"},
    {TPosicaoCheque::Extenso2, "TF_Detalhe_Banco_Cheque_Extenso2", "Detalhes do Extenso 2...", "LINHA_EXTENSO2",
     "COLUNA_EXTENSO2"},
    {TPosicaoCheque::Nominal, "TF_Detalhe_Banco_Cheque_Nominal", "Detalhes do Nominal...", "LINHA_NOMINAL",
     "COLUNA_NOMINAL"},
    {TPosicaoCheque::Data, "TF_Detalhe_Banco_Cheque_Data", "Detalhes da Cidade e Data...", "LINHA_DATA", "COLUNA_DATA"},
    {TPosicaoCheque::Ano, "TF_Detalhe_Banco_Cheque_Ano", "Detalhes do Ano...", "LINHA_ANO", "COLUNA_ANO"},
    {TPosicaoCheque::Vencimento, "TF_Detalhe_Banco_Cheque_Vencimento", "Detalhes Vencimento", "LINHA_VENCIMENTO",
     "COLUNA_VENCIMENTO"},
};

const TDialogoCheque& Dialogo(TPosicaoCheque p) {
    for (const TDialogoCheque& d : kDialogos)
        if (d.posicao == p) return d;
    // A position without a row in the table gets the Valor texts and columns.
    return kDialogos[0];
}

}  // namespace

TF_Detalhe_Banco_Cheque::TF_Detalhe_Banco_Cheque(ui::Component* AOwner, TPosicaoCheque posicao, db::DataSet* banco)
    : TF_Single_Form(AOwner), posicao_(posicao) {
    CriaComponentes(this);
    const TDialogoCheque& d = Dialogo(posicao);
    DS_Banco->SetDataSet(banco);
    SetCaption(d.legenda);
    edtLinha->SetDataField(d.linha);
    edtColuna->SetDataField(d.coluna);
    rgCasas->SetVisible(posicao == TPosicaoCheque::Ano);
    lblDescricaoVencimento->SetVisible(posicao == TPosicaoCheque::Vencimento);
    edtDescricaoVencimento->SetVisible(posicao == TPosicaoCheque::Vencimento);
    OnShow = [this](ui::Component* s) { FormShow(s); };
    // What is still being typed reaches the bank before the window closes.
    B_Sair->OnClick = [this](ui::Component* s) {
        SetActiveControl(nullptr);
        B_SairClick(s);
    };
}

// posicao_ is set in the initializer list, so the name is already right when the constructor's
// body runs. The tests find each dialog by this name.
const char* TF_Detalhe_Banco_Cheque::ClassName() const { return Dialogo(posicao_).classe; }

void TF_Detalhe_Banco_Cheque::FormShow(ui::Component*) {
    // For Vencimento the focus stays where the form puts it; for the others typing starts at the
    // line.
    if (posicao_ != TPosicaoCheque::Vencimento && edtLinha->CanFocus()) edtLinha->SetFocus();
}

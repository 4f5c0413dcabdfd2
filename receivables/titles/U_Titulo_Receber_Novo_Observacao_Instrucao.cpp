/*
 * Shows the remark of the data source's current instruction in a modal, read-only window that
 * closes through B_OK.
 */
#include "receivables/titles/U_Titulo_Receber_Novo_Observacao_Instrucao.h"

#include "platform/core/Utf8.h"
#include "platform/db/DataSource.h"
#include "platform/db/Field.h"

TF_Titulo_Receber_Novo_Observacao_Instrucao* F_Titulo_Receber_Novo_Observacao_Instrucao = nullptr;

TF_Titulo_Receber_Novo_Observacao_Instrucao::TF_Titulo_Receber_Novo_Observacao_Instrucao(ui::Component* AOwner,
                                                                                       db::DataSource* instrucoes)
    : TFilter(AOwner) {
    CriaComponentes(this);
    M_Observacao->SetDataSource(instrucoes);
}

TF_Titulo_Receber_Novo_Observacao_Instrucao* TF_Titulo_Receber_Novo_Observacao_Instrucao::Exemplo(ui::Component* AOwner) {
    return new TF_Titulo_Receber_Novo_Observacao_Instrucao(AOwner, nullptr);
}

void TF_Titulo_Receber_Novo_Observacao_Instrucao::MostraObservacao() {
    db::DataSet* d = M_Observacao->DataSource() ? M_Observacao->DataSource()->DataSet() : nullptr;
    // No data source, no data set or a closed one gives empty text, so the window still opens,
    // without a scroll bar.
    const std::string texto = d && d->Active() ? d->FieldByName("OBSERVACAO")->AsString() : std::string();
    // Counts characters, not bytes: 500 letters "ã" take 1000 bytes in UTF-8 but still get no
    // scroll bar. The text is measured at each call, since the current row may have changed.
    M_Observacao->SetScrollBars(core::CodePointCount(texto) <= 500 ? ui::TScrollStyle::ssNone
                                                               : ui::TScrollStyle::ssVertical);
    M_Observacao->SetReadOnly(true);
    ShowModal();
}

void TF_Titulo_Receber_Novo_Observacao_Instrucao::B_OKClick(ui::Component*) { SetModalResult(ui::mrOk); }


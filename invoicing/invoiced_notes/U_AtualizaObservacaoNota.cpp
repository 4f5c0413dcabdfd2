// The remarks dialog: its components in U_AtualizaObservacaoNota.form, its writing in
// EdicaoNotas.cpp.
#include "invoicing/invoiced_notes/U_AtualizaObservacaoNota.h"

#include <utility>

#include "invoicing/invoiced_notes/EdicaoNotas.h"

// Shows the current remark in a memo and, on OK, hands the selected notes, the text and the append
// choice to AtualizaObservacao.
TF_AtualizaObservacaoNota* F_AtualizaObservacaoNota = nullptr;

TF_AtualizaObservacaoNota::TF_AtualizaObservacaoNota(ui::Component* AOwner, TContextoObservacaoNota contexto)
    : TFilter(AOwner), contexto_(std::move(contexto)) {
    CriaComponentes(this);
}

TF_AtualizaObservacaoNota* TF_AtualizaObservacaoNota::Exemplo(ui::Component* AOwner) {
    return ui::CreateForm<TF_AtualizaObservacaoNota>(AOwner, F_AtualizaObservacaoNota,
                                                     TContextoObservacaoNota{{1}, "ENTREGAR PELA MANHA"});
}

void TF_AtualizaObservacaoNota::FormShow(ui::Component*) {
    if (!contexto_.observacaoAtual.empty()) Memo1->SetText(contexto_.observacaoAtual);
}

std::string TF_AtualizaObservacaoNota::TextoMemo() const {
    std::string texto;
    // Two lines "A" and "B" become "A\r\nB\r\n"; a memo without lines gives an empty string.
    for (int i = 0; i < Memo1->Lines().Count(); ++i) texto += Memo1->Lines()[i] + "\r\n";
    return texto;
}

void TF_AtualizaObservacaoNota::B_OKClick(ui::Component* Sender) {
    // The remarks are written before the base handles OK, so an error in the update stops the
    // click before that handler runs.
    notas_faturadas::AtualizaObservacao(contexto_.notas, TextoMemo(), rbAcrescentar->Checked());
    TFilter::B_OKClick(Sender);
}

// The payment-form lists of the modality window: a fixed list's choice runs its bank's
// handler (FormasFixas.h) and lays the tab out; a database list's choice keeps its caption
// and runs the layout rules, whose page and field rules (BancosLista.h) do the rest.
#include "payables/modality/FormasFixas.h"
#include "payables/modality/U_Titulo_Pagar_Detalhe_Modalidade.h"

void TF_Titulo_Pagar_Detalhe_Modalidade::PreencheListas() {
    for (const modalidade::TListaFormas& l : modalidade::ListasFormas()) {
        auto* combo = dynamic_cast<ui::DBComboBox*>(Componente(l.controle));
        combo->Items().Clear();
        for (const modalidade::TFormaPagamento& f : l.itens) combo->Items().Add(f.legenda);
    }
}

void TF_Titulo_Pagar_Detalhe_Modalidade::FormaPagamentoChange(ui::Component* Sender) {
    auto* combo = dynamic_cast<ui::DBComboBox*>(Sender);
    if (!combo || !MainTable || !MainTable->Active()) return;
    const modalidade::TListaFormas* lista = nullptr;
    for (const modalidade::TListaFormas& l : modalidade::ListasFormas())
        if (combo->Name() == l.controle) lista = &l;
    if (!lista) return;
    if (MainTable->State() == db::DataSetState::Browse) MainTable->Edit();
    modalidade::AplicaFormaFixa(*this, *lista, combo->ItemIndex());
    if (modalidade::PaginaPropria(*lista)) MostraPaginaPropria();
    else RegrasModalidadeBanco();
}

void TF_Titulo_Pagar_Detalhe_Modalidade::FormaListaChange(ui::Component* Sender) {
    auto* lista = dynamic_cast<ui::DBLookupComboBox*>(Sender);
    if (!lista || !MainTable || !MainTable->Active() || !Q_ModalidadePagFor->Active()) return;
    const db::Value chave = lista->KeyValue();
    if (chave.IsNull()) return;
    const std::string forma = chave.IsText() ? chave.Text() : std::string();
    EscreveLinha("MODALIDADE_PAGAMENTO", forma);
    if (Q_ModalidadePagFor->Locate("MODALIDADE_PAGAMENTO", chave))
        EscreveLinha("DESCRICAO_MODALIDADE", Q_ModalidadePagFor->FieldByName("DESCRICAO_MODALIDADE")->AsString());
    RegrasModalidadeBanco();
}

ui::WinControl* TF_Titulo_Pagar_Detalhe_Modalidade::DescricaoModalidade() const {
    if (const modalidade::TListaFormas* l = modalidade::ListaDoBanco(BancoModalidade(), leiaute_pagfor))
        return dynamic_cast<ui::WinControl*>(Componente(l->controle));
    return DBEdit2;
}

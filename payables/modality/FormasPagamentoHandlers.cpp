// The payment-form lists of the modality window: a choice writes its bank's code (by the
// item's position) and the clearing house the form fixes, then lays the tab out. The items'
// own extra steps per bank (defaults, clearings) come with each bank's forms.
#include "payables/modality/FormasPagamento.h"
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
    const int posicao = combo->ItemIndex();
    if (!lista || posicao < 0 || posicao >= int(lista->itens.size())) return;
    const modalidade::TFormaPagamento& f = lista->itens[size_t(posicao)];
    if (*f.codigo) EscreveLinha("MODALIDADE_PAGAMENTO", f.codigo);
    EscreveLinha("DESCRICAO_MODALIDADE", f.legenda);
    if (const char* camara = modalidade::CompensacaoDaForma(lista->banco, f.codigo)) EscreveLinha("CODIGO_COMPENSACAO", camara);
    // Bradesco without CNAB 240 and HSBC switch their pages as the window's show does.
    if (lista->controle == std::string("DBComboBox1") || lista->controle == std::string("DBComboBox2")) {
        FormShow(this);
        return;
    }
    RegrasModalidadeBanco();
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
    if (const char* camara = modalidade::CompensacaoDaForma(BancoModalidade(), forma)) EscreveLinha("CODIGO_COMPENSACAO", camara);
    RegrasModalidadeBanco();
}

ui::WinControl* TF_Titulo_Pagar_Detalhe_Modalidade::DescricaoModalidade() const {
    if (const modalidade::TListaFormas* l = modalidade::ListaDoBanco(BancoModalidade(), leiaute_pagfor))
        return dynamic_cast<ui::WinControl*>(Componente(l->controle));
    return DBEdit2;
}

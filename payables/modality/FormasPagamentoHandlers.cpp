/*
 * Fills the fixed payment-form combos from the catalogue and carries a choice, made there or in a
 * database-backed lookup, into the current line. Both change handlers return early unless the
 * line's query is open, and both apply the form before the page is laid out or the layout rules
 * run. DescricaoModalidade finds the combo that belongs to the current bank and layout.
 */
#include "payables/modality/FormasPagamentoHandlers.h"

#include "payables/modality/FormasFixas.h"
#include "payables/modality/FormasPagamento.h"
#include "payables/modality/RegrasModalidade.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/ui/DBCtrls.h"

void modalidade::TListasFormas::Preenche() {
    for (const modalidade::TListaFormas& l : modalidade::ListasFormas()) {
        auto* combo = dynamic_cast<ui::DBComboBox*>(contexto_.componente(l.controle));
        // Emptied first so that a second call does not double the items. They keep the catalogue's
        // order, since FormaPagamentoChange passes on the bare ItemIndex as the choice.
        combo->Items().Clear();
        for (const modalidade::TFormaPagamento& f : l.itens) combo->Items().Add(f.legenda);
    }
}

void modalidade::TListasFormas::FormaPagamentoChange(ui::Component* Sender) {
    db::Query* MainTable = contexto_.linhas();
    auto* combo = dynamic_cast<ui::DBComboBox*>(Sender);
    if (!combo || !MainTable || !MainTable->Active()) return;
    const modalidade::TListaFormas* lista = nullptr;
    for (const modalidade::TListaFormas& l : modalidade::ListasFormas())
        if (combo->Name() == l.controle) lista = &l;
    if (!lista) return;
    // A line already in edit or insert keeps its state and its pending values.
    if (MainTable->State() == db::DataSetState::Browse) MainTable->Edit();
    modalidade::AplicaFormaFixa(*contexto_.janela, *lista, combo->ItemIndex());
    if (modalidade::PaginaPropria(*lista)) contexto_.mostraPaginaPropria();
    else contexto_.regrasModalidadeBanco();
}

void modalidade::TListasFormas::FormaListaChange(ui::Component* Sender) {
    db::Query* MainTable = contexto_.linhas();
    db::Query* Q_ModalidadePagFor = contexto_.formasBanco();
    auto* lista = dynamic_cast<ui::DBLookupComboBox*>(Sender);
    if (!lista || !MainTable || !MainTable->Active() || !Q_ModalidadePagFor->Active()) return;
    const db::Value chave = lista->KeyValue();
    if (chave.IsNull()) return;
    const std::string forma = chave.IsText() ? chave.Text() : std::string();
    contexto_.janela->EscreveLinha("MODALIDADE_PAGAMENTO", forma);
    // Locate moves the forms query onto the chosen form, so the caption can be read from its
    // current record; with no match the line's caption stays as it was.
    if (Q_ModalidadePagFor->Locate("MODALIDADE_PAGAMENTO", chave))
        contexto_.janela->EscreveLinha("DESCRICAO_MODALIDADE", Q_ModalidadePagFor->FieldByName("DESCRICAO_MODALIDADE")->AsString());
    contexto_.regrasModalidadeBanco();
}

ui::WinControl* modalidade::TListasFormas::DescricaoModalidade() const {
    if (const modalidade::TListaFormas* l = modalidade::ListaDoBanco(contexto_.bancoModalidade(), contexto_.leiaute()))
        return dynamic_cast<ui::WinControl*>(contexto_.componente(l->controle));
    return contexto_.semLista();
}

#pragma once
// The header's account and cost object on the invoice form's "Contábil" page. Leaving either
// edit while the header is being edited shows its description and refuses an account that
// is inactive or not enabled for finance, or a cost object that is not active; an account
// code that does not exist passes with an empty description. Under the unified chart the
// account's own data fix, free or clear the cost object (the distribution's
// verifica_conta_contabil) and narrow the searches.
#include <cstdint>
#include <functional>

#include "platform/db/Query.h"
#include "purchasing/invoice/ContaCustoNota.form.h"
#include "shell/Variant.h"

struct TContextoContaCustoNota {
    db::Query* cabecalho = nullptr;         // the invoice header (the form's MainTable)
    db::DataSource* dsCabecalho = nullptr;  // its data source, for the two edits
    std::function<int()> planoContasUnificado;
    // The header's account data read again (TDistribuicaoFinanceira::verifica_conta_contabil)
    // and the query it fills.
    std::function<void(const Variant&)> verificaContaContabil;
    std::function<db::Query*()> contaContabil;
};

class TContaCustoNota : public TContaCustoNota_Componentes {
    friend struct TContaCustoNota_Componentes;

public:
    TContaCustoNota(ui::Component* dono, ui::WinControl* pagina, TContextoContaCustoNota contexto);

    // The label of the account by the chart in use.
    void MostraModo();

    void DBEdit23Exit(ui::Component* Sender);
    void DBEdit24Exit(ui::Component* Sender);
    void DBEdit23KeyDown(ui::Component* Sender, ui::Word& Key, ui::ShiftState Shift);
    void DBEdit24KeyDown(ui::Component* Sender, ui::Word& Key, ui::ShiftState Shift);
    void b_empenhoClick(ui::Component* Sender);
    void b_objeto_custoClick(ui::Component* Sender);

private:
    TContextoContaCustoNota contexto_;
    bool Editando() const;
    bool Unificado() const { return contexto_.planoContasUnificado && contexto_.planoContasUnificado() == 1; }
    db::Field* Cabecalho(const char* nome) const { return contexto_.cabecalho->FieldByName(nome); }
    // The description into the header's column when its query has one, and on the label.
    void Descricao(const char* coluna, ui::Label* rotulo, const Variant& valor);
};

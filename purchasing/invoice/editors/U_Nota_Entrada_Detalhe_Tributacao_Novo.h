#pragma once
// TF_Nota_Entrada_Detalhe_Tributacao_Novo ("Nota Entrada Tributação Detalhe "): the editor of
// one main tax line of the invoice form's list. Only a new line, or a typed one ('M') being
// changed, of an invoice that is not freight can be edited, and then only as exempt or
// other amounts; every other line is shown locked.
#include <functional>
#include <string>

#include "purchasing/invoice/editors/U_Nota_Entrada_Detalhe_Tributacao_Novo.form.h"
#include "shell/forms/C_DetailGrid2.h"

class TF_Nota_Entrada_Detalhe_Tributacao_Novo : public TF_DetailGrid2,
                                                public TF_Nota_Entrada_Detalhe_Tributacao_Novo_Componentes {
    friend struct TF_Nota_Entrada_Detalhe_Tributacao_Novo_Componentes;

public:
    explicit TF_Nota_Entrada_Detalhe_Tributacao_Novo(ui::Component* AOwner);
    const char* ClassName() const override { return "TF_Nota_Entrada_Detalhe_Tributacao_Novo"; }
    // Over the tax page's empty lines and no header, for the whole-tree test.
    static TF_Nota_Entrada_Detalhe_Tributacao_Novo* Exemplo(ui::Component* AOwner);

    // The invoice's header (EH_FRETE).
    db::DataSet* Cabecalho = nullptr;
    // The observation registered for (tax, taxation kind) under the tax page's nature of
    // operation and the invoice's company; empty when none.
    std::function<std::string(std::int64_t tipoImposto, std::int64_t tipoTributacao)> Observacao;

    // Which controls may be edited for the current line.
    void HabilitaDesabilita();
    bool Editavel() const;

    void FormShow(ui::Component* Sender);
    void B_NovoClick(ui::Component* Sender);
    void rtipoimpostoClick(ui::Component* Sender);
    void cxClick(ui::Component* Sender);
    void cxExit(ui::Component* Sender);
    void DBEdit2Exit(ui::Component* Sender);
};

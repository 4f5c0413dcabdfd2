#pragma once
// TF_Nota_Entrada_Detalhe_Titulo_Adiantamento_V3 ("Titulo Adiantamento"): offered by the
// import window's load when the supplier has several open advance or contract titles. The
// clerk selects some; "Adiciona no Vencimento" appends them, each for what it still has open
// up to the invoice's total, as advance rows of the import window's titles. Titles already
// among them leave the list.
#include <cstdint>
#include <functional>
#include <string>

#include "platform/core/Currency.h"
#include "purchasing/xmlimport/CargaDocumentoFornecedor.h"
#include "purchasing/xmlimport/U_Nota_Entrada_Detalhe_Titulo_Adiantamento_V3.form.h"
#include "shell/forms/C_Form.h"

class TF_Nota_Entrada_Detalhe_Titulo_Adiantamento_V3
    : public TF_Single_Form,
      public TF_Nota_Entrada_Detalhe_Titulo_Adiantamento_V3_Componentes {
    friend struct TF_Nota_Entrada_Detalhe_Titulo_Adiantamento_V3_Componentes;

public:
    // The import window's titles the dialog appends to, and whose supplier and company it lists.
    TF_Nota_Entrada_Detalhe_Titulo_Adiantamento_V3(ui::Component* AOwner, xmlimport::TitulosImportacao& titulos,
                                                   std::string cnpjFornecedor, std::int64_t empresa);
    const char* ClassName() const override { return "TF_Nota_Entrada_Detalhe_Titulo_Adiantamento_V3"; }
    static TF_Nota_Entrada_Detalhe_Titulo_Adiantamento_V3* Exemplo(ui::Component* AOwner);

    // The invoice's total, set by the caller before showing the dialog.
    core::Currency rVALOR_TOTAL;

    void AbreTitulos();
    void btnAdicionaVencimentoClick(ui::Component* Sender);
    void DBGrid1TitleClick(ui::Component* Sender, ui::GridColumn* Column);

private:
    xmlimport::TitulosImportacao& titulos_;
    std::string cnpj_;
    std::int64_t empresa_ = 0;
};

extern TF_Nota_Entrada_Detalhe_Titulo_Adiantamento_V3* F_Nota_Entrada_Detalhe_Titulo_Adiantamento_V3;

#pragma once
// TF_Faturamento_Detalhe_RomaneioValePedagio ("Detalhes CT-e Vale Pedagio"): one toll
// voucher of a load list. Its MainTable is the closing window's Q_CteValePedagio, which
// CriaQ_CteValePedagio makes; the list's buttons call the functions below.
#include <string>

#include "invoicing/freight/U_Faturamento_Detalhe_RomaneioValePedagio.form.h"
#include "shell/forms/C_DetailGrid5.h"

class TF_Faturamento_Detalhe_RomaneioValePedagio : public TF_DetailGrid5,
                                                   public TF_Faturamento_Detalhe_RomaneioValePedagio_Componentes {
    friend struct TF_Faturamento_Detalhe_RomaneioValePedagio_Componentes;

public:
    explicit TF_Faturamento_Detalhe_RomaneioValePedagio(ui::Component* AOwner);
    const char* ClassName() const override { return "TF_Faturamento_Detalhe_RomaneioValePedagio"; }

    void FormCreate(ui::Component* Sender);
    void FormShow(ui::Component* Sender);
};

extern TF_Faturamento_Detalhe_RomaneioValePedagio* F_Faturamento_Detalhe_RomaneioValePedagio;

// Q_CteValePedagio of the closing window (parameter SEQUENCIAL_ROMANEIO, cached updates,
// UPD_CteValePedagio), owned by `owner`: a new voucher gets its key and the load list, a
// post refuses a voucher without any of its four required fields and is written at once.
// The caller opens it; mascaraCnpj is the installation's MASCARA_CNPJ.
db::Query* CriaQ_CteValePedagio(ui::Component* owner, const std::string& mascaraCnpj);

// The list's buttons: insert (the caller saves its load list first when it is being
// edited), modify and delete (nothing on an empty list). Each reopens the list.
void InsereValePedagio(ui::Component* owner, db::Query* Q_CteValePedagio);
void AlteraValePedagio(ui::Component* owner, db::Query* Q_CteValePedagio);
void ExcluiValePedagio(ui::Component* owner, db::Query* Q_CteValePedagio);

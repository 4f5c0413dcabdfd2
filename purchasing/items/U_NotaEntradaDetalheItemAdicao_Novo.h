#pragma once
// TF_NotaEntradaDetalheItemAdicao_Novo ("Adição"): the record editor of one addition of an
// imported item, on the item form's additions (its Q_Adicao, the MainTable handed by
// NovoRegistro/AlteraRegistro). The maker is typed by its supplier code among the active
// suppliers and kept as the supplier's entity; an unknown code clears it without a word (the
// item form refuses the addition when it is posted).
#include "purchasing/items/U_NotaEntradaDetalheItemAdicao_Novo.form.h"
#include "shell/forms/C_DetailGrid5.h"

class TF_NotaEntradaDetalheItemAdicao_Novo : public TF_DetailGrid5,
                                             public TF_NotaEntradaDetalheItemAdicao_Novo_Componentes {
    friend struct TF_NotaEntradaDetalheItemAdicao_Novo_Componentes;

public:
    explicit TF_NotaEntradaDetalheItemAdicao_Novo(ui::Component* AOwner);
    ~TF_NotaEntradaDetalheItemAdicao_Novo() override;
    const char* ClassName() const override { return "TF_NotaEntradaDetalheItemAdicao_Novo"; }

    void FormShow(ui::Component* Sender);
    void B_CodFabricanteClick(ui::Component* Sender);
    void DBEdtCodFabricanteExit(ui::Component* Sender);
    void DBEdtCodFabricanteKeyDown(ui::Component* Sender, ui::Word& Key, ui::ShiftState Shift);
};

extern TF_NotaEntradaDetalheItemAdicao_Novo* F_NotaEntradaDetalheItemAdicao_Novo;

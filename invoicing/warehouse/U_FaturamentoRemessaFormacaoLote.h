#pragma once
// TF_FaturamentoRemessaFormacaoLote ("Remessa Formação Lote"): ties the items of one
// export order of a load list to a lot-formation NF-e (the remittance to the export
// warehouse), with the exported quantity and the export registration (RE). The closing
// window creates it with the load list's key and shows it modally.
#include <cstdint>
#include <string>

#include "invoicing/warehouse/U_FaturamentoRemessaFormacaoLote.form.h"
#include "platform/db/DataSet.h"
#include "shell/forms/C_Form5.h"

class TF_FaturamentoRemessaFormacaoLote : public TF_Single_Form5, public TF_FaturamentoRemessaFormacaoLote_Componentes {
    friend struct TF_FaturamentoRemessaFormacaoLote_Componentes;

public:
    // The load list's key comes from the closing window.
    TF_FaturamentoRemessaFormacaoLote(ui::Component* AOwner, std::int64_t romaneio);
    const char* ClassName() const override { return "TF_FaturamentoRemessaFormacaoLote"; }
    // The window over no load list, for the tests that open every window.
    static TF_FaturamentoRemessaFormacaoLote* Exemplo(ui::Component* AOwner);

    const std::int64_t FSequencialRomaneio;

    void FormShow(ui::Component* Sender);
    void btnPedidoClick(ui::Component* Sender);
    void btnNFeLoteClick(ui::Component* Sender);
    void edtPedidoKeyDown(ui::Component* Sender, ui::Word& Key, ui::ShiftState Shift);
    void edtNFeLoteKeyDown(ui::Component* Sender, ui::Word& Key, ui::ShiftState Shift);
    void edtPedidoExit(ui::Component* Sender);
    void edtNFeLoteEnter(ui::Component* Sender);
    void edtNFeLoteExit(ui::Component* Sender);
    void edtNumeroREExit(ui::Component* Sender);
    void Q_ItensBeforePost(db::DataSet* DataSet);
    void B_ConfirmarClick(ui::Component* Sender);

    // A lot NF-e chosen by its key (what the NF-e search gives), then the NF-e rule.
    void EscolheNFeLote(std::int64_t idNotaFiscal);

private:
    void AbreItens(bool porChave);
    std::int64_t FIDNotaFiscal = 0, FIDNotaFiscalOld = 0, FNumeroNFe = 0, FNumeroNFeOld = 0, FSequencialPedido = 0,
                 FSequencialPedidoOLD = 0;
};

extern TF_FaturamentoRemessaFormacaoLote* F_FaturamentoRemessaFormacaoLote;

// The confirmation's write step, with no dialog: every listed item's export row for its
// outgoing note and material is written anew, in one transaction.
void GravaRemessaFormacaoLote(db::DataSet* itens);

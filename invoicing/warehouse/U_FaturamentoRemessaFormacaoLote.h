#pragma once
// TF_FaturamentoRemessaFormacaoLote ("Remessa Formação Lote"): ties the items of one
// export order of a load list to a lot-formation NF-e (the remittance to the export
// warehouse), with the exported quantity and the export registration (RE). The closing
// window creates it, sets FSequencialRomaneio and shows it modally.
#include <string>

#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Grids.h"
#include "platform/ui/StdCtrls.h"
#include "shell/forms/C_Form5.h"
#include "shell/forms/NumEdit.h"

class TF_FaturamentoRemessaFormacaoLote : public TF_Single_Form5 {
public:
    explicit TF_FaturamentoRemessaFormacaoLote(ui::Component* AOwner);
    const char* ClassName() const override { return "TF_FaturamentoRemessaFormacaoLote"; }

    double FSequencialRomaneio = 0;

    ui::SpeedButton* B_Confirmar;
    ui::Label *lblRomaneio, *txtRomaneio, *txtPedido, *txtNFeLote;
    TNumEdit *edtPedido, *edtNFeLote;
    ui::SpeedButton *btnPedido, *btnNFeLote;
    ui::Edit* edtNumeroRE;
    ui::GridTableView* grdItens;
    ui::Panel* pnlAguarde;
    db::Query* Q_Itens;
    db::DataSource* DS_Itens;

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
    void EscolheNFeLote(double idNotaFiscal);

private:
    void AbreItens(bool porChave);
    double FIDNotaFiscal = 0, FIDNotaFiscalOld = 0, FNumeroNFe = 0, FNumeroNFeOld = 0, FSequencialPedido = 0,
           FSequencialPedidoOLD = 0;
};

extern TF_FaturamentoRemessaFormacaoLote* F_FaturamentoRemessaFormacaoLote;

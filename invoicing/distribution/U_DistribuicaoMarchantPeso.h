#pragma once
// TF_DistribuicaoMarchantPeso ("Distribuição"): a marchant's order shared among its
// clients by weight. Besides the pieces each item records the weight that goes to the
// client, filled from an average of the product once some of its weight is
// distributed, and each header the collection species of the client's note. The item
// dialog is TF_DistribuicaoMarchantDetalhePeso.
#include <string>

#include "invoicing/distribution/DistribuicaoComum.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateSQL.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Grids.h"
#include "platform/ui/StdCtrls.h"
#include "shell/forms/C_Form.h"
#include "shell/forms/NumEdit.h"

class TF_DistribuicaoMarchantDetalhePeso;

class TF_DistribuicaoMarchantPeso : public TDistribuicaoMarchantBase {
public:
    explicit TF_DistribuicaoMarchantPeso(ui::Component* AOwner);
    ~TF_DistribuicaoMarchantPeso() override;
    const char* ClassName() const override { return "TF_DistribuicaoMarchantPeso"; }

    ui::Label* Label6;
    TNumEdit* Edit_Especie;
    ui::Button* B_especie;
    ui::Label* Label_especie;
    ui::RadioGroup* cxRadioGroup1;
    ui::GridBandedTableView* DBGrid1;

    TF_DistribuicaoMarchantDetalhePeso* Detalhe = nullptr;

    void FormCreate(ui::Component* Sender) override;
    void FormShow(ui::Component* Sender) override;
    void b_clienteClick(ui::Component* Sender) override;
    void Edit_ClienteExit(ui::Component* Sender) override;
    void b_CondicaoClick(ui::Component* Sender) override;
    void Edit_CondicaoExit(ui::Component* Sender) override;
    void B_especieClick(ui::Component* Sender);
    void Edit_especieKeyDown(ui::Component* Sender, ui::Word& Key, ui::ShiftState Shift);
    void Edit_especieExit(ui::Component* Sender);
    void b_distribuicaoClick(ui::Component* Sender) override;
    void Edit_DistribuicaoKeyDown(ui::Component* Sender, ui::Word& Key, ui::ShiftState Shift) override;
    void Edit_DistribuicaoExit(ui::Component* Sender) override;
    void Grava() override;
    void b_adicionaClick(ui::Component* Sender) override;
    void b_modificaClick(ui::Component* Sender) override;
    void b_excluiClick(ui::Component* Sender) override;
    void b_executaClick(ui::Component* Sender) override;
    void b_desfazClick(ui::Component* Sender) override;
    void B_SairClick(ui::Component* Sender) override;
    void Q_DistribuicaoBeforePost(db::DataSet* DataSet);
    void Q_ProdutoAfterOpen(db::DataSet* DataSet) override;
    void Q_ItemDistribuicaoAfterOpen(db::DataSet* DataSet) override;
    void Q_ItemDistribuicaoAfterInsert(db::DataSet* DataSet) override;
    void Q_ItemDistribuicaoAfterPost(db::DataSet* DataSet);

private:
    void VerificaItensDistribuicao(bool saindo, double numero);
    void MostraNumero(bool mostra);
};

extern TF_DistribuicaoMarchantPeso* F_DistribuicaoMarchantPeso;

#pragma once
// TF_MotivoDevolucao ("Motivo Devolução"): the return reasons of the situation chosen above
// the grid ("Ativo" or "Inativo"); new, change and delete through the editor it creates.
// The goods-return wizard shows it modally and releases it.
#include "returns/orders/U_MotivoDevolucao.form.h"
#include "shell/forms/C_EntryGrid2.h"

class TF_MotivoDevolucaoDetalhe;

class TF_MotivoDevolucao : public TF_EntryGrid2, public TF_MotivoDevolucao_Componentes {
    friend struct TF_MotivoDevolucao_Componentes;

public:
    explicit TF_MotivoDevolucao(ui::Component* AOwner);
    ~TF_MotivoDevolucao() override;
    const char* ClassName() const override { return "TF_MotivoDevolucao"; }
    static TF_MotivoDevolucao* Exemplo(ui::Component* AOwner) { return new TF_MotivoDevolucao(AOwner); }

    TF_MotivoDevolucaoDetalhe* Editor() const { return editor_; }
    // Reopens the reasons of the chosen situation.
    void Reabre();

private:
    TF_MotivoDevolucaoDetalhe* editor_ = nullptr;
    void FormShow(ui::Component* Sender);
    void rdgAtivosClick(ui::Component* Sender);
    void GridMotivosDblClick(ui::Component* Sender);
    void B_NovoClick(ui::Component* Sender);
    void B_AlteraClick(ui::Component* Sender);
    void B_ExcluiClick(ui::Component* Sender);
    void B_PrintClick(ui::Component* Sender);
    void BeforePost(db::DataSet* d);
};

extern TF_MotivoDevolucao* F_MotivoDevolucao;

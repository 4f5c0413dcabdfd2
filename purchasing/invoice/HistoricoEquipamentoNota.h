#pragma once
// The notes of a purchase invoice about the fixed assets its items were charged to
// (KORVA_MAT.HISTORICO_NOTA_EQUIPAMENTO), on the invoice form's "Histórico do Bem" page, kept
// through TF_Nota_Entrada_Detalhe_Historico_Equipamento_Novo. A note names only an asset some
// item cost of this invoice went to.
#include <cstdint>
#include <functional>

#include "purchasing/invoice/HistoricoEquipamentoNota.form.h"

class TF_Nota_Entrada_Detalhe_Historico_Equipamento_Novo;

struct TContextoHistoricoEquipamentoNota {
    db::Query* cabecalho = nullptr;  // the invoice header (the form's MainTable)
    std::function<void()> gravaCabecalho;  // the form's Grava
};

class THistoricoEquipamentoNota : public THistoricoEquipamentoNota_Componentes {
    friend struct THistoricoEquipamentoNota_Componentes;

public:
    THistoricoEquipamentoNota(ui::Component* dono, ui::WinControl* pagina, TContextoHistoricoEquipamentoNota contexto);
    ~THistoricoEquipamentoNota();

    TF_Nota_Entrada_Detalhe_Historico_Equipamento_Novo* Editor = nullptr;

    void Abre();

    void b_AdicionaHistoricoClick(ui::Component* Sender);
    void b_ModificaHistClick(ui::Component* Sender);
    void b_ExcluiHistoricoClick(ui::Component* Sender);
    void view_HistoricoEquipDblClick(ui::Component* Sender);
    void Q_HistoricoEquipAfterInsert(db::DataSet* DataSet);
    void Q_HistoricoEquipBeforePost(db::DataSet* DataSet);

private:
    TContextoHistoricoEquipamentoNota contexto_;
    std::int64_t Chave() const;
};

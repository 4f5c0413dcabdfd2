#pragma once
// TFaturamentoPesagem: the truck weighing of the workbench's invoice run, a controller the
// workbench (TF_Faturamento) builds with its context: the weighing of a load list against
// the weight loaded on every load list of that weighing, the tolerances in force, the
// difference written on the load lists, and TF_VerificaPeso for a divergence nobody has
// released. Its statements are U_FaturamentoPesagem.sql.
#include <cstdint>

#include "invoicing/weighing/U_VerificaPeso.h"
#include "platform/db/Query.h"

// What the workbench hands the weighing.
struct TContextoPesagem {
    // The company's parameters (PESO_MAXIMO_BALANCAO, PESO_MINIMO_BALANCAO): its tolerances
    // when the weighed vehicle's fleet type has none.
    db::Query* parametros = nullptr;
};

class TFaturamentoPesagem {
public:
    TFaturamentoPesagem() = default;
    TFaturamentoPesagem(const TFaturamentoPesagem&) = delete;
    TFaturamentoPesagem& operator=(const TFaturamentoPesagem&) = delete;

    // Makes the weighing queries, owned by `dono` under their names.
    void Cria(ui::Component* dono, TContextoPesagem contexto);

    // The weighing step of the invoice run for a load list: compares the weighing with
    // the loaded weight, writes the difference on the weighing's load lists and, for a
    // divergence nobody released, shows TF_VerificaPeso. False: the run must end.
    bool ConfereDiferencaPeso(std::int64_t romaneio);
    // The tolerances in force for the open Q_PesoTipoFrota: the fleet type's when both are
    // above 0, else the company's.
    TToleranciaPesagem Tolerancia() const;

    db::Query* Q_Pesagem = nullptr;        // the load list's weighing and loaded weights
    db::Query* Q_PesoRomaneios = nullptr;  // sums over every load list of that weighing
    db::Query* Q_PesoTipoFrota = nullptr;  // the tolerances of the weighed vehicle's fleet type

private:
    void Q_PesagemAfterOpen(db::DataSet* DataSet);
    void Q_PesoRomaneiosAfterOpen(db::DataSet* DataSet);
    void Q_PesoTipoFrotaAfterOpen(db::DataSet* DataSet);
    void AtualizaDiferencaPeso(double diferenca, std::int64_t pesagem);

    TContextoPesagem contexto_;
};

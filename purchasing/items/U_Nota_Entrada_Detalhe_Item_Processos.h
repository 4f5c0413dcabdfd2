#pragma once
// TF_Nota_Entrada_Detalhe_Item_Processos ("Valores não retidos por Processos
// Administrativos/Judiciais"): the suspension processes of one social-security retention of a
// purchase item ('P' principal, 'A' additional) and the value each left unwithheld. Rows are
// stored as they are posted or deleted; the item form reads the total when it closes.
#include <cstdint>
#include <string>

#include "purchasing/items/U_Nota_Entrada_Detalhe_Item_Processos.form.h"
#include "shell/forms/C_Form5.h"

class TF_Nota_Entrada_Detalhe_Item_Processos : public TF_Single_Form5,
                                               public TF_Nota_Entrada_Detalhe_Item_Processos_Componentes {
    friend struct TF_Nota_Entrada_Detalhe_Item_Processos_Componentes;

public:
    TF_Nota_Entrada_Detalhe_Item_Processos(ui::Component* AOwner, std::int64_t pSequencialItemEntrada, std::string pTipo,
                                           std::int64_t pCodigoEmpresa);
    const char* ClassName() const override { return "TF_Nota_Entrada_Detalhe_Item_Processos"; }
    static TF_Nota_Entrada_Detalhe_Item_Processos* Exemplo(ui::Component* AOwner) {
        return new TF_Nota_Entrada_Detalhe_Item_Processos(AOwner, 0, "P", 0);
    }

    // The sum of the rows' values.
    double valorTotalDosProcessos();

    void FormShow(ui::Component* Sender);
    void B_SairClick(ui::Component* Sender);
    void b_add_obj_custo_empenhoClick(ui::Component* Sender);
    void b_exc_obj_custo_empenhoClick(ui::Component* Sender);
    // The process of the current row, chosen among every process's suspensions.
    void grdProcessosItemEntradaDBTableView1Column1PropertiesButtonClick(ui::Component* Sender);
    void qryItemProcessoAfterOpen(db::DataSet* DataSet);
    void qryItemProcessoAfterInsert(db::DataSet* DataSet);
    void qryItemProcessoBeforePost(db::DataSet* DataSet);
    void qryItemProcessoAfterPost(db::DataSet* DataSet);

private:
    std::int64_t FSequencialItemEntrada;
    std::string FTipo;
    std::int64_t FCodigoEmpresa;
};

extern TF_Nota_Entrada_Detalhe_Item_Processos* F_Nota_Entrada_Detalhe_Item_Processos;

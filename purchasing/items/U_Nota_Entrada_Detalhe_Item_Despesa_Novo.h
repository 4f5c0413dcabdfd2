#pragma once
// TF_Nota_Entrada_Detalhe_Item_Despesa_Novo ("Distribuição Financiera de Despesa"): the
// supplier's trip expenses of the company's accounts that no item has taken yet. The user
// ticks some (the value may be changed for the share only); "Grava" makes each a share of the
// item's financial distribution and links the expense to it, all of them or none. The item
// form creates it, opens Q_ViagemDespesa with the header's company and supplier, shows it
// modally and releases it.
#include <cstdint>
#include <string>

#include "purchasing/items/U_Nota_Entrada_Detalhe_Item_Despesa_Novo.form.h"
#include "shell/forms/C_EntryGrid2.h"

// The item whose distribution takes the expenses.
struct TItemDespesa {
    std::int64_t sequencialNotaEntrada = 0;
    std::int64_t codigoMaterial = 0;
    std::int64_t codigoAlmoxarifado = 0;
};

class TF_Nota_Entrada_Detalhe_Item_Despesa_Novo : public TF_EntryGrid2,
                                                  public TF_Nota_Entrada_Detalhe_Item_Despesa_Novo_Componentes {
    friend struct TF_Nota_Entrada_Detalhe_Item_Despesa_Novo_Componentes;

public:
    TF_Nota_Entrada_Detalhe_Item_Despesa_Novo(ui::Component* AOwner, TItemDespesa item);
    const char* ClassName() const override { return "TF_Nota_Entrada_Detalhe_Item_Despesa_Novo"; }
    static TF_Nota_Entrada_Detalhe_Item_Despesa_Novo* Exemplo(ui::Component* AOwner) {
        return new TF_Nota_Entrada_Detalhe_Item_Despesa_Novo(AOwner, {});
    }

    // The expenses of that company and supplier.
    void Abre(std::int64_t codigoEmpresa, std::int64_t codigoFornecedor);
    // The write step of "Grava": each ticked expense a share of the item's distribution and
    // linked to it, all of them or none (the list read again as the database has it then).
    void GravaDespesasSelecionadas();
    // A share about to be deleted frees the expense it took.
    static void LiberaDespesa(std::int64_t idObjetoCustoItemEntrada);

    void FormShow(ui::Component* Sender);
    void edPesquisaExit(ui::Component* Sender);
    void btnLocalizarClick(ui::Component* Sender);
    void btnMarcarTodosImportarClick(ui::Component* Sender);
    void btnDesmarcarTodosImportarClick(ui::Component* Sender);
    void btnInverterTodosImportarClick(ui::Component* Sender);
    void btnGravarClick(ui::Component* Sender);
    // The sum of the selected expenses, shown under the grid.
    double TotalSelecionado();

private:
    TItemDespesa item_;
    // Every listed row's selection changed by the rule, each row posted at once.
    void Seleciona(int (*regra)(int));
};

extern TF_Nota_Entrada_Detalhe_Item_Despesa_Novo* F_Nota_Entrada_Detalhe_Item_Despesa_Novo;

// The title editor's searches and those of its cost, instalment and occurrence editors and of
// the bank windows go through the module's shared dialogs: when a dialog they showed is freed
// elsewhere, the next search makes a new one.
#include <gtest/gtest.h>

#include <functional>

#include "payables/U_Titulo_Pagar.h"
#include "payables/U_Titulo_Pagar_Detalhe.h"
#include "payables/U_Titulo_Pagar_Detalhe_Custo.h"
#include "payables/U_Titulo_Pagar_Detalhe_Ocorrencia.h"
#include "payables/banks/U_Banco.h"
#include "payables/banks/U_Copia_Config_Boleto.sql.h"
#include "payables/banks/U_TipoCodBar.h"
#include "payables/instalments/U_GerarParcelasContasPagar.h"
#include "payables/tests/Titulos.h"
#include "shell/dialogs/C_PesquisaGlobal.h"
#include "shell/dialogs/C_PesquisaGlobal2.h"
#include "shell/dialogs/tests/PesquisaLiberada.h"

namespace {

class PesquisasTitulo : public titulos_teste::Titulos {
public:
    void SetUp() override {
        Titulos::SetUp();
        Titulo(1);
        Lista().AbreTitulos(1, 0);
        lista->Q_TituloPagar->Edit();
    }
    void TearDown() override {
        Titulos::TearDown();
        ui::FreeAndNil(F_PesquisaGlobal);
        ui::FreeAndNil(F_PesquisaGlobal2);
    }
    TF_Titulo_Pagar_Detalhe& Editor() { return *lista->F_Titulo_Pagar_Detalhe; }
    // A handler that focuses its edit first runs with its window shown.
    static void Mostrando(ui::Form& janela, const std::function<void()>& passo) {
        janela.Show();
        passo();
        janela.Hide();
    }
};

TEST_F(PesquisasTitulo, ASearchAfterItsDialogWasFreedMakesANewOne) {
    TF_Titulo_Pagar_Detalhe& d = Editor();
    // The cost editor searches while it shows, over the title's allocation.
    d.AbreCusto();
    TF_Titulo_Pagar_Detalhe_Custo& custo = *d.F_Titulo_Pagar_Detalhe_Custo;
    custo.MainTable = d.Q_Custo_Titulo_Pagar;
    struct Caso {
        const char* nome;
        std::function<void()> pesquisa;
    };
    const Caso segunda[] = {
        {"cost's account", [&] { Mostrando(custo, [&] { custo.b_empenhoClick(nullptr); }); }},
        {"cost's history", [&] { Mostrando(custo, [&] { custo.btn_historicoClick(nullptr); }); }},
        {"instalments' local company", [&] { d.F_GerarParcelasContasPagar->b_localClick(nullptr); }},
    };
    for (const Caso& c : segunda) {
        SCOPED_TRACE(c.nome);
        dialogs_teste::PesquisaDepoisDeLiberada(robot, F_PesquisaGlobal2, "TF_PesquisaGlobal2", c.pesquisa);
    }
    const Caso primeira[] = {
        {"species", [&] { Mostrando(d, [&] { d.B_EspecieClick(d.B_Especie); }); }},
        {"occurrence",
         [&] {
             TF_Titulo_Pagar_Detalhe_Ocorrencia& o = *d.F_Titulo_Pagar_Detalhe_Ocorrencia;
             Mostrando(o, [&] { o.b_ocorrenciaClick(nullptr); });
         }},
        {"bank", [&] { banco::Pesquisa(banco::Sql(U_Copia_Config_Boleto_sql::PesquisaBanco), 2, true); }},
    };
    for (const Caso& c : primeira) {
        SCOPED_TRACE(c.nome);
        dialogs_teste::PesquisaDepoisDeLiberada(robot, F_PesquisaGlobal, "TF_PesquisaGlobal", c.pesquisa);
    }
}

}  // namespace

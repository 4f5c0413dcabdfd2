// The item form's searches and those of its editors go through the module's shared dialogs:
// when a dialog they showed is freed elsewhere, the next search makes a new one.
#include <gtest/gtest.h>

#include <functional>

#include "purchasing/items/DadosBemItem.h"
#include "purchasing/items/DistribuicaoItem.h"
#include "purchasing/items/RemessaItem.h"
#include "purchasing/items/RetencoesItem.h"
#include "purchasing/items/U_NotaEntradaDetalheItemAdicao_Novo.h"
#include "purchasing/items/U_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo.h"
#include "purchasing/items/tests/BaseItens.h"
#include "shell/dialogs/C_PesquisaGlobal.h"
#include "shell/dialogs/C_PesquisaGlobal2.h"
#include "shell/dialogs/tests/PesquisaLiberada.h"

namespace {

// Runs the item form's searches one after another through a shared helper that is given the robot,
// a dialog's global pointer, its class name and the click that starts the search. The fixture
// first opens the form with a new item holding material 1001, so every click acts on an item in
// edit.
class PesquisasItem : public ::testing::Test, protected compras_teste::BaseItens {
protected:
    PesquisasItem() {
        Abre(1);
        NovoItem();
        Material(1001);
    }
    // The dialog pointer is global and outlives the fixture, so it is freed and nulled here,
    // before the base fixture is torn down.
    ~PesquisasItem() override { ui::FreeAndNil(F_PesquisaGlobal); }
};

TEST_F(PesquisasItem, ASearchAfterItsDialogWasFreedMakesANewOne) {
    struct Caso {
        const char* nome;
        std::function<void()> pesquisa;
    };
    const Caso segunda[] = {
        {"material", [&] { f->b_fornecedorClick(f->b_fornecedor); }},
        {"apportionment table", [&] { f->Distribuicao->SpeedButton1Click(f->SpeedButton1); }},
        {"asset", [&] { f->DadosBem->SpeedButton8Click(f->SpeedButton8); }},
        {"storage remittance", [&] { f->Remessa->btnNotaRemessaClick(f->btnNotaRemessa); }},
        {"service type", [&] { f->Retencoes->btnTipoServicoClick(f->Retencoes->btnTipoServico); }},
        {"addition's maker", [&] { f->F_Adicao->B_CodFabricanteClick(f->F_Adicao->B_CodFabricante); }},
        {"share's account",
         [&] {
             // These steps sit inside the callback, so each call opens the apportionment and sets
             // the editor's table again before the click.
             f->Distribuicao->AbreDistribuicao();
             f->F_Objeto_Custo->MainTable = f->Q_Objeto_Custo_Empenho;
             f->F_Objeto_Custo->b_empenhoClick(f->F_Objeto_Custo->b_empenho);
         }},
    };
    for (const Caso& c : segunda) {
        // The trace ends with each pass, so a failure names only its own search.
        SCOPED_TRACE(c.nome);
        dialogs_teste::PesquisaDepoisDeLiberada(robot, F_PesquisaGlobal2, "TF_PesquisaGlobal2", c.pesquisa);
    }
    SCOPED_TRACE("warehouse");
    // Kept out of the table because this search uses the other dialog, with its own pointer and
    // class name.
    dialogs_teste::PesquisaDepoisDeLiberada(robot, F_PesquisaGlobal, "TF_PesquisaGlobal",
                                            [&] { f->b_almoxarifadoClick(f->b_almoxarifado); });
}

}  // namespace

// The sales-commission closing a purchase invoice pays: the panel its category shows, the
// closings the search offers (the supplier's representatives, calculated, since the start
// day, free) and the typed code's check, which compares the start with its time and names
// a closing of another supplier's representative.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "purchasing/invoice/ContratosNota.h"
#include "purchasing/tests/BaseCompras.h"
#include "shell/dialogs/C_PesquisaGlobal5.h"
#include "shell/dialogs/Dialogos.h"

namespace {

using L = std::vector<std::string>;
using compras_teste::Dia;

constexpr const char* kInvalida = "Comissão de Fechamento inválida ou não foi fechada a comissão!";
constexpr const char* kOutroFornecedor =
    "Fornecedor informado na nota diferente do representante informado no fechamento da comissão!";

class ComissaoVendaNota : public ::testing::Test, protected compras_teste::BaseCompras {
protected:
    TF_Nota_Entrada_Novo* l = nullptr;
    TF_Nota_Entrada_Detalhe_Novo* d = nullptr;

    ComissaoVendaNota() {
        t.Exec("UPDATE KORVA.CONFIG_KORVA SET INICIO_FECHAMENTO_COMISSAO = "
               "TO_DATE('01/03/2024 12:00', 'DD/MM/YYYY HH24:MI')");
        t.Exec("UPDATE KORVA_MAT.CATEGORIA_NOTA_ENTRADA SET VALIDA_COMISSAO = 1 WHERE NUMERO_CATEGORIA = 1");
        // FRIGOSUL's entity (100) is also supplier 14. Representative 1 is FRIGOSUL, 2 is
        // D'AVILA (supplier 13), 3 an entity that supplies nothing.
        t.Insert("KORVA_MAT.FORNECEDOR", {{"CODIGO_FORNECEDOR", 14}, {"ID_ENTIDADE", 100}, {"RAZAO_SOCIAL", "FRIGOSUL 2"},
                                          {"CGC", "11222333000181"}, {"SITUACAO", "A"}});
        for (auto [codigo, entidade, nome] : {std::tuple{1, 100, "FRIGOSUL REPRESENTACOES"},
                                              {2, 103, "D'AVILA REPRESENTACOES"}, {3, 999, "AGENTE AVULSO"}})
            t.Insert("KORVA_FIN.REPRESENTANTE",
                     {{"CODIGO_REPRESENTANTE", codigo}, {"ID_ENTIDADE", entidade}, {"NOME_FANTASIA", nome}});
        const core::TDateTime depois = Dia(5, 3);
        InsereFechamento(700, 1, depois);                                 // qualifies
        InsereFechamento(701, 1, depois, false);                          // not calculated
        InsereFechamento(702, 1, Dia(28, 2));                             // before the start
        InsereFechamento(703, 1, Dia(1, 3) + core::EncodeTime(8, 0, 0));  // start day, earlier
        InsereFechamento(704, 1, depois);                                 // on invoice 2
        InsereFechamento(705, 1, depois);                                 // this invoice's own
        InsereFechamento(706, 2, depois);                                 // another supplier's agent
        InsereFechamento(707, 3, depois);                                 // an agent supplying nothing
        Nota(1, {{"ID_CONTA_CORRENTE_AGENTE", 705}});
        Nota(2, {{"ID_CONTA_CORRENTE_AGENTE", 704}});
    }
    ~ComissaoVendaNota() override {
        ui::FreeAndNil(F_Nota_Entrada_Novo);
        dialogs::LiberaPesquisasGlobais();
    }
    void InsereFechamento(int id, int representante, core::TDateTime criacao, bool calculado = true) {
        testing_db::Row r{{"ID_CONTA_CORRENTE_AGENTE", id}, {"CODIGO_REPRESENTANTE", representante},
                          {"DATA_CRIACAO", criacao}, {"VALOR_COMISSAO", 1.5 * id}, {"OPERACAO", "C"}};
        if (calculado) r.push_back({"ID_HISTORICO_CALCULO_COMISSAO", 90});
        t.Insert("KORVA_FIN.CONTA_CORRENTE_AGENTE", r);
    }
    db::Field* Campo(const char* c) { return l->Q_Nota_Entrada->FieldByName(c); }
    // What the search offers (the closing's column, sorted); cancelled.
    L Oferecidos() {
        L oferecidos;
        robot.OnModal("TF_PesquisaGlobal5", [this, &oferecidos](ui::Form& f) {
            auto& q = *static_cast<TF_PesquisaGlobal5&>(f).Query;
            for (q.First(); !q.Eof(); q.Next()) oferecidos.push_back(q.Fields(3)->AsString());
            std::sort(oferecidos.begin(), oferecidos.end());
            robot.Click(robot.Get(f, "B_Cancela"));
        });
        d->SbtContaCorrenteClick(d->SbtContaCorrente);
        return oferecidos;
    }
};

TEST_F(ComissaoVendaNota, TheCategoryShowsTheSalesPanelInsteadOfThePurchaseClosing) {
    t.Exec("UPDATE KORVA_MAT.CATEGORIA_NOTA_ENTRADA SET VALIDA_COMISSAO_COMPRA = 1 WHERE NUMERO_CATEGORIA = 1");
    AbreNaLista(l, d, 1);
    EXPECT_TRUE(d->PnlContaCorrente->Visible());
    EXPECT_FALSE(d->Contratos->Pnl_FechamentoComissaEntidade->Visible());
    l->Q_Nota_Entrada->Cancel();
    t.Exec("UPDATE KORVA_MAT.CATEGORIA_NOTA_ENTRADA SET VALIDA_COMISSAO = 0 WHERE NUMERO_CATEGORIA = 1");
    AbreNaLista(l, d, 1);
    EXPECT_FALSE(d->PnlContaCorrente->Visible());
    EXPECT_TRUE(d->Contratos->Pnl_FechamentoComissaEntidade->Visible());
    l->Q_Nota_Entrada->Cancel();
}

TEST_F(ComissaoVendaNota, TheSearchOffersTheSuppliersFreeCalculatedClosingsSinceTheStartDay) {
    AbreNaLista(l, d, 1);
    ASSERT_TRUE(d->valida_comissao);
    EXPECT_EQ(Oferecidos(), (L{"700", "703", "705"}));
    // The supplier's other code is the same entity.
    Campo("CODIGO_FORNECEDOR")->SetAsInteger(14);
    EXPECT_EQ(Oferecidos(), (L{"700", "703", "705"}));
    Campo("CODIGO_FORNECEDOR")->SetAsInteger(13);
    EXPECT_EQ(Oferecidos(), (L{"706"}));
    // Without the category's flag nothing is searched; without a supplier the clerk is told.
    d->valida_comissao = false;
    d->SbtContaCorrenteClick(d->SbtContaCorrente);
    Campo("CODIGO_FORNECEDOR")->Clear();
    robot.ExpectMessage(ui::mtWarning, "Informe o Fornecedor!");
    d->SbtContaCorrenteClick(d->SbtContaCorrente);
    EXPECT_EQ(robot.PendingExpectations(), 0);
    l->Q_Nota_Entrada->Cancel();
}

TEST_F(ComissaoVendaNota, TheTypedClosingIsCheckedWithTheStartsTimeAndItsSupplier) {
    AbreNaLista(l, d, 1);
    auto sai = [&](int codigo) {
        Campo("ID_CONTA_CORRENTE_AGENTE")->SetAsInteger(codigo);
        d->DBContaCorrente->SetText(std::to_string(codigo));
        d->DBContaCorrenteExit(d->DBContaCorrente);
    };
    for (int aceito : {700, 705}) {
        sai(aceito);
        EXPECT_EQ(Campo("ID_CONTA_CORRENTE_AGENTE")->AsInteger(), aceito);
    }
    // 703 was created on the start day before its time: offered by the search, refused here.
    for (int recusado : {701, 702, 703, 704, 9999}) {
        robot.ExpectMessage(ui::mtWarning, kInvalida);
        sai(recusado);
        EXPECT_TRUE(Campo("ID_CONTA_CORRENTE_AGENTE")->IsNull()) << recusado;
    }
    for (int outro : {706, 707}) {
        robot.ExpectMessage(ui::mtWarning, kOutroFornecedor);
        sai(outro);
        EXPECT_TRUE(Campo("ID_CONTA_CORRENTE_AGENTE")->IsNull()) << outro;
    }
    // The supplier's other code accepts its representative's closing.
    Campo("CODIGO_FORNECEDOR")->SetAsInteger(14);
    sai(700);
    EXPECT_EQ(Campo("ID_CONTA_CORRENTE_AGENTE")->AsInteger(), 700);
    // Without the category's flag the code is not checked.
    d->valida_comissao = false;
    sai(702);
    EXPECT_EQ(Campo("ID_CONTA_CORRENTE_AGENTE")->AsInteger(), 702);
    EXPECT_EQ(robot.PendingExpectations(), 0);
    l->Q_Nota_Entrada->Cancel();
}

}  // namespace

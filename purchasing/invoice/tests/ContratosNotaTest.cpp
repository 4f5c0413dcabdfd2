// The invoice header's ties to other modules: the expense contract and its instalment (what is
// pending, a title another invoice holds, typed numbers, the due date against the entry), the
// due-date buttons of a contract invoice, purchase closings (the kind, every qualifying
// condition, the start day against its time, the supplier), cattle and fuel orders linked and
// removed at once, and the freight letter shown.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/ui/Dialogs.h"
#include "purchasing/EstadoImportacao.h"
#include "purchasing/invoice/ContratosNota.h"
#include "purchasing/invoice/VencimentosNota.h"
#include "purchasing/tests/BaseCompras.h"
#include "shell/dialogs/C_PesquisaGlobal5.h"
#include "shell/GlobalSessao.h"
#include "shell/dialogs/Dialogos.h"

namespace {

using L = std::vector<std::string>;

class ContratosNota : public ::testing::Test, protected compras_teste::BaseCompras {
protected:
    TF_Nota_Entrada_Novo* l = nullptr;
    TF_Nota_Entrada_Detalhe_Novo* d = nullptr;
    std::vector<std::string> oferecidos;

    ContratosNota() {
        Nota(1, {{"VALOR_TOTAL", 1000.0}});
        Nota(2);
        Nota(3, {{"CODIGO_FORNECEDOR", 13}});
    }
    ~ContratosNota() override {
        ui::FreeAndNil(F_Nota_Entrada_Novo);
        dialogs::LiberaPesquisasGlobais();
    }

    TContratosNota& G() { return *d->Contratos; }
    db::Field* Campo(const char* c) { return l->Q_Nota_Entrada->FieldByName(c); }
    void Abre(int n = 1) { AbreNaLista(l, d, n); }

    // The next search: what it offers (its first column, sorted) and the row chosen by the
    // value of its column `coluna` (none: cancelled).
    void Pesquisa(const std::string& escolha = {}, int coluna = 0) {
        robot.OnModal("TF_PesquisaGlobal5", [this, escolha, coluna](ui::Form& f) {
            auto& q = *static_cast<TF_PesquisaGlobal5&>(f).Query;
            oferecidos.clear();
            bool achou = false;
            for (q.First(); !q.Eof(); q.Next()) oferecidos.push_back(q.Fields(0)->AsString());
            for (q.First(); !escolha.empty() && !q.Eof(); q.Next())
                if (q.Fields(coluna)->AsString() == escolha) {
                    achou = true;
                    break;
                }
            std::sort(oferecidos.begin(), oferecidos.end());
            robot.Click(robot.Get(f, achou ? "B_OK" : "B_Cancela"));
        });
    }

    void Contrato(int id, int fornecedor, int tipo = 1) {
        testing_db::Row r{{"ID_CONTRATO", id}, {"CODIGO_FORNECEDOR", fornecedor}, {"CODIGO_EMPRESA", 1},
                          {"DESCRICAO", "CONTRATO " + std::to_string(id)}};
        if (tipo) r.push_back({"ID_TIPO_CONTRATO", tipo});
        t.Insert("KORVA_FIN.CONTRATO", r);
    }
    void Titulo(int seq, int contrato, const std::string& numero, core::TDateTime vencimento, double valor,
                bool baixado = false) {
        testing_db::Row r{{"SEQUENCIAL_TITULO_PAGAR", seq}, {"ID_CONTRATO", contrato}, {"NUMERO_TITULO", numero},
                          {"DATA_VENCIMENTO", vencimento}, {"VALOR", valor}, {"CODIGO_EMPRESA", 1}};
        if (baixado) r.push_back({"DATA_BAIXA", compras_teste::Dia(1, 3)});
        t.Insert("KORVA_FIN.TITULO_PAGAR", r);
    }
    // Contracts of supplier 10: 70 with two free instalments, 71 whose only open title invoice
    // 2 holds, 72 whose title this invoice holds, 73 paid off, 75 whose free title is of 0,00,
    // 76 of no type; 74 is supplier 13's. Title 950 is of no contract.
    void Contratos() {
        t.Insert("KORVA_FIN.TIPO_CONTRATO", {{"ID_TIPO_CONTRATO", 1}, {"DESCRICAO", "ALUGUEL"}});
        t.Insert("KORVA_FIN.TIPO_CONTRATO", {{"ID_TIPO_CONTRATO", 2}, {"DESCRICAO", "MANUTENCAO"}});
        for (int c : {70, 71, 72, 73, 75}) Contrato(c, 10);
        Contrato(74, 13);
        Contrato(76, 10, 0);
        Titulo(960, 75, "V-1", compras_teste::Dia(20, 3), 0.0);
        Titulo(970, 76, "T-1", compras_teste::Dia(20, 3), 700.0);
        t.Insert("KORVA_FIN.TITULO_PAGAR", {{"SEQUENCIAL_TITULO_PAGAR", 950}, {"NUMERO_TITULO", "ALG-2"},
                                             {"DATA_VENCIMENTO", compras_teste::Dia(1, 5)}, {"VALOR", 99.0},
                                             {"CODIGO_EMPRESA", 1}});
        Titulo(900, 70, "ALG-1", compras_teste::Dia(20, 3), 1500.0);
        Titulo(901, 70, "ALG-2", compras_teste::Dia(20, 4), 1500.0);
        Titulo(902, 70, "ALG-0", compras_teste::Dia(20, 2), 1500.0, true);
        Titulo(910, 71, "X-1", compras_teste::Dia(20, 3), 800.0);
        Titulo(920, 72, "Y-1", compras_teste::Dia(20, 3), 300.0);
        Titulo(930, 73, "Z-1", compras_teste::Dia(20, 3), 300.0, true);
        Titulo(940, 74, "W-1", compras_teste::Dia(20, 3), 300.0);
        t.Exec("UPDATE KORVA_MAT.NOTA_ENTRADA SET SEQUENCIAL_TITULO_PAGAR = 910 WHERE SEQUENCIAL_NOTA_ENTRADA = 2");
        t.Exec("UPDATE KORVA_MAT.NOTA_ENTRADA SET SEQUENCIAL_TITULO_PAGAR = 920 WHERE SEQUENCIAL_NOTA_ENTRADA = 1");
    }
};

TEST_F(ContratosNota, OnlyContractsWithSomethingPendingAreOfferedAndTheInstalmentFillsTheHeader) {
    Contratos();
    Abre();
    Pesquisa("70");
    G().btnContratoClick(nullptr);
    EXPECT_EQ(oferecidos, (L{"70", "72"}))
        << "71's only open title is another invoice's; 73 is paid; 74 not ours; 75 owes 0,00; 76 has no type";
    EXPECT_EQ(Campo("ID_CONTRATO")->AsInteger(), 70);
    EXPECT_EQ(Campo("DESCRICAO_CONTRATO")->AsString(), "CONTRATO 70");

    // The instalments still free, latest due first; the chosen one sets the key and the rest.
    robot.OnModal("TF_PesquisaGlobal5", [&](ui::Form& f) {
        auto& q = *static_cast<TF_PesquisaGlobal5&>(f).Query;
        L numeros;
        for (q.First(); !q.Eof(); q.Next()) numeros.push_back(q.Fields(1)->AsString());
        EXPECT_EQ(numeros, (L{"ALG-2", "ALG-1"}));
        q.Last();
        robot.Click(robot.Get(f, "B_OK"));
    });
    G().btnParcelaClick(nullptr);
    EXPECT_EQ(Campo("SEQUENCIAL_TITULO_PAGAR")->AsInteger(), 900);
    EXPECT_EQ(Campo("NUMERO_TITULO")->AsString(), "ALG-1");
    EXPECT_EQ(Campo("VALOR_TITULO")->AsCurrency(), core::Currency(1500));
    EXPECT_EQ(core::DateOf(Campo("VENCIMENTO_PARCELA")->AsDateTime()), compras_teste::Dia(20, 3));

    // Typed by hand, a contract with nothing pending (or of no type) keeps the id and shows no
    // description.
    for (int c : {71, 75, 76}) {
        Campo("ID_CONTRATO")->SetAsInteger(c);
        G().edtContratoExit(nullptr);
        EXPECT_EQ(Campo("ID_CONTRATO")->AsInteger(), c);
        EXPECT_TRUE(Campo("DESCRICAO_CONTRATO")->IsNull()) << c;
    }
    l->Q_Nota_Entrada->Cancel();
}

// The list reads a contract invoice's contract description and its instalment's number and
// value; an invoice that holds a title but names no contract shows neither, and each invoice
// is one row whatever the contracts and titles around it.
TEST_F(ContratosNota, TheListShowsTheContractAndInstalmentOfAContractInvoiceOnly) {
    Contratos();
    t.Exec("UPDATE KORVA_MAT.NOTA_ENTRADA SET ID_CONTRATO = 72 WHERE SEQUENCIAL_NOTA_ENTRADA = 1");
    Abre();
    l->Q_Nota_Entrada->Cancel();
    db::Query& q = *l->Q_Nota_Entrada;
    int linhas[4] = {};
    for (q.First(); !q.Eof(); q.Next()) {
        const auto n = q.FieldByName("SEQUENCIAL_NOTA_ENTRADA")->AsInteger();
        if (n >= 1 && n <= 3) ++linhas[n];
    }
    EXPECT_EQ(linhas[1], 1);
    EXPECT_EQ(linhas[2], 1);
    ASSERT_TRUE(q.Locate("SEQUENCIAL_NOTA_ENTRADA", db::Value(1)));
    EXPECT_EQ(Campo("DESCRICAO_CONTRATO")->AsString(), "CONTRATO 72");
    EXPECT_EQ(Campo("NUMERO_TITULO")->AsString(), "Y-1");
    EXPECT_EQ(Campo("VALOR_TITULO")->AsCurrency(), core::Currency(300));
    ASSERT_TRUE(q.Locate("SEQUENCIAL_NOTA_ENTRADA", db::Value(2)));
    EXPECT_TRUE(Campo("DESCRICAO_CONTRATO")->IsNull());
    EXPECT_TRUE(Campo("NUMERO_TITULO")->IsNull()) << "title 910 is held, but by no contract of this invoice";
    EXPECT_TRUE(Campo("VALOR_TITULO")->IsNull());
}

TEST_F(ContratosNota, TypedInstalmentNumbersAndClearing) {
    Contratos();
    t.Exec("UPDATE KORVA_MAT.NOTA_ENTRADA SET ID_CONTRATO = 70, SEQUENCIAL_TITULO_PAGAR = NULL "
           "WHERE SEQUENCIAL_NOTA_ENTRADA = 1");
    Abre();
    // A number typed by hand fills due date and value and leaves the key as it was.
    Campo("NUMERO_TITULO")->SetAsString("ALG-2");
    G().edtParcelaExit(nullptr);
    EXPECT_TRUE(Campo("SEQUENCIAL_TITULO_PAGAR")->IsNull());
    EXPECT_EQ(Campo("VALOR_TITULO")->AsCurrency(), core::Currency(1500));
    EXPECT_EQ(core::DateOf(Campo("VENCIMENTO_PARCELA")->AsDateTime()), compras_teste::Dia(20, 4));
    // A paid one, or another contract's, matches nothing: nothing changes, nothing is shown.
    for (const char* numero : {"ALG-0", "X-1", "W-1"}) {
        Campo("NUMERO_TITULO")->SetAsString(numero);
        G().edtParcelaExit(nullptr);
        EXPECT_EQ(core::DateOf(Campo("VENCIMENTO_PARCELA")->AsDateTime()), compras_teste::Dia(20, 4)) << numero;
        EXPECT_EQ(Campo("NUMERO_TITULO")->AsString(), numero);
    }
    // A key the header holds of a title of no contract finds nothing either.
    Campo("SEQUENCIAL_TITULO_PAGAR")->SetAsInteger(950);
    Campo("NUMERO_TITULO")->SetAsString("ALG-2");
    G().edtParcelaExit(nullptr);
    EXPECT_EQ(core::DateOf(Campo("VENCIMENTO_PARCELA")->AsDateTime()), compras_teste::Dia(20, 4));
    EXPECT_EQ(Campo("VALOR_TITULO")->AsCurrency(), core::Currency(1500));
    Campo("SEQUENCIAL_TITULO_PAGAR")->Clear();
    // Clearing the number keeps the due date; clearing the contract clears it too.
    Campo("NUMERO_TITULO")->Clear();
    G().edtParcelaExit(nullptr);
    EXPECT_TRUE(Campo("VALOR_TITULO")->IsNull());
    EXPECT_FALSE(Campo("VENCIMENTO_PARCELA")->IsNull());
    Campo("ID_CONTRATO")->Clear();
    G().edtContratoExit(nullptr);
    EXPECT_TRUE(Campo("VENCIMENTO_PARCELA")->IsNull());

    // The due date against the entry date (10/03), only on a contract category.
    d->contrato_despesa = 1;
    robot.ExpectMessage(ui::mtError,
                        "Atenção! A data de entrada da nota não pode ser maior que a data de vencimento da parcela do "
                        "título do contrato!");
    EXPECT_FALSE(Clica([&] { G().edtDataVencimentoExit(nullptr); })) << "empty while the entry date is set";
    Campo("VENCIMENTO_PARCELA")->SetAsDateTime(compras_teste::Dia(9, 3));
    robot.ExpectMessageContaining("Atenção! A data de entrada");
    EXPECT_FALSE(Clica([&] { G().edtDataVencimentoExit(nullptr); }));
    Campo("VENCIMENTO_PARCELA")->SetAsDateTime(compras_teste::Dia(10, 3));
    EXPECT_TRUE(Clica([&] { G().edtDataVencimentoExit(nullptr); })) << "the entry day itself";
    d->contrato_despesa = 0;
    Campo("VENCIMENTO_PARCELA")->SetAsDateTime(compras_teste::Dia(1, 3));
    EXPECT_TRUE(Clica([&] { G().edtDataVencimentoExit(nullptr); })) << "not a contract invoice";

    // A search without a supplier clears the contract and says so.
    Campo("CODIGO_FORNECEDOR")->Clear();
    robot.ExpectMessage(ui::mtWarning, "É necessário informar o fornecedor!");
    EXPECT_FALSE(Clica([&] { G().btnContratoClick(nullptr); }));
    Campo("CODIGO_FORNECEDOR")->SetAsInteger(10);
    robot.ExpectMessage(ui::mtWarning, "É necessário informar o contrato antes de pesquisar a parcela!");
    EXPECT_FALSE(Clica([&] { G().btnParcelaClick(nullptr); }));
    l->Q_Nota_Entrada->Cancel();
}

// An automatic import of a contract's bill names the instalment it chose to the list that
// opens the invoice; the form takes it from what that list handed it.
TEST_F(ContratosNota, AnImportedContractBillTakesTheInstalmentItsListHandsOver) {
    Contratos();
    t.Exec("UPDATE KORVA_MAT.CATEGORIA_NOTA_ENTRADA SET CONTRATO_DESPESA = 1 WHERE NUMERO_CATEGORIA = 1");
    t.Exec("UPDATE KORVA_MAT.NOTA_ENTRADA SET ID_CONTRATO = 70, SEQUENCIAL_TITULO_PAGAR = NULL "
           "WHERE SEQUENCIAL_NOTA_ENTRADA = 1");
    Abre();
    l->Q_Nota_Entrada->Cancel();
    // The form reads what its own list handed it, never the module's list window.
    TF_Nota_Entrada_Novo* const modulo = F_Nota_Entrada_Novo;
    F_Nota_Entrada_Novo = nullptr;
    l->v_numero_titulo = "ALG-2";
    compras::ImportacaoAutomatica = true;
    Abre();
    compras::ImportacaoAutomatica = false;
    F_Nota_Entrada_Novo = modulo;
    EXPECT_EQ(Campo("NUMERO_TITULO")->AsString(), "ALG-2");
    // The instalment's exit ran on it: its value and due date.
    EXPECT_EQ(Campo("VALOR_TITULO")->AsCurrency(), core::Currency(1500));
    EXPECT_EQ(core::DateOf(Campo("VENCIMENTO_PARCELA")->AsDateTime()), compras_teste::Dia(20, 4));
    l->Q_Nota_Entrada->Cancel();
}

TEST_F(ContratosNota, DueDateButtonsOfAContractInvoice) {
    Abre();
    struct Caso {
        int obrigatorio, contrato, credito;
        bool titulos;
        bool add, modifica, exclui;
    };
    // Each starts from all three enabled.
    for (const Caso& c : {Caso{2, 0, 0, true, false, false, false}, Caso{2, 1, 0, true, false, false, false},
                          Caso{0, 0, 0, false, true, true, true}, Caso{0, 1, 0, true, false, true, false},
                          Caso{0, 1, 1, true, false, false, false}, Caso{0, 1, 0, false, false, false, false}}) {
        for (ui::Control* b : {d->b_add_vencimento, d->b_modifica_vencimento, d->b_exclui_vencimento})
            b->SetEnabled(true);
        d->vObrigatorioTituloPagar = c.obrigatorio;
        d->contrato_despesa = c.contrato;
        d->v_credito_icms_ativo_permanente = c.credito;
        t.Exec("DELETE FROM KORVA_MAT.VENCIMENTOS_NOTA");
        t.Exec("DELETE FROM KORVA_FIN.TITULO_PAGAR");
        if (c.titulos) {
            t.Insert("KORVA_FIN.TITULO_PAGAR", {{"SEQUENCIAL_TITULO_PAGAR", 990}, {"SEQUENCIAL_NOTA_ENTRADA", 1},
                                                 {"NUMERO_TITULO", "5001-1"}, {"VALOR", 1000.0}, {"CODIGO_EMPRESA", 1}});
            t.Insert("KORVA_MAT.VENCIMENTOS_NOTA", {{"SEQUENCIAL_NOTA_ENTRADA", 1}, {"SEQUENCIAL_TITULO_PAGAR", 990},
                                                    {"VALOR_PAGO", 1000.0}});
        }
        d->Vencimentos->AbreTitulosNota();
        G().controlaBotoesTitulosPagar();
        const std::string caso = std::to_string(c.obrigatorio) + "/" + std::to_string(c.contrato) + "/" +
                                 std::to_string(c.credito) + "/" + (c.titulos ? "titulos" : "sem");
        EXPECT_EQ(d->b_add_vencimento->Enabled(), c.add) << caso;
        EXPECT_EQ(d->b_modifica_vencimento->Enabled(), c.modifica) << caso;
        EXPECT_EQ(d->b_exclui_vencimento->Enabled(), c.exclui) << caso;
    }
    l->Q_Nota_Entrada->Cancel();
}

// Showing the financial page sets the due-date buttons by the contract's rule (a contract
// invoice's titles come from the contract, never typed); the contract's group makes the header
// taller, and a category without it gives the header its own height back.
TEST_F(ContratosNota, TheFinancialPageSetsTheDueDateButtonsAndTheContractTheHeadersHeight) {
    t.Exec("UPDATE KORVA_MAT.CATEGORIA_NOTA_ENTRADA SET CONTRATO_DESPESA = 1 WHERE NUMERO_CATEGORIA = 1");
    Abre();
    EXPECT_EQ(d->contrato_despesa, 1);
    EXPECT_EQ(d->Panel1->Height(), 320);
    d->vObrigatorioTituloPagar = 0;
    for (ui::Control* b : {d->b_add_vencimento, d->b_modifica_vencimento, d->b_exclui_vencimento}) b->SetEnabled(true);
    d->PageControl1->SetActivePage(d->TabSheetCusto);
    d->PageControl1Change(d->PageControl1);
    EXPECT_FALSE(d->b_add_vencimento->Enabled());
    EXPECT_FALSE(d->b_exclui_vencimento->Enabled());
    t.Exec("UPDATE KORVA_MAT.CATEGORIA_NOTA_ENTRADA SET CONTRATO_DESPESA = 0");
    d->DBEdit28Exit(d->DBEdit28);
    EXPECT_EQ(d->Panel1->Height(), 236);
    l->Q_Nota_Entrada->Cancel();
}

class FechamentosCompra : public ContratosNota {
protected:
    FechamentosCompra() {
        t.Exec("UPDATE KORVA.CONFIG_KORVA SET INI_FECHAMENTO_COMISSAO_COMPRA = " +
               std::string("TO_DATE('01/03/2024 12:00', 'DD/MM/YYYY HH24:MI')"));
        t.Insert("KORVA_FIN.ESPECIE_COMISSAO", {{"ID_ESPECIE_COMISSAO", 1}, {"DESCRICAO", "COMISSAO"}, {"GERAR_TITULO", 0}});
        t.Insert("KORVA_FIN.ESPECIE_COMISSAO", {{"ID_ESPECIE_COMISSAO", 2}, {"DESCRICAO", "GERA"}, {"GERAR_TITULO", 1}});
        // FRIGOSUL's entity (100) is also supplier 14; 103 is D'AVILA's.
        t.Insert("KORVA_MAT.FORNECEDOR", {{"CODIGO_FORNECEDOR", 14}, {"ID_ENTIDADE", 100}, {"RAZAO_SOCIAL", "FRIGOSUL 2"},
                                          {"CGC", "11222333000181"}, {"SITUACAO", "A"}});
        const core::TDateTime depois = compras_teste::Dia(5, 3);
        InsereFechamento(800, 100, "CG", depois, 1, {});                                // qualifies
        InsereFechamento(801, 100, "FG", depois, 1, {});                                // freight
        InsereFechamento(802, 100, "CG", depois, 2, {});                                // a species making its title
        InsereFechamento(803, 100, "CG", depois, 1, {{"SEQUENCIAL_TITULO_PAGAR", 5}});  // has a title
        InsereFechamento(804, 100, "CG", compras_teste::Dia(28, 2), 1, {});             // before the start
        InsereFechamento(805, 100, "CG", depois, 1, {});                                // on invoice 2
        InsereFechamento(806, 100, "CG", compras_teste::Dia(1, 3) + core::EncodeTime(8, 0, 0), 1,
                         {});  // start day, earlier
        InsereFechamento(807, 100, "CG", depois, 1, {{"ID_HISTORICO_COMISSAO_ENTIDADE", db::Value()}, {"ORIGEM", "E"}});
        InsereFechamento(808, 100, "CG", depois, 1, {{"ID_HISTORICO_COMISSAO_ENTIDADE", db::Value()}, {"ORIGEM", "S"}});
        InsereFechamento(809, 103, "CG", depois, 1, {});  // another entity
        InsereFechamento(810, 100, "CG", depois, 1, {});  // this invoice's own
        t.Exec("UPDATE KORVA_MAT.NOTA_ENTRADA SET ID_CONTA_CORRENTE_ENTIDADE = 805 WHERE SEQUENCIAL_NOTA_ENTRADA = 2");
        t.Exec("UPDATE KORVA_MAT.NOTA_ENTRADA SET ID_CONTA_CORRENTE_ENTIDADE = 810 WHERE SEQUENCIAL_NOTA_ENTRADA = 1");
    }
    void InsereFechamento(int id, int entidade, const char* tipo, core::TDateTime criacao, int especie,
                          const testing_db::Row& extra) {
        testing_db::Row r{{"ID_CONTA_CORRENTE_ENTIDADE", id}, {"ID_ENTIDADE", entidade}, {"TIPO", tipo},
                          {"DATA_CRIACAO", criacao}, {"VALOR", 10.0 * id}, {"SEQUENCIAL_ESPECIE_COMISSAO", especie},
                          {"ID_HISTORICO_COMISSAO_ENTIDADE", 1}, {"ORIGEM", "S"}};
        testing_db::Junta(r, extra);
        t.Insert("KORVA_VEN.CONTA_CORRENTE_ENTIDADE", r);
    }
    L Oferecidos() {
        robot.OnModal("TF_PesquisaGlobal5", [this](ui::Form& f) {
            auto& q = *static_cast<TF_PesquisaGlobal5&>(f).Query;
            oferecidos.clear();
            for (q.First(); !q.Eof(); q.Next()) oferecidos.push_back(q.Fields(3)->AsString());
            std::sort(oferecidos.begin(), oferecidos.end());
            robot.Click(robot.Get(f, "B_Cancela"));
        });
        G().b_comissaoentidadeClick(nullptr);
        return oferecidos;
    }
    std::string NaoLocalizado(bool comissao) {
        return std::string("Código de Fechamento não Localizado!\rVerifique se ") +
               (comissao ? "a Comissão Compra foi fechada ou " : "o Frete Compra foi fechado ou ") +
               "\rSe este fechamento já foi relacionado a um outra Nota Entrada ou "
               "\rSe está setado a Data de Início do Processo de Fechamento de " +
               (comissao ? "Comissão de Compra" : "Frete Compra") +
               " no Config do Sistema ou \rSe a Espécie de Comissão de Fechamento está configurada para gerar título "
               "a pagar!";
    }
};

TEST_F(FechamentosCompra, TheKindAndEveryConditionDecideWhichClosingsAreOffered) {
    Abre();
    d->valida_comissao_compra = true;
    EXPECT_EQ(Oferecidos(), (L{"800", "806", "807", "810"}));
    d->valida_comissao_compra = false;
    d->valida_fechamento_frete_compra = true;
    EXPECT_EQ(Oferecidos(), (L{"801"}));
    // Neither flag: no search at all.
    d->valida_fechamento_frete_compra = false;
    G().b_comissaoentidadeClick(nullptr);
    // A supplier of the same entity under its other code finds the same closings.
    d->valida_comissao_compra = true;
    Campo("CODIGO_FORNECEDOR")->SetAsInteger(14);
    EXPECT_EQ(Oferecidos(), (L{"800", "806", "807", "810"}));
    Campo("CODIGO_FORNECEDOR")->Clear();
    robot.ExpectMessage(ui::mtWarning, "Informe o Fornecedor!");
    G().b_comissaoentidadeClick(nullptr);
    l->Q_Nota_Entrada->Cancel();
}

TEST_F(FechamentosCompra, TheExitRefusesWhatTheSearchWouldNotOfferAndAnotherSuppliersClosing) {
    Abre();
    d->valida_comissao_compra = true;
    // Accepted: kept as typed.
    for (int ok : {800, 807, 810}) {
        Campo("ID_CONTA_CORRENTE_ENTIDADE")->SetAsInteger(ok);
        G().DBE_ComissaoEntidadeExit(nullptr);
        EXPECT_EQ(Campo("ID_CONTA_CORRENTE_ENTIDADE")->AsInteger(), ok);
    }
    // Refused by the not-located warning, cleared. 806 was created on the start day but
    // before its time: offered by the search, refused here.
    for (int recusado : {801, 802, 803, 804, 805, 806, 808}) {
        Campo("ID_CONTA_CORRENTE_ENTIDADE")->SetAsInteger(recusado);
        robot.ExpectMessage(ui::mtWarning, NaoLocalizado(true));
        G().DBE_ComissaoEntidadeExit(nullptr);
        EXPECT_TRUE(Campo("ID_CONTA_CORRENTE_ENTIDADE")->IsNull()) << recusado;
    }
    // A freight category finds only freight closings: a commission closing is not located.
    d->valida_comissao_compra = false;
    d->valida_fechamento_frete_compra = true;
    Campo("ID_CONTA_CORRENTE_ENTIDADE")->SetAsInteger(800);
    robot.ExpectMessage(ui::mtWarning, NaoLocalizado(false));
    G().DBE_ComissaoEntidadeExit(nullptr);
    EXPECT_TRUE(Campo("ID_CONTA_CORRENTE_ENTIDADE")->IsNull());
    // Another entity's closing.
    d->valida_comissao_compra = true;
    d->valida_fechamento_frete_compra = false;
    Campo("ID_CONTA_CORRENTE_ENTIDADE")->SetAsInteger(809);
    robot.ExpectMessage(ui::mtWarning, "Fornecedor informado na nota diferente da entidade informada no fechamento da "
                                       "comissão!");
    G().DBE_ComissaoEntidadeExit(nullptr);
    EXPECT_TRUE(Campo("ID_CONTA_CORRENTE_ENTIDADE")->IsNull());
    l->Q_Nota_Entrada->Cancel();
}

class OrdensNota : public ContratosNota {
protected:
    OrdensNota() {
        // Farmers 1 (entity 110) and 2 (111) with a property each; orders 50 (this invoice's),
        // 51 (invoice 2's), 52 (free), 53 (no value), newest 52.
        t.Insert("KORVA_PEC.PECUARISTA", {{"ID_PECUARISTA", 1}, {"ID_ENTIDADE", 110}});
        t.Insert("KORVA_PEC.PECUARISTA", {{"ID_PECUARISTA", 2}, {"ID_ENTIDADE", 111}});
        t.Insert("KORVA_AGR.PROPRIEDADE_RURAL", {{"ID_PROPRIEDADE_RURAL", 1}, {"ID_ENTIDADE", 110}, {"NOME", "FAZENDA SANTA RITA"}});
        t.Insert("KORVA_AGR.PROPRIEDADE_RURAL", {{"ID_PROPRIEDADE_RURAL", 2}, {"ID_ENTIDADE", 111}, {"NOME", "SITIO BOA VISTA"}});
        Ordem(50, 1, 48500.0, 1);
        Ordem(51, 2, 31200.5, 2);
        Ordem(52, 1, 12000.0, 5);
        Ordem(53, 2, 0.0, 6);
        Liga(9001, 1, 50);  // keys the sequence will not hand out here
        Liga(9002, 2, 51);
        t.Exec("UPDATE KORVA_MAT.CATEGORIA_NOTA_ENTRADA SET EXIGE_ORDEM_COMPRA_ANIMAIS = 1 WHERE NUMERO_CATEGORIA = 1");
    }
    void Ordem(int id, int propriedade, double valor, int dia) {
        t.Insert("KORVA_PEC.ORDEM_COMPRA_GADO", {{"ID_ORDEM_COMPRA_GADO", id}, {"ID_PROPRIEDADE_RURAL", propriedade},
                                                 {"VALOR_TOTAL", valor}, {"DATA_EMISSAO", compras_teste::Dia(dia, 3)}});
    }
    void Liga(int id, int nota, int ordem) {
        t.Insert("KORVA_MAT.NOTA_ENTRADA_ORDEM_COMPRA_GADO", {{"ID_NOTA_ENTRADA_ORD_COMP_GADO", id},
                                                              {"SEQUENCIAL_NOTA_ENTRADA", nota},
                                                              {"ID_ORDEM_COMPRA_GADO", ordem}});
    }
    L Ordens(int nota) {
        L r;
        auto q = NovaQuery({"SELECT ID_ORDEM_COMPRA_GADO FROM KORVA_MAT.NOTA_ENTRADA_ORDEM_COMPRA_GADO WHERE "
                            "SEQUENCIAL_NOTA_ENTRADA = " + std::to_string(nota) + " ORDER BY 1"});
        q->Open();
        for (; !q->Eof(); q->Next()) r.push_back(q->Fields(0)->AsString());
        return r;
    }
};

TEST_F(OrdensNota, CattleOrdersOfOtherInvoicesAreOfferedThisOnesNotAndEachChangeIsStoredAtOnce) {
    Abre();
    db::Query& lista = *G().qryOrdCompAnimais;
    ASSERT_EQ(lista.RecordCount(), 1);
    EXPECT_EQ(lista.FieldByName("PECUARISTA")->AsString(), "MERCADO DEZ LTDA");
    EXPECT_EQ(lista.FieldByName("PROPRIEDADE")->AsString(), "FAZENDA SANTA RITA");
    EXPECT_EQ(lista.FieldByName("VALOR_TOTAL")->DisplayText(), "48.500,00");

    Pesquisa("51");
    G().btnAdicionaOcClick(nullptr);
    EXPECT_EQ(oferecidos, (L{"51", "52"})) << "50 is already this invoice's, 53 has no value";
    EXPECT_EQ(Ordens(1), (L{"50", "51"}));
    EXPECT_EQ(Ordens(2), (L{"51"})) << "the other invoice keeps its link";
    EXPECT_EQ(lista.RecordCount(), 2);
    EXPECT_TRUE(d->valida_ordem_compra_animais) << "set back after the header's save";

    // A search left without a choice links nothing.
    Pesquisa();
    G().btnAdicionaOcClick(nullptr);
    EXPECT_EQ(Ordens(1), (L{"50", "51"}));

    // Deleting the current row unlinks it only after the confirmation; the order stays.
    ASSERT_TRUE(lista.Locate("ID_ORDEM_COMPRA_GADO", db::Value(50)));
    robot.ExpectMessage(ui::mtConfirmation, "Deseja excluir registro?", ui::mrNo);
    G().btnExcluiOcClick(nullptr);
    EXPECT_EQ(Ordens(1), (L{"50", "51"}));
    ASSERT_TRUE(lista.Locate("ID_ORDEM_COMPRA_GADO", db::Value(50)));
    robot.ExpectMessage(ui::mtConfirmation, "Deseja excluir registro?", ui::mrYes);
    G().btnExcluiOcClick(nullptr);
    EXPECT_EQ(Ordens(1), (L{"51"}));
    EXPECT_EQ(Numero(t.Scalar("SELECT COUNT(*) FROM KORVA_PEC.ORDEM_COMPRA_GADO")), 4);
    if (l->Q_Nota_Entrada->State() != db::DataSetState::Browse) l->Q_Nota_Entrada->Cancel();
}

// The cattle-order buttons take their group's state after the screen state: the header's
// panel made read-only on a closed invoice leaves the group enabled, and so the buttons; an
// imported invoice takes no purchase order but still its cattle orders.
TEST_F(OrdensNota, TheCattleOrderButtonsTakeTheirGroupsState) {
    struct Caso {
        const char* situacao;
        int importada;
        bool ordemCompra;
    } casos[] = {{"A", 0, true}, {"A", 1, false}, {"F", 0, false}, {"C", 1, false}};
    for (const Caso& c : casos) {
        t.Exec(std::string("UPDATE KORVA_MAT.NOTA_ENTRADA SET SITUACAO = '") + c.situacao +
               "', IMPORTADA = " + std::to_string(c.importada) + " WHERE SEQUENCIAL_NOTA_ENTRADA = 1");
        Abre();
        const std::string caso = std::string(c.situacao) + "/" + std::to_string(c.importada);
        EXPECT_TRUE(G().groupOrdemCompraAnimais->Enabled()) << caso;
        EXPECT_TRUE(G().btnAdicionaOc->Enabled()) << caso;
        EXPECT_TRUE(G().btnExcluiOc->Enabled()) << caso;
        EXPECT_EQ(d->b_add_ordem->Enabled(), c.ordemCompra) << caso;
        if (l->Q_Nota_Entrada->State() != db::DataSetState::Browse) l->Q_Nota_Entrada->Cancel();
    }
}

TEST_F(OrdensNota, FuelOrdersOfTheSupplierAreLinkedAndRemovedAtOnce) {
    t.Insert("KORVA_FIS.CTE_VIAGEM", {{"ID_CTE_VIAGEM", 7}, {"CODIGO_EMPRESA", 1}, {"DATA_EMISSAO", compras_teste::Dia(8, 3)}});
    auto abastecimento = [&](int id, int codigo, int fornecedor, const testing_db::Row& extra) {
        testing_db::Row r{{"ID_CTE_VIAGEM_ABASTECIMENTO", id}, {"ID_CTE_VIAGEM", 7}, {"CODIGO_ORDEM_ABASTECIMENTO", codigo},
                          {"CODIGO_FORNECEDOR", fornecedor}, {"QUANTIDADE", 300.0}};
        testing_db::Junta(r, extra);
        t.Insert("KORVA_FIS.CTE_VIAGEM_ABASTECIMENTO", r);
    };
    t.Insert("KORVA_FIS.CTE_VIAGEM", {{"ID_CTE_VIAGEM", 8}, {"CODIGO_EMPRESA", 1}, {"DATA_EMISSAO", compras_teste::Dia(9, 3)}});
    abastecimento(1, 41, 10, {});
    abastecimento(2, 42, 10, {{"DATA_CANCELAMENTO", compras_teste::Dia(9, 3)}});
    abastecimento(3, 43, 10, {{"SEQUENCIAL_NOTA_ENTRADA", 2}});
    abastecimento(4, 44, 13, {});
    abastecimento(5, 45, 10, {});
    abastecimento(6, 46, 10, {{"ID_CTE_VIAGEM", 8}});
    Abre();
    db::Query& lista = *G().Q_OrdemAbastecimento;
    EXPECT_TRUE(lista.IsEmpty());
    // Removing with an empty list changes no order.
    robot.ExpectMessage(ui::mtConfirmation, "Deseja remover a Ordem de Abastecimento selecionada?", ui::mrYes);
    G().btnExcluiOrdemAbastecimentoClick(nullptr);
    EXPECT_EQ(Numero(t.Scalar("SELECT COUNT(*) FROM KORVA_FIS.CTE_VIAGEM_ABASTECIMENTO WHERE SEQUENCIAL_NOTA_ENTRADA IS NULL")), 5);

    Pesquisa("45");
    G().btnAdicionaOrdemAbastecimentoClick(nullptr);
    EXPECT_EQ(oferecidos, (L{"41", "45", "46"})) << "not cancelled, on no invoice, the header's supplier";
    ASSERT_EQ(lista.RecordCount(), 1);
    EXPECT_EQ(lista.FieldByName("CODIGO_ORDEM_ABASTECIMENTO")->DisplayText(), "00045");
    EXPECT_EQ(core::DateOf(lista.FieldByName("DATA_EMISSAO")->AsDateTime()), compras_teste::Dia(8, 3)) << "its trip's";
    EXPECT_EQ(Numero(t.Scalar("SELECT SEQUENCIAL_NOTA_ENTRADA FROM KORVA_FIS.CTE_VIAGEM_ABASTECIMENTO WHERE ID_CTE_VIAGEM_ABASTECIMENTO = 5")), 1);
    robot.ExpectMessage(ui::mtConfirmation, "Deseja remover a Ordem de Abastecimento selecionada?", ui::mrYes);
    G().MenuItem15Click(nullptr);
    EXPECT_TRUE(lista.IsEmpty());
    EXPECT_TRUE(t.Scalar("SELECT SEQUENCIAL_NOTA_ENTRADA FROM KORVA_FIS.CTE_VIAGEM_ABASTECIMENTO WHERE ID_CTE_VIAGEM_ABASTECIMENTO = 5").IsNull());
    EXPECT_EQ(Numero(t.Scalar("SELECT QUANTIDADE FROM KORVA_FIS.CTE_VIAGEM_ABASTECIMENTO WHERE ID_CTE_VIAGEM_ABASTECIMENTO = 5")), 300) << "the order keeps its other data";
    EXPECT_EQ(Numero(t.Scalar("SELECT SEQUENCIAL_NOTA_ENTRADA FROM KORVA_FIS.CTE_VIAGEM_ABASTECIMENTO WHERE ID_CTE_VIAGEM_ABASTECIMENTO = 3")), 2);
    if (l->Q_Nota_Entrada->State() != db::DataSetState::Browse) l->Q_Nota_Entrada->Cancel();
}

TEST_F(ContratosNota, TheFreightLetterIsShownOnlyWhenTheHeaderNamesOne) {
    t.Insert("KORVA_FIS.CTE", {{"ID_CTE", 59}, {"CODIGO_EMPRESA", 1}, {"SERIE", "1"}, {"NUMERO_DOCUMENTO", 100},
                               {"VALOR_PRESTACAO_SERVICO_TOTAL", 900.0}});
    t.Insert("KORVA_FIS.CTE", {{"ID_CTE", 60}, {"CODIGO_EMPRESA", 2}, {"SERIE", "2"}, {"NUMERO_DOCUMENTO", 345},
                               {"VALOR_PRESTACAO_SERVICO_TOTAL", 2500.0}});
    t.Insert("KORVA_FIS.CTE_CARTA_FRETE", {{"SEQUENCIAL_CARTA_FRETE", 58}, {"ID_CTE", 59}, {"TOTAL_SUBCONTRATACAO", 700.0}});
    t.Insert("KORVA_FIS.CTE_CARTA_FRETE", {{"SEQUENCIAL_CARTA_FRETE", 61}, {"ID_CTE", 60}, {"TOTAL_SUBCONTRATACAO", 1875.5}});
    Abre();
    EXPECT_FALSE(G().gbCartaFrete->Visible());
    l->Q_Nota_Entrada->Cancel();
    t.Exec("UPDATE KORVA_MAT.NOTA_ENTRADA SET SEQUENCIAL_CARTA_FRETE = 61 WHERE SEQUENCIAL_NOTA_ENTRADA = 1");
    Abre();
    EXPECT_TRUE(G().gbCartaFrete->Visible());
    db::Query& q = *G().Q_CartaFrete;
    EXPECT_EQ(q.FieldByName("NUMERO_CARTA_FRETE")->AsString(), "2345");
    EXPECT_EQ(q.FieldByName("VALOR_CTE")->DisplayText(), "2.500,00");
    EXPECT_EQ(q.FieldByName("VALOR_CARTA_FRETE")->DisplayText(), "1.875,50");
    EXPECT_EQ(q.RecordCount(), 1);
    EXPECT_EQ(q.FieldByName("EMPRESA_CTE")->AsString(), "2 - FRIGORIFICO DOIS LTDA");
    l->Q_Nota_Entrada->Cancel();
}

}  // namespace

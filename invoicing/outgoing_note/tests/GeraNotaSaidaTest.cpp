// Outgoing invoices built by hand on the workbench's load list: the header's refusals and
// numbering, items weighed from free boxes (own, components, substitutes) and the boxes
// marked and freed, exact totals, and the closing rules.
#include "invoicing/tests/Fixture.h"

#include <functional>

#include "invoicing/outgoing_note/U_Gera_Nota_Saida.h"
#include "invoicing/outgoing_note/U_Gera_Nota_Saida_Produto.h"
#include "invoicing/invoiced_notes/U_Nota_Faturada.h"
#include "shell/GlobalSessao.h"

namespace fat {
namespace {

class GeraNota : public Bancada {
protected:
    TF_Faturamento* wb = nullptr;
    int lote = 1;

    void SetUp() override {
        Bancada::SetUp();
        t.Insert("KORVA_MAT.ESTADO", {{"UF", "SP"}, {"CODIGO_REGIAO_UF", 2}});
        t.Insert("KORVA_VEN.ENTIDADE", {{"ID_ENTIDADE", 70}, {"CODIGO_ENTIDADE", 7}, {"FANTASIA", "CASA SETE"}});
        testing_db::Cliente(t, 7, "SP", {{"ID_ENTIDADE", 70}, {"RAZAO_SOCIAL", "CASA SETE"}});
        t.Insert("KORVA_VEN.CATEGORIA_PEDIDO", {{"SEQUENCIAL_CATEGORIA_PEDIDO", 3}, {"DESCRICAO", "VENDA"}});
        t.Insert("KORVA_VEN.ITEM_GRUPO_ICMS", {{"ID_ITEM_GRUPO_ICMS", 1},
                                               {"SEQUENCIAL_GRUPO_ICMS", 5},
                                               {"SEQUENCIAL_CATEGORIA_PEDIDO", 3},
                                               {"DESTINO", 2},
                                               {"CODIGO_SITUACAO_TRIBUTARIA", "000"},
                                               {"CODIGO_NATUREZA_OPERACAO", 5101}});
        for (int p : {100, 200, 300, 400, 401, 402})
            t.Insert("KORVA_MAT.PRODUTO", {{"SEQUENCIAL_PRODUTO", p},
                                           {"CODIGO_PRODUTO", "P" + std::to_string(p)},
                                           {"DESCRICAO", "PRODUTO " + std::to_string(p)},
                                           {"UNIDADE", p == 200 ? "UN" : "KG"},
                                           {"SEQUENCIAL_GRUPO_ICMS", 5}});
        Romaneio(1);
    }

    // An order of client 7 on load list 1 whose first item is `produto`; returns its item.
    int Item(int produto, double quantidade, double preco, int pedido = 0) {
        if (pedido == 0) {
            pedido =
                Pedido(1, "F", {{"CODIGO_CLIENTE", 7}, {"SEQUENCIAL_CATEGORIA_PEDIDO", 3}, {"CODIGO_REPRESENTANTE", 1}},
                       quantidade);
            int item = proximoItem - 1;
            t.Exec("UPDATE KORVA_VEN.ITEM_PEDIDO SET SEQUENCIAL_PRODUTO = " + std::to_string(produto) +
                   ", VALOR_UNITARIO = " + std::to_string(preco) +
                   " WHERE SEQUENCIAL_ITEM_PEDIDO = " + std::to_string(item));
            return item;
        }
        int item = proximoItem++;
        t.Insert("KORVA_VEN.ITEM_PEDIDO", {{"SEQUENCIAL_ITEM_PEDIDO", item},
                                           {"SEQUENCIAL_PEDIDO", pedido},
                                           {"SEQUENCIAL_PRODUTO", produto},
                                           {"QUANTIDADE_FATURAR", quantidade},
                                           {"QUANTIDADE_EXPEDIDO", quantidade},
                                           {"VALOR_UNITARIO", preco},
                                           {"EXPEDIDO", 1}});
        return item;
    }
    void Lotes(int item, int produto, int quantos, double peso, double embalagem) {
        for (int i = 0; i < quantos; ++i)
            t.Insert("KORVA_VEN.ITEM_PEDIDO_LOTE", {{"ID_ITEM_PEDIDO_LOTE", lote++},
                                                    {"SEQUENCIAL_ITEM_PEDIDO", item},
                                                    {"SEQUENCIAL_PRODUTO", produto},
                                                    {"PESO", peso},
                                                    {"PESO_EMBALAGEM", embalagem}});
    }

    // The workbench on load list 1, and the note window run by `script`.
    void Janela(const std::function<void(TF_Gera_Nota_Saida&)>& script) {
        wb = Abre();
        for (ui::CheckBox* c : {wb->cbAptosFaturar, wb->cbFaturados, wb->cbAutorizados}) robot.Click(*c);
        ASSERT_TRUE(wb->Q_Romaneio->Locate("SEQUENCIAL_ROMANEIO", db::Value(1))) << Linhas(*wb);
        robot.OnModal("TF_Gera_Nota_Saida", [&](ui::Form& f) { script(static_cast<TF_Gera_Nota_Saida&>(f)); });
        ui::CreateForm<TF_Gera_Nota_Saida>(wb, F_Gera_Nota_Saida, ContextoGeraNotaSaida(*wb));
        F_Gera_Nota_Saida->ShowModal();
        F_Gera_Nota_Saida->Release();
    }
    // Writes the header and, in its first item, types the product and the pieces and saves.
    void Adiciona(TF_Gera_Nota_Saida& f, const std::string& produto, const std::string& pecas,
                  const std::string& recusa = "") {
        robot.OnModal("TF_Gera_Nota_Saida_Produto", [&, produto, pecas, recusa](ui::Form& e) {
            auto& ed = static_cast<TF_Gera_Nota_Saida_Produto&>(e);
            robot.Type(*ed.DBEdit1, produto);
            robot.Focus(*ed.DBEdit2);
            if (!pecas.empty()) robot.Replace(*ed.DBEdit2, pecas);
            if (!recusa.empty()) robot.ExpectMessageContaining(recusa);
            robot.Click(*ed.B_Grava);
            if (!recusa.empty()) {
                robot.ExpectMessage(ui::mtConfirmation, "Dados alterados. Deseja gravar o registro?", ui::mrNo);
                robot.Click(*ed.B_Sair);
            }
        });
        if (f.b_executa->Enabled()) robot.Click(*f.b_executa);
        else robot.Click(*f.SpeedButton1);
    }
    // The item editor left without saving the row it opened with.
    void Desiste() {
        robot.OnModal("TF_Gera_Nota_Saida_Produto", [&](ui::Form& e) {
            robot.ExpectMessage(ui::mtConfirmation, "Dados alterados. Deseja gravar o registro?", ui::mrNo);
            robot.Click(*static_cast<TF_Gera_Nota_Saida_Produto&>(e).B_Sair);
        });
    }
    void Sai(TF_Gera_Nota_Saida& f) {
        robot.ExpectMessage(ui::mtConfirmation, "Deseja Sair?", ui::mrYes);
        robot.Click(*f.B_Sair);
    }
    double Num(const std::string& sql) {
        db::Value v = t.Scalar(sql);
        return v.IsNull() ? -1 : v.IsInteger() ? double(v.Integer()) : v.Float();
    }
};

TEST_F(GeraNota, AnItemTakesItsFreeBoxesWeightAndTheNoteItsExactTotals) {
    int item = Item(100, 4, 12.345);
    Lotes(item, 100, 5, 10.125, 0.5);
    t.Exec("UPDATE KORVA_VEN.PEDIDO SET VALOR_FRETE = 10.01");
    Janela([&](TF_Gera_Nota_Saida& f) {
        EXPECT_EQ(f.Edit2->Text(), "7");
        EXPECT_EQ(f.Label4->Caption(), "CASA SETE");
        EXPECT_EQ(f.Label7->Caption(), "VENDA");
        Adiciona(f, "P100", "3");
        EXPECT_EQ(f.Q_Item_Saida->RecordCount(), 1);
        EXPECT_TRUE(f.SpeedButton3->Enabled());
        Sai(f);
    });
    // Three boxes of 10.125 less 0.5 each; 28.875 kg at 12.345 is 356.461875.
    EXPECT_EQ(Num("SELECT PESO FROM KORVA_VEN.ITEM_SAIDA_PRODUTO"), 28.875);
    EXPECT_EQ(t.Scalar("SELECT TIPO_UNIDADE_MEDIDA FROM KORVA_VEN.ITEM_SAIDA_PRODUTO").Text(), "P");
    EXPECT_EQ(t.Scalar("SELECT CODIGO_SITUACAO_TRIBUTARIA FROM KORVA_VEN.ITEM_SAIDA_PRODUTO").Text(), "000");
    EXPECT_EQ(Num("SELECT COUNT(*) FROM KORVA_VEN.ITEM_PEDIDO_LOTE WHERE DISTRIBUIDO = 1 AND ID_ITEM_SAIDA_PRODUTO = "
                  "(SELECT ID_ITEM_SAIDA_PRODUTO FROM KORVA_VEN.ITEM_SAIDA_PRODUTO)"),
              3);
    EXPECT_EQ(Num("SELECT TOTAL_PRODUTOS FROM KORVA_MAT.NOTA_SAIDA"), 356.46);
    EXPECT_EQ(Num("SELECT VALOR_TOTAL FROM KORVA_MAT.NOTA_SAIDA"), 366.47) << "products plus the order's freight";
    EXPECT_EQ(Num("SELECT PESO_LIQUIDO FROM KORVA_MAT.NOTA_SAIDA"), 28.875);
    EXPECT_EQ(Num("SELECT PESO_BRUTO FROM KORVA_MAT.NOTA_SAIDA"), 30.375);
    EXPECT_EQ(t.Scalar("SELECT SITUACAO || ESPECIE || SERIE FROM KORVA_MAT.NOTA_SAIDA").Text(), "GNFU");
}

TEST_F(GeraNota, RemovingAnItemFreesItsBoxes) {
    int item = Item(100, 4, 10);
    Lotes(item, 100, 4, 10, 0);
    Janela([&](TF_Gera_Nota_Saida& f) {
        Adiciona(f, "P100", "2");
        EXPECT_EQ(Num("SELECT COUNT(*) FROM KORVA_VEN.ITEM_PEDIDO_LOTE WHERE DISTRIBUIDO = 1"), 2);
        robot.ExpectMessage(ui::mtConfirmation, "Deseja excluir registro?", ui::mrYes);
        robot.Click(*f.SpeedButton2);
        EXPECT_EQ(Num("SELECT COUNT(*) FROM KORVA_VEN.ITEM_SAIDA_PRODUTO"), 0);
        EXPECT_EQ(Num("SELECT COUNT(*) FROM KORVA_VEN.ITEM_PEDIDO_LOTE WHERE DISTRIBUIDO = 0 "
                      "AND ID_ITEM_SAIDA_PRODUTO IS NULL"),
                  4);
        Adiciona(f, "P100", "1");
        Sai(f);
    });
    EXPECT_EQ(Num("SELECT COUNT(*) FROM KORVA_VEN.ITEM_PEDIDO_LOTE WHERE DISTRIBUIDO = 1"), 1);
}

// A product without boxes of its own weighs its substitutes' boxes; a product with
// components weighs every component's, and every box weighed is marked.
TEST_F(GeraNota, SubstitutesAndComponentsLendTheirBoxes) {
    struct Caso {
        const char* nome;
        int produto;
        double peso;
        int marcados;
    } casos[] = {{"substitute", 100, 2 * 7.5, 2}, {"components", 400, 2 * 1 + 2 * 2 * 3, 6}, {"none", 200, 0, 0}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        t.Exec("DELETE FROM KORVA_VEN.ITEM_PEDIDO_LOTE");
        t.Exec("DELETE FROM KORVA_VEN.ITEM_SAIDA_PRODUTO");
        t.Exec("DELETE FROM KORVA_MAT.NOTA_SAIDA");
        t.Exec("DELETE FROM KORVA_VEN.ITEM_PEDIDO");
        t.Exec("DELETE FROM KORVA_VEN.PEDIDO");
        t.Exec("DELETE FROM KORVA_VEN.GRUPO_PRODUTO");
        t.Exec("DELETE FROM KORVA_VEN.COMPOSICAO");
        int item = Item(c.produto, 2, 10);
        int outro = Item(300, 5, 1, proximoPedido - 1);
        Lotes(outro, 300, 3, 7.5, 0);
        t.Insert("KORVA_VEN.GRUPO_PRODUTO", {{"SEQUENCIAL_PRODUTO", 100}, {"PRODUTO_SUBSTITUIDO", 300}});
        int f1 = Item(401, 9, 1, proximoPedido - 1), f2 = Item(402, 9, 1, proximoPedido - 1);
        Lotes(f1, 401, 5, 1, 0);
        Lotes(f2, 402, 5, 3, 0);
        t.Insert("KORVA_VEN.COMPOSICAO", {{"SEQUENCIAL_PRODUTO", 400},
                                          {"SEQUENCIAL_PRODUTO_FILHO", 401},
                                          {"QUANTIDADE", 1},
                                          {"ROMANEIO_COMPOSICAO", 1}});
        t.Insert("KORVA_VEN.COMPOSICAO", {{"SEQUENCIAL_PRODUTO", 400},
                                          {"SEQUENCIAL_PRODUTO_FILHO", 402},
                                          {"QUANTIDADE", 2},
                                          {"ROMANEIO_COMPOSICAO", 1}});
        (void)item;
        Janela([&](TF_Gera_Nota_Saida& f) {
            Adiciona(f, "P" + std::to_string(c.produto), "2");
            Sai(f);
        });
        EXPECT_EQ(Num("SELECT PESO FROM KORVA_VEN.ITEM_SAIDA_PRODUTO"), c.peso);
        EXPECT_EQ(Num("SELECT COUNT(*) FROM KORVA_VEN.ITEM_PEDIDO_LOTE WHERE DISTRIBUIDO = 1"), c.marcados);
        ui::FreeAndNil(F_Faturamento);
    }
}

TEST_F(GeraNota, TheHeadersRefusals) {
    struct Caso {
        const char* nome;
        std::function<void()> prepara;
        std::string mensagem;  // empty: the header is written
    } casos[] = {
        {"blocked",
         [&] {
             t.Insert("KORVA_FIN.HISTORICO_BLOQUEIO_CLIENTE",
                      {{"ID_HISTORICO_BLOQUEIO", 1}, {"CODIGO_CLIENTE", 7}, {"DATA", agora - 1}, {"TIPO", "B"}});
         },
         "Não é possível realizar esta operação com um Cliente Bloqueado!"},
        {"released later",
         [&] {
             t.Insert("KORVA_FIN.HISTORICO_BLOQUEIO_CLIENTE",
                      {{"ID_HISTORICO_BLOQUEIO", 2}, {"CODIGO_CLIENTE", 7}, {"DATA", agora}, {"TIPO", "D"}});
         },
         ""},
        {"blocked again the same day",
         [&] {
             t.Insert("KORVA_FIN.HISTORICO_BLOQUEIO_CLIENTE",
                      {{"ID_HISTORICO_BLOQUEIO", 3}, {"CODIGO_CLIENTE", 7}, {"DATA", agora}, {"TIPO", "B"}});
         },
         "Não é possível realizar esta operação com um Cliente Bloqueado!"},
        {"no Sintegra",
         [&] {
             t.Exec("DELETE FROM KORVA_FIN.HISTORICO_BLOQUEIO_CLIENTE");
             Parametro(1, "CONSULTA_SINTEGRA_MARCHANT", 1);
         },
         "Cliente sem consulta no Sintegra para este Pedido!"},
        {"Sintegra without a number",
         [&] {
             t.Insert(
                 "KORVA_FIN.ANEXO_CLIENTE",
                 {{"ID_ANEXO_CLIENTE", 1}, {"CODIGO_CLIENTE", 7}, {"OBSERVACAO", std::string(38, ' ') + "PEDIDO X"}});
         },
         "Cliente sem consulta no Sintegra para este Pedido!"},
        {"Sintegra of the order",
         [&] {
             t.Insert(
                 "KORVA_FIN.ANEXO_CLIENTE",
                 {{"ID_ANEXO_CLIENTE", 2}, {"CODIGO_CLIENTE", 7}, {"OBSERVACAO", std::string(38, ' ') + "       1"}});
         },
         ""},
    };
    Item(100, 4, 10);
    for (auto& c : casos) {
        SCOPED_TRACE(c.nome);
        c.prepara();
        t.Exec("DELETE FROM KORVA_MAT.NOTA_SAIDA");
        Janela([&](TF_Gera_Nota_Saida& f) {
            if (c.mensagem.empty()) {
                Desiste();
            } else {
                robot.ExpectMessage(ui::mtError, c.mensagem);
            }
            robot.Click(*f.b_executa);
            EXPECT_EQ(Num("SELECT COUNT(*) FROM KORVA_MAT.NOTA_SAIDA"), c.mensagem.empty() ? 1 : 0);
            EXPECT_EQ(f.b_executa->Enabled(), !c.mensagem.empty());
            f.Hide();
        });
        ui::FreeAndNil(F_Faturamento);
    }
    // Without a client nothing is asked of the database.
    Janela([&](TF_Gera_Nota_Saida& f) {
        f.Edit2->SetText("");
        robot.ExpectMessage(ui::mtError, "É necessário digitar os parâmetros corretamente! ");
        robot.Click(*f.b_executa);
        f.Hide();
    });
}

// The header's steps without the window: the checks answer a refusal, the write step
// numbers each note past the provisional range and writes it with a free key.
TEST_F(GeraNota, TheHeaderStepsRunWithoutTheWindow) {
    Item(100, 4, 10);
    TCabecalhoNotaSaida c;
    c.romaneio = 1;
    c.empresa = c.empresaParametros = 1;
    c.cliente = 7;
    c.categoria = 3;
    c.pedido = db::Value(proximoPedido - 1);
    c.emissao = c.saida = agora;
    EXPECT_EQ(ConfereCabecalhoNotaSaida(c), std::nullopt);
    EXPECT_FALSE(ExisteNotaSaidaNaData(7, agora));

    const TNotaSaidaGravada primeira = GravaCabecalhoNotaSaida(c);
    const TNotaSaidaGravada segunda = GravaCabecalhoNotaSaida(c);
    EXPECT_EQ(primeira.numero, 200);
    EXPECT_EQ(segunda.numero, 400) << "the provisional range follows the last NF";
    EXPECT_NE(primeira.sequencial, segunda.sequencial);
    EXPECT_EQ(t.Scalar("SELECT NOTA_SAIDA || ESPECIE || SERIE || SITUACAO || CODIGO_CLIENTE || SEQUENCIAL_ROMANEIO "
                       "FROM KORVA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = " +
                       std::to_string(primeira.sequencial))
                  .Text(),
              "200NFUG71");
    EXPECT_TRUE(ExisteNotaSaidaNaData(7, agora));

    t.Insert("KORVA_FIN.HISTORICO_BLOQUEIO_CLIENTE",
             {{"ID_HISTORICO_BLOQUEIO", 1}, {"CODIGO_CLIENTE", 7}, {"DATA", agora}, {"TIPO", "B"}});
    EXPECT_EQ(ConfereCabecalhoNotaSaida(c), "Não é possível realizar esta operação com um Cliente Bloqueado!");
}

TEST_F(GeraNota, TheNumberComesFromTheProvisionalRangeOrTheElectronicSequence) {
    Item(100, 4, 10);
    t.Insert("KORVA_MAT.NOTA_SAIDA", {{"SEQUENCIAL_NOTA_SAIDA", 900},
                                      {"NOTA_SAIDA", 57},
                                      {"CODIGO_EMPRESA", 1},
                                      {"ESPECIE", "NF"},
                                      {"SITUACAO", "C"}});
    t.Insert("KORVA_MAT.NOTA_SAIDA", {{"SEQUENCIAL_NOTA_SAIDA", 901},
                                      {"NOTA_SAIDA", 1500},
                                      {"CODIGO_EMPRESA", 1},
                                      {"ESPECIE", "NFE"},
                                      {"SITUACAO", "C"}});
    t.Exec("UPDATE KORVA_VEN.PARAMETROS SET ESPECIE = 'NFE', SERIE = '1'");
    struct Caso {
        int nfe, ambiente;
        std::string numero;
    } casos[] = {{0, 1, "257NFU"}, {1, 2, "257NFU"}, {1, 1, "1501NFE1"}};
    for (auto& c : casos) {
        SCOPED_TRACE(c.numero);
        t.Exec("UPDATE KORVA_FIS.EMPRESA SET UTILIZA_NFE = " + std::to_string(c.nfe) +
               ", IDENTIFICACAO_AMBIENTE_NFE = " + std::to_string(c.ambiente));
        t.Exec("DELETE FROM KORVA_MAT.NOTA_SAIDA WHERE SITUACAO = 'G'");
        Janela([&](TF_Gera_Nota_Saida& f) {
            Desiste();
            robot.Click(*f.b_executa);
            EXPECT_EQ(f.Label8->Caption() + t.Scalar("SELECT ESPECIE || SERIE FROM KORVA_MAT.NOTA_SAIDA WHERE "
                                                     "SITUACAO = 'G'")
                                                .Text(),
                      c.numero);
            f.Hide();
        });
        ui::FreeAndNil(F_Faturamento);
    }
}

TEST_F(GeraNota, AProductOutsideTheLoadListOrMorePiecesThanItHoldsAreRefused) {
    Lotes(Item(100, 4, 10), 100, 4, 10, 0);
    Janela([&](TF_Gera_Nota_Saida& f) {
        robot.OnModal("TF_Gera_Nota_Saida_Produto", [&](ui::Form& e) {
            auto& ed = static_cast<TF_Gera_Nota_Saida_Produto&>(e);
            robot.ExpectMessage(ui::mtError, "Este produto não pertence a este pedido! ");
            robot.Type(*ed.DBEdit1, "P999");
            EXPECT_FALSE(robot.TryFocus(*ed.DBEdit2));
            robot.ExpectMessage(ui::mtConfirmation, "Dados alterados. Deseja gravar o registro?", ui::mrNo);
            robot.Click(*ed.B_Sair);
        });
        robot.Click(*f.b_executa);
        Adiciona(f, "P100", "3");
        // One piece is left of four.
        Adiciona(f, "P100", "2", "Quantidade maior que a existente no pedido!  O Saldo Atual o este produto é 1");
        Sai(f);
    });
    EXPECT_EQ(Num("SELECT SUM(QUANTIDADE) FROM KORVA_VEN.ITEM_SAIDA_PRODUTO"), 3);
    EXPECT_EQ(Num("SELECT COUNT(*) FROM KORVA_VEN.ITEM_PEDIDO_LOTE WHERE DISTRIBUIDO = 1"), 3);
    EXPECT_EQ(Num("SELECT PESO_LIQUIDO FROM KORVA_MAT.NOTA_SAIDA"), 30) << "the refused save adds no weight";
}

// An item's tax comes from the ICMS group of its product, the note's category and the
// client's region; without a group item for them the item is refused and nothing is kept.
TEST_F(GeraNota, AnItemWithoutAnIcmsGroupItemIsRefused) {
    Lotes(Item(100, 4, 10), 100, 4, 10, 0);
    t.Exec("UPDATE KORVA_VEN.ITEM_GRUPO_ICMS SET DESTINO = 3");  // another region's only
    Janela([&](TF_Gera_Nota_Saida& f) {
        Adiciona(f, "P100", "2", "Não existe Item Grupo ICMS cadastrado para o produto e categoria informada ! ");
        EXPECT_EQ(Num("SELECT COUNT(*) FROM KORVA_VEN.ITEM_SAIDA_PRODUTO"), 0);
        EXPECT_EQ(Num("SELECT COUNT(*) FROM KORVA_VEN.ITEM_PEDIDO_LOTE WHERE DISTRIBUIDO = 1"), 0);
        t.Exec("UPDATE KORVA_VEN.ITEM_GRUPO_ICMS SET DESTINO = 2");
        Adiciona(f, "P100", "2");
        Sai(f);
    });
    EXPECT_EQ(t.Scalar("SELECT CODIGO_SITUACAO_TRIBUTARIA || ':' || CODIGO_NATUREZA_OPERACAO FROM "
                       "KORVA_VEN.ITEM_SAIDA_PRODUTO")
                  .Text(),
              "000:5101");
    EXPECT_EQ(Num("SELECT PESO_LIQUIDO FROM KORVA_MAT.NOTA_SAIDA"), 20) << "the refused save adds no weight";
}

// Every piece of the product already in a note: typing it again offers none.
TEST_F(GeraNota, AProductWithNothingLeftFillsNoPieces) {
    Lotes(Item(100, 2, 10), 100, 2, 10, 0);
    Janela([&](TF_Gera_Nota_Saida& f) {
        Adiciona(f, "P100", "2");
        EXPECT_EQ(f.lblTotalPecas->Caption(), "Total Peças: 2");
        EXPECT_EQ(f.DBGrid1->RowCount(), 0) << "nothing left of the load list";
        robot.OnModal("TF_Gera_Nota_Saida_Produto", [&](ui::Form& e) {
            auto& ed = static_cast<TF_Gera_Nota_Saida_Produto&>(e);
            robot.Type(*ed.DBEdit1, "P100");
            robot.Focus(*ed.DBEdit2);
            EXPECT_EQ(ed.DBEdit2->Text(), "0");
            robot.ExpectMessage(ui::mtConfirmation, "Dados alterados. Deseja gravar o registro?", ui::mrNo);
            robot.Click(*ed.B_Sair);
        });
        robot.Click(*f.SpeedButton1);
        Sai(f);
    });
}

TEST_F(GeraNota, ClosingDropsEmptyNotesAndUndoesTheInvoicingWhenNoneIsLeft) {
    Item(100, 4, 10);
    Janela([&](TF_Gera_Nota_Saida& f) {
        Desiste();
        robot.Click(*f.b_executa);
        // No keeps the window open.
        robot.ExpectMessage(ui::mtConfirmation, "Deseja Sair?", ui::mrNo);
        robot.Click(*f.B_Sair);
        robot.OnModal("TF_Gera_Nota_Saida", [&](ui::Form& g) {
            EXPECT_TRUE(g.Visible());
            Sai(static_cast<TF_Gera_Nota_Saida&>(g));
        });
    });
    EXPECT_EQ(Num("SELECT COUNT(*) FROM KORVA_MAT.NOTA_SAIDA"), 0);
    EXPECT_EQ(t.Scalar("SELECT SITUACAO FROM KORVA_VEN.PEDIDO").Text(), "A");
}

TEST_F(GeraNota, FewerNotesThanOrdersKeepTheWindowOpen) {
    Item(100, 4, 10);
    Item(100, 4, 10);
    Janela([&](TF_Gera_Nota_Saida& f) {
        Adiciona(f, "P100", "1");
        robot.ExpectMessage(ui::mtConfirmation, "Deseja Sair?", ui::mrYes);
        robot.ExpectMessage(ui::mtError, "Quantidade de Notas inferior à Quantidade de Pedidos! ");
        robot.Click(*f.B_Sair);
        EXPECT_TRUE(f.Visible());
        // With the second order gone from the load list the window may close.
        robot.OnModal("TF_Gera_Nota_Saida", [&](ui::Form& g) {
            t.Exec("UPDATE KORVA_VEN.PEDIDO SET SEQUENCIAL_ROMANEIO = 2 WHERE SEQUENCIAL_PEDIDO = 2");
            Sai(static_cast<TF_Gera_Nota_Saida&>(g));
        });
    });
    EXPECT_EQ(Num("SELECT COUNT(*) FROM KORVA_MAT.NOTA_SAIDA"), 1);
}

TEST_F(GeraNota, DetailsShowTheLoadListsInvoicesWithTheirCountAndTotal) {
    Lotes(Item(200, 4, 2.5), 200, 4, 1, 0);
    // The list shows the notes to a user with an employee row.
    t.Insert("KORVA_RH.FUNCIONARIO", {{"CODIGO_FUNCIONARIO", 1}, {"USERNAME", UsuarioAtual()}});
    Janela([&](TF_Gera_Nota_Saida& f) {
        Adiciona(f, "P200", "3");
        robot.OnModal("TF_Nota_Faturada", [&](ui::Form& n) {
            auto& nf = static_cast<TF_Nota_Faturada&>(n);
            EXPECT_EQ(nf.Caption(), "Notas Faturadas  -  Romaneio: 1");
            EXPECT_EQ(nf.DBGrid1->RowCount(), 1);
            EXPECT_EQ(nf.lblQuantidade->Caption(), "1");
            EXPECT_EQ(nf.lblValorTotal->Caption(), "7,50");
            n.Close();
        });
        robot.Click(*f.b_Detalhe);
        EXPECT_TRUE(wb->distribuido);
        Sai(f);
    });
}

// A marchant's load list of a FRIG company distributing by weight: after the invoice
// run's invoices, "Deseja distribuir?" Yes opens the note window on that load list.
TEST_F(GeraNota, TheInvoiceRunOpensTheWindowOnItsLoadList) {
    t.Exec("UPDATE KORVA_VEN.PARAMETROS SET DISTRIBUICAO_MARCHANT = 'M' WHERE CODIGO_EMPRESA = 1");
    t.Exec("UPDATE KORVA_VEN.CATEGORIA_PEDIDO SET CONSULTA_SIT_CLIENTE_SEFAZ = 0");
    t.Insert("KORVA_FIN.TIPO_COMISSAO", {{"ID_TIPO_COMISSAO", 2}, {"COMPOSICAO", "R"}});
    // The marchant is the client itself.
    t.Insert("KORVA_FIN.REPRESENTANTE", {{"CODIGO_REPRESENTANTE", 9}, {"ID_ENTIDADE", 70}, {"ID_TIPO_COMISSAO", 2}});
    int item = Item(100, 4, 10);
    t.Exec("UPDATE KORVA_VEN.PEDIDO SET SITUACAO = 'A', CODIGO_REPRESENTANTE = 9");
    Lotes(item, 100, 4, 10, 0);
    wb = Abre();
    for (ui::CheckBox* c : {wb->cbAptosFaturar, wb->cbFaturados, wb->cbAutorizados}) robot.Click(*c);
    auto* g = wb->cxGrid1DBTableView1;
    for (int i = 0; i < g->RowCount(); ++i)
        if (g->CellText(i, wb->Romaneio) == "1") robot.ToggleCheck(*g, i, wb->cxRomaneio);
    std::string romaneio;
    robot.OnModal("TF_Gera_Nota_Saida", [&](ui::Form& f) {
        auto& n = static_cast<TF_Gera_Nota_Saida&>(f);
        romaneio = n.DBText1->Caption();
        EXPECT_EQ(n.Edit2->Text(), "7");
        Sai(n);
        robot.ExpectMessage(ui::mtInformation, "Processamento Concluído!");
    });
    robot.ExpectMessage(ui::mtInformation, "Confirma a geração do Faturamento ?", ui::mrYes);
    robot.ExpectMessage(ui::mtConfirmation, "Deseja distribuir?", ui::mrYes);
    robot.Click(*wb->b_faturar);
    EXPECT_EQ(romaneio, "1");
    EXPECT_TRUE(wb->distribuido);
    EXPECT_EQ(t.Scalar("SELECT SITUACAO FROM KORVA_VEN.PEDIDO").Text(), "F") << "the run's invoice stays";
}

}  // namespace
}  // namespace fat

// The invoice form's related documents: a purchase invoice found by CNPJ and number with
// every refusal of the save hook, the manual apportionment against the invoice's value, the
// outgoing invoices of a load list (a transshipment's carrying its master), the header's kind
// and flag locked while rows exist, and typed text that stays text.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/Dialogs.h"
#include "purchasing/invoice/DocumentosRelacionados.h"
#include "purchasing/invoice/editors/U_Nota_entrada_Detalhe_Documento_Referenciados_Novo.h"
#include "purchasing/tests/BaseCompras.h"

namespace {

using Editor = TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo;

class DocumentosRelacionados : public ::testing::Test, protected compras_teste::BaseCompras {
protected:
    TF_Nota_Entrada_Novo* l = nullptr;
    db::Query* q = nullptr;
    TF_Nota_Entrada_Detalhe_Novo* d = nullptr;

    DocumentosRelacionados() {
        // Category 1 relates documents typed by hand.
        t.Exec("UPDATE KORVA_MAT.CATEGORIA_NOTA_ENTRADA SET RELACIONAR_DOCUMENTOS = 1, PERMITIR_DIGITACAO_MANUAL = 1 "
               "WHERE NUMERO_CATEGORIA = 1");
        Nota(1, {{"VALOR_TOTAL", 1000.0}});
        Nota(2);                              // 5002 of FRIGOSUL
        Nota(3, {{"SITUACAO", "C"}});         // 5003, cancelled
        Nota(6);                              // 5006
        Nota(7);                              // 5007
        Nota(4, {{"NOTA_ENTRADA", 7000}, {"CODIGO_CLIENTE", 20}});  // 7000 of a customer...
        t.Exec("UPDATE KORVA_MAT.NOTA_ENTRADA SET CODIGO_FORNECEDOR = NULL WHERE SEQUENCIAL_NOTA_ENTRADA = 4");
        Nota(5, {{"NOTA_ENTRADA", 7000}, {"CODIGO_FORNECEDOR", 13}});  // ...and of another supplier
        Nota(8, {{"NOTA_ENTRADA", 7100}, {"CODIGO_CLIENTE", 20}});    // another of that customer
        // Load lists carried for supplier 10 (its entity drives carrier 32): 700 with its
        // transshipment 701, and 702; 703 is another carrier's with nothing of the supplier.
        t.Insert("KORVA_VEN.TRANSPORTADORA",
                 {{"SEQUENCIAL_TRANSPORTADORA", 32}, {"ID_ENTIDADE", 100}, {"RAZAO_SOCIAL", "FRIGOSUL FROTA"}});
        Romaneio(700, 32, 0, 0);
        Romaneio(701, 32, 700, 1);
        Romaneio(702, 32, 0, 0);
        Romaneio(703, 30, 0, 0);
        Saida(800, 9001, 700, "A");
        Saida(801, 9002, 701, "A");
        Saida(802, 9003, 700, "C");
        Saida(803, 9004, 702, "A");
        Saida(804, 9005, 702, "R");
        Romaneio(704, 32, 0, 0);
        Romaneio(705, 32, 0, 0);
        Saida(805, 9006, 704, "A");
        Saida(806, 9006, 705, "A");
    }
    ~DocumentosRelacionados() override { ui::FreeAndNil(F_Nota_Entrada_Novo); }

    void Romaneio(int seq, int transportadora, int mestre, int transbordo) {
        testing_db::Row r{{"SEQUENCIAL_ROMANEIO", seq}, {"SEQUENCIAL_TRANSPORTADORA", transportadora},
                          {"TRANSBORDO_CARGA", transbordo}, {"DATA", compras_teste::Dia(10, 3)}};
        if (mestre) r.push_back({"SEQUENCIAL_ROMANEIO_MESTRE", mestre});
        t.Insert("KORVA_VEN.ROMANEIO", r);
    }
    void Saida(int seq, int numero, int romaneio, const char* situacao) {
        t.Insert("KORVA_MAT.NOTA_SAIDA", {{"SEQUENCIAL_NOTA_SAIDA", seq}, {"NOTA_SAIDA", numero},
                                          {"SEQUENCIAL_ROMANEIO", romaneio}, {"SITUACAO", situacao},
                                          {"SERIE", "1"}, {"ESPECIE", "NFE"}, {"CODIGO_CLIENTE", 10},
                                          {"VALOR_TOTAL", 250.0 + seq}});
    }

    // Invoice 1 of the kind shown, its header not in edit (nothing to save first).
    void Abre(const char* tipo, int rateio = 0) {
        t.Exec(std::string("UPDATE KORVA_MAT.NOTA_ENTRADA SET TIPO_DOCUMENTOS_RELACIONADOS = '") + tipo +
               "', RATEIO_MANUAL = " + std::to_string(rateio) + " WHERE SEQUENCIAL_NOTA_ENTRADA = 1");
        l = Lista();
        q = l->Q_Nota_Entrada;
        d = l->Detalhe();
        ASSERT_TRUE(q->Locate("SEQUENCIAL_NOTA_ENTRADA", db::Value(1)));
        d->FormShow(d);
    }
    TDocumentosRelacionados& Pagina() { return *d->DocumentosRelacionados; }
    Editor& Janela() { return *Pagina().F_Nota_entrada_Detalhe_Documento_Referenciados_Novo; }
    std::int64_t Linhas(const std::string& condicao = "1 = 1") {
        return t.Scalar("SELECT COUNT(*) FROM KORVA_MAT.NOTA_ENTRADA_DOCUMENTOS WHERE SEQUENCIAL_NOTA_ENTRADA = 1 AND " +
                        condicao)
            .Integer();
    }
    // Adds a row: `passos` fill the editor, then "Grava"; a refusal's box is answered and the
    // editor left without saving.
    void Adiciona(const std::function<void(Editor&)>& passos, const std::string& recusa = {},
                  ui::TMsgDlgType tipo = ui::mtInformation) {
        robot.OnModal("TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo", [&, passos, recusa, tipo](ui::Form&) {
            Editor& e = Janela();
            passos(e);
            if (recusa.empty()) {
                robot.Click(*e.B_Grava);
                return;
            }
            robot.ExpectMessage(tipo, recusa);
            robot.Click(*e.B_Grava);
            robot.ExpectMessage(ui::mtConfirmation, "Dados alterados. Deseja gravar o registro?", ui::mrNo);
            robot.Click(*e.B_Sair);
        });
        Pagina().b_addDocumentosRelacionadosClick(nullptr);
        EXPECT_EQ(robot.PendingExpectations(), 0) << recusa;
        robot.ForgetExpectations();
    }
    // The row's document as the save hook reads it, set without the editor's lookups.
    static std::function<void(Editor&)> Documento(const char* cnpj, int numero, const char* serie = "1",
                                                  const char* especie = "NF") {
        return [=](Editor& e) {
            db::Query& m = *e.MainTable;
            m.FieldByName("CODIGO_FORNECEDOR")->SetAsString(cnpj);
            e.cgc_anterior = cnpj;  // as if typed before the number: leaving it clears nothing
            if (numero) m.FieldByName("NUMERO_DOCUMENTO")->SetAsInteger(numero);
            m.FieldByName("SERIE")->SetAsString(serie);
            m.FieldByName("ESPECIE")->SetAsString(especie);
        };
    }
};

// "NE": each refusal of a typed purchase invoice stores nothing; the one sound invoice is
// found by typing its CNPJ and number and stored once.
TEST_F(DocumentosRelacionados, APurchaseInvoiceIsRelatedOnceAndEveryRefusalStoresNothing) {
    Abre("NE");
    const char* cnpj = "11222333000181";
    struct Caso {
        std::function<void(Editor&)> passos;
        std::string recusa;
    } casos[] = {
        {[](Editor&) {}, "Operação não permitida! Uma nota de entrada deve ser informada!"},
        {Documento(cnpj, 5001), "Operação não permitida! A Nota Fiscal que está sendo editada não pode ser "
                                "relacionada a ela mesma!"},
        {Documento(cnpj, 5003), "Operação não permitida! Nota Fiscal Cancelada ou Denegada!"},
        {Documento("", 7000), "Existe mais de uma nota de entrada cadastrada com os parametros informados. \n"
                              "Por favor, localize a nota desejada pelo botão de pesquisa!"},
        {Documento(cnpj, 9999), "A nota de entrada informada não foi localizada. Por favor, verifique os dados!"},
        {Documento(cnpj, 5002, "9"), "A nota de entrada informada não foi localizada. Por favor, verifique os dados!"},
        {Documento(cnpj, 5002, "1", "NFE"),
         "A nota de entrada informada não foi localizada. Por favor, verifique os dados!"},
        {Documento("77889900000166", 5002),  // another supplier's CNPJ
         "A nota de entrada informada não foi localizada. Por favor, verifique os dados!"},
        {Documento("12045078000101", 7000, "9"),
         "A nota de entrada informada não foi localizada. Por favor, verifique os dados!"},
        {Documento("12045078000101", 7000, "1", "NFE"),
         "A nota de entrada informada não foi localizada. Por favor, verifique os dados!"},
    };
    for (const Caso& c : casos) {
        Adiciona(c.passos, c.recusa);
        EXPECT_EQ(Linhas(), 0) << c.recusa;
    }
    // Typed: the CNPJ names the counterpart, the number finds the invoice and fills its data.
    Adiciona([&](Editor& e) {
        EXPECT_FALSE(e.DBEditValorRateio->Visible());
        EXPECT_FALSE(e.ts_nota_saida->TabVisible());
        robot.Replace(*e.edt_fornecedor_cliente_ne, cnpj);
        robot.Focus(*e.edt_numero_nota_ne);
        EXPECT_EQ(e.DBTextFornClienteEntrada->Caption(), "FRIGOSUL FORNECEDORA LTDA");
        robot.Replace(*e.edt_numero_nota_ne, "5002");
        robot.Focus(*e.edt_fornecedor_cliente_ne);
        EXPECT_EQ(e.edt_especie_ne->Text(), "NF");
        EXPECT_EQ(e.nota_entrada_relacionada.AsInteger(), 2);
    });
    EXPECT_EQ(Linhas("TIPO = 'E' AND NOTA_ENTRADA_RELACIONADA = 2 AND NOTA_SAIDA_RELACIONADA IS NULL"), 1);
    ASSERT_EQ(Pagina().q_DocumentosRelacionados->RecordCount(), 1);
    EXPECT_EQ(Pagina().q_DocumentosRelacionados->FieldByName("TIPO")->AsString(), "Entrada");
    EXPECT_EQ(Pagina().q_DocumentosRelacionados->FieldByName("CLIENTE_FORNECEDOR")->AsString(),
              "FRIGOSUL FORNECEDORA LTDA");
    EXPECT_FALSE(Pagina().dbcomboTipo->Enabled());
    Adiciona(Documento(cnpj, 5002), "Documento já relacionado!");
    EXPECT_EQ(Linhas(), 1);
    // The customer's CNPJ finds the customer's invoice of that number only.
    Adiciona(Documento("12045078000101", 7000));
    EXPECT_EQ(Linhas("NOTA_ENTRADA_RELACIONADA = 4"), 1);
    EXPECT_EQ(Linhas(), 2);
    robot.ExpectMessage(ui::mtConfirmation, "Confirma exclusão do registro?", ui::mrYes);
    Pagina().b_delDocumentosRelacionadosClick(nullptr);
    EXPECT_EQ(Linhas(), 1);
    // And a supplier's CNPJ the supplier's only, though a customer has one of that number too.
    Adiciona(Documento("77889900000166", 7000));
    EXPECT_EQ(Linhas("NOTA_ENTRADA_RELACIONADA = 5"), 1);
    EXPECT_EQ(Linhas(), 2);
    robot.ExpectMessage(ui::mtConfirmation, "Confirma exclusão do registro?", ui::mrYes);
    Pagina().b_delDocumentosRelacionadosClick(nullptr);
    EXPECT_EQ(Linhas(), 1);
    // The last row deleted: the kind can be chosen again.
    robot.ExpectMessage(ui::mtConfirmation, "Confirma exclusão do registro?", ui::mrYes);
    Pagina().b_delDocumentosRelacionadosClick(nullptr);
    EXPECT_EQ(Linhas(), 0);
    EXPECT_TRUE(Pagina().dbcomboTipo->Enabled());
}

// A quote typed where a CNPJ goes is only text: nothing is found, nothing breaks.
TEST_F(DocumentosRelacionados, TypedTextStaysText) {
    Abre("NE");
    Adiciona(
        [&](Editor& e) {
            robot.Replace(*e.edt_fornecedor_cliente_ne, "' OR '1' = '1");
            robot.Focus(*e.edt_numero_nota_ne);
            EXPECT_EQ(e.DBTextFornClienteEntrada->Caption(), "");
            robot.Replace(*e.edt_numero_nota_ne, "5002");
            robot.Focus(*e.edt_fornecedor_cliente_ne);
            EXPECT_TRUE(e.nota_entrada_relacionada.IsNull());
        },
        "A nota de entrada informada não foi localizada. Por favor, verifique os dados!");
    EXPECT_EQ(Linhas(), 0);
}

// Manual apportionment of 1,000.00: 600.00 and then the 400.00 the next row starts with are
// accepted; a third row of 0 is refused as missing, one of 0.01 by the limit.
TEST_F(DocumentosRelacionados, ManualApportionmentUpToTheInvoicesValue) {
    // Another invoice's apportionment takes nothing from this one's.
    t.Insert("KORVA_MAT.NOTA_ENTRADA_DOCUMENTOS", {{"ID_NOTA_ENTRADA_DOCUMENTOS", 90}, {"SEQUENCIAL_NOTA_ENTRADA", 2},
                                                   {"TIPO", "E"}, {"NOTA_ENTRADA_RELACIONADA", 7}, {"VALOR_RATEIO", 50.0}});
    Abre("NE", 1);
    EXPECT_TRUE(Pagina().colRateio->Visible());
    const char* cnpj = "11222333000181";
    Adiciona([&](Editor& e) {
        EXPECT_TRUE(e.DBEditValorRateio->Visible());
        EXPECT_EQ(e.MainTable->FieldByName("VALOR_RATEIO")->AsFloat(), 1000.0);
        Documento(cnpj, 5002)(e);
        e.MainTable->FieldByName("VALOR_RATEIO")->SetAsFloat(600);
    });
    Adiciona([&](Editor& e) {
        EXPECT_EQ(e.MainTable->FieldByName("VALOR_RATEIO")->AsString(), "400");
        Documento(cnpj, 5006)(e);
    });
    EXPECT_DOUBLE_EQ(Numero(t.Scalar("SELECT SUM(VALOR_RATEIO) FROM KORVA_MAT.NOTA_ENTRADA_DOCUMENTOS WHERE SEQUENCIAL_NOTA_ENTRADA = 1")), 1000.0);
    Adiciona(
        [&](Editor& e) {
            EXPECT_EQ(e.MainTable->FieldByName("VALOR_RATEIO")->AsFloat(), 0.0);
            Documento(cnpj, 5007)(e);
        },
        "Atenção! Quando a opção Rateio Manual estiver selecionada para os documentos referenciados é obrigatório "
        "preencher o Valor de Rateio!",
        ui::mtError);
    robot.OnModal("TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo", [&](ui::Form&) {
        Editor& e = Janela();
        Documento(cnpj, 5007)(e);
        e.MainTable->FieldByName("VALOR_RATEIO")->SetAsFloat(0.01);
        robot.ExpectMessageContaining("ultrapassou o valor da nota Fiscal R$ ");
        robot.Click(*e.B_Grava);
        robot.ExpectMessage(ui::mtConfirmation, "Dados alterados. Deseja gravar o registro?", ui::mrNo);
        robot.Click(*e.B_Sair);
    });
    Pagina().b_addDocumentosRelacionadosClick(nullptr);
    EXPECT_EQ(robot.PendingExpectations(), 0);
    EXPECT_EQ(Linhas(), 2);
    EXPECT_FALSE(Pagina().checkRateioManual->Enabled());
    // A stored row changes only its own apportionment.
    ASSERT_TRUE(Pagina().q_DocumentosRelacionados->Locate("NUMERO_DOCUMENTO", db::Value(5002)));
    robot.OnModal("TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo", [&](ui::Form&) {
        Editor& e = Janela();
        EXPECT_FALSE(e.edt_numero_nota_ne->Enabled());
        e.MainTable->FieldByName("VALOR_RATEIO")->SetAsFloat(500);
        robot.Click(*e.B_Grava);
    });
    Pagina().B_modificaRefClick(nullptr);
    EXPECT_EQ(robot.PendingExpectations(), 0);
    EXPECT_EQ(Linhas("NOTA_ENTRADA_RELACIONADA = 2 AND VALOR_RATEIO = 500"), 1);
    EXPECT_EQ(Linhas("NOTA_ENTRADA_RELACIONADA = 6 AND VALOR_RATEIO = 400"), 1);
}

// "NS": a load list relates each of its free outgoing invoices (a transshipment's with the
// master load list); the empty row the save posted goes. Nothing left: refused. A typed
// number relates one invoice; the same again is refused.
TEST_F(DocumentosRelacionados, ALoadListRelatesItsFreeOutgoingInvoices) {
    Abre("NS");
    EXPECT_FALSE(Pagina().checkRateioManual->Visible());
    Adiciona([&](Editor& e) {
        EXPECT_FALSE(e.ts_nota_entrada->TabVisible());
        robot.Replace(*e.edt_romaneio_ns, "700");
        robot.Focus(*e.edt_numero_nota_ns);
    });
    EXPECT_EQ(Linhas(), 2);
    EXPECT_EQ(Linhas("TIPO = 'S' AND NOTA_SAIDA_RELACIONADA IN (800, 801) AND SEQUENCIAL_ROMANEIO = 700"), 2);
    Adiciona(
        [&](Editor& e) {
            robot.Replace(*e.edt_romaneio_ns, "700");
            robot.Focus(*e.edt_numero_nota_ns);
        },
        "Não existem notas disponíveis para o romaneio informado!");
    EXPECT_EQ(Linhas(), 2);
    Adiciona([&](Editor& e) {
        robot.Replace(*e.edt_romaneio_ns, "702");
        robot.Focus(*e.edt_numero_nota_ns);
        robot.Replace(*e.edt_numero_nota_ns, "9004");
        robot.Focus(*e.edt_romaneio_ns);
        EXPECT_EQ(e.nota_saida_relacionada.AsInteger(), 803);
    });
    EXPECT_EQ(Linhas("NOTA_SAIDA_RELACIONADA = 803 AND SEQUENCIAL_ROMANEIO = 702"), 1);
    Adiciona(
        [&](Editor& e) {
            robot.Replace(*e.edt_romaneio_ns, "702");
            robot.Focus(*e.edt_numero_nota_ns);
        },
        "Não existem notas disponíveis para o romaneio informado!");
    // Typed by number, a cancelled outgoing invoice is not taken by the lookup: the save refuses it.
    Adiciona(
        [&](Editor& e) {
            robot.Replace(*e.edt_numero_nota_ns, "9003");
            robot.Focus(*e.edt_romaneio_ns);
            EXPECT_TRUE(e.nota_saida_relacionada.IsNull());
        },
        "Operação não permitida! Nota Fiscal Cancelada ou Denegada!");
    Adiciona(
        [&](Editor& e) {
            robot.Replace(*e.edt_numero_nota_ns, "9001");
            robot.Focus(*e.edt_romaneio_ns);
        },
        "Documento já relacionado!");
    EXPECT_EQ(Linhas(), 3);
    EXPECT_EQ(Pagina().q_DocumentosRelacionados->RecordCount(), 3);
}

// A load list neither carried for the supplier nor holding its customers' invoices is
// refused as it is left.
TEST_F(DocumentosRelacionados, ALoadListOfAnotherCarrierIsRefused) {
    Abre("NS");
    robot.OnModal("TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo", [&](ui::Form&) {
        Editor& e = Janela();
        robot.Replace(*e.edt_romaneio_ns, "703");
        robot.ExpectMessage(ui::mtError,
                            "O Romaneio informado não foi transportado pela transportadora informada na nota \n"
                            "ou não possue nenhum nota saída para o fornecedor informado na nota! Por Favor verifique!");
        robot.TryFocus(*e.edt_numero_nota_ns);
        EXPECT_TRUE(e.MainTable->FieldByName("SEQUENCIAL_ROMANEIO")->IsNull());
        robot.ExpectMessage(ui::mtConfirmation, "Dados alterados. Deseja gravar o registro?", ui::mrNo);
        robot.Click(*e.B_Sair);
    });
    Pagina().b_addDocumentosRelacionadosClick(nullptr);
    EXPECT_EQ(robot.PendingExpectations(), 0);
    EXPECT_EQ(Linhas(), 0);
}

// A category that does not let documents be typed by hand locks the page: no command, no kind.
TEST_F(DocumentosRelacionados, ACategoryWithoutManualTypingLocksThePage) {
    t.Exec("UPDATE KORVA_MAT.CATEGORIA_NOTA_ENTRADA SET PERMITIR_DIGITACAO_MANUAL = 0 WHERE NUMERO_CATEGORIA = 1");
    Abre("NE");
    EXPECT_FALSE(Pagina().b_addDocumentosRelacionados->Enabled());
    EXPECT_FALSE(Pagina().dbcomboTipo->Enabled());
    Pagina().b_addDocumentosRelacionadosClick(nullptr);
    EXPECT_EQ(Linhas(), 0);
}

// The list shows each kind of row with its counterpart, key, freight and apportionment: each
// row once, from its own branch; an unknown CT-e and another invoice's rows are not among them.
TEST_F(DocumentosRelacionados, TheListShowsEachRelatedDocumentWithItsCounterpart) {
    const char* chave = "35240311222333000181550010000050021000000021";
    t.Exec(std::string("UPDATE KORVA_NFE.NOTA_FISCAL SET CHAVE_ACESSO = '") + chave + "' WHERE ID_NOTA_FISCAL = 500");
    t.Exec("UPDATE KORVA_MAT.NOTA_ENTRADA SET ID_NOTA_FISCAL = 500 WHERE SEQUENCIAL_NOTA_ENTRADA = 2");
    t.Exec("UPDATE KORVA_MAT.NOTA_SAIDA SET ID_NOTA_FISCAL = 500, SEQUENCIAL_PEDIDO = 77 WHERE SEQUENCIAL_NOTA_SAIDA = 800");
    t.Exec("UPDATE KORVA_MAT.NOTA_SAIDA SET SEQUENCIAL_PEDIDO = 78 WHERE SEQUENCIAL_NOTA_SAIDA = 803");
    t.Insert("KORVA_VEN.PEDIDO", {{"SEQUENCIAL_PEDIDO", 77}, {"VALOR_FRETE_PAGAR", 35.5}});
    t.Insert("KORVA_VEN.PEDIDO", {{"SEQUENCIAL_PEDIDO", 78}, {"VALOR_FRETE_PAGAR", 12.25}});
    auto linha = [&](int id, int nota, const testing_db::Row& extra) {
        testing_db::Row r{{"ID_NOTA_ENTRADA_DOCUMENTOS", id}, {"SEQUENCIAL_NOTA_ENTRADA", nota}};
        testing_db::Junta(r, extra);
        t.Insert("KORVA_MAT.NOTA_ENTRADA_DOCUMENTOS", r);
    };
    linha(1, 1, {{"TIPO", "E"}, {"NOTA_ENTRADA_RELACIONADA", 4}});                            // a customer's
    linha(2, 1, {{"TIPO", "E"}, {"NOTA_ENTRADA_RELACIONADA", 2}, {"VALOR_RATEIO", 150.0}});  // a supplier's
    linha(3, 1, {{"TIPO", "S"}, {"NOTA_SAIDA_RELACIONADA", 800}, {"SEQUENCIAL_ROMANEIO", 700}, {"VALOR_RATEIO", 99.0}});
    linha(4, 1, {{"TIPO", "I"}, {"MODELO", "NFP"}, {"NUMERO_DOCUMENTO", 123}, {"SERIE", "2"}});
    linha(5, 1, {{"TIPO", "I"}, {"MODELO", "55"}, {"NUMERO_DOCUMENTO", 124}, {"CHAVE_ACESSO", chave}});
    linha(6, 1, {{"TIPO", "C"}, {"ID_CTE", 9}, {"NOTA_ENTRADA_RELACIONADA", 6}, {"NOTA_SAIDA_RELACIONADA", 803}});
    linha(7, 1, {{"TIPO", "P"}, {"NP_NUMERO_NOTA_FISCAL_PRODUTOR", 55}, {"NOTA_ENTRADA_RELACIONADA", 6},
                 {"NOTA_SAIDA_RELACIONADA", 803}});
    linha(8, 2, {{"TIPO", "E"}, {"NOTA_ENTRADA_RELACIONADA", 6}});
    linha(9, 2, {{"TIPO", "S"}, {"NOTA_SAIDA_RELACIONADA", 803}});
    linha(10, 2, {{"TIPO", "I"}, {"MODELO", "NFP"}});
    linha(11, 1, {{"TIPO", "R"}, {"ID_NOTA_FISCAL_PRODUTOR", 5}});
    linha(12, 1, {{"TIPO", "I"}, {"NOTA_ENTRADA_RELACIONADA", 6}});
    linha(13, 1, {{"TIPO", "I"}, {"NOTA_SAIDA_RELACIONADA", 803}});
    linha(14, 1, {{"TIPO", "S"}, {"MODELO", "NFP"}});
    linha(15, 1, {{"TIPO", "C"}, {"ID_CTE", 9}});
    linha(16, 1, {{"TIPO", "P"}, {"NP_NUMERO_NOTA_FISCAL_PRODUTOR", 56}});
    linha(17, 1, {{"TIPO", "I"}, {"NOTA_ENTRADA_RELACIONADA", 4}});
    linha(18, 2, {{"TIPO", "E"}, {"NOTA_ENTRADA_RELACIONADA", 4}});
    linha(19, 1, {{"TIPO", "C"}, {"ID_CTE", 10}, {"NOTA_ENTRADA_RELACIONADA", 4}});
    linha(20, 1, {{"TIPO", "P"}, {"NP_NUMERO_NOTA_FISCAL_PRODUTOR", 57}, {"NOTA_ENTRADA_RELACIONADA", 4}});
    // Producer invoice 5 of supplier 10's entity, its cattle order received twice (the first
    // reception, 60, brought 45.25 of freight; 61, 120.50); CT-e 9 of 80.00 (10 is unknown);
    // a typed producer invoice of the breeder entity 100 on its property.
    t.Insert("KORVA_PEC.ORDEM_COMPRA_GADO", {{"ID_ORDEM_COMPRA_GADO", 40}});
    t.Insert("KORVA_PEC.NOTA_FISCAL_PRODUTOR",
             {{"ID_NOTA_FISCAL_PRODUTOR", 5}, {"ID_ORDEM_COMPRA_GADO", 40}, {"NUMERO_NOTA_FISCAL_PRODUTOR", "000457"},
              {"ID_ENTIDADE", 100}, {"SERIE", "2"}, {"ESPECIE", "NFP"}, {"DATA_EMISSAO", compras_teste::Dia(5, 3)},
              {"VALOR_TOTAL", 18450.0}});
    t.Insert("KORVA_PEC.RECEBIMENTO_GADO", {{"ID_RECEBIMENTO_GADO", 61}, {"ID_ORDEM_COMPRA_GADO", 40}, {"VALOR_FRETE", 120.5}});
    t.Insert("KORVA_PEC.RECEBIMENTO_GADO", {{"ID_RECEBIMENTO_GADO", 60}, {"ID_ORDEM_COMPRA_GADO", 40}, {"VALOR_FRETE", 45.25}});
    linha(21, 1, {{"TIPO", "R"}, {"ID_NOTA_FISCAL_PRODUTOR", 5}, {"ID_RECEBIMENTO_GADO", 61}});
    t.Insert("KORVA_FIS.CTE", {{"ID_CTE", 9}, {"SITUACAO", "A"}, {"ESPECIE", "CTe"}, {"SERIE", "1"},
                               {"NUMERO_DOCUMENTO", 321}, {"VALOR_PRESTACAO_SERVICO_TOTAL", 80.0}});
    t.Insert("KORVA_AGR.PROPRIEDADE_RURAL", {{"ID_PROPRIEDADE_RURAL", 70}, {"ID_ENTIDADE", 100}, {"NOME", "FAZENDA BOA VISTA"}});
    linha(22, 1, {{"TIPO", "P"}, {"NP_NUMERO_NOTA_FISCAL_PRODUTOR", 58}, {"NP_ESPECIE", "NFP"}, {"NP_ID_ENTIDADE", 100},
                  {"NP_ID_PROPRIEDADE_RURAL", 70}, {"VALOR_RATEIO", 300.0}});
    Abre("NE");
    std::vector<std::string> linhas;
    db::Query& l = *Pagina().q_DocumentosRelacionados;
    for (l.First(); !l.Eof(); l.Next()) {
        std::string s;
        for (const char* c : {"ID_NOTA_ENTRADA_DOCUMENTOS", "TIPO", "ESPECIE", "NUMERO_DOCUMENTO", "CLIENTE_FORNECEDOR",
                              "CODIGO_FORNECEDOR", "VALOR_TOTAL", "VALOR_FRETE", "VALOR_RATEIO", "CHAVE_ACESSO",
                              "DESCRICAO_FORNECEDOR", "DESCRICAO_NOTA", "DESC_PROPRIEDADE_RURAL"})
            s += (s.empty() ? "" : "|") + l.FieldByName(c)->AsString();
        linhas.push_back(s);
    }
    const std::string k = chave;
    const std::string frigosul = "FRIGOSUL FORNECEDORA LTDA|11222333000181|";
    EXPECT_EQ(linhas, (std::vector<std::string>{
                          "1|Entrada|NF|7000|MERCADO CENTRAL LTDA|12045078000101|100|0|0||||",
                          "2|Entrada|NF|5002|" + frigosul + "100|0|150|" + k + "|||",
                          "3|Saída|NFE|9001|MERCADO DEZ LTDA|31564002000137|1050|35,5|0|" + k + "|||",
                          "4|Inconsistência|NFP|123|||0|0|0||NFP não encontrada||",
                          "5|Inconsistência|55|124|||0|0|0|" + k + "|nfe não encontrada||",
                          "6|CT-e|CTe|321|" + frigosul + "80|0|0||||",  // the invoice's supplier
                          "7|Nota Fiscal Produtor||55|||0|0|0||||",
                          // The first reception's freight when the row names none.
                          "11|Recebimento|NFP|457|" + frigosul + "18450|45,25|0||FRIGOSUL FORNECEDORA LTDA|000457 - 05/03/2024|",
                          "12|Inconsistência|NF|5006|" + frigosul + "100|0|0||||",
                          "13|Inconsistência|NFE|9004|MERCADO DEZ LTDA|31564002000137|1053|12,25|0||||",
                          "14|Recebimento|NFP||||0|0|0||NFP não encontrada||",
                          "15|CT-e|CTe|321|" + frigosul + "80|0|0||||",
                          "16|Nota Fiscal Produtor||56|||0|0|0||||",
                          "17|Inconsistência|NF|7000|MERCADO CENTRAL LTDA|12045078000101|100|0|0||||",
                          "20|Nota Fiscal Produtor||57|||0|0|0||||",
                          "21|Recebimento|NFP|457|" + frigosul + "18450|120,5|0||FRIGOSUL FORNECEDORA LTDA|000457 - 05/03/2024|",
                          // A typed producer invoice is worth its apportionment.
                          "22|Nota Fiscal Produtor|NFP|58|" + frigosul + "300|0|300||||FAZENDA BOA VISTA",
                      }));
}


// An outgoing invoice the editor's lookup left unfound is looked for by the row's number,
// load list, series and species: each refusal stores nothing; the one match is stored.
TEST_F(DocumentosRelacionados, ATypedOutgoingInvoiceIsFoundByTheRowsData) {
    Abre("NS");
    auto documento = [](int numero, const char* romaneio, const char* serie, const char* especie) {
        return [=](Editor& e) {
            db::Query& m = *e.MainTable;
            if (*romaneio) m.FieldByName("SEQUENCIAL_ROMANEIO")->SetAsString(romaneio);
            e.rom_anterior = romaneio;  // as if typed before: leaving it clears nothing
            m.FieldByName("NUMERO_DOCUMENTO")->SetAsInteger(numero);
            m.FieldByName("SERIE")->SetAsString(serie);
            m.FieldByName("ESPECIE")->SetAsString(especie);
        };
    };
    struct Caso {
        int numero;
        const char *romaneio, *serie, *especie;
        std::string recusa;
    } casos[] = {
        {9003, "700", "1", "NFE", "Operação não permitida! Nota Fiscal Cancelada ou Denegada!"},
        {9999, "", "1", "NFE", "A nota de saída informada não foi localizada. Por favor, verifique os dados!"},
        {9006, "", "1", "NFE", "Existe mais de uma nota de saída cadastrada com os parametros informados. \n"
                               "Por favor, localize a nota desejada pelo botão de pesquisa!"},
        {9006, "701", "1", "NFE", "A nota de saída informada não foi localizada. Por favor, verifique os dados!"},
        {9006, "704", "9", "NFE", "A nota de saída informada não foi localizada. Por favor, verifique os dados!"},
        {9006, "704", "1", "NFX", "A nota de saída informada não foi localizada. Por favor, verifique os dados!"},
    };
    for (const Caso& c : casos) {
        Adiciona(documento(c.numero, c.romaneio, c.serie, c.especie), c.recusa);
        EXPECT_EQ(Linhas(), 0) << c.recusa;
    }
    Adiciona(documento(9006, "704", "1", "NFE"));
    EXPECT_EQ(Linhas("NOTA_SAIDA_RELACIONADA = 805 AND TIPO = 'S'"), 1);
    EXPECT_EQ(Linhas(), 1);
}

}  // namespace

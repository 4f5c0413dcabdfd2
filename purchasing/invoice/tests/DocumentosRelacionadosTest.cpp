// The invoice form's related documents: a purchase invoice found by CNPJ and number with
// every refusal of the save hook, the manual apportionment against the invoice's value, the
// outgoing invoices of a load list (a transshipment's carrying its master), the header's kind
// and flag locked while rows exist, and typed text that stays text.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/ui/Dialogs.h"
#include "purchasing/invoice/DocumentosRelacionados.h"
#include "purchasing/invoice/editors/U_Nota_entrada_Detalhe_Documento_Referenciados_Novo.h"
#include "purchasing/tests/BaseCompras.h"
#include "shell/dialogs/C_PesquisaGlobal2.h"

namespace {

using EditorDocumentos = TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo;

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
    EditorDocumentos& Janela() { return *Pagina().F_Nota_entrada_Detalhe_Documento_Referenciados_Novo; }
    std::int64_t Linhas(const std::string& condicao = "1 = 1") {
        return t.Scalar("SELECT COUNT(*) FROM KORVA_MAT.NOTA_ENTRADA_DOCUMENTOS WHERE SEQUENCIAL_NOTA_ENTRADA = 1 AND " +
                        condicao)
            .Integer();
    }
    // Adds a row: `passos` fill the editor, then "Grava"; a refusal's box is answered and the
    // editor left without saving.
    void Adiciona(const std::function<void(EditorDocumentos&)>& passos, const std::string& recusa = {},
                  ui::TMsgDlgType tipo = ui::mtInformation) {
        robot.OnModal("TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo", [&, passos, recusa, tipo](ui::Form&) {
            EditorDocumentos& e = Janela();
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
    // The first column of each row the search dialog that `clique` opens offers, sorted; the
    // dialog is then cancelled.
    std::vector<std::string> Oferecidos(const std::function<void()>& clique) {
        std::vector<std::string> oferecidos;
        robot.OnModal("TF_PesquisaGlobal2", [&](ui::Form& f) {
            auto& q = *static_cast<TF_PesquisaGlobal2&>(f).Query;
            for (q.First(); !q.Eof(); q.Next()) oferecidos.push_back(q.Fields(0)->AsString());
            std::sort(oferecidos.begin(), oferecidos.end());
            robot.Click(robot.Get(f, "B_Cancela"));
        });
        clique();
        return oferecidos;
    }
    // Leaves the editor without saving the row it was filling.
    void SaiSemGravar(EditorDocumentos& e) {
        robot.Click(*e.B_Sair);
        robot.ExpectMessage(ui::mtConfirmation, "Dados alterados. Deseja gravar o registro?", ui::mrNo);
    }
    // An authorized or cancelled CT-e of 80,00 in which `entidade` plays `papel`, taken in by
    // invoice `nota` when one is given.
    void CTe(int id, const char* papel, int entidade, const char* situacao, int nota = 0) {
        testing_db::Row r{{"ID_CTE", id}, {"SITUACAO", situacao}, {"ESPECIE", "CTe"}, {"SERIE", "1"},
                          {"NUMERO_DOCUMENTO", 300 + id}, {"DATA_EMISSAO", compras_teste::Dia(8, 3)},
                          {"VALOR_PRESTACAO_SERVICO_TOTAL", 80.0}, {papel, entidade}};
        if (nota) r.push_back({"SEQUENCIAL_NOTA_ENTRADA", nota});
        t.Insert("KORVA_FIS.CTE", r);
    }
    // The row of invoice `nota` relating CT-e `cte`.
    void CTeRelacionado(int id, int nota, int cte) {
        t.Insert("KORVA_MAT.NOTA_ENTRADA_DOCUMENTOS",
                 {{"ID_NOTA_ENTRADA_DOCUMENTOS", id}, {"SEQUENCIAL_NOTA_ENTRADA", nota}, {"TIPO", "C"}, {"ID_CTE", cte}});
    }
    // The row's document as the save hook reads it, set without the editor's lookups.
    static std::function<void(EditorDocumentos&)> Documento(const char* cnpj, int numero, const char* serie = "1",
                                                  const char* especie = "NF") {
        return [=](EditorDocumentos& e) {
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
        std::function<void(EditorDocumentos&)> passos;
        std::string recusa;
    } casos[] = {
        {[](EditorDocumentos&) {}, "Operação não permitida! Uma nota de entrada deve ser informada!"},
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
    Adiciona([&](EditorDocumentos& e) {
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
        [&](EditorDocumentos& e) {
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
    Adiciona([&](EditorDocumentos& e) {
        EXPECT_TRUE(e.DBEditValorRateio->Visible());
        EXPECT_EQ(e.MainTable->FieldByName("VALOR_RATEIO")->AsFloat(), 1000.0);
        Documento(cnpj, 5002)(e);
        e.MainTable->FieldByName("VALOR_RATEIO")->SetAsFloat(600);
    });
    Adiciona([&](EditorDocumentos& e) {
        EXPECT_EQ(e.MainTable->FieldByName("VALOR_RATEIO")->AsString(), "400");
        Documento(cnpj, 5006)(e);
    });
    EXPECT_DOUBLE_EQ(Numero(t.Scalar("SELECT SUM(VALOR_RATEIO) FROM KORVA_MAT.NOTA_ENTRADA_DOCUMENTOS WHERE SEQUENCIAL_NOTA_ENTRADA = 1")), 1000.0);
    Adiciona(
        [&](EditorDocumentos& e) {
            EXPECT_EQ(e.MainTable->FieldByName("VALOR_RATEIO")->AsFloat(), 0.0);
            Documento(cnpj, 5007)(e);
        },
        "Atenção! Quando a opção Rateio Manual estiver selecionada para os documentos referenciados é obrigatório "
        "preencher o Valor de Rateio!",
        ui::mtError);
    robot.OnModal("TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo", [&](ui::Form&) {
        EditorDocumentos& e = Janela();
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
        EditorDocumentos& e = Janela();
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
    Adiciona([&](EditorDocumentos& e) {
        EXPECT_FALSE(e.ts_nota_entrada->TabVisible());
        robot.Replace(*e.edt_romaneio_ns, "700");
        robot.Focus(*e.edt_numero_nota_ns);
    });
    EXPECT_EQ(Linhas(), 2);
    EXPECT_EQ(Linhas("TIPO = 'S' AND NOTA_SAIDA_RELACIONADA IN (800, 801) AND SEQUENCIAL_ROMANEIO = 700"), 2);
    Adiciona(
        [&](EditorDocumentos& e) {
            robot.Replace(*e.edt_romaneio_ns, "700");
            robot.Focus(*e.edt_numero_nota_ns);
        },
        "Não existem notas disponíveis para o romaneio informado!");
    EXPECT_EQ(Linhas(), 2);
    Adiciona([&](EditorDocumentos& e) {
        robot.Replace(*e.edt_romaneio_ns, "702");
        robot.Focus(*e.edt_numero_nota_ns);
        robot.Replace(*e.edt_numero_nota_ns, "9004");
        robot.Focus(*e.edt_romaneio_ns);
        EXPECT_EQ(e.nota_saida_relacionada.AsInteger(), 803);
    });
    EXPECT_EQ(Linhas("NOTA_SAIDA_RELACIONADA = 803 AND SEQUENCIAL_ROMANEIO = 702"), 1);
    Adiciona(
        [&](EditorDocumentos& e) {
            robot.Replace(*e.edt_romaneio_ns, "702");
            robot.Focus(*e.edt_numero_nota_ns);
        },
        "Não existem notas disponíveis para o romaneio informado!");
    // Typed by number, a cancelled outgoing invoice is not taken by the lookup: the save refuses it.
    Adiciona(
        [&](EditorDocumentos& e) {
            robot.Replace(*e.edt_numero_nota_ns, "9003");
            robot.Focus(*e.edt_romaneio_ns);
            EXPECT_TRUE(e.nota_saida_relacionada.IsNull());
        },
        "Operação não permitida! Nota Fiscal Cancelada ou Denegada!");
    Adiciona(
        [&](EditorDocumentos& e) {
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
        EditorDocumentos& e = Janela();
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
    // Another cattle order's reception, of a lower key: never the first of order 40. An
    // import's inconsistency on the producer invoice says so.
    t.Insert("KORVA_PEC.RECEBIMENTO_GADO", {{"ID_RECEBIMENTO_GADO", 59}, {"ID_ORDEM_COMPRA_GADO", 41}, {"VALOR_FRETE", 999.0}});
    linha(23, 1, {{"TIPO", "I"}, {"ID_NOTA_FISCAL_PRODUTOR", 5}});
    // The producer invoice named on rows of other kinds and of another invoice: each shows in
    // its own branch only. A typed producer invoice may be an inconsistency too.
    linha(24, 2, {{"TIPO", "R"}, {"ID_NOTA_FISCAL_PRODUTOR", 5}});
    linha(25, 1, {{"TIPO", "C"}, {"ID_CTE", 9}, {"ID_NOTA_FISCAL_PRODUTOR", 5}});
    linha(26, 1, {{"TIPO", "P"}, {"NP_NUMERO_NOTA_FISCAL_PRODUTOR", 59}, {"ID_NOTA_FISCAL_PRODUTOR", 5}});
    linha(27, 1, {{"TIPO", "I"}, {"NP_NUMERO_NOTA_FISCAL_PRODUTOR", 60}});
    // A typed producer invoice of another invoice; producer-invoice and CT-e columns left on
    // rows of another kind show in no branch of theirs.
    linha(28, 2, {{"TIPO", "P"}, {"NP_NUMERO_NOTA_FISCAL_PRODUTOR", 61}});
    linha(29, 1, {{"TIPO", "E"}, {"NP_NUMERO_NOTA_FISCAL_PRODUTOR", 62}});
    linha(30, 1, {{"TIPO", "E"}, {"NOTA_ENTRADA_RELACIONADA", 2}, {"ID_CTE", 9}});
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
                          "23|Inconsistência|NFP|457|" + frigosul + "18450|45,25|0||FRIGOSUL FORNECEDORA LTDA|000457 - 05/03/2024|",
                          "25|CT-e|CTe|321|" + frigosul + "80|0|0||||",
                          "26|Nota Fiscal Produtor||59|||0|0|0||||",
                          "27|Inconsistência||60|||0|0|0||||",
                          "30|Entrada|NF|5002|" + frigosul + "100|0|0|" + k + "|||",
                      }));
}


// An outgoing invoice the editor's lookup left unfound is looked for by the row's number,
// load list, series and species: each refusal stores nothing; the one match is stored.
TEST_F(DocumentosRelacionados, ATypedOutgoingInvoiceIsFoundByTheRowsData) {
    Abre("NS");
    auto documento = [](int numero, const char* romaneio, const char* serie, const char* especie) {
        return [=](EditorDocumentos& e) {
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

namespace {

// An NF-e access key of its parts, the check digit worked out here by modulo 11 (weights 2 to
// 9 from the right; a rest below 2 gives 0).
std::string Chave(const std::string& uf, const std::string& aamm, const std::string& cnpj, int serie, int numero) {
    char meio[32];
    std::snprintf(meio, sizeof meio, "55%03d%09d1%08d", serie, numero, 12345678);
    const std::string base = uf + aamm + cnpj + meio;
    int soma = 0, peso = 2;
    for (auto i = base.size(); i-- > 0;) {
        soma += (base[i] - '0') * peso;
        peso = peso == 9 ? 2 : peso + 1;
    }
    const int resto = soma % 11;
    return base + std::to_string(resto < 2 ? 0 : 11 - resto);
}

}  // namespace

class DocumentosProdutor : public DocumentosRelacionados {
protected:
    DocumentosProdutor() {
        // Breeder 500 (entity 200) with a CNPJ of his own, his farm 70 in Campo Grande (MS,
        // state 50); farm 71 belongs to another entity; entity 201 is a breeder without a farm.
        t.Insert("KORVA_VEN.ENTIDADE", {{"ID_ENTIDADE", 200}, {"CODIGO_ENTIDADE", 500}, {"NOME", "JOSE DA SILVA"},
                                        {"CPF_CNPJ", "123.456.789-09"}, {"ATIVA", 1}});
        t.Insert("KORVA_VEN.ENTIDADE", {{"ID_ENTIDADE", 201}, {"CODIGO_ENTIDADE", 501}, {"NOME", "ANTONIO SEM TERRA"},
                                        {"CPF_CNPJ", "529.982.247-25"}, {"ATIVA", 1}});
        for (int e : {200, 201})
            t.Insert("KORVA_VEN.RELACIONAMENTO_ENTIDADE", {{"ID_ENTIDADE", e}, {"ID_TIPO_RELACIONAMENTO", 5}});
        t.Insert("KORVA_PEC.PECUARISTA", {{"ID_PECUARISTA", 1}, {"ID_ENTIDADE", 200}, {"POSSUI_CNPJ", 1},
                                          {"CPF_CNPJ", "123.456.789-09"}, {"CNPJ", "12.345.678/0001-95"}});
        t.Insert("KORVA_FIN.CEP", {{"CEP", "79002-000"}, {"CODIGO_CIDADE", 1}});
        t.Insert("KORVA_AGR.PROPRIEDADE_RURAL",
                 {{"ID_PROPRIEDADE_RURAL", 70}, {"ID_ENTIDADE", 200}, {"NOME", "FAZENDA BOA VISTA"}, {"CEP", "79002-000"}});
        t.Insert("KORVA_AGR.PROPRIEDADE_RURAL", {{"ID_PROPRIEDADE_RURAL", 71}, {"ID_ENTIDADE", 100}, {"NOME", "SITIO ALHEIO"}});
    }
    // The typed producer invoice of breeder 500 on farm 70, number 123 series 1 of 11/03/2024,
    // with `mudancas` on top (a null value clears the field).
    static std::function<void(EditorDocumentos&)> Produtor(const testing_db::Row& mudancas = {}) {
        return [=](EditorDocumentos& e) {
            db::Query& m = *e.MainTable;
            testing_db::Row r{{"CODIGO_ENTIDADE", 500}, {"NP_ID_ENTIDADE", 200}, {"NP_ID_PROPRIEDADE_RURAL", 70},
                              {"NUMERO_DOCUMENTO", 123}, {"SERIE", "1"}, {"DATA_EMISSAO", compras_teste::Dia(11, 3)}};
            testing_db::Junta(r, mudancas);
            for (const auto& [campo, valor] : r) {
                if (valor.IsNull()) m.FieldByName(campo)->Clear();
                else m.FieldByName(campo)->SetValue(valor);
            }
        };
    }
};

// "NP": a new row opens as a producer's own invoice of today; every missing datum and every
// fault of an NF-e's key is refused with nothing stored; the sound ones keep their own columns.
TEST_F(DocumentosProdutor, ATypedProducerInvoiceIsCheckedAgainstTheBreedersFarm) {
    Abre("NP");
    Adiciona([&](EditorDocumentos& e) {
        EXPECT_TRUE(e.TabNP->TabVisible());
        EXPECT_FALSE(e.ts_nota_entrada->TabVisible());
        EXPECT_EQ(e.pc_Notas->ActivePage(), e.TabNP);
        EXPECT_EQ(e.MainTable->FieldByName("DATA_EMISSAO")->AsDateTime(), compras_teste::Dia(13, 3));
        EXPECT_EQ(e.MainTable->FieldByName("NP_MODELO_DOCUMENTO_FISCAL")->AsInteger(), 4);
        EXPECT_EQ(e.MainTable->FieldByName("ESPECIE")->AsString(), "NFP");
        EXPECT_FALSE(e.DBEdit10ChaveAcesso->Enabled());
        // Model 5 opens the key for an NF-e; model 7 closes and clears it again.
        e.DBLookupComboBox1->UserSelect(2);
        EXPECT_TRUE(e.DBEdit10ChaveAcesso->Enabled());
        EXPECT_EQ(e.MainTable->FieldByName("ESPECIE")->AsString(), "NFe");
        e.MainTable->FieldByName("CHAVE_ACESSO")->SetAsString("1");
        e.DBLookupComboBox1->UserSelect(4);
        EXPECT_FALSE(e.DBEdit10ChaveAcesso->Enabled());
        EXPECT_EQ(e.MainTable->FieldByName("ESPECIE")->AsString(), "GTA");
        EXPECT_TRUE(e.MainTable->FieldByName("CHAVE_ACESSO")->IsNull());
        e.DBLookupComboBox1->UserSelect(1);
        Produtor()(e);
    });
    EXPECT_EQ(Linhas("TIPO = 'P' AND NP_ESPECIE = 'NFP' AND NP_MODELO_DOCUMENTO_FISCAL = 4 AND NP_SERIE = '1' AND "
                     "NP_NUMERO_NOTA_FISCAL_PRODUTOR = 123 AND NP_ID_PROPRIEDADE_RURAL = 70 AND NP_ID_ENTIDADE = 200 "
                     "AND NP_CHAVE_ACESSO IS NULL AND NOTA_ENTRADA_RELACIONADA IS NULL"),
              1);
    ASSERT_EQ(Pagina().q_DocumentosRelacionados->RecordCount(), 1);
    EXPECT_EQ(Pagina().q_DocumentosRelacionados->FieldByName("CLIENTE_FORNECEDOR")->AsString(), "JOSE DA SILVA");
    EXPECT_EQ(Pagina().q_DocumentosRelacionados->FieldByName("DESC_PROPRIEDADE_RURAL")->AsString(), "FAZENDA BOA VISTA");

    const std::string cnpj = "12345678000195";  // the breeder's own, the farm having none
    const std::string boa = Chave("50", "2403", cnpj, 1, 124);
    std::string digitoErrado = boa;
    digitoErrado.back() = digitoErrado.back() == '9' ? '0' : static_cast<char>(digitoErrado.back() + 1);
    const testing_db::Row nfe{{"NP_MODELO_DOCUMENTO_FISCAL", 5}, {"ESPECIE", "NFe"}, {"NUMERO_DOCUMENTO", 124}};
    auto comChave = [&](const std::string& chave, testing_db::Row extra = {}) {
        testing_db::Row r = nfe;
        r.push_back({"CHAVE_ACESSO", chave});
        testing_db::Junta(r, extra);
        return r;
    };
    struct Caso {
        testing_db::Row mudancas;
        std::string recusa;
        ui::TMsgDlgType tipo = ui::mtInformation;
    } casos[] = {
        {{{"NP_ID_PROPRIEDADE_RURAL", 71}}, "Propriedade Rural inválida para o Pecuarista informado ! "},
        {{{"CODIGO_ENTIDADE", 501}}, "Propriedade Rural inválida para o Pecuarista informado ! "},
        {{{"NP_MODELO_DOCUMENTO_FISCAL", db::Value()}}, "O modelo do documento fiscal deve ser informado ! "},
        {{{"ESPECIE", ""}}, "A Espécie deve ser informada ! "},
        {{{"NUMERO_DOCUMENTO", db::Value()}}, "O número do documento fiscal deve ser informado ! "},
        {{{"SERIE", " "}}, "A Série deve ser informada ! "},
        {{{"DATA_EMISSAO", db::Value()}}, "A Data de Emissão deve ser informada ! "},
        {nfe, "A chave de acesso deve ser informada quando espécie for NFe! "},
        {comChave(Chave("50", "2403", "11222333000181", 1, 124)),
         "O CNPJ 11222333000181 informado na chave de acesso diverge do CNPJ cadastrado na Propriedade rural ou "
         "Entidade 12345678000195 !",
         ui::mtError},
        {comChave(digitoErrado), "Chave de Acesso Inválida!\r\n", ui::mtError},
        {comChave(boa, {{"NUMERO_DOCUMENTO", 125}}),
         "Divergencia entre Chave de Acesso e Informação Digitada na Nota: \r\n   Número inválido\r\nPor Favor "
         "Corrija a Informação e Tente Novamente!",
         ui::mtError},
        {comChave(boa, {{"DATA_EMISSAO", compras_teste::Dia(11, 4)}}),
         "Divergencia entre Chave de Acesso e Informação Digitada na Nota: \r\n   Mês Inválido\r\nPor Favor "
         "Corrija a Informação e Tente Novamente!",
         ui::mtError},
    };
    for (const Caso& c : casos) {
        Adiciona(Produtor(c.mudancas), c.recusa, c.tipo);
        EXPECT_EQ(Linhas(), 1) << c.recusa;
    }
    Adiciona(Produtor(comChave(boa)));
    EXPECT_EQ(Linhas("NP_ESPECIE = 'NFe' AND NP_MODELO_DOCUMENTO_FISCAL = 5 AND NP_CHAVE_ACESSO = '" + boa + "'"), 1);
    EXPECT_EQ(Linhas(), 2);
}

// An NF-e key's month is checked against the issue date the row stores, not against what a
// control of the editor happens to show: the key and the row say April, the date edit is left
// showing March.
TEST_F(DocumentosProdutor, TheKeysMonthIsCheckedAgainstTheStoredIssueDate) {
    Abre("NP");
    const std::string abril = Chave("50", "2404", "12345678000195", 1, 126);
    Adiciona([&](EditorDocumentos& e) {
        Produtor({{"NP_MODELO_DOCUMENTO_FISCAL", 5}, {"ESPECIE", "NFe"}, {"NUMERO_DOCUMENTO", 126},
                  {"DATA_EMISSAO", compras_teste::Dia(11, 4)}, {"CHAVE_ACESSO", abril}})(e);
        e.edtDataEmissaoNP->SetDate(compras_teste::Dia(13, 3));
        ASSERT_EQ(e.MainTable->FieldByName("DATA_EMISSAO")->AsDateTime(), compras_teste::Dia(11, 4));
    });
    EXPECT_EQ(Linhas("NP_CHAVE_ACESSO = '" + abril + "' AND NP_NUMERO_NOTA_FISCAL_PRODUTOR = 126"), 1);
}

// Whose document an NF-e key's issuer must carry: only an entity related as a breeder owns a
// farm here; a breeder without a CNPJ issues under his CPF (not the CNPJ on file), one with no
// document of his own under his entity's, each breeder's own and no other's.
TEST_F(DocumentosProdutor, TheKeysIssuerIsTheBreedersOwnDocument) {
    struct Pessoa {
        int entidade, codigo;
        const char* nome;
        const char* documento;
        int relacionamento;
    } const pessoas[] = {{202, 502, "PEDRO SEM VINCULO", "390.533.447-05", 3},
                         {203, 503, "MARIA DO CPF", "390.533.447-05", 5},
                         {204, 504, "JOAO DA ENTIDADE", "987.654.321-00", 5}};
    for (const Pessoa& p : pessoas) {
        t.Insert("KORVA_VEN.ENTIDADE", {{"ID_ENTIDADE", p.entidade}, {"CODIGO_ENTIDADE", p.codigo}, {"NOME", p.nome},
                                        {"CPF_CNPJ", p.documento}, {"ATIVA", 1}});
        t.Insert("KORVA_VEN.RELACIONAMENTO_ENTIDADE",
                 {{"ID_ENTIDADE", p.entidade}, {"ID_TIPO_RELACIONAMENTO", p.relacionamento}});
        t.Insert("KORVA_AGR.PROPRIEDADE_RURAL", {{"ID_PROPRIEDADE_RURAL", p.entidade - 130}, {"ID_ENTIDADE", p.entidade},
                                                 {"NOME", std::string("FAZENDA DE ") + p.nome}, {"CEP", "79002-000"}});
    }
    t.Insert("KORVA_PEC.PECUARISTA", {{"ID_PECUARISTA", 3}, {"ID_ENTIDADE", 203}, {"POSSUI_CNPJ", 0},
                                      {"CPF_CNPJ", "111.444.777-35"}, {"CNPJ", "11.222.333/0001-81"}});
    t.Insert("KORVA_PEC.PECUARISTA", {{"ID_PECUARISTA", 4}, {"ID_ENTIDADE", 204}, {"POSSUI_CNPJ", 0}});
    Abre("NP");
    auto nfe = [&](int codigo, int entidade, const std::string& emitente, int numero) {
        return Produtor({{"CODIGO_ENTIDADE", codigo}, {"NP_ID_ENTIDADE", entidade},
                         {"NP_ID_PROPRIEDADE_RURAL", entidade - 130}, {"NP_MODELO_DOCUMENTO_FISCAL", 5},
                         {"ESPECIE", "NFe"}, {"NUMERO_DOCUMENTO", numero},
                         {"CHAVE_ACESSO", Chave("50", "2403", emitente, 1, numero)}});
    };
    Adiciona(nfe(502, 202, "00039053344705", 130), "Propriedade Rural inválida para o Pecuarista informado ! ");
    Adiciona(nfe(503, 203, "11222333000181", 131),
             "O CNPJ 11222333000181 informado na chave de acesso diverge do CNPJ cadastrado na Propriedade rural ou "
             "Entidade 11144477735 !",
             ui::mtError);
    EXPECT_EQ(Linhas(), 0);
    Adiciona(nfe(503, 203, "00011144477735", 132));
    Adiciona(nfe(504, 204, "00098765432100", 133));
    // The first breeder's own CNPJ still his alone.
    Adiciona(nfe(500, 200, "12345678000195", 134));
    EXPECT_EQ(Linhas("NP_NUMERO_NOTA_FISCAL_PRODUTOR IN (132, 133, 134)"), 3);
}

// The breeder's edit: a code that is no breeder, then a breeder without a farm, each says so;
// a breeder brings his name and first farm; a farm of another entity has no description.
TEST_F(DocumentosProdutor, TheBreedersEditBringsHisFirstFarm) {
    Abre("NP");
    robot.OnModal("TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo", [&](ui::Form&) {
        EditorDocumentos& e = Janela();
        db::Query& m = *e.MainTable;
        robot.ExpectMessage(ui::mtInformation, "O Código selecionado não é um pecuarista válido! ");
        robot.ExpectMessage(ui::mtInformation, "Não existe Propriedade Rural cadastrada para o Pecuarista! ");
        // Each refusal keeps the focus in the edit: its exit is run as leaving it would.
        robot.Focus(*e.DBEdit2);
        m.FieldByName("CODIGO_ENTIDADE")->SetAsInteger(10);  // an entity, but no breeder
        e.DBEdit2Exit(e.DBEdit2);
        EXPECT_EQ(robot.PendingExpectations(), 0);
        EXPECT_TRUE(e.DBEdit2->Focused());
        robot.ExpectMessage(ui::mtInformation, "Não existe Propriedade Rural cadastrada para o Pecuarista! ");
        m.FieldByName("CODIGO_ENTIDADE")->SetAsInteger(501);
        e.DBEdit2Exit(e.DBEdit2);
        EXPECT_EQ(robot.PendingExpectations(), 0);
        EXPECT_TRUE(m.FieldByName("NP_ID_PROPRIEDADE_RURAL")->IsNull());
        robot.Replace(*e.DBEdit2, "500");
        robot.Focus(*e.DBEdit1);
        EXPECT_EQ(e.DBText1->Caption(), "JOSE DA SILVA");
        EXPECT_EQ(m.FieldByName("NP_ID_ENTIDADE")->AsInteger(), 200);
        EXPECT_EQ(m.FieldByName("NP_ID_PROPRIEDADE_RURAL")->AsInteger(), 70);
        EXPECT_EQ(e.DBText2->Caption(), "FAZENDA BOA VISTA");
        robot.Replace(*e.DBEdit3, "71");
        robot.Focus(*e.DBEdit1);
        EXPECT_EQ(e.DBText2->Caption(), "");
        robot.Click(*e.B_Sair);
        robot.ExpectMessage(ui::mtConfirmation, "Dados alterados. Deseja gravar o registro?", ui::mrNo);
    });
    Pagina().b_addDocumentosRelacionadosClick(nullptr);
    robot.ForgetExpectations();
    EXPECT_EQ(Linhas(), 0);
}

// "RG": supplier 0 is every supplier; the producer invoice brings its series and its first
// reception with that reception's freight; one without a reception is worth 0. The row is
// stored as the producer invoice's, with no purchase or outgoing invoice.
TEST_F(DocumentosRelacionados, AProducerInvoiceBringsItsCattleReception) {
    t.Insert("KORVA_PEC.ORDEM_COMPRA_GADO", {{"ID_ORDEM_COMPRA_GADO", 40}});
    t.Insert("KORVA_PEC.ORDEM_COMPRA_GADO", {{"ID_ORDEM_COMPRA_GADO", 41}});
    t.Insert("KORVA_PEC.NOTA_FISCAL_PRODUTOR",
             {{"ID_NOTA_FISCAL_PRODUTOR", 5}, {"ID_ORDEM_COMPRA_GADO", 40}, {"NUMERO_NOTA_FISCAL_PRODUTOR", "000457"},
              {"ID_ENTIDADE", 100}, {"SERIE", "2"}, {"DATA_EMISSAO", compras_teste::Dia(5, 3)}});
    t.Insert("KORVA_PEC.NOTA_FISCAL_PRODUTOR",
             {{"ID_NOTA_FISCAL_PRODUTOR", 6}, {"ID_ORDEM_COMPRA_GADO", 41}, {"NUMERO_NOTA_FISCAL_PRODUTOR", "000458"},
              {"SERIE", "3"}, {"DATA_EMISSAO", compras_teste::Dia(6, 3)}});
    t.Insert("KORVA_PEC.RECEBIMENTO_GADO", {{"ID_RECEBIMENTO_GADO", 61}, {"ID_ORDEM_COMPRA_GADO", 40}, {"VALOR_FRETE", 120.5}});
    t.Insert("KORVA_PEC.RECEBIMENTO_GADO", {{"ID_RECEBIMENTO_GADO", 60}, {"ID_ORDEM_COMPRA_GADO", 40}, {"VALOR_FRETE", 45.25}});
    Abre("RG");
    Adiciona([&](EditorDocumentos& e) {
        db::Query& m = *e.MainTable;
        EXPECT_TRUE(e.TabNFP->TabVisible());
        EXPECT_FALSE(e.TabNP->TabVisible());
        robot.Replace(*e.edtforn, "0");
        robot.Focus(*e.EDTnfp);
        EXPECT_EQ(e.DBTextFornecedor->Caption(), "<Todos>");
        robot.Replace(*e.EDTnfp, "6");
        robot.Focus(*e.edtRecebimento);
        EXPECT_EQ(m.FieldByName("VALOR_TOTAL")->AsCurrency(), core::Currency());
        EXPECT_TRUE(m.FieldByName("ID_RECEBIMENTO_GADO")->IsNull());
        EXPECT_EQ(m.FieldByName("SERIE")->AsString(), "3");
        m.FieldByName("ID_RECEBIMENTO_GADO")->Clear();
        robot.Replace(*e.edtforn, "10");
        robot.Focus(*e.EDTnfp);
        EXPECT_EQ(e.DBTextFornecedor->Caption(), "FRIGOSUL FORNECEDORA LTDA");
        robot.Replace(*e.EDTnfp, "5");
        robot.Focus(*e.edtRecebimento);
        EXPECT_EQ(e.DBTextNotaFP->Caption(), "000457 - 05/03/2024");
        EXPECT_EQ(m.FieldByName("SERIE")->AsString(), "2");
        EXPECT_EQ(m.FieldByName("ID_RECEBIMENTO_GADO")->AsInteger(), 60);
        EXPECT_EQ(m.FieldByName("VALOR_TOTAL")->DataType(), db::FieldType::Float);
        EXPECT_EQ(m.FieldByName("VALOR_TOTAL")->AsCurrency(), core::Currency::FromRaw(4525 * 100));
        EXPECT_EQ(m.FieldByName("VALOR_FRETE")->AsCurrency(), core::Currency::FromRaw(4525 * 100));
        EXPECT_FALSE(e.b_recebimento->Enabled());
        // The other reception typed: its own freight.
        robot.Replace(*e.edtRecebimento, "61");
        robot.Focus(*e.EDTnfp);
        EXPECT_EQ(m.FieldByName("VALOR_FRETE")->AsCurrency(), core::Currency::FromRaw(12050 * 100));
    });
    EXPECT_EQ(Linhas("TIPO = 'R' AND ID_NOTA_FISCAL_PRODUTOR = 5 AND ID_RECEBIMENTO_GADO = 61 AND "
                     "NOTA_ENTRADA_RELACIONADA IS NULL AND NOTA_SAIDA_RELACIONADA IS NULL AND NP_ESPECIE IS NULL"),
              1);
    ASSERT_EQ(Pagina().q_DocumentosRelacionados->RecordCount(), 1);
    EXPECT_EQ(Pagina().q_DocumentosRelacionados->FieldByName("VALOR_FRETE")->AsCurrency(),
              core::Currency::FromRaw(12050 * 100));
}

// The producer-invoice search offers invoices with a cattle reception of their own order: the
// supplier's (its entity's), or every one for supplier 0, of the reception typed when there is
// one; the reception search, the receptions of the invoice's order, or of any producer invoice.
TEST_F(DocumentosRelacionados, TheProducerInvoiceSearchesOfferInvoicesWithTheirOwnReception) {
    for (int o : {40, 41, 42, 43}) t.Insert("KORVA_PEC.ORDEM_COMPRA_GADO", {{"ID_ORDEM_COMPRA_GADO", o}});
    auto nota = [&](int id, int ordem, int entidade) {
        t.Insert("KORVA_PEC.NOTA_FISCAL_PRODUTOR", {{"ID_NOTA_FISCAL_PRODUTOR", id}, {"ID_ORDEM_COMPRA_GADO", ordem},
                                                    {"NUMERO_NOTA_FISCAL_PRODUTOR", "00045" + std::to_string(id)},
                                                    {"ID_ENTIDADE", entidade}, {"DATA_EMISSAO", compras_teste::Dia(id, 3)}});
    };
    nota(5, 40, 100);  // supplier 10's, received
    nota(6, 41, 100);  // supplier 10's, its order never received
    nota(7, 42, 103);  // supplier 13's, received
    t.Insert("KORVA_PEC.RECEBIMENTO_GADO", {{"ID_RECEBIMENTO_GADO", 60}, {"ID_ORDEM_COMPRA_GADO", 40}});
    t.Insert("KORVA_PEC.RECEBIMENTO_GADO", {{"ID_RECEBIMENTO_GADO", 62}, {"ID_ORDEM_COMPRA_GADO", 42}});
    t.Insert("KORVA_PEC.RECEBIMENTO_GADO", {{"ID_RECEBIMENTO_GADO", 63}, {"ID_ORDEM_COMPRA_GADO", 43}});  // no invoice
    Abre("RG");
    auto pesquisa = [&](const std::function<void()>& clique) { return Oferecidos(clique); };
    using L = std::vector<std::string>;
    robot.OnModal("TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo", [&](ui::Form&) {
        EditorDocumentos& e = Janela();
        db::Query& m = *e.MainTable;
        struct Caso {
            const char* fornecedor;
            int recebimento;
            L esperados;
        } const casos[] = {{"10", 0, {"5"}}, {"0", 0, {"5", "7"}}, {"10", 60, {"5"}}, {"10", 62, {}}, {"0", 62, {"7"}},
                           {"13", 0, {"7"}}};
        for (const Caso& c : casos) {
            m.FieldByName("CODIGO_FORNECEDOR")->SetAsString(c.fornecedor);
            if (c.recebimento) m.FieldByName("ID_RECEBIMENTO_GADO")->SetAsInteger(c.recebimento);
            else m.FieldByName("ID_RECEBIMENTO_GADO")->Clear();
            EXPECT_EQ(pesquisa([&] { e.BT_NFPClick(nullptr); }), c.esperados)
                << "supplier " << c.fornecedor << ", reception " << c.recebimento;
        }
        m.FieldByName("ID_RECEBIMENTO_GADO")->Clear();
        m.FieldByName("ID_NOTA_FISCAL_PRODUTOR")->SetAsInteger(7);
        EXPECT_EQ(pesquisa([&] { e.b_recebimentoClick(nullptr); }), (L{"62"}));
        m.FieldByName("ID_NOTA_FISCAL_PRODUTOR")->Clear();
        EXPECT_EQ(pesquisa([&] { e.b_recebimentoClick(nullptr); }), (L{"60", "62"})) << "63's order has no invoice";
        robot.Click(*e.B_Sair);
        robot.ExpectMessage(ui::mtConfirmation, "Dados alterados. Deseja gravar o registro?", ui::mrNo);
    });
    Pagina().b_addDocumentosRelacionadosClick(nullptr);
    robot.ForgetExpectations();
    EXPECT_EQ(Linhas(), 0);
}

// A CT-e row of a customer's invoice shows that customer, once, whatever other customers exist.
TEST_F(DocumentosRelacionados, ACTeRowOfACustomersInvoiceShowsTheCustomer) {
    t.Exec("UPDATE KORVA_MAT.NOTA_ENTRADA SET CODIGO_FORNECEDOR = NULL, CODIGO_CLIENTE = 20 WHERE SEQUENCIAL_NOTA_ENTRADA = 1");
    t.Insert("KORVA_FIS.CTE", {{"ID_CTE", 9}, {"SITUACAO", "A"}, {"ESPECIE", "CTe"}, {"SERIE", "1"},
                               {"NUMERO_DOCUMENTO", 321}, {"VALOR_PRESTACAO_SERVICO_TOTAL", 80.0}});
    t.Insert("KORVA_MAT.NOTA_ENTRADA_DOCUMENTOS",
             {{"ID_NOTA_ENTRADA_DOCUMENTOS", 1}, {"SEQUENCIAL_NOTA_ENTRADA", 1}, {"TIPO", "C"}, {"ID_CTE", 9}});
    Abre("CT");
    db::Query& l = *Pagina().q_DocumentosRelacionados;
    ASSERT_EQ(l.RecordCount(), 1);
    EXPECT_EQ(l.FieldByName("CLIENTE_FORNECEDOR")->AsString(), "MERCADO CENTRAL LTDA");
    EXPECT_EQ(l.FieldByName("CODIGO_FORNECEDOR")->AsString(), "12045078000101");
}

// "CT": only an authorized CT-e the invoice's supplier takes part in, and not one another
// invoice took in, is found; emptying the id clears what it brought.
TEST_F(DocumentosRelacionados, ACTeOfTheSupplierIsRelated) {
    CTe(9, "TOMADOR_ID_ENTIDADE", 100, "A");
    CTe(10, "REMETENTE_ID_ENTIDADE", 100, "C");        // cancelled
    CTe(11, "EMITENTE_ID_ENTIDADE", 100, "A", 2);      // taken in by invoice 2, which relates it
    CTe(12, "DESTINATARIO_ID_ENTIDADE", 103, "A");     // another supplier's
    CTeRelacionado(90, 2, 11);
    Abre("CT");
    Adiciona([&](EditorDocumentos& e) {
        db::Query& m = *e.MainTable;
        EXPECT_TRUE(e.TabCTe->TabVisible());
        for (const char* id : {"10", "11", "12"}) {
            robot.Replace(*e.edtNumeroCTe, id);
            robot.Focus(*e.edtChaveAcessoCTe);
            EXPECT_TRUE(m.FieldByName("TIPO")->IsNull()) << id;
            EXPECT_TRUE(m.FieldByName("NUMERO_DOCUMENTO")->IsNull()) << id;
        }
        robot.Replace(*e.edtNumeroCTe, "9");
        robot.Focus(*e.edtChaveAcessoCTe);
        EXPECT_EQ(m.FieldByName("TIPO")->AsString(), "C");
        EXPECT_EQ(m.FieldByName("NUMERO_DOCUMENTO")->AsInteger(), 309);
        EXPECT_EQ(e.DBTextEmitenteCTe->Caption(), "FRIGOSUL FORNECEDORA LTDA");
        robot.Replace(*e.edtNumeroCTe, "");
        robot.Focus(*e.edtChaveAcessoCTe);
        for (const char* c : {"SERIE", "ESPECIE", "DATA_EMISSAO", "TIPO"})
            EXPECT_TRUE(m.FieldByName(c)->IsNull()) << c;
        robot.Replace(*e.edtNumeroCTe, "9");
        robot.Focus(*e.edtChaveAcessoCTe);
    });
    EXPECT_EQ(Linhas("TIPO = 'C' AND ID_CTE = 9"), 1);
    ASSERT_EQ(Pagina().q_DocumentosRelacionados->RecordCount(), 1);
    EXPECT_EQ(Pagina().q_DocumentosRelacionados->FieldByName("TIPO")->AsString(), "CT-e");
    EXPECT_EQ(Pagina().q_DocumentosRelacionados->FieldByName("NUMERO_DOCUMENTO")->AsInteger(), 309);
}

// The state an NF-e key must carry is the farm's, through its postal code and that code's
// city: a farm in Campo Grande issues under 50 and one in São Paulo under 35, with another
// postal code and another city on file before each.
TEST_F(DocumentosProdutor, TheKeysStateIsTheFarmsThroughItsPostalCodeAndCity) {
    t.Exec("DELETE FROM KORVA_FIN.CEP");
    for (auto [cep, cidade] : {std::pair{"01001-000", 2}, {"01310-100", 2}, {"79002-000", 1}})
        t.Insert("KORVA_FIN.CEP", {{"CEP", cep}, {"CODIGO_CIDADE", cidade}});
    t.Insert("KORVA_AGR.PROPRIEDADE_RURAL", {{"ID_PROPRIEDADE_RURAL", 75}, {"ID_ENTIDADE", 200},
                                             {"NOME", "FAZENDA PAULISTA"}, {"CEP", "01310-100"}});
    Abre("NP");
    const std::string cnpj = "12345678000195";
    struct Caso {
        int propriedade;
        const char* uf;
        int numero;
        const char* recusa;
    } const casos[] = {
        {70, "35", 140,
         "Divergencia entre Chave de Acesso e Informação Digitada na Nota: \r\n   Estado inválido\r\nPor Favor "
         "Corrija a Informação e Tente Novamente!"},
        {70, "50", 141, ""},
        {75, "35", 142, ""},
    };
    for (const Caso& c : casos) {
        Adiciona(Produtor({{"NP_ID_PROPRIEDADE_RURAL", c.propriedade}, {"NP_MODELO_DOCUMENTO_FISCAL", 5},
                           {"ESPECIE", "NFe"}, {"NUMERO_DOCUMENTO", c.numero},
                           {"CHAVE_ACESSO", Chave(c.uf, "2403", cnpj, 1, c.numero)}}),
                 c.recusa, ui::mtError);
        EXPECT_EQ(Linhas("NP_NUMERO_NOTA_FISCAL_PRODUTOR = " + std::to_string(c.numero)), *c.recusa ? 0 : 1)
            << "farm " << c.propriedade << ", state " << c.uf;
    }
}

// The breeder search offers the entities related as breeders, each once, and the farm search
// the breeder's own farms; an entity related otherwise is no breeder, and his farm is not
// brought as a breeder's.
TEST_F(DocumentosProdutor, TheSearchesOfferTheBreedersAndTheirOwnFarms) {
    t.Insert("KORVA_VEN.ENTIDADE", {{"ID_ENTIDADE", 202}, {"CODIGO_ENTIDADE", 502}, {"NOME", "PEDRO SEM VINCULO"},
                                    {"CPF_CNPJ", "390.533.447-05"}, {"ATIVA", 1}});
    t.Insert("KORVA_VEN.RELACIONAMENTO_ENTIDADE", {{"ID_ENTIDADE", 202}, {"ID_TIPO_RELACIONAMENTO", 3}});
    t.Insert("KORVA_AGR.PROPRIEDADE_RURAL", {{"ID_PROPRIEDADE_RURAL", 72}, {"ID_ENTIDADE", 202}, {"NOME", "SITIO DO PEDRO"}});
    Abre("NP");
    using L = std::vector<std::string>;
    robot.OnModal("TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo", [&](ui::Form&) {
        EditorDocumentos& e = Janela();
        db::Query& m = *e.MainTable;
        EXPECT_EQ(Oferecidos([&] { e.SpeedButton3Click(nullptr); }), (L{"500", "501"}));
        m.FieldByName("NP_ID_ENTIDADE")->SetAsInteger(200);
        EXPECT_EQ(Oferecidos([&] { e.SpeedButton12Click(nullptr); }), (L{"70"}));
        robot.ExpectMessage(ui::mtInformation, "O Código selecionado não é um pecuarista válido! ");
        robot.ExpectMessage(ui::mtInformation, "Não existe Propriedade Rural cadastrada para o Pecuarista! ");
        robot.Focus(*e.DBEdit2);
        m.FieldByName("CODIGO_ENTIDADE")->SetAsInteger(502);
        e.DBEdit2Exit(e.DBEdit2);
        EXPECT_EQ(robot.PendingExpectations(), 0);
        EXPECT_TRUE(m.FieldByName("NP_ID_PROPRIEDADE_RURAL")->IsNull());
        m.FieldByName("CODIGO_ENTIDADE")->Clear();  // leaving the edit asks nothing more
        SaiSemGravar(e);
    });
    Pagina().b_addDocumentosRelacionadosClick(nullptr);
    robot.ForgetExpectations();
    EXPECT_EQ(Linhas(), 0);
}

// "CT": the search offers each authorized CT-e the invoice's supplier takes part in, in any
// role, once, unless another invoice relates it (this invoice's own rows do not count). A CT-e
// typed is found unless related while its own invoice is another one.
TEST_F(DocumentosRelacionados, TheCTeSearchOffersTheFreeCTeOfTheSupplier) {
    CTe(9, "TOMADOR_ID_ENTIDADE", 100, "A");
    CTe(10, "REMETENTE_ID_ENTIDADE", 100, "C");     // cancelled
    CTe(11, "EMITENTE_ID_ENTIDADE", 100, "A", 2);   // invoice 2's own, which relates it
    CTe(12, "DESTINATARIO_ID_ENTIDADE", 103, "A");  // another supplier's
    CTe(13, "EXPEDIDOR_ID_ENTIDADE", 100, "A", 2);  // invoice 2's own, related by none
    CTe(14, "REMETENTE_ID_ENTIDADE", 100, "A", 1);  // this invoice's own, related by invoice 2
    CTe(15, "DESTINATARIO_ID_ENTIDADE", 100, "A");  // related by this invoice already
    CTeRelacionado(90, 2, 11);
    CTeRelacionado(91, 2, 14);
    CTeRelacionado(92, 1, 15);
    Abre("CT");
    using L = std::vector<std::string>;
    robot.OnModal("TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo", [&](ui::Form&) {
        EditorDocumentos& e = Janela();
        db::Query& m = *e.MainTable;
        EXPECT_EQ(Oferecidos([&] { e.spbBuscaCTeClick(nullptr); }), (L{"13", "15", "9"}));
        struct Caso {
            const char* id;
            int numero;  // 0: not found, the row left as it was
        } const casos[] = {{"11", 0}, {"13", 313}, {"", 0}, {"14", 314}};
        for (const Caso& c : casos) {
            robot.Replace(*e.edtNumeroCTe, c.id);
            robot.Focus(*e.edtChaveAcessoCTe);
            EXPECT_EQ(m.FieldByName("TIPO")->AsString(), c.numero ? "C" : "") << c.id;
            if (c.numero) {
                EXPECT_EQ(m.FieldByName("NUMERO_DOCUMENTO")->AsInteger(), c.numero) << c.id;
            }
        }
        EXPECT_EQ(e.DBTextEmitenteCTe->Caption(), "FRIGOSUL FORNECEDORA LTDA");
        SaiSemGravar(e);
    });
    Pagina().b_addDocumentosRelacionadosClick(nullptr);
    robot.ForgetExpectations();
    EXPECT_EQ(Linhas(), 1) << "only the row relating CT-e 15";
}

// A customer's invoice (no supplier) looks for the CT-e of that customer, not of another.
TEST_F(DocumentosRelacionados, TheCTeSearchOfACustomersInvoiceOffersTheCustomersCTe) {
    t.Exec("UPDATE KORVA_MAT.NOTA_ENTRADA SET CODIGO_FORNECEDOR = NULL, CODIGO_CLIENTE = 20 WHERE SEQUENCIAL_NOTA_ENTRADA = 1");
    CTe(9, "TOMADOR_ID_ENTIDADE", 100, "A");    // the supplier 10's
    CTe(16, "TOMADOR_ID_ENTIDADE", 111, "A");   // customer 20's
    CTe(17, "REMETENTE_ID_ENTIDADE", 110, "A");  // customer 10's
    Abre("CT");
    robot.OnModal("TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo", [&](ui::Form&) {
        EditorDocumentos& e = Janela();
        EXPECT_EQ(Oferecidos([&] { e.spbBuscaCTeClick(nullptr); }), (std::vector<std::string>{"16"}));
        robot.Replace(*e.edtNumeroCTe, "16");
        robot.Focus(*e.edtChaveAcessoCTe);
        EXPECT_EQ(e.DBTextEmitenteCTe->Caption(), "MERCADO CENTRAL LTDA");
        robot.Click(*e.B_Grava);
    });
    Pagina().b_addDocumentosRelacionadosClick(nullptr);
    EXPECT_EQ(Linhas("TIPO = 'C' AND ID_CTE = 16"), 1);
}

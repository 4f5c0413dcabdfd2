// The closing window's pages of the freight payment, the toll vouchers, the export
// warehouse and the export lots, opened by the workbench on one of its load lists.
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "invoicing/warehouse/U_FaturamentoRemessaFormacaoLote.h"
#include "invoicing/closing/ContextoFechamento.h"
#include "invoicing/closing/U_Faturamento_Detalhe_Romaneio.h"
#include "invoicing/warehouse/U_Faturamento_Detalhe_Romaneio_Remessa.h"
#include "invoicing/tests/Fixture.h"
#include "platform/core/Exceptions.h"
#include "shell/GlobalSessao.h"
#include "shell/forms/C_DetailGrid5.h"
#include "testing/files/TempDir.h"

namespace fat {
namespace {

class Paginas : public Bancada {
protected:
    TF_Faturamento* bancada = nullptr;
    testing_files::TempDir pasta;
    int pedido = 0;

    void SetUp() override {
        Bancada::SetUp();
        t.Insert("KORVA_VEN.CATEGORIA_PEDIDO", {{"SEQUENCIAL_CATEGORIA_PEDIDO", 1}});
        t.Insert("KORVA_VEN.CLIENTE", {{"CODIGO_CLIENTE", 7}, {"RAZAO_SOCIAL", "IMPORTADORA SETE"}});
        t.Insert("KORVA_MAT.PRODUTO",
                 {{"SEQUENCIAL_PRODUTO", 1}, {"CODIGO_PRODUTO", "123"}, {"DESCRICAO", "PICANHA"}, {"UNIDADE", "KG"}});
        // A carrier that issues its manifests: the load list shows "Transporte".
        t.Insert("KORVA_VEN.TRANSPORTADORA", {{"SEQUENCIAL_TRANSPORTADORA", 5},
                                              {"RAZAO_SOCIAL", "RODOFRIO"},
                                              {"MDFE_GERAR", 1},
                                              {"GERA_MDFE_AUTOMATICO", 1}});
        // The export warehouse, its supplier and return note, and a layout of order (6),
        // product (6), quantity (4) and weight (8).
        t.Insert("KORVA_VEN.ENTIDADE", {{"ID_ENTIDADE", 30}, {"NOME", "ARMAZEM PORTO"}});
        t.Insert("KORVA_MAT.FORNECEDOR", {{"CODIGO_FORNECEDOR", 30}, {"ID_ENTIDADE", 30}});
        t.Insert("KORVA_MAT.NOTA_ENTRADA", {{"SEQUENCIAL_NOTA_ENTRADA", 77},
                                            {"NOTA_ENTRADA", 4512},
                                            {"CODIGO_FORNECEDOR", 30},
                                            {"DATA_EMISSAO", agora - 1}});
        t.Insert("KORVA_VEN.ARMAZEM_EXPORTACAO", {{"ID_ARMAZEM_EXPORTACAO", 1},
                                                  {"NOME", "ARMAZEM PORTO"},
                                                  {"ID_ENTIDADE", 30},
                                                  {"ID_LAYOUT_INTEGRACAO_RET_FAT", 7}});
        t.Insert("KORVA_VEN.LAYOUT_IMP_REGISTRO", {{"ID_LAYOUT_IMP_REGISTRO", 1}, {"ID_LAYOUT_IMP", 7}});
        struct {
            const char* nome;
            int posicao, tamanho;
        } campos[] = {{"SEQUENCIAL_PEDIDO", 1, 6}, {"CODIGO_PRODUTO", 7, 6}, {"QUANTIDADE", 13, 4}, {"PESO", 17, 8}};
        int id = 0;
        for (auto& c : campos)
            t.Insert("KORVA_VEN.LAYOUT_IMP_CAMPO", {{"ID_LAYOUT_IMP_CAMPO", ++id},
                                                    {"ID_LAYOUT_IMP_REGISTRO", 1},
                                                    {"NOME", c.nome},
                                                    {"POSICAO_INICIAL", c.posicao},
                                                    {"TAMANHO", c.tamanho}});
    }
    // An open load list of the warehouse with one order of two boxes of product 123.
    void Carga(int seq, Row extra = {}) {
        Row r{{"NUMERO_LACRE", db::Value()},
              {"SEQUENCIAL_TRANSPORTADORA", 5},
              {"LOCAL_EXPEDICAO", "A"},
              {"ID_ARMAZEM_EXPORTACAO", 1}};
        Junta(r, extra);
        Romaneio(seq, r);
        pedido = Pedido(seq, "A", {{"CODIGO_CLIENTE", 7}, {"SEQUENCIAL_CATEGORIA_PEDIDO", 1}});
        t.Exec(
            "UPDATE KORVA_VEN.ITEM_PEDIDO SET SEQUENCIAL_PRODUTO = 1, QUANTIDADE = 2, QUANTIDADE_EXPEDIDO = 2, "
            "QUANTIDADE_PESO = 36.15, TIPO_UNIDADE_MEDIDA = 'P' WHERE SEQUENCIAL_PEDIDO = " +
            std::to_string(pedido));
    }
    void Janela(int romaneio, const std::function<void(TF_Faturamento_Detalhe_Romaneio&)>& script) {
        if (!bancada) {
            bancada = Abre();
            for (ui::CheckBox* c : {bancada->cbAptosFaturar, bancada->cbFaturados, bancada->cbAutorizados})
                robot.Click(*c);
        }
        bancada->Q_Romaneio->Close();
        bancada->Q_Romaneio->Open();
        ASSERT_TRUE(bancada->Q_Romaneio->Locate("SEQUENCIAL_ROMANEIO", db::Value(romaneio)));
        ui::CreateForm<TF_Faturamento_Detalhe_Romaneio>(ui::Application, F_Faturamento_Detalhe_Romaneio,
                                                        ContextoFechamentoRomaneio(*bancada));
        auto* j = F_Faturamento_Detalhe_Romaneio;
        j->Pausa = [](int) {};
        robot.OnModal("TF_Faturamento_Detalhe_Romaneio", [&](ui::Form&) {
            script(*j);
            if (j->MainTable->State() != db::DataSetState::Browse) j->MainTable->Cancel();
            j->SetModalResult(ui::mrCancel);
        });
        j->AlteraRegistro(bancada->Q_Romaneio);
        delete j;
    }
    std::string Arquivo(const std::string& conteudo) {
        std::string caminho = (pasta.path / "retorno.txt").string();
        std::ofstream(caminho, std::ios::binary) << conteudo;
        return caminho;
    }
    std::string Linha(const char* produto, const char* qtde, const char* peso) {
        char b[64];
        std::snprintf(b, sizeof b, "%06d%6s%4s%8s", pedido, produto, qtde, peso);
        return b;
    }
    std::string Texto(const std::string& sql) {
        const db::Value v = t.Scalar(sql);
        if (v.IsNull()) return "(nulo)";
        if (v.IsText()) return v.Text();
        std::ostringstream o;
        if (v.IsInteger()) o << v.Integer();
        else o << v.Float();
        return o.str();
    }
};

// ---- the lists of "Transporte" --------------------------------------------------------------

TEST_F(Paginas, ListButtonsNeedARowAndADisabledOneDoesNothingOnADoubleClick) {
    Carga(1);
    Carga(2);
    t.Insert("KORVA_FIS.ROMANEIO_PAGAMENTO_FRETE", {{"ID_ROMANEIO_PAGAMENTO_FRETE", 1},
                                                    {"SEQUENCIAL_ROMANEIO", 2},
                                                    {"TIPO_PAGAMENTO", 0},
                                                    {"VALOR_TOTAL_FRETE", 1500}});
    t.Insert("KORVA_FIS.ROMANEIO_VALE_PEDAGIO", {{"ID_ROMANEIO_VALE_PEDAGIO", 1},
                                                 {"SEQUENCIAL_ROMANEIO", 2},
                                                 {"FORNECEDOR_CNPJ", "11444777000161"},
                                                 {"NUM_COMPROVANTE", "A1"},
                                                 {"RESPONSAVEL_CNPJ", "22555888000106"},
                                                 {"VALOR", 80.5}});
    struct Lista {
        const char* nome;
        std::function<ui::TabSheet*(TF_Faturamento_Detalhe_Romaneio&)> pagina;
        std::function<ui::GridTableView*(TF_Faturamento_Detalhe_Romaneio&)> grade;
        std::function<std::vector<ui::Button*>(TF_Faturamento_Detalhe_Romaneio&)> botoes;  // modify, delete
        const char* dialogo;
    } listas[] = {
        {"payments", [](auto& j) { return j.tbsPagamentoFrete; }, [](auto& j) { return j.CXG_PagamentoFrete; },
         [](auto& j) {
             return std::vector<ui::Button*>{j.B_ModPagFrete, j.B_ExcluiPagFrete};
         },
         "TF_Faturamento_Detalhe_RomaneioPagamentoFrete"},
        {"vouchers", [](auto& j) { return j.tbsValePedagio; }, [](auto& j) { return j.grdValePedagio; },
         [](auto& j) {
             return std::vector<ui::Button*>{j.btnAlterarValePedagio, j.btnExcluirValePedagio};
         },
         "TF_Faturamento_Detalhe_RomaneioValePedagio"},
    };
    for (Lista& l : listas) {
        Janela(1, [&](TF_Faturamento_Detalhe_Romaneio& j) {
            ASSERT_TRUE(j.tbsTransporte->TabVisible()) << "the carrier issues manifests";
            robot.SelectPage(*j.PageControl1, *j.tbsTransporte);
            robot.SelectPage(*j.PageControl3, *l.pagina(j));
            EXPECT_EQ(l.grade(j)->RowCount(), 0) << l.nome;
            for (ui::Button* b : l.botoes(j)) EXPECT_FALSE(b->Enabled()) << l.nome << " " << b->Name();
            // Nothing opens: an unexpected dialog would fail the robot.
            robot.DblClick(*l.grade(j));
        });
        Janela(2, [&](TF_Faturamento_Detalhe_Romaneio& j) {
            robot.SelectPage(*j.PageControl1, *j.tbsTransporte);
            robot.SelectPage(*j.PageControl3, *l.pagina(j));
            EXPECT_EQ(l.grade(j)->RowCount(), 1) << l.nome;
            for (ui::Button* b : l.botoes(j)) EXPECT_TRUE(b->Enabled()) << l.nome << " " << b->Name();
            // Whatever disables the modify button, a double click on a row goes nowhere.
            l.botoes(j)[0]->SetEnabled(false);
            robot.DblClickCell(*l.grade(j), 0, l.grade(j)->Columns(0));
            l.botoes(j)[0]->SetEnabled(true);
            bool aberto = false;
            robot.OnModal(l.dialogo, [&](ui::Form& d) {
                aberto = true;
                EXPECT_EQ(static_cast<TF_DetailGrid5&>(d).MainTable->State(), db::DataSetState::Edit);
                static_cast<TF_DetailGrid5&>(d).MainTable->Cancel();
                d.SetModalResult(ui::mrCancel);
            });
            robot.DblClickCell(*l.grade(j), 0, l.grade(j)->Columns(0));
            EXPECT_TRUE(aberto) << l.nome << ": a double click modifies the row";
        });
    }
}

TEST_F(Paginas, TheListsShowTheirColumnsAndTheVouchersSum) {
    Carga(1);
    t.Insert("KORVA_VEN.ENTIDADE", {{"ID_ENTIDADE", 5}, {"NOME", "TRANSPORTES RAPIDO"}, {"FANTASIA", "RAPIDO"}});
    t.Insert("KORVA_FIS.ROMANEIO_PAGAMENTO_FRETE", {{"ID_ROMANEIO_PAGAMENTO_FRETE", 1},
                                                    {"SEQUENCIAL_ROMANEIO", 1},
                                                    {"ID_RESPONSAVEL_PAGAMENTO", 5},
                                                    {"TIPO_PAGAMENTO", 1},
                                                    {"VALOR_TOTAL_FRETE", 1500}});
    for (int i : {1, 2})
        t.Insert("KORVA_FIS.ROMANEIO_VALE_PEDAGIO", {{"ID_ROMANEIO_VALE_PEDAGIO", i},
                                                     {"SEQUENCIAL_ROMANEIO", 1},
                                                     {"FORNECEDOR_CNPJ", "11444777000161"},
                                                     {"NUM_COMPROVANTE", "A" + std::to_string(i)},
                                                     {"RESPONSAVEL_CNPJ", "22555888000106"},
                                                     {"VALOR", i == 1 ? 80.5 : 1000.25}});
    Janela(1, [&](TF_Faturamento_Detalhe_Romaneio& j) {
        auto* g = j.CXG_PagamentoFrete;
        EXPECT_EQ(
            g->CellText(0, g->Columns(0)) + "|" + g->CellText(0, g->Columns(1)) + "|" + g->CellText(0, g->Columns(2)),
            "RAPIDO|Pagamento a Prazo|1.500,00");
        EXPECT_EQ(j.grdValePedagio->ColumnByField("VALOR")->Footer(), ui::FooterKind::Sum);
        EXPECT_EQ(j.btnInserirValePedagio->Hint(), "Inclui Vale Pedagio");
        double soma = 0;
        for (int r = 0; r < j.grdValePedagio->RowCount(); ++r) {
            j.grdValePedagio->GotoRow(r);
            soma += j.Q_CteValePedagio->FieldByName("VALOR")->AsFloat();
        }
        EXPECT_DOUBLE_EQ(soma, 1080.75);
    });
}

// A payment or a voucher of a load list with unsaved changes: the load list is saved
// before the dialog opens and stays in edit.
TEST_F(Paginas, AddingSavesTheLoadListFirst) {
    struct {
        const char* dialogo;
        std::function<ui::TabSheet*(TF_Faturamento_Detalhe_Romaneio&)> pagina;
        std::function<ui::Button*(TF_Faturamento_Detalhe_Romaneio&)> botao;
    } casos[] = {{"TF_Faturamento_Detalhe_RomaneioPagamentoFrete", [](auto& j) { return j.tbsPagamentoFrete; },
                  [](auto& j) { return j.B_AddPagFrete; }},
                 {"TF_Faturamento_Detalhe_RomaneioValePedagio", [](auto& j) { return j.tbsValePedagio; },
                  [](auto& j) { return j.btnInserirValePedagio; }}};
    int seq = 0;
    for (auto& c : casos) {
        Carga(++seq);
        Janela(seq, [&](TF_Faturamento_Detalhe_Romaneio& j) {
            robot.SelectPage(*j.PageControl1, *j.tbsTransporte);
            robot.SelectPage(*j.PageControl3, *c.pagina(j));
            if (j.MainTable->State() == db::DataSetState::Browse) j.MainTable->Edit();
            j.MainTable->FieldByName("NUMERO_CERTIFICADO")->SetAsString("CERT-" + std::to_string(seq));
            bool aberto = false;
            robot.OnModal(c.dialogo, [&](ui::Form& d) {
                aberto = true;
                EXPECT_EQ(Texto("SELECT NUMERO_CERTIFICADO FROM KORVA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = " +
                                std::to_string(seq)),
                          "CERT-" + std::to_string(seq))
                    << c.dialogo;
                static_cast<TF_DetailGrid5&>(d).MainTable->Cancel();
                d.SetModalResult(ui::mrCancel);
            });
            robot.Click(*c.botao(j));
            EXPECT_TRUE(aberto) << c.dialogo;
            EXPECT_EQ(j.MainTable->State(), db::DataSetState::Edit) << c.dialogo;
        });
    }
}

// ---- "Expedição Armazém" ----------------------------------------------------------------------

TEST_F(Paginas, TheWarehousePageShowsTheImportState) {
    struct Caso {
        const char* o_que;
        const char* local;
        bool arquivo;
        std::vector<const char*> divergencias;  // their types
        bool pagina;
        const char* legenda;
        bool inconsistencias, detalhes, nota;
    } casos[] = {
        {"a load list shipped from the plant", "F", false, {}, false, "&Importar", false, false, true},
        {"not imported", "A", false, {}, true, "&Importar", false, false, true},
        {"mixed place, not imported", "M", false, {}, true, "&Importar", false, false, true},
        {"imported with a mandatory inconsistency",
         "A",
         true,
         {"O", "A"},
         true,
         "Desfazer &Importar",
         true,
         false,
         false},
        {"imported with a warning only", "A", true, {"A"}, true, "Desfazer &Importar", true, false, false},
        {"imported clean", "A", true, {}, true, "Desfazer &Importar", false, true, false},
    };
    int seq = 0, divergencia = 0;
    for (const Caso& c : casos) {
        Carga(++seq, {{"LOCAL_EXPEDICAO", c.local}});
        if (c.arquivo)
            t.Exec("UPDATE KORVA_VEN.ROMANEIO SET ARQUIVO_IMPORTADO = 'linha' WHERE SEQUENCIAL_ROMANEIO = " +
                   std::to_string(seq));
        for (const char* tipo : c.divergencias)
            t.Insert("KORVA_VEN.ROMANEIO_DIVERGENCIA", {{"ID_ROMANEIO_DIVERGENCIA", ++divergencia},
                                                        {"SEQUENCIAL_ROMANEIO", seq},
                                                        {"TIPO", tipo},
                                                        {"DESCRICAO", "Linha 1: divergência"}});
        Janela(seq, [&](TF_Faturamento_Detalhe_Romaneio& j) {
            EXPECT_EQ(j.TabExpedicaoArmazem->TabVisible(), c.pagina) << c.o_que;
            EXPECT_EQ(j.B_importar->Caption(), c.legenda) << c.o_que;
            EXPECT_EQ(j.TabInconsistencias->TabVisible(), c.inconsistencias) << c.o_que;
            EXPECT_EQ(j.B_Detalhes->Enabled(), c.detalhes) << c.o_que;
            EXPECT_EQ(j.DBEditNotaRetorno->Enabled(), c.nota) << c.o_que;
            EXPECT_EQ(j.SpeedButton1->Enabled(), c.nota) << c.o_que;
            EXPECT_EQ(j.DBEditNotaRetorno->Color(), c.nota ? ui::clWindow : ui::clMenu) << c.o_que;
            if (c.inconsistencias) { EXPECT_EQ(j.grdInconsistencias->RowCount(), int(c.divergencias.size())) << c.o_que; }
        });
    }
}

TEST_F(Paginas, TheReturnNoteIsSearchedAmongTheWarehousesFreeNotes) {
    Carga(1);
    t.Insert("KORVA_MAT.NOTA_ENTRADA", {{"SEQUENCIAL_NOTA_ENTRADA", 78},
                                        {"NOTA_ENTRADA", 4513},
                                        {"CODIGO_FORNECEDOR", 30},
                                        {"DATA_EMISSAO", agora - 0.5}});
    Romaneio(9, {{"SEQUENCIAL_NOTA_ENTRADA", 78}});  // another load list holds 4513
    Janela(1, [&](TF_Faturamento_Detalhe_Romaneio& j) {
        robot.SelectPage(*j.PageControl1, *j.TabExpedicaoArmazem);
        // 4513 is newer and would come first, but another load list holds it.
        robot.OnModal("TF_PesquisaGlobal5", [&](ui::Form& p) {
            robot.Type(robot.Get(p, "Word_Search"), "45");
            robot.Press(ui::VK_RETURN);
        });
        robot.Press(*j.DBEditNotaRetorno, ui::VK_F3);
        EXPECT_EQ(j.MainTable->FieldByName("SEQUENCIAL_NOTA_ENTRADA")->AsInteger(), 77);
        EXPECT_EQ(j.MainTable->FieldByName("NOTA_ENTRADA")->AsInteger(), 4512);
        EXPECT_DOUBLE_EQ(j.MainTable->FieldByName("DATA_EMISSAO")->AsDateTime(), agora - 1);
    });
}

TEST_F(Paginas, ImportingAndUndoingFromThePage) {
    Carga(1);
    Janela(1, [&](TF_Faturamento_Detalhe_Romaneio& j) {
        robot.SelectPage(*j.PageControl1, *j.TabExpedicaoArmazem);
        robot.ExpectMessage(ui::mtError, "É necessário informar a Nota de Retorno! ");
        robot.Click(*j.B_importar);
        EXPECT_EQ(robot.PendingExpectations(), 0);

        robot.Replace(*j.DBEditNotaRetorno, "77");
        robot.Focus(*j.B_importar);
        EXPECT_EQ(j.MainTable->FieldByName("NOTA_ENTRADA")->AsInteger(), 4512);
        robot.ExpectOpenFile(Arquivo(Linha("123", "1", "18.05") + "\r\n" + Linha("123", "1", "18.10") + "\r\n"));
        robot.ExpectMessage(ui::mtInformation, "Arquivo Importado com Sucesso! ");
        robot.Click(*j.B_importar);
        EXPECT_EQ(j.B_importar->Caption(), "Desfazer &Importar");
        EXPECT_TRUE(j.B_Detalhes->Enabled());
        EXPECT_FALSE(j.TabInconsistencias->TabVisible());
        EXPECT_FALSE(j.DBEditNotaRetorno->Enabled());
        EXPECT_EQ(Texto("SELECT SEQUENCIAL_NOTA_ENTRADA FROM KORVA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = 1"), "77")
            << "the load list was saved before the import";
        EXPECT_EQ(Texto("SELECT SUM(PESO) FROM KORVA_VEN.ROMANEIO_REMESSA_ARMAZEM"), "36.15");
        EXPECT_EQ(j.MainTable->State(), db::DataSetState::Edit);

        robot.Click(*j.B_importar);
        EXPECT_EQ(j.B_importar->Caption(), "&Importar");
        EXPECT_FALSE(j.B_Detalhes->Enabled());
        EXPECT_TRUE(j.DBEditNotaRetorno->Enabled());
        EXPECT_EQ(Texto("SELECT COUNT(*) FROM KORVA_VEN.ROMANEIO_REMESSA_ARMAZEM"), "0");

        // A file the package finds fault with: the inconsistencies show, the details wait.
        robot.ExpectOpenFile(Arquivo(Linha("999", "1", "5") + "\n"));
        robot.ExpectMessage(ui::mtInformation, "O Arquivo possui inconsistências. Por favor, verifique! ");
        robot.Click(*j.B_importar);
        EXPECT_EQ(j.B_importar->Caption(), "Desfazer &Importar");
        EXPECT_TRUE(j.TabInconsistencias->TabVisible());
        EXPECT_EQ(j.grdInconsistencias->RowCount(), 1);
        EXPECT_FALSE(j.B_Detalhes->Enabled());
        robot.Click(*j.B_importar);

        // A file that cannot be read is rolled back, and the page says so.
        robot.ExpectOpenFile(Arquivo(Linha("12X", "1", "5") + "\n"));
        EXPECT_THROW(j.B_importarClick(j.B_importar), core::Exception);
        EXPECT_EQ(j.B_importar->Caption(), "&Importar") << "nothing stored, nothing to undo";
        EXPECT_TRUE(j.DBEditNotaRetorno->Enabled());
        EXPECT_EQ(j.MainTable->State(), db::DataSetState::Edit);
    });
    EXPECT_EQ(robot.PendingExpectations(), 0);
}

TEST_F(Paginas, DetailsListTheBoxesOfTheLoadList) {
    Carga(1);
    t.Exec("UPDATE KORVA_VEN.ROMANEIO SET ARQUIVO_IMPORTADO = 'linha' WHERE SEQUENCIAL_ROMANEIO = 1");
    struct {
        int id;
        double peso;
        const char* caixa;
    } caixas[] = {{1, 18.05, "C1"}, {2, 18.1, "C2"}, {3, 20, "C3"}};
    for (auto& c : caixas)
        t.Insert("KORVA_VEN.ITEM_PEDIDO_LOTE", {{"ID_ITEM_PEDIDO_LOTE", c.id},
                                                {"SEQUENCIAL_ITEM_PEDIDO", 1},
                                                {"PESO", c.peso},
                                                {"NUMERO_CAIXA", c.caixa},
                                                {"ID_LOTE", std::string("789") + c.caixa}});
    Janela(1, [&](TF_Faturamento_Detalhe_Romaneio& j) {
        robot.SelectPage(*j.PageControl1, *j.TabExpedicaoArmazem);
        bool aberto = false;
        robot.OnModal("TF_Faturamento_Detalhe_Romaneio_Remessa", [&](ui::Form& f) {
            aberto = true;
            auto& d = static_cast<TF_Faturamento_Detalhe_Romaneio_Remessa&>(f);
            EXPECT_EQ(d.Caption(), "Detalhes Pedidos Remessa Armazenagem");
            EXPECT_EQ(d.Q_Item_Pedido_Lote->RecordCount(), 3);
            EXPECT_EQ(d.Q_Item_Pedido_Lote->FieldByName("NUMERO_CAIXA")->AsString(), "C3") << "newest box first";
            EXPECT_EQ(d.DBTPesoTotal->Caption(), "56,150");
            EXPECT_EQ(d.DBTQuantidadeUnidade->Caption(), "3");
            EXPECT_EQ(d.DBTMediaPesoUnidade->Caption(), "18,717");
            d.SetModalResult(ui::mrCancel);
        });
        robot.Click(*j.B_Detalhes);
        EXPECT_TRUE(aberto);
    });
}

// Closed, the warehouse page is locked with the rest; the payment data is not.
TEST_F(Paginas, TheClosedLookLocksTheWarehousePageButNotThePayments) {
    Carga(1, {{"NUMERO_LACRE", "L1"}, {"SEQUENCIAL_NOTA_ENTRADA", 77}});
    Janela(1, [&](TF_Faturamento_Detalhe_Romaneio& j) {
        EXPECT_EQ(j.btnEncerrar->Caption(), "&Reabrir Romaneio");
        EXPECT_FALSE(j.B_importar->Enabled());
        EXPECT_FALSE(j.SpeedButton1->Enabled());
        EXPECT_TRUE(j.DBEditNotaRetorno->ReadOnly());
        EXPECT_TRUE(j.B_AddPagFrete->Enabled());
        EXPECT_TRUE(j.btnInserirValePedagio->Enabled());
        j.AjustaTelaEncerramento("");
        EXPECT_TRUE(j.B_importar->Enabled());
        EXPECT_TRUE(j.SpeedButton1->Enabled());
        EXPECT_FALSE(j.DBEditNotaRetorno->ReadOnly());
        EXPECT_FALSE(j.B_Detalhes->Enabled()) << "only what was enabled comes back";
    });
}

// ---- "Remessa Formação Lote" -----------------------------------------------------------------

TEST_F(Paginas, TheExportLotPageShowsOnlyForLotCategories) {
    struct {
        db::Value lote;
        bool pagina;
    } casos[] = {{db::Value(), false}, {db::Value(0), false}, {db::Value(1), true}};
    int seq = 0;
    for (auto& c : casos) {
        t.Exec("UPDATE KORVA_VEN.CATEGORIA_PEDIDO SET VENDA_EXPORTACAO_LOTE = " +
               (c.lote.IsNull() ? std::string("NULL") : std::to_string(c.lote.Integer())));
        Carga(++seq);
        Janela(seq, [&](TF_Faturamento_Detalhe_Romaneio& j) {
            EXPECT_EQ(j.tabRemessaFormacaoLote->TabVisible(), c.pagina) << (c.lote.IsNull() ? -1 : c.lote.Integer());
        });
    }
}

TEST_F(Paginas, TheExportLinksAreGroupedByOrderAndNoteAndDeletedAtOnce) {
    t.Exec("UPDATE KORVA_VEN.CATEGORIA_PEDIDO SET VENDA_EXPORTACAO_LOTE = 1");
    Carga(1);
    t.Exec("UPDATE KORVA_MAT.PRODUTO SET CODIGO_MATERIAL = 50");
    t.Insert("KORVA_NFE.NOTA_FISCAL", {{"ID_NOTA_FISCAL", 1}, {"SITUACAO", "A"}});
    t.Insert(
        "KORVA_NFE.ITEM_NOTA",
        {{"ID_ITEM_NOTA", 1}, {"ID_NOTA_FISCAL", 1}, {"CFOP", 5501}, {"CODIGO_MATERIAL", 50}, {"QUANTIDADE", 300}});
    t.Insert("KORVA_MAT.NOTA_SAIDA", {{"SEQUENCIAL_NOTA_SAIDA", 1},
                                      {"NOTA_SAIDA", 701},
                                      {"SERIE", "1"},
                                      {"ID_NOTA_FISCAL", 1},
                                      {"CODIGO_CLIENTE", 7},
                                      {"DATA_SAIDA", agora - 3}});
    t.Insert("KORVA_VEN.ITEM_PEDIDO_EXPORTACAO", {{"ID_ITEM_PEDIDO_EXPORTACAO", 1},
                                                  {"SEQUENCIAL_ITEM_PEDIDO", 1},
                                                  {"CODIGO_MATERIAL", 50},
                                                  {"QUANTIDADE_EXPORTADA", 120},
                                                  {"SEQUENCIAL_NOTA_SAIDA", 1}});
    Janela(1, [&](TF_Faturamento_Detalhe_Romaneio& j) {
        auto* q = j.Q_ItemPedidoExportacao;
        ASSERT_EQ(q->RecordCount(), 1);
        EXPECT_EQ(q->FieldByName("QUEBRA_1_PEDIDO")->AsString(), "1001 - IMPORTADORA SETE");
        EXPECT_EQ(q->FieldByName("GRUPO_2_NOTA")->AsString(),
                  "Formação Lote  - 701 - Série: 1 - Emissão: 10/03/2024 -  Cliente:IMPORTADORA SETE");
        EXPECT_DOUBLE_EQ(q->FieldByName("QUANTIDADE_ENVIADA")->AsFloat(), 300);
        EXPECT_EQ(j.grdRemessaFormacao->GroupingColumns().size(), 2u);

        robot.SelectPage(*j.PageControl1, *j.tabRemessaFormacaoLote);
        robot.ExpectMessage(ui::mtConfirmation, "Deseja excluir o registro?", ui::mrNo);
        robot.Click(*j.btnExcluirRemessaFormacaoLote);
        EXPECT_EQ(Texto("SELECT COUNT(*) FROM KORVA_VEN.ITEM_PEDIDO_EXPORTACAO"), "1");
        robot.ExpectMessage(ui::mtConfirmation, "Deseja excluir o registro?", ui::mrYes);
        robot.Click(*j.btnExcluirRemessaFormacaoLote);
        EXPECT_EQ(Texto("SELECT COUNT(*) FROM KORVA_VEN.ITEM_PEDIDO_EXPORTACAO"), "0");

        // The dialog opens on the load list and the list is read again after it.
        bool aberto = false;
        robot.OnModal("TF_FaturamentoRemessaFormacaoLote", [&](ui::Form& f) {
            aberto = true;
            EXPECT_EQ(static_cast<TF_FaturamentoRemessaFormacaoLote&>(f).FSequencialRomaneio, 1);
            t.Insert("KORVA_VEN.ITEM_PEDIDO_EXPORTACAO", {{"ID_ITEM_PEDIDO_EXPORTACAO", 2},
                                                          {"SEQUENCIAL_ITEM_PEDIDO", 1},
                                                          {"CODIGO_MATERIAL", 50},
                                                          {"QUANTIDADE_EXPORTADA", 30},
                                                          {"SEQUENCIAL_NOTA_SAIDA", 1}});
            f.SetModalResult(ui::mrCancel);
        });
        robot.Click(*j.btnInserirRemessaFormacaoLote);
        EXPECT_TRUE(aberto);
        EXPECT_EQ(j.grdRemessaFormacao->RowCount(), 1);
    });
}

}  // namespace
}  // namespace fat

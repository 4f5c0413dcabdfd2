// The storage remittance each row of an NF-e returns, under a category that records the
// returns of remittances: the column shows for such a category only, its search offers the
// printed storage remittances to the supplier's own entity that hold the row's material, a
// typed number is checked against them, and the save refuses a row without one and keeps
// each row's remittance on its item.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "platform/core/Text.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/ui/Application.h"
#include "purchasing/xmlimport/GravaImportacao.h"
#include "purchasing/xmlimport/U_Nota_Entrada_DE_PARA_Produtos_V3_Novo.h"
#include "shell/dialogs/C_PesquisaGlobal.h"
#include "testing/supplier_xml/BaseImportacao.h"
#include "testing/supplier_xml/DocumentosTeste.h"
#include "testing/ui/Robot.h"

namespace {

using xmlimport_teste::Fixture;
using Janela = TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo;

class RemessaImportacao : public ::testing::Test, protected xmlimport_teste::BaseImportacao {
protected:
    uitest::Robot robot;

    void SetUp() override {
        Cadastros();
        // Category 5 records the returns of storage remittances; 7 does not.
        t.Exec("UPDATE KORVA_MAT.CATEGORIA_NOTA_ENTRADA SET REALIZAR_APONTAMENTO_RET_REM = 1 WHERE NUMERO_CATEGORIA = 5");
        t.Insert("KORVA_MAT.CONVERSAO_UNIDADE", {{"CODIGO_MATERIAL", 1003}, {"UNIDADE_MEDIDA_CONVERSAO", "UN"}, {"FATOR", 1}});
        t.Insert("KORVA_MAT.CONVERSAO_UNIDADE", {{"CODIGO_MATERIAL", 1000}, {"UNIDADE_MEDIDA_CONVERSAO", "PCT"}, {"FATOR", 2.5}});
        t.Insert("KORVA_VEN.CATEGORIA_PEDIDO", {{"SEQUENCIAL_CATEGORIA_PEDIDO", 61}, {"DESCRICAO", "REMESSA PARA ARMAZEM"},
                                                {"REMESSA_ARMAZENAGEM", 1}});
        t.Insert("KORVA_VEN.CATEGORIA_PEDIDO", {{"SEQUENCIAL_CATEGORIA_PEDIDO", 62}, {"DESCRICAO", "VENDA"},
                                                {"REMESSA_ARMAZENAGEM", 0}});
        // Customer 30 is the supplier's own entity (the packaging maker also stores for the
        // plant); customer 40 another one.
        t.Insert("KORVA_VEN.CLIENTE", {{"CODIGO_CLIENTE", 30}, {"ID_ENTIDADE", 501}, {"RAZAO_SOCIAL", "EMBALAGENS SERRA AZUL"}});
        t.Insert("KORVA_VEN.ENTIDADE", {{"ID_ENTIDADE", 701}, {"NOME", "ARMAZEM GERAL LTDA"}, {"UF", "MS"}});
        t.Insert("KORVA_VEN.CLIENTE", {{"CODIGO_CLIENTE", 40}, {"ID_ENTIDADE", 701}, {"RAZAO_SOCIAL", "ARMAZEM GERAL LTDA"}});
        // The warehouse also supplies the plant: its remittances are its own, not the invoice's supplier's.
        t.Insert("KORVA_MAT.FORNECEDOR", {{"CODIGO_FORNECEDOR", 50}, {"ID_ENTIDADE", 701}});
        for (auto [seq, material] : {std::pair{501, 1001}, {502, 1003}, {503, 1000}})
            t.Insert("KORVA_MAT.PRODUTO", {{"SEQUENCIAL_PRODUTO", seq}, {"CODIGO_PRODUTO", std::to_string(seq)},
                                           {"CODIGO_MATERIAL", material}});
        // 7001 (boxes and tape) and 7002 (boxes) qualify for the boxes; 7003 is a sale, 7004
        // not printed, 7005 went to another customer, 7006 holds only the kraft paper.
        for (auto [seq, numero, situacao, cliente, categoria, dia] :
             {std::tuple{81, 7001, "I", 30, 61, 4}, {82, 7002, "I", 30, 61, 2}, {83, 7003, "I", 30, 62, 3},
              {84, 7004, "A", 30, 61, 5}, {85, 7005, "I", 40, 61, 6}, {86, 7006, "I", 30, 61, 7}})
            t.Insert("KORVA_MAT.NOTA_SAIDA", {{"SEQUENCIAL_NOTA_SAIDA", seq}, {"NOTA_SAIDA", numero}, {"SITUACAO", situacao},
                                              {"CODIGO_CLIENTE", cliente}, {"SEQUENCIAL_CATEGORIA_PEDIDO", categoria},
                                              {"CODIGO_EMPRESA", 1}, {"DATA_SAIDA", core::EncodeDate(2024, 3, dia)}});
        int id = 1;
        for (auto [nota, produto] : {std::pair{81, 501}, {81, 502}, {82, 501}, {83, 501}, {84, 501}, {85, 501}, {86, 503}})
            t.Insert("KORVA_VEN.ITEM_SAIDA_PRODUTO", {{"ID_ITEM_SAIDA_PRODUTO", id++}, {"SEQUENCIAL_NOTA_SAIDA", nota},
                                                      {"SEQUENCIAL_PRODUTO", produto}, {"QUANTIDADE", 100}});
    }

    // The NF-e of the three packaging items under `numero` (and its own key), its two unmapped
    // rows given the tape and the kraft paper.
    std::unique_ptr<Janela> Abre(const char* categoria, int numero = 12345) {
        std::string chave = "35240302711845000110550010000123451876543210";
        std::string xml = Fixture("nfe400_tres_itens.xml");
        if (numero != 12345) {
            const std::string outra =
                xmlimport_teste::Chave("35", xmlimport_teste::kCnpjFornecedor, "55", 1, numero, "87654321");
            xml = core::StringReplace(xml, chave, outra, core::rfReplaceAll);
            xml = core::StringReplace(xml, "<nNF>12345</nNF>", "<nNF>" + std::to_string(numero) + "</nNF>",
                                      core::rfReplaceAll);
            chave = outra;
        }
        auto f = std::make_unique<Janela>(ui::Application);
        f->CodigoEmpresa = 1;
        f->UfEmpresa = "MS";
        f->XMLDocument1 = xml;
        f->ExecutaWS("NFE");
        f->nEspecie = "NFE";
        f->nChaveAcesso = chave;
        f->CarregaDadosNotaFiscal();
        f->edt_Data->SetDate(core::EncodeDate(2024, 3, 18));
        f->edt_CategoriaEntrada->SetText(categoria);
        f->edt_CategoriaEntradaExit(f->edt_CategoriaEntrada);
        EscolheMateriais(*f->RxMemoryData);
        return f;
    }
    // The remittance typed into a row; the refusal's text, "" when taken.
    static std::string Remessa(Janela& f, int linha, std::optional<int> numero) {
        db::DataSet& g = *f.RxMemoryData;
        g.SetRecNo(linha);
        g.Edit();
        try {
            if (numero) g.FieldByName("NotaRemessa")->SetAsInteger(*numero);
            else g.FieldByName("NotaRemessa")->Clear();
        } catch (const xmlimport::EDocumentoFornecedor& e) {
            return e.what();
        }
        g.Post();
        return {};
    }
    static std::int64_t Chave(Janela& f, int linha) {
        f.RxMemoryData->SetRecNo(linha);
        db::Field* c = f.RxMemoryData->FieldByName("SequencialNotaSaida");
        return c->IsNull() ? 0 : c->AsInteger();
    }
    // Each item's material and remittance key (0 when none), in material order.
    std::string Itens(std::int64_t nota) {
        auto q = NovaQuery({"SELECT CODIGO_MATERIAL, NVL(SEQUENCIAL_NOTA_SAIDA, 0) FROM KORVA_MAT.ITEM_ENTRADA"
                            " WHERE SEQUENCIAL_NOTA_ENTRADA = " + std::to_string(nota) + " ORDER BY CODIGO_MATERIAL"});
        q->Open();
        std::string r;
        for (; !q->Eof(); q->Next())
            r += (r.empty() ? "" : " ") + q->Fields(0)->AsString() + ":" + std::to_string(q->Fields(1)->AsInteger());
        return r;
    }
};

TEST_F(RemessaImportacao, TheColumnSearchAndCheckTakeOnlyTheSuppliersStorageRemittancesOfTheMaterial) {
    auto f = Abre("5");
    EXPECT_TRUE(f->cxGrid1DBBandedTableView1NotaRemessa->Visible());
    // Another category hides it, and the first shows it again.
    f->edt_CategoriaEntrada->SetText("7");
    f->edt_CategoriaEntradaExit(f->edt_CategoriaEntrada);
    EXPECT_FALSE(f->cxGrid1DBBandedTableView1NotaRemessa->Visible());
    f->edt_CategoriaEntrada->SetText("5");
    f->edt_CategoriaEntradaExit(f->edt_CategoriaEntrada);
    EXPECT_TRUE(f->cxGrid1DBBandedTableView1NotaRemessa->Visible());

    // The boxes' search: 7002 and 7001, by exit date; the choice is posted with its key.
    std::string oferecidas;
    robot.OnModal("TF_PesquisaGlobal", [&](ui::Form& d) {
        auto& p = static_cast<TF_PesquisaGlobal&>(d);
        for (p.Query->First(); !p.Query->Eof(); p.Query->Next()) oferecidas += p.Query->Fields(0)->AsString() + " ";
        ASSERT_TRUE(p.Query->Locate("Nota Saída", db::Value(std::int64_t{7001})));
        robot.Click(robot.Get(d, "B_OK"));
    });
    f->RxMemoryData->SetRecNo(1);
    f->cxGrid1DBBandedTableView1NotaRemessa->OnButtonClick(f->cxGrid1DBBandedTableView1NotaRemessa);
    EXPECT_EQ(oferecidas, "7002 7001 ");
    EXPECT_EQ(f->RxMemoryData->State(), db::DataSetState::Browse);
    EXPECT_EQ(f->RxMemoryData->FieldByName("NotaRemessa")->AsInteger(), 7001);
    EXPECT_EQ(Chave(*f, 1), 81);

    // Typed numbers: each refused one clears the key the row held.
    const std::string recusa = "Nota Remessa inválido ou não localizada.";
    struct Caso {
        int linha;
        std::optional<int> numero;
        const char* erro;
        std::int64_t chave;
    };
    for (const Caso& c : {Caso{1, 7002, "", 82}, {1, 7003, recusa.c_str(), 0}, {1, 7001, "", 81},
                          {1, 7004, recusa.c_str(), 0}, {1, 7001, "", 81}, {1, 7005, recusa.c_str(), 0},
                          {1, 7001, "", 81}, {1, 7006, recusa.c_str(), 0}, {3, 7006, "", 86}, {1, 9999, recusa.c_str(), 0},
                          {2, 7001, "", 81}, {2, std::nullopt, "", 0}}) {
        SCOPED_TRACE(std::to_string(c.linha) + " " + (c.numero ? std::to_string(*c.numero) : "vazio"));
        EXPECT_EQ(Remessa(*f, c.linha, c.numero), c.erro);
        EXPECT_EQ(f->RxMemoryData->FieldByName("SequencialNotaSaida")->IsNull() ? 0
                                                                               : f->RxMemoryData->FieldByName("SequencialNotaSaida")->AsInteger(),
                  c.chave);
        if (f->RxMemoryData->State() != db::DataSetState::Browse) f->RxMemoryData->Cancel();
    }
}

// The save: a row without its remittance stops it (a marked row too); with one on every row
// each item keeps its own. Under a category that does not record remittances the keys the
// rows hold are not written.
TEST_F(RemessaImportacao, EveryRowNamesItsRemittanceAndEachItemKeepsIt) {
    auto f = Abre("5");
    f->vImportacaoSilenciosa = true;
    EXPECT_EQ(Remessa(*f, 1, 7001), "");
    EXPECT_EQ(Remessa(*f, 2, 7001), "");
    const std::string falta = " - Existe campo Nota Remessa que deve ser informado.";
    try {
        f->B_GravaClick(f->B_Grava);
        ADD_FAILURE() << "saved without the kraft paper's remittance";
    } catch (const std::exception& e) {
        EXPECT_EQ(std::string(e.what()), falta);
    }
    EXPECT_EQ(f->SequencialGravado, 0);
    EXPECT_EQ(Remessa(*f, 3, 7006), "");
    // A marked row is asked too.
    xmlimport::DadosImportacao d = f->DadosGravacao();
    ASSERT_EQ(d.linhas.size(), 3u);
    d.linhas[2].agruparMaterial = true;
    d.linhas[2].sequencialNotaSaida = 0;
    d.confirma = [](const std::string&) { return true; };
    try {
        xmlimport::GravaImportacao(d);
        ADD_FAILURE() << "saved a marked row without its remittance";
    } catch (const std::exception& e) {
        EXPECT_EQ(std::string(e.what()), falta);
    }
    f->B_GravaClick(f->B_Grava);
    ASSERT_GT(f->SequencialGravado, 0);
    EXPECT_EQ(Itens(f->SequencialGravado), "1000:86 1001:81 1003:81");
    f.reset();

    // The supplier's next invoice, once the category no longer records remittances: the rows'
    // keys stay in the grid and out of the items.
    t.Exec("UPDATE KORVA_MAT.CATEGORIA_NOTA_ENTRADA SET REALIZAR_APONTAMENTO_RET_REM = 0 WHERE NUMERO_CATEGORIA = 5");
    auto outra = Abre("5", 12346);
    outra->vImportacaoSilenciosa = true;
    EXPECT_FALSE(outra->cxGrid1DBBandedTableView1NotaRemessa->Visible());
    EXPECT_EQ(Remessa(*outra, 1, 7002), "");
    outra->B_GravaClick(outra->B_Grava);
    ASSERT_GT(outra->SequencialGravado, 0);
    EXPECT_EQ(Itens(outra->SequencialGravado), "1000:0 1001:0 1003:0");
}

}  // namespace

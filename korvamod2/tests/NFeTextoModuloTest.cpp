// The NF-e import text in the module as the host starts it: the run reads the host's
// company from the hand-over and writes the file and the note's text on the host's
// connection.
#include <filesystem>

#include "edoc/importtext/U_NFe.h"
#include "korvamod2/tests/ModuloFixture.h"
#include "platform/db/Routines.h"
#include "testing/files/TempDir.h"

namespace {

// Adds to the started module the data for one complete note. Note 40 belongs to company 1, load
// list 30, order 1 and client 7, and its one item is product 10. Each row is inserted after the
// rows its codes point to.
class NFeTextoModulo : public ModuloTeste {
protected:
    // The path goes into the company's parameters below, so the generated file lands in a folder
    // that belongs to this test.
    testing_files::TempDir pasta{"nfe-modulo"};

    // The base SetUp has to run first, as it names the host's database and starts the module. The
    // rows can go in before the hand-over because the module later reads them through the same
    // session.
    void SetUp() override {
        ModuloTeste::SetUp();
        host.Insert("KORVA_FIN.CIDADE",
                    {{"CODIGO_CIDADE", 1}, {"NOME", "DOURADOS"}, {"UF", "MS"}, {"CODIGO_MUNICIPIO_IBGE", 5003702}});
        host.Insert("KORVA_FIN.CEP", {{"CEP", "79800-000"}, {"CODIGO_CIDADE", 1}});
        host.Insert("KORVA_FIS.EMPRESA", {{"CODIGO_EMPRESA", 1},
                                          {"RAZAO_SOCIAL", "FRIGORIFICO UM"},
                                          {"CGC", "11.444.777/0001-61"},
                                          {"CEP", "79800-000"},
                                          {"UF", "MS"}});
        host.Insert("KORVA_VEN.PARAMETROS", {{"CODIGO_EMPRESA", 1},
                                             {"TIPO_EMISSOR", 2},
                                             {"IDENTIFICACAO_AMBIENTE_NFE", 2},
                                             {"VERSAO_XML_NFE", "4.00"},
                                             {"PASTA_DESTINO_NFE", pasta.path.string()}});
        host.Insert("KORVA_VEN.ENTIDADE", {{"ID_ENTIDADE", 70}, {"NOME", "CASA SETE"}});
        host.Insert("KORVA_VEN.CLIENTE", {{"CODIGO_CLIENTE", 7},
                                          {"ID_ENTIDADE", 70},
                                          {"RAZAO_SOCIAL", "CASA SETE"},
                                          {"CGC", "04.252.011/0001-10"},
                                          {"TIPO_PESSOA", "J"},
                                          {"UF", "MS"},
                                          {"CEP", "79800-000"}});
        host.Insert("KORVA_VEN.CATEGORIA_PEDIDO", {{"SEQUENCIAL_CATEGORIA_PEDIDO", 3}, {"DESCRICAO", "VENDA"}});
        host.Insert("KORVA_VEN.PEDIDO", {{"SEQUENCIAL_PEDIDO", 1},
                                         {"NUMERO_PEDIDO", 1001},
                                         {"CODIGO_CLIENTE", 7},
                                         {"SEQUENCIAL_CATEGORIA_PEDIDO", 3}});
        host.Insert("KORVA_VEN.ROMANEIO", {{"SEQUENCIAL_ROMANEIO", 30}, {"CODIGO_EMPRESA", 1}});
        host.Insert("KORVA_MAT.PRODUTO", {{"SEQUENCIAL_PRODUTO", 10},
                                          {"CODIGO_PRODUTO", "1010"},
                                          {"DESCRICAO_FATURAMENTO", "TRASEIRO"},
                                          {"UNIDADE", "KG"}});
        // The header total is 4102.48, one cent above what weight times price gives for the item.
        // The two can therefore be told apart in the generated text.
        host.Insert("KORVA_MAT.NOTA_SAIDA", {{"SEQUENCIAL_NOTA_SAIDA", 40},
                                             {"NOTA_SAIDA", 812},
                                             {"CODIGO_EMPRESA", 1},
                                             {"SEQUENCIAL_ROMANEIO", 30},
                                             {"SEQUENCIAL_PEDIDO", 1},
                                             {"SERIE", "1"},
                                             {"CODIGO_CLIENTE", 7},
                                             {"DATA_EMISSAO", "13/03/2024"},
                                             {"TOTAL_PRODUTOS", 4102.48},
                                             {"VALOR_TOTAL", 4102.48}});
        // The expected text uses the weight, 218.9, as the quantity in KG, and shows the 12 just
        // in brackets after the description.
        host.Insert("KORVA_VEN.ITEM_SAIDA_PRODUTO", {{"ID_ITEM_SAIDA_PRODUTO", 1},
                                                     {"SEQUENCIAL_NOTA_SAIDA", 40},
                                                     {"SEQUENCIAL_PRODUTO", 10},
                                                     {"QUANTIDADE", 12},
                                                     {"PESO", 218.9},
                                                     {"VALOR_UNITARIO", 18.7413},
                                                     {"TIPO_UNIDADE_MEDIDA", "P"},
                                                     {"CODIGO_NATUREZA_OPERACAO", 5101},
                                                     {"CODIGO_SITUACAO_TRIBUTARIA", "040"}});
        host.Insert(
            "KORVA_FIS.TRIBUTACAO_SAIDA",
            {{"ID_TRIBUTACAO_SAIDA", 1}, {"SEQUENCIAL_NOTA_SAIDA", 40}, {"TIPO_IMPOSTO", 1}, {"TIPO_TRIBUTACAO", 1}});
    }
};

// Runs the generation as the host would after its hand-over, then checks both results: the text
// file on disk and the record in the database.
TEST_F(NFeTextoModulo, ALoadListNoteIsWrittenOnTheHostsConnection) {
    Sincroniza();
    Database1().Session().SetCompany(db::Value(1));
    // The note goes into position 1, not 0.
    TNronf notas{};
    notas[1] = 40;
    // Set before the run, because the success message appears inside gerarNFe and has to be
    // answered there.
    robot.ExpectMessageContaining("gerado com sucesso!");
    auto* f = ui::CreateForm<TF_NFe>(nullptr, F_NFe);
    f->gerarNFe(notas, 1, "F", -1, 1);
    // The name is copied out before the form that holds it is freed.
    std::string arquivo = f->ArquivoGerado;
    ui::FreeAndNil(F_NFe);
    // Stops the test here if the file is elsewhere, before anything tries to read it.
    ASSERT_EQ(std::filesystem::path(arquivo).parent_path(), pasta.path);
    std::string texto = testing_files::ReadAll(arquivo);
    // Checks the start of the text, where a carriage return separates the records. The 50 after
    // "NFe" is the state code that opens an NF-e key, and agrees with the first two digits of the
    // city code 5003702.
    EXPECT_EQ(texto.rfind("NOTA FISCAL|1|\rA|4.00|NFe50", 0), 0u) << texto;
    // 218.9 kg x 18.7413 = 4102.47057, to the cent.
    EXPECT_NE(texto.find("\rI|1010| |TRASEIRO (12)| | | |5101|KG|218.9000|18.7413|4102.47| |KG|218.9000|18.7413|"),
              std::string::npos)
        << texto;
    // The item's tax situation "040" is written as two fields, its first digit 0 and then 40.
    EXPECT_NE(texto.find("\rN06|0|40|\r"), std::string::npos);
    // Counting through host shows that the module wrote its record on the host's connection. It
    // must be a single row, with creation date and user filled in.
    EXPECT_EQ(host.Scalar("SELECT COUNT(*) FROM KORVA_MAT.ARQUIVO_TEXTO_NFE WHERE SEQUENCIAL_NOTA_SAIDA = 40 "
                          "AND DATA_CRIACAO IS NOT NULL AND USUARIO_CRIACAO IS NOT NULL"),
              db::Value(1));
}

}  // namespace

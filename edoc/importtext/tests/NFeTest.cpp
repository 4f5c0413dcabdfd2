// The NF-e import text run on the reference schema: the file, the text stores, the
// numbering in homologation, the missing notes and the web emitter.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>

#include "edoc/importtext/U_NFe.h"
#include "platform/db/Routines.h"
#include "platform/ui/Application.h"
#include "shell/dialogs/U_Preview.h"
#include "testing/db/DatabaseFixture.h"
#include "testing/files/TempDir.h"
#include "testing/ui/Robot.h"

namespace {

namespace fs = std::filesystem;

// Reads the bytes unchanged, since text mode could translate line ends on some platforms. A file
// that cannot be opened gives an empty string, so the comparison in the test fails instead of an
// exception being thrown.
std::string Golden(const std::string& nome) {
    std::ifstream in(fs::path(KORVA_TEST_SOURCE_DIR) / "tests" / "golden" / nome, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The file's CR line ends as LF, for comparing with the golden files; fails on any LF.
std::string ComoLinhas(const std::string& texto) {
    // EXPECT rather than ASSERT, because a googletest ASSERT can only be used in a function that
    // returns void, and this one returns the text.
    EXPECT_EQ(texto.find('\n'), std::string::npos) << "every line ends with CR alone";
    std::string r = texto;
    // CR becomes LF one for one, so the length stays the same and a mismatch is printed line by
    // line.
    for (char& c : r)
        if (c == '\r') c = '\n';
    return r;
}

// googletest builds a new fixture for each test, so database, robot and output folder start fresh.
// SetUp() stores the master data, Nota() and its fellow helpers add the documents a test needs,
// and Gera() runs the window and leaves the file's path in arquivo. Messages and modal windows
// have to be announced to the robot before Gera(), because they appear while it runs.
class NFeTexto : public ::testing::Test {
protected:
    testing_db::TestDatabase t;
    uitest::Robot robot;
    testing_files::TempDir pasta{"nfe-texto"};

    // The base case is company 1, homologation and the text file emitter. The tests change single
    // columns from there, so altering a value here can change the golden files and the expected
    // texts of several tests at once.
    void SetUp() override {
        t.Database().Session().SetCompany(db::Value(1));
        t.Insert("KORVA_FIN.CIDADE",
                 {{"CODIGO_CIDADE", 1}, {"NOME", "CAMPO GRANDE"}, {"UF", "MS"}, {"CODIGO_MUNICIPIO_IBGE", 5002704}});
        // The names are stored in capitals and with accents, while the records expect "Sao Paulo"
        // and "Campo Grande". The IBGE code comes from this table as well, reached through the
        // CEP.
        t.Insert("KORVA_FIN.CIDADE",
                 {{"CODIGO_CIDADE", 2}, {"NOME", "SÃO PAULO"}, {"UF", "SP"}, {"CODIGO_MUNICIPIO_IBGE", 3550308}});
        t.Insert("KORVA_FIN.CEP", {{"CEP", "79002-000"}, {"CODIGO_CIDADE", 1}});
        t.Insert("KORVA_FIN.CEP", {{"CEP", "01001-000"}, {"CODIGO_CIDADE", 2}});
        t.Insert("KORVA_FIS.PAIS", {{"CODIGO_PAIS", 1058}, {"NOME", "Brasil"}, {"CODIGO_BACEN", 1058}});
        // Key 249 and CODIGO_BACEN 2496 differ here, unlike Brazil's row where both are 1058. A
        // mix-up of the two columns can therefore show only with the foreign customer.
        t.Insert("KORVA_FIS.PAIS", {{"CODIGO_PAIS", 249}, {"NOME", "Estados Unidos"}, {"CODIGO_BACEN", 2496}});
        t.Insert("KORVA_FIS.EMPRESA", {{"CODIGO_EMPRESA", 1},
                                       {"RAZAO_SOCIAL", "FRIGORÍFICO BOI BOM LTDA"},
                                       {"NOME_FANTASIA", "BOI BOM"},
                                       {"CGC", "11.444.777/0001-61"},
                                       {"CEP", "79002-000"},
                                       {"UF", "MS"},
                                       {"CIDADE", "Campo Grande"},
                                       {"ENDERECO", "RODOVIA BR 163 KM 12"},
                                       {"BAIRRO", "ZONA RURAL"},
                                       {"INSCRICAO_ESTADUAL", "28.345.678-9"},
                                       {"FONE", "(67) 3321-4455"},
                                       {"SIF", "1234"}});
        // The emitter's host has a blank on both sides on purpose: the web emitter test expects
        // the address without them. Environment 2 and emitter type 2 are the defaults that the
        // tests override through Parametro().
        t.Insert("KORVA_VEN.PARAMETROS", {{"CODIGO_EMPRESA", 1},
                                          {"VERSAO_XML_NFE", "4.00"},
                                          {"VERSAO_PROCESSO_EMISSAO_NFE", "KORVA 2.0"},
                                          {"IDENTIFICACAO_AMBIENTE_NFE", 2},
                                          {"TIPO_EMISSOR", 2},
                                          {"PASTA_DESTINO_NFE", pasta.path.string()},
                                          {"EXIBE_VALOR_FRETE_NFE", 1},
                                          {"EXIBE_PESO_NFE_SAIDA", 1},
                                          {"CASA_DECIMAL_PESO_NFE", 2},
                                          {"IP_NFE", " nfe.boibom.local "},
                                          {"PORTA_NFE", 8080}});
        t.Insert("KORVA.CONFIG_KORVA", {{"RECUPERA_IPI", 0}});
        t.Insert("KORVA_VEN.ENTIDADE",
                 {{"ID_ENTIDADE", 10}, {"NOME", "MERCADO SÃO JOÃO"}, {"TIPO_ENTIDADE", "J"}, {"CODIGO_PAIS", 1058}});
        t.Insert("KORVA_VEN.ENTIDADE",
                 {{"ID_ENTIDADE", 11}, {"NOME", "FOOD IMPORT INC"}, {"TIPO_ENTIDADE", "E"}, {"CODIGO_PAIS", 249}});
        t.Insert("KORVA_VEN.ENTIDADE", {{"ID_ENTIDADE", 20}, {"NOME", "TRANSPORTES RÁPIDO"}, {"TIPO_ENTIDADE", "J"}});
        // Customer 5 is the domestic one with full registration data. Customer 6 below has no
        // CNPJ, CEP, number or state registration, which exercises the empty fields of the
        // recipient's records.
        t.Insert("KORVA_VEN.CLIENTE", {{"CODIGO_CLIENTE", 5},
                                       {"ID_ENTIDADE", 10},
                                       {"RAZAO_SOCIAL", "MERCADO SÃO JOÃO LTDA"},
                                       {"CGC", "04.252.011/0001-10"},
                                       {"TIPO_PESSOA", "J"},
                                       {"ENDERECO", "RUA DIREITA"},
                                       {"NUMERO", "45"},
                                       {"BAIRRO", "SÉ"},
                                       {"CEP", "01001-000"},
                                       {"CIDADE", "SAO PAULO"},
                                       {"UF", "SP"},
                                       {"INSCRICAO_ESTADUAL", "110.042.490.114"},
                                       {"FONE", "(11) 3222-1010"}});
        t.Insert("KORVA_VEN.CLIENTE", {{"CODIGO_CLIENTE", 6},
                                       {"ID_ENTIDADE", 11},
                                       {"RAZAO_SOCIAL", "FOOD IMPORT INC"},
                                       {"TIPO_PESSOA", "E"},
                                       {"ENDERECO", "5TH AVENUE"},
                                       {"CIDADE", "NEW YORK"},
                                       {"UF", "EX"}});
        t.Insert("KORVA_VEN.CATEGORIA_PEDIDO", {{"SEQUENCIAL_CATEGORIA_PEDIDO", 1}, {"DESCRICAO", "VENDA"}});
        t.Insert("KORVA_VEN.CONDICAO_PAGAMENTO", {{"SEQUENCIAL_CONDICAO_PAGAMENTO", 1}, {"TIPO_CONDICAO", 1}});
        t.Insert("KORVA_RH.FUNCIONARIO", {{"CODIGO_FUNCIONARIO", 3}, {"NOME", "JOSÉ DA SILVA"}});
        // Plate, seal and driver belong to the load list, not to the note. The remarks test
        // expects the seal and the driver's name in record Z, and the load list's number also goes
        // into the file name.
        t.Insert("KORVA_VEN.ROMANEIO", {{"SEQUENCIAL_ROMANEIO", 77},
                                        {"PLACA_VEICULO", "ABC-1D23"},
                                        {"UF_PLACA", "MS"},
                                        {"NUMERO_LACRE", "L998"},
                                        {"CODIGO_MOTORISTA", 3}});
        // The carrier has a CNPJ here. Tests of a carrier without one blank it or fill it with
        // zeros, and then the freight type of the note decides whose data is written.
        t.Insert("KORVA_VEN.TRANSPORTADORA", {{"SEQUENCIAL_TRANSPORTADORA", 9},
                                              {"ID_ENTIDADE", 20},
                                              {"RAZAO_SOCIAL", "TRANSPORTES RÁPIDO LTDA"},
                                              {"CGC", "11.222.333/0001-81"},
                                              {"ENDERECO", "AV BRASIL"},
                                              {"NUMERO", "50"},
                                              {"CIDADE", "Campo Grande"},
                                              {"UF", "MS"},
                                              {"INSCRICAO_ESTADUAL", "ISENTO"}});
        t.Insert("KORVA_FIS.CLASSIFICACAO_FISCAL", {{"ID_CLASSIFICACAO_FISCAL", 1}, {"CODIGO_NCM", "0202.30.00"}});
        // The product code ends in a blank and only this product has an export description.
        // Product 2 has neither, so the two items of a note take different paths through the same
        // columns.
        t.Insert("KORVA_MAT.PRODUTO", {{"SEQUENCIAL_PRODUTO", 1},
                                       {"CODIGO_PRODUTO", "1001 "},
                                       {"DESCRICAO_FATURAMENTO", "PICANHA BOVINA CONGELADA"},
                                       {"DESCRICAO_EXPORTACAO", "FROZEN BEEF RUMP CAP"},
                                       {"UNIDADE", "KG"},
                                       {"ID_CLASSIFICACAO_FISCAL", 1}});
        t.Insert("KORVA_MAT.PRODUTO", {{"SEQUENCIAL_PRODUTO", 2},
                                       {"CODIGO_PRODUTO", "1002"},
                                       {"DESCRICAO_FATURAMENTO", "COSTELA BOVINA RESFRIADA"},
                                       {"UNIDADE", "KG"},
                                       {"ID_CLASSIFICACAO_FISCAL", 1}});
    }

    // An invoiced note of load list 77 for a customer, its order and its tax row.
    void Nota(int seq, int numero, int cliente, int idNotaFiscal) {
        // The seq argument is the note's key, the value given to Gera(), while numero is the
        // number printed on it. The other keys derive from seq: for 1 the order has key 101,
        // number 5001 and loading position 1, and the items have keys 11 and 12. Tests that update
        // a single order or item rely on these formulas.
        t.Insert("KORVA_VEN.PEDIDO", {{"SEQUENCIAL_PEDIDO", 100 + seq},
                                      {"NUMERO_PEDIDO", 5000 + seq},
                                      {"CODIGO_CLIENTE", cliente},
                                      {"SEQUENCIAL_CATEGORIA_PEDIDO", 1},
                                      {"SEQUENCIAL_CONDICAO_PAGAMENTO", 1},
                                      {"ORDEM_CARREGAMENTO", seq}});
        // The totals agree with the two items: products 30,417.58 plus freight 150.00 give
        // 30,567.58. Freight type "C" is the one for which the carrier test expects X|0. Changing
        // an amount means changing the golden files and the report's expected values too.
        t.Insert("KORVA_MAT.NOTA_SAIDA", {{"SEQUENCIAL_NOTA_SAIDA", seq},
                                          {"NOTA_SAIDA", numero},
                                          {"CODIGO_EMPRESA", 1},
                                          {"SEQUENCIAL_ROMANEIO", 77},
                                          {"ID_NOTA_FISCAL", idNotaFiscal},
                                          {"SEQUENCIAL_PEDIDO", 100 + seq},
                                          {"SERIE", "1"},
                                          {"CODIGO_CLIENTE", cliente},
                                          {"SEQUENCIAL_TRANSPORTADORA", 9},
                                          {"DATA_EMISSAO", "17/12/2026"},
                                          {"DATA_SAIDA", "18/12/2026"},
                                          {"TOTAL_PRODUTOS", 30417.58},
                                          {"VALOR_TOTAL", 30567.58},
                                          {"FRETE", 150},
                                          {"PESO_LIQUIDO", 1000.125},
                                          {"PESO_BRUTO", 1052.4},
                                          {"QUANTIDADE_VOLUMES", 30},
                                          {"ESPECIE_VOLUMES", "CAIXA"},
                                          {"MARCA", "BOI BOM"},
                                          {"TIPO_FRETE", "C"},
                                          {"SEQUENCIAL_CATEGORIA_PEDIDO", 1},
                                          {"OBSERVACOES_ADICIONAIS", "Manter congelado a -18 °C"}});
        // The header query needs this row: without it the note is not written and lands in the
        // list of notes left out. The amounts fit the first item: 19,930.42 at 12% is 2,391.6504,
        // stored as 2,391.65.
        t.Insert("KORVA_FIS.TRIBUTACAO_SAIDA", {{"ID_TRIBUTACAO_SAIDA", seq},
                                                {"SEQUENCIAL_NOTA_SAIDA", seq},
                                                {"TIPO_IMPOSTO", 1},
                                                {"TIPO_TRIBUTACAO", 1},
                                                {"CODIGO_NATUREZA_OPERACAO", 6101},
                                                {"BASE_CALCULO", 19930.42},
                                                {"ALIQUOTA", 12},
                                                {"IMPOSTO_DEBITADO", 2391.65}});
        // Boxes are counted, the weight is what is sold: quantity and weight differ.
        t.Insert("KORVA_VEN.ITEM_SAIDA_PRODUTO", {{"ID_ITEM_SAIDA_PRODUTO", 10 * seq + 1},
                                                  {"SEQUENCIAL_NOTA_SAIDA", seq},
                                                  {"SEQUENCIAL_PRODUTO", 1},
                                                  {"QUANTIDADE", 20},
                                                  {"PESO", 512.35},
                                                  {"VALOR_UNITARIO", 38.9},
                                                  {"TIPO_UNIDADE_MEDIDA", "P"},
                                                  {"CODIGO_NATUREZA_OPERACAO", 6101},
                                                  {"CODIGO_SITUACAO_TRIBUTARIA", "000"},
                                                  {"MODALIDADE_ICMS", 3},
                                                  {"BASE_CALCULO_ICMS", 19930.42},
                                                  {"ALIQUOTA_ICMS_NFE", 12},
                                                  {"VALOR_ICMS_NFE", 2391.65},
                                                  {"SITUACAO_TRIBUTARIA_PIS", "001"},
                                                  {"BASE_CALCULO_PIS", 19930.42},
                                                  {"ALIQUOTA_PERCENTUAL_PIS", 1.65},
                                                  {"VALOR_PIS_NFE", 328.85},
                                                  {"SITUACAO_TRIBUTARIA_COFINS", "001"},
                                                  {"BASE_CALCULO_COFINS", 19930.42},
                                                  {"ALIQUOTA_PERCENTUAL_COFINS", 7.6},
                                                  {"VALOR_COFINS_NFE", 1514.71}});
        // The second item has tax situation 041 and no ICMS, PIS or COFINS amounts, so a note
        // always mixes a taxed item with one whose tax columns were not filled. The remarks test
        // later gives this item a base and a rate of its own.
        t.Insert("KORVA_VEN.ITEM_SAIDA_PRODUTO", {{"ID_ITEM_SAIDA_PRODUTO", 10 * seq + 2},
                                                  {"SEQUENCIAL_NOTA_SAIDA", seq},
                                                  {"SEQUENCIAL_PRODUTO", 2},
                                                  {"QUANTIDADE", 10},
                                                  {"PESO", 487.775},
                                                  {"VALOR_UNITARIO", 21.5},
                                                  {"TIPO_UNIDADE_MEDIDA", "P"},
                                                  {"CODIGO_NATUREZA_OPERACAO", 6101},
                                                  {"CODIGO_SITUACAO_TRIBUTARIA", "041"}});
    }

    // A title counts for a note only through the relation row, so both are inserted together. The
    // nota argument is the note's key (1), not its printed number (1501). The relation names no
    // order; titles that belong to an order are inserted by hand in the billing test.
    void Titulo(int id, int nota, const char* numero, double valor, const char* vencimento) {
        t.Insert("KORVA_FIN.TITULO_RECEBER", {{"SEQUENCIAL_TITULO_RECEBER", id},
                                              {"NUMERO_TITULO", numero},
                                              {"VALOR", valor},
                                              {"DATA_VENCIMENTO", vencimento}});
        t.Insert("KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER",
                 {{"SEQUENCIAL_TITULO_RECEBER", id}, {"SEQUENCIAL_NOTA_SAIDA", nota}});
    }

    // The note as the fiscal document tables hold it once generated from Nota()'s invoice:
    // recipient, totals and transport, its two items sold by weight, and its instalments.
    // Item totals: 512.35 kg x 38.90 = 19930.415 -> 19930.42; 487.775 kg x 21.50 =
    // 10487.1625 -> 10487.16; products 30417.58, plus 150.00 freight = 30567.58.
    void NotaFiscal(int id, int numero, const char* situacao = "P") {
        // The id argument has to equal the idNotaFiscal given to Nota() for the report to find the
        // document of a run's note. The carrier's city and state, Rio Verde and GO, differ on
        // purpose from the carrier's master row, Campo Grande and MS, so a test can tell which
        // table a printed value came from.
        t.Insert("KORVA_NFE.NOTA_FISCAL", {{"ID_NOTA_FISCAL", id},
                                           {"NUMERO_DOCUMENTO", numero},
                                           {"SERIE", "1"},
                                           {"SITUACAO", situacao},
                                           {"CODIGO_EMPRESA", 1},
                                           {"TIPO_DOCUMENTO", 1},
                                           {"ORIGEM", "A"},
                                           {"DATA_EMISSAO", "17/12/2026"},
                                           {"DATA_SAIDA_ENTRADA", "18/12/2026"},
                                           {"NOME_DEST", "MERCADO SÃO JOÃO LTDA"},
                                           {"CPF_CNPJ_DEST", "04252011000110"},
                                           {"IE_DEST", "110042490114"},
                                           {"ENDERECO_DEST", "RUA DIREITA"},
                                           {"NUMERO_DEST", "45"},
                                           {"BAIRRO_DEST", "SÉ"},
                                           {"CIDADE_DEST", "SAO PAULO"},
                                           {"UF_DEST", "SP"},
                                           {"CEP_DEST", "01001000"},
                                           {"VALOR_BASE_ICMS", 19930.42},
                                           {"VALOR_ICMS", 2391.65},
                                           {"VALOR_PRODUTOS", 30417.58},
                                           {"VALOR_FRETE", 150},
                                           {"VALOR_TOTAL", 30567.58},
                                           {"MODALIDADE_FRETE", 0},
                                           {"NOME_TRANSP", "TRANSPORTES RÁPIDO LTDA"},
                                           {"CPF_CNPJ_TRANSP", "11222333000181"},
                                           {"IE_TRANSP", "ISENTO"},
                                           {"ENDERECO_TRANSP", "AV BRASIL 50"},
                                           {"CIDADE_TRANSP", "Rio Verde"},
                                           {"UF_TRANSP", "GO"},
                                           {"PLACA_VEICULO", "ABC1D23"},
                                           {"UF_VEICULO", "MS"},
                                           {"QUANTIDADE_VOLUMES", 30},
                                           {"ESPECIE_VOLUMES", "CAIXA"},
                                           {"MARCA_VOLUMES", "BOI BOM"},
                                           {"PESO_LIQUIDO", 1000.125},
                                           {"PESO_BRUTO", 1052.4},
                                           {"INFORMACOES_COMPLEMENTARES", "Manter congelado a -18 °C"}});
        // The totals are given as rounded amounts instead of being multiplied here, so the
        // expected report values do not depend on how a double product such as 512.35 x 38.9 falls
        // at half a cent.
        struct Item {
            const char *codigo, *descricao, *cst;
            double peso, unitario, total, base, icms;
        } itens[] = {{"1001", "PICANHA BOVINA CONGELADA", "000", 512.35, 38.9, 19930.42, 19930.42, 2391.65},
                     {"1002", "COSTELA BOVINA RESFRIADA", "041", 487.775, 21.5, 10487.16, 0, 0}};
        int n = 0;
        // Item numbers start at 1 and the key is ten times the document's id plus that number, so
        // document 901 gets 9011 and 9012. Keys stay distinct between neighbouring documents as
        // long as a note has at most nine items.
        for (const Item& i : itens) {
            ++n;
            t.Insert("KORVA_NFE.ITEM_NOTA", {{"ID_ITEM_NOTA", 10 * id + n},
                                             {"ID_NOTA_FISCAL", id},
                                             {"NUMERO_ITEM", n},
                                             {"CODIGO_PRODUTO", i.codigo},
                                             {"DESCRICAO", i.descricao},
                                             {"NCM", "02023000"},
                                             {"CFOP", 6101},
                                             {"UNIDADE_MEDIDA", "KG"},
                                             {"UNIDADE_COMERCIAL", "KG"},
                                             {"QUANTIDADE", i.peso},
                                             {"QUANTIDADE_COMERCIAL", i.peso},
                                             {"VALOR_UNITARIO", i.unitario},
                                             {"VALOR_TOTAL", i.total},
                                             {"TAG_ICMS", i.cst},
                                             {"BASE_ICMS", i.base},
                                             {"ALIQUOTA_ICMS", i.base > 0 ? 12 : 0},
                                             {"VALOR_ICMS", i.icms}});
        }
    }

    // Here nota is the key of the fiscal document (901), unlike in Titulo(), where it is the key
    // of the invoice (1). The instalment carries just its number; the report shows it as "1501/1",
    // document number and instalment.
    void Parcela(int id, int nota, int numero, double valor, const char* vencimento) {
        t.Insert("KORVA_NFE.NOTA_FISCAL_PARCELA", {{"ID_NOTA_FISCAL_PARCELA", id},
                                                   {"ID_NOTA_FISCAL", nota},
                                                   {"NUMERO_PARCELA", numero},
                                                   {"DATA_VENCIMENTO", vencimento},
                                                   {"VALOR_PARCELA", valor}});
    }

    // The value goes into the statement as SQL text, so a number is passed bare and a string needs
    // its own quotes, as the test with the unwritable folder does.
    void Parametro(const std::string& coluna, const std::string& valor) {
        t.Exec("UPDATE KORVA_VEN.PARAMETROS SET " + coluna + " = " + valor + " WHERE CODIGO_EMPRESA = 1");
    }

    // Runs the text for the notes, interactive; the window is released afterwards.
    void Gera(std::vector<std::int64_t> notas, std::int64_t nfini = -1, int funcao = 1) {
        // The key array starts filled with zeros and position 0 stays unused, so the first note
        // goes to index 1. It holds at most 200 notes, and the loop below does not check that
        // limit.
        TNronf nronf{};
        for (std::size_t i = 0; i < notas.size(); ++i) nronf[i + 1] = notas[i];
        // The window is held in the global F_NFe during the run, because the preview handlers of
        // the report tests reach the report through it.
        auto* f = ui::CreateForm<TF_NFe>(nullptr, F_NFe);
        // A failing run must still release the window, or F_NFe would live on into the next test.
        // The path is read first because it belongs to the window, and the error goes on to the
        // test that expects it.
        try {
            f->gerarNFe(nronf, static_cast<int>(notas.size()), "F", nfini, funcao);
        } catch (...) {
            arquivo = f->ArquivoGerado;
            ui::FreeAndNil(F_NFe);
            throw;
        }
        arquivo = f->ArquivoGerado;
        ui::FreeAndNil(F_NFe);
    }
    // Reads the file of the last run, so it is meant to be called after a run that wrote one.
    std::string Conteudo() { return testing_files::ReadAll(arquivo); }

    // Path of the file the last run wrote, empty when it wrote none. It outlives the window, which
    // is why the tests read it here and not from F_NFe.
    std::string arquivo;
};

// The complete way of one note: message, file name, file content, stored text and the key lists
// left behind. The two titles are half the note's total each, so the billing record can be checked
// against the note itself.
TEST_F(NFeTexto, OneNoteFileMatchesItsGoldenAndTheTextIsKept) {
    Nota(1, 1501, 5, 901);
    Titulo(1, 1, "1501/1", 15283.79, "16/01/2027");
    Titulo(2, 1, "1501/2", 15283.79, "15/02/2027");
    robot.ExpectMessageContaining(" gerado com sucesso!\rSalvo em: ");
    Gera({1});
    ASSERT_FALSE(arquivo.empty());
    std::string nome = fs::path(arquivo).filename().string();
    // With a single note, lowest and highest number are the same, 1501-1501. The user part may be
    // whatever the session gives, as long as it has none of the characters a file name cannot
    // hold; the 14 digits are date and time, and the suffix names load list 77.
    EXPECT_TRUE(std::regex_match(nome, std::regex(R"(NFe_1501-1501_[^\\/:*?"<>|]+_\d{14}\(Romaneio_77\)\.txt)")))
        << nome;
    std::string texto = Conteudo();
    EXPECT_EQ(ComoLinhas(texto), Golden("F_nota.txt"));
    // The titles' sum, worked out here: 2 x 15,283.79 = 30,567.58 = the note's total.
    EXPECT_NE(texto.find("Y02|1501|30567.58| |30567.58|\r"), std::string::npos);
    // The store keeps the note's text with its own header, as the file holds it.
    db::Value guardado = t.Scalar("SELECT NFE FROM KORVA_MAT.ARQUIVO_TEXTO_NFE WHERE SEQUENCIAL_NOTA_SAIDA = 1");
    ASSERT_TRUE(guardado.IsText());
    // The first line is the header with the number of notes, so the comparison replaces it and
    // takes the rest of the file from after its first CR. This works because the file holds one
    // note; in a run of three, the file would start with NOTA FISCAL|3| and hold the other notes'
    // records too.
    EXPECT_EQ(guardado.Text(), "NOTA FISCAL|1|\r" + texto.substr(texto.find('\r') + 1));
    // The run has to clear key list 2 behind it, while list 1 is expected to hold one row
    // afterwards.
    EXPECT_EQ(t.Scalar("SELECT COUNT(*) FROM KORVA.CLAUSULA_IN WHERE CHAVE = 2"), db::Value(0));
    EXPECT_EQ(t.Scalar("SELECT COUNT(*) FROM KORVA.CLAUSULA_IN WHERE CHAVE = 1"), db::Value(1));
}

// A foreign customer with a delivery place, a carrier without CNPJ and no freight type,
// an item shipped in two lots, the plant's inspection number, IPI recovered, weights hidden.
TEST_F(NFeTexto, ForeignCustomerNoteMatchesItsGolden) {
    // Customer 6 is the foreign one and note 3 gives the keys used below: order 103 and items 31
    // and 32.
    Nota(3, 1503, 6, 903);
    t.Insert("KORVA_FIN.LOCAL_ENTREGA", {{"SEQUENCIAL_LOCAL_ENTREGA", 1},
                                         {"CODIGO_CLIENTE", 6},
                                         {"ENDERECO", "PIER 40"},
                                         {"BAIRRO", "HUDSON"},
                                         {"CIDADE", "NEW YORK"},
                                         {"UF", "EX"}});
    t.Exec("UPDATE KORVA_VEN.PEDIDO SET SEQUENCIAL_LOCAL_ENTREGA = 1 WHERE SEQUENCIAL_PEDIDO = 103");
    // There is a single carrier in the base data, so the statement needs no condition. The same
    // holds for the note and the configuration row changed next.
    t.Exec("UPDATE KORVA_VEN.TRANSPORTADORA SET CGC = NULL");
    t.Exec("UPDATE KORVA_MAT.NOTA_SAIDA SET TIPO_FRETE = NULL, FRETE = 1234.5, OBSERVACOES = 'Exportação'");
    t.Exec("UPDATE KORVA.CONFIG_KORVA SET RECUPERA_IPI = 1");
    Parametro("EXIBE_PESO_NFE_SAIDA", "0");
    Parametro("IMPRIME_ICMS_FRETE_NOTA", "1");
    Parametro("ALIQUOTA_FRETE", "12");
    // Item 31 is the first item of note 3 (10 x 3 + 1). The two lots weigh 250.10 and 262.25,
    // together the item's 512.35, so the split does not change the weight sold.
    t.Insert("KORVA_VEN.ITEM_SAIDA_PRODUTO_LOTE",
             {{"ID_ITEM_SAIDA_PRODUTO_LOTE", 1}, {"ID_ITEM_SAIDA_PRODUTO", 31}, {"PESO", 250.1}});
    t.Insert("KORVA_VEN.ITEM_SAIDA_PRODUTO_LOTE",
             {{"ID_ITEM_SAIDA_PRODUTO_LOTE", 2}, {"ID_ITEM_SAIDA_PRODUTO", 31}, {"PESO", 262.25}});
    // The company's CNPJ stands second in the list, after a separator and a blank, so looking at
    // the first entry alone would not find it. The key of the name setting below carries the same
    // CNPJ with its digits only.
    robot.settings["NFe"]["PlantasSIF"] = "99.999.999/0001-91; 11.444.777/0001-61";
    robot.settings["NFe"]["RazaoSocialSIF_11444777000161"] = "BOI BOM ALIMENTOS S.A.";
    robot.ExpectMessageContaining("gerado com sucesso!");
    Gera({3});
    EXPECT_EQ(ComoLinhas(Conteudo()), Golden("F_exterior.txt"));
}

// An incoming supply note the company issues for a producer: the entity as recipient, the
// entry's items and credited taxes, no delivery place, seal or billing; kept in the
// incoming notes' store.
TEST_F(NFeTexto, IncomingSupplyNoteMatchesItsGolden) {
    // The recipient is a natural person with a CPF, held in the entity table without a customer
    // row, so the recipient's data has to come from the entity.
    t.Insert("KORVA_VEN.ENTIDADE", {{"ID_ENTIDADE", 30},
                                    {"NOME", "JOÃO PEREIRA DE SOUZA"},
                                    {"TIPO_ENTIDADE", "F"},
                                    {"CPF_CNPJ", "529.982.247-25"},
                                    {"RG_INSCRICAO", "28.999.111-0"},
                                    {"ENDERECO", "FAZENDA BOA VISTA"},
                                    {"BAIRRO", "ZONA RURAL"},
                                    {"CEP", "79002-000"},
                                    {"FONE", "67 99876-5432"}});
    t.Insert("KORVA_FIS.MODELO_DOCUMENTO_EFD", {{"ID_MODELO_DOCUMENTO_EFD", 1}, {"CODIGO", "55"}});
    t.Insert("KORVA_MAT.CATEGORIA_ENTRADA", {{"SEQUENCIAL_CATEGORIA_ENTRADA", 1}, {"ID_MODELO_DOCUMENTO_EFD", 1}});
    t.Insert("KORVA_MAT.MATERIAL",
             {{"CODIGO_MATERIAL", 501}, {"NOME", "LENHA DE EUCALIPTO"}, {"ID_CLASSIFICACAO_FISCAL", 1}});
    // The remark has blanks at both ends and a line break inside. The file must contain no LF,
    // which ComoLinhas() checks, so such a break cannot pass into the text as it is stored.
    t.Insert("KORVA_MAT.NOTA_ENTRADA", {{"SEQUENCIAL_NOTA_ENTRADA", 8},
                                        {"NOTA_ENTRADA", 702},
                                        {"SERIE", "2"},
                                        {"CODIGO_EMPRESA", 1},
                                        {"ID_ENTIDADE", 30},
                                        {"ID_NOTA_FISCAL", 990},
                                        {"SEQUENCIAL_CATEGORIA_ENTRADA", 1},
                                        {"DATA_EMISSAO", "17/12/2026"},
                                        {"DATA_ENTRADA", "17/12/2026"},
                                        {"TOTAL_PRODUTOS", 2778.75},
                                        {"VALOR_TOTAL", 2778.75},
                                        {"TIPO_FRETE", "F"},
                                        {"PESO_LIQUIDO", 18525},
                                        {"PESO_BRUTO", 18525},
                                        {"ESPECIE_VOLUMES", "GRANEL"},
                                        {"OBSERVACOES_ADICIONAIS", "Produtor rural"},
                                        {"OBSERVACOES", "  Lenha para caldeira\r\nentregue na planta  "}});
    // The quantity is 18.525 in the entry unit "TON ", stored with a trailing blank, and
    // QUANTIDADE_UND is 3. The total fits the former: 18.525 x 150 = 2,778.75, so a mix-up of the
    // two quantities would change the item's record.
    t.Insert("KORVA_MAT.ITEM_ENTRADA", {{"SEQUENCIAL_ITEM_ENTRADA", 1},
                                        {"SEQUENCIAL_NOTA_ENTRADA", 8},
                                        {"CODIGO_MATERIAL", 501},
                                        {"QUANTIDADE", 18.525},
                                        {"QUANTIDADE_UND", 3},
                                        {"UNIDADE_ENTRADA", "TON "},
                                        {"VALOR_UNITARIO", 150},
                                        {"VALOR_TOTAL", 2778.75},
                                        {"CODIGO_NATUREZA_OPERACAO", 1101},
                                        {"CODIGO_SITUACAO_TRIBUTARIA", "051"},
                                        {"REDUCAO_ICMS", 41.67},
                                        {"SITUACAO_TRIBUTARIA_PIS", "099"},
                                        {"VALOR_PIS_NFE", 0},
                                        {"SITUACAO_TRIBUTARIA_COFINS", "099"},
                                        {"VALOR_COFINS_NFE", 0}});
    t.Insert("KORVA_MAT.TRIBUTACAO_ENTRADA", {{"ID_TRIBUTACAO_ENTRADA", 1},
                                              {"SEQUENCIAL_NOTA_ENTRADA", 8},
                                              {"TIPO_IMPOSTO", 3},
                                              {"IMPOSTO_CREDITADO", 45.85}});
    robot.ExpectMessageContaining("gerado com sucesso!");
    // Gera() fixes the kind to "F", so this test fills the key array and drives the window itself,
    // with the same steps: key at index 1, run, keep the path, release.
    TNronf nronf{};
    nronf[1] = 8;
    auto* f = ui::CreateForm<TF_NFe>(nullptr, F_NFe);
    f->gerarNFe(nronf, 1, "ES", -1, 1);
    arquivo = f->ArquivoGerado;
    ui::FreeAndNil(F_NFe);
    // The load list suffix belongs to outgoing notes; this entry has no load list, so the name
    // must not mention one.
    EXPECT_EQ(fs::path(arquivo).filename().string().find("Romaneio"), std::string::npos);
    EXPECT_EQ(ComoLinhas(Conteudo()), Golden("ES_nota.txt"));
    // Both stores are counted, to show that the text went to the incoming notes' table and that
    // the outgoing one was left alone. The two kinds have separate keys, so note 8 here is not
    // invoice 8.
    EXPECT_EQ(t.Scalar("SELECT COUNT(*) FROM KORVA_MAT.ARQUIVO_TEXTO_NFE_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = 8"),
              db::Value(1));
    EXPECT_EQ(t.Scalar("SELECT COUNT(*) FROM KORVA_MAT.ARQUIVO_TEXTO_NFE"), db::Value(0));
}

// Checks which number a note gets from environment and first number together. The number appears
// in three places, the file name, record B and record Y02, and they must agree.
TEST_F(NFeTexto, HomologationNumbersTheNotesFromTheFirstNumberGiven) {
    Nota(1, 1501, 5, 901);
    Nota(2, 1502, 5, 902);
    Nota(3, 1503, 6, 903);
    // Each note gets a title so that it has a billing record; without one the Y02 list could not
    // be compared note by note.
    for (int n : {1, 2, 3}) Titulo(n, n, "T", 100, "16/01/2027");
    struct Caso {
        int ambiente;
        std::int64_t nfini;
        const char* numeros;
        const char* faixa;
    } casos[] = {{2, 100, "100 101 102", "NFe_100-102_"},
                 {2, -1, "1501 1502 1503", "NFe_1501-1503_"},
                 {1, 100, "1501 1502 1503", "NFe_1501-1503_"}};
    // The three cases cover the rule's two conditions. Homologation with 100 renumbers 1501, 1502
    // and 1503 to 100, 101 and 102; homologation with -1 keeps the notes' own numbers; production
    // with 100 keeps them too, so a first number given by mistake has no effect there.
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.numeros);
        Parametro("IDENTIFICACAO_AMBIENTE_NFE", std::to_string(c.ambiente));
        robot.ExpectMessageContaining("gerado com sucesso!");
        // The keys go in as 3, 1, 2, yet the numbers are expected in rising order. The numbering
        // therefore follows the order in which the query returns the notes, not the order of the
        // request.
        Gera({3, 1, 2}, c.nfini);
        std::string texto = Conteudo();
        EXPECT_EQ(fs::path(arquivo).filename().string().rfind(c.faixa, 0), 0u) << arquivo;
        EXPECT_EQ(texto.rfind("NOTA FISCAL|3|\r", 0), 0u);
        // Record B and the billing record carry the run's number, in the header query's order.
        std::string bs, ys;
        // Each pattern begins with the CR that ends the previous line, so a "B|" inside a field is
        // not taken for a record. For record B six fields are skipped and the seventh is captured;
        // for Y02 it is the first field. The file's header line makes sure that even the first
        // record has a CR before it.
        std::regex b(R"(\rB\|(?:[^|]*\|){6}(\d+)\|)"), y(R"(\rY02\|(\d+)\|)");
        for (auto it = std::sregex_iterator(texto.begin(), texto.end(), b); it != std::sregex_iterator(); ++it)
            bs += (bs.empty() ? "" : " ") + (*it)[1].str();
        for (auto it = std::sregex_iterator(texto.begin(), texto.end(), y); it != std::sregex_iterator(); ++it)
            ys += (ys.empty() ? "" : " ") + (*it)[1].str();
        EXPECT_EQ(bs, c.numeros);
        EXPECT_EQ(ys, c.numeros);
        // The second and third case share the range 1501-1503, and the name's time goes down to
        // the second, so two quick runs can get the same name. Removing the file makes sure the
        // next case reads its own.
        fs::remove(arquivo);
    }
}

// The same note is run in both environments, first in homologation, where it is written, then in
// production, where it must be left out and listed.
TEST_F(NFeTexto, ProductionLeavesOutNotesOfCategoriesWithoutFiscalValue) {
    Nota(1, 1501, 5, 901);
    t.Exec("UPDATE KORVA_VEN.CATEGORIA_PEDIDO SET GERA_DOC_SEM_VALIDADE_FISCAL = 1");
    for (int ambiente : {2, 1}) {
        SCOPED_TRACE(ambiente);
        Parametro("IDENTIFICACAO_AMBIENTE_NFE", std::to_string(ambiente));
        // Set by the window handler alone, so in homologation it stays false unless the list of
        // notes left out appears.
        bool listada = false;
        if (ambiente == 2) robot.ExpectMessageContaining("gerado com sucesso!");
        else
            robot.OnModal("TF_NFe_Msg", [&](ui::Form& j) {
                listada = true;
                j.Close();
            });
        Gera({1});
        // Both checks are needed: in production there must be no file and the note must be listed,
        // so that the user learns it was skipped.
        EXPECT_EQ(arquivo.empty(), ambiente == 1);
        EXPECT_EQ(listada, ambiente == 1);
    }
}

// The billing records: the note's own titles and its order's, each in its index on the
// emission day, without other notes' titles and the representatives' composition titles.
TEST_F(NFeTexto, BillingTakesTheNoteAndOrderTitlesInTheirIndex) {
    // Four titles lead to note 1 in some way and two of them count. A is the note's own and B its
    // order's; C hangs on the same order but names note 2, and D is the note's own but belongs to
    // a representative's composition.
    Nota(1, 1501, 5, 901);
    Nota(2, 1502, 5, 902);
    // Title A has no index, so its 1,000.00 enters the sum as it is.
    Titulo(1, 1, "A", 1000, "10/01/2027");
    // The order's title, related without a note; the index is worth 1.5 on the 16th.
    t.Insert("KORVA_FIN.TITULO_RECEBER", {{"SEQUENCIAL_TITULO_RECEBER", 2},
                                          {"NUMERO_TITULO", "B"},
                                          {"VALOR", 200.1},
                                          {"DATA_VENCIMENTO", "10/02/2027"},
                                          {"CODIGO_INDICE", 4},
                                          {"DESCONTO", 2.5},
                                          {"ID_ESPECIE_COBRANCA", 1},
                                          {"DATA_VENCIMENTO_ORIGINAL", "01/02/2027"}});
    t.Insert("KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER", {{"SEQUENCIAL_TITULO_RECEBER", 2}, {"SEQUENCIAL_PEDIDO", 101}});
    // With "O" the record shows the title's original due date: title B falls due on 10/02/2027,
    // but Y07 is expected to say 2027-02-01.
    t.Insert("KORVA_FIN.ESPECIE_COBRANCA", {{"ID_ESPECIE_COBRANCA", 1}, {"IMPRESSAO_VENCIMENTO_FAT", "O"}});
    // The note is issued on 17/12/2026, a day without a quotation, so the latest earlier one
    // applies: 200.10 x 1.5 = 300.15.
    t.Insert("KORVA_FIN.COTACAO_INDICE", {{"CODIGO_INDICE", 4}, {"DATA", "16/12/2026"}, {"VALOR", 1.5}});
    // The day after the emission. Taking the nearest or the newest quotation would pick this one
    // and turn title B into 1,800.90.
    t.Insert("KORVA_FIN.COTACAO_INDICE", {{"CODIGO_INDICE", 4}, {"DATA", "18/12/2026"}, {"VALOR", 9}});
    // The order's title of another note, and a representative's composition title.
    t.Insert(
        "KORVA_FIN.TITULO_RECEBER",
        {{"SEQUENCIAL_TITULO_RECEBER", 3}, {"NUMERO_TITULO", "C"}, {"VALOR", 50}, {"DATA_VENCIMENTO", "10/01/2027"}});
    // The relation names both the order and note 2. Matching on the order alone would add these
    // 50.00 to note 1 and make its sum 1,350.15.
    t.Insert("KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER",
             {{"SEQUENCIAL_TITULO_RECEBER", 3}, {"SEQUENCIAL_PEDIDO", 101}, {"SEQUENCIAL_NOTA_SAIDA", 2}});
    t.Insert("KORVA_FIN.TITULO_RECEBER", {{"SEQUENCIAL_TITULO_RECEBER", 4},
                                          {"NUMERO_TITULO", "D"},
                                          {"VALOR", 70},
                                          {"DATA_VENCIMENTO", "10/01/2027"},
                                          {"CODIGO_REPRESENTANTE", 8}});
    t.Insert("KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER",
             {{"SEQUENCIAL_TITULO_RECEBER", 4}, {"SEQUENCIAL_NOTA_SAIDA", 1}});
    // Title D is excluded through two steps: its representative has commission type 2, and that
    // type's COMPOSICAO is "R". A title of a representative is not left out merely for having one.
    t.Insert("KORVA_FIN.REPRESENTANTE", {{"CODIGO_REPRESENTANTE", 8}, {"ID_TIPO_COMISSAO", 2}});
    t.Insert("KORVA_FIN.TIPO_COMISSAO", {{"ID_TIPO_COMISSAO", 2}, {"COMPOSICAO", "R"}});
    robot.ExpectMessageContaining("gerado com sucesso!");
    Gera({1});
    // The net amount closes the Y02 record: 1,300.15 less the rounded discount 32.50 is 1,267.65.
    // The searched text starts at record Y and runs to Z, so an additional Y07 for title C or D
    // would break the match.
    std::string texto = Conteudo();
    // Worked out by hand: 1000.00 + 200.10 x 1.5 = 1300.15; discount 1300.15 x 2.5% = 32.50375.
    EXPECT_NE(
        texto.find("\rY|\rY02|1501|1300.15|32.50|1267.65|\rY07|A|2027-01-10|1000.00|\rY07|B|2027-02-01|300.15|\rZ|"),
        std::string::npos)
        << ComoLinhas(texto);
}

// The run's remarks after infCpl: the ICMS discounted for a public body, the tax rows of
// categories that do not tax the freight, the ICMS groups' remarks for the customer's region.
TEST_F(NFeTexto, RemarksFollowTheOrderCategory) {
    // Checks the whole of record Z, the fixed part about load list, order, driver, freight and
    // seal as well as the remarks that depend on the order's category.
    Nota(1, 1501, 5, 901);
    // The customer's state SP is placed in region 3, and the remarks below are chosen by that
    // region.
    t.Insert("KORVA_MAT.ESTADO", {{"UF", "SP"}, {"CODIGO_REGIAO_UF", 3}});
    t.Exec("UPDATE KORVA_MAT.PRODUTO SET SEQUENCIAL_GRUPO_ICMS = 5");
    // Remarks 1 and 2 are for region 3 and remark 3 is for region 1, so the last must not appear.
    // Remark 2 is blank and adds nothing. In remark 1 the line break and the blank after it end up
    // as a single blank. Both items share group 5, yet the remark is expected once.
    for (int id : {1, 2, 3})
        t.Insert("KORVA_VEN.ITEM_GRUPO_ICMS", {{"ID_ITEM_GRUPO_ICMS", id},
                                               {"SEQUENCIAL_GRUPO_ICMS", 5},
                                               {"SEQUENCIAL_CATEGORIA_PEDIDO", 1},
                                               {"DESTINO", id == 3 ? 1 : 3},
                                               {"OBSERVACAO", id == 1   ? "ICMS diferido\r\n conforme RICMS"
                                                              : id == 2 ? " "
                                                                        : "Outra região"}});
    // Item 2 has a reduced base: 10,000.00 less 41.67% = 5,833.00, at 12% = 699.96.
    t.Exec(
        "UPDATE KORVA_VEN.ITEM_SAIDA_PRODUTO SET BASE_CALCULO_ICMS = 10000, ALIQUOTA_REDUCAO = 41.67, "
        "ALIQUOTA_ICMS_NFE = 12 WHERE ID_ITEM_SAIDA_PRODUTO = 12");
    // The cases build on each other because the category row is not reset between them: the third
    // has to put VENDA_ORGAO_PUBLICO back to 0 to get rid of the ICMS discount, and it drops the
    // tax row's text by setting CALCULA_ICMS_SOBRE_FRETE. The tax row's figures stay at 19.930,42
    // and 2.391,65 although item 2 was changed, since they come from the note's tax row and not
    // from the items.
    struct Caso {
        const char* categoria;
        const char* observacoes;
    } casos[] = {
        {"VENDA_ORGAO_PUBLICO = 0",
         "Nat. Op.: 6101 Base Calc. Prod.: 19.930,42 Valor ICMS Prod.: 2.391,65 Aliq.: 12,00 ;  "
         "ICMS diferido conforme RICMS "},
        // 2,391.65 (19,930.42 x 12%) + 699.96 = 3,091.61
        {"VENDA_ORGAO_PUBLICO = 1",
         "VALOR DO ICMS DESCONTADO R$ 3.091,61 Nat. Op.: 6101 Base Calc. Prod.: 19.930,42 Valor ICMS Prod.: "
         "2.391,65 Aliq.: 12,00 ;  ICMS diferido conforme RICMS "},
        {"VENDA_ORGAO_PUBLICO = 0, CALCULA_ICMS_SOBRE_FRETE = 1", "ICMS diferido conforme RICMS "},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.categoria);
        t.Exec(std::string("UPDATE KORVA_VEN.CATEGORIA_PEDIDO SET ") + c.categoria);
        robot.ExpectMessageContaining("gerado com sucesso!");
        Gera({1});
        std::string texto = Conteudo();
        // Record Z is the last one of a file with one note, so the text from here to the end can
        // be compared in full, final CR included.
        std::size_t z = texto.find("\rZ|");
        ASSERT_NE(z, std::string::npos);
        // The text is written without accents: the driver JOSÉ becomes JOSE and "°C" becomes "oC".
        // The order number 5001 and position 1 come from Nota() with key 1.
        EXPECT_EQ(texto.substr(z), std::string("\rZ| |Romaneio: 77. Nro pedido: 5001. Seq.: 1. Motorista: JOSE DA "
                                               "SILVA. Valor frete: 150,00. Nro lacre: L998. Manter congelado a "
                                               "-18 oC. ") +
                                       c.observacoes + "|\r");
        fs::remove(arquivo);
    }
}

// A carrier without CNPJ: the freight type says who carries, the customer or the company.
TEST_F(NFeTexto, ACarrierWithoutCnpjIsTheCustomerOrTheCompanyByFreightType) {
    Nota(1, 1501, 5, 901);
    // A CNPJ of zeros counts as none here, like the NULL used for the foreign customer's note.
    t.Exec("UPDATE KORVA_VEN.TRANSPORTADORA SET CGC = '00.000.000/0000-00'");
    // The company gets a house number so that the address can be seen to join street and number:
    // "RODOVIA BR 163 KM 12" and "1200".
    t.Exec("UPDATE KORVA_FIS.EMPRESA SET NUMERO = '1200'");
    struct Caso {
        const char* frete;
        const char* linhas;
    } casos[] = {
        {"'F'", "X|1|\rX03|MERCADO SAO JOAO LTDA|110042490114|RUA DIREITA 45|SP|SAO PAULO|\rX04|04252011000110|\r"},
        {"'C'",
         "X|0|\rX03|FRIGORIFICO BOI BOM LTDA|283456789|RODOVIA BR 163 KM 12 1200|MS|Campo Grande|\r"
         "X04|11444777000161|\r"},
        {"'T'", "X|1|\rX03||||||\r|\r"},
    };
    // Type F gives X|1 with the customer's data and type C gives X|0 with the company's. Type T
    // also gives X|1, but names neither of them. The CNPJ in X04 is that of whoever is named in
    // X03.
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.frete);
        t.Exec(std::string("UPDATE KORVA_MAT.NOTA_SAIDA SET TIPO_FRETE = ") + c.frete);
        robot.ExpectMessageContaining("gerado com sucesso!");
        Gera({1});
        std::string texto = Conteudo();
        // The search takes in the CR before the record, so a field that merely contains "X|" is
        // not found. The piece compared below starts one character later and ends with the CR in
        // front of X18, which leaves the vehicle's data out of the check.
        std::size_t x = texto.find("\rX|");
        ASSERT_NE(x, std::string::npos);
        EXPECT_EQ(texto.substr(x + 1, texto.find("\rX18|") - x), c.linhas);
        fs::remove(arquivo);
    }
}

// An AGRI company's note to a rural property: the property stands for the customer's
// registration, address, city, country and phone; other companies keep the customer's.
TEST_F(NFeTexto, AnAgriCompanysRuralPropertyIsTheRecipientsPlace) {
    // The same note is run twice and the company's line of business is the only thing that
    // changes, so the difference in the records comes from it.
    Nota(1, 1501, 5, 901);
    // The property has no district, and its number is "S/N". The record is expected to say "Sem
    // bairro" and "SN", so an empty district gets a filler text and the slash is taken out.
    t.Insert("KORVA_AGR.PROPRIEDADE_RURAL", {{"ID_PROPRIEDADE_RURAL", 4},
                                             {"CODIGO_CLIENTE", 5},
                                             {"ENDERECO", "ESTRADA DO CERRADO KM 40"},
                                             {"NUMERO", "S/N"},
                                             {"CEP", "79002-000"},
                                             {"UF", "MS"},
                                             {"CODIGO_PAIS", 1058},
                                             {"INSCRICAO_ESTADUAL", "28.777.666-5"},
                                             {"FONE", "(67) 99111-2222"}});
    t.Exec("UPDATE KORVA_MAT.NOTA_SAIDA SET ID_PROPRIEDADE_RURAL = 4");
    // The customer's name and CNPJ stay the same in both cases; registration, address, city and
    // phone change. The CEP leads to the city's code: 79002-000 to 5002704 and 01001-000 to
    // 3550308. The property's phone has eleven digits, 67991112222, of which the last ten are
    // expected; the customer's ten digits pass unchanged.
    struct Caso {
        const char* ramo;
        const char *e, *e05;
    } casos[] = {
        {"AGRI", "E|MERCADO SAO JOAO LTDA|287776665| |",
         "E05|ESTRADA DO CERRADO KM 40|SN| |Sem bairro|5002704|Campo Grande|MS|79002000|1058|BRASIL|7991112222|"},
        {"FRIG", "E|MERCADO SAO JOAO LTDA|110042490114| |",
         "E05|RUA DIREITA|45| |SE|3550308|Sao Paulo|SP|01001000|1058|BRASIL|1132221010|"},
    };
    // The UPDATE sets the line of business before each run, so the order of the two cases does not
    // matter.
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.ramo);
        t.Exec(std::string("UPDATE KORVA_FIS.EMPRESA SET RAMO_ATIVIDADE = '") + c.ramo + "'");
        robot.ExpectMessageContaining("gerado com sucesso!");
        Gera({1});
        std::string texto = Conteudo();
        // The three records have to follow one another directly, E, E02 and E05, and the CR at
        // each end keeps a longer line from matching.
        EXPECT_NE(texto.find(std::string("\r") + c.e + "\rE02|04252011000110|\r" + c.e05 + "\r"), std::string::npos)
            << ComoLinhas(texto);
        fs::remove(arquivo);
    }
}

// Two runs of one note must leave a single stored row with the second run's text.
TEST_F(NFeTexto, ARerunUpdatesTheOneStoredRow) {
    Nota(1, 1501, 5, 901);
    robot.ExpectMessageContaining("gerado com sucesso!");
    Gera({1});
    // The remark is changed between the runs; without that the stored text would look the same
    // whether the second run updated the row or skipped it.
    t.Exec("UPDATE KORVA_MAT.NOTA_SAIDA SET OBSERVACOES_ADICIONAIS = 'Segunda via' WHERE SEQUENCIAL_NOTA_SAIDA = 1");
    robot.ExpectMessageContaining("gerado com sucesso!");
    Gera({1});
    EXPECT_EQ(t.Scalar("SELECT COUNT(*) FROM KORVA_MAT.ARQUIVO_TEXTO_NFE"), db::Value(1));
    db::Value texto = t.Scalar("SELECT NFE FROM KORVA_MAT.ARQUIVO_TEXTO_NFE WHERE SEQUENCIAL_NOTA_SAIDA = 1");
    // The remark is stored with a full stop and a blank behind it, the way the parts of record Z
    // are joined.
    EXPECT_NE(texto.Text().find("Segunda via. "), std::string::npos);
}

// Notes can be asked for and not come back from the header query. They are to be listed by number,
// series and customer, while the notes that did come back are still written.
TEST_F(NFeTexto, NotesTheHeaderQueryLeavesOutAreListedAsMissing) {
    Nota(1, 1501, 5, 901);
    Nota(2, 1502, 5, 902);
    // Note 2 has no tax row: the header query leaves it out.
    t.Exec("DELETE FROM KORVA_FIS.TRIBUTACAO_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 2");
    robot.ExpectMessageContaining("gerado com sucesso!");
    std::vector<std::string> linhas;
    // The window is modal, so the handler reads the grid while it is open and closes it; otherwise
    // the run would not go on. Reading all rows, not just the first, shows a row too many as well.
    robot.OnModal("TF_NFe_Msg", [&](ui::Form& j) {
        auto& g = robot.Get<ui::StringGrid>(j, "StringGrid1");
        for (int r = 0; r < g.RowCount(); ++r)
            linhas.push_back(g.Cells(0, r) + "|" + g.Cells(1, r) + "|" + g.Cells(2, r));
        j.Close();
    });
    // Key 999 has no note at all, so there is nothing to show for it and the list holds note 2
    // alone.
    Gera({1, 2, 999});
    // The number is padded to nine digits and the series to three, and the customer appears as
    // code and name, here with its accents kept.
    EXPECT_EQ(linhas, (std::vector<std::string>{"Nota: 000001502|Série: 001|Destinatário: 5 - MERCADO SÃO JOÃO LTDA"}));
    // The header counts the notes written, 1, not the three that were asked for.
    EXPECT_EQ(Conteudo().rfind("NOTA FISCAL|1|\r", 0), 0u);

    // None returned: no file, no message of success, every note found is listed.
    t.Exec("DELETE FROM KORVA_FIS.TRIBUTACAO_SAIDA");
    // The list is used again for the second run, which stores the row count in it instead of the
    // rows' texts.
    linhas.clear();
    robot.OnModal("TF_NFe_Msg", [&](ui::Form& j) {
        linhas.push_back(std::to_string(robot.Get<ui::StringGrid>(j, "StringGrid1").RowCount()));
        j.Close();
    });
    Gera({1, 2});
    EXPECT_EQ(arquivo, "");
    EXPECT_EQ(linhas, (std::vector<std::string>{"2"}));
    // The robot collects messages over the whole test, so one message after two runs means the
    // second run announced nothing.
    EXPECT_EQ(robot.MessageTexts().size(), 1u) << "only the first run's success";
}

// With the web emitter the run writes no file and stores no text: it shows the report, asks
// whether to transmit and opens the address when the answer is yes.
TEST_F(NFeTexto, WebEmitterMarksTheNotesAndOffersTheEmitter) {
    Nota(1, 1501, 5, 901);
    Parametro("TIPO_EMISSOR", "1");
    Parametro("IMPRIME_DANFE_CONFERENCIA", "1");
    // The report reads the fiscal document tables, so the document has to exist under 901, the id
    // that the invoice refers to.
    NotaFiscal(901, 1501, "D");
    std::vector<std::string> paginas;
    // The pages are collected while the preview is open, since Gera() releases the window and with
    // it the report before it returns.
    robot.OnModal("TF_Preview", [&](ui::Form& w) {
        auto& pv = static_cast<TF_Preview&>(w);
        for (const auto& p : F_NFe->Relatorio->Prepare()) {
            std::string texto;
            for (const std::string& s : p.Texts()) texto += s + "|";
            paginas.push_back(texto);
        }
        robot.Click(*pv.B_Sair);
    });
    // The message is compared in full and answered with yes; the browser call checked below
    // depends on that answer.
    robot.ExpectMessage(ui::mtConfirmation, "NF-e(s) gerada(s) com sucesso!\rDeseja transmití-la(s)?", ui::mrYes);
    Gera({1});
    ASSERT_EQ(paginas.size(), 1u) << "the conference report first";
    EXPECT_NE(paginas[0].find("MERCADO SÃO JOÃO LTDA|"), std::string::npos) << paginas[0];
    EXPECT_EQ(arquivo, "");
    EXPECT_EQ(t.Scalar("SELECT COUNT(*) FROM KORVA_MAT.ARQUIVO_TEXTO_NFE"), db::Value(0));
    ASSERT_EQ(robot.ShellCalls().size(), 1u);
    // Host and port come from the settings, with the blanks around the host removed.
    EXPECT_EQ(robot.ShellCalls()[0].target, "http://nfe.boibom.local:8080/korva-nfe/");
    // Key list 2 feeds the conference report, and it must be empty again once the run is over,
    // also when the web emitter is used.
    EXPECT_EQ(t.Scalar("SELECT COUNT(*) FROM KORVA.CLAUSULA_IN WHERE CHAVE = 2"), db::Value(0));

    // Not interactive: no question, nothing opened.
    Gera({1}, -1, 0);
    EXPECT_EQ(robot.ShellCalls().size(), 1u);
}

// The conference report after a run: the notes the fiscal document tables hold, each
// with its instalments and items; the payment form in words.
TEST_F(NFeTexto, TheConferenceReportShowsTheRunsNotesAsTheFiscalTablesHoldThem) {
    // Note 1 has two instalments and note 2 has none, so the two pages differ in exactly the parts
    // that depend on them.
    Nota(1, 1501, 5, 901);
    Nota(2, 1502, 5, 902);
    // One title is inserted and none with the number "1501/2", so the second label on the page can
    // only have come from the instalments of the fiscal document.
    Titulo(1, 1, "1501/1", 15283.79, "16/01/2027");
    Parametro("IMPRIME_DANFE_CONFERENCIA", "1");
    NotaFiscal(901, 1501);
    NotaFiscal(902, 1502);
    // Two instalments of half the total each.
    Parcela(1, 901, 1, 15283.79, "16/01/2027");
    // Both instalments belong to document 901. The report is expected to print them next to each
    // other: the labels first, then the dates, then the amounts.
    Parcela(2, 901, 2, 15283.79, "15/02/2027");
    // Order 102 belongs to note 2 and gets the new condition of type 2, printed as OUTROS. Order
    // 101 keeps type 1, printed as PAGAMENTO A PRAZO.
    t.Insert("KORVA_VEN.CONDICAO_PAGAMENTO", {{"SEQUENCIAL_CONDICAO_PAGAMENTO", 2}, {"TIPO_CONDICAO", 2}});
    t.Exec("UPDATE KORVA_VEN.PEDIDO SET SEQUENCIAL_CONDICAO_PAGAMENTO = 2 WHERE SEQUENCIAL_PEDIDO = 102");
    // Runs the notes and returns the text of each report page, its pieces joined by bars. A search
    // with a bar on both sides therefore matches a whole printed text and not part of a longer
    // one. The handler fills the local list by reference, which is sound because it runs inside
    // Gera(), before the list is returned.
    auto relatorio = [&](std::vector<std::int64_t> notas) {
        std::vector<std::string> paginas;
        robot.OnModal("TF_Preview", [&](ui::Form& w) {
            for (const auto& p : F_NFe->Relatorio->Prepare()) {
                std::string texto;
                for (const std::string& s : p.Texts()) texto += s + "|";
                paginas.push_back(texto);
            }
            robot.Click(*static_cast<TF_Preview&>(w).B_Sair);
        });
        robot.ExpectMessageContaining("gerado com sucesso!");
        Gera(notas);
        return paginas;
    };
    std::vector<std::string> paginas = relatorio({1, 2});
    ASSERT_EQ(paginas.size(), 2u) << "one note a page";
    const std::string& a = paginas[0];
    const std::string& b = paginas[1];
    // The document stores the CNPJ as bare digits, 04252011000110; the report puts the punctuation
    // in.
    EXPECT_NE(a.find("|04.252.011/0001-10|"), std::string::npos) << a;
    EXPECT_NE(a.find("PAGAMENTO A PRAZO"), std::string::npos);
    EXPECT_NE(a.find("|1501/1|1501/2|16/01/2027|15/02/2027|15.283,79|15.283,79|"), std::string::npos)
        << "the instalments side by side: " << a;
    EXPECT_NE(a.find("|17/12/2026|"), std::string::npos) << "the issue date, kept as text, read back";
    EXPECT_NE(a.find("|18/12/2026|"), std::string::npos) << "the exit date";
    // The carrier's master row says MS, so GO can only have come from the fiscal document.
    EXPECT_NE(a.find("|GO|"), std::string::npos) << "the carrier's state, not the issuer's code";
    EXPECT_NE(a.find("|PICANHA BOVINA CONGELADA|"), std::string::npos) << a;
    EXPECT_NE(a.find("|38,9000|"), std::string::npos) << "the unit value as a number";
    EXPECT_NE(a.find("|19.930,42|"), std::string::npos);
    EXPECT_NE(a.find("|10.487,16|"), std::string::npos) << "the second item's total";
    EXPECT_NE(a.find("|30.567,58|"), std::string::npos) << "the note's total";
    EXPECT_NE(b.find("OUTROS"), std::string::npos) << b;
    EXPECT_EQ(b.find("1501/1"), std::string::npos) << "note 1502 has no instalment";
    EXPECT_NE(b.find("|Fatura|"), std::string::npos) << "only the titles";

    // A payment form outside 0-2 prints nothing; notes outside the fiscal tables, no note.
    t.Exec("UPDATE KORVA_VEN.CONDICAO_PAGAMENTO SET TIPO_CONDICAO = 7 WHERE SEQUENCIAL_CONDICAO_PAGAMENTO = 2");
    // Note 2 is run alone, so its page is now the first one.
    paginas = relatorio({2});
    ASSERT_EQ(paginas.size(), 1u);
    for (const char* forma : {"OUTROS", "PAGAMENTO A"}) EXPECT_EQ(paginas[0].find(forma), std::string::npos) << forma;
    // The invoices are still there, so the file is written and the success message appears; just
    // the report has nothing to show.
    t.Exec("DELETE FROM KORVA_NFE.NOTA_FISCAL");
    paginas = relatorio({1, 2});
    // The number of pages is left open, since a report without notes may give none or an empty
    // one; what counts is that no page names the customer.
    for (const std::string& p : paginas) EXPECT_EQ(p.find("MERCADO"), std::string::npos) << p;
}

TEST_F(NFeTexto, AFolderThatCannotBeWrittenEndsTheRunWithItsMessage) {
    Nota(1, 1501, 5, 901);
    // The folder's parent exists but the folder itself does not. The value carries its own quotes
    // because Parametro() puts it into the statement as it is.
    Parametro("PASTA_DESTINO_NFE", "'" + (pasta.path / "nao-existe").string() + "'");
    try {
        Gera({1});
        // Reached only if the run comes back without an error; FAIL ends the test here, so a
        // silent success is not mistaken for a pass.
        FAIL() << "no error";
    } catch (const core::Exception& e) {
        std::string m = e.Message();
        // Searching backwards from position 0 can match at the start only, so this checks how the
        // message begins. The rest of the file name holds the user and the time and is not
        // compared.
        EXPECT_EQ(m.rfind(" - Erro ao salvar o arquivo: NFe_1501-1501_", 0), 0u) << m;
        EXPECT_NE(m.find(".txt\rVerifique se o caminho " + (pasta.path / "nao-existe").string() + " está acessível.\r"),
                  std::string::npos);
    }
    // The run ended with its error, so neither the success message nor another one may have been
    // shown.
    EXPECT_TRUE(robot.MessageTexts().empty());
    // The note's text was kept before the file failed.
    EXPECT_EQ(t.Scalar("SELECT COUNT(*) FROM KORVA_MAT.ARQUIVO_TEXTO_NFE"), db::Value(1));
}

// NomeArquivo() is static and works on its arguments alone, so these checks need no database or
// window and use no fixture. Between them the two calls cover the nine characters that are
// dropped; letters around them close up, so "DOM\ana:*?" becomes "DOMana".
TEST(NFeTextoNome, TheFileNameDropsCharactersAFileCannotHold) {
    EXPECT_EQ(TF_NFe::NomeArquivo(100, 102, "DOM\\ana:*?", "17122026093005", "(Romaneio_7)"),
              "NFe_100-102_DOMana_17122026093005(Romaneio_7).txt");
    // Without a suffix the extension follows the time directly. The user part is always framed by
    // underscores, whatever is taken out of it.
    EXPECT_EQ(TF_NFe::NomeArquivo(5, 9, "a<b>c|d\"e/f", "01012027000000", ""), "NFe_5-9_abcdef_01012027000000.txt");
}

// Blanks around host and port are removed before they are checked. After that a host with a slash,
// a question mark or an @, or one that starts with a hyphen, gives an empty address, and so does
// an empty part, a port that is not all digits or one above 65535. An empty result means there is
// no address to open.
TEST(NFeTextoNome, TheWebEmitterAddressIsAPlainHostAndPort) {
    struct Caso {
        const char *ip, *porta, *url;
    } casos[] = {{" 192.168.0.10 ", "8080", "http://192.168.0.10:8080/korva-nfe/"},
                 {"nfe.local", " 80 ", "http://nfe.local:80/korva-nfe/"},
                 {"nfe.local/x?", "80", ""},
                 {"host@evil", "80", ""},
                 {"", "80", ""},
                 {"nfe.local", "", ""},
                 {"nfe.local", "99999", ""},
                 {"nfe.local", "80a", ""},
                 {"-nfe", "80", ""}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.ip) + ":" + c.porta);
        EXPECT_EQ(TF_NFe::EnderecoEmissor(c.ip, c.porta), c.url);
    }
}

}  // namespace

namespace {

// Tests the window by itself, without a database or a run: rows are made up here and handed over
// as a run would do it.
TEST(NFeTextoMsg, TwentyMissingNotesAndTheHint) {
    uitest::Robot robot;
    TMnota notas;
    // Element 0 of a row is the key, which the grid leaves out, so the texts move one place to the
    // left: "Nota: " stands in column 0 and "Destinatário: " in column 2.
    for (int i = 1; i <= 20; ++i)
        notas.push_back(
            {std::to_string(i), "Nota: " + std::to_string(i), "Série: 001", "Destinatário: " + std::to_string(i)});
    auto* f = ui::CreateForm<TF_NFe_Msg>(nullptr, F_NFe_Msg);
    f->preencher_grid(notas, 20);
    EXPECT_EQ(f->StringGrid1->RowCount(), 20);
    // Grid rows count from 0, so row 19 holds the twentieth note.
    EXPECT_EQ(f->StringGrid1->Cells(0, 19), "Nota: 20");
    EXPECT_EQ(f->StringGrid1->Cells(2, 0), "Destinatário: 1") << "the key is not shown";
    // The handler runs inside ShowModal() below, after the window's show event has folded the
    // hint, so the first three checks see the state a user would start with.
    robot.OnModal("TF_NFe_Msg", [&](ui::Form& j) {
        EXPECT_FALSE(f->Panel_Dica->Visible());
        EXPECT_EQ(j.Height(), 233);
        EXPECT_EQ(j.ActiveControl(), f->BitBtn_Dica);
        // One click opens the hint and grows the window from 233 to 370, the next one brings both
        // back. Testing the full round shows that caption and height follow the panel in both
        // directions.
        robot.Click(*f->BitBtn_Dica);
        EXPECT_TRUE(f->Panel_Dica->Visible());
        EXPECT_EQ(f->BitBtn_Dica->Caption(), "Dica <<");
        EXPECT_EQ(j.Height(), 370);
        robot.Click(*f->BitBtn_Dica);
        EXPECT_EQ(f->BitBtn_Dica->Caption(), "Dica >>");
        EXPECT_EQ(j.Height(), 233);
        // Ok closes the window, and this is what lets ShowModal() return and the test go on to
        // release it.
        robot.Click(*f->BitBtn_Ok);
    });
    f->ShowModal();
    ui::FreeAndNil(F_NFe_Msg);
}

}  // namespace

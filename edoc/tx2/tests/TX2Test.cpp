/*
 * Generates the text of product invoices from rows in a test database and checks it in three ways:
 * whole texts against golden files, tables of lines that must and must not appear, and sums worked
 * out here. Note 10 is the base of nearly all of it: Prepara stores it with two items and its
 * instalments, a case alters those rows, and the generator reads them without being handed a
 * database. Generating also writes the key and the text back on the note, so tables of cases call
 * Refaz before each one. Smaller tests cover the field writer, the lot number, refusals, the
 * responsible party's hash and the GTIN check.
 */
#include "edoc/tx2/TX2.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "edoc/tx2/tests/Comum.h"
#include "platform/db/Query.h"
#include "shell/GlobalSessao.h"
#include "testing/db/DatabaseFixture.h"

namespace {

using tx2_tests::Golden;
using tx2_tests::Tem;

using testing_db::Row;
using V = db::Value;

// Rewrites the golden when KORVA_UPDATE_GOLDEN is set, so a changed text is looked at once.
void AtualizaGolden(const std::string& nome, const std::string& texto) {
    // Called by the table of reference, observation and item cases. The two golden tests before
    // it, for the outgoing note and the return, do not call it, so setting the variable leaves
    // their files alone.
    if (std::getenv("KORVA_UPDATE_GOLDEN"))
        std::ofstream(std::filesystem::path(KORVA_TEST_SOURCE_DIR) / "tests" / "golden" / nome, std::ios::binary)
            << texto;
}

// Copies the lines in order; an empty text gives an empty list.
std::vector<std::string> LinhasNFe(const TNFe& n) {
    std::vector<std::string> v;
    for (int i = 0; i < n.NFe->Count(); ++i) v.push_back((*n.NFe)[i]);
    return v;
}

// True when the field is present whatever its value, even an empty one. The '=' keeps PLACA_X2
// from matching PLACA_X23.
bool TemCampoComValor(const std::vector<std::string>& linhas, const std::string& campo) {
    return std::any_of(linhas.begin(), linhas.end(),
                       [&](const std::string& l) { return l.rfind(campo + "=", 0) == 0; });
}

// A company in Campo Grande (MS) on layout 4.00 in homologation, an outgoing note of two
// items to a customer in São Paulo, sold by weight (the kilos differ from the boxes), with
// two instalments.
class TX2NFe : public ::testing::Test {
protected:
    void SetUp() override { Prepara(db_); }

    // Static and given its database, so the parameter hides the member of the same name. SetUp
    // uses it for the first state and Refaz for the later ones, which keeps the two the same.
    static void Prepara(testing_db::TestDatabase& db_) {
        // The CGC goes into the access key with its punctuation removed. TIPO_PESSOA J lets the
        // note use series 1; a person as issuer is held to another range.
        db_.Insert("KORVA_FIS.EMPRESA", {{"CODIGO_EMPRESA", V(1)},
                                         {"RAZAO_SOCIAL", V("FRIGORIFICO BOA CARNE LTDA")},
                                         {"CGC", V("12.345.678/0001-95")},
                                         {"CEP", V("79000-100")},
                                         {"IDENTIFICACAO_AMBIENTE_NFE", V(2)},
                                         {"INSCRICAO_ESTADUAL", V("28.123.456-7")},
                                         {"FONE", V("(67) 3333-4444")},
                                         {"ENDERECO", V("RODOVIA BR 163")},
                                         {"NUMERO", V("KM 5")},
                                         {"CIDADE", V("CAMPO GRANDE")},
                                         {"UF", V("MS")},
                                         {"TIPO_PESSOA", V("J")}});
        // VERSAO_XML picks the layout and the tax regime picks between CST and CSOSN; cases change
        // either one with an UPDATE.
        db_.Insert("KORVA_NFE.PARAMETROS", {{"CODIGO_EMPRESA", V(1)},
                                            {"VERSAO_XML", V("4.00")},
                                            {"VERSAO_PROCEDIMENTO", V("KORVA 2.0")},
                                            {"NOME_FANTASIA", V("BOA CARNE")},
                                            {"BAIRRO", V("DISTRITO INDUSTRIAL")},
                                            {"CODIGO_MUNICIPIO", V(5002704)},
                                            {"CODIGO_REGIME_TRIBUTARIO", V(3)}});
        db_.Insert("KORVA_NFE.NOTA_FISCAL", Nota(10, {}));
        // The items add up to the note: 1250.5 × 21.90 = 27385.95 and 310.25 × 18.40 = 5708.60
        // make 33094.55, and at 12% the ICMS is 3286.31 + 685.03 = 3971.34. Item 102 has no
        // customer item number, which one edge case depends on.
        db_.InsertRows("KORVA_NFE.ITEM_NOTA", {Item(101, 10, 1, "020",
                                                    {{"QUANTIDADE", V(1250.5)},
                                                     {"QUANTIDADE_COMERCIAL", V(1250.5)},
                                                     {"VALOR_UNITARIO", V(21.9)},
                                                     {"VALOR_TOTAL", V(27385.95)},
                                                     {"BASE_ICMS", V(27385.95)},
                                                     {"ALIQUOTA_ICMS", V(12)},
                                                     {"VALOR_ICMS", V(3286.31)},
                                                     {"REDUCAO_BASE_ICMS", V(0)},
                                                     {"PEDIDO_CLIENTE", V("  PC-778812  ")},
                                                     {"ITEM_PEDIDO_CLIENTE", V(3)}}),
                                               Item(102, 10, 2, "000",
                                                    {{"QUANTIDADE", V(310.25)},
                                                     {"QUANTIDADE_COMERCIAL", V(310.25)},
                                                     {"VALOR_UNITARIO", V(18.4)},
                                                     {"VALOR_TOTAL", V(5708.6)},
                                                     {"BASE_ICMS", V(5708.6)},
                                                     {"ALIQUOTA_ICMS", V(12)},
                                                     {"VALOR_ICMS", V(685.03)}})});
        // Stored out of order, number 2 before number 1, with a third of zero. The first two add
        // up to the note's 33094.55, one cent apart because the total is odd.
        db_.InsertRows("KORVA_NFE.NOTA_FISCAL_PARCELA", {{{"ID_NOTA_FISCAL_PARCELA", V(1)},
                                                          {"ID_NOTA_FISCAL", V(10)},
                                                          {"NUMERO_PARCELA", V(2)},
                                                          {"DATA_VENCIMENTO", V("17/01/2027")},
                                                          {"VALOR_PARCELA", V(16547.28)}},
                                                         {{"ID_NOTA_FISCAL_PARCELA", V(2)},
                                                          {"ID_NOTA_FISCAL", V(10)},
                                                          {"NUMERO_PARCELA", V(1)},
                                                          {"DATA_VENCIMENTO", V("02/01/2027")},
                                                          {"VALOR_PARCELA", V(16547.27)}},
                                                         {{"ID_NOTA_FISCAL_PARCELA", V(3)},
                                                          {"ID_NOTA_FISCAL", V(10)},
                                                          {"NUMERO_PARCELA", V(3)},
                                                          {"DATA_VENCIMENTO", V("01/02/2027")},
                                                          {"VALOR_PARCELA", V(0)}}});
    }

    // Gives the full row of a note, with `extra` laid over it. A column already in the row is
    // replaced and a new one appended, so Nota(11, {{"SITUACAO", V("A")}, ...}) differs from note
    // 10 just where it says so.
    static Row Nota(int id, Row extra) {
        // Number, series, emission date and SENHA_CHAVE_ACESSO all end up in the access key.
        // Changing one of them changes the key expected by the golden and hash tests.
        Row r{{"ID_NOTA_FISCAL", V(id)},
              {"CODIGO_EMPRESA", V(1)},
              {"SITUACAO", V("D")},
              {"NUMERO_DOCUMENTO", V(4471)},
              {"SERIE", V("1")},
              {"TIPO_DOCUMENTO", V(1)},
              {"ORIGEM", V("A")},
              {"NATUREZA_OPERACAO", V("VENDA DE PRODUCAO DO ESTABELECIMENTO")},
              {"SENHA_CHAVE_ACESSO", V("00004471")},
              {"DATA_EMISSAO", V("17/12/2026 08:30:00")},
              {"DATA_SAIDA_ENTRADA", V("17/12/2026 09:00:00")},
              {"CPF_CNPJ_DEST", V("98.765.432/0001-98")},
              {"NOME_DEST", V("SUPERMERCADO PAULISTA LTDA")},
              {"IE_DEST", V("110.042.490.114")},
              {"INDICADOR_IE_DEST", V(1)},
              {"ENDERECO_DEST", V("AV PAULISTA")},
              {"NUMERO_DEST", V("1000")},
              {"BAIRRO_DEST", V("BELA VISTA")},
              {"CODIGO_MUNICIPIO_DEST", V(3550308)},
              {"CIDADE_DEST", V("SAO PAULO")},
              {"UF_DEST", V("SP")},
              {"CEP_DEST", V("01310-100")},
              {"VALOR_BASE_ICMS", V(33094.55)},
              {"VALOR_ICMS", V(3971.34)},
              {"VALOR_PRODUTOS", V(33094.55)},
              {"VALOR_TOTAL", V(33094.55)},
              {"MODALIDADE_FRETE", V(0)},
              {"CPF_CNPJ_TRANSP", V("11.222.333/0001-81")},
              {"NOME_TRANSP", V("TRANSPORTES RAPIDO LTDA")},
              {"UF_TRANSP", V("MS")},
              {"PLACA_VEICULO", V("ABC1D23")},
              {"UF_VEICULO", V("MS")},
              {"QUANTIDADE_VOLUMES", V(96)},
              {"ESPECIE_VOLUMES", V("CAIXA")},
              {"PESO_LIQUIDO", V(1560.75)},
              {"PESO_BRUTO", V(1642.35)},
              {"INFORMACOES_COMPLEMENTARES", V("Pedido 778812\r\n   Entrega no CD  \r\nDocumento emitido por ME")}};
        // The column is found by name because an INSERT may not list one twice. k is captured as
        // `&k = k` since a structured binding cannot be captured directly in C++17.
        for (auto& [k, v] : extra) {
            auto it = std::find_if(r.begin(), r.end(), [&k = k](const auto& p) { return p.first == k; });
            if (it != r.end()) it->second = v;
            else r.emplace_back(k, v);
        }
        return r;
    }

    // Unlike Nota, it appends `extra` without looking for repeats, so callers may not pass a
    // column that the base row already has, such as CFOP or CST_PIS. Quantities, prices and ICMS
    // amounts are left to the caller.
    static Row Item(int id, int nota, int n, const char* icms, Row extra) {
        Row r{{"ID_ITEM_NOTA", V(id)},
              {"ID_NOTA_FISCAL", V(nota)},
              {"NUMERO_ITEM", V(n)},
              {"CODIGO_PRODUTO", V("1" + std::to_string(n) + "05")},
              {"DESCRICAO", V(n == 1 ? "PICANHA BOVINA RESFRIADA" : "ALCATRA BOVINA RESFRIADA")},
              {"NCM", V("02013000")},
              {"CFOP", V(6101)},
              {"UNIDADE_MEDIDA", V("KG")},
              {"TAG_ICMS", V(icms)},
              {"MODALIDADE_BASE_ICMS", V(3)},
              {"CST_PIS", V("01")},
              {"BASE_PIS", V(0)},
              {"ALIQUOTA_PIS", V(0)},
              {"VALOR_PIS", V(0)},
              {"CST_COFINS", V("01")},
              {"BASE_COFINS", V(0)},
              {"ALIQUOTA_COFINS", V(0)},
              {"VALOR_COFINS", V(0)}};
        r.insert(r.end(), extra.begin(), extra.end());
        return r;
    }

    // The same fixture in another database (the edge cases each take a fresh one).
    // The fixture again from nothing, for the next case of a table.
    void Refaz() {
        // Lists the tables that the cases fill. A new case that inserts into another table must
        // add it here, or its rows stay behind and change the cases after it. The notes themselves
        // have to go too: generating stores a key on note 10, and a key already there is sent
        // again instead of a new one.
        for (const char* t :
             {"KORVA_FIS.EMPRESA", "KORVA_NFE.PARAMETROS", "KORVA_NFE.NOTA_FISCAL", "KORVA_NFE.ITEM_NOTA",
              "KORVA_NFE.NOTA_FISCAL_PARCELA", "KORVA_VEN.PARAMETROS", "KORVA_MAT.CATEGORIA_NOTA_ENTRADA",
              "KORVA_NFE.NOTA_FISCAL_DEVOLUCAO", "KORVA_VEN.ENTIDADE", "KORVA_NFE.NOTA_FISCAL_AUTORIZA_XML",
              "KORVA_NFE.ITEM_NOTA_DI", "KORVA_NFE.ITEM_NOTA_DI_ADICAO", "KORVA_NFE.ITEM_NOTA_EXPORTACAO",
              "KORVA_FIN.ESPECIE_COBRANCA", "KORVA_VEN.PEDIDO", "KORVA_MAT.NOTA_SAIDA", "KORVA_PDV.NOTA_TECNICA",
              "KORVA_VEN.CATEGORIA_PEDIDO", "KORVA_FIN.CREDENCIADORA_CARTAO", "KORVA_VEN.HISTORICO_TRANSACAO_CARTAO",
              "KORVA_NFE.NOTA_FISCAL_COMPLEMENTO", "KORVA_NFE.NOTA_FISCAL_DOCUMENTO", "KORVA_NFE.NOTA_FISCAL_PRODUTOR",
              "KORVA_VEN.CONTAINER_NOTA_RECEBIDA", "KORVA_VEN.CONTAINER", "KORVA_MAT.NOTA_ENTRADA",
              "KORVA_PEC.ACERTO_NOTA_FISCAL", "KORVA_PEC.ACERTO", "KORVA.PARAMETERS", "KORVA_VEN.PRODUTO_EAN", "KORVA_VEN.CONDICAO_PAGAMENTO",
              "KORVA_VEN.ROMANEIO", "KORVA_FRO.EQUIPAMENTO"})
            db_.Exec(std::string("DELETE FROM ") + t);
        // Runs once the tables are empty, since it inserts the same ids again.
        Prepara(db_);
    }

    // A company whose sales of category 4 go through a marketplace, the intermediary
    // rules in force since `desde` (version 1.00; the header's indicator since 2021).
    // The order of note 10 paid by card at acquirer 1; the older transaction is a Visa.
    static void VendaCartao(testing_db::TestDatabase& d, const char* bandeira) {
        // The species' type, CT, is what makes the payment a card one, with or without a
        // transaction.
        d.Insert("KORVA_FIN.ESPECIE_COBRANCA",
                 {{"ID_ESPECIE_COBRANCA", V(3)}, {"TIPO", V("CT")}, {"TIPO_INTEGRACAO_API", V(1)}});
        d.Insert("KORVA_FIN.CREDENCIADORA_CARTAO",
                 {{"ID_CREDENCIADORA_CARTAO", V(1)}, {"DESCRICAO", V("CIELO")}, {"CNPJ", V("01027058000191")}});
        // The way from the note to its payment: note 10, exit note 5, order 77, species 3.
        d.Insert("KORVA_VEN.PEDIDO", {{"SEQUENCIAL_PEDIDO", V(77)}, {"ID_ESPECIE_COBRANCA", V(3)}});
        d.Insert("KORVA_MAT.NOTA_SAIDA",
                 {{"SEQUENCIAL_NOTA_SAIDA", V(5)}, {"ID_NOTA_FISCAL", V(10)}, {"SEQUENCIAL_PEDIDO", V(77)}});
        // The newer row, id 8, is inserted before the older id 3, so taking either the last row
        // inserted or the lowest id would bring OLD999 instead of A1B2C3.
        d.InsertRows("KORVA_VEN.HISTORICO_TRANSACAO_CARTAO",
                     {{{"ID_HISTORICO_TRANSACAO_CARTAO", V(8)},
                       {"SEQUENCIAL_PEDIDO", V(77)},
                       {"OPERACAO", V("F")},
                       {"BANDEIRA", V(bandeira)},
                       {"CODIGO_AUTORIZACAO", V("A1B2C3")}},
                      {{"ID_HISTORICO_TRANSACAO_CARTAO", V(3)},
                       {"SEQUENCIAL_PEDIDO", V(77)},
                       {"OPERACAO", V("F")},
                       {"BANDEIRA", V("VISA")},
                       {"CODIGO_AUTORIZACAO", V("OLD999")}}});
    }

    // `desde` is the date of version 1, the one that cases move to put the rules in force or in
    // the future.
    static void Intermediador(testing_db::TestDatabase& d, const char* desde) {
        // Version 1.1 has a fixed date already past, so just the date passed in varies between
        // cases.
        d.InsertRows("KORVA_PDV.NOTA_TECNICA", {{{"ID_NOTA_TECNICA", V(11)},
                                                 {"CODIGO", V("2020.006")},
                                                 {"VERSAO", V(1.1)},
                                                 {"MODELO_DOCUMENTO", V("55")},
                                                 {"AMBIENTE", V("P")},
                                                 {"DATA_VIGENCIA", V("05/04/2021")}},
                                                {{"ID_NOTA_TECNICA", V(12)},
                                                 {"CODIGO", V("2020.006")},
                                                 {"VERSAO", V(1)},
                                                 {"MODELO_DOCUMENTO", V("55")},
                                                 {"AMBIENTE", V("P")},
                                                 {"DATA_VIGENCIA", V(desde)}}});
        d.Insert("KORVA_VEN.CATEGORIA_PEDIDO", {{"SEQUENCIAL_CATEGORIA_PEDIDO", V(4)},
                                                {"DESCRICAO", V("VENDA MARKETPLACE")},
                                                {"CNPJ_INTERMEDIADOR", V("47960950000121")},
                                                {"IDENTIFICACAO_PERFIL", V("BOACARNE-OFICIAL")}});
        // Ties note 10 to category 4, whose CNPJ and profile fill the intermediary's part. The id
        // differs from the 5 used by VendaCartao.
        d.Insert("KORVA_MAT.NOTA_SAIDA",
                 {{"SEQUENCIAL_NOTA_SAIDA", V(6)}, {"ID_NOTA_FISCAL", V(10)}, {"SEQUENCIAL_CATEGORIA_PEDIDO", V(4)}});
        // No WHERE is needed: at this point note 10 is the one note stored.
        d.Exec("UPDATE KORVA_NFE.NOTA_FISCAL SET UTILIZA_INTERMEDIADOR = 1");
    }

    // The default context carries no callbacks, printer or CSRT code.
    TNFe Gera(int id, edoc::tx2::ContextoTX2 contexto = {}) {
        TNFe n;
        n.id_nota = id;
        edoc::tx2::gerarTX2NFe(n, contexto);
        return n;
    }

    testing_db::TestDatabase db_;
};

// The whole text of the note, against the file worked out by hand from the layout.
TEST_F(TX2NFe, OutgoingNoteMatchesItsGoldenText) {
    TNFe n = Gera(10);
    // The key reads state 50, year and month 2612, the issuer's 14 digits, model 55, series 001,
    // number 000004471, emission type 1, numeric code 00004471 and the check digit 8.
    EXPECT_EQ(n.chave_acesso, "50261212345678000195550010000044711000044718");
    EXPECT_EQ(n.NFe->Text(), Golden("nota_saida.tx2"));
    // Kept on the note with the key it went under.
    EXPECT_EQ(db_.Scalar("SELECT CHAVE_ACESSO FROM KORVA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = 10"),
              V(n.chave_acesso));
    // Storing the text is part of generating it, so the note holds exactly what was sent.
    EXPECT_EQ(db_.Scalar("SELECT ARQUIVO_TX2 FROM KORVA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = 10"), V(n.NFe->Text()));
}

// A return note that gives back one note of each kind it can refer to: ours by its key,
// a CT-e, a paper note of model 01, a producer's note, a fiscal-printer coupon and an
// NFC-e; a cancelled note of ours is left out. Its whole text against the file worked
// out by hand.
TEST_F(TX2NFe, ReturnNoteReferencesMatchTheirGoldenText) {
    // Purpose 4 marks a return, which is what makes the generator look at the notes given back.
    db_.Exec(
        "UPDATE KORVA_NFE.NOTA_FISCAL SET FINALIDADE_EMISSAO = 4, NATUREZA_OPERACAO = 'DEVOLUCAO DE VENDA' "
        "WHERE ID_NOTA_FISCAL = 10");
    // Instalments of zero leave the return without a billing part.
    db_.Exec("UPDATE KORVA_NFE.NOTA_FISCAL_PARCELA SET VALOR_PARCELA = 0");
    // Model 57 sets the CT-e apart from our own invoices; note 13 has a key like the others and is
    // left out for its status, C.
    db_.InsertRows(
        "KORVA_NFE.NOTA_FISCAL",
        {Nota(11, {{"SITUACAO", V("A")}, {"CHAVE_ACESSO", V("50261112345678000195550010000043901000043905")}}),
         Nota(12, {{"SITUACAO", V("A")},
                   {"MODELO", V("57")},
                   {"CHAVE_ACESSO", V("50261112345678000195570010000008121000008127")}}),
         Nota(13, {{"SITUACAO", V("C")}, {"CHAVE_ACESSO", V("50261112345678000195550010000043911000043910")}})});
    // Rows 1 to 3 point at notes stored here by id, while 4 to 7 carry the other document's data
    // themselves, in the shape its model needs: parts for paper, a key for the electronic one.
    db_.InsertRows("KORVA_NFE.NOTA_FISCAL_DEVOLUCAO",
                   {{{"ID_NOTA_FISCAL_DEVOLUCAO", V(1)}, {"ID_NOTA_FISCAL", V(10)}, {"ID_NOTA_REFERENCIADA", V(11)}},
                    {{"ID_NOTA_FISCAL_DEVOLUCAO", V(2)}, {"ID_NOTA_FISCAL", V(10)}, {"ID_NOTA_REFERENCIADA", V(12)}},
                    {{"ID_NOTA_FISCAL_DEVOLUCAO", V(3)}, {"ID_NOTA_FISCAL", V(10)}, {"ID_NOTA_REFERENCIADA", V(13)}},
                    {{"ID_NOTA_FISCAL_DEVOLUCAO", V(4)},
                     {"ID_NOTA_FISCAL", V(10)},
                     {"MODELO", V("01")},
                     {"UF", V("SP")},
                     {"DATA_EMISSAO", V("05/11/2026")},
                     {"CPF_CNPJ", V("98.765.432/0001-98")},
                     {"SERIE", V("2")},
                     {"NUMERO", V(318)}},
                    {{"ID_NOTA_FISCAL_DEVOLUCAO", V(5)},
                     {"ID_NOTA_FISCAL", V(10)},
                     {"MODELO", V("04")},
                     {"UF", V("MS")},
                     {"DATA_EMISSAO", V("28/10/2026")},
                     {"CPF_CNPJ", V("123.456.789-09")},
                     {"SERIE", V("1")},
                     {"NUMERO", V(57)}},
                    {{"ID_NOTA_FISCAL_DEVOLUCAO", V(6)},
                     {"ID_NOTA_FISCAL", V(10)},
                     {"MODELO", V("2D")},
                     {"SERIE", V("7")},
                     {"NUMERO", V(4521)}},
                    {{"ID_NOTA_FISCAL_DEVOLUCAO", V(7)},
                     {"ID_NOTA_FISCAL", V(10)},
                     {"MODELO", V("65")},
                     {"CHAVE_ACESSO", V("50261212345678000195650010000012341000012344")}}});
    TNFe n = Gera(10);
    EXPECT_EQ(n.NFe->Text(), Golden("nota_devolucao.tx2"));
}

// The field lines of a row: every column but the last, nulls skipped, several lines
// joined into one, a blank written empty.
TEST(TX2Campos, RowBecomesFieldLines) {
    // Not used by name below, yet it has to be alive: NovaQuery is given just the SQL.
    testing_db::TestDatabase db;
    struct Caso {
        const char* nome;
        std::string sql;
        std::vector<std::string> linhas;
    };
    // The queries add a last column, K, because the last one is left out whatever it holds. That
    // is also why a query of one column writes nothing. A null leaves its line out, whereas a
    // blank keeps the line with an empty value.
    const std::vector<Caso> casos = {
        {"only nulls but the key",
         "SELECT CAST(NULL AS VARCHAR2(1)) A, CAST(NULL AS VARCHAR2(1)) B, 1 K FROM DUAL",
         {}},
        {"lines trimmed and joined",
         "SELECT '  um  ' || CHR(13) || CHR(10) || '   dois ' || CHR(10) || 'tres' A, 7 K FROM DUAL",
         {"A=um dois tres"}},
        {"a blank is written empty", "SELECT ' ' A, 'x' B, 1 K FROM DUAL", {"A=", "B=x"}},
        {"the last column never", "SELECT 'x' A, 'y' K FROM DUAL", {"A=x"}},
        {"a single column writes nothing", "SELECT 'x' A FROM DUAL", {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        auto q = NovaQuery({c.sql});
        q->Open();
        core::StringList l;
        // Writes the row the query stands on after Open; no Next is called, and each query here
        // gives a single row.
        edoc::tx2::escreverCamposTX2(l, *q);
        std::vector<std::string> v;
        for (int i = 0; i < l.Count(); ++i) v.push_back(l[i]);
        EXPECT_EQ(v, c.linhas);
    }
}

TEST(TX2Lote, NumberLineFromTheSequence) {
    testing_db::TestDatabase db;
    core::StringList a, b;
    const auto n1 = edoc::tx2::gerarNumeroLote(a);
    const auto n2 = edoc::tx2::gerarNumeroLote(b);
    // Checks the step and not a fixed number, since the sequence's starting point is not the
    // test's to decide. Nothing else draws from it between the two calls.
    EXPECT_EQ(n2, n1 + 1);
    EXPECT_EQ(a[0], "NumLote=" + std::to_string(n1));
}

// Edge cases of one note: what changes in the fixture, and what its text must and must
// not hold.
// Note 10 goes out on load list 30 with these trailer plates (none when empty).
void CargaComReboque(testing_db::TestDatabase& d, const std::string& primeira, const std::string& segunda) {
    // An empty text becomes a null plate, so "no trailer" is stored as a missing value and not as
    // a blank.
    auto placa = [](const std::string& p) { return p.empty() ? db::Value() : V(p); };
    d.Insert("KORVA_VEN.ROMANEIO",
             {{"SEQUENCIAL_ROMANEIO", V(30)}, {"PLACA_CARRETA", placa(primeira)}, {"PLACA_CARRETA2", placa(segunda)}});
    // The exit note is the link from note 10 to load list 30. Its id, 300, stays clear of the exit
    // notes that other helpers add.
    d.Insert("KORVA_MAT.NOTA_SAIDA",
             {{"SEQUENCIAL_NOTA_SAIDA", V(300)}, {"ID_NOTA_FISCAL", V(10)}, {"SEQUENCIAL_ROMANEIO", V(30)}});
}

TEST_F(TX2NFe, EdgeCases) {
    struct Caso {
        const char* nome;
        std::function<void(testing_db::TestDatabase&)> prepara;
        std::vector<std::string> tem;
        // A field name alone forbids the field with any value; a full line forbids just that line.
        std::vector<std::string> naoTem;  // field names or keyword lines
    };
    const std::vector<Caso> casos = {
        {"no instalment above zero writes no billing at all",
         [](auto& d) { d.Exec("UPDATE KORVA_NFE.NOTA_FISCAL_PARCELA SET VALOR_PARCELA = 0"); },
         {},
         {"INCLUIRCOBRANCA", "NFAT_Y03"}},
        {"value-only return writes zero quantities",
         [](auto& d) { d.Exec("UPDATE KORVA_NFE.NOTA_FISCAL SET TIPO_DEVOLUCAO = 'V', FINALIDADE_EMISSAO = 4"); },
         {"QCOM_I10=0", "QTRIB_I14=0"},
         {}},
        {"CST 51 with a zero base writes no ICMS base, rate or value",
         [](auto& d) { d.Exec("UPDATE KORVA_NFE.ITEM_NOTA SET TAG_ICMS = '051', BASE_ICMS = 0, VALOR_ICMS = 0"); },
         {"CST_N12=51"},
         {"VBC_N15", "PICMS_N16", "VICMS_N17"}},
        {"drawback without indirect export: one part with the act only",
         [](auto& d) {
             // Item 101 has no export rows here, so the part is written once for the act alone.
             d.Exec("UPDATE KORVA_NFE.ITEM_NOTA SET NUMERO_DRAWBACK = '20261234567' WHERE ID_ITEM_NOTA = 101");
         },
         {"INCLUIRPARTE=detExport", "NDRAW_I51=20261234567", "SALVARPARTE=detExport"},
         {"INCLUIRPARTE=ExportInd"}},
        {"an item without the customer's item number takes its own, six digits",
         [](auto&) {},
         {"NITEMPED_I61=000002"},
         {}},
        {"same state, another town, with the intermunicipal setting: no vehicle",
         [](auto& d) {
             // Three things meet here: same state, different town and the company's setting. The
             // load list does have a trailer, which shows that it is held back and not merely
             // absent.
             d.Exec("UPDATE KORVA_NFE.NOTA_FISCAL SET UF_DEST = 'MS', CIDADE_DEST = 'DOURADOS'");
             CargaComReboque(d, "XYZ-9A87", {});
             d.Insert("KORVA_VEN.PARAMETROS", {{"CODIGO_EMPRESA", V(1)}, {"NAO_ENVIAR_TRANSP_OP_INTERMUN", V(1)}});
         },
         {"IDDEST_B11A=1"},
         {"PLACA_X19", "UF_X20", "RNTC_X21", "PLACA_X23"}},
        // The trailer is the load list's, never the note's own typed plate: the second
        // trailer before the first, the master's for a transshipped load, its state the
        // fleet's.
        {"same state without the setting: vehicle and the load list's second trailer go",
         [](auto& d) {
             // The plate typed on the note must not appear in the text. Both plates of the load
             // list are given in lower case with a hyphen, and the second wins, written as
             // XYZ9A87.
             d.Exec("UPDATE KORVA_NFE.NOTA_FISCAL SET UF_DEST = 'MS', CIDADE_DEST = 'DOURADOS', PLACA_REBOQUE = "
                    "'NOT1A11'");
             CargaComReboque(d, "abc-1d11", "xyz-9a87");
             // The fleet stores the plate without punctuation, so the lookup has to use the
             // cleaned form to find the state PR.
             d.Insert("KORVA_FRO.EQUIPAMENTO", {{"CODIGO_EQUIPAMENTO", V(5)}, {"PLACA", V("XYZ9A87")}, {"UF_PLACA", V("PR")}});
         },
         {"PLACA_X19=ABC1D23", "UF_X20=MS", "PLACA_X23=XYZ9A87", "UF_X24=PR"},
         {"NOT1A11"}},
        {"the first trailer without a second; a plate the fleet lacks has no state",
         [](auto& d) {
             // Here the plate has a dot and no second trailer exists, so the first is written;
             // with no fleet row for it, UF_X24 is left out instead of going empty.
             d.Exec("UPDATE KORVA_NFE.NOTA_FISCAL SET UF_DEST = 'MS', CIDADE_DEST = 'DOURADOS'");
             CargaComReboque(d, "abc.1d11", {});
         },
         {"PLACA_X23=ABC1D11"},
         {"UF_X24"}},
        {"a transshipped load takes its master load list's trailer",
         [](auto& d) {
             d.Exec("UPDATE KORVA_NFE.NOTA_FISCAL SET UF_DEST = 'MS', CIDADE_DEST = 'DOURADOS'");
             CargaComReboque(d, "abc1d11", {});
             d.Insert("KORVA_VEN.ROMANEIO", {{"SEQUENCIAL_ROMANEIO", V(40)}, {"PLACA_CARRETA", V("MST4E44")}});
             // Load list 30 has a plate of its own, ABC1D11; once it is marked as transshipped,
             // list 40's plate takes its place.
             d.Exec("UPDATE KORVA_VEN.ROMANEIO SET TRANSBORDO_CARGA = 1, SEQUENCIAL_ROMANEIO_MESTRE = 40 "
                    "WHERE SEQUENCIAL_ROMANEIO = 30");
         },
         {"PLACA_X23=MST4E44"},
         {"ABC1D11"}},
        {"a return gives back one of ours by its key and a paper note by its parts",
         [](auto& d) {
             // Status A and a key are both needed for a reference by key.
             d.Insert(
                 "KORVA_NFE.NOTA_FISCAL",
                 Nota(11, {{"SITUACAO", V("A")}, {"CHAVE_ACESSO", V("50261212345678000195550010000044701000044701")}}));
             d.Exec("UPDATE KORVA_NFE.NOTA_FISCAL SET FINALIDADE_EMISSAO = 4 WHERE ID_NOTA_FISCAL = 10");
             // The second row has no note of ours behind it, so it is written from its parts: SP
             // becomes state code 35, the issue date becomes 2611 and the CNPJ loses its
             // punctuation.
             d.InsertRows(
                 "KORVA_NFE.NOTA_FISCAL_DEVOLUCAO",
                 {{{"ID_NOTA_FISCAL_DEVOLUCAO", V(1)}, {"ID_NOTA_FISCAL", V(10)}, {"ID_NOTA_REFERENCIADA", V(11)}},
                  {{"ID_NOTA_FISCAL_DEVOLUCAO", V(2)},
                   {"ID_NOTA_FISCAL", V(10)},
                   {"MODELO", V("01")},
                   {"UF", V("SP")},
                   {"DATA_EMISSAO", V("05/11/2026")},
                   {"CPF_CNPJ", V("98.765.432/0001-98")},
                   {"SERIE", V("2")},
                   {"NUMERO", V(318)}}});
         },
         {"INCLUIRPARTE=Nref", "REFNFE_BA02=50261212345678000195550010000044701000044701", "CUF_BA04=35",
          "AAMM_BA05=2611", "CNPJ_BA06=98765432000198", "MOD_BA07=01", "SERIE_BA08=2", "NNF_BA09=318"},
         {}},
        {"a cancelled note given back is not referenced",
         [](auto& d) {
             // The same link as in the case before, with status C instead of A; not even the
             // opening of the reference part may remain.
             d.Insert(
                 "KORVA_NFE.NOTA_FISCAL",
                 Nota(11, {{"SITUACAO", V("C")}, {"CHAVE_ACESSO", V("50261212345678000195550010000044701000044701")}}));
             d.Exec("UPDATE KORVA_NFE.NOTA_FISCAL SET FINALIDADE_EMISSAO = 4 WHERE ID_NOTA_FISCAL = 10");
             d.Insert("KORVA_NFE.NOTA_FISCAL_DEVOLUCAO",
                      {{"ID_NOTA_FISCAL_DEVOLUCAO", V(1)}, {"ID_NOTA_FISCAL", V(10)}, {"ID_NOTA_REFERENCIADA", V(11)}});
         },
         {},
         {"INCLUIRPARTE=Nref", "REFNFE_BA02"}},
        {"XML download by a company and a person",
         [](auto& d) {
             // The number of digits decides the field: 14 go to CNPJ_GA02 and 11 to CPF_GA03.
             d.InsertRows("KORVA_VEN.ENTIDADE", {{{"ID_ENTIDADE", V(50)}, {"CPF_CNPJ", V("33.444.555/0001-66")}},
                                                 {{"ID_ENTIDADE", V(51)}, {"CPF_CNPJ", V("123.456.789-09")}}});
             d.InsertRows("KORVA_NFE.NOTA_FISCAL_AUTORIZA_XML",
                          {{{"ID_NOTA_FISCAL_AUTORIZA_XML", V(1)}, {"ID_NOTA_FISCAL", V(10)}, {"ID_ENTIDADE", V(50)}},
                           {{"ID_NOTA_FISCAL_AUTORIZA_XML", V(2)}, {"ID_NOTA_FISCAL", V(10)}, {"ID_ENTIDADE", V(51)}}});
         },
         {"INCLUIRPARTE=AUTXML", "CNPJ_GA02=33444555000166", "CPF_GA03=12345678909", "SALVARPARTE=AUTXML"},
         {}},
        {"import declaration with its additions numbered in order; maritime fee only by sea",
         [](auto& d) {
             // The intermediary's CNPJ is stored on the declaration, but with TIPO_INTERMEDIO 1 it
             // must not be written; CNPJ_I23D is among the forbidden fields.
             d.Insert("KORVA_NFE.ITEM_NOTA_DI", {{"ID_ITEM_NOTA_DI", V(1)},
                                                 {"ID_ITEM_NOTA", V(101)},
                                                 {"NUMERO_DI", V("2612345678")},
                                                 {"DATA_DESEMBARACO", V("10/12/2026")},
                                                 {"LOCAL_DESEMBARACO", V("SANTOS")},
                                                 {"UF_DESEMBARACO", V("SP")},
                                                 {"VIA_TRANSPORTE", V(1)},
                                                 {"VALOR_AFRMM", V(152.3)},
                                                 {"TIPO_INTERMEDIO", V(1)},
                                                 {"CNPJ_INTERMEDIARIO", V("11111111000111")},
                                                 {"ID_ENTIDADE_EXPORTADOR", V(900)}});
             // Addition 2 is inserted before addition 1, so the numbering in the text must come
             // from their numbers and not from the order of the rows.
             d.InsertRows("KORVA_NFE.ITEM_NOTA_DI_ADICAO", {{{"ID_ITEM_NOTA_DI_ADICAO", V(2)},
                                                             {"ID_ITEM_NOTA_DI", V(1)},
                                                             {"NUMERO_ADICAO", V(2)},
                                                             {"CODIGO_FABRICANTE", V("FAB-B")},
                                                             {"VALOR_DESCONTO", V(0)}},
                                                            {{"ID_ITEM_NOTA_DI_ADICAO", V(1)},
                                                             {"ID_ITEM_NOTA_DI", V(1)},
                                                             {"NUMERO_ADICAO", V(1)},
                                                             {"CODIGO_FABRICANTE", V("FAB-A")},
                                                             {"VALOR_DESCONTO", V(12.5)}}});
         },
         {"INCLUIRPARTE=DI", "NDI_I19=2612345678", "DDI_I20=2026-12-10", "VAFRMM_I23B=152.30", "CEXPORTADOR_I24=900",
          "NADICAO_I26=1", "NSEQADIC_I27=1", "VDESCDI_I29=12.50", "NADICAO_I26=2", "NSEQADIC_I27=2", "SALVARPARTE=DI"},
         {"CNPJ_I23D", "UFTERCEIRO_I23E"}},
        {"two indirect-export rows repeat the drawback act",
         [](auto& d) {
             d.Exec("UPDATE KORVA_NFE.ITEM_NOTA SET NUMERO_DRAWBACK = '20261234567' WHERE ID_ITEM_NOTA = 101");
             // The registry number has 13 digits and its field takes the first 12: 2612000001239
             // goes as 261200000123. The two quantities of 625.25 share out the item's 1250.5.
             d.InsertRows("KORVA_NFE.ITEM_NOTA_EXPORTACAO",
                          {{{"ID_ITEM_NOTA_EXPORTACAO", V(1)},
                            {"ID_ITEM_NOTA", V(101)},
                            {"NUMERO_RE", V("2612000001239")},
                            {"CHAVE_NFE_RECEBIDA", V("35261198765432000198550010000001231000001233")},
                            {"QUANTIDADE_EXPORTADA", V(625.25)}},
                           {{"ID_ITEM_NOTA_EXPORTACAO", V(2)},
                            {"ID_ITEM_NOTA", V(101)},
                            {"NUMERO_RE", V("2612000001239")},
                            {"CHAVE_NFE_RECEBIDA", V("35261198765432000198550010000001241000001249")},
                            {"QUANTIDADE_EXPORTADA", V(625.25)}}});
         },
         {"INCLUIRPARTE=ExportInd", "NRE_I53=261200000123", "QEXPORT_I55=625.2500"},
         {}},
        {"no payment code, purpose 1, a cheque species: code 02 and the total",
         [](auto& d) {
             // With no payment code on the note, the order's charge species supplies it: CH
             // becomes 02.
             d.Insert("KORVA_FIN.ESPECIE_COBRANCA", {{"ID_ESPECIE_COBRANCA", V(3)}, {"TIPO", V("CH")}});
             d.Insert("KORVA_VEN.PEDIDO", {{"SEQUENCIAL_PEDIDO", V(77)}, {"ID_ESPECIE_COBRANCA", V(3)}});
             d.Insert("KORVA_MAT.NOTA_SAIDA",
                      {{"SEQUENCIAL_NOTA_SAIDA", V(5)}, {"ID_NOTA_FISCAL", V(10)}, {"SEQUENCIAL_PEDIDO", V(77)}});
         },
         {"TPAG_YA02=02", "VPAG_YA03=33094.55"},
         {"INCLUIRPARTE=YB"}},
        {"a card sale through the checkout: the latest transaction's brand and code, the acquirer's CNPJ",
         [](auto& d) { VendaCartao(d, "Mastercard"); },
         {"TPAG_YA02=03", "VPAG_YA03=33094.55", "TPINTEGRA_YA04A=1", "CNPJ_YA05=01027058000191", "TBAND_YA06=02",
          "CAUT_YA07=A1B2C3", "VTROCO_YA09=0.00"},
         {"TBAND_YA06=01", "INCLUIRPARTE=YB"}},
        {"a card brand the table does not name exactly is 99",
         [](auto& d) { VendaCartao(d, "ELO CARD"); },
         {"TBAND_YA06=99", "CAUT_YA07=A1B2C3"},
         {"TBAND_YA06=06"}},
        {"a card species without a checkout transaction still goes as a card: brand 99, no code",
         [](auto& d) {
             VendaCartao(d, "VISA");
             // Removing the transactions keeps the order and its species, so the payment is still
             // a card but has neither a known brand nor an authorization code.
             d.Exec("DELETE FROM KORVA_VEN.HISTORICO_TRANSACAO_CARTAO");
         },
         {"TPAG_YA02=03", "TBAND_YA06=99"},
         {"CAUT_YA07"}},
        {"the complementary observation of the order of an outgoing invoice",
         [](auto& d) {
             // Origin F is the condition for the observation; the next case leaves the default
             // origin A and must write none. The order's text has its lines trimmed and joined by
             // one blank.
             d.Exec("UPDATE KORVA_NFE.NOTA_FISCAL SET ORIGEM = 'F'");
             d.Insert("KORVA_VEN.PEDIDO",
                      {{"SEQUENCIAL_PEDIDO", V(77)}, {"OBS_CONT", V("  FILIAL DOURADOS\r\n LOJA 4 ")}});
             d.Insert("KORVA_MAT.NOTA_SAIDA",
                      {{"SEQUENCIAL_NOTA_SAIDA", V(5)}, {"ID_NOTA_FISCAL", V(10)}, {"SEQUENCIAL_PEDIDO", V(77)}});
         },
         {"XCAMPO_Z05=Filial", "XTEXTO_Z06=FILIAL DOURADOS LOJA 4"},
         {}},
        {"no observation for a note that is not an invoice of ours",
         [](auto& d) {
             d.Insert("KORVA_VEN.PEDIDO", {{"SEQUENCIAL_PEDIDO", V(77)}, {"OBS_CONT", V("FILIAL DOURADOS")}});
             d.Insert("KORVA_MAT.NOTA_SAIDA",
                      {{"SEQUENCIAL_NOTA_SAIDA", V(5)}, {"ID_NOTA_FISCAL", V(10)}, {"SEQUENCIAL_PEDIDO", V(77)}});
         },
         {},
         {"XCAMPO_Z05", "XTEXTO_Z06"}},
        {"a sale through an intermediary where the rules apply: indicator, payment and YB",
         [](auto& d) { Intermediador(d, "01/04/2021"); },
         {"INDINTERMED_B25C=1", "TPINTEGRA_YA04A=1", "CNPJ_YA05=47960950000121", "INCLUIRPARTE=YB",
          "CNPJ_YB02=47960950000121", "IDCADINTTRAN_YB03=BOACARNE-OFICIAL", "SALVARPARTE=YB"},
         {}},
        {"the intermediary rules not in force yet for the note: the indicator goes, no YB",
         [](auto& d) { Intermediador(d, "01/04/2099"); },
         {},
         {"INDINTERMED_B25C", "INCLUIRPARTE=YB", "CNPJ_YA05", "TPINTEGRA_YA04A"}},
        {"an entry note never carries the intermediary",
         [](auto& d) {
             Intermediador(d, "01/04/2021");
             // With the rules in force an entry note still writes the indicator, as 0. Compare the
             // case before, where the rules are not yet in force and the line itself is missing.
             d.Exec("UPDATE KORVA_NFE.NOTA_FISCAL SET TIPO_DOCUMENTO = 0");
         },
         {"INDINTERMED_B25C=0"},
         {"INCLUIRPARTE=YB", "CNPJ_YA05"}},
        {"a partly deferred item (code 051): the operation's ICMS, the rate and the ICMS deferred",
         [](auto& d) {
             // 27385.95 x 12% = 3286.31; a third deferred (33.33%) 1095.33; 2190.98 due.
             d.Exec(
                 "UPDATE KORVA_NFE.ITEM_NOTA SET TAG_ICMS = '051', VALOR_ICMS = 2190.98, "
                 "VALOR_ICMS_OPERACAO = 3286.31, PERCENTUAL_DIFERIMENTO = 33.33, VALOR_ICMS_DIFERIDO = 1095.33 "
                 "WHERE ID_ITEM_NOTA = 101");
         },
         {"CST_N12=51", "VICMS_N17=2190.98", "VICMSOP_N16A=3286.31", "PDIF_N16B=33.3300", "VICMSDIF_N16C=1095.33"},
         {}},
        {"nothing deferred: no deferral fields",
         [](auto& d) { d.Exec("UPDATE KORVA_NFE.ITEM_NOTA SET TAG_ICMS = '051', VALOR_ICMS_DIFERIDO = 0"); },
         {"CST_N12=51"},
         {"VICMSOP_N16A", "PDIF_N16B", "VICMSDIF_N16C"}},
        {"a final consumer in another state: the ICMS shared with the destination",
         [](auto& d) {
             // 5708.60 x (18% - 12%) = 342.52 to São Paulo, 5708.60 x 2% = 114.17 to its fund.
             d.Exec(
                 "UPDATE KORVA_NFE.ITEM_NOTA SET BASE_ICMS_UF_DEST = 5708.60, BASE_FCP_UF_DEST = 5708.60, "
                 "ALIQUOTA_FCP_UF_DEST = 2, ALIQUOTA_INTERNA_UF_DEST = 18, ALIQUOTA_INTERESTADUAL = 12, "
                 "PERCENTUAL_PARTILHA = 100, VALOR_FCP_UF_DEST = 114.17, VALOR_ICMS_UF_DEST = 342.52, "
                 "VALOR_ICMS_UF_REMET = 0 WHERE ID_ITEM_NOTA = 102");
         },
         {"VBCUFDEST_NA03=5708.60", "VBCFCPUFDEST_NA04=5708.60", "PFCPUFDEST_NA05=2.0000", "PICMSUFDEST_NA07=18.0000",
          "PICMSINTER_NA09=12.00", "PICMSINTERPART_NA11=100.0000", "VFCPUFDEST_NA13=114.17", "VICMSUFDEST_NA15=342.52",
          "VICMSUFREMET_NA17=0.00"},
         {}},
        {"no internal rate of the destination: no shared ICMS",
         [](auto& d) {
             // The destination's base and the interstate rate are there, but without its internal
             // rate the whole group is left out and not written with zeros.
             d.Exec("UPDATE KORVA_NFE.ITEM_NOTA SET BASE_ICMS_UF_DEST = 5708.60, ALIQUOTA_INTERESTADUAL = 12");
         },
         {},
         {"VBCUFDEST_NA03", "PICMSINTER_NA09", "VICMSUFDEST_NA15"}},
        {"a Simples Nacional issuer's credit",
         [](auto& d) {
             // 27385.95 x 2.56% = 701.08.
             d.Exec("UPDATE KORVA_NFE.PARAMETROS SET CODIGO_REGIME_TRIBUTARIO = 1");
             // A code such as 051 is written as CST 51. 101 is a CSOSN and must go out whole in
             // its own field, which is why CST_N12=01 is forbidden.
             d.Exec(
                 "UPDATE KORVA_NFE.ITEM_NOTA SET TAG_ICMS = '101', ALIQUOTA_CREDITO_SN = 2.56, "
                 "VALOR_CREDITO_SN = 701.08 WHERE ID_ITEM_NOTA = 101");
         },
         {"CSOSN_N12A=101", "PCREDSN_N29=2.5600", "VCREDICMSSN_N30=701.08"},
         {"CST_N12=01"}},
        {"PIS and COFINS by the quantity (CST 03)",
         [](auto& d) {
             d.Exec(
                 "UPDATE KORVA_NFE.ITEM_NOTA SET CST_PIS = '03', VALOR_PIS = 8.13, CST_COFINS = '03', "
                 "VALOR_COFINS = 37.52 WHERE ID_ITEM_NOTA = 101");
         },
         {"QBCPROD_Q10=1250.5000", "VALIQPROD_Q11=8.1300", "VPIS_Q09=8.13", "QBCPROD_S09=1250.5000",
          "VALIQPROD_S10=37.5200"},
         {}},
        {"the poverty fund inside the ST leaves the item's and the note's ST alike",
         [](auto& d) {
             // Base 27385.95 + 35% = 36971.03; at 20% (18 + 2 of the fund) less the own
             // 3286.31: 4107.90, of which the fund 36971.03 x 2% = 739.42, the ST 3368.48.
             d.Exec(
                 "UPDATE KORVA_NFE.ITEM_NOTA SET TAG_ICMS = '010', MODALIDADE_BASE_ICMS_ST = 4, MARGEM_ST = 35, "
                 "BASE_ICMS_ST = 36971.03, ALIQUOTA_ICMS_ST = 20, VALOR_ICMS_ST = 4107.90, ALIQUOTA_FCP_ST = 2, "
                 "VALOR_FCP_ST = 739.42 WHERE ID_ITEM_NOTA = 101");
             // The note's totals change along with the item, because the fund is taken out of
             // both: 4107.90 - 739.42 = 3368.48 appears as VICMSST_N23 and as VST_W06. The rate
             // shrinks likewise, from 20 to 18.
             d.Exec(
                 "UPDATE KORVA_NFE.NOTA_FISCAL SET VALOR_BASE_ICMS_ST = 36971.03, VALOR_ICMS_ST = 4107.90, "
                 "VALOR_FCPST = 739.42");
         },
         {"PMVAST_N19=35.0000", "VBCST_N21=36971.03", "PICMSST_N22=18.0000", "VICMSST_N23=3368.48",
          "VBCFCPST_N23A=36971.03", "PFCPST_N23B=2.0000", "VFCPST_N23D=739.42", "VST_W06=3368.48",
          "VFCPST_W06A=739.42"},
         {}},
        {"goods with their ST retained before (CST 60): what was retained, and zeros where nothing is known",
         [](auto& d) {
             // Bought at an ST base of 6850.32: 18% = 1233.06 retained, and 2% = 137.01 for
             // the fund (20% to the consumer); the supplier's own ICMS 12% of 5708.60 = 685.03.
             d.Exec(
                 "UPDATE KORVA_NFE.ITEM_NOTA SET TAG_ICMS = '060', BASE_ICMS_ST_RETIDO = 6850.32, "
                 "VALOR_ICMS_ST_RETIDO = 1233.06, ALIQUOTA_ST_CONSUMIDOR = 20, VALOR_ICMS_SUBSTITUTO = 685.03, "
                 "BASE_FCP_ST_RETIDO = 6850.32, ALIQUOTA_FCP_ST_RETIDO = 2, VALOR_FCP_ST_RETIDO = 137.01 "
                 "WHERE ID_ITEM_NOTA = 102");
         },
         {"CST_N12=60", "VBCSTRET_N26=6850.32", "VICMSSTRET_N27=1233.06", "PST_N26A=20.0000",
          "VICMSSUBSTITUTO_N26B=685.03", "VBCFCPSTRET_N27A=6850.32", "PFCPSTRET_N27B=2.0000", "VFCPSTRET_N27D=137.01",
          "VBCSTDEST_N31=0.00", "VICMSSTDEST_N32=0.00"},
         {}},
        {"an imported item: the import tax group",
         [](auto& d) {
             // 60% of a customs value of 4200.00 = 2520.00; customs expenses 310.45, IOF 16.80.
             d.Exec(
                 "UPDATE KORVA_NFE.ITEM_NOTA SET BASE_II = 4200.00, DESPESAS_ADUANEIRAS = 310.45, "
                 "VALOR_II = 2520.00, VALOR_IOF = 16.80 WHERE ID_ITEM_NOTA = 102");
         },
         {"VBC_P02=4200.00", "VDESPADU_P03=310.45", "VII_P04=2520.00", "VIOF_P05=16.80"},
         {}},
        {"no import tax: no import group",
         [](auto& d) { d.Exec("UPDATE KORVA_NFE.ITEM_NOTA SET BASE_II = 4200.00, VALOR_II = 0"); },
         {},
         {"VBC_P02", "VII_P04"}},
        {"an ST base reduction for CST 70",
         [](auto& d) {
             d.Exec(
                 "UPDATE KORVA_NFE.ITEM_NOTA SET TAG_ICMS = '070', REDUCAO_BASE_ICMS_ST = 41.67 WHERE "
                 "ID_ITEM_NOTA = 101");
         },
         {"PREDBCST_N20=41.6700"},
         {}},
        {"a kept key is the one sent",
         [](auto& d) {
             // This key differs from the one the note would get in its numeric code and check
             // digit, so a key made anew would show. CDV_B23 is its last digit, 0.
             d.Exec("UPDATE KORVA_NFE.NOTA_FISCAL SET CHAVE_ACESSO = '50261212345678000195550010000044711999999990'");
         },
         {"ID_A03=NFe50261212345678000195550010000044711999999990", "CDV_B23=0"},
         {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Must come before the case's own changes, which it would otherwise wipe out.
        Refaz();
        c.prepara(db_);
        TNFe n;
        n.id_nota = 10;
        edoc::tx2::gerarTX2NFe(n, {});
        const auto linhas = LinhasNFe(n);
        for (const auto& t : c.tem) EXPECT_TRUE(Tem(linhas, t)) << t;
        // Tried both ways because an entry may be a whole line or a field name standing for any
        // value.
        for (const auto& t : c.naoTem) EXPECT_FALSE(Tem(linhas, t) || TemCampoComValor(linhas, t)) << t;
    }
}

// Notes that may not go: an entry note of a stock entry whose category neither moves
// stock nor names its reversal, an issuer who is a person outside series 920-969, a note
// without key.
TEST_F(TX2NFe, RefusedNotes) {
    struct Caso {
        const char* nome;
        std::function<void(testing_db::TestDatabase&)> prepara;
        std::string erro;  // empty: accepted
    };
    const std::vector<Caso> casos = {
        {"entry category without reversal",
         [](auto& d) {
             // The category neither moves stock nor names a reversal movement. The next case adds
             // movement 55, changes nothing else, and is accepted.
             d.Insert("KORVA_MAT.CATEGORIA_NOTA_ENTRADA",
                      {{"NUMERO_CATEGORIA", V(7)}, {"DESCRICAO", V("BONIFICACAO")}, {"ATUALIZA_ESTOQUE", V("N")}});
             // Entry type and origin ES are both set so that the entry category is looked at.
             d.Exec("UPDATE KORVA_NFE.NOTA_FISCAL SET TIPO_DOCUMENTO = 0, ORIGEM = 'ES', NUMERO_CATEGORIA_ENTRADA = 7");
         },
         "Atenção! Operação não permitida! É necessário parametrizar o Tipo de Movimentação de Estorno(Saída) na "
         "Categoria da Nota!\rCategoria de Entrada: 7-BONIFICACAO"},
        {"entry category with its reversal",
         [](auto& d) {
             d.Insert("KORVA_MAT.CATEGORIA_NOTA_ENTRADA", {{"NUMERO_CATEGORIA", V(7)},
                                                           {"DESCRICAO", V("BONIFICACAO")},
                                                           {"ATUALIZA_ESTOQUE", V("N")},
                                                           {"CODIGO_TIPO_MOVIMENTACAO_ESTORNO", V(55)}});
             d.Exec("UPDATE KORVA_NFE.NOTA_FISCAL SET TIPO_DOCUMENTO = 0, ORIGEM = 'ES', NUMERO_CATEGORIA_ENTRADA = 7");
         },
         ""},
        {"person with series 919",
         [](auto& d) {
             // 919 and 970 lie just outside the range on either side, and 920 is its lower end;
             // together they pin the limits.
             d.Exec("UPDATE KORVA_FIS.EMPRESA SET TIPO_PESSOA = 'F'");
             d.Exec("UPDATE KORVA_NFE.NOTA_FISCAL SET SERIE = '919'");
         },
         "Atenção! Série 919 não permitida para emitente Pessoa Física. Para este tipo de emitente utilize série entre "
         "920 e 969"},
        {"person with series 970",
         [](auto& d) {
             d.Exec("UPDATE KORVA_FIS.EMPRESA SET TIPO_PESSOA = 'F'");
             d.Exec("UPDATE KORVA_NFE.NOTA_FISCAL SET SERIE = '970'");
         },
         "Atenção! Série 970 não permitida para emitente Pessoa Física. Para este tipo de emitente utilize série entre "
         "920 e 969"},
        {"person with series 920",
         [](auto& d) {
             d.Exec("UPDATE KORVA_FIS.EMPRESA SET TIPO_PESSOA = 'F'");
             d.Exec("UPDATE KORVA_NFE.NOTA_FISCAL SET SERIE = '920'");
         },
         ""},
        {"payment code 16 before the intermediary rules' date",
         [](auto& d) {
             // Version 1 is dated far ahead, so the codes it brings are not valid yet; the date
             // appears in the message.
             Intermediador(d, "01/04/2099");
             d.Exec("UPDATE KORVA_NFE.NOTA_FISCAL SET FORMA_PGTO_SEFAZ = '16'");
         },
         "Atenção! Os Códigos de Meio de Pagamento (16, 17, 18 e 19) só estarão válidos a partir do dia 01/04/2099 "
         "00:00:00 para o ambiente de Homologação."},
        {"payment code 15 before that date",
         [](auto& d) {
             // The same date with code 15, just below the range, passes.
             Intermediador(d, "01/04/2099");
             d.Exec("UPDATE KORVA_NFE.NOTA_FISCAL SET FORMA_PGTO_SEFAZ = '15'");
         },
         ""},
        {"payment code 19 once the date has come",
         [](auto& d) {
             // Code 19, the top of the range, passes once the date is in the past.
             Intermediador(d, "01/04/2021");
             d.Exec("UPDATE KORVA_NFE.NOTA_FISCAL SET FORMA_PGTO_SEFAZ = '19'");
         },
         ""},
        {"no number, no key", [](auto& d) { d.Exec("UPDATE KORVA_NFE.NOTA_FISCAL SET NUMERO_DOCUMENTO = NULL"); },
         "Atenção! A Chave de acesso não foi gerada corretamente!"},
    };
    edoc::tx2::ContextoTX2 contexto;
    // Ends up as the environment's name in the refusal of a payment code.
    contexto.descricaoAmbiente = "Homologação";
    std::vector<std::int64_t> voltaram;
    // Records which notes are sent back to entry, so that a case can check that this happened or
    // did not.
    contexto.voltarDigitacao = [&](std::int64_t id) { voltaram.push_back(id); };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        Refaz();
        c.prepara(db_);
        // The context and its list serve all the cases, so what an earlier refusal recorded has to
        // go first.
        voltaram.clear();
        TNFe n;
        n.id_nota = 10;
        if (c.erro.empty()) {
            EXPECT_NO_THROW(edoc::tx2::gerarTX2NFe(n, contexto));
            EXPECT_TRUE(voltaram.empty());
        } else {
            try {
                edoc::tx2::gerarTX2NFe(n, contexto);
                // Reached when nothing was thrown. By default it records the failure without
                // throwing, so the catch below does not take it for a refusal.
                ADD_FAILURE() << "accepted";
            } catch (const core::Exception& e) {
                // Compares the full message, line break included, so a refusal for another reason
                // does not pass.
                EXPECT_EQ(std::string(e.what()), c.erro);
                // Only the refused payment sends the note back to entry.
                EXPECT_EQ(voltaram.size(), c.erro.find("Meio de Pagamento") != std::string::npos ? 1u : 0u);
            }
        }
    }
}

// The company of a note, 0 for an unknown one.
TEST_F(TX2NFe, CompanyOfANote) {
    // Company 7 replaces the default 1 in the row from Nota, so the answer must come from the note
    // asked for.
    db_.Insert("KORVA_NFE.NOTA_FISCAL", Nota(11, {{"CODIGO_EMPRESA", V(7)}}));
    EXPECT_EQ(edoc::tx2::empresaDaNotaFiscal(10), 1);
    EXPECT_EQ(edoc::tx2::empresaDaNotaFiscal(11), 7);
    EXPECT_EQ(edoc::tx2::empresaDaNotaFiscal(99), 0);
}

// The technical responsible's hash is made from the note's own key: with the CSRT code
// the layout's Base64 of SHA-1(code + key), without it the hexadecimal digest.
constexpr const char* kHashComCodigo = "84QRIul6sB2AhyIr1xfmAvYfaeA=";
// Both constants hang on the key of note 10. SHA-1 gives 20 bytes, hence 40 characters in
// hexadecimal and 28 in Base64.
constexpr const char* kHashSemCodigo = "f7e6fe5803bbf1fc974958dd1ed6fd6e00e85e3f";

TEST_F(TX2NFe, TechnicalResponsibleHashFromTheNotesOwnKey) {
    // The company's switch and the code's number are both set; the number is what IDCSRT_ZD08
    // shows.
    db_.Exec("UPDATE KORVA_NFE.PARAMETROS SET ENVIA_HASH_RESP_TECNICO = 1, ID_CSRT_RESP_TECNICO = 1");
    db_.Insert("KORVA_PDV.NOTA_TECNICA", {{"ID_NOTA_TECNICA", V(1)},
                                          {"CODIGO", V("2020.005")},
                                          {"VERSAO", V(1.2)},
                                          {"CODIGO_EMPRESA", V(1)},
                                          {"MODELO_DOCUMENTO", V("55")},
                                          {"AMBIENTE", V("P")},
                                          {"DATA_VIGENCIA", V("01/01/2020")}});
    // The same key that the outgoing note's test expects. If the fixture's date, series or number
    // changes, both hashes must be worked out again.
    const std::string chave = "50261212345678000195550010000044711000044718";
    // SHA-1 of "G8063VRTNDMO886SFNK5LDUDEI24XJ22YIPO" + key, in Base64, worked out apart.
    EXPECT_EQ(edoc::tx2::hashCSRT(std::string("G8063VRTNDMO886SFNK5LDUDEI24XJ22YIPO"), "1", chave), kHashComCodigo);
    // nullopt, not an empty text, stands for having no code.
    EXPECT_EQ(edoc::tx2::hashCSRT(std::nullopt, "1", chave), kHashSemCodigo);
    edoc::tx2::ContextoTX2 com;
    com.codigoCSRT = "G8063VRTNDMO886SFNK5LDUDEI24XJ22YIPO";
    auto linhas = LinhasNFe(Gera(10, com));
    EXPECT_TRUE(Tem(linhas, "IDCSRT_ZD08=1"));
    EXPECT_TRUE(Tem(linhas, "HASHCSRT_ZD09=" + std::string(kHashComCodigo)));
    // The first generation left its key on the note, so this second one hashes the same key, and
    // the different result comes from the missing code alone.
    linhas = LinhasNFe(Gera(10));
    EXPECT_TRUE(Tem(linhas, "HASHCSRT_ZD09=" + std::string(kHashSemCodigo)));
}

// Keys of the notes the reference cases name (44 digits, check digit included).
constexpr const char* kChaveLoteAnterior = "50261212345678000195550010000044691000044698";
// The tests tell references apart by key alone, so all these must differ. This one and the one
// before are our own earlier notes, numbers 4470 and 4469, with the fixture's CNPJ inside.
constexpr const char* kChaveCancelada = "50261212345678000195550010000044701000044702";
constexpr const char* kChaveRecebidaA = "35261144555666000177550010000208711000208713";
constexpr const char* kChaveRecebidaB = "35261144555666000177550010000208721000208729";
constexpr const char* kChaveRecebidaEmAberto = "35261244555666000177550010000209901000209900";
constexpr const char* kChaveDocumento = "41261277888999000155550030000015021000015025";
// The issuer here is a person: the key's 14 digits for the issuer are the CPF with zeros in front.
constexpr const char* kChaveProdutor = "50261100012345678909550010000000881000000881";

// An export sale of a lot: its order's container carries two notes received for export
// whose entry is finished and one still open; the first item names one of them again;
// the order went out before under an authorised note and a cancelled one; the note is
// related to that earlier note and to another's NF-e; the container's cover is told.
void VendaExportacaoLote(testing_db::TestDatabase& d) {
    // Origin F marks an invoice of ours, which the observation with the container's value needs.
    d.Exec("UPDATE KORVA_NFE.NOTA_FISCAL SET ORIGEM = 'F' WHERE ID_NOTA_FISCAL = 10");
    // Two earlier notes alike except for status: 8 is authorised and 9 is cancelled, so just 8 may
    // be referenced.
    d.InsertRows("KORVA_NFE.NOTA_FISCAL",
                 {{{"ID_NOTA_FISCAL", V(8)}, {"CODIGO_EMPRESA", V(1)}, {"SITUACAO", V("A")}, {"ORIGEM", V("F")},
                   {"TIPO_DOCUMENTO", V(1)}, {"CHAVE_ACESSO", V(kChaveLoteAnterior)}},
                  {{"ID_NOTA_FISCAL", V(9)}, {"CODIGO_EMPRESA", V(1)}, {"SITUACAO", V("C")}, {"ORIGEM", V("F")},
                   {"TIPO_DOCUMENTO", V(1)}, {"CHAVE_ACESSO", V(kChaveCancelada)}}});
    d.Insert("KORVA_VEN.CATEGORIA_PEDIDO", {{"SEQUENCIAL_CATEGORIA_PEDIDO", V(9)},
                                            {"DESCRICAO", V("EXPORTACAO POR LOTE")},
                                            {"SUB_OPERACAO", V("EXP")},
                                            {"VENDA_EXPORTACAO_LOTE", V(1)}});
    d.Insert("KORVA_VEN.PEDIDO", {{"SEQUENCIAL_PEDIDO", V(88)}});
    // All three notes hang on order 88, and that shared order is what makes 8 and 9 earlier notes
    // of the lot of note 10.
    d.InsertRows("KORVA_MAT.NOTA_SAIDA", {{{"SEQUENCIAL_NOTA_SAIDA", V(5)}, {"ID_NOTA_FISCAL", V(8)},
                                           {"SEQUENCIAL_PEDIDO", V(88)}, {"SEQUENCIAL_CATEGORIA_PEDIDO", V(9)}},
                                          {{"SEQUENCIAL_NOTA_SAIDA", V(6)}, {"ID_NOTA_FISCAL", V(9)},
                                           {"SEQUENCIAL_PEDIDO", V(88)}, {"SEQUENCIAL_CATEGORIA_PEDIDO", V(9)}},
                                          {{"SEQUENCIAL_NOTA_SAIDA", V(7)}, {"ID_NOTA_FISCAL", V(10)},
                                           {"SEQUENCIAL_PEDIDO", V(88)}, {"SEQUENCIAL_CATEGORIA_PEDIDO", V(9)}}});
    // The cover value goes into the observation with a decimal comma: 15234.5 becomes "15234,50".
    d.Insert("KORVA_VEN.CONTAINER", {{"ID_CONTAINER", V(1)},
                                     {"SEQUENCIAL_PEDIDO", V(88)},
                                     {"NUMERO_CONTAINER", V("MSKU7781230")},
                                     {"VALOR_COBERTURA", V(15234.5)}});
    // B is stored before A. Status F means that the entry is finished; the third row, P, is the
    // open one and is not referenced.
    d.InsertRows("KORVA_VEN.CONTAINER_NOTA_RECEBIDA",
                 {{{"ID_CONTAINER_NOTA_RECEBIDA", V(1)}, {"ID_CONTAINER", V(1)}, {"CHAVE_ACESSO", V(kChaveRecebidaB)},
                   {"SITUACAO", V("F")}, {"NUMERO_RE", V("2612345670")}},
                  {{"ID_CONTAINER_NOTA_RECEBIDA", V(2)}, {"ID_CONTAINER", V(1)}, {"CHAVE_ACESSO", V(kChaveRecebidaA)},
                   {"SITUACAO", V("F")}, {"NUMERO_RE", V("2612345671")}},
                  {{"ID_CONTAINER_NOTA_RECEBIDA", V(3)}, {"ID_CONTAINER", V(1)},
                   {"CHAVE_ACESSO", V(kChaveRecebidaEmAberto)}, {"SITUACAO", V("P")}}});
    // Gives item 101 a received note of its own, already in the container's list. Item 102 has
    // none and falls back on the container.
    d.Insert("KORVA_NFE.ITEM_NOTA_EXPORTACAO", {{"ID_ITEM_NOTA_EXPORTACAO", V(1)},
                                               {"ID_ITEM_NOTA", V(101)},
                                               {"NUMERO_RE", V("261234567001")},
                                               {"CHAVE_NFE_RECEBIDA", V(kChaveRecebidaA)},
                                               {"QUANTIDADE_EXPORTADA", V(1250.5)}});
    // One relation points to a stored note by id and the other carries a key directly. Note 8 can
    // thus be reached both as part of the lot and through this row.
    d.InsertRows("KORVA_NFE.NOTA_FISCAL_DOCUMENTO",
                 {{{"ID_NOTA_FISCAL_DOCUMENTO", V(1)}, {"ID_NOTA_FISCAL", V(10)}, {"ID_NOTA_RELACIONADA", V(8)}},
                  {{"ID_NOTA_FISCAL_DOCUMENTO", V(2)}, {"ID_NOTA_FISCAL", V(10)}, {"CHAVE_ACESSO", V(kChaveDocumento)}}});
}

// An entry note that complements the value of a producer's paper note of the same
// supplier (a person in the issuer's state), refers to two more producer notes (one on
// paper of model 06, one electronic) and belongs to a settlement whose cattle had the
// early-slaughter incentive.
void ComplementoEntradaProdutor(testing_db::TestDatabase& d) {
    // Turns the sale into an entry from a person in the issuer's own state. ID_ENTIDADE_DEST 60
    // has to match the complemented note below, or that note is not taken as the same supplier's.
    // The carrier and vehicle are cleared along with freight mode 9.
    d.Exec(
        "UPDATE KORVA_NFE.NOTA_FISCAL SET TIPO_DOCUMENTO = 0, ORIGEM = 'FE', FINALIDADE_EMISSAO = 3, "
        "NATUREZA_OPERACAO = 'COMPLEMENTO DE VALOR DE COMPRA DE GADO', ID_ENTIDADE_DEST = 60, "
        "CPF_CNPJ_DEST = '123.456.789-09', NOME_DEST = 'JOSE CARLOS PEREIRA', IE_DEST = '28.654.321-0', "
        "UF_DEST = 'MS', CIDADE_DEST = 'RIO VERDE DE MATO GROSSO', CODIGO_MUNICIPIO_DEST = 5007406, "
        "ENDERECO_DEST = 'FAZENDA SANTA LUZIA', NUMERO_DEST = 'SN', BAIRRO_DEST = 'ZONA RURAL', "
        "CEP_DEST = '79480-000', MODALIDADE_FRETE = 9, CPF_CNPJ_TRANSP = NULL, NOME_TRANSP = NULL, "
        "UF_TRANSP = NULL, PLACA_VEICULO = NULL, UF_VEICULO = NULL WHERE ID_NOTA_FISCAL = 10");
    d.Exec("UPDATE KORVA_NFE.ITEM_NOTA SET CFOP = 1101");
    d.Exec("UPDATE KORVA_NFE.NOTA_FISCAL_PARCELA SET VALOR_PARCELA = 0");
    // The complemented note: authorised, of model 04, and without a key, so it can be named just
    // by its parts. Cases give it another model, a key or another status to try the other ways.
    d.Insert("KORVA_NFE.NOTA_FISCAL", {{"ID_NOTA_FISCAL", V(20)},
                                       {"CODIGO_EMPRESA", V(1)},
                                       {"SITUACAO", V("A")},
                                       {"TIPO_DOCUMENTO", V(0)},
                                       {"ORIGEM", V("FE")},
                                       {"MODELO", V("04")},
                                       {"ID_ENTIDADE_DEST", V(60)},
                                       {"CPF_CNPJ_DEST", V("123.456.789-09")},
                                       {"IE_DEST", V("28.654.321-0")},
                                       {"UF_DEST", V("MS")},
                                       {"SERIE", V("1")},
                                       {"NUMERO_DOCUMENTO", V(318)},
                                       {"DATA_EMISSAO", V("12/11/2026")}});
    d.Insert("KORVA_NFE.NOTA_FISCAL_COMPLEMENTO",
             {{"ID_NOTA_FISCAL_COMPLEMENTO", V(1)}, {"ID_NOTA_FISCAL", V(10)}, {"ID_NOTA_COMPLEMENTADA", V(20)}});
    // One producer's note of each sort: model 06 by its parts, model 55 by its key. Cases that
    // study the complemented note delete both.
    d.InsertRows("KORVA_NFE.NOTA_FISCAL_PRODUTOR", {{{"ID_NOTA_FISCAL_PRODUTOR", V(1)},
                                                     {"ID_NOTA_FISCAL", V(10)},
                                                     {"MODELO", V("06")},
                                                     {"UF", V("MS")},
                                                     {"DATA_EMISSAO", V("05/11/2026")},
                                                     {"CPF_CNPJ", V("123.456.789-09")},
                                                     {"SERIE", V("2")},
                                                     {"NUMERO", V(4410)}},
                                                    {{"ID_NOTA_FISCAL_PRODUTOR", V(2)},
                                                     {"ID_NOTA_FISCAL", V(10)},
                                                     {"MODELO", V("55")},
                                                     {"CHAVE_ACESSO", V(kChaveProdutor)}}});
    // The way from the note to the settlement: note 10, entry note 30, then the row that ties
    // entry 30 to settlement 5.
    d.Insert("KORVA_MAT.NOTA_ENTRADA", {{"SEQUENCIAL_NOTA_ENTRADA", V(30)}, {"ID_NOTA_FISCAL", V(10)}});
    // The map number is what the observation is made from; when it is null no observation is
    // written.
    d.Insert("KORVA_PEC.ACERTO",
             {{"ID_ACERTO", V(5)}, {"CODIGO_EMPRESA", V(1)}, {"NUMERO_MAPA_INCENTIVO_PRECOCE", V("PMS-2026/00871")}});
    d.Insert("KORVA_PEC.ACERTO_NOTA_FISCAL",
             {{"ID_ACERTO_NOTA_FISCAL", V(1)}, {"ID_ACERTO", V(5)}, {"SEQUENCIAL_NOTA_ENTRADA", V(30)}, {"TIPO", V("F")}});
}

// A company on the older layout: a CST 20 item with a poverty fund and relieved ICMS, a
// CST 60 item whose ST was retained before.
void LayoutAntigo(testing_db::TestDatabase& d) {
    // The layout follows this parameter, so the same rows can be written under either version.
    d.Exec("UPDATE KORVA_NFE.PARAMETROS SET VERSAO_XML = '3.10'");
    // 2% of 27385.95 is 547.72. The relieved ICMS and its reason go to fields that differ between
    // the layouts.
    d.Exec(
        "UPDATE KORVA_NFE.ITEM_NOTA SET ALIQUOTA_FCP = 2, VALOR_FCP = 547.72, VALOR_ICMS_DESONERADO = 150, "
        "MOTIVO_DESONERACAO = 9, CODIGO_BENEFICIO = 'MS800001', CEST = '1703000' WHERE ID_ITEM_NOTA = 101");
    // 18% of 5708.60 is 1027.55, the ST retained before this sale.
    d.Exec(
        "UPDATE KORVA_NFE.ITEM_NOTA SET TAG_ICMS = '060', BASE_ICMS_ST_RETIDO = 5708.6, VALOR_ICMS_ST_RETIDO = "
        "1027.55, BASE_ICMS_ST_DESTINO = 5708.6, VALOR_ICMS_ST_DESTINO = 1027.55, ALIQUOTA_ST_CONSUMIDOR = 18 "
        "WHERE ID_ITEM_NOTA = 102");
}

// At the installation "Ordane": 480 trays sold in boxes of 12 whose box has a valid
// GTIN-14, with the product's own bar code (the technical note in force); and diesel
// for the recipient's fleet. The totals are the items'.
void CaixasECombustivel(testing_db::TestDatabase& d) {
    // The installation's name turns on the rule of selling in boxes; a case with another name gets
    // units.
    d.Insert("KORVA.PARAMETERS", {{"NAME", V("Ordane")}});
    // In force here, it lets the bar code fields be written; a case moves its date ahead and they
    // disappear.
    d.Insert("KORVA_PDV.NOTA_TECNICA", {{"ID_NOTA_TECNICA", V(20)},
                                        {"CODIGO", V("2020.005")},
                                        {"VERSAO", V(1)},
                                        {"MODELO_DOCUMENTO", V("55")},
                                        {"AMBIENTE", V("P")},
                                        {"DATA_VIGENCIA", V("01/06/2025")}});
    // Both codes have a right check digit but belong to different companies. When the first is
    // spoiled, the text must fall back on the unit's EAN and not on company 2's code.
    d.InsertRows("KORVA_VEN.PRODUTO_EAN", {{{"ID_PRODUTO_EAN", V(1)},
                                            {"SEQUENCIAL_PRODUTO", V(500)},
                                            {"CODIGO_EMPRESA", V(1)},
                                            {"CODIGO_EAN", V("17891234567892")},
                                            {"PADRAO_CODIGO_BARRA", V("14")}},
                                           {{"ID_PRODUTO_EAN", V(2)},
                                            {"SEQUENCIAL_PRODUTO", V(500)},
                                            {"CODIGO_EMPRESA", V(2)},
                                            {"CODIGO_EAN", V("17891234567809")},
                                            {"PADRAO_CODIGO_BARRA", V("14")}}});
    // 480 trays at 21.90 make 10512.00, and 12% of that is 1261.44. With 12 trays to a box this
    // gives 40 boxes. The blanks around the bar code are there on purpose of the data: the stored
    // value is not trimmed.
    d.Exec(
        "UPDATE KORVA_NFE.ITEM_NOTA SET DESCRICAO = 'HAMBURGUER BOVINO 672G', UNIDADE_MEDIDA = 'UN', QUANTIDADE = "
        "480, QUANTIDADE_COMERCIAL = 480, VALOR_UNITARIO = 21.9, VALOR_TOTAL = 10512, BASE_ICMS = 10512, "
        "VALOR_ICMS = 1261.44, NCM = '16025000', EAN = '7891234567895', SEQUENCIAL_PRODUTO = 500, "
        "UNIDADES_EMBALAGEM = 12, APURACAO_QUANTIDADE_EXPEDIDA = 1, CODIGO_BARRA = ' HB672-CX ', "
        "CODIGO_BARRA_TRIBUTAVEL = 'HB672-UN', PEDIDO_CLIENTE = NULL WHERE ID_ITEM_NOTA = 101");
    // 310.25 × 6.15 = 1908.0375, stored as 1908.04. A non-zero ANP code is what marks the item as
    // fuel.
    d.Exec(
        "UPDATE KORVA_NFE.ITEM_NOTA SET DESCRICAO = 'OLEO DIESEL S10', UNIDADE_MEDIDA = 'L', NCM = '27101921', "
        "TAG_ICMS = '060', CFOP = 6656, QUANTIDADE = 310.25, QUANTIDADE_COMERCIAL = 310.25, VALOR_UNITARIO = 6.15, "
        "VALOR_TOTAL = 1908.04, BASE_ICMS = NULL, ALIQUOTA_ICMS = NULL, VALOR_ICMS = NULL, "
        "CODIGO_ANP = 820101034, DESCRICAO_ANP = 'OLEO DIESEL B S10 - COMUM' WHERE ID_ITEM_NOTA = 102");
    // 10512.00 + 1908.04 = 12420.04, while the ICMS is that of the box item alone, since the fuel
    // has none.
    d.Exec(
        "UPDATE KORVA_NFE.NOTA_FISCAL SET VALOR_BASE_ICMS = 10512, VALOR_ICMS = 1261.44, VALOR_PRODUTOS = 12420.04, "
        "VALOR_TOTAL = 12420.04 WHERE ID_NOTA_FISCAL = 10");
    // Two instalments of 6210.02 make 12420.04. The condition leaves the third one at zero.
    d.Exec("UPDATE KORVA_NFE.NOTA_FISCAL_PARCELA SET VALOR_PARCELA = 6210.02 WHERE VALOR_PARCELA > 0");
}

std::string ValorNaOrdem(const std::vector<std::string>& linhas, const std::string& campo, int ordem = 0) {
    // ordem is counted down just on lines of the wanted field, because && skips the decrement on
    // the others; 0 asks for the first occurrence. An absent field gives an empty text, which
    // Escala reads as zero.
    for (const auto& l : linhas)
        if (l.rfind(campo + "=", 0) == 0 && ordem-- == 0) return l.substr(campo.size() + 1);
    return {};
}

// The whole text of each note, against the file worked out by hand (what differs from
// the outgoing note's golden was checked line by line).
TEST_F(TX2NFe, ReferenceObservationAndItemCasesMatchTheirGoldenText) {
    struct Caso {
        const char* golden;
        std::function<void(testing_db::TestDatabase&)> prepara;
    };
    // The helpers are passed as they are and called on the database that Refaz has just filled
    // again.
    const std::vector<Caso> casos = {
        {"nota_exportacao_lote.tx2", VendaExportacaoLote},
        {"nota_entrada_complemento.tx2", ComplementoEntradaProdutor},
        {"nota_layout3.tx2", LayoutAntigo},
        {"nota_caixas_combustivel.tx2", CaixasECombustivel},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.golden);
        Refaz();
        c.prepara(db_);
        TNFe n = Gera(10);
        // Comes before the comparison, so with the variable set the file read is the one just
        // written.
        AtualizaGolden(c.golden, n.NFe->Text());
        EXPECT_EQ(n.NFe->Text(), Golden(c.golden));
    }
}

// A decimal text ("10512.00", "40.0000") as an integer of `casas` decimals, exactly.
std::int64_t Escala(const std::string& texto, int casas) {
    const auto ponto = texto.find('.');
    std::string inteiro = texto.substr(0, ponto), fracao = ponto == std::string::npos ? "" : texto.substr(ponto + 1);
    // Pads a short fraction with zeros and cuts a long one, so the result is exact as long as
    // `casas` is no less than the decimals in the text: "40.0000" with 4 gives 400000.
    fracao.resize(static_cast<std::size_t>(casas), '0');
    return std::stoll(inteiro + fracao);
}

// The box note's amounts: the items' values add up to the products and the instalments
// to the note; the boxes times the box price give the item's value.
TEST_F(TX2NFe, BoxAndFuelAmountsAddUp) {
    CaixasECombustivel(db_);
    const auto linhas = LinhasNFe(Gera(10));
    // In cents: 1051200 + 190804 = 1242004. Integers keep a rounding of doubles from hiding a
    // cent.
    EXPECT_EQ(Escala(ValorNaOrdem(linhas, "VPROD_I11", 0), 2) + Escala(ValorNaOrdem(linhas, "VPROD_I11", 1), 2),
              Escala(ValorNaOrdem(linhas, "VPROD_W07"), 2));
    // The two instalments, 621002 each, reach the same 1242004.
    EXPECT_EQ(Escala(ValorNaOrdem(linhas, "VDUP_Y10", 0), 2) + Escala(ValorNaOrdem(linhas, "VDUP_Y10", 1), 2),
              Escala(ValorNaOrdem(linhas, "VNF_W16"), 2));
    // 40 boxes of 12 trays at 21.90 a tray: 262.80 a box, 10512.00 in all.
    EXPECT_EQ(ValorNaOrdem(linhas, "QCOM_I10"), "40.0000");
    // 4 decimals times 10 decimals give 14, hence the scale on the right: 400000 × 2628000000000 =
    // 1051200000000000000. That still fits in 64 bits, but at 14 decimals an amount above about
    // 92233 would not.
    EXPECT_EQ(Escala(ValorNaOrdem(linhas, "QCOM_I10"), 4) * Escala(ValorNaOrdem(linhas, "VUNCOM_I10A"), 10),
              Escala("10512.00", 14));
}

// The edge cases of the references, observations and item groups: what changes, what the
// text must and must not hold.
TEST_F(TX2NFe, ReferenceAndItemEdgeCases) {
    struct Caso {
        const char* nome;
        std::function<void(testing_db::TestDatabase&)> prepara;
        std::vector<std::string> tem;
        std::vector<std::string> naoTem;
    };
    const std::vector<Caso> casos = {
        {"an open received note and a cancelled or later note of the lot are not referenced",
         VendaExportacaoLote,
         {"REFNFE_BA02=" + std::string(kChaveRecebidaA), "REFNFE_BA02=" + std::string(kChaveLoteAnterior)},
         {"REFNFE_BA02=" + std::string(kChaveRecebidaEmAberto), "REFNFE_BA02=" + std::string(kChaveCancelada)}},
        {"a category not sold by lot refers to no earlier note",
         [](auto& d) {
             VendaExportacaoLote(d);
             d.Exec("UPDATE KORVA_VEN.CATEGORIA_PEDIDO SET VENDA_EXPORTACAO_LOTE = 0");
             // Note 8 is also related to note 10 directly; with that row left in place it would be
             // referenced by the other route and the check would fail.
             d.Exec("DELETE FROM KORVA_NFE.NOTA_FISCAL_DOCUMENTO WHERE ID_NOTA_RELACIONADA = 8");
         },
         {"REFNFE_BA02=" + std::string(kChaveDocumento)},
         {"REFNFE_BA02=" + std::string(kChaveLoteAnterior)}},
        {"a note of purpose other than 1 takes no received notes",
         [](auto& d) {
             VendaExportacaoLote(d);
             // Purpose 2 instead of 1 is the one difference from the full export case.
             d.Exec("UPDATE KORVA_NFE.NOTA_FISCAL SET FINALIDADE_EMISSAO = 2 WHERE ID_NOTA_FISCAL = 10");
         },
         {},
         {"REFNFE_BA02=" + std::string(kChaveRecebidaB)}},
        {"an item naming no received note shares its quantity among the container's, the first taking the rest",
         [](auto& d) {
             VendaExportacaoLote(d);
             // Finishing the third received note makes three to share among. Its registry number
             // has 10 digits and is filled with zeros to 12: 2612345672 goes as 002612345672.
             d.Exec("UPDATE KORVA_VEN.CONTAINER_NOTA_RECEBIDA SET SITUACAO = 'F', NUMERO_RE = '2612345672' "
                    "WHERE ID_CONTAINER_NOTA_RECEBIDA = 3");
         },
         // 310.25 / 3 = 103.41666..., cut to 103.4166 three times is 310.2498: the first
         // takes the 0.0002 left over.
         {"QEXPORT_I55=103.4168", "QEXPORT_I55=103.4166", "NRE_I53=002612345672",
          "CHNFE_I54=" + std::string(kChaveRecebidaEmAberto)},
         {"QEXPORT_I55=103.4167"}},
        {"container cover as its value",
         VendaExportacaoLote,
         {"XCAMPO_Z05=ValorContainer", "XTEXTO_Z06=15234,50"},
         {}},
        {"the branch's text comes before the container's",
         [](auto& d) {
             VendaExportacaoLote(d);
             // The order now has a text and the container still has its value; just the first may
             // be written.
             d.Exec("UPDATE KORVA_VEN.PEDIDO SET OBS_CONT = ' FILIAL DOURADOS ' WHERE SEQUENCIAL_PEDIDO = 88");
         },
         {"XCAMPO_Z05=Filial", "XTEXTO_Z06=FILIAL DOURADOS"},
         {"XTEXTO_Z06=15234,50"}},
        {"an entry note's related exit note by its key, not a cancelled one",
         [](auto& d) {
             d.Exec("UPDATE KORVA_NFE.NOTA_FISCAL SET TIPO_DOCUMENTO = 0, ORIGEM = 'ES' WHERE ID_NOTA_FISCAL = 10");
             // Both notes are exits related to the entry, alike but for the status, so the missing
             // reference to 9 is owed to its cancellation.
             d.InsertRows("KORVA_NFE.NOTA_FISCAL",
                          {{{"ID_NOTA_FISCAL", V(8)}, {"SITUACAO", V("A")}, {"TIPO_DOCUMENTO", V(1)},
                            {"CHAVE_ACESSO", V(kChaveLoteAnterior)}},
                           {{"ID_NOTA_FISCAL", V(9)}, {"SITUACAO", V("C")}, {"TIPO_DOCUMENTO", V(1)},
                            {"CHAVE_ACESSO", V(kChaveCancelada)}}});
             d.InsertRows("KORVA_NFE.NOTA_FISCAL_DOCUMENTO",
                          {{{"ID_NOTA_FISCAL_DOCUMENTO", V(1)}, {"ID_NOTA_FISCAL", V(10)}, {"ID_NOTA_RELACIONADA", V(8)}},
                           {{"ID_NOTA_FISCAL_DOCUMENTO", V(2)}, {"ID_NOTA_FISCAL", V(10)}, {"ID_NOTA_RELACIONADA", V(9)}}});
         },
         {"REFNFE_BA02=" + std::string(kChaveLoteAnterior)},
         {"REFNFE_BA02=" + std::string(kChaveCancelada)}},
        {"layout 4: a complemented note of model 1A as a model-1 note",
         [](auto& d) {
             ComplementoEntradaProdutor(d);
             // The supplier's number becomes a CNPJ while ID_ENTIDADE_DEST stays 60, so the note
             // still counts as the same supplier's. State 50 comes from its UF, MS.
             d.Exec("UPDATE KORVA_NFE.NOTA_FISCAL SET MODELO = '1A', CPF_CNPJ_DEST = '33.444.555/0001-66' "
                    "WHERE ID_NOTA_FISCAL = 20");
         },
         {"CUF_BA04=50", "AAMM_BA05=2611", "CNPJ_BA06=33444555000166", "MOD_BA07=1A", "SERIE_BA08=1", "NNF_BA09=318"},
         {"NNF_BA18=318"}},
        {"layout 4: a complemented note with a key by its key",
         [](auto& d) {
             ComplementoEntradaProdutor(d);
             d.Exec("UPDATE KORVA_NFE.NOTA_FISCAL SET MODELO = '55', CHAVE_ACESSO = '" + std::string(kChaveProdutor) +
                    "' WHERE ID_NOTA_FISCAL = 20");
             // One of the producer notes has the very key looked for and would satisfy the check
             // by itself; the other would bring the CUF_BA11 that is forbidden.
             d.Exec("DELETE FROM KORVA_NFE.NOTA_FISCAL_PRODUTOR");
         },
         {"REFNFE_BA02=" + std::string(kChaveProdutor)},
         {"CUF_BA11", "MOD_BA07"}},
        {"layout 4: a value complement without a key refers to nothing",
         [](auto& d) {
             ComplementoEntradaProdutor(d);
             d.Exec("UPDATE KORVA_NFE.NOTA_FISCAL SET FINALIDADE_EMISSAO = 1 WHERE ID_NOTA_FISCAL = 10");
             // With the producer notes gone, the complemented note is all that could be
             // referenced, so no reference part at all may be opened.
             d.Exec("DELETE FROM KORVA_NFE.NOTA_FISCAL_PRODUTOR");
         },
         {},
         {"INCLUIRPARTE=Nref"}},
        {"another supplier's note is not complemented",
         [](auto& d) {
             ComplementoEntradaProdutor(d);
             // Entity 61 no longer matches the 60 of note 10, although the CPF is still the same:
             // the entity decides.
             d.Exec("UPDATE KORVA_NFE.NOTA_FISCAL SET ID_ENTIDADE_DEST = 61 WHERE ID_NOTA_FISCAL = 20");
         },
         {},
         {"NNF_BA18=318"}},
        {"layout 3: an authorised complemented note by its key",
         [](auto& d) {
             ComplementoEntradaProdutor(d);
             d.Exec("UPDATE KORVA_NFE.PARAMETROS SET VERSAO_XML = '3.10'");
             // On this layout the status, A, and the key together lead to a reference by key.
             d.Exec("UPDATE KORVA_NFE.NOTA_FISCAL SET CHAVE_ACESSO = '" + std::string(kChaveProdutor) +
                    "' WHERE ID_NOTA_FISCAL = 20");
             // Removed because one of them carries the same key and would make the check pass on
             // its own.
             d.Exec("DELETE FROM KORVA_NFE.NOTA_FISCAL_PRODUTOR");
         },
         {"REFNFE_BA02=" + std::string(kChaveProdutor)},
         {"MOD_BA07", "CUF_BA11"}},
        {"layout 3: a complemented note not authorised as a model-1 note",
         [](auto& d) {
             ComplementoEntradaProdutor(d);
             d.Exec("UPDATE KORVA_NFE.PARAMETROS SET VERSAO_XML = '3.10'");
             // Status D, not authorised: the note goes by its parts as model 01, although its own
             // model is 04.
             d.Exec("UPDATE KORVA_NFE.NOTA_FISCAL SET SITUACAO = 'D' WHERE ID_NOTA_FISCAL = 20");
         },
         {"MOD_BA07=01", "CPF_BA14" /* producer notes of their own query */, "CNPJ_BA06=12345678909"},
         {}},
        {"a return giving back a received note by its key",
         [](auto& d) {
             d.Exec("UPDATE KORVA_NFE.NOTA_FISCAL SET FINALIDADE_EMISSAO = 4 WHERE ID_NOTA_FISCAL = 10");
             // No note of ours is named, so the key stored on the row itself is what has to be
             // written, and none of the paper fields.
             d.Insert("KORVA_NFE.NOTA_FISCAL_DEVOLUCAO", {{"ID_NOTA_FISCAL_DEVOLUCAO", V(1)},
                                                         {"ID_NOTA_FISCAL", V(10)},
                                                         {"MODELO", V("55")},
                                                         {"CHAVE_ACESSO", V(kChaveRecebidaA)}});
         },
         {"INCLUIRPARTE=Nref", "REFNFE_BA02=" + std::string(kChaveRecebidaA), "SALVARPARTE=Nref"},
         {"MOD_BA07", "CUF_BA04"}},
        {"no incentive map: no observation",
         [](auto& d) {
             ComplementoEntradaProdutor(d);
             // The settlement stays linked; without the number the observation has nothing to say
             // and is left out.
             d.Exec("UPDATE KORVA_PEC.ACERTO SET NUMERO_MAPA_INCENTIVO_PRECOCE = NULL");
         },
         {},
         {"XCAMPO_Z05"}},
        {"a box GTIN that fails its check digit: the unit's EAN, still in boxes",
         [](auto& d) {
             CaixasECombustivel(d);
             // The right last digit is 2, so 3 fails the check. The code falls back to the unit's
             // EAN, but the quantity remains 40 boxes: the two choices are separate.
             d.Exec("UPDATE KORVA_VEN.PRODUTO_EAN SET CODIGO_EAN = '17891234567893' WHERE ID_PRODUTO_EAN = 1");
         },
         {"CEAN_I03=7891234567895", "UCOM_I09=CX", "QCOM_I10=40.0000"},
         {"CEAN_I03=17891234567892"}},
        {"elsewhere than Ordane the item goes in its units, the box's DUN-14 first",
         [](auto& d) {
             CaixasECombustivel(d);
             d.Exec("UPDATE KORVA.PARAMETERS SET NAME = 'FRIGO SUL'");
             // The item's DUN14 comes before its EAN, even though the quantity now goes in units,
             // 480.
             d.Exec("UPDATE KORVA_NFE.ITEM_NOTA SET DUN14 = '17891234567892' WHERE ID_ITEM_NOTA = 101");
         },
         {"CEAN_I03=17891234567892", "UCOM_I09=UN", "QCOM_I10=480.0000", "VUNCOM_I10A=21.9000000000"},
         {"UCOM_I09=CX"}},
        {"shipped quantity not measured: in units",
         [](auto& d) {
             CaixasECombustivel(d);
             // The name and the box data stay as they were, so this flag alone brings the item
             // back to units.
             d.Exec("UPDATE KORVA_NFE.ITEM_NOTA SET APURACAO_QUANTIDADE_EXPEDIDA = 0 WHERE ID_ITEM_NOTA = 101");
         },
         {"CEAN_I03=7891234567895", "UCOM_I09=UN"},
         {"UCOM_I09=CX"}},
        {"bar codes wait for their technical note",
         [](auto& d) {
             CaixasECombustivel(d);
             // Counted from today, so the date lies ahead whenever the test runs.
             d.Exec("UPDATE KORVA_PDV.NOTA_TECNICA SET DATA_VIGENCIA = SYSDATE + 30");
         },
         {},
         {"CBARRA_I03A", "CBARRATRIB_I71"}},
        {"fuel consumed in another state; RECOPI",
         [](auto& d) {
             CaixasECombustivel(d);
             // The state of consumption overrides the recipient's, SP, which is what would be
             // written otherwise.
             d.Exec("UPDATE KORVA_NFE.ITEM_NOTA SET UF_CONSUMO = 'MS', NUMERO_RECOPI = '20261218123456789012' "
                    "WHERE ID_ITEM_NOTA = 102");
         },
         {"UFCONS_LA06=MS", "CPRODANP_LA02=820101034", "NRECOPI_LB01=20261218123456789012"},
         {"UFCONS_LA06=SP"}},
        {"a product without ANP code is no fuel",
         [](auto& d) {
             CaixasECombustivel(d);
             // Applies to both items; zero counts as having no code.
             d.Exec("UPDATE KORVA_NFE.ITEM_NOTA SET CODIGO_ANP = 0");
         },
         {},
         {"UFCONS_LA06", "CPRODANP_LA02", "DESCANP_LA03"}},
        {"layout 3: no box rule, EAN or a blank, rates as stored, relieved ICMS in its older field",
         [](auto& d) {
             LayoutAntigo(d);
             d.Insert("KORVA.PARAMETERS", {{"NAME", V("ORDANE")}});
             // The name and the item now meet the conditions for boxes, so KG in the result shows
             // that the box rule does not hold on this layout.
             d.Exec("UPDATE KORVA_NFE.ITEM_NOTA SET UNIDADES_EMBALAGEM = 12, APURACAO_QUANTIDADE_EXPEDIDA = 1");
             // An order paid in instalments.
             d.Insert("KORVA_VEN.CONDICAO_PAGAMENTO", {{"SEQUENCIAL_CONDICAO_PAGAMENTO", V(3)}, {"TIPO_CONDICAO", V(1)}});
             // The order's payment condition, of type 1, is what INDPAG_B05=1 comes from.
             d.Insert("KORVA_VEN.PEDIDO", {{"SEQUENCIAL_PEDIDO", V(77)}, {"SEQUENCIAL_CONDICAO_PAGAMENTO", V(3)}});
             d.Insert("KORVA_MAT.NOTA_SAIDA",
                      {{"SEQUENCIAL_NOTA_SAIDA", V(5)}, {"ID_NOTA_FISCAL", V(10)}, {"SEQUENCIAL_PEDIDO", V(77)}});
         },
         {"INDPAG_B05=1", "CEAN_I03=", "CEANTRIB_I12=", "PICMS_N16=12.0000", "VICMS_N17=3286.31", "VICMSDESON_N27A=150.00",
          "MOTDESICMS_N28=9", "VBCSTDEST_N31=0.00", "UCOM_I09=KG"},
         {"CBENEF_I05F", "INDESCALA_I05D", "PFCP_N17B", "VICMSDESON_N28A", "PST_N26A", "UCOM_I09=CX"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        Refaz();
        // Runs on a fixture just made anew, and before Gera, which reads the altered rows.
        c.prepara(db_);
        const auto linhas = LinhasNFe(Gera(10));
        // An entry without '=' asks for the field with any value, such as CPF_BA14. One with '='
        // must be found as given, so "CEAN_I03=" really asks for an empty value.
        for (const auto& t : c.tem)
            EXPECT_TRUE(Tem(linhas, t) || (t.find('=') == std::string::npos && TemCampoComValor(linhas, t))) << t;
        for (const auto& t : c.naoTem) EXPECT_FALSE(Tem(linhas, t) || TemCampoComValor(linhas, t)) << t;
    }
}

// A GTIN passes on its length, digits and check digit.
TEST(TX2Gtin, CheckDigitLengthAndDigits) {
    testing_db::TestDatabase db;
    struct Caso {
        const char* gtin;
        int valido;
    };
    // For 7891234567895 the first twelve digits, weighted 3 and 1 from the right, add up to 135; 5
    // more reach 140, so the check digit is 5. The refused ones fail on the check digit, on a
    // letter, or on a length of 7.
    const std::vector<Caso> casos = {{"7891234567895", 1},  {"17891234567892", 1}, {"17891234567893", 0},
                                     {"96385074", 1},       {"96385075", 0},       {"036000291452", 1},
                                     {"789123456789", 0},   {"78912345678A5", 0},  {"1234567", 0}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.gtin);
        // The check is a function of the database, so it is called in SQL, and the answer is
        // compared as the number 1 or 0.
        EXPECT_EQ(db.Scalar(std::string("SELECT KORVA.VALIDA_GTIN('") + c.gtin + "') FROM DUAL"), V(c.valido));
    }
}

}  // namespace

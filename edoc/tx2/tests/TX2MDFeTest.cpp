/*
 * Fills a test database with one freight manifest, runs `gerarTX2MDFe` on it and checks the TX2
 * text that comes out. Prepara lays down the rows, Gera builds the manifest from them, and
 * LinhasMDFe turns its text into a list of lines the tests can search. Tests that need other data
 * change the rows by SQL after the filling and before Gera, because the text is made from what the
 * database holds at that moment. The expected lines and the golden file are tied to the values in
 * Prepara and Mdfe, so a changed row there usually means changed expectations here.
 */
#include "edoc/tx2/TX2MDFe.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "edoc/tx2/tests/Comum.h"
#include "platform/core/Exceptions.h"
#include "testing/db/DatabaseFixture.h"

namespace {

using tx2_tests::Centavos;
using tx2_tests::Golden;
using tx2_tests::GoldenPath;
using tx2_tests::TemCampo;
using tx2_tests::Valor;

using testing_db::Row;
using V = db::Value;

// Agrees with the row that Mdfe builds: state 50, December 2026 as 2612, the issuer's CNPJ
// 11222333000181, model 58, series 001 and number 000000457. The digest expected in
// HashIsMadeFromTheManifestsOwnKey was worked out from this exact string, so a new key needs a new
// digest there.
constexpr const char* kChaveMDFe = "50261211222333000181580010000004571000004573";

// Copies the lines into strings of their own, so callers may pass the temporary that Gera returns
// and keep the result after that manifest is gone.
std::vector<std::string> LinhasMDFe(const TMDFe& m) {
    std::vector<std::string> v;
    for (int i = 0; i < m.MDFe->Count(); ++i) v.push_back((*m.MDFe)[i]);
    return v;
}

// A carrier of Campo Grande (MS) takes chilled beef to two towns of São Paulo on a
// tractor with one trailer of another owner: two CT-e unloaded in Campinas, one NF-e in
// São Paulo (typed on the row, not ours), one driver, a toll voucher, insurance with two
// endorsements, the freight paid in two instalments by the packing plant.
class TX2MDFe : public ::testing::Test {
protected:
    // Runs before each test body. The database already exists by then, since base_ is built with
    // the fixture object.
    void SetUp() override { Prepara(); }

    // A fresh database with the fixture's rows.
    void Refaz() {
        // Drops the old database before building the next. Assignment alone would construct the
        // new one while the old was still alive, and the generator is given no database argument
        // that would tell it which of the two to read.
        base_.reset();
        base_ = std::make_unique<testing_db::TestDatabase>();
        Prepara();
    }

    // Refers to whichever database base_ holds now. Call it afresh after Refaz instead of keeping
    // the reference, which would point to a destroyed object.
    testing_db::TestDatabase& db() { return *base_; }

    // Inserts the whole scenario through db(), so it expects a database without these rows. Refaz
    // calls it again only after making a new one. The rows hang together by fixed ids: 457 for the
    // manifest, 70 for the insurance, 1 for the freight payment and 501 for the payer.
    void Prepara() {
        // The hash settings are left out here, which is why the plain scenario must show neither
        // IDCSRT_183 nor HASHCSRT_184. The hash test switches them on with an UPDATE that has no
        // WHERE, relying on this being the one row inserted.
        db().Insert("KORVA_NFE.PARAMETROS", {{"CODIGO_EMPRESA", V(1)},
                                           {"CNPJ_RESP_TECNICO", V("99888777000166")},
                                           {"CONTATO_RESP_TECNICO", V("SUPORTE KORVA")},
                                           {"EMAIL_RESP_TECNICO", V("fiscal@korva.com.br")},
                                           {"FONE_RESP_TECNICO", V("6733334444")}});
        // Town ids in the other order from their codes: the blocks follow the codes.
        db().InsertRows("KORVA_FIN.CIDADE", {{{"CODIGO_CIDADE", V(10)},
                                              {"NOME", V("SAO PAULO")},
                                              {"UF", V("SP")},
                                              {"CODIGO_MUNICIPIO_IBGE", V(3550308)}},
                                             {{"CODIGO_CIDADE", V(20)},
                                              {"NOME", V("CAMPINAS")},
                                              {"UF", V("SP")},
                                              {"CODIGO_MUNICIPIO_IBGE", V(3509502)}}});
        // Reached through ID_CLASSIFICACAO_FISCAL 3 on the manifest row. The code is stored with
        // its dots.
        db().Insert("KORVA_FIS.CLASSIFICACAO_FISCAL", {{"ID_CLASSIFICACAO_FISCAL", V(3)}, {"CODIGO_NCM", V("0201.30.00")}});
        db().Insert("KORVA_FIS.MDFE", Mdfe());
        // Documents 2 and 3 below carry just these ids, so their keys in the text have to be
        // looked up here.
        db().InsertRows("KORVA_FIS.CTE", {{{"ID_CTE", V(901)}, {"CHAVE_ACESSO", V("50261211222333000181570010000009011000009018")}},
                                         {{"ID_CTE", V(902)}, {"CHAVE_ACESSO", V("50261211222333000181570010000009021000009023")}}});
        // Document 1 is of kind 3, an NF-e with its key on the row itself; documents 2 and 3 are
        // of kind 1, CT-e known by ID_CTE. The São Paulo document comes first by id and by town
        // id, yet must come last in the text, because 3509502 sorts before 3550308.
        db().InsertRows("KORVA_FIS.MDFE_DOCUMENTO",
                       {Documento(1, 3, 10, {{"CHAVE_ACESSO", V("35261298765432000198550010000123451000123457")}}),
                        Documento(2, 1, 20, {{"ID_CTE", V(901)}}), Documento(3, 1, 20, {{"ID_CTE", V(902)}})});
        // The same town twice, so that a repeated loading place goes through the generator. Of the
        // tests here, only the golden text covers the result.
        db().InsertRows("KORVA_FIS.MDFE_LOCAL_CARREGAMENTO",
                       {{{"ID_MDFE_LOCAL_CARREGAMENTO", V(1)}, {"ID_MDFE", V(457)}, {"MUNICIPIO_CODIGO", V(5002704)},
                         {"MUNICIPIO_NOME", V("CAMPO GRANDE")}},
                        {{"ID_MDFE_LOCAL_CARREGAMENTO", V(2)}, {"ID_MDFE", V(457)}, {"MUNICIPIO_CODIGO", V(5002704)},
                         {"MUNICIPIO_NOME", V("CAMPO GRANDE")}}});
        // Both states are also the ends of the journey on the manifest row, MS for loading and SP
        // for unloading. Here too the golden text is the only check.
        db().InsertRows("KORVA_FIS.MDFE_UF_PERCURSO", {{{"ID_MDFE_UF_PERCURSO", V(1)}, {"ID_MDFE", V(457)}, {"UF", V("MS")}},
                                                      {{"ID_MDFE_UF_PERCURSO", V(2)}, {"ID_MDFE", V(457)}, {"UF", V("SP")}}});
        db().Insert("KORVA_FIS.MDFE_LACRE", {{"ID_MDFE_LACRE", V(1)}, {"ID_MDFE", V(457)}, {"LACRE", V("SIF-0045871")}});
        // The CPF starts with a zero, so it has to stay text; as a number it would lose a digit.
        db().Insert("KORVA_FIS.MDFE_MOTORISTA", {{"ID_MDFE_MOTORISTA", V(1)},
                                               {"ID_MDFE", V(457)},
                                               {"NOME", V("JOAO CARLOS DA SILVA")},
                                               {"CPF", V("01234567890")}});
        // While this row exists the contractor below stays out of the text. Cases that want to see
        // the contractor delete it first.
        db().Insert("KORVA_FIS.MDFE_VALE_PEDAGIO", {{"ID_MDFE_VALE_PEDAGIO", V(1)},
                                                   {"ID_MDFE", V(457)},
                                                   {"VALE_PEDAGIO_FORNECEDOR_CNPJ", V("04088208000165")},
                                                   {"VALE_PEDAGIO_RESPONSAVEL_CNPJ", V("11222333000181")},
                                                   {"VALE_PEDAGIO_NUM_COMPROVANTE", V("77812")},
                                                   {"VALOR", V(184.3)},
                                                   {"TIPO", V("01")},
                                                   {"COMBINACAO_VEICULAR", V(7)}});
        // Present in the fixture but absent from the plain text, because the toll voucher takes
        // its place. That makes the first edge case meaningful: there is a contractor to be kept
        // out.
        db().Insert("KORVA_FIS.MDFE_CONTRATANTE", {{"ID_MDFE_CONTRATANTE", V(1)},
                                                  {"ID_MDFE", V(457)},
                                                  {"CNPJ_CONTRATANTE", V("12345678000195")},
                                                  {"NOME_CONTRATANTE", V("FRIGORIFICO BOA CARNE LTDA")},
                                                  {"NUMERO_CONTRATO", V("CT-2026-88")},
                                                  {"VALOR_GLOBAL_CONTRATO", V(150000)}});
        // RESPONSAVEL_SEGURO is 4 here but is expected as RESPSEG_153=1 in the text, so the column
        // is not copied as it stands.
        db().Insert("KORVA_FIS.MDFE_SEGURO", {{"ID_MDFE_SEGURO", V(70)},
                                             {"ID_MDFE", V(457)},
                                             {"RESPONSAVEL_SEGURO", V(4)},
                                             {"CNPJ_RESPONSAVEL", V("11222333000181")},
                                             {"NOME_SEGURADORA", V("SEGURADORA ESTRADA SA")},
                                             {"CNPJ_SEGURADORA", V("33444555000166")},
                                             {"NUMERO_APOLICE", V("1180004455")}});
        // The blank number sits between two good ones, so skipping it must neither write an empty
        // NAVER_159 line nor lose the one that follows.
        db().InsertRows("KORVA_FIS.MDFE_SEGURO_AVERBACAO",
                       {{{"ID_MDFE_SEGURO_AVERBACAO", V(1)}, {"ID_MDFE_SEGURO", V(70)}, {"NUMERO_AVERBACAO", V("0005577")}},
                        {{"ID_MDFE_SEGURO_AVERBACAO", V(2)}, {"ID_MDFE_SEGURO", V(70)}, {"NUMERO_AVERBACAO", V("   ")}},
                        {{"ID_MDFE_SEGURO_AVERBACAO", V(3)}, {"ID_MDFE_SEGURO", V(70)}, {"NUMERO_AVERBACAO", V("0005578")}}});
        // The payer of the freight, found through ID_RESPONSAVEL_PAGAMENTO 501 on the payment row.
        db().Insert("KORVA_VEN.ENTIDADE", {{"ID_ENTIDADE", V(501)},
                                          {"NOME", V("FRIGORIFICO BOA CARNE LTDA")},
                                          {"CPF_CNPJ", V("12345678000195")},
                                          {"TIPO_ENTIDADE", V("J")}});
        // TIPO_PAGAMENTO 1 means instalments, and the advance of 1000 is written for that kind
        // under the note; the case of payment at sight sets it to 0 and expects both to go. The
        // contract of 4870.50 is the sum that the components and the instalments below must each
        // reach.
        db().Insert("KORVA_FIS.MDFE_PAGAMENTO_FRETE", {{"ID_MDFE_PAGAMENTO_FRETE", V(1)},
                                                      {"ID_MDFE", V(457)},
                                                      {"ID_RESPONSAVEL_PAGAMENTO", V(501)},
                                                      {"VALOR_CONTRATO", V(4870.5)},
                                                      {"TIPO_PAGAMENTO", V(1)},
                                                      {"CODIGO_BANCO", V(1)},
                                                      {"AGENCIA", V("3344")},
                                                      {"DIGITO_AGENCIA", V("5")},
                                                      {"VALOR_ADIANTAMENTO", V(1000)}});
        // The two known components make 184.30 + 4686.20 = 4870.50, the contract value. The third
        // is worth 1.00, so if it slipped in the sum would be 4871.50 and PaymentAddsUp would
        // fail.
        db().InsertRows("KORVA_FIS.MDFE_COMPONENTES_PAG_FRETE",
                       {{{"ID_MDFE_COMPONENTES_PAG_FRETE", V(1)}, {"ID_MDFE_PAGAMENTO_FRETE", V(1)},
                         {"TIPO_COMPONENTE", V(1)}, {"VALOR_COMPONENTE", V(184.3)}, {"DESCRICAO", V("VALE PEDAGIO")}},
                        {{"ID_MDFE_COMPONENTES_PAG_FRETE", V(2)}, {"ID_MDFE_PAGAMENTO_FRETE", V(1)},
                         {"TIPO_COMPONENTE", V(99)}, {"VALOR_COMPONENTE", V(4686.2)}, {"DESCRICAO", V("FRETE PESO")}},
                        // A type the layout does not know stays out.
                        {{"ID_MDFE_COMPONENTES_PAG_FRETE", V(3)}, {"ID_MDFE_PAGAMENTO_FRETE", V(1)},
                         {"TIPO_COMPONENTE", V(42)}, {"VALOR_COMPONENTE", V(1)}, {"DESCRICAO", V("DESCONHECIDO")}}});
        // Inserted out of date order: the numbering follows the due dates.
        db().InsertRows("KORVA_FIS.MDFE_PAGAMENTO_PRAZO",
                       {{{"ID_MDFE_PAGAMENTO_PRAZO", V(1)}, {"ID_MDFE_PAGAMENTO_FRETE", V(1)},
                         {"DATA_VENCIMENTO", V("18/01/2027")}, {"VALOR_CONTRATO", V(2435.25)}},
                        {{"ID_MDFE_PAGAMENTO_PRAZO", V(2)}, {"ID_MDFE_PAGAMENTO_FRETE", V(1)},
                         {"DATA_VENCIMENTO", V("18/12/2026")}, {"VALOR_CONTRATO", V(2435.25)}}});
    }

    // The manifest row as most tests need it; the others alter it with UPDATE afterwards. Columns
    // not named here stay unset, and ARQUIVO_TX2 is one of them, which lets the refusal test tell
    // that nothing was stored. The tractor has an owner's CNPJ filled in although
    // VEICULO1_OUTRO_PROPRIETARIO is 0, so the test of the company's own tractor proves that
    // filled owner columns alone do not bring the owner lines. The totals of 2 CT-e and 1 NF-e
    // match the documents in Prepara, while the zero counts are there to show that they write no
    // line.
    static Row Mdfe() {
        return {{"ID_MDFE", V(457)},
                {"CODIGO_EMPRESA", V(1)},
                {"SITUACAO", V("D")},
                {"SITUACAO_FECHAMENTO", V("F")},
                {"CHAVE_ACESSO", V(kChaveMDFe)},
                {"NUMERO_MDFE", V(457)},
                {"SERIE", V("1")},
                {"MODELO_CODIGO_DOCUMENTO", V("58")},
                {"FORMA_EMISSAO", V(1)},
                {"TIPO_AMBIENTE", V(1)},
                {"TIPO_EMITENTE", V(1)},
                {"TIPO_TRANSPORTADOR", V("ETC")},
                {"MODALIDADE_TRANSPORTE", V(1)},
                {"DATA_EMISSAO", V("17/12/2026 10:15:30")},
                {"PROCESSO_EMISSAO", V(0)},
                {"PROCESSO_EMISSAO_VERSAO", V("KORVA 2.0")},
                {"UF_CARREGAMENTO_INICIAL", V("MS")},
                {"UF_DESCARREGAMENTO_FINAL", V("SP")},
                {"EMITENTE_CNPJ", V("11222333000181")},
                {"EMITENTE_INSCRICAO_ESTADUAL", V("283334445")},
                {"EMITENTE_RAZAO_SOCIAL", V("TRANSPORTES RAPIDO LTDA")},
                {"EMITENTE_NOME_FANTASIA", V("RAPIDO")},
                {"EMITENTE_ENDERECO", V("AV DAS BANDEIRAS")},
                {"EMITENTE_ENDERECO_NUMERO", V("1500")},
                {"EMITENTE_BAIRRO", V("CENTRO")},
                {"EMITENTE_MUNICIPIO_CODIGO", V(5002704)},
                {"EMITENTE_MUNICIPIO_NOME", V("CAMPO GRANDE")},
                {"EMITENTE_CEP", V("79002-000")},
                {"EMITENTE_UF", V("MS")},
                {"EMITENTE_UF_CODIGO_IBGE", V(50)},
                {"EMITENTE_FONE", V("6733215000")},
                {"TOTAL_QUANTIDADE_CTE", V(2)},
                {"TOTAL_QUANTIDADE_CT", V(0)},
                {"TOTAL_QUANTIDADE_NFE", V(1)},
                {"TOTAL_QUANTIDADE_NF", V(0)},
                {"TOTAL_VALOR_MERCADORIA_TRANSP", V(412730.55)},
                {"TOTAL_UNIDADE_MEDIDA_CARGA", V("01")},
                {"TOTAL_PESO_BRUTO_CARGA", V(18432.5)},
                {"INFORMACAO_COMPLEMENTAR", V("CARGA REFRIGERADA -2C\nMANTER A 0C")},
                {"TIPO_CARGA", V(5)},
                {"PRODUTO_PREDOMINANTE", V("CARNE BOVINA RESFRIADA")},
                {"ID_CLASSIFICACAO_FISCAL", V(3)},
                {"CEP_INICIAL", V("79000-100")},
                {"CEP_FINAL", V("13050-000")},
                {"RNTRC", V("1234567")},
                {"VEICULO1_CODIGO", V("CAV01")},
                {"VEICULO1_PLACA", V("HRB7A90")},
                {"VEICULO1_TARA", V(8900)},
                {"VEICULO1_CAPACIDADEKG", V(0)},
                {"VEICULO1_TIPO_RODADO", V("03")},
                {"VEICULO1_TIPO_CARROCERIA", V("00")},
                {"VEICULO1_UF", V("MS")},
                {"VEICULO1_OUTRO_PROPRIETARIO", V(0)},
                {"VEICULO1_PROPRIETARIO_TIPO", V("J")},
                {"VEICULO1_PROPRIETARIO_CPF_CNPJ", V("11222333000181")},
                {"VEICULO2_CODIGO", V("REB01")},
                {"VEICULO2_PLACA", V("NRT4E21")},
                {"VEICULO2_TARA", V(7450)},
                {"VEICULO2_CAPACIDADEKG", V(27000)},
                {"VEICULO2_CAPACIDADEM3", V(86)},
                {"VEICULO2_TIPO_CARROCERIA", V("02")},
                {"VEICULO2_UF", V("MS")},
                {"VEICULO2_OUTRO_PROPRIETARIO", V(1)},
                {"VEICULO2_PROPRIETARIO_TIPO", V("F")},
                {"VEICULO2_PROPRIETARIO_CPF_CNPJ", V("98765432100")},
                {"VEICULO2_PROPRIETARIO_RNTC", V("7654321")},
                {"VEICULO2_PROPRIETARIO_NOME", V("ANTONIO PEREIRA")},
                {"VEICULO2_PROPRIETARIO_IE", V("ISENTO")},
                {"VEICULO2_PROPRIETARIO_UF", V("MS")}};
    }

    // Builds a document row from the four columns that every kind shares plus those of its own
    // kind: a typed key for an NF-e, an ID_CTE for a CT-e.
    static Row Documento(int id, int tipo, int cidade, Row extra) {
        Row r{{"ID_MDFE_DOCUMENTO", V(id)},
              {"ID_MDFE", V(457)},
              {"MODELO_TIPO", V(tipo)},
              {"MUNICIPIO_DESCARREGAMENTO_ID", V(cidade)}};
        // Appends without merging, so a column in extra that repeats one of the four above would
        // appear twice in the row.
        r.insert(r.end(), extra.begin(), extra.end());
        return r;
    }

    // Only id_mdfe is set beforehand; the rest of the manifest has to come from the database. The
    // 31 is the lot number, which the text shows as idLote=31. Errors from the generator pass
    // through to the test, which the refusal test depends on.
    TMDFe Gera(edoc::tx2::ContextoTX2MDFe contexto = TodasAsNotas()) {
        TMDFe m;
        m.id_mdfe = 457;
        edoc::tx2::gerarTX2MDFe(m, 31, contexto);
        return m;
    }

    // Answers true for whatever note is asked about, ignoring the arguments, so the fields that
    // depend on a technical note are written whatever the issue date or environment of the
    // manifest.
    static edoc::tx2::ContextoTX2MDFe TodasAsNotas() {
        edoc::tx2::ContextoTX2MDFe c;
        c.notaTecnicaVigente = [](const std::string&, double, std::int64_t) { return true; };
        return c;
    }

    // Created along with the fixture object, of which GoogleTest makes a new one for each test, so
    // changes made by one test do not reach the next. It is a pointer so that Refaz can replace
    // the database in the middle of a test.
    std::unique_ptr<testing_db::TestDatabase> base_ = std::make_unique<testing_db::TestDatabase>();
};

// The whole text against the file worked out from the layout (written again when
// KORVA_UPDATE_GOLDEN is set).
TEST_F(TX2MDFe, MatchesItsGoldenText) {
    TMDFe m = Gera();
    // Gera never sets the key, so finding it here shows that the generator read it from the row
    // into the manifest.
    EXPECT_EQ(m.chave_acesso, kChaveMDFe);
    // The stream is a temporary that closes at the end of this statement, so the file is complete
    // before Golden reads it below. Binary mode keeps the line ends as generated. With the
    // variable set the comparison is against text just written, so check the changed file by eye.
    if (std::getenv("KORVA_UPDATE_GOLDEN")) std::ofstream(GoldenPath("mdfe.tx2"), std::ios::binary) << m.MDFe->Text();
    EXPECT_EQ(m.MDFe->Text(), Golden("mdfe.tx2"));
    // Generating also stores the text on the manifest row, and it must be the same text the caller
    // receives.
    EXPECT_EQ(db().Scalar("SELECT ARQUIVO_TX2 FROM KORVA_FIS.MDFE WHERE ID_MDFE = 457"), V(m.MDFe->Text()));
}

// The unloading towns go by their codes, each holding its own documents; the CT-e keys
// are the CT-e's, the NF-e's key the one typed on its row.
TEST_F(TX2MDFe, UnloadingTownsHoldTheirDocuments) {
    const auto l = LinhasMDFe(Gera());
    std::vector<std::string> ordem;
    // `rfind(prefix, 0) == 0` asks whether the line starts with the prefix. The commands that open
    // a document have no value and are compared whole. Keeping only these lines, in their order,
    // shows which town each document falls under.
    for (const std::string& s : l)
        if (s.rfind("CMUNDESCARGA_46=", 0) == 0 || s == "incluirinfCTe" || s == "incluirinfNFe" ||
            s.rfind("CHCTE_49=", 0) == 0 || s.rfind("CHNFE_58=", 0) == 0)
            ordem.push_back(s);
    // Town 20, Campinas, leads with 3509502 although town 10 has the lower id and the first
    // document. Sorting by id or by insertion would put São Paulo first and fail.
    const std::vector<std::string> esperado = {"CMUNDESCARGA_46=3509502",
                                               "incluirinfCTe",
                                               "CHCTE_49=50261211222333000181570010000009011000009018",
                                               "incluirinfCTe",
                                               "CHCTE_49=50261211222333000181570010000009021000009023",
                                               "CMUNDESCARGA_46=3550308",
                                               "incluirinfNFe",
                                               "CHNFE_58=35261298765432000198550010000123451000123457"};
    EXPECT_EQ(ordem, esperado);
}

// The money of the text adds up apart from the database: components and instalments
// each make the contract.
TEST_F(TX2MDFe, PaymentAddsUp) {
    const auto l = LinhasMDFe(Gera());
    // Summed as whole cents, so no floating-point rounding can hide or invent a difference of a
    // cent.
    std::int64_t componentes = 0, parcelas = 0;
    std::vector<std::string> numeros, vencimentos;
    for (const std::string& s : l) {
        // The number given to substr is the length of the prefix with its equals sign: 10 for
        // VCOMP_195= and 13 for VPARCELA_199=. Change both together.
        if (s.rfind("VCOMP_195=", 0) == 0) componentes += Centavos(s.substr(10));
        if (s.rfind("VPARCELA_199=", 0) == 0) parcelas += Centavos(s.substr(13));
        if (s.rfind("NPARCELA_197=", 0) == 0) numeros.push_back(s.substr(13));
        if (s.rfind("DVENC_198=", 0) == 0) vencimentos.push_back(s.substr(10));
    }
    EXPECT_EQ(Centavos(Valor(l, "VCONTRATO_189")), 487050);
    EXPECT_EQ(componentes, 487050);
    // Two instalments of 2435.25 make 4870.50, or 487050 cents.
    EXPECT_EQ(parcelas, 487050);
    EXPECT_EQ(numeros, (std::vector<std::string>{"001", "002"}));
    // The January instalment was inserted first, so this order, together with 001 and 002 above,
    // shows that sorting by due date comes before numbering.
    EXPECT_EQ(vencimentos, (std::vector<std::string>{"2026-12-18", "2027-01-18"}));
    EXPECT_EQ(Valor(l, "VCARGA_73"), "412730.55");
}

TEST_F(TX2MDFe, EdgeCases) {
    // One scenario with what its text must and must not hold. An entry of the form name=value
    // stands for a whole line, a bare name for the field with whatever value. In naoTem an entry
    // ending in the equals sign means just the line with an empty value. The cases fill the
    // members by position, so keep their order.
    struct Caso {
        const char* nome;
        std::vector<std::string> sql;  // run after the fixture
        bool notas;                    // the technical notes in force
        std::vector<std::string> tem;
        std::vector<std::string> naoTem;
    };
    // Several cases pin how values are shaped. Codes are padded with zeros on the left: CIOT
    // 12345678 becomes 000012345678, RNTRC 445566 becomes 00445566, bank 1 becomes 001 and vehicle
    // combination 7 becomes 07. Agency 3344 and its digit 5 are joined as 33445. A weight of 12.5
    // comes out as 12.5001. Cases about contractors delete the toll voucher first, since it would
    // keep them out by itself, and an incomplete CIOT must not do so. An empty list of statements
    // means the fixture as it stands.
    const std::vector<Caso> casos = {
        {"a toll voucher keeps the contractors out", {}, true, {"CNPJFORN_RODO_25=04088208000165"},
         {"INCLUIRINFCONTRATANTE", "CNPJ_RODO_173"}},
        {"a complete CIOT keeps the contractors out",
         {"DELETE FROM KORVA_FIS.MDFE_VALE_PEDAGIO",
          "INSERT INTO KORVA_FIS.MDFE_CIOT (ID_MDFE_CIOT, ID_MDFE, REGISTRO_CIOT, CNPJ_RESPONSAVEL_CIOT) "
          "VALUES (1, 457, '12345678', '11222333000181')"},
         true,
         {"CIOT_RODO_3=000012345678", "CNPJ_RODO_161=11222333000181"},
         {"INCLUIRINFCONTRATANTE"}},
        {"a CIOT without its CNPJ neither goes nor keeps the contractors out",
         {"DELETE FROM KORVA_FIS.MDFE_VALE_PEDAGIO",
          "INSERT INTO KORVA_FIS.MDFE_CIOT (ID_MDFE_CIOT, ID_MDFE, REGISTRO_CIOT) VALUES (1, 457, '12345678')"},
         true,
         {"INCLUIRINFCONTRATANTE", "CNPJ_RODO_173=12345678000195", "NROCONTRATO_219=CT-2026-88",
          "VCONTRATOGLOBAL_220=150000.00"},
         {"INCLUIRINFCIOT", "CATEGCOMBVEIC_RODO_213"}},
        {"the contract of a contractor only under note 2022.001",
         {"DELETE FROM KORVA_FIS.MDFE_VALE_PEDAGIO"},
         false,
         {"INCLUIRINFCONTRATANTE", "XNOME_210=FRIGORIFICO BOA CARNE LTDA"},
         {"NROCONTRATO_219", "VCONTRATOGLOBAL_220", "TPANTECIP_218"}},
        {"the company's own tractor writes no owner", {}, true, {"PLACA_RODO_6=HRB7A90"},
         {"CNPJ_RODO_29", "CPF_RODO_28", "TPPROP_33", "RNTRC_RODO_11"}},
        {"a tractor of another company writes its CNPJ",
         {"UPDATE KORVA_FIS.MDFE SET VEICULO1_OUTRO_PROPRIETARIO = 1, VEICULO1_PROPRIETARIO_CPF_CNPJ = '55444333000122', "
          "VEICULO1_PROPRIETARIO_RNTC = '445566'"},
         true,
         {"CNPJ_RODO_29=55444333000122", "TPPROP_33=2", "RNTRC_RODO_11=00445566"},
         {"CPF_RODO_28"}},
        {"a trailer of a person writes the CPF",
         {},
         true,
         {"CPF_RODO_37=98765432100", "RNTRC_RODO_22=07654321", "TPPROP_42=2", "XNOME_RODO_39=ANTONIO PEREIRA"},
         {"CNPJ_RODO_38"}},
        {"a PIX key under note 2021.001 replaces the bank",
         {"UPDATE KORVA_FIS.MDFE_PAGAMENTO_FRETE SET CHAVE_PIX = 'financeiro@boacarne.com.br', CNPJ_EPEF = '22333444000155'"},
         true,
         {"PIX_215=financeiro@boacarne.com.br"},
         {"CODBANCO_191", "CODAGENCIA_192", "CNPJIPEF_193"}},
        {"without the note the bank goes and the PIX key does not",
         {"UPDATE KORVA_FIS.MDFE_PAGAMENTO_FRETE SET CHAVE_PIX = 'financeiro@boacarne.com.br'"},
         false,
         {"CODBANCO_191=001", "CODAGENCIA_192=33445"},
         {"PIX_215", "VADIANT_216", "TPVALEPED_RODO_212", "CATEGCOMBVEIC_RODO_213"}},
        {"the advance of payments in instalments under note 2021.002", {}, true,
         {"VADIANT_216=1000.00", "TPVALEPED_RODO_212=01", "CATEGCOMBVEIC_RODO_213=07"}, {}},
        {"payment at sight: no advance and no instalments",
         {"UPDATE KORVA_FIS.MDFE_PAGAMENTO_FRETE SET TIPO_PAGAMENTO = 0"},
         true,
         {"INDPAG_190=0"},
         {"VADIANT_216", "incluirinfPrazo"}},
        {"the weight shows the added ten-thousandth",
         {"UPDATE KORVA_FIS.MDFE SET TOTAL_PESO_BRUTO_CARGA = 12.5"},
         true,
         {"QCARGA_75=12.5001"},
         {}},
        {"zero counts and nulls write no line",
         {},
         true,
         {"QCTE_69=2", "QNFE_71=1"},
         {"QCT_70", "QNF_72", "INFADFISCO_79", "XCPL_33", "IDCSRT_183", "HASHCSRT_184"}},
        {"insurance of the issuer is 1; a blank endorsement stays out",
         {},
         true,
         {"RESPSEG_153=1", "NAVER_159=0005577", "NAVER_159=0005578"},
         {"NAVER_159="}},
        {"a paper NF and a paper CT carry their parts",
         {"INSERT INTO KORVA_FIS.MDFE_DOCUMENTO (ID_MDFE_DOCUMENTO, ID_MDFE, MODELO_TIPO, MUNICIPIO_DESCARREGAMENTO_ID, "
          "EMITENTE_CNPJ, NUMERO_DOCUMENTO, SERIE, DATA_EMISSAO, VALOR_TOTAL_CARGA) "
          "VALUES (4, 457, 4, 10, '12345678000195', 8812, '2', TO_DATE('15/12/2026','DD/MM/YYYY'), 1500)",
          "INSERT INTO KORVA_FIS.MDFE_DOCUMENTO (ID_MDFE_DOCUMENTO, ID_MDFE, MODELO_TIPO, MUNICIPIO_DESCARREGAMENTO_ID, "
          "NUMERO_DOCUMENTO, SERIE, DATA_EMISSAO) VALUES (5, 457, 2, 20, 77, '1', TO_DATE('14/12/2026','DD/MM/YYYY'))"},
         true,
         {"incluirinfNF", "CNPJ_61=12345678000195", "UF_62=SP", "NNF_63=8812", "DEMI_65=2026-12-15", "incluirinfCT",
          "NCT_52=77", "DEMI_55=2026-12-14"},
         {}},
    };
    for (const Caso& c : casos) {
        // Puts the name of the case on each failure below, which would otherwise show only the
        // line in this shared loop.
        SCOPED_TRACE(c.nome);
        // The statements of one case would otherwise carry over to the next; a toll voucher
        // deleted once would be missing for the rest of the loop.
        Refaz();
        for (const std::string& s : c.sql) db().Exec(s);
        // Left as constructed when notas is false, with no notaTecnicaVigente set here; those
        // cases expect the fields of the notes to be absent.
        edoc::tx2::ContextoTX2MDFe contexto;
        if (c.notas) contexto = TodasAsNotas();
        const auto l = LinhasMDFe(Gera(contexto));
        for (const std::string& t : c.tem) {
            // The whole line is compared when a value is given, so PLACA_RODO_6=HRB7A90 also
            // checks that nothing follows the plate.
            if (t.find('=') == std::string::npos)
                EXPECT_TRUE(TemCampo(l, t)) << t;
            else
                EXPECT_NE(std::find(l.begin(), l.end(), t), l.end()) << t;
        }
        for (const std::string& t : c.naoTem) {
            // NAVER_159 does appear with real numbers in the insurance case, so a search by name
            // would fail there. Comparing the exact text NAVER_159= rules out only the empty line.
            if (t.back() == '=')
                EXPECT_EQ(std::find(l.begin(), l.end(), t), l.end()) << t;
            else
                EXPECT_FALSE(TemCampo(l, t)) << t;
        }
        // Holds for every case, whatever it lists: a field without a value must be left out, not
        // written with nothing after the equals sign.
        for (const std::string& s : l) EXPECT_NE(s.back(), '=') << s;
    }
}

// The hash is made from this manifest's own key: the setting's "1" and the key, SHA-1
// in hexadecimal (worked out apart); with the CSRT code the NF-e's Base64 form.
TEST_F(TX2MDFe, HashIsMadeFromTheManifestsOwnKey) {
    // Both settings are changed before Gera, since the generator reads them while building the
    // text.
    db().Exec("UPDATE KORVA_NFE.PARAMETROS SET ENVIA_HASH_RESP_TECNICO = 1, ID_CSRT_RESP_TECNICO = 7");
    const auto l = LinhasMDFe(Gera());
    EXPECT_EQ(Valor(l, "IDCSRT_183"), "7");
    EXPECT_EQ(Valor(l, "HASHCSRT_184"), "48cd714eff4110c3545282f246f5a7a234d2d7ba");
}

TEST_F(TX2MDFe, ManifestWithoutKeyIsRefusedAndNothingStored) {
    // A key of spaces must count as no key, not only a null one.
    db().Exec("UPDATE KORVA_FIS.MDFE SET CHAVE_ACESSO = '  '");
    try {
        Gera();
        // Reached only if Gera returns normally. It records the failure and leaves the test, so
        // the check on the stored text is skipped in that case.
        FAIL() << "no error";
    } catch (const core::Exception& e) {
        EXPECT_STREQ(e.what(), "Atenção! A Chave de acesso não foi gerada corretamente!");
    }
    // The fixture never fills this column, so null here means the refusal came before anything was
    // written to the row.
    EXPECT_TRUE(db().Scalar("SELECT ARQUIVO_TX2 FROM KORVA_FIS.MDFE WHERE ID_MDFE = 457").IsNull());
}

TEST_F(TX2MDFe, LotNumbersFollowTheSequence) {
    // Compared with the first number drawn instead of a fixed one, so the test does not depend on
    // where the sequence starts.
    const std::int64_t primeiro = edoc::tx2::gerarNumeroLoteMDFe();
    EXPECT_EQ(edoc::tx2::gerarNumeroLoteMDFe(), primeiro + 1);
    // The lot number is the second line of the text and is the 31 that Gera passes, not a number
    // drawn from the sequence above.
    EXPECT_EQ(LinhasMDFe(Gera())[1], "idLote=31");
}

}  // namespace

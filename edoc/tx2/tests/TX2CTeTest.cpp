/*
 * Checks the CT-e text that gerarTX2CTe writes, both whole against golden files and line by line.
 * Each fixture test starts from the single shipment that Prepara inserts, alters rows with SQL
 * where needed, calls Gera and searches the lines that LinhasCTe copies out. Tests that go through
 * several layouts or cases call Refaz before each one, so that no rows carry over. The amounts in
 * Cte, in the component rows and in AmountsAddUp depend on each other and must change together.
 * The CSRT hash and the lot header are tested outside the fixture.
 */
#include "edoc/tx2/TX2CTe.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "edoc/tx2/tests/Comum.h"
#include "platform/core/Exceptions.h"
#include "testing/db/DatabaseFixture.h"

namespace {

using tx2_tests::Centavos;
using tx2_tests::Golden;
using tx2_tests::Tem;
using tx2_tests::TemCampo;
using tx2_tests::Valor;

using testing_db::Row;
using V = db::Value;

// Agrees with the row built by Cte: state 50, December 2026, the issuer's CNPJ 11222333000181,
// series 1 and number 812. Change the key and the row together.
constexpr const char* kChave = "50261211222333000181570010000008121000008125";

// Copies the lines into a vector, which the helpers of Comum.h and the standard algorithms take.
// The record must already hold its list, as it does after Gera.
std::vector<std::string> LinhasCTe(const TCTe& c) {
    std::vector<std::string> v;
    for (int i = 0; i < c.CTe->Count(); ++i) v.push_back((*c.CTe)[i]);
    return v;
}

// A carrier in Campo Grande (MS) in production hauls chilled beef of a packing plant (the
// sender, who pays the freight) to a supermarket in São Paulo: two NF-e, kilos and boxes,
// a freight of weight plus toll, ICMS CST 00 at 12 %, a tractor and its trailer, a driver.
class TX2CTe : public ::testing::Test {
protected:
    // Layout 4.00 is the starting point; a test that needs another one calls Refaz.
    void SetUp() override { Prepara(db_, "4.00"); }

    // Fills empty tables with the whole shipment. `versao` goes both to the company's parameters
    // and to the CT-e row, so the two always name the same layout.
    static void Prepara(testing_db::TestDatabase& db, const std::string& versao) {
        // The hash setting is left out on purpose of the case "no hash without the setting"; the
        // case after it switches the setting on by UPDATE.
        db.Insert("KORVA_NFE.PARAMETROS", {{"CODIGO_EMPRESA", V(1)},
                                           {"VERSAO_CTE_MODAL", V(versao)},
                                           {"CNPJ_RESP_TECNICO", V("99888777000166")},
                                           {"CONTATO_RESP_TECNICO", V("SUPORTE KORVA")},
                                           {"EMAIL_RESP_TECNICO", V("fiscal@korva.com.br")},
                                           {"FONE_RESP_TECNICO", V("6733334444")}});
        // The CNPJs are masked here but bare digits in the CT-e row and in the access keys. The
        // case of a previous document without a role starts from the bare 98765432000198 and
        // expects the name of entity 502.
        db.InsertRows("KORVA_VEN.ENTIDADE", {{{"ID_ENTIDADE", V(501)},
                                              {"NOME", V("FRIGORIFICO BOA CARNE LTDA")},
                                              {"CPF_CNPJ", V("12.345.678/0001-95")}},
                                             {{"ID_ENTIDADE", V(502)},
                                              {"NOME", V("SUPERMERCADO PAULISTA LTDA")},
                                              {"CPF_CNPJ", V("98.765.432/0001-98")}}});
        // Two addresses of type FA and one of type CO, all of the sender. The recipients test
        // expects the two FA ones alone, joined by a comma, so the CO row proves that the type is
        // filtered.
        db.InsertRows("KORVA_VEN.ENTIDADE_EMAIL", {{{"ID_ENTIDADE_EMAIL", V(1)},
                                                    {"ID_ENTIDADE", V(501)},
                                                    {"TIPO_MAIL", V("FA")},
                                                    {"EMAIL", V("faturamento@boacarne.com.br")}},
                                                   {{"ID_ENTIDADE_EMAIL", V(2)},
                                                    {"ID_ENTIDADE", V(501)},
                                                    {"TIPO_MAIL", V("FA")},
                                                    {"EMAIL", V("fiscal@boacarne.com.br")}},
                                                   {{"ID_ENTIDADE_EMAIL", V(3)},
                                                    {"ID_ENTIDADE", V(501)},
                                                    {"TIPO_MAIL", V("CO")},
                                                    {"EMAIL", V("compras@boacarne.com.br")}}});
        db.Insert("KORVA_FIS.CTE", Cte(812, versao, {}));
        // Both notes are electronic and carry just their key. The "older layout" case adds a paper
        // note, model 1, as row 3, with series, number, date and value instead of a key.
        db.InsertRows("KORVA_FIS.CTE_DOCUMENTO",
                      {{{"ID_CTE_DOCUMENTO", V(1)},
                        {"ID_CTE", V(812)},
                        {"MODELO_DOCUMENTO", V(55)},
                        {"NFE_CHAVE_ACESSO", V("50261212345678000195550010000044711000044718")}},
                       {{"ID_CTE_DOCUMENTO", V(2)},
                        {"ID_CTE", V(812)},
                        {"MODELO_DOCUMENTO", V(55)},
                        {"NFE_CHAVE_ACESSO", V("50261212345678000195550010000044721000044723")}}});
        // A component has no name of its own: it points to a material, whose description is the
        // name. Component 2 leads to material 9002, hence XNOME_471=PEDAGIO in the complement
        // case.
        db.InsertRows("KORVA_MAT.MATERIAL", {{{"CODIGO_MATERIAL", V(9001)}, {"DESCRICAO", V("FRETE PESO RODOVIARIO")}},
                                             {{"CODIGO_MATERIAL", V(9002)}, {"DESCRICAO", V("PEDAGIO")}}});
        db.InsertRows("KORVA_FIS.CTE_COMPONENTE_TRANSPORTE",
                      {{{"ID_COMPONENTE_TRANSPORTE", V(1)}, {"CODIGO_MATERIAL", V(9001)}},
                       {{"ID_COMPONENTE_TRANSPORTE", V(2)}, {"CODIGO_MATERIAL", V(9002)}}});
        // 2350.00 + 84.60 = 2434.60, the service total, the amount receivable and the ICMS base in
        // Cte. AmountsAddUp fails if one of them is changed alone.
        db.InsertRows("KORVA_FIS.CTE_SERVICO_COMPONENTE", {{{"ID_CTE_SERVICO_COMPONENTE", V(1)},
                                                            {"ID_CTE", V(812)},
                                                            {"ID_COMPONENTE_TRANSPORTE", V(1)},
                                                            {"VALOR", V(2350.00)}},
                                                           {{"ID_CTE_SERVICO_COMPONENTE", V(2)},
                                                            {"ID_CTE", V(812)},
                                                            {"ID_COMPONENTE_TRANSPORTE", V(2)},
                                                            {"VALOR", V(84.60)}}});
        // The kilos come first, and AmountsAddUp relies on it: Valor returns the first QCARGA_276
        // line, expected as 18432.5000.
        db.InsertRows("KORVA_FIS.CTE_CARGA", {{{"ID_CTE_CARGA", V(1)},
                                               {"ID_CTE", V(812)},
                                               {"CODIGO_UNIDADE_MEDIDA", V("01")},
                                               {"TIPO_MEDIDA", V("KG")},
                                               {"QUANTIDADE", V(18432.5)}},
                                              {{"ID_CTE_CARGA", V(2)},
                                               {"ID_CTE", V(812)},
                                               {"CODIGO_UNIDADE_MEDIDA", V("03")},
                                               {"TIPO_MEDIDA", V("CAIXAS")},
                                               {"QUANTIDADE", V(1240)}}});
        // The insured value repeats VALOR_TOTAL_CARGA of the CT-e row, 412730.55.
        db.Insert("KORVA_FIS.CTE_SEGURO", {{"ID_CTE_SEGURO", V(1)},
                                           {"ID_CTE", V(812)},
                                           {"RESPONSAVEL_SEGURO", V(4)},
                                           {"NOME_SEGURADORA", V("SEGURADORA ESTRADA SA")},
                                           {"NUMERO_APOLICE", V("1180004455")},
                                           {"NUMERO_AVERBACAO", V("0005577")},
                                           {"VALOR_CARGA", V(412730.55)}});
        // The CNPJ that pays the toll is the carrier's own, masked here and bare in the CT-e row.
        db.Insert("KORVA_FIS.CTE_VALE_PEDAGIO", {{"ID_CTE_VALE_PEDAGIO", V(1)},
                                                 {"ID_CTE", V(812)},
                                                 {"CNPJ_FORNECEDOR", V("04.088.208/0001-65")},
                                                 {"NUMERO_COMPROVANTE", V("77812")},
                                                 {"CNPJ_PAGAMENTO", V("11.222.333/0001-81")}});
        // Row 2 is inserted before row 1, so insertion order and id order differ and the golden
        // texts pin down which vehicle is written first.
        db.InsertRows("KORVA_FIS.CTE_VEICULO", {Veiculo(2, "NRT4E21", "03"), Veiculo(1, "HRB7A90", "00")});
        db.Insert("KORVA_FIS.CTE_MOTORISTA", {{"ID_CTE_MOTORISTA", V(1)},
                                              {"ID_CTE", V(812)},
                                              {"NOME", V("JOAO CARLOS DA SILVA")},
                                              {"CPF", V("012.345.678-90")}});
    }

    // The id decides more than the key: id 1 gets a tare of 8900 and zero capacities, any other id
    // a tare of 7450 with 27000 kg and 86 m³. All vehicles belong to CT-e 812.
    static Row Veiculo(int id, const char* placa, const char* rodado) {
        return {{"ID_CTE_VEICULO", V(id)},
                {"ID_CTE", V(812)},
                {"CODIGO_EQUIPAMENTO", V(std::string("EQ") + std::to_string(id))},
                {"RENAVAM", V("1234567")},
                {"PLACA_VEICULO", V(placa)},
                {"TARA_KG", V(id == 1 ? 8900 : 7450)},
                {"CAPACIDADE_KG", V(id == 1 ? 0 : 27000)},
                {"CAPACIDADE_M3", V(id == 1 ? 0 : 86)},
                {"TIPO_PROPRIEDADE_VEICULO", V("P")},
                {"TIPO_RODADO", V(rodado)},
                {"TIPO_CARROCERIA", V(id == 1 ? "00" : "02")},
                {"UF", V("MS")}};
    }

    // The CT-e row with its parties and amounts. A column in `extra` replaces the one of the same
    // name or is appended when the row lacks it.
    static Row Cte(int id, const std::string& versao, Row extra) {
        // The sender pays (TOMADOR_PAPEL 0), and the trip starts in the issuer's own state, MS;
        // the cases on the paying party and on CST 90 change just these. ICMS is 12 % of 2434.60 =
        // 292.152, stored as 292.15.
        Row r{{"ID_CTE", V(id)},
              {"CODIGO_EMPRESA", V(1)},
              {"SITUACAO", V("D")},
              {"FECHADO", V(1)},
              {"VERSAO_MODAL", V(versao)},
              {"CHAVE_ACESSO", V(kChave)},
              {"CFOP", V(6353)},
              {"CFOP_DESCRICAO", V("PREST SERV TRANSP ESTAB COMERCIAL")},
              {"FORMA_PAGAMENTO", V(0)},
              {"SERIE", V("1")},
              {"NUMERO_DOCUMENTO", V(812)},
              {"DATA_EMISSAO", V("17/12/2026 10:15:30")},
              {"TIPO_AMBIENTE", V(1)},
              {"PROCESSO_EMISSAO_CTE_VERSAO", V("KORVA 2.0")},
              {"CIDADE_INI_CMUN", V(5002704)},
              {"CIDADE_INI_XMUN", V("CAMPO GRANDE")},
              {"CIDADE_INI_UF", V("MS")},
              {"CIDADE_FIM_CMUN", V(3550308)},
              {"CIDADE_FIM_XMUN", V("SAO PAULO")},
              {"CIDADE_FIM_UF", V("SP")},
              {"EMITENTE_CNPJ", V("11222333000181")},
              {"EMITENTE_INSCRICAO_ESTADUAL", V("283334445")},
              {"EMITENTE_RAZAO_SOCIAL", V("TRANSPORTES RAPIDO LTDA")},
              {"EMITENTE_NOME_FANTASIA", V("RAPIDO")},
              {"EMITENTE_LOGRADOURO", V("AV DAS BANDEIRAS")},
              {"EMITENTE_NUMERO", V("1500")},
              {"EMITENTE_BAIRRO", V("CENTRO")},
              {"EMITENTE_CIDADE_CODIGO_IBGE", V(5002704)},
              {"EMITENTE_CIDADE", V("CAMPO GRANDE")},
              {"EMITENTE_UF", V("MS")},
              {"EMITENTE_UF_CODIGO_IBGE", V(50)},
              {"EMITENTE_CEP", V("79002000")},
              {"EMITENTE_FONE", V("6733215000")},
              {"REGIME_TRIBUTARIO", V(3)},
              {"TOMADOR_PAPEL", V(0)},
              {"REMETENTE_ID_ENTIDADE", V(501)},
              {"REMETENTE_CNPJ", V("12345678000195")},
              {"REMETENTE_INSCRICAO_ESTADUAL", V("281234567")},
              {"REMETENTE_RAZAO_SOCIAL", V("FRIGORIFICO BOA CARNE LTDA")},
              {"REMETENTE_LOGRADOURO", V("RODOVIA BR 163")},
              {"REMETENTE_NUMERO", V("KM 5")},
              {"REMETENTE_BAIRRO", V("DISTRITO INDUSTRIAL")},
              {"REMETENTE_CIDADE_CODIGO_IBGE", V(5002704)},
              {"REMETENTE_CIDADE", V("CAMPO GRANDE")},
              {"REMETENTE_CEP", V("79000100")},
              {"REMETENTE_UF", V("MS")},
              {"REMETENTE_PAIS_CODIGO_IBGE", V(1058)},
              {"REMETENTE_PAIS", V("BRASIL")},
              {"REM_NAOCONTRIBUINTE_ICMS", V(0)},
              {"DESTINATARIO_ID_ENTIDADE", V(502)},
              {"DESTINATARIO_CNPJ", V("98765432000198")},
              {"DESTINATARIO_INSCRI_ESTADUAL", V("110042490114")},
              {"DESTINATARIO_RAZAO_SOCIAL", V("SUPERMERCADO PAULISTA LTDA")},
              {"DESTINATARIO_LOGRADOURO", V("AV PAULISTA")},
              {"DESTINATARIO_NUMERO", V("1000")},
              {"DESTINATARIO_BAIRRO", V("BELA VISTA")},
              {"DESTINATARIO_CIDADE_COD_IBGE", V(3550308)},
              {"DESTINATARIO_CIDADE", V("SAO PAULO")},
              {"DESTINATARIO_CEP", V("01310100")},
              {"DESTINATARIO_UF", V("SP")},
              {"DESTINATARIO_PAIS_CODIGO_IBGE", V(1058)},
              {"DESTINATARIO_PAIS", V("BRASIL")},
              {"VALOR_PRESTACAO_SERVICO_TOTAL", V(2434.60)},
              {"VALOR_PRESTACAO_SERV_RECEBER", V(2434.60)},
              {"ICMS_CST", V("00")},
              {"ICMS_BASE_CALCULO", V(2434.60)},
              {"ICMS_ALIQUOTA", V(12)},
              {"ICMS_VALOR", V(292.15)},
              {"VALOR_TOTAL_CARGA", V(412730.55)},
              {"PRODUTO_PREDOMINANTE", V("CARNE BOVINA RESFRIADA")},
              {"MRODO_RNTRC", V("01234567")},
              {"MRODO_DATA_PREVISAO_ENTREGA", V("19/12/2026")},
              {"MRODO_LOTACAO", V(1)}};
        // Searching by name before appending keeps a column from appearing twice in the INSERT,
        // even if `extra` itself repeats one.
        for (auto& [k, v] : extra) {
            // `&k = k` gives the lambda an ordinary reference, because C++17 does not allow
            // capturing a structured binding directly.
            auto it = std::find_if(r.begin(), r.end(), [&k = k](const auto& p) { return p.first == k; });
            if (it != r.end())
                it->second = v;
            else
                r.push_back({k, v});
        }
        return r;
    }

    // Empties the tables and inserts the shipment again under another layout. It is needed even
    // for a test's first case, since SetUp has already inserted the same rows.
    void Refaz(const std::string& versao) {
        // The last three tables are not filled by Prepara but by single cases. A table that a new
        // case inserts into must be listed here, or its rows stay for the cases that follow.
        for (const char* t : {"KORVA_NFE.PARAMETROS", "KORVA_VEN.ENTIDADE_EMAIL", "KORVA_VEN.ENTIDADE", "KORVA_FIS.CTE",
                              "KORVA_FIS.CTE_DOCUMENTO", "KORVA_MAT.MATERIAL", "KORVA_FIS.CTE_COMPONENTE_TRANSPORTE",
                              "KORVA_FIS.CTE_SERVICO_COMPONENTE", "KORVA_FIS.CTE_CARGA", "KORVA_FIS.CTE_SEGURO",
                              "KORVA_FIS.CTE_VALE_PEDAGIO", "KORVA_FIS.CTE_VEICULO", "KORVA_FIS.CTE_MOTORISTA",
                              "KORVA_FIS.CTE_COMPLEMENTO", "KORVA_FIS.CTE_COMPLEMENTO_COMPONENTE",
                              "KORVA_FIS.CTE_DOCANTERIOR"})
            db_.Exec(std::string("DELETE FROM ") + t);
        Prepara(db_, versao);
    }

    // Runs the writer for one CT-e and returns the record with its lines. The default context has
    // no log callback, so most tests also show that the writer works without one.
    TCTe Gera(int id = 812, edoc::tx2::ContextoTX2CTe contexto = {}) {
        TCTe c;
        c.id_cte = id;
        // The key is set in the record as well as in the row. BlankKeyIsRefusedAndNothingStored
        // clears just the row's column, so the refusal it expects must come from the stored key.
        c.chave_acesso = kChave;
        edoc::tx2::gerarTX2CTe(c, contexto);
        return c;
    }

    // GoogleTest builds a new fixture object for each test, so changes made by one test don't
    // reach the next. gerarTX2CTe is handed no connection, yet its result is read back through
    // this database.
    testing_db::TestDatabase db_;
};

// The whole text of each layout, against the files worked out by hand from the layouts.
TEST_F(TX2CTe, EachLayoutMatchesItsGoldenText) {
    for (const char* versao : {"2.00", "3.00", "4.00"}) {
        SCOPED_TRACE(versao);
        // Must come before Gera: the layout is read from the rows, not passed as an argument.
        Refaz(versao);
        TCTe c = Gera();
        EXPECT_EQ(c.chave_acesso, kChave);
        // Compares byte for byte, line endings included, as Golden reads in binary mode. A missing
        // golden file reads as empty text and so fails here too.
        EXPECT_EQ(c.CTe->Text(), Golden(std::string("cte_") + versao + ".tx2"));
        // The text stored on the CT-e must be the same as the one left in the record.
        EXPECT_EQ(db_.Scalar("SELECT ARQUIVO_TX2 FROM KORVA_FIS.CTE WHERE ID_CTE = 812"), V(c.CTe->Text()));
    }
}

// The amounts of the text add up apart from the database: the components make the
// service's price, ICMS is 12 % of its base rounded to the cent.
TEST_F(TX2CTe, AmountsAddUp) {
    const auto l = LinhasCTe(Gera());
    std::int64_t componentes = 0;
    // 10 is the length of "VCOMP_232=", so substr leaves the amount alone. Valor would not do
    // here, as it stops at the first of the two components.
    for (const std::string& s : l)
        if (s.rfind("VCOMP_232=", 0) == 0) componentes += Centavos(s.substr(10));
    // The expected sum is written in cents, 243460, so that no floating-point rounding enters the
    // comparison.
    EXPECT_EQ(componentes, 235000 + 8460);
    EXPECT_EQ(Centavos(Valor(l, "VTPREST_228")), componentes);
    EXPECT_EQ(Centavos(Valor(l, "VBC_610")), componentes);
    // Adding 50 before the integer division rounds half up to the cent: 243460 * 12 = 2921520,
    // plus 50 is 2921570, and / 100 gives 29215, that is 292.15.
    EXPECT_EQ(Centavos(Valor(l, "VICMS_612")), (componentes * 12 + 50) / 100);
    EXPECT_EQ(Valor(l, "QCARGA_276"), "18432.5000");
}

// Each case starts from the fresh shipment in its own layout, applies its SQL and names only the
// lines that matter to it; the golden texts cover the rest.
TEST_F(TX2CTe, EdgeCases) {
    // An entry of `tem` with "=" is a whole line, one without it a bare line or a field with any
    // value. An entry of `naoTem` is normally a field name, forbidden with any value; with "=" it
    // forbids that one line, as PLACA_334=AAA0005 does while the other plates stay allowed.
    struct Caso {
        const char* nome;
        std::string versao;
        std::vector<std::string> sql;  // run after the fixture
        std::vector<std::string> tem;
        std::vector<std::string> naoTem;
    };
    // Several cases work in pairs. The dispatcher's name alone writes no XNOME_168, but name and
    // CNPJ together do, so the CNPJ decides. The withdrawal place is written in layout 2.00 and
    // absent in 3.00. The complemented key comes with CHAVE_467 in 3.00 and without it in 4.00.
    // For the vehicles, rows 3 to 5 join the two of the shipment: the fourth plate must appear and
    // the fifth must not.
    const std::vector<Caso> casos = {
        {"homologation blanks every party's name",
         "3.00",
         {"UPDATE KORVA_FIS.CTE SET TIPO_AMBIENTE = 2, EXPEDIDOR_RAZAO_SOCIAL = 'ARMAZEM X'"},
         {"XNOME_97=CT-E EMITIDO EM AMBIENTE DE HOMOLOGACAO - SEM VALOR FISCAL",
          "XNOME_115=CT-E EMITIDO EM AMBIENTE DE HOMOLOGACAO - SEM VALOR FISCAL",
          "XNOME_202=CT-E EMITIDO EM AMBIENTE DE HOMOLOGACAO - SEM VALOR FISCAL"},
         {"XNOME_168", "XNOME_185"}},
        {"a dispatcher with a CNPJ is named",
         "3.00",
         {"UPDATE KORVA_FIS.CTE SET TIPO_AMBIENTE = 2, EXPEDIDOR_CNPJ = '55444333000122', "
          "EXPEDIDOR_RAZAO_SOCIAL = 'ARMAZEM X'"},
         {"XNOME_168=CT-E EMITIDO EM AMBIENTE DE HOMOLOGACAO - SEM VALOR FISCAL"},
         {"XNOME_185"}},
        {"no hash without the setting", "4.00", {}, {"CNPJ_471=99888777000166"}, {"IDCSRT_475", "HASHCSRT_476"}},
        // Worked out apart: the setting's "1" and the key, SHA-1 in hexadecimal, six bits
        // at a time over the system's own alphabet.
        {"hash with the setting",
         "4.00",
         {"UPDATE KORVA_NFE.PARAMETROS SET ENVIA_HASH_RESP_TECNICO = 1, ID_CSRT_RESP_TECNICO = 7"},
         {"IDCSRT_475=7", "HASHCSRT_476=DJSvOpWpDsLZE3WvDM4pD6KmCp8sOsLZOJGtD6CsOM9YPZ4tPJXZD0"},
         {}},
        {"a fifth vehicle is never written",
         "2.00",
         {"INSERT INTO KORVA_FIS.CTE_VEICULO (ID_CTE_VEICULO, ID_CTE, PLACA_VEICULO, TIPO_RODADO) "
          "VALUES (3, 812, 'AAA0003', '03')",
          "INSERT INTO KORVA_FIS.CTE_VEICULO (ID_CTE_VEICULO, ID_CTE, PLACA_VEICULO, TIPO_RODADO) "
          "VALUES (4, 812, 'AAA0004', '03')",
          "INSERT INTO KORVA_FIS.CTE_VEICULO (ID_CTE_VEICULO, ID_CTE, PLACA_VEICULO, TIPO_RODADO) "
          "VALUES (5, 812, 'AAA0005', '03')"},
         {"PLACA_334=AAA0004"},
         {"PLACA_334=AAA0005"}},
        {"no paying-party e-mail still ends the text",
         "4.00",
         {"DELETE FROM KORVA_VEN.ENTIDADE_EMAIL"},
         {"emaildestinatario="},
         {}},
        {"another party pays: its own fields and its taxpayer indicator",
         "4.00",
         {"UPDATE KORVA_FIS.CTE SET TOMADOR_PAPEL = 4, TOMADOR_CNPJ = '55444333000122', "
          "TOMADOR_INSCRICAO_ESTADUAL = 'ISENTO', TOMADOR_RAZAO_SOCIAL = 'ATACADO Z', TOM_NAOCONTRIBUINTE_ICMS = 0"},
         {"TOMA_38=4", "CNPJ_39=55444333000122", "XNOME_42=ATACADO Z", "INDIETOMA_1406=2"},
         {"TOMA_36", "CPF_40"}},
        {"a non-taxpayer sender pays",
         "3.00",
         {"UPDATE KORVA_FIS.CTE SET REM_NAOCONTRIBUINTE_ICMS = 1"},
         {"TOMA_36=0", "INDIETOMA_1406=9"},
         {"TOMA_38"}},
        {"older layout: withdrawal place of paper notes",
         "2.00",
         {"UPDATE KORVA_FIS.CTE SET RETIRADA_DIFERENTE = 1, RETIRADA_CNPJ = '12345678000276', "
          "RETIRADA_CIDADE = 'DOURADOS'",
          "INSERT INTO KORVA_FIS.CTE_DOCUMENTO (ID_CTE_DOCUMENTO, ID_CTE, MODELO_DOCUMENTO, SERIE, NUMERO, "
          "DATA_EMISSAO, VALOR_TOTAL, CODIGO_NATUREZA_OPERACAO) VALUES (3, 812, 1, '2', '5531', "
          "TO_DATE('15/12/2026','DD/MM/YYYY'), 1520.3, 5101)"},
         {"CNPJ_217=12345678000276", "XMUN_225=DOURADOS", "incluirInfNF", "MOD_605=01", "VNF_140=1520.30",
          "CNPJ_145=12345678000276"},
         {}},
        {"layout 3.00: no withdrawal place",
         "3.00",
         {"UPDATE KORVA_FIS.CTE SET RETIRADA_DIFERENTE = 1, RETIRADA_CNPJ = '12345678000276'"},
         {},
         {"CNPJ_217", "CNPJ_145"}},
        {"ICMS outside the sender's state under CST 90",
         "4.00",
         {"UPDATE KORVA_FIS.CTE SET ICMS_CST = '90', CIDADE_INI_UF = 'GO'"},
         {"CST_630=90", "VBCOUTRAUF_632=2434.60", "VICMSOUTRAUF_634=292.15"},
         {"CST_609", "CST_624"}},
        {"Simples Nacional writes only its indicator",
         "4.00",
         {"UPDATE KORVA_FIS.CTE SET ICMS_SIMPLES_NACIONAL = 1"},
         {"INDSN_635=1"},
         {"CST_609", "VBC_610"}},
        {"a complement CT-e carries only the complemented keys",
         "3.00",
         {"UPDATE KORVA_FIS.CTE SET TIPO_CTE = 1, CHAVE_ACESSO_COMPLEMENTO = '50261111222333000181570010000007001000007005'",
          "INSERT INTO KORVA_FIS.CTE_COMPLEMENTO VALUES (41, 812, '50261111222333000181570010000007001000007005')",
          "INSERT INTO KORVA_FIS.CTE_COMPLEMENTO_COMPONENTE VALUES (1, 41, 2, 31.4)"},
         {"incluirinfCTeComp", "CHAVE_467=50261111222333000181570010000007001000007005", "incluircompComp",
          "XNOME_471=PEDAGIO", "VCOMP_472=31.40", "CHCTE_1414=50261111222333000181570010000007001000007005"},
         {"incluirComp", "incluirinfQ", "incluirInfNFe", "incluirveic", "incluirObsCont", "incluirmoto",
          "VCARGA_671"}},
        {"layout 4.00: the complemented key in a block of its own",
         "4.00",
         {"UPDATE KORVA_FIS.CTE SET TIPO_CTE = 1, CHAVE_ACESSO_COMPLEMENTO = '50261111222333000181570010000007001000007005'"},
         {"incluirinfCTeComp", "CHCTE_1414=50261111222333000181570010000007001000007005"},
         {"CHAVE_467"}},
        {"a previous document issued by the sender",
         "4.00",
         {"UPDATE KORVA_FIS.CTE SET EMISSOR_DOC_ANTERIOR_PAPEL = 0",
          "INSERT INTO KORVA_FIS.CTE_DOCANTERIOR VALUES (1, 812, '50261255444333000122570010000001011000001015')"},
         {"incluiremiDocAnt", "CNPJ_284=12345678000195", "XNOME_288=FRIGORIFICO BOA CARNE LTDA",
          "incluiridDocAntEle", "CHCTE_1410=50261255444333000122570010000001011000001015", "salvaremiDocAnt"},
         {"incluirinfCTeMultimodal"}},
        {"a previous document of no role: the key's CNPJ",
         "4.00",
         {"INSERT INTO KORVA_FIS.CTE_DOCANTERIOR VALUES (1, 812, '50261298765432000198570010000001011000001012')"},
         {"CNPJ_284=98765432000198", "XNOME_288=SUPERMERCADO PAULISTA LTDA"},
         {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Has to run before the case's SQL, which updates and adds to the rows inserted here.
        Refaz(c.versao);
        for (const std::string& s : c.sql) db_.Exec(s);
        const auto l = LinhasCTe(Gera());
        // The field-name test applies only to entries without "=", so a wrong value can't pass
        // because its field exists. Names match in full and by case: "incluirComp" is not found in
        // a line "incluircompComp".
        for (const std::string& t : c.tem) EXPECT_TRUE(Tem(l, t) || (t.find('=') == std::string::npos && TemCampo(l, t))) << t;
        for (const std::string& t : c.naoTem) EXPECT_FALSE(TemCampo(l, t)) << t;
        // Whatever the case changes, the recipients line must close the text, even with no address
        // in it.
        EXPECT_EQ(l.back().rfind("emaildestinatario=", 0), 0u);
    }
}

TEST_F(TX2CTe, RecipientsOfThePayingPartyAndTheLogWithoutThem) {
    // Both addresses are expected in the order of their ids, separated by a comma without a space.
    EXPECT_EQ(LinhasCTe(Gera()).back(), "emaildestinatario=faturamento@boacarne.com.br,fiscal@boacarne.com.br");
    // The first call above has already stored a text; the second one writes it anew, now without
    // any address.
    db_.Exec("DELETE FROM KORVA_VEN.ENTIDADE_EMAIL");
    std::vector<std::string> log;
    edoc::tx2::ContextoTX2CTe ctx;
    // The callback holds `log` by reference, so the vector must outlive the call to Gera.
    ctx.logVermelho = [&](const std::string& s) { log.push_back(s); };
    EXPECT_EQ(LinhasCTe(Gera(812, ctx)).back(), "emaildestinatario=");
    // A missing address does not stop the CT-e: the text is complete and the reason goes to the
    // log, in this order. The messages name the sender because it is the paying party, with its id
    // 501 and its name.
    EXPECT_EQ(log, (std::vector<std::string>{
                       "Email não enviado ao Remetente",
                       "Informe o email do tipo Faturamento no cadastro de Entidade - Aba \"Email\"",
                       "Remetente: 501 - FRIGORIFICO BOA CARNE LTDA"}));
}

TEST_F(TX2CTe, BlankKeyIsRefusedAndNothingStored) {
    db_.Exec("UPDATE KORVA_FIS.CTE SET CHAVE_ACESSO = NULL");
    // A try block instead of EXPECT_THROW, because the message is checked too. If nothing is
    // thrown, FAIL() ends the test at once.
    try {
        Gera();
        FAIL() << "no error";
    } catch (const core::Exception& e) {
        EXPECT_STREQ(e.what(), "Atenção! A Chave de acesso não foi gerada corretamente!");
    }
    // The shipment is inserted without a text, so a null here shows that the refusal came before
    // anything was stored.
    EXPECT_TRUE(db_.Scalar("SELECT ARQUIVO_TX2 FROM KORVA_FIS.CTE WHERE ID_CTE = 812").IsNull());
}

// With the CSRT code, the layout's Base64 of SHA-1(code + key), worked out apart.
TEST(TX2CTeHash, WithTheCodeTheLayoutsBase64) {
    // Needs no database, as code and key are both arguments. The 20 bytes of a SHA-1 make 28
    // Base64 characters with one "=" at the end, while the hash in EdgeCases encodes the 40
    // hexadecimal digits and so has 54 characters.
    EXPECT_EQ(edoc::tx2::hashCSRTCTe(std::string("CODIGO"), kChave), "tt3i8Kta6IUQSQxLvbejC/dUi7A=");
}

TEST(TX2CTeLote, HeaderUnlessOneAtATime) {
    testing_db::TestDatabase db;
    core::StringList lote, unico;
    // The trailing blank is deliberate in the expected text as well: the version is written to the
    // header just as it was given.
    const auto n = edoc::tx2::incluirLoteCTe(lote, "3.00 ");
    EXPECT_EQ(lote.Text(), "incluirenviCTe\r\nidLote=" + std::to_string(n) + "\r\nversao=3.00 \r\nsalvarenviCTe\r\n");
    // Layout 4.00 gets no lot header, and the leading blank must not hide that it is 4.00. A
    // number is drawn all the same, one above the previous, so the caller gets a lot number in
    // either layout.
    EXPECT_EQ(edoc::tx2::incluirLoteCTe(unico, " 4.00"), n + 1);
    EXPECT_EQ(unico.Count(), 0);
}

}  // namespace

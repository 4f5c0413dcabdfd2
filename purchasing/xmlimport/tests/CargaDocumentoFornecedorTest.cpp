// The load of a supplier document: the issuer in the register, the titles worked by hand
// (advances first, instalments less the advances, the carrier's plan to the cent) and the
// documents a CT-e carries.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "purchasing/xmlimport/CargaDocumentoFornecedor.h"
#include "purchasing/xmlimport/DocumentoFornecedor.h"
#include "testing/supplier_xml/DocumentosTeste.h"
#include "testing/db/DatabaseFixture.h"

namespace {

using namespace xmlimport;
using core::Currency;
using xmlimport_teste::Fixture;
using xmlimport_teste::R;

// Turns supplier XML into titles to pay and compares them with amounts worked out by hand, then
// checks the register lookups against rows put in a test database. The title tests run in memory:
// a document is read from a fixture or generated XML, the title functions fill one
// TitulosImportacao, and its amounts are compared as text. That object carries state from call to
// call, so advances have to go in before the instalments that are reduced by them. The register
// tests insert their rows first, because the lookups take no connection and must find those rows
// by themselves.
std::vector<std::string> Valores(const TitulosImportacao& t) {
    std::vector<std::string> r;
    for (const TituloImportacao& l : t.linhas) {
        if (!l.valor) {
            // A title with no amount shows as "-", which keeps it apart from a title of zero,
            // "0.00".
            r.push_back("-");
            continue;
        }
        // Raw() counts ten-thousandths, so this cuts to whole cents without rounding: 0.025 is raw
        // 250 and would show as 0.02. An expected 0.03 therefore proves that the code under test
        // did the rounding.
        const std::int64_t c = l.valor->Raw() / 100;
        // The cents are padded to two digits: c = 3 gives "0" + "." + "0" + "3", that is 0.03.
        r.push_back(std::to_string(c / 100) + "." + (c % 100 < 10 ? "0" : "") + std::to_string(c % 100));
    }
    return r;
}

// Writes a one-item NF-e as XML and reads it back, so the total and the dup nodes used by the
// tests come through the real reader and are not set by hand.
DocumentoFornecedor NFe(const std::string& valor, std::vector<std::string> dups) {
    xmlimport_teste::NFeGerada n;
    n.itens = {{"A1", valor}};
    n.duplicatas = std::move(dups);
    return LeDocumentoFornecedor(xmlimport_teste::GeraNFe(n), Especie::NFe);
}

// An advance of supplier 10 with the given open amount. It is settled unless the caller says
// otherwise, because an unsettled one is refused by AdicionaNoVencimento. The number "AD-" plus
// the sequence is what that refusal quotes.
Adiantamento Adto(std::int64_t seq, const char* aberto, bool liquidado = true) {
    Adiantamento a;
    a.sequencialTitulo = seq;
    a.fornecedor = 10;
    a.numero = "AD-" + std::to_string(seq);
    a.vencimento = "10/03/2024";
    a.razaoSocial = "Embalagens Serra Azul Ltda";
    a.valorAberto = R(aberto);
    a.liquidado = liquidado;
    a.aprovacao = 1;
    return a;
}

TEST(CargaTitulos, AdvancesComeOffTheInstalments) {
    // 300.00 open against an invoice of 250.00: the advance takes 250.00 and covers it.
    {
        const DocumentoFornecedor d = NFe("250.00", {"250.00"});
        TitulosImportacao t;
        // The advance goes in before GeraParcelas, which takes the advances it finds in t off the
        // instalments. The document's total is passed as the ceiling for the amount used.
        AdicionaAdiantamento(t, Adto(91, "300.00"), d.total.Moeda(), 10, "Embalagens Serra Azul Ltda");
        GeraParcelas(t, d, 10, "Embalagens Serra Azul Ltda", std::nullopt);
        // One line in all: the instalment of 250.00 less 250.00 leaves nothing, and no title of
        // zero is made for it.
        EXPECT_EQ(Valores(t), (std::vector<std::string>{"250.00"}));
        EXPECT_EQ(t.linhas[0].adiantamento, 1);
        // The advance's line keeps the sequence of the title it came from, which ties it back to
        // that payable.
        EXPECT_EQ(t.linhas[0].sequencialTitulo, 91);
    }
    // 1,000.00 in two dup of 500.00 and an advance of 100.00: each instalment less 100.00.
    {
        const DocumentoFornecedor d = NFe("1000.00", {"500.00", "500.00"});
        TitulosImportacao t;
        AdicionaAdiantamento(t, Adto(92, "100.00"), d.total.Moeda(), 10, "Embalagens Serra Azul Ltda");
        GeraParcelas(t, d, 10, "Embalagens Serra Azul Ltda", std::nullopt);
        // The advance holds index 0 and the instalments follow. The deduction is not shared out
        // between them: 500.00 - 100.00 is worked on both.
        EXPECT_EQ(Valores(t), (std::vector<std::string>{"100.00", "400.00", "400.00"}));
        EXPECT_EQ(t.linhas[1].numeroDuplicata, "001");
        EXPECT_EQ(t.linhas[1].vencimento, "15/04/2024");
        // The numbering runs on past the advance, so the instalments are 1 and 2 here, while the
        // titles of a CT-e made with no advance before them start at 0.
        EXPECT_EQ(t.linhas[1].sequencial, 1);
        EXPECT_EQ(t.linhas[2].sequencial, 2);
        // The advance was approved (aprovacao 1), yet the instalment beside it does not take that
        // approval over.
        EXPECT_EQ(t.linhas[2].aprovado, 0);
    }
    // Without advances the fixture's three dup come whole.
    {
        TitulosImportacao t;
        GeraParcelas(t, LeDocumentoFornecedor(Fixture("nfe400_tres_itens.xml"), Especie::NFe), 10, "x", std::nullopt);
        EXPECT_EQ(Valores(t), (std::vector<std::string>{"651.40", "651.40", "651.40"}));
    }
}

TEST(CargaTitulos, CTePaymentNodesAndTheCarrierPlan) {
    const DocumentoFornecedor cte = LeDocumentoFornecedor(Fixture("cte300_tres_componentes.xml"), Especie::CTe);
    // fat of 1,500.00 and two dup of 750.00: a title of each dup due on its date, none of
    // nothing and none of the whole at the issue date.
    {
        TitulosImportacao t;
        // With no carrier plan, the titles come from the payment nodes of the document itself.
        GeraParcelas(t, cte, 20, "Transportes Rio Claro Ltda", std::nullopt);
        EXPECT_EQ(Valores(t), (std::vector<std::string>{"750.00", "750.00"}));
        ASSERT_EQ(t.linhas.size(), 2u);
        EXPECT_EQ(t.linhas[0].numeroDuplicata, "4567");
        EXPECT_EQ(t.linhas[0].vencimento, "15/04/2024");
        EXPECT_EQ(t.linhas[1].vencimento, "15/05/2024");
    }
    // The fat alone: one title of its original value at the issue date.
    {
        std::string semDup = Fixture("cte300_tres_componentes.xml");
        // The cut runs from the first dup tag to just before the end of cobr. Both dup nodes go,
        // while fat and the closing tag stay, so the XML still parses.
        const std::size_t de = semDup.find("<dup>"), ate = semDup.find("</cobr>");
        semDup.erase(de, ate - de);
        TitulosImportacao t;
        GeraParcelas(t, LeDocumentoFornecedor(semDup, Especie::CTe), 20, "x", std::nullopt);
        EXPECT_EQ(Valores(t), (std::vector<std::string>{"1500.00"}));
        EXPECT_EQ(t.linhas[0].vencimento, "15/03/2024");
    }
    // 30 % / 30 % / 40 % of 100.01.
    std::string x = Fixture("cte300_tres_componentes.xml");
    // The 26 is the length of the text searched for and must change with it. If the fixture no
    // longer held that text, find would give npos and replace would throw, so the case cannot pass
    // on the wrong amount.
    x.replace(x.find("<vTPrest>1500.00</vTPrest>"), 26, "<vTPrest>100.01</vTPrest>");
    const DocumentoFornecedor d = LeDocumentoFornecedor(x, Especie::CTe);
    PlanoTransportadora plano;
    plano.ultimaParcela = 3;
    // Each row is the instalment's number, its percentage and the days counted from the issue
    // date, 15/03/2024.
    plano.parcelas = {{1, R("30"), 15}, {2, R("30"), 30}, {3, R("40"), 45}};
    struct Caso {
        const char* criterio;
        std::vector<std::string> valores;
        std::vector<int> aprovados;
    } casos[] = {{"S", {"30.00", "30.00", "40.01"}, {1, 0, 0}}, {"T", {"30.00", "30.00", "40.00"}, {0, 0, 0}}};
    // With S the last instalment takes the rest, 100.01 - 30.00 - 30.00 = 40.01, and the first
    // comes approved. With T each percentage is rounded by itself, 40.004 to 40.00, so the three
    // add up to 100.00 and none is approved.
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.criterio);
        plano.criterio = c.criterio;
        TitulosImportacao t;
        GeraParcelas(t, d, 20, "Transportes Rio Claro Ltda", plano);
        EXPECT_EQ(Valores(t), c.valores);
        // Stops the test on a wrong count, since the loop below indexes three lines without a
        // check.
        ASSERT_EQ(t.linhas.size(), 3u);
        for (int i = 0; i < 3; ++i) EXPECT_EQ(t.linhas[i].aprovado, c.aprovados[i]);
        // 15 March plus 15 days is 30 March; plus 45 days it is 29 April.
        EXPECT_EQ(t.linhas[0].vencimento, "30/03/2024");
        EXPECT_EQ(t.linhas[2].vencimento, "29/04/2024");
    }
    // One instalment of 100 %: the whole base, not pre-approved.
    plano.criterio = "S";
    plano.ultimaParcela = 1;
    plano.parcelas = {{1, R("100"), 10}};
    TitulosImportacao t;
    GeraParcelas(t, d, 20, "x", plano);
    EXPECT_EQ(Valores(t), (std::vector<std::string>{"100.01"}));
    // The same criterion S approved the first of three instalments above, so a lone instalment is
    // a case of its own.
    EXPECT_EQ(t.linhas[0].aprovado, 0);
    // Halves go up: 12.5 % of 0.20 is 0.025.
    x.replace(x.find("<vTPrest>100.01</vTPrest>"), 25, "<vTPrest>0.20</vTPrest>");
    // T works the percentage of the instalment itself, so the rounding is visible. ultimaParcela
    // is still 1 from the case above.
    plano.criterio = "T";
    plano.parcelas = {{1, R("12.5"), 10}};
    TitulosImportacao meio;
    GeraParcelas(meio, LeDocumentoFornecedor(x, Especie::CTe), 20, "x", plano);
    EXPECT_EQ(Valores(meio), (std::vector<std::string>{"0.03"}));
}

// AdicionaNoVencimento answers with the refusal's text, or "" when all went well, and fills t as
// it goes. A single advance above the total is cut down to it, several whose sum passes the total
// are refused together, and a sum equal to the total is taken. An unsettled one stops the run but
// leaves in place what was added before it.
TEST(CargaTitulos, AdvanceDialogRules) {
    const Currency total = R("250.00");
    struct Caso {
        const char* nome;
        std::vector<Adiantamento> escolhidos;
        std::string mensagem;
        std::vector<std::string> valores;
    } casos[] = {
        {"nenhum", {}, "ATENÇÃO: É necessário selecionar o(s) Titulo(s) !", {}},
        {"um acima do total", {Adto(1, "300.00")}, "", {"250.00"}},
        {"dois acima do total", {Adto(1, "100.00"), Adto(2, "200.00")},
         "Atenção! Não é possível adicionar título, pois a somatória dos títulos é superior ao valor total da nota!",
         {}},
        {"dois no total", {Adto(1, "100.00"), Adto(2, "150.00")}, "", {"100.00", "150.00"}},
        {"aberto depois de liquidado", {Adto(1, "100.00"), Adto(2, "50.00", false)},
         "O adiantamento não está liquidado! Efetue a liquidação deste título (AD-2) para poder inclui-lo nos "
         "Vencimentos desta Nota!",
         {"100.00"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        TitulosImportacao t;
        // The call has to come before Valores, which reads the lines it left, also after a
        // refusal.
        EXPECT_EQ(AdicionaNoVencimento(t, c.escolhidos, total), c.mensagem);
        EXPECT_EQ(Valores(t), c.valores);
    }
    // Two advances of zero do not add up to more than a total of zero, so the sum rule cannot be
    // what refuses them: the message has to come from the check of the total.
    TitulosImportacao zero;
    EXPECT_EQ(AdicionaNoVencimento(zero, {Adto(1, "0"), Adto(2, "0")}, Currency()),
              "Atenção! Não é possível adicionar título, pois o valor total da nota é igual a zero!");
    // A title already on the invoice is skipped without a word.
    TitulosImportacao t;
    EXPECT_EQ(AdicionaNoVencimento(t, {Adto(1, "100.00")}, total), "");
    // Title 1 is recognised by the line the first call left in t. Even if it were counted twice,
    // 100.00 + 100.00 + 20.00 stays under 250.00, which keeps the sum rule out of this case.
    EXPECT_EQ(AdicionaNoVencimento(t, {Adto(1, "100.00"), Adto(3, "20.00")}, total), "");
    EXPECT_EQ(Valores(t), (std::vector<std::string>{"100.00", "20.00"}));
}

// Googletest builds a new fixture object for each test, so each one gets its own TestDatabase and
// inserts what it needs.
class CargaRegistro : public ::testing::Test {
protected:
    testing_db::TestDatabase t;
};

TEST_F(CargaRegistro, IssuerByCodeOrDocument) {
    t.Insert("KORVA_VEN.ENTIDADE", {{"ID_ENTIDADE", 501}, {"NOME", "Embalagens Serra Azul Ltda"}, {"UF", "SP"},
                                    {"CPF_CNPJ", "02711845000110"}, {"CODIGO_ENTIDADE", 77}, {"SIMPLES_NACIONAL", 0}});
    t.Insert("KORVA_MAT.FORNECEDOR", {{"CODIGO_FORNECEDOR", 10}, {"ID_ENTIDADE", 501}, {"NATUREZA_ESTABELECIMENTO", 2}});
    // Entity 501 has a client row and no SIMPLES_NACIONAL, so its "Consumidor" can come from this
    // row alone.
    t.Insert("KORVA_FIN.CLIENTE", {{"ID_ENTIDADE", 501}, {"CONSUMIDOR_FINAL", 1}});
    t.Insert("KORVA_VEN.ENTIDADE", {{"ID_ENTIDADE", 502}, {"NOME", "José Antônio Pereira"}, {"UF", "MS"},
                                    {"CPF_CNPJ", "12345678909"}, {"SIMPLES_NACIONAL", 1}});
    t.Insert("KORVA_MAT.FORNECEDOR", {{"CODIGO_FORNECEDOR", 11}, {"ID_ENTIDADE", 502}});

    // A code of 0 stands for no code, and the issuer is then looked up by the document.
    const EmitenteImportacao a = BuscaEmitente(0, "02711845000110");
    EXPECT_EQ(a.idEntidade, 501);
    EXPECT_EQ(a.codigoFornecedor, 10);
    EXPECT_EQ(a.uf, "SP");
    EXPECT_EQ(NaturezaDescricao(a.natureza), "Fabricante");
    EXPECT_EQ(EnquadramentoDescricao(a.enquadramentoCliente), "Consumidor");
    // The final-consumer mark belongs to the client side and leaves the supplier side of the same
    // entity at "Nulo".
    EXPECT_EQ(EnquadramentoDescricao(a.enquadramentoFornecedor), "Nulo");
    // The code wins over the document.
    const EmitenteImportacao b = BuscaEmitente(11, "02711845000110");
    // The document passed belongs to 501, so finding 502 shows that code 11 decided.
    EXPECT_EQ(b.idEntidade, 502);
    // With no client row and SIMPLES_NACIONAL at 1, both sides come out as 2.
    EXPECT_EQ(b.enquadramentoCliente, 2);
    EXPECT_EQ(b.enquadramentoFornecedor, 2);
    // Supplier 11 was inserted without a NATUREZA_ESTABELECIMENTO, which reads as 0.
    EXPECT_EQ(b.natureza, 0);
    EXPECT_EQ(BuscaEmitente(0, "12345678909").codigoFornecedor, 11);
    // Another entity's client row says nothing of this one.
    t.Insert("KORVA_VEN.ENTIDADE", {{"ID_ENTIDADE", 503}, {"NOME", "CARTONAGEM BOM JESUS LTDA"}, {"CPF_CNPJ", "45678123000150"}});
    // Entity 503 has no supplier row either, and is found all the same.
    EXPECT_EQ(BuscaEmitente(0, "45678123000150").enquadramentoCliente, 0);
    // Two ways to miss: a document nobody has, and a code nobody has beside a document that does
    // exist. The second shows that an unknown code does not fall back to the document.
    for (auto [codigo, doc] : {std::pair<int, const char*>{0, "99999999000191"}, {12, "02711845000110"}}) {
        try {
            BuscaEmitente(codigo, doc);
            // Reached when the call returns without throwing, which would otherwise let the case
            // pass unnoticed.
            ADD_FAILURE() << codigo;
        } catch (const EDocumentoFornecedor& e) {
            EXPECT_EQ(e.Message(), "Entidade não cadastrada");
        }
    }
}

TEST_F(CargaRegistro, DocumentsACTeCarries) {
    const DocumentoFornecedor cte = LeDocumentoFornecedor(Fixture("cte300_tres_componentes.xml"), Especie::CTe);
    // The key is taken from the document itself, so the invoice inserted below matches its second
    // entry exactly.
    const std::string chave = cte.documentos[1].chave;
    t.Exec("INSERT INTO KORVA_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, CHAVE_ACESSO, CODIGO_EMPRESA, NUMERO_DOCUMENTO, SERIE, "
           "DATA_EMISSAO) VALUES (1, '" + chave + "', 1, 12301, '1', TO_DATE('11/03/2024', 'DD/MM/YYYY'))");
    // The same key of another company is not the company's invoice.
    t.Exec("INSERT INTO KORVA_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, CHAVE_ACESSO, CODIGO_EMPRESA, NUMERO_DOCUMENTO, SERIE, "
           "DATA_EMISSAO) VALUES (2, '" + cte.documentos[0].chave + "', 2, 999, '9', TO_DATE('01/01/2024', 'DD/MM/YYYY'))");
    const std::vector<DocumentoRelacionado> r = DocumentosRelacionados(cte, 1);
    // All four documents stay in the list, though one alone has an invoice in company 1. The
    // unmatched ones come with an empty nota.
    ASSERT_EQ(r.size(), 4u);
    EXPECT_EQ(r[0].especie, "NFe");
    EXPECT_EQ(r[0].nota, "");
    EXPECT_EQ(r[1].nota, "12301");
    EXPECT_EQ(r[1].dataEmissao, "11/03/2024");
    EXPECT_EQ(r[1].chaveAcesso, chave);
    // This entry has no access key to search by, and no invoice 3321 was inserted, so its number,
    // model and value come from the CT-e.
    EXPECT_EQ(r[3].especie, "NFP");
    EXPECT_EQ(r[3].modelo, "04");
    EXPECT_EQ(r[3].nota, "3321");
    EXPECT_EQ(r[3].valor, "4300.00");
    EXPECT_EQ(r[3].chaveAcesso, "");
    // An NF-e gives an empty list, not an error.
    EXPECT_TRUE(DocumentosRelacionados(LeDocumentoFornecedor(Fixture("nfe400_tres_itens.xml"), Especie::NFe), 1).empty());
}

// A confirmed category makes a CT-e's titles again: 33.33 % three times of 1,000.00 gives
// 333.30, 333.30 and the rest 333.40 whatever the criterion, only the first approved; a plan
// without instalments one title of the whole; without a plan the payment node and the nodes
// after it. What the load had (advances included) goes.
TEST(CargaTitulos, ACTesTitlesMadeAgainAtTheCategory) {
    std::string x = Fixture("cte300_tres_componentes.xml");
    // The service total is changed to 1000.00 while the dup nodes still say 750.00 each, so the
    // amounts tell which of the two sources a title was made from.
    x.replace(x.find("<vTPrest>1500.00</vTPrest>"), 26, "<vTPrest>1000.00</vTPrest>");
    const DocumentoFornecedor d = LeDocumentoFornecedor(x, Especie::CTe);
    TitulosImportacao t;
    // Put in so that its removal can be seen: afterwards Adiantamentos() is zero and the numbering
    // starts at 0 again.
    AdicionaAdiantamento(t, Adto(9, "100.00"), R("1000.00"), 20, "x");
    PlanoTransportadora plano;
    // T is the telling choice here. In GeraParcelas it gives the last instalment no remainder and
    // approves none, whereas this path does both: 1,000.00 - 666.60 = 333.40, and the first is
    // approved.
    plano.criterio = "T";
    // The plan's name goes on the titles in place of the one passed as an argument, which is used
    // when there is no plan.
    plano.razaoSocial = "TRANSPORTES RIO CLARO LTDA";
    plano.ultimaParcela = 3;
    plano.parcelas = {{1, R("33.33"), 10}, {2, R("33.33"), 20}, {3, R("33.33"), 30}};
    RegeneraTitulosCte(t, d, 20, "Transportes", plano);
    EXPECT_EQ(Valores(t), (std::vector<std::string>{"333.30", "333.30", "333.40"}));
    ASSERT_EQ(t.linhas.size(), 3u);
    EXPECT_EQ(t.linhas[0].aprovado, 1);
    EXPECT_EQ(t.linhas[1].aprovado + t.linhas[2].aprovado, 0);
    EXPECT_EQ(t.linhas[0].sequencial, 0);
    EXPECT_EQ(t.linhas[2].sequencial, 2);
    EXPECT_EQ(t.linhas[0].vencimento, "25/03/2024");
    EXPECT_EQ(t.linhas[2].vencimento, "14/04/2024");
    EXPECT_EQ(t.linhas[1].razaoSocial, "TRANSPORTES RIO CLARO LTDA");
    EXPECT_EQ(t.Adiantamentos(), Currency());

    plano.ultimaParcela = 0;
    // A plan without instalments still holds one row, numbered 0 with no percentage and no days.
    // It must not be taken for an instalment: the whole falls due on the issue date.
    plano.parcelas = {{0, Currency(), 0}};
    RegeneraTitulosCte(t, d, 20, "Transportes", plano);
    EXPECT_EQ(Valores(t), (std::vector<std::string>{"1000.00"}));
    EXPECT_EQ(t.linhas[0].vencimento, "15/03/2024");
    EXPECT_EQ(t.linhas[0].aprovado, 0);

    RegeneraTitulosCte(t, d, 20, "Transportes", std::nullopt);
    EXPECT_EQ(Valores(t), (std::vector<std::string>{"750.00", "750.00"}));
    EXPECT_EQ(t.linhas[1].numeroDuplicata, "4567");
    EXPECT_EQ(t.linhas[1].vencimento, "15/05/2024");
    EXPECT_EQ(t.linhas[1].razaoSocial, "Transportes");
    // The third run over the same t ends at 2, after titles 0 and 1, so the counter is reset each
    // time and does not add up over the runs.
    EXPECT_EQ(t.proximo, 2);
}

// The supplier family's open advances, with what each still has open and its approval;
// one already among the invoice's titles is left out of the list.
TEST_F(CargaRegistro, OpenAdvancesOfTheSupplierAndTheCarriersPlan) {
    t.Insert("KORVA_VEN.ENTIDADE", {{"ID_ENTIDADE", 501}, {"NOME", "Embalagens Serra Azul Ltda"}, {"CPF_CNPJ", "02711845000110"}});
    t.Insert("KORVA_MAT.FORNECEDOR", {{"CODIGO_FORNECEDOR", 10}, {"ID_ENTIDADE", 501}, {"CGC", "02711845000110"},
                                      {"RAZAO_SOCIAL", "EMBALAGENS SERRA AZUL LTDA"}});
    // Writes a payable of supplier 10 in company 1, all due on the same day. A settled title is
    // one with a DATA_BAIXA; an open one has NULL there.
    auto titulo = [&](int seq, const char* origem, double valor, bool baixado, const char* aprovacao) {
        t.Exec("INSERT INTO KORVA_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, NUMERO_TITULO, CODIGO_EMPRESA, VALOR, ORIGEM,"
               " CODIGO_FORNECEDOR, DATA_VENCIMENTO, SITUACAO_APROVACAO, DATA_BAIXA) VALUES (" +
               std::to_string(seq) + ", 'AD-" + std::to_string(seq) + "', 1, " + std::to_string(valor) + ", '" + origem +
               "', 10, TO_DATE('10/03/2024', 'DD/MM/YYYY'), '" + aprovacao + "', " +
               (baixado ? "TO_DATE('05/03/2024', 'DD/MM/YYYY')" : "NULL") + ")");
    };
    titulo(1, "A", 300, true, "A");
    titulo(2, "T", 200, false, "N");
    // Settled and approved like title 1, but of origin M, so its absence from the list is due to
    // the origin.
    titulo(3, "M", 500, true, "A");
    // Another invoice took 50.00 of the contract title.
    t.Insert("KORVA_MAT.VENCIMENTOS_NOTA", {{"SEQUENCIAL_NOTA_ENTRADA", 90}, {"SEQUENCIAL_TITULO_PAGAR", 2}, {"VALOR_PAGO", 50}});
    std::vector<Adiantamento> a = TitulosAdiantamento("02711845000110", 1);
    ASSERT_EQ(a.size(), 2u);
    EXPECT_EQ(a[0].sequencialTitulo, 1);
    EXPECT_EQ(a[0].valorAberto, R("300.00"));
    EXPECT_EQ(a[0].aprovacao, 1);
    EXPECT_TRUE(a[0].liquidado);
    EXPECT_EQ(a[0].vencimento, "10/03/2024");
    EXPECT_EQ(a[0].razaoSocial, "EMBALAGENS SERRA AZUL LTDA");
    // 200.00 less the 50.00 used by the other invoice.
    EXPECT_EQ(a[1].valorAberto, R("150.00"));
    EXPECT_EQ(a[1].aprovacao, 0);
    // An unsettled title is listed too; the refusal comes later, when it is chosen for the
    // invoice.
    EXPECT_FALSE(a[1].liquidado);
    // The third argument holds the sequences already on the invoice.
    a = TitulosAdiantamento("02711845000110", 1, {1});
    ASSERT_EQ(a.size(), 1u);
    EXPECT_EQ(a[0].sequencialTitulo, 2);

    // The carrier's plan only for a freight category, with the freight closing in use.
    t.Insert("KORVA_VEN.TRANSPORTADORA", {{"SEQUENCIAL_TRANSPORTADORA", 1}, {"ID_ENTIDADE", 501},
                                          {"RAZAO_SOCIAL", "EMBALAGENS SERRA AZUL LTDA"}, {"ID_TRANSP_PARAMETROS_REGRAS", 4},
                                          {"CRITERIO_APROVACAO_PARCELAS", "S"}});
    for (auto [n, p, dias] : {std::tuple<int, double, int>{1, 30, 15}, {2, 30, 30}, {3, 40, 45}})
        t.Insert("KORVA_VEN.TRANSP_PARAMETROS_PARCELAS",
                 {{"ID_TRANSP_PARAMETROS_REGRAS", 4}, {"NUMERO", n}, {"PERCENTUAL", p}, {"DIAS_VENCIMENTO", dias}});
    // Another carrier's plan, of six instalments, is not this supplier's.
    t.Insert("KORVA_VEN.TRANSPORTADORA", {{"SEQUENCIAL_TRANSPORTADORA", 2}, {"ID_ENTIDADE", 999},
                                          {"ID_TRANSP_PARAMETROS_REGRAS", 5}});
    // If the carrier were not matched to the supplier's entity, these rows could show up as a last
    // instalment of 6 where 3 is expected.
    for (int n = 1; n <= 6; ++n)
        t.Insert("KORVA_VEN.TRANSP_PARAMETROS_PARCELAS",
                 {{"ID_TRANSP_PARAMETROS_REGRAS", 5}, {"NUMERO", n}, {"PERCENTUAL", 16.66}, {"DIAS_VENCIMENTO", 10 * n}});
    t.Insert("KORVA_MAT.CATEGORIA_NOTA_ENTRADA", {{"NUMERO_CATEGORIA", 6}, {"DESCRICAO", "FRETE"}, {"EH_FRETE", 1}});
    t.Insert("KORVA_MAT.CATEGORIA_NOTA_ENTRADA", {{"NUMERO_CATEGORIA", 7}, {"DESCRICAO", "OUTRAS"}, {"EH_FRETE", 0}});
    t.Insert("KORVA.CONFIG_KORVA", {{"UTILIZA_FECHAMENTO_FIN_FRETE", 0}});
    // The three refusals each fail on one point: here the freight closing is off, next the
    // category is not freight, and then supplier 11 does not exist.
    EXPECT_FALSE(PlanoDaTransportadora(10, 6));
    t.Exec("UPDATE KORVA.CONFIG_KORVA SET UTILIZA_FECHAMENTO_FIN_FRETE = 1");
    EXPECT_FALSE(PlanoDaTransportadora(10, 7));
    EXPECT_FALSE(PlanoDaTransportadora(11, 6));
    const std::optional<PlanoTransportadora> p = PlanoDaTransportadora(10, 6);
    // Stops here if there is no plan, since the lines below dereference it.
    ASSERT_TRUE(p);
    EXPECT_EQ(p->criterio, "S");
    EXPECT_EQ(p->ultimaParcela, 3);
    ASSERT_EQ(p->parcelas.size(), 3u);
    // The instalments come in the order of their numbers, so index 2 is the third one, of 40 %.
    EXPECT_EQ(p->parcelas[2].percentual, R("40"));
    EXPECT_EQ(p->parcelas[1].diasVencimento, 30);
}

}  // namespace

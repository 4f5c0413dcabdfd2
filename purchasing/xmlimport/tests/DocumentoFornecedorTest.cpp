// Supplier documents read from the hand-written fixtures (NF-e of three tax regimes, the
// Simples in ISO-8859-1, CT-e of three ICMS groups and both layouts) and the refusals before
// anything is written: each check has a file that passes every other check.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "purchasing/xmlimport/ConfereDocumentoFornecedor.h"
#include "purchasing/xmlimport/DocumentoFornecedor.h"
#include "testing/supplier_xml/DocumentosTeste.h"
#include "testing/db/DatabaseFixture.h"

namespace {

using namespace xmlimport;
using xmlimport_teste::Fixture;

// Parses hand-written XML fixtures with LeDocumentoFornecedor and compares the fields, then puts
// files through ConfereDocumentoFornecedor to see which are refused for a company. Variants come
// from Troca, which changes just the first occurrence of a text and fails the test when it is
// absent, so a case cannot quietly run on an unchanged fixture. The parsing tests use no database.
// ConfereDocumento seeds two companies, and its Recusa turns a refusal into its message and an
// acceptance into "aceito", so both compare as plain text.
std::string Troca(std::string s, const std::string& de, const std::string& para) {
    const auto p = s.find(de);
    EXPECT_NE(p, std::string::npos) << de;
    if (p != std::string::npos) s.replace(p, de.size(), para);
    return s;
}

// One item for each of the groups ICMS00, ICMS10 and ICMS20. On an NF-e the situation has three
// characters, the origin digit before the two of the CST: origin 0 with CST 10 reads "010".
TEST(DocumentoFornecedor, NFeOfThreeTaxGroups) {
    const DocumentoFornecedor d = LeDocumentoFornecedor(Fixture("nfe400_tres_itens.xml"), Especie::NFe);
    EXPECT_EQ(d.versao, "4.00");
    EXPECT_EQ(d.id, "NFe35240302711845000110550010000123451876543210");
    EXPECT_EQ(d.chave, "35240302711845000110550010000123451876543210");
    EXPECT_EQ(d.emissao, "15/03/2024");
    EXPECT_EQ(d.numero, "12345");
    EXPECT_EQ(d.serie, "1");
    EXPECT_EQ(d.modelo, "55");
    EXPECT_EQ(d.emitente.cnpj, "02711845000110");
    EXPECT_EQ(d.emitente.uf, "SP");
    EXPECT_EQ(d.destinatario.Documento(), "03456789000188");
    // The totals close: vProd + vST + vIPI + vFrete + vOutro - vDesc.
    EXPECT_EQ(d.total.Moeda(), d.produtos.Moeda() + d.substituicao.Moeda() + d.ipi.Moeda() + d.frete.Moeda() +
                                   d.outras.Moeda() - d.descontos.Moeda());
    EXPECT_EQ(d.total.Texto(), "1954.20");
    ASSERT_EQ(d.itens.size(), 3u);

    const Item& a = d.itens[0];
    EXPECT_EQ(a.numero, 1);
    EXPECT_EQ(a.codigo, "CX-40");
    // Texto keeps the digits as the file wrote them, trailing zeros included; Moeda is the form
    // for arithmetic.
    EXPECT_EQ(a.unitario.Texto(), "10.0000000000");
    EXPECT_EQ(a.desconto.Texto(), "5.00");
    EXPECT_EQ(a.outras.Texto(), "2.00");
    EXPECT_EQ(a.icms.situacao, "000");
    EXPECT_EQ(a.icms.valor.Texto(), "59.64");
    // Vazio means that the element is absent, which is not the same as a zero: ICMS00 has no
    // reduction to read.
    EXPECT_TRUE(a.icms.reducao.Vazio());
    EXPECT_EQ(a.ipi.grupo, "IPINT");
    EXPECT_EQ(a.ipi.situacao, "53");
    // IPINT is the untaxed group and carries no amount, so the value stays empty instead of
    // becoming 0.00.
    EXPECT_TRUE(a.ipi.valor.Vazio());
    EXPECT_EQ(a.pis.aliquota.Texto(), "1.6500");
    EXPECT_EQ(a.cofins.valor.Texto(), "37.77");

    const Item& st = d.itens[1];
    EXPECT_EQ(st.icms.grupo, "ICMS10");
    EXPECT_EQ(st.icms.situacao, "010");
    EXPECT_EQ(st.icms.valor.Texto(), "120.00");
    EXPECT_EQ(st.icms.baseSt.Texto(), "1540.00");
    // The tax on the ST base less the item's own ICMS: 18% of 1540.00 is 277.20, and 277.20 −
    // 120.00 = 157.20.
    EXPECT_EQ(st.icms.valorSt.Texto(), "157.20");
    EXPECT_EQ(st.icms.aliquotaSt.Texto(), "18.00");
    EXPECT_EQ(st.ipi.situacao, "50");
    EXPECT_EQ(st.ipi.valor.Moeda(), core::Currency(100));
    EXPECT_EQ(st.pis.grupo, "PISNT");
    EXPECT_TRUE(st.pis.aliquota.Vazio());
    EXPECT_EQ(st.cofins.situacao, "06");

    const Item& red = d.itens[2];
    EXPECT_EQ(red.icms.situacao, "020");
    EXPECT_EQ(red.icms.reducao.Texto(), "10.00");
    // The base is already reduced in the file: 180.00 is what a 10% reduction leaves of 200.00. It
    // must not be reduced again.
    EXPECT_EQ(red.icms.base.Texto(), "180.00");

    // The second volume is the one the invoice keeps; both are read.
    ASSERT_EQ(d.volumes.size(), 2u);
    EXPECT_EQ(d.volumes[1].especie, "FARDO");
    EXPECT_EQ(d.volumes[1].pesoBruto.Texto(), "125.500");
    EXPECT_EQ(d.placa, "QAB1C23");
    EXPECT_EQ(d.ufTransportadora, "MS");
    // fat then three dup, in document order.
    ASSERT_EQ(d.cobranca.size(), 4u);
    EXPECT_EQ(d.cobranca[0].elemento, "fat");
    EXPECT_EQ(d.cobranca[0].valorOriginal.Texto(), "1954.20");
    EXPECT_EQ(d.cobranca[3].numero, "003");
    EXPECT_EQ(d.cobranca[3].vencimento, "14/06/2024");
    // Adds the dup nodes alone. The fat node describes the invoice as a whole, so it has no place
    // in a sum of instalments.
    core::Currency soma;
    for (const Cobranca& c : d.cobranca)
        if (c.elemento == "dup") soma += c.valor.Moeda();
    EXPECT_EQ(soma, d.total.Moeda());
}

// The Latin-1 name as any supplier may write it, and a declaration without its end (the
// decoding once looked for the name again in the whole text and wrote out of bounds).
TEST(DocumentoFornecedor, ADeclaredLatin1InAnyCaseAndABrokenDeclaration) {
    const std::string latin1 = Fixture("nfe400_simples_latin1.xml");
    for (const char* nome : {"LATIN1", "latin1", "iso-8859-1"}) {
        SCOPED_TRACE(nome);
        std::string texto = latin1;
        // Ten is the length of "ISO-8859-1". Just the declared name changes; the bytes after it
        // stay Latin-1, so a name that was not recognised would spoil the accents or be refused.
        texto.replace(texto.find("ISO-8859-1"), 10, nome);
        EXPECT_EQ(LeDocumentoFornecedor(texto, Especie::NFe).emitente.nome, "José Antônio Pereira");
    }
    std::string quebrado = latin1;
    // Takes away the two characters that close the declaration. The reader must answer with its
    // own exception type.
    quebrado.erase(quebrado.find("?>"), 2);
    EXPECT_THROW(LeDocumentoFornecedor(quebrado, Especie::NFe), EDocumentoFornecedor);
}

// The issuer has a CPF and no CNPJ, so Documento() falls back to the CPF. The accented names check
// that Latin-1 bytes come out as the UTF-8 of this source.
TEST(DocumentoFornecedor, SimplesByCpfInLatin1) {
    const DocumentoFornecedor d = LeDocumentoFornecedor(Fixture("nfe400_simples_latin1.xml"), Especie::NFe);
    EXPECT_EQ(d.emitente.cnpj, "");
    EXPECT_EQ(d.emitente.Documento(), "12345678909");
    EXPECT_EQ(d.emitente.nome, "José Antônio Pereira");
    ASSERT_EQ(d.itens.size(), 3u);
    EXPECT_EQ(d.itens[0].descricao, "Açúcar cristal 5 kg");
    EXPECT_EQ(d.itens[1].descricao, "Feijão carioca 1 kg");
    // What each Simples group fills, with "" for an element that must stay empty. ICMSSN101 gives
    // a rate and a value without a base; ICMSSN500 fills base and baseSt but no rate or value;
    // ICMSSN900 is complete: 12% of 50.00 is 6.00.
    struct Caso {
        std::string grupo, situacao, aliquota, base, valor, baseSt;
    } casos[] = {{"ICMSSN101", "101", "2.56", "", "2.56", ""},
                 {"ICMSSN500", "500", "", "120.00", "", "21.60"},
                 {"ICMSSN900", "900", "12.00", "50.00", "6.00", ""}};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(casos[i].grupo);
        const Icms& c = d.itens[i].icms;
        EXPECT_EQ(c.grupo, casos[i].grupo);
        EXPECT_EQ(c.situacao, casos[i].situacao);
        EXPECT_EQ(c.aliquota.Texto(), casos[i].aliquota);
        EXPECT_EQ(c.base.Texto(), casos[i].base);
        EXPECT_EQ(c.valor.Texto(), casos[i].valor);
        EXPECT_EQ(c.baseSt.Texto(), casos[i].baseSt);
    }
    EXPECT_EQ(d.itens[0].pis.grupo, "PISOutr");
    // A zero written in the file stays "0.00", unlike an absent value, which would give an empty
    // text.
    EXPECT_EQ(d.itens[0].pis.valor.Texto(), "0.00");
    EXPECT_TRUE(d.cobranca.empty());
}

// On a CT-e the ICMS situation has two characters and no origin digit. The components must add up
// to the price of the service, here 1500.00.
TEST(DocumentoFornecedor, CTeComponentsDocumentsAndPayment) {
    const DocumentoFornecedor d = LeDocumentoFornecedor(Fixture("cte300_tres_componentes.xml"), Especie::CTe);
    // "CTe" and 44 digits: the key without its prefix.
    EXPECT_EQ(d.id.size(), 47u);
    EXPECT_EQ(d.chave, "50240301543298000149570010000045671135792460");
    EXPECT_EQ(d.emissao, "15/03/2024");
    EXPECT_EQ(d.numero, "4567");
    EXPECT_EQ(d.modelo, "57");
    EXPECT_EQ(d.cfop, "5352");
    EXPECT_EQ(d.ufInicio, "MS");
    EXPECT_EQ(d.municipioInicio, "5003702");
    EXPECT_EQ(d.tomador.cnpj, "03456789000188");  // toma3 3: the recipient pays
    EXPECT_EQ(d.remetente.uf, "SP");
    EXPECT_EQ(d.valorPrestacao.Texto(), "1500.00");
    ASSERT_EQ(d.componentes.size(), 3u);
    EXPECT_EQ(d.componentes[1].nome, "PEDAGIO");
    EXPECT_EQ(d.componentes[0].valor.Moeda() + d.componentes[1].valor.Moeda() + d.componentes[2].valor.Moeda(),
              d.valorPrestacao.Moeda());
    EXPECT_EQ(d.icmsCte.situacao, "00");
    EXPECT_EQ(d.icmsCte.valor.Texto(), "180.00");
    ASSERT_EQ(d.documentos.size(), 4u);
    EXPECT_TRUE(d.documentos[0].eletronico);
    EXPECT_EQ(d.documentos[2].chave.size(), 44u);
    // A paper invoice has no key to be looked up by, so its model, date and value are read from
    // the CT-e itself.
    EXPECT_FALSE(d.documentos[3].eletronico);
    EXPECT_EQ(d.documentos[3].modelo, "04");
    EXPECT_EQ(d.documentos[3].emissao, "12/03/2024");
    EXPECT_EQ(d.documentos[3].valor.Texto(), "4300.00");
    // fat + two dup: three nodes.
    ASSERT_EQ(d.cobranca.size(), 3u);
    EXPECT_EQ(d.cobranca[0].valorOriginal.Texto(), "1500.00");
    // Two instalments of 750.00 make up the 1500.00 of the fat node.
    EXPECT_EQ(d.cobranca[2].valor.Texto(), "750.00");
}

// In group ICMS90 the three ST fields carry other elements of the group, named beside each line.
// Code that reads them must look at the group first, since here they are not tax substitution.
TEST(DocumentoFornecedor, CTeIcmsGroupsAndTakers) {
    const DocumentoFornecedor n90 = LeDocumentoFornecedor(Fixture("cte300_icms90.xml"), Especie::CTe);
    EXPECT_EQ(n90.icmsCte.grupo, "ICMS90");
    EXPECT_EQ(n90.icmsCte.situacao, "90");
    EXPECT_EQ(n90.icmsCte.aliquotaSt.Texto(), "20.00");  // pRedBC
    EXPECT_EQ(n90.icmsCte.baseSt.Texto(), "1200.00");    // vBC twice
    EXPECT_EQ(n90.icmsCte.valorSt.Texto(), "14.40");     // vCred
    EXPECT_TRUE(n90.componentes.empty());
    EXPECT_EQ(n90.tomador.nome, "Frigorifico Vale do Cedro S.A.");  // toma4 names its own
    const DocumentoFornecedor n45 = LeDocumentoFornecedor(Fixture("cte400.xml"), Especie::CTe);
    EXPECT_EQ(n45.versao, "4.00");
    EXPECT_EQ(n45.icmsCte.situacao, "40");
    // The ICMS45 group in this file holds nothing but its CST, so this "0" is supplied by the
    // reader and is not text from the document.
    EXPECT_EQ(n45.icmsCte.valor.Texto(), "0");
    EXPECT_EQ(n45.tomador.cnpj, "02711845000110");  // toma3 0: the sender
    const std::string i60 = Troca(Fixture("cte400.xml"), "<ICMS45><CST>40</CST></ICMS45>",
                                  "<ICMS60><CST>60</CST><vBCSTRet>10.00</vBCSTRet></ICMS60>");
    const Icms c60 = LeDocumentoFornecedor(i60, Especie::CTe).icmsCte;
    EXPECT_EQ(c60.situacao, "60");
    // Unlike ICMS45, group 60 leaves the value empty, and the withheld base in vBCSTRet is not
    // taken for the base.
    EXPECT_TRUE(c60.valor.Vazio() && c60.base.Vazio());
}

// A later group does not inherit the reduction of an earlier item's.
TEST(DocumentoFornecedor, EachItemReadsOnlyItsOwnGroup) {
    std::string x = Fixture("nfe400_tres_itens.xml");
    const auto icms20 = x.find("<ICMS><ICMS20>");
    // Seven is the length of "</ICMS>". The search cannot stop at "</ICMS20>", where a digit
    // follows the name, so the whole outer element is cut out.
    const auto fim20 = x.find("</ICMS>", icms20) + 7;
    const std::string grupo20 = x.substr(icms20, fim20 - icms20);
    const auto icms00 = x.find("<ICMS><ICMS00>");
    const auto fim00 = x.find("</ICMS>", icms00) + 7;
    const std::string grupo00 = x.substr(icms00, fim00 - icms00);
    // The order matters: the ICMS20 group stands later in the text, so replacing it first leaves
    // the offsets of ICMS00 valid even though the two differ in length.
    x.replace(icms20, fim20 - icms20, grupo00);
    x.replace(icms00, fim00 - icms00, grupo20);
    const DocumentoFornecedor d = LeDocumentoFornecedor(x, Especie::NFe);
    // The reduction has moved to the first item. The third now has ICMS00 and must read empty,
    // although 10.00 was read two items before.
    EXPECT_EQ(d.itens[0].icms.reducao.Texto(), "10.00");
    EXPECT_TRUE(d.itens[2].icms.reducao.Vazio());
}

TEST(DocumentoFornecedor, OldestLayouts) {
    // CT-e 1.04: the situation-named ICMS group, two paper invoices and an NF-e with the sender.
    const DocumentoFornecedor c = LeDocumentoFornecedor(Fixture("cte104_tres_documentos.xml"), Especie::CTe);
    EXPECT_EQ(c.versao, "1.04");
    EXPECT_EQ(c.chave, "50240301543298000149570010000045801246813599");
    EXPECT_EQ(c.icmsCte.grupo, "CST00");
    EXPECT_EQ(c.icmsCte.situacao, "00");
    EXPECT_EQ(c.icmsCte.valor.Texto(), "74.40");
    ASSERT_EQ(c.documentos.size(), 3u);
    EXPECT_EQ(c.documentos[0].modelo, "01");
    EXPECT_EQ(c.documentos[0].numero, "1501");
    EXPECT_EQ(c.documentos[0].emissao, "12/03/2024");
    EXPECT_EQ(c.documentos[1].modelo, "04");
    EXPECT_EQ(c.documentos[1].valor.Texto(), "1450.50");
    EXPECT_TRUE(c.documentos[2].eletronico);
    EXPECT_EQ(c.documentos[2].chave, "50240303456789000188550010000070031111113332");

    // Paper invoices in the normal CT-e's group when the sender carries none.
    std::string semRem = Fixture("cte104_tres_documentos.xml");
    // Spans from the first paper invoice to the end of the last, 8 being the length of the closing
    // tag. The invoices must stand next to each other, as whatever lies between them moves too.
    const auto inicio = semRem.find("<infNF>"), fim = semRem.rfind("</infNF>") + 8;
    const std::string papeis = semRem.substr(inicio, fim - inicio);
    semRem.erase(inicio, fim - inicio);
    // Twelve is the length of "<infCTeNorm>", which is written back with the invoices right behind
    // it.
    semRem.replace(semRem.find("<infCTeNorm>"), 12, "<infCTeNorm>" + papeis);
    const DocumentoFornecedor n = LeDocumentoFornecedor(semRem, Especie::CTe);
    ASSERT_EQ(n.documentos.size(), 3u);
    // The order follows the place of reading: with the paper invoices in the normal group, the
    // NF-e of the sender now comes first instead of last.
    EXPECT_TRUE(n.documentos[0].eletronico);
    EXPECT_EQ(n.documentos[1].numero, "1501");
    EXPECT_EQ(n.documentos[2].numero, "88");

    // NF-e 2.00: an issuer with a CPF only has no CNPJ to be found by.
    const DocumentoFornecedor p = LeDocumentoFornecedor(Fixture("nfe200_emitente_cpf.xml"), Especie::NFe);
    EXPECT_EQ(p.versao, "2.00");
    // The CNPJ stays empty and is not filled with the CPF, so a search by CNPJ cannot match on a
    // CPF.
    EXPECT_EQ(p.emitente.cnpj, "");
    EXPECT_EQ(p.emitente.cpf, "12345678909");
    const DocumentoFornecedor d = LeDocumentoFornecedor(Fixture("nfe200_dois_itens.xml"), Especie::NFe);
    ASSERT_EQ(d.itens.size(), 2u);
    EXPECT_EQ(d.emitente.cnpj, "02711845000110");
    EXPECT_EQ(d.ipi.Texto(), "5.00");
    ASSERT_EQ(d.volumes.size(), 2u);
    EXPECT_EQ(d.volumes[1].pesoBruto.Texto(), "21.000");
}

TEST(DocumentoFornecedor, DatesAndNumbers) {
    EXPECT_EQ(DataXml("2024-03-15T10:20:30-03:00"), "15/03/2024");
    EXPECT_EQ(DataXml("2024-12-01"), "01/12/2024");
    EXPECT_EQ(DataXml(""), "");
    EXPECT_EQ(Decimal::De("1234", "vNF").Moeda(), core::Currency(1234));
    // Raw currency counts ten-thousandths: 1234.56 × 10,000 = 12,345,600.
    EXPECT_EQ(Decimal::De("1234.56", "vNF").Moeda(), core::Currency::FromRaw(12345600));
    EXPECT_EQ(Decimal::De(" 0.5 ", "vNF").Texto(), "0.5");
    EXPECT_TRUE(Decimal::De("", "vNF").Vazio());
    // A number needs digits on both sides of a point, at most one sign, and no comma, exponent or
    // hexadecimal form. The last one is well formed but too large: in ten-thousandths it is beyond
    // a signed 64-bit integer. It gets the same message as the others.
    for (const char* ruim : {"12,50", "1.2.3", "abc", "1e5", ".5", "5.", "--1", "0x10", "99999999999999999"}) {
        SCOPED_TRACE(ruim);
        try {
            Decimal::De(ruim, "vNF");
            // Reached only when the text was taken as a number.
            ADD_FAILURE() << "accepted";
        } catch (const EDocumentoFornecedor& e) {
            EXPECT_EQ(e.Message(), std::string("O valor \"") + ruim + "\" do elemento <vNF> não é um número.");
        }
    }
    // Inside a file the element is named.
    const std::string x = Troca(Fixture("nfe400_tres_itens.xml"), "<vNF>1954.20</vNF>", "<vNF>1.954,20</vNF>");
    EXPECT_THROW(
        {
            try {
                LeDocumentoFornecedor(x, Especie::NFe);
            } catch (const EDocumentoFornecedor& e) {
                EXPECT_EQ(e.Message(), "O valor \"1.954,20\" do elemento <vNF> não é um número.");
                // Thrown again so that EXPECT_THROW still sees the exception after its message has
                // been compared.
                throw;
            }
        },
        EDocumentoFornecedor);
}

class ConfereDocumento : public ::testing::Test {
protected:
    testing_db::TestDatabase t;
    void SetUp() override {
        // The companies' CNPJs are stored with punctuation while the files carry bare digits, so a
        // match here also shows that the comparison ignores the punctuation.
        t.Insert("KORVA_FIS.EMPRESA", {{"CODIGO_EMPRESA", 1}, {"CGC", "03.456.789/0001-88"}, {"UF", "MS"}});
        t.Insert("KORVA_FIS.EMPRESA", {{"CODIGO_EMPRESA", 2}, {"CGC", "04.567.812/0001-74"}, {"UF", "MS"}});
    }
    // An empty chave means that the document was not opened for a given key. Just
    // EDocumentoFornecedor is caught, so an exception of another type fails the test instead of
    // passing for a refusal.
    std::string Recusa(const std::string& texto, Especie e = Especie::NFe, std::int64_t empresa = 1,
                       const std::string& chave = "") {
        try {
            ConfereDocumentoFornecedor(texto, e, empresa, chave);
        } catch (const EDocumentoFornecedor& x) {
            return x.Message();
        }
        return "aceito";
    }
    std::int64_t Linhas(const char* tabela) { return t.Scalar(std::string("SELECT COUNT(*) FROM ") + tabela).Integer(); }
};

// Each case breaks one thing in a document that is otherwise good, so the message tells which
// check stopped it. Several are the good NF-e or CT-e with a single text exchanged.
TEST_F(ConfereDocumento, EachRefusalSaysWhyAndWritesNothing) {
    const std::string nfe = Fixture("nfe400_tres_itens.xml");
    const std::string cte = Fixture("cte300_tres_componentes.xml");
    const std::string chaveNFe = "35240302711845000110550010000123451876543210";
    struct Caso {
        const char* nome;
        std::string texto;
        Especie especie;
        // The key the user asked for. It is filled in one case, where a different valid key must
        // clash with the one in the XML.
        std::string chaveAberta;
        std::string inicio;  // the message starts so
    } casos[] = {
        {"truncado", Fixture("recusa_truncado.xml"), Especie::NFe, "", "Arquivo XML inválido: "},
        {"doctype", Fixture("recusa_doctype.xml"), Especie::NFe, "",
         "Arquivo XML inválido: O XML traz uma declaração DOCTYPE"},
        {"versão 3.10", Fixture("recusa_versao310.xml"), Especie::NFe, "",
         "Versão de XML não suportada! Apenas permitida versão 4.00 do layout da NFe! Chave de Acesso: " + chaveNFe},
        {"CT-e 2.00", Troca(cte, "<infCte Id=\"CTe50240301543298000149570010000045671135792460\" versao=\"3.00\"",
                            "<infCte Id=\"CTe50240301543298000149570010000045671135792460\" versao=\"2.00\""),
         Especie::CTe, "", "Versão de XML não suportada!"},
        {"dígito", Fixture("recusa_digito.xml"), Especie::NFe, "", "Chave de Acesso inválida no XML: "},
        {"43 dígitos", Troca(nfe, "NFe" + chaveNFe, "NFe" + chaveNFe.substr(0, 43)), Especie::NFe, "",
         "Chave de Acesso inválida no XML: "},
        {"outro emitente", Fixture("recusa_outro_emitente.xml"), Especie::NFe, "",
         "O emitente da Chave de Acesso (04567812000174) não é o emitente do XML (02711845000110)."},
        {"outra chave", nfe, Especie::NFe, xmlimport_teste::Chave("35", "02711845000110", "55", 1, 999),
         "O XML traz a Chave de Acesso " + chaveNFe + ", diferente da chave informada "},
        {"outro destinatário", Fixture("recusa_outro_destinatario.xml"), Especie::NFe, "",
         "CNPJ do Destinatário da Nota não confere com a Empresa selecionada."},
        {"CT-e sem a empresa", Troca(cte, "<CNPJ>03456789000188</CNPJ>", "<CNPJ>04567812000174</CNPJ>"), Especie::CTe,
         "", "A Empresa selecionada não é a tomadora do serviço nem parte do CTe"},
        {"NF-e lida como CT-e", nfe, Especie::CTe, "", "Arquivo XML inválido: o documento não é um CTe."},
        {"sem UTF-8", Troca(nfe, "Serra Azul", "Serra Az\xFAl"), Especie::NFe, "",
         "Arquivo XML inválido: o texto não está em UTF-8"},
        {"outra codificação", Troca(nfe, "encoding=\"UTF-8\"", "encoding=\"UTF-16\""), Especie::NFe, "",
         "Arquivo XML inválido: a codificação \"utf-16\" não é aceita."},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Compares the beginning alone, since some messages go on with details such as the
        // parser's own text or the key.
        EXPECT_EQ(Recusa(c.texto, c.especie, 1, c.chaveAberta).substr(0, c.inicio.size()), c.inicio);
    }
    // The checks must leave the database untouched, so no invoice, item or payable may exist after
    // the refusals.
    EXPECT_EQ(Linhas("KORVA_MAT.NOTA_ENTRADA"), 0);
    EXPECT_EQ(Linhas("KORVA_MAT.ITEM_ENTRADA"), 0);
    EXPECT_EQ(Linhas("KORVA_FIN.TITULO_PAGAR"), 0);
}

// Only an NF-e the authority authorised for its own key, in production, is booked: each way
// a file falls short is refused naming what is missing, before anything is written.
TEST_F(ConfereDocumento, AnNFeNotAuthorisedForItsKeyIsRefusedNamingWhatIsMissing) {
    const std::string chave = "35240302711845000110550010000123451876543210";
    const auto casos = xmlimport_teste::NFesNaoAutorizadas(Fixture("nfe400_tres_itens.xml"), chave);
    // Fixes the number of variants, so that a shorter list from the helper cannot let the loop
    // pass with cases left out.
    ASSERT_EQ(casos.size(), 7u);
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(Recusa(c.texto).substr(0, c.recusa.size()), c.recusa);
        // Also when opened for its key.
        EXPECT_EQ(Recusa(c.texto, Especie::NFe, 1, chave).substr(0, c.recusa.size()), c.recusa);
    }
    // Out of time (150) is authorised too.
    const std::string foraDoPrazo = Troca(Fixture("nfe400_tres_itens.xml"), "<cStat>100</cStat>", "<cStat>150</cStat>");
    EXPECT_EQ(Recusa(foraDoPrazo), "aceito");
    EXPECT_EQ(Linhas("KORVA_MAT.NOTA_ENTRADA"), 0);
    EXPECT_EQ(Linhas("KORVA_FIN.TITULO_PAGAR"), 0);
}

TEST_F(ConfereDocumento, GoodFilesPassForTheirCompany) {
    EXPECT_EQ(Recusa(Fixture("nfe400_tres_itens.xml")), "aceito");
    EXPECT_EQ(Recusa(Fixture("nfe400_tres_itens.xml"), Especie::NFe, 1, "35240302711845000110550010000123451876543210"),
              "aceito");
    EXPECT_EQ(Recusa(Fixture("nfe400_simples_latin1.xml")), "aceito");  // a CPF issuer in the key
    EXPECT_EQ(Recusa(Fixture("cte300_tres_componentes.xml"), Especie::CTe), "aceito");
    EXPECT_EQ(Recusa(Fixture("cte300_icms90.xml"), Especie::CTe), "aceito");
    EXPECT_EQ(Recusa(Fixture("cte400.xml"), Especie::CTe), "aceito");
    // The same files are not company 2's.
    EXPECT_EQ(Recusa(Fixture("nfe400_tres_itens.xml"), Especie::NFe, 2),
              "CNPJ do Destinatário da Nota não confere com a Empresa selecionada.");
    EXPECT_NE(Recusa(Fixture("cte400.xml"), Especie::CTe, 2), "aceito");
}

// A CT-e names the company as taker or as any party; each party alone is enough.
TEST_F(ConfereDocumento, CTeCompanyInAnyParty) {
    const std::string base = Fixture("cte300_tres_componentes.xml");
    // Takes the company out of its one place as recipient, who is also the taker through toma3.
    // Each variant below then puts it back in a single other role, so an acceptance can come from
    // that role alone.
    const std::string sem = Troca(base, "<CNPJ>03456789000188</CNPJ>", "<CNPJ>04567812000174</CNPJ>");
    const std::string rem = Troca(sem, "<rem><CNPJ>02711845000110</CNPJ>", "<rem><CNPJ>03456789000188</CNPJ>");
    EXPECT_EQ(Recusa(rem, Especie::CTe), "aceito");
    const std::string exped = Troca(sem, "<dest>", "<exped><CNPJ>03456789000188</CNPJ></exped><dest>");
    EXPECT_EQ(Recusa(exped, Especie::CTe), "aceito");
    const std::string receb = Troca(sem, "<dest>", "<receb><CNPJ>03456789000188</CNPJ></receb><dest>");
    EXPECT_EQ(Recusa(receb, Especie::CTe), "aceito");
    const std::string toma4 = Troca(sem, "<toma3><toma>3</toma></toma3>",
                                    "<toma4><toma>4</toma><CNPJ>03456789000188</CNPJ></toma4>");
    EXPECT_EQ(Recusa(toma4, Especie::CTe), "aceito");
    // The carrier itself is not the company's party.
    EXPECT_NE(Recusa(sem, Especie::CTe), "aceito");
}

// Company 2's row goes in first and must not matter; the same key for company 1 then brings the
// refusal. The order allows one file to show both outcomes.
TEST_F(ConfereDocumento, AKeyAlreadyEnteredForTheCompany) {
    const std::string chave = "35240302711845000110550010000123451876543210";
    t.Exec("INSERT INTO KORVA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, NOTA_ENTRADA, DATA_ENTRADA, "
           "CHAVE_ACESSO_NFE) VALUES (7, 2, 12345, TO_DATE('18/03/2024', 'DD/MM/YYYY'), '" + chave + "')");
    // Another company's entry of the same key does not count.
    EXPECT_EQ(Recusa(Fixture("nfe400_tres_itens.xml")), "aceito");
    t.Exec("INSERT INTO KORVA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, NOTA_ENTRADA, DATA_ENTRADA, "
           "CHAVE_ACESSO_NFE) VALUES (8, 1, 12345, TO_DATE('18/03/2024', 'DD/MM/YYYY'), '" + chave + "')");
    // The message is compared whole, with the stored number and date. Its lines are parted by a
    // lone carriage return, not by a line feed.
    EXPECT_EQ(Recusa(Fixture("nfe400_tres_itens.xml")),
              "Uma nota de entrada com esta chave de acesso já existe cadastrada no sistema\r\rDocumento: 12345\r"
              "Data de Entrada: 18/03/2024\rChave de Acesso: " + chave);
    // The two rows are the ones inserted by the test: the check added none.
    EXPECT_EQ(Linhas("KORVA_MAT.NOTA_ENTRADA"), 2);
}

TEST(DocumentoFornecedorLimites, SizeAndDepthAreBounded) {
    const std::string nfe = Fixture("nfe400_tres_itens.xml");
    std::string grande = nfe;
    // The filler alone is as long as the limit, so the rest of the invoice is what takes the file
    // over it. The limit of 5242880 bytes is 5 × 1024 × 1024.
    grande.insert(grande.find("</infAdic>"), "<obsCont><xTexto>" + std::string(kLimiteBytesXml, 'a') + "</xTexto></obsCont>");
    try {
        LeDocumentoFornecedor(grande, Especie::NFe);
        ADD_FAILURE();
    } catch (const EDocumentoFornecedor& e) {
        EXPECT_NE(e.Message().find("acima do limite de 5242880"), std::string::npos) << e.Message();
    }
    std::string fundo;
    // infAdic is the third level below the root: 61 more make 64.
    for (int i = 0; i < 61; ++i) fundo += "<a>";
    for (int i = 0; i < 61; ++i) fundo += "</a>";
    EXPECT_NO_THROW(LeDocumentoFornecedor(Troca(nfe, "<infAdic>", "<infAdic>" + fundo), Especie::NFe));
    // One more level inside infAdic: 3 + 62 = 65, the first depth to be refused, where 64 was
    // still read.
    fundo = "<a>" + fundo + "</a>";
    try {
        LeDocumentoFornecedor(Troca(nfe, "<infAdic>", "<infAdic>" + fundo), Especie::NFe);
        ADD_FAILURE();
    } catch (const EDocumentoFornecedor& e) {
        EXPECT_NE(e.Message().find("passa de 64 níveis"), std::string::npos) << e.Message();
    }
    // A syntax error says on which line.
    try {
        // Closing with another case is a syntax error, since XML names are case-sensitive. The
        // line in the message depends on the fixture's line breaks, so adding a line above nNF
        // there changes the number expected here.
        LeDocumentoFornecedor(Troca(nfe, "</nNF>", "</nnf>"), Especie::NFe);
        ADD_FAILURE();
    } catch (const EDocumentoFornecedor& e) {
        EXPECT_NE(e.Message().find(" Linha 6."), std::string::npos) << e.Message();
    }
    // Only the five predefined entities and character references are expanded.
    const DocumentoFornecedor d =
        LeDocumentoFornecedor(Troca(nfe, "CAIXA PAPELAO 40X30", "A &amp; B &#231; &lt;C&gt;"), Especie::NFe);
    // The escaped markup comes back as plain text and opens no element, and the numeric reference
    // 231 becomes "ç" in UTF-8.
    EXPECT_EQ(d.itens[0].descricao, "A & B ç <C>");
}

}  // namespace

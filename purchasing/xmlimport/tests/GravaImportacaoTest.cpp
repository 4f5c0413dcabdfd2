// The save of an imported supplier NF-e on the import tests' register: the header, the items
// with their taxes, the titles, the conferring, what the save learns for the next import, the
// grouping of rows into items, and the refusals that leave nothing written.
#include <gtest/gtest.h>

#include <string>

#include "platform/core/Exceptions.h"
#include "platform/core/Format.h"
#include "platform/core/Text.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "purchasing/invoice/FechamentoNota.h"
#include "purchasing/xmlimport/ConfereDocumentoFornecedor.h"
#include "purchasing/xmlimport/ConferenciaImportacao.h"
#include "purchasing/xmlimport/GravaImportacao.h"
#include "shell/GlobalSessao.h"
#include "testing/supplier_xml/BaseImportacao.h"
#include "testing/supplier_xml/DocumentosTeste.h"

namespace {

using namespace xmlimport;
using core::Currency;
using xmlimport_teste::Fixture;
using xmlimport_teste::R;

// The access key written in the NF-e fixture. Proxima searches the fixture for exactly this text
// to put the next key in its place, so the constant and the fixture have to change together; with
// a different text here the replacement would find nothing and the next invoice would still carry
// the first one's key.
constexpr const char* kChave = "35240302711845000110550010000123451876543210";

// Each test follows one path: Dados loads a document the way the window does, the test changes the
// fields its case is about, GravaImportacao saves, and Linhas, Conta or Valor read the tables
// back. The register t belongs to the base class and is filled in SetUp, so rows a test inserts
// itself come on top of it. Whether an insert stands before or after Dados matters: before it the
// load can see the row, after it only the save can.
class GravaImportacaoTest : public ::testing::Test, protected xmlimport_teste::BaseImportacao {
protected:
    // Cadastros has to run first, as the rows added here build on its materials and suppliers.
    // Tests count rows against this state: TudoGravado is 3 right after SetUp, so another supplier
    // link, title, invoice or operation mapping added here would change that number in several
    // tests.
    void SetUp() override {
        Cadastros();
        // The units the fixture's items come in, for the materials the user picks.
        t.Insert("KORVA_MAT.CONVERSAO_UNIDADE", {{"CODIGO_MATERIAL", 1003}, {"UNIDADE_MEDIDA_CONVERSAO", "UN"}, {"FATOR", 1}});
        // With this factor the 20 PCT of the fixture's tray become 20 x 2.5 = 50 units in stock.
        // The material gets no CX factor, and the rollback test depends on that to make the save
        // fail halfway.
        t.Insert("KORVA_MAT.CONVERSAO_UNIDADE", {{"CODIGO_MATERIAL", 1000}, {"UNIDADE_MEDIDA_CONVERSAO", "PCT"}, {"FATOR", 2.5}});
        // An inactive entity (ATIVA 0) and, below, supplier 30 that points to it. They serve the
        // refusal case where a title is moved to supplier 30; the invoice's own supplier stays
        // active.
        t.Insert("KORVA_VEN.ENTIDADE", {{"ID_ENTIDADE", 502}, {"NOME", "FORNECEDOR INATIVO LTDA"}, {"UF", "SP"},
                                        {"CPF_CNPJ", "11222333000181"}, {"ATIVA", 0}});
        t.Insert("KORVA_MAT.FORNECEDOR", {{"CODIGO_FORNECEDOR", 30}, {"ID_ENTIDADE", 502}, {"CGC", "11222333000181"}});
    }

    // The window's state after the load, the category and the user's two choices.
    DadosImportacao Dados(const std::string& xml, const std::string& chave, bool escolhe = true) {
        // Passing escolhe as false leaves the rows as the load mapped them. It is needed for a
        // document with fewer than three items, because the two choices below index rows 1 and 2
        // without checking the size.
        DadosImportacao d;
        d.xml = xml;
        d.chaveAberta = chave;
        d.empresa = 1;
        d.ufEmpresa = "MS";
        d.categoria = 5;
        d.dataEntrada = core::EncodeDate(2024, 3, 18);
        d.dataEmissao = core::EncodeDate(2024, 3, 15);
        // Company, category and entry date must be set before this call, since Carrega builds the
        // rows from them. The rows it leaves in d.linhas are what the choices below work on: row 0
        // comes already mapped to 1001, row 1 takes 1003 and row 2 takes 1000.
        const DocumentoFornecedor doc = Carrega(d, 10);
        if (escolhe) {
            Para(d.linhas[1], "1003");
            Para(d.linhas[2], "1000");
        }
        // The titles come from the document's own instalments, so their sum agrees with the
        // invoice total until a test changes one. They are generated for supplier 10, the one the
        // rows were loaded for.
        TitulosImportacao tt;
        GeraParcelas(tt, doc, 10, "EMBALAGENS SERRA AZUL LTDA", std::nullopt);
        d.titulos = tt.linhas;
        // Runs on the invoice already written and closes it. A situation other than F is turned
        // into an exception, which is how the conferring tells the save that the invoice has
        // inconsistencies; returning normally means it was accepted.
        d.confere = [](std::int64_t nota) {
            const compras::TAvaliacaoNota a = compras::FechaNota(nota);
            if (a.situacao != "F") throw core::Exception("Nota com " + a.descricao);
        };
        return d;
    }
    // The load and the category's grid, as the window does them for the save's data.
    static DocumentoFornecedor Carrega(DadosImportacao& d, std::int64_t fornecedor) {
        // Reads the document out of d.xml against the key in d.chaveAberta, so a test that wants
        // to save a bad file must put it into d.xml after the load; otherwise it would be stopped
        // here and not by the save.
        const DocumentoFornecedor doc = ConfereDocumentoFornecedor(d.xml, d.especie, 1, d.chaveAberta);
        // The issuer is looked up by supplier code and CNPJ together. The CT-e helper passes 0 as
        // the code and still gets its carrier, which the saved header shows as supplier 20.
        d.emitente = BuscaEmitente(fornecedor, doc.emitente.cnpj);
        GradeImportacao g;
        ContextoLinhas c;
        c.empresa = 1;
        c.categoria = d.categoria;
        c.ufEmpresa = c.ufDestinatario = "MS";
        // Dereferences the optional entry date, so the caller has to fill it first; both callers
        // in this class do.
        c.dataEntrada = *d.dataEntrada;
        c.emitente = d.emitente;
        c.cnpjEmitente = doc.emitente.cnpj;
        BuscaDeParaCategoria(g, doc, c);
        d.linhas = g.linhas;
        return doc;
    }
    // Does what typing a material into the grid does: the code goes into the row first, then
    // AplicaMaterial completes the row from it for company 1. Assigning produtoPara alone would
    // leave the rest of the row as it was before the choice.
    static void Para(LinhaImportacao& l, const char* material) {
        l.produtoPara = material;
        AplicaMaterial(l, 1);
    }
    // The fixture under another number and key, as the supplier's next invoice.
    static std::string Proxima(std::int64_t numero, std::string& chave) {
        // The new key is handed back through the reference. Calls such as Dados(Proxima(n, chave),
        // chave) work because Dados takes the key by reference and reads it in its body, after
        // both arguments were evaluated. If Dados took the key by value, the copy could be made
        // before Proxima had filled it, as C++ does not promise an order between arguments.
        chave = xmlimport_teste::Chave("35", xmlimport_teste::kCnpjFornecedor, "55", 1, numero, "87654321");
        std::string x = Fixture("nfe400_tres_itens.xml");
        // An authorised NF-e carries its key in the invoice and again in the authorisation
        // protocol, so all occurrences are replaced; changing one of them would leave a protocol
        // that belongs to another key.
        x = core::StringReplace(x, kChave, chave, core::rfReplaceAll);
        // The number is replaced together with its tag, so the same digits elsewhere in the
        // document are left alone. The key above is built from the same number and the two stay
        // consistent.
        x = core::StringReplace(x, "<nNF>12345</nNF>", "<nNF>" + std::to_string(numero) + "</nNF>", core::rfReplaceAll);
        return x;
    }
    // Takes the first column of the first row. A query without rows makes at(0) throw, which fails
    // the test, and a NULL comes back as -1 and not as 0.
    std::int64_t Conta(const std::string& sql) { return Linhas(sql).at(0).Int(0); }
    std::string Valor(const std::string& sql) { return Linhas(sql).at(0).Text(0); }

    // A row read back, column by column as the dataset gives it.
    struct Linha {
        // Four parallel lists, one entry per column in select order: entry i of each describes the
        // same column. Linhas fills them together, and the accessors rely on the lists having
        // equal length.
        std::vector<std::string> nomes;
        std::vector<db::Value> valores;
        std::vector<core::TDateTime> datas;
        std::vector<std::string> textos;
        // Names are compared exactly and Linhas stores them in upper case, so a test must ask in
        // upper case. An unknown column throws, which shows a misspelt name as a failure and not
        // as an empty value.
        std::size_t I(const std::string& c) const {
            for (std::size_t i = 0; i < nomes.size(); ++i)
                if (nomes[i] == c) return i;
            throw core::Exception("coluna " + c);
        }
        bool IsNull(const std::string& c) const { return valores[I(c)].IsNull(); }
        std::int64_t Int(std::size_t i) const {
            const db::Value& v = valores[i];
            // NULL reads as -1, so that an absent number cannot pass for a stored 0. Queries that
            // want 0 for it say so with NVL.
            if (v.IsNull()) return -1;
            // A column may arrive as an integer, a float or text, depending on its type and on the
            // expression selected. A float loses its decimals here, 12.7 giving 12, and text that
            // does not begin with a number makes stoll throw.
            return v.IsInteger() ? v.Integer() : v.IsFloat() ? static_cast<std::int64_t>(v.Float()) : std::stoll(textos[i]);
        }
        std::int64_t Int(const std::string& c) const { return Int(I(c)); }
        std::string Text(std::size_t i) const { return textos[i]; }
        std::string Text(const std::string& c) const { return Text(I(c)); }
        // Unlike Int, a NULL amount reads as zero, so an expectation of R("0") holds for NULL as
        // well as for a stored 0. Where the difference matters the tests ask IsNull, as they do
        // for FORMATO_ICMS_ST_RETIDO.
        Currency Money(const std::string& c) const {
            const db::Value& v = valores[I(c)];
            return v.IsNull() ? Currency() : v.IsInteger() ? Currency(v.Integer()) : v.IsFloat() ? Currency(v.Float()) : R(textos[I(c)].c_str());
        }
        // Gives 0 for a NULL and also for a column that could not be read as a date, so comparing
        // with a real date fails in both cases.
        core::TDateTime Date(const std::string& c) const { return datas[I(c)]; }
    };
    // Copies the whole result into plain values before returning, so the rows stay usable after
    // the query object is gone and a test can run other statements while it looks at them.
    std::vector<Linha> Linhas(const std::string& sql) {
        auto q = NovaQuery({sql});
        q->Open();
        std::vector<Linha> r;
        for (; !q->Eof(); q->Next()) {
            Linha l;
            for (int i = 0; i < q->FieldCount(); ++i) {
                db::Field* f = q->Fields(i);
                l.nomes.push_back(core::UpperCase(f->FieldName()));
                l.valores.push_back(f->Value());
                // NULL becomes an empty text. That is why expected strings further down show gaps,
                // as in "1001:50/=497.00" for a cost row without a cost object.
                l.textos.push_back(f->IsNull() ? std::string() : f->AsString());
                core::TDateTime d = 0;
                try {
                    // Each column is tried as a date, whatever its type. Columns that cannot
                    // convert throw, and the catch leaves d at 0; the push comes after the catch,
                    // so datas still gets its entry and keeps in step with the other lists.
                    if (!f->IsNull()) d = f->AsDateTime();
                } catch (const std::exception&) {
                }
                l.datas.push_back(d);
            }
            r.push_back(std::move(l));
        }
        return r;
    }
    std::int64_t NotasGravadas() { return Conta("SELECT COUNT(*) FROM KORVA_MAT.NOTA_ENTRADA"); }
    // One number for the tables a save would touch: invoices, items, titles, supplier links and
    // operation mappings. The register alone gives 3, through its own links and mappings, so 3
    // after a refusal means that none of these tables grew. Tests that insert into these tables
    // themselves cannot use that value.
    std::int64_t TudoGravado() {
        return Conta("SELECT (SELECT COUNT(*) FROM KORVA_MAT.NOTA_ENTRADA) + (SELECT COUNT(*) FROM KORVA_MAT.ITEM_ENTRADA)"
                     " + (SELECT COUNT(*) FROM KORVA_FIN.TITULO_PAGAR) + (SELECT COUNT(*) FROM KORVA_MAT.MATERIAL_FORNECEDOR)"
                     " + (SELECT COUNT(*) FROM KORVA_MAT.DEPARA_NATUREZA_OPERACAO) FROM DUAL");
    }
    // The fixture CT-e loaded unseen under the freight category, each component mapped to the
    // freight material, with the titles its payment node gives.
    static DadosImportacao Cte() {
        // Follows the order of Dados: fields first, then the load, then the rows, then the titles.
        // It sets no conferring, so the tests that use it look at what was written and not at a
        // closed invoice.
        DadosImportacao d;
        d.xml = Fixture("cte300_tres_componentes.xml");
        d.chaveAberta = "50240301543298000149570010000045671135792460";
        d.especie = Especie::CTe;
        d.empresa = 1;
        d.ufEmpresa = "MS";
        d.categoria = 6;
        d.silenciosa = true;
        d.dataEntrada = core::EncodeDate(2024, 3, 18);
        d.dataEmissao = core::EncodeDate(2024, 3, 15);
        // The supplier code is left open with 0; Carrega finds the carrier by the CNPJ in the
        // document and leaves it in d.emitente, from which the titles below take code and name.
        const DocumentoFornecedor doc = Carrega(d, 0);
        // The same material goes to each component, which is what lets the save group the three
        // rows into one item. The tax codes are filled in by hand here, as the user would in the
        // grid; the parameter test reads 000, 053 and 70 back from them.
        for (LinhaImportacao& l : d.linhas) {
            Para(l, "2001");
            l.quantidadeConvertida = 1;
            l.cfopPara = "1352";
            l.icmsPara = "000";
            l.ipiPara = "53";
            l.cofinsPara = "70";
        }
        TitulosImportacao tt;
        GeraParcelas(tt, doc, d.emitente.codigoFornecedor, d.emitente.nome, std::nullopt);
        d.titulos = tt.linhas;
        return d;
    }
    void Executa(const std::string& sql) { NovaQuery({sql})->ExecSQL(); }
    // Turns a refusal into its text and success into an empty string, so EXPECT_EQ(Mensagem(d),
    // "") means that the save went through. It really saves: calling it twice with one key gives a
    // refusal the second time. The data goes in as const, so the caller's rows can be used again
    // for another attempt.
    static std::string Mensagem(const DadosImportacao& d) {
        try {
            GravaImportacao(d);
        } catch (const std::exception& e) {
            return e.what();
        }
        return "";
    }
};

// Checks one whole save against the fixture, from the header through the three items to the
// titles. The amounts tie up across the levels: what the items hold in goods, IPI and tax
// substitution adds up to the header, and the titles add up to the header's total.
TEST_F(GravaImportacaoTest, NFeBecomesAClosedInvoiceWhoseItemsTaxesAndTitlesMatchTheXml) {
    // The IPI enters the ICMS base of the taxed material only, as each material says.
    Executa("UPDATE KORVA_MAT.MATERIAL SET DESTACA_IPI_BASE_CALCULO_ICMS = CASE CODIGO_MATERIAL WHEN 1003 THEN 1"
            " WHEN 1001 THEN 0 END WHERE CODIGO_MATERIAL IN (1001, 1003)");
    // The conferring set by Dados runs inside this call, after the write; that is why the header
    // read back below is already in situation F.
    const ResultadoImportacao r = GravaImportacao(Dados(Fixture("nfe400_tres_itens.xml"), kChave));
    EXPECT_EQ(r.mensagem, "Documento 12345 - Dados Importados com sucesso.");
    EXPECT_FALSE(r.inconsistente);
    const std::string n = std::to_string(r.sequencialNota);

    // LENGTH of an empty column is NULL, so TAMANHO tells whether the XML was kept with the
    // invoice without reading the text itself.
    auto h = Linhas("SELECT CODIGO_FORNECEDOR, NOTA_ENTRADA, SERIE, ESPECIE, TOTAL_PRODUTOS, VALOR_IPI, SUBSTITUICAO_ICMS,"
                   " VALOR_TOTAL, DESCONTOS, DESPESAS_ACESSORIAS, TIPO_FRETE, SITUACAO, CONFERIDA, IMPORTADA, ORIGEM,"
                   " CHAVE_ACESSO_NFE, PLACA_VEICULO, PESO_BRUTO, ESPECIE_VOLUMES, SEQUENCIAL_CATEGORIA_ENTRADA,"
                   " LENGTH(ARQUIVO_XML) TAMANHO FROM KORVA_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = " + n).at(0);
    EXPECT_EQ(h.Int("CODIGO_FORNECEDOR"), 10);
    EXPECT_EQ(h.Int("NOTA_ENTRADA"), 12345);
    EXPECT_EQ(h.Text("SERIE"), "1");
    EXPECT_EQ(h.Text("ESPECIE"), "NFe");
    EXPECT_EQ(h.Money("TOTAL_PRODUTOS"), R("1700.00"));
    EXPECT_EQ(h.Money("VALOR_IPI"), R("100.00"));
    EXPECT_EQ(h.Money("SUBSTITUICAO_ICMS"), R("157.20"));
    EXPECT_EQ(h.Money("VALOR_TOTAL"), R("1954.20"));  // 1700.00 + 157.20 + 100.00 - 5.00 + 2.00
    EXPECT_EQ(h.Money("DESCONTOS"), R("5.00"));
    EXPECT_EQ(h.Money("DESPESAS_ACESSORIAS"), R("2.00"));
    EXPECT_EQ(h.Text("TIPO_FRETE"), "C");  // modFrete 0
    EXPECT_EQ(h.Text("SITUACAO"), "F");
    EXPECT_EQ(h.Int("IMPORTADA"), 1);
    EXPECT_EQ(h.Text("ORIGEM"), "M");
    EXPECT_EQ(h.Text("CHAVE_ACESSO_NFE"), kChave);
    EXPECT_EQ(h.Text("PLACA_VEICULO"), "QAB1C23");
    EXPECT_EQ(h.Money("PESO_BRUTO"), R("177.50"));  // 52.000 + 125.500
    EXPECT_EQ(h.Text("ESPECIE_VOLUMES"), "CAIXA");
    EXPECT_EQ(h.Int("SEQUENCIAL_CATEGORIA_ENTRADA"), 5);
    EXPECT_TRUE(h.IsNull("TAMANHO"));  // 5,901 characters: the XML stays with the received document

    // Items in text order of the material: 1000, 1001, 1003.
    auto itens = Linhas("SELECT CODIGO_MATERIAL, QUANTIDADE, VALOR_UNITARIO_ITEM, VALOR_MERCADORIA, VALOR_TOTAL,"
                        " BASE_CALCULO_ICMS, ALIQUOTA_ICMS_NFE, VALOR_ICMS_NFE, CREDITA_ICMS, BASE_CALCULO_ICMS_ST,"
                        " ALIQUOTA_ICMS_ST, VALOR_ICMS_ST, BASE_CALCULO_IPI, ALIQUOTA_IPI_NFE, VALOR_IPI_NFE, VALOR_IPI,"
                        " CREDITA_PIS, VALOR_PIS_NFE, VALOR_COFINS_NFE, CODIGO_SITUACAO_TRIBUTARIA,"
                        " SITUACAO_TRIBUTARIA_IPI, CODIGO_NATUREZA_OPERACAO, FORMATO_ICMS_ST_RETIDO, REDUCAO_ICMS,"
                        " DESTACA_IPI_BASE_CALCULO_ICMS FROM KORVA_MAT.ITEM_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = " + n +
                        " ORDER BY SEQUENCIAL_ITEM_ENTRADA");
    // ASSERT and not EXPECT, because the lines below index the three rows; with fewer of them the
    // test must stop here.
    ASSERT_EQ(itens.size(), 3u);
    EXPECT_EQ(itens[0].Int("CODIGO_MATERIAL"), 1000);
    EXPECT_EQ(itens[0].Money("QUANTIDADE"), R("50.00"));  // 20 PCT at 2.5
    // The tray's 200.00 with a reduction of 10 % gives a base of 180.00, and 12 % of that is the
    // 21.60 checked next. PIS and COFINS further down are taken on the unreduced 200.00.
    EXPECT_EQ(itens[0].Money("BASE_CALCULO_ICMS"), R("180.00"));
    EXPECT_EQ(itens[0].Money("VALOR_ICMS_NFE"), R("21.60"));
    EXPECT_EQ(itens[0].Money("REDUCAO_ICMS"), R("10.00"));
    EXPECT_EQ(itens[0].Money("VALOR_PIS_NFE"), R("3.30"));    // 1.65 % of 200.00
    EXPECT_EQ(itens[0].Money("VALOR_COFINS_NFE"), R("15.20"));  // 7.6 % of 200.00

    EXPECT_EQ(itens[1].Int("CODIGO_MATERIAL"), 1001);
    EXPECT_EQ(itens[1].Money("QUANTIDADE"), R("600.00"));  // 50 CX of 12
    // The price stays that of the supplier's box, 500.00 / 50 = 10.00, although the quantity is
    // stored converted. Quantity times price of this row is therefore not the value of the goods.
    EXPECT_EQ(itens[1].Money("VALOR_UNITARIO_ITEM"), R("10.00"));
    EXPECT_EQ(itens[1].Money("VALOR_MERCADORIA"), R("495.00"));  // 500.00 - 5.00
    EXPECT_EQ(itens[1].Money("VALOR_TOTAL"), R("495.00"));
    // 500.00 less the discount of 5.00 plus 2.00 of expenses is 497.00, and 12 % of it is 59.64.
    // The IPI stays outside this base, as the material's flag was set to 0 above.
    EXPECT_EQ(itens[1].Money("BASE_CALCULO_ICMS"), R("497.00"));
    EXPECT_EQ(itens[1].Money("VALOR_ICMS_NFE"), R("59.64"));
    EXPECT_EQ(itens[1].Money("BASE_CALCULO_IPI"), R("497.00"));  // no IPI base: 500.00 - 5.00 + 2.00
    EXPECT_EQ(itens[1].Text("SITUACAO_TRIBUTARIA_IPI"), "53");
    EXPECT_TRUE(itens[1].IsNull("FORMATO_ICMS_ST_RETIDO"));
    EXPECT_EQ(itens[1].Int("DESTACA_IPI_BASE_CALCULO_ICMS"), 0);

    const auto& st = itens[2];
    EXPECT_EQ(st.Int("CODIGO_MATERIAL"), 1003);
    EXPECT_EQ(st.Money("BASE_CALCULO_ICMS"), R("1000.00"));
    EXPECT_EQ(st.Money("ALIQUOTA_ICMS_NFE"), R("12.00"));
    EXPECT_EQ(st.Money("VALOR_ICMS_NFE"), R("120.00"));
    EXPECT_EQ(st.Int("CREDITA_ICMS"), 1);
    EXPECT_EQ(st.Money("BASE_CALCULO_ICMS_ST"), R("1540.00"));
    EXPECT_EQ(st.Money("ALIQUOTA_ICMS_ST"), R("18.00"));
    // Tax substitution is the tax on its own base less the item's ICMS: 18 % of 1540.00 is 277.20,
    // minus 120.00 leaves 157.20. The header's SUBSTITUICAO_ICMS is the same amount, as this is
    // the item that carries it.
    EXPECT_EQ(st.Money("VALOR_ICMS_ST"), R("157.20"));
    EXPECT_EQ(st.Money("BASE_CALCULO_IPI"), R("1000.00"));
    EXPECT_EQ(st.Money("ALIQUOTA_IPI_NFE"), R("10.00"));
    EXPECT_EQ(st.Money("VALOR_IPI_NFE"), R("100.00"));
    EXPECT_EQ(st.Money("VALOR_TOTAL"), R("1100.00"));  // 1000.00 + IPI 100.00
    EXPECT_EQ(st.Int("CREDITA_PIS"), 0);                // situation 70 is not a credit
    EXPECT_EQ(st.Money("VALOR_PIS_NFE"), R("0"));
    EXPECT_EQ(st.Text("CODIGO_SITUACAO_TRIBUTARIA"), "010");
    EXPECT_EQ(st.Int("CODIGO_NATUREZA_OPERACAO"), 2401);
    EXPECT_EQ(st.Int("FORMATO_ICMS_ST_RETIDO"), 1);
    EXPECT_EQ(st.Int("DESTACA_IPI_BASE_CALCULO_ICMS"), 1);

    // The three dup in due-date order, numbered -1 to -3, adding up to vNF.
    auto titulos = Linhas("SELECT NUMERO_TITULO, VALOR, DATA_VENCIMENTO, DATA_EMISSAO, CODIGO_FORNECEDOR, ORIGEM"
                          " FROM KORVA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_NOTA_ENTRADA = " + n +
                          " ORDER BY NUMERO_TITULO");
    // The loop below indexes three titles, so a different count has to end the test. Ordering by
    // number as text matches the numeric order only while the suffixes have one digit.
    ASSERT_EQ(titulos.size(), 3u);
    const core::TDateTime vencimentos[] = {core::EncodeDate(2024, 4, 15), core::EncodeDate(2024, 5, 15),
                                           core::EncodeDate(2024, 6, 14)};
    Currency soma;
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(titulos[i].Text("NUMERO_TITULO"), "12345-" + std::to_string(i + 1));
        EXPECT_EQ(titulos[i].Date("DATA_VENCIMENTO"), vencimentos[i]);
        EXPECT_EQ(titulos[i].Date("DATA_EMISSAO"), core::EncodeDate(2024, 3, 18));  // the entry date
        EXPECT_EQ(titulos[i].Int("CODIGO_FORNECEDOR"), 10);
        soma += titulos[i].Money("VALOR");
    }
    // The single values are not compared; what counts is that no cent is lost or added against the
    // header's VALOR_TOTAL.
    EXPECT_EQ(soma, R("1954.20"));
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM KORVA_MAT.VENCIMENTOS_NOTA WHERE SEQUENCIAL_NOTA_ENTRADA = " + n), 3);
}

// Saves one invoice with the user's choices, then loads the supplier's next one without any. The
// second load sees only what the first save stored, so each row mapped there proves that a link or
// code mapping was learned.
TEST_F(GravaImportacaoTest, WhatTheSaveLearnedMapsTheSuppliersNextInvoiceByItself) {
    DadosImportacao d = Dados(Fixture("nfe400_tres_itens.xml"), kChave);
    d.linhas[0].ipiDe = "";  // an IPI without its situation is learned as 049
    d.linhas[0].ipiPara = "53";
    GravaImportacao(d);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM KORVA_MAT.MATERIAL_FORNECEDOR WHERE CODIGO_FORNECEDOR = 10"
                    " AND CODIGO_MATERIAL_FORNECEDOR = 'FT-ADES' AND CODIGO_MATERIAL = 1003"
                    " AND DESCRICAO = 'FITA ADESIVA 45MM' AND CODIGO_UNIDADE_MEDIDA = 'UN'"),
              1);
    EXPECT_EQ(Valor("SELECT CODIGO_SITUACAO_IPI_PARA FROM KORVA_MAT.DEPARA_SITUACAO_TRIBUTARIA_IPI"
                    " WHERE SEQUENCIAL_CATEGORIA_ENTRADA = 5 AND CODIGO_SITUACAO_IPI_DE = '049'"),
              "053");
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM KORVA_MAT.DEPARA_SITUACAO_TRIBUTARIA_IPI WHERE ID_DEPARA_ST_IPI IS NOT NULL"), 1);

    std::string chave;
    const std::string proxima = Proxima(12399, chave);
    DadosImportacao seguinte = Dados(proxima, chave, false);  // no manual step
    // Loaded with escolhe false, so a material in a row can come only from the register or from
    // the first save. The failing row is named by the supplier's code.
    for (const LinhaImportacao& l : seguinte.linhas) EXPECT_FALSE(l.produtoPara.empty()) << l.produtoDe;
    EXPECT_EQ(seguinte.linhas[1].produtoPara, "1003");
    EXPECT_EQ(seguinte.linhas[2].produtoPara, "1000");
    EXPECT_EQ(GravaImportacao(seguinte).mensagem, "Documento 12399 - Dados Importados com sucesso.");
}

TEST_F(GravaImportacaoTest, AChosenMaterialTakesTheCodeAndAMarkedRowTeachesOnlyTheLink) {
    // The supplier's ABC-123 as written; the code another material held moves to the chosen one.
    DadosImportacao d = Dados(Fixture("nfe400_tres_itens.xml"), kChave);
    d.linhas[1].produtoDe = "ABC-123";
    d.linhas[1].agruparMaterial = true;
    d.linhas[1].cfopDe = "6909";  // a marked row teaches no code mapping
    // On a marked row this quantity counts for the whole material in place of the sum of the rows,
    // so it has to be given a value of its own.
    d.linhas[1].produtoQtde = R("400");
    // Inserted after Dados on purpose: the row has its material 1003 already, and the save then
    // meets a link that gives the same supplier code to 1000. Placed before the load, it would
    // take part in the mapping instead.
    t.Insert("KORVA_MAT.MATERIAL_FORNECEDOR",
             {{"CODIGO_FORNECEDOR", 10}, {"CODIGO_MATERIAL_FORNECEDOR", "ABC-123"}, {"CODIGO_MATERIAL", 1000}});
    GravaImportacao(d);
    EXPECT_EQ(Conta("SELECT CODIGO_MATERIAL FROM KORVA_MAT.MATERIAL_FORNECEDOR WHERE CODIGO_FORNECEDOR = 10"
                    " AND CODIGO_MATERIAL_FORNECEDOR = 'ABC-123'"),
              1003);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM KORVA_MAT.DEPARA_NATUREZA_OPERACAO WHERE CODIGO_NATUREZA_OPERACAO_DE = 6909"), 0);
    // BAND-22 came with 1000: its own link, beside the moved one.
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM KORVA_MAT.MATERIAL_FORNECEDOR WHERE CODIGO_FORNECEDOR = 10"
                    " AND CODIGO_MATERIAL = 1000 AND CODIGO_MATERIAL_FORNECEDOR = 'BAND-22'"),
              1);
}

TEST_F(GravaImportacaoTest, RowsOfOneMaterialBecomeOneItemAndAMarkedQuantityReplacesTheSum) {
    // Builds a row with just the fields the grouping looks at in these cases. Converted and
    // original quantity start equal, so a difference in the result comes from the grouping.
    auto linha = [](const char* para, const char* qtde, const char* valor, bool marcada = false) {
        LinhaImportacao l;
        l.produtoPara = para;
        l.produtoQtde = R(qtde);
        l.quantidadeConvertida = R(qtde).ToDouble();
        l.produtoValor = R(valor);
        l.agruparMaterial = marcada;
        l.codigoAlmoxarifado = 1;
        return l;
    };
    // The last argument asks for a quantity in each row, as an ordinary entry does; the end of the
    // test shows both settings. Rows 1 and 3 share material 10 although another material stands
    // between them, so grouping must not depend on neighbouring rows.
    auto itens = AgrupaItens({linha("10", "2", "20.00"), linha("9", "1", "7.00"), linha("10", "3", "30.00")},
                             Especie::NFe, true);
    ASSERT_EQ(itens.size(), 2u);
    EXPECT_EQ(itens[0].produtoPara, "10");  // text order: "10" before "9"
    // 2 + 3 = 5 units and 20.00 + 30.00 = 50.00; the unit price is worked out again from the sums,
    // 50.00 / 5 = 10.00, and not copied from a row.
    EXPECT_EQ(itens[0].produtoQtde, R("5"));
    EXPECT_EQ(itens[0].produtoValor, R("50.00"));
    EXPECT_EQ(itens[0].produtoUnitario, R("10.00"));
    EXPECT_EQ(itens[1].produtoPara, "9");

    // The marked row brings 7 units and no value. The item has 7 units, not 7 + 2 + 3 = 12, while
    // the values of the other rows still add up to 50.00.
    itens = AgrupaItens({linha("10", "7", "0", true), linha("10", "2", "20.00"), linha("10", "3", "30.00")},
                        Especie::NFe, true);
    ASSERT_EQ(itens.size(), 1u);
    EXPECT_EQ(itens[0].produtoQtde, R("7"));
    EXPECT_EQ(itens[0].quantidadeConvertida, 7);
    EXPECT_EQ(itens[0].produtoValor, R("50.00"));

    // Same material, but tied to another outgoing invoice: the remittance is part of what makes
    // two rows one item, so the two stay apart.
    LinhaImportacao outraRemessa = linha("10", "3", "30.00");
    outraRemessa.sequencialNotaSaida = 77;
    EXPECT_EQ(AgrupaItens({linha("10", "2", "20.00"), outraRemessa}, Especie::NFe, true).size(), 2u);

    // A row without a quantity stops an ordinary entry, not a return or a complement.
    EXPECT_THROW(AgrupaItens({linha("10", "0", "20.00")}, Especie::NFe, true), core::Exception);
    EXPECT_EQ(AgrupaItens({linha("10", "0", "20.00")}, Especie::NFe, false).size(), 1u);
}

// A file that is not the authorisation of its key, put in place of the one the window
// loaded, is refused by the save itself and books nothing: no invoice, items or titles.
TEST_F(GravaImportacaoTest, AnNFeNotAuthorisedIsRefusedByTheSaveAndWritesNothing) {
    // The data is loaded from the good fixture in each round and the refused text is put in
    // afterwards, so it is GravaImportacao that must look at the file again. Saving with the
    // result of the earlier load alone would let these through.
    for (const auto& c : xmlimport_teste::NFesNaoAutorizadas(Fixture("nfe400_tres_itens.xml"), kChave)) {
        SCOPED_TRACE(c.nome);
        DadosImportacao d = Dados(Fixture("nfe400_tres_itens.xml"), kChave);
        d.xml = c.texto;
        // Only the beginning of the message is compared, over the length of the expected text;
        // what the save appends after it is left open. An empty message, meaning the save went
        // through, does not match.
        EXPECT_EQ(Mensagem(d).substr(0, c.recusa.size()), c.recusa);
        EXPECT_EQ(TudoGravado(), 3);  // the register's own links and mappings only
    }
}

TEST_F(GravaImportacaoTest, RefusalsBeforeTheTransactionWriteNothing) {
    // The change is a plain function pointer, so the lambdas in the table cannot capture anything
    // and must work on the data they are given. A null mensagem means that some refusal is
    // expected but its wording is not checked.
    struct Caso {
        const char* nome;
        void (*muda)(DadosImportacao&);
        const char* mensagem;
    };
    const Caso casos[] = {
        {"entrada amanhã", [](DadosImportacao& d) { d.dataEntrada = core::Date() + 1; },
         " - Operação não realizada! Data Entrada não pode ser superior a data atual."},
        {"sem entrada", [](DadosImportacao& d) { d.dataEntrada.reset(); },
         " - Operação não realizada! Data Entrada deve ser informada."},
        {"sem emissão", [](DadosImportacao& d) { d.dataEmissao.reset(); },
         " - Operação não realizada! Data Emissão não pode ser superior a data atual ou Data Emissão não informada."},
        {"sem categoria", [](DadosImportacao& d) { d.categoria = 0; },
         " - Operação não realizada! Categoria de Entrada deve ser informada."},
        {"títulos 100.01 contra 100.00",
         [](DadosImportacao& d) {
             // One cent on one title makes them 1954.21 against a note of 1954.20. The optional
             // value is dereferenced, which holds because the generated titles have their values.
             d.titulos[0].valor = *d.titulos[0].valor + R("0.01");
         },
         "Valor dos Títulos não confere com os itens da nota."},
        {"fornecedor inativo num título",
         [](DadosImportacao& d) {
             d.titulos[1].fornecedor = 30;
         },
         " - Atenção! Esse Fornecedor encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! "},
        {"sem material", [](DadosImportacao& d) { d.linhas[1].produtoPara.clear(); },
         " - Existe campo Para do produto que deve ser informado."},
        {"fornecedor do título recusado",
         [](DadosImportacao& d) {
             // The title now belongs to a supplier other than the issuer, which the save lets
             // through only after asking. The callback answers no, and the answer has to stop the
             // save before it writes.
             d.titulos.back().fornecedor = 20;
             d.confirma = [](const std::string&) { return false; };
         },
         " - Operação não realizada!"},
        {"chave já lançada",
         [](DadosImportacao& d) {
             d.chaveAberta = "35240302711845000110550010000123461876543219";
         },
         nullptr},
    };
    // Each case starts from fresh data with the same key. That works only because the case before
    // it wrote nothing; an invoice left behind would make the next save fail for its key and hide
    // the message under test.
    for (const Caso& c : casos) {
        DadosImportacao d = Dados(Fixture("nfe400_tres_itens.xml"), kChave);
        c.muda(d);
        const std::string m = Mensagem(d);
        if (c.mensagem) EXPECT_EQ(m, c.mensagem) << c.nome;
        else EXPECT_FALSE(m.empty()) << c.nome;
        EXPECT_EQ(TudoGravado(), 3) << c.nome;  // the register's own links and mappings only
    }
    // A total that rounds to the note's passes: 0.004 more.
    DadosImportacao d = Dados(Fixture("nfe400_tres_itens.xml"), kChave);
    // Copied before the change and before the save, as if another window had loaded the same
    // invoice earlier. Its later save must notice what has been written since its own load.
    const DadosImportacao outra = d;
    d.titulos[0].valor = *d.titulos[0].valor + R("0.004");
    EXPECT_EQ(Mensagem(d), "");
    // The same key saved again (another station's window) is refused before anything is written.
    EXPECT_NE(Mensagem(outra).find("já existe cadastrada"), std::string::npos);
    EXPECT_EQ(NotasGravadas(), 1);
}

TEST_F(GravaImportacaoTest, AFailureInsideRollsEverythingBackAndARetryStartsFromTheSameRows) {
    DadosImportacao d = Dados(Fixture("nfe400_tres_itens.xml"), kChave);
    // The unit goes in lower case and the message names it as CX. The prefix "Erro ao importar
    // nota 12345" marks a failure once writing has begun, whereas the refusals before the
    // transaction come without it, so the count of 3 below shows a rollback.
    d.linhas[2].unidadeMedida = "cx";  // 1000 has no CX conversion
    const std::string m = Mensagem(d);
    EXPECT_EQ(m, "Erro ao importar nota 12345 - Atenção! Para a conversão de unidade automática é necessário cadastrar "
                 "o tipo de unidade CX ou informar manualmente um tipo de unidade já cadastrado.");
    EXPECT_EQ(TudoGravado(), 3);
    // Taken before the retry and compared after it: cost rows the save works out for itself must
    // not pile up in the caller's list, or another attempt with the same data would charge them
    // again.
    const std::size_t distribuicao = d.distribuicao.size();
    d.linhas[2].unidadeMedida = "PCT";
    EXPECT_EQ(Mensagem(d), "");
    EXPECT_EQ(d.distribuicao.size(), distribuicao);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM KORVA_MAT.ITEM_ENTRADA"), 3);
}

// A warehouse is the material's own or one that keeps it: another material's stock there, or the
// material's stock elsewhere, does not make it allowed.
TEST_F(GravaImportacaoTest, AWarehouseThatDoesNotKeepTheMaterialStopsTheSave) {
    // Both numbers are refused for material 1003, each for one of the two reasons given above. The
    // warehouse is changed after Dados, because choosing the material fills the row and would set
    // it again.
    for (std::int64_t almoxarifado : {1, 7}) {
        DadosImportacao d = Dados(Fixture("nfe400_tres_itens.xml"), kChave);
        d.linhas[1].codigoAlmoxarifado = almoxarifado;
        EXPECT_EQ(Mensagem(d), "Erro ao importar nota 12345 - ATENÇÃO: O almoxarifado " + std::to_string(almoxarifado) +
                                   " não está permitido para o material/produto 1003!\nVerifique no Cadastro de "
                                   "Materiais, aba Estoque, os almoxarifados permitidos.");
        EXPECT_EQ(TudoGravado(), 3);
    }
}

// The supplier's new code of a material replaces the code its link had; another supplier's
// link and the material's other codes stay as they were.
TEST_F(GravaImportacaoTest, ANewSupplierCodeRewritesTheMaterialsLink) {
    t.Insert("KORVA_MAT.MATERIAL_FORNECEDOR",
             {{"CODIGO_FORNECEDOR", 20}, {"CODIGO_MATERIAL_FORNECEDOR", "CX-40"}, {"CODIGO_MATERIAL", 1001}});
    // Two links of supplier 10 to the same material, with sequences 1 and 2. The one with the
    // lower sequence, FT-ANTIGA, is rewritten to FT-ADES; FT-VELHA is one of the other codes that
    // must stay.
    t.Insert("KORVA_MAT.MATERIAL_FORNECEDOR",
             {{"CODIGO_FORNECEDOR", 10}, {"CODIGO_MATERIAL_FORNECEDOR", "FT-ANTIGA"}, {"CODIGO_MATERIAL", 1003},
              {"SEQUENCIAL_MATERIAL_FORNECEDOR", 1}});
    t.Insert("KORVA_MAT.MATERIAL_FORNECEDOR",
             {{"CODIGO_FORNECEDOR", 10}, {"CODIGO_MATERIAL_FORNECEDOR", "FT-VELHA"}, {"CODIGO_MATERIAL", 1003},
              {"SEQUENCIAL_MATERIAL_FORNECEDOR", 2}});
    // The same supplier's old code on another material keeps it.
    t.Insert("KORVA_MAT.MATERIAL_FORNECEDOR",
             {{"CODIGO_FORNECEDOR", 10}, {"CODIGO_MATERIAL_FORNECEDOR", "CX-40"}, {"CODIGO_MATERIAL", 1002},
              {"SEQUENCIAL_MATERIAL_FORNECEDOR", 3}});
    DadosImportacao d = Dados(Fixture("nfe400_tres_itens.xml"), kChave);
    // Changed after the load, so the row is already mapped to 1001 under the old code and the save
    // meets a known material with a new code.
    d.linhas[0].produtoDe = "CX-40/2024";
    GravaImportacao(d);
    // Each link becomes one text and the texts are sorted, so the list shows both what was changed
    // and what was left. In that order 10:CX-40/2024 comes before 10:CX-40:1002, because a slash
    // sorts before a colon.
    auto links = Linhas("SELECT CODIGO_FORNECEDOR || ':' || CODIGO_MATERIAL_FORNECEDOR || ':' || CODIGO_MATERIAL"
                        " FROM KORVA_MAT.MATERIAL_FORNECEDOR ORDER BY 1");
    std::vector<std::string> textos;
    for (const Linha& l : links) textos.push_back(l.Text(0));
    // The parentheses around the vector are required: without them the preprocessor would split
    // the braces at their commas and pass EXPECT_EQ too many arguments.
    EXPECT_EQ(textos, (std::vector<std::string>{"10:BAND-22:1000", "10:CX-40/2024:1001", "10:CX-40:1002",
                                                "10:FT-ADES:1003", "10:FT-VELHA:1003", "20:CX-40:1001"}));
}

// An advance already in payables takes its place among the titles and joins the invoice; the
// paid sum that may not pass the note's total counts only the invoice's own titles outside the
// entry taxes. An approved maturity's title is approved, and only it.
TEST_F(GravaImportacaoTest, AdvancesJoinTheInvoiceAndAnApprovedMaturityIsApproved) {
    // A nota or tributacao of 0 leaves its column out, which stores NULL. That is what separates a
    // free advance from a title that already belongs to an invoice or to the entry taxes.
    auto titulo = [this](std::int64_t seq, const char* valor, const char* pago, std::int64_t nota, std::int64_t tributacao) {
        testing_db::Row r{{"SEQUENCIAL_TITULO_PAGAR", seq}, {"CODIGO_FORNECEDOR", 10}, {"CODIGO_EMPRESA", 1},
                          {"VALOR", R(valor).ToDouble()}, {"VALOR_PAGO", R(pago).ToDouble()},
                          {"DATA_VENCIMENTO", "01/04/2024"}, {"SITUACAO_APROVACAO", "P"}};
        if (nota) r.push_back({"SEQUENCIAL_NOTA_ENTRADA", nota});
        if (tributacao) r.push_back({"SEQUENCIAL_TRIBUTACAO_ENTRADA", tributacao});
        t.Insert("KORVA_FIN.TITULO_PAGAR", r);
    };
    // Of the three paid sums only this one may count against the note's 1954.20. Either 5000.00
    // below would go over that total by itself, so the save passing at all shows that both were
    // left out.
    titulo(900, "651.40", "651.40", 0, 0);     // the supplier's advance
    titulo(901, "5000.00", "5000.00", 77, 0);  // another invoice's paid title
    titulo(902, "0", "5000.00", 0, 5);          // an entry-tax title
    t.Insert("KORVA_MAT.VENCIMENTOS_NOTA", {{"SEQUENCIAL_NOTA_ENTRADA", 77}, {"SEQUENCIAL_TITULO_PAGAR", 901}});
    DadosImportacao d = Dados(Fixture("nfe400_tres_itens.xml"), kChave);
    // The first title no longer stands for a new payable: marked as an advance and given sequence
    // 900, it refers to the row inserted above, which the save has to join to the invoice and not
    // write again.
    d.titulos[0].adiantamento = 1;
    d.titulos[0].sequencialTitulo = 900;
    TituloImportacao imposto = d.titulos[0];
    imposto.sequencialTitulo = 902;
    // The copy was made after the advance was marked, so it too refers to an existing payable,
    // here 902. Its value is cleared so that the titles still add up to 1954.20; with the copied
    // value the save would refuse the sum.
    imposto.valor = Currency();
    imposto.vencimento = "30/06/2024";
    d.titulos.push_back(imposto);
    d.titulos[1].aprovado = 1;
    const std::string n = std::to_string(GravaImportacao(d).sequencialNota);
    // Titles without a number sort first, by sequence: 900, 901, 902. The new ones follow by
    // number.
    auto t2 = Linhas("SELECT SEQUENCIAL_TITULO_PAGAR, NUMERO_TITULO, SEQUENCIAL_NOTA_ENTRADA, SITUACAO_APROVACAO"
                     " FROM KORVA_FIN.TITULO_PAGAR ORDER BY NVL(NUMERO_TITULO, ' '), SEQUENCIAL_TITULO_PAGAR");
    std::vector<std::string> textos;
    for (const Linha& l : t2)
        textos.push_back(l.Text(1) + "|" + (l.Text(2) == n ? "nova" : l.Text(2)) + "|" + l.Text(3));
    // The new invoice's titles begin at 12345-2, since the advance holds the first place and keeps
    // its own row without a number. Title 901 still belongs to 77, and only the title approved in
    // the grid has A while its neighbour has N.
    EXPECT_EQ(textos, (std::vector<std::string>{"|nova|P", "|77|P", "|nova|P", "12345-2|nova|A", "12345-3|nova|N"}));
}

TEST_F(GravaImportacaoTest, AShortXmlGoesWithItsInvoiceOnly) {
    // A second invoice without an XML. If the save stored the text without limiting it to its own
    // invoice, this row would be filled too and the count of 1 at the end would become 0.
    t.Insert("KORVA_MAT.NOTA_ENTRADA", {{"SEQUENCIAL_NOTA_ENTRADA", 500}, {"CODIGO_EMPRESA", 1}});
    xmlimport_teste::NFeGerada g;
    g.numero = 777;
    g.itens = {{"CX-40", "100.00"}};
    g.duplicatas = {"100.00"};
    const std::string xml = xmlimport_teste::GeraNFe(g);
    // Guards the premise of the test: the fixture of 5,901 characters is not kept in the column,
    // and this generated one has to stay on the short side to be kept.
    ASSERT_LT(xml.size(), 5000u);
    // No automatic choices here, since the document has a single item and Dados would reach for
    // rows 1 and 2. The material is chosen by hand on the next line.
    DadosImportacao d = Dados(xml, xmlimport_teste::ChaveNFe(g), false);
    Para(d.linhas[0], "1003");
    const std::string n = std::to_string(GravaImportacao(d).sequencialNota);
    EXPECT_EQ(Valor("SELECT ARQUIVO_XML FROM KORVA_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = " + n), xml);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM KORVA_MAT.NOTA_ENTRADA WHERE ARQUIVO_XML IS NULL"), 1);
}

// A CT-e unseen, as the transport-management window drives it: the three components of one
// material become one item whose ICMS and IPI bases are the service's value, the header is a
// CT-e paid by the company with the towns where the transport starts and ends.
TEST_F(GravaImportacaoTest, ACTeBecomesOneFreightItemOverTheServicesValue) {
    // The town codes 1, 2 and 3 are the register's own, while the document names its towns by IBGE
    // code. The third town is neither start nor end, so the header's 1 and 2 come from matching
    // that code.
    t.Insert("KORVA_FIN.CIDADE", {{"CODIGO_CIDADE", 1}, {"NOME", "DOURADOS"}, {"UF", "MS"}, {"CODIGO_MUNICIPIO_IBGE", 5003702}});
    t.Insert("KORVA_FIN.CIDADE", {{"CODIGO_CIDADE", 2}, {"NOME", "CAMPO GRANDE"}, {"UF", "MS"}, {"CODIGO_MUNICIPIO_IBGE", 5002704}});
    t.Insert("KORVA_FIN.CIDADE", {{"CODIGO_CIDADE", 3}, {"NOME", "CORUMBA"}, {"UF", "MS"}, {"CODIGO_MUNICIPIO_IBGE", 5003207}});
    DadosImportacao d = Cte();
    const std::string n = std::to_string(GravaImportacao(d).sequencialNota);
    // Kind, freight type, total, town of origin, town of destination and supplier in one text, so
    // a single comparison covers the header.
    EXPECT_EQ(Valor("SELECT ESPECIE || '/' || TIPO_FRETE || '/' || TO_CHAR(VALOR_TOTAL) || '/' || ORIGEM_FRETE || '/' ||"
                    " DESTINO_FRETE || '/' || CODIGO_FORNECEDOR FROM KORVA_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = " + n),
              "CTe/C/1500/1/2/20");
    auto itens = Linhas("SELECT CODIGO_MATERIAL, VALOR_MERCADORIA, BASE_CALCULO_ICMS, BASE_CALCULO_IPI, VALOR_ICMS_NFE,"
                        " ID_CLASSIFICACAO_FISCAL FROM KORVA_MAT.ITEM_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = " + n);
    ASSERT_EQ(itens.size(), 1u);
    // The material typed into the grid (2001) is written with its own NCM.
    EXPECT_EQ(itens[0].Int("ID_CLASSIFICACAO_FISCAL"), 71);
    EXPECT_EQ(itens[0].Money("VALOR_MERCADORIA"), R("1500.00"));  // 1200.00 + 100.00 + 200.00
    EXPECT_EQ(itens[0].Money("BASE_CALCULO_ICMS"), R("1500.00"));
    EXPECT_EQ(itens[0].Money("BASE_CALCULO_IPI"), R("1500.00"));
    // 12 % of 1500.00. The tax belongs to the document and not to a component, so joining three
    // rows must not make it 540.00.
    EXPECT_EQ(itens[0].Money("VALOR_ICMS_NFE"), R("180.00"));  // the CT-e's, once
    // The freight category does not relate the documents the CT-e carried, nor is it a
    // freight category that spreads the value: unseen, only the first component's 1200.00 is
    // charged, to what the caller set (nothing here).
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM KORVA_MAT.NOTA_ENTRADA_DOCUMENTOS"), 0);
    // Number of cost rows, their sum, the account and the cost object, with 0 standing for NULL in
    // the last two.
    EXPECT_EQ(Valor("SELECT COUNT(*) || '/' || TO_CHAR(SUM(VALOR)) || '/' || NVL(MAX(CODIGO_EMPENHO), 0) || '/' ||"
                    " NVL(MAX(CODIGO_OBJETO_CUSTO), 0) FROM KORVA_MAT.OBJETO_CUSTO_ITEM_ENTRADA"),
              "1/1200/0/0");
}

// Under a category that relates documents, each document the CT-e carried becomes a row: the
// company's exit and entry NF-e by their key, a key the company does not hold and the
// producer's paper invoice as documents not found. The first component never seen before
// teaches its parameter; later ones wait for the next run of the program.
TEST_F(GravaImportacaoTest, ACTeWritesTheDocumentsItCarriedAndLearnsOneNewComponent) {
    // The same category 6 as in the test before, now with the switches that make it relate
    // documents and charge freight. Account 3100 and cost object 7 are unlike the load list's 3200
    // and 8 below, so each cost row shows where it came from.
    Executa("UPDATE KORVA_MAT.CATEGORIA_NOTA_ENTRADA SET RELACIONAR_DOCUMENTOS = 1, EH_FRETE = 1, EMPENHO_FRETE = 3100,"
            " OBJETO_CUSTO_FRETE = 7 WHERE NUMERO_CATEGORIA = 6");
    // The type of document tells exit from entry: this one has to appear as related exit 77 and
    // the next, of type 2, as related entry 88.
    t.Insert("KORVA_NFE.NOTA_FISCAL", {{"ID_NOTA_FISCAL", 1}, {"CODIGO_EMPRESA", 1}, {"TIPO_DOCUMENTO", 1},
                                       {"SEQUENCIAL_NOTA", 77}, {"CHAVE_ACESSO", "35240302711845000110550010000123001111111116"}});
    t.Insert("KORVA_NFE.NOTA_FISCAL", {{"ID_NOTA_FISCAL", 2}, {"CODIGO_EMPRESA", 1}, {"TIPO_DOCUMENTO", 2},
                                       {"SEQUENCIAL_NOTA", 88}, {"CHAVE_ACESSO", "35240302711845000110550010000123011222222223"}});
    // Another company's invoice of the third key is not the company's.
    t.Insert("KORVA_NFE.NOTA_FISCAL", {{"ID_NOTA_FISCAL", 3}, {"CODIGO_EMPRESA", 2}, {"TIPO_DOCUMENTO", 1},
                                       {"SEQUENCIAL_NOTA", 99}, {"CHAVE_ACESSO", "35240302711845000110550010000123021333333330"}});
    // The same component learned under another category says nothing of this one.
    t.Insert("KORVA_MAT.PARAMETRO_IMPORT_XML_CTE", {{"ID_PARAMETRO_IMPORT_XML_CTE", 900}, {"SEQUENCIAL_CATEGORIA_ENTRADA", 7},
                                                   {"MATERIAL_DESCRICAO_DE", "FRETE PESO"}, {"CODIGO_MATERIAL", 2001}});
    // The save remembers within the running program that it has learned a component. This clears
    // that memory, so a CT-e saved by an earlier test in the same process cannot keep this one
    // from learning.
    EsqueceParametrosCteGravados();
    DadosImportacao d = Cte();
    // The load list's account and cost object for what an unseen import charges.
    d.contaSilenciosa = 3200;
    d.objetoCustoSilencioso = 8;
    const std::string n = std::to_string(GravaImportacao(d).sequencialNota);
    auto docs = Linhas("SELECT TIPO, MODELO, NVL(NOTA_SAIDA_RELACIONADA, 0) S, NVL(NOTA_ENTRADA_RELACIONADA, 0) E,"
                       " NVL(CHAVE_ACESSO, '-') CHAVE, NVL(SERIE, '-') SERIE, NVL(NUMERO_DOCUMENTO, 0) NUMERO, DATA_EMISSAO"
                       " FROM KORVA_MAT.NOTA_ENTRADA_DOCUMENTOS WHERE SEQUENCIAL_NOTA_ENTRADA = " + n +
                       " ORDER BY ID_NOTA_ENTRADA_DOCUMENTOS");
    ASSERT_EQ(docs.size(), 4u);
    struct Esperado {
        const char *tipo, *modelo;
        std::int64_t saida, entrada;
        const char* chave;
    };
    const Esperado esperados[] = {{"S", "NFE", 77, 0, "35240302711845000110550010000123001111111116"},
                                  {"E", "NFE", 0, 88, "35240302711845000110550010000123011222222223"},
                                  {"I", "NFE", 0, 0, "35240302711845000110550010000123021333333330"},
                                  {"I", "NFP", 0, 0, "-"}};
    for (std::size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(docs[i].Text("TIPO"), esperados[i].tipo);
        EXPECT_EQ(docs[i].Text("MODELO"), esperados[i].modelo);
        EXPECT_EQ(docs[i].Int("S"), esperados[i].saida);
        EXPECT_EQ(docs[i].Int("E"), esperados[i].entrada);
        EXPECT_EQ(docs[i].Text("CHAVE"), esperados[i].chave);
    }
    EXPECT_EQ(docs[3].Text("SERIE"), "1");
    EXPECT_EQ(docs[3].Int("NUMERO"), 3321);
    EXPECT_EQ(docs[3].Date("DATA_EMISSAO"), core::EncodeDate(2024, 3, 12));
    EXPECT_EQ(docs[0].Text("SERIE"), "-");
    // Unseen, the first component goes to the load list's account first; then the freight
    // category's account and cost object take the items' whole net value.
    auto custo = Linhas("SELECT CODIGO_MATERIAL, CODIGO_EMPENHO, CODIGO_OBJETO_CUSTO, VALOR"
                        " FROM KORVA_MAT.OBJETO_CUSTO_ITEM_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = " + n +
                        " ORDER BY ID_OBJETO_CUSTO_ITEM_ENTRADA");
    // Two rows although the grouped item is one: they are written by two separate rules, the
    // unseen import's and the freight category's, and the order by id shows which came first.
    ASSERT_EQ(custo.size(), 2u);
    EXPECT_EQ(custo[0].Int("CODIGO_MATERIAL"), 2001);
    EXPECT_EQ(custo[0].Int("CODIGO_EMPENHO"), 3200);
    EXPECT_EQ(custo[0].Int("CODIGO_OBJETO_CUSTO"), 8);
    EXPECT_EQ(custo[0].Money("VALOR"), R("1200.00"));
    EXPECT_EQ(custo[1].Int("CODIGO_MATERIAL"), 2001);
    EXPECT_EQ(custo[1].Int("CODIGO_EMPENHO"), 3100);
    EXPECT_EQ(custo[1].Int("CODIGO_OBJETO_CUSTO"), 7);
    EXPECT_EQ(custo[1].Money("VALOR"), R("1500.00"));

    auto p = Linhas("SELECT MATERIAL_DESCRICAO_DE, CODIGO_MATERIAL, UNIDADE_MEDIDA, CST_ICMS, ALIQUOTA_ICMS, CST_IPI,"
                    " CST_PIS_COFINS, SEQUENCIAL_CATEGORIA_ENTRADA FROM KORVA_MAT.PARAMETRO_IMPORT_XML_CTE"
                    " WHERE ID_PARAMETRO_IMPORT_XML_CTE <> 900");
    // The document has three components and one row is learned, so the other two were passed over.
    // Row 900 belongs to category 7 and is left out of the query; it has the same description and
    // must not count as already known.
    ASSERT_EQ(p.size(), 1u);
    EXPECT_EQ(p[0].Text("MATERIAL_DESCRICAO_DE"), "FRETE PESO");
    EXPECT_EQ(p[0].Int("CODIGO_MATERIAL"), 2001);
    EXPECT_EQ(p[0].Text("CST_ICMS"), "000");
    EXPECT_EQ(p[0].Money("ALIQUOTA_ICMS"), R("12.00"));
    EXPECT_EQ(p[0].Text("CST_IPI"), "053");
    EXPECT_EQ(p[0].Int("CST_PIS_COFINS"), 70);
    EXPECT_EQ(p[0].Int("SEQUENCIAL_CATEGORIA_ENTRADA"), 6);

    // The carrier's next CT-e, of a component never seen, in the same run: nothing learned.
    const std::string x = d.xml;
    const std::string chave = xmlimport_teste::Chave("50", "01543298000149", "57", 1, 4568, "13579246");
    // The inner call swaps the key and the outer one the component's name. It has to run while
    // d.chaveAberta still holds the old key, so the assignment of the new one comes after it.
    d.xml = core::StringReplace(core::StringReplace(x, d.chaveAberta, chave, core::rfReplaceAll), "<xNome>FRETE PESO</xNome>",
                                "<xNome>Frete Valor</xNome>", core::rfReplaceAll);
    d.chaveAberta = chave;
    // The rows are not loaded again for this document, so the description is changed in them by
    // hand to agree with the altered XML.
    for (LinhaImportacao& l : d.linhas)
        if (l.produtoDescricao == "FRETE PESO") l.produtoDescricao = "Frete Valor";
    GravaImportacao(d);
    // Still two: row 900 and the one learned by the first save. The new name was left out because
    // the memory of this run had not been cleared.
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM KORVA_MAT.PARAMETRO_IMPORT_XML_CTE"), 2);

    // After a new start it is learned upper-cased; a name already learned in any case is not again.
    EsqueceParametrosCteGravados();
    const std::string chave2 = xmlimport_teste::Chave("50", "01543298000149", "57", 1, 4569, "13579246");
    d.xml = core::StringReplace(d.xml, chave, chave2, core::rfReplaceAll);
    d.chaveAberta = chave2;
    GravaImportacao(d);
    // Category 6 now has FRETE PESO and FRETE VALOR, and MAX picks the later in the alphabet. The
    // document spells it Frete Valor, so the upper case comes from the save.
    EXPECT_EQ(Valor("SELECT MAX(MATERIAL_DESCRICAO_DE) FROM KORVA_MAT.PARAMETRO_IMPORT_XML_CTE"
                    " WHERE SEQUENCIAL_CATEGORIA_ENTRADA = 6"), "FRETE VALOR");
    EsqueceParametrosCteGravados();
    const std::string chave3 = xmlimport_teste::Chave("50", "01543298000149", "57", 1, 4570, "13579246");
    d.xml = core::StringReplace(d.xml, chave2, chave3, core::rfReplaceAll);
    d.chaveAberta = chave3;
    GravaImportacao(d);
    // Row 900, FRETE PESO and FRETE VALOR. With the memory cleared, only a comparison that ignores
    // case can have kept Frete Valor from being learned a second time.
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM KORVA_MAT.PARAMETRO_IMPORT_XML_CTE"), 3);
}

// A return is the customer's: the issuer must be one, and the header carries no supplier.
TEST_F(GravaImportacaoTest, AReturnIsWrittenForTheIssuersCustomerCode) {
    t.Insert("KORVA_MAT.CATEGORIA_NOTA_ENTRADA", {{"NUMERO_CATEGORIA", 8}, {"DESCRICAO", "DEVOLUCAO"}, {"DEVOLUCAO", 1}});
    // Operation mappings belong to a category, so the return category gets its own pair for the
    // two operation codes.
    for (auto [de, para] : {std::pair<int, int>{6101, 2101}, {6401, 2401}})
        t.Insert("KORVA_MAT.DEPARA_NATUREZA_OPERACAO", {{"SEQUENCIAL_CATEGORIA_ENTRADA", 8},
                                                        {"CODIGO_NATUREZA_OPERACAO_DE", de},
                                                        {"CODIGO_NATUREZA_OPERACAO_PARA", para}});
    DadosImportacao d = Dados(Fixture("nfe400_tres_itens.xml"), kChave);
    // Switched after the load, so the rows keep the mappings made under category 5 while the save
    // applies the rules of a return.
    d.categoria = 8;
    EXPECT_EQ(Mensagem(d), "Erro ao importar nota 12345 - "
                           " - Atenção! Para notas de devolução a entidade cadastrada deve ser um Cliente.");
    // Customer 3 belongs to another entity and must not be taken; 44 has entity 501, the issuer's.
    // The refused save before left nothing behind, so the same data goes through once the customer
    // exists.
    t.Insert("KORVA_VEN.CLIENTE", {{"CODIGO_CLIENTE", 3}, {"ID_ENTIDADE", 601}});
    t.Insert("KORVA_VEN.CLIENTE", {{"CODIGO_CLIENTE", 44}, {"ID_ENTIDADE", 501}});
    const std::string n = std::to_string(GravaImportacao(d).sequencialNota);
    EXPECT_EQ(Valor("SELECT NVL(CODIGO_FORNECEDOR, 0) || '/' || CODIGO_CLIENTE FROM KORVA_MAT.NOTA_ENTRADA"
                    " WHERE SEQUENCIAL_NOTA_ENTRADA = " + n),
              "0/44");
}

TEST_F(GravaImportacaoTest, ARefusedConferringLeavesTheInvoiceWrittenAndTellsTheCaller) {
    DadosImportacao d = Dados(Fixture("nfe400_tres_itens.xml"), kChave);
    // Replaces the closing with a refusal. The conferring comes after the write, so its exception
    // must not undo the invoice; it only changes the message given back.
    d.confere = [](std::int64_t) { throw core::Exception("Nota com DIVERGÊNCIAS"); };
    EXPECT_EQ(GravaImportacao(d).mensagem, "Documento 12345 - Importado com inconsistências!");
    EXPECT_EQ(NotasGravadas(), 1);

    std::string chave;
    DadosImportacao s = Dados(Proxima(12400, chave), chave);
    // Without a user to read the result, the same refusal has to reach the caller as an exception.
    // The invoice is still kept: two are stored afterwards and this one stays in situation A.
    s.silenciosa = true;
    s.confere = d.confere;
    EXPECT_EQ(Mensagem(s), "Erro ao importar nota 12400 - Multi CTe importado com inconsistências");
    EXPECT_EQ(NotasGravadas(), 2);
    EXPECT_EQ(Valor("SELECT SITUACAO FROM KORVA_MAT.NOTA_ENTRADA WHERE NOTA_ENTRADA = 12400"), "A");
}

}  // namespace

// Purchase orders that charged materials to accounts and cost objects: by their items' purchase
// requests, or (a direct order) by the items' own cost rows.
class DistribuicaoOrdensTest : public GravaImportacaoTest {
protected:
    // Approved and sent, like an order that can be delivered. Setting direta decides whether an
    // item's cost rows or its purchase requests give the accounts.
    void Ordem(int ano, int numero, int direta = 0) {
        t.Insert("KORVA_MAT.ORDEM_COMPRA", {{"ANO_ORDEM_COMPRA", ano}, {"NUMERO_ORDEM_COMPRA", numero}, {"CODIGO_EMPRESA", 1},
                                            {"CODIGO_FORNECEDOR", 10}, {"DIRETA", direta}, {"APROVADO", "S"}, {"ENVIADA", 1}});
    }
    // The id is used both as the item's sequence and as its unique key. Requests and cost rows
    // refer to the item by that key alone, so ids must not repeat between orders of one test.
    void Item(int ano, int numero, int id, int material, double valor) {
        t.Insert("KORVA_MAT.ITEM_COMPRA", {{"ANO_ORDEM_COMPRA", ano}, {"NUMERO_ORDEM_COMPRA", numero},
                                           {"SEQUENCIAL_ITEM_COMPRA", id}, {"ID_ITEM_COMPRA", id},
                                           {"CODIGO_MATERIAL", material}, {"QUANTIDADE", 1}, {"VALOR_TOTAL", valor},
                                           {"APROVADO", 1}});
    }
    // An empty optional is written as NULL, which lets a request name an account without a cost
    // object, as one of the shares below does.
    void Solicitacao(int id, int item, std::optional<int> empenho, std::optional<int> objeto) {
        t.Insert("KORVA_MAT.SOLICITACAO_COMPRA",
                 {{"ID_SOLICITACAO_COMPRA", id}, {"ID_ITEM_COMPRA", item},
                  {"CODIGO_EMPENHO", empenho ? db::Value(static_cast<std::int64_t>(*empenho)) : db::Value()},
                  {"CODIGO_OBJETO_CUSTO", objeto ? db::Value(static_cast<std::int64_t>(*objeto)) : db::Value()}});
    }
    void Custo(int id, int item, int empenho, int objeto, double valor) {
        t.Insert("KORVA_MAT.ITEM_COMPRA_CUSTO", {{"ID_ITEM_COMPRA_CUSTO", id}, {"ID_ITEM_COMPRA", item},
                                                 {"CODIGO_EMPENHO", empenho}, {"CODIGO_OBJETO_CUSTO", objeto},
                                                 {"VALOR", valor}});
    }
    // An amount as "1234.50", to the cent.
    static std::string Centavos(Currency c) {
        // Raw counts ten-thousandths, so after rounding to the cent a division by 100 gives whole
        // cents: 57.00 is 570000 raw and 5700 cents. The remainder is padded to two digits, so 5
        // cents print as .05; the method is meant for amounts of zero or more.
        const std::int64_t centavos = c.RoundToCentsHalfEven().Raw() / 100;
        const std::string resto = std::to_string(centavos % 100);
        return std::to_string(centavos / 100) + "." + (resto.size() < 2 ? "0" + resto : resto);
    }
    // Writes the shares in the order they were returned, as material:account/object=amount with a
    // dash for no object. Each share ends in a space, so the expected texts end in one as well.
    static std::string Texto(const std::vector<DistribuicaoCusto>& r) {
        std::string s;
        for (const DistribuicaoCusto& d : r)
            s += d.produtoPara + ":" + d.codigoContaContabil + "/" +
                 (d.codigoObjetoCusto ? std::to_string(*d.codigoObjetoCusto) : "-") + "=" + Centavos(d.valor) + " ";
        return s;
    }
};

TEST_F(DistribuicaoOrdensTest, AReferenceIsAYearASlashAndANumber) {
    using P = std::pair<std::int64_t, std::int64_t>;
    // Year and number, with blanks around either of them ignored. The refused texts below cover an
    // empty part, a prefix, a trailing letter and a first part that is too long; callers can
    // therefore pass free text and have it skipped.
    EXPECT_EQ(ReferenciaOrdemCompra("2024/15"), P(2024, 15));
    EXPECT_EQ(ReferenciaOrdemCompra(" 2024 / 15 "), P(2024, 15));
    for (const char* outra : {"", "2024", "2024/", "/15", "COT-2024/15", "2024/15A", "12345678901/1"})
        EXPECT_FALSE(ReferenciaOrdemCompra(outra)) << outra;
}

TEST_F(DistribuicaoOrdensTest, EachAccountTakesItsShareOfEveryPartOfTheItemRoundedOnItsOwn) {
    // Order 2024/15 bought material 1000 for two accounts, 60/40; its item of another
    // material, the unlinked order 2024/16 and a request of another item are decoys.
    Ordem(2024, 15);
    // The items' values give the weights: 300.00 and 200.00 of 500.00 make 60 % and 40 %. Item 903
    // must stay out of that total, or its 999.00 would shrink both shares.
    Item(2024, 15, 901, 1000, 300.00);
    Item(2024, 15, 902, 1000, 200.00);
    Item(2024, 15, 903, 1003, 999.00);
    Solicitacao(1, 901, 41, 7);
    Solicitacao(2, 902, 42, std::nullopt);
    Solicitacao(3, 903, 43, 8);
    Ordem(2024, 16);
    Item(2024, 16, 904, 1000, 500.00);
    Solicitacao(4, 904, 44, 9);
    // Order 2024/17 split material 1003 in three equal thirds.
    Ordem(2024, 17);
    for (int i = 0; i < 3; ++i) {
        Item(2024, 17, 910 + i, 1003, 10.00);
        Solicitacao(10 + i, 910 + i, 51 + i, std::nullopt);
    }
    // The direct order 2024/18 split material 1000 50/50 by the item's cost rows, whatever
    // its requests say.
    Ordem(2024, 18, 1);
    Item(2024, 18, 920, 1000, 80.00);
    Custo(1, 920, 61, 3, 40.00);
    Custo(2, 920, 62, 4, 40.00);
    // A cost row of an item of another order, large enough to show in the shares if it were picked
    // up. The request on the next line is the opposite decoy: it does belong to the direct order's
    // item, but cost rows decide there.
    Custo(3, 904, 63, 5, 999.00);
    Solicitacao(20, 920, 64, 6);

    LinhaImportacao l;
    l.idItem = 1;
    l.produtoPara = "1000";
    l.codigoAlmoxarifado = 1;
    l.produtoValor = R("100.00");
    l.descontoItem = R("10.00");
    l.valorIPI = R("5.00");
    LinhaImportacao terco = l;
    terco.produtoPara = "1003";
    // Leaves a plain 100.00, so the thirds show the rounding alone: each share is 33.33 and the
    // cent that is left over is given to none of them.
    terco.descontoItem = terco.valorIPI = Currency();
    LinhaImportacao ipi = l;
    ipi.descontoItem = Currency();
    // An IPI of 10.00 that the direct case must ignore, as it runs without the taxes: the shares
    // are 50.00 each and would be 55.00 with it.
    ipi.valorIPI = R("10.00");
    struct Caso {
        const char* nome;
        // A reference, so the rows must be declared before the table and live as long as it does;
        // they are locals of this test.
        const LinhaImportacao& linha;
        std::vector<std::string> ordens;
        bool direta, impostos;
        const char* esperado;
    } casos[] = {
        // 60 - 6 + 3 and 40 - 4 + 2 with the taxes; without them 60 - 6 and 40 - 4.
        {"impostos", l, {"2024/15"}, false, true, "1000:41/7=57.00 1000:42/-=38.00 "},
        {"anterior", l, {"2024/15"}, false, false, "1000:41/7=54.00 1000:42/-=36.00 "},
        // An order named twice is one order.
        {"repetida", l, {"2024/15", "2024/15", "COT-1"}, false, false, "1000:41/7=54.00 1000:42/-=36.00 "},
        {"tercos", terco, {"2024/17"}, false, true, "1003:51/-=33.33 1003:52/-=33.33 1003:53/-=33.33 "},
        {"direta", ipi, {"2024/18"}, true, false, "1000:61/3=50.00 1000:62/4=50.00 "},
        {"sem ordem", l, {}, false, true, ""},
        {"outro material", terco, {"2024/15"}, false, true, "1003:43/8=100.00 "},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(Texto(DistribuicaoDasOrdens(c.linha, c.ordens, c.direta, c.impostos)), c.esperado) << c.nome;
    // COT-1 is no reference and is passed over, so 2024/18 decides here. With 2024/15 in front the
    // answer is no, although a direct order follows it.
    EXPECT_TRUE(OrdemCompraDireta({"COT-1", "2024/18", "2024/15"}));
    EXPECT_FALSE(OrdemCompraDireta({"2024/15", "2024/18"}));
    // Direct orders of another year and of another number are not the ones named.
    Ordem(2023, 99, 1);
    Ordem(2022, 5, 1);
    EXPECT_FALSE(OrdemCompraDireta({"2024/99"}));
    EXPECT_FALSE(OrdemCompraDireta({"2022/6"}));
}

// An order of another year with the same number, and a direct order's item of another
// material, charge nothing.
TEST_F(DistribuicaoOrdensTest, OnlyTheNamedOrdersItemsOfTheMaterialCount) {
    Ordem(2024, 15);
    Item(2024, 15, 901, 1000, 300.00);
    Solicitacao(1, 901, 41, 7);
    // The same number in another year. If the year were ignored, the totals would be 300.00 and
    // 700.00 and account 41 would get 30.00 in place of the full 100.00.
    Ordem(2023, 15);
    Item(2023, 15, 801, 1000, 700.00);
    Solicitacao(2, 801, 42, 8);
    Ordem(2024, 18, 1);
    Item(2024, 18, 920, 1000, 80.00);
    // A second item of the direct order, of another material and with its own cost row; taking
    // both would cut the share of account 61 to half.
    Item(2024, 18, 921, 1003, 80.00);
    Custo(1, 920, 61, 3, 80.00);
    Custo(2, 921, 62, 4, 80.00);
    Ordem(2023, 18, 1);
    Item(2023, 18, 820, 1000, 80.00);
    Custo(3, 820, 63, 5, 80.00);
    LinhaImportacao l;
    l.produtoPara = "1000";
    l.produtoValor = R("100.00");
    EXPECT_EQ(Texto(DistribuicaoDasOrdens(l, {"2024/15"}, false, true)), "1000:41/7=100.00 ");
    EXPECT_EQ(Texto(DistribuicaoDasOrdens(l, {"2024/18"}, true, true)), "1000:61/3=100.00 ");
}

TEST_F(DistribuicaoOrdensTest, TheSaveChargesADirectApplicationItemAsItsOrdersDidUnlessARowWasTyped) {
    Ordem(2024, 15);
    Item(2024, 15, 901, 1001, 300.00);
    Item(2024, 15, 902, 1001, 200.00);
    Solicitacao(1, 901, 41, 7);
    Solicitacao(2, 902, 42, std::nullopt);
    // Reads back the cost rows the save wrote, by account. A missing cost object is an empty text
    // here, unlike the dash that Texto prints.
    auto objetos = [this](std::int64_t nota) {
        std::string s;
        for (const Linha& o : Linhas("SELECT CODIGO_MATERIAL, CODIGO_EMPENHO, CODIGO_OBJETO_CUSTO, VALOR FROM"
                                     " KORVA_MAT.OBJETO_CUSTO_ITEM_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = " +
                                     std::to_string(nota) + " ORDER BY CODIGO_EMPENHO"))
            s += o.Text("CODIGO_MATERIAL") + ":" + o.Text("CODIGO_EMPENHO") + "/" + o.Text("CODIGO_OBJETO_CUSTO") + "=" +
                 Centavos(o.Money("VALOR")) + " ";
        return s;
    };
    // The box of 500.00 less 5.00 plus 2.00 of expenses, 60/40.
    DadosImportacao d = Dados(Fixture("nfe400_tres_itens.xml"), kChave);
    // The charging applies to an item marked for direct application, so the test sets this as well
    // as naming the order. The item's 497.00 splits into 298.20 and 198.80.
    d.linhas[0].aplicacaoDireta = 1;
    d.ordensCompra = {"2024/15"};
    const ResultadoImportacao r = GravaImportacao(d);
    EXPECT_EQ(objetos(r.sequencialNota), "1001:41/7=298.20 1001:42/=198.80 ");

    // A row typed by hand is the whole distribution.
    std::string chave;
    DadosImportacao m = Dados(Proxima(12346, chave), chave);
    m.linhas[0].aplicacaoDireta = 1;
    m.ordensCompra = {"2024/15"};
    DistribuicaoCusto manual;
    manual.produtoPara = "1001";
    manual.codigoAlmoxarifado = 1;
    manual.codigoContaContabil = "50";
    manual.valor = R("497.00");
    // The order is named as before and would split the value 60/40. A distribution typed for the
    // item takes precedence, so account 50 has the whole 497.00 and accounts 41 and 42 do not
    // appear.
    m.distribuicao = {manual};
    EXPECT_EQ(objetos(GravaImportacao(m).sequencialNota), "1001:50/=497.00 ");
}

TEST_F(GravaImportacaoTest, AnItemWhoseRuleCreditsIcmsIsStoredWithTheValueOfItsBase) {
    // The rules leave rate and reduction in the rows and no value: the box item's 497.00 at
    // 4.5 % is 22.365, to the even cent 22.36; the tray's 200.00 reduced 10 % is 180.00 at 12 %.
    DadosImportacao d = Dados(Fixture("nfe400_tres_itens.xml"), kChave);
    d.automatico = true;
    // Clears the values the XML gave, so that an ICMS value found in the stored items must have
    // been worked out by the save from base, rate and reduction.
    for (LinhaImportacao& l : d.linhas) l.valorIcms = l.baseCalculoIcms = Currency();
    // The grid rows stand in the order of the XML, 1001, 1003, 1000, while the result below is
    // read by material. Row 0 here is therefore itens[1] there, and row 2 is itens[0].
    d.linhas[0].aliquotaIcms = R("4.50");
    d.linhas[0].reducaoIcms = Currency();
    d.linhas[2].aliquotaIcms = R("12.00");
    d.linhas[2].reducaoIcms = R("10.00");
    const ResultadoImportacao r = GravaImportacao(d);
    auto itens = Linhas("SELECT CODIGO_MATERIAL, BASE_CALCULO_ICMS, ALIQUOTA_ICMS_NFE, VALOR_ICMS_NFE FROM"
                        " KORVA_MAT.ITEM_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = " + std::to_string(r.sequencialNota) +
                        " ORDER BY CODIGO_MATERIAL");
    ASSERT_EQ(itens.size(), 3u);
    EXPECT_EQ(itens[0].Money("BASE_CALCULO_ICMS"), R("180.00"));
    EXPECT_EQ(itens[0].Money("VALOR_ICMS_NFE"), R("21.60"));
    EXPECT_EQ(itens[1].Money("BASE_CALCULO_ICMS"), R("497.00"));
    EXPECT_EQ(itens[1].Money("ALIQUOTA_ICMS_NFE"), R("4.50"));
    // 497.00 x 4.5 % = 22.365 lies exactly between two cents and goes to the even one, 22.36;
    // rounding halves upwards would give 22.37.
    EXPECT_EQ(itens[1].Money("VALOR_ICMS_NFE"), R("22.36"));
}

// What the entry category asks the invoice to be tied to: an expense contract's instalment,
// cattle purchase orders or return bulletins; and the purchase orders it delivers.
class VinculosImportacaoTest : public GravaImportacaoTest {
protected:
    // The parent's register comes first and the categories are added to it. They do not touch the
    // tables TudoGravado counts, so 3 is still the value after a refusal.
    void SetUp() override {
        GravaImportacaoTest::SetUp();
        t.Insert("KORVA_MAT.CATEGORIA_NOTA_ENTRADA",
                 {{"NUMERO_CATEGORIA", 11}, {"DESCRICAO", "DESPESAS DE CONTRATO"}, {"CONTRATO_DESPESA", 1}});
        t.Insert("KORVA_MAT.CATEGORIA_NOTA_ENTRADA",
                 {{"NUMERO_CATEGORIA", 12}, {"DESCRICAO", "COMPRA DE GADO"}, {"EXIGE_ORDEM_COMPRA_ANIMAIS", 1}});
        t.Insert("KORVA_MAT.CATEGORIA_NOTA_ENTRADA", {{"NUMERO_CATEGORIA", 13},
                                                      {"DESCRICAO", "DEVOLUCAO DE VENDA"},
                                                      {"DEVOLUCAO", 1},
                                                      {"SOLICITAR_BOLETIM_OCORRENCIA", 1},
                                                      {"IMPRIME_NOTA_DEVOLUCAO", 0}});
        // Asks for both bulletins and cattle orders, to show which of the two demands is heard.
        t.Insert("KORVA_MAT.CATEGORIA_NOTA_ENTRADA", {{"NUMERO_CATEGORIA", 14},
                                                      {"DESCRICAO", "GADO COM B.O."},
                                                      {"SOLICITAR_BOLETIM_OCORRENCIA", 1},
                                                      {"EXIGE_ORDEM_COMPRA_ANIMAIS", 1}});
        t.Insert("KORVA_MAT.CATEGORIA_NOTA_ENTRADA", {{"NUMERO_CATEGORIA", 15},
                                                      {"DESCRICAO", "DEVOLUCAO COM NOTA"},
                                                      {"DEVOLUCAO", 1},
                                                      {"SOLICITAR_BOLETIM_OCORRENCIA", 1},
                                                      {"IMPRIME_NOTA_DEVOLUCAO", 1}});
        t.Insert("KORVA_MAT.CATEGORIA_NOTA_ENTRADA",
                 {{"NUMERO_CATEGORIA", 16}, {"DESCRICAO", "COMPRA COM ORDEM"}, {"OBRIGATORIO_ORDEM_COMPRA", 1}});
        // The issuer is also the customer 44 whose returns these are.
        t.Insert("KORVA_VEN.CLIENTE", {{"CODIGO_CLIENTE", 44}, {"ID_ENTIDADE", 501}});
    }
    // Loads under category 5 and switches afterwards. The rows keep the mappings of category 5, so
    // the categories above need none of their own and differ only in what they demand.
    DadosImportacao Nota(std::int64_t categoria) {
        DadosImportacao d = Dados(Fixture("nfe400_tres_itens.xml"), kChave);
        d.categoria = categoria;
        return d;
    }
    std::string Nota1(const std::string& colunas, std::int64_t nota) {
        return Valor("SELECT " + colunas +
                     " FROM KORVA_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = " + std::to_string(nota));
    }
    void Boletim(int id, int pedido, const char* operacao) {
        t.Insert("KORVA_VEN.BOLETIM_OCORRENCIA_DEV", {{"ID_BOLETIM_OCORRENCIA_DEV", id},
                                                      {"SEQUENCIAL_PEDIDO", pedido},
                                                      {"OPERACAO", operacao},
                                                      {"CODIGO_EMPRESA", 1},
                                                      {"CODIGO_CLIENTE", 44},
                                                      {"NOTA_ENTRADA", 0}});
    }
    // One entry per bulletin: whether an invoice has taken it in, then its NOTA_ENTRADA mark.
    // "1:nota/1" is linked and marked, "3:nota/0" linked only, "2:-/0" untouched.
    std::string Boletins() {
        std::string s;
        for (const Linha& b : Linhas("SELECT ID_BOLETIM_OCORRENCIA_DEV, NVL(SEQUENCIAL_NOTA_ENTRADA, 0) NOTA,"
                                     " NOTA_ENTRADA FROM KORVA_VEN.BOLETIM_OCORRENCIA_DEV"
                                     " ORDER BY ID_BOLETIM_OCORRENCIA_DEV"))
            s += b.Text("ID_BOLETIM_OCORRENCIA_DEV") + ":" + (b.Int("NOTA") > 0 ? "nota" : "-") + "/" +
                 b.Text("NOTA_ENTRADA") + " ";
        return s;
    }
};

TEST_F(VinculosImportacaoTest, WhatTheCategoryAsksForIsRefusedMissingBeforeAnythingIsWritten) {
    struct Caso {
        const char* nome;
        std::int64_t categoria;
        void (*muda)(DadosImportacao&);
        const char* mensagem;
    };
    const Caso casos[] = {
        {"contrato sem número", 11, [](DadosImportacao& d) { d.vencimentoParcela = *d.dataEntrada; },
         " - Operação não realizada! Contrato de Despesa deve ser preenchido, pois na Categoria Informada é "
         "Obrigatório."},
        {"parcela vencida antes da entrada", 11,
         [](DadosImportacao& d) {
             // The contract is given here, so the due date one day before the entry is the only
             // thing left to refuse. The case after it leaves the date out and expects the same
             // message: no due date does not count as a later one.
             d.contrato = 7;
             d.vencimentoParcela = *d.dataEntrada - 1;
         },
         " - Operação não realizada! A data de entrada da nota não pode ser maior que a data de vencimento da parcela "
         "do título do contrato!"},
        {"parcela sem vencimento", 11, [](DadosImportacao& d) { d.contrato = 7; },
         " - Operação não realizada! A data de entrada da nota não pode ser maior que a data de vencimento da parcela "
         "do título do contrato!"},
        {"gado sem ordem", 12, [](DadosImportacao&) {},
         " - Operação não realizada! Uma Ordem de Compra de Animais deve ser informada, pois na Categoria Informada é "
         "Obrigatório."},
        {"devolução sem boletim", 13, [](DadosImportacao&) {},
         " - Operação não realizada! Um Boletim de Ocorrência deve ser informado, pois na Categoria Informada é "
         "Obrigatório."},
        {"ordem obrigatória", 16, [](DadosImportacao& d) { d.ordemCompraVisivel = true; },
         " - Operação não realizada! Ordem de Compra deve ser preenchida, pois na Categoria Informada é Obrigatório."},
        {"ordem obrigatória, linha vazia", 16,
         [](DadosImportacao& d) {
             d.ordemCompraVisivel = true;
             // A line of blanks is what an untouched box leaves behind; it has to count as no
             // order, although the list is not empty.
             d.ordensCompra = {"  "};
         },
         " - Operação não realizada! Ordem de Compra deve ser preenchida, pois na Categoria Informada é Obrigatório."},
        // Asked for cattle orders and bulletins, the category asks for the orders only.
        {"gado e boletim", 14, [](DadosImportacao& d) { d.boletinsOcorrencia = {1}; },
         " - Operação não realizada! Uma Ordem de Compra de Animais deve ser informada, pois na Categoria Informada é "
         "Obrigatório."},
    };
    // The refusals write nothing, so the cases can share one key. The saves that succeed further
    // down do write, and from the second of them on each takes its own number and key from
    // Proxima.
    for (const Caso& c : casos) {
        DadosImportacao d = Nota(c.categoria);
        c.muda(d);
        EXPECT_EQ(Mensagem(d), c.mensagem) << c.nome;
        EXPECT_EQ(TudoGravado(), 3) << c.nome;
    }
    // Due on the entry day itself, the instalment passes.
    DadosImportacao d = Nota(11);
    d.contrato = 7;
    d.vencimentoParcela = *d.dataEntrada;
    EXPECT_EQ(Mensagem(d), "");
    // An order named passes the demanding category; without the orders' box shown (another
    // link's category, a CT-e) none is asked for.
    std::string chave;
    DadosImportacao comOrdem = Dados(Proxima(12346, chave), chave);
    comOrdem.categoria = 16;
    comOrdem.ordemCompraVisivel = true;
    // This order is not in the register and still satisfies the category: the demand is for a
    // reference, and whether the order exists is not asked at this point.
    comOrdem.ordensCompra = {"2024/99"};
    EXPECT_EQ(Mensagem(comOrdem), "");
    DadosImportacao semCaixa = Dados(Proxima(12347, chave), chave);
    semCaixa.categoria = 16;
    EXPECT_EQ(Mensagem(semCaixa), "");
}

TEST_F(VinculosImportacaoTest, AContractCategoryWritesTheContractAndItsInstalmentsDueDate) {
    DadosImportacao d = Nota(11);
    d.contrato = 7;
    d.vencimentoParcela = core::EncodeDate(2024, 4, 10);
    const std::int64_t nota = GravaImportacao(d).sequencialNota;
    EXPECT_EQ(Nota1("ID_CONTRATO", nota), "7");
    EXPECT_EQ(core::FormatDateTime("dd/mm/yyyy", Linhas("SELECT VENCIMENTO_PARCELA FROM KORVA_MAT.NOTA_ENTRADA"
                                                        " WHERE SEQUENCIAL_NOTA_ENTRADA = " +
                                                        std::to_string(nota))
                                                     .at(0)
                                                     .Date("VENCIMENTO_PARCELA")),
              "10/04/2024");
    // Another category writes neither, whatever the window held.
    std::string chave;
    // Loaded with category 5, which has no contract demand. The contract and date are left in the
    // data as a window would hold them after the user changed the category.
    DadosImportacao outra = Dados(Proxima(12346, chave), chave);
    outra.contrato = 7;
    outra.vencimentoParcela = core::EncodeDate(2024, 4, 10);
    EXPECT_EQ(Nota1("NVL(ID_CONTRATO, 0) || '/' || CASE WHEN VENCIMENTO_PARCELA IS NULL THEN 'vazio' ELSE 'data' END",
                    GravaImportacao(outra).sequencialNota),
              "0/vazio");
}

TEST_F(VinculosImportacaoTest, TheCattleOrdersArePaidByTheInvoice) {
    DadosImportacao d = Nota(12);
    d.ordensCompraGado = {3301, 3302};
    const std::int64_t nota = GravaImportacao(d).sequencialNota;
    std::string s;
    // Comparing with the new invoice gives 1 or 0 in front of each order, so the expected text
    // needs no generated number.
    for (const Linha& o : Linhas("SELECT SEQUENCIAL_NOTA_ENTRADA, ID_ORDEM_COMPRA_GADO FROM"
                                 " KORVA_MAT.NOTA_ENTRADA_ORDEM_COMPRA_GADO ORDER BY ID_ORDEM_COMPRA_GADO"))
        s += std::to_string(o.Int("SEQUENCIAL_NOTA_ENTRADA") == nota) + ":" + o.Text("ID_ORDEM_COMPRA_GADO") + " ";
    EXPECT_EQ(s, "1:3301 1:3302 ");
    // A category that asks for none links none.
    std::string chave;
    DadosImportacao outra = Dados(Proxima(12346, chave), chave);
    outra.ordensCompraGado = {3303};
    GravaImportacao(outra);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM KORVA_MAT.NOTA_ENTRADA_ORDEM_COMPRA_GADO"), 2);
}

TEST_F(VinculosImportacaoTest, TheBulletinsAreTakenInAndOneOfACardOrderMakesTheReturnARefund) {
    // The refund depends on how the order behind the bulletin is paid: bulletin to order, order to
    // collection kind, and there the type CT for card. Order 801 is a boleto and 802 a card.
    t.Insert("KORVA_FIN.ESPECIE_COBRANCA", {{"ID_ESPECIE_COBRANCA", 1}, {"DESCRICAO", "BOLETO"}, {"TIPO", "BL"}});
    t.Insert("KORVA_FIN.ESPECIE_COBRANCA", {{"ID_ESPECIE_COBRANCA", 2}, {"DESCRICAO", "CARTAO"}, {"TIPO", "CT"}});
    t.Insert("KORVA_VEN.PEDIDO", {{"SEQUENCIAL_PEDIDO", 801}, {"ID_ESPECIE_COBRANCA", 1}});
    t.Insert("KORVA_VEN.PEDIDO", {{"SEQUENCIAL_PEDIDO", 802}, {"ID_ESPECIE_COBRANCA", 2}});
    Boletim(1, 801, "I");
    Boletim(2, 801, "R");  // a re-delivery is never taken in
    Boletim(3, 802, "P");
    Boletim(4, 801, "I");  // not named

    // Of boleto orders only: taken in, marked entered (the category prints no return note), no rule.
    DadosImportacao d = Nota(13);
    d.regraFinanceira = true;
    // Bulletin 2 is named although its operation is R, so the save itself has to leave it out;
    // bulletin 4 could be taken in but is not named and must not follow along with its order.
    d.boletinsOcorrencia = {1, 2};
    const ResultadoImportacao r = GravaImportacao(d);
    EXPECT_FALSE(r.reembolso);
    EXPECT_EQ(Boletins(), "1:nota/1 2:-/0 3:-/0 4:-/0 ");
    // The dash stands for no rule and 44 is the customer, so "-44" is two columns in one text and
    // not a negative number.
    EXPECT_EQ(Nota1("NVL(REGRA_FINANCEIRA_DEVOLUCAO, '-') || CODIGO_CLIENTE", r.sequencialNota), "-44");

    // A card order's bulletin makes it a refund, where the rule is offered.
    std::string chave;
    DadosImportacao cartao = Dados(Proxima(12346, chave), chave);
    // Category 15 is the one with the return note, which changes the second half of the bulletin's
    // entry below from 1 to 0.
    cartao.categoria = 15;
    cartao.regraFinanceira = true;
    cartao.boletinsOcorrencia = {3};
    const ResultadoImportacao rc = GravaImportacao(cartao);
    EXPECT_TRUE(rc.reembolso);
    EXPECT_EQ(Nota1("REGRA_FINANCEIRA_DEVOLUCAO", rc.sequencialNota), "R");
    // That category prints its return note: the bulletin is not marked entered yet.
    EXPECT_EQ(Boletins(), "1:nota/1 2:-/0 3:nota/0 4:-/0 ");
    // Read again after the card order's save: the first return must not have received the second
    // one's rule.
    EXPECT_EQ(Nota1("NVL(REGRA_FINANCEIRA_DEVOLUCAO, '-')", r.sequencialNota), "-");

    // Without the rule offered nothing is set.
    Boletim(5, 802, "I");
    DadosImportacao sem = Dados(Proxima(12347, chave), chave);
    sem.categoria = 13;
    sem.boletinsOcorrencia = {5};
    const ResultadoImportacao rs = GravaImportacao(sem);
    EXPECT_FALSE(rs.reembolso);
    EXPECT_EQ(Nota1("NVL(REGRA_FINANCEIRA_DEVOLUCAO, '-')", rs.sequencialNota), "-");
}

TEST_F(VinculosImportacaoTest, AnEnergyBillCarriesTheCompanysConnectionAndVoltage) {
    // The branch's own codes are not the company's.
    t.Insert("KORVA_MAT.PARAMETRO_MATERIAIS",
             {{"CODIGO_EMPRESA", 0}, {"CODIGO_TIPO_LIGACAO", 8}, {"CODIGO_GRUPO_TENSAO", 9}});
    t.Insert("KORVA_MAT.PARAMETRO_MATERIAIS",
             {{"CODIGO_EMPRESA", 1}, {"CODIGO_TIPO_LIGACAO", 2}, {"CODIGO_GRUPO_TENSAO", 4}});
    t.Insert("KORVA_FIS.MODELO_DOCUMENTO_EFD", {{"ID_MODELO_DOCUMENTO_EFD", 6}, {"CODIGO", "06"}});
    t.Insert("KORVA_FIS.MODELO_DOCUMENTO_EFD", {{"ID_MODELO_DOCUMENTO_EFD", 55}, {"CODIGO", "55"}});
    // An NF-e of model 55 first, to show that the connection and voltage codes are written only
    // for the energy bill; NVL makes their absence a 0.
    const std::int64_t nfe = GravaImportacao(Nota(5)).sequencialNota;
    EXPECT_EQ(
        Nota1("ID_MODELO_DOCUMENTO_EFD || '/' || NVL(CODIGO_TIPO_LIGACAO, 0) || '/' || NVL(CODIGO_GRUPO_TENSAO, 0)",
              nfe),
        "55/0/0");
    std::string chave;
    // Only the model in the XML is changed to 06. The saved kind becomes NF in place of NFe, and
    // the codes 2 and 4 are those of company 1, not the 8 and 9 of row 0.
    DadosImportacao energia =
        Dados(core::StringReplace(Proxima(12346, chave), "<mod>55</mod>", "<mod>06</mod>", core::rfReplaceAll), chave);
    const std::int64_t conta = GravaImportacao(energia).sequencialNota;
    EXPECT_EQ(
        Nota1("ID_MODELO_DOCUMENTO_EFD || '/' || CODIGO_TIPO_LIGACAO || '/' || CODIGO_GRUPO_TENSAO || '/' || ESPECIE",
              conta),
        "6/2/4/NF");
}

TEST_F(VinculosImportacaoTest, TheOrdersDeliveredAreMarkedAndTheirReceivedQuantitiesCounted) {
    // The boxes of 1001 (50 CX of 12, 600 units) fill the order's first item of 400, the rest
    // goes to its second; the order of another material, and one not named, stay as they were.
    auto ordem = [this](int numero) {
        t.Insert("KORVA_MAT.ORDEM_COMPRA", {{"ANO_ORDEM_COMPRA", 2024},
                                            {"NUMERO_ORDEM_COMPRA", numero},
                                            {"CODIGO_EMPRESA", 1},
                                            {"CODIGO_FORNECEDOR", 10},
                                            {"APROVADO", "S"},
                                            {"ENVIADA", 1}});
    };
    auto item = [this](int numero, int seq, int material, double quantidade) {
        t.Insert("KORVA_MAT.ITEM_COMPRA", {{"ANO_ORDEM_COMPRA", 2024},
                                           {"NUMERO_ORDEM_COMPRA", numero},
                                           {"SEQUENCIAL_ITEM_COMPRA", seq},
                                           {"CODIGO_MATERIAL", material},
                                           {"QUANTIDADE", quantidade},
                                           {"QUANTIDADE_RECEBIDA", 0},
                                           {"APROVADO", 1}});
    };
    ordem(21);
    ordem(22);
    item(21, 1, 1001, 400);
    item(21, 2, 1001, 300);
    item(21, 3, 2001, 5);
    item(22, 1, 1001, 100);
    // One text for all the items of both orders, so a quantity counted on the wrong item shows up
    // as well as one not counted.
    auto recebido = [this]() {
        std::string s;
        for (const Linha& i : Linhas("SELECT NUMERO_ORDEM_COMPRA, SEQUENCIAL_ITEM_COMPRA, QUANTIDADE_RECEBIDA FROM"
                                     " KORVA_MAT.ITEM_COMPRA ORDER BY NUMERO_ORDEM_COMPRA, SEQUENCIAL_ITEM_COMPRA"))
            s += i.Text("NUMERO_ORDEM_COMPRA") + "." + i.Text("SEQUENCIAL_ITEM_COMPRA") + "=" +
                 std::to_string(i.Int("QUANTIDADE_RECEBIDA")) + " ";
        return s;
    };
    DadosImportacao d = Nota(5);
    // Named twice, with an order of no such number and one of no such year.
    d.ordensCompra = {"2024/21", " 2024 / 21 ", "2024/99", "2023/21", "texto"};
    const std::int64_t nota = GravaImportacao(d).sequencialNota;
    EXPECT_EQ(Valor("SELECT COUNT(*) || ':' || MAX(ANO_ORDEM_COMPRA) || '/' || MAX(NUMERO_ORDEM_COMPRA) FROM"
                    " KORVA_MAT.ORDEM_COMPRA_ENTREGUE WHERE SEQUENCIAL_NOTA_ENTRADA = " +
                    std::to_string(nota)),
              "1:2024/21");
    // The 600 units fill the first item's 400 and leave 200 for the second, which asked for 300.
    // Item 3 is of another material and order 22 was not named.
    EXPECT_EQ(recebido(), "21.1=400 21.2=200 21.3=0 22.1=0 ");
}

TEST_F(VinculosImportacaoTest, FromTheDayOrdersSettleAtTheClosingTheSaveOnlyMarksThemDelivered) {
    t.Insert("KORVA_MAT.ORDEM_COMPRA", {{"ANO_ORDEM_COMPRA", 2024},
                                        {"NUMERO_ORDEM_COMPRA", 31},
                                        {"CODIGO_EMPRESA", 1},
                                        {"CODIGO_FORNECEDOR", 10},
                                        {"APROVADO", "S"},
                                        {"ENVIADA", 1}});
    // The ordered 1000 are more than one invoice's 600, so a received quantity is never cut off at
    // the order's and shows how many invoices were counted.
    t.Insert("KORVA_MAT.ITEM_COMPRA", {{"ANO_ORDEM_COMPRA", 2024},
                                       {"NUMERO_ORDEM_COMPRA", 31},
                                       {"SEQUENCIAL_ITEM_COMPRA", 1},
                                       {"CODIGO_MATERIAL", 1001},
                                       {"QUANTIDADE", 1000},
                                       {"QUANTIDADE_RECEBIDA", 0},
                                       {"APROVADO", 1}});
    t.Insert("KORVA.CONFIG_KORVA", {{"INICIO_BAIXA_OC_FECHAMENTO", core::EncodeDate(2024, 3, 18)}});
    // Entered on the start day or after: marked delivered, nothing received yet; before it,
    // received at once.
    struct Caso {
        core::TDateTime entrada;
        std::int64_t recebido;
    };
    // The order of the cases matters, since the invoices add up in one register. The entry before
    // the start day comes last, and its 600 shows that the two earlier invoices are still not
    // counted; together the three would bring 1800, or fill the 1000.
    const Caso casos[] = {
        {core::EncodeDate(2024, 3, 18), 0}, {core::EncodeDate(2024, 3, 19), 0}, {core::EncodeDate(2024, 3, 17), 600}};
    std::int64_t numero = 12346;
    for (const Caso& c : casos) {
        std::string chave;
        // The number goes up with each case, because the invoices before it stay written and their
        // keys cannot be used again.
        DadosImportacao d = Dados(Proxima(numero++, chave), chave);
        d.dataEntrada = c.entrada;
        d.ordensCompra = {"2024/31"};
        const std::int64_t nota = GravaImportacao(d).sequencialNota;
        EXPECT_EQ(Conta("SELECT COUNT(*) FROM KORVA_MAT.ORDEM_COMPRA_ENTREGUE WHERE SEQUENCIAL_NOTA_ENTRADA = " +
                        std::to_string(nota)),
                  1);
        // Counted again from the invoices that settle it as they are written: the two entered
        // from the start day on are left to their closing.
        EXPECT_EQ(Conta("SELECT QUANTIDADE_RECEBIDA FROM KORVA_MAT.ITEM_COMPRA WHERE NUMERO_ORDEM_COMPRA = 31"),
                  c.recebido)
            << core::FormatDateTime("dd/mm/yyyy", c.entrada);
    }
}

TEST_F(VinculosImportacaoTest, TheConferringChecksTheSuppliersKeyWhereTheInstallationAsksIt) {
    // Switches on the check of the key's situation at the closing. It stays on for the first three
    // saves and is turned off for the last, so the same situation 3 can be seen both refused and
    // accepted.
    t.Insert("KORVA.CONFIG_KORVA", {{"VALIDA_SITUACAO_NE_FECHAMENTO", 1}});
    auto situacao = [this](std::int64_t nota) { return Nota1("SITUACAO", nota); };
    auto manifestos = [this]() { return Conta("SELECT COUNT(*) FROM KORVA_NFE.HISTORICO_MANIFESTO"); };
    // A key the tax authority cancelled: the invoice stays written and open, the user is told.
    t.Insert("KORVA_FIS.MDE_CONSULTARETORNO",
             {{"ID_MDE_CONSULTARETORNO", 1}, {"CODIGO_EMPRESA", 1}, {"CHAVE", kChave}, {"SITUACAO", "3"}});
    DadosImportacao d = Nota(5);
    // The real conferring takes the place of the simple closing from Dados, as it is the part that
    // looks at the key and sends the manifest.
    d.confere = ConfereNotaImportada;
    const ResultadoImportacao r = GravaImportacao(d);
    EXPECT_TRUE(r.inconsistente);
    EXPECT_EQ(r.mensagem, "Documento 12345 - Importado com inconsistências!");
    EXPECT_EQ(situacao(r.sequencialNota), "A");
    EXPECT_EQ(manifestos(), 0);
    // Unseen, the caller gets the refusal as its error.
    std::string chave;
    DadosImportacao silenciosa = Dados(Proxima(12346, chave), chave);
    silenciosa.confere = ConfereNotaImportada;
    silenciosa.silenciosa = true;
    // Needs the key that Proxima has just handed back, so it follows the load; it only has to be
    // there before the save, when the conferring looks it up. Situation 2 is refused like 3.
    t.Insert("KORVA_FIS.MDE_CONSULTARETORNO",
             {{"ID_MDE_CONSULTARETORNO", 2}, {"CODIGO_EMPRESA", 1}, {"CHAVE", chave}, {"SITUACAO", "2"}});
    EXPECT_EQ(Mensagem(silenciosa), "Erro ao importar nota 12346 - Multi CTe importado com inconsistências");
    // An authorised key gets the recipient's manifest and the invoice is closed.
    DadosImportacao autorizada = Dados(Proxima(12347, chave), chave);
    autorizada.confere = ConfereNotaImportada;
    const ResultadoImportacao ra = GravaImportacao(autorizada);
    EXPECT_FALSE(ra.inconsistente);
    EXPECT_EQ(situacao(ra.sequencialNota), "F");
    // The variable has been filled again for invoice 12347, so this compares with the key just
    // closed. The two refused invoices left no manifest of their own.
    EXPECT_EQ(Valor("SELECT CHAVE_ACESSO FROM KORVA_NFE.HISTORICO_MANIFESTO"), chave);
    // Without the installation's check a cancelled key closes as before.
    t.Exec("UPDATE KORVA.CONFIG_KORVA SET VALIDA_SITUACAO_NE_FECHAMENTO = 0");
    DadosImportacao sem = Dados(Proxima(12348, chave), chave);
    sem.confere = ConfereNotaImportada;
    t.Insert("KORVA_FIS.MDE_CONSULTARETORNO",
             {{"ID_MDE_CONSULTARETORNO", 3}, {"CODIGO_EMPRESA", 1}, {"CHAVE", chave}, {"SITUACAO", "3"}});
    EXPECT_EQ(situacao(GravaImportacao(sem).sequencialNota), "F");
    // Still the one from 12347: with the check off, the invoice closes without a manifest being
    // recorded.
    EXPECT_EQ(manifestos(), 1);
}

// The traceability export of a load list against the stand-in library: the documents of
// its orders (boxes, raw-material entries from here, from another unit through a configured
// link and through an intermediate cut), what they store, what the library gets, and the
// failure path (the load list pending, one notice per failure).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "integrations/safetrace/U_IntegracaoSafeTrace.h"
#include "platform/core/Utf8.h"
#include "testing/db/DatabaseFixture.h"

namespace {

namespace st = integrations::safetrace;

// Reads a column value as text whatever its type, so that the checks can compare plain strings.
// NULL and an empty text give the same result, a blob's bytes are taken as they are, and a float
// comes with six decimals (130.25 gives 130.250000). The last line relies on the types tested
// before it being ruled out.
std::string Texto(const db::Value& v) {
    if (v.IsNull()) return "";
    if (v.IsText()) return v.Text();
    if (v.IsInteger()) return std::to_string(v.Integer());
    if (v.IsBlob()) return std::string(v.Bytes().begin(), v.Bytes().end());
    return std::to_string(v.Float());
}

// Counts the places where the fragment starts, moving on by one character after each hit, so
// overlapping hits would count too. For a whole tag there is no overlap, and the closing bracket
// matters: a search for the pedido tag does not hit the pedidos element around it.
std::size_t Conta(const std::string& texto, const std::string& trecho) {
    std::size_t n = 0;
    for (auto i = texto.find(trecho); i != std::string::npos; i = texto.find(trecho, i + 1)) ++n;
    return n;
}

// The slaughter side of registration `id` in a database: batch, carcass, quality, the
// purchase with its farm, owner, town, producer invoice, GTA and species group.
void Abate(testing_db::TestDatabase& t, int id, int empresa, const char* sexo, const char* fazenda) {
    // The ids are offsets from the registration number, so several animals fit in one database
    // without clashing: purchase 100 + id, farm 200 + id, town 300 + id, farm entity 400 + id,
    // owner 500 + id. Registration 6 thus has farm 206, the codPropriedade expected for order 901.
    t.Insert("KORVA_PEC.QUALIDADE_CARCACA", {{"ID_QUALIDADE_CARCACA", id}, {"DESCRICAO", "MEDIANA"}});
    t.Insert("KORVA_VEN.ENTIDADE", {{"ID_ENTIDADE", 400 + id}, {"NOME", "JOSE PECUARISTA"}, {"CPF_CNPJ", "123.456.789-09"}});
    // The owner hangs on the purchase, the entity above on the farm, and their CPF numbers differ.
    // The checks use this to tell the two paths apart: a direct entry shows 12345678909, the entry
    // of an intermediate cut shows 98765432100.
    t.Insert("KORVA_VEN.ENTIDADE", {{"ID_ENTIDADE", 500 + id}, {"NOME", "MARIA PROPRIETARIA"}, {"CPF_CNPJ", "987.654.321-00"}});
    t.Insert("KORVA_FIN.CIDADE", {{"CODIGO_CIDADE", 300 + id}, {"NOME", "NOBRES"}, {"UF", "MT"}, {"LATITUDE", "-14.72"},
                                  {"LONGITUDE", "-56.32"}});
    // The postal code must equal the one written on the farm below, since it leads from the farm
    // to its town. The id is appended as one digit, so ids from 0 to 9 keep the usual length.
    t.Insert("KORVA_FIN.CEP", {{"CEP", "78460-00" + std::to_string(id)}, {"CODIGO_CIDADE", 300 + id}});
    t.Insert("KORVA_AGR.PROPRIEDADE_RURAL", {{"ID_PROPRIEDADE_RURAL", 200 + id}, {"NOME", fazenda},
                                             {"CEP", "78460-00" + std::to_string(id)}, {"ID_ENTIDADE", 400 + id},
                                             {"NIRF", "1234567-8"}, {"NUMERO_CAR", "MT-5106000-ABCD"}});
    t.Insert("KORVA_PEC.ORDEM_COMPRA_GADO", {{"ID_ORDEM_COMPRA_GADO", 100 + id}, {"ID_PROPRIEDADE_RURAL", 200 + id},
                                             {"ID_ENTIDADE_PROPRIETARIO", 500 + id}});
    // The purchase has two producer invoices, numbered id * 10 and id * 10 + 1 (50 and 51 for
    // registration 5). The documents are expected to carry 000124, the one with the higher id.
    t.Insert("KORVA_PEC.NOTA_FISCAL_PRODUTOR", {{"ID_NOTA_FISCAL_PRODUTOR", id * 10}, {"ID_ORDEM_COMPRA_GADO", 100 + id},
                                                {"NUMERO_NOTA_FISCAL_PRODUTOR", "000123"}});
    t.Insert("KORVA_PEC.NOTA_FISCAL_PRODUTOR", {{"ID_NOTA_FISCAL_PRODUTOR", id * 10 + 1},
                                                {"ID_ORDEM_COMPRA_GADO", 100 + id}, {"NUMERO_NOTA_FISCAL_PRODUTOR", "000124"}});
    t.Insert("KORVA_PEC.GTA", {{"ID_GTA", id}, {"NUMERO_GTA", "MT-778899"}});
    // The receipt joins the purchase to its GTA and, through its item, to the species group. The
    // carcass reaches both by way of its batch's purchase, so a wrong purchase would show up as a
    // wrong GTA or species.
    t.Insert("KORVA_PEC.RECEBIMENTO_GADO", {{"ID_RECEBIMENTO_GADO", id}, {"ID_ORDEM_COMPRA_GADO", 100 + id}, {"ID_GTA", id}});
    t.Insert("KORVA_PEC.GRUPO_ESPECIE", {{"ID_GRUPO_ESPECIE", id}, {"DESCRICAO", "BOVINO"}});
    t.Insert("KORVA_PEC.ESPECIE_GADO", {{"ID_ESPECIE_GADO", id}, {"ID_GRUPO_ESPECIE", id}});
    t.Insert("KORVA_PEC.ITEM_RECEBIMENTO_GADO", {{"ID_ITEM_RECEBIMENTO_GADO", id}, {"ID_RECEBIMENTO_GADO", id},
                                                 {"ID_ESPECIE_GADO", id}});
    t.Insert("KORVA_PEC.LOTE_ABATE", {{"ID_LOTE_ABATE", id}, {"DATA", "02/03/2026 06:15"}, {"SEQUENCIA", 17},
                                      {"ID_ORDEM_COMPRA_GADO", 100 + id}});
    t.Insert("KORVA_PEC.REGISTRO_ABATE", {{"ID_REGISTRO_ABATE", id}, {"CODIGO_EMPRESA", empresa}, {"ID_LOTE_ABATE", id},
                                          {"SEQUENCIA_ABATE", 42}, {"SEXO", sexo}, {"NUMERO_DENTES", 4},
                                          {"ID_QUALIDADE_CARCACA", id}});
    // The two weights differ so that the side picked can be seen: BANDA 1 is expected to give
    // 130.250 and BANDA 2 to give 128.500.
    t.Insert("KORVA_PEC.CARCACA_PESAGEM", {{"ID_CARCACA_PESAGEM", id}, {"ID_REGISTRO_ABATE", id}, {"PESO1", 130.25},
                                           {"PESO2", 128.5}});
}

// State and town are the same for all companies, so the checks tell them apart by name, CGC and
// SIF. The CGC is stored with its punctuation, and the document is expected to hold its digits as
// a number.
void Empresa(testing_db::TestDatabase& t, int empresa, const char* razao, const char* cgc, const char* sif) {
    t.Insert("KORVA_FIS.EMPRESA", {{"CODIGO_EMPRESA", empresa}, {"RAZAO_SOCIAL", razao}, {"CGC", cgc}, {"SIF", sif},
                                   {"UF", "MT"}, {"CIDADE", "CUIABA"}});
}

// Load list 812 of company 1. Order 901 (customer 7) ships two boxes of table 71, whose
// raw material another unit (company 3) slaughtered; order 902 (customer 8, not in the
// service, but its head office's customer 9 is) ships a box of table 70, slaughtered here,
// and one of table 72, an intermediate cut of table 73's quarters; order 903 (customer 9)
// ships nothing; order 904's customer is outside the service.
class SafeTrace : public ::testing::Test {
protected:
    // Both databases are kept in files, because the export works on a connection of its own and
    // reaches the unit's data through a line naming that database. Each test gets this whole data
    // set afresh and then changes what it needs.
    SafeTrace() : t(testing_db::Storage::File), unidade(testing_db::Storage::File) {
        unidade.Database().SetDatabaseName("SafeTraceUnidade3");
        // The process id keeps test processes that run side by side out of each other's files.
        // Tests of one process share the name, which is why the folder is removed after each of
        // them.
        pasta = std::filesystem::temp_directory_path() / ("safetrace-" + std::to_string(::getpid()));
        std::filesystem::create_directories(pasta);
        registro = (pasta / "registro").string();
        respostas = (pasta / "respostas").string();
        // A run that ended without its cleanup may have left these files under the same name. Old
        // calls would be counted by Chamadas and old answers would be given to the first order, so
        // both go before the library can see them.
        std::filesystem::remove(registro);
        std::filesystem::remove(respostas);
        ::setenv("KORVA_SAFETRACE_REGISTRO", registro.c_str(), 1);
        ::setenv("KORVA_SAFETRACE_RESPOSTAS", respostas.c_str(), 1);
        ::setenv("KORVA_SAFETRACE_USUARIO", "frigorifico", 1);
        ::setenv("KORVA_SAFETRACE_SENHA", "s3nh@-rastreio", 1);
        // The path is a macro that the build has to define. The user and password put into the
        // environment above must agree with the company's settings row below, for the library
        // refuses a call whose password differs.
        opcoes.biblioteca = KORVA_FAKE_SAFETRACE;
        // If the database tells no name, the link is mapped to an empty line. The first test
        // asserts that this did not happen, so the cause is seen at once and not as a failed
        // export.
        opcoes.unidades["LNK_UNIDADE3"] = unidade.Database().Params().Values("DATABASE NAME").empty()
                                              ? ""
                                              : "DATABASE NAME=" + unidade.Database().Params().Values("DATABASE NAME");
        // Replaces the default message box, which would wait for someone to close it. The function
        // keeps a pointer to the fixture, so the options and their copies must not outlive it.
        opcoes.avisar = [this](const std::string& s) { avisos.push_back(s); };

        // Process 7 is a distractor: automatic text 21 belongs to process 8, so a notice must
        // carry the sender of process 8.
        t.Insert("KORVA.PROCESSO_NOTIFICACAO", {{"ID_PROCESSO_NOTIFICACAO", 7}, {"REMETENTE_DEFAULT", "outro@frigo.com.br"}});
        t.Insert("KORVA.PROCESSO_NOTIFICACAO", {{"ID_PROCESSO_NOTIFICACAO", 8}, {"REMETENTE_DEFAULT", "sistema@frigo.com.br"}});
        t.Insert("KORVA.AUTO_TEXTO", {{"ID_AUTO_TEXTO", 21}, {"ID_PROCESSO_NOTIFICACAO", 8}, {"ASSUNTO", ""},
                                      {"MENSAGEM", "Romaneio <sequencial_romaneio> não chegou ao Safe Trace: "}});
        // The user name has blanks around it on purpose: the library must get it trimmed. The last
        // column leads to automatic text 21, from which the notice takes its message.
        t.Insert("KORVA_VEN.PARAMETROS", {{"CODIGO_EMPRESA", 1}, {"INTEGRA_SAFE_TRACE", 1},
                                          {"URL_SAFE_TRACE", "https://rastreio.exemplo.com.br/ws"},
                                          {"USUARIO_SAFE_TRACE", " frigorifico "}, {"SENHA_SAFE_TRACE", "s3nh@-rastreio"},
                                          {"DESTINATARIO_SAFE_TRACE", "qualidade@frigo.com.br"},
                                          {"ID_AUTO_TEXTO_SAFE_TRACE", 21}});
        // Company 1 exists here and company 3 in the unit's database alone, so company 3's name,
        // CGC and SIF in an entry prove that the link was followed.
        Empresa(t, 1, "FRIGORIFICO MODELO LTDA", "11.222.333/0001-81", "1234");
        Empresa(unidade, 3, "FRIGORIFICO NORTE LTDA", "45.997.418/0001-53", "4321");
        t.Insert("KORVA.UNIDADE", {{"ID_UNIDADE", 10}, {"CODIGO_EMPRESA", 3}, {"DESCRICAO", "NORTE"},
                                   {"DBLINK", "LNK_UNIDADE3"}});
        // Distractors: a unit of company 3 without link, another company's unit whose link
        // the installation does not map (a batch of the intermediate cut came from it).
        t.Insert("KORVA.UNIDADE", {{"ID_UNIDADE", 1}, {"CODIGO_EMPRESA", 3}, {"DESCRICAO", "NORTE ANTIGA"}});
        // Following this link would end in the failure for a link that is not configured. A stored
        // document for order 902, whose intermediate batch names company 4, shows that it was left
        // alone.
        t.Insert("KORVA.UNIDADE", {{"ID_UNIDADE", 5}, {"CODIGO_EMPRESA", 4}, {"DESCRICAO", "SUL"},
                                   {"DBLINK", "LNK_NAO_CONFIGURADO"}});
        // Another company that does not export, with its own order in the load list, and a
        // purchase, carcass and quality of another animal.
        Empresa(t, 2, "FRIGORIFICO OUTRO LTDA", "60.746.948/0001-12", "9999");
        t.Insert("KORVA_VEN.PARAMETROS", {{"CODIGO_EMPRESA", 2}, {"INTEGRA_SAFE_TRACE", 0}});
        // Purchase 190 and the rows that hang on it belong to no registration of the tests. Its
        // invoice 000999 is searched for later, to prove that a query did not run over into
        // another purchase.
        t.Insert("KORVA_PEC.ORDEM_COMPRA_GADO", {{"ID_ORDEM_COMPRA_GADO", 190}});
        t.Insert("KORVA_PEC.NOTA_FISCAL_PRODUTOR", {{"ID_NOTA_FISCAL_PRODUTOR", 990}, {"ID_ORDEM_COMPRA_GADO", 190},
                                                    {"NUMERO_NOTA_FISCAL_PRODUTOR", "000999"}});
        t.Insert("KORVA_PEC.GTA", {{"ID_GTA", 99}, {"NUMERO_GTA", "MT-999999"}});
        t.Insert("KORVA_PEC.RECEBIMENTO_GADO", {{"ID_RECEBIMENTO_GADO", 99}, {"ID_ORDEM_COMPRA_GADO", 190}, {"ID_GTA", 99}});
        t.Insert("KORVA_PEC.GRUPO_ESPECIE", {{"ID_GRUPO_ESPECIE", 99}, {"DESCRICAO", "SUINO"}});
        t.Insert("KORVA_PEC.ESPECIE_GADO", {{"ID_ESPECIE_GADO", 99}, {"ID_GRUPO_ESPECIE", 99}});
        t.Insert("KORVA_PEC.ITEM_RECEBIMENTO_GADO", {{"ID_ITEM_RECEBIMENTO_GADO", 99}, {"ID_RECEBIMENTO_GADO", 99},
                                                     {"ID_ESPECIE_GADO", 99}});
        t.Insert("KORVA_PEC.CARCACA_PESAGEM", {{"ID_CARCACA_PESAGEM", 99}, {"ID_REGISTRO_ABATE", 99}, {"PESO1", 200}});
        t.Insert("KORVA_PEC.QUALIDADE_CARCACA", {{"ID_QUALIDADE_CARCACA", 99}, {"DESCRICAO", "PESADA"}});
        t.Insert("KORVA_FIN.CIDADE", {{"CODIGO_CIDADE", 399}, {"NOME", "SAO PAULO"}, {"UF", "SP"}});
        t.Insert("KORVA_FIN.CEP", {{"CEP", "01000-000"}, {"CODIGO_CIDADE", 399}});
        // Registration 5 is a male here and a female at the unit, with another farm name, so sex
        // and farm tell which database an entry was read from.
        Abate(t, 5, 1, "M", "FAZENDA BOA VISTA");
        // The same registration number at the other unit is another animal: never read for
        // the local part.
        Abate(unidade, 5, 3, "F", "FAZENDA ERRADA");
        // Registration 6 exists at the unit alone. An entry for it cannot come from the local
        // database.
        Abate(unidade, 6, 3, "F", "FAZENDA SANTA RITA");

        // The values are customer, entity, own CGC, head office CGC and whether the group is in
        // the service. Customer 8 is not in it, but its head office CGC is that of customer 9,
        // which is: its order gets a document that is stored and not delivered.
        for (auto [cod, ent, cgc, matriz, ativo] :
             {std::tuple{7, 70, "04.252.011/0001-10", "", 1}, {8, 80, "04.252.011/0002-00", "33.000.167/0001-01", 0},
              {9, 90, "33.000.167/0001-01", "", 1}, {10, 100, "60.701.190/0001-04", "", 0}}) {
            testing_db::Row c{{"CODIGO_CLIENTE", cod}, {"ID_ENTIDADE", ent}, {"CGC", cgc}};
            // Without a head office the column is left out of the row, so it is not filled with an
            // empty text.
            if (*matriz) c.push_back({"CGC_MATRIZ", matriz});
            t.Insert("KORVA_VEN.CLIENTE", c);
            t.Insert("KORVA_FIN.CLIENTE", {{"ID_ENTIDADE", ent}, {"ATIVO_SAFE_TRACE", ativo}});
        }
        t.Insert("KORVA_VEN.ROMANEIO", {{"SEQUENCIAL_ROMANEIO", 812}, {"CODIGO_EMPRESA", 1}});
        // The name is longer than the document takes: 25 characters are expected, ending at "A V".
        // The accented letter takes two bytes in UTF-8, so a cut by bytes would lose the V, and
        // one wrong by a character would show at the next letter.
        t.Insert("KORVA_MAT.PRODUTO", {{"SEQUENCIAL_PRODUTO", 100}, {"DESCRICAO", "ACÉM BOVINO RESFRIADO A VÁCUO KG"},
                                       {"CODIGO_BARRA", "7891234567895"}});
        // Of the product's codes, the one to be used is this company's with pattern 13. The others
        // each differ in one respect: another company, pattern 14, another product, and the
        // barcode on the product itself.
        t.Insert("KORVA_VEN.PRODUTO_EAN", {{"ID_PRODUTO_EAN", 1}, {"SEQUENCIAL_PRODUTO", 100}, {"CODIGO_EMPRESA", 1},
                                           {"CODIGO_EAN", "7890000001236"}, {"PADRAO_CODIGO_BARRA", "13"}});
        t.Insert("KORVA_VEN.PRODUTO_EAN", {{"ID_PRODUTO_EAN", 2}, {"SEQUENCIAL_PRODUTO", 100}, {"CODIGO_EMPRESA", 2},
                                           {"CODIGO_EAN", "7899999999990"}, {"PADRAO_CODIGO_BARRA", "13"}});
        t.Insert("KORVA_VEN.PRODUTO_EAN", {{"ID_PRODUTO_EAN", 3}, {"SEQUENCIAL_PRODUTO", 100}, {"CODIGO_EMPRESA", 1},
                                           {"CODIGO_EAN", "78999999999924"}, {"PADRAO_CODIGO_BARRA", "14"}});
        t.Insert("KORVA_MAT.PRODUTO", {{"SEQUENCIAL_PRODUTO", 101}, {"DESCRICAO", "FRALDINHA"}});
        t.Insert("KORVA_VEN.PRODUTO_EAN", {{"ID_PRODUTO_EAN", 4}, {"SEQUENCIAL_PRODUTO", 101}, {"CODIGO_EMPRESA", 1},
                                           {"CODIGO_EAN", "7899999999991"}, {"PADRAO_CODIGO_BARRA", "13"}});
        int nota = 4500;
        for (auto [pedido, cliente, empresa] : {std::tuple{901, 7, 1}, {902, 8, 1}, {903, 9, 1}, {904, 10, 1}, {906, 7, 2}}) {
            t.Insert("KORVA_VEN.PEDIDO", {{"SEQUENCIAL_PEDIDO", pedido}, {"CODIGO_EMPRESA", empresa}, {"CODIGO_CLIENTE", cliente},
                                          {"SEQUENCIAL_ROMANEIO", 812}});
            // The invoice number is raised before use, so order 901 has 4501, 902 has 4502, and so
            // on to 906 with 4505.
            t.Insert("KORVA_MAT.NOTA_SAIDA", {{"SEQUENCIAL_NOTA_SAIDA", pedido}, {"NOTA_SAIDA", ++nota},
                                              {"SEQUENCIAL_PEDIDO", pedido}, {"SEQUENCIAL_ROMANEIO", 812},
                                              {"SITUACAO", "I"}, {"CODIGO_CLIENTE", cliente}});
        }
        // Production: table 70 (here), 71 (raw material received from company 3), 72 (an
        // intermediate cut of table 73's quarters).
        t.Insert("KORVA_PCP.FAMILIA", {{"ID_FAMILIA", 1}, {"DESCRICAO", "DIANTEIRO"}});
        // The tables below belong to family 1, so an entry naming this second family would come
        // from a wrong join.
        t.Insert("KORVA_PCP.FAMILIA", {{"ID_FAMILIA", 2}, {"DESCRICAO", "TRASEIRO"}});
        for (int tabela : {70, 71, 72, 73}) {
            t.Insert("KORVA_PCP.TABELA_PCP", {{"ID_TABELA_PCP", tabela}, {"ID_FAMILIA", 1}});
            // A production order's number is its table's times ten (table 70, order 700), and the
            // weighings below rely on it.
            t.Insert("KORVA_PCP.ORDEM_PRODUCAO", {{"ID_ORDEM_PRODUCAO", tabela * 10}, {"ID_TABELA_PCP", tabela}});
        }
        Lote(600, 76, "SIF-1234");  // weighed into table 70: two quarters of registration 5
        t.Insert("KORVA_PEC.PESAGEM_DESOSSA", {{"ID_PESAGEM_DESOSSA", 7000}, {"ID_ORDEM_PRODUCAO", 700},
                                               {"ID_LOTE_ENTRADA", 600}, {"ID_REGISTRO_ABATE", 5},
                                               {"DATA_MOVIMENTO", "03/03/2026 08:00"}});
        // Two quarters of the same animal and the same side give entries with equal fields. Order
        // 902 must list them once.
        t.Insert("KORVA_PCP.QUARTEIO", {{"ID_QUARTEIO", 1}, {"ID_LOTE_ENTRADA", 600}, {"ID_REGISTRO_ABATE", 5}, {"BANDA", 1}});
        t.Insert("KORVA_PCP.QUARTEIO", {{"ID_QUARTEIO", 2}, {"ID_LOTE_ENTRADA", 600}, {"ID_REGISTRO_ABATE", 5}, {"BANDA", 1}});
        Lote(610, 0, "SIF-4321");  // received from company 3, registration 6 there
        // This row says where batch 610 came from: company 3, whose unit 10 has the link to the
        // second database. That is the path by which registration 6 is found for order 901.
        t.Insert("KORVA_VEN.CONSISTENCIA_ITEM_RECEPCAO", {{"ID_CONSISTENCIA_ITEM_RECEPCAO", 1}, {"ID_LOTE_ENTRADA", 610},
                                                          {"CODIGO_EMPRESA_ORIGEM", 3}});
        t.Insert("KORVA_PEC.PESAGEM_DESOSSA", {{"ID_PESAGEM_DESOSSA", 7100}, {"ID_ORDEM_PRODUCAO", 710},
                                               {"ID_LOTE_ENTRADA", 610}, {"ID_REGISTRO_ABATE", 6},
                                               {"DATA_MOVIMENTO", "04/03/2026 09:30"}});
        t.Insert("KORVA_PCP.QUARTEIO", {{"ID_QUARTEIO", 3}, {"ID_LOTE_ENTRADA", 610}, {"ID_REGISTRO_ABATE", 6}, {"BANDA", 2}});
        Lote(620, 73, "");  // the intermediate cut, weighed into 72 without registration
        t.Insert("KORVA_PCP.QUARTEIO", {{"ID_QUARTEIO", 5}, {"ID_LOTE_ENTRADA", 620}, {"ID_REGISTRO_ABATE", 5}, {"BANDA", 1}});
        t.Insert("KORVA_VEN.CONSISTENCIA_ITEM_RECEPCAO", {{"ID_CONSISTENCIA_ITEM_RECEPCAO", 2}, {"ID_LOTE_ENTRADA", 620},
                                                          {"CODIGO_EMPRESA_ORIGEM", 4}});
        // The weighing has no registration, which makes the batch's table count: batch 620 was cut
        // under table 73, so the raw material is looked for in the weighings of order 730. The
        // entry is expected to carry table 73 and weighing 7300, not 72 and 7200.
        t.Insert("KORVA_PEC.PESAGEM_DESOSSA", {{"ID_PESAGEM_DESOSSA", 7200}, {"ID_ORDEM_PRODUCAO", 720},
                                               {"ID_LOTE_ENTRADA", 620}, {"DATA_MOVIMENTO", "05/03/2026 10:00"}});
        Lote(630, 0, "");
        t.Insert("KORVA_PEC.PESAGEM_DESOSSA", {{"ID_PESAGEM_DESOSSA", 7300}, {"ID_ORDEM_PRODUCAO", 730},
                                               {"ID_LOTE_ENTRADA", 630}, {"ID_REGISTRO_ABATE", 5},
                                               {"DATA_MOVIMENTO", "04/03/2026 14:00"}});
        t.Insert("KORVA_PCP.QUARTEIO", {{"ID_QUARTEIO", 4}, {"ID_LOTE_ENTRADA", 630}, {"ID_REGISTRO_ABATE", 5}, {"BANDA", 2}});
        // Batch 600 was itself cut under table 76 from raw material received from company
        // 3: table 70's weighing has its registration, so that path is no intermediate cut.
        t.Insert("KORVA_PCP.TABELA_PCP", {{"ID_TABELA_PCP", 76}, {"ID_FAMILIA", 1}});
        t.Insert("KORVA_PCP.ORDEM_PRODUCAO", {{"ID_ORDEM_PRODUCAO", 760}, {"ID_TABELA_PCP", 76}});
        Lote(660, 0, "");
        // Were this path followed, order 902 would get an entry of table 76 and also company 3's
        // link, under which registration 5 is the wrong farm. The checks for two entries and for
        // the farm's name guard against both.
        t.Insert("KORVA_PEC.PESAGEM_DESOSSA", {{"ID_PESAGEM_DESOSSA", 7600}, {"ID_ORDEM_PRODUCAO", 760},
                                               {"ID_LOTE_ENTRADA", 660}, {"ID_REGISTRO_ABATE", 5},
                                               {"DATA_MOVIMENTO", "02/03/2026 16:00"}});
        t.Insert("KORVA_PCP.QUARTEIO", {{"ID_QUARTEIO", 7}, {"ID_LOTE_ENTRADA", 660}, {"ID_REGISTRO_ABATE", 5}, {"BANDA", 2}});
        t.Insert("KORVA_VEN.CONSISTENCIA_ITEM_RECEPCAO", {{"ID_CONSISTENCIA_ITEM_RECEPCAO", 4}, {"ID_LOTE_ENTRADA", 660},
                                                          {"CODIGO_EMPRESA_ORIGEM", 3}});
        // A weighing of table 73 without registration: no quarter entry of its own.
        Lote(631, 0, "");
        t.Insert("KORVA_PEC.PESAGEM_DESOSSA", {{"ID_PESAGEM_DESOSSA", 7301}, {"ID_ORDEM_PRODUCAO", 730},
                                               {"ID_LOTE_ENTRADA", 631}, {"DATA_MOVIMENTO", "04/03/2026 15:00"}});
        // The quarter has a registration although its weighing has none. Taken from here, it would
        // be a third entry in order 902.
        t.Insert("KORVA_PCP.QUARTEIO", {{"ID_QUARTEIO", 6}, {"ID_LOTE_ENTRADA", 631}, {"ID_REGISTRO_ABATE", 5}, {"BANDA", 1}});
        // Order 905 (customer 7): a box of table 70 and one of table 74, an intermediate cut
        // (table 75's quarters) of raw material received from company 3: the order's link is
        // that unit's, and table 70's registration is read there too.
        for (int tabela : {74, 75}) {
            t.Insert("KORVA_PCP.TABELA_PCP", {{"ID_TABELA_PCP", tabela}, {"ID_FAMILIA", 1}});
            t.Insert("KORVA_PCP.ORDEM_PRODUCAO", {{"ID_ORDEM_PRODUCAO", tabela * 10}, {"ID_TABELA_PCP", tabela}});
        }
        Lote(640, 75, "");
        // From the box of table 74 this weighing leads to batch 640, cut under table 75, then to
        // weighing 7500 and batch 650, and from there to company 3. Batch 650 has no quarter rows,
        // so this path brings order 905 the link but no entry of its own.
        t.Insert("KORVA_PEC.PESAGEM_DESOSSA", {{"ID_PESAGEM_DESOSSA", 7400}, {"ID_ORDEM_PRODUCAO", 740},
                                               {"ID_LOTE_ENTRADA", 640}, {"DATA_MOVIMENTO", "06/03/2026 10:00"}});
        Lote(650, 0, "");
        t.Insert("KORVA_PEC.PESAGEM_DESOSSA", {{"ID_PESAGEM_DESOSSA", 7500}, {"ID_ORDEM_PRODUCAO", 750},
                                               {"ID_LOTE_ENTRADA", 650}, {"ID_REGISTRO_ABATE", 6},
                                               {"DATA_MOVIMENTO", "05/03/2026 11:00"}});
        t.Insert("KORVA_VEN.CONSISTENCIA_ITEM_RECEPCAO", {{"ID_CONSISTENCIA_ITEM_RECEPCAO", 3}, {"ID_LOTE_ENTRADA", 650},
                                                          {"CODIGO_EMPRESA_ORIGEM", 3}});
        t.Insert("KORVA_VEN.PEDIDO", {{"SEQUENCIAL_PEDIDO", 905}, {"CODIGO_EMPRESA", 1}, {"CODIGO_CLIENTE", 7},
                                      {"SEQUENCIAL_ROMANEIO", 812}});
        t.Insert("KORVA_MAT.NOTA_SAIDA", {{"SEQUENCIAL_NOTA_SAIDA", 905}, {"NOTA_SAIDA", 4510}, {"SEQUENCIAL_PEDIDO", 905},
                                          {"SEQUENCIAL_ROMANEIO", 812}, {"SITUACAO", "I"}, {"CODIGO_CLIENTE", 7}});
        // The boxes.
        Caixa(901, 1, 71, 1234.5, "CX0000000000001-A");
        Caixa(901, 2, 71, 0.5, "CX0000000000002");
        Caixa(902, 3, 70, 12.5, "CX0000000000003", "7777");
        Caixa(902, 4, 72, 20, "CX0000000000004");
        Caixa(904, 5, 70, 9, "CX0000000000005");
        Caixa(906, 6, 70, 9, "CX0000000000006");
        Caixa(905, 7, 70, 8, "CX0000000000007");
        Caixa(905, 8, 74, 7, "CX0000000000008");
    }
    // The environment variables stay set, and the next fixture's constructor writes them again.
    ~SafeTrace() override { std::filesystem::remove_all(pasta); }

    // Adds a raw-material batch. With table 0 the column stays NULL, as for a batch that was not
    // cut here before; another value names the table under which it was cut and makes it a
    // candidate for an intermediate cut.
    void Lote(int id, int tabela, const char* sif) {
        testing_db::Row r{{"ID_LOTE_ENTRADA", id}, {"CODIGO_SIF", sif}};
        if (tabela) r.push_back({"ID_TABELA_PCP", tabela});
        t.Insert("KORVA_PCP.LOTE_ENTRADA", r);
    }
    // Adds a box with its whole chain: order item, item batch and a batch row numbered 800 + n, so
    // boxes 1 and 2 are batches 801 and 802. The table links the box to its raw material, while
    // the production date, slaughter date, SIF and pallet go into the box's own elements.
    void Caixa(int pedido, int n, int tabela, double peso, const char* numero, const char* sif = "1234") {
        t.Insert("KORVA_VEN.ITEM_PEDIDO", {{"SEQUENCIAL_ITEM_PEDIDO", n}, {"SEQUENCIAL_PEDIDO", pedido},
                                           {"SEQUENCIAL_PRODUTO", 100}});
        t.Insert("KORVA_VEN.ITEM_PEDIDO_LOTE", {{"ID_ITEM_PEDIDO_LOTE", n}, {"SEQUENCIAL_ITEM_PEDIDO", n}, {"PESO", peso}});
        t.Insert("KORVA_PCP.LOTE_ENTRADA", {{"ID_LOTE_ENTRADA", 800 + n}, {"ID_ITEM_PEDIDO_LOTE", n},
                                            {"NUMERO_CAIXA", numero}, {"ID_TABELA_PCP", tabela},
                                            {"DATA_PRODUCAO", "05/03/2026 13:45:10"}, {"DATA_ABATE", "02/03/2026"},
                                            {"CODIGO_SIF", sif}, {"ID_PALLET_EXPEDICAO", 77}});
    }
    // The calls the library got: four texts each.
    std::vector<std::vector<std::string>> Chamadas() const {
        // Each text is stored as its length, one separator, that many raw bytes and one more
        // separator. Reading by length lets a text hold line breaks, as the documents do, and
        // binary mode keeps their CR LF as it is. If no call was made the file is not there and
        // the result is empty.
        std::ifstream f(registro, std::ios::binary);
        std::vector<std::string> textos;
        for (std::size_t n = 0; f >> n;) {
            // The separator after the length must be taken off here, or it would be read as the
            // first byte of the text and shift all that follows.
            f.get();
            std::string s(n, '\0');
            f.read(s.data(), std::streamsize(n));
            f.get();
            textos.push_back(s);
        }
        std::vector<std::vector<std::string>> r;
        // Four texts make one call: address, document, user and password. An incomplete group at
        // the end is dropped: eight texts give two calls, and six give one.
        for (std::size_t i = 0; i + 3 < textos.size(); i += 4)
            r.push_back({textos[i], textos[i + 1], textos[i + 2], textos[i + 3]});
        return r;
    }
    // Replaces the earlier answers. The stream is a temporary that closes at the end of the
    // statement, so the text is on disk before the next export starts.
    void Responde(const std::string& linhas) { std::ofstream(respostas) << linhas; }
    std::string Valor(const std::string& sql) { return Texto(t.Scalar(sql)); }

    testing_db::TestDatabase t;
    testing_db::TestDatabase unidade;
    std::filesystem::path pasta;
    std::string registro, respostas;
    st::TOpcoesSafeTrace opcoes;
    std::vector<std::string> avisos;
};

// Covers a full export with recording on: what the library gets, what is stored, and that a repeat
// changes no counts. The calls come in the sequence of the orders, so index 0 is order 901, 1 is
// 903 and 2 is 905.
TEST_F(SafeTrace, EachOrderOfTheServiceGoesWithItsBoxesAndRawMaterial) {
    ASSERT_FALSE(opcoes.unidades["LNK_UNIDADE3"].empty());
    st::ExportarSafeTrace(true, 812, 1, opcoes);
    const auto chamadas = Chamadas();
    // 901, 903 and 905 (their customers are in the service); 902 is built and stored (its
    // group is) but its own customer is not, so nothing of it is delivered; 904 and 906
    // (another company's) not at all.
    ASSERT_EQ(chamadas.size(), 3u);
    EXPECT_EQ(chamadas[0][0], "https://rastreio.exemplo.com.br/ws");
    EXPECT_EQ(chamadas[0][2], "frigorifico");  // trimmed
    EXPECT_EQ(chamadas[0][3], "s3nh@-rastreio");
    const std::string& x901 = chamadas[0][1];
    // Latin-1, lines joined with CR LF and a final one.
    EXPECT_EQ(x901.rfind("<?xml version=\"1.0\"?>\r\n<pedido><tipoProteina>BOVINO</tipoProteina><numeroPedido>901"
                         "</numeroPedido><emailRetorno>qualidade@frigo.com.br</emailRetorno><sifFrigorifico>1234"
                         "</sifFrigorifico><siglaWebService>SAFETRACE</siglaWebService>",
                         0),
              0u)
        << core::Latin1ToUtf8(x901);
    // The XML writer ends with the closing tag, so the last line end is added on the way to the
    // library.
    EXPECT_EQ(x901.substr(x901.size() - 2), "\r\n");
    // The accented letter must be the single byte of Latin-1. The hex escape stops before the M,
    // which is not a hex digit.
    EXPECT_NE(x901.find("<nomeProduto>AC\xC9M BOVINO RESFRIADO A V</nomeProduto>"), std::string::npos) << core::Latin1ToUtf8(x901);
    // The first box, field by field: its EAN of this company, weight 1234.5, the box number cut to 15.
    EXPECT_NE(x901.find("<caixa><codigoArquivo>2</codigoArquivo><numeroPedido>901</numeroPedido>"
                        "<codigoProduto>7890000001236</codigoProduto>"),
              std::string::npos);
    // Shows the conversions of one box: grouped weight, shortened box number, dates marked UTC.
    // The customer's CGC begins with a zero, which is gone because the field is a number:
    // 04.252.011/0001-10 becomes 4252011000110.
    EXPECT_NE(x901.find("<pesoLiquidoProduto>1,234.500</pesoLiquidoProduto><idCaixa>CX0000000000001</idCaixa>"
                        "<dataDesossa>2026-03-05 13:45:10 UTC</dataDesossa><loteDesossa><inter>2026-03-02 UTC</inter>"
                        "</loteDesossa><sifFrigorifico>1234</sifFrigorifico><numeroNota>4501</numeroNota>"
                        "<palete>77</palete><cnpjDestino>4252011000110</cnpjDestino></caixa>"),
              std::string::npos)
        << core::Latin1ToUtf8(x901);
    EXPECT_NE(x901.find("<pesoLiquidoProduto>0.500</pesoLiquidoProduto>"), std::string::npos);
    EXPECT_EQ(Conta(x901, "<caixa>"), 2u);
    // 901's raw material came from the other unit: registration 6 read there.
    EXPECT_EQ(Conta(x901, "<entrada>"), 1u);
    // In an entry, numeroPedido holds the production table (71) and loteDesossa the weighing
    // (7100), not the order and the batch. Side 2 gives the second weight, 128.500, and the
    // producer invoice is the later of the two.
    EXPECT_NE(x901.find("<entrada><codigoArquivo>1</codigoArquivo><numeroPedido>71</numeroPedido>"
                        "<dataAbate>2026-03-02 06:15:00 UTC</dataAbate><loteAbate>17</loteAbate>"
                        "<sequencialAbateLote>42</sequencialAbateLote><sexo>F</sexo><idBanda>2</idBanda>"
                        "<qtdeDentes>4</qtdeDentes><acabamento>MEDIANA</acabamento>"
                        "<pesoCarcacaQuente>128.500</pesoCarcacaQuente><dataDesossa>2026-03-04 09:30:00 UTC</dataDesossa>"
                        "<loteDesossa>7100</loteDesossa><nomeQuarto>DIANTEIRO</nomeQuarto><sifFrigorifico>4321"
                        "</sifFrigorifico><razaosocialFrigorifico>FRIGORIFICO NORTE LTDA</razaosocialFrigorifico>"
                        "<cnpjFrigorifico>45997418000153</cnpjFrigorifico><ufFrigorifico>MT</ufFrigorifico>"
                        "<municipioFrigorifico>CUIABA</municipioFrigorifico><nomePropriedade>FAZENDA SANTA RITA"
                        "</nomePropriedade><razaoSocialPropriedade>JOSE PECUARISTA</razaoSocialPropriedade>"
                        "<cnpjPropriedade>12345678909</cnpjPropriedade><ufPropriedade>MT</ufPropriedade>"
                        "<nirfPropriedade>1234567-8</nirfPropriedade><municipioPropriedade>NOBRES"
                        "</municipioPropriedade><latitudePropriedade>-14.72</latitudePropriedade>"
                        "<longitudePropriedade>-56.32</longitudePropriedade><CAR>MT-5106000-ABCD</CAR>"
                        "<codPropriedade>206</codPropriedade><nfPropriedade>000124</nfPropriedade>"
                        "<GTA>MT-778899</GTA><sifDesossa>SIF-4321</sifDesossa></entrada>"),
              std::string::npos)
        << core::Latin1ToUtf8(x901);
    // 905: table 70's registration here and, the order's link found through table 74's
    // intermediate cut, at the other unit too.
    const std::string& x905 = chamadas[2][1];
    // Both entries are registration 5, once from each database; the two farm names below tell them
    // apart.
    EXPECT_EQ(Conta(x905, "<entrada>"), 2u) << core::Latin1ToUtf8(x905);
    EXPECT_NE(x905.find("FAZENDA BOA VISTA"), std::string::npos);
    EXPECT_NE(x905.find("FAZENDA ERRADA"), std::string::npos);
    // An order without boxes.
    EXPECT_EQ(chamadas[1][1],
              "<?xml version=\"1.0\"?>\r\n<pedido><tipoProteina/><numeroPedido>903</numeroPedido><emailRetorno>"
              "qualidade@frigo.com.br</emailRetorno><sifFrigorifico>1234</sifFrigorifico><siglaWebService>SAFETRACE"
              "</siglaWebService><entradas/><caixas/></pedido>\r\n");

    // 902, stored: the local part here (registration 5 is "M" here, "F" at the other unit),
    // its two quarters of one side listed once, and the intermediate cut under table 73
    // with the purchase's owner.
    const std::string x902 = Valor("SELECT XML_REMESSA FROM KORVA_VEN.SAFETRACE_PEDIDO WHERE SEQUENCIAL_PEDIDO = 902");
    EXPECT_EQ(Conta(x902, "<entrada>"), 2u) << x902;
    EXPECT_EQ(Conta(x902, "<caixa>"), 2u);
    EXPECT_EQ(Conta(x902, "<nomeQuarto>DIANTEIRO</nomeQuarto>"), 2u);
    // The entry of the intermediate cut names the weighing of table 73, the one with the
    // registration.
    EXPECT_NE(x902.find("<loteDesossa>7300</loteDesossa><nomeQuarto>DIANTEIRO</nomeQuarto>"), std::string::npos);
    // Batch 600 carries "SIF-1234", so the bare 1234 cannot be that of the direct entry: it
    // belongs to the intermediate cut.
    EXPECT_NE(x902.find("<GTA>MT-778899</GTA><sifDesossa>1234</sifDesossa></entrada>"), std::string::npos) << x902;
    EXPECT_EQ(Conta(x902, "<tipoProteina>BOVINO</tipoProteina>"), 1u);
    EXPECT_EQ(Conta(x902, "<acabamento>MEDIANA</acabamento><pesoCarcacaQuente>"), 2u);
    // The invoice of purchase 190, which has nothing to do with this animal.
    EXPECT_EQ(x902.find("000999"), std::string::npos);
    EXPECT_EQ(Conta(x902, "<sexo>M</sexo>"), 2u);
    EXPECT_EQ(x902.find("FAZENDA ERRADA"), std::string::npos);
    EXPECT_NE(x902.find("<numeroPedido>70</numeroPedido><dataAbate>2026-03-02 06:15:00 UTC</dataAbate>"),
              std::string::npos);
    // The direct entry: side 1 of registration 5 with the first weight, dated and numbered by
    // weighing 7000.
    EXPECT_NE(x902.find("<pesoCarcacaQuente>130.250</pesoCarcacaQuente><dataDesossa>2026-03-03 08:00:00 UTC"
                        "</dataDesossa><loteDesossa>7000</loteDesossa>"),
              std::string::npos);
    EXPECT_NE(x902.find("<numeroPedido>73</numeroPedido>"), std::string::npos);
    EXPECT_NE(x902.find("<loteDesossa>7300</loteDesossa>"), std::string::npos);
    // Only the owner of the purchase has this CPF, so the intermediate cut was read by its own
    // path.
    EXPECT_NE(x902.find("<cnpjPropriedade>98765432100</cnpjPropriedade>"), std::string::npos);
    // Order 904's customer is outside the service and order 906 is of company 2: neither may leave
    // a row, although both stand in the load list.
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM KORVA_VEN.SAFETRACE_PEDIDO WHERE SEQUENCIAL_PEDIDO IN (904, 906)"), "0");

    // The load list's document holds the three orders; the situation is sent.
    const std::string tudo = Valor("SELECT XML_REMESSA FROM KORVA_VEN.SAFETRACE WHERE SEQUENCIAL_ROMANEIO = 812");
    EXPECT_EQ(tudo.rfind("<?xml version=\"1.0\"?>\r\n<pedidos><pedido>", 0), 0u);
    EXPECT_EQ(Conta(tudo, "<pedido>"), 1u);  // stored per order, the last order's
    // Two columns in one text: the situation "E" of a delivered load list and 0 for the manual
    // flag.
    EXPECT_EQ(Valor("SELECT SITUACAO || ENVIADO_MANUAL FROM KORVA_VEN.SAFETRACE"), "E0");
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM KORVA_VEN.SAFETRACE"), "1");
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM KORVA.NOTIFICACAO"), "0");

    // Again: the same rows rewritten, none added.
    st::ExportarSafeTrace(true, 812, 1, opcoes);
    // One row for the load list and four for the orders 901, 902, 903 and 905. Order 902 counts
    // because it is stored even though it is not delivered.
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM KORVA_VEN.SAFETRACE") + "/" +
                  Valor("SELECT COUNT(*) FROM KORVA_VEN.SAFETRACE_PEDIDO"),
              "1/4");
}

// "falha" anywhere in the answer: the load list pending and one notice, the orders after it
// not sent; a second failure writes a second notice.
TEST_F(SafeTrace, AFailureLeavesItPendingWithOneNoticeEachTime) {
    // The first line answers order 901. The second would answer the next order, which must not be
    // reached.
    Responde("Falha ao registrar o pedido\nOK\n");
    try {
        st::ExportarSafeTrace(true, 812, 1, opcoes);
        // The macro records the failure and returns from the test, so the handler below sees the
        // export's exception and nothing else.
        FAIL() << "exportou";
    } catch (const std::exception& e) {
        // The exception names the order after the library's answer. The notice checked below holds
        // the answer without it.
        EXPECT_EQ(std::string(e.what()), "Falha no envio do XML. Erro: Falha ao registrar o pedido Pedido: 901");
    }
    EXPECT_EQ(Chamadas().size(), 1u);
    EXPECT_EQ(Valor("SELECT SITUACAO FROM KORVA_VEN.SAFETRACE"), "P");
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM KORVA.NOTIFICACAO"), "1");
    // All columns are compared in one text. The sender is that of process 8, the recipient comes
    // from the company's settings, and the key is 1, so it is not the load list's number 812.
    EXPECT_EQ(Valor("SELECT ID_PROCESSO_NOTIFICACAO || '|' || TIPO || '|' || REMETENTE || '|' || DESTINATARIO || '|' || "
                    "ASSUNTO || '|' || ENVIADO || '|' || TABELA || '|' || CHAVE || '|' || CODIGO_EMPRESA FROM "
                    "KORVA.NOTIFICACAO"),
              "8|E|sistema@frigo.com.br|qualidade@frigo.com.br|Falha envio/estrutura Integração Safe Trace|0|"
              "KORVA_VEN.SAFETRACE|1|1");
    // The placeholder in the automatic text is replaced by the load list's number, and the
    // library's answer follows the text.
    EXPECT_EQ(Valor("SELECT MENSAGEM FROM KORVA.NOTIFICACAO"),
              "Romaneio 812 não chegou ao Safe Trace: Falha ao registrar o pedido");

    // The word is in capitals and not at the start, so the search must ignore case and look
    // through the whole answer.
    Responde("erro: FALHA na autenticação\n");
    EXPECT_THROW(st::ExportarSafeTrace(true, 812, 1, opcoes), std::exception);
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM KORVA.NOTIFICACAO"), "2");

    // A link the installation does not map: that load list's failure, before any delivery.
    opcoes.unidades.clear();
    // The record already holds the calls of the two exports above, so the check compares counts
    // before and after instead of expecting zero.
    const auto antes = Chamadas().size();
    try {
        st::ExportarSafeTrace(true, 812, 1, opcoes);
        FAIL() << "exportou";
    } catch (const std::exception& e) {
        // A part of the message is searched for: it must name the step that failed and the link
        // the installation lacks.
        EXPECT_NE(std::string(e.what()).find("Erro na geração dos dados de Integração Safe Trace: O vínculo de banco de "
                                             "dados \"LNK_UNIDADE3\" da unidade não está configurado"),
                  std::string::npos)
            << e.what();
    }
    EXPECT_EQ(Chamadas().size(), antes);
    // A failure while the data is built is handled like a failed delivery: one more notice, and
    // the load list stays pending.
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM KORVA.NOTIFICACAO"), "3");
    EXPECT_EQ(Valor("SELECT SITUACAO FROM KORVA_VEN.SAFETRACE"), "P");
}

// The library's own refusals and a library that is not there, or that others may change.
TEST_F(SafeTrace, TheLibraryAndTheSettings) {
    // The library still expects the password from the environment, so it refuses the call, and
    // this refusal must take the same failure path with a notice.
    t.Exec("UPDATE KORVA_VEN.PARAMETROS SET SENHA_SAFE_TRACE = 'outra'");
    EXPECT_THROW(st::ExportarSafeTrace(true, 812, 1, opcoes), std::exception);
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM KORVA.NOTIFICACAO"), "1");

    // A copy is changed, so the fixture's options keep the valid library for the cases further
    // down.
    st::TOpcoesSafeTrace sem = opcoes;
    sem.biblioteca = (pasta / "nao-existe.so").string();
    try {
        st::ExportarSafeTrace(true, 812, 1, sem);
        FAIL();
    } catch (const std::exception& e) {
        EXPECT_NE(std::string(e.what()).find("DLLSafeTrace não localizada"), std::string::npos) << e.what();
    }
    sem.biblioteca = "fake_safetrace.so";  // relative: refused
    EXPECT_THROW(st::ExportarSafeTrace(true, 812, 1, sem), std::exception);

    // Settings, in order, before anything is stored or noticed; the company off: nothing.
    const struct {
        // The part after SET in an UPDATE that spoils one setting.
        const char* preparo;
        // The exact text expected, with no prefix: these errors are raised before the step that
        // adds "Falha no envio do XML".
        const char* mensagem;
    } casos[] = {
        {"URL_SAFE_TRACE = NULL", "URL do webservice não está parametrizado!"},
        {"USUARIO_SAFE_TRACE = '  '", "O Usuário do webservice não está parametrizado!"},
        {"SENHA_SAFE_TRACE = NULL", "A Senha do webservice não está parametrizado!"},
        {"DESTINATARIO_SAFE_TRACE = NULL",
         "O email do destinatário de Notificação em caso de falha de envio/estrutura não está parametrizado!"},
    };
    // The failures above left notices and a load list row. They are cleared so that the counts at
    // the end show whether the settings cases wrote anything.
    t.Exec("DELETE FROM KORVA.NOTIFICACAO");
    t.Exec("DELETE FROM KORVA_VEN.SAFETRACE");
    for (const auto& c : casos) {
        // All four settings are made valid again before one is spoiled, so each case fails for its
        // own reason and not for what the case before it left behind.
        t.Exec("UPDATE KORVA_VEN.PARAMETROS SET URL_SAFE_TRACE = 'https://x', USUARIO_SAFE_TRACE = 'u', "
               "SENHA_SAFE_TRACE = 's', DESTINATARIO_SAFE_TRACE = 'd@x'");
        t.Exec(std::string("UPDATE KORVA_VEN.PARAMETROS SET ") + c.preparo);
        try {
            st::ExportarSafeTrace(true, 812, 1, opcoes);
            // Records the failure and goes on, so one case that does not raise does not hide the
            // others.
            ADD_FAILURE() << c.preparo;
        } catch (const std::exception& e) {
            EXPECT_EQ(std::string(e.what()), c.mensagem);
        }
    }
    t.Exec("UPDATE KORVA_VEN.PARAMETROS SET INTEGRA_SAFE_TRACE = 0");
    EXPECT_NO_THROW(st::ExportarSafeTrace(true, 812, 1, opcoes));
    // Two counts side by side, each 0: neither the four settings errors nor the company that is
    // switched off stored a load list or a notice.
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM KORVA_VEN.SAFETRACE") + Valor("SELECT COUNT(*) FROM KORVA.NOTIFICACAO"), "00");
}

// A plant that slaughters nothing itself: a box's slaughter date and plant come from its
// raw material's origin, the production order of its table or, for a received batch, the
// reception item; the batch's own date when it has one.
TEST_F(SafeTrace, WithoutOwnSlaughterTheOriginSays) {
    // Only this database loses its registrations. The unit keeps its own, which is why the entry
    // checked at the end can still be read there.
    t.Exec("DELETE FROM KORVA_PEC.REGISTRO_ABATE");
    // Order 710 is that of table 71, the table of both boxes of order 901. Order 700 below belongs
    // to table 70 and must not be used.
    t.Exec("UPDATE KORVA_PCP.ORDEM_PRODUCAO SET DATA_ABATE = TO_DATE('01/03/2026', 'DD/MM/YYYY'), SIF = '5555' "
           "WHERE ID_ORDEM_PRODUCAO = 710");
    t.Exec("UPDATE KORVA_PCP.ORDEM_PRODUCAO SET DATA_ABATE = TO_DATE('05/03/2026', 'DD/MM/YYYY'), SIF = '9999' "
           "WHERE ID_ORDEM_PRODUCAO = 700");
    // Item 9 is the one that batch 802 will point to. Item 8 of the same reception is a distractor
    // with another date and SIF.
    t.Insert("KORVA_VEN.ITEM_RECEPCAO_PRODUTO", {{"ID_ITEM_RECEPCAO_PRODUTO", 9}, {"ID_RECEPCAO_PRODUTO", 1},
                                                 {"DATA_ABATE", "28/02/2026"}, {"SIF", "6666"}});
    t.Insert("KORVA_VEN.ITEM_RECEPCAO_PRODUTO", {{"ID_ITEM_RECEPCAO_PRODUTO", 8}, {"ID_RECEPCAO_PRODUTO", 1},
                                                 {"DATA_ABATE", "20/02/2026"}, {"SIF", "8888"}});
    // Box 1 loses its own date and has no reception item, so both date and SIF must come from
    // production order 710.
    t.Exec("UPDATE KORVA_PCP.LOTE_ENTRADA SET DATA_ABATE = NULL WHERE ID_LOTE_ENTRADA = 801");
    // Box 2 keeps its own date and gets a reception item, so the SIF must come from the item while
    // the item's date is passed over.
    t.Exec("UPDATE KORVA_PCP.LOTE_ENTRADA SET ID_ITEM_RECEPCAO_PRODUTO = 9 WHERE ID_LOTE_ENTRADA = 802");
    // The records are built directly on the fixture's connection, for order 901 alone, so the
    // fields can be checked without the library or the XML text.
    const st::romaneio r = st::GerarDadosSafeTrace(t.Database(), 812, 901, opcoes);
    ASSERT_EQ(r.pedidos.size(), 1u);
    ASSERT_EQ(r.pedidos[0].caixas.size(), 2u);
    // Box 1 shows the date and the SIF 5555 of the production order.
    EXPECT_EQ(r.pedidos[0].caixas[0].loteDesossa.inter + " " + r.pedidos[0].caixas[0].sifFrigorifico, "2026-03-01 UTC 5555");
    // Box 2 shows its batch's own date next to the item's SIF 6666: the two values are chosen
    // separately.
    EXPECT_EQ(r.pedidos[0].caixas[1].loteDesossa.inter + " " + r.pedidos[0].caixas[1].sifFrigorifico, "2026-03-02 UTC 6666");
    // The raw material is still the other unit's, read there.
    ASSERT_EQ(r.pedidos[0].entradas.size(), 1u);
    EXPECT_EQ(r.pedidos[0].entradas[0].nomePropriedade, "FAZENDA SANTA RITA");
}

// Recording off: each order is given what an earlier export stored; an order without a
// stored document sends nothing and counts as delivered.
TEST_F(SafeTrace, RecordingOffSendsWhatWasStored) {
    // The state an earlier, failed export leaves: the load list pending, order 901 with a row but
    // no document, order 903 with one. Orders 902 and 905 have no row at all.
    t.Insert("KORVA_VEN.SAFETRACE", {{"ID_SAFETRACE", 1}, {"SEQUENCIAL_ROMANEIO", 812}, {"SITUACAO", "P"}});
    t.Insert("KORVA_VEN.SAFETRACE_PEDIDO", {{"ID_SAFETRACE_PEDIDO", 1}, {"SEQUENCIAL_PEDIDO", 901}});
    t.Insert("KORVA_VEN.SAFETRACE_PEDIDO", {{"ID_SAFETRACE_PEDIDO", 2}, {"SEQUENCIAL_PEDIDO", 903},
                                            {"XML_REMESSA", "<?xml version=\"1.0\"?>\n<pedido><numeroPedido>903</numeroPedido></pedido>"}});
    st::ExportarSafeTrace(false, 812, 1, opcoes);
    const auto chamadas = Chamadas();
    // One call, for order 903. The orders without a document are passed over and raise nothing.
    ASSERT_EQ(chamadas.size(), 1u);
    // The stored text has a bare LF and no final line end. It is delivered with CR LF and a final
    // one, so line ends are settled at delivery and not when storing.
    EXPECT_EQ(chamadas[0][1], "<?xml version=\"1.0\"?>\r\n<pedido><numeroPedido>903</numeroPedido></pedido>\r\n");
    // The load list becomes "E" although some of its orders had nothing to send.
    EXPECT_EQ(Valor("SELECT SITUACAO FROM KORVA_VEN.SAFETRACE"), "E");
    // Still the one document put in above: with recording off, none is built and stored for the
    // other orders.
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM KORVA_VEN.SAFETRACE_PEDIDO WHERE XML_REMESSA IS NOT NULL"), "1");
}

TEST(PesoSafeTrace, TheServicesMask) {
    // 1234567.0625 lies exactly halfway and must go up to .063, where rounding to even would give
    // .062. 999.9995 carries into a fourth digit and so needs a comma. -3.25 checks that the sign
    // stays outside the grouping.
    for (auto [peso, texto] : {std::pair{1234.5, "1,234.500"}, {0.5, "0.500"}, {12.5, "12.500"}, {0.0, "0.000"},
                               {1234567.0625, "1,234,567.063"}, {-3.25, "-3.250"}, {999.9995, "1,000.000"}})
        EXPECT_EQ(st::PesoSafeTrace(peso), texto) << peso;
}

}  // namespace

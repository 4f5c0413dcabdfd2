// A receivable title's checks before saving, each with its message and nothing written,
// and the save: the columns written, the note link, the due date moved off a weekend, the
// new title's key and flags, and the caller's transaction.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/DateTime.h"
#include "platform/core/Format.h"
#include "platform/db/Transaction.h"
#include "receivables/titles/TituloReceber.h"
#include "testing/db/DatabaseFixture.h"

namespace {

using titulos::RecusaTitulo;
using titulos::TituloReceber;

// Company 1; accounts 10 (revenue group), 11 (expense group) and 12 (no group); customers
// 5 (active entity), 6 (inactive entity) and 7 (inactive, no name); agent 3 (inactive).
// Title 100 of customer 5: 1000.00 due Friday 15/03/2024, from invoicing. Today is
// Wednesday 13/03/2024.
class TituloReceberTest : public ::testing::Test {
protected:
    // Google Test builds a new fixture object for each TEST_F, so the struct helpers and the
    // seeded rows start again with each test. Within one test the database is shared, and that is
    // why the table-driven tests below reset rows between their cases.
    testing_db::TestDatabase t;
    // The 10:00 matters. Five days back from this value is 08/03 at 10:00, yet a title issued on
    // 08/03 at midnight has to pass, so the window must be counted in whole days and not by
    // subtracting from the raw time.
    const core::TDateTime hoje = core::EncodeDate(2024, 3, 13) + core::EncodeTime(10, 0, 0);
    // The lambda reads hoje through this, so the clock must stay declared after hoje: members are
    // initialised in declaration order and destroyed in reverse. RecusaGravacao gets the date as
    // an argument, while GravaTitulo takes none.
    core::ScopedClock relogio{[this] { return hoje; }};

    void SetUp() override {
        t.Insert("KORVA_FIS.EMPRESA", {{"CODIGO_EMPRESA", 1}, {"RAZAO_SOCIAL", "FRIGORIFICO UM"}});
        t.Insert("KORVA_GER.GRUPO_EMPENHO", {{"CODIGO_GRUPO_EMPENHO", 1}, {"DESCRICAO", "RECEITAS"}, {"TIPO", "R"}});
        t.Insert("KORVA_GER.GRUPO_EMPENHO", {{"CODIGO_GRUPO_EMPENHO", 2}, {"DESCRICAO", "DESPESAS"}, {"TIPO", "D"}});
        // Type "I" is the non-operating group. Commitment 13 hangs on it and is accepted just like
        // the revenue commitment 10, while type "D" is refused.
        t.Insert("KORVA_GER.GRUPO_EMPENHO", {{"CODIGO_GRUPO_EMPENHO", 3}, {"DESCRICAO", "NAO OPER"}, {"TIPO", "I"}});
        t.Insert("KORVA_GER.EMPENHO", {{"CODIGO_EMPENHO", 10}, {"DESCRICAO", "VENDAS"}, {"CODIGO_GRUPO_EMPENHO", 1}});
        t.Insert("KORVA_GER.EMPENHO", {{"CODIGO_EMPENHO", 11}, {"DESCRICAO", "FRETES"}, {"CODIGO_GRUPO_EMPENHO", 2}});
        // No group column is given, so the group is null. The check must refuse this commitment
        // with the same message as an expense one, so a lookup that simply finds no group may not
        // count as a pass.
        t.Insert("KORVA_GER.EMPENHO", {{"CODIGO_EMPENHO", 12}, {"DESCRICAO", "SEM GRUPO"}});
        t.Insert("KORVA_GER.EMPENHO", {{"CODIGO_EMPENHO", 13}, {"DESCRICAO", "ALUGUEL"}, {"CODIGO_GRUPO_EMPENHO", 3}});
        // A title carries the code "DM", and RecusaGravacao turns it into key 4. Changing either
        // value here breaks EspecieDoCodigoOuNula.
        t.Insert("KORVA_FIN.ESPECIE_TITULO", {{"SEQUENCIAL_ESPECIE_TITULO", 4}, {"CODIGO_ESPECIE", "DM"}, {"DESCRICAO", "DUPLICATA"}});
        t.Insert("KORVA_VEN.ENTIDADE", {{"ID_ENTIDADE", 50}, {"NOME", "MERCADO CINCO"}, {"ATIVA", 1}});
        t.Insert("KORVA_VEN.ENTIDADE", {{"ID_ENTIDADE", 60}, {"NOME", "MERCADO SEIS"}, {"ATIVA", 0}});
        t.Insert("KORVA_VEN.ENTIDADE", {{"ID_ENTIDADE", 70}, {"NOME", "MERCADO SETE"}, {"ATIVA", 0}});
        t.Insert("KORVA_VEN.ENTIDADE", {{"ID_ENTIDADE", 30}, {"NOME", "AGENTE TRES"}, {"ATIVA", 0}});
        t.Insert("KORVA_VEN.CLIENTE", {{"CODIGO_CLIENTE", 5}, {"ID_ENTIDADE", 50}, {"RAZAO_SOCIAL", "MERCADO CINCO LTDA"}});
        t.Insert("KORVA_VEN.CLIENTE", {{"CODIGO_CLIENTE", 6}, {"ID_ENTIDADE", 60}, {"RAZAO_SOCIAL", "MERCADO SEIS LTDA"}});
        // Only the customer's own RAZAO_SOCIAL is missing; the inactive entity 70 does have a
        // NOME. The case that lets customer 7 through therefore depends on the customer's name,
        // not on the entity's.
        t.Insert("KORVA_VEN.CLIENTE", {{"CODIGO_CLIENTE", 7}, {"ID_ENTIDADE", 70}});
        t.Insert("KORVA_FIN.REPRESENTANTE", {{"CODIGO_REPRESENTANTE", 3}, {"ID_ENTIDADE", 30}, {"NOME", "AGENTE TRES"}});
        // Bank number, creating user and species are left out on purpose of the later assertions:
        // NovoTituloTomaAChaveDaSequenciaEFicaPendente expects the first two still null here.
        // Approval "A" differs from the "P" given to a new title, so a save that wrongly treated
        // this row as new would show.
        t.Insert("KORVA_FIN.TITULO_RECEBER", {{"SEQUENCIAL_TITULO_RECEBER", 100},
                                              {"NUMERO_TITULO", "000123-1"},
                                              {"CODIGO_EMPRESA", 1},
                                              {"CODIGO_EMPRESA_LOCAL", 1},
                                              {"CODIGO_CLIENTE", 5},
                                              {"CODIGO_EMPENHO", 10},
                                              {"ORIGEM", "F"},
                                              {"VALOR", 1000.0},
                                              {"DATA_EMISSAO", "01/03/2024"},
                                              {"DATA_VENCIMENTO", "15/03/2024"},
                                              {"DATA_VENCIMENTO_ORIGINAL", "15/03/2024"},
                                              {"SITUACAO_APROVACAO", "A"}});
    }

    // Title 100 as the editor reads it.
    TituloReceber Titulo100() {
        TituloReceber x;
        // The key is set and novo is left alone, which is what makes GravaTitulo update row 100
        // and return 100 instead of taking a new key.
        x.chave = 100;
        x.numeroTitulo = "000123-1";
        x.empresa = x.empresaLocal = 1;
        x.cliente = 5;
        x.empenho = 10;
        x.origem = "F";
        // Only the code is filled in. The species key, especieTitulo, is left for RecusaGravacao
        // to set.
        x.codigoEspecie = "DM";
        x.valor = 1000.0;
        x.emissao = core::EncodeDate(2024, 3, 1);
        // Both dates start equal. Tests change vencimento alone, so they can prove that moving the
        // due date leaves the original at 15/03/2024.
        x.vencimento = x.vencimentoOriginal = core::EncodeDate(2024, 3, 15);
        return x;
    }

    // A new miscellaneous title of customer 5, issued today.
    TituloReceber Novo() {
        TituloReceber x;
        // With novo set and no key given, GravaTitulo takes the key itself and writes it back into
        // the struct.
        x.novo = true;
        // Origin "D" puts a new title under the issue date window. Cases change it to "P", which
        // is exempt, or to "F", which needs the note editor open.
        x.origem = "D";
        x.numeroTitulo = "AV-1";
        x.empresa = x.empresaLocal = 1;
        x.cliente = 5;
        x.empenho = 10;
        x.codigoEspecie = "DM";
        x.valor = 250.5;
        x.emissao = core::EncodeDate(2024, 3, 13);
        // 12/04/2024 is a Friday and no holiday is seeded, so the save leaves this due date as it
        // is and the new title test can expect it unchanged.
        x.vencimento = x.vencimentoOriginal = core::EncodeDate(2024, 4, 12);
        return x;
    }

    std::string Texto(const std::string& sql) { return t.Scalar(sql).Text(); }
    // colunas is an SQL expression, not just a column name, so a caller can join several columns
    // and compare them in one string. The concatenation also turns numbers into text, with a
    // decimal comma: 1234.56 reads as "1234,56".
    std::string Titulo(const char* colunas, int chave = 100) {
        return Texto(std::string("SELECT ") + colunas +
                     " || '' FROM KORVA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = " + std::to_string(chave));
    }
};

// Each case goes through RecusaGravacao alone, without a save. Most cases change one field of a
// title that otherwise passes, so the expected message can come only from that field.
TEST_F(TituloReceberTest, CadaRecusaComSuaMensagemENadaGravado) {
    // With a parameter of 5 days and today 13/03, the window opens on 13 - 5 = 08/03 and closes
    // today. The message shows both ends, so this text fixes the arithmetic as well as the
    // wording.
    const std::string janela = "Data de Emissão não permitida!\r Informe uma data entre 08/03/2024 e 13/03/2024";
    struct Caso {
        const char* nome;
        // A function and not a ready title, so that each case gets its own copy, built after its
        // rows are prepared. RecusaGravacao takes the title by reference and may change it.
        std::function<TituloReceber()> titulo;
        // The values are, in order: note editor open, note key, order key, unified chart of
        // accounts. Empty braces mean no note and no unified chart.
        titulos::ContextoGravacao contexto;
        std::function<void()> prepara;
        std::optional<RecusaTitulo::Tipo> tipo;  // none: it passes
        std::string mensagem;
    } casos[] = {
        {"novo de faturamento sem o editor da nota",
         [this] { auto x = Novo(); x.origem = "F"; return x; }, {}, {}, RecusaTitulo::Tipo::Informacao,
         "Não é possível incluir títulos com a Origem Faturamento!"},
        {"novo de faturamento com o editor da nota aberto",
         [this] { auto x = Novo(); x.origem = "F"; return x; }, {true, 0, 0, false}, {}, std::nullopt, ""},
        {"faturamento alterado sem o editor da nota", [this] { return Titulo100(); }, {}, {}, std::nullopt, ""},
        {"empenho de despesa", [this] { auto x = Titulo100(); x.empenho = 11; return x; }, {}, {},
         RecusaTitulo::Tipo::Erro,
         "O empenho deve pertencer a um grupo de empenho do tipo 'Receitas' ou 'Não Operacionais' !"},
        {"conta contábil de despesa no plano unificado",
         [this] { auto x = Titulo100(); x.empenho = 11; return x; }, {false, 0, 0, true}, {},
         RecusaTitulo::Tipo::Erro,
         "A Conta Contábil deve pertencer a um grupo do tipo 'Receitas' ou 'Não Operacionais' !"},
        {"empenho sem grupo", [this] { auto x = Titulo100(); x.empenho = 12; return x; }, {}, {},
         RecusaTitulo::Tipo::Erro,
         "O empenho deve pertencer a um grupo de empenho do tipo 'Receitas' ou 'Não Operacionais' !"},
        {"empenho não operacional", [this] { auto x = Titulo100(); x.empenho = 13; return x; }, {}, {}, std::nullopt,
         ""},
        {"cliente inativo", [this] { auto x = Titulo100(); x.cliente = 6; return x; }, {}, {},
         RecusaTitulo::Tipo::Erro,
         "Atenção! Esse Cliente encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! "},
        {"cliente inativo sem nome não é verificado", [this] { auto x = Titulo100(); x.cliente = 7; return x; }, {},
         {}, std::nullopt, ""},
        {"emitente inativo", [this] { auto x = Titulo100(); x.emitente = 6; return x; }, {}, {},
         RecusaTitulo::Tipo::Erro,
         "Atenção! Esse Emitente encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! "},
        {"agente inativo", [this] { auto x = Titulo100(); x.representante = 3; return x; }, {}, {},
         RecusaTitulo::Tipo::Erro,
         "Atenção! Esse Agente encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! "},
        // Five days back: from 08/03 to 13/03, both included.
        {"emissão no primeiro dia da janela", [this] { auto x = Novo(); x.emissao = core::EncodeDate(2024, 3, 8); return x; },
         {}, [this] { t.Insert("KORVA_FIS.PARAMETRO_CONTABIL", {{"NOME", "p$dias_emissao_titulo_avulso"}, {"VALOR_N", 5}}); },
         std::nullopt, ""},
        {"emissão um dia antes da janela",
         [this] { auto x = Novo(); x.emissao = core::EncodeDate(2024, 3, 7); return x; }, {},
         [this] { t.Insert("KORVA_FIS.PARAMETRO_CONTABIL", {{"NOME", "p$dias_emissao_titulo_avulso"}, {"VALOR_N", 5}}); },
         RecusaTitulo::Tipo::Aviso, janela},
        {"emissão amanhã", [this] { auto x = Novo(); x.emissao = core::EncodeDate(2024, 3, 14); return x; }, {},
         [this] { t.Insert("KORVA_FIS.PARAMETRO_CONTABIL", {{"NOME", "p$dias_emissao_titulo_avulso"}, {"VALOR_N", 5}}); },
         RecusaTitulo::Tipo::Aviso, janela},
        {"emissão antiga de um título de previsão",
         [this] { auto x = Novo(); x.origem = "P"; x.emissao = core::EncodeDate(2024, 1, 2); return x; }, {},
         [this] { t.Insert("KORVA_FIS.PARAMETRO_CONTABIL", {{"NOME", "p$dias_emissao_titulo_avulso"}, {"VALOR_N", 5}}); },
         std::nullopt, ""},
        {"emissão antiga de um título alterado",
         [this] { auto x = Titulo100(); x.origem = "D"; x.emissao = core::EncodeDate(2024, 1, 2); return x; }, {},
         [this] { t.Insert("KORVA_FIS.PARAMETRO_CONTABIL", {{"NOME", "p$dias_emissao_titulo_avulso"}, {"VALOR_N", 5}}); },
         std::nullopt, ""},
        {"emissão antiga com zero dias",
         [this] { auto x = Novo(); x.emissao = core::EncodeDate(2023, 1, 2); return x; }, {},
         [this] { t.Insert("KORVA_FIS.PARAMETRO_CONTABIL", {{"NOME", "p$dias_emissao_titulo_avulso"}, {"VALOR_N", 0}}); },
         std::nullopt, ""},
        {"emissão antiga sem o parâmetro (outro parâmetro não conta)",
         [this] { auto x = Novo(); x.emissao = core::EncodeDate(2023, 1, 2); return x; }, {},
         [this] { t.Insert("KORVA_FIS.PARAMETRO_CONTABIL", {{"NOME", "p$dias_vencimento"}, {"VALOR_N", 5}}); },
         std::nullopt, ""},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        // Without this, the 5 days inserted by one case would still hold in the next. The last
        // case needs the window parameter to be absent, with only another parameter in the table.
        t.Exec("DELETE FROM KORVA_FIS.PARAMETRO_CONTABIL");
        // Most cases leave prepara empty, and calling an empty std::function throws
        // std::bad_function_call.
        if (c.prepara) c.prepara();
        TituloReceber x = c.titulo();
        auto r = titulos::RecusaGravacao(x, c.contexto, hoje);
        // This has to be an ASSERT: once both sides agree, a refusal in r guarantees that c.tipo
        // holds a value, so it can be dereferenced below. A mismatch ends the whole test, and the
        // remaining cases do not run.
        ASSERT_EQ(r.has_value(), c.tipo.has_value()) << (r ? r->mensagem : std::string("passou"));
        if (r) {
            EXPECT_EQ(r->tipo, *c.tipo);
            EXPECT_EQ(r->mensagem, c.mensagem);
        }
        // Runs after passing cases too, since the check must not write even when it accepts. A
        // title with commitment 13, for example, passes, but the row still reads commitment 10.
        EXPECT_EQ(Titulo("VALOR || ' ' || CODIGO_EMPENHO || ' ' || CODIGO_CLIENTE"), "1000 10 5");
        EXPECT_EQ(Texto("SELECT COUNT(*) || '' FROM KORVA_FIN.TITULO_RECEBER"), "1");
    }
}

// The commitment's ledger account and the title's cost object. Account 20 is commitment 10's
// for company 1, with a cost centre; objects 1 and 2 are active, 3 is not. Company 1 asks new
// titles for their object unless a case says otherwise. Beside them, what must not count:
// account 22 (commitment 13's) holds object 2, company 2 always asks for the object, and
// company 2 is the head of company 3 (not of 1, unless a case says so).
TEST_F(TituloReceberTest, ContaContabilEObjetoDeCusto) {
    t.Insert("KORVA_GER.OBJETO_CUSTO", {{"CODIGO_OBJETO_CUSTO", 1}, {"DESCRICAO", "ABATE"}, {"ATIVO", 1}});
    t.Insert("KORVA_GER.OBJETO_CUSTO", {{"CODIGO_OBJETO_CUSTO", 2}, {"DESCRICAO", "DESOSSA"}, {"ATIVO", 1}});
    t.Insert("KORVA_GER.OBJETO_CUSTO", {{"CODIGO_OBJETO_CUSTO", 3}, {"DESCRICAO", "EXTINTO"}, {"ATIVO", 0}});
    // Company 2's row stays in place for all the cases, while company 1's is rebuilt. In the case
    // that deletes company 1's parameters, reading the obligation from company 2 instead would
    // give the "Obrigatório" message and fail.
    t.Insert("KORVA_FIN.PARAMETROS", {{"CODIGO_EMPRESA", 2}, {"OBRIGATORIO_OBJETO_CUSTO", 1}});
    const titulos::ContextoGravacao unificado{false, 0, 0, true};
    const std::string obrigatorio = "Objeto de Custo Obrigatório";
    const std::string naoPermitido = "Objeto de Custo não permitido para esta Conta Contábil! Verificar Tabela de Rateio! ";
    const std::string invalida = "Conta Contábil inválida, não pertencente á empresa ou não visível no Módulo Financeiro! "
                                 "É necessário configurá-la no cadastro de Plano de Contas! ";
    using T = RecusaTitulo::Tipo;
    // A case describes differences from a base that the loop rebuilds. The table also fixes which
    // refusal wins: a new title without an object on an account with objects gets the obligation
    // message, while an existing title in the same state gets the "não permitido" one.
    struct Caso {
        const char* nome;
        bool novo;
        std::int64_t objeto;
        titulos::ContextoGravacao contexto;
        std::vector<int> ligacoes;  // the objects linked to account 20
        std::vector<std::string> prepara;  // statements before the check
        std::optional<T> tipo;      // none: it passes
        std::string mensagem;
        // The check can rewrite the object. With one linked object, a typed 2 becomes 1; on an
        // account without a cost centre it becomes 0. It can also change on a refusal: a single
        // inactive object 3 is filled in first and then refused.
        std::int64_t objetoDepois;
    };
    const Caso casos[] = {
        {"novo sem objeto, conta de objetos", true, 0, unificado, {1, 2}, {}, T::Mensagem, obrigatorio, 0},
        {"novo sem objeto, a empresa sem parâmetros", true, 0, unificado, {1, 2},
         {"DELETE FROM KORVA_FIN.PARAMETROS WHERE CODIGO_EMPRESA = 1"}, T::Erro, naoPermitido, 0},
        {"alterado sem objeto não pede a obrigação", false, 0, unificado, {1, 2}, {}, T::Erro, naoPermitido, 0},
        {"objeto fora da conta", true, 2, unificado, {1, 3}, {}, T::Erro, naoPermitido, 2},
        {"objeto inativo da conta", true, 3, unificado, {1, 3}, {}, T::Erro, naoPermitido, 3},
        {"objeto ativo da conta", true, 1, unificado, {1, 3}, {}, std::nullopt, "", 1},
        {"conta de um só objeto toma o seu", true, 2, unificado, {1}, {}, std::nullopt, "", 1},
        {"conta de um só objeto, inativo", true, 0, unificado, {3}, {}, T::Erro, naoPermitido, 3},
        {"conta sem objetos: o objeto fica e a obrigação não conta", true, 0, unificado, {}, {}, std::nullopt, "", 0},
        {"conta sem objetos guarda o digitado", true, 2, unificado, {}, {}, std::nullopt, "", 2},
        {"conta sem centro de custo limpa o objeto", true, 2, unificado, {},
         {"UPDATE KORVA_FIS.CONTA_CONTABIL SET POSSUI_CENTRO_CUSTO = 0 WHERE CODIGO_CONTA_CONTABIL = 20"}, std::nullopt, "", 0},
        {"conta com filha", true, 1, unificado, {1, 2},
         {"INSERT INTO KORVA_FIS.CONTA_CONTABIL (CODIGO_CONTA_CONTABIL, CODIGO_EMPRESA, CONTA, CONTA_SUPERIOR) "
          "VALUES (21, 1, 1001, 20)"},
         T::Erro, invalida, 1},
        {"empenho fora do financeiro", true, 1, unificado, {1, 2},
         {"UPDATE KORVA_GER.EMPENHO SET TIPO_EMPENHO_FINANCEIRO = 0 WHERE CODIGO_EMPENHO = 10"}, T::Erro, invalida, 1},
        {"empenho inativo", true, 1, unificado, {1, 2},
         {"UPDATE KORVA_GER.EMPENHO SET ATIVO = 0 WHERE CODIGO_EMPENHO = 10"}, T::Erro, invalida, 1},
        // Another company's account: none for the title, so no object, and not visible.
        {"conta de outra empresa", true, 0, unificado, {},
         {"UPDATE KORVA_FIS.CONTA_CONTABIL SET CODIGO_EMPRESA = 2 WHERE CODIGO_CONTA_CONTABIL = 20"}, T::Erro, invalida, 0},
        {"conta da empresa de que a do título é filial", true, 1, unificado, {1, 2},
         {"UPDATE KORVA_FIS.CONTA_CONTABIL SET CODIGO_EMPRESA = 2 WHERE CODIGO_CONTA_CONTABIL = 20",
          "INSERT INTO KORVA_FIS.FILIAL (CODIGO_EMPRESA, CODIGO_EMPRESA_FILIAL) VALUES (2, 1)"},
         std::nullopt, "", 1},
        // Without the unified chart only the obligation of a new title.
        {"sem plano unificado, novo sem objeto", true, 0, {}, {1, 2}, {}, T::Mensagem, obrigatorio, 0},
        {"sem plano unificado, alterado sem objeto", false, 0, {}, {1, 2}, {}, std::nullopt, "", 0},
        {"sem plano unificado, objeto fora da conta", true, 2, {}, {1}, {}, std::nullopt, "", 2},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // The links go before the accounts they point to. The whole set is rebuilt because cases
        // add child account 21, move account 20 to company 2, make company 1 a branch or delete
        // its parameters, and any of these would alter the cases that follow.
        t.Exec("DELETE FROM KORVA_FIS.CONTA_CONTABIL_OBJETO_CUSTO");
        t.Exec("DELETE FROM KORVA_FIS.CONTA_CONTABIL");
        t.Exec("DELETE FROM KORVA_FIS.FILIAL");
        t.Exec("DELETE FROM KORVA_FIN.PARAMETROS WHERE CODIGO_EMPRESA = 1");
        t.Insert("KORVA_FIN.PARAMETROS", {{"CODIGO_EMPRESA", 1}, {"OBRIGATORIO_OBJETO_CUSTO", 1}});
        // There is no WHERE, so all commitments go back to active and financial. This undoes the
        // cases that set either flag to 0 on commitment 10.
        t.Exec("UPDATE KORVA_GER.EMPENHO SET ATIVO = 1, TIPO_EMPENHO_FINANCEIRO = 1");
        // CONTA holds the commitment's code, 10, and that is how the title's commitment leads to
        // account 20. Account 22 below carries 13 in the same column.
        t.Insert("KORVA_FIS.CONTA_CONTABIL",
                 {{"CODIGO_CONTA_CONTABIL", 20}, {"CODIGO_EMPRESA", 1}, {"CONTA", 10}, {"POSSUI_CENTRO_CUSTO", 1}});
        t.Insert("KORVA_FIS.CONTA_CONTABIL",
                 {{"CODIGO_CONTA_CONTABIL", 22}, {"CODIGO_EMPRESA", 1}, {"CONTA", 13}, {"POSSUI_CENTRO_CUSTO", 1}});
        t.Insert("KORVA_FIS.CONTA_CONTABIL_OBJETO_CUSTO", {{"CODIGO_CONTA_CONTABIL", 22}, {"CODIGO_OBJETO_CUSTO", 2}});
        t.Insert("KORVA_FIS.FILIAL", {{"CODIGO_EMPRESA", 2}, {"CODIGO_EMPRESA_FILIAL", 3}});
        for (int o : c.ligacoes)
            t.Insert("KORVA_FIS.CONTA_CONTABIL_OBJETO_CUSTO", {{"CODIGO_CONTA_CONTABIL", 20}, {"CODIGO_OBJETO_CUSTO", o}});
        // Must come after the base rows, because most of these statements update or delete them;
        // run earlier, they would find nothing to change.
        for (const std::string& sql : c.prepara) t.Exec(sql);
        TituloReceber x = c.novo ? Novo() : Titulo100();
        x.objetoCusto = c.objeto;
        auto r = titulos::RecusaGravacao(x, c.contexto, hoje);
        ASSERT_EQ(r.has_value(), c.tipo.has_value()) << (r ? r->mensagem : std::string("passou"));
        if (r) {
            EXPECT_EQ(r->tipo, *c.tipo);
            EXPECT_EQ(r->mensagem, c.mensagem);
        }
        // Compared for refused and accepted titles alike, since the caller's struct is changed in
        // both.
        EXPECT_EQ(x.objetoCusto, c.objetoDepois);
    }
}

// An unknown species code is not a refusal: the key simply becomes 0. The same struct goes through
// twice, so the 4 found for "DM" must be overwritten and not left over when "XX" finds nothing.
TEST_F(TituloReceberTest, EspecieDoCodigoOuNula) {
    TituloReceber x = Titulo100();
    ASSERT_FALSE(titulos::RecusaGravacao(x, {}, hoje));
    EXPECT_EQ(x.especieTitulo, 4);
    x.codigoEspecie = "XX";
    ASSERT_FALSE(titulos::RecusaGravacao(x, {}, hoje));
    EXPECT_EQ(x.especieTitulo, 0);
}

// Advance 9 of 500.00 (01/03/2024) is refunded by title 101 (200.00) and by title 100:
// 300.00 more reaches it to the cent, 300.01 goes over.
TEST_F(TituloReceberTest, RessarcimentoDeAdiantamentoAteOCentavo) {
    // The date is given because the refusal message quotes it.
    t.Insert("KORVA_FIN.ADIANTAMENTO_FORNECEDOR",
             {{"ID_ADIANTAMENTO_FORNECEDOR", 9}, {"VALOR_ADIANTAMENTO", 500.0}, {"DATA_CRIACAO", "01/03/2024"}});
    t.Insert("KORVA_FIN.TITULO_RECEBER", {{"SEQUENCIAL_TITULO_RECEBER", 101}, {"VALOR", 200.0}, {"ORIGEM", "D"}});
    // Title 102 has no refund link. If it were counted, 200 + 900 would already pass the 500.00
    // and every case would be refused.
    t.Insert("KORVA_FIN.TITULO_RECEBER", {{"SEQUENCIAL_TITULO_RECEBER", 102}, {"VALOR", 900.0}, {"ORIGEM", "D"}});
    t.Insert("KORVA_FIN.ADIANTAMENTO_RESARCIMENTO", {{"ID_ADIANTAMENTO_FORNECEDOR", 9}, {"SEQUENCIAL_TITULO_RECEBER", 101}});
    t.Insert("KORVA_FIN.ADIANTAMENTO_RESARCIMENTO", {{"ID_ADIANTAMENTO_FORNECEDOR", 9}, {"SEQUENCIAL_TITULO_RECEBER", 100}});
    // Another advance (of a lower key) and its refund (title 103, 50.00) count for that one only.
    t.Insert("KORVA_FIN.ADIANTAMENTO_FORNECEDOR", {{"ID_ADIANTAMENTO_FORNECEDOR", 8}, {"VALOR_ADIANTAMENTO", 50.0}});
    t.Insert("KORVA_FIN.TITULO_RECEBER", {{"SEQUENCIAL_TITULO_RECEBER", 103}, {"VALOR", 50.0}, {"ORIGEM", "D"}});
    t.Insert("KORVA_FIN.ADIANTAMENTO_RESARCIMENTO", {{"ID_ADIANTAMENTO_FORNECEDOR", 8}, {"SEQUENCIAL_TITULO_RECEBER", 103}});
    // The new value takes the place of the stored one. Title 100 has 1000.00 in the database, so
    // adding the stored value would refuse all three cases. Instead 200.00 + 300.00 = 500.00
    // passes, because equal is allowed, and 200.00 + 300.01 = 500.01 does not.
    struct Caso {
        double valor;
        bool recusa;
    } casos[] = {{300.0, false}, {299.99, false}, {300.01, true}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.valor);
        TituloReceber x = Titulo100();
        x.valor = c.valor;
        auto r = titulos::RecusaGravacao(x, {}, hoje);
        ASSERT_EQ(r.has_value(), c.recusa);
        if (!r) continue;
        EXPECT_EQ(r->tipo, RecusaTitulo::Tipo::Mensagem);
        // 500,01 is the sum including the value being typed, not the sum already saved. The
        // compensated value is 0,00 because the test inserts no compensation.
        EXPECT_EQ(r->mensagem,
                  "Este título pertence a um Adiantamento de Fornecedores do dia 01/03/2024.A somatória dos "
                  "ressarcimentos: 500,01 com valor compensado :0,00, ultrapassa o valor do adiantamento:500,00. Por "
                  "Favor, verifique!");
    }
    // Title 102 refunds nothing: 900.00 passes.
    TituloReceber y = Titulo100();
    // Only the key changes, which shows that the advance is found through the title's key. The
    // same 900.00 on title 100 would give 1100.00 and be refused.
    y.chave = 102;
    y.valor = 900.0;
    EXPECT_FALSE(titulos::RecusaGravacao(y, {}, hoje));
}

// The cases save the same row again and again. Each starts from a fresh Titulo100(), so a date
// moved by one case does not feed the next.
TEST_F(TituloReceberTest, GravaAlteracaoMoveVencimentoDoFimDeSemana) {
    struct Caso {
        core::TDateTime vencimento;
        const char* gravado;
    } casos[] = {
        {core::EncodeDate(2024, 3, 15), "15/03/2024"},  // Friday stays
        {core::EncodeDate(2024, 3, 16), "18/03/2024"},  // Saturday: Monday
        {core::EncodeDate(2024, 3, 17) + core::EncodeTime(9, 30, 0), "18/03/2024"},  // Sunday, with a time
        {core::EncodeDate(2024, 3, 18) + core::EncodeTime(9, 30, 0), "18/03/2024"},  // cut to the day
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.gravado);
        TituloReceber x = Titulo100();
        x.vencimento = c.vencimento;
        x.valor = 1234.56;
        x.observacao = "PRORROGADO";
        EXPECT_EQ(titulos::GravaTitulo(t.Database(), x, {}), 100);
        // The time is part of the comparison, so a due date typed at 09:30 must be stored at
        // midnight even when its day does not move.
        EXPECT_EQ(Titulo("TO_CHAR(DATA_VENCIMENTO, 'dd/mm/yyyy hh24:mi')"), std::string(c.gravado) + " 00:00");
        // The moved date is also written back to the caller's struct, so what the caller holds
        // after the save agrees with the row.
        EXPECT_EQ(core::DateToStr(*x.vencimento), c.gravado);
        EXPECT_EQ(Titulo("VALOR || ' ' || OBSERVACAO || ' ' || TO_CHAR(DATA_VENCIMENTO_ORIGINAL, 'dd/mm/yyyy')"),
                  "1234,56 PRORROGADO 15/03/2024");
    }
    // Monday 18/03 a holiday of company 1: Tuesday; company 2's holiday on the Tuesday and
    // a holiday of all on Thursday 21/03 do not touch a Wednesday.
    t.Insert("KORVA_FIN.FERIADO", {{"DATA", "18/03/2024"}, {"CODIGO_EMPRESA", 1}});
    // The first case below runs into this row: Saturday 16/03 goes to Monday 18/03, a holiday of
    // company 1, and then to Tuesday 19/03. It must stop there, because this holiday belongs to
    // company 2.
    t.Insert("KORVA_FIN.FERIADO", {{"DATA", "19/03/2024"}, {"CODIGO_EMPRESA", 2}});
    // A holiday without a company counts for all of them, so a title due on Thursday 21/03 moves
    // to Friday 22/03.
    t.Insert("KORVA_FIN.FERIADO", {{"DATA", "21/03/2024"}});
    struct Feriado {
        core::TDateTime vencimento;
        const char* gravado;
    } feriados[] = {
        {core::EncodeDate(2024, 3, 16), "19/03/2024"},
        {core::EncodeDate(2024, 3, 18), "19/03/2024"},
        {core::EncodeDate(2024, 3, 20), "20/03/2024"},
        {core::EncodeDate(2024, 3, 21), "22/03/2024"},
    };
    for (const auto& c : feriados) {
        SCOPED_TRACE(std::string("feriado ") + c.gravado);
        TituloReceber x = Titulo100();
        x.vencimento = c.vencimento;
        titulos::GravaTitulo(t.Database(), x, {});
        EXPECT_EQ(Titulo("TO_CHAR(DATA_VENCIMENTO, 'dd/mm/yyyy')"), c.gravado);
    }
    // Amounts left empty are written as 0; keys left empty as null.
    EXPECT_EQ(Titulo("MULTA || ' ' || MORA_DIARIA || ' ' || DESPESAS || ' ' || NVL(TO_CHAR(CODIGO_BANCO), 'nulo')"),
              "0 0 0 nulo");
    // Only title 100 was touched; it keeps its approval.
    EXPECT_EQ(Titulo("SITUACAO_APROVACAO"), "A");
    // These saves passed an empty context, and without the note list no link is written.
    EXPECT_EQ(Texto("SELECT COUNT(*) || '' FROM KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER"), "0");
}

TEST_F(TituloReceberTest, LigaOTituloANotaDaLista) {
    // A first save links title 100 to note 77 and order 8 once, though a weekend due date
    // posts it twice.
    TituloReceber x = Titulo100();
    // Saturday moves to Monday 18/03, which brings about the second posting. A link inserted
    // blindly on each posting would appear twice in the list below.
    x.vencimento = core::EncodeDate(2024, 3, 16);
    titulos::GravaTitulo(t.Database(), x, {true, 77, 8, false});
    EXPECT_EQ(Texto("SELECT LISTAGG(SEQUENCIAL_TITULO_RECEBER || '/' || SEQUENCIAL_NOTA_SAIDA || '/' || "
                    "SEQUENCIAL_PEDIDO, ',') WITHIN GROUP (ORDER BY SEQUENCIAL_NOTA_SAIDA) "
                    "FROM KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER"),
              "100/77/8");
    // The link row must have its own key, which the list above does not show.
    EXPECT_FALSE(t.Scalar("SELECT SEQUENCIAL_RELACIONAMENTO FROM KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER").IsNull());
    // An existing link of another note's title is left, and so is another title's link to
    // the same note; the link gets the order again.
    t.Exec("UPDATE KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER SET SEQUENCIAL_PEDIDO = NULL");
    t.Insert("KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER",
             {{"SEQUENCIAL_TITULO_RECEBER", 100}, {"SEQUENCIAL_NOTA_SAIDA", 78}, {"SEQUENCIAL_PEDIDO", 5}});
    t.Insert("KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER",
             {{"SEQUENCIAL_TITULO_RECEBER", 101}, {"SEQUENCIAL_NOTA_SAIDA", 77}, {"SEQUENCIAL_PEDIDO", 3}});
    // The save has to match on title and note together. The row 100/77 already exists and goes
    // from a null order to 9; 100/78 shares only the title and 101/77 only the note, so they keep
    // orders 5 and 3.
    titulos::GravaTitulo(t.Database(), x, {true, 77, 9, false});
    EXPECT_EQ(Texto("SELECT LISTAGG(SEQUENCIAL_TITULO_RECEBER || '/' || SEQUENCIAL_NOTA_SAIDA || '/' || "
                    "SEQUENCIAL_PEDIDO, ',') WITHIN GROUP (ORDER BY SEQUENCIAL_NOTA_SAIDA, SEQUENCIAL_TITULO_RECEBER) "
                    "FROM KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER"),
              "100/77/9,101/77/3,100/78/5");
}

TEST_F(TituloReceberTest, NovoTituloTomaAChaveDaSequenciaEFicaPendente) {
    // The manual flag follows the origin: "D" is stored as 1 and "P" as 0.
    struct Caso {
        const char* origem;
        const char* manual;
    } casos[] = {{"D", "1"}, {"P", "0"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.origem);
        TituloReceber x = Novo();
        x.origem = c.origem;
        const std::int64_t chave = titulos::GravaTitulo(t.Database(), x, {});
        // The key must be above the seeded 100, or the insert would meet a title that is already
        // there.
        EXPECT_GT(chave, 100);
        EXPECT_EQ(x.chave, chave);
        // Clearing novo matters to a caller that keeps the struct: with the key now set, it
        // describes an existing title, and saving it again should not create another.
        EXPECT_FALSE(x.novo);
        // Besides the typed fields, this covers what the save fills in for a new title: approval
        // "P", "." as bank number and a rebate of 0. None of them is set in Novo().
        EXPECT_EQ(Titulo("NUMERO_TITULO || ' ' || VALOR || ' ' || MANUAL || ' ' || SITUACAO_APROVACAO || ' ' || "
                         "NUMERO_TITULO_BANCO || ' ' || ABATIMENTO || ' ' || TO_CHAR(DATA_VENCIMENTO, 'dd/mm/yyyy')",
                         static_cast<int>(chave)),
                  std::string("AV-1 250,5 ") + c.manual + " P . 0 12/04/2024");
        // The creating user is compared with the database session's own user, so the test does not
        // depend on the login it runs under.
        EXPECT_EQ(Titulo("USUARIO_CRIACAO", static_cast<int>(chave)), Texto("SELECT USER FROM DUAL"));
    }
    // The title already there is not made a new one.
    EXPECT_EQ(Titulo("SITUACAO_APROVACAO || ' ' || NVL(NUMERO_TITULO_BANCO, '-') || ' ' || NVL(USUARIO_CRIACAO, '-')"),
              "A - -");
}

// GravaTitulo must join a transaction that is already open and leave its outcome to the caller. If
// it committed by itself, the rollback here would come too late and the three checks at the end
// would fail.
TEST_F(TituloReceberTest, DentroDaTransacaoDeQuemChamaNadaFicaSeElaDesfaz) {
    TituloReceber x = Titulo100();
    x.valor = 1.0;
    TituloReceber novo = Novo();
    {
        // One transaction covers an update with a note link and an insert, so all three kinds of
        // write are tested against the same rollback.
        db::Transaction fora(t.Database());
        titulos::GravaTitulo(t.Database(), x, {true, 77, 8, false});
        titulos::GravaTitulo(t.Database(), novo, {});
        // This undoes the rows, not the structs: novo keeps the key it was given although no such
        // title exists any more.
        fora.Rollback();
    }
    // The value is back to 1000 from the 1.0 that was saved; the counts below show that the new
    // title and the link to note 77 are gone as well.
    EXPECT_EQ(Titulo("VALOR"), "1000");
    EXPECT_EQ(Texto("SELECT COUNT(*) || '' FROM KORVA_FIN.TITULO_RECEBER"), "1");
    EXPECT_EQ(Texto("SELECT COUNT(*) || '' FROM KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER"), "0");
}

}  // namespace

// The title editor's account check before a save (the correspondent's swap, the refusals,
// a settled title, an emptied account), the account typed by number, the bank's default
// account, and the fine and interest of a bank-collected species.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/db/Field.h"
#include "platform/db/Query.h"

#include "receivables/titles/CamposTitulo.h"
#include "testing/db/DatabaseFixture.h"

namespace {

using titulos::ContaDoTitulo;
using titulos::UltimaConta;

// Companies 1 (its branch 3) and 2. Bank 341 collects itself: account 10 "1234-5" of
// company 1 (its default) and account 11 with the same number at another branch office of
// company 2, account 12 "7788-0" of branch 3. Bank 756 collects through Banco do Brasil
// (bank 1): its account 30 "5501-2" names BB's account 20 "20301-7"; account 31 is
// inactive.
class CamposTituloTest : public ::testing::Test {
protected:
    // The functions under test are given no database, yet they answer from the rows inserted here,
    // so this member has to exist before any of them is called. GoogleTest builds a new fixture
    // object for each test, so rows one test adds go into that test's own TestDatabase object.
    testing_db::TestDatabase t;

    void SetUp() override {
        // Company 3 becomes a branch of company 1 through this row. Company 2 has no such row, so
        // it stands for a company outside the group in the per-company cases.
        t.Insert("KORVA_FIS.FILIAL", {{"CODIGO_EMPRESA", 1}, {"CODIGO_EMPRESA_FILIAL", 3}});
        // Bank 341 names account 10 before that account is inserted further down. The other two
        // banks leave the column out, which the default account test relies on when it expects
        // none for bank 756.
        t.Insert("KORVA_FIN.BANCO", {{"CODIGO_BANCO", 341}, {"NOME", "ITAU"}, {"SEQUENCIAL_CONTA_CORRENTE", 10}});
        t.Insert("KORVA_FIN.BANCO", {{"CODIGO_BANCO", 756}, {"NOME", "SICOOB"}, {"BANCO_CORRESPONDENTE", 1}});
        t.Insert("KORVA_FIN.BANCO", {{"CODIGO_BANCO", 1}, {"NOME", "BANCO DO BRASIL"}});
        // An account's bank is known only through its agencia, since the accounts below are
        // inserted without a bank code. Moving an account to another agencia here can therefore
        // change its bank: account 20 is at agencia 4 and so belongs to bank 1.
        t.Insert("KORVA_FIN.AGENCIA", {{"SEQUENCIAL_AGENCIA", 1}, {"CODIGO_BANCO", 341}, {"CODIGO_AGENCIA", "0350"}});
        t.Insert("KORVA_FIN.AGENCIA", {{"SEQUENCIAL_AGENCIA", 2}, {"CODIGO_BANCO", 341}, {"CODIGO_AGENCIA", "1500"}});
        t.Insert("KORVA_FIN.AGENCIA", {{"SEQUENCIAL_AGENCIA", 3}, {"CODIGO_BANCO", 756}, {"CODIGO_AGENCIA", "3069"}});
        t.Insert("KORVA_FIN.AGENCIA", {{"SEQUENCIAL_AGENCIA", 4}, {"CODIGO_BANCO", 1}, {"CODIGO_AGENCIA", "1607"}});
        // A correspondente of 0 leaves the column unset, and an account is active unless "N" is
        // passed.
        auto conta = [&](int chave, int agencia, const char* numero, const char* nome, int empresa, int correspondente = 0,
                         const char* ativa = "S") {
            t.Insert("KORVA_FIN.CONTA_CORRENTE", {{"SEQUENCIAL_CONTA_CORRENTE", chave},
                                                  {"SEQUENCIAL_AGENCIA", agencia},
                                                  {"NUMERO_CONTA", numero},
                                                  {"NOME", nome},
                                                  {"CODIGO_EMPRESA", empresa},
                                                  {"ATIVA", ativa}});
            if (correspondente)
                t.Exec("UPDATE KORVA_FIN.CONTA_CORRENTE SET SEQ_CONTA_CORRESPONDENTE = " + std::to_string(correspondente) +
                       " WHERE SEQUENCIAL_CONTA_CORRENTE = " + std::to_string(chave));
        };
        // Accounts 10 and 11 share their number and their bank but not their agencia or company,
        // so a lookup by number finds two rows unless the company narrows it.
        conta(10, 1, "1234-5", "ITAU COBRANCA", 1);
        conta(11, 2, "1234-5", "ITAU FILIAL SUL", 2);
        conta(12, 2, "7788-0", "ITAU FILIAL TRES", 3);
        conta(20, 4, "20301-7", "BB CORRESPONDENTE", 1);
        // Account 20 is inserted before this one, which names it as its correspondent.
        conta(30, 3, "5501-2", "SICOOB COBRANCA", 1, 20);
        conta(31, 3, "5502-0", "SICOOB ENCERRADA", 1, 0, "N");
    }

    // Builds the state the editor would hold for an open title of local company 1. The number is
    // stored as given and need not match the key, so a test can pair a valid key with an emptied
    // number or key 0 with a typed one.
    static ContaDoTitulo Conta(std::int64_t banco, std::int64_t chave, const std::string& numero) {
        ContaDoTitulo c;
        c.banco = banco;
        c.conta = chave;
        c.numeroConta = numero;
        c.empresaLocal = 1;
        return c;
    }
};

// The title starts with the leftovers of an earlier swap. Bank 341 has no correspondent, so a
// successful check has to wipe them, or the title would keep pointing at account 30 of bank 756.
TEST_F(CamposTituloTest, AContaDoBancoRecebeSeuNomeEPerdeOCorrespondente) {
    ContaDoTitulo c = Conta(341, 10, "1234-5");
    c.contaCorrespondente = 30;
    c.bancoCorrespondente = 756;
    c.numeroContaCorres = "5501-2";
    UltimaConta u;
    // The result is an optional refusal: empty means accepted.
    EXPECT_FALSE(titulos::ValidaContaCorrente(c, u, true));
    EXPECT_EQ(c.conta, 10);
    EXPECT_EQ(c.banco, 341);
    EXPECT_EQ(c.nomeConta, "ITAU COBRANCA");
    EXPECT_EQ(c.contaCorrespondente, 0);
    EXPECT_EQ(c.bancoCorrespondente, 0);
    EXPECT_EQ(c.numeroContaCorres, "");
    // The accepted pair is written to the last-checked record, which is what lets a later save
    // skip the lookup.
    EXPECT_EQ(u.banco, 341);
    EXPECT_EQ(u.conta, 10);
}

// The clerk picks account 30 of bank 756. That account names account 20, so 20 and its bank 1
// become the title's own account and bank, while 30 and 756 move to the correspondent fields.
// Number and names move along with the keys.
TEST_F(CamposTituloTest, OBancoQueCobraPorCorrespondenteGuardaAContaDoCorrespondente) {
    ContaDoTitulo c = Conta(756, 30, "5501-2");
    UltimaConta u;
    EXPECT_FALSE(titulos::ValidaContaCorrente(c, u, false));
    EXPECT_EQ(c.conta, 20);
    EXPECT_EQ(c.banco, 1);
    EXPECT_EQ(c.numeroConta, "20301-7");
    EXPECT_EQ(c.nomeConta, "BB CORRESPONDENTE");
    EXPECT_EQ(c.contaCorrespondente, 30);
    EXPECT_EQ(c.bancoCorrespondente, 756);
    EXPECT_EQ(c.numeroContaCorres, "5501-2");
    EXPECT_EQ(c.nomeContaCorres, "SICOOB COBRANCA");
    EXPECT_EQ(c.nomeBancoCorrespondente, "SICOOB");
    // Checked once: saving again keeps the swap as it is.
    EXPECT_FALSE(titulos::ValidaContaCorrente(c, u, false));
    // The title now holds bank 1 and account 20. A fresh check of that pair could be expected to
    // clear the correspondent, as happens to account 10 in the test above, because bank 1 has
    // none. Account 30 surviving shows that the second call took the pair as already checked.
    EXPECT_EQ(c.conta, 20);
    EXPECT_EQ(c.contaCorrespondente, 30);
}

TEST_F(CamposTituloTest, ContasRecusadasLimpamAChave) {
    struct Caso {
        std::int64_t banco, conta;
        bool porEmpresaLocal;
        const char* mensagem;
    };
    // Account 20 exists but belongs to bank 1, not 341. Key 0 names no account even though a
    // number is typed, and gets the same message. Account 11 does belong to bank 341 but to
    // company 2, so it fails only because the check goes by local company.
    for (const Caso& caso : {
             Caso{341, 20, false, "Conta corrente inválida ou não pertence ao banco informado!"},
             Caso{341, 0, false, "Conta corrente inválida ou não pertence ao banco informado!"},
             Caso{341, 11, true, "A Conta Corrente informada pertence a outra empresa. Por favor verifique!"},
         }) {
        SCOPED_TRACE(caso.mensagem);
        ContaDoTitulo c = Conta(caso.banco, caso.conta, "1234-5");
        c.nomeConta = "ANTERIOR";
        // Key 99 differs from the key in each case, so the check is not skipped as unchanged.
        UltimaConta u{341, 99};
        auto r = titulos::ValidaContaCorrente(c, u, caso.porEmpresaLocal);
        // A fatal assertion, because the lines below dereference the optional.
        ASSERT_TRUE(r);
        EXPECT_EQ(r->tipo, titulos::RecusaTitulo::Tipo::Erro);
        EXPECT_EQ(r->mensagem, caso.mensagem);
        EXPECT_EQ(c.conta, 0);
        EXPECT_EQ(c.nomeConta, "");
        // The next save checks again.
        EXPECT_EQ(u.conta, 99);
    }
    // Without accounts per local company another company's account is taken.
    ContaDoTitulo c = Conta(341, 11, "1234-5");
    // This is account 11 from the third refusal above; only the per-company flag differs.
    UltimaConta u;
    EXPECT_FALSE(titulos::ValidaContaCorrente(c, u, false));
    EXPECT_EQ(c.nomeConta, "ITAU FILIAL SUL");
}

TEST_F(CamposTituloTest, SoOQueMudouEOTituloEmAbertoSaoConferidos) {
    // Unchanged since the last check: not read again.
    ContaDoTitulo c = Conta(341, 20, "1234-5");
    // The pair is deliberately a wrong one: account 20 is not bank 341's and is refused when read,
    // as the previous test shows. Acceptance here proves that an unchanged pair skips the lookup.
    UltimaConta u{341, 20};
    EXPECT_FALSE(titulos::ValidaContaCorrente(c, u, false));
    EXPECT_EQ(c.conta, 20);
    // Only the bank changed: read again.
    UltimaConta outroBanco{756, 20};
    // The title still holds 341 and 20, the same wrong pair. With only the remembered bank
    // different, the lookup runs and refuses it, so both halves of the pair count as a change.
    EXPECT_TRUE(titulos::ValidaContaCorrente(c, outroBanco, false));
    // A settled title is left alone, an emptied number included.
    ContaDoTitulo baixado = Conta(341, 20, "");
    // An open title in this state would be changed: the emptied number clears the account, and the
    // key belongs to another bank. The settled flag has to be looked at before either rule.
    baixado.baixado = true;
    baixado.contaCorrespondente = 30;
    UltimaConta v;
    EXPECT_FALSE(titulos::ValidaContaCorrente(baixado, v, false));
    EXPECT_EQ(baixado.conta, 20);
    EXPECT_EQ(baixado.contaCorrespondente, 30);
    // The key is remembered even though nothing was checked.
    EXPECT_EQ(v.conta, 20);
}

TEST_F(CamposTituloTest, UmNumeroApagadoLimpaAContaEOCorrespondente) {
    // The title's bank is 1 in all cases. The first and last both name inactive account 31 and
    // differ only in the correspondent bank: with 756, the bank that account belongs to, clearing
    // is refused; with 0 it goes through.
    struct Caso {
        std::int64_t conta, bancoCorrespondente;
        bool recusa;
    };
    // An inactive account still named by its key is refused; an active one or none is cleared.
    for (const Caso& caso : {Caso{31, 756, true}, Caso{30, 756, false}, Caso{0, 756, false}, Caso{31, 0, false}}) {
        SCOPED_TRACE(caso.conta * 1000 + caso.bancoCorrespondente);
        ContaDoTitulo c = Conta(1, caso.conta, "");
        c.nomeConta = "SICOOB";
        c.contaCorrespondente = 30;
        c.bancoCorrespondente = caso.bancoCorrespondente;
        c.numeroContaCorres = "5501-2";
        c.nomeBancoCorrespondente = "SICOOB";
        // The bank is unchanged and key 20 is in none of the cases, so it is the differing key
        // that makes the check run.
        UltimaConta u{1, 20};
        auto r = titulos::ValidaContaCorrente(c, u, false);
        EXPECT_EQ(r.has_value(), caso.recusa);
        // The key is zeroed on both paths. A refusal stops there and leaves the correspondent
        // account in place, while an accepted clearing empties the names and the correspondent
        // fields too.
        EXPECT_EQ(c.conta, 0);
        if (caso.recusa) {
            EXPECT_EQ(r->mensagem, "Número da conta inválido! Verifique!");
            // An emptied number gives a warning, unlike the wrong-bank and wrong-company refusals,
            // which are errors.
            EXPECT_EQ(r->tipo, titulos::RecusaTitulo::Tipo::Aviso);
            EXPECT_EQ(c.contaCorrespondente, 30);
        } else {
            EXPECT_EQ(c.nomeConta, "");
            EXPECT_EQ(c.contaCorrespondente, 0);
            EXPECT_EQ(c.bancoCorrespondente, 0);
            EXPECT_EQ(c.numeroContaCorres, "");
            EXPECT_EQ(c.nomeBancoCorrespondente, "");
            // The cleared key is remembered as 0.
            EXPECT_EQ(u.conta, 0);
        }
    }
}

// A typed bank shows its own name; an unknown code none.
TEST_F(CamposTituloTest, CadaBancoComSeuNome) {
    EXPECT_EQ(titulos::NomeDoBanco(341), "ITAU");
    EXPECT_EQ(titulos::NomeDoBanco(756), "SICOOB");
    EXPECT_EQ(titulos::NomeDoBanco(1), "BANCO DO BRASIL");
    EXPECT_EQ(titulos::NomeDoBanco(999), "");
}

// Both lookups take the company and a flag; with the flag off the company is ignored. A company
// sees its own accounts and those of its branches.
TEST_F(CamposTituloTest, ContasPorNumeroEContaPadraoDoBanco) {
    auto duas = titulos::ContasComNumero("1234-5", 341, 1, false);
    EXPECT_EQ(duas.quantidade, 2);
    // Per local company: company 1's own and its branch 3's, not company 2's.
    auto uma = titulos::ContasComNumero("1234-5", 341, 1, true);
    // With a single match the key and name come back as well as the count.
    EXPECT_EQ(uma.quantidade, 1);
    EXPECT_EQ(uma.conta, 10);
    EXPECT_EQ(uma.nome, "ITAU COBRANCA");
    // Account 12 is branch 3's: company 1 finds it as the head office, company 2 does not. The
    // last lookup fails on the bank, since "1234-5" exists only at agencias of bank 341.
    EXPECT_EQ(titulos::ContasComNumero("7788-0", 341, 1, true).conta, 12);
    EXPECT_EQ(titulos::ContasComNumero("7788-0", 341, 2, true).quantidade, 0);
    EXPECT_EQ(titulos::ContasComNumero("1234-5", 756, 1, false).quantidade, 0);

    auto padrao = titulos::ContaPadraoDoBanco(341, 1, true);
    ASSERT_TRUE(padrao);
    EXPECT_EQ(padrao->conta, 10);
    EXPECT_EQ(padrao->numero, "1234-5");
    // Bank 341's default belongs to company 1, so company 2 gets none when the flag is on and gets
    // it when the flag is off.
    EXPECT_FALSE(titulos::ContaPadraoDoBanco(341, 2, true));
    EXPECT_TRUE(titulos::ContaPadraoDoBanco(341, 2, false));
    EXPECT_FALSE(titulos::ContaPadraoDoBanco(756, 1, false));
    ASSERT_TRUE(titulos::NomeDaConta(20));
    EXPECT_EQ(titulos::NomeDaConta(20)->nome, "BB CORRESPONDENTE");
    EXPECT_EQ(titulos::NomeDaConta(20)->numero, "20301-7");
    EXPECT_FALSE(titulos::NomeDaConta(99));
    // A default account of a branch counts for its head office only.
    t.Insert("KORVA_FIN.BANCO", {{"CODIGO_BANCO", 104}, {"NOME", "CAIXA"}, {"SEQUENCIAL_CONTA_CORRENTE", 12}});
    // Account 12 sits at an agencia of bank 341 but is still returned for bank 104, so the default
    // follows the key on the bank's row. The value_or turns a missing default into a failed
    // comparison instead of a read of an empty optional.
    EXPECT_EQ(titulos::ContaPadraoDoBanco(104, 1, true).value_or(titulos::ContaPadrao{}).conta, 12);
    EXPECT_FALSE(titulos::ContaPadraoDoBanco(104, 2, true));
}

TEST_F(CamposTituloTest, PesquisaDeContasDoBancoPeloNome) {
    struct Caso {
        std::int64_t banco, empresa;
        bool porEmpresaLocal;
        const char* palavra;
        // Expected keys in ascending order, as the query sorts them.
        std::vector<std::int64_t> contas;
    };
    // Inactive account 31 is expected in the results for bank 756, so the search does not filter
    // on the active flag.
    for (const Caso& c : {
             Caso{341, 1, false, "%", {10, 11, 12}},
             Caso{341, 1, true, "%", {10, 12}},  // company 1 and its branch 3
             Caso{341, 2, true, "%", {11}},
             Caso{341, 1, false, "%SUL%", {11}},
             Caso{756, 1, false, "SICOOB%", {30, 31}},
             Caso{1, 1, false, "%", {20}},
         }) {
        SCOPED_TRACE(std::to_string(c.banco) + " " + std::to_string(c.empresa) + " " + c.palavra);
        db::Query q(&t.Database());
        // The word as the search dialog applies it, to the name.
        q.SQL().SetText("SELECT * FROM (" + titulos::PesquisaContaCorrente(c.banco, c.empresa, c.porEmpresaLocal) +
                        ") X WHERE X.\"Nome\" LIKE :PALAVRA ORDER BY 5");
        // The function returns only the text of a SELECT. Wrapping it as a subquery lets the
        // filter use its "Nome" alias, so renaming that column breaks the search.
        q.ParamByName("PALAVRA")->SetAsString(c.palavra);
        q.Open();
        std::vector<std::int64_t> contas;
        // Fields counts from zero, so this is the same fifth column that ORDER BY 5 sorts on. It
        // must stay the account key; reordering the selected columns would break both.
        for (q.First(); !q.Eof(); q.Next()) contas.push_back(q.Fields(4)->AsInteger());
        EXPECT_EQ(contas, c.contas);
    }
}

TEST_F(CamposTituloTest, EspecieDeCobrancaBancariaDaBancoMoraEMulta) {
    t.Insert("KORVA_FIN.ESPECIE_COBRANCA", {{"ID_ESPECIE_COBRANCA", 7},
                                            {"DESCRICAO", "COBRANCA ITAU"},
                                            {"TIPO", "CO"},
                                            {"CODIGO_BANCO", 341},
                                            {"PERCENTUAL_MORA_DIARIA", 0.033},
                                            {"MULTA", 2.0}});
    auto e = titulos::EspecieCobrancaDe(7);
    ASSERT_TRUE(e);
    EXPECT_EQ(e->tipo, "CO");
    EXPECT_EQ(e->banco, 341);
    EXPECT_DOUBLE_EQ(e->moraDiaria, 0.033);
    EXPECT_DOUBLE_EQ(e->multa, 2.0);
    EXPECT_FALSE(titulos::EspecieCobrancaDe(8));

    struct Caso {
        double valor, mora, multa;
        const char *calculoMora, *calculoMulta;
        double moraEsperada, multaEsperada;  // -1: the clerk types it
    };
    // Interest is rounded to four decimals and the fine to two: 0.4074081 becomes 0.4074 and
    // 24.6914 becomes 24.69. The method name matches in either case. A zero rate under METODO_C
    // gives no value at all, as in the last two cases, where the other charge is still worked out:
    // 1000 x 0.05 % = 0.5.
    for (const Caso& c : {
             // 1.234,57 x 0,033 % = 0,4074 a day; the fine is the species' 2,00.
             Caso{1234.57, 0.033, 2.0, "", "", 0.4074, 2.0},
             // "metodo_c": the interest is the rate itself, the fine 2 % of the value (24,6914).
             Caso{1234.57, 0.033, 2.0, "metodo_c", "METODO_C", 0.033, 24.69},
             Caso{1000.00, 0.0, 2.0, "METODO_C", "", -1, 2.0},
             Caso{1000.00, 0.05, 0.0, "", "METODO_C", 0.5, -1},
         }) {
        SCOPED_TRACE(c.valor + c.mora + c.multa);
        const titulos::Encargos r = titulos::EncargosDoValor(c.valor, c.mora, c.multa, c.calculoMora, c.calculoMulta);
        // Any expected value from zero up demands a result, and a negative one demands none.
        EXPECT_EQ(r.moraDiaria.has_value(), c.moraEsperada >= 0);
        if (r.moraDiaria) {
            EXPECT_DOUBLE_EQ(*r.moraDiaria, c.moraEsperada);
        }
        EXPECT_EQ(r.multa.has_value(), c.multaEsperada >= 0);
        if (r.multa) {
            EXPECT_DOUBLE_EQ(*r.multa, c.multaEsperada);
        }
    }
}

TEST_F(CamposTituloTest, EmpenhoEContaContabilRecusadosPelaOrdemDoPlano) {
    // Commitments 10 (in use), 11 (deactivated), 12 (not for finance), 13 (a parent account).
    t.Insert("KORVA_GER.EMPENHO", {{"CODIGO_EMPENHO", 10}, {"DESCRICAO", "VENDAS"}});
    t.Insert("KORVA_GER.EMPENHO", {{"CODIGO_EMPENHO", 11}, {"DESCRICAO", "ANTIGA"}, {"ATIVO", 0}});
    t.Insert("KORVA_GER.EMPENHO", {{"CODIGO_EMPENHO", 12}, {"DESCRICAO", "INTERNA"}, {"TIPO_EMPENHO_FINANCEIRO", 0}});
    t.Insert("KORVA_GER.EMPENHO", {{"CODIGO_EMPENHO", 13}, {"DESCRICAO", "GRUPO"}});
    // The chart account is tied to the commitment by CONTA and has its own code, so commitment 13
    // is account 113. These rows exist for company 1 only.
    for (int conta : {10, 11, 12, 13})
        t.Insert("KORVA_FIS.CONTA_CONTABIL", {{"CODIGO_CONTA_CONTABIL", 100 + conta}, {"CODIGO_EMPRESA", 1}, {"CONTA", conta}});
    // Naming 113 as its superior is what makes commitment 13 a parent and so closed to postings.
    t.Insert("KORVA_FIS.CONTA_CONTABIL", {{"CODIGO_CONTA_CONTABIL", 200}, {"CODIGO_EMPRESA", 1}, {"CONTA", 1301},
                                          {"CONTA_SUPERIOR", 113}});
    struct Caso {
        std::int64_t empenho, empresa;
        int plano;
        const char* mensagem;  // "" accepted
    };
    // With plano 0 the chart is not consulted: commitment 10 passes for company 2, which has no
    // account, and parent 13 passes too. Any other plano here goes through the chart and words its
    // refusals for the account. Unknown commitment 99 is answered like a deactivated one.
    for (const Caso& c : {
             Caso{10, 1, 1, ""}, Caso{10, 3, 1, ""},  // company 3 books to its head office's chart
             Caso{10, 2, 1, "Conta Contábil Desativada!!"},  // no account of company 2
             Caso{11, 1, 1, "Conta Contábil Desativada!!"},
             Caso{12, 1, 2, "Conta Contábil não ativada para Financeiro!!"},
             Caso{13, 1, 1, "Não pode haver lançamentos para conta 13 porque ela não é do Ultimo Nível"},
             Caso{10, 2, 0, ""}, Caso{13, 1, 0, ""},
             Caso{11, 1, 0, "Empenho Desativado!!"},
             Caso{12, 1, 0, "Empenho não ativado para Financeiro!!"},
             Caso{99, 1, 0, "Empenho Desativado!!"},
         }) {
        SCOPED_TRACE(std::to_string(c.empenho) + " empresa " + std::to_string(c.empresa) + " plano " +
                     std::to_string(c.plano));
        const titulos::Empenho e = titulos::ConfereEmpenho(c.empenho, c.empresa, c.plano);
        // No refusal is compared as an empty message.
        EXPECT_EQ(e.recusa ? e.recusa->mensagem : "", c.mensagem);
        if (e.recusa) {
            EXPECT_EQ(e.recusa->tipo, titulos::RecusaTitulo::Tipo::Aviso);
        }
    }
    // This commitment is refused with plano 0, yet its description is still returned.
    EXPECT_EQ(titulos::ConfereEmpenho(12, 1, 0).descricao, "INTERNA");
}

TEST_F(CamposTituloTest, ObjetosDeCustoDaContaContabil) {
    t.Insert("KORVA_GER.OBJETO_CUSTO", {{"CODIGO_OBJETO_CUSTO", 1}, {"DESCRICAO", "ABATE"}});
    t.Insert("KORVA_GER.OBJETO_CUSTO", {{"CODIGO_OBJETO_CUSTO", 2}, {"DESCRICAO", "DESOSSA"}, {"ATIVO", 0}});
    // Account 10 allows only "SALGA"; 11 "ABATE" and "DESOSSA"; 12 has no cost centre.
    t.Insert("KORVA_FIS.CONTA_CONTABIL", {{"CODIGO_CONTA_CONTABIL", 110}, {"CODIGO_EMPRESA", 1}, {"CONTA", 10},
                                          {"POSSUI_CENTRO_CUSTO", 1}});
    t.Insert("KORVA_FIS.CONTA_CONTABIL", {{"CODIGO_CONTA_CONTABIL", 111}, {"CODIGO_EMPRESA", 1}, {"CONTA", 11},
                                          {"POSSUI_CENTRO_CUSTO", 1}});
    t.Insert("KORVA_FIS.CONTA_CONTABIL", {{"CODIGO_CONTA_CONTABIL", 112}, {"CODIGO_EMPRESA", 1}, {"CONTA", 12}});
    t.Insert("KORVA_GER.OBJETO_CUSTO", {{"CODIGO_OBJETO_CUSTO", 3}, {"DESCRICAO", "SALGA"}});
    t.Insert("KORVA_FIS.CONTA_CONTABIL_OBJETO_CUSTO", {{"CODIGO_CONTA_CONTABIL", 110}, {"CODIGO_OBJETO_CUSTO", 3}});
    t.Insert("KORVA_FIS.CONTA_CONTABIL_OBJETO_CUSTO", {{"CODIGO_CONTA_CONTABIL", 111}, {"CODIGO_OBJETO_CUSTO", 1}});
    t.Insert("KORVA_FIS.CONTA_CONTABIL_OBJETO_CUSTO", {{"CODIGO_CONTA_CONTABIL", 111}, {"CODIGO_OBJETO_CUSTO", 2}});
    // With exactly one cost object allowed, its key and description are filled in.
    const titulos::ContaContabil um = titulos::ContaContabilDoEmpenho(10, 1);
    EXPECT_TRUE(um.centroCusto);
    EXPECT_EQ(um.objetosCusto, 1);
    EXPECT_EQ(um.objetoUnico, 3);
    EXPECT_EQ(um.descricaoObjeto, "SALGA");
    EXPECT_EQ(um.codigoContaContabil, 110);
    // With two allowed there is no single choice, so the key stays 0 and the description empty.
    // Object 2 is inactive but is still counted.
    const titulos::ContaContabil dois = titulos::ContaContabilDoEmpenho(11, 3);  // company 3, a branch of 1
    EXPECT_EQ(dois.objetosCusto, 2);
    EXPECT_EQ(dois.objetoUnico, 0);
    EXPECT_EQ(dois.descricaoObjeto, "");
    EXPECT_FALSE(titulos::ContaContabilDoEmpenho(12, 1).centroCusto);
    // Company 2 has no such account, which shows as code 0.
    EXPECT_EQ(titulos::ContaContabilDoEmpenho(10, 2).codigoContaContabil, 0);
    EXPECT_FALSE(titulos::ConfereObjetoCusto(1).recusa);
    EXPECT_EQ(titulos::ConfereObjetoCusto(1).descricao, "ABATE");
    // Object 2 is deactivated and object 9 does not exist; both get the same message.
    for (std::int64_t objeto : {2, 9}) {
        auto r = titulos::ConfereObjetoCusto(objeto).recusa;
        ASSERT_TRUE(r);
        EXPECT_EQ(r->mensagem, "Objeto de Custo Desativado!!");
    }
}

}  // namespace

// The cost allocation of a payable title: the completeness check to the cent, the value a
// new line proposes and the reminder after a delete, the rights to the lines, the save and
// delete rules of a line, and the regeneration from the purchase invoice or a table.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "payables/CustoTitulo.h"
#include "payables/tests/Titulos.h"

namespace {

using titulos_teste::Titulos;

// Sets up the company 1 world shared by the tests below. Employee 1, the user, has cost object 7
// and employee 2 has object 8, so a rule that read another employee's row would give a different
// answer. The tests write rows straight to the tables, open the title through the list form with
// Abre, and pass its dataset to the functions under test.
class CustoTitulo : public Titulos {
public:
    // Key of the next allocation line. It grows with each Linha call, so the lines of several
    // titles in one test never share a key.
    int proximaLinha = 1;
    // Due date of the title for the save rules test, as DD/MM/YYYY. It is a member so that a
    // case's preparation step can replace the loop's default before the title is created.
    std::string vencimento;
    void SetUp() override {
        // The base fixture runs first because the two updates after it change rows that must
        // already exist.
        Titulos::SetUp();
        // Makes the allocation compulsory for the DUP kind of title. Without this flag the
        // completeness check would have nothing to refuse.
        t.Exec("UPDATE KORVA_FIN.ESPECIE_TITULO SET OBRIGATORIO_RATEIO_CUSTO_PAGAR = 1 WHERE CODIGO_ESPECIE = 'DUP'");
        // Gives the delete right to the employees present so far. Employee 2 is inserted
        // afterwards and brings its own flags.
        t.Exec("UPDATE KORVA_RH.FUNCIONARIO SET PERMITE_EXCLUIR_DISTRIB_FIN = 1");
        // Another employee, with the rights and the cost object the user lacks.
        t.Insert("KORVA_RH.FUNCIONARIO", {{"CODIGO_FUNCIONARIO", 2}, {"USERNAME", "OUTRO"}, {"PERMITE_EXCLUIR_DISTRIB_FIN", 1},
                                          {"ALTERAR_DISTRIBUICAO", 1}});
        // Object 8 exists and is linked to commitments 50 and 52, but belongs to employee 2. A
        // refusal of it therefore comes from the user's rights and not from a missing object.
        t.Insert("KORVA_GER.OBJETO_CUSTO_FUNCIONARIO", {{"CODIGO_OBJETO_CUSTO", 8}, {"CODIGO_FUNCIONARIO", 2}});
        t.Insert("KORVA_GER.GRUPO_EMPENHO", {{"CODIGO_GRUPO_EMPENHO", 1}, {"DESCRICAO", "DESPESAS"}, {"TIPO", "D"}});
        t.Insert("KORVA_GER.GRUPO_EMPENHO", {{"CODIGO_GRUPO_EMPENHO", 2}, {"DESCRICAO", "RECEITAS"}, {"TIPO", "R"}});
        // Commitment 51 goes to the revenue group 2, while 50 and 52 go to the expense group 1.
        // That lets a case fail on the group's type alone.
        for (int e : {50, 51, 52})
            t.Insert("KORVA_GER.EMPENHO", {{"CODIGO_EMPENHO", e}, {"DESCRICAO", "EMPENHO " + std::to_string(e)},
                                           {"CODIGO_GRUPO_EMPENHO", e == 51 ? 2 : 1}});
        for (int o : {7, 8}) t.Insert("KORVA_GER.OBJETO_CUSTO", {{"CODIGO_OBJETO_CUSTO", o}, {"DESCRICAO", "OBJETO"}});
        t.Insert("KORVA_GER.OBJETO_CUSTO_FUNCIONARIO", {{"CODIGO_OBJETO_CUSTO", 7}, {"CODIGO_FUNCIONARIO", 1}});
        // Links take keys 1 to 4, which leaves 10 and 11 free for the extra links that the save
        // rules test adds and removes. Commitment 50 has both objects, 51 has the user's object 7,
        // and 52 has just object 8, so 52 is out of the user's reach.
        int id = 1;
        for (auto [empenho, objeto] : std::vector<std::pair<int, int>>{{50, 7}, {50, 8}, {51, 7}, {52, 8}})
            t.Insert("KORVA_GER.EMPENHO_CONTA", {{"ID_EMPENHO_CONTA", id++}, {"CODIGO_EMPENHO", empenho},
                                                 {"CODIGO_EMPRESA", 1}, {"CODIGO_OBJETO_CUSTO", objeto}});
    }
    // Inserts an allocation line directly, past the save rules, so a test can build totals that
    // the dialog might refuse. The line gets no cost object. Insert it before Abre when the check
    // has to find it in a freshly opened title.
    void Linha(int titulo, double valor, int empenho = 50, const char* origem = "") {
        t.Insert("KORVA_FIN.CUSTO_TITULO_PAGAR", {{"ID_CUSTO_TITULO_PAGAR", proximaLinha++}, {"SEQUENCIAL_TITULO_PAGAR", titulo},
                                                  {"CODIGO_EMPENHO", empenho}, {"VALOR", valor}, {"ORIGEM", origem}});
    }
    // Opens the title in a new list form, so that settings and rows changed by the test are read
    // again. The dataset belongs to that form: the reference is good until the next Abre or
    // lista.reset(), and must not be kept across either.
    db::DataSet& Abre(int chave) {
        lista.reset();
        Lista().AbreTitulos(chave, 0);
        return *lista->Q_TituloPagar;
    }
    // Turns the optional refusal into text, so that a table of cases can hold both outcomes in one
    // column: the refusal's message, or "<aceita>" when there is none.
    static std::string Recusa(const std::optional<titulos::TRecusa>& r) { return r ? r->mensagem : "<aceita>"; }
};

// Titles are worth 1000.00 unless the case changes them. The total is compared after rounding to
// the cent: 600.004 + 399.999 = 1000.003 passes as 1000.00, while 999.99 and 1000.01 are refused.
TEST_F(CustoTitulo, VerificaRateioConfereOsCentavosENomeiaOsDoisValores) {
    struct Caso {
        const char* nome;
        std::vector<double> linhas;
        std::string extra;  // how the title differs
        // False stands for an editor opened for consultation. The check then accepts even 600.00
        // against 1000.00, since the user could not correct the lines.
        bool editavel;
        std::string esperado;
    };
    // The last three cases keep the same incomplete 600.00, so acceptance can come just from what
    // each one changes: the kind of title, a value of zero, or the editor's state.
    const Caso casos[] = {
        {"falta um centavo", {600.00, 399.99}, "", true,
         "O total do rateio custo ( 999,99 ) não confere com o \nvalor do título ( 1.000,00 ) !"},
        {"confere", {600.00, 400.00}, "", true, "<aceita>"},
        {"soma que arredonda ao valor", {600.004, 399.999}, "", true, "<aceita>"},
        {"um centavo a mais", {600.00, 400.01}, "", true,
         "O total do rateio custo ( 1.000,01 ) não confere com o \nvalor do título ( 1.000,00 ) !"},
        {"sem linhas", {}, "", true, "O total do rateio custo ( 0,00 ) não confere com o \nvalor do título ( 1.000,00 ) !"},
        {"espécie que não exige rateio", {600.00}, "SEQUENCIAL_ESPECIE_TITULO = 11", true, "<aceita>"},
        {"valor zero", {600.00}, "VALOR = 0", true, "<aceita>"},
        {"editor só de consulta", {600.00}, "", false, "<aceita>"},
    };
    // Each case gets a title key of its own. Lines left by earlier cases stay in the table and
    // must not count for the current title.
    int chave = 10;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        Titulo(chave, c.extra);
        // The lines go in before Abre is called, so the title is opened with its allocation
        // complete.
        for (double v : c.linhas) Linha(chave, v);
        EXPECT_EQ(Recusa(custos::VerificaRateio(Abre(chave), c.editavel)), c.esperado);
        ++chave;
    }
}

TEST_F(CustoTitulo, NovaLinhaPropoeOQueFaltaEOAvisoDepoisDaExclusao) {
    Titulo(9, "VALOR = 300");
    Linha(9, 50.00);  // another title's line counts for that title only
    Titulo(10);
    // The same open dataset serves the whole test. The amounts below still follow the lines
    // inserted later, so the functions must total the lines anew at each call and not rely on what
    // was there when the title was opened.
    db::DataSet& titulo = Abre(10);
    // With no line yet, the proposal is the whole value. The 50.00 on title 9 would make it 950.00
    // if lines were not filtered by title.
    EXPECT_DOUBLE_EQ(custos::ValorNovaLinha(titulo), 1000.00);
    EXPECT_EQ(custos::AvisoFaltaDistribuir(titulo).value_or("-"),
              "Atenção! Faltam 1000 a serem distribuídos na apuração dos custos!!!");
    // 1000.00 - 600.00 leaves 400.00, which is both the value proposed for a new line and the
    // amount named in the reminder.
    Linha(10, 600.00);
    EXPECT_DOUBLE_EQ(custos::ValorNovaLinha(titulo), 400.00);
    EXPECT_EQ(custos::AvisoFaltaDistribuir(titulo).value_or("-"),
              "Atenção! Faltam 400 a serem distribuídos na apuração dos custos!!!");
    // 600.00 + 400.00 reaches the title's value, so nothing is missing and the reminder must be
    // absent, not a message with a zero.
    Linha(10, 400.00);
    EXPECT_FALSE(custos::AvisoFaltaDistribuir(titulo).has_value());
}

// Two gates are checked in turn. The general right to the allocation comes from the employee row;
// then, with payment approval switched on, a title approved or seen also needs the right to change
// the allocation. The action selects the verb in the message.
TEST_F(CustoTitulo, DireitoAsLinhasPeloFuncionarioEPelaAprovacao) {
    struct Caso {
        const char* nome;
        std::string funcionario;  // UPDATE of the user's row ("" leaves it; "apaga" deletes it)
        const char* aprovacao;    // APROVACAO_PAGAMENTO
        std::string titulo;       // UPDATE of the title
        // The action being tried. Adicionar, Alterar and Excluir give "adicionar", "alterar" and
        // "excluir" in the expected text.
        custos::TAcaoDistribuicao acao;
        std::string esperado;
    };
    const std::string semDireito = "Usuário não possui permissão para ";
    // The approval cases differ by one condition at a time. Status A or V without the right is
    // refused, and the same title passes when approval is off, when its origin is P, when its
    // status is N, or when the right is present.
    const Caso casos[] = {
        {"sem linha de funcionário", "apaga", "0", "", custos::TAcaoDistribuicao::Adicionar,
         semDireito + "adicionar a Distribuição Financeira !"},
        {"direito zero", "PERMITE_EXCLUIR_DISTRIB_FIN = 0", "0", "", custos::TAcaoDistribuicao::Excluir,
         semDireito + "excluir a Distribuição Financeira !"},
        {"com direito, sem aprovação", "ALTERAR_DISTRIBUICAO = 0", "0", "SITUACAO_APROVACAO = 'A'",
         custos::TAcaoDistribuicao::Alterar, "<aceita>"},
        {"aprovado sem direito de alterar", "ALTERAR_DISTRIBUICAO = 0", "1", "SITUACAO_APROVACAO = 'A'",
         custos::TAcaoDistribuicao::Alterar, semDireito + "alterar a Distribuição Financeira de Títulos Aprovados ou Vistados !"},
        {"vistado sem direito de alterar", "ALTERAR_DISTRIBUICAO = 0", "1", "SITUACAO_APROVACAO = 'V'",
         custos::TAcaoDistribuicao::Adicionar,
         semDireito + "adicionar a Distribuição Financeira de Títulos Aprovados ou Vistados !"},
        {"aprovado de previsão", "ALTERAR_DISTRIBUICAO = 0", "1", "SITUACAO_APROVACAO = 'A', ORIGEM = 'P'",
         custos::TAcaoDistribuicao::Alterar, "<aceita>"},
        {"pendente", "ALTERAR_DISTRIBUICAO = 0", "1", "SITUACAO_APROVACAO = 'N'", custos::TAcaoDistribuicao::Alterar,
         "<aceita>"},
        {"aprovado com direito", "ALTERAR_DISTRIBUICAO = 1", "1", "SITUACAO_APROVACAO = 'A'",
         custos::TAcaoDistribuicao::Alterar, "<aceita>"},
    };
    int chave = 10;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // The employee row is rebuilt for each case, because an earlier case may have deleted it
        // or cleared a right.
        t.Exec("DELETE FROM KORVA_RH.FUNCIONARIO WHERE CODIGO_FUNCIONARIO = 1");
        t.Insert("KORVA_RH.FUNCIONARIO", {{"CODIGO_FUNCIONARIO", 1}, {"USERNAME", usuario}, {"VISUALIZAR_TITULO_PAGAR", 1},
                                          {"PERMITE_EXCLUIR_DISTRIB_FIN", 1}});
        // "apaga" removes the row altogether, which must count as having no right. Any other text
        // that is not empty becomes the SET part of an update on the user's row.
        if (c.funcionario == "apaga") t.Exec("DELETE FROM KORVA_RH.FUNCIONARIO WHERE CODIGO_FUNCIONARIO = 1");
        else if (!c.funcionario.empty())
            t.Exec("UPDATE KORVA_RH.FUNCIONARIO SET " + c.funcionario + " WHERE CODIGO_FUNCIONARIO = 1");
        t.Exec(std::string("UPDATE KORVA.CONFIG_KORVA SET APROVACAO_PAGAMENTO = ") + c.aprovacao);
        Titulo(chave, c.titulo);
        // The visibility filter of the list needs the employee row; the rights are read apart.
        t.Exec("UPDATE KORVA_FIN.TITULO_PAGAR SET USUARIO_CRIACAO = '" + usuario + "'");
        // The list is reopened after the employee, the configuration and the title are all in
        // place, so nothing read for the previous case is carried over.
        lista.reset();
        Lista().AbreTitulos(chave, 0);
        if (lista->Q_TituloPagar->IsEmpty()) {
            // without an employee row the user sees their own titles only, as this one is
            ADD_FAILURE() << "título não visível";
            continue;
        }
        EXPECT_EQ(Recusa(custos::VerificaPermissaoDistribuicao(c.acao, *lista->Q_TituloPagar)), c.esperado);
        ++chave;
    }
}

// Runs the save rules with the unified chart off. The line {52, 8} shows the order: neither its
// commitment nor its object is the user's, and the message about the commitment wins.
TEST_F(CustoTitulo, RegrasDeGravacaoDaLinhaNaOrdem) {
    struct Caso {
        const char* nome;
        // Stored in the table of cases and run later by the loop, after the resets. Its changes
        // therefore affect that case and do not mix with those of the others.
        std::function<void()> prepara;
        // Commitment first, then cost object. An object of 0 stands for a line without one.
        custos::TLinhaCusto linha;
        std::string esperado;
    };
    const Caso casos[] = {
        {"empenho e objeto do usuário", [] {}, {50, 7}, "<aceita>"},
        {"empenho sem objeto (só outra empresa o tem)",
         [this] {
             // A link without an object would allow commitment 50 with no object, but this one
             // belongs to company 2. The title is of company 1, so the line is still refused.
             t.Insert("KORVA_GER.EMPENHO_CONTA",
                      {{"ID_EMPENHO_CONTA", 10}, {"CODIGO_EMPENHO", 50}, {"CODIGO_EMPRESA", 2}, {"CODIGO_OBJETO_CUSTO", db::Value()}});
             // nor another commitment's link without object
             t.Insert("KORVA_GER.EMPENHO_CONTA",
                      {{"ID_EMPENHO_CONTA", 11}, {"CODIGO_EMPENHO", 51}, {"CODIGO_EMPRESA", 1}, {"CODIGO_OBJETO_CUSTO", db::Value()}});
         },
         {50, 0}, "Empenho não cadastrado ou não permitido para o objeto de custo!"},
        {"empenho sem objeto do usuário", [] {}, {52, 8}, "Empenho Inexistente ou não permitido para o usuário!"},
        {"objeto que não é do usuário", [] {}, {50, 8}, "Objeto Custo Inexistente ou não permitido para o usuário!"},
        {"empenho inativo", [this] { t.Exec("UPDATE KORVA_GER.EMPENHO SET ATIVO = 0 WHERE CODIGO_EMPENHO = 50"); },
         {50, 7}, "Empenho não cadastrado ou não permitido para o objeto de custo!"},
        {"empenho não financeiro",
         [this] { t.Exec("UPDATE KORVA_GER.EMPENHO SET TIPO_EMPENHO_FINANCEIRO = 0 WHERE CODIGO_EMPENHO = 50"); },
         {50, 7}, "Empenho não cadastrado ou não permitido para o objeto de custo!"},
        {"outra empresa", [this] { t.Exec("UPDATE KORVA_GER.EMPENHO_CONTA SET CODIGO_EMPRESA = 2"); }, {50, 7},
         "Empenho Inexistente ou não permitido para o usuário!"},
        {"grupo de receitas", [] {}, {51, 7},
         "O empenho deve pertencer a um grupo de empenho do tipo 'Despesas' ou 'Não Operacionais' !"},
        {"grupo não operacional",
         [this] { t.Exec("UPDATE KORVA_GER.GRUPO_EMPENHO SET TIPO = 'I' WHERE CODIGO_GRUPO_EMPENHO = 2"); }, {51, 7},
         "<aceita>"},
        // The title is due 19 days after its issue, on 20/02/2024, before today (13/03/2024):
        // its due date is not released.
        {"prazo mínimo da empresa local",
         [this] { t.Insert("KORVA_FIN.PARAMETROS", {{"CODIGO_EMPRESA", 1}, {"ID_PARAMETRO", 9}, {"DIAS_MINIMO_VENCIMENTO", 30}}); },
         {50, 7}, "O prazo de vencimento deve ser maior que 30 dias!"},
        {"prazo mínimo que o vencimento cumpre (outra empresa pede mais)",
         [this] {
             // Company 2 asks for 30 days, which this title would fail. Acceptance shows that the
             // title's own company decides.
             t.Insert("KORVA_FIN.PARAMETROS", {{"CODIGO_EMPRESA", 2}, {"ID_PARAMETRO", 8}, {"DIAS_MINIMO_VENCIMENTO", 30}});
             // From 01/02/2024 to 20/02/2024 are 19 days, exactly the minimum. An equal term is
             // enough; a strict comparison would refuse this case.
             t.Insert("KORVA_FIN.PARAMETROS", {{"CODIGO_EMPRESA", 1}, {"ID_PARAMETRO", 9}, {"DIAS_MINIMO_VENCIMENTO", 19}});
         },
         {50, 7}, "<aceita>"},
        {"vencimento liberado",
         [this] {
             t.Insert("KORVA_FIN.PARAMETROS", {{"CODIGO_EMPRESA", 1}, {"ID_PARAMETRO", 9}, {"DIAS_MINIMO_VENCIMENTO", 30}});
             // The due date moves past today, 13/03/2024. The loop then issues the title on
             // 01/03/2024, so the term is still 19 days and under the minimum of 30: the line
             // passes because the due date is released and not because the term is long enough.
             vencimento = "20/03/2024";
         },
         {50, 7}, "<aceita>"},
        {"o empenho tira o prazo mínimo",
         [this] {
             t.Insert("KORVA_FIN.PARAMETROS", {{"CODIGO_EMPRESA", 1}, {"ID_PARAMETRO", 9}, {"DIAS_MINIMO_VENCIMENTO", 30}});
             // The commitment's own minimum replaces the company's. With 0 there is no minimum
             // left, although the company still asks for 30 days.
             t.Insert("KORVA_FIN.PARAMETROS_EMPENHO", {{"ID_PARAMETRO", 9}, {"CODIGO_EMPENHO", 50}, {"DIAS_MINIMO_VENCIMENTO", 0}});
         },
         {50, 7}, "<aceita>"},
        {"o prazo de outro empenho não conta",
         [this] {
             t.Insert("KORVA_FIN.PARAMETROS", {{"CODIGO_EMPRESA", 1}, {"ID_PARAMETRO", 9}, {"DIAS_MINIMO_VENCIMENTO", 30}});
             // The zero belongs to commitment 52 while the line uses 50, so the company's 30 days
             // still apply.
             t.Insert("KORVA_FIN.PARAMETROS_EMPENHO", {{"ID_PARAMETRO", 9}, {"CODIGO_EMPENHO", 52}, {"DIAS_MINIMO_VENCIMENTO", 0}});
             // nor that of the commitment in another company's parameters
             t.Insert("KORVA_FIN.PARAMETROS", {{"CODIGO_EMPRESA", 2}, {"ID_PARAMETRO", 8}});
             // This zero is for the right commitment but hangs on parameter set 8, of company 2.
             // The exception has to match both the commitment and the parameter set of the title's
             // company.
             t.Insert("KORVA_FIN.PARAMETROS_EMPENHO", {{"ID_PARAMETRO", 8}, {"CODIGO_EMPENHO", 50}, {"DIAS_MINIMO_VENCIMENTO", 0}});
         },
         {50, 7}, "O prazo de vencimento deve ser maior que 30 dias!"},
    };
    int chave = 10;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // From here to the due date the loop undoes whatever the previous case may have changed. A
        // new case that touches another table needs its own reset here.
        t.Exec("DELETE FROM KORVA_FIN.PARAMETROS");
        t.Exec("DELETE FROM KORVA_FIN.PARAMETROS_EMPENHO");
        // The extra links must go before the update of companies below. Otherwise link 10 would
        // move to company 1 and commitment 50 would become valid without an object.
        t.Exec("DELETE FROM KORVA_GER.EMPENHO_CONTA WHERE ID_EMPENHO_CONTA IN (10, 11)");
        t.Exec("UPDATE KORVA_GER.EMPENHO SET ATIVO = 1, TIPO_EMPENHO_FINANCEIRO = 1");
        t.Exec("UPDATE KORVA_GER.EMPENHO_CONTA SET CODIGO_EMPRESA = 1");
        t.Exec("UPDATE KORVA_GER.GRUPO_EMPENHO SET TIPO = 'R' WHERE CODIGO_GRUPO_EMPENHO = 2");
        // Set before the preparation step, which may replace it. In the opposite order the
        // released due date would be lost.
        vencimento = "20/02/2024";
        c.prepara();
        // The issue date follows the due date so that the term is 19 days either way: 01/02 to
        // 20/02, or 01/03 to 20/03. Only the relation to today changes.
        Titulo(chave, "DATA_EMISSAO = TO_DATE('" + std::string(vencimento == "20/02/2024" ? "01/02/2024" : "01/03/2024") +
                          "', 'DD/MM/YYYY'), DATA_VENCIMENTO = TO_DATE('" + vencimento + "', 'DD/MM/YYYY')");
        EXPECT_EQ(Recusa(custos::ChecaLinhaCusto(Abre(chave), c.linha)), c.esperado);
        ++chave;
    }
}

// Under the unified chart the commitment is a ledger account, and the account decides the
// cost object. Account 20 (number 50) has a cost centre and, unless a row says otherwise, the
// objects 7 (the user's) and 8 (another employee's); account 21 (number 52) has what its row
// gives it. The user's employee row has object 7 only.
TEST_F(CustoTitulo, PlanoUnificadoRegrasDaContaEDoObjeto) {
    // Switches the meaning of the line's commitment to an account number, so 50 leads to account
    // key 20 and 52 to key 21.
    t.Exec("UPDATE KORVA.CONFIG_KORVA SET PLANO_CONTAS_UNIFICADO = 1");
    // A third object lets account 20 keep two objects without having the user's object 7. With a
    // single object it would fall under the other set of rules.
    t.Insert("KORVA_GER.OBJETO_CUSTO", {{"CODIGO_OBJETO_CUSTO", 9}, {"DESCRICAO", "OBJETO 9"}});
    struct Caso {
        const char* nome;
        // The empty text keeps the user's rules in force, while METODO_C turns off the first
        // checks on the user's objects. The same line is then still refused, but by a later rule
        // with another message.
        const char* metodo;            // CALCULO_FATURAMENTO
        int centro21;                  // POSSUI_CENTRO_CUSTO of account 21
        // Replaces the account's links completely for the case. Their number matters: with several
        // objects the line must name one that is allowed, with one object it must be that one, and
        // with none the object is not checked against the account.
        std::vector<std::pair<int, int>> ligacoes;  // (account, object) links
        // Runs after the accounts and links are in place and before the title is opened. Empty
        // means no change.
        std::string mudanca;           // a statement before the check
        custos::TLinhaCusto linha;
        std::string esperado;
        // The object left in the line after the check, with 0 for none. The check can change the
        // line as well as judge it, so both results are compared.
        std::int64_t objetoDepois;
    };
    const std::vector<std::pair<int, int>> varios = {{20, 7}, {20, 8}};
    // For the single-object account 21, {52, 8} passes although 8 is not the user's, and {52, 7}
    // fails although 7 is. Without a cost centre the line {52, 7} is accepted and comes back with
    // object 0.
    const Caso casos[] = {
        {"objeto do usuário na conta", "", 1, varios, "", {50, 7}, "<aceita>", 7},
        {"usuário sem objeto ativo", "", 1, varios, "UPDATE KORVA_GER.OBJETO_CUSTO SET ATIVO = 0 WHERE CODIGO_OBJETO_CUSTO = 7",
         {50, 8}, "Conta Contábil Inexistente ou não permitida para o usuário!", 8},
        {"objeto da conta que não é do usuário", "", 1, varios, "", {50, 8},
         "Objeto Custo não permitido para o usuário ou Objeto de Custo não configurado para a conta, verifique no Plano "
         "de Contas Unificado, aba Objeto Custo!",
         8},
        // Object 7 is another account's (21): only the commitment's account counts.
        {"objeto do usuário fora da conta", "", 1, {{20, 8}, {20, 9}, {21, 7}}, "", {50, 7},
         "Objeto Custo não permitido para o usuário ou Objeto de Custo não configurado para a conta, verifique no Plano "
         "de Contas Unificado, aba Objeto Custo!",
         7},
        {"conta de vários objetos sem objeto na linha", "", 1, varios, "", {50, 0},
         "Conta Contábil não cadastrada ou não permitida para o objeto de custo!", 0},
        {"objeto fora da conta sem as regras do usuário", "METODO_C", 1, {{20, 8}, {20, 9}, {21, 7}}, "", {50, 7},
         "Conta Contábil não cadastrada ou não permitida para o objeto de custo!", 7},
        {"objeto da conta que não é do usuário sem as regras do usuário", "METODO_C", 1, varios, "", {50, 8},
         "Objeto Custo não cadastrado ou não permitido para o usuário!", 8},
        // Account 21 of one object: none of the user's rules, the object must be the account's.
        {"conta de um objeto, objeto de outro", "", 1, {{21, 8}}, "", {52, 7},
         "Objeto de Custo não permitido para esta Conta Contábil! Verificar Tabela de Rateio! ", 7},
        {"conta de um objeto inativo", "", 1, {{21, 8}},
         "UPDATE KORVA_GER.OBJETO_CUSTO SET ATIVO = 0 WHERE CODIGO_OBJETO_CUSTO = 8", {52, 8},
         "Objeto de Custo não permitido para esta Conta Contábil! Verificar Tabela de Rateio! ", 8},
        {"conta de um objeto que não é do usuário (nem tem ativos)", "", 1, {{21, 8}},
         "UPDATE KORVA_GER.OBJETO_CUSTO SET ATIVO = 0 WHERE CODIGO_OBJETO_CUSTO = 7", {52, 8}, "<aceita>", 8},
        {"conta com centro de custo e sem objetos", "", 1, {}, "", {52, 7}, "<aceita>", 7},
        {"conta sem centro de custo limpa o objeto", "", 0, {}, "", {52, 7}, "<aceita>", 0},
        {"conta sem centro de custo e sem objeto", "", 0, {}, "", {52, 0}, "<aceita>", 0},
    };
    int chave = 10;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Links, accounts, active flags and calculation method are restored for each case, since a
        // case may have replaced or switched off any of them.
        t.Exec("DELETE FROM KORVA_FIS.CONTA_CONTABIL_OBJETO_CUSTO");
        t.Exec("DELETE FROM KORVA_FIS.CONTA_CONTABIL");
        t.Exec("UPDATE KORVA_GER.OBJETO_CUSTO SET ATIVO = 1");
        t.Exec(std::string("UPDATE KORVA.CONFIG_KORVA SET CALCULO_FATURAMENTO = '") + c.metodo + "'");
        t.Insert("KORVA_FIS.CONTA_CONTABIL", {{"CODIGO_CONTA_CONTABIL", 20}, {"CODIGO_EMPRESA", 1}, {"CONTA", 50},
                                               {"POSSUI_CENTRO_CUSTO", 1}});
        t.Insert("KORVA_FIS.CONTA_CONTABIL", {{"CODIGO_CONTA_CONTABIL", 21}, {"CODIGO_EMPRESA", 1}, {"CONTA", 52},
                                               {"POSSUI_CENTRO_CUSTO", c.centro21}});
        for (auto [conta, objeto] : c.ligacoes)
            t.Insert("KORVA_FIS.CONTA_CONTABIL_OBJETO_CUSTO", {{"CODIGO_CONTA_CONTABIL", conta}, {"CODIGO_OBJETO_CUSTO", objeto}});
        // Comes after the reset of the active flags, which would otherwise undo a change that
        // switches an object off.
        if (!c.mudanca.empty()) t.Exec(c.mudanca);
        Titulo(chave);
        // A copy that can be changed, because the check may clear the object and the table of
        // cases is constant.
        custos::TLinhaCusto linha = c.linha;
        EXPECT_EQ(Recusa(custos::ChecaLinhaCusto(Abre(chave), linha)), c.esperado);
        // Also checked after a refusal: a refused line must keep the object the user gave it.
        EXPECT_EQ(linha.objeto, c.objetoDepois);
        ++chave;
    }
}

// A title that came from a purchase invoice takes its allocation from that invoice once cost
// control is in force. The line may then change its value, but not its commitment or object, and
// it may not be deleted.
TEST_F(CustoTitulo, TituloDeNotaComCustoControladoSoMudaOValor) {
    // An invoice of another origin beside the real one. The lock must look at the title's own
    // invoice, number 500.
    t.Insert("KORVA_MAT.NOTA_ENTRADA", {{"SEQUENCIAL_NOTA_ENTRADA", 499}, {"CODIGO_EMPRESA", 1}, {"ORIGEM", "D"}});
    t.Insert("KORVA_MAT.NOTA_ENTRADA", {{"SEQUENCIAL_NOTA_ENTRADA", 500}, {"CODIGO_EMPRESA", 1}, {"ORIGEM", "M"},
                                        {"DATA_ENTRADA", core::EncodeDate(2024, 3, 5)}});
    Titulo(10, "SEQUENCIAL_NOTA_ENTRADA = 500, ORIGEM = 'M'");
    const std::string trava =
        "Operação não permitida ! Para ajustar a Distribuição Financeira de Títulos originados de Notas de Entrada, "
        "é necessário ajustar a Distribuição Financeira da Nota!";
    struct Caso {
        const char* nome;
        const char* desde;  // "Data_Sistema_Custo_NE"
        std::string nota;   // UPDATE of the invoice
        // {50, 7} alone is a new line. In the longer form false marks an existing line, and the
        // last two numbers are the commitment and object it had before: {50, 7, false, 50, 8}
        // changes the object from 8 to 7.
        custos::TLinhaCusto linha;
        // Saving and deleting are judged apart. With only the value changed the save is accepted,
        // while deletion stays refused.
        std::string gravacao, exclusao;
    };
    // The invoice entered on 05/03/2024. Control that starts that same day already locks it, and
    // control from 06/03/2024 does not. An invoice without an entry date is not locked either.
    const Caso casos[] = {
        {"linha nova", "05/03/2024", "", {50, 7}, trava, trava},
        {"só o valor muda", "05/03/2024", "", {50, 7, false, 50, 7}, "<aceita>", trava},
        {"muda o objeto", "01/03/2024", "", {50, 7, false, 50, 8}, trava, trava},
        {"muda o empenho", "01/03/2024", "", {50, 7, false, 52, 7}, trava, trava},
        {"nota anterior ao controle", "06/03/2024", "", {50, 7}, "<aceita>", "<aceita>"},
        {"sem controle", "", "", {50, 7}, "<aceita>", "<aceita>"},
        {"nota de outra origem", "01/03/2024", "ORIGEM = 'D'", {50, 7}, "<aceita>", "<aceita>"},
        {"nota sem data de entrada", "01/03/2024", "DATA_ENTRADA = NULL", {50, 7}, "<aceita>", "<aceita>"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        t.Exec(std::string("UPDATE KORVA.CONFIG_KORVA SET DATA_SISTEMA_CUSTO_NE = ") +
               (*c.desde ? std::string("TO_DATE('") + c.desde + "', 'DD/MM/YYYY')" : "NULL"));
        // Puts the invoice back to origin M and its entry date before the case's own change, so
        // one case's update does not reach the next.
        t.Exec("UPDATE KORVA_MAT.NOTA_ENTRADA SET ORIGEM = 'M', DATA_ENTRADA = TO_DATE('05/03/2024', 'DD/MM/YYYY') "
               "WHERE SEQUENCIAL_NOTA_ENTRADA = 500");
        if (!c.nota.empty()) t.Exec("UPDATE KORVA_MAT.NOTA_ENTRADA SET " + c.nota + " WHERE SEQUENCIAL_NOTA_ENTRADA = 500");
        db::DataSet& titulo = Abre(10);
        EXPECT_EQ(Recusa(custos::ChecaLinhaCusto(titulo, c.linha)), c.gravacao);
        EXPECT_EQ(Recusa(custos::ChecaExclusaoLinhaCusto(titulo)), c.exclusao);
    }
    // A title of another origin from the same invoice is not locked.
    t.Exec("UPDATE KORVA.CONFIG_KORVA SET DATA_SISTEMA_CUSTO_NE = TO_DATE('01/03/2024', 'DD/MM/YYYY')");
    t.Exec("UPDATE KORVA_FIN.TITULO_PAGAR SET ORIGEM = 'D'");
    EXPECT_EQ(Recusa(custos::ChecaExclusaoLinhaCusto(Abre(10))), "<aceita>");
}

// Covers first the decision to regenerate, then the regeneration itself. The decision needs an
// invoice, a control date not later than the title's issue, and either no lines yet or a changed
// value.
TEST_F(CustoTitulo, RegeneraDaNotaSoQuandoAsConfiguracoesPedem) {
    t.Insert("KORVA_MAT.NOTA_ENTRADA", {{"SEQUENCIAL_NOTA_ENTRADA", 500}, {"CODIGO_EMPRESA", 1}, {"ORIGEM", "M"},
                                        {"CODIGO_EMPENHO", "50"}, {"CODIGO_OBJETO_CUSTO", 7}});
    Titulo(10, "SEQUENCIAL_NOTA_ENTRADA = 500, ORIGEM = 'M'");  // issued 01/03/2024
    Titulo(11);                                                  // no invoice
    struct Caso {
        const char* nome;
        const char* desde;
        int chave;
        bool comLinha;
        // Changes the value in the open title, without posting it, as happens when the user edits
        // the field before saving.
        bool mudaValor;
        bool gera;
    };
    // Issue on 01/03/2024 with control from the same day generates; control from 02/03/2024 does
    // not. Existing lines are kept unless the title's value changed, since they would no longer
    // add up.
    const Caso casos[] = {
        {"nota sem linhas", "01/03/2024", 10, false, false, true},
        {"controle posterior à emissão", "02/03/2024", 10, false, false, false},
        {"sem controle", "", 10, false, false, false},
        {"título sem nota", "01/03/2024", 11, false, false, false},
        {"já tem linhas", "01/03/2024", 10, true, false, false},
        {"já tem linhas e o valor mudou", "01/03/2024", 10, true, true, true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        t.Exec("DELETE FROM KORVA_FIN.CUSTO_TITULO_PAGAR");
        t.Exec(std::string("UPDATE KORVA.CONFIG_KORVA SET DATA_SISTEMA_CUSTO_NE = ") +
               (*c.desde ? std::string("TO_DATE('") + c.desde + "', 'DD/MM/YYYY')" : "NULL"));
        // Uses commitment 52, not the invoice's 50. The existence of a line is what counts here,
        // whatever it is charged to.
        if (c.comLinha) Linha(c.chave, 1000.00, 52);
        db::DataSet& titulo = Abre(c.chave);
        if (c.mudaValor) {
            // The row stays in edit with 1200.00 against the stored 1000.00. Posting it here would
            // remove the difference that the decision looks for.
            titulo.Edit();
            titulo.FieldByName("VALOR")->SetAsFloat(1200.00);
        }
        EXPECT_EQ(custos::DeveGerarCusto(titulo), c.gera);
    }
    // The database's regeneration: the invoice's commitment and object for the whole value;
    // a line typed by hand stays.
    t.Exec("DELETE FROM KORVA_FIN.CUSTO_TITULO_PAGAR");
    // Origin M must survive the regeneration and origin A must be replaced. The values 300.00 and
    // 999.00 differ from the title's 1000.00, so a leftover line can be recognised.
    Linha(10, 300.00, 52, "M");
    Linha(10, 999.00, 50, "A");
    custos::GeraCustoTituloPagar(500, 10, core::EncodeDate(2024, 3, 30));
    // Two lines remain: the one of origin M and the new one. Three would mean that the old
    // generated line was not removed first.
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM KORVA_FIN.CUSTO_TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = 10"), 2);
    // The new line takes the full 1000 and not 700, so the 300.00 of the remaining line is not
    // discounted.
    EXPECT_EQ(Texto("SELECT CODIGO_EMPENHO || '/' || CODIGO_OBJETO_CUSTO || '/' || VALOR FROM KORVA_FIN.CUSTO_TITULO_PAGAR "
                    "WHERE ORIGEM = 'A'"),
              "50/7/1000");
}

TEST_F(CustoTitulo, TabelaDeRateioDivideOValorAoCentavo) {
    Titulo(10);
    t.Insert("KORVA_GER.TABELA_RATEIO", {{"ID_TABELA_RATEIO", 3}, {"DESCRICAO", "TRES PARTES"}});
    int id = 1;
    // The percentages add up to 100.0000, yet rounding each share separately would give 333.33
    // three times, or 999.99 in total.
    for (double p : {33.3333, 33.3333, 33.3334})
        t.Insert("KORVA_GER.TABELA_RATEIO_ITEM",
                 {{"ID_TABELA_RATEIO_ITEM", id++}, {"ID_TABELA_RATEIO", 3}, {"CODIGO_EMPENHO", 50}, {"PERCENTUAL", p}});
    custos::IncluiTabelaRateio(3, 10);
    // 1000.00 x 33.3333% = 333.333 -> 333.33 twice; the last takes 1000.00 - 666.66.
    EXPECT_EQ(Valores("SELECT VALOR FROM KORVA_FIN.CUSTO_TITULO_PAGAR ORDER BY ID_CUSTO_TITULO_PAGAR"),
              "333,33 333,33 333,34");
    // Closes the circle with the completeness check: 333.33 + 333.33 + 333.34 = 1000.00. A lost
    // cent would leave a title that could not pass it.
    EXPECT_FALSE(custos::VerificaRateio(Abre(10), true).has_value());
}

TEST_F(CustoTitulo, ContaSemFilhosEContaDoEmpenho) {
    // A parent account and, below it, the child that carries number 50. The queries that follow
    // use the account's key, which is not its number.
    t.Insert("KORVA_FIS.CONTA_CONTABIL", {{"CODIGO_CONTA_CONTABIL", 1}, {"CODIGO_EMPRESA", 1}, {"CONTA", 3}});
    t.Insert("KORVA_FIS.CONTA_CONTABIL",
             {{"CODIGO_CONTA_CONTABIL", 2}, {"CODIGO_EMPRESA", 1}, {"CONTA", 50}, {"CONTA_SUPERIOR", 1}});
    EXPECT_EQ(Texto("SELECT KORVA_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS(1) FROM DUAL"), "1");
    EXPECT_EQ(Texto("SELECT KORVA_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS(2) FROM DUAL"), "0");
    // Ties the account to one link, commitment 50 with object 7 in company 1. The lookup then
    // returns key 2 for that combination and null when the company is 2.
    t.Exec("UPDATE KORVA_GER.EMPENHO_CONTA SET CODIGO_CONTA_CONTABIL = 2 WHERE CODIGO_EMPENHO = 50 AND CODIGO_OBJETO_CUSTO = 7");
    EXPECT_EQ(Texto("SELECT KORVA_FIN.PROCURA_CONTA_EMPENHO(50, 1, 7) FROM DUAL"), "2");
    EXPECT_EQ(Texto("SELECT KORVA_FIN.PROCURA_CONTA_EMPENHO(50, 2, 7) FROM DUAL"), "<nulo>");
    // With the unified chart the commitment is the account's number and must be a leaf.
    t.Exec("UPDATE KORVA.CONFIG_KORVA SET PLANO_CONTAS_UNIFICADO = 1");
    Titulo(10);
    EXPECT_EQ(Recusa(custos::ChecaLinhaCusto(Abre(10), {50, 7})), "<aceita>");
    // A child under account 2 turns it into a parent, so commitment 50 no longer leads to a leaf
    // and the line accepted a moment ago is refused.
    t.Insert("KORVA_FIS.CONTA_CONTABIL",
             {{"CODIGO_CONTA_CONTABIL", 3}, {"CODIGO_EMPRESA", 1}, {"CONTA", 99}, {"CONTA_SUPERIOR", 2}});
    // Another commitment's leaf account does not make this one visible.
    t.Insert("KORVA_FIS.CONTA_CONTABIL", {{"CODIGO_CONTA_CONTABIL", 4}, {"CODIGO_EMPRESA", 1}, {"CONTA", 52}});
    EXPECT_EQ(Recusa(custos::ChecaLinhaCusto(Abre(10), {50, 7})),
              "Conta Contábil inválida ou não visível no Módulo Financeiro! É necessário configurá-la no cadastro de Plano "
              "de Contas! ");
    // The head office's account serves its branch.
    t.Exec("DELETE FROM KORVA_FIS.CONTA_CONTABIL WHERE CODIGO_CONTA_CONTABIL IN (3, 4)");
    t.Exec("UPDATE KORVA_FIS.CONTA_CONTABIL SET CODIGO_EMPRESA = 2");
    // Company 2 is the head office of company 3, not of the title's company 1.
    t.Insert("KORVA_FIS.FILIAL", {{"CODIGO_EMPRESA", 2}, {"CODIGO_EMPRESA_FILIAL", 3}});
    // The account is now of company 2, and the existing branch link leads to company 3. Being a
    // head office is not enough: the title's own company must be among its branches.
    EXPECT_NE(Recusa(custos::ChecaLinhaCusto(Abre(10), {50, 7})), "<aceita>");
    // With company 1 as a branch of company 2, the same account and the same line are accepted.
    t.Insert("KORVA_FIS.FILIAL", {{"CODIGO_EMPRESA", 2}, {"CODIGO_EMPRESA_FILIAL", 1}});
    EXPECT_EQ(Recusa(custos::ChecaLinhaCusto(Abre(10), {50, 7})), "<aceita>");
    // The commitment behind the account must be active and financial.
    for (const char* mudanca : {"ATIVO = 0", "TIPO_EMPENHO_FINANCEIRO = 0"}) {
        SCOPED_TRACE(mudanca);
        t.Exec(std::string("UPDATE KORVA_GER.EMPENHO SET ") + mudanca + " WHERE CODIGO_EMPENHO = 50");
        EXPECT_EQ(Recusa(custos::ChecaLinhaCusto(Abre(10), {50, 7})),
                  "Conta Contábil inválida ou não visível no Módulo Financeiro! É necessário configurá-la no cadastro de "
                  "Plano de Contas! ");
        // Restores both flags, so the second pass tests the financial flag with the commitment
        // active again.
        t.Exec("UPDATE KORVA_GER.EMPENHO SET ATIVO = 1, TIPO_EMPENHO_FINANCEIRO = 1");
    }
}

}  // namespace

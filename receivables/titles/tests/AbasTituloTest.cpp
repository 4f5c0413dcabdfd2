// The title editor's tab rules: the instruction buttons, why an instruction is not posted
// or deleted (the newest title-changing one first), the visible types, and who may change
// or delete a collection comment.
#include <gtest/gtest.h>

#include <string>

#include "platform/core/DateTime.h"
#include "receivables/titles/AbasTitulo.h"
#include "testing/db/DatabaseFixture.h"

namespace {

using titulos::InstrucaoDoTitulo;

// Types: 1 rebate (changes the title), 2 due date (changes the title), 3 species change,
// 4 protest, 5 hidden from titles, 6 given only by OUTRO. The user may delete instructions.
class AbasTituloTest : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture for each test, so SetUp runs again and every TEST_F starts
    // from its own rows.
    testing_db::TestDatabase t;
    std::string usuario;

    void SetUp() override {
        // The session's own user name is read rather than fixed, because the rows below and the
        // "USERNAME = USER" update further down have to mean the same user on any connection.
        usuario = t.Scalar("SELECT USER FROM DUAL").Text();
        Tipo(1, "ABATIMENTO", "V", 1, 1);
        Tipo(2, "PRORROGACAO", "D", 1, 1);
        Tipo(3, "ALTERA ESPECIE", "I", 0, 1);
        Tipo(4, "PROTESTAR", "", 0, 1);
        Tipo(5, "INTERNA", "", 0, 0);
        Tipo(6, "BAIXAR", "", 0, 1);
        // A row here reserves type 6 for OUTRO. The other types have no such row, and type 1 is
        // accepted for the session user below, so a type without rows is open.
        t.Insert("KORVA_FIN.INSTRUCAO_COBRANCA_USUARIO", {{"CODIGO_INSTRUCAO_COBRANCA", 6}, {"USERNAME", "OUTRO"}});
        t.Insert("KORVA_RH.FUNCIONARIO",
                 {{"CODIGO_FUNCIONARIO", 1}, {"USERNAME", usuario}, {"PERMITE_EXCLUIR_INSTRUCOES", 1}});
    }

    // `atualiza` marks a type that changes the title, which brings in the deletion order;
    // `visivel` decides whether LeInstrucaoVisivel accepts it. Every type is given a complement,
    // so a blank one can be refused for any of them.
    void Tipo(int codigo, const char* descricao, const char* campo, int atualiza, int visivel) {
        t.Insert("KORVA_FIN.INSTRUCAO_COBRANCA", {{"CODIGO_INSTRUCAO_COBRANCA", codigo},
                                                  {"DESCRICAO", descricao},
                                                  {"CAMPO_MODIFICACAO", campo},
                                                  {"ATUALIZA_TITULO", atualiza},
                                                  {"COMPLEMENTO", 1},
                                                  {"TIPO_COMPLEMENTO", "N"},
                                                  {"VISIVEL_TITULO_RECEBER", visivel}});
    }

    // Built in memory only: nothing is inserted, so a test that needs stored instructions adds the
    // rows itself. The default complement keeps a case from being refused for a blank one when it
    // is about something else.
    InstrucaoDoTitulo Instrucao(int codigo, const std::string& complemento = "10") {
        InstrucaoDoTitulo i;
        i.titulo = 100;
        i.codigo = codigo;
        i.complemento = complemento;
        return i;
    }
};

// Deletion and change are judged apart. In these cases sent, returned or query mode stops deletion
// but not change, while change stops in one case alone: the type needs approval, the instruction
// is approved ("A") and the installation uses approval (1).
TEST(BotoesInstrucao, ExcluiEModificaPelaSituacao) {
    struct Caso {
        const char* nome;
        bool remetida, retornada, consulta, necessita;
        const char* situacao;
        int aprovacao;
        bool exclui, modifica;
    } casos[] = {
        {"livre", false, false, false, false, "", 0, true, true},
        {"remetida", true, false, false, false, "", 0, false, true},
        {"retornada", false, true, false, false, "", 0, false, true},
        {"consulta", false, false, true, false, "", 0, false, true},
        {"aprovada, com aprovacao", false, false, false, true, "A", 1, true, false},
        {"pendente, com aprovacao", false, false, false, true, "P", 1, true, true},
        {"aprovada, sem aprovacao na instalacao", false, false, false, true, "A", 0, true, true},
        {"aprovada, tipo sem aprovacao", false, false, false, false, "A", 1, true, true},
    };
    // Only the fields the two rules are tested on are set; the rest keep their defaults, so a
    // failure points at the combination named by the case.
    for (const Caso& c : casos) {
        InstrucaoDoTitulo i;
        i.remetida = c.remetida;
        i.retornada = c.retornada;
        i.necessitaAprovacao = c.necessita;
        i.situacaoAprovacao = c.situacao;
        EXPECT_EQ(titulos::PodeExcluirInstrucao(&i, c.consulta), c.exclui) << c.nome;
        EXPECT_EQ(titulos::PodeModificarInstrucao(&i, c.aprovacao), c.modifica) << c.nome;
    }
    EXPECT_FALSE(titulos::PodeExcluirInstrucao(nullptr, false));  // an empty list
    EXPECT_FALSE(titulos::PodeModificarInstrucao(nullptr, 0));
}

TEST_F(AbasTituloTest, RecusasAntesDeGravarUmaInstrucao) {
    struct Caso {
        const char* nome;
        InstrucaoDoTitulo i;
        bool editavel;
        const char* mensagem;  // empty: posted
    };
    InstrucaoDoTitulo devolucao = Instrucao(4);
    // Has to be set before the table below, which copies the instruction.
    devolucao.devolucaoFinanceira = true;
    // Held in a variable because the table keeps only a pointer to its text; a temporary string
    // would be gone by the time the loop compares it.
    const std::string semPermissao = "Operação não permitida! Usuário: \"" + usuario +
                                     "\", não tem permissão na instrução de cobrança: \"BAIXAR\".  Por favor, verifique";
    // One refusal per case, the last two being accepted. The blank complement appears twice to
    // show that it is refused only while its field can be edited: the same instruction passes when
    // `editavel` is false.
    const Caso casos[] = {
        {"sem tipo", Instrucao(0), true, "É necessário informar uma instrução de cobrança! Por Favor verifique! ."},
        {"sem permissao", Instrucao(6), true, semPermissao.c_str()},
        {"troca de especie", Instrucao(3), true,
         "ATENÇÃO: Instrução que altera a espécie de cobrança do titulo deverá ser cadastrada a partir do programa "
         "específico para inclusão de instruções -> \"Cadastro de Instruções\""},
        {"devolucao financeira", devolucao, true,
         "Esta instrução foi gerada através da uma devolução financeira, utilize este programa (Devolução Financeira) "
         "para efetuar a manutenção da instrução."},
        {"sem complemento", Instrucao(4, ""), true,
         "É necessário preencher o complemento para esta instrução! Por Favor verifique! ."},
        {"sem complemento, campo fechado", Instrucao(4, ""), false, ""},
        {"certa", Instrucao(1, "70,00"), true, ""},
    };
    for (const Caso& c : casos) {
        const auto r = titulos::RecusaInstrucao(c.i, usuario, c.editavel);
        // An accepted instruction returns no refusal and is turned into "", so one comparison
        // covers both outcomes and a failure prints the message received.
        EXPECT_EQ(r ? r->mensagem : "", c.mensagem) << c.nome;
    }
}

TEST_F(AbasTituloTest, InstrucoesQueAlteramOTituloSaemDaMaisNovaParaAMaisVelha) {
    // Three instructions of title 100, one day apart: types 1 and 2 change the title, type 4 does
    // not. The newest one that matters for the order is therefore the second, of the 11th, not the
    // third.
    for (auto [chave, codigo, criacao] : {std::tuple{1, 1, "10/03/2024 09:00"}, std::tuple{2, 2, "11/03/2024 09:00"},
                                          std::tuple{3, 4, "12/03/2024 09:00"}})
        t.Insert("KORVA_FIN.INSTRUCAO_TITULO", {{"SEQUENCIAL_INSTRUCAO_RECEBER", chave},
                                                {"CODIGO_INSTRUCAO_COBRANCA", codigo},
                                                {"SEQUENCIAL_TITULO_RECEBER", 100},
                                                {"DATA_CRIACAO", criacao}});
    const std::string ordem =
        "Exclusão Não Permitida! As instruções que estão configuradas para atualizar dados do titulo devem ser "
        "excluídas de acordo com a ordem de criação das mesmas, a última criada deverá ser a primeira a ser excluída.";
    InstrucaoDoTitulo velha = Instrucao(1);
    velha.atualizaTitulo = true;
    // The same moment as its stored row. The order is judged by creation time, so the objects and
    // the rows have to agree.
    velha.criacao = core::EncodeDate(2024, 3, 10) + core::EncodeTime(9, 0, 0);
    InstrucaoDoTitulo nova = Instrucao(2);
    nova.atualizaTitulo = true;
    nova.criacao = core::EncodeDate(2024, 3, 11) + core::EncodeTime(9, 0, 0);
    InstrucaoDoTitulo protesto = Instrucao(4);  // newer, but it changes nothing on the title
    protesto.criacao = core::EncodeDate(2024, 3, 12) + core::EncodeTime(9, 0, 0);
    auto r = titulos::RecusaExclusaoInstrucao(velha, usuario);
    // Refused because the type 2 instruction of the 11th is newer than this one of the 10th and
    // also changes the title.
    EXPECT_EQ(r ? r->mensagem : "", ordem);
    // Another title's newer instruction does not count.
    t.Insert("KORVA_FIN.INSTRUCAO_TITULO", {{"SEQUENCIAL_INSTRUCAO_RECEBER", 9}, {"CODIGO_INSTRUCAO_COBRANCA", 2},
                                            {"SEQUENCIAL_TITULO_RECEBER", 999}, {"DATA_CRIACAO", "13/03/2024 09:00"}});
    // Accepted although two newer rows exist: the protest of the 12th changes nothing on the
    // title, and the type 2 row of the 13th belongs to title 999.
    EXPECT_FALSE(titulos::RecusaExclusaoInstrucao(nova, usuario));
    EXPECT_FALSE(titulos::RecusaExclusaoInstrucao(protesto, usuario));
    // Without the right, or the type's permission.
    r = titulos::RecusaExclusaoInstrucao(Instrucao(6), usuario);
    // Type 6 is reserved for OUTRO, so the session user is refused even with the employee's right
    // to delete still set.
    EXPECT_EQ(r ? r->mensagem : "", "Operação não permitida! Usuário: \"" + usuario +
                                        "\", não tem permissão na instrução de cobrança.  Por favor, verifique!");
    // Another employee's right does not count.
    t.Insert("KORVA_RH.FUNCIONARIO", {{"CODIGO_FUNCIONARIO", 2}, {"USERNAME", "OUTRO"}, {"PERMITE_EXCLUIR_INSTRUCOES", 1}});
    // Takes the right from the session user's row alone; OUTRO keeps it, so the refusal that
    // follows shows that the right is looked up by user name.
    t.Exec("UPDATE KORVA_RH.FUNCIONARIO SET PERMITE_EXCLUIR_INSTRUCOES = 0 WHERE USERNAME = USER");
    r = titulos::RecusaExclusaoInstrucao(nova, usuario);
    EXPECT_EQ(r ? r->mensagem : "", "Usuário não possui permissão para excluir a Instrução !");
    // Nor does another employee's lack of it, whichever row comes first.
    t.Exec("DELETE FROM KORVA_RH.FUNCIONARIO");
    // Keys 0 and 9 put OUTRO's row ahead in key order. A lookup that took the first employee
    // without matching the name would read 0 here and refuse.
    t.Insert("KORVA_RH.FUNCIONARIO", {{"CODIGO_FUNCIONARIO", 0}, {"USERNAME", "OUTRO"}, {"PERMITE_EXCLUIR_INSTRUCOES", 0}});
    t.Insert("KORVA_RH.FUNCIONARIO", {{"CODIGO_FUNCIONARIO", 9}, {"USERNAME", usuario}, {"PERMITE_EXCLUIR_INSTRUCOES", 1}});
    EXPECT_FALSE(titulos::RecusaExclusaoInstrucao(nova, usuario));
}

TEST_F(AbasTituloTest, TipoNaoVisivelNoTituloEInvalido) {
    titulos::TipoInstrucaoTitulo tipo;
    // Type 5 exists but is hidden from titles and 99 does not exist; both get the same message, so
    // the caller cannot tell one from the other.
    auto r = titulos::LeInstrucaoVisivel(5, usuario, tipo);
    EXPECT_EQ(r ? r->mensagem : "", "A instrução de cobrança informada não é válida.");
    r = titulos::LeInstrucaoVisivel(99, usuario, tipo);
    EXPECT_EQ(r ? r->mensagem : "", "A instrução de cobrança informada não é válida.");
    // No refusal means accepted, and only then are the fields of `tipo` checked: description and
    // complement flag come from the row inserted by SetUp.
    EXPECT_FALSE(titulos::LeInstrucaoVisivel(4, usuario, tipo));
    EXPECT_EQ(tipo.descricao, "PROTESTAR");
    EXPECT_TRUE(tipo.temComplemento);
}

TEST_F(AbasTituloTest, ComentarioDeOutroUsuario) {
    // Changing a comment depends on its author alone; the settings that the cases below vary are
    // for deleting.
    EXPECT_FALSE(titulos::RecusaAlteracaoComentario(usuario, usuario));
    const auto r = titulos::RecusaAlteracaoComentario("OUTRO", usuario);
    EXPECT_EQ(r ? r->mensagem : "",
              "Não foi possível alterar o comentário. Apenas o usuário de criação poderá altera-lo!");
    // Each row pairs the company's two settings with the comment's author. Deleting one's own
    // needs `proprio`; deleting another's needs `outros` and also the session user among the
    // collection users of company 1. With `outros` at 1, the last three cases differ only in who
    // is on that list.
    struct Caso {
        const char* nome;
        int proprio, outros;
        bool cobranca;
        const char* autor;
        bool exclui;
        bool outroNaCobranca = false;  // another user is the company's collection user
    } casos[] = {
        {"proprio permitido", 1, 0, false, "EU", true},
        {"proprio proibido", 0, 0, false, "EU", false},
        {"de outro, so o proprio permitido", 1, 0, false, "OUTRO", false},
        {"de outro, usuario de cobranca", 0, 1, true, "OUTRO", true},
        {"de outro, fora da cobranca", 0, 1, false, "OUTRO", false},
        {"de outro, so outro na cobranca", 0, 1, false, "OUTRO", false, true},
    };
    for (const Caso& c : casos) {
        // The cases share one database, so both tables are emptied first; otherwise a collection
        // user inserted for one case would still count in the next.
        t.Exec("DELETE FROM KORVA_VEN.PARAMETROS");
        t.Exec("DELETE FROM KORVA_VEN.PARAMETROS_USUARIO_COBRANCA");
        // Another company's settings, keyed ahead, allow everything: not this company's.
        t.Insert("KORVA_VEN.PARAMETROS", {{"CODIGO_EMPRESA", 0}, {"BO_PERMITE_USUARIO_EXCLUIR", 1}, {"BO_PERMITE_OUTROS_EXCLUIR", 1}});
        // Company 1 is the one asked about below, so its row is the one that has to decide.
        t.Insert("KORVA_VEN.PARAMETROS", {{"CODIGO_EMPRESA", 1},
                                          {"BO_PERMITE_USUARIO_EXCLUIR", c.proprio},
                                          {"BO_PERMITE_OUTROS_EXCLUIR", c.outros}});
        if (c.cobranca) t.Insert("KORVA_VEN.PARAMETROS_USUARIO_COBRANCA", {{"CODIGO_EMPRESA", 1}, {"USUARIO", usuario}});
        if (c.outroNaCobranca)
            t.Insert("KORVA_VEN.PARAMETROS_USUARIO_COBRANCA", {{"CODIGO_EMPRESA", 1}, {"USUARIO", "OUTRO"}});
        // Another company's collection user does not count.
        t.Insert("KORVA_VEN.PARAMETROS_USUARIO_COBRANCA", {{"CODIGO_EMPRESA", 2}, {"USUARIO", usuario}});
        // "EU" in the table stands for the session user, whose name is known only at run time.
        const std::string autor = std::string(c.autor) == "EU" ? usuario : c.autor;
        // The function returns a refusal, hence the negation: no refusal means the comment may be
        // deleted.
        EXPECT_EQ(!titulos::RecusaExclusaoComentario(1, autor, usuario), c.exclui) << c.nome;
    }
    // A comment is read whole, each its own.
    for (const auto& [id, texto] : {std::pair{1, "primeiro"}, std::pair{2, "segundo"}})
        t.Insert("KORVA_FIN.COMENTARIO_TITULO_RECEBER",
                 {{"ID_COMENTARIO_TITULO_RECEBER", id}, {"SEQUENCIAL_TITULO_RECEBER", 100}, {"COMENTARIO", texto}});
    // Two comments on the same title, so the text has to be found by the comment's own key; a key
    // with no row gives empty text.
    EXPECT_EQ(titulos::ComentarioInteiro(2), "segundo");
    EXPECT_EQ(titulos::ComentarioInteiro(3), "");
}

}  // namespace

// The receipts summary's captions: R$ national, US$ and EUR configured foreign currencies.
TEST(LegendasMoeda, ColunasEstrangeirasPelaMoedaRecebidaOuPelasConfiguradas) {
    // `indice` is the currency of the title and `recebida` the one received, 0 for none, numbered
    // as set up below: 1 national, 2 and 3 foreign.
    struct Caso {
        const char* nome;
        std::int64_t indice, recebida;
        int contaInternacional;
        bool exibeEstrangeira, exibe1, exibe2;
    };
    // In these cases a received foreign currency leaves just its own column: 2 shows the first, 3
    // the second. With nothing received both columns show, unless the count of international
    // currencies is set, as in the second case. The foreign caption shows when `indice` is 2 or 3.
    const Caso casos[] = {
        {"nacional, nada estrangeiro recebido", 1, 0, 0, false, true, true},
        {"nacional, moedas internacionais contadas", 1, 0, 2, false, false, false},
        {"dólar recebido em dólar", 2, 2, 0, true, true, false},
        {"euro recebido em euro, contando", 3, 3, 2, true, false, true},
        {"dólar nada recebido", 2, 0, 0, true, true, true},
        {"sem índice", 0, 0, 0, false, true, true},
    };
    for (const Caso& c : casos) {
        // Adds the case's name to every failure in this round, so the checks below need no message
        // of their own.
        SCOPED_TRACE(c.nome);
        titulos::MoedasTitulo m;
        m.nacional = 1;
        m.estrangeira1 = 2;
        m.estrangeira2 = 3;
        m.cifraNacional = "R$";
        m.cifraEstrangeira1 = "US$";
        m.cifraEstrangeira2 = "EUR";
        m.contaMoedaInternacional = c.contaInternacional;
        m.recebida1 = c.recebida;
        m.indice = c.indice;
        // Follows `indice`, and 0 gives an empty symbol, which the foreign caption is then
        // expected to repeat.
        m.cifraIndice = c.indice == 0 ? "" : c.indice == 1 ? "R$" : c.indice == 2 ? "US$" : "EUR";
        const titulos::LegendasMoeda l = titulos::Legendas(m);
        EXPECT_EQ(l.nacional, "Moeda Nacional (R$) ");
        EXPECT_EQ(l.estrangeira, m.cifraIndice);
        // Both captions are joined so that one comparison covers them. They depend on the
        // configured symbols, not on `indice`, and the blank at the end of each is part of the
        // text.
        EXPECT_EQ(l.liquidado1 + "|" + l.liquidado2, "Liquidado (US$) |Liquidado (EUR) ");
        EXPECT_EQ(l.exibeEstrangeira, c.exibeEstrangeira);
        EXPECT_EQ(l.exibe1, c.exibe1);
        EXPECT_EQ(l.exibe2, c.exibe2);
    }
    // An installation without a second foreign currency has no column for it.
    titulos::MoedasTitulo m;
    m.nacional = 1;
    m.estrangeira1 = 2;
    // estrangeira2 is left at its default here, unlike in the cases above, where it is 3.
    EXPECT_FALSE(titulos::Legendas(m).exibe2);
}

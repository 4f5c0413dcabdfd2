// The nosso-numero range check: its answer and the warning window, for a bank that keeps
// the slip counter itself ('B') and one that keeps it per account ('C').
#include <optional>

#include "receivables/boleto/U_MensagemNossoNumero.h"
#include "invoicing/tests/Fixture.h"

namespace fat {
namespace {

// Calls the range check directly, with no billing form open, and compares its answer and the
// warning's text with what a counter, a margin and a flag should give. Conta rebuilds the bank,
// agency and account rows for each setup; Verifica then prepares the robot for the window if one
// is expected, runs the check and returns both results. Conta must therefore run before Verifica.
class NossoNumero : public Bancada {
protected:
    // Bank 1 through agency 5 to account 7, range 1 to 100.
    void Conta(const db::Value& tipo, const db::Value& contadorBanco, const db::Value& contadorConta,
               const db::Value& flag, const db::Value& resta, const db::Value& fim = db::Value(100)) {
        // Clears all three tables first, so Conta can be called repeatedly in one test and the
        // same keys never collide.
        t.Exec("DELETE FROM KORVA_FIN.BANCO");
        t.Exec("DELETE FROM KORVA_FIN.AGENCIA");
        t.Exec("DELETE FROM KORVA_FIN.CONTA_CORRENTE");
        t.Insert("KORVA_FIN.BANCO", {{"CODIGO_BANCO", 1},
                                     {"NOME", "BANCO DO SUL"},
                                     {"TIPO_NUMERACAO_BOLETO", tipo},
                                     {"NUMERO_BOLETO", contadorBanco}});
        t.Insert("KORVA_FIN.AGENCIA", {{"SEQUENCIAL_AGENCIA", 5}, {"CODIGO_BANCO", 1}});
        // The account reaches bank 1 through agency 5. The range ends at fim, 100 unless a test
        // passes another value, and a null fim means there is no end to check against.
        t.Insert("KORVA_FIN.CONTA_CORRENTE", {{"SEQUENCIAL_CONTA_CORRENTE", 7},
                                              {"SEQUENCIAL_AGENCIA", 5},
                                              {"CODIGO_BANCO", 1},
                                              {"NUMERO_CONTA", "12345"},
                                              {"DIGITO", "6"},
                                              {"NOME", "COBRANCA"},
                                              {"NUMERO_BOLETO", contadorConta},
                                              {"NOSSO_NUMERO_INI", 1},
                                              {"NOSSO_NUMERO_FIM", fim},
                                              {"FLAG_MENSAGEM", flag},
                                              {"QUANTIDADE_RESTA_MSG", resta}});
    }
    // The answer and the text of the warning shown (nullopt: none); an unexpected
    // window fails the test.
    std::pair<bool, std::optional<std::string>> Verifica(bool janela, const Variant& banco = Variant(1.0),
                                                         const Variant& conta = Variant(7.0)) {
        // Filled by the handler while the check is still running, so capturing it by reference is
        // sound. If the window was expected but never came, it stays empty and the caller's
        // comparison fails.
        std::optional<std::string> texto;
        if (janela)
            robot.OnModal("TF_MensagemNossoNumero", [&](ui::Form& f) {
                // The robot calls this handler for the form class named above, which is what makes
                // the cast valid.
                auto& m = static_cast<TF_MensagemNossoNumero&>(f);
                EXPECT_EQ(m.Caption(), "Limite da Faixa de Nosso Número atingido ...");
                EXPECT_EQ(m.B_Sair->Caption(), "&Ok");
                EXPECT_EQ(m.SeqNumeroConta.AsFloat(), conta.AsFloat());
                texto = m.lblMensagem->Caption();
                robot.Click(*m.B_Sair);
            });
        bool r = TF_Faturamento::AcabouFaixaNN(banco, conta);
        // The global pointer must be null afterwards, whether the window was shown and closed or
        // never created.
        EXPECT_EQ(F_MensagemNossoNumero, nullptr);
        return {r, texto};
    }
};

// The number shown is the next one to be issued, not the stored counter: a counter of 98 gives
// "Atual  -> 99". The limit and the bank's name are fixed to match the rows Conta inserts.
std::string Mensagem(const std::string& primeira, int atual) {
    return primeira + "\rNosso-Número: \r Atual  -> " + std::to_string(atual) +
           "\r Limite -> 100\r\rEntre em contato com o Banco BANCO DO SUL, para obter uma nova faixa.";
}

// The answer is true once the next number passes the end: counter 100 gives 101, over 100. At 99
// the next number is the last one, so the text already says the range is over but the answer is
// still false. Both show the window even with the flag at 0. Before that, the milder warning needs
// flag 1 and counter plus margin reaching 100: 98 + 5 warns, 94 + 5 = 99 does not.
TEST_F(NossoNumero, RangeOneToHundred) {
    const std::string acabandoB = "A faixa de nosso-número atual está acabando!!";
    const std::string acabouB = "A faixa de nosso-número acabou!";
    const std::string acabandoC = "A faixa de nosso-número atual da conta corrente 12345-6(COBRANCA) está acabando!!";
    const std::string acabouC = "A faixa de nosso-número da conta corrente 12345-6(COBRANCA) acabou!";
    // A default-constructed value stands for a null column in the table below.
    const db::Value N;
    struct Caso {
        const char* nome;
        db::Value tipo, banco, conta, flag, resta;
        bool acabou;
        std::optional<std::string> texto;
    } casos[] = {
        {"98 with the warning wanted", db::Value("B"), db::Value(98), N, db::Value(1), db::Value(5), false,
         Mensagem(acabandoB, 99)},
        {"98 without the warning", db::Value("B"), db::Value(98), N, db::Value(0), db::Value(5), false, std::nullopt},
        {"98 with a null flag", db::Value("B"), db::Value(98), N, N, db::Value(5), false, std::nullopt},
        {"94 is not yet close", db::Value("B"), db::Value(94), N, db::Value(1), db::Value(5), false, std::nullopt},
        // 90 + 5 = 95 is short of 100; 90 + 10 reaches it: the warning, for those who want it.
        {"90 with 5", db::Value("B"), db::Value(90), N, db::Value(1), db::Value(5), false, std::nullopt},
        {"90 with 10", db::Value("B"), db::Value(90), N, db::Value(1), db::Value(10), false, Mensagem(acabandoB, 91)},
        {"90 with 10 unwanted", db::Value("B"), db::Value(90), N, db::Value(0), db::Value(10), false, std::nullopt},
        {"99: next is the end", db::Value("B"), db::Value(99), N, db::Value(0), db::Value(5), false,
         Mensagem(acabouB, 100)},
        {"100: used up", db::Value("B"), db::Value(100), N, db::Value(0), N, true, Mensagem(acabouB, 101)},
        {"null numbering reads as the bank's", N, db::Value(100), db::Value(3), db::Value(0), N, true,
         Mensagem(acabouB, 101)},
        // Per account: the bank's counter does not count, the account's does.
        {"per account, 98", db::Value("C"), db::Value(500), db::Value(98), db::Value(1), db::Value(5), false,
         Mensagem(acabandoC, 99)},
        {"per account, 100", db::Value("C"), db::Value(1), db::Value(100), db::Value(1), db::Value(5), true,
         Mensagem(acabouC, 101)},
        // Numbering 'B' with an account counter above the bank's: only the bank's counts.
        {"bank counter only", db::Value("B"), db::Value(10), db::Value(100), db::Value(1), db::Value(5), false,
         std::nullopt},
        // A null margin warns only at the end itself.
        {"null margin at 99", db::Value("B"), db::Value(98), N, db::Value(1), N, false, std::nullopt},
        // An unknown numbering has no counter: taken as 0.
        {"unknown numbering", db::Value("X"), db::Value(100), db::Value(100), db::Value(1), db::Value(5), false,
         std::nullopt},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        Conta(c.tipo, c.banco, c.conta, c.flag, c.resta);
        // The window is expected exactly when the case has a text, so a warning too many fails as
        // surely as a missing one.
        auto [acabou, texto] = Verifica(c.texto.has_value());
        EXPECT_EQ(acabou, c.acabou);
        EXPECT_EQ(texto, c.texto);
    }
}

TEST_F(NossoNumero, NothingToCheckAnswersFalseSilently) {
    // The counter, 500, is far past 100, so any setup here that got as far as comparing numbers
    // would answer true. False without a window shows that the check stopped earlier.
    Conta(db::Value("B"), db::Value(500), db::Value(), db::Value(1), db::Value(5), db::Value());
    EXPECT_EQ(Verifica(false), std::make_pair(false, std::optional<std::string>()));  // no range end
    Conta(db::Value("B"), db::Value(500), db::Value(), db::Value(1), db::Value(5));
    EXPECT_EQ(Verifica(false, Variant(2.0)), std::make_pair(false, std::optional<std::string>()));  // another bank
    // Agency 6 does not exist, so the account no longer leads to a bank, although its own row and
    // range are intact.
    t.Exec("UPDATE KORVA_FIN.CONTA_CORRENTE SET SEQUENCIAL_AGENCIA = 6");                           // not joined
    EXPECT_EQ(Verifica(false), std::make_pair(false, std::optional<std::string>()));
}

TEST_F(NossoNumero, AFailureOfTheWindowStillAnswersWhatWasDecided) {
    Conta(db::Value("B"), db::Value(100), db::Value(), db::Value(0), db::Value());
    // Counter 100 means the range is used up before the window opens. The handler then throws
    // inside it: the exception must not reach the caller, the answer stays true and the global
    // pointer is cleared.
    robot.OnModal("TF_MensagemNossoNumero", [](ui::Form&) { throw std::runtime_error("falhou"); });
    EXPECT_TRUE(TF_Faturamento::AcabouFaixaNN(Variant(1.0), Variant(7.0)));
    EXPECT_EQ(F_MensagemNossoNumero, nullptr);
}

}  // namespace
}  // namespace fat

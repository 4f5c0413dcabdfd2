// The nosso-numero range check: its answer and the warning window.
#include "receivables/boleto/FaixaNossoNumero.h"

#include <cstdint>
#include <string>
#include <utility>

#include "platform/ui/Application.h"
#include "receivables/boleto/FaixaNossoNumero.sql.h"
#include "receivables/boleto/U_MensagemNossoNumero.h"
#include "shell/GlobalSessao.h"

namespace boleto {

namespace {

// Compares the next nosso-número with the end of its range, answers whether it lies beyond, and
// warns when the end is near, reached or passed. The check reads one row, may replace its counter
// with the caller's, and fixes the message text; then antesDoAviso runs, and the window is shown
// or handed to adia. Exceptions inside the check are swallowed, but those from antesDoAviso reach
// the caller. The window lives in the global F_MensagemNossoNumero, which a local guard frees even
// if ShowModal throws.
void MostraMensagem(const std::string& texto, const Variant& conta) {
    ui::CreateForm<TF_MensagemNossoNumero>(ui::Application, F_MensagemNossoNumero);
    struct Libera {
        ~Libera() { ui::FreeAndNil(F_MensagemNossoNumero); }
    } libera;
    F_MensagemNossoNumero->lblMensagem->SetCaption(texto);
    F_MensagemNossoNumero->SeqNumeroConta = conta;
    F_MensagemNossoNumero->ShowModal();
}

}  // namespace

// The empty callbacks mean the database's counter is used, nothing runs before the warning, and
// the window opens at once.
bool AcabouFaixaNN(const Variant& CodigoBanco, const Variant& SeqContaCorrente) {
    return AcabouFaixaNN(CodigoBanco, SeqContaCorrente, {}, {});
}

bool AcabouFaixaNN(const Variant& CodigoBanco, const Variant& SeqContaCorrente, const TContadorAtualNN& atualDoContador,
                   const std::function<void()>& antesDoAviso, db::Query* consulta, const TAdiaAvisoNN& adia) {
    // Declared outside the try so the catch can still return it: a failure while composing the
    // text keeps an answer of true, though no warning follows.
    bool acabou = false;
    std::string texto;
    try {
        std::unique_ptr<db::Query> propria;
        db::Query* q = consulta;
        // A caller's query may still be open from the title before, so it is closed before the new
        // parameters are set. Otherwise propria owns a query for this call alone.
        if (q) {
            q->Close();
        } else {
            propria = NovaQuery(FaixaNossoNumero_sql::FAIXA_NOSSO_NUMERO);
            q = propria.get();
        }
        AtribuiParametro(q->ParamByName("CODIGO_BANCO"), CodigoBanco);
        AtribuiParametro(q->ParamByName("SEQ_NUMERO_CONTA"), SeqContaCorrente);
        q->Open();
        // Without a row or a range end there is nothing to compare with, so the answer is false
        // and no warning is given.
        if (q->IsEmpty() || q->FieldByName("NOSSO_NUMERO_FIM")->IsNull()) return false;

        // Null numbers read as 0 (an unknown numbering type has no counter).
        std::int64_t atual = q->FieldByName("NUMERO_BOLETO")->AsInteger();
        const std::string tipo = q->FieldByName("TIPO_NUMERACAO_BOLETO")->AsString();
        if (atualDoContador && (tipo == "B" || tipo == "C")) {
            // Type "C" is keyed by account and "B" by bank. When the callback returns nullopt, the
            // value read from the row stands.
            const TContadorNN contador{tipo == "C", tipo == "C" ? SeqContaCorrente.AsInteger() : CodigoBanco.AsInteger()};
            if (const std::optional<std::int64_t> v = atualDoContador(contador)) atual = *v;
        }
        const std::int64_t proximo = atual + 1;
        const std::int64_t fim = q->FieldByName("NOSSO_NUMERO_FIM")->AsInteger();
        const std::int64_t resta = q->FieldByName("QUANTIDADE_RESTA_MSG")->AsInteger();
        // The early warning needs the flag to be 1; null counts as off. With an end of 1000 and a
        // margin of 50, it shows while the counter is between 950 and 998.
        const bool avisa =
            !q->FieldByName("FLAG_MENSAGEM")->IsNull() && q->FieldByName("FLAG_MENSAGEM")->AsInteger() == 1;
        const bool porBanco = tipo == "B";
        const std::string conta = "da conta corrente " + q->FieldByName("NOME_CONTA")->AsString();

        std::string primeira;
        // Reaching the end warns whatever the flag says. With an end of 100, a counter of 99 warns
        // but answers false, because 100 can still be used; a counter of 100 makes the next number
        // 101 and answers true.
        if (proximo >= fim) {
            acabou = proximo > fim;
            primeira = "A faixa de nosso-número " + (porBanco ? std::string("acabou!") : conta + " acabou!");
        } else if (atual + resta >= fim && avisa) {
            primeira = "A faixa de nosso-número atual " +
                       (porBanco ? std::string("está acabando!!") : conta + " está acabando!!");
        } else {
            return false;
        }
        texto = primeira + "\rNosso-Número: \r Atual  -> " + std::to_string(proximo) + "\r Limite -> " +
                q->FieldByName("NOSSO_NUMERO_FIM")->AsString() + "\r\rEntre em contato com o Banco " +
                q->FieldByName("NOME_BANCO")->AsString() + ", para obter uma nova faixa.";
    } catch (...) {
        // The answer stays as far as it was decided.
        return acabou;
    }
    // Outside the check's own failures: the caller's work must not be lost in silence.
    if (antesDoAviso) antesDoAviso();
    // Text and account are captured by value because adia may run this after the function has
    // returned.
    std::function<void()> mostra = [texto, conta = SeqContaCorrente] {
        try {
            MostraMensagem(texto, conta);
        } catch (...) {
            // The run goes on without the warning.
        }
    };
    if (adia)
        adia(std::move(mostra));
    else
        mostra();
    return acabou;
}

}  // namespace boleto

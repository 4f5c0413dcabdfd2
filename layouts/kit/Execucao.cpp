// The one run of every layout's job (Execucao.h).
#include "layouts/kit/Execucao.h"

#include <optional>

#include "layouts/kit/Rodada.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "shell/GlobalSessao.h"

namespace layouts {

namespace {

// One job of the run: its documents from `de` to `ate` (exclusive).
class TJobRodada {
public:
    // `digitado` belongs to ExecutaRodada and is shared by reference, so the typed number goes on
    // from one job of a run to the next.
    TJobRodada(print::TRDprint& job, const TRodadaImpressao& r, db::Database& banco, TFimRodada& fim,
               std::int64_t& digitado)
        : job_(job), r_(r), banco_(banco), fim_(fim), digitado_(digitado) {}

    // False when the set-up at the end was cancelled or the job did not print.
    bool Executa(int de, int ate, const std::function<int()>& documentos) {
        // Only a run of one job each passes no `documentos`, so its document `de` is known here,
        // before the job opens. A one-job run reads its documents later and takes no port.
        if (r_.porta && !documentos) job_.SetPortaComunicacao(r_.porta(de));
        job_.Abrir();
        // The abort leaves before `numeros_` exists: no number is reserved yet, so there is
        // nothing to give back.
        if (r_.setup == TSetup::Abertura && !job_.Setup()) core::Abort();
        if (r_.setup == TSetup::SemResposta) job_.Setup();
        const bool mostrado = job_.OpcoesPreview().Preview();
        if (r_.previaSemImprimir)
            job_.OpcoesPreview().SetBotaoImprimir(mostrado ? print::TBotaoImprimir::Inativo
                                                           : print::TBotaoImprimir::Ativo);
        // Made only now because a shown job reads numbers ahead while another reserves them, and
        // which it is gets read after the opening set-up.
        numeros_.emplace(banco_, !mostrado, r_.numeracao.adiantaMostrados, r_.numeracao.piso);
        // The value to return to if the job fails: documents move the typed number on while they
        // are composed, before anything is known to be printed.
        const std::int64_t digitadoAntes = digitado_;
        std::vector<TFimRodada::TGravado> gravar;
        try {
            // In a one-job run the 0 passed as `ate` is replaced here by the count, after the
            // set-up was answered.
            if (documentos) ate = documentos();
            for (int i = de; i < ate; ++i) {
                if (i > de) job_.Novapagina();
                const TDocumento d = r_.documento(i, mostrado);
                const std::int64_t numero = Numero(d);
                fim_.numeroJanela = numero;
                r_.imprime(i, numero);
                // Only noted here; the recording waits until the job has said printed.
                if (d.grava) gravar.push_back({i, numero});
            }
        } catch (const EGuardaCorpo&) {
            job_.Descarta();
            Devolve(digitadoAntes);
            core::ShowAndAbort("A nota possui mais itens que o permitido!", core::MsgKind::Information);
        } catch (...) {
            // The job is dropped before its numbers go back. The exception then goes on to the
            // caller, so later documents of the run are not tried.
            job_.Descarta();
            Devolve(digitadoAntes);
            throw;
        }
        if (r_.setup == TSetup::AoFim && !job_.Setup()) {
            Devolve(digitadoAntes);
            return false;
        }
        bool impresso = false;
        try {
            impresso = job_.Fechar().Impresso();
        } catch (...) {
            Devolve(digitadoAntes);
            throw;
        }
        if (!impresso) {
            Devolve(digitadoAntes);
            return false;
        }
        // Outside the try on purpose of order: the paper already carries these numbers, so an
        // error while recording does not give them back.
        Grava(gravar);
        // The window gets the next number to use, not the last printed: typed 500 with three
        // documents to record prints 500, 501 and 502 and leaves 503.
        if (r_.numeracao.origem == TNumeracao::Origem::Digitado) fim_.numeroJanela = digitado_;
        return true;
    }

private:
    // Called once per document, in print order, since three of the sources change state as they
    // answer.
    std::int64_t Numero(const TDocumento& d) {
        using Origem = TNumeracao::Origem;
        switch (r_.numeracao.origem) {
            case Origem::Proprio: return d.numeroProprio;
            case Origem::Sequencia:
                return d.novoNumero ? numeros_->Proximo(d.empresa, r_.numeracao.pulaZeros) : d.numeroProprio;
            case Origem::Digitado: {
                const std::int64_t n = digitado_;
                // A document that is not to be recorded prints the typed number without using it
                // up: two of them in a row from 500 both show 500.
                if (d.grava) digitado_++;
                return n;
            }
            case Origem::Fixo: return r_.numeracao.inicial;
            // Moves on for every document, recorded or not, and `Devolve` does not take it back.
            case Origem::Contado: return digitado_++;
        }
        return d.numeroProprio;
    }

    // A job that does not print takes nothing: its numbers go back, the typed one stays.
    void Devolve(std::int64_t digitadoAntes) {
        numeros_->Devolve();
        if (r_.numeracao.origem == TNumeracao::Origem::Digitado) {
            digitado_ = digitadoAntes;
            fim_.numeroJanela = digitado_;
        }
    }

    // Without `gravaJuntos` each document enters `gravados` as soon as its own recording returns,
    // so an error at the third leaves the first two listed. With it, one transaction spans the
    // loop and is committed after the last.
    void Grava(const std::vector<TFimRodada::TGravado>& gravar) {
        if (!r_.grava) return;
        std::optional<db::Transaction> juntos;
        if (r_.gravaJuntos) juntos.emplace(banco_);
        for (const TFimRodada::TGravado& g : gravar) {
            r_.grava(banco_, g.indice, g.numero);
            fim_.gravados.push_back(g);
        }
        if (juntos) juntos->Commit();
    }

    print::TRDprint& job_;
    const TRodadaImpressao& r_;
    db::Database& banco_;
    TFimRodada& fim_;
    std::int64_t& digitado_;
    // Empty until `Executa` knows whether the job is only shown; `Devolve` must not be called
    // before that.
    std::optional<TNumerosDoJob> numeros_;
};

}  // namespace

// One kept statement. It is looked up by the address of its text and its database; the copy in
// `texto` tells whether that address still holds the same words.
struct TComando::TEntrada {
    const std::vector<std::string>* chave;
    std::vector<std::string> texto;  // a text made for one call may leave its place to another
    db::Database* banco;
    std::unique_ptr<db::Query> q;
    bool emUso = false;
    bool valida = true;  // false: a call left it in a state not to be handed out again
};

namespace {

// Top of a chain of live runs, one chain per thread, linked through `anterior_`.
thread_local TComandosDaRodada* comandosAtuais = nullptr;

constexpr std::size_t kComandosDaRodada = 256;

std::unique_ptr<db::Query> Faz(const std::vector<std::string>& texto, db::Database* banco) {
    auto q = NovaQuery(texto);
    if (banco) q->SetDatabase(banco);
    return q;
}

}  // namespace

TComandosDaRodada::TComandosDaRodada() : anterior_(comandosAtuais) { comandosAtuais = this; }

// Restores the outer run, so these objects must end in the reverse order of their making, as
// locals do.
TComandosDaRodada::~TComandosDaRodada() { comandosAtuais = anterior_; }

TComandosDaRodada* TComandosDaRodada::Atual() { return comandosAtuais; }

// Finds or makes the entry but does not mark it in use; the TComando constructor does that.
TComando::TEntrada* TComandosDaRodada::Livre(const std::vector<std::string>& texto, db::Database* banco) {
    for (auto& e : entradas_)
        if (e->chave == &texto && e->banco == banco) {
            // The same text is open further up the call chain. Handing it out again would disturb
            // the rows being read there, so the caller makes its own.
            if (e->emUso) return nullptr;
            if (!e->valida || e->texto != texto) {
                e->q = Faz(texto, banco);
                e->texto = texto;
                e->valida = true;
            }
            return e.get();
        }
    // Texts made afresh for each call, each in a place of its own, would fill it without end.
    if (entradas_.size() >= kComandosDaRodada) return nullptr;
    // Entries are held by pointer so that a TEntrada* already handed out stays valid when the
    // vector grows.
    entradas_.push_back(
        std::make_unique<TComando::TEntrada>(TComando::TEntrada{&texto, texto, banco, Faz(texto, banco)}));
    return entradas_.back().get();
}

// Takes the run's statement when one is free, otherwise owns a fresh one. `q_` points at either,
// and `daRodada_` tells the destructor which case it was.
TComando::TComando(const std::vector<std::string>& texto, db::Database* banco) {
    if (TComandosDaRodada* rodada = TComandosDaRodada::Atual()) daRodada_ = rodada->Livre(texto, banco);
    if (!daRodada_) {
        propria_ = Faz(texto, banco);
        q_ = propria_.get();
        return;
    }
    daRodada_->emUso = true;
    q_ = daRodada_->q.get();
    // As a statement made afresh: no value of the last call stays bound.
    db::Params& params = q_->Params();
    for (int i = 0; i < params.Count(); ++i) params[i]->SetBound(false);
}

// An own statement goes with `propria_`. A borrowed one is closed and freed for the next call; a
// failure to close is kept inside, since an exception must not leave a destructor.
TComando::~TComando() {
    if (!daRodada_) return;
    try {
        q_->Close();
    } catch (...) {
        // A query that cannot close is made again for the next call.
        daRodada_->valida = false;
    }
    daRodada_->emUso = false;
}

void ExecutaRodada(print::TRDprint& job, const TRodadaImpressao& r, TFimRodada& fim) {
    TComandosDaRodada comandos;
    fim = {};
    fim.numeroJanela = r.numeracao.inicial;
    // A refused dialog leaves `impresso` false and the window's number at the initial one.
    if (r.dialogoImpressao && !r.dialogoImpressao()) return;
    if (r.geometria) r.geometria(job);
    if (r.previa) job.OpcoesPreview().SetPreview(true);
    db::Database& banco = r.banco ? *r.banco : *db::Database::Find("Data_Base");
    std::int64_t digitado = r.numeracao.inicial;
    if (r.jobs == TJobs::Unico) {
        fim.impresso = TJobRodada(job, r, banco, fim, digitado).Executa(0, 0, r.documentos);
        return;
    }
    const int n = r.documentos ? r.documentos() : 0;
    // Stays true when there are no documents. A job that did not print turns it false but the loop
    // goes on to the next document; only an exception ends it early.
    fim.impresso = true;
    for (int i = 0; i < n; ++i)
        if (!TJobRodada(job, r, banco, fim, digitado).Executa(i, i + 1, nullptr)) fim.impresso = false;
}

}  // namespace layouts

// The one run of every layout's job (Execucao.h).
#include "layouts/kit/Execucao.h"

#include <optional>

#include "layouts/kit/Rodada.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Database.h"
#include "platform/db/Transaction.h"

namespace layouts {

namespace {

// One job of the run: its documents from `de` to `ate` (exclusive).
class TJobRodada {
public:
    TJobRodada(print::TRDprint& job, const TRodadaImpressao& r, db::Database& banco, TFimRodada& fim,
               std::int64_t& digitado)
        : job_(job), r_(r), banco_(banco), fim_(fim), digitado_(digitado) {}

    // False when the set-up at the end was cancelled or the job did not print.
    bool Executa(int de, int ate, const std::function<int()>& documentos) {
        if (r_.porta && !documentos) job_.SetPortaComunicacao(r_.porta(de));
        job_.Abrir();
        if (r_.setup == TSetup::Abertura && !job_.Setup()) core::Abort();
        if (r_.setup == TSetup::SemResposta) job_.Setup();
        const bool mostrado = job_.OpcoesPreview().Preview();
        if (r_.previaSemImprimir)
            job_.OpcoesPreview().SetBotaoImprimir(mostrado ? print::TBotaoImprimir::Inativo
                                                           : print::TBotaoImprimir::Ativo);
        numeros_.emplace(banco_, !mostrado, r_.numeracao.adiantaMostrados, r_.numeracao.piso);
        const std::int64_t digitadoAntes = digitado_;
        std::vector<TFimRodada::TGravado> gravar;
        try {
            if (documentos) ate = documentos();
            for (int i = de; i < ate; ++i) {
                if (i > de) job_.Novapagina();
                const TDocumento d = r_.documento(i, mostrado);
                const std::int64_t numero = Numero(d);
                fim_.numeroJanela = numero;
                r_.imprime(i, numero);
                if (d.grava) gravar.push_back({i, numero});
            }
        } catch (const EGuardaCorpo&) {
            job_.Descarta();
            Devolve(digitadoAntes);
            core::ShowAndAbort("A nota possui mais itens que o permitido!", core::MsgKind::Information);
        } catch (...) {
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
        Grava(gravar);
        if (r_.numeracao.origem == TNumeracao::Origem::Digitado) fim_.numeroJanela = digitado_;
        return true;
    }

private:
    std::int64_t Numero(const TDocumento& d) {
        using Origem = TNumeracao::Origem;
        switch (r_.numeracao.origem) {
            case Origem::Proprio: return d.numeroProprio;
            case Origem::Sequencia:
                return d.novoNumero ? numeros_->Proximo(d.empresa, r_.numeracao.pulaZeros) : d.numeroProprio;
            case Origem::Digitado: {
                const std::int64_t n = digitado_;
                if (d.grava) digitado_++;
                return n;
            }
            case Origem::Fixo: return r_.numeracao.inicial;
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
    std::optional<TNumerosDoJob> numeros_;
};

}  // namespace

void ExecutaRodada(print::TRDprint& job, const TRodadaImpressao& r, TFimRodada& fim) {
    fim = {};
    fim.numeroJanela = r.numeracao.inicial;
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
    fim.impresso = true;
    for (int i = 0; i < n; ++i)
        if (!TJobRodada(job, r, banco, fim, digitado).Executa(i, i + 1, nullptr)) fim.impresso = false;
}

}  // namespace layouts

#pragma once
// TAbaBoletoTitulo: the title editor's "Boleto" tab. Visualiza opens the newest stored boleto,
// Envia hands it to the notification window, Atualizar issues a new one through the boleto
// window of one title (or, in the holder's batch, for every checked title without a boleto,
// each refusal kept as the title's inconsistency), Substituir and Complementar check the
// title before the supplementary-boleto window replaces it. Each works on the holder's
// current title; an invoice whose NF-e is not authorised shows no boleto. "Serasa/PEFIN"
// shows the credit-bureau boleto item the title was grouped into; its "Visualiza" makes the
// item's boleto on a temporary title, stored on the item, once the remittance is closed.
#include <cstdint>
#include <functional>
#include <string>

#include "platform/core/DateTime.h"
#include "receivables/titles/U_Titulo_Receber_Novo_Boleto.form.h"
#include "receivables/titles/U_Titulo_Receber_Novo_Detalhe_Boleto.h"

namespace db {
class Query;
}

// What the editor hands its boleto tab.
struct TContextoAbaBoleto {
    std::function<db::Query*()> titulos;        // the holder's rows; the current one is the title
    std::function<void()> gravaTitulo;          // a title being typed saved, back in editing
    std::function<bool()> temRecebimentos;      // the title's receipt history has rows
    std::function<bool()> descontoAbatimentoBoleto;  // the company gives boleto abatements
    std::function<std::string()> instrucaoCancelamento;  // its withdrawal instruction's code
    std::function<void(std::int64_t, const std::string&)> insereInconsistencia;
    // The supplementary-boleto window, process "C" or "S"; its end re-reads the title.
    std::function<void(const std::string& processo)> boletoComplementar;
    std::function<void()> mostraDeNovo;         // the editor's show handler again
    TContextoBoletoTitulo dialogo;              // what the boleto window of one title gets
};

// The holder's batch: view or print, how many titles need one, and the first title's choices.
struct TOpcoesLoteBoleto {
    std::string ImprimeVisualiza;  // "V" view, anything else print
    int BoletosNovos = 0;
    core::TDateTime ImpressaoBoletoDataBase = 0;
    std::string ImpressaoBoletoJustificativa;
    int ImpressaoBoletoValorDocumento = 0;
};

class TAbaBoletoTitulo : public TAbaBoletoTitulo_Componentes {
    friend struct TAbaBoletoTitulo_Componentes;

public:
    TAbaBoletoTitulo(ui::Component* dono, ui::WinControl* paginas, TContextoAbaBoleto contexto);

    // The stored boletos of the current title.
    void Abre();
    // The five buttons by the title's collection: a species of type "CO", an invoiced title,
    // or a species on a title without invoice under METODO_A; a supplier-financed title keeps
    // only Visualiza and Envia.
    void HabilitaBotoes(bool habilita, bool supplier);

    void btnVisualizaBoletoClick(ui::Component* Sender);
    void btnNovoBoletoClick(ui::Component* Sender);
    void btnEnviaClick(ui::Component* Sender);
    void btnComplementarClick(ui::Component* Sender);
    void btnSubstituirBoletoClick(ui::Component* Sender);
    void btnVisualizaBoletoSerasaClick(ui::Component* Sender);
    // The credit-bureau item's boleto is made on a temporary title the database creates for it
    // and is kept on the item; the temporary title goes again. All of it is one unit of work: a
    // failure leaves neither the temporary title nor a boleto behind.
    void GeraBoletoSerasa(std::int64_t item);
    // The credit-bureau item of the title and the titles grouped into it.
    void ts_SerasaPefinShow(ui::Component* Sender);

    // Stops when the title's NF-e is not authorised: a box interactively, an error in the batch.
    void VerificaSituacaoNota(std::int64_t titulo);

    bool ImpressaoBoletoPelaTelaTituloReceber = false;
    bool vErroHomologacao = false;
    bool vMostrouTelaImpressaoBoleto = false;
    TOpcoesLoteBoleto lote;

private:
    TContextoAbaBoleto contexto_;
    ui::Component* dono_;
    bool TemBoleto();
    std::int64_t Chave();
    void AtualizarInterativo();
    void AtualizarLote();
    void PerguntaGerar();
    bool TituloDeConversao(std::int64_t titulo);
    int RetiradaBanco(std::int64_t titulo);
    double ValorAtualizado();
    void AbreSerasa();
};

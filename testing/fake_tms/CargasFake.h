#pragma once
// The load endpoint ("Cargas.svc") of the loopback transport-management service, doing the
// service's own work on top of FakeTms's checks:
//   - AdicionarCarga adds an order (NumeroPedidoEmbarcador) to the open load of a load
//     list (NumeroCarga) at a branch, or opens one, and answers both protocols; a resent
//     order keeps its protocol. A request without the load's number, the order's number,
//     the branch, the sender's or the recipient's CNPJ/CPF, the issuing carrier's CNPJ,
//     a gross weight above zero or any product is refused (code 400, nothing kept), as is
//     an order for a load that is closed or cancelled. FecharCargaAutomaticamente closes
//     the load.
//   - Once a closed load has the NF-e of every order tied to it (the NF-e endpoint's
//     IntegrarNotasFiscais, which it refuses for a load or order it does not know), the
//     service issues one authorised CT-e per order and one MDF-e for the load, each with
//     its XML and a one-page PDF, and serves them at the CT-e and MDF-e endpoints.
//   - BuscarSituacaoCarga answers the load's situation (Nova while open, AgNFe closed,
//     AgImpressaoDocumentos with its documents issued, Cancelada); an unknown protocol is
//     refused.
//   - SolicitarCancelamentoDaCarga requires a known load and a reason; it answers
//     EmCancelamento. ConsultarDetalhesCancelamentoDaCarga answers the decision a test
//     scripts (by default the load is cancelled), with the reason, the user and the date.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "testing/fake_tms/CTeFake.h"
#include "testing/fake_tms/FakeTms.h"
#include "testing/fake_tms/MDFeFake.h"
#include "testing/fake_tms/NFeFake.h"

namespace fake_tms {

struct PedidoDaCarga {
    std::string numero;  // NumeroPedidoEmbarcador
    std::int32_t protocolo = 0;
    bool integrado = false;
    int envios = 0;
};

struct CargaFake {
    std::string numero, filial;
    std::int32_t protocolo = 0;
    bool fechada = false, documentos = false;
    std::string cancelamento;  // "" none, else the RetornoSolicitacaoCancelamento name
    std::string motivo, usuario;
    std::vector<PedidoDaCarga> pedidos;
};

class CargasFake {
public:
    // Registers `cargas` under "Cargas.svc" with its behaviours and ties itself to the
    // document endpoints given.
    CargasFake(FakeTms& fake, const net::contrato::Registro& cargas, NFeFake& nfe, CTeFake& cte, MDFeFake& mdfe);

    std::vector<CargaFake> Cargas() const;
    // What the next follow-ups of a cancellation answer: "Cancelada" (the default),
    // "EmCancelamento", "AguardandoAprovacao" or "CancelamentoRejeitado" with `motivo`.
    void DefineDecisaoCancelamento(std::string situacao, std::string motivoRejeicao = {});

    static constexpr int kRecusa = 400;

private:
    struct Estado;
    std::shared_ptr<Estado> e_;
};

// A one-page PDF that shows `texto` (ASCII) in Helvetica, for the documents the service issues.
std::string PdfDeUmaPagina(const std::string& texto);

}  // namespace fake_tms

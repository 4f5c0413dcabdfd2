#pragma once
// The NF-e endpoint ("NFe.svc") of the loopback transport-management service, doing the
// service's own work on top of FakeTms's checks: an uploaded XML file is kept under a new
// token, answered in Objeto; tying invoices to a load and order checks that the load's
// and the order's protocols are given and that every token names a file it keeps, and
// records the tie. A refusal is the service's: a business code and message, not a fault.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "testing/fake_tms/FakeTms.h"

namespace fake_tms {

struct ArquivoNFe {
    std::string token;
    std::string bytes;  // as received, after base64
};

struct NotasDaCarga {
    std::int64_t protocoloCarga = 0, protocoloPedido = 0;
    std::vector<std::string> tokens;
    std::vector<std::string> tipos;  // TipoNotaFiscalIntegrada of each token, by name
};

class NFeFake {
public:
    // Registers `unidade` (the NF-e unit) under "NFe.svc" with its behaviours.
    NFeFake(FakeTms& fake, const net::contrato::Registro& unidade);

    std::vector<ArquivoNFe> Arquivos() const;
    // The load endpoint's part in a tie: it refuses a load or order it does not know (the
    // message it answers, empty when the tie is accepted) and learns of the tie.
    void AoIntegrar(std::function<std::string(std::int64_t protocoloCarga, std::int64_t protocoloPedido)> f);
    std::vector<NotasDaCarga> Integracoes() const;

    // The code and message of the service's refusals.
    static constexpr int kRecusa = 400;

private:
    struct Estado;
    std::shared_ptr<Estado> e_;
};

}  // namespace fake_tms

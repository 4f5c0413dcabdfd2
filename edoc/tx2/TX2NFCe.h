#pragma once
// The TX2 of a point-of-sale coupon (KORVA_PDV.CUPOM), sent as NFC-e (model 65) or as NF-e
// (model 55): header, totals, items, the payment (YA) and intermediary (YB) groups, the
// server's printer, the e-mail lines and, on layout 3.10, the change line. Every statement
// runs on the point-of-sale connection the caller gives.
#include <functional>
#include <string>

#include "edoc/manager/U_eDocRegistros.h"
#include "platform/core/Exceptions.h"

namespace db {
class Database;
}

namespace edoc::tx2 {

// What the coupon's writer takes beyond the coupon.
struct ContextoTX2Cupom {
    // The first letter of the environment ("P" production, "H" homologation).
    std::string ambiente = "P";
    // The environment as the caller shows it, for the payment-code message.
    std::string descricaoAmbiente;
    // The point of sale's parameter row: layouts, print form and printer.
    std::string versaoXmlNFCe;  // VERSAO_XML_NFCE
    std::string versaoXml;      // VERSAO_XML (NF-e)
    std::string formaImpressao;  // PDV.FORMA_IMPRESSAO
    std::string impressora;      // PDV.NFCE_IMPRESSORA
    // Red lines for the caller's running log; may be empty.
    std::function<void(const std::string&)> logErro;
};

// Payment codes 16 to 19 before the intermediary note's date: the send stops without a
// message box, the reason already in the log.
class ERecusaPagamento : public core::Exception {
public:
    using core::Exception::Exception;
};

// Fills `cupom.NFCe` with the coupon's lines, "INCLUIR" to "SALVAR" (the lot lines are the
// caller's). Raises ERecusaPagamento as told above; database errors pass on.
void gerarTX2NFCe(db::Database& pdv, TNFCe& cupom, const ContextoTX2Cupom& contexto);

// The company of a coupon (0 without one), on the point-of-sale connection.
std::int64_t empresaDoCupom(db::Database& pdv, std::int64_t id_cupom);

// The coupon's fiscal model code, empty when it has none.
std::string modeloDocumentoCupom(db::Database& pdv, std::int64_t id_cupom);

}  // namespace edoc::tx2

#pragma once
// Lotavia's standalone invoices on its two forms (68 lines at 8 lpi and 17 cpi; the fields
// reach column 137): one procedure, two item-line maps. Every invoice of key 0 whatever its
// origin, the rural property the list chose for the run standing for the customer's address,
// a body of 14 lines a form carried over, each invoice under the company's next number drawn
// when the job prints.
#include <cstdint>

#include "layouts/nota_avulsa/Avulsa.h"

void ImprimeNotaAvulsaLotavia(ui::Component* AOwner, print::TRDprint* RDprint);
void ImprimeNotaAvulsaLotaviaNovo(ui::Component* AOwner, print::TRDprint* RDprint);

namespace layouts::avulsa {

// What the host's standalone-invoice list offers besides its components: the rural
// property chosen for the run (0: none).
class IPropriedadeAvulsa {
public:
    virtual ~IPropriedadeAvulsa() = default;
    virtual std::int64_t vIdPropriedadeRural() const = 0;
};

namespace lotavia {

// The number as the boxes print it: every digit up to six, else the last six.
std::string NumeroLotavia(std::int64_t numero);
// The header's fields, checked at load against the invoices' statement, and the form.
const std::vector<TCampo>& Campos();
const TGeometria& Geometria();
void Imprime(ui::Component* owner, print::TRDprint* job, bool novo);

}  // namespace lotavia
}  // namespace layouts::avulsa

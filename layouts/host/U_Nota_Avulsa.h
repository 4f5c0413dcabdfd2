#pragma once
// TF_Nota_Avulsa: a stand-in of the host's standalone-invoice list, for the scripted
// sessions (no window of this system opens it; `executa_roteiro` takes its name as the
// entry). It is the owner the standalone layouts expect: its `PrintDialog1`, the rural
// property chosen and `RDprint1`.
#include <cstdint>
#include <vector>

#include "layouts/host/U_Nota_Avulsa.form.h"
#include "layouts/nota_avulsa/Lotavia.h"
#include "platform/print/RDprint.h"
#include "shell/dialogs/C_Print_Form.h"

class TF_Nota_Avulsa : public TF_Print_Form5,
                       public TF_Nota_Avulsa_Componentes,
                       public layouts::avulsa::IPropriedadeAvulsa {
    friend struct TF_Nota_Avulsa_Componentes;

public:
    explicit TF_Nota_Avulsa(ui::Component* AOwner);
    const char* ClassName() const override { return "TF_Nota_Avulsa"; }
    static TF_Nota_Avulsa* Exemplo(ui::Component* AOwner) { return new TF_Nota_Avulsa(AOwner); }

    // The rural property typed for the run (0: none).
    std::int64_t vIdPropriedadeRural() const override;
    // The ticked invoices, in the list's order.
    std::vector<std::int64_t> Marcadas() const;
    // Key 0 becomes the ticked invoices; the chosen layout prints them on RDprint1.
    void Imprime();

    print::TRDprint RDprint1{"RDprint1"};

private:
    void FormShow(ui::Component* Sender);
    void B_ImprimeClick(ui::Component* Sender);
    void Abre();
};

extern TF_Nota_Avulsa* F_Nota_Avulsa;

#pragma once
// TF_Devolucao_Nota_Saida: a stand-in of the host's return-invoice list, for the scripted
// sessions (no window of this system opens it; `executa_roteiro` takes its name as the
// entry). It is the owner the return layouts expect: `Q_Devolucao` under the cursor,
// `PrintDialog1` and the rural property of the run.
#include <cstdint>
#include <vector>

#include "layouts/host/U_Devolucao_Nota_Saida.form.h"
#include "layouts/nota_devolucao/Devolucao.h"
#include "platform/print/RDprint.h"
#include "shell/dialogs/C_Print_Form.h"

class TF_Devolucao_Nota_Saida : public TF_Print_Form5,
                                public TF_Devolucao_Nota_Saida_Componentes,
                                public layouts::devolucao::IPropriedadeRural {
    friend struct TF_Devolucao_Nota_Saida_Componentes;

public:
    explicit TF_Devolucao_Nota_Saida(ui::Component* AOwner);
    const char* ClassName() const override { return "TF_Devolucao_Nota_Saida"; }
    static TF_Devolucao_Nota_Saida* Exemplo(ui::Component* AOwner) { return new TF_Devolucao_Nota_Saida(AOwner); }

    std::int64_t vIdPropriedadeRural() const override;
    // The ticked returns, in the list's order.
    std::vector<std::int64_t> Marcadas() const;
    // Key 0 becomes the ticked returns; the chosen layout prints them on RDprint1.
    void Imprime();

    print::TRDprint RDprint1{"RDprint1"};

private:
    void FormShow(ui::Component* Sender);
    void B_ImprimeClick(ui::Component* Sender);
    void Abre();
};

extern TF_Devolucao_Nota_Saida* F_Devolucao_Nota_Saida;

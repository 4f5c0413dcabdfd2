#pragma once
// TF_CertificadoInspecaoAvulsa ("Certificado Inspeção Avulsa"): the standalone certificate,
// whose items and guide data are typed by hand; its layouts print them on RDprint1.
#include "loadlayouts/U_CertificadoInspecaoAvulsa.form.h"
#include "platform/print/RDprint.h"
#include "shell/dialogs/C_Print_Form.h"

class TF_CertificadoInspecaoAvulsa : public TF_Print_Form5, public TF_CertificadoInspecaoAvulsa_Componentes {
    friend struct TF_CertificadoInspecaoAvulsa_Componentes;

public:
    explicit TF_CertificadoInspecaoAvulsa(ui::Component* AOwner);
    const char* ClassName() const override { return "TF_CertificadoInspecaoAvulsa"; }
    static TF_CertificadoInspecaoAvulsa* Exemplo(ui::Component* AOwner) { return new TF_CertificadoInspecaoAvulsa(AOwner); }

    // Design: 44 lines of 136 columns, 6 lpi, 17 cpi, Epson, accents removed.
    print::TRDprint RDprint1{"RDprint1"};

    // The same routine as the load-list window's.
    static std::string RemoveChar(const std::string& Line);
};

extern TF_CertificadoInspecaoAvulsa* F_CertificadoInspecaoAvulsa;

/*
 * Sets up the standalone certificate's window: the constructor creates the components, then gives
 * RDprint1 its page size, pitch and printer model and turns its preview on; RemoveChar forwards to
 * the shared RemoveQuebrasLinha, so both windows clean text alike.
 */
#include "loadlayouts/U_CertificadoInspecaoAvulsa.h"

#include "loadlayouts/RotinasCertificado.h"

TF_CertificadoInspecaoAvulsa* F_CertificadoInspecaoAvulsa = nullptr;

TF_CertificadoInspecaoAvulsa::TF_CertificadoInspecaoAvulsa(ui::Component* AOwner) : TF_Print_Form5(AOwner) {
    CriaComponentes(this);
    RDprint1.SetTamanhoQteLinhas(44);
    RDprint1.SetTamanhoQteColunas(136);
    RDprint1.SetTamanhoQteLPP(print::TTamanhoQteLPP::Seis);
    RDprint1.SetFonteTamanhoPadrao(print::TFonteTamanhoPadrao::S17cpp);
    RDprint1.SetModeloImpressora(print::TModeloImpressora::Epson);
    RDprint1.SetAcentuacao(print::TAcentuacao::SemAcento);
    RDprint1.OpcoesPreview().SetPreview(true);
}

std::string TF_CertificadoInspecaoAvulsa::RemoveChar(const std::string& Line) { return RemoveQuebrasLinha(Line); }

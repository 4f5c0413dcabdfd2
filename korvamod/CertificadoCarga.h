#pragma once
// The host's part of the load certificate window, which the original host application
// kept for itself: korvamod opens the window (executa_certificado) and, on Visualiza or
// Imprime, fills key 0 with the selected orders, sets the working fields, opens the
// report text and the job the configured layout asks for, calls that layout through this
// library's own table and closes the job.
#include <optional>
#include <string_view>

class TF_CertificadoInspecao;

namespace korvamod {

// The report text a layout reads, as the window designs them.
enum class TextoRelatorio { Padrao, Frig, Zentara };

// What a configured layout needs from the window: its report text, its job (1 or 2) and
// the form's lines and columns where they are not the job's design (0: the design's).
struct LayoutCarga {
    std::string_view nome;
    TextoRelatorio texto = TextoRelatorio::Padrao;
    int job = 1;
    int linhas = 0, colunas = 0;
    // The form is spaced at 8 lines an inch from its first line (the layout sets it too,
    // but on the open job a new spacing only reaches the rows printed after it).
    bool oitoLpp = false;
    // Likewise printed at 17 characters an inch from its first line.
    bool cpi17 = false;
};
// The row of that name; a layout without a row takes the default text on RDprint1.
LayoutCarga LayoutDaCarga(std::string_view nome);

// Visualiza (true) or Imprime (false) of the window. The lots a layout stamps are kept
// only when it returned and the job printed; a refusal, an error or a cancelled job undoes
// them and drops the job.
void ImprimeCertificadoCarga(TF_CertificadoInspecao& janela, bool visualiza);

// The host entry point: the window on the session's company, modeless or modal.
void ExecutaCertificado(bool Modal);

}  // namespace korvamod

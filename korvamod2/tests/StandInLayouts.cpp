// Stand-in layouts: each records what its entry point handed it.
#include "korvamod2/tests/StandInLayouts.h"

StandInCall ultimaChamada;

// F is a reference to the caller's pointer, so &F records where that pointer lives, not the form
// it points to.
void TesteNotaSaida(TF_Nota_Faturada*& F) { ultimaChamada = {"TesteNotaSaida", &F, nullptr}; }
// Plain pointers arrive here, so their values are recorded as they are.
void TesteNotaSaidaServico(ui::Component* J, print::TRDprint* R) { ultimaChamada = {"TesteNotaSaidaServico", J, R}; }
void TesteNotaAvulsa(ui::Component* O, print::TRDprint* R) { ultimaChamada = {"TesteNotaAvulsa", O, R}; }
void TesteNotaDevolucao(ui::Component* O, print::TRDprint* R) { ultimaChamada = {"TesteNotaDevolucao", O, R}; }
void TesteCertificado(TF_Rel_Nota_Avulsa_Certificado_Inspecao*& F) {
    ultimaChamada = {"TesteCertificado", &F, nullptr};
}
void TesteGuiaTransito(TF_Rel_Nota_Avulsa_Certificado_Inspecao*& F) {
    ultimaChamada = {"TesteGuiaTransito", &F, nullptr};
}
void TesteDuplicata(TF_Nota_Faturada*& F) { ultimaChamada = {"TesteDuplicata", &F, nullptr}; }
// Both arguments are references to pointers, so both addresses are recorded.
void TesteBoleto(db::Query*& T, print::TRDprint*& R) { ultimaChamada = {"TesteBoleto", &T, &R}; }

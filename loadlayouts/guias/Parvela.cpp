// Parvela's guide: every item line from row 15 on its one page, the order's observation
// joined to the memo under a row of asterisks, and the window's parvela footer.
#include <memory>
#include <string>

#include "loadlayouts/U_CertificadoInspecao.h"
#include "loadlayouts/guias/Compacta.h"
#include "loadlayouts/guias/Guias.h"
#include "platform/core/Text.h"
#include "shell/GlobalSessao.h"
#include "shell/GlobalTexto.h"

namespace guias {
namespace {

// Parvela prints every item and memo line on its one page; the order's observation joins
// the memo for the print, and the memo is left one line.
struct TMemoParvela {
    std::string guardado;
};

}  // namespace
}  // namespace guias

using namespace guias;

void ImprimeGuiaTransitoParvela(TF_CertificadoInspecao*& Form) {
    auto memo = std::make_shared<TMemoParvela>();
    TGuiaCompacta g{
        .primeira = 15, .item = {7, 80, 101, 117}, .consignatario = TConsignatarioDocumento::DigitadoAparado};
    g.inicio = [memo](TCorridaGuia& c) {
        ui::Memo& m = *c.w.Memo1;
        memo->guardado = JuntaLinhas(m.Text());
        const std::string obs = Campo(c.w, "OBSERVACAO_CERTIFICADO");
        if (!core::Trim(obs).empty()) m.SetText(core::Trim(core::Trim(m.Text()) + " " + obs));
    };
    g.observacao = [](TCorridaGuia& c) {
        const core::StringList& linhas = c.w.Memo1->Lines();
        if ((linhas.Count() >= 1 || c.itens < 9) && c.linha != c.g.primeira) {
            c.Imp(c.linha, 6, ReplicaCaractere(U'*', 73), print::normal);
            ++c.linha;
        }
        for (int i = 0; i < linhas.Count(); ++i) {
            if (i == 0) c.Imp(c.linha, 6, "OBS : ", print::normal);
            c.Imp(c.linha, kColunaMemo, linhas[i], print::normal);
            ++c.linha;
        }
    };
    g.rodape = [](TCorridaGuia& c) { c.w.ImprimeRodapeGuiaTransitoParvela(); };
    g.fim = [memo](TCorridaGuia& c) { c.w.Memo1->SetText(JuntaLinhas(memo->guardado)); };
    ImprimeGuiaCompacta(*Form, g);
}

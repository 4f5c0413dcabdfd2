// The print panel of companies without NF-e: paper notes through their layouts.
#include "edoc/reports/ImpressaoLayout.h"
#include "edoc/window/U_eDoc.h"
#include "platform/core/Text.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"

void TF_eDoc::btnImprimeNotaClick(ui::Component*) {
    db::Query* selecao = selecionarNFe();
    std::vector<TNotaImpressao> notas;
    for (selecao->First(); !selecao->Eof(); selecao->Next())
        notas.push_back({selecao->FieldByName("ID_NOTA_FISCAL")->AsFloat(),
                         selecao->FieldByName("NUMERO_DOCUMENTO")->AsFloat(),
                         core::Trim(selecao->FieldByName("SITUACAO")->AsString())});
    // The grid shows what was printed, with the selection ticked again, also after a failure.
    struct Remarca {
        TF_eDoc& f;
        db::Query& selecao;
        ~Remarca() {
            try {
                f.remarcarSelecionados(selecao);
            } catch (...) {
            }
        }
    } remarca{*this, *selecao};
    ImprimeNotasPorLayout(this, notas, core::Trim(impressoraPreferida_));
}

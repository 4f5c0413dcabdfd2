// The print panel of companies without NF-e (paper notes through their layouts) and the
// commitment term of the load-list view (a document model), the receipts of the notes.
#include <memory>

#include "edoc/reports/ImpressaoLayout.h"
#include "edoc/reports/U_ImprimeDocumento.h"
#include "edoc/reports/U_eDoc_Impressao_Comprovantes.h"
#include "edoc/window/U_eDoc.h"
#include "edoc/window/U_eDoc.sql.h"
#include "platform/core/Exceptions.h"
#include "shell/GlobalListas.h"
#include "shell/GlobalSessao.h"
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

void TF_eDoc::btnTermoCompromissoClick(ui::Component*) {
    if (!Q_ParametrosVendas->Active() || Q_ParametrosVendas->FieldByName("ID_DOCUMENTO_TERMO_COMPROMISSO")->IsNull())
        core::ShowAndAbort(
            "É necessário parametrizar o documento referente ao Termo de Compromisso nos Parâmetros Comerciais aba "
            "Faturamento. Verifique!");
    const double modelo = Q_ParametrosVendas->FieldByName("ID_DOCUMENTO_TERMO_COMPROMISSO")->AsFloat();
    LimpaClausulaIn(1);
    selecionarNotasRomaneio();
    auto q = NovaQuery(U_eDoc_sql::RomaneiosTermoCompromisso);
    q->Open();
    std::string romaneios;
    for (q->First(); !q->Eof(); q->Next())
        romaneios += (romaneios.empty() ? "" : "\r\n") + q->FieldByName("SEQUENCIAL_ROMANEIO")->AsString();
    if (romaneios.empty()) return;
    std::unique_ptr<TF_ImprimeDocumento> w(new TF_ImprimeDocumento(this));
    F_ImprimeDocumento = w.get();
    struct Libera {
        ~Libera() { F_ImprimeDocumento = nullptr; }
    } libera;
    w->ImprimeDocumentoSemTela({{"SEQUENCIAL_ROMANEIO", romaneios}}, modelo);
}

void TF_eDoc::btnComprovanteClick(ui::Component*) {
    db::Query* selecao = selecionarNFe();
    std::vector<TNotaComprovante> notas;
    for (selecao->First(); !selecao->Eof(); selecao->Next()) {
        const double id = selecao->FieldByName("ID_NOTA_FISCAL")->AsFloat();
        notas.push_back({id, selecao->FieldByName("NUMERO_DOCUMENTO")->AsString(),
                         core::Trim(selecao->FieldByName("SITUACAO")->AsString()),
                         int(selecao->FieldByName("FORMA_EMISSAO")->AsInteger()),
                         GeraDocumentoSemValidadeFiscal(id) != 0});
    }
    ImprimeComprovantes(this, notas);
}

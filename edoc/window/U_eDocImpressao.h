#pragma once
// TeDocImpressao: what the document manager prints and shows, a controller over the
// window's context (U_eDocContexto.h): Print and View of the NF-e and NFS-e through the
// server (edoc/print) with the DANFE conference, "Documentos" (trade bills, boletos, credit
// voucher, overdue stubs; the CT-e documents dialog on the CT-e, trip and MDF-e views),
// "Certificados", and the print-only panel of companies without NF-e (paper notes through
// their layouts, the commitment term, the delivery receipts).
#include <functional>
#include <string>
#include <vector>

#include "edoc/integrations/Envio.h"
#include "edoc/print/ImpressaoEdoc.h"
#include "edoc/window/U_eDocContexto.h"

// What the printing needs of the window beyond its shared context.
struct TContextoImpressao {
    // The notes ticked (key list 1), Q_NFeSelecionada reopened.
    std::function<db::Query*()> selecionarNFe;
    // The ticked notes of the load-list view into key list 1.
    std::function<void()> selecionarNotasRomaneio;
    // The ticked CT-e (key list 1), Q_CTeSelecionado reopened.
    std::function<db::Query*()> selecionarCTe;
    // The list of the tab shown read again with the processed documents ticked.
    std::function<void(db::DataSet& processados)> remarcarSelecionados;
    // The server told whether the DANFE of key list 1 prints the taxable unit.
    std::function<void()> defineUnidadeTributada;
    // The load lists of the grid, as the integrations read them.
    std::function<std::vector<std::int64_t>()> romaneios;
    // The MDF-e tab is the one shown.
    std::function<bool()> abaMDFe;
    // Whether a note's documents are printed without fiscal value.
    std::function<int(std::int64_t id_nota)> semValidadeFiscal;
    // The user's printer preference (the paper notes' queue).
    std::function<std::string()> impressoraPreferida;
    // The window's outside services (boletos) and the trade-bill text "Documentos" chose.
    edoc::integracoes::ServicosIntegracao* servicos = nullptr;
    std::string* sqlDuplicata = nullptr;
};

class TeDocImpressao {
public:
    TeDocImpressao(TContextoEDoc contexto, TContextoImpressao impressao);

    // Print and View of the NF-e view (NF-e and NFS-e).
    void imprime();
    void preview();
    // Aborts unless every note may have its documents printed.
    void verificaSelecaoAutorizada(db::DataSet& selecao);
    // The freight letters of the ticked CT-e (true prints, false previews), and the fuel
    // orders of their trips; the documents dialog of the CT-e views calls both.
    void imprimeCartaFrete(bool imprimir);
    void previewAbastecimentoViagem(bool imprimir);
    // "Documentos" on the CT-e, trip and MDF-e views: the documents dialog over the ticked
    // CT-e (key list 16), then the freight letters' purchase notes.
    void documentosCTe();

    // Handlers of the window's form.
    void btnDocumentosClick(ui::Component* Sender);
    void BtnCertificadosClick(ui::Component* Sender);
    // Companies without NF-e: the selected notes printed on paper through their layouts.
    void btnImprimeNotaClick(ui::Component* Sender);
    // The commitment term of the load lists of the marked notes, a document model.
    void btnTermoCompromissoClick(ui::Component* Sender);
    // The delivery receipts and the stub list of the selected notes.
    void btnComprovanteClick(ui::Component* Sender);

private:
    std::vector<edoc::impressao::Documento> documentos();
    // The DANFE conference report of key list 5 with its banner, shown or printed.
    void mostraConferencia(bool cancelado, bool naImpressora);
    // The remittance type of the account of the first title: of the load lists of the
    // grid, else of the note the NF-e grid stands on ("SM" when there is none).
    std::string tipoRemessaDocumentos(std::vector<std::int64_t>* titulos);

    TContextoEDoc c_;
    TF_eDoc_Componentes& t_;
    TContextoImpressao i_;
};

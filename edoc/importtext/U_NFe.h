#pragma once
// TF_NFe: the NF-e import text run. It writes the notes handed to it as one
// pipe-separated text file for an outside NF-e emitter, keeps each note's text in the
// database and lists the notes it could not write; with the web emitter it only marks
// the notes and offers to open the emitter in the browser.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "edoc/importtext/TextoNFe.h"
#include "edoc/importtext/U_NFe.form.h"
#include "edoc/importtext/U_NFe_Msg.h"
#include "platform/print/report/Report.h"
#include "platform/ui/Form.h"

// The keys of the notes to write, positions 1 to 200 (0 unused).
using TNronf = std::array<std::int64_t, 201>;

// The company's settings of the run (KORVA_VEN.PARAMETROS).
struct TParametrosNFe {
    std::string pasta;           // PASTA_DESTINO_NFE
    int ambiente = 0;            // 1 production, 2 homologation
    std::string ip, porta;       // the web emitter's address
    int tipoEmissor = 0;         // 1 web emitter, 2 text file
    int imprimeConferencia = 0;  // 1 shows the conference report
};

class TF_NFe : public ui::Form, public TF_NFe_Componentes {
    friend struct TF_NFe_Componentes;

public:
    explicit TF_NFe(ui::Component* AOwner);
    const char* ClassName() const override { return "TF_NFe"; }

    // Writes the notes nronf[1..count] of kind tpnf ("F" outgoing invoices of load
    // lists; "ES" is not written by this version). nfini > -1 numbers kind "F" from
    // there in homologation. funcaoEmissor 1: interactive (window shown, web emitter offered).
    void gerarNFe(const TNronf& nronf, int count, const std::string& tpnf, std::int64_t nfini, int funcaoEmissor);

    // The conference report of the notes of key list 2 (its main query Q_Relatorio, one
    // group per note with its instalments, items and additional data).
    print::report::Report* Relatorio = nullptr;
    db::Query* Q_Relatorio = nullptr;
    db::Query* Q_RelatorioItens = nullptr;
    db::Query* Q_RelatorioFatura = nullptr;

    // What the last run wrote: the file's full path ("" when none) and its notes' keys.
    std::string ArquivoGerado;
    std::vector<long long> NotasGeradas;

    // The file name of a run: "NFe_<low>-<high>_<user>_<DDMMYYYYHHMMSS><suffix>.txt", the
    // characters \ / : * ? " < > | taken out of the user and the suffix.
    static std::string NomeArquivo(long long menor, long long maior, const std::string& usuario,
                                   const std::string& dataHora, const std::string& sufixo);
    // The web emitter's address, or "" when the host or port is not a plain one.
    static std::string EnderecoEmissor(const std::string& ip, const std::string& porta);

private:
    TParametrosNFe LeParametros();
    nfetexto::Nota LeNota(db::Query& nf, const std::string& tpnf, long long nNF);
    void GravaTexto(const std::string& tpnf, long long chave, const std::string& texto);
    std::string ObservacoesExtras(db::Query& nf, const std::string& tpnf);
    std::string PecaSIF(db::Query& nf);
    void CriaRelatorio();
    void MostraConferencia();

    db::Query* Q_NF = nullptr;
    db::Query* Q_NFItem = nullptr;
    db::Query* Q_infCpl = nullptr;
    db::Query* Q_Titulo = nullptr;
};

extern TF_NFe* F_NFe;

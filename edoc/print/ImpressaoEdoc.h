#pragma once
// Printing and viewing of NF-e and NFS-e through the document-manager server, without a
// window: which notes go to the server, the server's printer requests, the PDFs whose
// addresses it answers (downloaded into a folder of the run, merged in selection order,
// printed through the module's print destinations or opened), the notes left for the
// local conference report (key list 5), and the closing message of a print run. The
// window `TF_eDoc` hands it the selection and shows what it logs.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "edoc/manager/ManagerEdoc.h"
#include "platform/core/DateTime.h"
#include "platform/net/Http.h"
#include "platform/ui/Types.h"

namespace edoc::impressao {

// One selected note as printing reads it.
struct Documento {
    std::int64_t id = 0;
    std::string numero;
    std::string serie;
    std::string situacao;
    std::string chave;
    int formaEmissao = 1;
    int tarjaCancelada = 0;  // the company's NFE_TARJA_CANCELADA
};

// Authorised notes and those of any contingency form go to the server; the others
// (normal emission, not authorised) never do.
bool VaiAoServidor(const Documento& d);

inline constexpr const char* kNenhumSelecionado = "Nenhum Documento Selecionado para ser Impresso!";
inline constexpr const char* kSomenteNaoCancelada =
    "ATENÇÃO! Somente é permitido visualizar uma nota que não esteja cancelada!";

// The closing message of a print run: its text and whether it is a warning.
struct Fechamento {
    std::string texto;
    bool aviso = true;
};
Fechamento MensagemFechamento(bool impresso, const std::vector<std::string>& naoImpressos);

// "Danfe" + ddmmyyyyhhmmss + ".pdf".
std::string NomeArquivoUnido(const std::string& prefixo, core::TDateTime quando);

// The file name a downloaded document gets: the last part of `nome` only, so nothing the
// server answers can name a file outside the run's folder; empty or "." / ".." raises.
std::string NomeSeguro(const std::string& nome);

// A folder of its own for one run (mode 0700, never a guessable name), inside the
// process's private folder, which goes when the process ends: the merged file must
// outlive the run while a viewer still reads it.
std::string PastaDaExecucao();

// Fetches the PDF at `endereco` into `pasta`/`nome` (a basename). Only "http://" and
// "https://" addresses are fetched (TLS verified), with a client of its own that sends
// no header of the manager: the server's cookie carries a password. A status other than
// 200, or a body that is no PDF, raises and leaves no file. Returns the file's path.
std::string BaixarPdf(const std::string& endereco, const std::string& pasta, const std::string& nome,
                      const net::OpcoesHttp& opcoes = {});
// The origin of an address: scheme, host and port ("http://h:80"), in lower case, the
// scheme's port when none is written; empty when it is no http(s) address.
std::string Origem(const std::string& endereco);
// The address the server named for a document, refused unless it is on the server's own
// origin: a manager that names any host would have the workstation fetch from it.
void ConfereOrigem(const std::string& endereco, const std::string& servidor);
// The same for a file of any content (an NFS-e's XML).
std::string BaixarArquivo(const std::string& endereco, const std::string& pasta, const std::string& nome,
                          const net::OpcoesHttp& opcoes = {}, bool exigePdf = false);

// The request paths (after ServerURL). `impressora` is already encoded.
std::string PedidoImpressoraNFe(const std::string& chave, const std::string& impressora);
std::string PedidoImpressoraNFSe(const std::string& cidade, const Documento& d, const std::string& impressora);
std::string PedidoPdfNFe(const std::string& chave);
std::string PedidoPdfNFSe(const std::string& cidade, const Documento& d);

// What a run did.
struct Resultado {
    bool impresso = false;
    std::vector<std::string> naoImpressos;   // numbers, printer mode only
    std::vector<std::int64_t> conferencia;   // put into key list 5, in selection order
    std::vector<std::string> arquivos;       // downloaded, in selection order
    std::string arquivoUnido;                // empty: nothing merged
};

class TImpressaoNFe {
public:
    explicit TImpressaoNFe(TManagerEdoc& manager) : manager_(manager) {}

    // The running log of the window; may be empty.
    std::function<void(const std::string&, ui::TColor)> log;
    // Between documents: the window lets its events run.
    std::function<void()> processaMensagens;
    // NFS-e requests instead of NF-e (the NFS-e tab is shown).
    bool nfse = false;
    // The printer the user chose for the server (encoded; empty: the server's default).
    std::string impressora;
    // How PDF addresses are fetched (time limits, the CA file of an https address).
    net::OpcoesHttp opcoesDownload;
    // The folder of the run's files; empty: a new private one.
    std::string pasta;
    // When the merged file is named.
    std::function<core::TDateTime()> agora = [] { return core::Now(); };

    // "Imprime": printer mode (`imprimePdf` 0) sends each note to the server's printer;
    // PDF mode downloads, merges into the "Danfe" file and prints it through the module's
    // print destinations. Notes that do not go to the server are listed as not printed
    // (printer mode) or go to key list 5; a cancelled note with the stamp goes to key
    // list 5 and counts as printed. Key list 5 is emptied first.
    Resultado imprimir(const std::vector<Documento>& selecao, int imprimePdf);
    // "Preview": the PDFs of the notes that go to the server merged into the "Danfe" file
    // and opened; the others into key list 5 (emptied first).
    Resultado visualizar(const std::vector<Documento>& selecao);

private:
    void Log(const std::string& texto, ui::TColor cor = ui::clBlack) const;
    // Downloads each note's PDF, one after the other: a failure is a red line and that
    // file is left out of the merge.
    void BaixaTodos(const std::vector<Documento>& paraBaixar, Resultado& r, bool comLog);
    std::string Une(Resultado& r);
    TManagerEdoc& manager_;
};

// One selected CT-e as printing reads it.
struct DocumentoCTe {
    std::int64_t id = 0;
    std::string numero;
    std::string situacao;
    std::string chave;
    int formaEmissao = 1;
    int documentoManual = 0;  // the CT-e's category is a manual one
};

// Printing sends a CT-e authorised, cancelled or in any contingency form; the preview
// downloads one authorised, cancelled or in FS-DA (5). The others are never requested.
bool CTeVaiParaImpressora(const DocumentoCTe& c);
bool CTeVaiParaPdf(const DocumentoCTe& c);
// The CT-e printer request always leaves the printer to the server's default.
std::string PedidoImpressoraCTe(const std::string& chave);
std::string PedidoPdfCTe(const std::string& chave);

class TImpressaoCTe {
public:
    explicit TImpressaoCTe(TManagerEdoc& manager) : manager_(manager) {}

    std::function<void(const std::string&, ui::TColor)> log;
    std::function<void()> processaMensagens;
    net::OpcoesHttp opcoesDownload;
    std::string pasta;
    std::function<core::TDateTime()> agora = [] { return core::Now(); };

    // "Imprime": each CT-e that may go is printed by the server; a reply the check
    // rejects raises and the CT-e after it are not printed. The others' numbers are listed.
    Resultado imprimir(const std::vector<DocumentoCTe>& selecao);
    // "Preview": the PDFs of the CT-e that may go merged into the "Dactes" file and
    // opened; the others into key list 25 (manual) or 5, both emptied first. A failing
    // download is a red line and stays out of the merge.
    Resultado visualizar(const std::vector<DocumentoCTe>& selecao);
    // Key list 25's CT-e of the last preview, in selection order.
    const std::vector<std::int64_t>& Manuais() const { return manuais_; }

private:
    void Log(const std::string& texto, ui::TColor cor = ui::clBlack) const;
    TManagerEdoc& manager_;
    std::vector<std::int64_t> manuais_;
};

}  // namespace edoc::impressao

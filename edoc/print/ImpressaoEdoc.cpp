/*
 * Splits a selection of notes by status and emission form, and has the document-manager server
 * either print them or answer the address of a PDF. The PDF route is the same for both classes:
 * ask for the address, let the manager check the reply, compare its origin with the server's,
 * fetch the file and merge what arrived. Notes that PDF mode or a preview does not request go into
 * shared key lists, which are emptied before being filled. The outcome is gathered in a Resultado,
 * while the folder stays in the object and serves its later runs too.
 */
#include "edoc/print/ImpressaoEdoc.h"

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/core/FileWrite.h"
#include "platform/core/Format.h"
#include "platform/core/Text.h"
#include "platform/print/InteractivePolicy.h"
#include "platform/print/PdfMerge.h"
#include "platform/print/PrintSession.h"
#include "shell/GlobalArquivos.h"
#include "shell/GlobalListas.h"
#include "shell/GlobalTexto.h"
#include "shell/Variant.h"

namespace edoc::impressao {

namespace fs = std::filesystem;

// Status "A" goes whatever the form, and a form other than 1 goes whatever the status. A note with
// status "C" and form 2 therefore goes to the server, while "C" with form 1 does not.
bool VaiAoServidor(const Documento& d) { return d.situacao == "A" || d.formaEmissao != 1; }

// The refusal text is built first because two of the three outcomes use it. With numbers 12 and 15
// refused the list reads "12, 15"; if something was printed the second sentence is appended,
// otherwise the refusal stands alone.
Fechamento MensagemFechamento(bool impresso, const std::vector<std::string>& naoImpressos) {
    std::string lista;
    for (const std::string& n : naoImpressos) lista += (lista.empty() ? "" : ", ") + n;
    const std::string recusa =
        "Os Documentos " + lista + " não serão impressos pois não se encontram Autorizados, Cancelados ou Denegados!";
    if (!impresso) return {recusa, true};
    if (!naoImpressos.empty()) return {recusa + "\rOS outros Documentos Selecionados foram impressos!", true};
    return {"Documentos impressos na impressora padrão!", false};
}

// In the mask "nn" stands for the minutes, as "mm" is already the month. A run at 14:07:09 gives a
// name ending in 140709.pdf, so names differ only from one second to the next.
std::string NomeArquivoUnido(const std::string& prefixo, core::TDateTime quando) {
    return prefixo + core::FormatDateTime("ddmmyyyyhhnnss", quando) + ".pdf";
}

// Cuts after the last slash or backslash, whichever comes later: "a/b\c.pdf" becomes "c.pdf". A
// name that ends in a separator is left empty and raises, as do the two directory names.
std::string NomeSeguro(const std::string& nome) {
    std::string base = nome;
    if (const auto barra = base.find_last_of("/\\"); barra != std::string::npos) base.erase(0, barra + 1);
    if (base.empty() || base == "." || base == "..")
        throw core::Exception("Nome de arquivo inválido para o documento: \"" + nome + "\".");
    return base;
}

// mkdtemp replaces the six X in place and creates the folder, so the string must be writable and
// holds the real path afterwards. The template has to end in those six X or the call fails.
std::string PastaDaExecucao() {
    std::string modelo = (fs::path(print::PrivateFolder()) / "edoc-XXXXXX").string();
    if (!::mkdtemp(modelo.data()))
        throw core::Exception("Não foi possível criar a pasta dos documentos em " + print::PrivateFolder() + ".");
    return modelo;
}

// Reduces an address to a form that can be compared as plain text. Scheme HTTPS followed by
// "u@Srv/x" yields scheme https, host srv and port 443. An empty result means that no http or
// https origin could be read.
std::string Origem(const std::string& endereco) {
    const std::string url = core::LowerCase(core::Trim(endereco));
    const size_t esquema = url.find("://");
    if (esquema == std::string::npos) return {};
    const std::string nome = url.substr(0, esquema);
    if (nome != "http" && nome != "https") return {};
    std::string autoridade = url.substr(esquema + 3);
    // When no path, query or fragment follows, the search gives npos and substr keeps the whole
    // text.
    autoridade = autoridade.substr(0, autoridade.find_first_of("/?#"));
    // User data ends at the last @, so everything up to it is dropped before the host is read.
    if (const size_t arroba = autoridade.rfind('@'); arroba != std::string::npos) autoridade.erase(0, arroba + 1);
    const size_t fecha = autoridade.rfind(']');
    const size_t doisPontos = autoridade.rfind(':');
    // A colon inside brackets belongs to an IPv6 host and does not start a port. In "[a:b]" the
    // last colon is at 2, before the bracket at 4, so there is no port; in "[a:b]:81" it is at 5,
    // so the port is 81.
    const bool temPorta = doisPontos != std::string::npos && (fecha == std::string::npos || doisPontos > fecha);
    std::string host = temPorta ? autoridade.substr(0, doisPontos) : autoridade;
    std::string porta = temPorta ? autoridade.substr(doisPontos + 1) : "";
    // Filling in the default makes an address without a port equal to one that writes 80 for http
    // or 443 for https. A colon with nothing after it is treated the same way.
    if (porta.empty()) porta = nome == "https" ? "443" : "80";
    if (host.empty()) return {};
    return nome + "://" + host + ":" + porta;
}

void ConfereOrigem(const std::string& endereco, const std::string& servidor) {
    const std::string origem = Origem(endereco);
    if (origem.empty()) return;  // no web address: the download refuses it in its own words
    // If the configured server itself gives no origin, the right side is empty and differs from
    // any origin found, so the document is refused.
    if (origem != Origem(servidor))
        throw core::Exception("Endereço do documento recusado: fora do servidor de documentos configurado (" +
                              net::EnderecoSemConsulta(core::Trim(endereco).substr(0, 200)) + ").");
}

std::string BaixarPdf(const std::string& endereco, const std::string& pasta, const std::string& nome,
                      const net::OpcoesHttp& opcoes) {
    return BaixarArquivo(endereco, pasta, nome, opcoes, true);
}

// The checks run in order of cost: scheme, file name, then the request, status and content. The
// file is written last, so a failed check raises before anything reaches the disk.
std::string BaixarArquivo(const std::string& endereco, const std::string& pasta, const std::string& nome,
                          const net::OpcoesHttp& opcoes, bool exigePdf) {
    const std::string url = core::Trim(endereco);
    const std::string minusculo = core::LowerCase(url.substr(0, 8));
    if (minusculo.rfind("http://", 0) != 0 && minusculo.rfind("https://", 0) != 0)
        throw core::Exception("Endereço do documento recusado (somente http e https): " +
                              net::EnderecoSemConsulta(url.substr(0, 200)));
    const std::string caminho = (fs::path(pasta) / NomeSeguro(nome)).string();
    net::ClienteHttp cliente(opcoes);  // no manager header goes to whatever address the server named
    net::RespostaHttp r = cliente.Get(url);
    if (r.status != 200)
        throw core::Exception("O servidor respondeu " + std::to_string(r.status) + " ao baixar " +
                              net::EnderecoSemConsulta(url) + ".");
    // The signature must be at the very first byte, so an error page sent with status 200 is not
    // taken for a document.
    if (exigePdf && r.corpo.rfind("%PDF-", 0) != 0)
        throw core::Exception("O arquivo baixado de " + net::EnderecoSemConsulta(url) + " não é um PDF.");
    core::WriteWholeFile(caminho, r.corpo);
    return caminho;
}

// Both values are inserted as given, so the caller passes them through CodificaURL beforehand.
std::string PedidoImpressoraNFe(const std::string& chave, const std::string& impressora) {
    return "/ManagerAPIWeb/nfe/imprime?ChaveNota=" + chave + "&Impressora=" + impressora +
           "&ModoImpressao=Impressora&quantidade=1&Url=0";
}

// City and series are encoded here, unlike the printer, which arrives encoded; encoding it again
// would alter its name.
std::string PedidoImpressoraNFSe(const std::string& cidade, const Documento& d, const std::string& impressora) {
    return "/ManagerAPIWeb/nfse/imprime?NomeCidade=" + CodificaURL(cidade) + "&NumRPS=" + d.numero +
           "&SerieRPS=" + CodificaURL(d.serie) + "&ChaveNota=" + d.chave + "&Impressora=" + impressora +
           "&ModoImpressao=Impressora&quantidade=1&Url=0";
}

std::string PedidoPdfNFe(const std::string& chave) {
    return "/ManagerAPIWeb/nfe/imprime?ChaveNota=" + chave + "&url=1&ModoImpressao=PDF";
}

std::string PedidoPdfNFSe(const std::string& cidade, const Documento& d) {
    return "/ManagerAPIWeb/nfse/imprime?NomeCidade=" + CodificaURL(cidade) + "&NumRPS=" + d.numero +
           "&SerieRPS=" + CodificaURL(d.serie) + "&ChaveNota=" + d.chave + "&url=1";
}

// Calling an empty std::function throws, and this is called from catch blocks, where such a throw
// would end the whole run.
void TImpressaoNFe::Log(const std::string& texto, ui::TColor cor) const {
    if (log) log(texto, cor);
}

void TImpressaoNFe::BaixaTodos(const std::vector<Documento>& paraBaixar, Resultado& r, bool comLog) {
    // The folder is made before the loop and outside the try, so a failure here raises to the
    // caller instead of becoming a red line per note.
    if (pasta.empty()) pasta = PastaDaExecucao();
    for (const Documento& d : paraBaixar) {
        if (comLog)
            Log(std::string(nfse ? "Realizando download da NFS-e " : "Realizando download da NF-e ") + d.numero +
                " ...");
        try {
            const std::string endereco =
                manager_.Get(nfse ? PedidoPdfNFSe(manager_.cidade(), d) : PedidoPdfNFe(CodificaURL(d.chave)));
            // The reply is checked before it is used as an address, since the server may answer
            // with an error text instead.
            manager_.validaException(endereco);
            ConfereOrigem(endereco, manager_.ServerURL());
            // BaixarPdf returns only once the file is written, so arquivos never holds the path of
            // a failed download.
            r.arquivos.push_back(BaixarPdf(endereco, pasta, (nfse ? d.numero : d.chave) + ".pdf", opcoesDownload));
        } catch (const std::exception& e) {
            // One document that cannot be had does not keep the others from printing.
            Log("Falha no download do documento " + d.numero + ": " + e.what(), ui::clRed);
        }
        if (processaMensagens) processaMensagens();
    }
}

// Sets arquivoUnido only after the merge has returned, so a merge that raises leaves it empty.
// With no files it returns an empty string, which imprimir takes as the sign to stop.
std::string TImpressaoNFe::Une(Resultado& r) {
    if (r.arquivos.empty()) return "";
    const std::string saida = (fs::path(pasta) / NomeArquivoUnido("Danfe", agora())).string();
    print::MergePdfs(r.arquivos, saida);
    r.arquivoUnido = saida;
    return saida;
}

Resultado TImpressaoNFe::imprimir(const std::vector<Documento>& selecao, int imprimePdf) {
    Resultado r;
    LimpaClausulaIn(5);
    if (imprimePdf == 0) {
        for (const Documento& d : selecao) {
            if (VaiAoServidor(d)) {
                const std::string chave = CodificaURL(d.chave);
                // The server prints; its answer to a printer request says nothing worth reading.
                // A request that fails is told in red and the next note follows.
                try {
                    manager_.Get(nfse ? PedidoImpressoraNFSe(manager_.cidade(), d, impressora)
                                      : PedidoImpressoraNFe(chave, impressora));
                    // One request that did not raise is enough to mark the run as printed.
                    r.impresso = true;
                } catch (const std::exception& e) {
                    Log("Falha ao imprimir o documento " + d.numero + ": " + e.what(), ui::clRed);
                }
            } else if (d.situacao == "C" && d.tarjaCancelada == 1) {
                InsereClausulaIn(5, Variant(d.id));
                r.conferencia.push_back(d.id);
                r.impresso = true;
            } else {
                r.naoImpressos.push_back(d.numero);
            }
        }
        return r;
    }
    std::vector<Documento> paraBaixar;
    for (const Documento& d : selecao) {
        if (VaiAoServidor(d)) {
            paraBaixar.push_back(d);
        } else {
            // PDF mode sends these notes to the local report and leaves naoImpressos empty; they
            // do not set impresso by themselves.
            InsereClausulaIn(5, Variant(d.id));
            r.conferencia.push_back(d.id);
        }
    }
    BaixaTodos(paraBaixar, r, false);
    try {
        if (Une(r).empty()) return r;
        std::ifstream f(r.arquivoUnido, std::ios::binary);
        // The braces make this a variable; with parentheses the line could be parsed as a function
        // declaration.
        const std::string bytes{std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
        print::Session().Sink()->DeliverPdf(bytes, fs::path(r.arquivoUnido).stem().string(), {});
        // Set after delivery, so a merge, read or delivery that raises leaves impresso false.
        r.impresso = true;
    } catch (const std::exception& e) {
        Log(std::string("Falha ao imprimir os documentos: ") + e.what(), ui::clRed);
    }
    return r;
}

Resultado TImpressaoNFe::visualizar(const std::vector<Documento>& selecao) {
    Resultado r;
    LimpaClausulaIn(5);
    if (!nfse) Log("Buscando documentos eletrônicos...");
    std::vector<Documento> paraBaixar;
    for (const Documento& d : selecao) {
        if (VaiAoServidor(d)) {
            paraBaixar.push_back(d);
        } else {
            InsereClausulaIn(5, Variant(d.id));
            r.conferencia.push_back(d.id);
        }
    }
    BaixaTodos(paraBaixar, r, !nfse);
    // Leaves before the success message and before Une could hand AbreArquivo an empty path.
    if (r.arquivos.empty()) return r;
    if (!nfse) Log("Donwload realizado com sucesso, abrindo arquivo ...");
    try {
        AbreArquivo(Une(r));
    } catch (const std::exception& e) {
        Log(std::string("Falha ao abrir os documentos: ") + e.what(), ui::clRed);
    }
    return r;
}

// Wider than CTeVaiParaPdf: a CT-e with form 7 and a status other than "A" or "C" is sent to the
// printer, but in a preview it goes to a key list.
bool CTeVaiParaImpressora(const DocumentoCTe& c) {
    return c.situacao == "A" || c.situacao == "C" || c.formaEmissao != 1;
}

bool CTeVaiParaPdf(const DocumentoCTe& c) { return c.situacao == "A" || c.situacao == "C" || c.formaEmissao == 5; }

std::string PedidoImpressoraCTe(const std::string& chave) {
    return "/ManagerAPIWeb/cte/imprime?ChaveNota=" + chave + "&Url=2&Impressora=&ModoImpressao=impressora&quantidade=1";
}

std::string PedidoPdfCTe(const std::string& chave) { return "/ManagerAPIWeb/cte/imprime?ChaveNota=" + chave + "&url=1"; }

void TImpressaoCTe::Log(const std::string& texto, ui::TColor cor) const {
    if (log) log(texto, cor);
}

Resultado TImpressaoCTe::imprimir(const std::vector<DocumentoCTe>& selecao) {
    Resultado r;
    for (const DocumentoCTe& c : selecao) {
        if (!CTeVaiParaImpressora(c)) {
            r.naoImpressos.push_back(c.numero);
            continue;
        }
        // There is no try here, unlike the NF-e loop: a raise leaves the method at once, and the
        // caller gets no Resultado for the CT-e already handled.
        manager_.validaException(manager_.Get(PedidoImpressoraCTe(CodificaURL(c.chave))));
        r.impresso = true;
    }
    return r;
}

Resultado TImpressaoCTe::visualizar(const std::vector<DocumentoCTe>& selecao) {
    Resultado r;
    manuais_.clear();
    LimpaClausulaIn(5);
    LimpaClausulaIn(25);
    // These point into selecao, so the caller's vector must stay unchanged until the last
    // download, also while processaMensagens runs.
    std::vector<const DocumentoCTe*> paraBaixar;
    for (const DocumentoCTe& c : selecao) {
        if (CTeVaiParaPdf(c)) {
            paraBaixar.push_back(&c);
        } else if (c.documentoManual != 0) {
            InsereClausulaIn(25, Variant(c.id));
            manuais_.push_back(c.id);
        } else {
            InsereClausulaIn(5, Variant(c.id));
            r.conferencia.push_back(c.id);
        }
    }
    // Returning here avoids creating a folder when there is nothing to download.
    if (paraBaixar.empty()) return r;
    if (pasta.empty()) pasta = PastaDaExecucao();
    for (const DocumentoCTe* c : paraBaixar) {
        try {
            const std::string endereco = manager_.Get(PedidoPdfCTe(CodificaURL(c->chave)));
            manager_.validaException(endereco);
            ConfereOrigem(endereco, manager_.ServerURL());
            r.arquivos.push_back(BaixarPdf(endereco, pasta, c->chave + ".pdf", opcoesDownload));
        } catch (const std::exception& e) {
            // One CT-e that cannot be had does not keep the others from showing.
            Log("Falha no download do documento " + c->numero + ": " + e.what(), ui::clRed);
        }
        if (processaMensagens) processaMensagens();
    }
    if (r.arquivos.empty()) return r;
    try {
        const std::string saida = (fs::path(pasta) / NomeArquivoUnido("Dactes", agora())).string();
        print::MergePdfs(r.arquivos, saida);
        // Recorded before opening, so the caller still gets the merged file's path when the viewer
        // fails to start.
        r.arquivoUnido = saida;
        AbreArquivo(saida);
    } catch (const std::exception& e) {
        Log(std::string("Falha ao abrir os documentos: ") + e.what(), ui::clRed);
    }
    return r;
}

}  // namespace edoc::impressao

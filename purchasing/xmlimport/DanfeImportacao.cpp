/*
 * Asks the document manager for the address of the PDF, compares that address's host with the
 * manager's own, and only then downloads. The order matters: the key is checked before it enters
 * the request, and the reply is tested for an error before it is read as an address.
 */
#include "purchasing/xmlimport/DanfeImportacao.h"

#include <cctype>

#include "edoc/manager/ManagerEdoc.h"
#include "edoc/print/ImpressaoEdoc.h"
#include "purchasing/xmlimport/ConfereDocumentoFornecedor.h"

namespace xmlimport {

namespace {

std::string MinusculasDanfe(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

std::string AparaDanfe(const std::string& s) {
    const auto i = s.find_first_not_of(" \t\r\n");
    if (i == std::string::npos) return {};
    return s.substr(i, s.find_last_not_of(" \t\r\n") - i + 1);
}

// The host of an http(s) address, lower case; "" for any other address.
std::string Servidor(const std::string& endereco) {
    const std::string e = MinusculasDanfe(endereco);
    std::size_t inicio = 0;
    if (e.starts_with("http://")) inicio = 7;
    else if (e.starts_with("https://")) inicio = 8;
    else return {};
    // The port, path, query and fragment are cut off, so hosts compare by name alone, in lower
    // case.
    const std::size_t fim = e.find_first_of(":/?#", inicio);
    std::string host = e.substr(inicio, fim == std::string::npos ? std::string::npos : fim - inicio);
    // user@host would send the request to the host after the "@".
    if (host.find('@') != std::string::npos) return {};
    return host;
}

}  // namespace

std::string BaixaDanfe(edoc::TManagerEdoc& manager, const std::string& chave) {
    // The key is joined unescaped into the request and names the file, so it must be 44 checked
    // digits first.
    if (!ChaveAcessoValida(chave))
        throw EDocumentoFornecedor("Chave de Acesso inválida para o DANFE: \"" + chave.substr(0, 60) + "\".");
    const std::string resposta = manager.Get("/ManagerAPIWeb/nfe/imprime?ChaveNota=" + chave + "&Url=1");
    manager.validaException(resposta);
    const std::string endereco = AparaDanfe(resposta);
    const std::string host = Servidor(endereco);
    // The empty test is needed on its own: two addresses without a usable host would otherwise
    // compare equal.
    if (host.empty() || host != Servidor(manager.ServerURL()))
        throw EDocumentoFornecedor("O endereço do DANFE informado pelo servidor (" + endereco.substr(0, 200) +
                                   ") não pertence ao servidor de documentos e não foi baixado.");
    return edoc::impressao::BaixarPdf(endereco, edoc::impressao::PastaDaExecucao(),
                                      edoc::impressao::NomeSeguro(chave + ".pdf"));
}

}  // namespace xmlimport

// A supplier's NF-e or CT-e: any bytes are read or refused with a message, never crash, and
// what is read holds together: a key that passes the check has 44 digits, every amount is a
// plain decimal, and the titles made from the payment nodes never take more cents than asked.
// The source window's layout version and its reading of a manager answer hold as well.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "purchasing/xmlimport/CargaDocumentoFornecedor.h"
#include "purchasing/xmlimport/ConfereDocumentoFornecedor.h"
#include "purchasing/xmlimport/DocumentoFornecedor.h"
#include "purchasing/xmlimport/FonteXml.h"
#include "shell/EntryPoints.h"

// No module is linked here, so no entry-point table is generated: an empty one.
namespace entrypoints {
std::span<const EntryPoint> Tabela() { return {}; }
}  // namespace entrypoints

namespace {

void Confere(bool ok) {
    if (!ok) std::abort();
}

void Numero(const xmlimport::Decimal& d) {
    for (char c : d.Texto()) Confere((c >= '0' && c <= '9') || c == '.' || c == '-');
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view texto(reinterpret_cast<const char*>(data), size);
    for (const auto especie : {xmlimport::Especie::NFe, xmlimport::Especie::CTe}) {
        try {
            const xmlimport::DocumentoFornecedor d = xmlimport::LeDocumentoFornecedor(texto, especie);
            if (xmlimport::ChaveAcessoValida(d.chave)) Confere(d.chave.size() == 44);
            Numero(d.total);
            for (const auto& i : d.itens) {
                Numero(i.valor);
                Numero(i.icms.valor);
                Numero(i.ipi.valor);
            }
            for (const auto& c : d.cobranca) Numero(c.valor);
            xmlimport::TitulosImportacao t;
            xmlimport::GeraParcelas(t, d, 1, "F", std::nullopt);
            Confere(t.linhas.size() <= d.cobranca.size());
            if (especie == xmlimport::Especie::CTe && !d.valorPrestacao.Vazio()) {
                xmlimport::PlanoTransportadora p;
                p.criterio = "S";
                p.ultimaParcela = 2;
                p.parcelas = {{1, core::Currency(50), 10}, {2, core::Currency(50), 20}};
                xmlimport::TitulosImportacao s;
                xmlimport::GeraParcelas(s, d, 1, "F", p);
                core::Currency soma;
                for (const auto& l : s.linhas) soma += *l.valor;
                if (d.total.Moeda() > core::Currency()) Confere(soma == d.total.Moeda());
            }
        } catch (const xmlimport::EDocumentoFornecedor& e) {
            Confere(!e.Message().empty());
        } catch (const core::Exception&) {
            // An amount too large for the money type is refused by it.
        }
    }
    // The source window's reading of the same bytes: a version, or a refusal with its text;
    // a manager answer is let through or raised with a message.
    const std::string conteudo(texto);
    for (const auto especie : {xmlimport::Especie::NFe, xmlimport::Especie::CTe}) {
        try {
            const std::string v = xmlimport::RetornaVersao(especie, conteudo);
            if (especie == xmlimport::Especie::NFe) Confere(v.empty() || v == "2.00" || v == "3.10" || v == "4.00");
        } catch (const xmlimport::EDocumentoFornecedor& e) {
            Confere(!e.Message().empty());
        }
    }
    for (const char* delimitador : {"|", ",", ";"}) {
        try {
            xmlimport::VerificaRetornoGerenciador(conteudo, delimitador);
        } catch (const xmlimport::EDocumentoFornecedor& e) {
            Confere(!e.Message().empty());
        }
    }
    return 0;
}

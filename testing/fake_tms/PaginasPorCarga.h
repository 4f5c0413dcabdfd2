#pragma once
// What the document endpoints' fakes share: each load's documents as a test scripts them,
// served a page at a time by a search of the load (parameters protocoloIntegracaoCarga,
// tipoDocumentoRetorno, inicio, limite): from `inicio`, at most `limite`, each item written
// with the PDF when the request asks for PDF or Todos and the XML when it asks for XML or
// Todos. NumeroTotalDeRegistro is the load's count unless the script declares another; a
// load with nothing scripted gets an empty page.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "testing/fake_tms/FakeTms.h"

namespace fake_tms {

template <class Documento>
class PaginasPorCarga {
public:
    // One item of the page: the document as a contract object of the unit.
    using Item = std::function<std::unique_ptr<net::contrato::Objeto>(
        const Documento& documento, bool comPdf, bool comXml, const net::contrato::Registro& unidade)>;

    // `operacao` of `servico` answers pages of class `classePagina`, items written by `item`.
    PaginasPorCarga(FakeTms& fake, const std::string& servico, const std::string& operacao, std::string classePagina,
                    Item item)
        : e_(std::make_shared<Estado>()) {
        fake.DefineComportamento(servico, operacao, [e = e_, classePagina, item](const Chamada& c) {
            const auto carga = std::int32_t(c.parametros.at(0).inteiro);
            // TipoDocumentoRetorno: Nenhum, PDF, XML, Todos.
            const auto tipos = c.parametros.at(1).inteiro;
            const bool comPdf = tipos == 1 || tipos == 3;
            const bool comXml = tipos == 2 || tipos == 3;
            const auto inicio = std::max<std::int64_t>(0, c.parametros.at(2).inteiro);
            const auto limite = std::max<std::int64_t>(0, c.parametros.at(3).inteiro);
            Carga dados;
            {
                std::lock_guard<std::mutex> g(e->m);
                if (auto it = e->cargas.find(carga); it != e->cargas.end()) dados = it->second;
            }
            Resposta r;
            r.preenche = [dados, inicio, limite, comPdf, comXml, classePagina, item](net::contrato::Objeto& envelope,
                                                                                     const net::contrato::Registro& u) {
                auto pagina = net::contrato::Objeto::Novo(u, classePagina);
                std::vector<net::contrato::Valor> itens;
                for (std::int64_t i = inicio; i < std::int64_t(dados.documentos.size()) && i < inicio + limite; ++i)
                    itens.push_back(net::contrato::DeObjeto(item(dados.documentos[std::size_t(i)], comPdf, comXml, u)));
                pagina->DefineItens("Itens", std::move(itens));
                pagina->DefineInteiro("NumeroTotalDeRegistro",
                                      dados.totalDeclarado.value_or(std::int32_t(dados.documentos.size())));
                envelope.DefineObjeto("Objeto", std::move(pagina));
            };
            return r;
        });
    }

    void Define(std::int32_t protocoloCarga, std::vector<Documento> documentos,
                std::optional<std::int32_t> totalDeclarado) {
        std::lock_guard<std::mutex> g(e_->m);
        e_->cargas[protocoloCarga] = {std::move(documentos), totalDeclarado};
    }

private:
    struct Carga {
        std::vector<Documento> documentos;
        std::optional<std::int32_t> totalDeclarado;
    };
    struct Estado {
        std::mutex m;
        std::map<std::int32_t, Carga> cargas;
    };
    std::shared_ptr<Estado> e_;
};

}  // namespace fake_tms

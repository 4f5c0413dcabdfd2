#pragma once
// The records of a traceability document (Safe Trace): a load list's orders, each with the
// raw-material entries and the boxes it shipped. Fields stand in the order of the
// document's elements. A 64-bit field holds a number the data building checked.
#include <cstdint>
#include <string>
#include <vector>

namespace integrations::safetrace {

struct loteDesossa {
    std::string inter;  // the raw material's slaughter date, "YYYY-MM-DD UTC", or empty
};

struct caixa {
    std::int32_t codigoArquivo = 2;
    std::string numeroPedido;
    std::int64_t codigoProduto = 0;
    std::string nomeProduto, pesoLiquidoProduto, idCaixa, dataDesossa;
    integrations::safetrace::loteDesossa loteDesossa;
    std::string sifFrigorifico, numeroNota, palete;
    std::int64_t cnpjDestino = 0;
};

struct entrada {
    std::int32_t codigoArquivo = 1;
    std::string numeroPedido, dataAbate, loteAbate, sequencialAbateLote, sexo, idBanda;
    std::int32_t qtdeDentes = 0;
    std::string acabamento, pesoCarcacaQuente, dataDesossa, loteDesossa, nomeQuarto, sifFrigorifico,
        razaosocialFrigorifico;
    std::int64_t cnpjFrigorifico = 0;
    std::string ufFrigorifico, municipioFrigorifico, nomePropriedade, razaoSocialPropriedade;
    std::int64_t cnpjPropriedade = 0;
    std::string ufPropriedade, nirfPropriedade, municipioPropriedade, latitudePropriedade, longitudePropriedade, CAR,
        codPropriedade, nfPropriedade, GTA, sifDesossa;

    bool operator==(const entrada&) const = default;
};

struct pedido {
    std::string tipoProteina, numeroPedido, emailRetorno, sifFrigorifico;
    std::string siglaWebService = "SAFETRACE";
    std::vector<entrada> entradas;
    std::vector<caixa> caixas;
};

struct romaneio {
    std::vector<pedido> pedidos;
};

// The document's text: the XML declaration and a `pedidos` element (of a load list) or a
// `pedido` element (of one order).
std::string GerarXmlSafeTrace(const romaneio& r);
std::string GerarXmlSafeTrace(const pedido& p);

// A weight as the service reads it: three decimals, a point, thousands grouped with a comma
// (1234.5 gives "1,234.500", 0.5 gives "0.500").
std::string PesoSafeTrace(double peso);

}  // namespace integrations::safetrace

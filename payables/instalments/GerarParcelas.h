#pragma once
// Instalment generation without a window: a payable title is the first instalment of a
// debt, and further titles are written as copies of its stored row with their own number,
// due date and value, each with a copy of its cost allocation. The whole series is one
// transaction: a refusal or an error at any instalment leaves none of them.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "payables/TituloPagar.h"
#include "platform/core/DateTime.h"

namespace parcelas {

// A title number read as prefix, instalment and suffix ("/" counts as "-").
struct TNumeroTitulo {
    std::string prefixo;
    std::string parcela;
    std::string sufixo;
};
TNumeroTitulo LeNumero(const std::string& numero);
// The number of the instalment `contador`: prefix, "-", the counter and "/" suffix when there is one.
std::string NumeroParcela(const TNumeroTitulo& numero, std::int64_t contador);
// The counter of the first new instalment: the instalment read plus 1, or 1 when it is not a whole number.
std::int64_t PrimeiroContador(const TNumeroTitulo& numero);

enum class TPrazo { DataFixa, DiaFixo, ProjecaoDias };

// What the dialog asks for.
struct TPedidoParcelas {
    int quantidade = 0;
    TPrazo prazo = TPrazo::ProjecaoDias;
    core::TDateTime inicio = 0;  // the first due date to count from
    int dias = 30;               // "Projeção Dias"
    bool previsao = false;       // origin "P" with the local and the emission below
    std::int64_t empresaLocal = 0;
    core::TDateTime emissao = 0;
};

struct TResultadoParcelas {
    std::int64_t ultimaChave = 0;          // the last instalment written, 0 when none
    int geradas = 0;
    double valorUltima = 0;                // what the last instalment took
    std::optional<titulos::TRecusa> recusa;  // why nothing was written
};

// Writes the instalments of the stored title `titulo`. `verificaRateio` is the editor's
// completeness check of the title's allocation (none: no check). Refusals and database
// errors roll the whole series back; errors are raised again.
TResultadoParcelas GeraParcelas(std::int64_t titulo, const TPedidoParcelas& pedido,
                                const std::function<std::optional<titulos::TRecusa>()>& verificaRateio = {});

}  // namespace parcelas

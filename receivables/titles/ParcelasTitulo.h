#pragma once
// A title split into instalments without its dialog: each a copy of the title (its whole
// value, bank number and settlement columns) under a new key, a number that counts on
// from the title's own instalment, and its due date. Each instalment is committed alone,
// as soon as it is made: a stop half-way keeps the ones made before.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/DateTime.h"
#include "receivables/titles/TituloReceber.h"

namespace titulos {

struct PedidoParcelas {
    std::int64_t titulo = 0;
    int quantidade = 0;
    // "Projeção Dias": each due date `dias` after the one before; "Fixo": all on the date.
    bool projecao = true;
    int dias = 30;
    core::TDateTime vencimento = 0;  // the title's original due date, as the editor shows it
};

// The title number split at the company's separator ("/" and "-" count as it too): the
// part before the first one, the instalment between it and the next, and the counter the
// first new instalment takes (that instalment + 1; 1 when it is not a whole number).
struct NumeroParcela {
    std::string prefixo, parcela, sufixo;
    int proximo = 1;
};
NumeroParcela DivideNumero(const std::string& numero, const std::string& separador);

struct ResultadoParcelas {
    std::vector<std::int64_t> chaves;  // the instalments made, in order (also in key list 33)
    std::optional<RecusaTitulo> recusa;  // why it stopped before the count, if it did
};

// Makes the instalments; a number already held by a title of the same company, species,
// issue date and customer stops the run with its warning.
ResultadoParcelas GeraParcelas(const PedidoParcelas& pedido);

}  // namespace titulos

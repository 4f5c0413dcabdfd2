#pragma once
// The titles tab of the outgoing-note editor without the window: why a generation or an
// added title is refused, the generation itself (one transaction), and the number a new
// title of a FRIG or SOAP note is proposed.
#include <cstdint>
#include <optional>
#include <string>

namespace notas_saida {

enum class TCampoTitulo { Agente, Especie, Condicao };
struct TRecusaTitulos {
    std::string mensagem;
    TCampoTitulo campo;  // the box the focus goes back to
};

// Agent and species are needed to add a title; generating also needs a registered
// payment condition (its code as typed, "0" when none). `condicao` gets its key.
std::optional<TRecusaTitulos> RecusaAdicao(std::int64_t agente, std::int64_t especie);
std::optional<TRecusaTitulos> RecusaGeracao(std::int64_t agente, std::int64_t especie, const std::string& codigo,
                                            std::int64_t& condicao);
// The note's titles from the payment condition, by the invoicing package.
void GeraTitulos(std::int64_t nota, std::int64_t agente, std::int64_t especie, std::int64_t condicao);
// "812-3" for the third instalment of note 812; other lines of business propose nothing.
std::string NumeroProposto(bool frigSoap, const std::string& notaSaida, std::int64_t contador);

}  // namespace notas_saida

#pragma once
// What a price release is judged by: the user's release bands (how far below the table a
// price may go), the table's price of a product under a condition and quantity, and whether
// a condition may be used by a customer on a table. The windows show what these answer.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace liberacao {

// One band: a percentage of the table price, or with tipo "V" an amount of money.
struct Faixa {
    double minimo = 0;
    double maximo = 0;
    std::string tipo;
};

struct AvaliacaoFaixa {
    bool permitida = false;   // inside a band, or beyond them by a user with the right
    bool foraAlcada = false;  // allowed only by the out-of-band right
    std::string mensagem;     // the refusal's text when not allowed
};

// The reduction from `anterior` to `liberado` (only called when it is one) against the bands
// in their order: the first that holds it allows it; past the last, the right decides.
AvaliacaoFaixa AvaliaFaixas(const std::vector<Faixa>& faixas, double anterior, double liberado,
                            bool permiteForaFaixa);

// The reduction read as a percentage and as money, both to two decimals (halves to even).
double PercentualReducao(double anterior, double liberado);
double ValorReducao(double anterior, double liberado);

// The bands of the connected user, lowest minimum first.
std::vector<Faixa> FaixasDoUsuario();
// The user's right to release outside the bands.
bool PermiteForaFaixa();

struct PrecoTabela {
    double preco = 0;
    double custo = 0;
    double vendaLiberada = 0;
};
// No row when the table does not price the product.
std::optional<PrecoTabela> BuscaPrecoTabela(std::int64_t tabela, std::int64_t produto, std::int64_t condicao, double quantidade);
bool CondicaoValida(std::int64_t cliente, std::int64_t tabela, std::int64_t condicao);
bool TabelaUN(std::int64_t tabela);

}  // namespace liberacao

#pragma once
// The search bar of the purchase-invoice list, without the window: which condition of the
// query file a field and operator choose on each tab, and the value it is bound with. The
// typed text is never written into the statement: a quote or "=" in it is only searched for.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace compras {

enum class Aba { NotasEntrada, ImportacaoXml, MultiCte };
// The items of ComboCampo, in its order.
enum class Campo { Documento, ChaveAcesso, CodigoEmitente, CpfCnpjEmitente, NomeEmitente };
// The items of ComboOperador, in its order.
enum class Operador { Contendo, Iniciado, Finalizado, Igual, Menor, MenorIgual, Maior, MaiorIgual, Diferente };

// The captions of ComboCampo, as the refusal names them.
const std::vector<std::string>& CaptionsCampo();

struct Pesquisa {
    enum class Resultado { Vazia, Valida, Invalida };
    Resultado resultado = Resultado::Vazia;
    std::string filtro;         // the condition put in place of "/*FILTRO*/"
    // :PESQUISA is bound as a number, else as text: a whole number as the integer it spells
    // (a document number keeps every digit), one with a fraction as valorNumero.
    bool numerica = false;
    std::optional<std::int64_t> valorInteiro;
    double valorNumero = 0;
    std::string valorTexto;
    // "Chave de Acesso" with a text: found whatever its period and situation.
    bool porChave = false;
    // For Invalida: "Conteúdo digitado é inválido para pesquisar o campo \"...\".".
    std::string mensagem;
};

// The characters '0' to '9' of the text, in order.
std::string SomenteDigitos(const std::string& texto);

Pesquisa MontaPesquisa(Aba aba, Campo campo, Operador operador, const std::string& textoDigitado);

}  // namespace compras

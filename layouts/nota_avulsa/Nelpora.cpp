// The nelpora standalone invoices (Nelpora.h): two field maps on one run.
#include "layouts/nota_avulsa/Nelpora.h"

namespace layouts::avulsa::nelpora {
namespace {

// N and C12 keep the field maps short. kPrincipal names a font on nearly every position, its hora
// being left to the default, while kNorte names none and leaves the choice to the position type's
// default.
constexpr print::TTipoFonte N = print::normal;
constexpr print::TTipoFonte C12 = print::comp12;

// Builds the carry-over rule for both forms. The captions and their masks are the same for the
// two; the items a form holds, the row where a continued form resumes and the asterisk marks come
// from the caller.
TRegraTransporte Transporte(int porPagina, int linhaContinuacao, const std::vector<TAsteriscos>& asteriscos) {
    TRegraTransporte r;
    r.porPagina = porPagina;
    // The trailing blanks belong to the caption: with them both captions are 21 characters long.
    // The masks differ by one place, 13 characters here against 14 on the line below.
    r.aTransportar = {28, "A TRANSPORTAR....    ", "##,###,##0.00"};
    r.deTransporte = {10, "DE TRANSPORTE .....  ", "###,###,##0.00"};
    r.linhaContinuacao = linhaContinuacao;
    r.marcas = Asteriscos(asteriscos);
    return r;
}

// The first two numbers of an asterisk triple repeat a box given further down the map: {41, 8, 6}
// is linha1 41 with the first totals column 8, and {46, 2, 16} is razao. A box that moves needs
// its triple moved too, or the marks of a carried form land beside it. Designated initializers
// must keep the member order of TMapaTransportada.
const TMapaTransportada kPrincipal{
    .nome = "ImprimeNotaAvulsaNelpora",
    .geometria = {.linhas = 66, .colunas = 96, .fonte = print::TFonteTamanhoPadrao::S12cpp},
    .xx = {3, 60, N}, .numero = {3, 86, N}, .natureza = {8, 2, N}, .codigoNatureza = {8, 30, N},
    .cliente = {11, 2, N}, .documento = {11, 62, N}, .emissao = {11, 85, N}, .endereco = {13, 2, N},
    .bairro = {13, 53, N}, .cep = {13, 73, N}, .saida = {13, 85, N}, .hora = {14, 86}, .cidade = {15, 2, N},
    .fone = {15, 38, N}, .uf = {15, 57, N}, .inscricao = {15, 62, N},
    .larguraNatureza = 25, .codigoNaNatureza = true, .enderecoPropriedade = false, .numeroSeisDigitos = true,
    .primeiraLinha = 19, .codigo = 1, .descricao = 7, .situacao = 51, .unidade = 55, .quantidade = 57, .peso = 65,
    .unitario = 72, .total = 83, .icms = 94, .fonteItem = C12, .mascaraPeso = "#####.00",
    .transporte = Transporte(14, 18, {{41, 8, 6}, {41, 24, 6}, {41, 50, 6}, {41, 70, 6}, {41, 82, 6},
                                      {43, 8, 6}, {43, 24, 6}, {43, 50, 6}, {43, 70, 6}, {43, 82, 6},
                                      {46, 2, 16}, {46, 56, 2}, {46, 59, 8}, {46, 75, 8},
                                      {48, 2, 16}, {48, 48, 16}, {48, 71, 3}, {48, 75, 9},
                                      {50, 10, 3}, {50, 20, 5}, {50, 67, 7}, {50, 84, 7}}),
    .numeroRodape = {61, 86, N},
    .observacao = {34, 7},
    .totais = {.linha1 = 41, .linha2 = 43, .colunas = {8, 24, 50, 70, 82}, .substituicao = false},
    .fonteTotais = N,
    .razao = {46, 2, N}, .tipoFrete = {46, 56, N}, .placa = {46, 59, N}, .cgc = {46, 75, N},
    .enderecoTransp = {48, 2, N}, .cidadeTransp = {48, 48, N}, .ufTransp = {48, 71, N},
    .inscricaoTransp = {48, 75, N}, .volumes = {50, 10, N}, .especie = {50, 20, N}, .bruto = {50, 67, N},
    .liquido = {50, 84, N}, .larguraCidadeTransp = 18,
    .adicionais = {53, 1, C12}};

// The same pairing holds here: {40, 14, 6} is the first totals box and {45, 4, 16} is razao. The
// continuation row is again one less than primeiraLinha, 21 against 22, as 18 stands against 19 on
// the main form. The rows differ from kPrincipal by uneven steps, so neither map can be had by
// shifting the other.
const TMapaTransportada kNorte{
    .nome = "ImprimeNotaAvulsaNelporaNorte",
    .geometria = {.linhas = 66, .colunas = 166, .fonte = print::TFonteTamanhoPadrao::S12cpp},
    .xx = {2, 61}, .numero = {2, 88}, .natureza = {7, 2}, .codigoNatureza = {7, 31}, .cliente = {10, 2},
    .documento = {10, 62}, .emissao = {10, 86}, .endereco = {12, 2}, .bairro = {12, 53}, .cep = {12, 73},
    .saida = {12, 86}, .hora = {14, 86}, .cidade = {14, 2}, .fone = {14, 37}, .uf = {14, 57}, .inscricao = {14, 62},
    .larguraNatureza = 28, .codigoNaNatureza = false, .enderecoPropriedade = false, .numeroSeisDigitos = false,
    .primeiraLinha = 22, .codigo = 1, .descricao = 7, .situacao = 51, .unidade = 55, .quantidade = 57, .peso = 65,
    .unitario = 72, .total = 83, .icms = 94, .fonteItem = 0, .mascaraPeso = "#####.00",
    .transporte = Transporte(11, 21, {{40, 14, 6}, {40, 30, 6}, {40, 55, 6}, {40, 70, 6}, {40, 82, 6},
                                      {42, 14, 6}, {42, 30, 6}, {42, 55, 6}, {42, 70, 6}, {42, 82, 6},
                                      {45, 4, 16}, {45, 57, 2}, {45, 59, 8}, {45, 75, 8},
                                      {47, 4, 16}, {47, 48, 16}, {47, 70, 3}, {47, 75, 9},
                                      {49, 10, 3}, {49, 20, 5}, {49, 67, 7}, {49, 84, 7}}),
    .numeroRodape = {61, 86},
    .observacao = {34, 7},
    .totais = {.linha1 = 40, .linha2 = 42, .colunas = {14, 30, 55, 70, 82}, .substituicao = false},
    .fonteTotais = 0,
    .razao = {45, 4}, .tipoFrete = {45, 57}, .placa = {45, 59}, .cgc = {45, 75}, .enderecoTransp = {47, 4},
    .cidadeTransp = {47, 48}, .ufTransp = {47, 70}, .inscricaoTransp = {47, 75}, .volumes = {49, 10},
    .especie = {49, 20}, .bruto = {49, 67}, .liquido = {49, 84}, .larguraCidadeTransp = 0,
    .adicionais = {53, 2}};

}  // namespace

// Returns a reference to one of two constants that live as long as the program, so callers may
// keep it without a copy.
const TMapaTransportada& Mapa(bool norte) { return norte ? kNorte : kPrincipal; }

}  // namespace layouts::avulsa::nelpora

// Both entry points go through the same run and differ only in the flag given to Mapa; false picks
// kPrincipal.
void ImprimeNotaAvulsaNelpora(ui::Component* AOwner, print::TRDprint* RDprint) {
    layouts::avulsa::ImprimeTransportadas(AOwner, RDprint, layouts::avulsa::nelpora::Mapa(false));
}

void ImprimeNotaAvulsaNelporaNorte(ui::Component* AOwner, print::TRDprint* RDprint) {
    layouts::avulsa::ImprimeTransportadas(AOwner, RDprint, layouts::avulsa::nelpora::Mapa(true));
}

// The fendrix standalone invoices (Fendrix.h): its field map.
#include "layouts/nota_avulsa/Fendrix.h"

namespace layouts::avulsa::fendrix {
namespace {

// Describes the form as data and leaves the printing to ImprimeTransportadas: Transporte gives the
// carry-over rule, kFendrix joins it to the field places, and the entry point passes that map on.
// The asterisk places repeat those of the totals and carrier boxes in kFendrix, so a box moved
// there has to be moved here too. The continuation row, 19, lies directly above the first item
// row, 20.
TRegraTransporte Transporte() {
    TRegraTransporte r;
    r.porPagina = 14;
    r.aTransportar = {28, "A TRANSPORTAR....    ", "##,###,##0.00"};
    r.deTransporte = {10, "DE TRANSPORTE .....  ", "###,###,##0.00"};
    r.linhaContinuacao = 19;
    r.marcas = Asteriscos({{42, 8, 6}, {42, 24, 6}, {42, 50, 6}, {42, 70, 6}, {42, 82, 6},
                           {44, 8, 6}, {44, 24, 6}, {44, 50, 6}, {44, 70, 6}, {44, 82, 6},
                           {47, 4, 16}, {47, 55, 2}, {47, 59, 8}, {47, 75, 8},
                           {49, 4, 16}, {49, 48, 16}, {49, 70, 3}, {49, 75, 9},
                           {51, 10, 3}, {51, 20, 5}, {51, 67, 7}, {51, 84, 7}});
    return r;
}

// Places in braces are row and column, while the item fields, such as codigo or peso, are bare
// columns, their row changing from item to item. Built once at start-up, with the rule copied in
// from Transporte.
const TMapaTransportada kFendrix{
    .nome = "ImprimeNotaAvulsaFendrix",
    .geometria = {.linhas = 66, .colunas = 166, .fonte = print::TFonteTamanhoPadrao::S12cpp},
    .xx = {4, 60}, .numero = {4, 86}, .natureza = {9, 2}, .codigoNatureza = {9, 30}, .cliente = {12, 2},
    .documento = {12, 62}, .emissao = {12, 86}, .endereco = {14, 2}, .bairro = {14, 52}, .cep = {14, 73},
    .saida = {14, 86}, .hora = {}, .cidade = {16, 2}, .fone = {16, 37}, .uf = {16, 56}, .inscricao = {16, 62},
    .larguraNatureza = 28, .codigoNaNatureza = false, .enderecoPropriedade = true, .numeroSeisDigitos = false,
    .primeiraLinha = 20, .codigo = 1, .descricao = 7, .situacao = 50, .unidade = 54, .quantidade = 56, .peso = 64,
    .unitario = 72, .total = 83, .icms = 94, .fonteItem = 0, .mascaraPeso = "#####.0",
    .transporte = Transporte(),
    .numeroRodape = {63, 86},
    .observacao = {33, 7},
    .totais = {.linha1 = 42, .linha2 = 44, .colunas = {8, 24, 50, 70, 82}, .substituicao = false},
    .fonteTotais = 0,
    .razao = {47, 4}, .tipoFrete = {47, 55}, .placa = {47, 59}, .cgc = {47, 75}, .enderecoTransp = {49, 4},
    .cidadeTransp = {49, 48}, .ufTransp = {49, 70}, .inscricaoTransp = {49, 75}, .volumes = {51, 10},
    .especie = {51, 20}, .bruto = {51, 67}, .liquido = {51, 84}, .larguraCidadeTransp = 0,
    .adicionais = {54, 1}};

}  // namespace

// Hands out the constant itself, so the reference stays valid for the whole run.
const TMapaTransportada& Mapa() { return kFendrix; }

}  // namespace layouts::avulsa::fendrix

void ImprimeNotaAvulsaFendrix(ui::Component* AOwner, print::TRDprint* RDprint) {
    layouts::avulsa::ImprimeTransportadas(AOwner, RDprint, layouts::avulsa::fendrix::Mapa());
}

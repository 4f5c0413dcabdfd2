#pragma once
// What choosing a payment form does on the nine bank tabs whose forms are a fixed list of the
// modality window (Banco do Brasil, Santander, Bradesco with and without CNAB 240, Itaú,
// Banco Real, HSBC, Unibanco, Citibank): the code the item's position writes, the bank's
// opening and closing steps and the item's own defaults and clearings, as tables over the
// line (TAlvoRegras). The window runs the layout rules afterwards, except on the two tabs
// whose pages the choice switches itself (Bradesco without CNAB 240, HSBC).
#include "payables/modality/FormasPagamento.h"
#include "payables/modality/RegrasModalidade.h"

namespace modalidade {

// The item at `posicao` (-1: none) of `lista` chosen on the line.
void AplicaFormaFixa(TAlvoRegras& a, const TListaFormas& lista, int posicao);

// The position of the item whose caption the line keeps in DESCRICAO_MODALIDADE; -1 none.
int PosicaoDaLegenda(const TListaFormas& lista, const std::string& legenda);

// Whether the choice switches the tab's pages itself (no layout rules after it).
bool PaginaPropria(const TListaFormas& lista);

// The column groups the handlers clear.
inline constexpr const char* kContribuinte = "TIPO_CONTRIBUINTE, ID_CONTRIBUINTE";
inline constexpr const char* kParInss = "CODIGO_PARAMETRO_PAG_INSS, ID_PARAMETRO_PAGAMENTO_INSS";
inline constexpr const char* kAgenciaConta =
    "CODIGO_AGENCIA_FORNECEDOR, DIGITO_AGENCIA_FORNECEDOR, CONTA_CORRENTE_FORNECEDOR, DIGITO_CONTA_FORNECEDOR";
inline constexpr const char* kContaFornecedor =
    "CODIGO_BANCO_FORNECEDOR, BANCO_CREDITO, CODIGO_AGENCIA_FORNECEDOR, DIGITO_AGENCIA_FORNECEDOR, "
    "CONTA_CORRENTE_FORNECEDOR, DIGITO_CONTA_FORNECEDOR";

// The supplier's PIX key and its type from the register, each only where the line has none.
void ChavePixDoFornecedor(TAlvoRegras& a);

}  // namespace modalidade

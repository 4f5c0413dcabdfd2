#pragma once
// Business checks and tax calculations shared by the windows: weighings of a load
// list, NF-e access keys, order categories, entities, CNPJ, CT-e permission,
// payable due-date release, receivable-title numbers, DIEF codes, ICMS deferral and
// the ICMS of a purchase-invoice item with its share of discount and expenses.
#include <string>

#include "platform/core/DateTime.h"
#include "shell/Variant.h"

namespace ui {
class DBEdit;
}

// Messages (each line ending in CR LF), empty when the weighing may be used.
std::string ValidaPesagem(std::string& mensagens, std::int64_t romaneio, std::int64_t pesagem);
// Messages, empty when the key matches what was typed.
std::string ValidaChaveAcesso(const std::string& chave, int estado, const std::string& documentoEmitente,
                              std::string& mensagens, const std::string& documentoEmitente2, int numero, int serie,
                              int modelo, core::TDateTime dataEmissao);
// Shows its own box when the category is unknown or inactive.
bool CategoriaPedidoAtiva(std::int64_t categoria);
int EntidadeAtiva(std::int64_t entidade);
bool CNPJValido(const std::string& cnpj);
// Shows a warning and aborts silently when the user may not issue CT-e.
void VerificaPermissaoCTe();
int VerificaLiberacaoVencimento(const std::string& numeroTitulo, const std::string& usuarioLiberado, std::int64_t empresa,
                                std::int64_t fornecedor, core::TDateTime dataVencimento);
std::string FormataNumeroTituloReceber(const std::string& numeroTitulo, const std::string& separador,
                                       const std::string& formato, std::int64_t empresa, int parcela);
// `tiposNatureza` is the caller's own SQL list ("'DE','FE'").
Variant OperacaoSTDief(const std::string& tiposNatureza, double naturezaOperacao, double valorImposto);
// Flag -1 looks the deferral up by the tax situation; 1 enables the edit, anything
// else disables it and writes 0 into its field.
void HabilitaCampoDiferimento(const std::string& situacaoTributaria, ui::DBEdit* campo, int diferimento);
// Puts the rounding rest of the apportionment on the invoice's largest item.
void AjustaRateioDescontoDespesa(double& rateioDesconto, double& rateioDespesa, double valorItem, double descontoNota,
                                 double despesasNota, std::int64_t item, std::int64_t nota);
void CalculaICMSItemEntrada(double& aliquota, double& reducaoBase, double& baseCalculo, double descontoNota,
                            double valorItem, double totalProdutosNota, double despesasNota, double adicional1,
                            double adicional2, int caminhoGeral, int ajustaRateio, double& rateioDesconto,
                            double& rateioDespesa, double& valorICMS, int recalculaBase, int calculaValor, std::int64_t nota,
                            std::int64_t item, int descontoNaoReduzBase, int tipoCalculo, double deducaoValor);

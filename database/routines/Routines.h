#pragma once
// Stand-ins of the database's stored packages and functions. Registering puts them
// in a registry that every engine opened on it makes callable from SQL and blocks.
#include <cstdint>
#include <functional>
#include <string>

#include "platform/db/Routines.h"

namespace database {

// Every stand-in this tree has (each area adds its own Register... call here).
void RegisterRoutines(db::RoutineRegistry& registry = db::RoutineRegistry::Default());

// KORVA.PKG_KORVA (session company, rights) and KORVA.SET_NLS_PARAMETERS.
void RegisterPkgKorva(db::RoutineRegistry& registry);

// KORVA.PKG_ERRO.MENSAGEM_ERRO: the user's text of a raw Oracle-style message
// (RAISE_APPLICATION_ERROR texts as raised, key and null violations in words,
// anything it does not know unchanged).
void RegisterPkgErro(db::RoutineRegistry& registry);
std::string MensagemErro(const std::string& mensagem);

// KORVA_FIS.PKG_INCONSISTENCIA_CONTABIL: ANOTA_INCONSISTENCIA (what a failed online
// posting could not post, kept in the session), GRAVA_INCONSISTENCIA (writes the
// notes into KORVA_FIS.INCONSISTENCIA_CONTABILIZACAO), ZERA_INCONSISTENCIA.
struct InconsistenciaContabil {
    db::Value codigoEmpresa, data, chave, especie, documento, descricaoErro;
};
void AnotaInconsistenciaContabil(db::SessionState& sessao, const InconsistenciaContabil& inconsistencia);
void RegisterPkgInconsistenciaContabil(db::RoutineRegistry& registry);
// The global library's package texts, CNPJ check and title-number functions, and the
// title's number at the bank (KORVA_FIN.PKG_TITULO_RECEBER.GERANOSSONUMERO), its open value
// (VALOR_ABERTO), the issuer's code of a remittance (KORVA_FIN.PKG_REMESSA.FORMATA_CODIGO_CEDENTE)
// and KORVA.RETIRA_ESPACOS_ENTER.
void RegisterGlobal(db::RoutineRegistry& registry);
// The invoicing workbench's company access, billing date, equipment description,
// digits of a document number and CT-e order balance.
void RegisterFaturamento(db::RoutineRegistry& registry);
// KORVA_FIN.PKG_TITULO_PAGAR.VALOR_LIQUIDADO, VALOR_ABERTO and VALOR_ATUALIZADO (a payable
// title's paid, open and updated values on a day), KORVA_FIN.DESCRICAO_TITULO (whom it
// pays) and KORVA_MAT.SITUACAO_FORNECEDOR (a supplier's situation, 'B' while blocked).
void RegisterPkgTituloPagar(db::RoutineRegistry& registry);
// KORVA_FIN.PKG_INSTRUCAO_COBRANCA (who may give an instruction type; a title-changing
// instruction's effect on its title and its undoing), KORVA_FIN.CARTEIRA_ATUAL and
// KORVA_VEN.PKG_DEVOLUCAO_PEDIDO (RELACIONA_INSTRUCAO, and the wizard's INCLUI_DEVOLUCAO and ATUALIZA_PEDIDO).
void RegisterPkgInstrucaoCobranca(db::RoutineRegistry& registry);
// The settlement of receivable titles (PkgLiquidacao.cpp): a title's fine, interest, open and
// updated values on a day, the write-off types' permissions, and the rules the triggers keep
// on the receipts, conversions and cheques (ATUALIZA_BAIXA, PKG_CONVERSAO_RECEBER,
// PKG_CHEQUE_PRE.EXCLUIR), which the write steps call in their transaction.
void RegisterPkgLiquidacao(db::RoutineRegistry& registry);
// The boleto actions' KORVA_FIN.PKG_TITULO_RECEBER.POSSUI_RETIRADA_BANCO and the supplementary
// title's GERA_TITULO_COMPLEMENTAR and EXCLUI_TITULO_COMPLEMENTAR, and the credit-bureau boleto's
// temporary title KORVA_FIN.PKG_SERASA_PEFIN_ITEM.GERA_BOLETO_PEFIN (PkgBoletoRegistrado.cpp).
void RegisterPkgBoletoRegistrado(db::RoutineRegistry& registry);
// The freight-bill package KORVA_PEC.PKG_FRETE_CTRC (GERAR_FRETE from the invoices under key 1,
// GERA_NOTA, CANCELA_FRETE, DESFAZER_NOTA) and KORVA_MAT.GERAR_NUMERO_CTE (PkgFreteCtrc.cpp).
void RegisterPkgFreteCtrc(db::RoutineRegistry& registry);
// The payables cost allocation, occurrence permission and chart-of-accounts stand-ins (PkgCustoTitulo.cpp).
void RegisterPkgCustoTitulo(db::RoutineRegistry& registry);
void RegisterPkgTitulosNotaEntrada(db::RoutineRegistry& registry);
// The invoicing package (FATURAMENTO, GERA_NOTA_MARCHANT, FATURAMENTO_ANTECIPADO), the
// boletos' typed lines, KORVA.POS, KORVA.SO_CARACTER, and the layouts' KORVA.FORMATA_RG_INSCRICAO
// and KORVA_PCP.NUMERO_CONTRATO.
void RegisterNotaSaida(db::RoutineRegistry& registry);
// KORVA_MAT.PKG_NOTA_SAIDA.ABRIR_DATA_FATURAMENTO and FECHAR_DATA_FATURAMENTO: a company's
// billing day opened ('A') and closed ('F') in KORVA_FIS.CONTROLE_DATA_FATURAMENTO.
void RegisterDataFaturamento(db::RoutineRegistry& registry);
// KORVA_NFE.DESCRICAO_SITUACAO and DESCRICAO_FORMA_EMISSAO: the words of an electronic
// document's situation and emission form, and KORVA_NFE.PKG_NOTA_FISCAL.LINHA_DIGITAVEL_NOTA
// (a note's boleto typed line) and KORVA_PDV.DATAVIGENCIANOTATECNICA (from when a technical
// note applies).
void RegisterDocumentosFiscais(db::RoutineRegistry& registry);
// KORVA_NFE.PKG_NOTA_FISCAL as the NF-e send uses it: CHAVE_ACESSO_NOTA, CODIGO_UF,
// SETARFORMAEMISSAO, DENEGAR_NFE_FACADE, VALIDAREGRATRANSPORTADORA, CANCELAR_NFE;
// KORVA.PKG_RPL; KORVA.PKG_KORVA.SET_USUARIO.
void RegisterPkgNotaFiscal(db::RoutineRegistry& registry);
// KORVA_NFE.PKG_NOTA_FISCAL.GERAR_NFE: the NF-e row of a source document (origin 'F', an
// outgoing invoice of KORVA_MAT.NOTA_SAIDA: number, series, company, dates, recipient with
// its address, the totals of its taxed items, weights) made when it has none, under the
// invoice's ID_NOTA_FISCAL or else `idNovo` (0: one past the largest), in typing; with
// `regerar` an existing row is written again from its invoice, its situation, key and
// protocols kept. Returns the NF-e's id.
std::int64_t GeraNFe(db::RoutineCall& c, const db::Value& sequencialNota, const std::string& origem, bool regerar,
                     std::int64_t idNovo);
// KORVA_NFE.PKG_ITEM_NOTA.GERAR_ITEM_NFE: the NF-e item row (KORVA_NFE.ITEM_NOTA) of a source
// item of origin 'F' (KORVA_VEN.ITEM_SAIDA_PRODUTO): product, NCM, CFOP, its quantity as the
// invoice values it (the kilos of an item sold by weight, else the count) and unit ("KG",
// else the product's), price, values and taxes as the taxation left them,
// on its invoice's NF-e, under `idNovo` (0: one past the largest) when it has none; with
// `regerar` an existing row is written again. Other origins keep what they have.
void GeraItemNFe(db::RoutineCall& c, const db::Value& item, const std::string& origem, bool regerar,
                 std::int64_t idNovo);
// The taxes and totals of an outgoing invoice from its items (TributacaoSaida.cpp): each
// item's CFOP by the destination, ICMS, IPI, PIS and COFINS with its share of the freight
// and of the note's discounts, the note's KORVA_FIS.TRIBUTACAO_SAIDA rows and its totals
// (products net of the items' discounts, freight, discounts, IPI, total), in cents. The
// freight is the order's (`freteDoPedido`) or none.
struct TotaisNotaSaida {
    std::int64_t produtos = 0, desconto = 0, frete = 0, ipi = 0, total = 0;
};
TotaisNotaSaida TributaNotaSaida(db::RoutineCall& c, const db::Value& nota, bool freteDoPedido);
// A receivable title settled or open again by its receipts, as ATUALIZA_BAIXA leaves it.
void AtualizaBaixaTituloReceber(db::RoutineCall& c, const db::Value& titulo);
// KORVA_FIS.PKG_MDFE.FATURAR_MDFE_ROMANEIO (a load list's manifest in KORVA_FIS.MDFE) and
// KORVA_VEN.PKG_ITEM_PEDIDO_LOTE.VOLUMES (the boxes of an order item, as text).
void RegisterPkgMdfe(db::RoutineRegistry& registry);
void RegisterPkgMde(db::RoutineRegistry& registry);
// KORVA_FIN.PKG_CLIENTE.RETORNA_NOME_CLIENTE and KORVA_VEN.CALCULA_PESO_ITENS_PEDIDO.
void RegisterExpedicao(db::RoutineRegistry& registry);
// KORVA_VEN.PKG_PEDIDO.CANCELAR and MOVER_PEDIDO_EMPRESA, KORVA_VEN.PKG_ITEM_PRECO.CALCULA_FATOR
// and KORVA_VEN.PKG_ITEM_PEDIDO.AGUARDANDO_LIBERACAO_PRECO: what the order list calls;
// KORVA_FIN.PKG_ESPECIE_COBRANCA.ESPECIE_COBRANCA_PERMITIDA: what the order form calls.
// What an order item is priced and checked with: KORVA_VEN.PKG_TABELA_PRECO.PPL_TABELA_PRECO
// (the price band, a release for the very item before the customer's general one) and
// VALOR_UNITARIO_TABELA, KORVA_VEN.PKG_PEDIDO.COMISSAO, KORVA_VEN.PKG_ITEM_PEDIDO.PESO_MEDIO,
// KORVA_VEN.PKG_DISPONIBILIDADE_PRODUTO.ESTOQUE_DISPONIVEL_COTA and the stock balances
// KORVA_MAT.PKG_SALDO_ESTOQUE.PPL_SALDO_DISPONIVEL and PPL_SALDO_COMERCIAL_DISPONIVEL.
void RegisterPkgItemPedido(db::RoutineRegistry& registry);
// KORVA_FIN.PKG_ESPECIE_COBRANCA.ESPECIE_COBRANCA_PERMITIDA, KORVA_FIN.PKG_CLIENTE.RETORNA_LOCAL_ENTREGA
// and the six discounts of KORVA_VEN.PKG_CONDICAO_DESCONTO: what the order form calls.
void RegisterPkgPedido(db::RoutineRegistry& registry);
// KORVA_VEN.PKG_PEDIDO.VALIDAR_PEDIDO (why an order may not be closed).
void RegisterPkgPedidoFechamento(db::RoutineRegistry& registry);
// KORVA_VEN.PKG_PEDIDO.GERA_PEDIDO_DISTRIBUICAO_REDE and DESFAZ_PEDIDO_DISTRIB_REDE: a network
// order's stores' orders made (the network order cancelled) and removed again.
void RegisterPkgPedidoRede(db::RoutineRegistry& registry);
// KORVA_VEN.PKG_PEDIDO.BUSCA_VALOR_PRE_AUTORIZACAO and INSERIR_NOTIFICACAO_LINK_PGTO: what the
// card payment link calls.
void RegisterPkgPedidoCartao(db::RoutineRegistry& registry);
// KORVA_VEN.PKG_NOTA_SAIDA.TRIBUTACAO, GERA_TITULO and DESFAZER_FATURAMENTO, KORVA_VEN.PKG_PEDIDO.CANCELAR_NOTA_SAIDA,
// KORVA_VEN.QUANTIDADE_NOTAS_ROMANEIO
// and QUANTIDADE_PEDIDOS_ROMANEIO, KORVA_MAT.GERAR_NUMERO_NFE: what the hand-made invoices call.
void RegisterGeraNotaSaida(db::RoutineRegistry& registry);
// KORVA_AGR.PKG_EMISSAO_RECEITUARIO.IMPRIME_RECEITUARIO: an invoiced note's agronomic
// prescriptions for one agronomist.
void RegisterPkgEmissaoReceituario(db::RoutineRegistry& registry);
// KORVA_VEN.PKG_NOTA_SAIDA.CALCULA_PESO_B: a note's item and net weights from its weighed boxes.
void RegisterPkgNotaSaidaPeso(db::RoutineRegistry& registry);
// The NF-e import text's KORVA.CODIGO_UF_IBGE, KORVA.COMPLETAR_IE, KORVA_MAT.CHAVE_ACESSO_NFE,
// KORVA_VEN.CONCATENA_CFOP_SAIDA and KORVA_MAT.CONCATENA_CFOP_ENTRADA, the ICMS totals of both
// kinds of note, KORVA_FIN.VALOR_INDICE and KORVA.FORMATA_CNPJ.
void RegisterNFeTexto(db::RoutineRegistry& registry);
// KORVA_VEN.PKG_SUPPLIER_PAY (REVALIDARPREAUTORIZACAO, ENVIARFATURAMENTO, SOLICITARBOLETOS,
// CANCELARFATURAMENTO of a note): the order's SUPPLIER_CODIGO_TRANSACAO is its
// pre-authorisation; the invoicing marks the note's titles with it; the cancellation dates
// the note's SUPPLIER_PAY_DATA_CANCELADA.
void RegisterPkgSupplierPay(db::RoutineRegistry& registry);

// The load-list closing window's credit figures (KORVA_FIN.PKG_CLIENTE.LIMITE_CREDITO,
// VALOR_DEBITO, PEDIDOS_PENDENTES), KORVA_VEN.ATUALIZA_HIST_CREDITO_CLIENTE,
// KORVA_VEN.PESO_BRUTO_PRODUTO and KORVA_VEN.PKG_ITEM_PEDIDO_LOTE.ATUALIZA_ITEM_PEDIDO and ATUALIZA_CONSIST_ITEM_RECEPCAO.
void RegisterFechamentoRomaneio(db::RoutineRegistry& registry);

// KORVA_VEN.PKG_ROMANEIO: VALIDA_ARQUIVO_REMESSA (a line or a total of an export warehouse's
// return file, findings in KORVA_VEN.ROMANEIO_DIVERGENCIA), IMPORTACAO_REMESSA and
// DESFAZER_IMPORTACAO_REMESSA (which leaves the load list's ARQUIVO_IMPORTADO null).
void RegisterPkgRomaneio(db::RoutineRegistry& registry);

// KORVA_MAT.PKG_NOTA_ENTRADA.SET_NOTA_SUPRIMENTO and GET_NOTA_SUPRIMENTO (the session's
// purchase-invoice mark), KORVA_NFE.DESCRICAO_SITUACAO_TELAS (a situation's caption and
// colour in the windows), and what the purchase item form asks: KORVA_MAT.F_UNIDADE_COMPRA,
// F_FATOR_CONVERSAO_COMPRA, PKG_CONTA_CORRENTE_ESTOQUE.QUANTIDADE_CONVERTIDA,
// PKG_TRIBUTACAO_ENTRADA.RATEIO_DESCONTO_ACRESCIMO and KORVA.VERIFICA_BLOQUEIO.
void RegisterPkgNotaEntrada(db::RoutineRegistry& registry);
// KORVA_MAT.PKG_ORDEM_COMPRA.CONCATENA_FORMA_PAGAMENTO (an order's payment terms as text), and
// the items GERA_ITEM_ENTRADA makes of a delivered order (invoice, year, number in the call's
// arguments): one per approved item with something still to arrive, of that quantity at the
// order's price; `novaChave` draws each item's key.
void RegisterPkgOrdemCompra(db::RoutineRegistry& registry);
void GeraItensOrdemCompra(db::RoutineCall& c, const std::function<db::Value()>& novaChave);
void RegisterPkgItemEntradaBem(db::RoutineRegistry& registry);
// KORVA_GER.PKG_TABELA_RATEIO_ITEM.INCLUIR_NOTA_ENTRADA_CUSTO: a distribution table's shares of
// what is still to distribute of a purchase invoice, written as its rows.
void RegisterPkgTabelaRateioNota(db::RoutineRegistry& registry);

// What closing a purchase invoice calls: KORVA_MAT.PKG_NOTA_ENTRADA.VALIDAR_NOTA (its
// divergence rows) and PPL_DIVERGENCIA_NOTA (reception differences), KORVA_FIS.PKG_MDE.
// FN_SITUACAO_CHAVE and MANIFESTO_MDE_INDIVIDUAL, KORVA_FIN.PKG_TITULO_PAGAR.
// CONCATENA_ITENS_OBS_TITULO and APAGAR_ITENS_OBS_TITULO (item lines in the titles' remarks).
void RegisterPkgFechamentoNotaEntrada(db::RoutineRegistry& registry);

// The point-of-sale schema's functions (KORVA_PDV: SO_NUMERO, FORMAT_VALOR_NFCE,
// FORMAT_DATE_NFCE, FORMAT_DATE_PDV, DESCRICAO_SITUACAO, RETORNA_FORMA_PGTO_NFCE).
void RegisterPontoVenda(db::RoutineRegistry& registry);

// What writing an invoice that delivers purchase orders calls (PkgEntregaOrdemCompra.cpp):
// KORVA_MAT.PKG_NOTA_ENTRADA.ATUALIZAORDEMCOMPRA (the delivered orders' received quantities)
// and KORVA_PCP.PKG_ORDEM_TRANSFERENCIA.ATUALIZA_QTDE_CX_NOTA_ENTRADA.
void RegisterPkgEntregaOrdemCompra(db::RoutineRegistry& registry);

}  // namespace database

#pragma once
// Stand-ins of the database's stored packages and functions. Registering puts them
// in a registry that every engine opened on it makes callable from SQL and blocks.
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
// The global library's package texts, CNPJ check and title-number functions.
void RegisterGlobal(db::RoutineRegistry& registry);
// The invoicing workbench's company access, billing date, equipment description,
// digits of a document number and CT-e order balance.
void RegisterFaturamento(db::RoutineRegistry& registry);
// The invoicing package (FATURAMENTO, GERA_NOTA_MARCHANT, FATURAMENTO_ANTECIPADO), the
// boletos' typed lines, KORVA.POS and KORVA.SO_CARACTER.
void RegisterNotaSaida(db::RoutineRegistry& registry);
// KORVA_MAT.PKG_NOTA_SAIDA.ABRIR_DATA_FATURAMENTO and FECHAR_DATA_FATURAMENTO: a company's
// billing day opened ('A') and closed ('F') in KORVA_FIS.CONTROLE_DATA_FATURAMENTO.
void RegisterDataFaturamento(db::RoutineRegistry& registry);
// KORVA_NFE.DESCRICAO_SITUACAO and DESCRICAO_FORMA_EMISSAO: the words of an electronic
// document's situation and emission form.
void RegisterDocumentosFiscais(db::RoutineRegistry& registry);
// KORVA_FIS.PKG_MDFE.FATURAR_MDFE_ROMANEIO (a load list's manifest in KORVA_FIS.MDFE) and
// KORVA_VEN.PKG_ITEM_PEDIDO_LOTE.VOLUMES (the boxes of an order item, as text).
void RegisterPkgMdfe(db::RoutineRegistry& registry);
// KORVA_FIN.PKG_CLIENTE.RETORNA_NOME_CLIENTE and KORVA_VEN.CALCULA_PESO_ITENS_PEDIDO.
void RegisterExpedicao(db::RoutineRegistry& registry);
// KORVA_VEN.PKG_PEDIDO.CANCELAR and MOVER_PEDIDO_EMPRESA, KORVA_VEN.PKG_ITEM_PRECO.CALCULA_FATOR
// and KORVA_VEN.PKG_ITEM_PEDIDO.AGUARDANDO_LIBERACAO_PRECO: what the order list calls;
// KORVA_FIN.PKG_ESPECIE_COBRANCA.ESPECIE_COBRANCA_PERMITIDA: what the order form calls.
void RegisterPkgPedido(db::RoutineRegistry& registry);
// KORVA_VEN.PKG_NOTA_SAIDA.TRIBUTACAO and DESFAZER_FATURAMENTO, KORVA_VEN.QUANTIDADE_NOTAS_ROMANEIO
// and QUANTIDADE_PEDIDOS_ROMANEIO, KORVA_MAT.GERAR_NUMERO_NFE: what the hand-made invoices call.
void RegisterGeraNotaSaida(db::RoutineRegistry& registry);

// The load-list closing window's credit figures (KORVA_FIN.PKG_CLIENTE.LIMITE_CREDITO,
// VALOR_DEBITO, PEDIDOS_PENDENTES), KORVA_VEN.ATUALIZA_HIST_CREDITO_CLIENTE,
// KORVA_VEN.PESO_BRUTO_PRODUTO and KORVA_VEN.PKG_ITEM_PEDIDO_LOTE.ATUALIZA_ITEM_PEDIDO.
void RegisterFechamentoRomaneio(db::RoutineRegistry& registry);

// KORVA_VEN.PKG_ROMANEIO: VALIDA_ARQUIVO_REMESSA (a line or a total of an export warehouse's
// return file, findings in KORVA_VEN.ROMANEIO_DIVERGENCIA), IMPORTACAO_REMESSA and
// DESFAZER_IMPORTACAO_REMESSA (which leaves the load list's ARQUIVO_IMPORTADO null).
void RegisterPkgRomaneio(db::RoutineRegistry& registry);

}  // namespace database

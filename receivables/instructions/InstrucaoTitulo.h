#pragma once
// Collection instructions without their window: the checks of an instruction type (as
// refusals the window shows), the complement a goods return gives, and the confirmation
// that writes the pending instructions, their effect on the titles and the fine and
// interest of a species change, all or none.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/DateTime.h"
#include "receivables/titles/TituloReceber.h"

namespace db {
class Database;
}

namespace instrucoes {

using titulos::RecusaTitulo;

// An instruction type as the window uses it.
struct TipoInstrucao {
    std::int64_t codigo = 0;
    std::string descricao, campoModificacao, tipoComplemento;
    bool temComplemento = false, geraRemessa = false;
    bool AlteraEspecie() const { return campoModificacao == "I"; }
    // The complement a type without one takes, or of kind "V".
    bool ComplementoFixo() const { return !temComplemento || tipoComplemento == "V"; }
};

// The type of the code, or why it is refused: unknown ("Instrução cobrança inválida !") or
// not the user's (information, naming `usuario` and the type).
std::optional<RecusaTitulo> LeTipoInstrucao(std::int64_t codigo, const std::string& usuario, TipoInstrucao& tipo);

// One pending instruction of the window's list.
struct InstrucaoPendente {
    std::int64_t titulo = 0;
    std::string numeroTitulo, numeroTituloBanco, favorecido;
    std::optional<core::TDateTime> vencimento;
    double valor = 0;
    std::int64_t codigo = 0;
    std::string descricao;
    core::TDateTime data = 0;
    std::string complemento, observacao;
    std::int64_t especieCobranca = 0;  // a species change's new species, else 0
    std::int64_t contaCorrente = 0;    // its account, else 0 (written as null)
};

// What the goods-returns window hands the instruction window in return mode.
struct ContextoDevolucao {
    // Return type: 0 "Devolução", 1 "Refaturamento", 2 "Instruções", 3 "Bonificação",
    // 4 "Retorno de Bonificação", 5 "Devolução Rejeitada", 6 "Classificação",
    // 7 "Devolução com Título a Pagar", 8 "Devolução com Abatimento Outra Venda".
    int tipoDevolucao = 0;
    bool integral = false;
    bool quebraPeso = false;
    double totalDesconto = 0, totalDesconto2 = 0, totalValorIcmsSt = 0, totalGeral = 0, descontoSobrepreco = 0;
    std::string composicao;
    std::int64_t pedido = 0;
    bool pedidoAgrupado = false;
    std::int64_t idDevolucaoPedido = 0;
    // The goods-returns window's open-title selection (parameters :EMPRESA, :LOCAL,
    // :DATA_BASE and :SEQUENCIAL_PEDIDO); empty: the window's own list.
    std::string sqlTitulosAbertos;
    // The company's instruction for an integral return (its finance parameters).
    std::int64_t codigoInstrucaoIntegral = 0;
};

// The company's instructions for the returns (KORVA_FIN.PARAMETROS); 0 when not set.
struct InstrucoesDevolucao {
    std::int64_t parcial = 0, integral = 0, parcialDeposito = 0, integralDeposito = 0;
    std::int64_t classificacaoComEnvio = 0, classificacaoSemEnvio = 0, outraVendaComEnvio = 0, outraVendaSemEnvio = 0;
};

// The instruction the return calls for on a species collected electronically or not; 0:
// the return type calls for none (the instruction stays as it was).
std::int64_t InstrucaoDaDevolucao(const ContextoDevolucao& d, const InstrucoesDevolucao& p, bool eletronica);

// Two decimals the way the goods returns round: the cents truncated, plus one when the
// next digit is 5 or more.
double Truncar(double valor);

// The complement a return gives the title (its value, rebate and open value), as text in
// the session's notation.
std::string ComplementoDevolucao(const ContextoDevolucao& d, double valor, double abatimento, double valorAberto);

// The installation's interest and fine methods ("METODO_C" or other), as read at confirmation.
struct MetodosMora {
    std::string mora, multa;
};

// Writes every pending instruction, first to last, each with its effect on its title; in
// return mode links each to the return and puts its title in key list 5; outside it a
// species change of a typed title to a bank-collection species of another bank gets the
// species' fine and interest. Normal mode: one transaction, committed after the last
// row, nothing written when any write fails (the error goes on). Return mode
// (`devolucao` given): joins the caller's transaction and commits nothing. Answers the
// new instructions' keys.
std::vector<std::int64_t> ConfirmaInstrucoes(db::Database& banco, const std::vector<InstrucaoPendente>& pendentes,
                                             const MetodosMora& metodos, const ContextoDevolucao* devolucao);

// Closing in return mode: the question to ask when the return's integral instruction on
// the order's titles does not add up to the returned total; none when it need not be asked.
std::optional<std::string> PerguntaFechamentoDevolucao(const ContextoDevolucao& d);

// "No" to that question: every instruction of the order's titles deleted (each title given
// back what its instruction changed), in the caller's transaction.
void ExcluiInstrucoesDoPedido(db::Database& banco, std::int64_t pedido);

// An instruction deleted by the title editor: its effect undone, then the row removed,
// in the caller's transaction.
void ExcluiInstrucao(db::Database& banco, std::int64_t instrucao);

// Before the title editor deletes an instruction: its effect undone, in the caller's
// transaction (the row itself goes with the editor's delete).
void DesfazInstrucao(db::Database& banco, std::int64_t instrucao);

// An instruction written by the title editor: its effect on the title, in the caller's
// transaction.
void AplicaInstrucao(db::Database& banco, std::int64_t instrucao);

// An amount typed in the session's notation ("1.234,56", "70,5"); none when it is not one.
std::optional<double> LeValor(const std::string& texto);

}  // namespace instrucoes

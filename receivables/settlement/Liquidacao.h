#pragma once
// The settlement of receivable titles without its windows: the amounts a write-off
// proposes for a title, the checks that refuse a write-off, the work rows
// (KORVA_FIN.WORK_RECEBIMENTO) and the write steps of every kind (direct receipt, bank
// movement, cheques, conversion) and of the cancellations. Each write step is one
// db::Transaction that joins a caller's open one (the goods-returns wizard's), so it
// commits only when it opened the transaction itself; each runs the database's rules on
// the receipts (PKG_TITULO_RECEBER.ATUALIZA_BAIXA and the others) in that transaction.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/DateTime.h"
#include "platform/core/Exceptions.h"

namespace db {
class Database;
}

namespace liquidacao {

// The write-off type's procedure, by its kind letter.
enum class Procedimento { Cheque, Banco, Direta, Conversao, Invalido };
Procedimento ProcedimentoDoTipo(const std::string& tipo);
// Kinds that settle one title at once (cash, payroll deduction, cancellation).
inline bool Direta(const std::string& tipo) { return ProcedimentoDoTipo(tipo) == Procedimento::Direta; }

// A refusal the window shows: its kind of box and text.
struct Recusa {
    enum class Tipo { Informacao, Aviso, Erro } tipo = Tipo::Informacao;
    std::string mensagem;
};

// A write-off type as the window offers it: receivable, and one the user may use.
struct TipoBaixa {
    std::int64_t codigo = 0;
    std::string descricao, tipo;
};
// The type, or none when it does not qualify (not receivable, not the user's, unknown).
std::optional<TipoBaixa> LeTipoBaixa(std::int64_t codigo);
// The refusal of a type of another kind than the six.
std::optional<Recusa> RecusaTipo(const TipoBaixa& tipo);

// A company's receipt settings: the account numbers of additions 1 and 2 and discounts 1
// and 2 (0 when none) and which computed amount goes into which.
struct ParametrosRecebimento {
    std::int64_t contaAcrescimo1 = 0, contaAcrescimo2 = 0, contaDesconto1 = 0, contaDesconto2 = 0;
    bool acrescimo1Multa = false, acrescimo1Mora = false, acrescimo2Multa = false, acrescimo2Mora = false;
    bool desconto1Desconto = false, desconto1Abatimento = false, desconto2Desconto = false,
         desconto2Abatimento = false;
};
// None: the company has no settings ("Atenção! É preciso configurar a tabela de parâmetros
// financeiros!").
std::optional<ParametrosRecebimento> LeParametros(std::int64_t empresa);

// An open title as the open-title search lists it on the base day.
struct TituloAberto {
    std::int64_t chave = 0, empresa = 0, local = 0, cliente = 0;
    std::string numero;
    double valorAberto = 0, valorAtualizado = 0, multa = 0, mora = 0;
    int diasAtraso = 0;
    std::optional<core::TDateTime> dataDesconto;
    double desconto = 0;  // a percentage of the open value
    double abatimento = 0;
};

// One title being written off (a row of the work table): amounts, the account numbers of
// the additions and discounts, day, type and remark.
struct LinhaTrabalho {
    std::int64_t titulo = 0, tipoBaixa = 0;
    double bruto = 0, liquido = 0, acrescimo1 = 0, acrescimo2 = 0, desconto1 = 0, desconto2 = 0;
    std::int64_t contaCA1 = 0, contaCA2 = 0, contaCD1 = 0, contaCD2 = 0;
    core::TDateTime data = 0;
    std::string observacao;
};

// What a write-off proposes for the title on the base day: the whole open value as gross,
// the updated value as net, fine and interest into the additions their flags name (only
// past due), the early-payment discount into its discount up to its day and the rebate
// whatever the day; a full return proposes zeros and no accounts.
LinhaTrabalho PropoeLinha(const TituloAberto& titulo, const ParametrosRecebimento& p, std::int64_t tipoBaixa,
                          core::TDateTime base, bool devolucaoIntegral);

// The receipt-line editor's arithmetic: net from gross, or gross from net.
void CalculaLiquido(LinhaTrabalho& l);
void CalculaBruto(LinhaTrabalho& l);
// The editor's save check: every addition or discount above 0 has its account.
std::optional<Recusa> RecusaContas(const LinhaTrabalho& l);

// The marked titles of a collection species the type may not settle.
std::optional<Recusa> RecusaEspecieCobranca(std::int64_t tipoBaixa, const std::vector<std::int64_t>& titulos);

// The work table: emptied by every write-off; a row written (its account numbers turned
// into the accounting-account codes of the company or of a company it is a branch of, and
// an account of an amount of 0 stored as none); read back.
void EsvaziaTrabalho();
void GravaLinha(const LinhaTrabalho& l, std::int64_t empresa);
std::vector<LinhaTrabalho> LinhasTrabalho();
// The account code of an account number within the company; 0 when none.
std::int64_t CodigoConta(std::int64_t conta, std::int64_t empresa);

// A conversion takes the titles of one customer only.
std::optional<Recusa> RecusaClientes();

// A save refused because a title changed after its work row was written (another
// workstation settled it meanwhile): the text names the title; nothing of the save stays.
class TituloAlterado : public core::Exception {
public:
    using core::Exception::Exception;
};
// Inside a save's transaction: the titles of the work rows (one title's only when given)
// taken for writing and read again; TituloAlterado when one is settled, gone, or its
// receipts with this one's gross would pass its value. Every write step below runs it
// before it writes.
void ConfereTitulos(std::optional<std::int64_t> titulo = std::nullopt);

// Direct write-off of the work row of the title: one receipt (KORVA_FIN.RECEBIMENTO_FATURA)
// and the title settled. Answers the receipt's key.
std::int64_t GravaBaixaDireta(db::Database& banco, std::int64_t titulo);

// The bank movement of a bank settlement.
struct Movimento {
    std::int64_t chave = 0;  // 0: the next of the sequence
    std::int64_t contaCorrente = 0, historico = 0, empresa = 0;
    std::string especie, documento;
    core::TDateTime data = 0;
};
// One movement of the work rows' net sum and one receipt per work row pointing to it,
// each title settled when covered. Answers the movement's key.
std::int64_t GravaBaixaBanco(db::Database& banco, const Movimento& m);
// A document already used for the same account and species.
bool DocumentoRepetido(std::int64_t conta, const std::string& documento, const std::string& especie);

// A post-dated cheque of a cheque settlement.
struct Cheque {
    std::int64_t sequencial = 0;  // 0: the next of the sequence
    std::int64_t cliente = 0, empenho = 0, tipoBaixa = 0, banco = 0, empresa = 0, local = 0, contaCorrente = 0,
                 representante = 0, especieTitulo = 0;
    std::string agencia, conta, numero, codigoBarra, portador;
    double valor = 0;
    core::TDateTime data = 0;
    std::optional<core::TDateTime> vencimentoOriginal, vencimento;
};
// The cheque saved on its own (committed unless a caller's transaction is open). Answers
// its key.
std::int64_t GravaCheque(db::Database& banco, const Cheque& c);
// A saved cheque changed: bank, agency, account, number, code, species, bearer, value and due dates
// (committed unless a caller's transaction is open).
void AlteraCheque(db::Database& banco, const Cheque& c);
// Cheques saved during a cheque settlement that is abandoned.
void ExcluiCheques(db::Database& banco, const std::vector<std::int64_t>& cheques);
// The totals of the work rows and of the cheques, compared as the clerk reads them (to the
// cent, formatted).
std::optional<Recusa> RecusaTotaisCheque(double recebimentos, double cheques);
// One cheque receipt per work row, linked to every cheque; the titles settled when covered.
void GravaBaixaCheque(db::Database& banco, const std::vector<std::int64_t>& cheques);

// A title species typed by its code; none when no species has it.
struct EspecieTitulo {
    std::int64_t chave = 0;
    std::string descricao;
};
std::optional<EspecieTitulo> Especie(const std::string& codigo);

// A conversion's destination title, stored by its editor before the conversion is
// recorded.
struct TituloDestino {
    std::int64_t chave = 0;  // 0: the next of the sequence
    std::int64_t empresa = 0, cliente = 0, empenho = 0, representante = 0, especieCobranca = 0, indice = 0,
                 especieTitulo = 0;
    std::string numero;
    core::TDateTime emissao = 0, vencimento = 0;
    double valor = 0;
};
std::int64_t GravaTituloDestino(db::Database& banco, const TituloDestino& t);
void ExcluiTitulosDestino(db::Database& banco, const std::vector<std::int64_t>& titulos);
// What the next destination proposes: the origin total less the destinations so far, 0
// when they reach it.
double ValorNovoTitulo(double origem, double destinos);
std::optional<Recusa> RecusaTotaisConversao(std::size_t origens, std::size_t destinos, double totalOrigem,
                                            double totalDestino);
// The conversion of the work rows (origins) into the destinations: its record, its items
// and the origins settled by the database's rule. Answers its key.
std::int64_t GravaConversao(db::Database& banco, core::TDateTime data, std::int64_t cliente,
                            const std::vector<std::int64_t>& destinos);

// A settlement of the history, by the key that names its kind.
struct Baixa {
    enum class Tipo { Direta, Banco, Cheque, Conversao } tipo = Tipo::Direta;
    std::int64_t chave = 0;  // receipt, movement, cheque or conversion
};
// The whole settlement undone and its titles open again.
void CancelaBaixa(db::Database& banco, const Baixa& b);
// One title of a bank movement: its receipt deleted, the title open again as a whole, the
// movement lowered to the others' net sum or deleted with its last receipt. True when the
// movement went.
bool CancelaTituloBanco(db::Database& banco, std::int64_t movimento, std::int64_t titulo);

// A statement's lines as one text.
std::string Texto(const std::vector<std::string>& linhas);
// A whole number typed ("12", " 7 "); 0 when the text is not one.
std::int64_t Inteiro(const std::string& texto);

// An installation setting (the configuration row's column), 0 when the installation has none.
std::int64_t Configuracao(const char* coluna);

// An amount typed in the session's notation ("1.234,56") or with a point ("75.004").
std::optional<double> LeValor(const std::string& texto);

// A cheque's CMC-7 line, cleaned of its separators: 30 digits.
struct LinhaCMC7 {
    std::string banco, agencia, cheque, conta, codigo;
};
// None when the clean text is not 30 digits.
std::optional<LinhaCMC7> LeCMC7(const std::string& texto);

}  // namespace liquidacao

/*
 * Records billing instructions against receivable titles and carries their effect onto the title
 * itself. An instruction is first stored as a row under its own key, then an SQL block that is
 * given only that key applies it to the title; another block takes the effect back the same way.
 * For goods returns, the code also picks the instruction code, writes its complement text and
 * compares the recorded amounts with the return's total. Amounts travel in the complement as text,
 * so formatting and LeValor have to agree.
 */
#include "receivables/instructions/InstrucaoTitulo.h"

#include <cmath>

#include "platform/core/Decimal.h"
#include "platform/core/Format.h"
#include "platform/core/FormatSettings.h"
#include "platform/core/Text.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "receivables/instructions/InstrucaoTitulo.sql.h"
#include "shell/GlobalListas.h"
#include "shell/GlobalSessao.h"

namespace instrucoes {

namespace {

// Zero means "no key" here and is bound as null, so an instruction without a current account
// doesn't point at an account numbered 0.
void Chave(db::Query& q, const char* nome, std::int64_t valor) {
    if (valor == 0) {
        // A null number, typed so that a server database takes it for the column.
        q.ParamByName(nome)->Clear();
        q.ParamByName(nome)->SetDataType(db::FieldType::Float);
    } else
        q.ParamByName(nome)->SetAsInteger(valor);
}

// Stores the row under a key the caller has already drawn. It has to run before AtualizaTitulo,
// which receives nothing but that key.
void Grava(const InstrucaoPendente& p, std::int64_t chave) {
    auto q = NovaQuery(InstrucaoTitulo_sql::InsereInstrucao);
    q->ParamByName("sequencial_instrucao_receber")->SetAsInteger(chave);
    q->ParamByName("codigo_instrucao")->SetAsInteger(p.codigo);
    q->ParamByName("sequencial_titulo_receber")->SetAsInteger(p.titulo);
    // The time of day is dropped; only the date is stored.
    q->ParamByName("data")->SetAsDate(core::DateOf(p.data));
    q->ParamByName("complemento")->SetAsString(p.complemento);
    q->ParamByName("observacao")->SetAsString(p.observacao);
    Chave(*q, "seq_conta_corrente", p.contaCorrente);
    q->ExecSQL();
}

// A typed title moved to a bank-collection species of another bank takes the species'
// fine and daily interest, by the installation's methods.
void AtualizaMoraMulta(const InstrucaoPendente& p, const MetodosMora& metodos) {
    // An unknown species, a missing title or a failed condition below ends the method quietly,
    // with fine and interest left as they were.
    auto e = NovaQuery(InstrucaoTitulo_sql::Q_EspecieCobranca);
    e->ParamByName("ID_ESPECIE_COBRANCA")->SetAsInteger(p.especieCobranca);
    e->Open();
    if (e->IsEmpty()) return;
    auto t = NovaQuery(InstrucaoTitulo_sql::Q_Titulo_Altera);
    t->ParamByName("SEQUENCIAL_TITULO_RECEBER")->SetAsInteger(p.titulo);
    t->Open();
    if (t->IsEmpty()) return;
    if (t->FieldByName("ORIGEM")->AsString() != "D" || e->FieldByName("TIPO")->AsString() != "CO" ||
        t->FieldByName("CODIGO_BANCO")->AsInteger() == e->FieldByName("CODIGO_BANCO")->AsInteger())
        return;
    const double valor = t->FieldByName("VALOR")->AsFloat();
    const double percentualMora = e->FieldByName("PERCENTUAL_MORA_DIARIA")->AsFloat();
    const double multaEspecie = e->FieldByName("MULTA")->AsFloat();
    // METODO_C works in opposite directions for the two values. For interest it keeps the species'
    // percentage, while other methods store an amount: 1500.00 at 0.2 gives 3.0000 a day. For the
    // fine it is METODO_C that stores the amount, 1500.00 at 2 giving 30.00, and other methods
    // keep the 2.
    const double mora = core::UpperCase(metodos.mora) == "METODO_C" ? percentualMora
                                                                    : core::RoundDecimal(valor * percentualMora / 100, 4);
    const double multa = core::UpperCase(metodos.multa) == "METODO_C" ? core::RoundDecimal(valor * multaEspecie / 100, 2)
                                                                      : multaEspecie;
    auto u = NovaQuery(InstrucaoTitulo_sql::Q_Atualiza_Titulo);
    u->ParamByName("multa")->SetAsFloat(multa);
    u->ParamByName("mora_diaria")->SetAsFloat(mora);
    u->ParamByName("sequencial_titulo_receber")->SetAsInteger(p.titulo);
    u->ExecSQL();
}

// Runs a block whose one parameter is the instruction's key; applying and undoing an instruction
// both pass through here.
void Executa(const std::vector<std::string>& bloco, std::int64_t instrucao) {
    auto q = NovaQuery(bloco);
    q->ParamByName("SEQUENCIAL_INSTRUCAO")->SetAsInteger(instrucao);
    q->ExecSQL();
}

}  // namespace

// Reads an amount typed by a person or stored in a complement. Empty or unreadable text gives
// nullopt rather than zero, so the caller chooses what a missing amount means.
std::optional<double> LeValor(const std::string& texto) {
    std::string t = core::Trim(texto);
    // Dots count as thousands separators only when there is a comma: "1.234,56" becomes 1234.56,
    // but "1.234" stays one and a fraction.
    if (t.find(',') != std::string::npos) {
        std::string s;
        for (char ch : t)
            if (ch != '.') s += ch == ',' ? '.' : ch;
        t = s;
    }
    if (t.empty()) return std::nullopt;
    try {
        size_t fim = 0;
        const double v = std::stod(t, &fim);
        // stod stops at the first character it can't use, so "12abc" would otherwise pass as 12.
        if (fim != t.size()) return std::nullopt;
        return v;
    } catch (...) {
        return std::nullopt;
    }
}

// Returns nullopt when the instruction may be used. An unknown code leaves tipo untouched, but a
// refusal for lack of permission comes after tipo is filled, because the message quotes the
// description. The usuario argument serves only that message; the permission itself is read from
// the query's row.
std::optional<RecusaTitulo> LeTipoInstrucao(std::int64_t codigo, const std::string& usuario, TipoInstrucao& tipo) {
    auto q = NovaQuery(InstrucaoTitulo_sql::Q_TipoInstrucao);
    q->ParamByName("CODIGO")->SetAsInteger(codigo);
    q->Open();
    if (q->IsEmpty()) return RecusaTitulo{RecusaTitulo::Tipo::Erro, "Instrução cobrança inválida !"};
    tipo.codigo = codigo;
    tipo.descricao = q->FieldByName("DESCRICAO")->AsString();
    tipo.campoModificacao = q->FieldByName("CAMPO_MODIFICACAO")->AsString();
    tipo.tipoComplemento = q->FieldByName("TIPO_COMPLEMENTO")->AsString();
    tipo.temComplemento = q->FieldByName("TEM_COMPLEMENTO")->AsInteger() == 1;
    tipo.geraRemessa = q->FieldByName("GERA_REMESSA")->AsInteger() == 1;
    if (q->FieldByName("PERMISSAO_USUARIO")->AsInteger() == 0)
        return RecusaTitulo{RecusaTitulo::Tipo::Informacao,
                            "Operação não permitida! Usuário: \"" + usuario +
                                "\", não tem permissão na instrução de cobrança: \"" + tipo.descricao +
                                "\".  Por favor, verifique"};
    return std::nullopt;
}

// Chooses the configured code by kind of return and by whether it is electronic. A return type
// with no case here gives 0.
std::int64_t InstrucaoDaDevolucao(const ContextoDevolucao& d, const InstrucoesDevolucao& p, bool eletronica) {
    std::int64_t codigo = 0;
    // Type 0 with a weight shortfall must be caught before the next test, which also accepts type
    // 0 and would treat it as a full or partial return.
    if (d.tipoDevolucao == 6 || (d.tipoDevolucao == 0 && d.quebraPeso))
        codigo = eletronica ? p.classificacaoComEnvio : p.classificacaoSemEnvio;
    else if (d.tipoDevolucao == 0 || d.tipoDevolucao == 1)
        codigo = d.integral ? (eletronica ? p.integral : p.integralDeposito)
                            : (eletronica ? p.parcial : p.parcialDeposito);
    if (d.tipoDevolucao == 8) codigo = eletronica ? p.outraVendaComEnvio : p.outraVendaSemEnvio;
    return codigo;
}

// Gives two decimals, with the third one deciding whether a cent is added: 12.347 splits into 12
// and 34.7, the digit 7 adds a cent and the result is 12.35, while 12.343 stays at 12.34.
double Truncar(double valor) {
    double inteiro = 0;
    const double f = std::modf(valor, &inteiro);
    const double produto = f * 100;
    const auto c = static_cast<std::int16_t>(produto + 0.0001);
    double resto = 0;
    const double fracao = std::modf(produto, &resto);
    const int d = static_cast<int>(std::fabs(fracao) * 10);
    double r = inteiro + c / 100.0;
    if (d >= 5) r += 0.01;
    return core::RoundDecimal(r, 2);
}

// The order of the tests matters: composition "O" wins over a grouped order, and a grouped order
// over the return type.
std::string ComplementoDevolucao(const ContextoDevolucao& d, double valor, double abatimento, double valorAberto) {
    const char separador = core::Settings().DecimalSeparator;
    if (d.composicao == "O") return core::DecimalText(Truncar(d.descontoSobrepreco), separador);
    if (d.pedidoAgrupado) {
        // The discount can't exceed what the rebate leaves of the title: with a value of 100, a
        // rebate of 30 and a discount of 80, the complement is 70.
        const double v = valor >= core::RoundDecimal(abatimento + d.totalDesconto, 2)
                             ? d.totalDesconto
                             : core::RoundDecimal(valor - abatimento, 2);
        return core::DecimalText(v, separador);
    }
    if (d.integral || d.tipoDevolucao == 3 || d.tipoDevolucao == 6) {
        // A full return is limited by the open balance: the discount plus ICMS-ST is written only
        // if the balance covers it, otherwise the balance itself.
        const double x = core::RoundDecimal(d.totalDesconto2 + d.totalValorIcmsSt, 2);
        if (valorAberto >= x) return core::FormatFloat("#,##0.00", x);
        return core::DecimalText(valorAberto, separador);
    }
    return core::DecimalText(d.totalGeral, separador);
}

// Returns the new keys in the order of pendentes.
std::vector<std::int64_t> ConfirmaInstrucoes(db::Database& banco, const std::vector<InstrucaoPendente>& pendentes,
                                             const MetodosMora& metodos, const ContextoDevolucao* devolucao) {
    // A transaction is opened and committed here only without a return; with one, committing is
    // left to the caller.
    std::optional<db::Transaction> t;
    if (!devolucao) t.emplace(banco);
    std::vector<std::int64_t> chaves;
    for (const InstrucaoPendente& p : pendentes) {
        auto s = NovaQuery(InstrucaoTitulo_sql::Q_ProximaInstrucao);
        s->Open();
        // Drawn anew on each pass, since a key identifies a single instruction.
        const std::int64_t chave = s->FieldByName("SEQUENCIAL")->AsInteger();
        Grava(p, chave);
        Executa(InstrucaoTitulo_sql::AtualizaTitulo, chave);
        // Within a return, the instruction is linked to it and AtualizaMoraMulta is not run, even
        // if a collection species is set.
        if (devolucao) {
            auto r = NovaQuery(InstrucaoTitulo_sql::RelacionaInstrucao);
            r->ParamByName("id_devolucao_pedido")->SetAsInteger(devolucao->idDevolucaoPedido);
            r->ParamByName("sequencial_instrucao_receber")->SetAsInteger(chave);
            r->ExecSQL();
            InsereClausulaIn(5, Variant(static_cast<double>(p.titulo)));
        } else if (p.especieCobranca != 0) {
            AtualizaMoraMulta(p, metodos);
        }
        chaves.push_back(chave);
    }
    if (t) t->Commit();
    return chaves;
}

// Returns the question to put to the user, or nullopt when there is nothing to ask. Only full
// returns of type 0 or 1, neither grouped nor of composition "O", are compared.
std::optional<std::string> PerguntaFechamentoDevolucao(const ContextoDevolucao& d) {
    if (d.pedidoAgrupado || (d.tipoDevolucao != 0 && d.tipoDevolucao != 1) || !d.integral || d.composicao == "O")
        return std::nullopt;
    auto q = NovaQuery(InstrucaoTitulo_sql::Q_VerificaInstrucao);
    q->ParamByName("codigo_instrucao_cobranca")->SetAsInteger(d.codigoInstrucaoIntegral);
    q->ParamByName("sequencial_pedido")->SetAsInteger(d.pedido);
    q->Open();
    double soma = 0;
    // A complement that can't be read counts as zero, so it shows up as a difference instead of
    // stopping the check.
    for (; !q->Eof(); q->Next()) soma += LeValor(q->FieldByName("COMPLEMENTO")->AsString()).value_or(0);
    // Both sides are rounded to cents before the comparison, or leftovers of binary addition would
    // raise the question for equal amounts.
    soma = core::RoundDecimal(soma, 2);
    if (soma == core::RoundDecimal(d.totalDesconto, 2)) return std::nullopt;
    return "Valor da Instrução (R$ " + core::FormatFloat("###,###,##0.00", soma) +
           ") não confere com o Valor Total da Devolução (R$ " + core::FormatFloat("###,###,##0.00", d.totalDesconto) +
           "). Deseja Continuar!";
}

// Undoes the instructions one by one before deleting their rows, because the undo finds its title
// through the instruction's key. No transaction is opened here, so a caller that needs all or
// nothing must hold one.
void ExcluiInstrucoesDoPedido(db::Database&, std::int64_t pedido) {
    auto q = NovaQuery(InstrucaoTitulo_sql::Q_InstrucoesPedido);
    q->ParamByName("SEQUENCIAL_PEDIDO")->SetAsInteger(pedido);
    q->Open();
    for (; !q->Eof(); q->Next())
        Executa(InstrucaoTitulo_sql::DesfazAtualizacaoTitulo,
                q->FieldByName("SEQUENCIAL_INSTRUCAO_RECEBER")->AsInteger());
    auto d = NovaQuery(InstrucaoTitulo_sql::ExcluiInstrucoesPedido);
    d->ParamByName("sequencial_pedido")->SetAsInteger(pedido);
    d->ExecSQL();
}

// Takes the effect off the title but keeps the instruction's row, so AplicaInstrucao can put it
// back.
void DesfazInstrucao(db::Database&, std::int64_t instrucao) {
    Executa(InstrucaoTitulo_sql::DesfazAtualizacaoTitulo, instrucao);
}

void ExcluiInstrucao(db::Database&, std::int64_t instrucao) {
    // The undo comes first, while the row it depends on still exists.
    Executa(InstrucaoTitulo_sql::DesfazAtualizacaoTitulo, instrucao);
    auto d = NovaQuery(InstrucaoTitulo_sql::ExcluiInstrucao);
    d->ParamByName("SEQUENCIAL_INSTRUCAO")->SetAsInteger(instrucao);
    d->ExecSQL();
}

void AplicaInstrucao(db::Database&, std::int64_t instrucao) { Executa(InstrucaoTitulo_sql::AtualizaTitulo, instrucao); }

}  // namespace instrucoes

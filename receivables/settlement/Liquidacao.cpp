/*
 * Turns marked titles into settlements, and back, by running parameterised statements in
 * db::Transaction blocks. A selection starts as LinhaTrabalho values proposed by PropoeLinha, goes
 * into the work table through GravaLinha, and is read from there by the saves, so that table is
 * the state shared between choosing and saving. The saves that settle titles first lock and
 * recheck them with ConfereTitulos, then write receipts or conversion items, and last let the
 * database bring the titles up to date. Cheques and destination titles are stored earlier, in
 * steps of their own, and reach the final save as lists of keys. Checks that refuse return a
 * Recusa for the caller to show, while a title found changed during a save throws.
 */
#include "receivables/settlement/Liquidacao.h"

#include <cctype>
#include <cmath>

#include "platform/core/Decimal.h"
#include "platform/core/Format.h"
#include "platform/core/Text.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "receivables/settlement/Liquidacao.sql.h"
#include "shell/GlobalListas.h"
#include "shell/GlobalSessao.h"
#include "shell/GlobalTexto.h"

namespace liquidacao {

namespace {

double Centavos(double v) { return core::RoundDecimal(v, 2); }

// A key, or null for 0, typed as a whole number either way.
void Inteiro(db::Param* p, std::int64_t v) {
    // The records here use 0 for a missing key, for example a cheque without an empenho, so a
    // plain SetAsInteger would store a key 0 instead of none. The null is still given its type and
    // marked as bound.
    if (v != 0) {
        p->SetAsInteger(v);
        return;
    }
    p->SetValue(db::Value());
    p->SetDataType(db::FieldType::Integer);
    p->SetBound(true);
}

// Absence is carried by the optional and not by 0, unlike the keys above: a date of 0 that is
// present is written as a date.
void Data(db::Param* p, const std::optional<core::TDateTime>& d) {
    if (d) {
        p->SetAsDateTime(*d);
        return;
    }
    p->SetValue(db::Value());
    p->SetDataType(db::FieldType::DateTime);
    p->SetBound(true);
}

// Works for any sequence query that names its result column SEQUENCIAL; a new query passed here
// has to keep that alias.
std::int64_t Proxima(const std::vector<std::string>& sequencia) {
    auto q = NovaQuery(sequencia);
    q->Open();
    return q->FieldByName("SEQUENCIAL")->AsInteger();
}

// Passes nothing but the title, so the outcome rests on the receipts stored at that moment. Call
// it after inserting or deleting the title's receipts and inside the same transaction; run
// earlier, it would work from the old receipts.
void AtualizaBaixa(std::int64_t titulo) {
    auto q = NovaQuery(Liquidacao_sql::AtualizaBaixa);
    q->ParamByName("TITULO")->SetAsInteger(titulo);
    q->ExecSQL();
}

// Takes the first column of each row, so the statement must select the key first. The keys are
// copied out, which lets a cancellation keep them after deleting the rows they came from.
std::vector<std::int64_t> Chaves(const std::vector<std::string>& texto, const char* parametro, std::int64_t valor) {
    auto q = NovaQuery(texto);
    q->ParamByName(parametro)->SetAsInteger(valor);
    q->Open();
    std::vector<std::int64_t> r;
    for (; !q->Eof(); q->Next()) r.push_back(q->Fields(0)->AsInteger());
    return r;
}

void ExecutaCom(const std::vector<std::string>& texto, const char* parametro, std::int64_t valor) {
    auto q = NovaQuery(texto);
    q->ParamByName(parametro)->SetAsInteger(valor);
    q->ExecSQL();
}

}  // namespace

// The letters are compared exactly: a lower-case "c" or an empty text gives Invalido, which
// RecusaTipo then turns into a refusal.
Procedimento ProcedimentoDoTipo(const std::string& tipo) {
    if (tipo == "C") return Procedimento::Cheque;
    if (tipo == "B") return Procedimento::Banco;
    if (tipo == "N" || tipo == "F" || tipo == "D") return Procedimento::Direta;
    if (tipo == "V") return Procedimento::Conversao;
    return Procedimento::Invalido;
}

std::optional<TipoBaixa> LeTipoBaixa(std::int64_t codigo) {
    auto q = NovaQuery(Liquidacao_sql::Q_TipoBaixa);
    q->ParamByName("CODIGO")->SetAsInteger(codigo);
    q->Open();
    if (q->IsEmpty()) return std::nullopt;
    return TipoBaixa{codigo, q->FieldByName("DESCRICAO")->AsString(), q->FieldByName("TIPO")->AsString()};
}

std::optional<Recusa> RecusaTipo(const TipoBaixa& tipo) {
    if (ProcedimentoDoTipo(tipo.tipo) != Procedimento::Invalido) return std::nullopt;
    return Recusa{Recusa::Tipo::Informacao,
                  "Tipo de baixa inválida !\nSó serão permitidas os tipos de baixa 'Cheque Pré-Datado', 'Banco', "
                  "'Cancelamento', 'Desconto Folha', 'Conversão' e 'A Vista'."};
}

std::optional<ParametrosRecebimento> LeParametros(std::int64_t empresa) {
    auto q = NovaQuery(Liquidacao_sql::Q_Parametros);
    q->ParamByName("EMPRESA")->SetAsInteger(empresa);
    q->Open();
    if (q->IsEmpty()) return std::nullopt;
    // A flag is on for the stored value 1 and off for any other number.
    auto sim = [&](const char* c) { return q->FieldByName(c)->AsInteger() == 1; };
    auto conta = [&](const char* c) { return q->FieldByName(c)->AsInteger(); };
    ParametrosRecebimento p;
    p.contaAcrescimo1 = conta("CONTA_CA1");
    p.contaAcrescimo2 = conta("CONTA_CA2");
    p.contaDesconto1 = conta("CONTA_CD1");
    p.contaDesconto2 = conta("CONTA_CD2");
    p.acrescimo1Multa = sim("REC_ACRESCIMO1_MULTA");
    p.acrescimo1Mora = sim("REC_ACRESCIMO1_MORA");
    p.acrescimo2Multa = sim("REC_ACRESCIMO2_MULTA");
    p.acrescimo2Mora = sim("REC_ACRESCIMO2_MORA");
    p.desconto1Desconto = sim("REC_DESCONTO1_DESCONTO_ATE");
    p.desconto1Abatimento = sim("REC_DESCONTO1_ABATIMENTO");
    p.desconto2Desconto = sim("REC_DESCONTO2_DESCONTO_ATE");
    p.desconto2Abatimento = sim("REC_DESCONTO2_ABATIMENTO");
    return p;
}

// The amounts start at 0 in LinhaTrabalho and are filled in step by step, so leaving early for a
// full return is what yields zeros and no accounts. The net is taken from the title's updated
// value and not summed from the parts; CalculaLiquido and CalculaBruto do that sum when a line is
// edited.
LinhaTrabalho PropoeLinha(const TituloAberto& t, const ParametrosRecebimento& p, std::int64_t tipoBaixa,
                          core::TDateTime base, bool devolucaoIntegral) {
    LinhaTrabalho l;
    l.titulo = t.chave;
    l.tipoBaixa = tipoBaixa;
    l.data = std::floor(base);
    if (devolucaoIntegral) return l;
    l.liquido = Centavos(t.valorAtualizado);
    l.bruto = Centavos(t.valorAberto);
    l.contaCA1 = p.contaAcrescimo1;
    l.contaCA2 = p.contaAcrescimo2;
    l.contaCD1 = p.contaDesconto1;
    l.contaCD2 = p.contaDesconto2;
    // A title due today or later has no days of delay, so both additions stay 0 whatever the flags
    // say.
    if (t.diasAtraso > 0) {
        l.acrescimo1 = Centavos((p.acrescimo1Multa ? t.multa : 0) + (p.acrescimo1Mora ? t.mora : 0));
        l.acrescimo2 = Centavos((p.acrescimo2Multa ? t.multa : 0) + (p.acrescimo2Mora ? t.mora : 0));
    }
    // Both sides are cut to whole days, so a base of 15:00 on the last discount day still counts
    // as in time. A title without a discount date never does.
    const bool noPrazo = t.dataDesconto && std::floor(base) <= std::floor(*t.dataDesconto);
    // The percentage applies to the rounded gross. With a gross of 200.00, a desconto of 5 and an
    // abatimento of 3.00, both flagged for discount 1, the result is 10.00 + 3.00 = 13.00 up to
    // the discount day and 3.00 after it.
    const double desconto = Centavos(t.desconto / 100 * l.bruto);
    l.desconto1 = Centavos((noPrazo && p.desconto1Desconto ? desconto : 0) + (p.desconto1Abatimento ? t.abatimento : 0));
    l.desconto2 = Centavos((noPrazo && p.desconto2Desconto ? desconto : 0) + (p.desconto2Abatimento ? t.abatimento : 0));
    return l;
}

// Additions raise the net and discounts lower it: a gross of 100.00 with additions of 5.00 and
// 2.00 and a discount of 10.00 gives 97.00.
void CalculaLiquido(LinhaTrabalho& l) {
    l.liquido = Centavos(l.bruto + l.acrescimo1 + l.acrescimo2 - l.desconto1 - l.desconto2);
}

// The inverse of CalculaLiquido with every sign turned: 97.00 - 5.00 - 2.00 + 10.00 gives back
// 100.00. Change the two together, or editing one value and then the other would shift the line.
void CalculaBruto(LinhaTrabalho& l) {
    l.bruto = Centavos(l.liquido - l.acrescimo1 - l.acrescimo2 + l.desconto1 + l.desconto2);
}

std::optional<Recusa> RecusaContas(const LinhaTrabalho& l) {
    const struct {
        double valor;
        std::int64_t conta;
        const char* mensagem;
    } linhas[] = {{l.acrescimo1, l.contaCA1, "Falta Conta Acréscimo 1 !"},
                  {l.acrescimo2, l.contaCA2, "Falta Conta Acréscimo 2 !"},
                  {l.desconto1, l.contaCD1, "Falta Conta Desconto 1 !"},
                  {l.desconto2, l.contaCD2, "Falta Conta Desconto 2 !"}};
    // Stops at the first amount without an account, in the order of the table above, so the user
    // sees one message at a time. An amount of 0 needs no account.
    for (const auto& x : linhas)
        if (x.valor > 0 && x.conta == 0) return Recusa{Recusa::Tipo::Erro, x.mensagem};
    return std::nullopt;
}

// The titles are not bound as a parameter: they reach the query through IN list 1, which is shared
// outside this function. It is therefore cleared first, so that keys of an earlier use do not take
// part, and filled before the query opens.
std::optional<Recusa> RecusaEspecieCobranca(std::int64_t tipoBaixa, const std::vector<std::int64_t>& titulos) {
    LimpaClausulaIn(1);
    for (std::int64_t t : titulos) InsereClausulaIn(1, Variant(static_cast<double>(t)));
    auto q = NovaQuery(Liquidacao_sql::Q_EspecieProibida);
    q->ParamByName("TIPO_BAIXA")->SetAsInteger(tipoBaixa);
    q->Open();
    if (q->IsEmpty()) return std::nullopt;
    std::string numeros;
    // The separator goes in from the second number on, so titles 101 and 102 read "101, 102".
    for (; !q->Eof(); q->Next()) numeros += (numeros.empty() ? "" : ", ") + q->FieldByName("NUMERO_TITULO")->AsString();
    return Recusa{Recusa::Tipo::Informacao,
                  "O tipo de baixa selecionado não é permitido para a espécie de cobrança do(s) título(s): " + numeros +
                      "!"};
}

// GravaLinha only adds rows and the saves take whatever the table holds, so rows of an earlier
// selection left in place would be settled along with the new ones.
void EsvaziaTrabalho() { NovaQuery(Liquidacao_sql::EsvaziaTrabalho)->ExecSQL(); }

std::int64_t CodigoConta(std::int64_t conta, std::int64_t empresa) {
    if (conta == 0) return 0;
    auto q = NovaQuery(Liquidacao_sql::Q_CodigoConta);
    q->ParamByName("CONTA")->SetAsInteger(conta);
    q->ParamByName("EMPRESA")->SetAsInteger(empresa);
    q->Open();
    return q->IsEmpty() ? 0 : q->FieldByName("CODIGO")->AsInteger();
}

void GravaLinha(const LinhaTrabalho& l, std::int64_t empresa) {
    auto q = NovaQuery(Liquidacao_sql::InsereTrabalho);
    // An amount of 0 skips the lookup and stores a null account, even when PropoeLinha filled in
    // the company's default one. A number for which CodigoConta finds no code is stored as null
    // too.
    auto conta = [&](const char* nome, double valor, std::int64_t numero) {
        Inteiro(q->ParamByName(nome), valor == 0 ? 0 : CodigoConta(numero, empresa));
    };
    q->ParamByName("SEQUENCIAL_TITULO_RECEBER")->SetAsInteger(l.titulo);
    q->ParamByName("CODIGO_TIPO_BAIXA")->SetAsInteger(l.tipoBaixa);
    q->ParamByName("VALOR_BRUTO")->SetAsFloat(Centavos(l.bruto));
    q->ParamByName("VALOR_LIQUIDO")->SetAsFloat(Centavos(l.liquido));
    q->ParamByName("ACRESCIMO1")->SetAsFloat(Centavos(l.acrescimo1));
    q->ParamByName("ACRESCIMO2")->SetAsFloat(Centavos(l.acrescimo2));
    q->ParamByName("DESCONTO1")->SetAsFloat(Centavos(l.desconto1));
    q->ParamByName("DESCONTO2")->SetAsFloat(Centavos(l.desconto2));
    conta("CONTA_ACRESCIMO1", l.acrescimo1, l.contaCA1);
    conta("CONTA_ACRESCIMO2", l.acrescimo2, l.contaCA2);
    conta("CONTA_DESCONTO1", l.desconto1, l.contaCD1);
    conta("CONTA_DESCONTO2", l.desconto2, l.contaCD2);
    q->ParamByName("DATA")->SetAsDateTime(std::floor(l.data));
    q->ParamByName("OBSERVACAO")->SetAsString(l.observacao);
    q->ExecSQL();
}

// The rows are copied into a vector before anything is done with them, so callers can loop over
// them while running statements that change the work table or the titles. The accounts are read
// from the query's CONTA_CA and CONTA_CD columns, not under the CONTA_ACRESCIMO and CONTA_DESCONTO
// names that GravaLinha binds.
std::vector<LinhaTrabalho> LinhasTrabalho() {
    auto q = NovaQuery(Liquidacao_sql::Q_Trabalho);
    q->Open();
    std::vector<LinhaTrabalho> r;
    for (; !q->Eof(); q->Next()) {
        LinhaTrabalho l;
        l.titulo = q->FieldByName("SEQUENCIAL_TITULO_RECEBER")->AsInteger();
        l.tipoBaixa = q->FieldByName("CODIGO_TIPO_BAIXA")->AsInteger();
        l.bruto = q->FieldByName("VALOR_BRUTO")->AsFloat();
        l.liquido = q->FieldByName("VALOR_LIQUIDO")->AsFloat();
        l.acrescimo1 = q->FieldByName("ACRESCIMO1")->AsFloat();
        l.acrescimo2 = q->FieldByName("ACRESCIMO2")->AsFloat();
        l.desconto1 = q->FieldByName("DESCONTO1")->AsFloat();
        l.desconto2 = q->FieldByName("DESCONTO2")->AsFloat();
        l.data = q->FieldByName("DATA")->AsDateTime();
        l.observacao = q->FieldByName("OBSERVACAO")->AsString();
        l.contaCA1 = q->FieldByName("CONTA_CA1")->AsInteger();
        l.contaCA2 = q->FieldByName("CONTA_CA2")->AsInteger();
        l.contaCD1 = q->FieldByName("CONTA_CD1")->AsInteger();
        l.contaCD2 = q->FieldByName("CONTA_CD2")->AsInteger();
        r.push_back(l);
    }
    return r;
}

// Counts rows without comparing customers, so it relies on the query giving one row per customer.
// An empty work table passes.
std::optional<Recusa> RecusaClientes() {
    auto q = NovaQuery(Liquidacao_sql::Q_ClientesTrabalho);
    q->Open();
    int n = 0;
    for (; !q->Eof(); q->Next()) ++n;
    if (n <= 1) return std::nullopt;
    return Recusa{Recusa::Tipo::Erro, "ATENÇÃO: Os titulos devem ser do mesmo cliente !"};
}

namespace {

// Whole cents make the comparisons below exact. Rounding matters: 19.99 * 100 comes out just under
// 1999 in binary, and a plain cast would cut it to 1998.
long long EmCentavos(double v) { return std::llround(v * 100); }

std::string Dinheiro(long long centavos) { return core::FormatFloat(",##0.00", static_cast<double>(centavos) / 100); }

// The lock comes before the read, so the values checked cannot be changed by another session
// between this check and the commit. Read first, they could already be out of date when the lock
// is granted. A failed check throws before the caller reaches Commit.
void ConfereTitulo(std::int64_t titulo, double bruto) {
    auto trava = NovaQuery(Liquidacao_sql::TravaTitulo);
    trava->ParamByName("TITULO")->SetAsInteger(titulo);
    trava->ExecSQL();
    auto q = NovaQuery(Liquidacao_sql::Q_TituloTravado);
    q->ParamByName("TITULO")->SetAsInteger(titulo);
    q->Open();
    const std::string refaca = "\nNada foi gravado: pesquise os títulos novamente.";
    if (q->IsEmpty())
        throw TituloAlterado("O título " + std::to_string(titulo) + " não existe mais!" + refaca);
    const std::string numero = q->FieldByName("NUMERO_TITULO")->AsString();
    if (!q->FieldByName("DATA_BAIXA")->IsNull())
        throw TituloAlterado("O título " + numero + " já foi baixado em outra estação!" + refaca);
    // What is open is the value less what earlier receipts paid. With 100.00 and 60.00 received,
    // 4000 cents are open: a gross of 40.00 passes as a full settlement, and 40.01 is refused.
    const long long aberto =
        EmCentavos(q->FieldByName("VALOR")->AsFloat()) - EmCentavos(q->FieldByName("VALOR_RECEBIDO")->AsFloat());
    if (EmCentavos(bruto) > aberto)
        throw TituloAlterado("O recebimento de " + Dinheiro(EmCentavos(bruto)) + " do título " + numero +
                             " ultrapassa o valor em aberto de " + Dinheiro(aberto) + "!" + refaca);
}

}  // namespace

// Has to run with the save's transaction already open, because the locks it takes must last until
// that commit.
void ConfereTitulos(std::optional<std::int64_t> titulo) {
    for (const LinhaTrabalho& l : LinhasTrabalho())
        if (!titulo || l.titulo == *titulo) ConfereTitulo(l.titulo, l.bruto);
}

// The insert receives just the receipt's key and the title; the amounts come from the work row,
// which must be written beforehand. The title is brought up to date after the receipt exists, as
// the update works from stored receipts.
std::int64_t GravaBaixaDireta(db::Database& banco, std::int64_t titulo) {
    db::Transaction t(banco);
    ConfereTitulos(titulo);
    const std::int64_t chave = Proxima(Liquidacao_sql::Q_ProximoRecebimentoFatura);
    auto q = NovaQuery(Liquidacao_sql::InsereRecebimentoFatura);
    q->ParamByName("SEQUENCIAL_RECEBIMENTO_FATURA")->SetAsInteger(chave);
    q->ParamByName("TITULO")->SetAsInteger(titulo);
    q->ExecSQL();
    AtualizaBaixa(titulo);
    t.Commit();
    return chave;
}

bool DocumentoRepetido(std::int64_t conta, const std::string& documento, const std::string& especie) {
    auto q = NovaQuery(Liquidacao_sql::Q_DocumentoRepetido);
    q->ParamByName("conta")->SetAsInteger(conta);
    q->ParamByName("documento")->SetAsString(documento);
    q->ParamByName("especie")->SetAsString(especie);
    q->Open();
    return !q->IsEmpty();
}

std::int64_t GravaBaixaBanco(db::Database& banco, const Movimento& m) {
    db::Transaction t(banco);
    ConfereTitulos();
    auto total = NovaQuery(Liquidacao_sql::Q_TotalTrabalho);
    total->Open();
    // The movement's value is summed from the work rows here and not taken from the caller, so it
    // agrees with the receipts created below. Movimento has no value field for that reason.
    const double valor = Centavos(total->FieldByName("VALOR_LIQUIDO")->AsFloat());
    const std::int64_t chave = m.chave != 0 ? m.chave : Proxima(Liquidacao_sql::Q_ProximoMovimento);
    auto q = NovaQuery(Liquidacao_sql::InsereMovimento);
    q->ParamByName("SEQUENCIAL_MOVIMENTO_BANCARIO")->SetAsInteger(chave);
    q->ParamByName("SEQUENCIAL_CONTA_CORRENTE")->SetAsInteger(m.contaCorrente);
    q->ParamByName("DATA")->SetAsDateTime(m.data);
    q->ParamByName("CODIGO_HISTORICO")->SetAsInteger(m.historico);
    q->ParamByName("CODIGO_ESPECIE_MOVIMENTO")->SetAsString(m.especie);
    q->ParamByName("DOCUMENTO")->SetAsString(m.documento);
    q->ParamByName("VALOR")->SetAsFloat(valor);
    Inteiro(q->ParamByName("CODIGO_EMPRESA"), m.empresa);
    q->ExecSQL();
    // The new key and the day are stamped on the work rows before the receipts are inserted. The
    // receipt insert binds the title alone, so this is how each receipt comes to point to its
    // movement.
    auto u = NovaQuery(Liquidacao_sql::AtualizaTrabalhoMovimento);
    u->ParamByName("movimento")->SetAsInteger(chave);
    u->ParamByName("data")->SetAsDateTime(m.data);
    u->ExecSQL();
    for (const LinhaTrabalho& l : LinhasTrabalho()) {
        auto r = NovaQuery(Liquidacao_sql::InsereRecebimentoTitulo);
        r->ParamByName("TITULO")->SetAsInteger(l.titulo);
        r->ExecSQL();
        AtualizaBaixa(l.titulo);
    }
    t.Commit();
    return chave;
}

// No ConfereTitulos here: storing a cheque settles no title. That happens in GravaBaixaCheque,
// which receives the key answered here, and a settlement given up before that removes its cheques
// with ExcluiCheques.
std::int64_t GravaCheque(db::Database& banco, const Cheque& c) {
    db::Transaction t(banco);
    const std::int64_t chave = c.sequencial != 0 ? c.sequencial : Proxima(Liquidacao_sql::Q_ProximoCheque);
    auto q = NovaQuery(Liquidacao_sql::InsereCheque);
    q->ParamByName("SEQUENCIAL_CHEQUE_PRE")->SetAsInteger(chave);
    Inteiro(q->ParamByName("CODIGO_CLIENTE"), c.cliente);
    Inteiro(q->ParamByName("CODIGO_EMPENHO"), c.empenho);
    Inteiro(q->ParamByName("CODIGO_TIPO_BAIXA"), c.tipoBaixa);
    Inteiro(q->ParamByName("CODIGO_BANCO"), c.banco);
    q->ParamByName("CODIGO_AGENCIA")->SetAsString(c.agencia);
    q->ParamByName("NUMERO_CONTA")->SetAsString(c.conta);
    q->ParamByName("NUMERO_CHEQUE")->SetAsString(c.numero);
    q->ParamByName("VALOR")->SetAsFloat(Centavos(c.valor));
    q->ParamByName("DATA")->SetAsDateTime(c.data);
    Data(q->ParamByName("VENCIMENTO_ORIGINAL"), c.vencimentoOriginal);
    Data(q->ParamByName("VENCIMENTO"), c.vencimento);
    Inteiro(q->ParamByName("CODIGO_EMPRESA"), c.empresa);
    q->ParamByName("PORTADOR")->SetAsString(c.portador);
    Inteiro(q->ParamByName("CODIGO_REPRESENTANTE"), c.representante);
    Inteiro(q->ParamByName("CODIGO_EMPRESA_LOCAL"), c.local);
    Inteiro(q->ParamByName("SEQUENCIAL_CONTA_CORRENTE"), c.contaCorrente);
    Inteiro(q->ParamByName("SEQUENCIAL_ESPECIE_TITULO"), c.especieTitulo);
    q->ParamByName("CODIGO_BARRA")->SetAsString(c.codigoBarra);
    q->ExecSQL();
    t.Commit();
    return chave;
}

std::optional<EspecieTitulo> Especie(const std::string& codigo) {
    auto q = NovaQuery(Liquidacao_sql::Q_Especie);
    q->ParamByName("CODIGO")->SetAsString(codigo);
    q->Open();
    if (q->IsEmpty()) return std::nullopt;
    return EspecieTitulo{q->FieldByName("SEQUENCIAL_ESPECIE_TITULO")->AsInteger(), q->FieldByName("descricao")->AsString()};
}

// Customer, day, company, current account, representative and write-off type are not passed, so a
// change to those fields of c is not stored by this call. c.sequencial must be the key of a saved
// cheque; 0 does not draw a new one here.
void AlteraCheque(db::Database& banco, const Cheque& c) {
    db::Transaction t(banco);
    auto q = NovaQuery(Liquidacao_sql::AlteraCheque);
    q->ParamByName("SEQUENCIAL_CHEQUE_PRE")->SetAsInteger(c.sequencial);
    Inteiro(q->ParamByName("CODIGO_BANCO"), c.banco);
    q->ParamByName("CODIGO_AGENCIA")->SetAsString(c.agencia);
    q->ParamByName("NUMERO_CONTA")->SetAsString(c.conta);
    q->ParamByName("NUMERO_CHEQUE")->SetAsString(c.numero);
    q->ParamByName("VALOR")->SetAsFloat(Centavos(c.valor));
    Data(q->ParamByName("VENCIMENTO_ORIGINAL"), c.vencimentoOriginal);
    Data(q->ParamByName("VENCIMENTO"), c.vencimento);
    q->ParamByName("PORTADOR")->SetAsString(c.portador);
    q->ParamByName("CODIGO_BARRA")->SetAsString(c.codigoBarra);
    Inteiro(q->ParamByName("SEQUENCIAL_ESPECIE_TITULO"), c.especieTitulo);
    q->ExecSQL();
    t.Commit();
}

// One transaction covers the whole list, so a failure on one cheque keeps the others as well. An
// empty list deletes nothing.
void ExcluiCheques(db::Database& banco, const std::vector<std::int64_t>& cheques) {
    db::Transaction t(banco);
    for (std::int64_t c : cheques) ExecutaCom(Liquidacao_sql::ExcluiCheque, "SEQUENCIAL_CHEQUE_PRE", c);
    t.Commit();
}

std::optional<Recusa> RecusaTotaisCheque(double recebimentos, double cheques) {
    // Comparing the formatted texts hides binary residue: a sum of 0.1 and 0.2 and a single 0.3
    // differ as doubles but both read 0.30.
    if (core::FormatFloat(",##0.00", recebimentos) == core::FormatFloat(",##0.00", cheques)) return std::nullopt;
    return Recusa{Recusa::Tipo::Aviso,
                  "Valores do(s) Recebimento(s) e do(s) Cheque(s) não podem ser diferentes !\nProcessamento Cancelado."};
}

// Each receipt is linked to the full set of cheques, with no split of values between them: 2
// titles paid by 3 cheques give 2 receipts and 6 links. The cheques must already be stored, since
// their keys are linked as they come.
void GravaBaixaCheque(db::Database& banco, const std::vector<std::int64_t>& cheques) {
    db::Transaction t(banco);
    ConfereTitulos();
    for (const LinhaTrabalho& l : LinhasTrabalho()) {
        const std::int64_t recebimento = Proxima(Liquidacao_sql::Q_ProximoRecebimentoCheque);
        auto q = NovaQuery(Liquidacao_sql::InsereRecebimentoCheque);
        q->ParamByName("ID_RECEBIMENTO_TITULO_CHEQUE")->SetAsInteger(recebimento);
        q->ParamByName("TITULO")->SetAsInteger(l.titulo);
        q->ExecSQL();
        // The receipt is inserted before its links because they carry its key, and the title is
        // updated once both are in place.
        for (std::int64_t c : cheques) {
            auto k = NovaQuery(Liquidacao_sql::InsereLinkCheque);
            k->ParamByName("ID_RECEBIMENTO_TITULO_CHEQUE")->SetAsInteger(recebimento);
            k->ParamByName("SEQUENCIAL_CHEQUE_PRE")->SetAsInteger(c);
            k->ExecSQL();
        }
        AtualizaBaixa(l.titulo);
    }
    t.Commit();
}

std::int64_t GravaTituloDestino(db::Database& banco, const TituloDestino& d) {
    db::Transaction t(banco);
    const std::int64_t chave = d.chave != 0 ? d.chave : Proxima(Liquidacao_sql::Q_ProximoTitulo);
    auto q = NovaQuery(Liquidacao_sql::InsereTituloDestino);
    q->ParamByName("SEQUENCIAL_TITULO_RECEBER")->SetAsInteger(chave);
    Inteiro(q->ParamByName("CODIGO_EMPENHO"), d.empenho);
    Inteiro(q->ParamByName("CODIGO_CLIENTE"), d.cliente);
    q->ParamByName("DATA_EMISSAO")->SetAsDateTime(d.emissao);
    q->ParamByName("DATA_VENCIMENTO")->SetAsDateTime(d.vencimento);
    q->ParamByName("VALOR")->SetAsFloat(Centavos(d.valor));
    // A title without a number takes its own key as the number: key 5012 is stored as "5012". The
    // key therefore has to be drawn before this point.
    q->ParamByName("NUMERO_TITULO")->SetAsString(d.numero.empty() ? std::to_string(chave) : d.numero);
    Inteiro(q->ParamByName("SEQUENCIAL_ESPECIE_TITULO"), d.especieTitulo);
    Inteiro(q->ParamByName("CODIGO_REPRESENTANTE"), d.representante);
    Inteiro(q->ParamByName("CODIGO_EMPRESA"), d.empresa);
    Inteiro(q->ParamByName("CODIGO_INDICE"), d.indice);
    Inteiro(q->ParamByName("ID_ESPECIE_COBRANCA"), d.especieCobranca);
    q->ExecSQL();
    t.Commit();
    return chave;
}

void ExcluiTitulosDestino(db::Database& banco, const std::vector<std::int64_t>& titulos) {
    db::Transaction t(banco);
    for (std::int64_t c : titulos) ExecutaCom(Liquidacao_sql::ExcluiTituloDestino, "SEQUENCIAL_TITULO_RECEBER", c);
    t.Commit();
}

// With origins of 500.00 and destinations of 350.25 it proposes 149.75. Rounding before the
// comparison keeps a residue below half a cent from being proposed as a further title.
double ValorNovoTitulo(double origem, double destinos) {
    const double v = Centavos(origem - destinos);
    return v > 0 ? v : 0;
}

std::optional<Recusa> RecusaTotaisConversao(std::size_t origens, std::size_t destinos, double totalOrigem,
                                            double totalDestino) {
    // This refusal needs both sides to be empty. When just one is, the totals decide: 0.00 against
    // 250.00 is refused as a difference.
    if (origens == 0 && destinos == 0) return Recusa{Recusa::Tipo::Erro, "Dados inválidos ! Processo Cancelado."};
    if (core::FormatFloat(",##0.00", totalOrigem) == core::FormatFloat(",##0.00", totalDestino)) return std::nullopt;
    return Recusa{Recusa::Tipo::Aviso,
                  "Valores do(s) Recebimento(s) e do(s) Títulos(s) não podem ser diferentes !\nProcessamento Cancelado."};
}

// The conversion record goes first because the items carry its key. The origins are copied from
// the work table by a single statement, while the destinations come as keys of titles already
// stored by GravaTituloDestino.
std::int64_t GravaConversao(db::Database& banco, core::TDateTime data, std::int64_t cliente,
                            const std::vector<std::int64_t>& destinos) {
    db::Transaction t(banco);
    ConfereTitulos();
    const std::int64_t chave = Proxima(Liquidacao_sql::Q_ProximaConversao);
    auto q = NovaQuery(Liquidacao_sql::InsereConversao);
    q->ParamByName("sequencial_conversao")->SetAsInteger(chave);
    q->ParamByName("data")->SetAsDateTime(data);
    Inteiro(q->ParamByName("codigo_cliente"), cliente);
    q->ExecSQL();
    ExecutaCom(Liquidacao_sql::InsereItensOrigem, "sequencial_conversao", chave);
    for (std::int64_t d : destinos) {
        auto i = NovaQuery(Liquidacao_sql::InsereItemDestino);
        i->ParamByName("sequencial_conversao")->SetAsInteger(chave);
        i->ParamByName("sequencial_titulo_destino")->SetAsInteger(d);
        i->ExecSQL();
    }
    // Runs after both kinds of item are stored, since it is given nothing but the conversion's key
    // and has to find the titles through them. It takes the place of the per-title AtualizaBaixa
    // used by the other saves.
    ExecutaCom(Liquidacao_sql::RegistraConversao, "SEQUENCIAL_CONVERSAO", chave);
    t.Commit();
    return chave;
}

// The meaning of b.chave depends on b.tipo, so a key paired with the wrong kind would address a
// row of another table.
void CancelaBaixa(db::Database& banco, const Baixa& b) {
    db::Transaction t(banco);
    switch (b.tipo) {
        case Baixa::Tipo::Direta: {
            // The title is read before the receipt is deleted, because the receipt is what leads
            // from the key to the title. It is updated after the delete, when that receipt no
            // longer counts.
            const std::vector<std::int64_t> titulos =
                Chaves(Liquidacao_sql::Q_TituloRecebimentoFatura, "SEQUENCIAL_RECEBIMENTO_FATURA", b.chave);
            ExecutaCom(Liquidacao_sql::ExcluiRecebimentoFatura, "sequencial_recebimento_fatura", b.chave);
            for (std::int64_t titulo : titulos) AtualizaBaixa(titulo);
            break;
        }
        case Baixa::Tipo::Banco: {
            const std::vector<std::int64_t> titulos =
                Chaves(Liquidacao_sql::Q_TitulosMovimento, "SEQUENCIAL_MOVIMENTO_BANCARIO", b.chave);
            // Receipts go before the movement they point to, and the titles are refreshed when
            // both are gone. The title keys had to be collected earlier for the same reason as in
            // the direct case.
            ExecutaCom(Liquidacao_sql::ExcluiRecebimentosMovimento, "sequencial_movimento_bancario", b.chave);
            ExecutaCom(Liquidacao_sql::ExcluiMovimento, "sequencial_movimento_bancario", b.chave);
            for (std::int64_t titulo : titulos) AtualizaBaixa(titulo);
            break;
        }
        case Baixa::Tipo::Cheque: ExecutaCom(Liquidacao_sql::ExcluiChequePre, "sequencial_cheque_pre", b.chave); break;
        case Baixa::Tipo::Conversao:
            // The conversion is undone while its items still exist, as they tell which titles took
            // part. The items are then deleted before the record they belong to.
            ExecutaCom(Liquidacao_sql::DesfazConversao, "SEQUENCIAL_CONVERSAO", b.chave);
            ExecutaCom(Liquidacao_sql::ExcluiItensConversao, "sequencial_conversao", b.chave);
            ExecutaCom(Liquidacao_sql::ExcluiConversao, "sequencial_conversao", b.chave);
            break;
    }
    t.Commit();
}

bool CancelaTituloBanco(db::Database& banco, std::int64_t movimento, std::int64_t titulo) {
    db::Transaction t(banco);
    auto d = NovaQuery(Liquidacao_sql::ExcluiTituloMovimento);
    d->ParamByName("movimento_bancario")->SetAsInteger(movimento);
    d->ParamByName("titulo")->SetAsInteger(titulo);
    d->ExecSQL();
    ExecutaCom(Liquidacao_sql::ReabreTitulo, "titulo", titulo);
    // Summed after the delete and in the same transaction, so the cancelled receipt is already
    // left out. With receipts of 100.00 and 50.00, cancelling the second leaves QUANTIDADE 1 and
    // VALOR 100.00, and the movement is lowered to 100.00.
    auto s = NovaQuery(Liquidacao_sql::Q_Soma_Liquido);
    s->ParamByName("movimento_bancario")->SetAsInteger(movimento);
    s->Open();
    // The count decides, not the sum: remaining receipts whose net adds up to 0 still keep their
    // movement.
    const bool semRecebimentos = s->FieldByName("QUANTIDADE")->AsInteger() == 0;
    if (semRecebimentos) {
        ExecutaCom(Liquidacao_sql::ExcluiMovimento, "sequencial_movimento_bancario", movimento);
    } else {
        auto u = NovaQuery(Liquidacao_sql::AtualizaValorMovimento);
        u->ParamByName("valor")->SetAsFloat(Centavos(s->FieldByName("VALOR")->AsFloat()));
        u->ParamByName("movimento_bancario")->SetAsInteger(movimento);
        u->ExecSQL();
    }
    t.Commit();
    return semRecebimentos;
}

// The line break depends on the text built so far, so empty lines at the start vanish while later
// ones stay: "", "a", "", "b" becomes "a", a blank line and "b".
std::string Texto(const std::vector<std::string>& linhas) {
    std::string r;
    for (const std::string& l : linhas) r += (r.empty() ? "" : "\n") + l;
    return r;
}

std::int64_t Inteiro(const std::string& texto) {
    try {
        size_t fim = 0;
        const std::string t = core::Trim(texto);
        const long long v = std::stoll(t, &fim);
        // stoll stops at the first character it cannot use, so the position is checked against the
        // full length: "12a" stops at 2 of 3 and gives 0. Empty or too large numbers throw and
        // also end as 0, so a typed "0" cannot be told from a bad text.
        return fim == t.size() ? v : 0;
    } catch (...) {
        return 0;
    }
}

std::int64_t Configuracao(const char* coluna) {
    const Variant v = LeConfiguracao(coluna);
    return v.IsNull() ? 0 : v.AsInteger();
}

std::optional<double> LeValor(const std::string& texto) {
    std::string t = core::Trim(texto);
    // A comma marks the session's notation: points are dropped as thousands separators and the
    // comma becomes the decimal point, so "1.234,56" is read as 1234.56. Without a comma the point
    // is decimal, so "1.234" is a little over one and not a thousand.
    if (t.find(',') != std::string::npos) {
        std::string s;
        for (char c : t)
            if (c != '.') s += c == ',' ? '.' : c;
        t = s;
    }
    if (t.empty()) return std::nullopt;
    try {
        size_t fim = 0;
        const double v = std::stod(t, &fim);
        // Trailing text makes the amount invalid instead of being ignored: "1,2,3" becomes
        // "1.2.3", stod stops after "1.2", and the result is none.
        if (fim == t.size()) return v;
    } catch (...) {
    }
    return std::nullopt;
}

// The fields are cut by fixed position, so the length and digit checks must come first. Counting
// from 0, the bank is at 0 to 2, the agency at 3 to 6, the cheque at 11 to 16 and the account at
// 23 to 28. The digits in between are not split out, but remain in codigo, which keeps all 30.
std::optional<LinhaCMC7> LeCMC7(const std::string& texto) {
    const std::string limpo = RemoveSeparadoresCMC7(texto);
    if (limpo.size() != 30) return std::nullopt;
    for (char c : limpo)
        if (!std::isdigit(static_cast<unsigned char>(c))) return std::nullopt;
    return LinhaCMC7{limpo.substr(0, 3), limpo.substr(3, 4), limpo.substr(11, 6), limpo.substr(23, 6), limpo};
}

}  // namespace liquidacao

// The payable titles of a purchase invoice without the form (TitulosNota.h).
#include "purchasing/invoice/TitulosNota.h"

#include <memory>

#include "platform/core/Decimal.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Format.h"
#include "platform/db/Field.h"
#include "platform/db/StoredProc.h"
#include "platform/db/Transaction.h"
#include "purchasing/invoice/TitulosNota.sql.h"
#include "shell/GlobalSessao.h"
#include "shell/GlobalTexto.h"

namespace compras {

namespace {

// The database is taken from a fresh query, so the transactions opened here run on the one the
// queries use. The reference is used after that query is gone, so the database must outlive it.
db::Database& Banco() {
    auto q = NovaQuery();
    db::Database* d = q->Database();
    if (!d) throw core::Exception("Database not assigned: " + q->DatabaseName());
    return *d;
}

// Reads the first column of the first row. No row and a null both give 0, so a caller cannot tell
// "nothing found" from a real zero.
double Valor(const std::vector<std::string>& texto, std::int64_t nota) {
    auto q = NovaQuery(texto);
    q->ParamByName("SEQUENCIAL_NOTA_ENTRADA")->SetAsInteger(nota);
    q->Open();
    return q->IsEmpty() || q->Fields(0)->IsNull() ? 0 : q->Fields(0)->AsFloat();
}

// Opens no transaction of its own: a caller that needs several statements to stand or fall
// together holds one around the calls, as GeraParcelasFrete does.
void Executa(const std::vector<std::string>& texto, std::int64_t nota) {
    auto q = NovaQuery(texto);
    q->ParamByName("SEQUENCIAL_NOTA_ENTRADA")->SetAsInteger(nota);
    q->ExecSQL();
}

}  // namespace

double ValorVinculadoNota(std::int64_t nota) { return Valor(TitulosNota_sql::ValorVinculado, nota); }
double ValorRetidoNota(std::int64_t nota) { return Valor(TitulosNota_sql::ValorRetido, nota); }

// The first answer wins: the parameter of the current company, then the billing setting of the
// invoice's company, then the current company itself. A row holding null counts as no answer and
// moves on to the next source.
std::int64_t EmpresaLocalTitulo(std::int64_t empresaAtual, std::int64_t empresaNota) {
    {
        auto q = NovaQuery(TitulosNota_sql::EmpresaLocalParametro);
        q->ParamByName("CODIGO_EMPRESA")->SetAsInteger(empresaAtual);
        q->Open();
        if (!q->IsEmpty() && !q->Fields(0)->IsNull()) return q->Fields(0)->AsInteger();
    }
    auto q = NovaQuery(TitulosNota_sql::EmpresaLocalCobranca);
    q->ParamByName("CODIGO_EMPRESA")->SetAsInteger(empresaNota);
    q->Open();
    if (!q->IsEmpty() && !q->Fields(0)->IsNull()) return q->Fields(0)->AsInteger();
    return empresaAtual;
}

TPlanoFrete PlanoFreteNota(std::int64_t nota) {
    TPlanoFrete p;
    auto q = NovaQuery(TitulosNota_sql::Q_VerificaTransportadora);
    q->ParamByName("SEQUENCIAL_NOTA_ENTRADA")->SetAsInteger(nota);
    q->Open();
    if (q->IsEmpty()) return p;
    // The flag and the criterion are read once, from the first row, while the loop below takes one
    // instalment from each row.
    p.automatico = q->FieldByName("GERA_TITULO_FRETE_AUTO")->AsInteger() != 0;
    p.criterio = q->FieldByName("CRITERIO_APROVACAO_PARCELAS")->AsString();
    for (q->First(); !q->Eof(); q->Next()) {
        // A row without an instalment number still carries the flag and the criterion, so a plan
        // can come back automatic with no instalments at all.
        if (q->FieldByName("NUMERO")->IsNull()) continue;
        p.parcelas.push_back({static_cast<int>(q->FieldByName("NUMERO")->AsInteger()),
                              q->FieldByName("PERCENTUAL")->AsFloat(),
                              static_cast<int>(q->FieldByName("DIAS_VENCIMENTO")->AsInteger())});
    }
    return p;
}

std::vector<double> DivideParcelas(double aPagar, const std::vector<TParcelaPlano>& parcelas) {
    std::vector<double> valores;
    double soma = 0;
    for (size_t i = 0; i < parcelas.size(); ++i) {
        if (i + 1 == parcelas.size()) {
            valores.push_back(core::RoundDecimal(aPagar - soma, 2));
        } else {
            const double parte = ArredondaDecimais(2, core::DecimalValue(parcelas[i].percentual * aPagar / 100));
            // The running sum is rounded at every step to keep binary fractions from building up
            // and reaching the last instalment.
            soma = core::RoundDecimal(soma + parte, 2);
            valores.push_back(parte);
        }
    }
    return valores;
}

std::string NumeroTituloNota(std::int64_t nota, std::int64_t empresa, std::int64_t numeroComplemento) {
    // Stays 0 when the company has no row or the field is null, and 0 is then what the procedure
    // receives.
    int complemento = 0;
    {
        auto q = NovaQuery(TitulosNota_sql::EspeciePadrao);
        q->ParamByName("codigo_empresa")->SetAsInteger(empresa);
        q->Open();
        if (!q->IsEmpty() && !q->FieldByName("COMPLEMENTO_TITULO")->IsNull())
            complemento = static_cast<int>(q->FieldByName("COMPLEMENTO_TITULO")->AsInteger());
    }
    db::StoredProc sp(&Banco());
    sp.SetStoredProcName("KORVA_FIN.COMPLEMENTO_TITULO");
    sp.Params().CreateParam("P_SEQUENCIAL_NOTA_ENTRADA", db::FieldType::Integer)->SetAsInteger(nota);
    sp.Params().CreateParam("P_COMPLEMENTO_TITULO", db::FieldType::Integer)->SetAsInteger(complemento);
    // A complement number of 0 stands for none and is sent as null, not as a zero.
    db::Param* c = sp.Params().CreateParam("P_NUMERO_COMPLEMENTO", db::FieldType::Integer);
    if (numeroComplemento != 0) c->SetAsInteger(numeroComplemento);
    else c->Clear();
    sp.Params().CreateParam("P_COMPLEMENTO_TITULO_NUMERO", db::FieldType::String, db::ParamDir::Out);
    sp.ExecProc();
    return sp.ParamByName("P_COMPLEMENTO_TITULO_NUMERO")->AsString();
}

// Makes one title and its cost rows per instalment, all inside one transaction, and returns the
// new keys in the order of the plan. DivideParcelas gives one value per instalment, so the same
// index serves both lists. An empty plan creates no title but still runs the due date step and
// commits.
std::vector<std::int64_t> GeraParcelasFrete(const TNotaTitulos& nota, const TPlanoFrete& plano, double aPagar) {
    std::vector<std::int64_t> chaves;
    const std::vector<double> valores = DivideParcelas(aPagar, plano.parcelas);
    // This is the number of the last instalment, not a count, so the plan must come in ascending
    // order for the approval test below. With criterion S, numbers 1, 2 and 3 give 3 and the first
    // is approved; a lone number 1 gives 1 and is not.
    const int ultima = plano.parcelas.empty() ? 0 : plano.parcelas.back().numero;
    db::Transaction t(Banco());
    for (size_t i = 0; i < plano.parcelas.size(); ++i) {
        const TParcelaPlano& p = plano.parcelas[i];
        // The key is drawn before the insert because the cost statement and the returned list need
        // it too.
        const std::int64_t chave = ProximaSequencia("KORVA_FIN.SQ_TITULO_PAGAR");
        // Dates count in days, so an entry on 10/03 with 30 days falls due on 09/04.
        const core::TDateTime vencimento = nota.entrada + p.dias;
        auto g = NovaQuery(TitulosNota_sql::Q_GeraTituloPagar);
        g->ParamByName("SEQUENCIAL_TITULO_PAGAR")->SetAsInteger(chave);
        g->ParamByName("CODIGO_FORNECEDOR")->SetAsInteger(nota.credor);
        g->ParamByName("DATA_EMISSAO")->SetAsDate(nota.entrada);
        g->ParamByName("DATA_VENCIMENTO_ORIGINAL")->SetAsDate(vencimento);
        g->ParamByName("DATA_VENCIMENTO")->SetAsDate(vencimento);
        g->ParamByName("VALOR")->SetAsFloat(valores[i]);
        g->ParamByName("NUMERO_TITULO")->SetAsString(NumeroTituloNota(nota.nota, nota.empresa, nota.numeroComplemento));
        g->ParamByName("CODIGO_EMPRESA")->SetAsInteger(nota.empresa);
        g->ParamByName("SEQUENCIAL_NOTA_ENTRADA")->SetAsInteger(nota.nota);
        g->ParamByName("CODIGO_EMPRESA_LOCAL")->SetAsInteger(nota.empresaLocal);
        g->ExecSQL();
        // Only the first of several instalments goes approved under criterion 'S'.
        const bool aprova = plano.criterio == "S" && p.numero == 1 && ultima > 1;
        auto c = NovaQuery(aprova ? TitulosNota_sql::GeraCustoTituloAprovado : TitulosNota_sql::GeraCustoTitulo);
        c->ParamByName("SEQUENCIAL_NOTA_ENTRADA")->SetAsInteger(nota.nota);
        c->ParamByName("SEQUENCIAL_TITULO_PAGAR")->SetAsInteger(chave);
        c->ParamByName("DATA_VENCIMENTO")->SetAsDate(vencimento);
        c->ExecSQL();
        chaves.push_back(chave);
    }
    // Runs once, after the last title exists and before the commit, so that the due dates are
    // brought in line with the complete set in the same transaction.
    SincronizaVencimentos(nota.nota);
    t.Commit();
    return chaves;
}

// Inserts, then updates, then deletes, each for the one invoice. There is no commit here, so a
// caller that wants the three applied together must hold the transaction.
void SincronizaVencimentos(std::int64_t nota) {
    Executa(TitulosNota_sql::InsereVencimentosProprios, nota);
    Executa(TitulosNota_sql::AtualizaVencimentosProprios, nota);
    Executa(TitulosNota_sql::ApagaVencimentosOrfaos, nota);
}

void ExcluiTitulosNota(std::int64_t nota) {
    db::Transaction t(Banco());
    Executa(TitulosNota_sql::Q_ExcluirTitulos, nota);
    t.Commit();
}

void DesvinculaTitulo(std::int64_t nota, std::int64_t fornecedor, std::int64_t titulo) {
    // Both statements share one transaction, so the title is not left detached while its due date
    // row still points to it. The supplier and the invoice narrow only the second statement.
    db::Transaction t(Banco());
    {
        auto q = NovaQuery(TitulosNota_sql::DesvinculaTitulo);
        q->ParamByName("sequencial_titulo_pagar")->SetAsInteger(titulo);
        q->ExecSQL();
    }
    auto q = NovaQuery(TitulosNota_sql::DesvinculaVencimento);
    q->ParamByName("sequencial_nota_entrada")->SetAsInteger(nota);
    q->ParamByName("codigo_fornecedor")->SetAsInteger(fornecedor);
    q->ParamByName("sequencial_titulo_pagar")->SetAsInteger(titulo);
    q->ExecSQL();
    t.Commit();
}

void AtualizaImpostoTitulo(std::int64_t nota, std::int64_t tributacao, std::int64_t empresa) {
    auto q = NovaQuery(TitulosNota_sql::AtualizaImpostoTitulo);
    q->ParamByName("p_sequencial_nota_entrada")->SetAsInteger(nota);
    if (tributacao != 0) q->ParamByName("p_seq_tributacao_entrada")->SetAsInteger(tributacao);
    else {
        // A tax record of 0 is passed as null. The type is set by hand because a cleared parameter
        // has no value to take it from.
        q->ParamByName("p_seq_tributacao_entrada")->SetDataType(db::FieldType::Integer);
        q->ParamByName("p_seq_tributacao_entrada")->Clear();
    }
    q->ParamByName("p_codigo_empresa")->SetAsInteger(empresa);
    q->ExecSQL();
}

}  // namespace compras

namespace compras {

// Empty text means there is nothing to configure. Otherwise the message lists one tax type per
// line as code-description; it is returned, not raised, so the caller decides how to show it.
std::string ImpostosRetidosSemConfiguracao(std::int64_t nota) {
    auto q = NovaQuery(TitulosNota_sql::ImpostosRetidosSemTitulo);
    q->ParamByName("SEQUENCIAL_NOTA_ENTRADA")->SetAsInteger(nota);
    q->Open();
    if (q->IsEmpty()) return "";
    std::string texto =
        "Configure os parâmetros para Geração do Título a Pagar Em Detalhes do Cadastro Tipo Imposto!\nTipo Imposto: ";
    for (q->First(); !q->Eof(); q->Next())
        texto += "\n" + q->FieldByName("CODIGO_TIPO_IMPOSTO")->AsString() + "-" + q->FieldByName("DESCRICAO")->AsString();
    return texto;
}

}  // namespace compras

namespace compras {

// Returns the rate, not the discount's value, and 0 when the company's parameter is not 1 or no
// rate is found.
double DescontoContratualNota(std::int64_t nota, std::int64_t empresa, double valorTotal) {
    {
        auto p = NovaQuery(TitulosNota_sql::GeraDescontoAcordo);
        p->ParamByName("CODIGO_EMPRESA")->SetAsInteger(empresa);
        p->Open();
        if (p->IsEmpty() || p->Fields(0)->AsInteger() != 1) return 0;
    }
    auto q = NovaQuery(TitulosNota_sql::Q_TaxaDescontoContratual);
    q->ParamByName("SEQUENCIAL_NOTA_ENTRADA")->SetAsInteger(nota);
    q->Open();
    if (q->IsEmpty() || q->Fields(0)->IsNull()) return 0;
    const double taxa = q->Fields(0)->AsFloat();
    // The value is worked out only to see whether it survives rounding to cents. A rate of 2 on
    // 1000.00 gives 20.00 and is returned; on 0.10 it gives 0.002, which rounds to 0.00, and the
    // answer is 0.
    const double valor = ArredondaDecimais(2, core::DecimalValue(valorTotal * taxa / 100));
    return valor > 0 ? taxa : 0;
}

std::vector<std::int64_t> PedidosBoletinsNota(std::int64_t nota) {
    auto q = NovaQuery(TitulosNota_sql::PedidosBoletins);
    q->ParamByName("SEQUENCIAL_NOTA_ENTRADA")->SetAsInteger(nota);
    q->Open();
    std::vector<std::int64_t> pedidos;
    for (q->First(); !q->Eof(); q->Next()) pedidos.push_back(q->Fields(0)->AsInteger());
    return pedidos;
}

bool NotaTemOrdens(std::int64_t nota) { return Valor(TitulosNota_sql::OrdensEntregues, nota) > 0; }

// Source 0 asks a single query and answers empty text when that finds nothing. Any other source
// tries the orders first and falls back to the company's minimum due date.
std::string SugestaoVencimento(int fonte, std::int64_t nota, std::int64_t empresa, core::TDateTime referencia) {
    // Opens the query itself, so the parameters must be bound before the call. No row and a null
    // date both become empty text, which the orders' step reads as "try the next source".
    const auto primeira = [](db::Query& q) {
        q.Open();
        if (q.IsEmpty() || q.Fields(0)->IsNull()) return std::string();
        return core::FormatDateTime("dd/mm/yyyy", q.Fields(0)->AsDateTime());
    };
    if (fonte == 0) {
        auto q = NovaQuery(TitulosNota_sql::SugestaoBoletins);
        q->ParamByName("data_vencimento")->SetAsDate(referencia);
        return primeira(*q);
    }
    {
        auto q = NovaQuery(TitulosNota_sql::SugestaoOrdens);
        q->ParamByName("data_vencimento")->SetAsDate(referencia);
        q->ParamByName("SEQUENCIAL_NOTA_ENTRADA")->SetAsInteger(nota);
        const std::string data = primeira(*q);
        if (!data.empty()) return data;
    }
    auto q = NovaQuery(TitulosNota_sql::VencimentoMinimo);
    q->ParamByName("data_vencimento")->SetAsDate(referencia);
    q->ParamByName("CODIGO_EMPRESA")->SetAsInteger(empresa);
    return primeira(*q);
}

// Returns true only when a cost row was inserted. It opens no transaction, so it can join one
// already held by the caller; GravaCustoTituloOrdem is the form that commits by itself.
bool GeraCustoTituloOrdem(std::int64_t nota, std::int64_t titulo, core::TDateTime entrada, double valorTotal) {
    const Variant desde = LeConfiguracao("DATA_SISTEMA_CUSTO_NE");
    // Without a configured start date nothing is made. The total only decides whether to go on:
    // the stored value comes from the query.
    if (desde.IsNull() || desde.IsEmpty() || entrada == 0 || valorTotal <= 0) return false;
    // Times are dropped on both sides, so an entry on the start day itself is accepted.
    if (core::DateOf(entrada) < core::DateOf(desde.AsDateTime())) return false;
    auto q = NovaQuery(TitulosNota_sql::CustoTituloOrdem);
    q->ParamByName("SEQUENCIAL_TITULO_PAGAR")->SetAsInteger(titulo);
    q->ParamByName("SEQUENCIAL_NOTA_ENTRADA")->SetAsInteger(nota);
    q->Open();
    if (q->IsEmpty()) return false;
    auto i = NovaQuery(TitulosNota_sql::InsereCustoTituloOrdem);
    // The sequence is used only once every check has passed, so a call that returns false draws no
    // number.
    i->ParamByName("ID_CUSTO_TITULO_PAGAR")->SetAsInteger(ProximaSequencia("KORVA_FIN.SQ_CUSTO_TITULO_PAGAR"));
    i->ParamByName("SEQUENCIAL_TITULO_PAGAR")->SetAsInteger(titulo);
    i->ParamByName("CODIGO_OBJETO_CUSTO")->SetAsInteger(q->FieldByName("CODIGO_OBJETO_CUSTO")->AsInteger());
    i->ParamByName("CODIGO_EMPENHO")->SetAsInteger(q->FieldByName("CODIGO_EMPENHO")->AsInteger());
    i->ParamByName("VALOR")->SetAsFloat(core::RoundDecimal(q->FieldByName("VALOR")->AsFloat(), 2));
    i->ExecSQL();
    return true;
}

bool GravaCustoTituloOrdem(std::int64_t nota, std::int64_t titulo, core::TDateTime entrada, double valorTotal) {
    db::Transaction t(Banco());
    const bool gravou = GeraCustoTituloOrdem(nota, titulo, entrada, valorTotal);
    // Commits whatever the answer; when it is false no row was inserted and the commit merely
    // closes the transaction.
    t.Commit();
    return gravou;
}

}  // namespace compras

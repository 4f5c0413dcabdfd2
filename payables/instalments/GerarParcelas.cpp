/*
 * Turns one stored payable title into a numbered series of further titles. GeraParcelas runs its
 * refusal checks first, reads the title once through LeTitulo, then loops inside one transaction:
 * due date, new key, value, number, duplicate check, title row, cost lines. The due date and the
 * counter carry over from one pass to the next, so the passes must run in order. LeNumero,
 * PrimeiroContador and NumeroParcela work on text alone and need no database. The last instalment
 * can take a different value, read from the invoice after the earlier rows are in.
 */
#include "payables/instalments/GerarParcelas.h"

#include "payables/instalments/GerarParcelas.sql.h"
#include "platform/core/Decimal.h"
#include "platform/core/Format.h"
#include "platform/core/FormatSettings.h"
#include "platform/core/Text.h"
#include "platform/db/Database.h"
#include "platform/db/Transaction.h"
#include "shell/GlobalSessao.h"

namespace parcelas {

namespace {

using titulos::TRecusa;
using titulos::TTipoAviso;

// Sets the type before the value, so a parameter whose value may be null still has a declared type
// when the statement runs.
void Liga(db::Param* p, db::FieldType tipo, const db::Value& v) {
    p->SetDataType(tipo);
    p->SetValue(v);
}

std::string TrocaBarras(std::string s) {
    for (char& c : s)
        if (c == '/') c = '-';
    return s;
}

// Blank text counts as not a number; valor is meaningful only when this returns true.
bool Inteiro(const std::string& s, std::int64_t& valor) { return !s.empty() && core::TryStrToInt64(s, valor); }

// What the series reads of the stored title.
struct TTituloGravado {
    std::string numero, origem;
    double valor = 0;
    std::int64_t empresa = 0, especie = 0, fornecedor = 0, nota = 0, empresaLocal = 0;
    // Tells a title without an emission date from one whose date is stored; emissao is to be read
    // only when this is true.
    bool temEmissao = false;
    core::TDateTime emissao = 0;
};

// A key with no row yields the defaults: empty number, value 0, no invoice and no emission date.
// It raises nothing itself.
TTituloGravado LeTitulo(std::int64_t titulo) {
    auto q = NovaQuery(GerarParcelas_sql::TituloGravado);
    q->ParamByName("SEQUENCIAL_TITULO_PAGAR")->SetAsInteger(titulo);
    q->Open();
    TTituloGravado t;
    if (q->IsEmpty()) return t;
    t.numero = q->FieldByName("NUMERO_TITULO")->AsString();
    t.origem = q->FieldByName("ORIGEM")->AsString();
    t.valor = q->FieldByName("VALOR")->AsFloat();
    t.empresa = q->FieldByName("CODIGO_EMPRESA")->AsInteger();
    t.especie = q->FieldByName("SEQUENCIAL_ESPECIE_TITULO")->AsInteger();
    t.fornecedor = q->FieldByName("CODIGO_FORNECEDOR")->AsInteger();
    // A null invoice becomes 0, which GeraParcelas takes as "no invoice to close".
    t.nota = q->FieldByName("SEQUENCIAL_NOTA_ENTRADA")->IsNull() ? 0 : q->FieldByName("SEQUENCIAL_NOTA_ENTRADA")->AsInteger();
    t.empresaLocal = q->FieldByName("CODIGO_EMPRESA_LOCAL")->AsInteger();
    t.temEmissao = !q->FieldByName("DATA_EMISSAO")->IsNull();
    if (t.temEmissao) t.emissao = q->FieldByName("DATA_EMISSAO")->AsDateTime();
    return t;
}

// Gives the due date of instalment i, counted from 1. atual is the previous instalment's date, and
// ProjecaoDias builds on it, so its dates accumulate.
core::TDateTime Vencimento(const TPedidoParcelas& p, int i, core::TDateTime atual) {
    switch (p.prazo) {
        case TPrazo::ProjecaoDias: return atual + p.dias;
        case TPrazo::DataFixa: return p.inicio;
        case TPrazo::DiaFixo: {
            // Months are counted from the start date and not from the previous due date, so a
            // short month does not shorten the later ones: 31/01/2024 gives 29/02, then 31/03,
            // then 30/04.
            auto q = NovaQuery(GerarParcelas_sql::SomaMeses);
            q->ParamByName("data")->SetAsDate(p.inicio);
            q->ParamByName("parcela")->SetAsInteger(i);
            q->Open();
            core::TDateTime d = 0;
            core::TryStrToDate(q->Fields(0)->AsString(), d, core::FormatSettings{});
            return d;
        }
    }
    return atual;
}

// What is left of the invoice's total over all its titles as they stand now.
double RestoNota(std::int64_t nota) {
    auto q = NovaQuery(GerarParcelas_sql::RestoNota);
    q->ParamByName("SEQUENCIAL_NOTA_ENTRADA")->SetAsInteger(nota);
    q->Open();
    // No row gives 0, which leaves the caller on the title's own value.
    return q->IsEmpty() ? 0 : q->Fields(0)->AsFloat();
}

// A number is taken only for the same company, species and supplier; the same text under another
// supplier is free.
bool NumeroUsado(const TTituloGravado& t, const std::string& numero) {
    auto q = NovaQuery(GerarParcelas_sql::NumeroExiste);
    q->ParamByName("NUMERO_TITULO")->SetAsString(numero);
    q->ParamByName("CODIGO_EMPRESA")->SetAsInteger(t.empresa);
    q->ParamByName("SEQUENCIAL_ESPECIE_TITULO")->SetAsInteger(t.especie);
    q->ParamByName("CODIGO_FORNECEDOR")->SetAsInteger(t.fornecedor);
    q->Open();
    return q->Fields(0)->AsInteger() > 0;
}

// The statement receives the source title's key along with the values that differ in the new row.
// For origin "P" the emission date and local company come from the request p, otherwise from the
// stored title t.
void InsereParcela(std::int64_t titulo, std::int64_t chave, const std::string& numero, core::TDateTime vencimento,
                   double valor, const std::string& origem, const TPedidoParcelas& p, const TTituloGravado& t) {
    auto q = NovaQuery(GerarParcelas_sql::InsereParcela);
    q->ParamByName("NOVA_CHAVE")->SetAsInteger(chave);
    q->ParamByName("NUMERO_TITULO")->SetAsString(numero);
    q->ParamByName("VENCIMENTO")->SetAsDate(vencimento);
    q->ParamByName("VALOR")->SetAsFloat(valor);
    q->ParamByName("ORIGEM")->SetAsString(origem);
    db::Param* emissao = q->ParamByName("DATA_EMISSAO");
    if (origem == "P") emissao->SetAsDate(p.emissao);
    else if (!t.temEmissao) Liga(emissao, db::FieldType::Date, db::Value());
    else emissao->SetAsDateTime(t.emissao);
    q->ParamByName("CODIGO_EMPRESA_LOCAL")->SetAsInteger(origem == "P" ? p.empresaLocal : t.empresaLocal);
    q->ParamByName("SEQUENCIAL_TITULO_PAGAR")->SetAsInteger(titulo);
    q->ExecSQL();
}

// The title's allocation for the instalment: the same lines, the last one taking the
// difference between the instalment's value and what the title's lines add up to.
void CopiaCusto(std::int64_t titulo, std::int64_t chave, double valor) {
    auto linhas = NovaQuery(GerarParcelas_sql::CustoDoTitulo);
    linhas->ParamByName("SEQUENCIAL_TITULO_PAGAR")->SetAsInteger(titulo);
    linhas->Open();
    struct TLinha {
        db::Value objeto, empenho, origem, historico;
        double valor;
    };
    // The lines are held in memory because the last one's value is known only after all of them
    // have been summed.
    std::vector<TLinha> copia;
    double soma = 0;
    for (linhas->First(); !linhas->Eof(); linhas->Next()) {
        copia.push_back({linhas->FieldByName("CODIGO_OBJETO_CUSTO")->Value(), linhas->FieldByName("CODIGO_EMPENHO")->Value(),
                         linhas->FieldByName("ORIGEM")->Value(), linhas->FieldByName("ID_HISTORICO")->Value(),
                         linhas->FieldByName("VALOR")->AsFloat()});
        soma = core::DecimalValue(soma + copia.back().valor);
    }
    // A title without allocation gives an instalment without one; back() below needs at least one
    // line.
    if (copia.empty()) return;
    copia.back().valor = core::DecimalValue(copia.back().valor + (valor - soma));
    for (const TLinha& l : copia) {
        auto q = NovaQuery(GerarParcelas_sql::InsereCustoParcela);
        q->ParamByName("SEQUENCIAL_TITULO_PAGAR")->SetAsInteger(chave);
        Liga(q->ParamByName("CODIGO_OBJETO_CUSTO"), db::FieldType::Float, l.objeto);
        Liga(q->ParamByName("CODIGO_EMPENHO"), db::FieldType::Float, l.empenho);
        Liga(q->ParamByName("ORIGEM"), db::FieldType::String, l.origem);
        Liga(q->ParamByName("ID_HISTORICO"), db::FieldType::Float, l.historico);
        q->ParamByName("VALOR")->SetAsFloat(l.valor);
        q->ExecSQL();
    }
}

}  // namespace

// Splits at the first two separators; later ones stay in the suffix. "A-1-2-3" gives "A", "1" and
// "2-3". With no separator the whole text is the instalment and the prefix is empty.
TNumeroTitulo LeNumero(const std::string& numero) {
    const std::string n = TrocaBarras(numero);
    TNumeroTitulo r;
    const size_t primeiro = n.find('-');
    if (primeiro == std::string::npos) {
        r.parcela = core::Trim(n);
    } else {
        r.prefixo = n.substr(0, primeiro);
        const size_t segundo = n.find('-', primeiro + 1);
        r.parcela = core::Trim(segundo == std::string::npos ? n.substr(primeiro + 1)
                                                            : n.substr(primeiro + 1, segundo - primeiro - 1));
        if (segundo != std::string::npos) r.sufixo = n.substr(segundo + 1, 100);
    }
    // A blank instalment counts as the first, so "100-" continues with "100-2".
    if (r.parcela.empty()) r.parcela = "1";
    return r;
}

// The separators are normalised: "123/2" continues as "123-3". The "-" is written even when the
// prefix is empty, so "123" continues as "-124".
std::string NumeroParcela(const TNumeroTitulo& numero, std::int64_t contador) {
    std::string s = numero.prefixo + "-" + std::to_string(contador);
    if (!numero.sufixo.empty()) s += "/" + numero.sufixo;
    return s;
}

std::int64_t PrimeiroContador(const TNumeroTitulo& numero) {
    std::int64_t parcela = 0;
    return Inteiro(numero.parcela, parcela) ? parcela + 1 : 1;
}

TResultadoParcelas GeraParcelas(std::int64_t titulo, const TPedidoParcelas& pedido,
                                const std::function<std::optional<TRecusa>()>& verificaRateio) {
    TResultadoParcelas r;
    // A count of zero or less is not a refusal: the result is empty and recusa stays unset.
    if (pedido.quantidade <= 0) return r;
    // The title's allocation and the forecast's fields do not change from one pass to the
    // next: checked once, before anything is written.
    if (verificaRateio) {
        r.recusa = verificaRateio();
        if (r.recusa) return r;
    }
    if (pedido.previsao && pedido.empresaLocal == 0) {
        // The third field names the input to correct; the dialog compares it with "Local" and
        // "Emissao" to move the focus.
        r.recusa = TRecusa{"É necessário informar a Empresa Local!  ", TTipoAviso::Erro, "Local"};
        return r;
    }
    if (pedido.previsao && pedido.emissao == 0) {
        r.recusa = TRecusa{"É necessário informar data de Emissão!  ", TTipoAviso::Erro, "Emissao"};
        return r;
    }
    const TTituloGravado t = LeTitulo(titulo);
    const std::string origem = pedido.previsao ? "P" : t.origem;
    const TNumeroTitulo numero = LeNumero(t.numero);
    std::int64_t contador = PrimeiroContador(numero);
    // Seeded with the start date, so the first projected date is already one step later:
    // 01/04/2024 plus 30 days is 01/05/2024.
    core::TDateTime vencimento = pedido.inicio;
    double valor = t.valor;

    auto conexao = NovaQuery();
    db::Transaction transacao(*conexao->Database());
    for (int i = 1; i <= pedido.quantidade; ++i) {
        vencimento = Vencimento(pedido, i, vencimento);
        // The key is fetched before the insert because the title row and its cost lines both need
        // it.
        auto chave = NovaQuery(GerarParcelas_sql::NovaChave);
        chave->Open();
        const std::int64_t nova = chave->Fields(0)->AsInteger();
        // Closes the invoice on the last pass, when the earlier instalments already count in the
        // rest. For an invoice of 1,000.00 and a title of 333.33 with two more, the last takes
        // 1000 - 666.66 = 333.34. A rest of zero or below keeps the title's value.
        if (origem != "P" && i == pedido.quantidade && t.nota != 0) {
            const double resto = RestoNota(t.nota);
            if (resto > 0) valor = resto;
        }
        const std::string texto = NumeroParcela(numero, contador++);
        if (NumeroUsado(t, texto)) {
            transacao.Rollback();
            // Earlier passes may have filled in a key and a count for rows that are now rolled
            // back; clearing them keeps the caller from using such a key.
            r = {};
            r.recusa = TRecusa{"Operação não permitida! Já existe um título a pagar com este mesmo número, fornecedor, "
                               "espécie e empresa!",
                               TTipoAviso::Advertencia, ""};
            return r;
        }
        InsereParcela(titulo, nova, texto, vencimento, valor, origem, pedido, t);
        CopiaCusto(titulo, nova, valor);
        r.ultimaChave = nova;
        r.valorUltima = valor;
        ++r.geradas;
    }
    // Reached only after the whole loop; an exception in any pass leaves before this point.
    transacao.Commit();
    return r;
}

}  // namespace parcelas

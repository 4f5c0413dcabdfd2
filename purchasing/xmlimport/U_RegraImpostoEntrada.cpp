/*
 * Looks up the automatic entry-tax settings and the ICMS, IPI and PIS/COFINS rule that fits an
 * item. The three rule functions share one path: create the query, bind the item's data through
 * the `ParamRegra` helpers, and let `PrimeiraRegra` turn the first row into a list of values. They
 * answer {0} in place of an exception, which `RegraEncontrada` reads as no rule. The two settings
 * functions catch nothing, so a database error there reaches the caller.
 */
#include "purchasing/xmlimport/U_RegraImpostoEntrada.h"

#include <exception>
#include <memory>

#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "purchasing/xmlimport/U_RegraImpostoEntrada.sql.h"
#include "shell/GlobalSessao.h"

namespace {

// Codes travel as Float parameters; a double holds whole numbers exactly up to 2^53, so larger
// codes would be rounded.
void ParamRegraNumero(db::Query* q, const char* nome, std::int64_t v) {
    q->ParamByName(nome)->SetDataType(db::FieldType::Float);
    q->ParamByName(nome)->SetAsFloat(static_cast<double>(v));
}
void ParamRegraTexto(db::Query* q, const char* nome, const std::string& v) {
    q->ParamByName(nome)->SetDataType(db::FieldType::String);
    q->ParamByName(nome)->SetAsString(v);
}
void ParamRegraData(db::Query* q, const char* nome, core::TDateTime v) {
    q->ParamByName(nome)->SetDataType(db::FieldType::Date);
    q->ParamByName(nome)->SetAsDateTime(v);
}

// The first row's columns in order; {0} without a row or on any error (the callers say
// which rule is missing in their own words).
TRetornaRegra PrimeiraRegra(db::Query* q) {
    // Covers reading the columns as well as opening: a failure halfway drops the columns already
    // gathered, so a partial rule is not returned.
    try {
        q->Open();
        if (q->IsEmpty()) return {Variant(0)};
        TRetornaRegra r;
        for (int i = 0; i < q->FieldCount(); ++i) {
            db::Field* f = q->Fields(i);
            // A null column keeps its place as a Null value. Skipping it would shift the later
            // columns, which callers find by position.
            r.push_back(f->IsNull() ? Variant::Null() : Variant::FromValue(f->Value(), f->DataType()));
        }
        return r;
    } catch (const std::exception&) {
        return {Variant(0)};
    }
}

}  // namespace

// QTDE is read without an empty check, so the query must return a row even when nothing is
// configured.
bool UtilizaImpostoEntradaAutomatico() {
    auto q = NovaQuery(U_RegraImpostoEntrada_sql::Q_UtilizaImpostoEntrada);
    q->Open();
    return q->FieldByName("QTDE")->AsInteger() > 0;
}

Variant InicioImpostoEntradaAutomatico() {
    auto q = NovaQuery(U_RegraImpostoEntrada_sql::Q_InicioImpostoEntrada);
    q->Open();
    if (q->IsEmpty()) return Variant::Null();
    return Variant::Date(q->Fields(0)->AsDateTime());
}

TRetornaRegra RetornaRegraICMS(std::int64_t categoria, const std::string& ufOrigem, const std::string& ufDestino,
                               std::int64_t naturezaEstabelecimento, std::int64_t enquadramento,
                               std::int64_t classificacaoFiscal, core::TDateTime dataEntrada) {
    // `PrimeiraRegra` catches only its own errors; this outer catch covers creating the query and
    // binding its parameters.
    try {
        auto q = NovaQuery(U_RegraImpostoEntrada_sql::Q_RegraICMS);
        ParamRegraNumero(q.get(), "CATEGORIA", categoria);
        ParamRegraTexto(q.get(), "UF_ORIGEM", ufOrigem);
        ParamRegraTexto(q.get(), "UF_DESTINO", ufDestino);
        ParamRegraNumero(q.get(), "NATUREZA", naturezaEstabelecimento);
        ParamRegraNumero(q.get(), "ENQUADRAMENTO", enquadramento);
        ParamRegraNumero(q.get(), "CLASSIFICACAO", classificacaoFiscal);
        ParamRegraData(q.get(), "DATA_ENTRADA", dataEntrada);
        return PrimeiraRegra(q.get());
    } catch (const std::exception&) {
        return {Variant(0)};
    }
}

// The entity takes the place of the states, establishment nature and classification group that
// ICMS binds.
TRetornaRegra RetornaRegraIPI(std::int64_t categoria, std::int64_t classificacaoFiscal, std::int64_t entidade,
                              core::TDateTime dataEntrada) {
    try {
        auto q = NovaQuery(U_RegraImpostoEntrada_sql::Q_RegraIPI);
        ParamRegraNumero(q.get(), "CATEGORIA", categoria);
        ParamRegraNumero(q.get(), "CLASSIFICACAO", classificacaoFiscal);
        ParamRegraNumero(q.get(), "ENTIDADE", entidade);
        ParamRegraData(q.get(), "DATA_ENTRADA", dataEntrada);
        return PrimeiraRegra(q.get());
    } catch (const std::exception&) {
        return {Variant(0)};
    }
}

// Binds what IPI does plus `enquadramento`. Each quoted name has to match a parameter in the SQL
// text.
TRetornaRegra RetornaRegraPisCofins(std::int64_t categoria, std::int64_t classificacaoFiscal,
                                    std::int64_t enquadramento, std::int64_t entidade, core::TDateTime dataEntrada) {
    try {
        auto q = NovaQuery(U_RegraImpostoEntrada_sql::Q_RegraPisCofins);
        ParamRegraNumero(q.get(), "CATEGORIA", categoria);
        ParamRegraNumero(q.get(), "CLASSIFICACAO", classificacaoFiscal);
        ParamRegraNumero(q.get(), "ENQUADRAMENTO", enquadramento);
        ParamRegraNumero(q.get(), "ENTIDADE", entidade);
        ParamRegraData(q.get(), "DATA_ENTRADA", dataEntrada);
        return PrimeiraRegra(q.get());
    } catch (const std::exception&) {
        return {Variant(0)};
    }
}

#include "purchasing/xmlimport/U_RegraImpostoEntrada.h"

#include <exception>
#include <memory>

#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "purchasing/xmlimport/U_RegraImpostoEntrada.sql.h"
#include "shell/GlobalSessao.h"

namespace sql = U_RegraImpostoEntrada_sql;

namespace {

void Numero(db::Query* q, const char* nome, std::int64_t v) {
    q->ParamByName(nome)->SetDataType(db::FieldType::Float);
    q->ParamByName(nome)->SetAsFloat(static_cast<double>(v));
}
void Texto(db::Query* q, const char* nome, const std::string& v) {
    q->ParamByName(nome)->SetDataType(db::FieldType::String);
    q->ParamByName(nome)->SetAsString(v);
}
void Data(db::Query* q, const char* nome, core::TDateTime v) {
    q->ParamByName(nome)->SetDataType(db::FieldType::Date);
    q->ParamByName(nome)->SetAsDateTime(v);
}

// The first row's columns in order; {0} without a row or on any error (the callers say
// which rule is missing in their own words).
TRetornaRegra Regra(db::Query* q) {
    try {
        q->Open();
        if (q->IsEmpty()) return {Variant(0)};
        TRetornaRegra r;
        for (int i = 0; i < q->FieldCount(); ++i) {
            db::Field* f = q->Fields(i);
            r.push_back(f->IsNull() ? Variant::Null() : Variant::FromValue(f->Value(), f->DataType()));
        }
        return r;
    } catch (const std::exception&) {
        return {Variant(0)};
    }
}

}  // namespace

bool UtilizaImpostoEntradaAutomatico() {
    auto q = NovaQuery(sql::Q_UtilizaImpostoEntrada);
    q->Open();
    return q->FieldByName("QTDE")->AsInteger() > 0;
}

Variant InicioImpostoEntradaAutomatico() {
    auto q = NovaQuery(sql::Q_InicioImpostoEntrada);
    q->Open();
    if (q->IsEmpty()) return Variant::Null();
    return Variant::Date(q->Fields(0)->AsDateTime());
}

TRetornaRegra RetornaRegraICMS(std::int64_t categoria, const std::string& ufOrigem, const std::string& ufDestino,
                               std::int64_t naturezaEstabelecimento, std::int64_t enquadramento,
                               std::int64_t classificacaoFiscal, core::TDateTime dataEntrada) {
    try {
        auto q = NovaQuery(sql::Q_RegraICMS);
        Numero(q.get(), "CATEGORIA", categoria);
        Texto(q.get(), "UF_ORIGEM", ufOrigem);
        Texto(q.get(), "UF_DESTINO", ufDestino);
        Numero(q.get(), "NATUREZA", naturezaEstabelecimento);
        Numero(q.get(), "ENQUADRAMENTO", enquadramento);
        Numero(q.get(), "CLASSIFICACAO", classificacaoFiscal);
        Data(q.get(), "DATA_ENTRADA", dataEntrada);
        return Regra(q.get());
    } catch (const std::exception&) {
        return {Variant(0)};
    }
}

TRetornaRegra RetornaRegraIPI(std::int64_t categoria, std::int64_t classificacaoFiscal, std::int64_t entidade,
                              core::TDateTime dataEntrada) {
    try {
        auto q = NovaQuery(sql::Q_RegraIPI);
        Numero(q.get(), "CATEGORIA", categoria);
        Numero(q.get(), "CLASSIFICACAO", classificacaoFiscal);
        Numero(q.get(), "ENTIDADE", entidade);
        Data(q.get(), "DATA_ENTRADA", dataEntrada);
        return Regra(q.get());
    } catch (const std::exception&) {
        return {Variant(0)};
    }
}

TRetornaRegra RetornaRegraPisCofins(std::int64_t categoria, std::int64_t classificacaoFiscal,
                                    std::int64_t enquadramento, std::int64_t entidade, core::TDateTime dataEntrada) {
    try {
        auto q = NovaQuery(sql::Q_RegraPisCofins);
        Numero(q.get(), "CATEGORIA", categoria);
        Numero(q.get(), "CLASSIFICACAO", classificacaoFiscal);
        Numero(q.get(), "ENQUADRAMENTO", enquadramento);
        Numero(q.get(), "ENTIDADE", entidade);
        Data(q.get(), "DATA_ENTRADA", dataEntrada);
        return Regra(q.get());
    } catch (const std::exception&) {
        return {Variant(0)};
    }
}

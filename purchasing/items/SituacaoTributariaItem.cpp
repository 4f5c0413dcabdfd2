/*
 * Turns a purchase item's tax codes into a decision the form can apply, in two stages. The first
 * reads one table per code through the given database into a plain structure; the second derives
 * the decision from that structure and the entry mode, without touching the database. Nothing is
 * kept between calls, so the second stage can be run alone on values built by hand.
 */
#include "purchasing/items/SituacaoTributariaItem.h"

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/Format.h"
#include "platform/db/Query.h"
#include "purchasing/ValoresCampo.h"
#include "purchasing/items/SituacaoTributariaItem.sql.h"
#include "shell/GlobalSessao.h"

namespace {

// The database is set before the query is returned, so callers only bind their parameters and open
// it.
std::unique_ptr<db::Query> Consulta(db::Database& banco, const std::vector<std::string>& linhas) {
    auto q = NovaQuery(linhas);
    q->SetDatabase(&banco);
    return q;
}

int Inteiro(db::Query* q, const char* campo) { return static_cast<int>(q->FieldByName(campo)->AsInteger()); }

}  // namespace

TSituacaoTributaria LeSituacaoTributaria(db::Database& banco, const std::string& cstIcms, const std::string& cstIpi,
                                         const std::string& cstPisCofins, std::optional<double> cfop) {
    TSituacaoTributaria s;
    {
        auto q = Consulta(banco, SituacaoTributariaItem_sql::Q_VerificaSituacaoICMS);
        // The ICMS and IPI codes are bound as text, so the leading zeros of a code such as "000"
        // count in the match.
        compras::ParametroTexto(q.get(), "codigo", cstIcms);
        q->Open();
        if (!q->IsEmpty()) {
            s.tipoIcms = Inteiro(q.get(), "CODIGO_TIPO_TRIBUTACAO");
            s.substituicao = Inteiro(q.get(), "SUBSTITUICAO_TRIBUTARIA");
            s.reducao = Inteiro(q.get(), "CODIGO_TIPO_REDUCAO");
            s.diferimento = Inteiro(q.get(), "DIFERIMENTO");
        }
    }
    {
        auto q = Consulta(banco, SituacaoTributariaItem_sql::Q_VerificaSituacaoIPI);
        compras::ParametroTexto(q.get(), "codigo", cstIpi);
        q->Open();
        if (!q->IsEmpty()) s.tipoIpi = Inteiro(q.get(), "CODIGO_TIPO_TRIBUTACAO");
    }
    std::int64_t codigoPis = 0;
    // This code is looked up as a whole number, so "01" searches for 1; text that does not convert
    // runs no query and leaves the zeros.
    if (core::TryStrToWhole(cstPisCofins, codigoPis)) {
        auto q = Consulta(banco, SituacaoTributariaItem_sql::Q_VerificaSituacaoPisCofins);
        compras::ParametroChave(q.get(), "codigo", codigoPis);
        q->Open();
        if (!q->IsEmpty()) {
            s.tipoPisCofins = Inteiro(q.get(), "CODIGO_TIPO_TRIBUTACAO");
            s.incideCusto = Inteiro(q.get(), "INCIDE_CUSTO_MEDIO");
        }
    }
    if (cfop) {
        auto q = Consulta(banco, SituacaoTributariaItem_sql::Q_TipoNatureza);
        compras::ParametroNumero(q.get(), "cfop", *cfop);
        q->Open();
        // The differential rate is typed only for an operation from another state.
        s.foraEstado = !q->IsEmpty() && q->Fields(0)->AsString() == "FE";
    }
    return s;
}

// The ICMS rate part is decided only for manual entry; in automatic mode its flags stay false and
// aliquotaICMS stays empty. The ST, IPI and PIS/COFINS answers are given in both modes. The
// deferral and average-cost values play no part here and are just passed on in situacao.
TDecisaoTributaria AvaliaSituacao(const TSituacaoTributaria& situacao, const TModoSituacao& modo) {
    TDecisaoTributaria d;
    d.situacao = situacao;
    d.aliquotasManuais = !modo.impostoAutomatico;
    if (d.aliquotasManuais) {
        d.abreAliquotasInterestaduais = situacao.foraEstado;
        const bool tributado = situacao.tipoIcms == 1;
        // A reduced base is typed only for a taxed ICMS that has one.
        d.abreReducaoICMS = tributado && situacao.reducao != 0;
        // An untaxed ICMS gets rate 0, or the typed one in the special case: with 12 typed and
        // especial090 set it stays 12. For a taxed ICMS the value is left empty, meaning the rate
        // is not to be set.
        if (!tributado) d.aliquotaICMS = modo.especial090 ? modo.aliquotaDigitada : 0;
        d.zeraReducaoICMS = !d.abreReducaoICMS;
    }
    d.icmsSTComCredito = situacao.substituicao == 1;
    d.calculaIPI = situacao.tipoIpi == 1;
    d.calculaPisCofins = situacao.tipoPisCofins == 1 || situacao.tipoPisCofins == 3;
    return d;
}

TDecisaoTributaria AvaliaSituacao(db::Database& banco, const std::string& cstIcms, const std::string& cstIpi,
                                  const std::string& cstPisCofins, std::optional<double> cfop,
                                  const TModoSituacao& modo) {
    return AvaliaSituacao(LeSituacaoTributaria(banco, cstIcms, cstIpi, cstPisCofins, cfop), modo);
}

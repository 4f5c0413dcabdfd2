/*
 * Registers the routines that read and write settings of the calling session, and gathers the
 * registration of many routine groups behind one entry point. The handlers keep no settings of
 * their own: the company, the rights and the NLS settings live in the session each call carries.
 * What SET_EMPRESA stores is therefore what GET_EMPRESA later reads in that session.
 */
#include <cmath>

#include "database/routines/Builders.h"
#include "database/routines/Routines.h"

namespace database {

using builders::Function;
using builders::Procedure;

void RegisterPkgKorva(db::RoutineRegistry& registry) {
    registry.Register(Procedure("KORVA.PKG_KORVA.SET_EMPRESA", {{"P_EMPRESA", db::FieldType::Integer}},
                                [](db::RoutineCall& c) { c.session.SetCompany(c.Arg(0)); }));
    registry.Register(Function("KORVA.PKG_KORVA.GET_EMPRESA", db::FieldType::Integer, {}, [](db::RoutineCall& c) {
        const db::Value& v = c.session.Company();
        // The setter stores its argument unconverted, so a company held as a float is turned into
        // the declared integer here: 3.0 comes back as 3. A null or an integer passes through
        // unchanged.
        c.result = v.IsFloat() ? db::Value(static_cast<std::int64_t>(std::llround(v.Float()))) : v;
    }));
    // The rights of the current user: "PKG_KORVA.NO_INSERT" and friends in the session
    // (null, i.e. allowed, until something sets them).
    for (const char* right : {"NO_INSERT", "NO_UPDATE", "NO_DELETE"}) {
        std::string var = std::string("PKG_KORVA.") + right;
        // The name is captured by value because the handler outlives this loop pass; a reference
        // to var would dangle.
        registry.Register(Function(std::string("KORVA.PKG_KORVA.GET_") + right, db::FieldType::Integer, {},
                                   [var](db::RoutineCall& c) { c.result = c.session.Var(var); }));
    }
    registry.Register(Procedure("KORVA.SET_NLS_PARAMETERS", {}, [](db::RoutineCall& c) {
        // The whole settings object is replaced, so earlier NLS changes in the session are lost.
        c.session.SetNls(db::NlsSettings{});  // the Brazilian defaults: DD/MM/YYYY, decimal comma
    }));
}

void RegisterRoutines(db::RoutineRegistry& registry) {
    RegisterPkgKorva(registry);
    RegisterGlobal(registry);
    RegisterPkgErro(registry);
    RegisterPkgInconsistenciaContabil(registry);
    RegisterFaturamento(registry);
    RegisterNotaSaida(registry);
    RegisterDataFaturamento(registry);
    RegisterDocumentosFiscais(registry);
    RegisterPkgNotaFiscal(registry);
    RegisterPkgMdfe(registry);
    RegisterPkgMde(registry);
    RegisterExpedicao(registry);
    RegisterPkgPedido(registry);
    RegisterPkgPedidoFechamento(registry);
    RegisterPkgPedidoRede(registry);
    RegisterPkgPedidoCartao(registry);
    RegisterPkgItemPedido(registry);
    RegisterFechamentoRomaneio(registry);
    RegisterPkgRomaneio(registry);
    RegisterGeraNotaSaida(registry);
    RegisterPkgEmissaoReceituario(registry);
    RegisterPkgNotaSaidaPeso(registry);
    RegisterNFeTexto(registry);
    RegisterPkgSupplierPay(registry);
    RegisterPontoVenda(registry);
    RegisterPkgNotaEntrada(registry);
    RegisterPkgOrdemCompra(registry);
    RegisterPkgFechamentoNotaEntrada(registry);
    RegisterPkgItemEntradaBem(registry);
    RegisterPkgTituloPagar(registry);
    RegisterPkgInstrucaoCobranca(registry);
    RegisterPkgCustoTitulo(registry);
    RegisterPkgTitulosNotaEntrada(registry);
    // This group joins its SQL from namespace-scope strings built at program start, so
    // RegisterRoutines must not be called from another file's static initializer.
    RegisterPkgLiquidacao(registry);
    RegisterPkgBoletoRegistrado(registry);
    RegisterPkgFreteCtrc(registry);
    RegisterPkgTabelaRateioNota(registry);
    RegisterPkgEntregaOrdemCompra(registry);
}

}  // namespace database

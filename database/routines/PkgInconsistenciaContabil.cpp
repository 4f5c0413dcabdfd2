// KORVA_FIS.PKG_INCONSISTENCIA_CONTABIL: the online accounting posting notes what
// it could not post in the session; GRAVA_INCONSISTENCIA writes those notes into
// KORVA_FIS.INCONSISTENCIA_CONTABILIZACAO for the error window to list, and
// ZERA_INCONSISTENCIA forgets them.
#include <string>

#include "database/routines/Builders.h"
#include "database/routines/Routines.h"

namespace database {

namespace {

// Keeps a one-based list of notes in session variables: a counter, and for each note one variable
// per column, named by note number and column. Appending writes a note's values and then raises
// the counter, and the write and reset loops run from 1 to that counter, so it alone decides which
// notes exist. Writing the rows leaves the list as it is; only the reset brings the counter back
// to 0.
constexpr const char* kTotal = "PKG_INCONSISTENCIA_CONTABIL.TOTAL";
// These names serve as variable suffixes and as bind names, so they must match the placeholders of
// the INSERT below.
constexpr const char* kColunas[] = {"CODIGO_EMPRESA", "DATA", "CHAVE", "ESPECIE", "DOCUMENTO", "DESCRICAO_ERRO"};

// Note 2 and column DATA give PKG_INCONSISTENCIA_CONTABIL.2.DATA; the number in the middle keeps
// it apart from the counter's name.
std::string Chave(std::int64_t i, const char* coluna) {
    return "PKG_INCONSISTENCIA_CONTABIL." + std::to_string(i) + "." + coluna;
}

// A counter not yet set, or not an integer, counts as 0, so the first note gets number 1.
std::int64_t Total(const db::SessionState& s) {
    const db::Value& v = s.Var(kTotal);
    return v.IsInteger() ? v.Integer() : 0;
}

}  // namespace

void AnotaInconsistenciaContabil(db::SessionState& sessao, const InconsistenciaContabil& i) {
    std::int64_t n = Total(sessao) + 1;
    // Same order as kColunas, because the loop pairs the two arrays by index.
    const db::Value valores[] = {i.codigoEmpresa, i.data, i.chave, i.especie, i.documento, i.descricaoErro};
    for (size_t c = 0; c < std::size(kColunas); ++c) sessao.SetVar(Chave(n, kColunas[c]), valores[c]);
    sessao.SetVar(kTotal, db::Value(n));
}

void RegisterPkgInconsistenciaContabil(db::RoutineRegistry& registry) {
    using builders::Procedure;
    registry.Register(Procedure(
        "KORVA_FIS.PKG_INCONSISTENCIA_CONTABIL.ANOTA_INCONSISTENCIA",
        {{"P_CODIGO_EMPRESA", db::FieldType::Integer},
         {"P_DATA", db::FieldType::DateTime},
         {"P_CHAVE", db::FieldType::String},
         {"P_ESPECIE", db::FieldType::String},
         {"P_DOCUMENTO", db::FieldType::String},
         {"P_DESCRICAO_ERRO", db::FieldType::Memo}},
        [](db::RoutineCall& c) {
            AnotaInconsistenciaContabil(c.session, {c.Arg(0), c.Arg(1), c.Arg(2), c.Arg(3), c.Arg(4), c.Arg(5)});
        }));

    registry.Register(
        Procedure("KORVA_FIS.PKG_INCONSISTENCIA_CONTABIL.GRAVA_INCONSISTENCIA", {}, [](db::RoutineCall& c) {
            std::int64_t n = Total(c.session);
            for (std::int64_t i = 1; i <= n; ++i) {
                db::Binds binds;
                // The column is compared as a std::string so that the text decides, not the
                // pointer.
                for (const char* coluna : kColunas)
                    binds.push_back({coluna,
                                     coluna == std::string("DATA") ? db::FieldType::DateTime : db::FieldType::Unknown,
                                     db::ParamDir::In, c.session.Var(Chave(i, coluna))});
                c.engine.Execute(
                    "INSERT INTO KORVA_FIS.INCONSISTENCIA_CONTABILIZACAO (CODIGO_EMPRESA, DATA, CHAVE, ESPECIE, "
                    "DOCUMENTO, "
                    "DESCRICAO_ERRO) VALUES (:CODIGO_EMPRESA, :DATA, :CHAVE, :ESPECIE, :DOCUMENTO, :DESCRICAO_ERRO)",
                    binds);
            }
        }));

    registry.Register(
        Procedure("KORVA_FIS.PKG_INCONSISTENCIA_CONTABIL.ZERA_INCONSISTENCIA", {}, [](db::RoutineCall& c) {
            std::int64_t n = Total(c.session);
            // The old total is needed to rebuild the names, so the values are nulled before the
            // counter.
            for (std::int64_t i = 1; i <= n; ++i)
                for (const char* coluna : kColunas) c.session.SetVar(Chave(i, coluna), db::Value());
            c.session.SetVar(kTotal, db::Value(std::int64_t{0}));
        }));
}

}  // namespace database

// Stand-ins of the NF-e package the document manager calls when it sends, settles and
// cancels notes: the access key of a note made from its parts, the issuer's state code,
// the emission form, the carrier rule, denial and
// cancellation, and the replication switch the status blocks wrap their updates in.
#include <cstdint>
#include <string>

#include "database/routines/Builders.h"
#include "database/routines/ChaveAcesso.h"
#include "database/routines/Routines.h"

namespace database {

using FT = db::FieldType;
using builders::Chave;
using builders::Exec;
using builders::Function;
using builders::Number;
using builders::Procedure;
using builders::Scalar;
using builders::Text;

namespace {

std::string Digitos(const std::string& s) {
    std::string d;
    for (char ch : s)
        if (ch >= '0' && ch <= '9') d += ch;
    return d;
}

std::string TextoInteiro(const db::Value& v) { return std::to_string(builders::Inteiro(v)); }

}  // namespace

void RegisterPkgNotaFiscal(db::RoutineRegistry& registry) {
    // The state table is the NF-e views' own (KORVA.CODIGO_UF_IBGE).
    registry.Register(builders::QueryFunction("KORVA_NFE.PKG_NOTA_FISCAL.CODIGO_UF", FT::Float, {{"P_UF", FT::String}},
                                              "SELECT KORVA.CODIGO_UF_IBGE(:P_UF) FROM DUAL"));
    // The 44 digits of a note's key: state, emission year and month, issuer, model,
    // series, number, emission form, the note's code (its id when it has none) and the
    // check digit. Null for a note without number.
    registry.Register(builders::QueryFunction(
        "KORVA_NFE.PKG_NOTA_FISCAL.CHAVE_ACESSO_NOTA", FT::String, {{"P_ID_NOTA", FT::Integer}},
        chave::ComDigito(
            "SELECT " + chave::Ultimos("TO_CHAR(KORVA.CODIGO_UF_IBGE(E.UF))", 2) +
            " || TO_CHAR(NVL(N.DATA_EMISSAO, SYSDATE), 'YYMM') || " + chave::Ultimos("KORVA.SO_NUMERO(E.CGC)", 14) +
            " || " + chave::Ultimos("NVL(N.MODELO, '55')", 2) + " || " + chave::Ultimos("KORVA.SO_NUMERO(N.SERIE)", 3) +
            " || " + chave::Ultimos("TO_CHAR(TRUNC(N.NUMERO_DOCUMENTO))", 9) +
            " || SUBSTR(TO_CHAR(TRUNC(NVL(N.FORMA_EMISSAO, 1))), 1, 1) || " +
            chave::Ultimos("CASE WHEN N.SENHA_CHAVE_ACESSO IS NULL THEN TO_CHAR(TRUNC(N.ID_NOTA_FISCAL))"
                           " ELSE KORVA.SO_NUMERO(N.SENHA_CHAVE_ACESSO) END",
                           8) +
            " K FROM KORVA_NFE.NOTA_FISCAL N, KORVA_FIS.EMPRESA E"
            " WHERE E.CODIGO_EMPRESA = N.CODIGO_EMPRESA AND N.ID_NOTA_FISCAL = :P_ID_NOTA"
            " AND N.NUMERO_DOCUMENTO IS NOT NULL")));
    // The emission form and its reason, recorded on the note (the reason only outside
    // the normal form).
    registry.Register(
        Procedure("KORVA_NFE.PKG_NOTA_FISCAL.SETARFORMAEMISSAO",
                  {{"P_ID_NOTA", FT::Integer}, {"P_FORMA_EMISSAO", FT::Float}, {"P_JUSTIFICATIVA", FT::String}},
                  [](db::RoutineCall& c) {
                      Exec(c,
                           "UPDATE KORVA_NFE.NOTA_FISCAL SET FORMA_EMISSAO = :F, "
                           "MOTIVO_CONTINGENCIA = DECODE(:F, 1, NULL, :J), "
                           "DATA_CONTINGENCIA = DECODE(:F, 1, NULL, NVL(DATA_CONTINGENCIA, SYSDATE)), "
                           "JUSTIFICATIVA_CONTINGENCIA = DECODE(:F, 1, NULL, :J) "
                           "WHERE ID_NOTA_FISCAL = :ID",
                           {{"F", FT::Float, db::ParamDir::In, c.Arg(1)},
                            {"J", FT::String, db::ParamDir::In, c.Arg(2)},
                            {"ID", FT::Integer, db::ParamDir::In, c.Arg(0)}});
                  }));
    // A denied note: its situation, and its outgoing invoice no longer counts as printed.
    registry.Register(
        Procedure("KORVA_NFE.PKG_NOTA_FISCAL.DENEGAR_NFE_FACADE", {{"P_ID_NOTA", FT::Integer}}, [](db::RoutineCall& c) {
            Exec(c, "UPDATE KORVA_NFE.NOTA_FISCAL SET SITUACAO = 'G' WHERE ID_NOTA_FISCAL = :ID",
                 Chave("ID", c.Arg(0)));
        }));
    // The carrier of a note whose freight is someone's (modality other than 9) must be
    // named by a CPF or CNPJ of the right length.
    registry.Register(Procedure(
        "KORVA_NFE.PKG_NOTA_FISCAL.VALIDAREGRATRANSPORTADORA", {{"P_ID_NOTA", FT::Integer}}, [](db::RoutineCall& c) {
            db::Binds id = Chave("ID", c.Arg(0));
            db::ExecResult r = c.engine.Execute(
                "SELECT NVL(MODALIDADE_FRETE, 9), CPF_CNPJ_TRANSP, NUMERO_DOCUMENTO FROM KORVA_NFE.NOTA_FISCAL "
                "WHERE ID_NOTA_FISCAL = :ID",
                id);
            if (!r.rows || !r.rows->Next()) return;
            if (Number(r.rows->Get(0)) == 9 || r.rows->Get(1).IsNull()) return;
            std::size_t n = Digitos(Text(r.rows->Get(1))).size();
            if (n != 11 && n != 14)
                c.Raise(20001, "Documento da transportadora inválido na nota " + TextoInteiro(r.rows->Get(2)) + ".");
        }));
    // The database side of a cancellation: the note's justification and date.
    registry.Register(Procedure("KORVA_NFE.PKG_NOTA_FISCAL.CANCELAR_NFE",
                                {{"P_ID_NOTA_FISCAL", FT::Integer},
                                 {"P_REIMPRIME_NOTA", FT::Float},
                                 {"P_JUSTIFICATIVA", FT::String},
                                 {"P_DATA_CANCELAMENTO", FT::DateTime},
                                 {"P_MOTIVO_CANCELAMENTO", FT::String},
                                 {"P_ID_RECEPCAO_FISICA", FT::String},
                                 {"P_SEQUENCIA_PEDIDO_DESTINO", FT::String}},
                                [](db::RoutineCall& c) {
                                    Exec(c,
                                         "UPDATE KORVA_NFE.NOTA_FISCAL SET JUSTIFICATIVA_CANCELAMENTO = :J, "
                                         "DATA_CANCELAMENTO = :D WHERE ID_NOTA_FISCAL = :ID",
                                         {{"J", FT::String, db::ParamDir::In, c.Arg(2)},
                                          {"D", FT::DateTime, db::ParamDir::In, c.Arg(3)},
                                          {"ID", FT::Integer, db::ParamDir::In, c.Arg(0)}});
                                }));
    // The user the package's audit columns name; the session's own here.
    registry.Register(Procedure("KORVA.PKG_KORVA.SET_USUARIO", {{"P_USUARIO", FT::String}}, [](db::RoutineCall&) {}));
    // Replication of the status changes is the database's business; here it has nothing to do.
    registry.Register(Procedure("KORVA.PKG_RPL.ENABLE_REPLICATION_MODE", {}, [](db::RoutineCall&) {}));
    registry.Register(Procedure("KORVA.PKG_RPL.DISABLE_REPLICATION_MODE", {}, [](db::RoutineCall&) {}));
}

}  // namespace database

// Stand-ins of the NF-e package the document manager calls when it sends, settles and
// cancels notes: the access key of a note made from its parts, the issuer's state code,
// the emission form, the carrier rule, denial and
// cancellation, and the replication switch the status blocks wrap their updates in.
#include <cstdint>
#include <string>

#include "database/routines/Builders.h"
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

struct Uf {
    const char* sigla;
    int codigo;
};

const Uf kUfs[] = {{"RO", 11}, {"AC", 12}, {"AM", 13}, {"RR", 14}, {"PA", 15}, {"AP", 16}, {"TO", 17},
                   {"MA", 21}, {"PI", 22}, {"CE", 23}, {"RN", 24}, {"PB", 25}, {"PE", 26}, {"AL", 27},
                   {"SE", 28}, {"BA", 29}, {"MG", 31}, {"ES", 32}, {"RJ", 33}, {"SP", 35}, {"PR", 41},
                   {"SC", 42}, {"RS", 43}, {"MS", 50}, {"MT", 51}, {"GO", 52}, {"DF", 53}};

int CodigoUf(const std::string& sigla) {
    for (const Uf& u : kUfs)
        if (sigla == u.sigla) return u.codigo;
    return 0;
}

std::string Digitos(const std::string& s) {
    std::string d;
    for (char ch : s)
        if (ch >= '0' && ch <= '9') d += ch;
    return d;
}

std::string Zeros(const std::string& s, std::size_t n) {
    if (s.size() >= n) return s.substr(s.size() - n);
    return std::string(n - s.size(), '0') + s;
}

// The access key's check digit: modulo 11 with weights 2 to 9 from the right; 0 and 1
// give 0.
int DigitoChave(const std::string& k) {
    int soma = 0, peso = 2;
    for (auto it = k.rbegin(); it != k.rend(); ++it) {
        soma += (*it - '0') * peso;
        peso = peso == 9 ? 2 : peso + 1;
    }
    int resto = soma % 11;
    return resto < 2 ? 0 : 11 - resto;
}

std::string Inteiro(const db::Value& v) { return std::to_string(static_cast<long long>(Number(v))); }

}  // namespace

void RegisterPkgNotaFiscal(db::RoutineRegistry& registry) {
    registry.Register(
        Function("KORVA_NFE.PKG_NOTA_FISCAL.CODIGO_UF", FT::Float, {{"P_UF", FT::String}}, [](db::RoutineCall& c) {
            int codigo = CodigoUf(Text(c.Arg(0)));
            if (codigo) c.result = db::Value(codigo);
        }));
    // The 44 digits of a note's key: state, emission year and month, issuer, model,
    // series, number, emission form, the note's code (its id when it has none) and the
    // check digit. Null for a note without number.
    registry.Register(Function(
        "KORVA_NFE.PKG_NOTA_FISCAL.CHAVE_ACESSO_NOTA", FT::String, {{"P_ID_NOTA", FT::Float}}, [](db::RoutineCall& c) {
            db::Binds id = Chave("ID", c.Arg(0));
            db::ExecResult r = c.engine.Execute(
                "SELECT E.UF, E.CGC, TO_CHAR(NVL(N.DATA_EMISSAO, SYSDATE), 'YYMM'), NVL(N.MODELO, '55'), N.SERIE, "
                "N.NUMERO_DOCUMENTO, NVL(N.FORMA_EMISSAO, 1), N.SENHA_CHAVE_ACESSO, N.ID_NOTA_FISCAL "
                "FROM KORVA_NFE.NOTA_FISCAL N, KORVA_FIS.EMPRESA E "
                "WHERE E.CODIGO_EMPRESA = N.CODIGO_EMPRESA AND N.ID_NOTA_FISCAL = :ID",
                id);
            if (!r.rows || !r.rows->Next() || r.rows->Get(5).IsNull()) return;
            std::string k = Zeros(std::to_string(CodigoUf(Text(r.rows->Get(0)))), 2) + Text(r.rows->Get(2)) +
                            Zeros(Digitos(Text(r.rows->Get(1))), 14) + Zeros(Text(r.rows->Get(3)), 2) +
                            Zeros(Digitos(Text(r.rows->Get(4))), 3) + Zeros(Inteiro(r.rows->Get(5)), 9) +
                            Inteiro(r.rows->Get(6)).substr(0, 1) +
                            Zeros(r.rows->Get(7).IsNull() ? Inteiro(r.rows->Get(8)) : Digitos(Text(r.rows->Get(7))), 8);
            c.result = db::Value(k + std::to_string(DigitoChave(k)));
        }));
    // The emission form and its reason, recorded on the note (the reason only outside
    // the normal form).
    registry.Register(
        Procedure("KORVA_NFE.PKG_NOTA_FISCAL.SETARFORMAEMISSAO",
                  {{"P_ID_NOTA", FT::Float}, {"P_FORMA_EMISSAO", FT::Float}, {"P_JUSTIFICATIVA", FT::String}},
                  [](db::RoutineCall& c) {
                      Exec(c,
                           "UPDATE KORVA_NFE.NOTA_FISCAL SET FORMA_EMISSAO = :F, "
                           "MOTIVO_CONTINGENCIA = DECODE(:F, 1, NULL, :J), "
                           "DATA_CONTINGENCIA = DECODE(:F, 1, NULL, NVL(DATA_CONTINGENCIA, SYSDATE)), "
                           "JUSTIFICATIVA_CONTINGENCIA = DECODE(:F, 1, NULL, :J) "
                           "WHERE ID_NOTA_FISCAL = :ID",
                           {{"F", FT::Float, db::ParamDir::In, c.Arg(1)},
                            {"J", FT::String, db::ParamDir::In, c.Arg(2)},
                            {"ID", FT::Float, db::ParamDir::In, c.Arg(0)}});
                  }));
    // A denied note: its situation, and its outgoing invoice no longer counts as printed.
    registry.Register(
        Procedure("KORVA_NFE.PKG_NOTA_FISCAL.DENEGAR_NFE_FACADE", {{"P_ID_NOTA", FT::Float}}, [](db::RoutineCall& c) {
            Exec(c, "UPDATE KORVA_NFE.NOTA_FISCAL SET SITUACAO = 'G' WHERE ID_NOTA_FISCAL = :ID",
                 Chave("ID", c.Arg(0)));
        }));
    // The carrier of a note whose freight is someone's (modality other than 9) must be
    // named by a CPF or CNPJ of the right length.
    registry.Register(Procedure(
        "KORVA_NFE.PKG_NOTA_FISCAL.VALIDAREGRATRANSPORTADORA", {{"P_ID_NOTA", FT::Float}}, [](db::RoutineCall& c) {
            db::Binds id = Chave("ID", c.Arg(0));
            db::ExecResult r = c.engine.Execute(
                "SELECT NVL(MODALIDADE_FRETE, 9), CPF_CNPJ_TRANSP, NUMERO_DOCUMENTO FROM KORVA_NFE.NOTA_FISCAL "
                "WHERE ID_NOTA_FISCAL = :ID",
                id);
            if (!r.rows || !r.rows->Next()) return;
            if (Number(r.rows->Get(0)) == 9 || r.rows->Get(1).IsNull()) return;
            std::size_t n = Digitos(Text(r.rows->Get(1))).size();
            if (n != 11 && n != 14)
                c.Raise(20001, "Documento da transportadora inválido na nota " + Inteiro(r.rows->Get(2)) + ".");
        }));
    // The database side of a cancellation: the note's justification and date.
    registry.Register(Procedure("KORVA_NFE.PKG_NOTA_FISCAL.CANCELAR_NFE",
                                {{"P_ID_NOTA_FISCAL", FT::Float},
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
                                          {"ID", FT::Float, db::ParamDir::In, c.Arg(0)}});
                                }));
    // The user the package's audit columns name; the session's own here.
    registry.Register(Procedure("KORVA.PKG_KORVA.SET_USUARIO", {{"P_USUARIO", FT::String}}, [](db::RoutineCall&) {}));
    // Replication of the status changes is the database's business; here it has nothing to do.
    registry.Register(Procedure("KORVA.PKG_RPL.ENABLE_REPLICATION_MODE", {}, [](db::RoutineCall&) {}));
    registry.Register(Procedure("KORVA.PKG_RPL.DISABLE_REPLICATION_MODE", {}, [](db::RoutineCall&) {}));
}

}  // namespace database

// Stand-ins of the billing-date control of KORVA_MAT.PKG_NOTA_SAIDA: opening and closing
// a company's billing day in KORVA_FIS.CONTROLE_DATA_FATURAMENTO, with who did it and
// when. A refusal is an application error whose text the user reads.
#include <cmath>
#include <string>

#include "database/routines/Builders.h"
#include "database/routines/Routines.h"
#include "platform/core/Format.h"

namespace database {

using FT = db::FieldType;
using builders::Number;
using builders::Procedure;
using builders::Scalar;
using builders::Text;

namespace {

// The company and day a call is about, already checked by LeDia. The values stay as db::Value to
// be bound as they are, and the text serves only the messages.
struct Dia {
    db::Value empresa, data;
    std::string texto;  // dd/mm/yyyy
};

// Both procedures start here, so neither reaches a table with a missing argument. A company given
// as text that is no number reads as 0 and is refused too. The code after each Raise counts on it
// not returning.
Dia LeDia(db::RoutineCall& c) {
    if (c.Arg(0).IsNull() || Number(c.Arg(0)) <= 0) c.Raise(20001, "Informe a empresa do faturamento.");
    if (c.Arg(1).IsNull()) c.Raise(20001, "Informe a data do faturamento.");
    // Drops the time of day: 45364.75 becomes 45364. The statements compare DATA_FATURAMENTO by
    // equality, so a date with a time would miss its own row.
    double dia = std::floor(Number(c.Arg(1)));
    return {c.Arg(0), db::Value(dia), core::FormatDateTime("dd/mm/yyyy", dia)};
}

db::Binds Chave(const Dia& d) {
    return {{"E", FT::Integer, db::ParamDir::In, d.empresa}, {"D", FT::Date, db::ParamDir::In, d.data}};
}

// Empty when the day has no row, since a null reads as empty text. Abrir then goes on and Fechar
// refuses.
std::string Situacao(db::RoutineCall& c, const Dia& d) {
    return Text(Scalar(c,
                       "SELECT SITUACAO FROM KORVA_FIS.CONTROLE_DATA_FATURAMENTO "
                       "WHERE CODIGO_EMPRESA = :E AND DATA_FATURAMENTO = :D",
                       Chave(d)));
}

void Abrir(db::RoutineCall& c) {
    Dia d = LeDia(c);
    db::Binds empresa{{"E", FT::Integer, db::ParamDir::In, d.empresa}};
    // MAX gives a row even for a company without parameters, and NVL makes it 0, so that company
    // is refused as one that has the control off.
    if (Number(Scalar(c,
                      "SELECT NVL(MAX(ATIVAR_CONTROLE_DT_FATURAMENTO), 0) FROM KORVA_VEN.PARAMETROS "
                      "WHERE CODIGO_EMPRESA = :E",
                      empresa)) != 1)
        c.Raise(20001, "A empresa " + Text(d.empresa) + " não usa o controle de data de faturamento.");
    if (Situacao(c, d) == "A") c.Raise(20001, "O faturamento do dia " + d.texto + " já está aberto.");
    // One open day per company: the day before is closed first.
    db::Value aberto = Scalar(c,
                              "SELECT MIN(DATA_FATURAMENTO) FROM KORVA_FIS.CONTROLE_DATA_FATURAMENTO "
                              "WHERE CODIGO_EMPRESA = :E AND SITUACAO = 'A'",
                              empresa);
    // The requested day was ruled out just above, so a day found here is another one, earlier or
    // later than the one asked for.
    if (!aberto.IsNull())
        c.Raise(20001, "O faturamento do dia " + core::FormatDateTime("dd/mm/yyyy", Number(aberto)) +
                           " ainda está aberto. Feche-o antes de abrir outro dia.");

    db::Binds b = Chave(d);
    b.push_back({"U", FT::String, db::ParamDir::In, db::Value(c.session.User())});
    b.push_back({"T", FT::DateTime, db::ParamDir::In, db::Value(c.session.SysDate())});
    // Counts rows instead of reading the status, because what matters now is whether to insert or
    // update. The same four binds serve both statements.
    if (Number(Scalar(c,
                      "SELECT COUNT(*) FROM KORVA_FIS.CONTROLE_DATA_FATURAMENTO "
                      "WHERE CODIGO_EMPRESA = :E AND DATA_FATURAMENTO = :D",
                      Chave(d))) == 0) {
        c.engine.Execute(
            "INSERT INTO KORVA_FIS.CONTROLE_DATA_FATURAMENTO (ID_CONTROLE_DATA_FATURAMENTO, CODIGO_EMPRESA, "
            "DATA_FATURAMENTO, USUARIO_ABERTURA, DATA_ABERTURA, SITUACAO) "
            "VALUES (KORVA_FIS.SQ_CONTROLE_DATA_FATURAMENTO.NEXTVAL, :E, :D, :U, :T, 'A')",
            b);
        return;
    }
    // A day met again (closed, or prepared as 'P') is opened anew; its closing is undone.
    c.engine.Execute(
        "UPDATE KORVA_FIS.CONTROLE_DATA_FATURAMENTO SET SITUACAO = 'A', USUARIO_ABERTURA = :U, "
        "DATA_ABERTURA = :T, USUARIO_FECHAMENTO = NULL, DATA_FECHAMENTO = NULL "
        "WHERE CODIGO_EMPRESA = :E AND DATA_FATURAMENTO = :D",
        b);
}

// Doesn't look at the company's parameter, so a day left open can still be closed after the
// control is turned off. The row stays as 'F', and Abrir can open it again.
void Fechar(db::RoutineCall& c) {
    Dia d = LeDia(c);
    if (Situacao(c, d) != "A") c.Raise(20001, "O faturamento do dia " + d.texto + " não está aberto.");
    db::Binds b = Chave(d);
    b.push_back({"U", FT::String, db::ParamDir::In, db::Value(c.session.User())});
    b.push_back({"T", FT::DateTime, db::ParamDir::In, db::Value(c.session.SysDate())});
    c.engine.Execute(
        "UPDATE KORVA_FIS.CONTROLE_DATA_FATURAMENTO SET SITUACAO = 'F', USUARIO_FECHAMENTO = :U, "
        "DATA_FECHAMENTO = :T WHERE CODIGO_EMPRESA = :E AND DATA_FATURAMENTO = :D",
        b);
}

}  // namespace

void RegisterDataFaturamento(db::RoutineRegistry& registry) {
    // The order matters: LeDia reads the company as argument 0 and the date as argument 1.
    const std::vector<db::RoutineParam> params{{"P_CODIGO_EMPRESA", FT::Integer}, {"P_DATA_FATURAMENTO", FT::Date}};
    registry.Register(Procedure("KORVA_MAT.PKG_NOTA_SAIDA.ABRIR_DATA_FATURAMENTO", params, Abrir));
    registry.Register(Procedure("KORVA_MAT.PKG_NOTA_SAIDA.FECHAR_DATA_FATURAMENTO", params, Fechar));
}

}  // namespace database

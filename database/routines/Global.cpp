// Stand-ins of the functions the global library calls: package error texts, the CNPJ
// check, the release of a payable's due date and the receivable-title number format.
#include <cmath>
#include <string>

#include "database/routines/Builders.h"
#include "database/routines/CheckDigits.h"
#include "database/routines/Routines.h"
#include "platform/core/DateTime.h"

namespace database {

int ReceitaCheckDigit(const std::string& d, int maxWeight) {
    int sum = 0, w = 2;
    for (size_t i = d.size(); i-- > 0;) {
        sum += (d[i] - '0') * w;
        w = (maxWeight && w == maxWeight) ? 2 : w + 1;
    }
    int r = sum % 11;
    return r < 2 ? 0 : 11 - r;
}

namespace {

using builders::Function;
using builders::Number;
using builders::Text;

std::string Digits(const std::string& s) {
    std::string d;
    for (char c : s)
        if (c >= '0' && c <= '9') d += c;
    return d;
}

bool AllSame(const std::string& d) { return d.find_first_not_of(d[0]) == std::string::npos; }

bool ValidCnpj(const std::string& d) {
    if (d.size() != 14 || AllSame(d)) return false;
    return ReceitaCheckDigit(d.substr(0, 12), 9) == d[12] - '0' && ReceitaCheckDigit(d.substr(0, 13), 9) == d[13] - '0';
}

bool ValidCpf(const std::string& d) {
    if (d.size() != 11 || AllSame(d)) return false;
    return ReceitaCheckDigit(d.substr(0, 9), 0) == d[9] - '0' && ReceitaCheckDigit(d.substr(0, 10), 0) == d[10] - '0';
}

// The user text of a message raised by a package: what follows the first
// "ORA-20nnn: " up to the end of its line; nothing for other messages.
std::string PackageText(const std::string& message) {
    size_t at = message.find("ORA-20");
    if (at == std::string::npos) return "";
    size_t colon = message.find(": ", at);
    if (colon == std::string::npos) return "";
    size_t begin = colon + 2;
    size_t end = message.find_first_of("\r\n", begin);
    return message.substr(begin, end == std::string::npos ? std::string::npos : end - begin);
}

}  // namespace

void RegisterGlobal(db::RoutineRegistry& registry) {
    using FT = db::FieldType;
    registry.Register(
        Function("KORVA.PKG_ERRO.MENSAGEM_PKG", FT::String, {{"P_MENSAGEM", FT::String}}, [](db::RoutineCall& c) {
            std::string t = PackageText(Text(c.Arg(0)));
            c.result = t.empty() ? db::Value() : db::Value(t);
        }));
    // 'S' for a valid CNPJ (or CPF), 'N' otherwise.
    registry.Register(Function("KORVA_MAT.CNPJ", FT::String, {{"P_CNPJ", FT::String}}, [](db::RoutineCall& c) {
        std::string d = Digits(Text(c.Arg(0)));
        c.result = db::Value(ValidCnpj(d) || ValidCpf(d) ? "S" : "N");
    }));
    // 1 (released) when the due date is today or later, 0 for a date already past.
    registry.Register(Function("KORVA_FIN.PKG_TITULO_PAGAR.LIBERACAOVENCIMENTOPAGAR", FT::Integer,
                               {{"P_CODIGO_EMPRESA", FT::Integer},
                                {"P_CODIGO_FORNECEDOR", FT::Integer},
                                {"P_NUMERO_TITULO", FT::String},
                                {"P_USUARIO_LIBERADO", FT::String},
                                {"P_DATA_VENCIMENTO", FT::DateTime}},
                               [](db::RoutineCall& c) {
                                   const db::Value& due = c.Arg(4);
                                   if (due.IsNull()) {
                                       c.result = db::Value(0);
                                       return;
                                   }
                                   double today = std::floor(c.session.SysDate());
                                   c.result = db::Value(std::floor(Number(due)) >= today ? 1 : 0);
                               }));
    // The instalment of a title as its boletos print it: what follows the "-" of its number
    // ("<number>-<k>"), "1" when it has none.
    registry.Register(builders::QueryFunction(
        "KORVA_FIN.PARCELA", FT::String, {{"P_SEQUENCIAL_TITULO_RECEBER", FT::Integer}},
        "SELECT CASE WHEN INSTR(T.NUMERO_TITULO, '-') > 0 THEN SUBSTR(T.NUMERO_TITULO, INSTR(T.NUMERO_TITULO, '-') + 1) "
        "ELSE '1' END FROM KORVA_FIN.TITULO_RECEBER T WHERE T.SEQUENCIAL_TITULO_RECEBER = :P_SEQUENCIAL_TITULO_RECEBER"));
    // The title's number at the bank (nosso número): one past the counter of its account
    // when the bank numbers per account ('C'), else of the bank; the counter moves on.
    registry.Register(builders::Procedure(
        "KORVA_FIN.PKG_TITULO_RECEBER.GERANOSSONUMERO", {{"P_SEQUENCIAL_TITULO_RECEBER", FT::Integer}},
        [](db::RoutineCall& c) {
            const db::Binds titulo = builders::Chave("T", c.Arg(0));
            // A title that has its number keeps it ("." is the mark of none).
            const db::Value atual = builders::Scalar(
                c, "SELECT TRIM(NUMERO_TITULO_BANCO) FROM KORVA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = :T",
                titulo);
            if (!atual.IsNull() && !Text(atual).empty() && Text(atual) != ".") return;
            const db::Value porConta = builders::Scalar(
                c,
                "SELECT CASE WHEN NVL(B.TIPO_NUMERACAO_BOLETO,'B') = 'C' THEN 1 ELSE 0 END FROM KORVA_FIN.TITULO_RECEBER T,"
                " KORVA_FIN.BANCO B WHERE B.CODIGO_BANCO = T.CODIGO_BANCO AND T.SEQUENCIAL_TITULO_RECEBER = :T",
                titulo);
            if (porConta.IsNull()) c.Raise(20001, "Banco do título não encontrado!");
            if (Number(porConta) == 1) {
                // The title's account, else its bank's default one (as the slip shows it).
                const std::string conta =
                    "(SELECT NVL(X.SEQUENCIAL_CONTA_CORRENTE, B.SEQUENCIAL_CONTA_CORRENTE) FROM KORVA_FIN.TITULO_RECEBER X,"
                    " KORVA_FIN.BANCO B WHERE B.CODIGO_BANCO = X.CODIGO_BANCO AND X.SEQUENCIAL_TITULO_RECEBER = :T)";
                builders::Exec(c,
                               "UPDATE KORVA_FIN.CONTA_CORRENTE SET NUMERO_BOLETO = NVL(NUMERO_BOLETO,0) + 1"
                               " WHERE SEQUENCIAL_CONTA_CORRENTE = " + conta,
                               titulo);
                builders::Exec(c,
                               "UPDATE KORVA_FIN.TITULO_RECEBER T SET NUMERO_TITULO_BANCO = (SELECT TO_CHAR(C.NUMERO_BOLETO)"
                               " FROM KORVA_FIN.CONTA_CORRENTE C WHERE C.SEQUENCIAL_CONTA_CORRENTE = " + conta +
                               ") WHERE T.SEQUENCIAL_TITULO_RECEBER = :T",
                               titulo);
            } else {
                builders::Exec(c,
                               "UPDATE KORVA_FIN.BANCO SET NUMERO_BOLETO = NVL(NUMERO_BOLETO,0) + 1 WHERE CODIGO_BANCO ="
                               " (SELECT CODIGO_BANCO FROM KORVA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = :T)",
                               titulo);
                builders::Exec(c,
                               "UPDATE KORVA_FIN.TITULO_RECEBER T SET NUMERO_TITULO_BANCO = (SELECT TO_CHAR(B.NUMERO_BOLETO)"
                               " FROM KORVA_FIN.BANCO B WHERE B.CODIGO_BANCO = T.CODIGO_BANCO)"
                               " WHERE T.SEQUENCIAL_TITULO_RECEBER = :T",
                               titulo);
            }
        }));
    // The issuer's code as the remittance writes it: the code and digit as typed, without
    // the blanks around them (no bank of the installations pads it further).
    registry.Register(builders::QueryFunction("KORVA_FIN.PKG_REMESSA.FORMATA_CODIGO_CEDENTE", FT::String,
                                              {{"P_CODIGO_BANCO", FT::Integer}, {"P_CODIGO_CEDENTE", FT::String}},
                                              "SELECT TRIM(:P_CODIGO_CEDENTE) FROM DUAL"));
    // The text without blanks, carriage returns and line feeds (null when nothing is left).
    registry.Register(builders::QueryFunction(
        "KORVA.RETIRA_ESPACOS_ENTER", FT::String, {{"P_TEXTO", FT::String}},
        "SELECT NULLIF(REPLACE(REPLACE(REPLACE(:P_TEXTO, ' ', ''), CHR(13), ''), CHR(10), ''), '') FROM DUAL"));
    // Number, separator, instalment: "A" gives the instalment as a letter (1 = A), a
    // format of zeros pads it to that width, anything else writes it as it is. A separator
    // or format not given is the company's (SEPARADOR_SUFIXO_PARCELA, FORMATO_SUFIXO_PARCELA).
    registry.Register(Function("KORVA_FIN.PKG_TITULO_RECEBER.FORMATANUMEROTITULORECEBER", FT::String,
                               {{"P_CODIGO_EMPRESA", FT::Integer},
                                {"P_NUMERO_TITULO", FT::String},
                                {"P_PARCELA", FT::Float},
                                {"P_SEPARADOR", FT::String},
                                {"P_FORMATO", FT::String}},
                               [](db::RoutineCall& c) {
                                   std::string numero = Text(c.Arg(1));
                                   std::string separador = Text(c.Arg(3));
                                   std::string formato = Text(c.Arg(4));
                                   if (separador.empty() || formato.empty()) {
                                       db::Binds empresa = builders::Chave("E", c.Arg(0));
                                       db::ExecResult r = c.engine.Execute(
                                           "SELECT P.SEPARADOR_SUFIXO_PARCELA, P.FORMATO_SUFIXO_PARCELA FROM "
                                           "KORVA_FIN.PARAMETROS P WHERE P.CODIGO_EMPRESA = :E",
                                           empresa);
                                       if (r.rows && r.rows->Next()) {
                                           if (separador.empty()) separador = Text(r.rows->Get(0));
                                           if (formato.empty()) formato = Text(r.rows->Get(1));
                                       }
                                   }
                                   long parcela = std::lround(Number(c.Arg(2)));
                                   std::string p = std::to_string(parcela);
                                   if (formato == "A" && parcela >= 1 && parcela <= 26) {
                                       p = std::string(1, static_cast<char>('A' + parcela - 1));
                                   } else if (!formato.empty() && formato.find_first_not_of('0') == std::string::npos &&
                                              p.size() < formato.size()) {
                                       p = std::string(formato.size() - p.size(), '0') + p;
                                   }
                                   c.result = db::Value(numero + separador + p);
                               }));
}

}  // namespace database

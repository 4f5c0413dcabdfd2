#include "shell/dialogs/CondicaoLivre.h"

#include <algorithm>
#include <set>

#include "platform/db/sql/Engine.h"
#include "platform/db/sql/Tokenizer.h"

namespace dialogs {

namespace {

using db::sql::Tok;

// Words a condition may use that are not columns.
const std::set<std::string>& PalavrasDaCondicao() {
    static const std::set<std::string> s{"AND", "OR", "NOT", "IN", "IS", "NULL", "LIKE", "BETWEEN", "ESCAPE",
                                         "CASE", "WHEN", "THEN", "ELSE", "END", "SYSDATE"};
    return s;
}

// Functions a condition may call: plain value functions without side effects.
const std::set<std::string>& FuncoesPermitidas() {
    static const std::set<std::string> s{
        "UPPER", "LOWER", "TRIM", "LTRIM", "RTRIM", "SUBSTR", "LENGTH", "INSTR", "REPLACE", "LPAD", "RPAD",
        "NVL", "NVL2", "COALESCE", "DECODE", "TO_DATE", "TO_CHAR", "TO_NUMBER", "TRUNC", "ROUND", "ABS",
        "ADD_MONTHS", "LAST_DAY", "MONTHS_BETWEEN", "FLOOR", "CEIL", "MOD", "SIGN", "GREATEST", "LEAST"};
    return s;
}

bool TemComentario(const std::string& antes) {
    return antes.find("/*") != std::string::npos || antes.find("--") != std::string::npos;
}

}  // namespace

std::string ValidaCondicaoLivre(const std::string& condicao, const std::vector<std::string>& colunas,
                                const std::string& alias) {
    db::sql::Tokens toks;
    try {
        toks = db::sql::Tokenize(condicao);
    } catch (const std::exception& e) {
        return e.what();
    }
    std::set<std::string> nomes;
    for (auto& c : colunas) nomes.insert(db::sql::Upper(c));
    auto ehColuna = [&](const std::string& nome) { return nomes.count(db::sql::Upper(nome)) > 0; };
    int nivel = 0;
    for (size_t i = 0; i < toks.size(); ++i) {
        const db::sql::Token& t = toks[i];
        if (TemComentario(t.before)) return "Comentários não são permitidos no critério.";
        if (t.Is(Tok::End)) break;
        const db::sql::Token& prox = toks[std::min(i + 1, toks.size() - 1)];
        switch (t.kind) {
            case Tok::Bind:
                return "Parâmetros não são permitidos no critério.";
            case Tok::Op:
                if (t.text == ";") return "O critério deve ser uma única condição.";
                if (t.text == "(") ++nivel;
                if (t.text == ")" && --nivel < 0) return "Parênteses não conferem.";
                if (t.text == "@") return "Referências a outros bancos não são permitidas.";
                break;
            case Tok::Quoted:
                if (!ehColuna(t.text))
                    return "Campo desconhecido: \"" + t.text + "\"";
                if (prox.IsOp(".")) return "Nome qualificado não permitido: \"" + t.text + "\"";
                break;
            case Tok::Word: {
                const std::string w = db::sql::Upper(t.text);
                if (prox.IsOp("(")) {
                    if (FuncoesPermitidas().count(w) || w == "IN" || w == "AND" || w == "OR" || w == "NOT")
                        break;
                    return "Função não permitida no critério: " + t.text;
                }
                // X.CAMPO: the wrapped query's own alias only.
                if (prox.IsOp(".")) {
                    if (w != db::sql::Upper(alias)) return "Tabela não permitida no critério: " + t.text;
                    const db::sql::Token& campo = toks[std::min(i + 2, toks.size() - 1)];
                    if (!(campo.Is(Tok::Word) || campo.Is(Tok::Quoted)) || !ehColuna(campo.text))
                        return "Campo desconhecido: " + campo.text;
                    i += 2;
                    break;
                }
                if (PalavrasDaCondicao().count(w) || ehColuna(t.text)) break;
                return "Campo desconhecido: " + t.text;
            }
            default:
                break;
        }
    }
    if (nivel != 0) return "Parênteses não conferem.";
    return {};
}

}  // namespace dialogs

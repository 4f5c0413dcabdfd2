#include "shell/dialogs/CondicaoLivre.h"

#include "platform/db/FreeCondition.h"

namespace dialogs {

std::string ValidaCondicaoLivre(const std::string& condicao, const std::vector<std::string>& colunas,
                                const std::string& alias) {
    using Falha = db::FreeConditionFault;
    const Falha f = db::CheckFreeCondition(condicao, colunas, alias);
    switch (f.kind) {
        case Falha::None: return {};
        case Falha::Unreadable: return f.text;
        case Falha::Comment: return "Comentários não são permitidos no critério.";
        case Falha::Bind: return "Parâmetros não são permitidos no critério.";
        case Falha::Separator: return "O critério deve ser uma única condição.";
        case Falha::Parentheses: return "Parênteses não conferem.";
        case Falha::DatabaseLink: return "Referências a outros bancos não são permitidas.";
        case Falha::UnknownColumn: return "Campo desconhecido: " + f.text;
        case Falha::QualifiedName: return "Nome qualificado não permitido: \"" + f.text + "\"";
        case Falha::Function: return "Função não permitida no critério: " + f.text;
        case Falha::Table: return "Tabela não permitida no critério: " + f.text;
    }
    return {};
}

}  // namespace dialogs

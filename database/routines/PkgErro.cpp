// KORVA.PKG_ERRO.MENSAGEM_ERRO: the user's text of a raw database message. The
// error window shows what it returns and keeps the raw text as the technical one.
#include <regex>
#include <string>

#include "database/routines/Builders.h"
#include "database/routines/Routines.h"

namespace database {

namespace {

// "ORA-20001: text" -> 20001 and "text"; the first line of a message only, since
// the lines after it are the call stack (ORA-06512) the user does not need.
bool LeCodigo(const std::string& linha, int& codigo, std::string& texto) {
    static const std::regex re(R"(^\s*ORA-(\d{5}):\s?(.*)$)");
    std::smatch m;
    if (!std::regex_match(linha, m, re)) return false;
    codigo = std::stoi(m[1].str());
    texto = m[2].str();
    return true;
}

std::string Entre(const std::string& texto, char abre, char fecha) {
    auto a = texto.find(abre);
    if (a == std::string::npos) return {};
    auto f = texto.find(fecha, a + 1);
    if (f == std::string::npos) return {};
    return texto.substr(a + 1, f - a - 1);
}

std::string SemAspas(std::string s) {
    std::string out;
    for (char c : s)
        if (c != '"') out += c;
    return out;
}

}  // namespace

std::string MensagemErro(const std::string& mensagem) {
    // The Oracle message is somewhere in the raw text: datasets may put their own
    // words before it ("Q_Romaneio: ORA-00001...").
    std::string::size_type inicio = mensagem.find("ORA-");
    if (inicio == std::string::npos) return mensagem;
    std::string resto = mensagem.substr(inicio);
    std::string primeira = resto.substr(0, resto.find_first_of("\r\n"));
    int codigo = 0;
    std::string texto;
    if (!LeCodigo(primeira, codigo, texto)) return mensagem;
    if (codigo >= 20000 && codigo <= 20999) return texto;
    switch (codigo) {
        case 1: return "Registro já cadastrado: a chave informada já existe (" + Entre(texto, '(', ')') + ").";
        case 1400: {
            std::string coluna = SemAspas(Entre(texto, '(', ')'));
            return "Campo obrigatório não informado (" + coluna + ").";
        }
        case 2291: return "Registro relacionado não encontrado (" + Entre(texto, '(', ')') + ").";
        case 2292:
            return "O registro não pode ser excluído: existem registros que dependem dele (" + Entre(texto, '(', ')') +
                   ").";
        case 54: return "Registro em uso por outro usuário. Aguarde e tente novamente.";
        case 1476: return "Divisão por zero.";
        case 1403: return "Nenhum registro encontrado.";
        case 1422: return "A consulta retornou mais de um registro.";
        default: return mensagem;
    }
}

void RegisterPkgErro(db::RoutineRegistry& registry) {
    registry.Register(builders::Function("KORVA.PKG_ERRO.MENSAGEM_ERRO", db::FieldType::String,
                                         {{"P_MENSAGEM", db::FieldType::String}}, [](db::RoutineCall& c) {
                                             const db::Value& v = c.Arg(0);
                                             if (v.IsNull()) {
                                                 c.result = db::Value();
                                                 return;
                                             }
                                             c.result = MensagemErro(v.IsText() ? v.Text() : std::string());
                                         }));
}

}  // namespace database

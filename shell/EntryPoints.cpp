#include "shell/EntryPoints.h"

#include "platform/core/Exceptions.h"

namespace entrypoints {

namespace {

VerificaModulo verifica = nullptr;

std::string_view Apara(std::string_view s) {
    auto b = s.find_first_not_of(" \t\r\n");
    if (b == std::string_view::npos) return {};
    auto e = s.find_last_not_of(" \t\r\n");
    return s.substr(b, e - b + 1);
}

}  // namespace

const char* NomeFamilia(Familia familia) {
    switch (familia) {
        case Familia::host: return "host";
        case Familia::nota_saida: return "nota_saida";
        case Familia::nota_saida_servico: return "nota_saida_servico";
        case Familia::nota_avulsa: return "nota_avulsa";
        case Familia::nota_devolucao: return "nota_devolucao";
        case Familia::certificado_sanitario: return "certificado_sanitario";
        case Familia::guia_transito: return "guia_transito";
        case Familia::duplicata: return "duplicata";
        case Familia::boleto: return "boleto";
    }
    return "?";
}

const EntryPoint* Procura(std::string_view nome) {
    nome = Apara(nome);
    if (nome.empty()) return nullptr;
    for (const EntryPoint& e : Tabela())
        if (nome == e.nome) return &e;
    return nullptr;
}

const EntryPoint& ExigeDaFamilia(std::string_view nome, Familia familia) {
    std::string limpo(Apara(nome));
    if (limpo.empty()) throw core::Exception("Nenhum ponto de entrada informado.");
    const EntryPoint* e = Procura(limpo);
    if (!e) throw core::Exception("Ponto de entrada \"" + limpo + "\" não encontrado.");
    if (e->familia != familia)
        throw core::Exception("Ponto de entrada \"" + limpo + "\" não é do tipo " + NomeFamilia(familia) + ".");
    return *e;
}

void ExigeModuloPronto(const char* entrada) {
    if (verifica) verifica(entrada);
}

void SetVerificaModulo(VerificaModulo v) { verifica = v; }

}  // namespace entrypoints

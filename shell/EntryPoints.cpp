#include "shell/EntryPoints.h"

#include <string>
#include <utility>
#include <vector>

#include "platform/core/Exceptions.h"
#include "platform/core/Format.h"
#include "platform/core/Text.h"
#include "shell/EntryPoints.sql.h"
#include "shell/GlobalSessao.h"

namespace entrypoints {

namespace {

VerificaModulo verifica = nullptr;

// Made on first use: registrations run from other units' load-time initialisers.
std::vector<std::pair<std::string, CriaJanelaDeRoteiro>>& JanelasDeRoteiro() {
    static std::vector<std::pair<std::string, CriaJanelaDeRoteiro>> janelas;
    return janelas;
}

// A configured name loses every blank and control character at both ends (codes up to
// 32), as the setting's text is trimmed before the lookup.
std::string_view Apara(std::string_view s) {
    auto corta = [](char c) { return static_cast<unsigned char>(c) <= 32; };
    std::size_t b = 0, e = s.size();
    while (b < e && corta(s[b])) ++b;
    while (e > b && corta(s[e - 1])) --e;
    return s.substr(b, e - b);
}

}  // namespace

// A program that links the windows but no plug-in (a test of one folder, a screenshot
// program) prints through no layout: every configured name is then unknown. A module or a
// test that has a table defines it, and its definition takes the place of this one.
[[gnu::weak]] std::span<const EntryPoint> Tabela() { return {}; }

const char* NomeFamilia(Familia familia) {
    switch (familia) {
        case Familia::host: return "host";
        case Familia::nota_saida: return "nota_saida";
        case Familia::nota_saida_servico: return "nota_saida_servico";
        case Familia::nota_avulsa: return "nota_avulsa";
        case Familia::nota_devolucao: return "nota_devolucao";
        case Familia::certificado_sanitario: return "certificado_sanitario";
        case Familia::guia_transito: return "guia_transito";
        case Familia::certificado_carga: return "certificado_carga";
        case Familia::guia_carga: return "guia_carga";
        case Familia::certificado_avulso: return "certificado_avulso";
        case Familia::guia_avulsa: return "guia_avulsa";
        case Familia::duplicata: return "duplicata";
        case Familia::boleto: return "boleto";
        case Familia::ctrc: return "ctrc";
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

namespace {

const EntryPoint& ExigeNomeConfigurado(const std::string& nome, Familia familia, const std::string& onde) {
    const std::string limpo(Apara(nome));
    const std::string prefixo = "Não foi possível executar a impressão: ";
    if (limpo.empty()) throw core::Exception(prefixo + "nenhum ponto de entrada configurado em " + onde + ".");
    const EntryPoint* e = Procura(limpo);
    if (!e)
        throw core::Exception(prefixo + "o ponto de entrada \"" + limpo + "\" configurado em " + onde +
                              " não existe neste módulo.");
    if (e->familia != familia)
        throw core::Exception(prefixo + "o ponto de entrada \"" + limpo + "\" configurado em " + onde +
                              " não é do tipo " + NomeFamilia(familia) + ".");
    return *e;
}

}  // namespace

const EntryPoint& ExigeConfigurado(const std::string& coluna, Familia familia) {
    Variant v = LeConfiguracao(coluna);
    return ExigeNomeConfigurado(v.IsNull() ? std::string() : v.AsString(), familia,
                                "KORVA.CONFIG_KORVA." + core::UpperCase(coluna));
}

const EntryPoint& ExigeBoletoDoBanco(std::int64_t codigoBanco) {
    auto q = NovaQuery(EntryPoints_sql::RotinaBoletoDoBanco);
    q->ParamByName("BANCO")->SetAsInteger(codigoBanco);
    q->Open();
    const std::string banco = std::to_string(codigoBanco);
    const std::string onde = "KORVA_FIN.BANCO.PROCEDURE_IMPRIME_BOLETO do banco " + banco;
    if (q->IsEmpty())
        throw core::Exception("Não foi possível executar a impressão: o banco " + banco + " não está cadastrado.");
    return ExigeNomeConfigurado(q->FieldByName("PROCEDURE_IMPRIME_BOLETO")->AsString(), Familia::boleto, onde);
}

void ExigeModuloPronto(const char* entrada) {
    if (verifica) verifica(entrada);
}

void SetVerificaModulo(VerificaModulo v) { verifica = v; }

bool RegistraJanelaDeRoteiro(const char* nome, CriaJanelaDeRoteiro cria) {
    JanelasDeRoteiro().emplace_back(nome, cria);
    return true;
}

CriaJanelaDeRoteiro JanelaDeRoteiro(std::string_view nome) {
    for (const auto& [n, cria] : JanelasDeRoteiro())
        if (n == nome) return cria;
    return nullptr;
}

}  // namespace entrypoints

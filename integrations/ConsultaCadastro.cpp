#include "integrations/ConsultaCadastro.h"
#include "integrations/ConsultaCadastro.sql.h"

#include <algorithm>
#include <cctype>

#include "platform/core/Exceptions.h"
#include "platform/db/Transaction.h"
#include "shell/GlobalSessao.h"

namespace integrations {

namespace {

const char* const kCaminho = "/ManagerAPIWeb/nfe/conscad";

}  // namespace

std::string Base64(const std::string& s) {
    static const char* const t = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string r;
    size_t i = 0;
    for (; i + 2 < s.size(); i += 3) {
        const unsigned v = (unsigned char)s[i] << 16 | (unsigned char)s[i + 1] << 8 | (unsigned char)s[i + 2];
        r += t[v >> 18 & 63], r += t[v >> 12 & 63], r += t[v >> 6 & 63], r += t[v & 63];
    }
    if (i + 1 == s.size()) {
        const unsigned v = (unsigned char)s[i] << 16;
        r += t[v >> 18 & 63], r += t[v >> 12 & 63], r += "==";
    } else if (i + 2 == s.size()) {
        const unsigned v = (unsigned char)s[i] << 16 | (unsigned char)s[i + 1] << 8;
        r += t[v >> 18 & 63], r += t[v >> 12 & 63], r += t[v >> 6 & 63], r += '=';
    }
    return r;
}

namespace {

std::string Apara(std::string s) {
    const auto vazio = [](unsigned char c) { return std::isspace(c) != 0; };
    s.erase(s.begin(), std::find_if_not(s.begin(), s.end(), vazio));
    s.erase(std::find_if_not(s.rbegin(), s.rend(), vazio).base(), s.end());
    return s;
}

std::string SoDigitos(const std::string& s) {
    std::string r;
    for (char c : s)
        if (c >= '0' && c <= '9') r += c;
    return r;
}

// Every occurrence of `de` removed, letters compared without case.
std::string RemoveSemCaixa(std::string s, const std::string& de) {
    auto baixa = [](std::string x) {
        for (char& c : x) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return x;
    };
    const std::string alvo = baixa(de);
    for (size_t p = baixa(s).find(alvo); p != std::string::npos; p = baixa(s).find(alvo, p)) s.erase(p, de.size());
    return s;
}

// The server's own failure ("EXCEPTION|...;"), told apart from the authority's answers.
bool Excecao(const std::string& xml) { return FindString("EXCEPTION", xml) || FindString("ZedaRivEViVudirarav", xml); }

// The document is registered as no taxpayer in the state: by CNPJ, state registration or CPF.
bool NaoContribuinte(const std::string& status) { return status == "259" || status == "261" || status == "264"; }

// An answer to the question asked: one registration (111), several (112), or none as a
// taxpayer. Any other status is the authority refusing or failing the query (999, 656,
// 108, 109, a rejected request...): the customer was not consulted.
bool StatusRespondeCadastro(const std::string& status) {
    return status == "111" || status == "112" || NaoContribuinte(status);
}

// What may be kept a day and answered from the cache.
bool RespondeCadastro(const std::string& xml) {
    return !Excecao(xml) && StatusRespondeCadastro(GetValueTag("cStat", xml));
}

// An answer the authority could have given: text (no NUL nor control bytes, UTF-8 or the
// single-byte texts some servers relay), no DOCTYPE and a status of its own. Random bytes
// or an HTML or DOCTYPE envelope answered with 200 is no registration answer.
bool RespostaDeCadastro(const std::string& xml) {
    for (unsigned char c : xml)
        if (c == 0 || (c < 0x20 && c != '\n' && c != '\r' && c != '\t') || c == 0x7F) return false;
    std::string maiusculo = xml;
    for (char& c : maiusculo) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (maiusculo.find("<!DOCTYPE") != std::string::npos || maiusculo.find("<HTML") != std::string::npos) return false;
    return !GetValueTag("cStat", xml).empty();
}

// The municipality: xMun when the answer has it; without one (or "-") the name of the
// IBGE code of the answer's state.
std::string Municipio(const std::string& bloco, const std::string& uf) {
    std::string cidade;
    if (FindString("<xMun>", bloco)) cidade = DecodificaEntidades(GetValueTag("xMun", bloco));
    if ((cidade.empty() || cidade == "-") && FindString("<cMun>", bloco)) {
        const std::string codigo = SoDigitos(GetValueTag("cMun", bloco));
        if (codigo.empty()) return cidade;
        auto q = NovaQuery(ConsultaCadastro_sql::NomeCidade);
        q->ParamByName("CMUN")->SetAsFloat(std::stod(codigo));
        q->ParamByName("UF")->SetAsString(uf);
        q->Open();
        cidade = q->IsEmpty() ? std::string() : q->FieldByName("NOME")->AsString();
    }
    return cidade;
}

std::string Endereco(const std::string& bloco) {
    std::string e = DecodificaEntidades(GetValueTag("xLgr", bloco));
    if (FindString("<xCpl>", bloco)) e += ", " + DecodificaEntidades(GetValueTag("xCpl", bloco));
    return e;
}

std::string CepComTraco(const std::string& cep) {
    if (cep.size() <= 5) return cep;
    return cep.substr(0, 5) + "-" + cep.substr(5);
}

}  // namespace

std::string GetValueTag(const std::string& tag, const std::string& xml) {
    const std::string abre = "<" + tag + ">", fecha = "</" + tag + ">";
    const size_t a = xml.find(abre), f = xml.find(fecha);
    if (a == std::string::npos || f == std::string::npos || f < a + abre.size()) return {};
    return xml.substr(a + abre.size(), f - a - abre.size());
}

bool FindString(const std::string& parte, const std::string& texto) { return texto.find(parte) != std::string::npos; }

std::string DecodificaEntidades(const std::string& texto) {
    std::string r;
    for (size_t i = 0; i < texto.size(); ++i) {
        if (texto[i] != '&') {
            r += texto[i];
            continue;
        }
        const size_t fim = texto.find(';', i);
        if (fim == std::string::npos || fim - i > 10) {
            r += texto[i];
            continue;
        }
        const std::string nome = texto.substr(i + 1, fim - i - 1);
        std::string valor;
        if (nome == "amp") valor = "&";
        else if (nome == "lt") valor = "<";
        else if (nome == "gt") valor = ">";
        else if (nome == "quot") valor = "\"";
        else if (nome == "apos") valor = "'";
        else if (nome.size() > 1 && nome[0] == '#') {
            unsigned long cp = 0;
            try {
                cp = (nome[1] == 'x' || nome[1] == 'X') ? std::stoul(nome.substr(2), nullptr, 16) : std::stoul(nome.substr(1));
            } catch (const std::exception&) {
                cp = 0;
            }
            if (cp > 0 && cp < 0x80) valor = std::string(1, static_cast<char>(cp));
            else if (cp >= 0x80 && cp < 0x800) {
                valor += static_cast<char>(0xC0 | (cp >> 6));
                valor += static_cast<char>(0x80 | (cp & 0x3F));
            } else if (cp >= 0x800 && cp < 0x10000) {
                valor += static_cast<char>(0xE0 | (cp >> 12));
                valor += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
                valor += static_cast<char>(0x80 | (cp & 0x3F));
            }
        }
        if (valor.empty()) {
            r += texto[i];
            continue;
        }
        r += valor;
        i = fim;
    }
    return r;
}

ConsultaCadastro::ConsultaCadastro(net::OpcoesHttp opcoes) : opcoes_(std::move(opcoes)) {
    // The lookup runs inside an order's save: it may not hold the user for long.
    opcoes_.tempoConexaoSegundos = kTempoLimiteSegundos;
    opcoes_.tempoLimiteSegundos = kTempoLimiteSegundos;
}

void ConsultaCadastro::Mostra(const std::string& texto) {
    if (Progresso) Progresso(texto);
}

void ConsultaCadastro::ConsultaCadastroManager(const std::string& cnpj, const std::string& uf, TXMLCadastro& r) {
    auto falha = [this, &r](const std::string& motivo) {
        FalhaComunicacao = true;
        r.SituacaoCadastro.clear();
        r.SituacaoRetorno.clear();
        r.MotivoRetorno = motivo;
    };
    auto p = NovaQuery(ConsultaCadastro_sql::ParametrosManager);
    p->Open();
    if (p->IsEmpty()) {
        falha("Parametros NFE não configurado para a empresa");
        return;
    }
    try {
        const std::string host = Apara(p->FieldByName("EDOC_HOST")->AsString());
        const std::string porta = p->FieldByName("EDOC_PORTA")->AsString();
        const std::string base = (host.rfind("http", 0) == 0 ? host : "http://" + host) + ":" + porta;
        const std::string grupo = p->FieldByName("EDOC_GRUPO")->AsString();
        const std::string cnpjEmpresa = p->FieldByName("CGC")->AsString();

        auto cache = NovaQuery(ConsultaCadastro_sql::CacheCadastro);
        cache->ParamByName("CNPJ")->SetAsString(cnpj);
        cache->ParamByName("UF")->SetAsString(uf);
        cache->Open();
        std::string guardado;
        if (!cache->IsEmpty() && RespondeCadastro(cache->FieldByName("XML")->AsString()))
            guardado = cache->FieldByName("XML")->AsString();

        if (!guardado.empty()) {
            r.XML = guardado;
        } else {
            net::ClienteHttp http(opcoes_);
            http.DefineCabecalhos({"encode: true", "cnpj: " + cnpjEmpresa, "grupo: " + grupo,
                                   "Authorization: Basic " + Base64(p->FieldByName("EDOC_USUARIO")->AsString() + ":" +
                                                                    p->FieldByName("EDOC_SENHA")->AsString())});
            const net::RespostaHttp resposta = http.Get(base + kCaminho + "?grupo=" + grupo + "&cnpj=" + cnpjEmpresa +
                                                        "&CNPJConsCad=" + cnpj + "&UF=" + uf);
            if (resposta.status < 200 || resposta.status >= 300)
                throw net::EHttp("HTTP/1.1 " + std::to_string(resposta.status) + " em " + base + kCaminho);
            r.XML = resposta.corpo;
            // Not a lookup that answered: nothing of it is kept as the authority's answer.
            if (!Excecao(r.XML) && !RespostaDeCadastro(r.XML)) {
                r.XML.clear();
                falha("O servidor de documentos respondeu sem uma resposta de consulta de cadastro (" + base + kCaminho +
                      ")");
                return;
            }
            if (r.XML.size() <= 4000 && RespondeCadastro(r.XML)) {
                db::Transaction t(*cache->Database());
                for (const auto* sql : {&ConsultaCadastro_sql::LimpaCacheAntigo, &ConsultaCadastro_sql::LimpaCacheCadastro,
                                        &ConsultaCadastro_sql::GuardaCacheCadastro}) {
                    auto w = NovaQuery(*sql);
                    if (db::Param* c = w->Params().FindParam("CNPJ")) c->SetAsString(cnpj);
                    if (db::Param* u = w->Params().FindParam("UF")) u->SetAsString(uf);
                    if (db::Param* x = w->Params().FindParam("XML")) x->SetAsString(r.XML);
                    w->ExecSQL();
                }
                t.Commit();
            }
        }

        if (Excecao(r.XML)) {
            std::string motivo = r.XML;
            for (const char* tira : {"ZedaRivEViVudirarav", "EXCEPTION", "|", ";"}) motivo = RemoveSemCaixa(motivo, tira);
            falha(motivo);
            return;
        }
        r.SituacaoRetorno = GetValueTag("cStat", r.XML);
        r.MotivoRetorno = GetValueTag("xMotivo", r.XML);
        // The authority's refusal keeps its status and reason to be shown, but answers nothing.
        if (!StatusRespondeCadastro(r.SituacaoRetorno)) FalhaComunicacao = true;
        const std::string cad = GetValueTag("infCad", r.XML);
        r.SituacaoCadastro = GetValueTag("cSit", cad);
        r.Nome = DecodificaEntidades(GetValueTag("xNome", cad));
        r.Fantasia = DecodificaEntidades(GetValueTag("xFant", cad));
        r.CNPJ = GetValueTag("CNPJ", cad);
        r.IE = GetValueTag("IE", cad);
        r.Endereco = Endereco(cad);
        r.Numero = GetValueTag("nro", cad);
        r.Bairro = DecodificaEntidades(GetValueTag("xBairro", cad));
        r.UF = GetValueTag("UF", cad);
        r.Cidade = Municipio(cad, r.UF);
        r.CEP = SoDigitos(GetValueTag("CEP", cad));
        r.RegimeApuracao = GetValueTag("xRegApur", cad);
        r.CNAE = GetValueTag("CNAE", cad);
    } catch (const core::EAbort&) {
        throw;
    } catch (const std::exception& e) {
        falha(e.what());
    }
}

int ConsultaCadastro::ConsultaCNPJ(std::int64_t, const std::string& cnpj, const std::string& uf) {
    TXMLCadastro local;
    try {
        Mostra("Incializando variáveis de ambiente");
        XMLCadastro = {};
        FalhaComunicacao = false;
        Mostra("Manager eDoc Consultando Sefaz");
        ConsultaCadastroManager(cnpj, uf, local);
        XMLCadastro.XML = local.XML;
        Mostra("Analisando retorno");
        XMLCadastro.SituacaoRetorno = local.SituacaoRetorno;
        XMLCadastro.MotivoRetorno = local.MotivoRetorno;
        Mostra("Retorno: " + XMLCadastro.SituacaoRetorno + " - " + XMLCadastro.MotivoRetorno);
    } catch (const core::EAbort&) {
        throw;
    } catch (const std::exception&) {
        XMLCadastro.SituacaoRetorno.clear();
        FalhaComunicacao = true;
        Mostra("Conexão com eDoc falhou");
        return -1;
    }
    const std::string status = XMLCadastro.SituacaoRetorno;
    if (status == "111") {
        const std::string xml = XMLCadastro.XML, s = XMLCadastro.SituacaoRetorno, m = XMLCadastro.MotivoRetorno;
        XMLCadastro = local;
        XMLCadastro.XML = xml, XMLCadastro.SituacaoRetorno = s, XMLCadastro.MotivoRetorno = m;
        XMLCadastro.CEP = CepComTraco(XMLCadastro.CEP);
        return XMLCadastro.SituacaoCadastro == "1" ? 0 : 1;
    }
    if (status != "112") return -1;
    // Several registrations: the enabled one, or the one of the customer's state
    // registration, else the last.
    std::string ieCliente;
    try {
        auto q = NovaQuery(ConsultaCadastro_sql::InscricaoCliente);
        q->ParamByName("CNPJ")->SetAsString(cnpj);
        q->Open();
        if (!q->IsEmpty()) ieCliente = q->FieldByName("IE")->AsString();
    } catch (const std::exception&) {
        ieCliente.clear();
    }
    std::string resto = XMLCadastro.XML;
    int resultado = -1;
    while (!resto.empty()) {
        const size_t a = resto.find("<infCad>"), f = resto.find("</infCad>");
        if (f == std::string::npos) break;
        const size_t inicio = a == std::string::npos || a > f ? 0 : a;
        const std::string bloco = resto.substr(inicio, f + 9 - inicio);
        resto.erase(0, f + 9);
        XMLCadastro.SituacaoCadastro = GetValueTag("cSit", bloco);
        XMLCadastro.Nome = DecodificaEntidades(GetValueTag("xNome", bloco));
        XMLCadastro.Fantasia = DecodificaEntidades(GetValueTag("xFant", bloco));
        XMLCadastro.CNPJ = GetValueTag("CNPJ", bloco);
        XMLCadastro.IE = GetValueTag("IE", bloco);
        XMLCadastro.RegimeApuracao = GetValueTag("xRegApur", bloco);
        XMLCadastro.CNAE = GetValueTag("CNAE", bloco);
        XMLCadastro.UF = GetValueTag("UF", bloco);
        if (FindString("<ender>", bloco)) {
            XMLCadastro.Endereco = Endereco(bloco);
            XMLCadastro.Numero = GetValueTag("nro", bloco);
            XMLCadastro.Bairro = DecodificaEntidades(GetValueTag("xBairro", bloco));
            try {
                XMLCadastro.Cidade = Municipio(bloco, XMLCadastro.UF);
            } catch (const std::exception&) {
                XMLCadastro.Cidade.clear();
            }
            // Digits first, so a CEP that already has its dash does not get a second one.
            XMLCadastro.CEP = CepComTraco(SoDigitos(GetValueTag("CEP", bloco)));
        }
        resultado = XMLCadastro.SituacaoCadastro == "1" ? 0 : 1;
        if (XMLCadastro.SituacaoCadastro == "1" || (!ieCliente.empty() && SoDigitos(XMLCadastro.IE) == ieCliente)) break;
    }
    return resultado;
}

}  // namespace integrations

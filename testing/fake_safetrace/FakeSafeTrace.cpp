// A stand-in of the traceability library "envioXML" for tests and the scripted sessions:
// four zero-terminated texts in (address, XML document, user, password), one text out whose
// "falha" in any case means the delivery failed. It checks what the service checks: the
// address, the user and password it was given (KORVA_SAFETRACE_USUARIO and
// KORVA_SAFETRACE_SENHA when set) and a document of one order ending with CR LF. Each call
// is appended to KORVA_SAFETRACE_REGISTRO (each text as its byte count, ":", the bytes and a
// line feed); call N answers line N of KORVA_SAFETRACE_RESPOSTAS (the last line past its
// end; "OK" without the file). The answer lives in the library, as the real one's does.
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::string g_resposta;

std::string Ambiente(const char* nome) {
    const char* v = std::getenv(nome);
    return v ? v : "";
}

std::size_t ChamadasAnteriores(const std::string& registro) {
    std::ifstream f(registro, std::ios::binary);
    std::size_t textos = 0;
    while (f) {
        std::size_t n = 0;
        char doisPontos = 0;
        if (!(f >> n) || !f.get(doisPontos) || doisPontos != ':') break;
        f.ignore(static_cast<std::streamsize>(n) + 1);
        ++textos;
    }
    return textos / 4;
}

std::string Roteiro(std::size_t chamada) {
    const std::string arquivo = Ambiente("KORVA_SAFETRACE_RESPOSTAS");
    if (arquivo.empty()) return "OK";
    std::ifstream f(arquivo);
    std::vector<std::string> linhas;
    for (std::string l; std::getline(f, l);) linhas.push_back(l);
    if (linhas.empty()) return "";
    return linhas[chamada < linhas.size() ? chamada : linhas.size() - 1];
}

}  // namespace

extern "C" __attribute__((visibility("default"))) const char* envioXML(const char* url, const char* xml,
                                                                      const char* usuario, const char* senha) {
    const std::string registro = Ambiente("KORVA_SAFETRACE_REGISTRO");
    std::size_t anteriores = 0;
    if (!registro.empty()) {
        anteriores = ChamadasAnteriores(registro);
        std::ofstream f(registro, std::ios::binary | std::ios::app);
        for (const char* t : {url, xml, usuario, senha}) {
            const std::string s = t ? t : "";
            f << s.size() << ":" << s << "\n";
        }
    }
    const std::string u = Ambiente("KORVA_SAFETRACE_USUARIO"), s = Ambiente("KORVA_SAFETRACE_SENHA");
    const std::string documento = xml ? xml : "";
    if (!url || !*url) {
        g_resposta = "Falha: endereço do serviço não informado";
    } else if ((!u.empty() && u != (usuario ? usuario : "")) || (!s.empty() && s != (senha ? senha : ""))) {
        g_resposta = "Falha: usuario ou senha invalidos";
    } else if (documento.rfind("<?xml", 0) != 0 || documento.find("<pedido>") == std::string::npos ||
               documento.size() < 2 || documento.compare(documento.size() - 2, 2, "\r\n") != 0) {
        g_resposta = "FALHA: estrutura do XML invalida";
    } else {
        g_resposta = Roteiro(anteriores);
    }
    return g_resposta.c_str();
}

#include "shell/GlobalBoleto.h"

#include <cstdlib>
#include <random>

#include "platform/core/Exceptions.h"
#include "platform/core/Format.h"
#include "platform/core/Text.h"
#include "platform/core/Utf8.h"
#include "platform/ui/Dialogs.h"
#include "shell/GlobalSessao.h"
#include "shell/GlobalBoleto.sql.h"

namespace {

std::u32string CodePoints(std::string_view s) {
    std::u32string out;
    for (std::size_t pos = 0; pos < s.size();) out.push_back(core::DecodeCodePoint(s, pos));
    return out;
}

std::string Hex2(unsigned v) {
    static const char* hex = "0123456789abcdef";
    std::string out;
    do {
        out.insert(out.begin(), hex[v & 15]);
        v >>= 4;
    } while (v);
    while (out.size() < 2) out.insert(out.begin(), '0');
    return out;
}

unsigned HexValue(std::string_view pair) {
    unsigned v = 0;
    for (char c : pair) {
        int d = (c >= '0' && c <= '9')   ? c - '0'
                : (c >= 'a' && c <= 'f') ? c - 'a' + 10
                : (c >= 'A' && c <= 'F') ? c - 'A' + 10
                                         : -1;
        if (d < 0) throw core::EConvertError("'" + std::string(pair) + "' is not a valid integer value");
        v = v * 16 + static_cast<unsigned>(d);
    }
    return v;
}

void Advertencia(const std::string& texto) {
    ui::MessageDlgCaption(".:: Advertência ::.", texto, ui::mtWarning, {ui::mbOK}, ui::mbOK);
}

}  // namespace

std::string ChaveFixaCriptografia() {
    // The installation's secret: only in its settings, never in the source.
    const char* v = std::getenv("KORVA_CHAVE_SELO_BOLETO");
    if (!v || !*v) throw core::Exception("A chave do selo de boleto não está configurada (KORVA_CHAVE_SELO_BOLETO).");
    return v;
}

std::string CriptografaTexto(const std::string& modo, std::string_view texto, std::string_view chave) {
    std::u32string k = CodePoints(std::string(chave) + ChaveFixaCriptografia());
    std::size_t p = 0;
    auto nextKey = [&]() {
        unsigned code = static_cast<unsigned>(k[p]);
        p = (p + 1) % k.size();
        return code;
    };
    std::string out;
    if (modo == "E") {
        static std::mt19937 gen{std::random_device{}()};
        unsigned r = std::uniform_int_distribution<unsigned>(0, 255)(gen);
        out = Hex2(r);
        for (char32_t c : CodePoints(texto)) {
            r = ((r + static_cast<unsigned>(c)) % 255) ^ nextKey();
            out += Hex2(r);
        }
    } else if (modo == "D") {
        if (texto.size() < 2) return "";
        unsigned r = HexValue(texto.substr(0, 2));
        for (std::size_t i = 2; i + 1 < texto.size(); i += 2) {
            unsigned v = HexValue(texto.substr(i, 2));
            unsigned d = v ^ nextKey();
            unsigned code = r < d ? d - r : d + 255 - r;
            // Adding modulo 255 makes 255 after 255 come out as 0; no text holds a NUL.
            if (code == 0) code = 255;
            core::AppendCodePoint(out, static_cast<char32_t>(code));
            r = v;
        }
    }
    return out;
}

std::vector<std::string> DivideTexto(std::string_view texto, std::string_view separadores) {
    std::string limpo;
    for (char c : texto)
        if (c != '\r' && c != '\n') limpo += c;
    std::vector<std::string> partes;
    std::u32string seps = CodePoints(separadores);
    std::string atual;
    for (std::size_t pos = 0; pos < limpo.size();) {
        std::size_t start = pos;
        char32_t c = core::DecodeCodePoint(limpo, pos);
        if (seps.find(c) != std::u32string::npos) {
            partes.push_back(atual);
            atual.clear();
        } else {
            atual.append(limpo, start, pos - start);
        }
    }
    if (!limpo.empty()) partes.push_back(atual);
    return partes;
}

bool BoletoHomologado(const std::string& contaExibicao, bool avisa, std::int64_t especieCobranca,
                      std::int64_t contaCorrente) {
    auto q = NovaQuery(GlobalBoleto_sql::BoletoHomologado);
    q->ParamByName("ESPECIE")->SetAsInteger(especieCobranca);
    q->ParamByName("CONTA")->SetAsInteger(contaCorrente);
    q->Open();
    bool homologado = !q->IsEmpty();
    if (!homologado && avisa)
        Advertencia("ATENÇÃO: Não está homologada a impressão de boleto para a conta " + contaExibicao +
                    ", espécie de cobrança " + core::FormatFloat("00000", static_cast<double>(especieCobranca)) +
                    " e não será possível a emissão do boleto, por favor, contacte o administrador do sistema!");
    return homologado;
}

bool BoletoImprimivel(const std::string&, std::int64_t tituloReceber) {
    auto q = NovaQuery(GlobalBoleto_sql::BoletoImprimivel);
    q->ParamByName("TITULO")->SetAsInteger(tituloReceber);
    q->Open();
    if (q->IsEmpty()) return false;
    if (!BoletoHomologado(q->FieldByName("CONTA_EXIBICAO")->AsString(), true,
                          q->FieldByName("ID_ESPECIE_COBRANCA")->AsInteger(), q->FieldByName("CONTA")->AsInteger()))
        return false;

    auto nfe = NovaQuery(GlobalBoleto_sql::NotaDoTitulo);
    nfe->ParamByName("TITULO")->SetAsFloat(tituloReceber);
    nfe->Open();
    if (nfe->IsEmpty() || nfe->FieldByName("SITUACAO")->AsString() == "A" ||
        nfe->FieldByName("FORMA_EMISSAO")->AsInteger() != 1)
        return true;
    Advertencia("ATENÇÃO: o boleto só poderá ser impresso após a transmissão da nota !");
    return false;
}

bool BoletosNotaImprimiveis(std::int64_t notaSaida) {
    // Grouped by the same account BoletoImprimivel checks, the bank's included: titles
    // on two banks' accounts are two groups, each checked.
    auto q = NovaQuery(GlobalBoleto_sql::TitulosDaNota);
    q->ParamByName("NOTA")->SetAsFloat(notaSaida);
    q->Open();
    bool todos = true;
    for (q->First(); !q->Eof(); q->Next())
        if (!BoletoImprimivel("V", q->FieldByName("TITULO")->AsInteger())) todos = false;
    return todos;
}

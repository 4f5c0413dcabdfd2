/*
 * Turns trip rows into the JSON text posted to Trafegus. DocumentoViagem builds one object per
 * trip from its plates, CPFs and places; Endereco supplies the address members and Local extends
 * them with the conhecimentos and their notes. The remaining functions shape single texts: dates,
 * streets, digits and amounts. Nothing is kept between calls, and the time and offset come in as
 * arguments, so equal input gives equal output.
 */
#include "integrations/trips/ViagemTrafegus.h"

#include <cstdio>

#include "integrations/Json.h"
#include "platform/core/Format.h"
#include "platform/core/Text.h"
#include "platform/core/Utf8.h"

namespace integrations::viagens {

namespace {

using json::Valor;

// Shared by the origin, the intermediate places and the destination, so a change here reaches all
// three. "complemento" and "pais" have no source field and go out as empty texts, which keeps the
// members present.
Valor Endereco(const EnderecoTrafegus& e) {
    Valor v = Valor::Objeto();
    v.Com("vloc_descricao", Valor::Texto(e.descricao))
        .Com("logradouro", Valor::Texto(e.logradouro))
        .Com("complemento", Valor::Texto(""))
        .Com("cep", Valor::Texto(e.cep))
        .Com("numero", Valor::Texto(e.numero))
        .Com("bairro", Valor::Texto(e.bairro))
        .Com("cida_descricao_ibge", Valor::Texto(e.cidade))
        .Com("sigla_estado", Valor::Texto(e.estado))
        .Com("pais", Valor::Texto(""))
        .Com("refe_latitude", Valor::Texto(e.latitude))
        .Com("refe_longitude", Valor::Texto(e.longitude));
    return v;
}

Valor Local(const LocalTrafegus& l) {
    Valor v = Endereco(l.endereco);
    // Leaving early omits the member altogether instead of sending an empty list.
    if (l.conhecimentos.empty()) return v;
    Valor ctes = Valor::Lista();
    for (const ConhecimentoTrafegus& c : l.conhecimentos) {
        // A conhecimento without notes still carries "notas_fiscais", as an empty list.
        Valor notas = Valor::Lista();
        for (const NotaTrafegus& n : c.notas)
            notas.Adiciona(Valor::Objeto()
                               .Com("vnfi_numero", Valor::Texto(n.numero))
                               .Com("vnfi_pedido", Valor::Texto(n.pedido))
                               .Com("vnfi_valor", Valor::Texto(n.valor)));
        ctes.Adiciona(Valor::Objeto()
                          .Com("vlco_numero", Valor::Texto(c.numero))
                          .Com("vlco_valor", Valor::Texto(c.valor))
                          .Com("notas_fiscais", std::move(notas)));
    }
    v.Com("conhecimentos", std::move(ctes));
    return v;
}

// Lengths count code points when the text is valid UTF-8 and bytes otherwise. Primeiros makes the
// same choice, so a count and a cut of the same text agree and a valid accented letter is never
// split.
size_t Caracteres(const std::string& s) { return core::IsValidUtf8(s) ? core::CodePointCount(s) : s.size(); }
std::string Primeiros(const std::string& s, size_t n) {
    return core::IsValidUtf8(s) ? s.substr(0, core::ByteOffsetOf(s, n)) : s.substr(0, n);
}

}  // namespace

// The offset is only appended; t is not shifted, so it must already be in the zone that
// fusoMinutos describes.
std::string DataHoraTrafegus(core::TDateTime t, int fusoMinutos) {
    std::string r = core::FormatDateTime("yyyy-mm-dd\"T\"hh:nn:ss.zzz", t);
    if (fusoMinutos == 0) return r + "Z";
    // Splitting the magnitude keeps the sign out of the minutes: -210 gives 210, then 3 and 30,
    // written "-03:30".
    const int m = fusoMinutos < 0 ? -fusoMinutos : fusoMinutos;
    char fuso[16];
    std::snprintf(fuso, sizeof fuso, "%c%02d:%02d", fusoMinutos < 0 ? '-' : '+', m / 60, m % 60);
    return r + fuso;
}

std::string TextoTrafegus(const std::string& s, size_t maximo) {
    std::string r = s;
    // Only these three capitals are replaced; lower-case forms pass through unchanged.
    for (auto [de, para] : {std::pair{"Ç", "C"}, std::pair{"Ã", "A"}, std::pair{"Õ", "O"}})
        r = core::StringReplace(r, de, para, core::rfReplaceAll);
    return maximo ? Primeiros(r, maximo) : r;
}

std::string LogradouroLocal(const std::string& rua, const std::string& numero) {
    std::string r = core::Trim(rua);
    const std::string n = core::Trim(numero);
    // The 1 is the comma. A 60-character street with number "1234" makes 65, so ate is 49, the
    // street keeps 45 characters and the result has 45 + 1 + 4 = 50.
    if (Caracteres(r) + 1 + Caracteres(n) > 50) {
        const size_t ate = std::min<size_t>(Caracteres(r), 49);
        r = Primeiros(r, ate > Caracteres(n) ? ate - Caracteres(n) : 0);
    }
    return r + "," + n;
}

std::string SoDigitos(const std::string& s) {
    std::string r;
    for (char c : s)
        if (c >= '0' && c <= '9') r += c;
    return r;
}

std::string ComPonto(std::string s) {
    // "1234,56" becomes "1234.56"; a text without a comma comes back as it was.
    if (const auto v = s.find(','); v != std::string::npos) s[v] = '.';
    return s;
}

std::string DocumentoViagem(const std::vector<ViagemTrafegus>& viagens, core::TDateTime agora, int fusoMinutos) {
    Valor lista = Valor::Lista();
    for (const ViagemTrafegus& v : viagens) {
        Valor veiculos = Valor::Lista();
        for (const std::string& p : v.placas) veiculos.Adiciona(Valor::Objeto().Com("placa", Valor::Texto(p)));
        Valor motoristas = Valor::Lista();
        for (const std::string& c : v.cpfs) motoristas.Adiciona(Valor::Objeto().Com("cpf_moto", Valor::Texto(c)));
        Valor locais = Valor::Lista();
        for (const LocalTrafegus& l : v.locais) locais.Adiciona(Local(l));
        Valor viagem = Valor::Objeto();
        viagem.Com("viag_codigo_externo", Valor::Texto(v.codigoExterno))
            .Com("viag_ttra_codigo", Valor::Texto(v.tipoTransporte))
            .Com("viag_pgpg_codigo", Valor::Texto(v.pgr))
            .Com("documento_transportador", Valor::Texto(v.documentoTransportador))
            .Com("viag_valor_carga", Valor::Texto(ComPonto(v.valorCarga)))
            .Com("veiculos", std::move(veiculos))
            .Com("motoristas", std::move(motoristas))
            .Com("viag_previsao_inicio", Valor::Texto(DataHoraTrafegus(agora + 600.0 / 86400.0, fusoMinutos)))
            .Com("viag_previsao_fim", Valor::Texto(DataHoraTrafegus(agora + 1.0, fusoMinutos)))
            .Com("coordenadas", Valor::Texto(v.coordenadas))
            .Com("origem", Endereco(v.origem))
            .Com("locais", std::move(locais))
            .Com("destino", Local(v.destino));
        lista.Adiciona(std::move(viagem));
    }
    // With no trips the list stays empty and the text is still a complete document, {"viagem":[]}.
    return Valor::Objeto().Com("viagem", std::move(lista)).Serializa();
}

}  // namespace integrations::viagens

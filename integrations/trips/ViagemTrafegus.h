#pragma once
// The Trafegus trip document of a load list, from the rows its queries read: pure, so the
// document is tested without a provider. Values are texts as the columns give them.
#include <string>
#include <vector>

#include "platform/core/DateTime.h"

namespace integrations::viagens {

struct EnderecoTrafegus {
    std::string descricao, logradouro, cep, numero, bairro, cidade, estado, latitude, longitude;
};

struct NotaTrafegus {
    std::string numero, pedido, valor;
};

struct ConhecimentoTrafegus {
    std::string numero, valor;
    std::vector<NotaTrafegus> notas;
};

struct LocalTrafegus {
    EnderecoTrafegus endereco;
    std::vector<ConhecimentoTrafegus> conhecimentos;  // none: no "conhecimentos" member
};

struct ViagemTrafegus {
    std::string codigoExterno, tipoTransporte, pgr, documentoTransportador, valorCarga, coordenadas;
    std::vector<std::string> placas, cpfs;
    EnderecoTrafegus origem;
    std::vector<LocalTrafegus> locais;
    LocalTrafegus destino;
};

// The posted document: {"viagem":[...]}, members in the provider's order; the two
// forecasts are `agora` plus 10 minutes and plus 24 hours, local, with the offset.
std::string DocumentoViagem(const std::vector<ViagemTrafegus>& viagens, core::TDateTime agora, int fusoMinutos);

// "yyyy-mm-ddThh:nn:ss.zzz" and the offset from UTC ("-03:00"), or "Z" when it is zero.
std::string DataHoraTrafegus(core::TDateTime t, int fusoMinutos);

// The delivery-address texts as Trafegus takes them: "Ç", "Ã", "Õ" without their marks,
// then cut to `maximo` characters (0: not cut).
std::string TextoTrafegus(const std::string& s, size_t maximo);
// A place's street and number, "street,number", at most 50 characters: a long street is
// cut to min(its length, 49) minus the number's length first.
std::string LogradouroLocal(const std::string& rua, const std::string& numero);
// Digits only (postal codes).
std::string SoDigitos(const std::string& s);
// An amount as the provider reads it: the first decimal comma made a point.
std::string ComPonto(std::string s);

}  // namespace integrations::viagens

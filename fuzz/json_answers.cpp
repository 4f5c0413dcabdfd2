// The providers' JSON answers: any text read as a value (or refused with EJson, nothing
// else), written back and read again to the same text, and the field lookup of the
// trip-monitoring and checkout clients on it (never raising, whatever the nesting).
#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "integrations/Json.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider in(data, size);
    const std::string campo = in.ConsumeRandomLengthString(16);
    const std::string texto = in.ConsumeRemainingBytesAsString();
    (void)integrations::json::CampoTexto(texto, campo);
    (void)integrations::json::CampoTexto(texto, "codigo");
    try {
        const integrations::json::Valor v = integrations::json::Le(texto);
        const std::string escrito = v.Serializa();
        if (integrations::json::Le(escrito).Serializa() != escrito) std::abort();
    } catch (const integrations::json::EJson&) {
    }
    return 0;
}

// The payables barcode decoders: any text is checked, cut, converted and decoded without
// reading past its end, and every refusal is a message, never an exception.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "payables/modality/CodigoBarras.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The text by itself, in a buffer of its own size so that a read past it is caught.
    std::vector<char> buffer(data, data + size);
    const std::string_view texto(buffer.data(), buffer.size());
    (void)modalidade::ChecaCodigoBoleto(texto, false);
    (void)modalidade::ChecaCodigoBoleto(texto, true);
    (void)modalidade::LinhaDigitavelParaCodBar(texto);
    (void)modalidade::VencimentoNoCodBar(texto, 45000);
    modalidade::TCodBarFEBRABAN codigo;
    (void)modalidade::DecodificaCodBarFEBRABAN(texto, 45000, codigo);
    const std::string_view bloco1 = texto.substr(0, std::min<std::size_t>(12, texto.size()));
    (void)modalidade::ChecaBlocoLinhaDigitavel(texto, bloco1);
    // Bradesco's barcode layout and a layout whose rows reach past any text.
    static const std::vector<modalidade::TCampoLeiaute> leiaute = {
        {"CODIGO_BANCO", 1, 3}, {"VALOR_DOCUMENTO", 10, 10}, {"CAMPO_LIVRE", 20, 25}, {"VALOR", 5, 4}, {"VALOR", 1, 2},
        {"NOSSO_NUMERO", 0, 5}, {"NOSSO_NUMERO", 40, -3}};
    (void)modalidade::CortaCodBarBoleto(texto, leiaute, {"VALOR_DOCUMENTO", "VALOR"});
    return 0;
}

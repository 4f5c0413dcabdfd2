#include "payables/modality/CodigoBarras.h"

namespace modalidade {

namespace {
// Characters [de, ate] of the line, counted from 1, as far as the line goes.
std::string_view Trecho(std::string_view s, size_t de, size_t ate) {
    if (de > s.size()) return {};
    return s.substr(de - 1, std::min(ate, s.size()) - de + 1);
}
}  // namespace

std::string LinhaDigitavelParaCodBar(std::string_view linha) {
    // Barcode: bank and currency (1-4), general digit (33), due factor and value (34-47),
    // then the free field that the three blocks of the line carry (5-9, 11-20, 22-31).
    std::string cod;
    cod += Trecho(linha, 1, 4);
    cod += Trecho(linha, 33, 33);
    cod += Trecho(linha, 34, 47);
    cod += Trecho(linha, 5, 9);
    cod += Trecho(linha, 11, 20);
    cod += Trecho(linha, 22, 31);
    return cod;
}

}  // namespace modalidade

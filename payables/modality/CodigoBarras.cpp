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

bool VencimentoNoCodBar(std::string_view codigo, core::TDateTime emissao) {
    if (codigo.size() != 44) return false;
    const std::string_view data = codigo.substr(codigo[1] == '6' ? 23 : 19, 8);
    if (data.find_first_not_of("0123456789") != std::string_view::npos) return false;
    const auto numero = [&](size_t de, size_t n) {
        int v = 0;
        for (char c : data.substr(de, n)) v = v * 10 + (c - '0');
        return v;
    };
    core::TDateTime dia = 0;
    if (!core::TryEncodeDate(numero(0, 4), numero(4, 2), numero(6, 2), dia)) return false;
    return dia >= static_cast<double>(static_cast<long long>(emissao));
}

}  // namespace modalidade

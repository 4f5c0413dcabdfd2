// The files other programs hand us for import: the scales' weight lines and the export
// warehouse's reception return file (its lines, fields cut by a layout, numbers). A bad
// line must be refused with a conversion error, never crash or throw anything else.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "invoicing/warehouse/U_ExpedicaoArmazem.h"
#include "invoicing/closing/U_Faturamento_Detalhe_Romaneio.h"
#include "platform/core/Exceptions.h"
#include "shell/EntryPoints.h"

// No module is linked here, so no entry-point table is generated: an empty one.
namespace entrypoints {
std::span<const EntryPoint> Tabela() { return {}; }
}  // namespace entrypoints

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider in(data, size);
    const std::string pesoLinha = in.ConsumeRandomLengthString(120);
    try {
        TF_Faturamento_Detalhe_Romaneio::LeLinhaPeso(pesoLinha);
    } catch (const core::EConvertError&) {
    }

    TLayoutRetorno layout;
    const int campos = in.ConsumeIntegralInRange(0, 6);
    for (int i = 0; i < campos; ++i)
        layout.campos.push_back({in.ConsumeRandomLengthString(12), in.ConsumeIntegralInRange(-5, 200),
                                 in.ConsumeIntegralInRange(-5, 200)});
    for (const std::string& linha : LinhasArquivoRetorno(in.ConsumeRemainingBytesAsString())) {
        for (const TCampoLayout& c : layout.campos)
            if (auto v = layout.Campo(linha, c.nome)) NumeroArquivoRetorno(*v);
        NumeroArquivoRetorno(linha);
    }
    return 0;
}

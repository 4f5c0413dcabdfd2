// The document-manager server's answer lines (consults, sends, cancellations), read for
// every tab with each delimiter the windows use: a line is read into the record or
// refused with EManager, nothing else.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "edoc/manager/ManagerEdoc.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider in(data, size);
    const edoc::AbaManager abas[] = {edoc::AbaManager::NFe, edoc::AbaManager::CTe, edoc::AbaManager::Viagem,
                                     edoc::AbaManager::NFSe, edoc::AbaManager::MDFe};
    const edoc::AbaManager aba = abas[in.ConsumeIntegralInRange(0, 4)];
    const std::string delimitador = in.ConsumeBool() ? "," : (in.ConsumeBool() ? ";" : "|");
    const std::string linha = in.ConsumeRemainingBytesAsString();
    TRetornoManager retorno;
    try {
        edoc::lerRetornoManager(linha, retorno, 1, delimitador, aba, [](const std::string& c) { return "situação " + c; });
    } catch (const edoc::EManager&) {
    }
    edoc::contingenciaReconhecida(linha, "EPEC");
    return 0;
}

// The checking document manager's reading of a lot's TX2 text (testing/fake_edoc): any
// text is cut into documents and each checked as the tax authority checks it, never a
// crash or an exception; the demo and the scripted sessions send it what we write.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "testing/fake_edoc/Verificacao.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider in(data, size);
    const char* tipos[] = {"nfe", "cte", "mdfe", "nfse"};
    const std::string tipo = tipos[in.ConsumeIntegralInRange(0, 3)];
    for (const auto& documento : fake_edoc::DocumentosDoLote(in.ConsumeRemainingBytesAsString(), tipo)) {
        fake_edoc::Verifica(documento);
        fake_edoc::NumeracaoDe(documento);
    }
    return 0;
}

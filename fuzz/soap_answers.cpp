// The SOAP services' answers as the insurer's client reads them (`net::LerRespostaSoap`):
// any text, for an operation named by the input, is read into the return element's text or
// refused with ESoap (a fault, no return element, a character reference that names no
// character); nothing else may escape.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/net/Soap.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider in(data, size);
    const char* operacoes[] = {"averbaCTe20", "op", "declaraMDFe", ""};
    const std::string operacao = operacoes[in.ConsumeIntegralInRange(0, 3)];
    const std::string corpo = in.ConsumeRemainingBytesAsString();
    try {
        net::LerRespostaSoap(corpo, operacao);
    } catch (const net::ESoap&) {
    }
    return 0;
}

// The XML store's answers as the key check reads them (`recebidos::LeNFeStructArray`), and the
// document manager's answers to the DF-e request (`recebidos::ClassificaRespostaDfe`): any
// text is read into documents or refused with ESoap; any answer gets a classification.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/net/Soap.h"
#include "purchasing/received/ChaveSefaz.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider in(data, size);
    const std::string delimitador = in.ConsumeBytesAsString(in.ConsumeIntegralInRange(0, 2));
    const std::string corpo = in.ConsumeRemainingBytesAsString();
    recebidos::ClassificaRespostaDfe(corpo, delimitador);
    try {
        recebidos::LeNFeStructArray(corpo);
    } catch (const net::ESoap&) {
    }
    return 0;
}

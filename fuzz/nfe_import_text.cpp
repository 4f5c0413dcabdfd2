// The NF-e import text for the outside emitter: whatever the queries' fields hold (any
// bytes; the writer copies fields as they stand, the queries clean them), a note's
// records are written and end with their CR, and the file's conversion to Windows-1252
// takes any bytes.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "edoc/importtext/TextoNFe.h"
#include "shell/EntryPoints.h"

// No module is linked here, so no entry-point table is generated: an empty one.
namespace entrypoints {
std::span<const EntryPoint> Tabela() { return {}; }
}  // namespace entrypoints

namespace {

const char* const kColunas[] = {"NNF", "SERIE", "NATOP", "XNOME", "CNPJ", "IE", "XLGR", "NRO", "XBAIRRO",
                                "CMUN", "XMUN", "UF", "CEP", "VPROD", "VNF", "CPROD", "XPROD", "NCM",
                                "CFOP", "QCOM", "VUNCOM", "CST", "ORIG", "INFCPL", "NDUP", "DVENC", "VDUP"};

nfetexto::Linha Linha(FuzzedDataProvider& in) {
    nfetexto::Linha l;
    const int n = in.ConsumeIntegralInRange(0, 12);
    for (int i = 0; i < n; ++i)
        l.Define(kColunas[in.ConsumeIntegralInRange<std::size_t>(0, std::size(kColunas) - 1)],
                 in.ConsumeRandomLengthString(40));
    return l;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider in(data, size);
    nfetexto::Nota nota;
    const char* tipos[] = {"F", "A", "DE", "DS", "FE", "ES", "EC"};
    nota.tpnf = tipos[in.ConsumeIntegralInRange(0, 6)];
    nota.nNF = in.ConsumeIntegral<long long>();
    nota.cabecalho = Linha(in);
    const int itens = in.ConsumeIntegralInRange(0, 4);
    for (int i = 0; i < itens; ++i) nota.itens.push_back(Linha(in));
    const int titulos = in.ConsumeIntegralInRange(0, 3);
    for (int i = 0; i < titulos; ++i) nota.titulos.push_back(Linha(in));
    nota.observacoes = in.ConsumeRandomLengthString(80);
    const std::string texto = nfetexto::RegistrosNota(nota);
    if (!texto.empty() && texto.back() != '\r') std::abort();
    nfetexto::ParaWindows1252(in.ConsumeRemainingBytesAsString());
    nfetexto::ParaWindows1252(texto);
    return 0;
}

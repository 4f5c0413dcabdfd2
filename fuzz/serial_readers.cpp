// The serial readers' lines: whatever bytes a cheque's CMC-7 reader or a barcode reader
// sends, in chunks of any size, are cut into packets by the framers the windows set up
// (STX "<" to ":" ETX; CR LF) without holding more than their buffer, and each packet read
// as a CMC-7 line (banco, agência, cheque, conta) or a barcode without reading past its end;
// a refusal is an empty answer, never an exception.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "payables/modality/CodigoBarras.h"
#include "platform/ui/Serial.h"
#include "receivables/settlement/Liquidacao.h"
#include "shell/EntryPoints.h"
#include "shell/GlobalTexto.h"

// No module is linked here, so no entry-point table is generated: an empty one.
namespace entrypoints {
std::span<const EntryPoint> Tabela() { return {}; }
}  // namespace entrypoints

namespace {

// The reader's line as it arrives: the chunks the fuzzer chose, then nothing.
class Linha : public ui::SerialDevice {
public:
    explicit Linha(std::vector<std::string>* pedacos) : pedacos_(pedacos) {}
    void Open(const ui::SerialSettings&) override {}
    void Close() override {}
    std::string Read() override {
        if (pedacos_->empty()) return {};
        std::string p = std::move(pedacos_->front());
        pedacos_->erase(pedacos_->begin());
        return p;
    }

private:
    std::vector<std::string>* pedacos_;
};

void LeCheque(const std::string& pacote) {
    std::vector<char> copia(pacote.begin(), pacote.end());
    const std::string texto(copia.data(), copia.size());
    (void)RemoveSeparadoresCMC7(texto);
    if (auto l = liquidacao::LeCMC7(texto)) {
        if (l->banco.size() != 3 || l->agencia.size() != 4 || l->cheque.size() != 6 || l->conta.size() != 6 ||
            l->codigo.size() != 30)
            __builtin_trap();
    }
}

void LeCodigo(const std::string& pacote) {
    std::vector<char> copia(pacote.begin(), pacote.end());
    const std::string_view texto(copia.data(), copia.size());
    (void)modalidade::ChecaCodigoBoleto(texto, false);
    (void)modalidade::LinhaDigitavelParaCodBar(texto);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider in(data, size);
    std::vector<std::string> pedacos;
    while (in.remaining_bytes() > 0 && pedacos.size() < 64) pedacos.push_back(in.ConsumeRandomLengthString(256));
    const std::vector<std::string> todos = pedacos;
    ui::SetSerialDeviceFactory([&pedacos] { return std::make_unique<Linha>(&pedacos); });
    {
        ui::ComPort porta(nullptr);
        ui::ComDataPacket cheque(nullptr), codigo(nullptr);
        cheque.SetComPort(&porta);
        cheque.SetStartString(std::string("\x02") + "<");
        cheque.SetStopString(std::string(":") + "\x03");
        cheque.OnPacket = [](ui::Component*, const std::string& p) { LeCheque(p); };
        codigo.SetComPort(&porta);
        codigo.SetStopString("\r\n");
        codigo.OnPacket = [](ui::Component*, const std::string& p) { LeCodigo(p); };
        porta.Open();
        for (std::size_t i = 0; i <= todos.size(); ++i) porta.Poll();
        porta.Close();
    }
    ui::SetSerialDeviceFactory({});
    // The whole input as one line typed by hand.
    for (const std::string& p : todos) LeCheque(p);
    return 0;
}

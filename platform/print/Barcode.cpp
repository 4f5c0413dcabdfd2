#include "platform/print/Barcode.h"

#include <zint.h>

#include <algorithm>
#include <memory>

#include "platform/print/PdfCanvas.h"
#include "platform/print/PrintError.h"

namespace print {

namespace {

struct SymbolDeleter {
    void operator()(zint_symbol* s) const { ZBarcode_Delete(s); }
};

int ZintCode(Symbology s) {
    switch (s) {
        case Symbology::Interleaved2of5: return BARCODE_C25INTER;
        case Symbology::Code128: return BARCODE_CODE128;
        case Symbology::QrCode: return BARCODE_QRCODE;
    }
    return BARCODE_CODE128;
}

}  // namespace

Barcode EncodeBarcode(Symbology symbology, std::string_view data) {
    if (symbology == Symbology::Interleaved2of5 && data.size() % 2 != 0)
        throw PrintError("Código de barras inválido: " + std::string(data) + ".",
                         "interleaved 2 of 5 needs an even number of digits");
    std::unique_ptr<zint_symbol, SymbolDeleter> symbol(ZBarcode_Create());
    if (!symbol) throw PrintError("Erro ao gerar o código de barras.", "ZBarcode_Create failed");
    symbol->symbology = ZintCode(symbology);
    symbol->show_hrt = 0;
    symbol->input_mode = DATA_MODE;
    int rc = ZBarcode_Encode(symbol.get(), reinterpret_cast<const unsigned char*>(data.data()),
                             static_cast<int>(data.size()));
    if (rc >= ZINT_ERROR) throw PrintError("Código de barras inválido: " + std::string(data) + ".", symbol->errtxt);
    rc = ZBarcode_Buffer_Vector(symbol.get(), 0);
    if (rc >= ZINT_ERROR || !symbol->vector) throw PrintError("Erro ao gerar o código de barras.", symbol->errtxt);

    // zint's units are scaled; measure everything in the narrowest bar instead.
    double module = 0;
    double minX = 1e30, minY = 1e30, maxX = 0, maxY = 0;
    for (zint_vector_rect* r = symbol->vector->rectangles; r; r = r->next) {
        if (r->colour != -1 && r->colour != 7) continue;  // foreground only
        module = module == 0 ? r->width : std::min<double>(module, r->width);
        minX = std::min<double>(minX, r->x);
        minY = std::min<double>(minY, r->y);
        maxX = std::max<double>(maxX, r->x + r->width);
        maxY = std::max<double>(maxY, r->y + r->height);
    }
    Barcode out;
    if (module <= 0) return out;
    if (symbology == Symbology::QrCode) {
        minX = std::min(minX, minY);
        minY = minX;
    }
    for (zint_vector_rect* r = symbol->vector->rectangles; r; r = r->next) {
        if (r->colour != -1 && r->colour != 7) continue;
        out.bars.push_back({(r->x - minX) / module, (r->y - minY) / module, r->width / module, r->height / module});
    }
    out.width = (maxX - minX) / module;
    out.height = (maxY - minY) / module;
    return out;
}

void DrawBarcode(PdfCanvas& canvas, const Barcode& barcode, double x, double y, double w, double h) {
    if (barcode.width <= 0 || barcode.height <= 0) return;
    double sx = w / barcode.width, sy = h / barcode.height;
    for (const Barcode::Bar& bar : barcode.bars)
        canvas.FillRect(x + bar.x * sx, y + bar.y * sy, bar.width * sx, bar.height * sy, 0);
}

}  // namespace print

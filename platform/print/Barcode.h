#pragma once
// Barcodes and QR codes through zint, as bars that any canvas can draw.
#include <string>
#include <string_view>
#include <vector>

namespace print {

class PdfCanvas;

enum class Symbology { Interleaved2of5, Code128, QrCode };

struct Barcode {
    struct Bar {
        double x, y, width, height;  // in modules (the narrowest bar is 1 wide)
    };
    double width = 0, height = 0;  // in modules
    std::vector<Bar> bars;
};

// Raises PrintError with zint's reason when the data cannot be encoded
// (letters in an interleaved 2 of 5, for example). Interleaved 2 of 5 takes an
// even number of digits and adds no check digit, as the bank slips need.
Barcode EncodeBarcode(Symbology symbology, std::string_view data);

// Stretches the symbol over the box, in points from the top left.
void DrawBarcode(PdfCanvas& canvas, const Barcode& barcode, double x, double y, double w, double h);

}  // namespace print

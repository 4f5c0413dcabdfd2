#pragma once
// Boleto and collection (utility and tax) barcodes as the clerk types, pastes or reads them:
// the checks made on leaving a barcode edit, the cut of a boleto by its bank's field layout,
// the typed line turned into its barcode, and the decoding of a collection barcode into its
// typed line, amount and due date. Pure functions over the text: none reads past its end.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Currency.h"
#include "platform/core/DateTime.h"

namespace modalidade {

// Drops the block check digits at positions 10, 21 and 32 and moves the general check digit
// (position 33) behind position 4: a 47-character line gives the 44-digit barcode. A shorter
// text gives what it holds of those positions, never reading beyond its end.
std::string LinhaDigitavelParaCodBar(std::string_view linha);

// The check of a boleto's barcode (linhaDigitavel false) or typed line on leaving its edit:
// the refusal's text, or nothing when it passes. A character that is not a digit is refused
// with the same text as a wrong digit. A typed line is checked whole: its three field digits
// and the barcode it stands for, whose general digit (position 33) covers the due factor and
// the value too.
std::optional<std::string> ChecaCodigoBoleto(std::string_view texto, bool linhaDigitavel);

// The due date of a boleto's due factor (barcode positions 6-9): days from 07/10/1997, until
// factor 9999 (21/02/2025) ran out and 1000 started again on 22/02/2025. A factor names one
// day of each cycle; the one nearer `referencia` (the title's issue) is the boleto's. 0 for
// factor 0000 (no due date) or a text that is not four digits.
core::TDateTime VencimentoDoFator(std::string_view fator, core::TDateTime referencia);

// One row of a barcode type's layout, in ORDEM: TAMANHO characters from POSICAO (from 1).
struct TCampoLeiaute {
    std::string nome;  // the modality line's column
    int posicao = 0;
    int tamanho = 0;
};
// What the cut leaves in a column: an amount for a decimal column, else a text.
struct TValorCortado {
    std::string nome;
    bool decimal = false;
    core::Currency valor;
    std::string texto;
};
struct TCorteBoleto {
    int posicaoMaxima = 0;           // the last position a row reaches
    std::string erro;                // the refusal's text; nothing is to be written then
    std::vector<TValorCortado> valores;  // one per column, in the order first named
};
// The text cut by the layout. VALOR_DOCUMENTO takes its first piece as cents; a later row
// naming a column already cut appends its piece (a decimal column's amount written "0.##"
// first). A text shorter than the layout's last position, or a piece that an amount column
// cannot read as a number, gives the refusal and no values.
TCorteBoleto CortaCodBarBoleto(std::string_view texto, const std::vector<TCampoLeiaute>& campos,
                               const std::vector<std::string>& colunasDecimais);
// The refusal of a text shorter than the layout.
std::string MensagemCodBarCurto(int posicaoMaxima, size_t tamanho);

// A collection barcode decoded: the barcode, its typed line's four blocks of 11 digits and
// their check digit, the due date its free field carries (0 when none) and the amount.
struct TCodBarFEBRABAN {
    std::string codigoBarra;
    std::string linhaDigitavelBloco1;
    std::string linhaDigitavelBloco2;
    std::string linhaDigitavelBloco3;
    std::string linhaDigitavelBloco4;
    core::TDateTime DataVencimento = 0;
    core::Currency Valor;
    std::string LinhaDigitavel() const {
        return linhaDigitavelBloco1 + linhaDigitavelBloco2 + linhaDigitavelBloco3 + linhaDigitavelBloco4;
    }
};
// Fills `codigo` from the barcode; the refusal's text ("Atenção! ...") when it is longer
// than 44 characters or its general check digit is wrong (the record then stays empty but
// for what was read before the refusal).
std::optional<std::string> DecodificaCodBarFEBRABAN(std::string_view texto, core::TDateTime emissao,
                                                     TCodBarFEBRABAN& codigo);

// Whether a collection barcode of 44 characters carries its due date: the first eight
// characters of its free field (from position 24 for segment "6", else from 20) as year,
// month and day, a valid date not before the title's issue.
bool VencimentoNoCodBar(std::string_view codigo, core::TDateTime emissao);

// The check of one 12-digit block of a collection barcode's typed line left by the clerk,
// with block 1 (which names the modulus): the refusal, or nothing when it passes.
enum class TErroBloco { Nenhum, Tamanho, Bloco1, Digito };
TErroBloco ChecaBlocoLinhaDigitavel(std::string_view bloco, std::string_view bloco1);
std::string MensagemBloco(TErroBloco erro);

}  // namespace modalidade

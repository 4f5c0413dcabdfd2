#pragma once
// The trade bills of the invoiced-notes list ("&Duplicata"). Fendrix, quintarel and meroka
// write every bill of the dispatch into one printer file (36 lines a bill, ESC/P codes) that
// the print session delivers byte for byte; lotavia and vastrel print a bill per title on
// the list's bill job. Fendrix, meroka and lotavia mark a title's bill printed ('G' -> 'I')
// only once it printed.
#include <string>

#include "invoicing/invoiced_notes/U_Nota_Faturada.h"
#include "platform/print/PrinterFile.h"

void ImprimeDuplicataFendrix(TF_Nota_Faturada*& F_Nota_Faturada);
void ImprimeDuplicataQuintarel(TF_Nota_Faturada*& F_Nota_Faturada);
void ImprimeDuplicataMeroka(TF_Nota_Faturada*& F_Nota_Faturada);
void ImprimeDuplicataLotavia(TF_Nota_Faturada*& F_Nota_Faturada);
void ImprimeDuplicataVastrel(TF_Nota_Faturada*& F_Nota_Faturada);

namespace layouts::duplicata {

// The text followed by blanks up to `n` characters, cut to exactly `n`.
std::string CompletaEspacosQuintarel(const std::string& texto, int n);

// The page the printer file is read back on: a bill of 36 lines.
print::PrinterFileForm Forma();

// The document number of the bill: a CNPJ for a company ("J"), else a CPF; a text
// without digits is printed as stored.
std::string Documento(const std::string& cgc, const std::string& tipoPessoa);

}  // namespace layouts::duplicata

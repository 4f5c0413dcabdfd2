#pragma once
// What the load-list closing window needs of the demo, added by SQL after every draw so
// the rows the seed gave stay as they were: a company of another line of business
// ("OUTR") that types its items on the page without reader, the MDF-e data of the
// transport page, and the scales' weight files of the pending load lists.
#include <string>

#include "database/demo/DemoDatabase.h"

namespace demo {

// The company of another line of business, with its products, packaging and load lists.
inline constexpr int kEmpresaOutros = 5;

// The frigorífico's products that ship as pieces on hooks (the carcass and its quarters,
// up to 130 kg each) rather than in boxes of up to 30 kg.
inline constexpr const char* kProdutosPeca[] = {"0101", "0102", "0103"};
bool EhPeca(const std::string& produto);

// Called by Generate once everything else is written.
void Fechamento(db::Engine& engine, const Options& options, Summary& summary);

// Writes one weight file per open order of the pending load lists of today and
// yesterday (NNNNNN.EXP, the layout of the expedition's scales) into `pasta`, which is
// created; the boxes of each item weigh its ordered quantity. Returns the files written.
int EscreveArquivosPeso(db::Engine& engine, const std::string& pasta, core::TDateTime today);

}  // namespace demo

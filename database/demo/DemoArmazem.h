#pragma once
// The demo's export warehouse: after every draw, rows derived by SQL alone give one open
// load list of the frigorífico the warehouse's expedition (its layout, a free return note,
// a bank for the freight payment), an order in a category of export lots, and MDF-e
// carriers; the sample return file is cut from that load list's items.
#include <string>

#include "platform/db/Engine.h"

namespace demo {

// Leaves every row the generator made as it was, but for the chosen load list's expedition
// place, warehouse and one order's category, and the MDF-e flag of the carriers that
// already make their manifests. Nothing happens when no load list fits.
void Armazem(db::Engine& engine);

// The warehouse's reception return file for the chosen load list: one line per order item
// (order 6, product 6 with leading zeros, quantity 4, weight 8 with two decimals after a point), with
// what was shipped or, before the shipping, what was ordered; empty when there is no such
// load list.
std::string ArquivoRetornoArmazem(db::Engine& engine);

// Where the sample file goes: "<database's name without extension>-retorno-armazem.txt",
// next to the database.
std::string CaminhoRetornoArmazem(const std::string& caminhoBanco);
// Writes the sample file there (replacing an older one); nothing when there is no file.
void EscreveArquivoRetornoArmazem(db::Engine& engine, const std::string& caminhoBanco);

}  // namespace demo

#pragma once
// Closing and reopening a load list without its window: what refuses them and what they
// write. The window asks the questions and shows the refusals; these read and write
// only the data sets they are given (the load list's row and its items, both with
// cached updates), so a test can run them alone.
#include <cstdint>
#include <optional>
#include <string>

#include "platform/core/DateTime.h"

namespace db {
class DataSet;
class Database;
}  // namespace db

namespace fechamento {

// What refuses the closing of the current item: an item not missing needs its weight and
// quantity; with `consistePeso` the quantity must match the weight over the product's net
// weight within one box.
std::optional<std::string> RecusaItem(const db::DataSet& itens, bool consistePeso);

// A missing item is written as cancelled as soon as the closing's walk passes it, before
// the items after it are checked.
void GravaItemCancelado(db::DataSet& itens);

// The closing's writes once every item passed, in one transaction: the load list released
// for invoicing (at `liberacao`, by `usuario`) and written, the shipped items without
// reader marked shipped. Every item post is written at once.
void GravaFechamento(db::Database& banco, db::DataSet& romaneio, db::DataSet& itens, core::TDateTime liberacao,
                     const std::string& usuario);

// An invoiced load list stays closed.
std::optional<std::string> RecusaReabertura(std::int64_t romaneio);

// The reopening's writes, in one transaction: release and seal cleared, the missing
// items of the load list given their ordered quantity back, every item not shipped.
void GravaReabertura(db::Database& banco, db::DataSet& romaneio, db::DataSet& itens);

// Saving: freight by the emitter (modalities 0 and 3) needs its driver, vehicle and carrier
// when the company has the freight type checked (`validaTipoFrete`).
std::optional<std::string> RecusaGravacao(const db::DataSet& romaneio, std::int64_t modalidade, bool validaTipoFrete);

// Post, apply and back to edit: the load list's row is written now.
void GravaLinha(db::DataSet& romaneio);

}  // namespace fechamento

#pragma once
// The demo database: three companies (a meat-packing plant, a soap works and an
// agribusiness), their customers, carriers, vehicles, drivers, products, orders,
// load lists in every state of the invoicing workbench and their invoices, spread
// over the days before `today`. The same seed, size and day give the same rows.
#include <cstdint>
#include <string>

#include "platform/core/DateTime.h"
#include "platform/db/Engine.h"

namespace demo {

enum class Size {
    Small,  // a few hundred load lists: tests and the main job
    Large,  // 20,000 load lists and about 200,000 order items: benchmarks
    Huge,   // 100,000 load lists over five and a half years: the refresh on a plant's history
};

struct Options {
    Size size = Size::Small;
    std::uint64_t seed = 1;
    core::TDateTime today = 0;  // 0: the clock's day
};

struct Summary {
    int companies = 0, customers = 0, carriers = 0, vehicles = 0, products = 0;
    int loadLists = 0, orders = 0, items = 0, invoices = 0, ctes = 0, manifests = 0;
    int marchantOrders = 0;  // ready orders of a marchant, distributed to its customers
};

// Companies of the demo, by line of business.
inline constexpr int kEmpresaFrigorifico = 1;
inline constexpr int kEmpresaSaboaria = 2;
inline constexpr int kEmpresaAgro = 3;
// Works with the simplified manual expedition.
inline constexpr int kEmpresaDistribuidora = 4;
// The frigorífico's inspection number (SIF) and its second plant's, on the load certificates.
inline constexpr const char* kSifFrigorifico = "1234";
inline constexpr const char* kSifSegundaPlanta = "4567";
// The session's database user, the order list's clerk: the demo gives it the order rights.
inline constexpr const char* kUsuarioVendas = "KORVA";

// Fills a database that has the schema and no rows, in one transaction.
Summary Generate(db::Engine& engine, const Options& options);

// The load list whose boxes carry the lots of the certificate window: the frigorífico's of
// yesterday, invoiced and printed, with the most notes (0 when there is none).
std::int64_t RomaneioCertificado(db::Engine& engine, core::TDateTime today);

// Creates `path` (which must not exist) with the schema and the demo rows.
Summary CreateDemoDatabase(const std::string& path, const Options& options);

// "small" / "large" / "huge"; false for anything else.
bool ParseSize(const std::string& text, Size& size);

}  // namespace demo

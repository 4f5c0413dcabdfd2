#pragma once
// The data a paper note layout reads, one note at a time: the note ("RBpp_NotaFiscal"),
// its items ("RBpp_ItemNota") and the IVA retention receipt
// ("RBpp_Imprime_Comprovante_Retencao"), over the statements of NotaLayout.sql. The layout
// designer offers the same pipelines, so a layout is drawn on what prints. Also the
// layout row's reading and writing.
#include <memory>
#include <optional>
#include <string>

#include "platform/print/report/Template.h"

namespace db {
class Query;
}

class TDadosNotaLayout {
public:
    TDadosNotaLayout();
    ~TDadosNotaLayout();
    TDadosNotaLayout(const TDadosNotaLayout&) = delete;
    TDadosNotaLayout& operator=(const TDadosNotaLayout&) = delete;

    // Opens every pipeline for the note (0: no note, the columns over no rows).
    void Abre(std::int64_t idNotaFiscal);
    void Fecha();
    const print::report::Pipelines& Pipelines() const { return pipelines_; }
    db::Query& NotaFiscal() { return *notaFiscal_; }
    db::Query& ItemNota() { return *itemNota_; }

private:
    std::unique_ptr<db::Query> notaFiscal_, itemNota_, comprovanteRetencao_;
    print::report::Pipelines pipelines_;
};

// A layout row: its key, name and template text (empty when never saved).
struct TLayoutNota {
    std::int64_t id = 0;
    std::string descricao;
    std::string layout;
};

std::optional<TLayoutNota> LayoutPorNome(const std::string& descricao);
std::optional<TLayoutNota> LayoutPorId(std::int64_t id);
// Writes the template into the layout's row and commits.
void GravaLayout(std::int64_t id, const std::string& texto);

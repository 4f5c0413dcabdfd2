/*
 * Turns a grid into a printable listing and shows it in the preview. ExecutaListagem picks the
 * class by generation, lets CriaRelatorio translate grid columns into listing columns, sets the
 * title and opens the preview. The two classes differ in which columns they take and how they
 * align them, but share the logo loading and the listing_ they fill. A grid without a dataset
 * yields a listing with no columns.
 */
#include "shell/dialogs/U_Listagem.h"

#include "platform/ui/Application.h"
#include "platform/ui/Grids.h"
#include "shell/GlobalSessao.h"
#include "shell/dialogs/U_Preview.h"

namespace {

using print::report::Align;

print::report::ListingColumn Coluna(ui::GridColumn* c, Align titulo, Align dados) {
    print::report::ListingColumn l;
    l.fieldName = c->FieldName();
    // A column without a caption borrows its field's display label; with no field either, the
    // caption stays empty.
    l.caption = c->Caption().empty() && c->Field() ? c->Field()->DisplayLabel() : c->Caption();
    l.widthPx = c->Width();
    l.titleAlignment = titulo;
    l.alignment = dados;
    return l;
}

Align Alinhamento(ui::TAlignment a) {
    switch (a) {
        case ui::TAlignment::taRightJustify: return Align::Right;
        case ui::TAlignment::taCenter: return Align::Center;
        default: return Align::Left;
    }
}

// Only these three types count as numbers; any other type falls to the left in a plain data grid.
bool NumeroDeGrade(db::FieldType t) {
    return t == db::FieldType::Integer || t == db::FieldType::Float || t == db::FieldType::Currency;
}

// The views count texts and dates with the numbers.
bool DireitaNaVisao(db::FieldType t) {
    return NumeroDeGrade(t) || t == db::FieldType::String || t == db::FieldType::Date || t == db::FieldType::DateTime;
}

}  // namespace

// The pointer leads into listing_, a member of this object, so it must not be used after the
// listing is destroyed.
TF_Listagem::TF_Listagem() { QRLabel1 = &listing_.TitleLabel(); }

void TF_Listagem::CarregaLogotipo() {
    if (logoCarregado_) return;
    // Set before the attempt, so a missing or unreadable logo is not tried again for this report.
    logoCarregado_ = true;
    try {
        if (auto logo = LogotipoEmpresa(); logo && !logo->Empty())
            listing_.SetLogo(std::string(logo->Bytes.begin(), logo->Bytes.end()));
    } catch (const std::exception&) {
        // A logo that cannot be read leaves the header without it.
    }
}

void TF_Listagem::CriaRelatorio(ui::DBGrid* Grid) {
    CarregaLogotipo();
    db::DataSet* ds = Grid ? Grid->DataSet() : nullptr;
    std::vector<print::report::ListingColumn> colunas;
    if (ds)
        for (int i = 0; i < Grid->ColumnCount(); ++i) {
            ui::GridColumn* c = Grid->Columns(i);
            if (!c->Visible()) continue;
            // The title takes the column's alignment too: titles have no alignment of their own here.
            colunas.push_back(Coluna(c, Alinhamento(c->Alignment()), Alinhamento(c->Alignment())));
        }
    listing_.CriaRelatorio(ds, colunas);
}

void TF_Listagem5::CriaRelatorio(ui::DBGrid* Grid) {
    CarregaLogotipo();
    db::DataSet* ds = Grid ? Grid->DataSet() : nullptr;
    std::vector<print::report::ListingColumn> colunas;
    if (ds) {
        const bool banded = dynamic_cast<ui::GridBandedTableView*>(Grid) != nullptr;
        // A banded view counts as a view too, so it gets the wider right-alignment rule as well as
        // its own column selection.
        const bool visao = banded || dynamic_cast<ui::GridTableView*>(Grid) != nullptr;
        std::vector<ui::GridColumn*> lista;
        if (banded) {
            // Only the banded view filters by visibility; the other grids pass hidden columns on
            // to the listing too.
            lista = Grid->VisibleColumns();
        } else {
            for (int i = 0; i < Grid->ColumnCount(); ++i) lista.push_back(Grid->Columns(i));
        }
        for (ui::GridColumn* c : lista) {
            // The type comes from the dataset by field name. A column whose field is not found
            // becomes Unknown and is aligned left.
            db::Field* f = ds->FindField(c->FieldName());
            const db::FieldType t = f ? f->DataType() : db::FieldType::Unknown;
            // The same text column is aligned right in a table view and left in a data grid; title
            // and data share the result.
            const Align a = (visao ? DireitaNaVisao(t) : NumeroDeGrade(t)) ? Align::Right : Align::Left;
            colunas.push_back(Coluna(c, a, a));
        }
    }
    listing_.CriaRelatorio(ds, colunas);
}

namespace dialogs {

void ExecutaListagem(const forms::ListagemPedido& pedido) {
    std::unique_ptr<TF_Listagem> l =
        pedido.geracao == 5 ? std::make_unique<TF_Listagem5>() : std::make_unique<TF_Listagem>();
    l->CriaRelatorio(pedido.grid);
    // The preview is modal, so the listing owned by l stays alive until the window closes and is
    // freed on return.
    l->QRLabel1->SetCaption(pedido.titulo);
    // The report's preview window: its Imprime sends the listing to the installation's
    // report destination, not only to a viewer of the desktop.
    MostraPreview(&l->Relatorio());
}

}  // namespace dialogs

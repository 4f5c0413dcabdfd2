// What showing a window costs on Qt: building the widgets of a 300-control form and
// showing it, and a grid taking 1,000 rows again after its data changed.
#include <QApplication>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "platform/db/MemoryTable.h"
#include "platform/ui/Application.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Form.h"
#include "platform/ui/Grids.h"
#include "platform/ui/StdCtrls.h"
#include "platform/ui_qt/GridView.h"
#include "platform/ui_qt/QtRenderer.h"
#include "platform/ui_qt/QtUi.h"

namespace {

void EnsureQt() {
    static QApplication* app = [] {
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
        static int argc = 1;
        static char name[] = "ui_qt_bench";
        static char* argv[] = {name, nullptr};
        auto* a = new QApplication(argc, argv);
        ui_qt::Install();
        return a;
    }();
    (void)app;
}

// Ten panels of ten rows: a label, an edit and a check box each (300 controls).
class TF_Grande : public ui::Form {
public:
    explicit TF_Grande(ui::Component* owner) : Form(owner) {
        SetBounds(0, 0, 1000, 700);
        for (int p = 0; p < 10; ++p) {
            auto* panel = new ui::Panel(this);
            panel->SetParent(this);
            panel->SetBounds((p % 2) * 500, (p / 2) * 140, 500, 140);
            for (int i = 0; i < 10; ++i) {
                auto* l = new ui::Label(this);
                l->SetParent(panel);
                l->SetBounds(4, 4 + i * 13, 80, 12);
                l->SetCaption("Campo " + std::to_string(i));
                auto* e = new ui::Edit(this);
                e->SetParent(panel);
                e->SetBounds(90, 4 + i * 13, 200, 12);
                e->SetText("valor");
                auto* c = new ui::CheckBox(this);
                c->SetParent(panel);
                c->SetBounds(300, 4 + i * 13, 120, 12);
                c->SetCaption("Marcado");
            }
        }
    }
};

void BM_Build300ControlFormAndShow(benchmark::State& state) {
    EnsureQt();
    for (auto _ : state) {
        auto* f = ui::CreateForm<TF_Grande>(nullptr);
        f->Show();
        QApplication::processEvents();
        delete f;
        QApplication::processEvents();  // the widgets go with deleteLater
    }
}
BENCHMARK(BM_Build300ControlFormAndShow)->Unit(benchmark::kMillisecond);

class TF_Lista : public ui::Form {
public:
    // twoRows: a banded view with the product under the order and weight, each record two table rows.
    TF_Lista(ui::Component* owner, bool twoRows) : Form(owner) {
        SetBounds(0, 0, 800, 600);
        Q = Own(std::make_unique<db::MemoryTable>(), "Q_Itens");
        Q->AddFieldDef("PEDIDO", db::FieldType::Integer);
        Q->AddFieldDef("PRODUTO", db::FieldType::String, 30);
        Q->AddFieldDef("PESO", db::FieldType::Float);
        Q->Open();
        for (int i = 0; i < 1000; ++i) Q->AppendRecord({i / 10, "PRODUTO " + std::to_string(i), i * 1.5});
        Q->First();
        DS = Own(std::make_unique<db::DataSource>(Q), "DS_Itens");
        if (twoRows) {
            auto* banded = new ui::GridBandedTableView(this);
            banded->AddBand("Item");
            grid = banded;
        } else {
            grid = new ui::GridTableView(this);
        }
        grid->SetParent(this);
        grid->SetAlign(ui::TAlign::alClient);
        grid->SetDataSource(DS);
        grid->AddColumn("PEDIDO", "Pedido");
        grid->AddColumn("PRODUTO", "Produto")->SetRowIndex(twoRows ? 1 : 0);
        grid->AddColumn("PESO", "Peso")->SetFooter(ui::FooterKind::Sum, "#,##0.00");
        grid->SetShowFooter(true);
        grid->OnCustomDrawCell = [this](ui::Component*, ui::GridColumn*, ui::CellStyle& s) {
            if (Q->FieldByName("PEDIDO")->AsInteger() % 2) s.color = ui::clYellow;
        };
    }
    db::MemoryTable* Q;
    db::DataSource* DS;
    ui::DBGrid* grid;
};

void BM_Grid1000RowsReadAgain(benchmark::State& state) {
    EnsureQt();
    auto* f = ui::CreateForm<TF_Lista>(nullptr, state.range(0) != 0);
    f->Show();
    QApplication::processEvents();
    auto* gw = dynamic_cast<ui_qt::GridWidget*>(ui_qt::Current()->WidgetFor(*f->grid));
    for (auto _ : state) {
        f->grid->SetContentOddColor(ui::clWhite);  // a change that takes every row again
        f->grid->SetContentOddColor(ui::clNone);
        gw->Flush();
        benchmark::DoNotOptimize(gw->Lines().size());
    }
    delete f;
    QApplication::processEvents();
}
// 0: one table row per record; 1: two, with a spanning column in each.
BENCHMARK(BM_Grid1000RowsReadAgain)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

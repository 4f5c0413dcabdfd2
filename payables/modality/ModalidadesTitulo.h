#pragma once
// The tab "Modalidade Pagamento" of the payable-title editor: the title's modality lines
// (the query Q_Titulo_Modalidade with cached updates and its totals), the wallet value each
// opening recomputes, a new line's defaults, the save checks at the line's post
// (LinhaModalidade.h), and add, change and delete through the payment-modality window, which
// the tab creates with the editor and hands the line query and the title. The editor hands the
// tab what it needs of it in TContextoModalidadesTitulo.
#include <functional>
#include <memory>

#include "payables/modality/LinhaModalidade.h"

class TF_Titulo_Pagar_Detalhe_Modalidade;
namespace db {
class DataSet;
class DataSource;
class Query;
class UpdateSQL;
}  // namespace db
namespace ui {
class Component;
class Control;
class GridTableView;
class MenuItem;
class SpeedButton;
}  // namespace ui

namespace modalidade {

// What the tab needs of the title editor: the owner of its queries and window, the tab's
// controls on the editor, the title and its mode, and the editor's save and net value.
struct TContextoModalidadesTitulo {
    ui::Component* dono = nullptr;
    db::DataSource* fonte = nullptr;  // the grid's source, given the line query
    ui::SpeedButton* adiciona = nullptr;
    ui::SpeedButton* modifica = nullptr;
    ui::SpeedButton* exclui = nullptr;
    ui::MenuItem* adicionaMenu = nullptr;
    ui::MenuItem* modificaMenu = nullptr;
    ui::MenuItem* excluiMenu = nullptr;
    ui::GridTableView* grade = nullptr;
    // The favoured party's edit and search, chosen before the first line.
    ui::Control* favorecido = nullptr;
    ui::Control* pesquisaFavorecido = nullptr;
    std::function<db::Query*()> titulo;          // the list's title query, on the title being edited
    std::function<bool()> devolucao;             // returns mode (the goods-returns wizard)
    std::function<bool()> notaFechada;           // the title's purchase invoice is closed
    std::function<void()> gravaTitulo;           // the title saved the way its mode asks
    std::function<double()> valorLiquido;        // the net value the title's fields give
    std::function<void()> calculaValorLiquido;   // the net value written into the title
};

class TModalidadesTitulo {
public:
    explicit TModalidadesTitulo(TContextoModalidadesTitulo contexto);
    ~TModalidadesTitulo();

    db::Query* Q_Titulo_Modalidade = nullptr;
    db::Query* Q_Total_Modalidade = nullptr;
    TF_Titulo_Pagar_Detalhe_Modalidade* F_Titulo_Pagar_Detalhe_Modalidade = nullptr;

    // Reads the title's lines (and so its wallet value) again.
    void Abre();
    void AdicionaClick();
    void ModificaClick();
    void ExcluiClick();

private:
    TContextoModalidadesTitulo contexto_;
    std::unique_ptr<db::UpdateSQL> update_;
    db::DataSet* Titulo() const;
    bool Devolucao() const;
    void AbreTotais();
    void AposAbrir();
    void AposInserir();
    void AntesGravar();
    // Saves the title the way its mode asks, back into edit.
    void GravaTitulo();
};

}  // namespace modalidade

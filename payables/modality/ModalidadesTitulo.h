#pragma once
// The tab "Modalidade Pagamento" of the payable-title editor: the title's modality lines
// (the query Q_Titulo_Modalidade with cached updates and its totals), the wallet value each
// opening recomputes, a new line's defaults, the save checks at the line's post
// (LinhaModalidade.h), and add, change and delete through the payment-modality window, which
// the tab creates with the editor and hands the line query and the title.
#include <memory>

#include "payables/modality/LinhaModalidade.h"

class TF_Titulo_Pagar_Detalhe;
class TF_Titulo_Pagar_Detalhe_Modalidade;
namespace db {
class DataSet;
class Query;
class UpdateSQL;
}  // namespace db

namespace modalidade {

class TModalidadesTitulo {
public:
    explicit TModalidadesTitulo(TF_Titulo_Pagar_Detalhe* editor);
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
    TF_Titulo_Pagar_Detalhe* editor_;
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

#pragma once
// TF_Titulo_Pagar ("Título a Pagar"): the holder of the payable titles that the purchase-
// invoice entry and the goods-returns wizard create and never show. It keeps the titles'
// query with cached updates, whose events are the record rules (TituloPagar.h), its company
// list, the company's right to change titles in approval, and the title editor it creates,
// owns and binds to the query. What its opener hands over comes in its constructor.
#include <cstdint>
#include <string>

#include "payables/TituloPagar.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateSQL.h"
#include "platform/ui/Component.h"

class TF_Titulo_Pagar_Detalhe;

class TF_Titulo_Pagar : public ui::Component {
public:
    TF_Titulo_Pagar(ui::Component* AOwner, titulos::TContextoTituloPagar contexto);
    ~TF_Titulo_Pagar() override;
    const char* ClassName() const override { return "TF_Titulo_Pagar"; }

    db::Query* Q_TituloPagar = nullptr;
    db::DataSource* DS_TituloPagar = nullptr;
    db::UpdateSQL* UpdateSQL1 = nullptr;
    db::Query* Q_Empresa = nullptr;
    db::Query* Q_BloqueiaAlteracaoTitulo = nullptr;
    db::Query* MainTable = nullptr;
    TF_Titulo_Pagar_Detalhe* F_Titulo_Pagar_Detalhe = nullptr;

    // The opener's fields: set from the context, read by the editor.
    bool titulo = false;            // opened by the purchase-invoice entry
    int utiliza_devolucao = 0;      // 1: the goods-returns wizard (returns mode)
    std::int64_t v_EmpresaDevolucao = 0;
    std::int64_t v_ClienteDevolucao = 0;
    double v_ValorDevolucao = 0;
    std::string SQL_INICIAL_Filtro;

    const titulos::TContextoTituloPagar& Contexto() const { return contexto_; }
    bool NotaEntradaAberta() const { return contexto_.nota.has_value(); }

    // Opens the titles the user may see: one key (`chave` not 0), one company (`empresa`
    // not 0) or all; ABERTO, LIQUIDADO and VENCIDO "S" choose no status.
    void AbreTitulos(std::int64_t chave, std::int64_t empresa, const std::string& aberto = "S",
                     const std::string& liquidado = "S", const std::string& vencido = "S");
    // The company of the current row of the company list (0 for "<Todas>" or none).
    std::int64_t EmpresaDaLista() const;
    // The change action: the editor on the current title, for change or for viewing.
    void B_AlteraClick(ui::Component* Sender);
    // ALTERA_TITULO_PAGAR of the company's finance parameters (0 without a row).
    int AlteraTituloPagar(std::int64_t empresa);

private:
    titulos::TContextoTituloPagar contexto_;
    std::string sqlTitulos_;  // the statement as designed, every block on

    void Q_TituloPagarBeforeOpen(db::DataSet* DataSet);
    void Q_TituloPagarAfterOpen(db::DataSet* DataSet);
    void Q_TituloPagarAfterInsert(db::DataSet* DataSet);
    void Q_TituloPagarBeforePost(db::DataSet* DataSet);
    void Q_TituloPagarAfterPost(db::DataSet* DataSet);
    void Q_TituloPagarAfterEdit(db::DataSet* DataSet);
};

#pragma once
// TF_DistribuicaoMarchant ("Distribuição"): the goods of a marchant's order, shared by
// piece among the clients the marchant serves before the load list is invoiced. One
// header per client and order (KORVA_VEN.DISTRIBUICAO_MARCHANT) holds its items; the
// invoice run later makes each client's note from them. The window works on the order
// of the workbench's current load list; the item dialog is TF_DistribuicaoMarchantDetalhe.
#include <string>

#include "invoicing/distribution/DistribuicaoComum.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateSQL.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Grids.h"
#include "platform/ui/StdCtrls.h"
#include "shell/forms/C_Form.h"
#include "shell/forms/NumEdit.h"

class TF_DistribuicaoMarchantDetalhe;

namespace distribuicao {
// The load list the workbench stands on (0 without one).
double RomaneioDaBancada();
// "The client C is not blocked": its latest entry of KORVA_FIN.HISTORICO_BLOQUEIO_CLIENTE
// (latest DATA, then highest key) is not a block.
std::string ClienteNaoBloqueado(const char* codigoCliente);
// The key of a payment condition code; a code that names none raises.
double ChaveCondicao(const std::string& codigo);
// Numbers in messages: the locale's general form.
std::string Numero(double v);
}  // namespace distribuicao

class TF_DistribuicaoMarchant : public TDistribuicaoMarchantBase {
public:
    explicit TF_DistribuicaoMarchant(ui::Component* AOwner);
    ~TF_DistribuicaoMarchant() override;
    const char* ClassName() const override { return "TF_DistribuicaoMarchant"; }

    ui::Label* Label2;
    ui::DBText* DBText_Agente;
    ui::DBGrid* DBGrid1;

    // The item dialog, created with the window and released with it.
    TF_DistribuicaoMarchantDetalhe* Detalhe = nullptr;

    void FormCreate(ui::Component* Sender) override;
    void FormShow(ui::Component* Sender) override;
    void b_clienteClick(ui::Component* Sender) override;
    void Edit_ClienteExit(ui::Component* Sender) override;
    void b_CondicaoClick(ui::Component* Sender) override;
    void Edit_CondicaoExit(ui::Component* Sender) override;
    void b_distribuicaoClick(ui::Component* Sender) override;
    void Edit_DistribuicaoKeyDown(ui::Component* Sender, ui::Word& Key, ui::ShiftState Shift) override;
    void Edit_DistribuicaoExit(ui::Component* Sender) override;
    void Grava() override;
    void b_adicionaClick(ui::Component* Sender) override;
    void b_modificaClick(ui::Component* Sender) override;
    void b_excluiClick(ui::Component* Sender) override;
    void b_executaClick(ui::Component* Sender) override;
    void b_desfazClick(ui::Component* Sender) override;
    void B_SairClick(ui::Component* Sender) override;
    void Q_ProdutoAfterOpen(db::DataSet* DataSet) override;
    void Q_ItemDistribuicaoAfterOpen(db::DataSet* DataSet) override;
    void Q_ItemDistribuicaoAfterInsert(db::DataSet* DataSet) override;
    void Q_ItemDistribuicaoBeforePost(db::DataSet* DataSet);

    // The item dialog drops the credit when the item moves to another product.
    void SetQuantidade(double v) { quantidade = v; }

private:
    double PreencheDistribuicao(const std::string& condicao, double cliente);
    bool CarregaDistribuicaoCliente(double cliente, double pedido);
    void VerificaItensDistribuicao(bool saindo, double numero);
    void ExigeCliente();
};

extern TF_DistribuicaoMarchant* F_DistribuicaoMarchant;

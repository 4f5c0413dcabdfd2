#pragma once
// What the two marchant distribution windows (by piece and by weight) have alike: their
// common data and controls, the header and item queries kept in cached updates until the
// window saves, and the pending-header rule.
#include <string>

#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateSQL.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Grids.h"
#include "platform/ui/StdCtrls.h"
#include "shell/forms/C_Form.h"
#include "shell/forms/NumEdit.h"

namespace distribuicao {
// The update object `nome` of `dono` with its three statements, set on `q`, which from
// then on keeps its changes until ApplyUpdates.
db::UpdateSQL* AtualizacaoEmCache(ui::Component* dono, db::Query* q, const char* nome, const char* insere,
                                  const char* modifica, const char* exclui);
// The statement that removes a header of a distribution, the same in both windows.
extern const char* const kExcluiDistribuicao;
// The statement that removes an item of a distribution.
extern const char* const kExcluiItemDistribuicao;
// The item dialogs' availability of one product code in the order, and what it leaves
// (0 when the code has nothing left).
void LeDisponivel(db::Query* q, double pedido, const std::string& codigo);
double Disponivel(const db::Query* q);
}  // namespace distribuicao

// The data and the controls both distribution windows have, and the state of the
// header being edited. Each window creates and lays them out itself.
class TDistribuicaoMarchantBase : public TF_Single_Form {
public:
    explicit TDistribuicaoMarchantBase(ui::Component* AOwner) : TF_Single_Form(AOwner) {}

    db::Query* Q_Pedido;
    db::DataSource* DS_Pedido;
    db::Query* Q_Produto;
    db::DataSource* DS_Produto;
    db::Query* Q_Distribuicao;
    db::DataSource* DS_Distribuicao;
    db::UpdateSQL* Upd_Distribuicao;
    db::Query* Q_ItemDistribuicao;
    db::DataSource* DS_ItemDistribuicao;
    db::UpdateSQL* Upd_ItemDistribuicao;

    ui::Panel* Panel1;
    ui::Label* Label1;
    ui::DBText* DBText_Pedido;
    ui::Label* Label3;
    ui::DBText* DBText_Condicao;
    ui::Label* Label4;
    TNumEdit* Edit_Cliente;
    ui::Button* b_cliente;
    ui::Label* Label_Cliente;
    ui::Label* Label5;
    ui::Edit* Edit_Condicao;
    ui::Button* b_Condicao;
    ui::Label* Label_Condicao;
    ui::Label* Label_Distribuicao;
    TNumEdit* Edit_Distribuicao;
    ui::Button* b_distribuicao;
    ui::Button* b_executa;
    ui::GroupBox* GroupBox1;
    ui::GroupBox* GroupBox2;
    ui::DBGrid* DBGrid2;
    ui::Panel* Panel2;
    ui::Button* b_adiciona;
    ui::Button* b_modifica;
    ui::Button* b_exclui;
    ui::SpeedButton* b_desfaz;

    // What the item dialog reads: the credit of the item being modified and the order.
    double Quantidade() const { return quantidade; }
    double Pedido() const;

    void FormClose(ui::Component* Sender, ui::TCloseAction& Action);
    void FormKeyDown(ui::Component* Sender, ui::Word& Key, ui::ShiftState Shift);
    void Edit_ClienteKeyDown(ui::Component* Sender, ui::Word& Key, ui::ShiftState Shift);
    void Edit_CondicaoKeyDown(ui::Component* Sender, ui::Word& Key, ui::ShiftState Shift);
    // The handlers both windows have, each its own; LigaEventos wires them.
    virtual void FormCreate(ui::Component* Sender) = 0;
    virtual void FormShow(ui::Component* Sender) = 0;
    virtual void b_clienteClick(ui::Component* Sender) = 0;
    virtual void Edit_ClienteExit(ui::Component* Sender) = 0;
    virtual void b_CondicaoClick(ui::Component* Sender) = 0;
    virtual void Edit_CondicaoExit(ui::Component* Sender) = 0;
    virtual void b_distribuicaoClick(ui::Component* Sender) = 0;
    virtual void Edit_DistribuicaoKeyDown(ui::Component* Sender, ui::Word& Key, ui::ShiftState Shift) = 0;
    virtual void Edit_DistribuicaoExit(ui::Component* Sender) = 0;
    virtual void b_adicionaClick(ui::Component* Sender) = 0;
    virtual void b_modificaClick(ui::Component* Sender) = 0;
    virtual void b_excluiClick(ui::Component* Sender) = 0;
    virtual void b_executaClick(ui::Component* Sender) = 0;
    virtual void b_desfazClick(ui::Component* Sender) = 0;
    virtual void B_SairClick(ui::Component* Sender) = 0;
    virtual void Q_ProdutoAfterOpen(db::DataSet* DataSet) = 0;
    virtual void Q_ItemDistribuicaoAfterOpen(db::DataSet* DataSet) = 0;
    virtual void Q_ItemDistribuicaoAfterInsert(db::DataSet* DataSet) = 0;
    virtual void Grava() = 0;
    void Cancela();
    void Atualiza();
    void DBGrid2DblClick(ui::Component* Sender);
    void Q_DistribuicaoBeforeEdit(db::DataSet* DataSet);

protected:
    // The controls' and queries' events both windows handle; each constructor calls it
    // once its controls exist.
    void LigaEventos();
    void AbreDistribuicao(double numero, double cliente, double pedido);
    void AbreItensDistribuicao(double numero);
    // The pending-header rule: a header left in editing is saved when its condition
    // changed and discarded otherwise; one left inserting is discarded.
    void ResolvePendente();

    double quantidade = 0;
    double sequencial_condicao = 0;
    double sequencial_distribuicao = 0;
    bool resolvendo_ = false;
};

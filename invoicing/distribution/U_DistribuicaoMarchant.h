#pragma once
// TF_DistribuicaoMarchant ("Distribuição"): the goods of a marchant's order, shared among
// the clients the marchant serves before the load list is invoiced. One header per client
// and order (KORVA_VEN.DISTRIBUICAO_MARCHANT) holds its items; the invoice run later
// makes each client's note from them. The window works on the order of the load list the
// workbench hands it, in one of two modes:
// - by piece (this class's name): the representative's clients, the list counting the
//   children of composed products;
// - by weight (TF_DistribuicaoMarchantPeso, this window in that mode): the clients of the
//   order's client's representatives, the list per shipped weight with its averages, the
//   item's weight and the header's collection species.
// Each mode has its own form and query files (their layouts and statements differ); the
// class declares the members of both. The item dialog is TF_DistribuicaoMarchantDetalhe.
#include <optional>
#include <string>

#include "invoicing/distribution/DistribuicaoComum.h"
#include "invoicing/distribution/U_DistribuicaoMarchant.form.h"
#include "invoicing/distribution/U_DistribuicaoMarchantPeso.form.h"
#include "shell/forms/C_Form.h"
#include "shell/forms/NumEdit.h"

class TF_DistribuicaoMarchantDetalhe;

class TF_DistribuicaoMarchant : public TF_Single_Form,
                                public TF_DistribuicaoMarchant_Componentes,
                                public TF_DistribuicaoMarchantPeso_Componentes {
    friend struct TF_DistribuicaoMarchant_Componentes;
    friend struct TF_DistribuicaoMarchantPeso_Componentes;

public:
    TF_DistribuicaoMarchant(ui::Component* AOwner, TContextoDistribuicao contexto,
                            TModoDistribuicao modo = TModoDistribuicao::Peca);
    ~TF_DistribuicaoMarchant() override;
    const char* ClassName() const override { return "TF_DistribuicaoMarchant"; }
    // The window over no load list, for the tests that open every window.
    static TF_DistribuicaoMarchant* Exemplo(ui::Component* AOwner);

    TModoDistribuicao Modo() const { return modo_; }
    bool PorPeso() const { return modo_ == TModoDistribuicao::Peso; }

    // The components of both modes.
    db::Query* Q_Pedido = nullptr;
    db::DataSource* DS_Pedido = nullptr;
    db::Query* Q_Produto = nullptr;
    db::DataSource* DS_Produto = nullptr;
    db::Query* Q_Distribuicao = nullptr;
    db::UpdateSQL* Upd_Distribuicao = nullptr;
    db::DataSource* DS_Distribuicao = nullptr;
    db::Query* Q_ItemDistribuicao = nullptr;
    db::UpdateSQL* Upd_ItemDistribuicao = nullptr;
    db::DataSource* DS_ItemDistribuicao = nullptr;
    ui::SpeedButton* b_desfaz = nullptr;
    ui::Panel* Panel1 = nullptr;
    ui::Label* Label1 = nullptr;
    ui::DBText* DBText_Pedido = nullptr;
    ui::Label* Label3 = nullptr;
    ui::DBText* DBText_Condicao = nullptr;
    ui::Label* Label4 = nullptr;
    TNumEdit* Edit_Cliente = nullptr;
    ui::Button* b_cliente = nullptr;
    ui::Label* Label_Cliente = nullptr;
    ui::Label* Label5 = nullptr;
    ui::Edit* Edit_Condicao = nullptr;
    ui::Button* b_Condicao = nullptr;
    ui::Label* Label_Condicao = nullptr;
    ui::Label* Label_Distribuicao = nullptr;
    TNumEdit* Edit_Distribuicao = nullptr;
    ui::Button* b_distribuicao = nullptr;
    ui::Button* b_executa = nullptr;
    ui::GroupBox* GroupBox1 = nullptr;
    ui::DBGrid* DBGrid1 = nullptr;  // a banded view by weight
    ui::GroupBox* GroupBox2 = nullptr;
    ui::Panel* Panel2 = nullptr;
    ui::Button* b_adiciona = nullptr;
    ui::Button* b_modifica = nullptr;
    ui::Button* b_exclui = nullptr;
    ui::DBGrid* DBGrid2 = nullptr;
    // By piece only: the order's representative.
    ui::Label* Label2 = nullptr;
    ui::DBText* DBText_Agente = nullptr;
    // By weight only: the collection species and the average the weight is filled from.
    ui::Label* Label6 = nullptr;
    TNumEdit* Edit_Especie = nullptr;
    ui::Button* B_especie = nullptr;
    ui::Label* Label_especie = nullptr;
    ui::RadioGroup* cxRadioGroup1 = nullptr;

    // The item dialog, created with the window and released with it.
    TF_DistribuicaoMarchantDetalhe* Detalhe = nullptr;

    // What the item dialog reads: the credit of the item being modified and the order.
    double Quantidade() const { return quantidade; }
    std::int64_t Pedido() const;
    std::int64_t ChavePedido() const;
    // The item dialog by piece drops the credit when the item moves to another product.
    void SetQuantidade(double v) { quantidade = v; }

    void FormCreate(ui::Component* Sender);
    void FormShow(ui::Component* Sender);
    void FormClose(ui::Component* Sender, ui::TCloseAction& Action);
    void FormKeyDown(ui::Component* Sender, ui::Word& Key, ui::ShiftState Shift);
    void b_clienteClick(ui::Component* Sender);
    void Edit_ClienteKeyDown(ui::Component* Sender, ui::Word& Key, ui::ShiftState Shift);
    void Edit_ClienteExit(ui::Component* Sender);
    void b_CondicaoClick(ui::Component* Sender);
    void Edit_CondicaoKeyDown(ui::Component* Sender, ui::Word& Key, ui::ShiftState Shift);
    void Edit_CondicaoExit(ui::Component* Sender);
    void B_especieClick(ui::Component* Sender);
    void Edit_especieKeyDown(ui::Component* Sender, ui::Word& Key, ui::ShiftState Shift);
    void Edit_especieExit(ui::Component* Sender);
    void b_distribuicaoClick(ui::Component* Sender);
    void Edit_DistribuicaoKeyDown(ui::Component* Sender, ui::Word& Key, ui::ShiftState Shift);
    void Edit_DistribuicaoExit(ui::Component* Sender);
    // Saves the header of the client on screen (a new one unless one is being edited): the
    // checks, then the write (distribuicao::GravaCabecalho).
    void Grava();
    void b_adicionaClick(ui::Component* Sender);
    void b_modificaClick(ui::Component* Sender);
    void b_excluiClick(ui::Component* Sender);
    void b_executaClick(ui::Component* Sender);
    void b_desfazClick(ui::Component* Sender);
    void B_SairClick(ui::Component* Sender);
    void DBGrid2DblClick(ui::Component* Sender);
    void Q_DistribuicaoBeforeEdit(db::DataSet* DataSet);
    void Q_ProdutoAfterOpen(db::DataSet* DataSet);
    void Q_ItemDistribuicaoAfterOpen(db::DataSet* DataSet);
    void Q_ItemDistribuicaoAfterInsert(db::DataSet* DataSet);
    void Q_ItemDistribuicaoBeforePost(db::DataSet* DataSet);
    void Q_ItemDistribuicaoAfterPost(db::DataSet* DataSet);
    void Cancela();
    void Atualiza();

private:
    TContextoDistribuicao contexto_;
    TModoDistribuicao modo_;
    double quantidade = 0;
    std::int64_t sequencial_condicao = 0;
    std::int64_t sequencial_distribuicao = 0;
    bool resolvendo_ = false;

    void AbreDistribuicao(std::int64_t numero, std::int64_t cliente, std::int64_t pedido);
    void AbreItensDistribuicao(std::int64_t numero);
    // The pending-header rule: a header left in editing is saved when its condition
    // changed and discarded otherwise; one left inserting is discarded.
    void ResolvePendente();
    // A message as each mode gives it: by weight a plain one, by piece of `tipo`.
    void Avisa(const std::string& texto, ui::TMsgDlgType tipo);
    // The client is required: the refusal in each mode's words, when none is given.
    std::optional<std::string> RecusaCliente() const;
    // Tells the refusal and goes back to the client; true when there was one.
    bool FaltaCliente();
    void ExigeCliente();
    // Whose clients the marchant may choose: by piece the order's representative, by
    // weight the order's client, and the parameter that names it.
    std::int64_t DonoDosClientes() const;
    const char* ParametroDoDono() const;
    // By weight the header's species must be collectable: refused, the header is dropped.
    void ExigeEspecie();
    void PreencheDistribuicao(std::int64_t cliente);
    bool CarregaDistribuicaoCliente(std::int64_t cliente, std::int64_t pedido);
    void VerificaItensDistribuicao(bool saindo, std::int64_t numero);
    void MostraNumero(bool mostra);
};

extern TF_DistribuicaoMarchant* F_DistribuicaoMarchant;

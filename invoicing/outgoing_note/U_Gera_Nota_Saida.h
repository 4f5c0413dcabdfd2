#pragma once
// TF_Gera_Nota_Saida ("Gera Nota Fiscal"): outgoing invoices built by hand from the
// shipped items of the workbench's load list. A header is written per note (client,
// category, dates, number, species and series); each item added takes its weight from
// the free weighed boxes of its product and marks them taken; removing it frees them.
// Closing completes the notes in the database, drops the empty ones and undoes the
// load list's invoicing when none is left.
#include <vector>

#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateSQL.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/Editors.h"
#include "platform/ui/Grids.h"
#include "platform/ui/StdCtrls.h"
#include "shell/forms/C_Form.h"

class TF_Gera_Nota_Saida : public TF_Single_Form {
public:
    // The window is its form variable while it lives, whoever holds it: the item
    // editor works on it through F_Gera_Nota_Saida.
    explicit TF_Gera_Nota_Saida(ui::Component* AOwner);
    ~TF_Gera_Nota_Saida() override;
    const char* ClassName() const override { return "TF_Gera_Nota_Saida"; }

    ui::SpeedButton* SpeedButton3;  // &Nova Nota
    ui::SpeedButton* b_Detalhe;
    ui::Panel* Panel1;
    ui::Label* Label1;
    ui::Label* Label8;  // the note number
    ui::Label* Label2;
    ui::DateEdit* edtDataEmissao;
    ui::Label* Label3;
    ui::DateEdit* edtDataSaida;
    ui::Label* Label5;
    ui::DBText* DBText1;  // the load list
    ui::Label* Label6;
    ui::Edit* Edit2;  // client
    ui::SpeedButton* b_cliente;
    ui::Label* Label4;
    ui::Label* Label9;
    ui::Edit* Edit3;  // order category
    ui::SpeedButton* b_categoria;
    ui::Label* Label7;
    ui::CheckBox* CheckBox1;  // Utiliza Pauta
    ui::Button* b_executa;
    ui::PopupMenu* PopupMenu2;
    ui::MenuItem* GerarNota1;
    ui::DBGrid* DBGrid1;            // remaining items of the load list
    ui::SpeedButton* SpeedButton1;  // &Adiciona
    ui::SpeedButton* SpeedButton2;  // &Remove
    ui::DBGrid* DBGrid2;            // the note's items
    ui::Label* lblTotalPecas;
    ui::Label* lblTotalQuilos;
    ui::Label* lblValorTotal;
    ui::Label* lblPesoDistribuido;

    db::Query* Q_Pedido;
    db::Query* Q_Item_Pedido;
    db::Query* Q_ItemPedidoDistribuir;
    db::Query* Q_Item_Saida;
    db::UpdateSQL* Upd_Item_Saida;
    db::Query* Q_Totais;
    db::Query* Q_TotaisItens;
    db::Query* Q_Peso_Romaneio;
    db::Query* Q_Parametros;
    db::Query* Q_CategoriaPedido;
    db::Query* Q_NumeroNFe;
    db::Query* Q_GrupoIcms;
    db::Query* Q_Item_Pedido_Lote;
    db::Query* Q_BkpItemPedidoLote;
    db::Query* Q_ItemLoteDistribuir;
    db::Query* Q_Composicao;
    db::Query* Q_ExisteComposicao;
    db::Query* Q_ExisteSimilar;
    db::DataSource* DS_Pedido;
    db::DataSource* DS_Item_Pedido;
    db::DataSource* DS_Item_Saida;
    db::DataSource* DS_Romaneio;

    // Of the item being saved; the gross and net weight the note's items added.
    double item_saida_produto = 0;
    double peso_bruto = 0, peso_liquido = 0;
    int utiliza_nfe = 0, tipo_ambiente = 0;

    // The boxes whose weight went into the item being saved (every component and
    // substitute read), marked taken when the save holds.
    std::vector<db::Value> lotesDoItem;

    void AtivaQuery();
    void Atualiza_Totais();
    void Atualiza_Pesos();
    double NotaSaida() const { return nota_saida; }
    // 'C': the load list is distributed among clients.
    bool Distribuicao() const;
    double Romaneio() const;

    void FormShow(ui::Component* Sender);
    void FormClose(ui::Component* Sender, ui::TCloseAction& Action);
    void b_executaClick(ui::Component* Sender);
    void SpeedButton1Click(ui::Component* Sender);
    void SpeedButton2Click(ui::Component* Sender);
    void SpeedButton3Click(ui::Component* Sender);
    void b_DetalheClick(ui::Component* Sender);
    void b_clienteClick(ui::Component* Sender);
    void b_categoriaClick(ui::Component* Sender);
    void Edit2Exit(ui::Component* Sender);
    void Edit3Exit(ui::Component* Sender);
    void Q_Item_SaidaAfterInsert(db::DataSet* DataSet);
    void Q_Item_SaidaBeforePost(db::DataSet* DataSet);
    void Q_Item_SaidaAfterPost(db::DataSet* DataSet);
    void Q_Item_SaidaAfterDelete(db::DataSet* DataSet);

private:
    double nota_saida = 0;
    double item_saida = 0;
    core::TDateTime DataFaturamento() const;
    double EmpresaRomaneio() const;
    double EmpresaEscolhida() const;
    void SomaLotes(db::Query* texto, const std::vector<std::pair<const char*, db::Value>>& params, double& bruto,
                   double& embalagem);
    void AbreTotaisItens();
};

extern TF_Gera_Nota_Saida* F_Gera_Nota_Saida;

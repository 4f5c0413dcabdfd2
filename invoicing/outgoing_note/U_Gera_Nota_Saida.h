#pragma once
// TF_Gera_Nota_Saida ("Gera Nota Fiscal"): outgoing invoices built by hand from the
// shipped items of the workbench's load list. A header is written per note (client,
// category, dates, number, species and series); each item added takes its weight from
// the free weighed boxes of its product and marks them taken; removing it frees them.
// Closing completes the notes in the database, drops the empty ones and undoes the
// load list's invoicing when none is left. The workbench hands it its load list.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "invoicing/outgoing_note/U_Gera_Nota_Saida.form.h"
#include "platform/core/DateTime.h"
#include "platform/db/Value.h"
#include "shell/forms/C_Form.h"

class TF_Faturamento;
class TF_Gera_Nota_Saida_Produto;

// What the workbench hands the window: its load list (the current row of its Q_Romaneio)
// and the run's settings, read when the window is made.
struct TContextoGeraNotaSaida {
    std::int64_t romaneio = 0;
    std::int64_t empresaRomaneio = 0;   // the load list's company: numbers and notes
    std::int64_t empresaEscolhida = 0;  // the company chosen in the workbench: its parameters
    bool distribuicao = false;          // 'C': the load list is distributed among clients
    db::Value transportadora;           // the load list's carrier, null when none
    db::DataSource* fonteRomaneio = nullptr;  // the workbench's load list, for its number
    core::TDateTime dataFaturamento = 0;
    // The workbench learns that the load list's notes were looked at ("&Detalhes").
    std::function<void()> distribuido;
};
// The context of the workbench's current load list.
TContextoGeraNotaSaida ContextoGeraNotaSaida(TF_Faturamento& bancada);

// A note header about to be written.
struct TCabecalhoNotaSaida {
    std::int64_t romaneio = 0, empresa = 0, empresaParametros = 0;
    std::int64_t cliente = 0, categoria = 0;
    db::Value pedido;  // the load list's first order
    db::Value transportadora, especieVolumes, marca;
    core::TDateTime emissao = 0, saida = 0;
    int utilizaNfe = 0, tipoAmbiente = 0;
};
// The header written: its key and its number.
struct TNotaSaidaGravada {
    std::int64_t sequencial = 0;
    std::int64_t numero = 0;
};
// The refusals of a header: a blocked client (its latest record decides), or no Sintegra
// consultation of the order when the company asks for one. The message, or nothing.
std::optional<std::string> ConfereCabecalhoNotaSaida(const TCabecalhoNotaSaida& cabecalho);
// Whether the client already has a note issued that day (the user confirms another).
bool ExisteNotaSaidaNaData(std::int64_t cliente, core::TDateTime emissao);
// A key for a new outgoing note: the sequence's next value that no note holds yet (the
// invoice run's routine and the demo key notes by counting the table).
std::int64_t ChaveLivreNotaSaida();
// The header's write step, with no dialog: the number (the provisional range, the
// electronic sequence or the category's series), the species and series, a free key and
// the note, committed by the database block that writes it.
TNotaSaidaGravada GravaCabecalhoNotaSaida(const TCabecalhoNotaSaida& cabecalho);

class TF_Gera_Nota_Saida : public TF_Single_Form, public TF_Gera_Nota_Saida_Componentes {
    friend struct TF_Gera_Nota_Saida_Componentes;

public:
    TF_Gera_Nota_Saida(ui::Component* AOwner, TContextoGeraNotaSaida contexto);
    ~TF_Gera_Nota_Saida() override;
    const char* ClassName() const override { return "TF_Gera_Nota_Saida"; }
    // The window over no load list, for the tests that open every window.
    static TF_Gera_Nota_Saida* Exemplo(ui::Component* AOwner);

    // Of the item being saved; the gross and net weight the note's items added.
    std::int64_t item_saida_produto = 0;
    double peso_bruto = 0, peso_liquido = 0;
    int utiliza_nfe = 0, tipo_ambiente = 0;

    // The boxes whose weight went into the item being saved (every component and
    // substitute read), marked taken when the save holds.
    std::vector<db::Value> lotesDoItem;

    void AtivaQuery();
    void Atualiza_Totais();
    void Atualiza_Pesos();
    std::int64_t NotaSaida() const { return nota_saida; }
    // 'C': the load list is distributed among clients.
    bool Distribuicao() const { return contexto_.distribuicao; }
    std::int64_t Romaneio() const { return contexto_.romaneio; }
    // Marks the boxes weighed for the item just saved as taken by it.
    void MarcaLotesDoItem();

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
    void Edit2KeyDown(ui::Component* Sender, ui::Word& Key, ui::ShiftState Shift);
    void Edit3KeyDown(ui::Component* Sender, ui::Word& Key, ui::ShiftState Shift);
    void Q_Item_SaidaAfterInsert(db::DataSet* DataSet);
    void Q_Item_SaidaBeforePost(db::DataSet* DataSet);
    void Q_Item_SaidaAfterPost(db::DataSet* DataSet);
    void Q_Item_SaidaAfterDelete(db::DataSet* DataSet);

private:
    TContextoGeraNotaSaida contexto_;
    std::int64_t nota_saida = 0;
    std::int64_t item_saida = 0;
    TF_Gera_Nota_Saida_Produto* editor_ = nullptr;  // the item editor while it is open
    void SomaLotes(db::Query* texto, const std::vector<std::pair<const char*, db::Value>>& params, double& bruto,
                   double& embalagem);
    void AbreTotaisItens();
    void AbreEditor();
};

extern TF_Gera_Nota_Saida* F_Gera_Nota_Saida;

#pragma once
// TF_Faturamento_Nota_Saida ("Detalhes Nota Fiscal"): the editor of one note of the
// invoiced-note list. Its header is the list's current row (the list's data source), saved
// by the record editor's protocol in one transaction; it keeps locked what defines the
// sale and shows the note's items, taxes, discounts and titles, with its totals
// (TotaisNota.h) written into the row. The list creates it for its lifetime and hands it
// the note's rows and the load list through TContextoNotaSaida.
#include <cstdint>
#include <functional>
#include <string>

#include "invoicing/outgoing_note/U_Faturamento_Nota_Saida.form.h"
#include "platform/db/DataSource.h"
#include "shell/forms/C_DetailGrid2.h"

struct TContextoNotaSaida {
    db::DataSource* nota = nullptr;  // the list's notes; the current row is edited
    // The workbench's load list: marchant or distributed, and how many of its batches are
    // already distributed into note items.
    std::function<bool()> marchant;
    std::function<std::int64_t()> lotesDistribuidos;
    // Runs when the editor closes (the list's new-note flag and its total).
    std::function<void(std::int64_t romaneio)> fechou;
    // The workbench's current load list and its company (the order search and rule).
    std::function<std::int64_t()> romaneio;
    std::function<std::int64_t()> empresaRomaneio;
    // Reads the list's notes again and stands on the same note (after the weights by box).
    std::function<void()> releNotas;
};

class TF_Faturamento_Nota_Saida : public TF_DetailGrid2, public TF_Faturamento_Nota_Saida_Componentes {
    friend struct TF_Faturamento_Nota_Saida_Componentes;

public:
    TF_Faturamento_Nota_Saida(ui::Component* AOwner, TContextoNotaSaida contexto);
    const char* ClassName() const override { return "TF_Faturamento_Nota_Saida"; }
    static TF_Faturamento_Nota_Saida* Exemplo(ui::Component* AOwner);

    std::string numero_pedido;
    int plano_contas_unificado = 0;
    std::string Log_Korva;

    // The controls that define the sale, locked.
    void DesabilitaAlteracoes();
    // The note's totals into its row (not saved here).
    void Atualiza_Totais();

    void FormShow(ui::Component* Sender);
    void FormClose(ui::Component* Sender, ui::TCloseAction& Action);
    void PageControl1Change(ui::Component* Sender);
    void edTransportadoraExit(ui::Component* Sender);
    void edTransportadoraKeyDown(ui::Component* Sender, ui::Word& Key, ui::ShiftState Shift);
    void b_transportadoraClick(ui::Component* Sender);
    // The searches the marchant unlock opens, and the rules after them.
    void b_pedidoClick(ui::Component* Sender);
    void RegraPedido(const std::string& numero);
    void b_clienteClick(ui::Component* Sender);
    void RegraCliente();
    void b_categoriaClick(ui::Component* Sender);
    void edCategoriaExit(ui::Component* Sender);
    void edCategoriaKeyDown(ui::Component* Sender, ui::Word& Key, ui::ShiftState Shift);
    // Adds an item through the item form (after the category search).
    void AdicionaItem();
    // Invoicing method B: the note's weights from its boxes, the list read again and the
    // note back in editing.
    void RecalculaPesoB();
    // Whether the customer's latest block entry blocks it.
    static bool ClienteBloqueado(std::int64_t cliente);
    void b_gerarClick(ui::Component* Sender);
    // The titles tab.
    void AbreTitulos();
    void edAgenteExit(ui::Component* Sender);
    void edEspecieCobrancaExit(ui::Component* Sender);
    void Edit3Exit(ui::Component* Sender);
    void b_gerar_titulosClick(ui::Component* Sender);
    void b_adicionar_titulosClick(ui::Component* Sender);
    void b_modificar_titulosClick(ui::Component* Sender);

private:
    TContextoNotaSaida contexto_;
    class TF_Faturamento_Nota_Saida_Item* item_ = nullptr;
    int alturaCabecalho_ = 0;
    db::DataSet* Nota() const;
    std::int64_t Chave() const;
    bool FrigSoap() const;
    std::string Calculo() const;
    void Abre(db::Query* q, const std::vector<std::string>& texto);
    void LeDescontos();
    void SalvaEContinua();
    std::int64_t Numero(ui::Edit* e) const;
    void Recusa(const struct TRecusaTitulosTela& r);
    void AbreTitulo(bool novo);
};

extern TF_Faturamento_Nota_Saida* F_Faturamento_Nota_Saida;

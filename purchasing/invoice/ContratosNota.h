#pragma once
// What a purchase invoice's header ties itself to in other modules, in the groups of the
// header's right block: an expense contract and one of its open instalments (which gives the
// invoice its title's due date, number and value), a purchase commission or freight closing of
// the supplier's entity, cattle purchase orders (KORVA_MAT.NOTA_ENTRADA_ORDEM_COMPRA_GADO) and
// fuel orders of transport trips, each link stored at once, and the freight letter the header
// refers to, read only. Search texts carry no typed value: keys are bound.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "purchasing/invoice/ContratosNota.form.h"

// What the invoice form hands these groups.
struct TContextoContratosNota {
    db::Query* cabecalho = nullptr;         // the invoice header (the form's MainTable)
    db::DataSource* dsCabecalho = nullptr;  // its data source, for the bound edits
    // Saves the header (the base editor's Grava), leaving it out of edit.
    std::function<void()> gravaCabecalho;
    // The form's fields these groups read or write.
    const int* contratoDespesa = nullptr;
    const int* obrigatorioTituloPagar = nullptr;
    const int* creditoIcmsAtivoPermanente = nullptr;
    const bool* validaComissaoCompra = nullptr;
    const bool* validaFechamentoFreteCompra = nullptr;
    bool* validaOrdemCompraAnimais = nullptr;
    // The due-date area's buttons and whether the invoice has payable titles.
    ui::Control* addVencimento = nullptr;
    ui::Control* modificaVencimento = nullptr;
    ui::Control* excluiVencimento = nullptr;
    std::function<bool()> temTitulos;
    // Puts the focus on the supplier's edit.
    std::function<void()> focaFornecedor;
};

class TContratosNota : public TContratosNota_Componentes {
    friend struct TContratosNota_Componentes;

public:
    TContratosNota(ui::Component* dono, ui::WinControl* bloco, TContextoContratosNota contexto);

    // The groups the entry category asks for (its columns on the header's category row).
    void MostraGrupos(bool contrato, bool ordemAbastecimento, bool ordemCompraAnimais, bool fechamento);
    // The lists and the freight letter read again for the header's invoice (the form's show).
    void Abre();

    // The three due-date buttons of an expense-contract invoice.
    void controlaBotoesTitulosPagar();
    // The screen state's last word on the cattle orders: an imported invoice enables their
    // group, and the two buttons take the group's state whatever the header's panel did.
    void BotoesOrdensAnimaisPeloGrupo(bool importada);

    void btnContratoClick(ui::Component* Sender);
    void edtContratoKeyDown(ui::Component* Sender, ui::Word& Key, ui::ShiftState Shift);
    void edtContratoExit(ui::Component* Sender);
    void btnParcelaClick(ui::Component* Sender);
    void edtParcelaKeyDown(ui::Component* Sender, ui::Word& Key, ui::ShiftState Shift);
    void edtParcelaExit(ui::Component* Sender);
    void edtDataVencimentoExit(ui::Component* Sender);

    void b_comissaoentidadeClick(ui::Component* Sender);
    void DBE_ComissaoEntidadeKeyDown(ui::Component* Sender, ui::Word& Key, ui::ShiftState Shift);
    void DBE_ComissaoEntidadeExit(ui::Component* Sender);

    void btnAdicionaOcClick(ui::Component* Sender);
    void btnExcluiOcClick(ui::Component* Sender);
    void qryOrdCompAnimaisAfterOpen(db::DataSet* DataSet);

    void btnAdicionaOrdemAbastecimentoClick(ui::Component* Sender);
    void btnExcluiOrdemAbastecimentoClick(ui::Component* Sender);
    void MenuItem15Click(ui::Component* Sender);
    void Q_OrdemAbastecimentoAfterOpen(db::DataSet* DataSet);

    void Q_CartaFreteAfterOpen(db::DataSet* DataSet);

private:
    TContextoContratosNota contexto_;
    db::Field* Cabecalho(const char* nome) const { return contexto_.cabecalho->FieldByName(nome); }
    std::int64_t Chave() const { return Cabecalho("SEQUENCIAL_NOTA_ENTRADA")->AsInteger(); }
    bool Editavel() const;
    bool FechamentoAtivo() const;
    void LimpaContrato();
    void HabilitaContrato();
    void EmEdicao();
    void AbreOrdensCompraAnimais();
    void AbreOrdensAbastecimento();
};

// A statement of ContratosNota.sql with the contract's free titles put in place of its
// /*TitulosContratoLivres*/ mark (the import window searches contracts and instalments too).
std::string ComTitulosContratoLivres(const std::vector<std::string>& linhas);

#pragma once
// TF_Faturamento_Detalhe_RomaneioPagamentoFrete ("Detalhes Pagamento de Frete"): how a
// load list's freight is paid (the MDF-e's payment group), with its components and, for
// a term payment, its instalments. Its MainTable is the closing window's
// Q_PagamentoFrete, which CriaQ_PagamentoFrete makes; the list's buttons call the
// functions at the end.
#include <string>

#include <cstdint>

#include "invoicing/freight/U_Faturamento_Detalhe_RomaneioPagamentoFrete.form.h"
#include "shell/forms/C_DetailGrid5.h"

class TF_Faturamento_Detalhe_RomaneioPagamentoFrete : public TF_DetailGrid5,
                                                      public TF_Faturamento_Detalhe_RomaneioPagamentoFrete_Componentes {
    friend struct TF_Faturamento_Detalhe_RomaneioPagamentoFrete_Componentes;

public:
    explicit TF_Faturamento_Detalhe_RomaneioPagamentoFrete(ui::Component* AOwner);
    const char* ClassName() const override { return "TF_Faturamento_Detalhe_RomaneioPagamentoFrete"; }

    void FormShow(ui::Component* Sender);
    void FormClose(ui::Component* Sender, ui::TCloseAction& Action);
    void DBLK_TipoPagamentoCloseUp(ui::Component* Sender);
    void B_EntidadeClick(ui::Component* Sender);
    void B_BancoClick(ui::Component* Sender);
    void DBEResponsavelExit(ui::Component* Sender);
    void DBEBancoExit(ui::Component* Sender);
    void DBEBancoExitDadosBancarios(ui::Component* Sender);
    void DBECNPJExit(ui::Component* Sender);
    void DadosBancariosExit(ui::Component* Sender);
    void DBEVALORADIANTAMENTOExit(ui::Component* Sender);
    void B_AddCompClick(ui::Component* Sender);
    void B_ModCompClick(ui::Component* Sender);
    void B_ExcCompClick(ui::Component* Sender);
    void B_AddPrazoClick(ui::Component* Sender);
    void B_ModPrazoClick(ui::Component* Sender);
    void B_ExcPrazoClick(ui::Component* Sender);

private:
    void HabilitaCNPJIPEF(bool habilita);
    void HabilitaDadosBancarios(bool habilita);
    void HabilitaAntecipaAdiantamento(bool habilita);
    void RegraTipoPagamento();
    void SalvaPagamento();
    void HabilitaBotoes();
};

extern TF_Faturamento_Detalhe_RomaneioPagamentoFrete* F_Faturamento_Detalhe_RomaneioPagamentoFrete;

// The checks before a payment is posted, in their order: the first failing message, or
// empty. `cnpjValido` is only asked about a filled CNPJ.
std::string ConferePagamentoFrete(db::DataSet* pagamento);
// The checks before the payment dialog closes, on the stored components and instalments
// against the payment's current values (one cent of tolerance): the message, or empty.
std::string ConfereFechamentoPagamentoFrete(db::DataSet* pagamento);

// Q_PagamentoFrete of the closing window (parameter SEQUENCIAL_ROMANEIO, cached updates,
// UPD_PagamentoFrete), owned by `owner`; its handlers give a new payment its key, load
// list and zeros, refuse a post that fails the checks and write a post at once; deleting
// a payment deletes its components and instalments first. mascaraCnpj is MASCARA_CNPJ.
db::Query* CriaQ_PagamentoFrete(ui::Component* owner, const std::string& mascaraCnpj);
// The components and instalments of a payment.
void ExcluiDetalhesPagamentoFrete(std::int64_t idPagamento);
// The list's buttons; modify and delete do nothing on an empty list. Each reopens it.
void InserePagamentoFrete(ui::Component* owner, db::Query* Q_PagamentoFrete);
void AlteraPagamentoFrete(ui::Component* owner, db::Query* Q_PagamentoFrete);
void ExcluiPagamentoFrete(ui::Component* owner, db::Query* Q_PagamentoFrete);

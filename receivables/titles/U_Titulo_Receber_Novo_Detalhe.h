#pragma once
// TF_Titulo_Receber_Novo_Detalhe ("Detalhes do Título a Receber"): the editor of one title of
// the holder's data set. It edits the holder's current row; what may be typed follows the
// title's origin, approval and the user's right; the save runs the title's checks, shows the
// first refusal (nothing written, still editing) or writes the title in one transaction and
// reads it again. "Enviar Aprovação" sends a manual title for approval with its report.
#include <cstdint>
#include <string>

#include "receivables/titles/AbasTitulo.h"
#include "receivables/titles/CamposTitulo.h"
#include "receivables/titles/TituloReceber.h"
#include "receivables/titles/U_Titulo_Receber_Novo_Detalhe.form.h"
#include "shell/forms/C_DetailGrid2.h"

class TF_Titulo_Receber_Novo;
class TF_GerarParcelasContasReceber;
class TAbasTituloReceber;
class TAbaBoletoTitulo;

class TF_Titulo_Receber_Novo_Detalhe : public TF_DetailGrid2, public TF_Titulo_Receber_Novo_Detalhe_Componentes {
    friend struct TF_Titulo_Receber_Novo_Detalhe_Componentes;

public:
    TF_Titulo_Receber_Novo_Detalhe(ui::Component* AOwner, TF_Titulo_Receber_Novo* lista);
    ~TF_Titulo_Receber_Novo_Detalhe() override;
    static TF_Titulo_Receber_Novo_Detalhe* Exemplo(ui::Component* AOwner);
    const char* ClassName() const override { return "TF_Titulo_Receber_Novo_Detalhe"; }

    // The holder's New and Change: a row inserted or put in edit, the editor shown modally.
    void Novo(db::Query* titulos);
    void Altera(db::Query* titulos);
    void Novo() override;
    void Grava() override;

    void FormShow(ui::Component* Sender);
    void FormClose(ui::Component* Sender, ui::TCloseAction& Action);
    void B_GravaClick(ui::Component* Sender);
    void B_EnviarAprovacaoClick(ui::Component* Sender);
    // The title's approval situation: "N" sent for approval, "P" back to editing.
    static void MudaSituacaoAprovacao(std::int64_t chave, const std::string& situacao);
    // "Gerar Parcelas" (a new title only): the instalment dialog, then the last instalment in editing.
    void b_parcelaClick(ui::Component* Sender);

    // The collection species fixes a bank-collected miscellaneous title's bank and charges;
    // the bank brings its default account; the account is typed by number or searched.
    void E_EspecieCobrancaExit(ui::Component* Sender);
    void B_EspecieCobrancaClick(ui::Component* Sender);
    void E_BancoEnter(ui::Component* Sender);
    void E_BancoExit(ui::Component* Sender);
    void B_BancoClick(ui::Component* Sender);
    void E_ValorExit(ui::Component* Sender);
    void E_ContaKeyPress(ui::Component* Sender, ui::Char& Key);
    void E_ContaExit(ui::Component* Sender);
    void B_ContaClick(ui::Component* Sender);
    // The commitment (or ledger account) and the cost object: their names, refusals, and
    // the cost objects the ledger account allows.
    void E_EmpenhoExit(ui::Component* Sender);
    // The customer's and agent's names; an inactive one is refused as the field is left.
    void E_ClienteExit(ui::Component* Sender);
    // The companies' names; the company's parameters show the cost object when it requires one.
    void E_EmpresaExit(ui::Component* Sender);
    void E_LocalExit(ui::Component* Sender);
    void E_AgenteExit(ui::Component* Sender);
    void E_ObjetoCustoExit(ui::Component* Sender);
    void verifica_conta_contabil(std::int64_t codigo_empenho);
    void E_EmitenteExit(ui::Component* Sender);
    void E_EspecieExit(ui::Component* Sender);
    // The index's name and today's quotation; the discount's date follows its value; a new
    // title's due date is its first due date; the origin decides who may be named.
    void E_MoedaExit(ui::Component* Sender);
    void E_DescontoEnter(ui::Component* Sender);
    void E_DescontoExit(ui::Component* Sender);
    void E_VencimentoOriginalExit(ui::Component* Sender);
    void RG_OrigemClick(ui::Component* Sender);
    void E_IndiceLucroPerdaExit(ui::Component* Sender);
    // The header's searches (the button, or F3 in the edit): the chosen code is written and
    // its field's exit check runs.
    void B_ClienteClick(ui::Component* Sender);
    void B_EmitenteClick(ui::Component* Sender);
    void B_AgenteClick(ui::Component* Sender);
    void B_EmpenhoClick(ui::Component* Sender);
    void B_ObjetoCustoClick(ui::Component* Sender);
    void B_EmpresaClick(ui::Component* Sender);
    void B_LocalClick(ui::Component* Sender);
    void B_EspecieClick(ui::Component* Sender);
    void B_MoedaClick(ui::Component* Sender);
    void TeclaPesquisa(ui::Component* Sender, ui::Word& Key, ui::ShiftState Shift);
    // The account check before a save: refused with its message, the account cleared and
    // the focus on it; the correspondent panel follows the row.
    void ValidaContaCorrente();

    // What the title's origin, approval, right, receipts and load list let be typed.
    void ConfiguraEdicao();
    void ConfiguraAprovacao();
    void RecarregaTitulo();

    int plano_contas_unificado = 0;
    int gerou_parcela = 0;
    // 1 once an instruction was added to a title whose updated value is 0: the list searches
    // again when the editor closes.
    int gerou_abatimento_integral = 0;
    TF_GerarParcelasContasReceber* parcelas = nullptr;
    // The pages after "Documento": instructions, remarks, comments and the title's history.
    TAbasTituloReceber* abas = nullptr;
    // The "Boleto" page: the stored boletos and their actions.
    TAbaBoletoTitulo* abaBoleto = nullptr;
    // The bank and account the last account check saw.
    titulos::UltimaConta ultimaConta;
    std::int64_t OldCodBanco = 0;
    bool PesquisarConta = false;
    // The collection species' rates the value's exit applies (miscellaneous titles).
    double mora = 0, multa = 0;

private:
    TF_Titulo_Receber_Novo* lista_;
    // A new title refused once is posted in the cache: the next save still inserts it.
    bool novoPendente_ = false;
    titulos::ContextoGravacao ContextoDaGravacao() const;
    // The restricted set (false) of an invoiced or approved title, or the new row's (true).
    void HabilitaCamposTitulo(bool todos);
    void Escreve(ui::CustomEdit* e, bool escreve);
    bool PorEmpresaLocal() const;
    void LimpaContaCorrente();
    bool Editando() const;
    void MostraCorrespondente();
    // The receipts summary's currencies: the installation's, those the title was received in.
    titulos::MoedasTitulo MoedasDoTitulo();
    void LimpaDataDesconto();
    void Cotacao(double valor);
    void MostraCotacaoDia();
    void MostraCifras();
    void AplicaOrigem();
    bool UtilizaEmitente() const;
    // Runs the search, writes the chosen code into `campo` (text for the species) and
    // leaves the field through `saida`.
    void Pesquisa(titulos::Busca busca, ui::Button* botao, const char* campo, void (TF_Titulo_Receber_Novo_Detalhe::*saida)(ui::Component*),
                  ui::CustomEdit* edit);
};

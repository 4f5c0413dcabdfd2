#pragma once
// TF_Recebimento_Titulo ("Liquidação de Títulos"): the clerk searches open titles by one of
// six criteria, picks a write-off type and writes them off: cash, payroll deduction and
// cancellation settle the current title at once (through the receipt-line editor); bank,
// cheque and conversion prepare the work rows and hand them to their dialogs. The second tab
// lists the settlements of a period and cancels them, whole or one title of a bank
// movement, changes a receipt's accounts and prints a conversion's promissory notes.
//
// Ordinary mode is opened by the host's entry; returns mode only by the goods-returns
// wizard, through `ExecutaDevolucao`, with the wizard's transaction open: every write then
// joins it and nothing here commits.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/DateTime.h"
#include "receivables/settlement/Liquidacao.h"
#include "receivables/settlement/U_Recebimento_Titulo.form.h"
#include "shell/forms/C_Form.h"

namespace db {
class Transaction;
}

// What the goods-returns wizard hands the window for a returned sale's titles.
struct TContextoDevolucaoLiquidacao {
    // A full return: direct write-offs carry zero amounts and no accounts.
    bool integral = false;
    // The returned sale's customer, shown fixed in the criterion "Cliente".
    std::int64_t codigoCliente = 0;
    std::string razaoSocialCliente;
    // The wizard's open-title selection: the columns of KORVA_FIN.V_TITULO_RECEBER_ABERTO
    // with DESCRICAO, VALOR_MULTA, VALOR_MORA and VALOR_ATUALIZADO, as an outer select whose
    // columns the appended lines name with "X." and the parameters :EMPRESA, :LOCAL
    // (both 0 here) and :DATA_BASE. Empty: the window's own selection.
    std::string sqlTitulosAbertos;
};

struct TContextoRecebimentoTitulo {
    std::optional<TContextoDevolucaoLiquidacao> devolucao;
};

class TF_Recebimento_Titulo : public TF_Single_Form, public TF_Recebimento_Titulo_Componentes {
    friend struct TF_Recebimento_Titulo_Componentes;

public:
    TF_Recebimento_Titulo(ui::Component* AOwner, TContextoRecebimentoTitulo contexto = {});
    ~TF_Recebimento_Titulo() override;
    static TF_Recebimento_Titulo* Exemplo(ui::Component* AOwner);
    const char* ClassName() const override { return "TF_Recebimento_Titulo"; }

    // The goods-returns wizard's "&Baixa Título": the window in returns mode on the returned
    // sale's customer, shown modally and released; every write joins `assistente`.
    static void ExecutaDevolucao(ui::Component* AOwner, db::Transaction& assistente,
                                 TContextoDevolucaoLiquidacao devolucao);

    void FormShow(ui::Component* Sender);
    void FormKeyDown(ui::Component* Sender, ui::Word& Key, ui::ShiftState Shift);
    void TeclaEdicao(ui::Component* Sender, ui::Word& Key, ui::ShiftState Shift);
    void GridTitleClick(ui::Component* Sender, ui::GridColumn* Column);
    void DBLookupComboBox1CloseUp(ui::Component* Sender);
    void DataBaseEnter(ui::Component* Sender);
    void DataBaseExit(ui::Component* Sender);
    void ComboBox1Change(ui::Component* Sender);
    void Edit1Exit(ui::Component* Sender);
    void Edit4Exit(ui::Component* Sender);
    void Edit2Exit(ui::Component* Sender);
    void Edit_MesExit(ui::Component* Sender);
    void b_clienteClick(ui::Component* Sender);
    void b_executaClick(ui::Component* Sender);
    void b_detalhesClick(ui::Component* Sender);
    void DBGrid3DblClick(ui::Component* Sender);
    void Edit3Exit(ui::Component* Sender);
    void b_tipobaixaClick(ui::Component* Sender);
    void b_baixarClick(ui::Component* Sender);
    void Q_Recebimento_TituloBeforePost(db::DataSet* DataSet);
    void PageControl1Change(ui::Component* Sender);
    void SpeedButton1Click(ui::Component* Sender);
    void Q_BaixaAfterScroll(db::DataSet* DataSet);
    void b_cancelarClick(ui::Component* Sender);
    void SpeedButton2Click(ui::Component* Sender);
    void b_modificaClick(ui::Component* Sender);
    void DBGrid2DblClick(ui::Component* Sender);
    void B_ImprimeClick(ui::Component* Sender);

    // Repeats the current search (after every write-off and cancellation).
    void Reativa_Sql();
    // The company of the settings, accounts and cheques: the current open title's local
    // company in returns mode, else the Local filter.
    std::int64_t EmpresaRecebimento() const;
    core::TDateTime DataBaseAtual() const;
    // The open titles the grid marks, in list order (none: the current one).
    std::vector<std::int64_t> TitulosMarcados();

    std::string clausula_in_titulo;
    core::TDateTime v_data_base = 0;
    std::string v_tipo_baixa;
    int permite_cancelar = 0;
    bool devolucao = false;
    bool devolucao_integral = false;

private:
    TContextoRecebimentoTitulo contexto_;
    bool baixasAbertas_ = false;  // the movement list ran once

    std::int64_t Local() const;
    std::int64_t Empresa() const;
    std::int64_t TipoBaixaCodigo() const;
    int Criterio() const { return ComboBox1->ItemIndex(); }
    // Opens the open titles from the window's (or the returns context's) selection with the
    // criterion's lines.
    void AbreTitulos(const std::vector<std::string>& linhas, bool comChaves);
    void ProcuraTitulo(const std::vector<std::string>& busca, const std::string& valor, bool porChave,
                       const std::string& mensagem, ui::Control* origem);
    liquidacao::TituloAberto TituloAtual() const;
    void AbreTrabalho(const std::string& condicao);
    void BaixaDireta(const liquidacao::TipoBaixa& tipo);
    void PreparaVarios(const liquidacao::TipoBaixa& tipo);
    void AbreBaixas();
    void MostraDetalhe();
    liquidacao::Baixa BaixaAtual() const;
    db::Query* DetalheAtual() const;
};

extern TF_Recebimento_Titulo* F_Recebimento_Titulo;

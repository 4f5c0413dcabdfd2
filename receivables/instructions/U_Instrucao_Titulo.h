#pragma once
// TF_Instrucao_Titulo ("Instruções"): the clerk picks an instruction type (a species change
// also asks the new species and, for bank collection, its account), searches open titles,
// adds the instruction to one or many of them into a pending list and confirms the list.
// Normal mode confirms each batch in one transaction, all or nothing; return mode (the
// goods-returns wizard hands over its return) computes each complement from the return
// and writes inside the wizard's transaction, committing nothing.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "receivables/instructions/InstrucaoTitulo.h"
#include "receivables/instructions/U_Instrucao_Titulo.form.h"
#include "shell/forms/C_Form.h"

class TF_Instrucao_Titulo_Detalhe;

// The bank account chosen for a species change.
class TContaCorrente {
public:
    std::int64_t sequencialContaCorrente = 0, codigoBanco = 0;
    std::string numeroConta, descricaoConta, nomeBanco, codigoAgencia, nomeAgencia;
    // Reads the account by its key; not found leaves everything empty.
    void carregaDados(std::int64_t sequencial);
    void limpaDados();
    std::int64_t getSequencialContaCorrente() const { return sequencialContaCorrente; }
};

// What the opener hands the window: in return mode, the goods return.
struct TContextoInstrucaoTitulo {
    std::optional<instrucoes::ContextoDevolucao> devolucao;
    // Return mode: the instruction the return type calls for (from the company's finance
    // parameters) and its description, put in the instruction edit.
    std::int64_t instrucao = 0;
    std::string descricaoInstrucao;
};

class TF_Instrucao_Titulo : public TF_Single_Form, public TF_Instrucao_Titulo_Componentes {
    friend struct TF_Instrucao_Titulo_Componentes;

public:
    TF_Instrucao_Titulo(ui::Component* AOwner, TContextoInstrucaoTitulo contexto = {});
    ~TF_Instrucao_Titulo() override;
    static TF_Instrucao_Titulo* Exemplo(ui::Component* AOwner);
    const char* ClassName() const override { return "TF_Instrucao_Titulo"; }

    void FormShow(ui::Component* Sender);
    void FormCloseQuery(ui::Component* Sender, bool& CanClose);
    void Edit_InstrucaoExit(ui::Component* Sender);
    void b_instrucaoClick(ui::Component* Sender);
    void Edit_EspecieExit(ui::Component* Sender);
    void b_especieClick(ui::Component* Sender);
    void EdtEmpresaLocalExit(ui::Component* Sender);
    void b_empresa_localClick(ui::Component* Sender);
    void EdtContaCorrenteExit(ui::Component* Sender);
    void b_contaClick(ui::Component* Sender);
    void CheckBox1Click(ui::Component* Sender);
    // F3 in an edit presses the search button beside it.
    void TeclaPesquisa(ui::Component* Sender, ui::Word& Key, ui::ShiftState Shift);
    void CheckBox_PastasFechadasClick(ui::Component* Sender);
    void CheckBox_EspecieTituloClick(ui::Component* Sender);
    void b_especie_tituloClick(ui::Component* Sender);
    void Edit_EspecieTituloExit(ui::Component* Sender);
    void B_PesquisaClick(ui::Component* Sender);
    void B_PesquisaIncluirClick(ui::Component* Sender);
    void b_selecionaClick(ui::Component* Sender);
    void B_AdicionaClick(ui::Component* Sender);
    void B_RemoveClick(ui::Component* Sender);
    void B_ConfirmarClick(ui::Component* Sender);
    // The grids' pop-up items act only while their button does.
    void Adiciona1Click(ui::Component* Sender);
    void Remove1Click(ui::Component* Sender);
    // The title list by the clicked column, until the next search.
    void OrdenaTitulos(ui::Component* Sender, ui::GridColumn* Column);

    // The bank account of a species change, from the button (true) or the edit (false);
    // whether one is selected.
    bool SelecionaContaCorrente(bool pela_pesquisa);
    // The title list again: the last search, without the titles already pending.
    void Montar_SQL_Titulo();
    // The pending rows as the confirmation writes them.
    std::vector<instrucoes::InstrucaoPendente> Pendentes();

    bool devolucao = false;
    std::string sql_anterior_titulo, sql_apos_pesquisa, sql_apos_pesquisa2, filtro_pesquisar_incluir;
    double valor_total = 0;
    TContaCorrente contaCorrenteSelecionada;

private:
    TContextoInstrucaoTitulo contexto_;
    TF_Instrucao_Titulo_Detalhe* detalhe_ = nullptr;
    std::optional<std::int64_t> limiteInstrucao_;  // the company's highest code offered
    std::string campoModificacao_;
    std::optional<std::string> valorFiltro_;
    std::string textoSemOrdem_, ordemTitulos_;  // the title list's text before its order, and the order
    std::string TextoOrdenado() const;  // the filter's bound text, while the search has one

    std::int64_t CodigoInstrucao() const;
    void AbreTitulos(db::Query* q);
    // The search text of step one: the template the check boxes choose, wrapped.
    std::string TextoBase() const;
    std::string CondicaoFiltro();
    static std::string ComMarcas(const std::string& base, const std::string& condicao);
    void PreparaPendente(const instrucoes::TipoInstrucao& tipo);
    void PreencheLinha(const instrucoes::TipoInstrucao& tipo);
    void AtualizaTotal();
    void LimpaEspecie();
};

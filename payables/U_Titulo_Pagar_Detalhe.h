#pragma once
// TF_Titulo_Pagar_Detalhe ("Título Pagar Detalhe"): the record editor of one payable title.
// It edits the current row of its list's query (TF_Titulo_Pagar, which creates, owns and
// binds it, handing it what it needs in TContextoEditorTitulo) and holds no copy of the title: every data control is bound to the list's data
// source. Its modes come from the opener through the list and its public fields: change,
// view (`AtivaOuDesativa` False), the purchase invoice being entered (origin locked, a
// closed invoice's values locked) and the goods return, whose save (`Gravar`) joins the
// caller's transaction. The origin group, the value exits with the net value, and the
// lookups of the header and of the tab "Favorecido" are here.
#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>

#include "payables/TituloPagar.h"
#include "payables/U_Titulo_Pagar_Detalhe.form.h"
#include "shell/forms/C_DetailGrid2.h"

class TF_Titulo_Pagar_Detalhe;
class TF_Titulo_Pagar_Detalhe_Custo;
class TF_GerarParcelasContasPagar;
class TF_Titulo_Pagar_Detalhe_Ocorrencia;
class TF_Titulo_Pagar_Detalhe_Anexos;
namespace titulos {
struct TRecusa;
}
namespace modalidade {
class TModalidadesTitulo;
}
class THistoricoTitulo;
class TNotaEntradaTitulo;

// What the opener handed over, as the list that owns the editor holds it now (the opener
// may still set the list's fields after creating it).
struct TOrigemEditorTitulo {
    const titulos::TNotaEntrada* nota = nullptr;  // the purchase invoice being entered
    bool daNotaEntrada = false;                   // opened by the purchase-invoice entry
    bool devolucao = false;                       // the goods-returns wizard
    std::int64_t empresaDevolucao = 0, clienteDevolucao = 0;
    double valorDevolucao = 0;
};

// What the editor needs of the list that owns it: the titles it edits in place and their
// source, the opener's hand-over, and two of the list's actions. Empty, the editor has no list.
struct TContextoEditorTitulo {
    db::Query* titulos = nullptr;
    db::DataSource* fonte = nullptr;
    std::function<TOrigemEditorTitulo()> origem;
    // ALTERA_TITULO_PAGAR of the company's finance parameters.
    std::function<int(std::int64_t empresa)> alteraTituloPagar;
    // The list reopened on one key (not 0), one company (not 0) or all, with its status choice.
    std::function<void(std::int64_t chave, std::int64_t empresa, const std::string& aberto,
                       const std::string& liquidado, const std::string& vencido)>
        abreTitulos;
};

// The editor of a list of its own with no title, made by the list (U_Titulo_Pagar.cpp),
// which creates and owns its editor.
TF_Titulo_Pagar_Detalhe* EditorTituloDeExemplo(ui::Component* AOwner);

class TF_Titulo_Pagar_Detalhe : public TF_DetailGrid2, public TF_Titulo_Pagar_Detalhe_Componentes {
    friend struct TF_Titulo_Pagar_Detalhe_Componentes;

public:
    TF_Titulo_Pagar_Detalhe(ui::Component* AOwner, TContextoEditorTitulo contexto);
    ~TF_Titulo_Pagar_Detalhe() override;
    const char* ClassName() const override { return "TF_Titulo_Pagar_Detalhe"; }
    // The editor of a list of its own with no title, for the tests that open every window.
    static TF_Titulo_Pagar_Detalhe* Exemplo(ui::Component* AOwner) { return EditorTituloDeExemplo(AOwner); }

    bool AtivaOuDesativa = false;       // True: editable; False: view only
    bool v_nota_entrada_fechado = false;  // the title's purchase invoice is closed
    bool nao_gravou = false;            // the last close answered No to saving
    int gerou_parcela = 0;
    bool altera_distribuicao = false;
    bool aprovacao = false;  // opened by the approval of payments
    int plano_contas_unificado = 0;
    int oldOrigem = -1;

    // The list's titles the editor edits (null without a list), and whether it is the
    // goods-returns wizard's.
    db::Query* Titulos() const { return contexto_.titulos; }
    bool Devolucao() const;

    // The returns-mode save: post, apply and commit the cache, back into edit; inside the
    // caller's transaction when one runs (its commit is the caller's), else in one of its own.
    void Gravar(db::Query* tabela);
    void AtivaDesativaControle();
    void LocalPorMovimento();
    void habilita_origem_previsao();
    void Calcula_Valor_Liquido();
    double ValorLiquidoCalculado();
    void VerificaEmpresaPermitida(const Variant& empresa, ui::WinControl* edit);
    void VerificaLocalCobranca();
    void ExibeFechamentoCambio();

    // The cost allocation (CustoTitulo.h) as the tab "Distribuição Financeira" shows it.
    db::Query* Q_Total_Custo = nullptr;
    TF_Titulo_Pagar_Detalhe_Custo* F_Titulo_Pagar_Detalhe_Custo = nullptr;
    TF_GerarParcelasContasPagar* F_GerarParcelasContasPagar = nullptr;
    // The completeness check of the title's allocation: shows its refusal, puts the title
    // into edit and returns false.
    bool Verifica_Rateio();
    // Regenerates the lines from the purchase invoice when the settings ask for it.
    void GeraCustoTituloPagar();
    void AbreCusto();
    void b_adicionaClick(ui::Component* Sender);
    void b_modificaClick(ui::Component* Sender);
    void b_excluiClick(ui::Component* Sender);
    void b_parcelaClick(ui::Component* Sender);
    void PageControl1Change(ui::Component* Sender);
    // The panel "Tabela": a stored allocation table fills the lines.
    void SpeedButton4Click(ui::Component* Sender);
    void Edit2KeyDown(ui::Component* Sender, ui::Word& Key, ui::ShiftState Shift);
    void Edit2Exit(ui::Component* Sender);
    void SpeedButton5Click(ui::Component* Sender);

    // The tab "Modalidade Pagamento": the modality lines and their window (modality/).
    std::unique_ptr<modalidade::TModalidadesTitulo> Modalidades;

    // Occurrences (Ocorrencias.h) and attachments (Anexos.h): their dialogs are created with
    // the editor; each action is the rules' checks, a confirmation where it deletes, and the
    // write step, after which the tab's query is reopened.
    TF_Titulo_Pagar_Detalhe_Ocorrencia* F_Titulo_Pagar_Detalhe_Ocorrencia = nullptr;
    TF_Titulo_Pagar_Detalhe_Anexos* F_Titulo_Pagar_Detalhe_Anexos = nullptr;
    void AbreOcorrencias();
    void AbreAnexos();
    // The tab "Conversão": the conversion the title is origin or destination of.
    void AbreConversao();
    void Q_ConversaoOrigemAfterOpen(db::DataSet* DataSet);
    void Q_ConversaoDestinoAfterOpen(db::DataSet* DataSet);
    void Q_ConversaoDestinoAfterScroll(db::DataSet* DataSet);
    void dbg_OrigemDrawColumnCell(ui::Component* Sender, ui::GridColumn* Column, ui::CellStyle& Style);
    void dbg_DestinoDrawColumnCell(ui::Component* Sender, ui::GridColumn* Column, ui::CellStyle& Style);
    // The tab "Nota Entrada" ("Compensação" for an advance title) with its due-date window and
    // the invoice's attachments (NotaEntradaTitulo.h), reopened at each show.
    void AbreNotaEntrada();
    void Q_NotaEntradaBeforeOpen(db::DataSet* DataSet);
    void Q_NotaEntradaAfterOpen(db::DataSet* DataSet);
    void Q_NotaEntradaAfterScroll(db::DataSet* DataSet);
    void Q_TotalAfterOpen(db::DataSet* DataSet);
    void Q_TipoBaixaAfterOpen(db::DataSet* DataSet);
    void SpeedButton6Click(ui::Component* Sender);
    void Vencimentos1Click(ui::Component* Sender);
    void B_AnexosNotaEntradaClick(ui::Component* Sender);
    // The tabs "Histórico Pagamento", "Hist. Cancelamento Baixa", "Histórico Cancelamento
    // PagFor" and "Títulos de Adiantamento" (HistoricoTitulo.h): read-only views reopened at
    // each show, with the history's print.
    void AbreHistorico();
    void Q_BaixaAfterOpen(db::DataSet* DataSet);
    void Q_ResumoAfterOpen(db::DataSet* DataSet);
    void Q_HistoricoCancelamentoAfterOpen(db::DataSet* DataSet);
    void Q_TitulosAdiantamentoAfterOpen(db::DataSet* DataSet);
    void DBGrid1DrawColumnCell(ui::Component* Sender, ui::GridColumn* Column, ui::CellStyle& Style);
    void dbgHistoricoCancelamentoPagForDrawColumnCell(ui::Component* Sender, ui::GridColumn* Column,
                                                      ui::CellStyle& Style);
    void b_imprimirClick(ui::Component* Sender);
    void MenuItem6Click(ui::Component* Sender);
    // Closing: a due date nearer than the company's (or the commitments') minimum term.
    bool PrazoAbaixoDoMinimo();
    void b_add_ocorrenciaClick(ui::Component* Sender);
    void b_del_ocorrenciaClick(ui::Component* Sender);
    void DBGrid4CellClick(ui::Component* Sender, ui::GridColumn* Column);
    // Reads the title again after an occurrence, which the database may have changed, and
    // makes what it read the record's stored state; the allocation lines are reopened.
    void RecarregaTitulo();
    void tabAnexosShow(ui::Component* Sender);
    void B_AdicionaAnexosClick(ui::Component* Sender);
    void B_ModificaAnexosClick(ui::Component* Sender);
    void B_ExcluiAnexosClick(ui::Component* Sender);
    void cxGridAnexosDBTVCellClick(ui::Component* Sender, ui::GridColumn* Column);

    // What the list's record events ask of the editor.
    void AposGravarTitulo();
    void EscolhasDeOrigem();
    void DataEmissaoAceita();
    void FocaCampo(const std::string& campo);

    // The origin items the rules have disabled (positions of RG_Origem).
    bool OrigemHabilitada(int posicao) const { return !itensDesabilitados_.count(posicao); }
    int PosicaoOrigem(const std::string& codigo) const;

    void FormCreate(ui::Component* Sender);
    void FormShow(ui::Component* Sender);
    void FormClose(ui::Component* Sender, ui::TCloseAction& Action);
    void B_GravaClick(ui::Component* Sender);

    void CodigoKeyDown(ui::Component* Sender, ui::Word& Key, ui::ShiftState Shift);
    void B_LocalClick(ui::Component* Sender);
    void b_EmpresaClick(ui::Component* Sender);
    void B_EspecieClick(ui::Component* Sender);
    void b_FornecedorClick(ui::Component* Sender);
    void b_BancoClick(ui::Component* Sender);
    void b_indiceClick(ui::Component* Sender);
    void btnFavorecidoClick(ui::Component* Sender);
    void B_ContratoClick(ui::Component* Sender);
    // The enrolments of the title's company, for its academic origin.
    void b_MatriculaClick(ui::Component* Sender);
    void edtFavorecidoKeyDown(ui::Component* Sender, ui::Word& Key, ui::ShiftState Shift);

    void DBEdit13Exit(ui::Component* Sender);
    void DBEdit20Exit(ui::Component* Sender);
    void DBEdit15Exit(ui::Component* Sender);
    void DBEdit1Exit(ui::Component* Sender);
    void DBEdit2Exit(ui::Component* Sender);
    void DBEdit10Exit(ui::Component* Sender);
    void DBEdit18Exit(ui::Component* Sender);
    void edtFavorecidoExit(ui::Component* Sender);

    void DBEdit7Exit(ui::Component* Sender);
    void dbMultaPercExit(ui::Component* Sender);
    void dbMoraPercExit(ui::Component* Sender);
    void DBEdit8Exit(ui::Component* Sender);
    void DBEdit9Exit(ui::Component* Sender);
    void DBEdit12Exit(ui::Component* Sender);
    void DBEdit16Exit(ui::Component* Sender);
    void DBEditDescontoExit(ui::Component* Sender);
    void DBComboBox1Exit(ui::Component* Sender);
    void dbEdtTaxaBoletoExit(ui::Component* Sender);
    void DBEdit4Exit(ui::Component* Sender);
    void DBDateEdit2Exit(ui::Component* Sender);
    void DBDateEdit3Exit(ui::Component* Sender);

    void RG_OrigemClick(ui::Component* Sender);
    void RG_OrigemChange(ui::Component* Sender);
    void RG_OrigemEnter(ui::Component* Sender);
    void RG_OrigemExit(ui::Component* Sender);

private:
    TContextoEditorTitulo contexto_;
    std::unique_ptr<THistoricoTitulo> historico_;      // the history tabs (HistoricoTitulo.h)
    std::unique_ptr<TNotaEntradaTitulo> notaEntrada_;  // the tab "Nota Entrada" (NotaEntradaTitulo.h)
    TOrigemEditorTitulo Origem() const;
    void ReabreLista(std::int64_t chave, std::int64_t empresa, const std::string& aberto = "S",
                     const std::string& liquidado = "S", const std::string& vencido = "S");
    void Q_Custo_Titulo_PagarAfterOpen(db::DataSet* DataSet);
    // The change and delete buttons follow whether the attachments have rows.
    void HabilitaAnexos();
    void EditaAnexo(bool novo);
    void Q_Custo_Titulo_PagarAfterScroll(db::DataSet* DataSet);
    void Q_Custo_Titulo_PagarAfterInsert(db::DataSet* DataSet);
    void Q_Custo_Titulo_PagarBeforePost(db::DataSet* DataSet);
    void Q_Custo_Titulo_PagarBeforeDelete(db::DataSet* DataSet);
    void AbreTotais();
    void EditaLinhaCusto(bool nova);
    void Mostra(const titulos::TRecusa& recusa);
    // The plain save of the title (post, apply, commit, back into edit), inside the wizard's
    // transaction in returns mode.
    void GravaSimples();
    std::set<int> itensDesabilitados_;
    bool academico_ = false;

    db::Query* T() const;
    db::Field* Campo(const char* nome) const;
    bool Editando() const;
    bool Inserindo() const;
    void Habilita(ui::Control* c, bool habilita);
    void HabilitaGrupo(std::initializer_list<ui::Control*> grupo, bool habilita);
    void TravaEmpresa(bool trava);
    void ReplicacaoEmpresa();
    void HabilitaDesconto(bool habilita);
    void HabilitaEncargos(bool habilita);
    void Memos(bool editaveis);
    void DesabilitaOrigem(const std::string& legenda);
    void MontaOrigens();
    void RestauraControles();
    void ColoreEdits();
    void LigaControles();
    bool Visualizando() const;
    bool PodeFocar(ui::WinControl* c) const;
    // A code search: focus, search, write the chosen code and run the edit's exit.
    void EscreveCodigo(ui::WinControl* edit, const char* campo, const Variant& v);
    void ChecaDataDesconto();
    Variant Pesquisa(const std::vector<std::string>& sql, int resultado, bool palavra);
};

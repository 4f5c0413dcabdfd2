/*
 * Runs the editor window of one payable title, whose record belongs to the opener's query and is
 * reached through T() and Campo(). The constructor creates the controls, binds them to the
 * opener's data source and hands groups of them to helpers for history, entry invoice and payment
 * modalities. FormShow decides what may be changed and loads the tabs; exit handlers validate
 * codes and recompute values as the user leaves a field; FormClose saves or discards and restores
 * the controls for the next show. Allocation, instalments and occurrences work on stored data, so
 * their handlers save the title first and read it again afterwards.
 */
#include "payables/U_Titulo_Pagar_Detalhe.h"

#include <cmath>

#include "payables/CustoTitulo.h"
#include "payables/CustoTitulo.sql.h"
#include "payables/HistoricoTitulo.h"
#include "payables/NotaEntradaTitulo.h"
#include "payables/TituloPagar.h"
#include "payables/Anexos.h"
#include "payables/Ocorrencias.h"
#include "payables/U_Titulo_Pagar_Detalhe_Anexos.h"
#include "payables/U_Titulo_Pagar_Detalhe_Custo.h"
#include "payables/modality/ModalidadesTitulo.h"
#include "payables/U_Titulo_Pagar_Detalhe_Ocorrencia.h"
#include "payables/U_Titulo_Pagar_Ocorrencia.h"
#include "payables/instalments/U_GerarParcelasContasPagar.h"
#include "payables/ValorLiquido.h"
#include "platform/core/Decimal.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Format.h"
#include "platform/core/Text.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"
#include "shell/GlobalControles.h"
#include "shell/GlobalSessao.h"
#include "shell/GlobalValidacoes.h"
#include "shell/dialogs/C_PesquisaGlobal.h"
#include "shell/dialogs/C_PesquisaGlobal5.h"

namespace {

// The origin items in their order; "Acadêmico" only where the installation uses it.
struct TOrigem {
    // The value kept in the title's ORIGEM field and in the radio group's value list.
    const char* codigo;
    // The text shown, and also what DesabilitaOrigem searches by, so a changed caption must be
    // changed in those calls too.
    const char* legenda;
};
// The order counts: RG_OrigemClick and habilita_origem_previsao work by position. M, T, A, D and P
// are items 0 to 4 whether or not "C" is listed; "O" is item 6 with it and 5 without.
constexpr TOrigem kOrigens[] = {{"M", "Notas de Entradas"}, {"T", "Contratos"},    {"A", "Adiantamento"},
                                {"D", "Outras Despesas"},   {"P", "Previsões"},    {"C", "Acadêmico"},
                                {"O", "Conversão"},         {"L", "Folha Pagamento"}};

// A setting as text, empty when the installation has none.
std::string TextoConfiguracao(const char* coluna) {
    const Variant v = LeConfiguracao(coluna);
    return v.IsNull() || v.IsEmpty() ? std::string() : v.AsString();
}

// Compares text, not numbers: a setting of "1" matches 1, while "01", "1.0" or a missing setting
// does not.
bool Configuracao(const char* coluna, int valor) { return TextoConfiguracao(coluna) == std::to_string(valor); }

// Each line gets its own line feed, so the last word of one line and the first of the next do not
// run together in the statement.
std::string Juntar(const std::vector<std::string>& linhas) {
    std::string s;
    for (const std::string& l : linhas) s += l + "\n";
    return s;
}

}  // namespace

TF_Titulo_Pagar_Detalhe::TF_Titulo_Pagar_Detalhe(ui::Component* AOwner, TContextoEditorTitulo contexto)
    : TF_DetailGrid2(AOwner), contexto_(std::move(contexto)) {
    // Comes first: the handlers, helpers and dialogs set up below take the control and query
    // pointers this call fills.
    CriaComponentes(this);
    B_Grava->OnClick = [this](ui::Component* s) { B_GravaClick(s); };
    // A new title starts only once this one's allocation is regenerated and matches its value.
    B_Novo->OnClick = [this](ui::Component* s) {
        GeraCustoTituloPagar();
        if (!Verifica_Rateio()) return;
        TF_DetailGrid2::B_NovoClick(s);
    };
    LigaControles();
    // The tabs' popup entries press their buttons, while those are enabled.
    for (auto [item, botao] : {std::pair{AdicionaCusto, static_cast<ui::Control*>(b_adiciona)},
                               std::pair{ModificaCusto, static_cast<ui::Control*>(b_modifica)},
                               std::pair{ExcluiCusto, static_cast<ui::Control*>(b_exclui)},
                               std::pair{AdicionaOcorrencia, static_cast<ui::Control*>(b_add_ocorrencia)},
                               std::pair{ExcluiOcorrencia, static_cast<ui::Control*>(b_del_ocorrencia)},
                               std::pair{AdicionaAnexo, static_cast<ui::Control*>(B_AdicionaAnexos)},
                               std::pair{ModificaAnexo, static_cast<ui::Control*>(B_ModificaAnexos)},
                               std::pair{ExcluiAnexo, static_cast<ui::Control*>(B_ExcluiAnexos)}})
        item->OnClick = [b = botao](ui::Component*) {
            if (b->Enabled()) b->Click();
        };
    // The three statements of the allocation lines' update object are replaced whole; clearing
    // first keeps any earlier text from being joined to them.
    for (auto [destino, linhas] : {std::pair{&UPD_Custo_Titulo_Pagar->InsertSQL(), &U_Titulo_Pagar_Detalhe_sql::UPD_Custo_Titulo_Pagar_InsertSQL},
                                   std::pair{&UPD_Custo_Titulo_Pagar->ModifySQL(), &U_Titulo_Pagar_Detalhe_sql::UPD_Custo_Titulo_Pagar_ModifySQL},
                                   std::pair{&UPD_Custo_Titulo_Pagar->DeleteSQL(), &U_Titulo_Pagar_Detalhe_sql::UPD_Custo_Titulo_Pagar_DeleteSQL}}) {
        destino->Clear();
        for (const std::string& l : *linhas) destino->Add(l);
    }
    Q_Custo_Titulo_Pagar->SetUpdateObject(UPD_Custo_Titulo_Pagar);
    // The helper receives pointers to controls that stay this form's own. The title goes as a
    // callback, so it asks T() at the time of use and keeps no record of its own.
    TContextoHistoricoTitulo historico;
    historico.titulo = [this] { return T(); };
    historico.Q_Baixa = Q_Baixa;
    historico.Q_ConfigKorva = Q_ConfigKorva;
    historico.Q_Resumo = Q_Resumo;
    historico.Q_HistoricoCancelamento = Q_HistoricoCancelamento;
    historico.Q_HistoricoCancelamentoPagFor = Q_HistoricoCancelamentoPagFor;
    historico.Q_TitulosAdiantamento = Q_TitulosAdiantamento;
    historico.b_imprimir = b_imprimir;
    historico.DBGrid1 = DBGrid1;
    historico.TabSheet7 = TabSheet7;
    historico.tabTitulosAdiantamento = tabTitulosAdiantamento;
    historico.lblTotalPagoValor = lblTotalPagoValor;
    historico.pnlLegenda = pnlLegenda;
    historico.pnlNacional = pnlNacional;
    historico.pnlCotacao = pnlCotacao;
    historico.pnlEstrangeira = pnlEstrangeira;
    historico.lbMoedaNacional = lbMoedaNacional;
    historico.lbMoedaEstrangeira = lbMoedaEstrangeira;
    historico.LbNacional = LbNacional;
    historico.LbEstrangeira1 = LbEstrangeira1;
    historico.LbEstrangeira2 = LbEstrangeira2;
    historico.lbAberto = lbAberto;
    historico.lbValorOriginal = lbValorOriginal;
    historico.lbValorAtualizado = lbValorAtualizado;
    historico.lbValorNacional = lbValorNacional;
    historico.lbValorEstrangeira1 = lbValorEstrangeira1;
    historico.lbValorEstrangeira2 = lbValorEstrangeira2;
    historico.lbValorAberto = lbValorAberto;
    historico.lbCotacaoOriginal = lbCotacaoOriginal;
    historico.lbCotacaoAtualizado = lbCotacaoAtualizado;
    historico.lbCotacaoAberto = lbCotacaoAberto;
    historico.lbDolarOriginal = lbDolarOriginal;
    historico.lbDolarAtualizado = lbDolarAtualizado;
    historico.lbDolarNacional = lbDolarNacional;
    historico.lbDolarEstrangeira1 = lbDolarEstrangeira1;
    historico.lbDolarEstrangeira2 = lbDolarEstrangeira2;
    historico.lbDolarAberto = lbDolarAberto;
    historico_ = std::make_unique<THistoricoTitulo>(std::move(historico));
    TContextoNotaEntradaTitulo notaEntrada;
    notaEntrada.titulo = [this] { return T(); };
    notaEntrada.Q_NotaEntrada = Q_NotaEntrada;
    notaEntrada.Q_Total = Q_Total;
    notaEntrada.Q_TipoBaixa = Q_TipoBaixa;
    notaEntrada.pnlCompensacao = pnlCompensacao;
    notaEntrada.gbTipoBaixa = gbTipoBaixa;
    notaEntrada.lblValorTituloAdiantamentoValor = lblValorTituloAdiantamentoValor;
    notaEntrada.lblCompensadoValor = lblCompensadoValor;
    notaEntrada.lblRessarcidoValor = lblRessarcidoValor;
    notaEntrada.lblSaldoValor = lblSaldoValor;
    notaEntrada.SpeedButton6 = SpeedButton6;
    notaEntrada.B_AnexosNotaEntrada = B_AnexosNotaEntrada;
    notaEntrada_ = std::make_unique<TNotaEntradaTitulo>(std::move(notaEntrada));
    // Created before the line dialog, which takes it as an argument. Events of the allocation
    // query can run earlier than this, hence the null test in its after-scroll handler.
    Q_Total_Custo = NovaQuery(this, "Q_Total_Custo", CustoTitulo_sql::Q_Total_Custo);
    F_Titulo_Pagar_Detalhe_Custo = new TF_Titulo_Pagar_Detalhe_Custo(this, Q_Custo_Titulo_Pagar, Q_Total_Custo,
                                                                     contexto_.titulos);
    F_Titulo_Pagar_Detalhe_Ocorrencia = new TF_Titulo_Pagar_Detalhe_Ocorrencia(this);
    F_Titulo_Pagar_Detalhe_Anexos = new TF_Titulo_Pagar_Detalhe_Anexos(this);
    modalidade::TContextoModalidadesTitulo modalidades;
    modalidades.dono = this;
    modalidades.fonte = DS_Titulo_Modalidade;
    modalidades.adiciona = b_add_modalidade;
    modalidades.modifica = b_mod_modalidade;
    modalidades.exclui = b_del_modalidade;
    modalidades.adicionaMenu = Adiciona2;
    modalidades.modificaMenu = Modifica2;
    modalidades.excluiMenu = Exclui2;
    modalidades.grade = DBGridModalidade;
    modalidades.favorecido = edtFavorecido;
    modalidades.pesquisaFavorecido = btnFavorecido;
    modalidades.titulo = [this] { return Titulos(); };
    modalidades.devolucao = [this] { return Devolucao(); };
    modalidades.notaFechada = [this] { return v_nota_entrada_fechado; };
    // In returns mode the save joins the wizard's transaction and goes back to edit; otherwise the
    // base class's save is used.
    modalidades.gravaTitulo = [this] {
        if (Devolucao()) Gravar(Titulos());
        else Grava();
    };
    modalidades.valorLiquido = [this] { return ValorLiquidoCalculado(); };
    modalidades.calculaValorLiquido = [this] { Calcula_Valor_Liquido(); };
    Modalidades = std::make_unique<modalidade::TModalidadesTitulo>(std::move(modalidades));
    // Without a titles query no instalment dialog is created, so code that can run in that case
    // has to test the pointer, as Verifica_Rateio does.
    if (contexto_.titulos)
        F_GerarParcelasContasPagar = new TF_GerarParcelasContasPagar(
            this, {contexto_.titulos,
                   [this] {
                       // The dialog may ask for a save at any time; a title opened for viewing,
                       // already settled or not in edit is left as it is.
                       if (AtivaOuDesativa && Campo("DATA_BAIXA")->IsNull() && Editando()) GravaSimples();
                   },
                   [this]() -> std::optional<titulos::TRecusa> { return custos::VerificaRateio(*T(), AtivaOuDesativa); }});
}

// Defined here because the unique_ptr members need their complete types to delete them, and this
// is where those are included.
TF_Titulo_Pagar_Detalhe::~TF_Titulo_Pagar_Detalhe() = default;

// This member and the ones after it pass the call on to historico_, which exists from the
// constructor on. A change in how settlements or cancellations are read, drawn or printed belongs
// in that class.
void TF_Titulo_Pagar_Detalhe::AbreHistorico() { historico_->Abre(); }
void TF_Titulo_Pagar_Detalhe::Q_BaixaAfterOpen(db::DataSet* DataSet) { historico_->Q_BaixaAfterOpen(DataSet); }
void TF_Titulo_Pagar_Detalhe::Q_ResumoAfterOpen(db::DataSet* DataSet) { historico_->Q_ResumoAfterOpen(DataSet); }
void TF_Titulo_Pagar_Detalhe::Q_HistoricoCancelamentoAfterOpen(db::DataSet* DataSet) {
    historico_->Q_HistoricoCancelamentoAfterOpen(DataSet);
}
void TF_Titulo_Pagar_Detalhe::Q_TitulosAdiantamentoAfterOpen(db::DataSet* DataSet) {
    historico_->Q_TitulosAdiantamentoAfterOpen(DataSet);
}
void TF_Titulo_Pagar_Detalhe::DBGrid1DrawColumnCell(ui::Component* Sender, ui::GridColumn* Column, ui::CellStyle& Style) {
    historico_->DBGrid1DrawColumnCell(Sender, Column, Style);
}
void TF_Titulo_Pagar_Detalhe::dbgHistoricoCancelamentoPagForDrawColumnCell(ui::Component* Sender, ui::GridColumn* Column,
                                                                           ui::CellStyle& Style) {
    historico_->dbgHistoricoCancelamentoPagForDrawColumnCell(Sender, Column, Style);
}
void TF_Titulo_Pagar_Detalhe::b_imprimirClick(ui::Component* Sender) { historico_->b_imprimirClick(Sender); }
void TF_Titulo_Pagar_Detalhe::MenuItem6Click(ui::Component* Sender) { historico_->MenuItem6Click(Sender); }

// The same arrangement for the entry-invoice tab: the work is done by notaEntrada_ on this form's
// controls.
void TF_Titulo_Pagar_Detalhe::AbreNotaEntrada() { notaEntrada_->Abre(); }
void TF_Titulo_Pagar_Detalhe::Q_NotaEntradaBeforeOpen(db::DataSet* DataSet) { notaEntrada_->Q_NotaEntradaBeforeOpen(DataSet); }
void TF_Titulo_Pagar_Detalhe::Q_NotaEntradaAfterOpen(db::DataSet* DataSet) { notaEntrada_->Q_NotaEntradaAfterOpen(DataSet); }
void TF_Titulo_Pagar_Detalhe::Q_NotaEntradaAfterScroll(db::DataSet* DataSet) { notaEntrada_->Q_NotaEntradaAfterScroll(DataSet); }
void TF_Titulo_Pagar_Detalhe::Q_TotalAfterOpen(db::DataSet* DataSet) { notaEntrada_->Q_TotalAfterOpen(DataSet); }
void TF_Titulo_Pagar_Detalhe::Q_TipoBaixaAfterOpen(db::DataSet* DataSet) { notaEntrada_->Q_TipoBaixaAfterOpen(DataSet); }
void TF_Titulo_Pagar_Detalhe::SpeedButton6Click(ui::Component* Sender) { notaEntrada_->SpeedButton6Click(Sender); }
void TF_Titulo_Pagar_Detalhe::Vencimentos1Click(ui::Component* Sender) { notaEntrada_->Vencimentos1Click(Sender); }
void TF_Titulo_Pagar_Detalhe::B_AnexosNotaEntradaClick(ui::Component* Sender) { notaEntrada_->B_AnexosNotaEntradaClick(Sender); }

// Asked again at each call instead of being stored, so the answer follows the opener's fields.
// Without a callback a default origin is returned. Its `nota` pointer belongs to the opener and
// should be used at once, not kept.
TOrigemEditorTitulo TF_Titulo_Pagar_Detalhe::Origem() const {
    return contexto_.origem ? contexto_.origem() : TOrigemEditorTitulo{};
}

// Does nothing without an opener's list. Otherwise the titles query is closed and opened again, so
// the current record and its edit state are lost: read needed keys before the call and put the
// title in edit after it.
void TF_Titulo_Pagar_Detalhe::ReabreLista(std::int64_t chave, std::int64_t empresa, const std::string& aberto,
                                          const std::string& liquidado, const std::string& vencido) {
    if (contexto_.abreTitulos) contexto_.abreTitulos(chave, empresa, aberto, liquidado, vencido);
}

// Points the form's data-aware controls at the opener's data source. Types are tried in turn and
// the first match wins; a kind not listed, such as a grid, keeps its own source, so a new kind of
// title control must be added to this chain.
void TF_Titulo_Pagar_Detalhe::LigaControles() {
    if (!contexto_.fonte) return;
    for (int i = 0; i < ComponentCount(); ++i) {
        ui::Component* c = Components(i);
        if (auto* e = dynamic_cast<ui::DBEdit*>(c)) e->SetDataSource(contexto_.fonte);
        else if (auto* t = dynamic_cast<ui::DBText*>(c)) t->SetDataSource(contexto_.fonte);
        else if (auto* m = dynamic_cast<ui::DBMemo*>(c)) m->SetDataSource(contexto_.fonte);
        else if (auto* b = dynamic_cast<ui::DBComboBox*>(c)) b->SetDataSource(contexto_.fonte);
        else if (auto* r = dynamic_cast<ui::DBRadioGroup*>(c)) r->SetDataSource(contexto_.fonte);
        else if (auto* d = dynamic_cast<ui::DBDateEdit*>(c)) d->SetDataSource(contexto_.fonte);
        else if (auto* x = dynamic_cast<ui::CxDBDateEdit*>(c)) x->SetDataSource(contexto_.fonte);
    }
}

// The titles query is the opener's, not this form's, and is null when the context has none. Campo
// uses it without a test, so whatever reads a field needs an opener with a query.
db::Query* TF_Titulo_Pagar_Detalhe::T() const { return contexto_.titulos; }
db::Field* TF_Titulo_Pagar_Detalhe::Campo(const char* nome) const { return T()->FieldByName(nome); }
bool TF_Titulo_Pagar_Detalhe::Editando() const { return T()->Editing(); }
// True for the insert state alone. A rule for records being changed but not new pairs Editando()
// with !Inserindo(), as LocalPorMovimento does.
bool TF_Titulo_Pagar_Detalhe::Inserindo() const { return T()->State() == db::DataSetState::Insert; }
bool TF_Titulo_Pagar_Detalhe::Visualizando() const { return !AtivaOuDesativa; }
// Only a window on screen gives the focus to its controls.
bool TF_Titulo_Pagar_Detalhe::PodeFocar(ui::WinControl* c) const { return Visible() && c->CanFocus(); }

// Enables a control and gives it the matching background: window colour when open, button grey
// when closed. Radio groups and controls that are not windowed keep their colour.
void TF_Titulo_Pagar_Detalhe::Habilita(ui::Control* c, bool habilita) {
    c->SetEnabled(habilita);
    if (dynamic_cast<ui::WinControl*>(c) && !dynamic_cast<ui::RadioGroup*>(c))
        c->SetColor(habilita ? ui::clWindow : ui::clBtnFace);
}

void TF_Titulo_Pagar_Detalhe::HabilitaGrupo(std::initializer_list<ui::Control*> grupo, bool habilita) {
    for (ui::Control* c : grupo) Habilita(c, habilita);
}

// Besides being disabled, the field is made read-only. A later rule that merely enables DBEdit20,
// as a click on an origin does, still leaves it closed to typing until this is called with false.
void TF_Titulo_Pagar_Detalhe::TravaEmpresa(bool trava) {
    Habilita(DBEdit20, !trava);
    DBEdit20->SetReadOnly(trava);
    b_Empresa->SetEnabled(!trava);
}

// With replicated data the company of a title is the replication's.
void TF_Titulo_Pagar_Detalhe::ReplicacaoEmpresa() { TravaEmpresa(Configuracao("UTILIZA_REPLICACAO_DADOS", 1)); }

// The type combo box is handled apart from the group because its closed colour is clMenu, where
// Habilita would paint it clBtnFace.
void TF_Titulo_Pagar_Detalhe::HabilitaDesconto(bool habilita) {
    HabilitaGrupo({DBEditDesconto, DBDateEdit4}, habilita);
    DBComboBox1->SetEnabled(habilita);
    DBComboBox1->SetColor(habilita ? ui::clWindow : ui::clMenu);
}

// The fields for fine, interest, daily discount, bank and boleto fee open and close together;
// AtivaDesativaControle and the payroll rule in FormShow rely on this one list.
void TF_Titulo_Pagar_Detalhe::HabilitaEncargos(bool habilita) {
    HabilitaGrupo({dbMultaPerc, DBEdit8, dbMoraPerc, DBEdit9, DBEdit12, DBEdit16, DBEdit10, b_Banco, DBEdit11, DBEdit14,
                   dbEdtTaxaBoleto},
                  habilita);
}

// Changes read-only but not enabled. After HabilitaControles has turned a whole page off, the
// memos must also be enabled, as FormShow does for tax titles.
void TF_Titulo_Pagar_Detalhe::Memos(bool editaveis) {
    edmObservacao->SetReadOnly(!editaveis);
    edmObservacaoPagEletronico->SetReadOnly(!editaveis);
}

// Gives the item's position for a stored code, or -1 when the code is not listed, as with "C"
// where the academic origin is not used.
int TF_Titulo_Pagar_Detalhe::PosicaoOrigem(const std::string& codigo) const {
    for (int i = 0; i < RG_Origem->Values().Count(); ++i)
        if (RG_Origem->Values()[i] == codigo) return i;
    return -1;
}

// Records the item's position, not its caption, in the set of disabled items; a caption that is
// not listed changes nothing. The set grows with each call until MontaOrigens empties it, so
// positions recorded for one list must not outlive it.
void TF_Titulo_Pagar_Detalhe::DesabilitaOrigem(const std::string& legenda) {
    for (int i = 0; i < RG_Origem->Items().Count(); ++i)
        if (RG_Origem->Items()[i] == legenda) itensDesabilitados_.insert(i);
}

// Items and values are added side by side, so one position serves both lists; a skipped origin
// must be left out of both. With the academic setting there are eight items, without it seven.
void TF_Titulo_Pagar_Detalhe::MontaOrigens() {
    academico_ = Configuracao("UTILIZA_ACADEMICO", 1);
    RG_Origem->Items().Clear();
    RG_Origem->Values().Clear();
    for (const TOrigem& o : kOrigens) {
        if (std::string(o.codigo) == "C" && !academico_) continue;
        RG_Origem->Items().Add(o.legenda);
        RG_Origem->Values().Add(o.codigo);
    }
    // The old positions may mean other items in the new list, so the set is emptied before
    // "Adiantamento" is disabled again.
    itensDesabilitados_.clear();
    DesabilitaOrigem("Adiantamento");
}

void TF_Titulo_Pagar_Detalhe::FormCreate(ui::Component* Sender) {
    TF_DetailGrid2::FormCreate(Sender);
    // Cleared at creation; FormClose sets it when the user declines to save.
    nao_gravou = false;
    MontaOrigens();
}

// Repaints after rules that used SetEnabled or HabilitaControles directly, neither of which is
// sure to leave the colour Habilita would give. It follows the enabled state and changes none.
void TF_Titulo_Pagar_Detalhe::ColoreEdits() {
    for (ui::Control* c : std::initializer_list<ui::Control*>{DBEdit20, DBEdit15, DBEdit1, DBDateEdit1, DBDateEdit2,
                                                               DBDateEdit3, DBEdit7, DBEdit2, DBEdit4})
        c->SetColor(c->Enabled() ? ui::clWindow : ui::clBtnFace);
}

// Sets the window up in layers, where a later one overrules an earlier one on the same control:
// approval status, change or viewing, data from the invoice or return, limits by origin, closed or
// tax titles, and last the tabs' lists. Moving a step therefore changes which rule wins.
void TF_Titulo_Pagar_Detalhe::FormShow(ui::Component* Sender) {
    const bool notaAberta = Origem().nota != nullptr;
    const std::string origem = core::Trim(Campo("ORIGEM")->AsString());
    pcObservacao->SetActivePage(tbsObservacaoPagar);
    TabSheet6->SetCaption(origem == "A" ? "Compensação" : "Nota Entrada");
    if (TextoConfiguracao("CALCULO_FATURAMENTO") == "METODO_C") lblEmissao->SetCaption("Movimento");
    // Chosen before the base class's show runs: the first open field among origin, local and
    // company, with the kind field as the last resort.
    FirstTabField = RG_Origem->Enabled() ? static_cast<ui::Control*>(RG_Origem)
                    : DBEdit13->Enabled() ? static_cast<ui::Control*>(DBEdit13)
                    : DBEdit20->Enabled() ? static_cast<ui::Control*>(DBEdit20)
                                          : static_cast<ui::Control*>(DBEdit15);
    TF_DetailGrid2::FormShow(Sender);
    const Variant plano = LeConfiguracao("PLANO_CONTAS_UNIFICADO");
    plano_contas_unificado = plano.IsNull() || plano.IsEmpty() ? 0 : static_cast<int>(plano.AsFloat());
    MainTable = T();
    PageControl1->SetActivePage(TabSheet1);
    // Takes the format the list gave to VALOR when it was opened, so these amounts read the same
    // way.
    for (const char* c : {"MULTA", "MORA_DIARIA", "DESPESAS", "ABATIMENTO", "VALOR_PAGO", "VALOR_LIQUIDO", "DESCONTO",
                          "DESCONTO_DIARIO"})
        Campo(c)->SetDisplayFormat(Campo("VALOR")->DisplayFormat());
    // The day's quotation shows for a currency neither national nor the first foreign one.
    const std::string nacional = TextoConfiguracao("MOEDA_NACIONAL"), estrangeira = TextoConfiguracao("MOEDA_ESTRANGEIRA1");
    const bool cotacao = !Campo("CODIGO_INDICE")->IsNull() &&
                         Campo("CODIGO_INDICE")->AsString() != nacional &&
                         Campo("CODIGO_INDICE")->AsString() != estrangeira;
    lblCotacaoDia->SetVisible(cotacao);
    DBTCotacaoDia->SetVisible(cotacao);

    // Makes an entry invoice the default, but only on a record that can be written to; a title
    // being viewed keeps its empty origin.
    if (Editando() && origem.empty()) Campo("ORIGEM")->SetAsString("M");
    auto cheque = NovaQuery(U_Titulo_Pagar_Detalhe_sql::PedidoCheque);
    // A title with a cheque request already made brings up a notice, and the window still opens.
    cheque->ParamByName("sequencial_titulo")->SetAsInteger(Campo("SEQUENCIAL_TITULO_PAGAR")->AsInteger());
    cheque->Open();
    if (!cheque->IsEmpty() && cheque->Fields(0)->AsFloat() == 1)
        ui::MessageDlg("ATENÇÃO: Já foi efetuado um pedido de cheque para este título !", ui::mtInformation, {ui::mbOK});

    // Read a second time because an empty origin may just have become "M"; the rules below must go
    // by the new value, while `origem` keeps the old one.
    const std::string o = core::Trim(Campo("ORIGEM")->AsString());
    const bool notaVisivel = o == "M" || o == "T" || o == "A";
    // A new title opens its main fields, the company included. An existing one goes by its
    // approval status, and only where APROVACAO_PAGAMENTO is 1; elsewhere this block changes
    // nothing and the later steps decide.
    if (Inserindo()) {
        Habilita(RG_Origem, !notaAberta);
        HabilitaGrupo({DBEdit20, DBEdit15, B_Especie, DBEdit1, DBDateEdit2, DBDateEdit3, DBEdit4, b_indice, DBEdit7,
                       DBEdit2, b_Fornecedor},
                      true);
        TabSheet6->SetTabVisible(notaVisivel);
    } else if (Configuracao("APROVACAO_PAGAMENTO", 1)) {
        const std::string situacao = Campo("SITUACAO_APROVACAO")->AsString();
        // Status "A" and status "V" both count as approved. Any other, an empty one included,
        // leaves the title open to change.
        const bool aprovado = situacao == "A" || situacao == "V";
        if (!aprovado) {
            Habilita(RG_Origem, !notaAberta);
            HabilitaGrupo({DBEdit15, B_Especie, DBEdit1, DBDateEdit2, DBDateEdit3, DBEdit4, b_indice, DBEdit7, DBEdit2,
                           b_Fornecedor},
                          true);
            HabilitaDesconto(true);
            TabSheet6->SetTabVisible(notaVisivel);
        } else if (o != "P") {
            // An approved title that is not a forecast has its kind, dates, value, currency and
            // supplier closed. The number and the two memos stay open, and the invoice tab is
            // shown whatever the origin.
            HabilitaGrupo({DBEdit13, B_Local, DBEdit15, B_Especie, DBDateEdit1, DBDateEdit2, DBDateEdit3, DBEdit4,
                           b_indice, DBEdit7, DBEdit2, b_Fornecedor},
                          false);
            if (!notaAberta) Habilita(RG_Origem, false);
            Habilita(DBEdit1, true);
            TabSheet6->SetTabVisible(true);
            Memos(true);
            HabilitaDesconto(false);
        } else {
            // An approved forecast, unlike other approved titles, keeps its kind, dates, currency
            // and value open.
            Habilita(RG_Origem, !notaAberta);
            HabilitaGrupo({DBEdit15, B_Especie, DBEdit1, DBDateEdit2, DBDateEdit3, DBEdit4, b_indice, DBEdit7}, true);
            TabSheet6->SetTabVisible(false);
        }
        ReplicacaoEmpresa();
        if (aprovado) {
            // The user's right to change the allocation of an approved title. Without a row
            // altera_distribuicao keeps its value; AtivaDesativaControle reads it again for a
            // title being viewed.
            auto direito = NovaQuery(U_Titulo_Pagar_Detalhe_sql::DistribuicaoDoUsuario);
            direito->Open();
            if (!direito->IsEmpty()) {
                altera_distribuicao = direito->Fields(0)->AsFloat() != 0;
                HabilitaGrupo({b_adiciona, b_modifica, b_exclui}, altera_distribuicao);
            }
        }
    }
    // A title that came by integration, with both a date and a record number other than 0, may
    // have its origin changed even when approval closed it, unless an invoice entry is open.
    if (!Campo("DATA_INTEGRACAO")->IsNull() && Campo("NUMERO_REGISTRO_INTEGRACAO")->AsInteger() != 0 && !notaAberta)
        Habilita(RG_Origem, true);
    // Reset at each show, so FormClose reopens the list only for instalments made in this one.
    gerou_parcela = 0;
    if (notaAberta) {
        const titulos::TNotaEntrada& nota = *Origem().nota;
        if (nota.flag == "Adiciona" || nota.flag == "AdicionaImpostoRetido") {
            // A title added without a due date from the invoice starts with both dates empty, so
            // the user has to give them.
            if (nota.flag == "Adiciona" && nota.insereDataVencimentoTitulo.empty()) {
                Campo("DATA_VENCIMENTO_ORIGINAL")->Clear();
                Campo("DATA_VENCIMENTO")->Clear();
            }
            // Run by hand because the opener wrote the codes without anyone leaving the fields:
            // they check the companies and fetch their names. The local goes first, since the
            // company's handler may then replace it with that company's collection place.
            DBEdit13Exit(DBEdit13);
            DBEdit20Exit(DBEdit20);
            if (PodeFocar(DBDateEdit2)) DBDateEdit2->SetFocus();
        }
    }
    // Comes after the approval rules and decides again for the controls both touch, such as the
    // local, the allocation buttons and the currency.
    AtivaDesativaControle();
    if (TextoConfiguracao("CALCULO_FATURAMENTO") == "METODO_C") LocalPorMovimento();
    // The wizard's return fills the title: its client code becomes the supplier, and the issue
    // date comes from the server. The "new" button and menu entry are closed, so the window stays
    // on this one title.
    if (Origem().devolucao) {
        Campo("CODIGO_EMPRESA")->SetAsInteger(Origem().empresaDevolucao);
        Campo("CODIGO_FORNECEDOR")->SetAsInteger(Origem().clienteDevolucao);
        const Variant nome = BuscaValor("KORVA_MAT.Fornecedor", "Razao_Social", "Codigo_Fornecedor",
                                        Variant(Origem().clienteDevolucao));
        Campo("RAZAO_SOCIAL_FORNECEDOR")->SetAsString(nome.IsNull() ? "" : nome.AsString());
        Campo("VALOR")->SetAsFloat(Origem().valorDevolucao);
        Campo("DATA_EMISSAO")->SetAsDateTime(DataHoraServidor());
        B_Novo->SetEnabled(false);
        Novo1->SetEnabled(false);
        if (PodeFocar(DBEdit1)) DBEdit1->SetFocus();
    }
    // Undoes the replication lock that AtivaDesativaControle has just applied, as a new title
    // still needs its company chosen.
    if (Inserindo()) TravaEmpresa(false);
    VerificaLocalCobranca();
    // Origin items: conversion, payroll and advances are set by other processes.
    if (o != "O") DesabilitaOrigem("Conversão");
    else Habilita(RG_Origem, false);
    if (Editando()) DesabilitaOrigem("Folha Pagamento");
    if (o == "L") {
        HabilitaGrupo({DBEdit1, DBEdit2, DBEdit13, DBEdit15, DBEdit18, DBEdit20, DBEdit4, DBEdit7, dbdtDocumento, B_Local,
                       b_Empresa, B_Especie, b_Fornecedor, B_Contrato, b_Matricula, b_indice, DBDateEdit1, DBDateEdit2,
                       DBDateEdit3, DBDateEdit4, edmObservacao, RG_Origem},
                      false);
        HabilitaEncargos(false);
        HabilitaDesconto(false);
        // The note for electronic payment is the one field a payroll title leaves open; it is
        // opened after the group is closed.
        edmObservacaoPagEletronico->SetReadOnly(false);
        edmObservacaoPagEletronico->SetEnabled(true);
    }
    // May put the title in edit, also when it was opened for viewing; see the method.
    ExibeFechamentoCambio();
    DesabilitaOrigem("Adiantamento");
    // An advance keeps its origin and supplier and cannot be split into instalments.
    if (o == "A") {
        Habilita(RG_Origem, false);
        HabilitaGrupo({DBEdit2, b_Fornecedor}, false);
        b_parcela->SetEnabled(false);
    }
    if (v_nota_entrada_fechado || !Campo("SEQUENCIAL_TRIBUTACAO_ENTRADA")->IsNull()) {
        // Everything is closed first and a few controls are opened again, so a control added to
        // these panels starts out closed for such titles.
        HabilitaControles(Panel1, false);
        HabilitaControles(PageControl1, false);
        // The modify button stays on because it is also the way to look at a line: with the
        // invoice closed, the dialog opens for reading only.
        b_modifica->SetEnabled(true);
        b_adiciona->SetEnabled(false);
        b_exclui->SetEnabled(false);
        b_parcela->SetEnabled(false);
        if (v_nota_entrada_fechado) {
            HabilitaGrupo({DBEditDesconto, DBComboBox1}, false);
        } else {
            edmObservacao->SetEnabled(true);
            edmObservacaoPagEletronico->SetEnabled(true);
            Memos(true);
        }
    }
    // Placed after the general closing above, so that a forecast awaiting approval gets its fields
    // back.
    habilita_origem_previsao();
    AbreConversao();
    if (o == "T") {
        B_Novo->SetVisible(false);
        B_Novo->SetEnabled(false);
        Novo1->SetVisible(false);
        Novo1->SetEnabled(false);
    }
    if (o == "M") HabilitaGrupo({DBEdit20, b_Empresa, DBEdit2, b_Fornecedor}, false);
    // Colours follow once the enabling rules have run. The issue date comes after it because
    // habilitarDataEmissao has the last word on that field.
    ColoreEdits();
    Habilita(DBDateEdit1, titulos::habilitarDataEmissao(*T()));
    // Called by hand to show or hide the contract and document fields for the origin the title
    // already has.
    RG_OrigemChange(RG_Origem);
    Panel12->SetVisible(plano_contas_unificado == 1);
    // The lists of the tabs are read last, by the title's key, when the record and the rights are
    // settled.
    AbreCusto();
    AbreOcorrencias();
    AbreAnexos();
    AbreHistorico();
    AbreNotaEntrada();
}

// Counting sales by movement, the local of a title may change while its first due date is
// more than a day away, and always for an integrated title, an unapproved one or one the
// purchase-invoice entry edits.
void TF_Titulo_Pagar_Detalhe::LocalPorMovimento() {
    auto q = NovaQuery(U_Titulo_Pagar_Detalhe_sql::TituloGravadoMetodoC);
    q->ParamByName("sequencial_titulo_pagar")->SetAsInteger(Campo("SEQUENCIAL_TITULO_PAGAR")->AsInteger());
    db::Param* vencimento = q->ParamByName("data_vencimento_original");
    // The type is set before the value because a cleared parameter has none to show; the statement
    // then receives a null of date type.
    vencimento->SetDataType(db::FieldType::Date);
    if (Campo("DATA_VENCIMENTO_ORIGINAL")->IsNull()) vencimento->Clear();
    else vencimento->SetAsDate(Campo("DATA_VENCIMENTO_ORIGINAL")->AsDateTime());
    q->Open();
    // Integrated means a record number that is neither null nor blank. Such a title gets its local
    // and supplier opened even when it is not being edited, and the rules below are skipped.
    const bool integrado = !q->IsEmpty() && !q->FieldByName("NUMERO_REGISTRO_INTEGRACAO")->IsNull() &&
                           !core::Trim(q->FieldByName("NUMERO_REGISTRO_INTEGRACAO")->AsString()).empty();
    if (integrado) {
        HabilitaGrupo({DBEdit13, B_Local}, true);
        Habilita(DBEdit2, true);
        b_Fornecedor->SetEnabled(true);
    }
    if (!Editando() && !Inserindo()) return;
    if (integrado) return;
    if (Editando() && !Inserindo()) {
        const db::Field* dias = q->IsEmpty() ? nullptr : q->FieldByName("DIAS");
        // DIAS must be above 1: a title with 2 days left may change its local, one with 1 may not.
        // No row or a null count closes it as well.
        HabilitaGrupo({DBEdit13, B_Local}, dias && !dias->IsNull() && dias->AsFloat() > 1);
        // This rule and the next run after the day count and can only open the field, so a title
        // of the entry invoice or with status "N" is not bound by the count.
        if (Origem().daNotaEntrada) HabilitaGrupo({DBEdit13, B_Local}, true);
        if (!q->IsEmpty() && q->FieldByName("SITUACAO_APROVACAO")->AsString() == "N")
            HabilitaGrupo({DBEdit13, B_Local}, true);
    }
}

// Applies the two modes of the window: changing when AtivaOuDesativa is true, viewing when it is
// not. The changing half returns early, so whatever follows it concerns viewing only.
void TF_Titulo_Pagar_Detalhe::AtivaDesativaControle() {
    const bool notaAberta = Origem().nota != nullptr;
    ReplicacaoEmpresa();
    if (AtivaOuDesativa) {
        HabilitaGrupo({DBEdit13, B_Local}, true);
        // With an invoice entry open, the origin and the "new" button are left as they are, here
        // and in the viewing half.
        if (!notaAberta) {
            RG_Origem->SetReadOnly(false);
            B_Novo->SetVisible(true);
            Novo1->SetEnabled(true);
        }
        b_parcela->SetEnabled(true);
        HabilitaGrupo({b_adiciona, b_modifica, b_exclui}, true);
        for (ui::MenuItem* m : {Adiciona1, Modifica1, Exclui1}) m->SetEnabled(true);
        HabilitaGrupo({DBEdit4, b_indice}, true);
        HabilitaEncargos(true);
        HabilitaGrupo({DBEdit1, b_Matricula}, true);
        Memos(true);
        return;
    }
    HabilitaGrupo({DBEdit13, B_Local}, false);
    if (!notaAberta) RG_Origem->SetReadOnly(true);
    b_parcela->SetEnabled(true);
    // In viewing mode the allocation may still be changed by a user with that right; the menu
    // entries are closed regardless.
    HabilitaGrupo({b_adiciona, b_modifica, b_exclui}, altera_distribuicao);
    for (ui::MenuItem* m : {Adiciona1, Modifica1, Exclui1}) m->SetEnabled(false);
    B_Novo->SetEnabled(false);
    Novo1->SetEnabled(false);
    HabilitaGrupo({DBEdit4, b_indice}, false);
    HabilitaEncargos(false);
    // Without a callback the company's setting counts as 0, no change. Any other number opens
    // kind, supplier, dates, value, discount and title number.
    const int altera = (contexto_.alteraTituloPagar ? contexto_.alteraTituloPagar(Campo("CODIGO_EMPRESA")->AsInteger()) : 0);
    const bool pode = altera != 0;
    HabilitaGrupo({DBEdit15, B_Especie, DBEdit2, b_Fornecedor, DBDateEdit2, DBDateEdit3, DBEdit7}, pode);
    // The issue date is closed here but not opened: FormShow leaves that to habilitarDataEmissao
    // at its end.
    if (!pode) Habilita(DBDateEdit1, false);
    HabilitaDesconto(pode);
    edmObservacao->SetReadOnly(!pode);
    edmObservacaoPagEletronico->SetReadOnly(true);
    HabilitaGrupo({DBEdit1, b_Matricula}, pode);
}

void TF_Titulo_Pagar_Detalhe::habilita_origem_previsao() {
    const std::string situacao = Campo("SITUACAO_APROVACAO")->AsString();
    // Applies to an existing record in edit, never to a new one, and only to a forecast with
    // status "N" or "V". The origin is read from the radio group, not from the field.
    if (T()->State() != db::DataSetState::Edit || RG_Origem->Value() != "P" || (situacao != "N" && situacao != "V"))
        return;
    HabilitaGrupo({DBDateEdit2, DBDateEdit3, DBEdit7, DBEdit1, DBEdit15, B_Especie, b_adiciona, b_modifica, b_exclui,
                   RG_Origem},
                  true);
    Memos(true);
    // Position 3 is "Outras Despesas", the single origin a forecast can be turned into here. It is
    // taken out of the set afterwards in case an earlier rule had disabled it.
    for (int i = 0; i < RG_Origem->Items().Count(); ++i)
        if (i != 3) itensDesabilitados_.insert(i);
    itensDesabilitados_.erase(3);
}

// ---- saving and closing ---------------------------------------------------------------

void TF_Titulo_Pagar_Detalhe::Gravar(db::Query* tabela) {
    titulos::GravaNaTransacao(*tabela);
    tabela->Edit();
}

void TF_Titulo_Pagar_Detalhe::B_GravaClick(ui::Component*) {
    // Comes before the tests because leaving a field can change what they read: DBEdit15Exit, for
    // one, empties a kind the user may not use.
    ExecutaOnExit();
    if (core::Trim(Campo("NUMERO_TITULO")->AsString()).empty()) {
        ui::MessageDlg("Numero do Titulo Precisa Ser Preenchido !", ui::mtError, {ui::mbOK});
        return;
    }
    if (core::Trim(Campo("CODIGO_ESPECIE")->AsString()).empty()) {
        ui::MessageDlg("Espécie de Título não permitida para o usuário! Por favor, verifique!", ui::mtError, {ui::mbOK});
        return;
    }
    // The save paths expect a record in edit; one that was only being viewed is put there first.
    if (!Editando()) T()->Edit();
    if (Origem().devolucao) Gravar(T());
    else Grava();
    // Closing runs FormClose with its questions and checks. After a full save nothing is pending,
    // so the question about altered data is not repeated.
    Close();
}

// Closes in three stages: settle unsaved changes, check the allocation and the due date when the
// window was open for change, and restore the controls. Setting the action to caNone keeps the
// window open, and such exits come before the restoring so that the screen stays as it was.
void TF_Titulo_Pagar_Detalhe::FormClose(ui::Component*, ui::TCloseAction& Action) {
    if (Origem().devolucao) {
        if ((T()->UpdatesPending() || RegistroAlterado(T())) &&
            ui::MessageDlg("Dados alterados. Deseja gravar o registro?", ui::mtConfirmation, ui::mbYesNo) == ui::mrYes) {
            // Written whole or not at all, inside the wizard's transaction when it runs one.
            titulos::GravaNaTransacao(*T());
        }
    } else if (!NO_Update && (T()->UpdatesPending() || RegistroAlterado(T()))) {
        switch (ui::MessageDlg("Dados alterados. Deseja gravar o registro?", ui::mtConfirmation, ui::mbYesNoCancel)) {
            case ui::mrYes:
                try {
                    Grava();
                } catch (...) {
                    // A failed save keeps the window and the typed data; the exception goes on so
                    // that its message is shown.
                    Action = ui::TCloseAction::caNone;
                    throw;
                }
                break;
            case ui::mrNo:
                // Discards the changes and leaves nao_gravou set as the sign that the title was
                // not saved.
                Cancela();
                nao_gravou = true;
                break;
            default: Action = ui::TCloseAction::caNone; return;
        }
    }
    if (AtivaOuDesativa) {
        // Lines that do not match the title's value keep the window open. With an invoice entry
        // open this check is left out.
        if (!Origem().nota && !Verifica_Rateio()) {
            Action = ui::TCloseAction::caNone;
            return;
        }
        // After instalments the list goes back to the open titles of every company.
        if (gerou_parcela == 1) ReabreLista(0, 0, "S", "N", "N");
        if (PrazoAbaixoDoMinimo()) {
            Action = ui::TCloseAction::caNone;
            return;
        }
    }
    // Reached only when the window does close. The same form object is shown again for other
    // titles, so captions and controls must not keep this title's state.
    historico_->RestauraLegendas();
    RestauraControles();
    // Leaves the opener's query out of edit; whatever is still unposted by now is dropped.
    if (T()->Editing()) T()->Cancel();
}

// Only a title still holding what was not written is checked: one saved or discarded on the
// question above has nothing left to check.
bool TF_Titulo_Pagar_Detalhe::PrazoAbaixoDoMinimo() {
    if (T()->IsEmpty() || !(T()->UpdatesPending() || RegistroAlterado(T()))) return false;
    // Returns true, after a message, when the days to the due date are fewer than the minimum;
    // FormClose then stays open.
    auto prazo = NovaQuery(U_Titulo_Pagar_Detalhe_sql::PrazoMinimo);
    prazo->ParamByName("empresa")->SetAsInteger(Campo("CODIGO_EMPRESA_LOCAL")->AsInteger());
    for (const auto& [param, campo] : {std::pair{"data_vencimento", "DATA_VENCIMENTO"}, std::pair{"data_emissao", "DATA_EMISSAO"}}) {
        db::Param* p = prazo->ParamByName(param);
        p->SetDataType(db::FieldType::Date);
        if (Campo(campo)->IsNull()) p->Clear();
        else p->SetAsDate(Campo(campo)->AsDateTime());
    }
    prazo->Open();
    // A null count is treated as 0 days.
    const auto inteiro = [](db::Field* f) { return f->IsNull() ? std::int64_t(0) : f->AsInteger(); };
    std::int64_t minimo = prazo->IsEmpty() ? 0 : inteiro(prazo->FieldByName("DIAS_MINIMO_VENCIMENTO"));
    const std::int64_t dias = prazo->IsEmpty() ? 0 : inteiro(prazo->FieldByName("DIAS"));
    auto empenho = NovaQuery(U_Titulo_Pagar_Detalhe_sql::PrazoMinimoEmpenho);
    empenho->ParamByName("sequencial")->SetAsInteger(Campo("SEQUENCIAL_TITULO_PAGAR")->AsInteger());
    empenho->Open();
    // A minimum of 0 or more from the commitment replaces the company's. With a company minimum of
    // 10, a commitment minimum of 5 and 7 days, the title passes; a commitment minimum of 0
    // switches the check off.
    if (!empenho->IsEmpty() && empenho->Fields(0)->AsInteger() >= 0) minimo = empenho->Fields(0)->AsInteger();
    // The minimum itself is enough: 10 days satisfy a minimum of 10.
    if (minimo <= 0 || dias >= minimo || T()->Modified()) return false;
    // Titles that take part in a conversion are exempt, whatever their dates. The query runs only
    // once the term has been found too short.
    auto conversao = NovaQuery(U_Titulo_Pagar_Detalhe_sql::Q_Conversao);
    conversao->ParamByName("SEQUENCIAL_TITULO")->SetAsInteger(Campo("SEQUENCIAL_TITULO_PAGAR")->AsInteger());
    conversao->Open();
    if (!conversao->IsEmpty()) return false;
    ui::MessageDlg("O prazo de vencimento deve ser maior que " + std::to_string(minimo) + " dias!", ui::mtInformation,
                   {ui::mbOK});
    PageControl1->SetActivePage(TabSheet1);
    if (PodeFocar(DBDateEdit2)) DBDateEdit2->SetFocus();
    return true;
}

// The next show starts from everything enabled, as the rules expect to find it.
void TF_Titulo_Pagar_Detalhe::RestauraControles() {
    HabilitaControles(Panel1, true);
    HabilitaControles(PageControl1, true);
    HabilitaDesconto(true);
    Memos(true);
    Habilita(RG_Origem, true);
    RG_Origem->SetReadOnly(false);
    // Rebuilding the list also empties the set of disabled items, which the next show fills for
    // its own title.
    MontaOrigens();
}

void TF_Titulo_Pagar_Detalhe::AposGravarTitulo() {
    // Once a title with a company is stored under replication, its company is closed, even though
    // a new title had it open until then.
    if (Configuracao("UTILIZA_REPLICACAO_DADOS", 1) && !Campo("CODIGO_EMPRESA")->IsNull()) {
        DBEdit20->SetReadOnly(true);
        DBEdit20->SetColor(ui::clBtnFace);
        b_Empresa->SetEnabled(false);
    }
    EscolhasDeOrigem();
}

void TF_Titulo_Pagar_Detalhe::EscolhasDeOrigem() {
    // With the academic origin in use, "Conversão" and "Folha Pagamento" are disabled. Without it
    // the caption "Acadêmico" matches no item, and "Conversão" is the one disabled. A conversion
    // title has the whole group closed.
    if (Campo("ORIGEM")->AsString() == "O") Habilita(RG_Origem, false);
    else DesabilitaOrigem(academico_ ? "Conversão" : "Acadêmico");
    DesabilitaOrigem(academico_ ? "Folha Pagamento" : "Conversão");
    DesabilitaOrigem("Adiantamento");
}

// Called from the before-post event while the title is still an insert. For a new "Outras
// Despesas" title, where a number of days above 0 is set for the issue date, the accepted date is
// closed to further change.
void TF_Titulo_Pagar_Detalhe::DataEmissaoAceita() {
    if (Inserindo() && Campo("ORIGEM")->AsString() == "D" && titulos::DiasEmissaoAvulso() > 0) {
        DBDateEdit1->SetEnabled(false);
        DBDateEdit1->SetColor(ui::clBtnFace);
    }
}

// Only two field names lead to a control; for any other name, or a window not on screen, the focus
// stays where it is.
void TF_Titulo_Pagar_Detalhe::FocaCampo(const std::string& campo) {
    ui::WinControl* c = campo == "DATA_DESCONTO"    ? static_cast<ui::WinControl*>(DBDateEdit4)
                        : campo == "CODIGO_ESPECIE" ? static_cast<ui::WinControl*>(DBEdit15)
                                                    : nullptr;
    if (c && PodeFocar(c)) c->SetFocus();
}

// ---- values, interest and fine ----------------------------------------------------------

double TF_Titulo_Pagar_Detalhe::ValorLiquidoCalculado() {
    auto data = [this](const char* c) -> std::optional<core::TDateTime> {
        if (Campo(c)->IsNull()) return std::nullopt;
        return Campo(c)->AsDateTime();
    };
    auto numero = [this](const char* c) { return Campo(c)->IsNull() ? 0.0 : Campo(c)->AsFloat(); };
    titulos::TValoresTitulo v;
    v.baixa = data("DATA_BAIXA");
    v.vencimentoOriginal = data("DATA_VENCIMENTO_ORIGINAL");
    v.dataDesconto = data("DATA_DESCONTO");
    v.valor = numero("VALOR");
    v.abatimento = numero("ABATIMENTO");
    v.multa = numero("MULTA");
    v.moraDiaria = numero("MORA_DIARIA");
    v.valorJuros = numero("VALOR_JUROS");
    v.desconto = numero("DESCONTO");
    // A type of "%" makes DESCONTO a percentage; any other text, or none, makes it an amount.
    v.descontoPercentual = Campo("DESC_TIPO_DESCONTO")->AsString() == "%";
    v.descontoDiario = numero("DESCONTO_DIARIO");
    v.taxaBoleto = numero("TAXA_BOLETO");
    return titulos::ValorLiquidoCalculado(v, core::Date());
}

// The updated value comes from a query by the title's key, the net value from the record as it
// stands on screen. The query is read again in any state, but the fields are written only in edit.
void TF_Titulo_Pagar_Detalhe::Calcula_Valor_Liquido() {
    Q_ValorAtualizado->Close();
    Q_ValorAtualizado->ParamByName("sequencial_titulo_pagar")->SetAsInteger(Campo("SEQUENCIAL_TITULO_PAGAR")->AsInteger());
    Q_ValorAtualizado->Open();
    if (!Editando()) return;
    if (Q_ValorAtualizado->IsEmpty()) Campo("VALOR_ATUALIZADO")->Clear();
    else Campo("VALOR_ATUALIZADO")->SetValue(Q_ValorAtualizado->Fields(0)->Value());
    Campo("VALOR_LIQUIDO")->SetAsFloat(ValorLiquidoCalculado());
}

void TF_Titulo_Pagar_Detalhe::DBEdit7Exit(ui::Component*) {
    // Fine and daily interest may be percentages of the value just typed, so they are redone
    // first. The currency amounts that follow are for new titles only.
    dbMultaPercExit(dbMultaPerc);
    dbMoraPercExit(dbMoraPerc);
    if (!Inserindo() || Campo("CODIGO_INDICE")->IsNull()) return;
    const std::int64_t indice = Campo("CODIGO_INDICE")->AsInteger();
    auto q = NovaQuery(U_Titulo_Pagar_Detalhe_sql::ValorIndiceHoje);
    q->ParamByName("INDICE")->SetAsInteger(indice);
    q->ParamByName("DATA")->SetAsDate(core::DateOf(DataHoraServidor()));
    q->Open();
    // An index without a value for today counts as 1, which leaves the amount unconverted.
    const double fator = q->IsEmpty() || q->Fields(0)->IsNull() ? 1 : q->Fields(0)->AsFloat();
    const double valor = Campo("VALOR")->AsFloat();
    // The two amounts swap roles by currency. With a value of 100 and a factor of 5, index 2 gives
    // VALOR_TOTAL 100 and VALOR_TITULO 500, while index 1 gives 500 and 100. VALOR_ATUALIZADO is
    // 500 and VALOR_ABERTO 100 in both cases.
    if (indice != 1) {
        Campo("VALOR_TOTAL")->SetAsFloat(valor);
        Campo("VALOR_TITULO")->SetAsFloat(core::DecimalValue(valor * fator));
    } else {
        Campo("VALOR_TOTAL")->SetAsFloat(core::DecimalValue(valor * fator));
        Campo("VALOR_TITULO")->SetAsFloat(valor);
    }
    Campo("VALOR_ATUALIZADO")->SetAsFloat(core::DecimalValue(valor * fator));
    Campo("VALOR_ABERTO")->SetAsFloat(valor);
}

void TF_Titulo_Pagar_Detalhe::dbMultaPercExit(ui::Component*) {
    // A percentage rules the amount: 2 on a title of 1500 gives a fine of 30. With no percentage,
    // an amount typed by hand is left alone.
    if (Campo("JUROS_MULTA")->AsFloat() > 0 && Editando())
        Campo("MULTA")->SetAsFloat(core::DecimalValue(Campo("JUROS_MULTA")->AsFloat() * Campo("VALOR")->AsFloat() / 100));
    Calcula_Valor_Liquido();
}

void TF_Titulo_Pagar_Detalhe::dbMoraPercExit(ui::Component*) {
    if (!Editando()) return;
    // The percentage is per day: 0.1 on a title of 1500 gives 1.50 a day.
    if (Campo("JUROS_MORA")->AsFloat() > 0)
        Campo("MORA_DIARIA")
            ->SetAsFloat(core::DecimalValue(Campo("JUROS_MORA")->AsFloat() * Campo("VALOR")->AsFloat() / 100));
    // Daily interest and a fixed interest amount exclude each other. Leaving this field lets the
    // daily one win; DBEdit12Exit does the reverse.
    if (Campo("MORA_DIARIA")->AsFloat() != 0 && Campo("VALOR_JUROS")->AsFloat() != 0) Campo("VALOR_JUROS")->SetAsFloat(0);
    Calcula_Valor_Liquido();
}

void TF_Titulo_Pagar_Detalhe::DBEdit12Exit(ui::Component*) {
    if (!Editando()) return;
    if (Campo("VALOR_JUROS")->AsFloat() != 0 && Campo("MORA_DIARIA")->AsFloat() != 0) {
        // The percentage goes along with the daily amount. If it stayed, the next dbMoraPercExit
        // would compute the daily interest again and wipe the fixed amount just typed.
        Campo("MORA_DIARIA")->SetAsFloat(0);
        Campo("JUROS_MORA")->SetAsFloat(0);
    }
    Calcula_Valor_Liquido();
}

void TF_Titulo_Pagar_Detalhe::DBEdit16Exit(ui::Component*) {
    if (!Editando()) return;
    // A daily discount replaces the single one, whose limit date goes too, as it has no meaning
    // without a discount.
    if (Campo("DESCONTO_DIARIO")->AsFloat() > 0 && Campo("DESCONTO")->AsFloat() > 0) {
        Campo("DESCONTO")->SetAsFloat(0);
        Campo("DATA_DESCONTO")->Clear();
    }
    Calcula_Valor_Liquido();
}

void TF_Titulo_Pagar_Detalhe::DBEditDescontoExit(ui::Component*) {
    if (!Editando()) return;
    // The counterpart of DBEdit16Exit: a discount opens its type and date and cancels the daily
    // discount; without one, both are closed, the date is emptied and the focus moves on to the
    // daily discount.
    if (Campo("DESCONTO")->AsFloat() != 0) {
        Habilita(DBDateEdit4, true);
        DBComboBox1->SetEnabled(true);
        DBComboBox1->SetColor(ui::clWindow);
        if (PodeFocar(DBComboBox1)) DBComboBox1->SetFocus();
        if (Campo("DESCONTO_DIARIO")->AsFloat() != 0) Campo("DESCONTO_DIARIO")->SetAsFloat(0);
    } else {
        Campo("DATA_DESCONTO")->Clear();
        Habilita(DBDateEdit4, false);
        DBComboBox1->SetEnabled(false);
        DBComboBox1->SetColor(ui::clMenu);
        if (PodeFocar(DBEdit16)) DBEdit16->SetFocus();
    }
    Calcula_Valor_Liquido();
}

void TF_Titulo_Pagar_Detalhe::DBComboBox1Exit(ui::Component*) {
    if (!Editando()) return;
    // The same rule again on leaving the type, which is the step between the amount and the date;
    // the focus follows that order.
    if (Campo("DESCONTO")->AsFloat() != 0) {
        Habilita(DBDateEdit4, true);
        if (PodeFocar(DBDateEdit4)) DBDateEdit4->SetFocus();
        if (Campo("DESCONTO_DIARIO")->AsFloat() != 0) Campo("DESCONTO_DIARIO")->SetAsFloat(0);
    } else {
        Campo("DATA_DESCONTO")->Clear();
        Habilita(DBDateEdit4, false);
        if (PodeFocar(DBEdit16)) DBEdit16->SetFocus();
    }
    Calcula_Valor_Liquido();
}

// Times of day are cut off before comparing, so a discount limit on the due date itself is
// accepted and one a day later is emptied. With either date missing there is nothing to compare.
void TF_Titulo_Pagar_Detalhe::ChecaDataDesconto() {
    if (Campo("DATA_DESCONTO")->IsNull() || Campo("DATA_VENCIMENTO")->IsNull()) return;
    if (core::DateOf(Campo("DATA_VENCIMENTO")->AsDateTime()) >= core::DateOf(Campo("DATA_DESCONTO")->AsDateTime()))
        return;
    ui::MessageDlg(
        "ATENÇÃO: A Data Limite para o Desconto não pode ser maior que a Data de Vencimento do Título!",
        ui::mtInformation, {ui::mbOK});
    Campo("DATA_DESCONTO")->Clear();
    if (PodeFocar(DBDateEdit4)) DBDateEdit4->SetFocus();
}

void TF_Titulo_Pagar_Detalhe::DBEdit8Exit(ui::Component*) {
    ChecaDataDesconto();
    Calcula_Valor_Liquido();
}

void TF_Titulo_Pagar_Detalhe::DBEdit9Exit(ui::Component*) { Calcula_Valor_Liquido(); }

void TF_Titulo_Pagar_Detalhe::dbEdtTaxaBoletoExit(ui::Component*) {
    if (Editando() && Campo("TAXA_BOLETO")->AsFloat() != 0) Calcula_Valor_Liquido();
}

void TF_Titulo_Pagar_Detalhe::DBDateEdit2Exit(ui::Component*) {
    // Copies the original due date only into an empty due date, so a postponed one is not
    // overwritten, and only while that field can take the focus.
    if (PodeFocar(DBDateEdit3) && Campo("DATA_VENCIMENTO")->IsNull() && !Campo("DATA_VENCIMENTO_ORIGINAL")->IsNull())
        Campo("DATA_VENCIMENTO")->SetAsDateTime(Campo("DATA_VENCIMENTO_ORIGINAL")->AsDateTime());
}

// The due date is required: the focus is put back before the abort, which ends the handler ahead
// of the discount check.
void TF_Titulo_Pagar_Detalhe::DBDateEdit3Exit(ui::Component*) {
    if (Campo("DATA_VENCIMENTO")->IsNull()) {
        ui::MessageDlg("Atenção! Informe a data de vencimento! ", ui::mtInformation, {ui::mbOK});
        if (PodeFocar(DBDateEdit3)) DBDateEdit3->SetFocus();
        core::Abort();
    }
    ChecaDataDesconto();
}

// Shows the exchange-closing panel for a title in a currency other than the national one. When it
// is hidden, the record is put in edit if needed and its closing date and value are emptied, so a
// caller may find the title in edit afterwards.
void TF_Titulo_Pagar_Detalhe::ExibeFechamentoCambio() {
    bool mostra = false;
    try {
        auto q = NovaQuery(U_Titulo_Pagar_Detalhe_sql::MoedaNacional);
        q->Open();
        if (!q->IsEmpty()) mostra = Campo("CODIGO_INDICE")->AsString() != q->Fields(0)->AsString();
    } catch (const std::exception&) {
        // A failure to read the national currency, or to compare with it, counts as no exchange
        // closing and does not stop the window.
        mostra = false;
    }
    pnlFechamentoCambio->SetVisible(mostra);
    if (mostra) return;
    if (!Editando()) T()->Edit();
    Campo("DATA_FECHAMENTO_CAMBIO")->Clear();
    Campo("VALOR_FECHAMENTO_CAMBIO")->SetAsFloat(0);
}

void TF_Titulo_Pagar_Detalhe::DBEdit4Exit(ui::Component*) {
    if (Editando()) {
        // An empty currency brings a warning and the focus back, but no abort: the rest still runs
        // and hides the quotation.
        if (!Campo("CODIGO_INDICE")->IsNull()) {
            auto q = NovaQuery(U_Titulo_Pagar_Detalhe_sql::DescricaoIndice);
            q->ParamByName("codigo_indice")->SetAsInteger(Campo("CODIGO_INDICE")->AsInteger());
            q->Open();
            Campo("DESCRICAO_INDICE")->SetAsString(q->IsEmpty() ? "" : q->Fields(0)->AsString());
        } else {
            ui::MessageDlg("Moeda Inválida", ui::mtWarning, {ui::mbOK});
            if (PodeFocar(DBEdit4)) DBEdit4->SetFocus();
        }
        for (const char* c : {"MULTA", "MORA_DIARIA", "DESPESAS", "ABATIMENTO"})
            Campo(c)->SetDisplayFormat(Campo("VALOR")->DisplayFormat());
    }
    const std::string indice = Campo("CODIGO_INDICE")->AsString();
    // The national and the first foreign currency show no daily quotation; any other one does.
    const bool cotacao = !Campo("CODIGO_INDICE")->IsNull() && indice != TextoConfiguracao("MOEDA_NACIONAL") &&
                         indice != TextoConfiguracao("MOEDA_ESTRANGEIRA1");
    if (cotacao) {
        auto q = NovaQuery(U_Titulo_Pagar_Detalhe_sql::CotacaoDia);
        q->ParamByName("codigo_indice")->SetAsInteger(Campo("CODIGO_INDICE")->AsInteger());
        q->Open();
        if (Editando()) Campo("COTACAO_DIA")->SetAsString(q->Fields(0)->AsString());
    }
    lblCotacaoDia->SetVisible(cotacao);
    DBTCotacaoDia->SetVisible(cotacao);
    // Last, because it judges the same CODIGO_INDICE the user has just left.
    ExibeFechamentoCambio();
}

// ---- lookups --------------------------------------------------------------------------

void TF_Titulo_Pagar_Detalhe::CodigoKeyDown(ui::Component* Sender, ui::Word& Key, ui::ShiftState) {
    // F3 stands for the search button next to the code field that sent the key; other keys pass
    // through untouched. A new code field needs its own pair in this chain.
    if (Key != ui::VK_F3) return;
    if (Sender == DBEdit13) B_Local->Click();
    else if (Sender == DBEdit20) b_Empresa->Click();
    else if (Sender == DBEdit15) B_Especie->Click();
    else if (Sender == DBEdit2) b_Fornecedor->Click();
    else if (Sender == DBEdit10) b_Banco->Click();
    else if (Sender == DBEdit4) b_indice->Click();
    else if (Sender == DBEdit18) B_Contrato->Click();
    else if (Sender == dbdtDocumento) b_Matricula->Click();
}

void TF_Titulo_Pagar_Detalhe::EscreveCodigo(ui::WinControl* edit, const char* campo, const Variant& v) {
    // An empty result means nothing was chosen, and the record is not even put in edit.
    if (v.IsNull() || v.IsEmpty()) return;
    if (!Editando()) T()->Edit();
    Campo(campo)->SetAsString(v.AsString());
    // Runs the field's own exit handler, so a code picked in a search is checked and its
    // description fetched just as if it had been typed. That handler may abort, which also ends
    // the search click.
    if (edit->OnExit) edit->OnExit(edit);
}

// The first search dialog over a statement of the query file: the user name bound where
// the statement asks for it, the typed word where `palavra` says.
Variant TF_Titulo_Pagar_Detalhe::Pesquisa(const std::vector<std::string>& sql, int resultado, bool palavra) {
    // The dialog object is shared by the searches, so statement, result column and word mode are
    // set on each call; one left out would keep the previous search's value.
    TF_PesquisaGlobal& p = PesquisaGlobal();
    p.Query->Close();
    p.Query->SQL().SetText(Juntar(sql));
    // Looked up by FindParam because not each statement has the user parameter; a missing one
    // gives null here.
    if (db::Param* u = p.Query->Params().FindParam("usuario")) u->SetAsString(titulos::UsuarioTitulos());
    p.ResultField = resultado;
    p.WordSearch = palavra;
    return p.Open();
}

void TF_Titulo_Pagar_Detalhe::b_EmpresaClick(ui::Component*) {
    if (PodeFocar(DBEdit20)) DBEdit20->SetFocus();
    EscreveCodigo(DBEdit20, "CODIGO_EMPRESA",
                  PesquisaGlobal5().Open(Juntar(U_Titulo_Pagar_Detalhe_sql::PesquisaEmpresa), 1, 2, 1, pgWordSearch));
}

void TF_Titulo_Pagar_Detalhe::B_LocalClick(ui::Component*) {
    if (PodeFocar(DBEdit13)) DBEdit13->SetFocus();
    EscreveCodigo(DBEdit13, "CODIGO_EMPRESA_LOCAL",
                  PesquisaGlobal5().Open(Juntar(U_Titulo_Pagar_Detalhe_sql::PesquisaEmpresa), 1, 2, 1, pgWordSearch));
}

void TF_Titulo_Pagar_Detalhe::B_EspecieClick(ui::Component*) {
    if (PodeFocar(DBEdit15)) DBEdit15->SetFocus();
    EscreveCodigo(DBEdit15, "CODIGO_ESPECIE", Pesquisa(U_Titulo_Pagar_Detalhe_sql::PesquisaEspecie, 2, false));
}

void TF_Titulo_Pagar_Detalhe::b_FornecedorClick(ui::Component*) {
    if (PodeFocar(DBEdit2)) DBEdit2->SetFocus();
    EscreveCodigo(DBEdit2, "CODIGO_FORNECEDOR",
                  PesquisaGlobal5().Open(Juntar(U_Titulo_Pagar_Detalhe_sql::PesquisaFornecedor), 2, 1, 1, pgWordSearch));
}

void TF_Titulo_Pagar_Detalhe::b_BancoClick(ui::Component*) {
    if (PodeFocar(DBEdit10)) DBEdit10->SetFocus();
    EscreveCodigo(DBEdit10, "CODIGO_BANCO", Pesquisa(U_Titulo_Pagar_Detalhe_sql::PesquisaBanco, 2, true));
}

void TF_Titulo_Pagar_Detalhe::b_indiceClick(ui::Component*) {
    if (PodeFocar(DBEdit4)) DBEdit4->SetFocus();
    EscreveCodigo(DBEdit4, "CODIGO_INDICE", Pesquisa(U_Titulo_Pagar_Detalhe_sql::PesquisaIndice, 2, false));
}

void TF_Titulo_Pagar_Detalhe::VerificaEmpresaPermitida(const Variant& empresa, ui::WinControl* edit) {
    auto q = NovaQuery(U_Titulo_Pagar_Detalhe_sql::EmpresaPermitida);
    q->ParamByName("codigo_empresa")->SetAsInteger(empresa.AsInteger());
    q->Open();
    // A row means the company is permitted. Otherwise the focus returns to the field, when one was
    // given, and an exception with a message stops the caller.
    if (!q->IsEmpty()) return;
    if (edit && PodeFocar(edit)) edit->SetFocus();
    throw core::Exception("Empresa não permitida!");
}

// Only for titles from entry invoices. When the company has a collection place on record, that
// place is used and the local field is closed; when it has none, the field is opened for the user.
void TF_Titulo_Pagar_Detalhe::VerificaLocalCobranca() {
    if (Campo("ORIGEM")->AsString() != "M") return;
    auto q = NovaQuery(U_Titulo_Pagar_Detalhe_sql::LocalCobranca);
    q->ParamByName("codigo_empresa")->SetAsInteger(Campo("CODIGO_EMPRESA")->AsInteger());
    q->Open();
    if (q->IsEmpty()) {
        DBEdit13->SetEnabled(true);
        DBEdit13->SetColor(ui::clWindow);
        B_Local->SetEnabled(true);
        return;
    }
    // An existing title that already has a local keeps it, even if the company's place is another;
    // only new titles or a local of 0 are filled. The field is closed either way.
    if (Inserindo() || Campo("CODIGO_EMPRESA_LOCAL")->AsInteger() == 0) {
        Campo("CODIGO_EMPRESA_LOCAL")->SetAsInteger(q->Fields(0)->AsInteger());
        Campo("RAZAO_SOCIAL_LOCAL")->SetAsString(q->Fields(1)->AsString());
    }
    DBEdit13->SetEnabled(false);
    DBEdit13->SetColor(ui::clMenu);
    B_Local->SetEnabled(false);
}

void TF_Titulo_Pagar_Detalhe::DBEdit20Exit(ui::Component*) {
    if (core::Trim(DBEdit20->Text()).empty() || !Editando()) return;
    // The permission comes first: its exception prevents the collection place and the company's
    // name from being written for a company the user may not use.
    VerificaEmpresaPermitida(Variant(Campo("CODIGO_EMPRESA")->AsInteger()), DBEdit20);
    VerificaLocalCobranca();
    const Variant nome =
        BuscaValor("KORVA_FIS.EMPRESA", "Razao_social", "Codigo_Empresa", Variant(Campo("CODIGO_EMPRESA")->AsString()));
    Campo("RAZAO_SOCIAL_EMPRESA")->SetAsString(nome.IsNull() ? "" : nome.AsString());
}

void TF_Titulo_Pagar_Detalhe::DBEdit13Exit(ui::Component*) {
    if (core::Trim(DBEdit13->Text()).empty() || !Editando()) return;
    VerificaEmpresaPermitida(Variant(Campo("CODIGO_EMPRESA_LOCAL")->AsInteger()), DBEdit13);
    const Variant nome = BuscaValor("KORVA_FIS.EMPRESA", "Razao_social", "Codigo_Empresa",
                                    Variant(Campo("CODIGO_EMPRESA_LOCAL")->AsString()));
    Campo("RAZAO_SOCIAL_LOCAL")->SetAsString(nome.IsNull() ? "" : nome.AsString());
}

void TF_Titulo_Pagar_Detalhe::DBEdit15Exit(ui::Component*) {
    if (!Editando()) return;
    auto q = NovaQuery(U_Titulo_Pagar_Detalhe_sql::DescricaoEspecie);
    // The user is part of the search, so a kind that exists but is not permitted gives no
    // description, the same as one that does not exist.
    q->ParamByName("codigo_especie")->SetAsString(core::Trim(Campo("CODIGO_ESPECIE")->AsString()));
    q->ParamByName("usuario")->SetAsString(titulos::UsuarioTitulos());
    q->Open();
    const std::string descricao = q->IsEmpty() ? "" : q->Fields(0)->AsString();
    if (descricao.empty()) {
        ui::MessageDlg("Espécie de título não permitida para o usuário! Por favor, verifique!", ui::mtInformation,
                       {ui::mbOK});
        // The box and the field are both emptied before the abort, so the refused code is not left
        // for B_GravaClick, whose own test then finds it empty.
        DBEdit15->SetText("");
        Campo("CODIGO_ESPECIE")->Clear();
        Campo("DESCRICAO_ESPECIE_TITULO")->Clear();
        core::Abort();
    }
    Campo("DESCRICAO_ESPECIE_TITULO")->SetAsString(descricao);
}

void TF_Titulo_Pagar_Detalhe::DBEdit2Exit(ui::Component*) {
    if (core::Trim(DBEdit2->Text()).empty() || !Editando()) return;
    auto q = NovaQuery(U_Titulo_Pagar_Detalhe_sql::Fornecedor);
    q->ParamByName("codigo_fornecedor")->SetAsInteger(Campo("CODIGO_FORNECEDOR")->AsInteger());
    q->Open();
    // An unknown supplier empties the name and ends without a message or an abort.
    if (q->IsEmpty()) {
        Campo("RAZAO_SOCIAL_FORNECEDOR")->Clear();
        return;
    }
    Campo("RAZAO_SOCIAL_FORNECEDOR")->SetAsString(q->FieldByName("razao_social")->AsString());
    Campo("CGC_FORNECEDOR")->SetAsString(q->FieldByName("cgc")->AsString());
    Campo("TIPO_PESSOA_FORNECEDOR")->SetAsString(q->FieldByName("tipo_pessoa")->AsString());
    // A supplier not tied to an entity skips this test. Inactive suppliers are refused here and
    // blocked ones, situation "B", just below; both abort.
    if (!q->FieldByName("id_entidade")->IsNull() && EntidadeAtiva(q->FieldByName("id_entidade")->AsInteger()) == 0) {
        ui::MessageDlg("Atenção! Esse Fornecedor encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! ",
                       ui::mtError, {ui::mbOK});
        core::Abort();
    }
    if (q->FieldByName("situacao")->AsString() == "B") {
        ui::Application->MessageBox("Não é possível realizar esta operação com um fornecedor bloqueado",
                                    "Fornecedor bloqueado", ui::MB_OK | ui::MB_ICONWARNING);
        if (PodeFocar(DBEdit2)) DBEdit2->SetFocus();
        core::Abort();
    }
}

void TF_Titulo_Pagar_Detalhe::DBEdit10Exit(ui::Component*) {
    if (core::Trim(DBEdit10->Text()).empty() || !Editando()) return;
    const Variant nome =
        BuscaValor("KORVA_FIN.Banco", "Nome", "Codigo_Banco", Variant(Campo("CODIGO_BANCO")->AsString()));
    Campo("NOME_BANCO")->SetAsString(nome.IsNull() ? "" : nome.AsString());
}

// The bank's layouts take no accents or symbols: accented vowels lose their accent, the
// symbols become a full stop; Ç and Ñ stay.
void TF_Titulo_Pagar_Detalhe::DBEdit1Exit(ui::Component*) {
    static const std::pair<const char*, const char*> kTrocas[] = {
        {"$", "."}, {"@", "."}, {"^", "."}, {"`", "."}, {"~", "."}, {"ª", "."}, {"´", "."}, {"º", "."},
        {"À", "A"}, {"Á", "A"}, {"Â", "A"}, {"Ã", "A"}, {"Ä", "A"}, {"È", "E"}, {"É", "E"}, {"Ê", "E"},
        {"Ë", "E"}, {"Ì", "I"}, {"Í", "I"}, {"Î", "I"}, {"Ï", "I"}, {"Ò", "O"}, {"Ó", "O"}, {"Ô", "O"},
        {"Õ", "O"}, {"Ö", "O"}, {"Ù", "U"}, {"Ú", "U"}, {"Û", "U"}, {"Ü", "U"}, {"à", "a"}, {"á", "a"},
        {"â", "a"}, {"ã", "a"}, {"ä", "a"}, {"è", "e"}, {"é", "e"}, {"ê", "e"}, {"ë", "e"}, {"ì", "i"},
        {"í", "i"}, {"î", "i"}, {"ï", "i"}, {"ò", "o"}, {"ó", "o"}, {"ô", "o"}, {"õ", "o"}, {"ö", "o"},
        {"ù", "u"}, {"ú", "u"}, {"û", "u"}, {"ü", "u"}};
    if (!Editando()) return;
    std::string numero = Campo("NUMERO_TITULO")->AsString();
    // The pairs can be applied in any order, because no replacement is itself a character looked
    // for. For example "12º-É" becomes "12.-E".
    for (const auto& [de, para] : kTrocas) numero = SubstituiTexto(numero, de, para);
    // Written only when something changed, so that passing through the field does not touch the
    // record.
    if (numero != Campo("NUMERO_TITULO")->AsString()) Campo("NUMERO_TITULO")->SetAsString(numero);
}

void TF_Titulo_Pagar_Detalhe::btnFavorecidoClick(ui::Component*) {
    if (Campo("CODIGO_FORNECEDOR")->IsNull()) {
        ui::MessageDlg("Informe o Fornecedor!", ui::mtError, {ui::mbOK});
        return;
    }
    if (PodeFocar(edtFavorecido)) edtFavorecido->SetFocus();
    // The supplier goes into the statement's text in place of a marker. It comes from AsInteger,
    // so what is inserted is digits.
    const std::string sql = SubstituiTexto(Juntar(U_Titulo_Pagar_Detalhe_sql::PesquisaFavorecido), "/*FORNECEDOR*/",
                                           std::to_string(Campo("CODIGO_FORNECEDOR")->AsInteger()));
    EscreveCodigo(edtFavorecido, "CODIGO_FAVORECIDO", PesquisaGlobal5().Open(sql, 1, 2, 3, pgWordSearch));
}

void TF_Titulo_Pagar_Detalhe::edtFavorecidoKeyDown(ui::Component*, ui::Word& Key, ui::ShiftState) {
    if (Key == ui::VK_F3 && btnFavorecido->Enabled()) btnFavorecido->Click();
}

void TF_Titulo_Pagar_Detalhe::edtFavorecidoExit(ui::Component*) {
    // Null and 0 both mean no payee and leave the payee fields alone.
    if (Campo("CODIGO_FAVORECIDO")->IsNull() || Campo("CODIGO_FAVORECIDO")->AsInteger() == 0) return;
    if (!Editando()) T()->Edit();
    auto q = NovaQuery(U_Titulo_Pagar_Detalhe_sql::Favorecido);
    q->ParamByName("CODIGO_FAVORECIDO")->SetAsInteger(Campo("CODIGO_FAVORECIDO")->AsInteger());
    q->ParamByName("CODIGO_FORNECEDOR")->SetAsInteger(Campo("CODIGO_FORNECEDOR")->AsInteger());
    q->Open();
    if (q->IsEmpty()) {
        // The shown details are emptied before the warning, so the window does not keep another
        // payee's name and account beside the refused code.
        for (const char* c : {"RAZAO_FAVORECIDO", "CGC_FAVORECIDO", "BANCO_FAV", "CODIGO_AGENCIA_FAV", "CONTA_CORRENTE_FAV"})
            Campo(c)->Clear();
        ui::MessageDlg("Favorecido inválido, ou não ativo no Sistema!", ui::mtWarning, {ui::mbOK});
        core::Abort();
    }
    auto s = [&q](const char* c) { return q->FieldByName(c)->AsString(); };
    Campo("RAZAO_FAVORECIDO")->SetAsString(s("RAZAO_SOCIAL"));
    Campo("CGC_FAVORECIDO")->SetAsString(s("CGC"));
    // The fields ending in _FAV join the parts for reading, while those ending in _CCE below keep
    // them apart: agency 1234 with digit 5 is "1234-5" in one and two values in the others.
    Campo("BANCO_FAV")->SetAsString(s("CODIGO_BANCO") + "-" + s("NOME_BANCO"));
    Campo("CODIGO_AGENCIA_FAV")->SetAsString(s("AGENCIA") + "-" + s("DIGITO_AGENCIA"));
    Campo("CONTA_CORRENTE_FAV")->SetAsString(s("CONTA") + "-" + s("DIGITO_CONTA"));
    Campo("CODIGO_BANCO_FAVORECIDO_CCE")->SetAsString(s("CODIGO_BANCO"));
    Campo("TIPO_PESSOA_FAVORECIDO_CCE")->SetAsString(s("TIPO_PESSOA_FAVORECIDO"));
    Campo("CONTA_FAVORECIDO_CCE")->SetAsString(s("CONTA"));
    Campo("DIGITO_CONTA_FAVORECIDO_CCE")->SetAsString(s("DIGITO_CONTA"));
    Campo("AGENCIA_FAVORECIDO_CCE")->SetAsString(s("AGENCIA"));
    Campo("DIGITO_AGENCIA_CCE")->SetAsString(s("DIGITO_AGENCIA"));
    lblCNPJ->SetCaption(s("TIPO_PESSOA_FAVORECIDO") == "J" ? "CNPJ" : "CPF");
    auto mascara = NovaQuery(U_Titulo_Pagar_Detalhe_sql::Mascara);
    // The mask for the tax number depends on the kind of person, as the caption above does.
    // Without a row the previous mask stays.
    mascara->ParamByName("TIPO_ENTIDADE")->SetAsString(s("TIPO_PESSOA_FAVORECIDO"));
    mascara->Open();
    if (!mascara->IsEmpty()) Campo("CGC_FAVORECIDO")->SetEditMask(mascara->Fields(0)->AsString());
}

// ---- origin ---------------------------------------------------------------------------

void TF_Titulo_Pagar_Detalhe::RG_OrigemEnter(ui::Component*) { oldOrigem = RG_Origem->ItemIndex(); }

void TF_Titulo_Pagar_Detalhe::RG_OrigemClick(ui::Component*) {
    const int i = RG_Origem->ItemIndex();
    // A disabled item cannot be chosen: the group goes back to where it was.
    if (i >= 0 && !OrigemHabilitada(i)) {
        // The position is tested because it may be -1, when no item was chosen on entry.
        if (oldOrigem >= 0 && oldOrigem < RG_Origem->Values().Count())
            Campo("ORIGEM")->SetAsString(RG_Origem->Values()[oldOrigem]);
        return;
    }
    // Positions follow kOrigens: 0 to 2 are invoice, contract and advance, which show the invoice
    // tab and close the company. From 3 on the tab is hidden and the company open.
    if (i == 0) {
        TabSheet6->SetTabVisible(true);
        Habilita(DBEdit20, false);
        if (Editando()) Campo("ORIGEM")->SetAsString("M");
    } else if (i == 1 || i == 2) {
        TabSheet6->SetTabVisible(true);
        Habilita(DBEdit20, false);
    } else {
        TabSheet6->SetTabVisible(false);
        Habilita(DBEdit20, true);
    }
    // Applied after the company field was opened or closed above, so the replication setting
    // prevails on an existing title.
    if (T()->State() == db::DataSetState::Edit) ReplicacaoEmpresa();
    DBEdit2->SetColor(DBEdit2->Enabled() ? ui::clWindow : ui::clBtnFace);
    DBEdit20->SetColor(DBEdit20->Enabled() ? ui::clWindow : ui::clBtnFace);
    VerificaLocalCobranca();
    // Past "Adiantamento" the title is no invoice's any more: its links go at once, once confirmed.
    if (i > 2 && Q_NotaEntrada->Active() && !Q_NotaEntrada->IsEmpty()) {
        if (ui::MessageDlg("As notas relacionadas ao título serão excluidas!\rConfirma a exclusão?", ui::mtWarning,
                           ui::mbYesNo) == ui::mrYes) {
            // The links are removed in the database here, before the title itself is saved; the
            // query is opened again to show the result.
            titulos::DesvinculaNotasEntrada(Campo("SEQUENCIAL_TITULO_PAGAR")->AsInteger());
            Q_NotaEntrada->Close();
            Q_NotaEntrada->Open();
        } else {
            // Declining the removal keeps the links, so the origin must go back as well.
            if (oldOrigem >= 0 && oldOrigem < RG_Origem->Values().Count())
                Campo("ORIGEM")->SetAsString(RG_Origem->Values()[oldOrigem]);
            if (PodeFocar(RG_Origem)) RG_Origem->SetFocus();
        }
    }
}

void TF_Titulo_Pagar_Detalhe::RG_OrigemChange(ui::Component*) {
    // Goes by the stored value, not the position, so it can also be called when the window opens
    // and does not depend on which items are listed.
    const std::string v = Campo("ORIGEM")->AsString();
    TabSheet6->SetTabVisible(v == "M" || v == "T" || v == "A");
    // A contract title with CONTRATO_CAMBIO other than 0 hides the contract fields, and
    // RG_OrigemExit then does not send the focus there.
    const bool contrato = v == "T" && Campo("CONTRATO_CAMBIO")->AsFloat() == 0;
    for (ui::Control* c : std::initializer_list<ui::Control*>{lblContrato, DBEdit18, B_Contrato}) c->SetVisible(contrato);
    const bool documento = v == "C";
    for (ui::Control* c : std::initializer_list<ui::Control*>{lblDocumento, dbdtDocumento, b_Matricula})
        c->SetVisible(documento);
}

void TF_Titulo_Pagar_Detalhe::RG_OrigemExit(ui::Component*) {
    if (Campo("ORIGEM")->AsString() == "T" && Campo("CONTRATO_CAMBIO")->AsFloat() == 0 && PodeFocar(DBEdit18))
        DBEdit18->SetFocus();
}

void TF_Titulo_Pagar_Detalhe::B_ContratoClick(ui::Component*) {
    if (PodeFocar(DBEdit18)) DBEdit18->SetFocus();
    // Only this supplier's contracts are searched, by the same marker the payee search uses;
    // DBEdit18Exit checks the pair again for typed codes.
    const std::string sql = SubstituiTexto(Juntar(U_Titulo_Pagar_Detalhe_sql::PesquisaContrato), "/*FORNECEDOR*/",
                                           std::to_string(Campo("CODIGO_FORNECEDOR")->AsInteger()));
    EscreveCodigo(DBEdit18, "ID_CONTRATO", PesquisaGlobal5().Open(sql, 2, 1, 1, pgWordSearch));
}

void TF_Titulo_Pagar_Detalhe::b_MatriculaClick(ui::Component*) {
    if (PodeFocar(dbdtDocumento)) dbdtDocumento->SetFocus();
    const std::string sql = SubstituiTexto(Juntar(U_Titulo_Pagar_Detalhe_sql::PesquisaMatricula), "/*EMPRESA*/",
                                           std::to_string(Campo("CODIGO_EMPRESA")->AsInteger()));
    EscreveCodigo(dbdtDocumento, "DOCUMENTO", PesquisaGlobal5().Open(sql, 1, 1, 1, pgWordSearch));
}

void TF_Titulo_Pagar_Detalhe::DBEdit18Exit(ui::Component*) {
    if (Campo("ORIGEM")->AsString() != "T" || core::Trim(DBEdit18->Text()).empty()) return;
    auto q = NovaQuery(U_Titulo_Pagar_Detalhe_sql::Contrato);
    q->ParamByName("p_id_contrato")->SetAsInteger(Campo("ID_CONTRATO")->AsInteger());
    q->ParamByName("p_fornecedor")->SetAsInteger(Campo("CODIGO_FORNECEDOR")->AsInteger());
    q->Open();
    // A row for this contract and supplier together is the proof that they match; without it the
    // focus returns and the abort ends the handler.
    if (!q->IsEmpty()) return;
    ui::MessageDlg("Este contrato não pertence a este fornecedor !", ui::mtWarning, {ui::mbOK});
    if (PodeFocar(DBEdit18)) DBEdit18->SetFocus();
    core::Abort();
}

// ---- cost allocation -------------------------------------------------------------------

bool TF_Titulo_Pagar_Detalhe::Devolucao() const { return Origem().devolucao; }

void TF_Titulo_Pagar_Detalhe::Mostra(const titulos::TRecusa& r) { titulos::MostraRecusa(r); }

// Saves without closing and leaves the title in edit on both paths: Gravar goes back to edit by
// itself, and after Grava it is done here.
void TF_Titulo_Pagar_Detalhe::GravaSimples() {
    if (!Editando()) T()->Edit();
    if (Devolucao()) {
        Gravar(T());
        return;
    }
    Grava();
    T()->Edit();
}

// Reads the allocation lines of the current title. The query is closed first so that the new key
// takes effect, and the totals follow.
void TF_Titulo_Pagar_Detalhe::AbreCusto() {
    Q_Custo_Titulo_Pagar->Close();
    Q_Custo_Titulo_Pagar->ParamByName("SEQUENCIAL_TITULO_PAGAR")->SetAsInteger(Campo("SEQUENCIAL_TITULO_PAGAR")->AsInteger());
    Q_Custo_Titulo_Pagar->Open();
    AbreTotais();
}

void TF_Titulo_Pagar_Detalhe::AbreTotais() {
    Q_Total_Custo->Close();
    Q_Total_Custo->ParamByName("SEQUENCIAL_TITULO_PAGAR")->SetAsInteger(Campo("SEQUENCIAL_TITULO_PAGAR")->AsInteger());
    Q_Total_Custo->Open();
    // The totals use the title's own format, or two decimals when it has none.
    const std::string mascara = Campo("VALOR")->DisplayFormat().empty() ? ",0.00" : Campo("VALOR")->DisplayFormat();
    for (const char* c : {"VALOR_DISTRIBUIDO", "A_DISTRIBUIR"}) Q_Total_Custo->FieldByName(c)->SetDisplayFormat(mascara);
    lblValorTituloCustoValor->SetCaption(core::FormatFloat(mascara, Campo("VALOR")->AsFloat()));
    // Without a totals row nothing counts as distributed and the whole value is still to be
    // distributed: a title of 1000 shows 0 and 1000.
    lblDistribuidoValor->SetCaption(
        core::FormatFloat(mascara, Q_Total_Custo->IsEmpty() ? 0 : Q_Total_Custo->FieldByName("VALOR_DISTRIBUIDO")->AsFloat()));
    lblADistribuirValor->SetCaption(core::FormatFloat(
        mascara, Q_Total_Custo->IsEmpty() ? Campo("VALOR")->AsFloat() : Q_Total_Custo->FieldByName("A_DISTRIBUIR")->AsFloat()));
}

void TF_Titulo_Pagar_Detalhe::Q_Custo_Titulo_PagarAfterOpen(db::DataSet*) {
    Q_Custo_Titulo_Pagar->FieldByName("VALOR")->SetDisplayFormat("##,###,##0.00");
}

void TF_Titulo_Pagar_Detalhe::Q_Custo_Titulo_PagarAfterScroll(db::DataSet*) {
    // The allocation query may scroll before the constructor has created the totals query.
    if (Q_Total_Custo) AbreTotais();
}

void TF_Titulo_Pagar_Detalhe::Q_Custo_Titulo_PagarAfterInsert(db::DataSet*) {
    db::Query* c = Q_Custo_Titulo_Pagar;
    // The key is drawn from the sequence at insert, so a line that is given up leaves a gap in the
    // numbers.
    c->FieldByName("ID_CUSTO_TITULO_PAGAR")->SetAsInteger(ProximaSequencia("KORVA_FIN.SQ_CUSTO_TITULO_PAGAR"));
    c->FieldByName("SEQUENCIAL_TITULO_PAGAR")->SetAsInteger(Campo("SEQUENCIAL_TITULO_PAGAR")->AsInteger());
    // The suggested value comes from the allocation rule for this title, and the user may change
    // it in the dialog.
    c->FieldByName("VALOR")->SetAsFloat(custos::ValorNovaLinha(*T()));
}

// Collects the line's commitment and cost object, now and as stored, for the rule that may refuse
// it; after that it puts the linked ids in order.
void TF_Titulo_Pagar_Detalhe::Q_Custo_Titulo_PagarBeforePost(db::DataSet*) {
    db::Query* c = Q_Custo_Titulo_Pagar;
    custos::TLinhaCusto linha;
    linha.empenho = c->FieldByName("CODIGO_EMPENHO")->AsInteger();
    linha.objeto = c->FieldByName("CODIGO_OBJETO_CUSTO")->IsNull() ? 0 : c->FieldByName("CODIGO_OBJETO_CUSTO")->AsInteger();
    linha.nova = c->State() == db::DataSetState::Insert;
    // Reads the value from before the change. Null and values that are not numbers become 0, and a
    // decimal is cut to its whole part.
    auto gravado = [&](const char* campo) {
        const db::Value v = c->FieldByName(campo)->OldValue();
        return v.IsNull() ? std::int64_t(0) : static_cast<std::int64_t>(v.IsInteger() ? v.Integer() : v.IsFloat() ? v.Float() : 0);
    };
    linha.empenhoGravado = gravado("CODIGO_EMPENHO");
    linha.objetoGravado = gravado("CODIGO_OBJETO_CUSTO");
    if (const std::optional<titulos::TRecusa> r = custos::ChecaLinhaCusto(*T(), linha)) {
        Mostra(*r);
        core::Abort();
    }
    // A cost object of 0 stands for none and is stored as null, together with its description.
    if (linha.objeto == 0 && !c->FieldByName("CODIGO_OBJETO_CUSTO")->IsNull()) {
        c->FieldByName("CODIGO_OBJETO_CUSTO")->Clear();
        c->FieldByName("DESCRICAO_OBJETO_CUSTO")->Clear();
    }
    const Variant historico = c->FieldByName("CODIGO_HISTORICO")->IsNull()
                                  ? Variant()
                                  : BuscaValor("KORVA_FIS.HISTORICO", "ID_HISTORICO", "CODIGO_HISTORICO",
                                               Variant(c->FieldByName("CODIGO_HISTORICO")->AsString()));
    // The id follows the code typed: an empty or unknown code empties it, so the line does not
    // keep the id of an earlier one.
    if (historico.IsNull() || historico.IsEmpty()) c->FieldByName("ID_HISTORICO")->Clear();
    else c->FieldByName("ID_HISTORICO")->SetAsInteger(historico.AsInteger());
}

void TF_Titulo_Pagar_Detalhe::Q_Custo_Titulo_PagarBeforeDelete(db::DataSet*) {
    // The same pattern as before a post: the abort raised here keeps the line from being deleted.
    if (const std::optional<titulos::TRecusa> r = custos::ChecaExclusaoLinhaCusto(*T())) {
        Mostra(*r);
        core::Abort();
    }
}

// Returns true when the lines agree with the title. Otherwise it forgets any title made by the
// instalment dialog, puts the record in edit so that it can be corrected, and shows the reason.
bool TF_Titulo_Pagar_Detalhe::Verifica_Rateio() {
    const std::optional<titulos::TRecusa> r = custos::VerificaRateio(*T(), AtivaOuDesativa);
    if (!r) return true;
    if (F_GerarParcelasContasPagar) F_GerarParcelasContasPagar->v_new_sequencial = 0;
    if (!Editando()) T()->Edit();
    Mostra(*r);
    return false;
}

void TF_Titulo_Pagar_Detalhe::GeraCustoTituloPagar() {
    // Moves the focus off the value field, so that its exit handler runs and a value still being
    // typed is counted.
    if (DBEdit7->Focused() && PodeFocar(dbMultaPerc)) dbMultaPerc->SetFocus();
    if (!custos::DeveGerarCusto(*T())) return;
    // The generation works from the database by key, so an existing title is first written with
    // the value on screen and saved.
    if (T()->State() == db::DataSetState::Edit) {
        auto valor = NovaQuery(CustoTitulo_sql::ValorGravado);
        valor->ParamByName("VALOR")->SetAsFloat(Campo("VALOR")->AsFloat());
        valor->ParamByName("SEQUENCIAL_TITULO_PAGAR")->SetAsInteger(Campo("SEQUENCIAL_TITULO_PAGAR")->AsInteger());
        valor->ExecSQL();
        GravaSimples();
    }
    // Takes the due date from the control and not from the record.
    custos::GeraCustoTituloPagar(Campo("SEQUENCIAL_NOTA_ENTRADA")->AsInteger(), Campo("SEQUENCIAL_TITULO_PAGAR")->AsInteger(),
                                 DBDateEdit3->Date());
    AbreCusto();
}

void TF_Titulo_Pagar_Detalhe::b_adicionaClick(ui::Component*) {
    if (const auto r = custos::VerificaPermissaoDistribuicao(custos::TAcaoDistribuicao::Adicionar, *T())) {
        Mostra(*r);
        return;
    }
    // Compares with the value as last read. A null one, as on a new title, counts as changed; a
    // title neither in edit nor changed in value ends here.
    const db::Value antes = Campo("VALOR")->OldValue();
    const double gravado = antes.IsInteger() ? static_cast<double>(antes.Integer()) : antes.IsFloat() ? antes.Float() : 0;
    const bool valorMudou = antes.IsNull() || gravado != Campo("VALOR")->AsFloat();
    if (!Editando() && !valorMudou) return;
    // The title is stored before the line dialog opens, since a line refers to it by key.
    GravaSimples();
    AbreCusto();
    EditaLinhaCusto(true);
    // The dialog may leave the title out of edit; it is put back before the lines are read for the
    // grid and totals.
    if (!Editando()) T()->Edit();
    AbreCusto();
}

// The line dialog on a new or the current line: the base protocol, or in returns mode the
// line put into insert or edit here and saved by the dialog inside the wizard's transaction.
void TF_Titulo_Pagar_Detalhe::EditaLinhaCusto(bool nova) {
    TF_Titulo_Pagar_Detalhe_Custo& d = *F_Titulo_Pagar_Detalhe_Custo;
    // The dialog is one object used for each line, so its inputs are renewed at every call;
    // otherwise it would judge a line by an earlier title value or mode.
    d.valorTitulo = Campo("VALOR")->AsFloat();
    d.somenteLeitura = v_nota_entrada_fechado;
    d.devolucao = Devolucao();
    if (!Devolucao()) {
        if (nova) d.NovoRegistro(Q_Custo_Titulo_Pagar);
        else d.AlteraRegistro(Q_Custo_Titulo_Pagar);
        return;
    }
    if (nova) Q_Custo_Titulo_Pagar->Insert();
    else Q_Custo_Titulo_Pagar->Edit();
    d.MainTable = Q_Custo_Titulo_Pagar;
    d.ShowModal();
    // A line still in edit when the dialog closes was not saved and is undone.
    if (Q_Custo_Titulo_Pagar->Editing()) Q_Custo_Titulo_Pagar->Cancel();
}

void TF_Titulo_Pagar_Detalhe::b_modificaClick(ui::Component*) {
    // The button's state is tested here as well, so a call that does not come from a click obeys
    // it too.
    if (!b_modifica->Enabled() || Q_Custo_Titulo_Pagar->IsEmpty()) return;
    if (const auto r = custos::VerificaPermissaoDistribuicao(custos::TAcaoDistribuicao::Alterar, *T())) {
        Mostra(*r);
        return;
    }
    EditaLinhaCusto(false);
    AbreCusto();
}

void TF_Titulo_Pagar_Detalhe::b_excluiClick(ui::Component*) {
    if (Q_Custo_Titulo_Pagar->IsEmpty()) return;
    if (const auto r = custos::VerificaPermissaoDistribuicao(custos::TAcaoDistribuicao::Excluir, *T())) {
        Mostra(*r);
        return;
    }
    if (Devolucao()) {
        // The deletion joins the wizard's transaction, as the title's own save does.
        titulos::ExcluiNaTransacao(*Q_Custo_Titulo_Pagar);
    } else {
        // Outside returns mode the line goes through the dialog's base protocol for deleting a
        // record.
        F_Titulo_Pagar_Detalhe_Custo->ExcluiRegistro(Q_Custo_Titulo_Pagar);
    }
    AbreCusto();
    // Whoever approves without the right to change the allocation is not told what is left.
    if (aprovacao && !altera_distribuicao) return;
    if (const std::optional<std::string> aviso = custos::AvisoFaltaDistribuir(*T()))
        ui::MessageDlg(*aviso, ui::mtWarning, {ui::mbOK});
}

// ---- actions ---------------------------------------------------------------------------

void TF_Titulo_Pagar_Detalhe::PageControl1Change(ui::Component*) {
    if (PageControl1->ActivePage() == TabSheet2) {
        // Entering the allocation tab brings the lines up to date before the user sees them.
        GeraCustoTituloPagar();
        // The totals follow a value typed since the show, as the title's own field does.
        AbreTotais();
    }
    // The modalities are read when their tab is entered, not in FormShow.
    if (PageControl1->ActivePage() == TabSheet4) Modalidades->Abre();
    if (PageControl1->ActivePage() == TabSheet3) {
        historico_->Mostra(Editando() || Inserindo());
    }
}

void TF_Titulo_Pagar_Detalhe::b_parcelaClick(ui::Component*) {
    if (Campo("VALOR")->IsNull() || core::Trim(DBEdit7->Text()).empty()) {
        ui::MessageDlg("Valor deve ser digitado !", ui::mtError, {ui::mbOK});
        if (PodeFocar(DBEdit4)) DBEdit4->SetFocus();
        return;
    }
    // Lines first, then the save: the instalments are made from what is stored. A settled title,
    // or one being viewed, is not saved here.
    GeraCustoTituloPagar();
    if (AtivaOuDesativa && Campo("DATA_BAIXA")->IsNull() && Editando()) GravaSimples();
    TF_GerarParcelasContasPagar& p = *F_GerarParcelasContasPagar;
    // Starts from one instalment of the full value; the user changes the number and the prices
    // from there.
    p.edtParcelas->SetText("1");
    p.edtValorParcela->SetText(core::FormatFloat("##,###,##0.00", Campo("VALOR")->AsFloat()));
    if (!Campo("DATA_VENCIMENTO_ORIGINAL")->IsNull()) p.edtDataInicial->SetDate(Campo("DATA_VENCIMENTO_ORIGINAL")->AsDateTime());
    for (ui::Control* c : std::initializer_list<ui::Control*>{p.lblValorTotalParcela, p.edtValorTotalParcela,
                                                             p.lblValorContrato, p.edtValorContrato})
        c->SetVisible(false);
    p.rgPrazo->SetItemIndex(2);
    // Setting the item in code is followed by its click handler, so the dialog's fields match the
    // chosen term before it shows.
    p.rgPrazoClick(p.rgPrazo);
    p.ShowModal();
    // Shows the title the dialog created, if it left a key, and otherwise the current one. The key
    // is taken before the cancel and the reopening, which lose the record.
    const std::int64_t chave = p.v_new_sequencial != 0 ? static_cast<std::int64_t>(p.v_new_sequencial)
                                                       : Campo("SEQUENCIAL_TITULO_PAGAR")->AsInteger();
    if (T()->Editing()) T()->Cancel();
    // Opens just this key, for any company and status. FormClose later widens the list again
    // because of gerou_parcela.
    ReabreLista(chave, 0);
    if (!T()->IsEmpty()) T()->Edit();
    AbreCusto();
    PageControl1->SetActivePage(TabSheet1);
    if (PodeFocar(DBDateEdit2)) DBDateEdit2->SetFocus();
    gerou_parcela = 1;
}

// ---- allocation table --------------------------------------------------------------------

void TF_Titulo_Pagar_Detalhe::SpeedButton4Click(ui::Component*) {
    if (PodeFocar(Edit2)) Edit2->SetFocus();
    const Variant v = PesquisaGlobal5().Open(Juntar(U_Titulo_Pagar_Detalhe_sql::PesquisaTabelaRateio), 1, 2, 1, pgWordSearch);
    if (v.IsNull() || v.IsEmpty()) return;
    Edit2->SetText(v.AsString());
    Edit2Exit(Edit2);
}

void TF_Titulo_Pagar_Detalhe::Edit2KeyDown(ui::Component*, ui::Word& Key, ui::ShiftState) {
    if (Key == ui::VK_F3) SpeedButton4Click(SpeedButton4);
}

void TF_Titulo_Pagar_Detalhe::Edit2Exit(ui::Component*) {
    // An unknown table empties the caption, which is also the name used in the question of
    // SpeedButton5Click.
    const Variant d = BuscaValor("KORVA_GER.TABELA_RATEIO", "DESCRICAO", "ID_TABELA_RATEIO", Variant(core::Trim(Edit2->Text())));
    Label44->SetCaption(d.IsNull() || d.IsEmpty() ? "" : d.AsString());
}

void TF_Titulo_Pagar_Detalhe::SpeedButton5Click(ui::Component*) {
    const db::Value antes = Campo("VALOR")->OldValue();
    const bool mesmoValor = !antes.IsNull() &&
                            (antes.IsInteger() ? static_cast<double>(antes.Integer()) : antes.IsFloat() ? antes.Float() : 0) ==
                                Campo("VALOR")->AsFloat();
    // Saved before the question is asked, so the save stands even if the user then says no. It
    // applies to a new title, a value other than the stored one, or an unsettled title in edit.
    if (Inserindo() || !mesmoValor || (Editando() && Campo("DATA_BAIXA")->IsNull())) GravaSimples();
    if (core::Trim(Edit2->Text()).empty()) return;
    if (ui::MessageDlg("Deseja incluir a Distribuição Financeira com base na Tabela " + Label44->Caption() + "?",
                       ui::mtConfirmation, ui::mbYesNo) != ui::mrYes)
        return;
    // The lines are made in the database from the table and the title's key, which is why they are
    // read again afterwards.
    custos::IncluiTabelaRateio(core::StrToInt64(core::Trim(Edit2->Text())), Campo("SEQUENCIAL_TITULO_PAGAR")->AsInteger());
    AbreCusto();
}

// ---- occurrences -------------------------------------------------------------------------

void TF_Titulo_Pagar_Detalhe::AbreOcorrencias() {
    Q_HistoricoOcorrencia->Close();
    Q_HistoricoOcorrencia->ParamByName("SEQUENCIAL_TITULO_PAGAR")->SetAsInteger(Campo("SEQUENCIAL_TITULO_PAGAR")->AsInteger());
    Q_HistoricoOcorrencia->Open();
    b_add_ocorrencia->SetEnabled(AtivaOuDesativa);
    // Deleting needs both change mode and at least one occurrence; adding needs change mode alone.
    b_del_ocorrencia->SetEnabled(AtivaOuDesativa && !Q_HistoricoOcorrencia->IsEmpty());
}

void TF_Titulo_Pagar_Detalhe::RecarregaTitulo() {
    const std::int64_t chave = Campo("SEQUENCIAL_TITULO_PAGAR")->AsInteger();
    // What is stored replaces what is in the record: pending changes were saved before the
    // occurrence, except a settled title's, which the database's values win over.
    if (T()->Editing()) T()->Cancel();
    ReabreLista(chave, 0);
    AbreCusto();
    // With an invoice entry open the controls stay as they are. Otherwise the fields that identify
    // the title are closed and the invoice tab is hidden, because the title is now shown as
    // stored.
    if (Origem().nota) return;
    RG_Origem->SetEnabled(false);
    HabilitaGrupo({DBEdit20, b_Empresa, DBEdit13, B_Especie, DBEdit15, DBDateEdit2, DBDateEdit3, DBEdit10, b_indice,
                   DBEdit4, DBEdit2, b_Fornecedor},
                  false);
    lblEmissao->SetVisible(false);
    TabSheet6->SetTabVisible(false);
}

void TF_Titulo_Pagar_Detalhe::b_add_ocorrenciaClick(ui::Component*) {
    if (!b_add_ocorrencia->Enabled() || T()->IsEmpty()) return;
    // The title is stored first because RecarregaTitulo replaces the record. A settled title in
    // edit is not saved.
    if (Inserindo() || (Editando() && Campo("DATA_BAIXA")->IsNull())) GravaSimples();
    TF_Titulo_Pagar_Detalhe_Ocorrencia& d = *F_Titulo_Pagar_Detalhe_Ocorrencia;
    d.titulo = T();
    d.ShowModal();
    RecarregaTitulo();
    // Reopening leaves the query out of edit, so the title is put back for the user to go on.
    if (!T()->IsEmpty() && !Editando()) T()->Edit();
    AbreOcorrencias();
}

void TF_Titulo_Pagar_Detalhe::b_del_ocorrenciaClick(ui::Component*) {
    if (!b_del_ocorrencia->Enabled() || Q_HistoricoOcorrencia->IsEmpty()) return;
    const std::int64_t historico = Q_HistoricoOcorrencia->FieldByName("ID_HISTORICO_OCORRENCIA")->AsInteger();
    // Asked before saving, so a refused request leaves the record as it is.
    if (const auto r = ocorrencias::ChecaPedidoExclusao(historico)) {
        Mostra(*r);
        return;
    }
    if (Editando() && Campo("DATA_BAIXA")->IsNull()) GravaSimples();
    // Stays true when the user answers no, since the save above may already have changed the
    // title; only a refusal by the deletion itself turns it off.
    bool recarrega = true;
    if (ui::MessageDlg("Deseja excluir registro?", ui::mtConfirmation, ui::mbYesNo) == ui::mrYes) {
        if (const auto r = ocorrencias::ExcluiOcorrencia(historico)) {
            // A refused deletion changed nothing: the title is not read again.
            Mostra(*r);
            recarrega = false;
        }
    }
    if (recarrega) {
        RecarregaTitulo();
        if (!T()->IsEmpty() && !Editando()) T()->Edit();
    }
    AbreOcorrencias();
}

void TF_Titulo_Pagar_Detalhe::DBGrid4CellClick(ui::Component*, ui::GridColumn* Column) {
    // Only a click on the description column opens the note, and an empty note opens nothing.
    if (!Column || Column->FieldName() != "DESCRICAO_OCORRENCIA" || Q_HistoricoOcorrencia->IsEmpty()) return;
    const std::string nota = Q_HistoricoOcorrencia->FieldByName("OBSERVACAO_MOSTRAR")->AsString();
    if (nota.empty()) return;
    // Created for this reading and released after it, also when it fails.
    TF_Titulo_Pagar_Ocorrencia* f = ui::CreateForm<TF_Titulo_Pagar_Ocorrencia>(this);
    try {
        f->Memo1->SetText(nota);
        f->ShowModal();
    } catch (...) {
        ui::Free(f);
        throw;
    }
    ui::Free(f);
}

// ---- attachments -------------------------------------------------------------------------

void TF_Titulo_Pagar_Detalhe::AbreAnexos() {
    Q_TituloPagarAnexos->Close();
    Q_TituloPagarAnexos->ParamByName("SEQUENCIAL_TITULO_PAGAR")->SetAsInteger(Campo("SEQUENCIAL_TITULO_PAGAR")->AsInteger());
    Q_TituloPagarAnexos->Open();
    HabilitaAnexos();
}

void TF_Titulo_Pagar_Detalhe::HabilitaAnexos() {
    const bool linhas = !Q_TituloPagarAnexos->IsEmpty();
    B_ModificaAnexos->SetEnabled(linhas);
    B_ExcluiAnexos->SetEnabled(linhas);
}

void TF_Titulo_Pagar_Detalhe::tabAnexosShow(ui::Component*) {
    // Adding is open each time the tab is shown; the other two buttons depend on there being a
    // row.
    B_AdicionaAnexos->SetEnabled(true);
    HabilitaAnexos();
}

void TF_Titulo_Pagar_Detalhe::EditaAnexo(bool novo) {
    // An attachment is tied to the title's key, so a new title is stored before the dialog opens.
    if (Inserindo()) GravaSimples();
    TF_Titulo_Pagar_Detalhe_Anexos& d = *F_Titulo_Pagar_Detalhe_Anexos;
    d.titulo = Campo("SEQUENCIAL_TITULO_PAGAR")->AsInteger();
    // An id of 0 tells the dialog that the attachment is new; otherwise the three values come from
    // the current row.
    d.id = novo ? 0 : Q_TituloPagarAnexos->FieldByName("ID_TITULO_PAGAR_ANEXOS")->AsInteger();
    d.descricao = novo ? "" : Q_TituloPagarAnexos->FieldByName("DESCRICAO")->AsString();
    d.nomeArquivo = novo ? "" : Q_TituloPagarAnexos->FieldByName("NOME_ARQUIVO")->AsString();
    d.ShowModal();
    // With the entry invoice closed, the title is not put back in edit.
    if (!T()->IsEmpty() && !Editando() && !v_nota_entrada_fechado) T()->Edit();
    AbreAnexos();
}

void TF_Titulo_Pagar_Detalhe::B_AdicionaAnexosClick(ui::Component*) {
    if (!B_AdicionaAnexos->Enabled() || !Editando() || T()->IsEmpty()) return;
    EditaAnexo(true);
}

void TF_Titulo_Pagar_Detalhe::B_ModificaAnexosClick(ui::Component*) {
    if (!B_ModificaAnexos->Enabled() || Q_TituloPagarAnexos->IsEmpty()) return;
    EditaAnexo(false);
}

void TF_Titulo_Pagar_Detalhe::B_ExcluiAnexosClick(ui::Component*) {
    if (!B_ExcluiAnexos->Enabled() || Q_TituloPagarAnexos->IsEmpty()) return;
    if (ui::MessageDlg("Deseja excluir registro?", ui::mtConfirmation, ui::mbYesNo) != ui::mrYes) return;
    // Deletes at once, apart from the title's own save: cancelling the title does not bring the
    // attachment back.
    anexos::ExcluiAnexo(Q_TituloPagarAnexos->FieldByName("ID_TITULO_PAGAR_ANEXOS")->AsInteger());
    AbreAnexos();
}

void TF_Titulo_Pagar_Detalhe::cxGridAnexosDBTVCellClick(ui::Component*, ui::GridColumn* Column) {
    if (!Column || Column->FieldName() != "NOME_ARQUIVO" || Q_TituloPagarAnexos->IsEmpty()) return;
    // A returned text is the reason the file could not be shown; without one there is nothing to
    // tell.
    if (const std::optional<std::string> aviso =
            anexos::AbreAnexo(Q_TituloPagarAnexos->FieldByName("ID_TITULO_PAGAR_ANEXOS")->AsInteger()))
        ui::MessageDlg(*aviso, ui::mtWarning, {ui::mbOK});
}

// ---- conversion --------------------------------------------------------------------------

void TF_Titulo_Pagar_Detalhe::AbreConversao() {
    auto item = NovaQuery(U_Titulo_Pagar_Detalhe_sql::ConversaoDoTitulo);
    item->ParamByName("SEQUENCIAL_TITULO")->SetAsInteger(Campo("SEQUENCIAL_TITULO_PAGAR")->AsInteger());
    item->Open();
    // Without a conversion the key 0 leaves both lists empty.
    const std::int64_t conversao = item->IsEmpty() ? 0 : item->Fields(0)->AsInteger();
    for (db::Query* q : {Q_ConversaoOrigem, Q_ConversaoDestino}) {
        q->Close();
        q->ParamByName("SEQUENCIAL_CONVERSAO")->SetAsInteger(conversao);
        q->Open();
    }
    // The tab depends on the destination list alone.
    tbs_Conversao->SetTabVisible(!Q_ConversaoDestino->IsEmpty());
}

void TF_Titulo_Pagar_Detalhe::Q_ConversaoOrigemAfterOpen(db::DataSet*) {
    // The second part of the format is for negative amounts, which get a leading minus sign.
    Q_ConversaoOrigem->FieldByName("VALOR")->SetDisplayFormat(",0.00;-,0.00");
}

void TF_Titulo_Pagar_Detalhe::Q_ConversaoDestinoAfterOpen(db::DataSet* DataSet) {
    Q_ConversaoDestino->FieldByName("VALOR")->SetDisplayFormat(",0.00;-,0.00");
    // Called by hand after the format is set, because the labels show the formatted text; on an
    // empty list it blanks them.
    Q_ConversaoDestinoAfterScroll(DataSet);
}

void TF_Titulo_Pagar_Detalhe::Q_ConversaoDestinoAfterScroll(db::DataSet*) {
    const bool vazio = Q_ConversaoDestino->IsEmpty();
    // The labels are emptied when there is no row, so they do not keep the values of a conversion
    // shown before.
    lblConversaoValor->SetCaption(vazio ? "" : Q_ConversaoDestino->FieldByName("CONVERSAO")->DisplayText());
    lblDataConversaoValor->SetCaption(vazio ? "" : Q_ConversaoDestino->FieldByName("DATA_CONVERSAO")->DisplayText());
    lblValorConversaoValor->SetCaption(vazio ? "" : Q_ConversaoDestino->FieldByName("VALOR")->DisplayText());
}

namespace {

// The row of the title being edited stands out in navy bold; a selected cell of the focused
// grid is white.
void DestacaTitulo(const ui::DBGrid& grade, db::DataSet& linhas, std::int64_t titulo, ui::CellStyle& Style) {
    // Selection is tested first, so the title's own row turns white when selected. Each branch
    // sets both colour and weight, so a cell does not inherit them from the one drawn before.
    if (grade.RowDrawnSelected(linhas.GetBookmark())) {
        Style.fontColor = ui::clWhite;
        Style.fontStyle = 0;
    } else if (linhas.FieldByName("CHAVE")->AsInteger() == titulo) {
        Style.fontColor = ui::clNavy;
        Style.fontStyle = ui::fsBold;
    } else {
        Style.fontColor = ui::clBlack;
        Style.fontStyle = 0;
    }
}

}  // namespace

void TF_Titulo_Pagar_Detalhe::dbg_OrigemDrawColumnCell(ui::Component*, ui::GridColumn*, ui::CellStyle& Style) {
    // Both conversion grids mark the row whose CHAVE equals the key of the title open in the
    // editor.
    DestacaTitulo(*dbg_Origem, *Q_ConversaoOrigem, Campo("SEQUENCIAL_TITULO_PAGAR")->AsInteger(), Style);
}

void TF_Titulo_Pagar_Detalhe::dbg_DestinoDrawColumnCell(ui::Component*, ui::GridColumn*, ui::CellStyle& Style) {
    DestacaTitulo(*dbg_Destino, *Q_ConversaoDestino, Campo("SEQUENCIAL_TITULO_PAGAR")->AsInteger(), Style);
}

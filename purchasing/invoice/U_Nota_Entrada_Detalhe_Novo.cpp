/*
 * Runs the window that edits one incoming invoice: it binds the controls to the list's header row,
 * applies the entry category's rules, looks up what is typed and hands each page to a piece
 * object. The constructor makes and binds the components and builds the pieces; FormShow then
 * loads an invoice, and FormClose reads the list again. Pieces get callbacks and member addresses,
 * so they share the form's current state. DBEdit28Exit turns the category into flags, visible
 * pages and defaults that later steps read. Search buttons store the chosen code and run the
 * matching exit handler, as if it had been typed.
 */
#include "purchasing/invoice/U_Nota_Entrada_Detalhe_Novo.h"

#include <cmath>

#include "edoc/manager/ManagerEdoc.h"
#include "platform/core/Format.h"
#include "platform/core/Text.h"
#include "platform/db/Field.h"
#include "platform/ui/Dialogs.h"
#include "purchasing/EstadoImportacao.h"
#include "purchasing/Foco.h"
#include "purchasing/invoice/AnexosNota.h"
#include "purchasing/invoice/BoletinsNota.h"
#include "purchasing/invoice/CabecalhoNota.h"
#include "purchasing/invoice/ChaveSefazNota.h"
#include "purchasing/invoice/ConferenciaNota.h"
#include "purchasing/invoice/ConferenciaPaginas.h"
#include "purchasing/invoice/ContaCustoNota.h"
#include "purchasing/invoice/ContratosNota.h"
#include "purchasing/invoice/DadosImportacaoNota.h"
#include "purchasing/invoice/DistribuicaoFinanceira.h"
#include "purchasing/invoice/DocumentosRelacionados.h"
#include "purchasing/invoice/EnvioAnaliseNota.h"
#include "purchasing/invoice/EventosItensNota.h"
#include "purchasing/invoice/FechamentoNota.h"
#include "purchasing/invoice/FretesNota.h"
#include "purchasing/invoice/HistoricoEquipamentoNota.h"
#include "purchasing/invoice/InvoicesNota.h"
#include "purchasing/invoice/ItensNotaEntrada.h"
#include "purchasing/invoice/LinhasSql.h"
#include "purchasing/invoice/OrdensCompraNota.h"
#include "purchasing/invoice/Situacao.h"
#include "purchasing/invoice/TributosNota.h"
#include "purchasing/invoice/U_Nota_Entrada_Detalhe_Novo.sql.h"
#include "purchasing/invoice/VencimentosNota.h"
#include "purchasing/invoice/editors/U_Consulta_Divergencia_Detalhe_Novo.h"
#include "purchasing/invoice/editors/U_Nota_Entrada_Detalhe_OC_Novo.h"
#include "purchasing/items/ConsultasNotaItem.h"
#include "purchasing/items/PatrimonioGradesItem.h"
#include "purchasing/items/PatrimonioItem.h"
#include "purchasing/items/U_Nota_Entrada_Detalhe_Item_Novo.h"
#include "purchasing/items/ValidacoesImpostoItem.h"
#include "purchasing/list/U_Nota_Entrada_Novo.sql.h"
#include "shell/GlobalControles.h"
#include "shell/GlobalListas.h"
#include "shell/GlobalSessao.h"
#include "shell/GlobalValidacoes.h"
#include "shell/dialogs/C_PesquisaGlobal.h"
#include "shell/dialogs/C_PesquisaGlobal2.h"
#include "shell/dialogs/C_PesquisaGlobal5.h"

TF_Nota_Entrada_Detalhe_Novo* F_Nota_Entrada_Detalhe_Novo = nullptr;

namespace {

// A key value bound as a whole number: a key never goes through a double (past 2^53 it
// would name its neighbour). Null stays null.
void ParamChave(db::Param* p, const db::Value& chave) {
    // The type is declared before the value is known, so a null key still goes out as a
    // whole-number parameter. A value that is neither null nor an integer is passed on as it
    // stands.
    p->SetDataType(db::FieldType::Integer);
    if (chave.IsNull()) p->SetValue(db::Value());
    else if (chave.IsInteger()) p->SetAsInteger(chave.Integer());
    else p->SetValue(chave);
}

// A lookup opened again on the code typed: true when it found the row.
bool Reabre(db::Query* q, const char* parametro, const db::Value& codigo) {
    // The query is closed before its parameter changes and opened again afterwards. It stays open
    // on the row found, so a caller reads the fields straight after a true answer, as DBEdit5Exit
    // does with the company's name and state.
    q->Close();
    ParamChave(q->ParamByName(parametro), codigo);
    q->Open();
    return !q->IsEmpty();
}

// The cast narrows a 64-bit value to int, which suits the 0/1 flags and small codes read through
// it. Keys are kept as std::int64_t or passed as db::Value instead.
int InteiroDoCampo(db::Query* q, const char* campo) { return static_cast<int>(q->FieldByName(campo)->AsInteger()); }

// Keeps the ASCII digits in their order and drops everything else: "12.345/0001-9" gives
// "1234500019". Text without digits gives an empty string.
std::string SoDigitos(const std::string& texto) {
    std::string d;
    for (char c : texto)
        if (c >= '0' && c <= '9') d += c;
    return d;
}

}  // namespace

// The search window is shared, so its query is closed before the new statement replaces the old
// one, and the result column and search mode are set on each call. An Empty answer is turned into
// Null, which lets callers such as b_modalidadeClick test only IsNull when nothing was chosen.
Variant compras::PesquisaGlobalNota(const std::string& sql, int resultado, bool palavra) {
    TF_PesquisaGlobal& pesquisa = PesquisaGlobal();
    pesquisa.Query->Close();
    pesquisa.Query->SQL().SetText(sql);
    pesquisa.ResultField = resultado;
    pesquisa.WordSearch = palavra;
    const Variant v = pesquisa.Open();
    return v.IsEmpty() ? Variant::Null() : v;
}

// The three steps depend on each other. CriaComponentes makes the controls that Liga walks
// through, and Liga sets MainTable, which FormCreate copies into several of the pieces it builds.
// The context is moved into the form before any of them runs, since both Liga and FormCreate read
// it.
TF_Nota_Entrada_Detalhe_Novo::TF_Nota_Entrada_Detalhe_Novo(ui::Component* AOwner, TContextoNotaEntradaDetalhe contexto)
    : TF_DetailGrid2(AOwner), contexto_(std::move(contexto)) {
    CriaComponentes(this);
    Liga();
    FormCreate(this);
}

// The items' state handler goes through Eventos, which is released with the other members once
// this body ends. A state change arriving after that would call into an object that no longer
// exists, so the handler is detached here, provided the data source was made.
TF_Nota_Entrada_Detalhe_Novo::~TF_Nota_Entrada_Detalhe_Novo() {
    FormDestroy(this);
    // The items' statement closes when the components go, after this window is gone: its
    // state change must not reach the window's handler then.
    if (DS_Item_Entrada) DS_Item_Entrada->OnStateChange = nullptr;
}

TF_Nota_Entrada_Detalhe_Novo* TF_Nota_Entrada_Detalhe_Novo::Exemplo(ui::Component* AOwner) {
    // The list's statement over no company: the header fields exist, no row is read.
    db::Query* q = NovaQuery(AOwner, "Q_Nota_Entrada", U_Nota_Entrada_Novo_sql::Q_Nota_Entrada);
    // The statement's key parameters get a type before it opens, because SEQUENCIAL_NOTA_ENTRADA
    // receives no value at all and is only marked as bound. The situation flags are all "N" and
    // both dates 0, so each parameter set here is settled before Open.
    for (const char* p : {"CODIGO_EMPRESA", "SEQUENCIAL_NOTA_ENTRADA", "CHAVE"})
        q->ParamByName(p)->SetDataType(db::FieldType::Integer);
    q->ParamByName("CODIGO_EMPRESA")->SetAsInteger(-1);
    q->ParamByName("SEQUENCIAL_NOTA_ENTRADA")->SetBound(true);
    for (const char* p : {"ABERTA", "DIVERGENTE", "ADVERTENCIA", "CANCELADA", "DENEGADA", "AG_ANALISE", "ANALISADO",
                          "FECHADA"})
        q->ParamByName(p)->SetAsString("N");
    q->ParamByName("CHAVE")->SetAsInteger(0);
    q->ParamByName("DATA_INICIAL")->SetAsDate(0);
    q->ParamByName("DATA_FINAL")->SetAsDate(0);
    q->Open();
    db::DataSource* ds = NovaFonte(AOwner, "DS_Nota_Entrada", q);
    // The context is filled by position: the query, its data source, then six callbacks giving
    // neutral answers (0, false or an empty string). If the order of the context's members
    // changes, this list has to change with it.
    return new TF_Nota_Entrada_Detalhe_Novo(
        AOwner, {q, ds, [] { return std::int64_t{0}; }, [] { return 0; }, [] { return std::string(); },
                 [] { return false; }, [] { return std::string(); }, [] { return 0; }});
}

// Has to run before FormCreate, because it sets MainTable. It goes through the form's components
// once, and the generic lambda serves five data-aware control classes through the DataSource and
// SetDataSource calls they have in common. A control made later would not be bound by it.
void TF_Nota_Entrada_Detalhe_Novo::Liga() {
    MainTable = contexto_.notaEntrada;
    // Every header control edits the list's row.
    for (int i = 0; i < ComponentCount(); ++i) {
        ui::Component* c = Components(i);
        // Those the form binds to a list of its own (the conference page's) keep it.
        auto liga = [this](auto* x) {
            if (!x->DataSource()) x->SetDataSource(contexto_.dsNotaEntrada);
        };
        if (auto* e = dynamic_cast<ui::DBEdit*>(c)) liga(e);
        else if (auto* t = dynamic_cast<ui::DBText*>(c)) liga(t);
        else if (auto* d = dynamic_cast<ui::DBDateEdit*>(c)) liga(d);
        else if (auto* m = dynamic_cast<ui::DBMemo*>(c)) liga(m);
        else if (auto* l = dynamic_cast<ui::DBLookupComboBox*>(c)) liga(l);
    }
}

// Reads through MainTable, so the answer belongs to whatever dataset that pointer names at the
// moment. The retomaCabecalho callbacks given to some pieces point it back at the list's header,
// after which Campo, EmEdicao and EmInsercao speak of the header again.
db::Field* TF_Nota_Entrada_Detalhe_Novo::Campo(const char* nome) const { return MainTable->FieldByName(nome); }

// True both for a changed row and for a new one. Most handlers below test it before they write a
// field or look anything up, so an invoice opened for reading passes through them unchanged.
// EmInsercao is the narrower test, for defaults that belong to a new invoice alone.
bool TF_Nota_Entrada_Detalhe_Novo::EmEdicao() const {
    return MainTable->State() == db::DataSetState::Edit || MainTable->State() == db::DataSetState::Insert;
}
bool TF_Nota_Entrada_Detalhe_Novo::EmInsercao() const { return MainTable->State() == db::DataSetState::Insert; }

// The parameters belong to a company, and the clerk can change the company while the header is
// being edited. Callers therefore reopen them just before reading a series or species, rather than
// trusting the row left from FormShow.
void TF_Nota_Entrada_Detalhe_Novo::ReabreParametros() {
    Q_Parametros->Close();
    ParamChave(Q_Parametros->ParamByName("CODIGO_EMPRESA"), Campo("CODIGO_EMPRESA")->Value());
    Q_Parametros->Open();
}

// Builds the pieces in an order that matters wherever one takes a plain pointer from another:
// ChaveSefaz, Conferencia and F_Divergencia come before ConferenciaNota, and ContaCusto before
// Distribuicao. Where a piece made later is needed, a lambda is passed instead, which looks the
// member up only when called. Such callbacks can be used once this method has finished, not during
// it.
void TF_Nota_Entrada_Detalhe_Novo::FormCreate(ui::Component* Sender) {
    TF_DetailGrid2::FormCreate(Sender);
    LblResultadoSefaz->SetCaption("");
    // The products received go under the invoice's material they belong to.
    lvl_RecepcaoFisica2 = view_RecepcaoFisica->AddDetailLevel(view_RecepcaoFisicaDet, "CODIGO_MATERIAL",
                                                              "CODIGO_MATERIAL_PAI");
    TContextoChaveSefazNota sefaz;
    // This is a copy of the pointer, not a callback: the access-key piece stays on the dataset
    // MainTable named at this moment. Liga must already have set it.
    sefaz.cabecalho = MainTable;
    // auxT is read on each call. FormShow sets it to 0 for a new invoice and 1 for a stored one,
    // long after this context was built, so a plain copy would keep an outdated value.
    sefaz.auxT = [this] { return auxT; };
    sefaz.DBEdit_ChaveAcessoNFe = DBEdit_ChaveAcessoNFe;
    sefaz.PnConsultaChaveAcesso = PnConsultaChaveAcesso;
    sefaz.SBConsultaSEFAZ = SBConsultaSEFAZ;
    sefaz.SBSinconizaSEFAZ = SBSinconizaSEFAZ;
    sefaz.SBResultadoSefazOk = SBResultadoSefazOk;
    sefaz.SBResultadoSefazErro = SBResultadoSefazErro;
    sefaz.LblResultadoSefaz = LblResultadoSefaz;
    sefaz.TimerSefaz = TimerSefaz;
    ChaveSefaz = std::make_unique<TChaveSefazNota>(std::move(sefaz));
    TContextoCabecalhoNota cabecalho;
    cabecalho.cabecalho = [this] { return MainTable; };
    cabecalho.emEdicao = [this] { return EmEdicao(); };
    cabecalho.emInsercao = [this] { return EmInsercao(); };
    cabecalho.clienteNaParte = [this] { return ClienteNaParte(); };
    cabecalho.pesquisaGlobal = compras::PesquisaGlobalNota;
    cabecalho.saiDaParte = [this] { DBEdit1Exit(DBEdit1); };
    cabecalho.saiDaEmpresa = [this] { DBEdit5Exit(DBEdit5); };
    cabecalho.saiDaTransportadora = [this] { DBEdit13Exit(DBEdit13); };
    // Contratos does not exist yet when this lambda is made, and neither does Boletins, used by
    // the next one. Both are looked up on each call, so the header piece must not call them before
    // FormCreate is done.
    cabecalho.contratoDespesasVisivel = [this] { return Contratos->grbContratoDespesas->Visible(); };
    cabecalho.boletins = [this] { return Boletins->Q_BO; };
    cabecalho.solicitarBoletimOcorrencia = [this] { return FsolicitarBoletimOcorrencia; };
    cabecalho.fornecedorAnterior = [this] { return v_codigo_fornecedor_old; };
    cabecalho.clienteAnterior = [this] { return v_codigo_cliente_old; };
    // Both this and fornecedorPesquisado are given by address, so the piece and the form work on
    // the same variables. LocalizaParte resets them when a lookup ends: the first to the supplier
    // code now in the header, the second to 0.
    cabecalho.cgcFornecedorAnterior = &vCGCFornecedorold;
    cabecalho.fornecedorPesquisado = &codigo_fornecedor_pesquisa_lupa;
    cabecalho.Panel1 = Panel1;
    cabecalho.DBEdit5 = DBEdit5;
    cabecalho.b_empresa = b_empresa;
    cabecalho.DBDateEdit1 = DBDateEdit1;
    cabecalho.dbDataEmissao = dbDataEmissao;
    cabecalho.DBEdit1 = DBEdit1;
    cabecalho.b_fornecedor = b_fornecedor;
    cabecalho.DBEdtCNPJPessoa = DBEdtCNPJPessoa;
    cabecalho.edtCodTransparente = edtCodTransparente;
    cabecalho.edtCNPJTransparente = edtCNPJTransparente;
    cabecalho.dbNFOrigem = dbNFOrigem;
    cabecalho.panel_propriedade = panel_propriedade;
    cabecalho.DBEdit32 = DBEdit32;
    cabecalho.b_propriedade = b_propriedade;
    cabecalho.tbsTransporte = tbsTransporte;
    cabecalho.DBEdit19 = DBEdit19;
    cabecalho.btnCidadeOrigem = btnCidadeOrigem;
    cabecalho.DBEdit22 = DBEdit22;
    cabecalho.btnCidadeDestino = btnCidadeDestino;
    Cabecalho = std::make_unique<TCabecalhoNota>(std::move(cabecalho));
    TContextoEnvioAnaliseNota envio;
    envio.cabecalho = [this] { return MainTable; };
    envio.habilitaTela = [this](bool enabled) { HabilitaTela(enabled); };
    envio.ativaDesativaTela = [this](bool status) { ativaDesativaTela(status); };
    envio.b_EnviarAnalise = b_EnviarAnalise;
    envio.b_conferir_nota = b_conferir_nota;
    envio.FecharNota1 = FecharNota1;
    EnvioAnalise = std::make_unique<TEnvioAnaliseNota>(std::move(envio));
    TContextoConferenciaPaginas conferencia;
    conferencia.cabecalho = MainTable;
    conferencia.consoleDivergencia = contexto_.consoleDivergencia;
    // Two conditions must hold together: the category asks for an occurrence report and the
    // conference page is the one in front. With solicita_boletim_ocorrencia at 1 and the items
    // page showing, the answer is false.
    conferencia.devolucao = [this] {
        return solicita_boletim_ocorrencia == 1 && PageControl1->ActivePage() == TabSheetConferencia;
    };
    conferencia.larguraColunaProduto = [this] { return v_larguracoluna; };
    conferencia.Q_Compra = Q_Compra;
    conferencia.Q_DivergenciaCompra = Q_DivergenciaCompra;
    conferencia.Q_ItensOcorencias = Q_ItensOcorencias;
    conferencia.Q_DivergenciaRecepcaoFisica = Q_DivergenciaRecepcaoFisica;
    conferencia.Q_DivergenciaRecepcaoFisicaDet = Q_DivergenciaRecepcaoFisicaDet;
    conferencia.pgcConferencia = pgcConferencia;
    conferencia.tbsDivergenciaNota = tbsDivergenciaNota;
    conferencia.tbsDivergenciaCompra = tbsDivergenciaCompra;
    conferencia.tbsDivergenciaResolvida = tbsDivergenciaResolvida;
    conferencia.b_EnviarAnalise = b_EnviarAnalise;
    conferencia.view_ItensOcorrencias = view_ItensOcorrencias;
    conferencia.cxGridDBTableView1 = cxGridDBTableView1;
    conferencia.view_RecepcaoFisica = view_RecepcaoFisica;
    conferencia.RecepcaoFisicaDBDifPeso = RecepcaoFisicaDBDifPeso;
    conferencia.RecepcaoFisicaDBQtdeSaida = RecepcaoFisicaDBQtdeSaida;
    conferencia.RecepcaoFisicaDBPesoSaida = RecepcaoFisicaDBPesoSaida;
    conferencia.RecepcaoFisicaDBQtdeCompl = RecepcaoFisicaDBQtdeCompl;
    conferencia.RecepcaoFisicaDBPesoCompl = RecepcaoFisicaDBPesoCompl;
    conferencia.RecepcaoFisicaDBQtdeDev = RecepcaoFisicaDBQtdeDev;
    conferencia.RecepcaoFisicaDBPesoDev = RecepcaoFisicaDBPesoDev;
    conferencia.RecepcaoFisicaDBProduto = RecepcaoFisicaDBProduto;
    conferencia.RecepcaoFisicaDBTolerancia = RecepcaoFisicaDBTolerancia;
    Conferencia = std::make_unique<TConferenciaPaginas>(std::move(conferencia));
    // The nine sub-windows (freight notes, purchase orders, items, other taxes, divergences,
    // financial distribution, asset history, tax lines, attachments) are made here, once,
    // as their windows are built: the item form is.
    CriaFormularioItem();
    // The window has this form as its owner, and the context below keeps the same raw pointer. It
    // therefore has to exist before fechamento.divergencia is filled.
    F_Divergencia = new TF_Consulta_Divergencia_Detalhe_Novo(this);
    TContextoConferenciaNota fechamento;
    fechamento.dono = this;
    fechamento.cabecalho = [this] { return MainTable; };
    fechamento.emEdicao = [this] { return EmEdicao(); };
    fechamento.emInsercao = [this] { return EmInsercao(); };
    fechamento.grava = [this] { Grava(); };
    fechamento.reabreParametros = [this] { ReabreParametros(); };
    fechamento.geraTributacaoItens = [this](std::int64_t nota) { GeraTributacaoItens(nota); };
    fechamento.ativaDesativaTela = [this](bool status) { ativaDesativaTela(status); };
    fechamento.configuraCampoPessoa = [this] { Cabecalho->ConfiguraCampoPessoa(); };
    fechamento.configuraTransporte = [this] { ConfiguraTransporte(); };
    fechamento.atualizaDadosCustoMedioUnitario = [this] { atualizaDadosCustoMedioUnitario(); };
    fechamento.abreItens = [this] { AbreItens(); };
    // The titles are opened before the buttons are settled, because the contracts piece can ask,
    // through its temTitulos callback, whether any title is there. In the reverse order it would
    // answer from the earlier state of the query.
    fechamento.reabreFinanceiro = [this] {
        Vencimentos->AbreTitulosNota();
        Contratos->controlaBotoesTitulosPagar();
    };
    fechamento.boletins = [this] { return Boletins.get(); };
    fechamento.paginas = Conferencia.get();
    fechamento.chaveSefaz = ChaveSefaz.get();
    fechamento.divergencia = F_Divergencia;
    fechamento.tipoOperacao = &Tipo_Operacao;
    fechamento.enviaWebHooks = &EnviaWebHooks;
    // The flag is shared by address with the closing piece. The OnCommit handler set in FormShow
    // reads and clears it, so what is marked there takes effect when the header is committed.
    fechamento.marcasReabertura = &marcasReabertura_;
    fechamento.encontrouDivergencia = &encontrouDivergencia;
    fechamento.b_conferir_nota = b_conferir_nota;
    fechamento.btnProtocolo = btnProtocolo;
    fechamento.b_baixar = b_baixar;
    fechamento.b_reabrir = b_reabrir;
    fechamento.FecharNota1 = FecharNota1;
    fechamento.BaixarDivergncias1 = BaixarDivergncias1;
    fechamento.ReabrirDivergncias1 = ReabrirDivergncias1;
    fechamento.Panel1 = Panel1;
    fechamento.Panel36 = Panel36;
    fechamento.pnlWorkflow = pnlWorkflow;
    fechamento.PageControl1 = PageControl1;
    fechamento.TabSheetItens = TabSheetItens;
    fechamento.TabSheetCusto = TabSheetCusto;
    fechamento.Q_Divergencias = Q_Divergencias;
    fechamento.Q_PermissaoBaixarDivergencias = Q_PermissaoBaixarDivergencias;
    fechamento.qryWorkflow = qryWorkflow;
    fechamento.Q_Item_Entrada = Q_Item_Entrada;
    ConferenciaNota = std::make_unique<TConferenciaNota>(std::move(fechamento));
    TContextoVencimentosNota vencimentos;
    vencimentos.dono = this;
    vencimentos.cabecalho = [this] { return MainTable; };
    // Points MainTable back at the list's header dataset, so that Campo, EmEdicao and Grava work
    // on the invoice again, whatever the pointer named in between.
    vencimentos.retomaCabecalho = [this] { MainTable = contexto_.notaEntrada; };
    vencimentos.aprovacaoTituloPagar = contexto_.aprovacaoTituloPagar;
    vencimentos.creditoIcmsAtivoPermanente = [this] { return v_credito_icms_ativo_permanente; };
    vencimentos.flag = &flag;
    vencimentos.verificaDivergenciaRateioItem = [this] { ConferenciaNota->verificaDivergenciaRateioItem(); };
    vencimentos.emEdicao = [this] { return EmEdicao(); };
    vencimentos.grava = [this] { Grava(); };
    vencimentos.detalheGravado = [this] { nao_gravou_detalhe = false; };
    vencimentos.habilitaDesabilitaCampos = [this] { habilitaDesabilitaCampos(); };
    vencimentos.grd_Titulo_Pagar = grd_Titulo_Pagar;
    vencimentos.b_add_vencimento = b_add_vencimento;
    vencimentos.b_modifica_vencimento = b_modifica_vencimento;
    vencimentos.b_exclui_vencimento = b_exclui_vencimento;
    vencimentos.Modifica2 = Modifica2;
    vencimentos.Exclui2 = Exclui2;
    Vencimentos = std::make_unique<TVencimentosNota>(std::move(vencimentos));
    TContextoTributosNota tributos;
    tributos.dono = this;
    tributos.cabecalho = [this] { return MainTable; };
    tributos.retomaCabecalho = [this] { MainTable = contexto_.notaEntrada; };
    tributos.emEdicao = [this] { return EmEdicao(); };
    tributos.grava = [this] { Grava(); };
    tributos.excluiRegistro = [this](db::Query* q) { ExcluiRegistro(q); };
    tributos.geraTributacaoItens = [this](std::int64_t nota) { GeraTributacaoItens(nota); };
    tributos.observacaoImposto = [this](std::int64_t cfop, std::int64_t tipo, std::int64_t tributacao,
                                        std::int64_t empresa) {
        return Observacao_Imposto(cfop, tipo, tributacao, empresa);
    };
    tributos.paginaMudou = [this] { PageControl1Change(PageControl1); };
    tributos.encontrouDivergencia = &encontrouDivergencia;
    tributos.PageControl1 = PageControl1;
    tributos.TabSheetImpostos = TabSheetImpostos;
    tributos.TabSheetItens = TabSheetItens;
    tributos.DBDateEdit1 = DBDateEdit1;
    tributos.Edit1 = Edit1;
    tributos.SpeedButton1 = SpeedButton1;
    tributos.Label32 = Label32;
    tributos.b_gera_tributacao = b_gera_tributacao;
    tributos.b_adiciona_tributacao = b_adiciona_tributacao;
    tributos.b_exclui_tributacao = b_exclui_tributacao;
    tributos.view_Tributacao = view_Tributacao;
    tributos.b_add_tributacao = b_add_tributacao;
    tributos.b_modifica_tributacao = b_modifica_tributacao;
    tributos.b_del_tributacao = b_del_tributacao;
    tributos.view_OutrosImpostos = view_OutrosImpostos;
    tributos.MenuItem1 = MenuItem1;
    tributos.MenuItem3 = MenuItem3;
    Tributos = std::make_unique<TTributosNota>(std::move(tributos));
    // The attachments' save callback goes one step further than the plain Grava handed to other
    // pieces: it puts the header back into edit after saving, so the clerk can go on typing on the
    // same invoice.
    Anexos = std::make_unique<TAnexosNota>(this, tabAnexos, TContextoAnexosNota{MainTable, [this] {
                                               Grava();
                                               MainTable->Edit();
                                           }});
    DocumentosRelacionados = std::make_unique<TDocumentosRelacionados>(
        this, tsDocumentosRelacionados,
        TContextoDocumentosRelacionados{MainTable, contexto_.dsNotaEntrada, [this] { Grava(); }});
    {
        TContextoContratosNota c;
        c.cabecalho = MainTable;
        c.dsCabecalho = contexto_.dsNotaEntrada;
        c.gravaCabecalho = [this] { Grava(); };
        c.contratoDespesa = &contrato_despesa;
        c.obrigatorioTituloPagar = &vObrigatorioTituloPagar;
        c.creditoIcmsAtivoPermanente = &v_credito_icms_ativo_permanente;
        c.validaComissaoCompra = &valida_comissao_compra;
        c.validaFechamentoFreteCompra = &valida_fechamento_frete_compra;
        c.validaOrdemCompraAnimais = &valida_ordem_compra_animais;
        c.addVencimento = b_add_vencimento;
        c.modificaVencimento = b_modifica_vencimento;
        c.excluiVencimento = b_exclui_vencimento;
        // The order of the three tests matters: the query must exist, then be open, and only then
        // is it asked whether it holds rows. A query not opened yet counts as having no titles,
        // and it is not opened here.
        c.temTitulos = [this] {
            return Vencimentos->Q_Titulo_Pagar && Vencimentos->Q_Titulo_Pagar->Active() &&
                   !Vencimentos->Q_Titulo_Pagar->IsEmpty();
        };
        c.focaFornecedor = [this] {
            if (DBEdit1->Enabled() && DBEdit1->Showing() && DBEdit1->CanFocus()) DBEdit1->SetFocus();
        };
        Contratos = std::make_unique<TContratosNota>(this, pnTopoDireito, std::move(c));
    }
    {
        TContextoBoletinsNota c;
        c.cabecalho = MainTable;
        c.dsCabecalho = contexto_.dsNotaEntrada;
        c.gravaCabecalho = [this] { Grava(); };
        c.atualizaBoletim = &v_atualiza_boletim;
        c.saiDoCliente = [this] { DBEdit1Exit(DBEdit1); };
        c.valorProdutos = DBEdit7;
        c.valorServicos = DBEdit29;
        // The value and weight totals are brought up to date first, then the grand total; the
        // nullptr is harmless since Valor_Total ignores its argument. vSelecao is raised only
        // around the reopening of the items: Itens and Eventos hold its address and can tell this
        // reopening from others while it runs.
        c.atualizaValores = [this] {
            AtualizaValorNota();
            PesoNota();
            Valor_Total(nullptr);
            vSelecao = true;
            AbreItens();
            vSelecao = false;
        };
        Boletins = std::make_unique<TBoletinsNota>(this, pnTopoDireito, std::move(c));
    }
    // Made before Distribuicao, which takes this piece's button and edit as plain pointers. In the
    // other direction the link is by lambda, since Distribuicao does not exist yet: its account
    // check and account query are reached only when one of these callbacks runs.
    ContaCusto = std::make_unique<TContaCustoNota>(
        this, PnlOBjCustoEmpenho,
        TContextoContaCustoNota{MainTable, contexto_.dsNotaEntrada, [this] { return plano_contas_unificado; },
                                [this](const Variant& e) { Distribuicao->verifica_conta_contabil(e); },
                                [this] { return Distribuicao->Q_ContaContabilNota; }});
    {
        TContextoDistribuicaoFinanceira c;
        c.cabecalho = MainTable;
        c.gravaCabecalho = [this] { Grava(); };
        c.titulos = [this]() -> db::DataSet* { return Vencimentos->Q_Titulo_Pagar; };
        c.planoContasUnificado = [this] { return plano_contas_unificado; };
        c.creditoIcmsAtivoPermanente = [this] { return v_credito_icms_ativo_permanente; };
        c.obrigatorioTituloPagar = [this] { return vObrigatorioTituloPagar; };
        c.addVencimento = b_add_vencimento;
        c.modificaVencimento = b_modifica_vencimento;
        c.excluiVencimento = b_exclui_vencimento;
        c.adicionaVencimento = Adiciona2;
        c.modificaVencimentoMenu = Modifica2;
        c.excluiVencimentoMenu = Exclui2;
        c.objetoCustoBotao = ContaCusto->b_objeto_custo;
        c.objetoCustoEdit = ContaCusto->DBEdit24;
        Distribuicao = std::make_unique<TDistribuicaoFinanceira>(this, GrCusto, std::move(c));
        Distribuicao->alturaAba = TabSheetCusto->Height();
    }
    {
        TContextoOrdensCompraNota c;
        c.cabecalho = MainTable;
        c.gravaCabecalho = [this] { Grava(); };
        c.validarEmissaoCompra = [this] { return validar_emissao_compra(); };
        c.adiciona = b_add_ordem;
        c.exclui = b_exclui_ordem;
        // Adding an order changes the products without anybody leaving the amount field. The exit
        // handler of DBEdit7 is therefore called by hand after the weight is updated, and the
        // amounts follow the same path as when they are typed.
        c.depoisDeAdicionar = [this] {
            PesoNota();
            DBEdit7Exit(DBEdit7);
        };
        // Passed as a callback because the installation setting is not known yet: FormShow reads
        // it into GERAR_ITEM_ENTRADA shortly before it opens this piece.
        c.gerarItemEntrada = [this] { return GERAR_ITEM_ENTRADA; };
        c.itensVisiveis = [this] { return TabSheetItens->TabVisible(); };
        c.reabreItens = [this] { AbreItens(); };
        c.saidaDespesas = [this] { DBEdit9Exit(DBEdit9); };
        OrdensCompra = std::make_unique<TOrdensCompraNota>(this, GroupBox1, std::move(c));
        b_add_ordem->OnClick = [this](ui::Component* s) { OrdensCompra->b_add_ordemClick(s); };
        b_exclui_ordem->OnClick = [this](ui::Component* s) { OrdensCompra->b_exclui_ordemClick(s); };
    }
    FretesNota = std::make_unique<TFretesNota>(this, TabSheetFrete, TContextoFretesNota{MainTable, [this] { Grava(); }});
    HistoricoEquipamento = std::make_unique<THistoricoEquipamentoNota>(
        this, TabSheetEquipamento, TContextoHistoricoEquipamentoNota{MainTable, [this] { Grava(); }});
    // The piece receives the address of valor_total_invoice, the figure that FormClose compares
    // with the invoice's VALOR_TOTAL before the window may close. It also learns through a
    // callback whether its page is shown, which the category decides.
    Invoices = std::make_unique<TInvoicesNota>(
        this, TabInvoice,
        TContextoInvoicesNota{MainTable, [this] { Grava(); }, [this] { return TabInvoice->TabVisible(); },
                              &valor_total_invoice});
    // The history is asked for the material of the current item row, so a closed or empty items
    // query ends here; there would be no row to take CODIGO_MATERIAL from.
    b_Historico_OC->OnClick = [this](ui::Component*) {
        if (!Q_Item_Entrada->Active() || Q_Item_Entrada->IsEmpty()) return;
        compras::MostraHistoricoOC(this, Campo("SEQUENCIAL_NOTA_ENTRADA")->AsInteger(),
                                   Q_Item_Entrada->FieldByName("CODIGO_MATERIAL")->AsInteger());
    };
    tamanho_form = 0;
    GrCusto->SetHeight(TabSheetCusto->Height() / 2);
    // The sending is held as a callable, and EnviaReclassificacaoWebHook calls whatever is
    // assigned here. The default makes a new client for each call, so no state passes from one
    // sending to the next.
    PostReclassificacao = [](const TArgumentosReclassificacao& a) {
        TReclassificacao cliente;
        return cliente.Post_Reclassificacao(a);
    };
}

void TF_Nota_Entrada_Detalhe_Novo::FormDestroy(ui::Component*) {}

// The buttons and the menu items for due dates lead to the same actions, so they are switched
// together. Switching just one set would leave the other way open, for instance on a fixed-asset
// ICMS credit, where due dates are not accepted.
void TF_Nota_Entrada_Detalhe_Novo::LigaVencimentos(bool habilita) {
    for (ui::Control* c : {static_cast<ui::Control*>(b_add_vencimento), static_cast<ui::Control*>(b_modifica_vencimento),
                           static_cast<ui::Control*>(b_exclui_vencimento)})
        c->SetEnabled(habilita);
    for (ui::MenuItem* m : {Adiciona2, Modifica2, Exclui2}) m->SetEnabled(habilita);
}

// Runs for each showing, so it first resets what the previous invoice may have left, then applies
// the category, then the situation, and finally opens the pieces. The order counts: DBEdit28Exit
// sets flags such as contrato_despesa that later lines read, and ativaDesativaTela has to come
// after it because it corrects controls the category has enabled.
void TF_Nota_Entrada_Detalhe_Novo::FormShow(ui::Component* Sender) {
    // While this is false ValidaCliente returns at once, so nothing run during loading can clear
    // or replace the customer stored on the invoice. It becomes true further down, when the
    // header's layout is settled.
    V_Carrega_CPF_CNPJ = false;
    v_credito_icms_ativo_permanente = 0;
    nao_gravou_detalhe = false;
    v_larguracoluna = 193;
    // The handler is told whether the commit is a deletion. In that case neither part has an
    // effect: the closing marks are left alone and EnviaReclassificacaoWebHook returns
    // immediately. On a normal save the marks go first, then the message.
    OnCommit = [this](bool exclusao) {
        // What a reopen undoes is written with the header or not at all.
        if (!exclusao && marcasReabertura_) {
            marcasReabertura_ = false;
            compras::DesfazMarcasFechamento(Campo("SEQUENCIAL_NOTA_ENTRADA")->AsInteger(),
                                            Campo("NOTA_ENTRADA")->AsInteger(), Campo("SERIE")->AsString());
        }
        EnviaReclassificacaoWebHook(exclusao);
    };
    // These category flags start from zero at each showing. DBEdit28Exit fills them only while the
    // header is being edited or inserted, so for an invoice that is merely read they remain zero
    // instead of keeping the last invoice's values.
    utiliza_registroc100 = vObrigatorioTituloPagar = vRealizaApontamentoRetornoNotaRemessa = 0;
    FirstTabField = DBEdit1;
    // In spite of its name this holds the supplier's code as text, not a tax number.
    // ValidaFornecedor compares it with CODIGO_FORNECEDOR to see whether the clerk really changed
    // the supplier.
    vCGCFornecedorold = Campo("CODIGO_FORNECEDOR")->AsString();
    TF_DetailGrid2::FormShow(Sender);
    quebraPeso = utilizaQuantidadeCaixa = vNFE_Produtor_Rural = 0;
    auxT = EmInsercao() ? 0 : 1;
    // The party codes as loaded. LocalizaParte compares them with the header after a lookup and
    // refreshes the carrier only when one of them differs, then takes the new codes as the next
    // reference.
    v_codigo_cliente_old = Campo("CODIGO_CLIENTE")->AsInteger();
    v_codigo_fornecedor_old = Campo("CODIGO_FORNECEDOR")->AsInteger();
    ReabreParametros();
    Q_UF->Close();
    Q_UF->Open();
    Q_ModalidadeFrete->Close();
    Q_ModalidadeFrete->Open();
    Q_ContaContabil->Close();
    Q_ContaContabil->Open();
    plano_contas_unificado = InteiroDoCampo(Q_ContaContabil, "PLANO_CONTAS_UNIFICADO");
    ConfiguraAbaEnergia();
    PageControl1->SetActivePage(TabSheetItens);

    // The category is applied as if its edit had been left, but with the form as sender. The
    // handler moves the focus only when the sender is DBEdit28, so the focus is still free to be
    // chosen below.
    DBEdit28Exit(this);

    // A return to a supplier (origin R) takes no due dates, orders or items of its own. It
    // runs after the category, whose values rule would give the due dates back.
    const bool retorno = Campo("ORIGEM")->AsString() == "R";
    // Either condition is enough to switch due dates off. Origin "M" with credit 0 leaves them on;
    // origin "R" with credit 0, or origin "M" with credit 1, turns them off.
    LigaVencimentos(!retorno && v_credito_icms_ativo_permanente != 1);
    grd_Titulo_Pagar->SetEnabled(true);
    for (ui::Control* c : {static_cast<ui::Control*>(GroupBox1), static_cast<ui::Control*>(b_add_item),
                           static_cast<ui::Control*>(b_exclui_item)})
        c->SetEnabled(!retorno);

    // The category and currency are chosen only while the header is new.
    const bool novo = EmInsercao();
    for (ui::DBEdit* e : {DBEdit28, DBEdit31}) {
        e->SetEnabled(novo);
        e->SetColor(novo ? ui::clWindow : ui::clMenu);
    }
    b_categoria->SetEnabled(novo);
    b_moeda->SetEnabled(novo);
    if (novo) {
        // The list is a priority order: the first control that is both showing and able to take
        // the focus gets it, and the loop stops. Which ones show depends on the category, so the
        // complement fields at the end are reached only when the earlier ones cannot be used.
        for (ui::WinControl* c : {static_cast<ui::WinControl*>(DBEdit28), static_cast<ui::WinControl*>(DBEdtCNPJPessoa),
                                  static_cast<ui::WinControl*>(DBEdit4), static_cast<ui::WinControl*>(DBEdit25),
                                  static_cast<ui::WinControl*>(DBEdit30), static_cast<ui::WinControl*>(dbNFOrigem),
                                  static_cast<ui::WinControl*>(dbSerieOrigem)})
            if (c->Showing() && c->CanFocus()) {
                c->SetFocus();
                break;
            }
    } else {
        compras::Foca(DBEdit4);
    }
    if (MainTable->State() == db::DataSetState::Edit) numero_antigo = Campo("NOTA_ENTRADA")->AsInteger();

    // The requester is asked where invoices go through the workflow and neither a purchase
    // order nor an expense contract stands behind them; a category silent on orders asks one.
    obriga_ordem_compra = Q_Categoria->Active() && !Q_Categoria->IsEmpty() &&
                                  !Q_Categoria->FieldByName("OBRIGATORIO_ORDEM_COMPRA")->IsNull()
                              ? InteiroDoCampo(Q_Categoria, "OBRIGATORIO_ORDEM_COMPRA")
                              : 1;
    Q_Workflow->Close();
    Q_Workflow->Open();
    utiliza_workflow = Q_Workflow->IsEmpty() ? 0 : InteiroDoCampo(Q_Workflow, "ATIVO");
    // All three conditions must hold. With workflow 1, orders 0 and contract 0 the panel shows; a
    // category that leaves the order column null gives obriga_ordem_compra 1 and hides it.
    // contrato_despesa was settled by GruposDaCategoria during the DBEdit28Exit call above.
    panel_Solicitante->SetVisible(utiliza_workflow == 1 && obriga_ordem_compra == 0 && contrato_despesa == 0);

    Cabecalho->AtualizaCamposTransparentes();
    const std::string situacao = Campo("SITUACAO")->AsString();
    // Situations F, C, R and O make the screen read-only; any other, such as A or D, leaves it
    // open for typing. It runs after the category has been applied, because it corrects the state
    // of controls that step has enabled.
    ativaDesativaTela(!compras::Em(situacao, {"F", "C", "R", "O"}));
    exibePageControlInferior();
    v_codigo_modelo_documento_old = Campo("CODIGO_MODELO_DOCUMENTO")->AsString();
    v_sequencial_categoria_entrada_old = Campo("SEQUENCIAL_CATEGORIA_ENTRADA")->AsInteger();
    // The access-key check starts afresh for this invoice: no error mark, no remembered key and
    // neither result button in sight. ContextoGravacao passes the error mark to the save, so one
    // left from another invoice would travel with this one. Only then does ExibeConsultaChaveSefaz
    // decide what to show.
    ChaveSefaz->ErroChaveAcessoSefaz = "N";
    ChaveSefaz->v_ChaveAcessoNfe.clear();
    ChaveSefaz->SincronizaSefaz = 0;
    SBResultadoSefazErro->SetVisible(false);
    SBResultadoSefazOk->SetVisible(false);
    SBSinconizaSEFAZ->SetEnabled(false);
    SBConsultaSEFAZ->SetEnabled(false);
    ChaveSefaz->ExibeConsultaChaveSefaz();
    if (tbsTransporte->TabVisible()) ExibePlacaVeiculo(Campo("UTILIZA_PLACA")->AsInteger() == 1);
    V_Carrega_CPF_CNPJ = true;
    // Awaiting analysis: read-only, and what closes it is "&Fechar Nota", not "&Reabrir Nota".
    b_EnviarAnalise->SetCaption(Campo("SITUACAO_NOTA")->AsString() == "O" ? "Desfazer Envio" : "Enviar para Análise");
    // The two captions are written after the call on purpose. ativaDesativaTela(false) puts
    // "&Reabrir Nota" there whenever SITUACAO itself is not "O", and ContextoGravacao reads that
    // caption to tell whether the invoice is closed.
    if (Campo("SITUACAO_NOTA")->AsString() == "O") {
        ativaDesativaTela(false);
        b_conferir_nota->SetCaption("&Fechar Nota");
        FecharNota1->SetCaption("Fechar Nota");
    }
    AbreItens();
    // The invoice's discount is typed only while its items carry none of their own.
    if (F_Item) F_Item->Consultas->configurarCampoDesconto("N", 0, 0);
    // The amounts as shown: an edit left without a change spreads nothing again, and expenses
    // typed first are measured against the products the invoice already has.
    auto valor = [this](const char* campo) { return Campo(campo)->IsNull() ? 0 : Campo(campo)->AsFloat(); };
    old_descontos = new_descontos = valor("DESCONTOS");
    old_total_produtos = new_total_produtos = valor("TOTAL_PRODUTOS");
    old_despesas_acessorias = new_despesas_acessorias = valor("DESPESAS_ACESSORIAS");
    FecharNota1->SetEnabled(true);
    ControlesSituacao();
    encontrouDivergencia = false;
    Conferencia->ReabreDivergenciasCompra();
    // The titles are opened before Contratos and Distribuicao, whose contexts reach the same
    // query: the first asks whether there are titles, the second works on the dataset itself.
    Vencimentos->AbreTitulosNota();
    ReabreNotasReferenciadas();
    ConferenciaNota->verificaWorkflow();
    Anexos->Abre();
    DocumentosRelacionados->Abre();
    Contratos->Abre();
    // An automatic import of a contract's bill: its instalment is the title the import named.
    if (compras::ImportacaoAutomatica && contrato_despesa == 1 && contexto_.numeroTitulo) {
        // The title number is a header field, so the header must be in edit before it is written.
        // The contract piece's exit handler is then run by hand, since nobody has typed in the
        // instalment edit and it would not fire by itself.
        if (!EmEdicao()) MainTable->Edit();
        Campo("NUMERO_TITULO")->SetAsString(contexto_.numeroTitulo());
        Contratos->edtParcelaExit(Contratos->edtParcela);
    }
    Boletins->Abre();
    Distribuicao->Abre();
    ContaCusto->MostraModo();
    {
        // Whether delivered orders and typed taxes make the invoice's items (installation setting).
        const Variant gerar = LeConfiguracao("GERAR_ITEM_ENTRADA");
        // A setting that is null, empty or only blanks counts as 0; "1" gives 1. The value is
        // fixed before OrdensCompra opens, because that piece reads it through its callback.
        GERAR_ITEM_ENTRADA =
            gerar.IsNull() || gerar.IsEmpty() || core::Trim(gerar.AsString()).empty() ? 0 : static_cast<int>(gerar.AsInteger());
    }
    OrdensCompra->Abre();
    FretesNota->Abre();
    HistoricoEquipamento->Abre();
    Invoices->Abre();
}

// Can keep the window open for two reasons, asked in turn: invoices that do not add up and
// divergences still pending. Rounding to cents makes 0.1 + 0.2, held as 0.30000000000000004, equal
// to 0.30, as both become 30. Only when nothing has refused are the queries closed and the list
// read again. Without an open header there is nothing to check, and the method ends at once.
void TF_Nota_Entrada_Detalhe_Novo::FormClose(ui::Component* Sender, ui::TCloseAction& Action) {
    if (!MainTable || !MainTable->Active()) return;
    // The export invoices must add up to the invoice (cents compared, not binary doubles).
    if (TabInvoice->TabVisible() &&
        std::llround(valor_total_invoice * 100) != std::llround(Campo("VALOR_TOTAL")->AsFloat() * 100) &&
        ui::MessageDlg("A soma das despesas por Invoices deverá ser igual ao Valor total da Nota! Deseja continuar?",
                       ui::mtConfirmation, ui::mbYesNo) != ui::mrYes) {
        // caNone refuses the close. The return comes before the base class's own closing work and
        // before any query is closed, so the clerk goes on with the invoice as it was.
        Action = ui::TCloseAction::caNone;
        return;
    }
    // The callback may be absent, which counts as not coming from the approval of payable titles.
    // When it is present and answers true, the question about pending divergences is skipped.
    const bool aprovacao = contexto_.aprovacaoTituloPagar && contexto_.aprovacaoTituloPagar();
    if (!aprovacao && Campo("SITUACAO")->AsString() == "D" &&
        ui::MessageDlg("Ainda possue(m) divergência(s) para esta nota. Deseja realmente sair?", ui::mtConfirmation,
                       ui::mbYesNo) != ui::mrYes) {
        Action = ui::TCloseAction::caNone;
        // Staying means going on working, so the header is put back into edit if it was only being
        // browsed.
        if (!EmEdicao()) MainTable->Edit();
        return;
    }
    TF_DetailGrid2::FormClose(Sender, Action);
    // The base class may refuse the close as well. Its answer is respected before the item queries
    // are closed and the list is reread, or a window still open would be left without its data.
    if (Action == ui::TCloseAction::caNone) return;
    // The next invoice the form shows reads its items and its reception again (a window kept
    // open keeps showing them).
    for (db::Query* q : {Q_Item_Entrada, Q_DivergenciaRecepcaoFisica, Q_DivergenciaRecepcaoFisicaDet}) q->Close();
    TimerSefaz->SetEnabled(false);
    // The list shows what was saved: its dataset read again, on the same invoice.
    const db::Value chave = Campo("SEQUENCIAL_NOTA_ENTRADA")->Value();
    // The key was read just before, because after Close there is no current row to take it from.
    // Edits still pending are cancelled first, and the reopened list is placed on the same
    // invoice. A new invoice without a key skips the search and leaves the list where Open put it.
    if (MainTable->State() != db::DataSetState::Browse) MainTable->Cancel();
    MainTable->Close();
    MainTable->Open();
    if (!chave.IsNull()) MainTable->Locate("SEQUENCIAL_NOTA_ENTRADA", chave);
}

// What the situation shown allows: the write-off of accepted warnings, closing (not of a
// cancelled or denied invoice) and the payment protocol of a closed one.
void TF_Nota_Entrada_Detalhe_Novo::ControlesSituacao() {
    const std::string situacao = Campo("SITUACAO")->AsString();
    // The button needs more than the menu item below it: situation "V" and also b_reabrir
    // disabled, so that writing off and taking back are not offered side by side. The menu item
    // follows the situation alone.
    b_baixar->SetEnabled(situacao == "V" && !b_reabrir->Enabled());
    BaixarDivergncias1->SetEnabled(situacao == "V");
    ReabrirDivergncias1->SetEnabled(false);
    b_conferir_nota->SetEnabled(!compras::Em(situacao, {"C", "R"}));
    btnProtocolo->SetEnabled(situacao == "F");
    Protocolo1->SetEnabled(situacao == "F");
}

// Works from the general to the particular: whole panels are switched by status first, then single
// controls are corrected by category, situation and import. The corrections have to stay after the
// panel calls, which would overwrite them. With status false, situation "F" offers reopening while
// "O" still offers closing.
void TF_Nota_Entrada_Detalhe_Novo::ativaDesativaTela(bool status) {
    const std::string situacao = Campo("SITUACAO")->AsString();
    const bool reabre = !status && situacao != "O";
    // The caption is more than a label: ContextoGravacao compares it with "&Reabrir Nota" to tell
    // the save whether the invoice is closed. Changing the text, even the ampersand, means
    // changing that comparison too.
    b_conferir_nota->SetCaption(reabre ? "&Reabrir Nota" : "&Fechar Nota");
    FecharNota1->SetCaption(reabre ? "Reabrir Nota" : "Fechar Nota");
    // Taking back a workflow request is the workflow's to allow, not the screen's.
    const bool reabreDivergencias = b_reabrir->Enabled();
    for (ui::WinControl* c : {static_cast<ui::WinControl*>(Panel1), static_cast<ui::WinControl*>(TabSheetConferencia),
                              static_cast<ui::WinControl*>(TabSheetEquipamento), static_cast<ui::WinControl*>(TabInvoice)})
        HabilitaControles(c, status);
    b_reabrir->SetEnabled(reabreDivergencias);
    // The totals panel goes with the rest: a closed invoice's money is read, in grey and out of
    // the tab order, never typed. Open, which amounts may be typed is the category's and the
    // items' to say; an amount they left enabled is white again.
    HabilitaControles(Panel3, status);
    // The tab stop follows status alone, but white needs the edit to be enabled too. With status
    // true and a DBEdit8 locked by the category, the edit can be grey although its tab stop is
    // set.
    for (ui::DBEdit* e : {DBEdit7, DBEdit27, DBEdit29, DBEdit8, DBEdit9, DBEdit10}) {
        e->SetTabStop(status);
        e->SetColor(status && e->Enabled() ? ui::clWindow : ui::clMenu);
    }
    // The hand-over for analysis is taken back from an invoice the screen holds read-only.
    b_EnviarAnalise->SetEnabled(true);
    for (ui::Control* g : {static_cast<ui::Control*>(grd_ItensEntrada), static_cast<ui::Control*>(grd_Titulo_Pagar)})
        g->SetEnabled(status);
    pnTopoEsquerdo->SetEnabled(status);
    B_Grava->SetEnabled(status);
    // HabilitaControles has just switched whole panels on, and that can include the due-date
    // buttons. A fixed-asset ICMS credit takes no due dates, so they are switched off again here.
    if (status && v_credito_icms_ativo_permanente == 1) LigaVencimentos(false);
    // Related documents typed by hand only where the category allows it; a closed invoice
    // keeps the page as it is.
    if (situacao != "F") {
        const Variant manual = Campo("SEQUENCIAL_CATEGORIA_ENTRADA")->IsNull()
                                   ? Variant::Null()
                                   : BuscaValor("korva_mat.Categoria_Nota_Entrada", "PERMITIR_DIGITACAO_MANUAL",
                                                "NUMERO_CATEGORIA", Campo("SEQUENCIAL_CATEGORIA_ENTRADA")->AsInteger());
        // A header without a category, or a category without an answer, counts as not allowed.
        // Only the text "1" opens the page for typing.
        HabilitaControles(tsDocumentosRelacionados, !manual.IsNull() && manual.AsString() == "1");
    }
    if (!status) {
        // On a read-only screen these two buttons are given back after the panels were switched
        // off, so the selected item or due date can still be reached. The due-date one keeps its
        // exception for the fixed-asset ICMS credit.
        b_modifica_item->SetEnabled(true);
        b_modifica_vencimento->SetEnabled(v_credito_icms_ativo_permanente != 1);
    }
    // The panel calls above may have changed the closing and write-off buttons, so the rules of
    // the situation are applied again on top of them.
    ControlesSituacao();
    const bool aberta = situacao == "A" || situacao == "D";
    // An invoice being inserted is treated as typed by hand even when its import mark is 1. For
    // these, orders may be added only in situations A and D; in the others the button keeps the
    // state the panel calls gave it.
    if (Campo("IMPORTADA")->AsInteger() != 1 || EmInsercao()) {
        if (aberta) b_add_ordem->SetEnabled(true);
    } else {
        // An imported invoice keeps what its document said: orders can be removed, not added.
        for (ui::WinControl* c : {static_cast<ui::WinControl*>(Panel25), static_cast<ui::WinControl*>(PnlTransporte),
                                  static_cast<ui::WinControl*>(PnlOBjCustoEmpenho),
                                  static_cast<ui::WinControl*>(pnlNotaEnergiaEletrica),
                                  static_cast<ui::WinControl*>(PnRecepcao), static_cast<ui::WinControl*>(PnlContaCorrente)})
            HabilitaControles(c, false);
        b_add_item->SetEnabled(false);
        // The document's amounts are locked for an imported invoice, with this one exception:
        // while it is still open, DBEdit27 can be typed, and both its enabled and its read-only
        // state have to allow it.
        if (!compras::Em(situacao, {"C", "F", "O", "R"})) {
            DBEdit27->SetEnabled(true);
            DBEdit27->SetReadOnly(false);
        }
        b_add_ordem->SetEnabled(false);
    }
    // The contracts piece is made late in FormCreate, so a call that comes before it exists skips
    // this step instead of reaching through an empty pointer.
    if (Contratos) Contratos->BotoesOrdensAnimaisPeloGrupo(Campo("IMPORTADA")->AsInteger() == 1 && !EmInsercao());
}

// Settles which transport fields may be typed, and does nothing while the page is hidden, so
// callers must show the page first. For a model other than 57, 63 or 67 everything is opened. For
// those three the fields are locked first, and the category's own rules then decide what is opened
// again. A header that is only read keeps its present state.
void TF_Nota_Entrada_Detalhe_Novo::ConfiguraTransporte() {
    if (!tbsTransporte->TabVisible()) return;
    if (!compras::Em(Campo("CODIGO_MODELO_DOCUMENTO")->AsString(), {"57", "63", "67"})) {
        LiberaTransporte();
        return;
    }
    if (!EmEdicao()) return;
    BloqueiaTransporte();
    Q_ModalidadeTransporte->Close();
    ParamChave(Q_ModalidadeTransporte->ParamByName("CATEGORIA"), Campo("SEQUENCIAL_CATEGORIA_ENTRADA")->Value());
    Q_ModalidadeTransporte->Open();
    // The category says nothing about transport, so nothing has to be fixed: the fields are
    // opened, except on a closed invoice (F), where they remain locked.
    if (Q_ModalidadeTransporte->IsEmpty()) {
        if (Campo("SITUACAO")->AsString() != "F") LiberaTransporte();
        else BloqueiaTransporte();
        return;
    }
    // What the category fixes is written only when the category or the model changed: an
    // invoice opened again keeps what was typed on it.
    const bool mudou = Campo("SEQUENCIAL_CATEGORIA_ENTRADA")->AsInteger() != v_sequencial_categoria_entrada_old ||
                       Campo("CODIGO_MODELO_DOCUMENTO")->AsString() != v_codigo_modelo_documento_old;
    const std::string tipoFrete = core::Trim(Q_ModalidadeTransporte->FieldByName("TIPO_FRETE")->AsString());
    if (!tipoFrete.empty()) {
        Label17->SetEnabled(false);
        DBLookupComboBox2->SetColor(ui::clMenu);
        Pn_ModalidadeFrete->SetEnabled(false);
        if (!Q_ModalidadeFrete->Active()) Q_ModalidadeFrete->Open();
        if (mudou) Campo("TIPO_FRETE")->SetAsString(tipoFrete);
    } else {
        Pn_ModalidadeFrete->SetEnabled(true);
        Label17->SetEnabled(true);
        DBLookupComboBox2->SetColor(ui::clWindow);
    }
    if (!Q_ModalidadeTransporte->FieldByName("ID_MODALIDADE_TRANSPORTE")->IsNull()) {
        if (mudou) {
            // The edit holds the modality's code; its exit finds the id, description and plate rule.
            Campo("CODIGO_MODALIDADE_TRANSPORTE")
                ->SetValue(Q_ModalidadeTransporte->FieldByName("CODIGO_MODALIDADE_TRANSPORTE")->Value());
            DBEdit17Exit(DBEdit17);
        }
        if (!compras::Em(Campo("SITUACAO")->AsString(), {"C", "F", "R"})) LiberaTransporte();
    } else {
        Label20->SetEnabled(true);
        DBEdit17->SetColor(ui::clWindow);
        Pn_ModalidadeTransporte->SetEnabled(true);
    }
}

// Locks and greys the transport fields, with LiberaTransporte as its counterpart: both go through
// the same eight edits, so a field added to one belongs in the other. The freight-type panel is
// left out because ConfiguraTransporte decides it from the category. Disabling b_transportadora
// has a further effect: DBEdit13Exit takes it as the sign that the carrier is locked and looks
// nothing up.
void TF_Nota_Entrada_Detalhe_Novo::BloqueiaTransporte() {
    for (ui::Control* c : {static_cast<ui::Control*>(PnlTransporte), static_cast<ui::Control*>(Panel4),
                           static_cast<ui::Control*>(Pn_ModalidadeTransporte)})
        c->SetEnabled(false);
    DBLookupComboBox2->SetColor(ui::clMenu);
    for (ui::DBEdit* e : {DBEdit17, DBEdit13, DBEdit14, DBEdit15, DBEdit19, DBEdit22, DBEdit12, DBEdit18})
        e->SetColor(ui::clMenu);
    for (ui::Control* c :
         {static_cast<ui::Control*>(Label17), static_cast<ui::Control*>(Label20), static_cast<ui::Control*>(Label16),
          static_cast<ui::Control*>(Label18), static_cast<ui::Control*>(lblCidadeOrigem),
          static_cast<ui::Control*>(lblCidadeDestino), static_cast<ui::Control*>(lblQtdVolumes),
          static_cast<ui::Control*>(lblEspVol), static_cast<ui::Control*>(DBText19), static_cast<ui::Control*>(DBText18),
          static_cast<ui::Control*>(DBText3), static_cast<ui::Control*>(DBText20),
          static_cast<ui::Control*>(b_modalidade), static_cast<ui::Control*>(b_transportadora)})
        c->SetEnabled(false);
}

// HabilitaControles opens what the panel contains, and the calls after it enable the panels and
// labels one by one, undoing the lock set by BloqueiaTransporte. The edits take their colour from
// DBLookupComboBox2, so that one has to turn white before the last loop.
void TF_Nota_Entrada_Detalhe_Novo::LiberaTransporte() {
    HabilitaControles(PnlTransporte, true);
    PnlTransporte->SetEnabled(true);
    Panel4->SetEnabled(true);
    Pn_ModalidadeFrete->SetEnabled(true);
    for (ui::Control* c : {static_cast<ui::Control*>(Pn_ModalidadeTransporte), static_cast<ui::Control*>(Label17),
                           static_cast<ui::Control*>(Label20)})
        c->SetEnabled(Pn_ModalidadeFrete->Enabled());
    for (ui::Control* c :
         {static_cast<ui::Control*>(Label16), static_cast<ui::Control*>(Label18),
          static_cast<ui::Control*>(lblCidadeOrigem), static_cast<ui::Control*>(lblCidadeDestino),
          static_cast<ui::Control*>(lblQtdVolumes), static_cast<ui::Control*>(lblEspVol),
          static_cast<ui::Control*>(DBText19), static_cast<ui::Control*>(DBText18), static_cast<ui::Control*>(DBText3),
          static_cast<ui::Control*>(DBText20)})
        c->SetEnabled(true);
    DBLookupComboBox2->SetColor(ui::clWindow);
    for (ui::DBEdit* e : {DBEdit17, DBEdit13, DBEdit14, DBEdit15, DBEdit19, DBEdit22, DBEdit12, DBEdit18})
        e->SetColor(DBLookupComboBox2->Color());
}

// The model's electronic flag is looked up only when the header has a model id. IMPRIME_NOTA 0
// with flag 1 opens the key for typing; IMPRIME_NOTA 1, or no model, greys it. It has to run after
// those two fields are written, and ContextoGravacao later passes the edit's enabled state to the
// save.
void TF_Nota_Entrada_Detalhe_Novo::ExibeChaveAcesso() {
    const Variant eletronico = Campo("ID_MODELO_DOCUMENTO_EFD")->IsNull()
                                   ? Variant::Null()
                                   : BuscaValor("KORVA_FIS.MODELO_DOCUMENTO_EFD", "ELETRONICO", "ID_MODELO_DOCUMENTO_EFD",
                                                Campo("ID_MODELO_DOCUMENTO_EFD")->AsInteger());
    // The key is typed only for a document the counterpart issued electronically.
    const bool digita = Campo("IMPRIME_NOTA")->AsInteger() == 0 && !eletronico.IsNull() && eletronico.AsInteger() == 1;
    DBEdit_ChaveAcessoNFe->SetEnabled(digita);
    DBEdit_ChaveAcessoNFe->SetColor(digita ? ui::clWindow : ui::clMenu);
}

// Only the four listed models have the energy page. For others the two codes go to 0, but just
// while the header is being edited. Since 0 stands for "not filled", the company's value is taken
// only into a 0 and only when it is positive: own 0 and company 3 gives 3, own 2 and company 3
// stays 2.
void TF_Nota_Entrada_Detalhe_Novo::ConfiguraAbaEnergia() {
    if (!compras::Em(Campo("CODIGO_MODELO_DOCUMENTO")->AsString(), {"06", "28", "29", "66"})) {
        if (EmEdicao()) {
            Campo("CODIGO_TIPO_LIGACAO")->SetAsInteger(0);
            Campo("CODIGO_GRUPO_TENSAO")->SetAsInteger(0);
        }
        tbsEnergia->SetTabVisible(false);
        return;
    }
    tbsEnergia->SetTabVisible(true);
    // An energy invoice without its own connection type or voltage group takes the company's.
    auto p = NovaQuery(U_Nota_Entrada_Detalhe_Novo_sql::Q_ParametroEnergia);
    p->ParamByName("CODIGO_EMPRESA")->SetAsInteger(Campo("CODIGO_EMPRESA")->AsInteger());
    p->Open();
    // (A header shown only for reading is not written, as the clearing above.)
    if (p->IsEmpty() || !EmEdicao()) return;
    for (const char* coluna : {"CODIGO_TIPO_LIGACAO", "CODIGO_GRUPO_TENSAO"}) {
        const std::int64_t padrao = p->FieldByName(coluna)->AsInteger();
        if (Campo(coluna)->AsInteger() == 0 && padrao > 0) Campo(coluna)->SetAsInteger(padrao);
    }
}

// The lower page control is shown while at least one of its three pages is. It looks at the pages
// as they are now, so it must be called again after any change in their visibility.
void TF_Nota_Entrada_Detalhe_Novo::exibePageControlInferior() {
    PageControl2->SetVisible(tbsTransporte->TabVisible() || tbsContabil->TabVisible() || tbsEnergia->TabVisible());
}

// The quantity is read only if the query returned a row, because && stops at the first false. No
// row and a quantity of 0 both answer false.
bool TF_Nota_Entrada_Detalhe_Novo::ExistemItensCompostosEstoque(std::int64_t sequencialNotaEntrada) {
    return Reabre(Q_ItensCompostosEstoque, "SEQUENCIAL_NOTA_ENTRADA", db::Value(sequencialNotaEntrada)) &&
           Q_ItensCompostosEstoque->FieldByName("QUANTIDADE")->AsInteger() > 0;
}

// Sends the reclassification only if each condition holds: not a deletion, the integration
// enabled, an operation of "I" or "D", the sending still marked "S", and composed items in the
// invoice. The tests in memory come before the one that queries the items.
void TF_Nota_Entrada_Detalhe_Novo::EnviaReclassificacaoWebHook(bool exclusao) {
    if (exclusao) return;
    if (!RecursoIntegracaoHabilitado("BrivaltoWebhooks", "Reclassificacao")) return;
    if (Tipo_Operacao != "I" && Tipo_Operacao != "D") return;
    if (EnviaWebHooks != "S") return;
    const std::int64_t chave = Campo("SEQUENCIAL_NOTA_ENTRADA")->AsInteger();
    if (!ExistemItensCompostosEstoque(chave)) return;
    // Inside the save's transaction: an error rolls the whole save back.
    try {
        const std::string resposta = PostReclassificacao({.AId_Reclassificacao = std::to_string(chave),
                                                          .AOperacao = Tipo_Operacao,
                                                          .ATipoReclassificacao = "NF",
                                                          .AJsonRetorno = "N"});
        // An answer other than "OK" is thrown, caught just below and thrown again with the prefix,
        // like an error from the call itself. The mark becomes "N" only after "OK", so a failed
        // sending stays due for the next save and a successful one is not repeated.
        if (resposta != "OK") throw core::Exception(resposta);
        EnviaWebHooks = "N";
    } catch (const std::exception& e) {
        throw core::Exception("Erro ao comunicar com o WebHooks " + std::string(e.what()));
    }
}

// Binds the same controls to the customer's or the supplier's columns. The column bound to DBEdit1
// then works as the form's memory of which party is in use: b_NF_OrigemClick and LocalizaParte
// read it, and ContextoGravacao hands it to the save along with the label.
void TF_Nota_Entrada_Detalhe_Novo::HabilitaFornecedorOuCliente(int devolucao) {
    const bool cliente = devolucao == 1;
    Label1->SetCaption(cliente ? "Cliente" : "Fornecedor");
    DBEdit1->SetDataField(cliente ? "CODIGO_CLIENTE" : "CODIGO_FORNECEDOR");
    DBEdtCNPJPessoa->SetDataField(cliente ? "CGC_CLIENTE" : "CGC_FORNECEDOR");
    DBText1->SetDataField(cliente ? "RAZAO_SOCIAL_CLIENTE" : "RAZAO_SOCIAL_FORNECEDOR");
}

// The header's handlers go to its piece (CabecalhoNota.h), the hand-over's to its own.
void TF_Nota_Entrada_Detalhe_Novo::b_fornecedorClick(ui::Component* s) { Cabecalho->b_fornecedorClick(s); }
void TF_Nota_Entrada_Detalhe_Novo::DBEdit1KeyDown(ui::Component* s, ui::Word& k, ui::ShiftState e) {
    Cabecalho->DBEdit1KeyDown(s, k, e);
}
void TF_Nota_Entrada_Detalhe_Novo::b_empresaClick(ui::Component* s) { Cabecalho->b_empresaClick(s); }
void TF_Nota_Entrada_Detalhe_Novo::DBEdit5KeyDown(ui::Component* s, ui::Word& k, ui::ShiftState e) {
    Cabecalho->DBEdit5KeyDown(s, k, e);
}
void TF_Nota_Entrada_Detalhe_Novo::btnCidadeOrigemClick(ui::Component* s) { Cabecalho->btnCidadeOrigemClick(s); }
void TF_Nota_Entrada_Detalhe_Novo::btnCidadeDestinoClick(ui::Component* s) { Cabecalho->btnCidadeDestinoClick(s); }
void TF_Nota_Entrada_Detalhe_Novo::DBEdit19KeyDown(ui::Component* s, ui::Word& k, ui::ShiftState e) {
    Cabecalho->DBEdit19KeyDown(s, k, e);
}
void TF_Nota_Entrada_Detalhe_Novo::DBEdit22KeyDown(ui::Component* s, ui::Word& k, ui::ShiftState e) {
    Cabecalho->DBEdit22KeyDown(s, k, e);
}
void TF_Nota_Entrada_Detalhe_Novo::DBEdit19Exit(ui::Component* s) { Cabecalho->DBEdit19Exit(s); }
void TF_Nota_Entrada_Detalhe_Novo::DBEdit22Exit(ui::Component* s) { Cabecalho->DBEdit22Exit(s); }
void TF_Nota_Entrada_Detalhe_Novo::DBDateEdit1Enter(ui::Component* s) { Cabecalho->DBDateEdit1Enter(s); }
void TF_Nota_Entrada_Detalhe_Novo::dbDataEmissaoEnter(ui::Component* s) { Cabecalho->dbDataEmissaoEnter(s); }
void TF_Nota_Entrada_Detalhe_Novo::DBEdit1Enter(ui::Component* s) { Cabecalho->DBEdit1Enter(s); }
void TF_Nota_Entrada_Detalhe_Novo::edtCodTransparenteEnter(ui::Component* s) { Cabecalho->edtCodTransparenteEnter(s); }
void TF_Nota_Entrada_Detalhe_Novo::edtCNPJTransparenteEnter(ui::Component* s) {
    Cabecalho->edtCNPJTransparenteEnter(s);
}
void TF_Nota_Entrada_Detalhe_Novo::edtCodTransparenteExit(ui::Component* s) { Cabecalho->edtCodTransparenteExit(s); }
void TF_Nota_Entrada_Detalhe_Novo::b_propriedadeClick(ui::Component* s) { Cabecalho->b_propriedadeClick(s); }
void TF_Nota_Entrada_Detalhe_Novo::DBEdit32Exit(ui::Component* s) { Cabecalho->DBEdit32Exit(s); }
void TF_Nota_Entrada_Detalhe_Novo::b_EnviarAnaliseClick(ui::Component* s) { EnvioAnalise->b_EnviarAnaliseClick(s); }

// Gathers what the save needs to know of the screen. The plain values are copies taken at this
// moment, so the context has to be built anew for each save; one kept from before would carry old
// flags and an old caption.
compras::TContextoGravacaoCabecalho TF_Nota_Entrada_Detalhe_Novo::ContextoGravacao() {
    compras::TContextoGravacaoCabecalho c;
    c.erroChaveAcessoSefaz = ChaveSefaz->ErroChaveAcessoSefaz;
    c.nfeProdutorRural = vNFE_Produtor_Rural;
    c.planoContasUnificado = plano_contas_unificado;
    c.contratoDespesa = contrato_despesa;
    c.validaOrdemCompraAnimais = valida_ordem_compra_animais;
    c.formularioVisivel = Showing();
    // The closed state is read from the button's text, accelerator included. An invoice awaiting
    // analysis shows "&Fechar Nota", set by FormShow, and therefore does not count as closed here.
    c.notaFechada = b_conferir_nota->Caption() == "&Reabrir Nota";
    c.rotuloParte = Label1->Caption();
    c.campoParte = DBEdit1->DataField();
    c.chaveHabilitada = DBEdit_ChaveAcessoNFe->Enabled();
    // The cattle purchase orders are not kept yet: an invoice has none.
    c.ordensCompraAnimaisVazias = [] { return true; };
    // The save names a control by its component name. A name that is not found, or one that
    // belongs to something that cannot take the focus, ends in a null cast and nothing happens.
    c.foca = [this](const std::string& nome) {
        if (auto* w = dynamic_cast<ui::WinControl*>(FindComponent(nome))) compras::Foca(w);
    };
    c.mostraPaginaItens = [this] { PageControl1->SetActivePage(TabSheetItens); };
    return c;
}

// ---- the entry category ----

// The typed invoice's species and series from its document model (and a producer's own).
void TF_Nota_Entrada_Detalhe_Novo::AplicaSerieDoModelo(bool insercao) {
    // Later writes win: the default series first, the formatted one over it, and a rural
    // producer's series and species over both. With a default of "1" and a formatted "001" the
    // header gets "001". The default species is taken only on request, while a model without a row
    // leaves the header's values as they are.
    Q_EspecieSerie->Close();
    Q_EspecieSerie->ParamByName("CODIGO")->SetAsString(Campo("CODIGO_MODELO_DOCUMENTO")->AsString());
    Q_EspecieSerie->Open();
    if (!Q_EspecieSerie->IsEmpty()) {
        db::Field* padrao = Q_EspecieSerie->FieldByName("SERIE_PADRAO");
        if (!padrao->IsNull()) Campo("SERIE")->SetValue(padrao->Value());
        db::Field* especie = Q_EspecieSerie->FieldByName("ESPECIE_PADRAO");
        if (insercao && !especie->IsNull()) Campo("ESPECIE")->SetValue(especie->Value());
        if (!Q_EspecieSerie->FieldByName("SERIE_FORMATADA")->IsNull())
            Campo("SERIE")->SetValue(Q_EspecieSerie->FieldByName("SERIE_FORMATADA")->Value());
    }
    if (vNFE_Produtor_Rural == 1) {
        ReabreParametros();
        Campo("ESPECIE")->SetValue(Q_Parametros->FieldByName("ESPECIE_NFE_ENT_PRODUTOR_RURAL")->Value());
        Campo("SERIE")->SetValue(Q_Parametros->FieldByName("SERIE_NFE_ENT_PRODUTOR_RURAL")->Value());
    }
}

// An invoice the company issues itself: its next own-issue number and its species and series.
void TF_Nota_Entrada_Detalhe_Novo::NumeraEmissaoPropria(int devolucao) {
    ReabreParametros();
    if (EmInsercao()) {
        // The producer's own invoice is tested first, so it keeps the type "NEP" even when the
        // category is a return. After it come "DS" for returns and "NE" for the rest. The number
        // is asked only on insertion, so a stored invoice keeps the one it has.
        const char* tipo = vNFE_Produtor_Rural == 1 ? "NEP" : devolucao == 1 ? "DS" : "NE";
        Q_NumeroNFe->Close();
        ParamChave(Q_NumeroNFe->ParamByName("CODIGO_EMPRESA"), Campo("CODIGO_EMPRESA")->Value());
        Q_NumeroNFe->ParamByName("TIPO_NOTA")->SetAsString(tipo);
        Q_NumeroNFe->Open();
        if (devolucao == 1) {
            Campo("SERIE")->SetValue(Q_Parametros->FieldByName("SERIE_DEVOLUCAO_SAIDA")->Value());
            Campo("ESPECIE")->SetValue(Q_Parametros->FieldByName("ESPECIE_DEVOLUCAO_SAIDA")->Value());
        } else {
            Campo("SERIE")->SetValue(Q_Parametros->FieldByName("SERIE_MATERIA_PRIMA")->Value());
            Campo("ESPECIE")->SetValue(Q_Parametros->FieldByName("ESPECIE_MATERIA_PRIMA")->Value());
        }
        Campo("NOTA_ENTRADA")->SetValue(Q_NumeroNFe->FieldByName("NUMERO_NOTA")->Value());
        Campo("ORIGEM")->SetAsString("D");
    }
    // These edits are locked for stored invoices as well as new ones, as their content comes from
    // the company's own numbering. DBEdit28Exit opens the same five when the category is not
    // issued by the company.
    for (ui::DBEdit* e : {DBEdit2, DBEdit3, DBEdit4, DBEdit25, DBEdit30}) e->SetEnabled(false);
}

// The groups of the header's right block the category asks for.
void TF_Nota_Entrada_Detalhe_Novo::GruposDaCategoria() {
    // The columns are tried in order and the first one equal to 1 decides: occurrence report, fuel
    // order, expense contract. Only when none of them applies is the purchase-order group shown,
    // unless the cattle-order test that follows hides it again.
    if (InteiroDoCampo(Q_Categoria, "SOLICITAR_BOLETIM_OCORRENCIA") == 1) {
        GroupBox1->SetVisible(false);
        solicita_boletim_ocorrencia = 1;
        exige_ordem_abastecimento = 0;
    } else if (InteiroDoCampo(Q_Categoria, "EXIGE_ORDEM_ABASTECIMENTO") == 1) {
        GroupBox1->SetVisible(false);
        solicita_boletim_ocorrencia = 0;
        exige_ordem_abastecimento = 1;
    } else if (InteiroDoCampo(Q_Categoria, "CONTRATO_DESPESA") == 1) {
        GroupBox1->SetVisible(false);
        solicita_boletim_ocorrencia = exige_ordem_abastecimento = 0;
        contrato_despesa = 1;
    } else {
        GroupBox1->SetVisible(true);
        solicita_boletim_ocorrencia = exige_ordem_abastecimento = 0;
        contrato_despesa = 0;
    }
    if (InteiroDoCampo(Q_Categoria, "EXIGE_ORDEM_COMPRA_ANIMAIS") == 1) {
        GroupBox1->SetVisible(false);
        solicita_boletim_ocorrencia = 0;
    }
    // The flags behind these groups were read from the category in DBEdit28Exit, so this method
    // has to run after them. A sales commission takes precedence: with valida_comissao set, the
    // group for purchase commissions and freight closings is not asked for.
    Boletins->MostraGrupo(solicita_boletim_ocorrencia == 1);
    PnlContaCorrente->SetVisible(valida_comissao);
    Contratos->MostraGrupos(contrato_despesa == 1, exige_ordem_abastecimento == 1,
                            InteiroDoCampo(Q_Categoria, "EXIGE_ORDEM_COMPRA_ANIMAIS") == 1,
                            !valida_comissao && (valida_comissao_compra || valida_fechamento_frete_compra));
    // The expense contract's group needs the taller header; otherwise the header's own rows.
    Panel1->SetHeight(Contratos->grbContratoDespesas->Visible() ? 320 : 236);
}

// Applies the entry category to the whole header. It runs when the edit is left, from FormShow
// when an invoice is loaded, and from the category search. The order inside matters: flags and
// copied defaults come first, since the visible pages, the party, the numbering and the access key
// are derived from them. Because it writes header fields, most of it is skipped for a header that
// is only read.
void TF_Nota_Entrada_Detalhe_Novo::DBEdit28Exit(ui::Component* Sender) {
    if (!MainTable->Active()) return;
    ReabreParametros();
    freteCategoria = false;
    const db::Value categoria = Campo("SEQUENCIAL_CATEGORIA_ENTRADA")->Value();
    // This query is read before the edit test below, so v_atualiza_boletim and the two invoice
    // kinds are known for an invoice opened only for reading too.
    if (Reabre(Q_CategoriaDevolucao, "CATEGORIA", categoria)) {
        v_atualiza_boletim = InteiroDoCampo(Q_CategoriaDevolucao, "IMPRIME_NOTA_DEVOLUCAO") == 0;
        NFE_transferenciaICMS = Q_CategoriaDevolucao->FieldByName("NOTA_TRANSFERENCIA_ICMS")->AsFloat();
        NFeEstorno = Q_CategoriaDevolucao->FieldByName("NFE_ESTORNO")->AsFloat();
    }
    // A header shown read-only keeps the layout of its last application.
    if (!EmEdicao()) return;
    const bool insercao = EmInsercao();
    // Hidden until the category has been read. If no category is found the page stays hidden;
    // otherwise it is shown near the end according to RELACIONAR_DOCUMENTOS.
    tsDocumentosRelacionados->SetTabVisible(false);

    // The name only when the category is new or changed: reopening keeps the stored one.
    db::Field* fCategoria = Campo("SEQUENCIAL_CATEGORIA_ENTRADA");
    // On insertion the name is always fetched; on a stored invoice the value read from the
    // database is compared with the present one. A code that is not found blanks both fields, so
    // the name of the former category does not stay beside the new code.
    if (insercao || fCategoria->OldValue() != fCategoria->Value()) {
        if (Reabre(Q_NomeCategoria, "CATEGORIA", categoria)) {
            Campo("NOME_CATEGORIA")->SetValue(Q_NomeCategoria->FieldByName("DESCRICAO")->Value());
            Campo("CATEGORIA_NOTA_COMPLEMENTO")->SetValue(Q_NomeCategoria->FieldByName("NOTA_COMPLEMENTO")->Value());
        } else {
            Campo("NOME_CATEGORIA")->SetAsString("");
            Campo("CATEGORIA_NOTA_COMPLEMENTO")->Clear();
        }
    }

    const bool achou = Reabre(Q_Categoria, "CATEGORIA", categoria);
    // The auxiliary quantity applies only under the billing method "METODO_M". A category that was
    // not found, an absent callback or another method gives 0.
    vInformarQtdeAuxMovEstoque = achou && contexto_.calculoFaturamento && contexto_.calculoFaturamento() == "METODO_M"
                                     ? InteiroDoCampo(Q_Categoria, "INFORMAR_QTDE_AUX_MOV_ESTOQUE")
                                     : 0;
    if (achou) {
        auto inteiro = [this](const char* c) { return InteiroDoCampo(Q_Categoria, c); };
        vNFE_Produtor_Rural = inteiro("NFE_PRODUTOR_RURAL");
        utiliza_registroc100 = inteiro("EFD_REGISTROC100");
        vObrigatorioTituloPagar = inteiro("OBRIGATORIO_TITULO_PAGAR");
        vRealizaApontamentoRetornoNotaRemessa = inteiro("REALIZAR_APONTAMENTO_RET_REM");
        utilizaQuantidadeCaixa = inteiro("UTILIZA_QUANTIDADE_CAIXA");
        valida_comissao = inteiro("VALIDA_COMISSAO") == 1;
        valida_comissao_compra = inteiro("VALIDA_COMISSAO_COMPRA") == 1;
        valida_fechamento_frete_compra = inteiro("VALIDA_FECHAMENTO_FRETE_COMPRA") == 1;
        freteCategoria = inteiro("FRETE") == 1;
        FsolicitarBoletimOcorrencia = Q_Categoria->FieldByName("SOLICITAR_BOLETIM_OCORRENCIA")->AsFloat();
        if (insercao) {
            // Copied only while the invoice is new. A stored one keeps what the category said when
            // it was made, even if the category has changed since then.
            Campo("EH_FRETE")->SetValue(Q_Categoria->FieldByName("FRETE")->Value());
            Campo("CREDITO_CIAP")->SetValue(Q_Categoria->FieldByName("CREDITO_CIAP")->Value());
            Campo("EXIGE_OS_MNT_APLICACAO_DIRETA")->SetValue(Q_Categoria->FieldByName("EXIGE_OS_MNT_APLICACAO_DIRETA")->Value());
        }
        Campo("IMPRIME_NOTA")->SetValue(Q_Categoria->FieldByName("IMPRIME_NOTA_DEVOLUCAO")->Value());
        if (insercao) {
            // A new invoice takes its document model from the category. The remembered model is
            // updated at the end of the block, so that DBEdtModeloDocumentoExit, which compares
            // the two, does not treat this default as a change made by the clerk.
            Campo("CODIGO_MODELO_DOCUMENTO")->SetValue(Q_Categoria->FieldByName("CODIGO_MODELO_DOCUMENTO_EFD")->Value());
            Campo("DESCRICAO_MODELO_DOCUMENTO")->SetValue(Q_Categoria->FieldByName("DESC_MODELO_DOCUMENTO_EFD")->Value());
            Campo("ID_MODELO_DOCUMENTO_EFD")->SetValue(Q_Categoria->FieldByName("ID_MODELO_DOCUMENTO_EFD")->Value());
            Campo("ID_MODELO_DOCUMENTO")->SetValue(Q_Categoria->FieldByName("ID_MODELO_DOCUMENTO_EFD")->Value());
            Campo("SERIE")->SetValue(Q_Categoria->FieldByName("SERIE_PADRAO")->Value());
            v_codigo_modelo_documento_old = Campo("CODIGO_MODELO_DOCUMENTO")->AsString();
        }
        // Depends on two fields written just above: IMPRIME_NOTA and, for a new invoice, the
        // model's id. Called earlier, it would judge the access key by the former category.
        ExibeChaveAcesso();
        v_credito_icms_ativo_permanente = inteiro("CREDITO_ICMS_ATIVO_PERMANENTE");
        if (vNFE_Produtor_Rural == 1) {
            ReabreParametros();
            Campo("ESPECIE")->SetValue(Q_Parametros->FieldByName("ESPECIE_NFE_ENT_PRODUTOR_RURAL")->Value());
            Campo("SERIE")->SetValue(Q_Parametros->FieldByName("SERIE_NFE_ENT_PRODUTOR_RURAL")->Value());
        }
        // A fixed-asset ICMS credit carries no values of its own: zeroed and locked.
        const bool credito = v_credito_icms_ativo_permanente == 1;
        const std::pair<ui::DBEdit*, const char*> valores[] = {{DBEdit7, "TOTAL_PRODUTOS"}, {DBEdit8, "DESCONTOS"},
                                                              {DBEdit9, "DESPESAS_ACESSORIAS"}, {DBEdit29, "VALOR_SERVICO"},
                                                              {DBEdit10, "VALOR_TOTAL"}};
        // With a credit the five amounts become 0 and grey; without one only the lock is lifted
        // and the amounts stay. The state of DBEdit8 set here is read elsewhere as well:
        // descontoItemLiberado uses it to decide whether items may carry a discount.
        for (auto [edit, coluna] : valores) {
            if (credito) Campo(coluna)->SetAsFloat(0);
            edit->SetEnabled(!credito);
            edit->SetColor(credito ? ui::clMenu : ui::clWindow);
        }
        LigaVencimentos(!credito);
        grd_Titulo_Pagar->SetEnabled(true);
        PnRecepcao->SetVisible(inteiro("SOLICITA_NUMERO_RECEPCAO") == 1);
        Estoque = inteiro("ESTOQUE");
        TabSheetFrete->SetTabVisible(false);
        // A freight invoice names the state it goes to.
        Label10->SetVisible(freteCategoria);
        DBLookupComboBox1->SetVisible(freteCategoria);
        if (freteCategoria) {
            Q_UF->Close();
            Q_UF->Open();
        } else {
            Campo("UF_DESTINO")->Clear();
        }
        // The tax page is hidden only when both columns are 0. LIVRO_FISCAL 0 with CONTA_DEBITO 1
        // shows it.
        TabSheetImpostos->SetTabVisible(!(inteiro("LIVRO_FISCAL") == 0 && inteiro("CONTA_DEBITO") == 0));
        TabSheetEquipamento->SetTabVisible(inteiro("INFORMAR_EQUIPAMENTO_ITEM") == 1);
        TabInvoice->SetTabVisible(inteiro("UTILIZA_INVOICE") == 1);
        // Has to follow the reading of the commission and freight flags, which this call turns
        // into visible groups.
        GruposDaCategoria();
        tbsContabil->SetTabVisible(LeConfiguracao("UTILIZA_OBJETO_CUSTO_ENTRADA").AsString() == "1");
        // The transport page: asked by the category, or a transport document's model.
        const bool transporte =
            inteiro("REGISTRO_88_GRF") == 1 || inteiro("IMPORTACAO") == 1 || inteiro("NFE_ESTORNO") == 1 ||
            compras::Em(Campo("CODIGO_MODELO_DOCUMENTO")->AsString(), {"57", "63", "67"}) || NFeEstorno == 1;
        // Any one of the conditions is enough. The document model is read from the header, so a
        // new invoice must have received its category's model before this point.
        // DBEdtModeloDocumentoExit decides again when the clerk types another model.
        tbsTransporte->SetTabVisible(transporte);
        if (freteCategoria && !transporte) PnlTransporte->SetVisible(true);

        // The counterpart: a customer for a return, a supplier otherwise.
        const int devolucao = inteiro("DEVOLUCAO");
        HabilitaFornecedorOuCliente(devolucao);
        // The code of the party not in use is cleared together with the change of binding.
        // Otherwise a category switched from purchase to return would leave a supplier in the
        // header next to the customer.
        if (devolucao == 1) Campo("CODIGO_FORNECEDOR")->Clear();
        else Campo("CODIGO_CLIENTE")->Clear();
        Campo("DEVOLUCAO")->SetValue(Q_Categoria->FieldByName("DEVOLUCAO")->Value());
        if (devolucao == 1 && insercao && inteiro("IMPRIME_NOTA_DEVOLUCAO") == 1) {
            ReabreParametros();
            if (InteiroDoCampo(Q_Parametros, "CONTROLA_NUMERACAO_NOTA") == 1) {
                Campo("SERIE")->SetValue(Q_Parametros->FieldByName("SERIE_MATERIA_PRIMA")->Value());
                Campo("ESPECIE")->SetValue(Q_Parametros->FieldByName("ESPECIE_MATERIA_PRIMA")->Value());
                // Only an empty number is filled, so one that is already there is kept. The
                // species and series had to be written first, because the query for the next
                // number is keyed on them as well as on the company.
                if (Campo("NOTA_ENTRADA")->IsNull()) {
                    Q_NumeroControlado->Close();
                    ParamChave(Q_NumeroControlado->ParamByName("CODIGO_EMPRESA"), Campo("CODIGO_EMPRESA")->Value());
                    Q_NumeroControlado->ParamByName("ESPECIE")->SetValue(Campo("ESPECIE")->Value());
                    Q_NumeroControlado->ParamByName("SERIE")->SetValue(Campo("SERIE")->Value());
                    Q_NumeroControlado->Open();
                    Campo("NOTA_ENTRADA")->SetValue(Q_NumeroControlado->FieldByName("NOTA_SAIDA")->Value());
                }
            } else if (Campo("SITUACAO")->AsString() != "F") {
                AplicaSerieDoModelo(true);
            }
        }

        // The invoice it complements, when the category is a complement.
        const bool complemento = inteiro("NOTA_COMPLEMENTO") == 1;
        for (ui::Control* c : {static_cast<ui::Control*>(LblNFOrigem), static_cast<ui::Control*>(dbNFOrigem),
                               static_cast<ui::Control*>(LblSerieComplemento), static_cast<ui::Control*>(dbSerieOrigem)})
            c->SetVisible(complemento);
        // Leaving a complement category drops the reference to the original invoice. The fields
        // are hidden at the same time, and a value left in them would be saved unseen.
        if (!complemento) {
            Campo("NOTA_COMPLEMENTO")->Clear();
            Campo("SERIE_COMPLEMENTO")->Clear();
        }
        const int utilizaNfe = contexto_.utilizaNfe ? contexto_.utilizaNfe() : 0;
        // Both conditions mark an invoice the company issues itself: electronic invoices in use,
        // where an absent callback counts as 0, and a category that prints the document.
        // NumeraEmissaoPropria then writes origin "D" on a new invoice; in the other case a new
        // invoice gets "M" and its number is typed.
        if (utilizaNfe == 1 && inteiro("IMPRIME_NOTA_DEVOLUCAO") == 1) {
            NumeraEmissaoPropria(devolucao);
        } else {
            if (insercao) Campo("ORIGEM")->SetAsString("M");
            for (ui::DBEdit* e : {DBEdit2, DBEdit3, DBEdit4, DBEdit25, DBEdit30}) e->SetEnabled(true);
            if (Campo("SITUACAO")->AsString() != "F") AplicaSerieDoModelo(insercao);
        }
        tsDocumentosRelacionados->SetTabVisible(inteiro("RELACIONAR_DOCUMENTOS") == 1);
        v_nf_importacao_cat108 = inteiro("IMPORTACAO") == 1 && inteiro("PORTARIA_CAT108_2013") == 1;
        if (!Q_Categoria->FieldByName("OBRIGATORIO_ORDEM_COMPRA")->IsNull())
            obriga_ordem_compra = inteiro("OBRIGATORIO_ORDEM_COMPRA");
    }
    // Comes after the steps that set a species from the model or the parameters, so for a new
    // invoice of model 55 "NFe" is what remains.
    if (Campo("CODIGO_MODELO_DOCUMENTO")->AsString() == "55" && insercao) Campo("ESPECIE")->SetAsString("NFe");
    if (Sender == DBEdit28) {
        for (ui::WinControl* c : {static_cast<ui::WinControl*>(DBEdtCNPJPessoa), static_cast<ui::WinControl*>(DBEdit4),
                                  static_cast<ui::WinControl*>(DBEdit25), static_cast<ui::WinControl*>(DBEdit30),
                                  static_cast<ui::WinControl*>(dbNFOrigem), static_cast<ui::WinControl*>(dbSerieOrigem)})
            if (c->Showing() && c->CanFocus()) {
                c->SetFocus();
                break;
            }
    }
    // The energy page is settled before the lower page control is shown or hidden, because that
    // depends on which pages are visible. ConfiguraTransporte follows and acts only if its page is
    // shown.
    ConfiguraAbaEnergia();
    exibePageControlInferior();
    ConfiguraTransporte();
    // Updated after ConfiguraTransporte, which compares the old category with the new one to
    // decide whether to write the category's freight type and modality. Moved above it, a change
    // of category would go unnoticed there.
    v_sequencial_categoria_entrada_old = Campo("SEQUENCIAL_CATEGORIA_ENTRADA")->AsInteger();
    ChaveSefaz->ExibeConsultaChaveSefaz();
}

// ---- the counterpart: supplier, or customer of a return ----

void TF_Nota_Entrada_Detalhe_Novo::PesquisaFornecedorCNPJ(const std::string& cnpj, Variant& codigo, Variant& uf,
                                                          Variant& razaoSocial) {
    // The CNPJ's digits only, quoted: whatever else was typed cannot reach the statement.
    const std::string sql =
        compras::TextoSql(U_Nota_Entrada_Detalhe_Novo_sql::PesquisaFornecedorCNPJ) + core::QuotedStr(SoDigitos(cnpj));
    // All three results are given a value on each path. Nothing chosen leaves them all Null, which
    // the caller recognises by the code; a chosen code that is not found again leaves the state
    // and name Null.
    codigo = PesquisaGlobal5().Open(sql, 1, 2, 3, pgWordSearch);
    uf = razaoSocial = Variant::Null();
    if (codigo.IsNull() || codigo.IsEmpty()) {
        codigo = Variant::Null();
        return;
    }
    // By the chosen code alone: the CNPJ would bring back every supplier of it.
    Q_Fornecedor->Close();
    // The tax number of the last lookup may still be in this parameter, as AbreParte sets it. It
    // is made null, with its type declared, so that only the code selects the supplier.
    Q_Fornecedor->ParamByName("CGC_FORNECEDOR")->SetDataType(db::FieldType::String);
    Q_Fornecedor->ParamByName("CGC_FORNECEDOR")->SetValue(db::Value());
    if (Reabre(Q_Fornecedor, "CODIGO_FORNECEDOR", db::Value(codigo.AsInteger()))) {
        uf = Variant::FromValue(Q_Fornecedor->FieldByName("UF")->Value(), db::FieldType::String);
        razaoSocial = Variant::FromValue(Q_Fornecedor->FieldByName("RAZAO_SOCIAL")->Value(), db::FieldType::String);
    }
}

// The party's query by the code typed, or by the CNPJ (the code then 0) when the CNPJ edit
// was left last.
void TF_Nota_Entrada_Detalhe_Novo::AbreParte(db::Query* q, const char* codigo, const char* cnpj) {
    // ctrl is set by LocalizaParte just before. Leaving the code edit with 120 searches by 120 and
    // a null tax number; leaving the tax-number edit searches by code 0 and the number typed.
    // Since both parameters are written each time, nothing from the previous search remains.
    const bool porCnpj = ctrl == DBEdtCNPJPessoa;
    q->Close();
    ParamChave(q->ParamByName(codigo), porCnpj ? db::Value(std::int64_t{0}) : Campo(codigo)->Value());
    q->ParamByName(cnpj)->SetDataType(db::FieldType::String);
    q->ParamByName(cnpj)->SetValue(porCnpj ? Campo(cnpj)->Value() : db::Value());
    q->Open();
}

// The party found (its first row) into the header, refused when its entity is inactive.
void TF_Nota_Entrada_Detalhe_Novo::AssumeParte(db::Query* q, const std::string& quem, const char* codigo,
                                               const char* razao, const char* cnpj) {
    // The inactive entity is refused before any field is written. The lines after it count on
    // core::Abort not returning, so a refused party does not get into the header. An accepted one
    // goes both into its own columns and into the ones shared by customer and supplier.
    if (!EntidadeAtiva(q->FieldByName("ID_ENTIDADE")->AsInteger())) {
        ui::MessageDlg("Atenção! Esse " + quem + " encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! ",
                       ui::mtError, {ui::mbOK});
        core::Abort();
    }
    Campo(codigo)->SetValue(q->FieldByName(codigo)->Value());
    Campo("CODIGO_CLIENTE_FORNECEDOR")->SetValue(q->FieldByName(codigo)->Value());
    Campo(razao)->SetValue(q->FieldByName("RAZAO_SOCIAL")->Value());
    Campo("NOME_CLIENTE_FORNECEDOR")->SetValue(q->FieldByName("RAZAO_SOCIAL")->Value());
    Campo("UF_CLIENTE_FORNECEDOR")->SetValue(q->FieldByName("UF")->Value());
    Campo(cnpj)->SetAsString(q->FieldByName("CGC")->AsString());
}

void TF_Nota_Entrada_Detalhe_Novo::ValidaFornecedor() {
    if (!EmEdicao()) return;
    // An unchanged code other than 0 ends here, so merely passing through the edit does not clear
    // the contract, title and instalment below. Code 0 goes on, since it does not name a supplier
    // that was already looked up.
    if (Campo("CODIGO_FORNECEDOR")->AsString() == vCGCFornecedorold && Campo("CODIGO_FORNECEDOR")->AsInteger() != 0)
        return;
    // These fields belong to the former party. They are sought with FindField, and one the header
    // dataset does not have is skipped.
    for (const char* c : {"CODIGO_CLIENTE", "RAZAO_SOCIAL_CLIENTE", "CODIGO_CLIENTE_FORNECEDOR", "NOME_CLIENTE_FORNECEDOR",
                          "UF_CLIENTE_FORNECEDOR", "ID_CONTRATO", "NUMERO_TITULO", "VENCIMENTO_PARCELA"})
        if (db::Field* f = MainTable->FindField(c)) f->Clear();
    // The search reads the code and the tax number from the header, so it must run before the next
    // loop clears both. If nothing is found, the cleared fields remain and the header has no
    // supplier.
    AbreParte(Q_Fornecedor, "CODIGO_FORNECEDOR", "CGC_FORNECEDOR");
    for (const char* c : {"CODIGO_FORNECEDOR", "RAZAO_SOCIAL_FORNECEDOR", "NOME_CLIENTE_FORNECEDOR",
                          "CODIGO_CLIENTE_FORNECEDOR", "UF_CLIENTE_FORNECEDOR", "CGC_FORNECEDOR"})
        Campo(c)->Clear();
    if (Q_Fornecedor->IsEmpty()) return;
    // A single match is taken directly. Several matches mean the same tax number on more than one
    // supplier, and the choice is left to the clerk below.
    if (Q_Fornecedor->RecordCount() == 1) {
        AssumeParte(Q_Fornecedor, "Fornecedor", "CODIGO_FORNECEDOR", "RAZAO_SOCIAL_FORNECEDOR", "CGC_FORNECEDOR");
        Cabecalho->AplicaPaisEntidadeFornecedor();
        return;
    }
    // Suppliers sharing the CNPJ: the clerk chooses one (nothing chosen leaves it empty).
    Variant codigo, uf, razao;
    const std::string cnpj = Q_Fornecedor->FieldByName("CGC")->AsString();
    PesquisaFornecedorCNPJ(cnpj, codigo, uf, razao);
    // Nothing chosen leaves the supplier fields as cleared. The country step still runs, so that
    // it follows a header without a supplier.
    if (codigo.IsNull()) {
        Cabecalho->AplicaPaisEntidadeFornecedor();
        return;
    }
    Campo("CODIGO_FORNECEDOR")->SetAsInteger(codigo.AsInteger());
    Campo("CODIGO_CLIENTE_FORNECEDOR")->SetAsInteger(codigo.AsInteger());
    Campo("RAZAO_SOCIAL_FORNECEDOR")->SetValue(razao.ToValue());
    Campo("NOME_CLIENTE_FORNECEDOR")->SetValue(razao.ToValue());
    Campo("UF_CLIENTE_FORNECEDOR")->SetValue(uf.ToValue());
    Campo("CGC_FORNECEDOR")->SetAsString(cnpj);
    Cabecalho->AplicaPaisEntidadeFornecedor();
}

// The supplier's fields are cleared first, as a header of a return carries a customer.
// CODIGO_CLIENTE and CGC_CLIENTE are left until AbreParte has used them for the search, and they
// go only if no customer is found. During loading V_Carrega_CPF_CNPJ stops all this.
void TF_Nota_Entrada_Detalhe_Novo::ValidaCliente() {
    if (!V_Carrega_CPF_CNPJ) return;
    for (const char* c : {"CODIGO_FORNECEDOR", "RAZAO_SOCIAL_FORNECEDOR", "NOME_CLIENTE_FORNECEDOR",
                          "CODIGO_CLIENTE_FORNECEDOR", "UF_CLIENTE_FORNECEDOR"})
        Campo(c)->Clear();
    AbreParte(Q_Cliente, "CODIGO_CLIENTE", "CGC_CLIENTE");
    if (Q_Cliente->IsEmpty()) {
        for (const char* c : {"CODIGO_CLIENTE", "RAZAO_SOCIAL_CLIENTE", "NOME_CLIENTE_FORNECEDOR",
                              "CODIGO_CLIENTE_FORNECEDOR", "UF_CLIENTE_FORNECEDOR", "CGC_CLIENTE"})
            Campo(c)->Clear();
        Cabecalho->VerificaPropriedadeCliente();
        return;
    }
    AssumeParte(Q_Cliente, "Cliente", "CODIGO_CLIENTE", "RAZAO_SOCIAL_CLIENTE", "CGC_CLIENTE");
    Cabecalho->VerificaPropriedadeCliente();
}

// Leaving the code or the CNPJ edit: the party looked up by what the clerk left; whatever the
// lookup ends in, the placeholders follow what the edits hold.
void TF_Nota_Entrada_Detalhe_Novo::SaiDaParte(ui::DBEdit* deixado, ui::DBEdit* outro) {
    // The placeholders are refreshed on both ways out. The error is thrown again unchanged, so an
    // Abort raised for an inactive party still stops the action that caused the exit.
    try {
        LocalizaParte(deixado, outro);
    } catch (...) {
        Cabecalho->AtualizaCamposTransparentes();
        throw;
    }
    Cabecalho->AtualizaCamposTransparentes();
}

// Looks up the party after its code or tax number was left. deixado is the edit that was left and
// decides how to search; outro is its partner. The steps build on each other: ctrl before the
// search, the search before the state and carrier steps, and the remembered codes last.
void TF_Nota_Entrada_Detalhe_Novo::LocalizaParte(ui::DBEdit* deixado, ui::DBEdit* outro) {
    if (!MainTable->Active()) return;
    // Whatever happens, the next entry compares with what the header holds now.
    struct Fim {
        TF_Nota_Entrada_Detalhe_Novo* f;
        // A destructor is used so that this also happens when the header is not being edited and
        // when the lookup ends in an Abort. It does not run for a closed header, since the method
        // has returned before the object exists.
        ~Fim() {
            f->vCGCFornecedorold = f->Campo("CODIGO_FORNECEDOR")->AsString();
            f->codigo_fornecedor_pesquisa_lupa = 0;
        }
    } fim{this};
    if (!EmEdicao()) return;
    // The code and the tax number name the same party. Emptying one therefore empties the other,
    // or the one left would still point at the party the clerk has just removed.
    if (Campo(deixado->DataField().c_str())->IsNull()) Campo(outro->DataField().c_str())->Clear();
    ctrl = deixado;
    if (ClienteNaParte()) ValidaCliente();
    else ValidaFornecedor();
    Cabecalho->AplicaUfPropriedade();
    // The carrier step runs only if a code differs from the remembered one. The new codes are
    // stored after the comparison, and if the lookup throws they are not reached, so the change
    // still counts next time.
    if (Campo("CODIGO_CLIENTE")->AsInteger() != v_codigo_cliente_old ||
        Campo("CODIGO_FORNECEDOR")->AsInteger() != v_codigo_fornecedor_old)
        Cabecalho->AtualizaTransportadoraCTe();
    v_codigo_cliente_old = Campo("CODIGO_CLIENTE")->AsInteger();
    v_codigo_fornecedor_old = Campo("CODIGO_FORNECEDOR")->AsInteger();
}

void TF_Nota_Entrada_Detalhe_Novo::DBEdit1Exit(ui::Component*) { SaiDaParte(DBEdit1, DBEdtCNPJPessoa); }

// Another supplier typed: the closings chosen for the one before are not his.
void TF_Nota_Entrada_Detalhe_Novo::DBEdit1Change(ui::Component*) {
    // Text changes also occur when the dataset moves or code writes the field. Requiring the focus
    // limits the clearing to what the clerk types himself.
    if (!DBEdit1->Focused() || !EmEdicao()) return;
    if (valida_comissao) Campo("ID_CONTA_CORRENTE_AGENTE")->Clear();
    if (valida_comissao_compra || valida_fechamento_frete_compra) Campo("ID_CONTA_CORRENTE_ENTIDADE")->Clear();
}

// The return's financial rule follows the entry date against the new rule's start.
void TF_Nota_Entrada_Detalhe_Novo::DBDateEdit1Exit(ui::Component*) {
    Boletins->MostraGrupo(Boletins->GroupBox6->Visible());
}

void TF_Nota_Entrada_Detalhe_Novo::DBEdtCNPJPessoaExit(ui::Component*) { SaiDaParte(DBEdtCNPJPessoa, DBEdit1); }

// The series typed, in its model's mask when the model has one ("1" of a "000" model is "001");
// a series that is not a number for such a model is the database's conversion error.
void TF_Nota_Entrada_Detalhe_Novo::DBEdit3Exit(ui::Component*) {
    if (!MainTable->Active() || !EmEdicao()) return;
    const std::string serie = core::Trim(Campo("SERIE")->AsString());
    if (serie.empty()) return;
    Q_EspecieSerie->Close();
    Q_EspecieSerie->ParamByName("CODIGO")->SetAsString(Campo("CODIGO_MODELO_DOCUMENTO")->AsString());
    Q_EspecieSerie->Open();
    // Without a model row or a mask, the series stays exactly as typed.
    if (Q_EspecieSerie->IsEmpty() || Q_EspecieSerie->FieldByName("FORMATO_SERIE")->IsNull()) return;
    Q_FormataSerie->Close();
    Q_FormataSerie->ParamByName("SERIE")->SetAsString(serie);
    Q_FormataSerie->ParamByName("CODIGO")->SetAsString(Campo("CODIGO_MODELO_DOCUMENTO")->AsString());
    Q_FormataSerie->Open();
    if (!Q_FormataSerie->IsEmpty()) Campo("SERIE")->SetValue(Q_FormataSerie->FieldByName("SERIE")->Value());
}

// A company that is unknown or not allowed is cleared and the focus put back before the Abort, so
// its code does not stay in the header. An accepted one brings its name, state and country along.
void TF_Nota_Entrada_Detalhe_Novo::DBEdit5Exit(ui::Component*) {
    if (!MainTable->Active() || !EmEdicao()) return;
    if (!Reabre(Q_Empresa, "CODIGO_EMPRESA", Campo("CODIGO_EMPRESA")->Value())) {
        ui::MessageDlg("Empresa não permitida ou não cadastrada!", ui::mtError, {ui::mbOK});
        Campo("CODIGO_EMPRESA")->Clear();
        compras::Foca(DBEdit5);
        core::Abort();
    }
    Campo("RAZAO_SOCIAL_EMPRESA")->SetValue(Q_Empresa->FieldByName("RAZAO_SOCIAL")->Value());
    Campo("UF_EMPRESA")->SetValue(Q_Empresa->FieldByName("UF")->Value());
    Campo("CODIGO_PAIS")->SetValue(Q_Empresa->FieldByName("CODIGO_PAIS")->Value());
    ChaveSefaz->ExibeConsultaChaveSefaz();
    // An access key typed earlier was checked under the former company. The error mark is taken
    // back and the key's exit handler run by hand, so the check is made again for the new one. A
    // blank key needs no check.
    if (!core::Trim(Campo("CHAVE_ACESSO_NFE")->AsString()).empty()) {
        ChaveSefaz->ErroChaveAcessoSefaz = "N";
        ChaveSefaz->DBEdit_ChaveAcessoNFeExit(DBEdit_ChaveAcessoNFe);
    }
}

// Takes the model's id and description from its code, then settles the pages that depend on the
// model. An empty code just clears the two; an unknown one is refused with an Abort, before the
// remembered model changes. The access-key rules are worked out last, because they read the id
// written here.
void TF_Nota_Entrada_Detalhe_Novo::DBEdtModeloDocumentoExit(ui::Component*) {
    if (!MainTable->Active()) return;
    const std::string codigo = core::Trim(Campo("CODIGO_MODELO_DOCUMENTO")->AsString());
    if (codigo.empty()) {
        Campo("DESCRICAO_MODELO_DOCUMENTO")->SetAsString("");
        Campo("ID_MODELO_DOCUMENTO_EFD")->Clear();
    } else {
        Q_Modelo->Close();
        Q_Modelo->ParamByName("CODIGO")->SetAsString(codigo);
        Q_Modelo->Open();
        if (Q_Modelo->IsEmpty()) {
            Campo("DESCRICAO_MODELO_DOCUMENTO")->SetAsString("");
            Campo("ID_MODELO_DOCUMENTO_EFD")->Clear();
            ui::MessageDlg("Modelo do Documento inválido ou não cadastrado!", ui::mtWarning, {ui::mbOK});
            compras::Foca(DBEdtModeloDocumento);
            core::Abort();
        }
        Campo("ID_MODELO_DOCUMENTO_EFD")->SetValue(Q_Modelo->FieldByName("ID_MODELO_DOCUMENTO_EFD")->Value());
        Campo("DESCRICAO_MODELO_DOCUMENTO")->SetValue(Q_Modelo->FieldByName("DESCRICAO")->Value());
        ConfiguraAbaEnergia();
        if (codigo != v_codigo_modelo_documento_old) {
            if (compras::Em(codigo, {"57", "63", "67"}) || NFeEstorno == 1) {
                if (!tbsTransporte->TabVisible()) {
                    // The page must be visible before ConfiguraTransporte is called, as that
                    // method returns at once on a hidden page.
                    tbsTransporte->SetTabVisible(true);
                    ConfiguraTransporte();
                }
            } else {
                tbsTransporte->SetTabVisible(false);
                // Leaving a transport document drops what only it had.
                if (compras::Em(v_codigo_modelo_documento_old, {"57", "63", "67"}) && EmEdicao())
                    for (const char* c : {"TIPO_FRETE", "ID_MODALIDADE_TRANSPORTE"}) Campo(c)->Clear();
            }
            exibePageControlInferior();
        }
        Cabecalho->AtualizaTransportadoraCTe();
        // Remembered after the comparisons above. The next exit with the same code skips the block
        // that shows or hides the transport page and clears its fields.
        v_codigo_modelo_documento_old = codigo;
    }
    ExibeChaveAcesso();
    ChaveSefaz->ExibeConsultaChaveSefaz();
    // A model that now checks keys checks the key typed before it.
    if (PnConsultaChaveAcesso->Visible()) {
        ChaveSefaz->v_ChaveAcessoNfe.clear();
        ChaveSefaz->ErroChaveAcessoSefaz = "N";
        ChaveSefaz->DBEdit_ChaveAcessoNFeExit(DBEdit_ChaveAcessoNFe);
    }
    // Only model 55 can keep an access-key error. For any other code, an empty one included, the
    // mark is taken back so that it does not reach the save.
    if (codigo != "55") ChaveSefaz->ErroChaveAcessoSefaz = "N";
}

void TF_Nota_Entrada_Detalhe_Novo::DBEdit13Exit(ui::Component*) {
    // The search button's enabled state serves as the sign of a locked transport page, since
    // BloqueiaTransporte disables it. The carrier's plate and name are then left as stored.
    if (!MainTable->Active() || !EmEdicao() || !b_transportadora->Enabled()) return;
    // Carrier 0 is no carrier: only its name goes.
    if (Campo("SEQUENCIAL_TRANSPORTADORA")->AsInteger() <= 0) {
        Campo("RAZAO_SOCIAL")->Clear();
        return;
    }
    if (!Reabre(Q_Transportadora, "SEQUENCIAL_TRANSPORTADORA", Campo("SEQUENCIAL_TRANSPORTADORA")->Value())) {
        ui::MessageDlg("Tranportadora não encontrada ou não cadastrada!", ui::mtWarning, {ui::mbOK});
        compras::Foca(DBEdit13);
        core::Abort();
    }
    Campo("PLACA_VEICULO")->SetValue(Q_Transportadora->FieldByName("PLACA_VEICULO")->Value());
    Campo("UF_PLACA")->SetValue(Q_Transportadora->FieldByName("UF_PLACA")->Value());
    Campo("RAZAO_SOCIAL")->SetValue(Q_Transportadora->FieldByName("RAZAO_SOCIAL")->Value());
    if (!EntidadeAtiva(Q_Transportadora->FieldByName("ID_ENTIDADE")->AsInteger())) {
        ui::MessageDlg("Atenção! Essa Transportadora encontra-se inativada no Sistema. Verificar o Cadastro de Entidades! ",
                       ui::mtError, {ui::mbOK});
        core::Abort();
    }
}

// Finds the modality by its trimmed code and fills its id, description and plate rule. It is also
// called by hand, from the search button and from ConfiguraTransporte, after they write a code.
// The plate rule is kept in UTILIZA_PLACA, from which FormShow restores the plate fields'
// visibility when the invoice is opened again.
void TF_Nota_Entrada_Detalhe_Novo::DBEdit17Exit(ui::Component*) {
    if (!MainTable->Active() || !EmEdicao()) return;
    const std::string codigo = core::Trim(Campo("CODIGO_MODALIDADE_TRANSPORTE")->AsString());
    if (codigo.empty()) {
        // No modality: the plate fields stay as they were.
        Campo("ID_MODALIDADE_TRANSPORTE")->Clear();
        Campo("DESCRICAO_MODALIDADE_TRANSP")->SetAsString("");
        Campo("UTILIZA_PLACA")->SetAsFloat(0);
        return;
    }
    Q_ModalidadeTransp->Close();
    Q_ModalidadeTransp->ParamByName("CODIGO_MODALIDADE_TRANSPORTE")->SetAsString(codigo);
    Q_ModalidadeTransp->Open();
    if (Q_ModalidadeTransp->IsEmpty()) {
        ui::MessageDlg("Modalidade de Transporte não encontrada!", ui::mtWarning, {ui::mbOK});
        compras::Foca(DBEdit17);
        core::Abort();
    }
    Campo("ID_MODALIDADE_TRANSPORTE")->SetValue(Q_ModalidadeTransp->FieldByName("ID_MODALIDADE_TRANSPORTE")->Value());
    Campo("DESCRICAO_MODALIDADE_TRANSP")
        ->SetValue(Q_ModalidadeTransp->FieldByName("DESCRICAO_MODALIDADE_TRANSP")->Value());
    const int placa = InteiroDoCampo(Q_ModalidadeTransp, "UTILIZA_PLACA");
    Campo("UTILIZA_PLACA")->SetAsFloat(placa);
    ExibePlacaVeiculo(placa == 1);
}

void TF_Nota_Entrada_Detalhe_Novo::ExibePlacaVeiculo(bool visivel) {
    for (ui::Control* c : {static_cast<ui::Control*>(Label18), static_cast<ui::Control*>(DBEdit14),
                           static_cast<ui::Control*>(DBEdit15)})
        c->SetVisible(visivel);
}

// Follows the pattern of the search buttons in this form: focus the edit, let the clerk choose,
// store the code and call the exit handler. The checks and the description are thus kept in that
// handler alone. A cancelled search gives Null and changes nothing.
void TF_Nota_Entrada_Detalhe_Novo::b_modalidadeClick(ui::Component*) {
    compras::Foca(DBEdit17);
    const Variant v = compras::PesquisaGlobalNota(compras::TextoSql(U_Nota_Entrada_Detalhe_Novo_sql::PesquisaModalidade), 1, true);
    if (v.IsNull()) return;
    Campo("CODIGO_MODALIDADE_TRANSPORTE")->SetAsString(v.AsString());
    DBEdit17Exit(DBEdit17);
}

void TF_Nota_Entrada_Detalhe_Novo::b_transportadoraClick(ui::Component*) {
    compras::Foca(DBEdit13);
    const Variant v =
        compras::PesquisaGlobalNota(compras::TextoSql(U_Nota_Entrada_Detalhe_Novo_sql::PesquisaTransportadora), 2, true);
    if (v.IsNull()) return;
    Campo("SEQUENCIAL_TRANSPORTADORA")->SetAsInteger(v.AsInteger());
    DBEdit13Exit(DBEdit13);
}

void TF_Nota_Entrada_Detalhe_Novo::EditKeyDown(ui::Component* Sender, ui::Word& Key, ui::ShiftState) {
    if (Key != ui::VK_F3) return;
    // F3 in an edit stands for its search button. An edit that is not listed gives a null pointer
    // and the key does nothing; a disabled button is respected too, so a locked field cannot be
    // changed from the keyboard.
    ui::SpeedButton* botao = Sender == DBEdit17   ? b_modalidade
                             : Sender == DBEdit13 ? b_transportadora
                             : Sender == DBEdit31 ? b_moeda
                             : Sender == DBEdit11 ? b_solicitante
                             : Sender == DBEdit32 ? b_propriedade
                                                  : nullptr;
    if (botao && botao->Enabled()) botao->OnClick(botao);
}

void TF_Nota_Entrada_Detalhe_Novo::DBEdit31Exit(ui::Component*) {
    if (!MainTable->Active() || !EmEdicao()) return;
    Campo("DESCRICAO_INDICE")
        ->SetValue(BuscaValor("korva_fin.indice", "descricao", "codigo_indice", Campo("CODIGO_INDICE")->AsInteger())
                       .ToValue());
}

void TF_Nota_Entrada_Detalhe_Novo::DBEdit16Exit(ui::Component*) {
    if (!MainTable->Active() || Campo("ID_RECEPCAO_PRODUTO")->IsNull()) return;
    // A reception already tied to an invoice is refused, but not the one this invoice had
    // when it was read: re-saving it keeps it.
    const db::Value lida = Campo("ID_RECEPCAO_PRODUTO")->OldValue();
    // The value as read may come back as an integer or a float, so both are compared as whole
    // numbers: 812.0 rounds to 812 and matches 812. A null one, meaning no reception before,
    // matches nothing.
    const bool mesma = lida.IsInteger()  ? lida.Integer() == Campo("ID_RECEPCAO_PRODUTO")->AsInteger()
                       : lida.IsFloat() ? core::Round(lida.Float()) == Campo("ID_RECEPCAO_PRODUTO")->AsInteger()
                                        : false;
    // A new invoice, or a changed reception on a stored one, asks for a free reception (LIVRE 1).
    // The same reception in edit, or a header only being read, passes 0 so that the invoice's own
    // reception is accepted.
    const bool livre = EmInsercao() || (MainTable->State() == db::DataSetState::Edit && !mesma);
    Q_RecepcaoNota->Close();
    for (const char* p : {"ID_RECEPCAO_PRODUTO", "CODIGO_EMPRESA", "CODIGO_FORNECEDOR", "LIVRE"})
        Q_RecepcaoNota->ParamByName(p)->SetDataType(db::FieldType::Integer);
    Q_RecepcaoNota->ParamByName("ID_RECEPCAO_PRODUTO")->SetValue(Campo("ID_RECEPCAO_PRODUTO")->Value());
    Q_RecepcaoNota->ParamByName("CODIGO_EMPRESA")->SetValue(Campo("CODIGO_EMPRESA")->Value());
    Q_RecepcaoNota->ParamByName("CODIGO_FORNECEDOR")->SetValue(Campo("CODIGO_FORNECEDOR")->Value());
    Q_RecepcaoNota->ParamByName("LIVRE")->SetAsInteger(livre ? 1 : 0);
    Q_RecepcaoNota->Open();
    if (!Q_RecepcaoNota->IsEmpty()) return;
    ui::MessageDlg("Recepção do Produto não informada no Sistema!", ui::mtWarning, {ui::mbOK});
    if (EmEdicao()) Campo("ID_RECEPCAO_PRODUTO")->Clear();
    compras::Foca(DBEdit16);
    core::Abort();
}

void TF_Nota_Entrada_Detalhe_Novo::b_moedaClick(ui::Component*) {
    compras::Foca(DBEdit31);
    const Variant v = compras::PesquisaGlobalNota(compras::TextoSql(U_Nota_Entrada_Detalhe_Novo_sql::PesquisaMoeda), 2, false);
    if (v.IsNull()) return;
    Campo("CODIGO_INDICE")->SetAsInteger(v.AsInteger());
    DBEdit31Exit(DBEdit31);
}

// The name is written first, and a requester without one ends the check there. For a name that was
// found, the person's entity must be active; a missing entity is tested as 0. The Abort keeps the
// clerk from going on with an inactive requester.
void TF_Nota_Entrada_Detalhe_Novo::DBEdit11Exit(ui::Component*) {
    if (!MainTable->Active() || !EmEdicao()) return;
    const std::int64_t funcionario = Campo("CODIGO_FUNCIONARIO")->AsInteger();
    const Variant nome = BuscaValor("korva_rh.funcionario", "nome", "codigo_funcionario", funcionario);
    Campo("NOME")->SetValue(nome.ToValue());
    if (nome.IsNull() || nome.AsString().empty()) return;
    const Variant entidade = BuscaValor("korva_rh.funcionario", "id_entidade", "codigo_funcionario", funcionario);
    if (!EntidadeAtiva(entidade.IsNull() ? 0 : entidade.AsInteger())) {
        ui::MessageDlg("Atenção! Esse Solicitante encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! ",
                       ui::mtError, {ui::mbOK});
        core::Abort();
    }
}

void TF_Nota_Entrada_Detalhe_Novo::b_solicitanteClick(ui::Component*) {
    const Variant v = compras::PesquisaGlobalNota(compras::TextoSql(U_Nota_Entrada_Detalhe_Novo_sql::PesquisaSolicitante), 2, true);
    if (v.IsNull()) return;
    Campo("CODIGO_FUNCIONARIO")->SetAsInteger(v.AsInteger());
    DBEdit11Exit(DBEdit11);
}

void TF_Nota_Entrada_Detalhe_Novo::b_NF_OrigemClick(ui::Component*) {
    compras::Foca(dbNFOrigem);
    // The column bound to DBEdit1 tells which party the category uses. It selects the search
    // statement, its parameter and the field filled at the end, so the three agree.
    const bool fornecedor = DBEdit1->DataField() == "CODIGO_FORNECEDOR";
    const std::int64_t empresa = Campo("CODIGO_EMPRESA")->AsInteger();
    const std::int64_t parte = Campo(fornecedor ? "CODIGO_FORNECEDOR" : "CODIGO_CLIENTE")->AsInteger();
    const Variant v = PesquisaComCodigos(
        compras::TextoSql(fornecedor ? U_Nota_Entrada_Detalhe_Novo_sql::PesquisaNFOrigemFornecedor
                         : U_Nota_Entrada_Detalhe_Novo_sql::PesquisaNFOrigemCliente),
        {{"CODIGO_EMPRESA", Variant(empresa)}, {fornecedor ? "FORNECEDOR" : "CLIENTE", Variant(parte)}}, 5, 1, 1);
    if (v.IsNull() || v.IsEmpty()) return;
    auto q = NovaQuery(U_Nota_Entrada_Detalhe_Novo_sql::Q_NFOrigemEscolhida);
    q->ParamByName("CODIGO_EMPRESA")->SetAsInteger(empresa);
    q->ParamByName("SEQUENCIAL_NOTA_ENTRADA")->SetAsInteger(v.AsInteger());
    q->Open();
    if (q->IsEmpty()) return;
    // The header is put into edit only after an invoice was chosen and found, so a cancelled
    // search leaves it untouched. The party's code comes from the chosen invoice, and the exit
    // handler called at the end brings the name, state and tax number.
    if (!EmEdicao()) MainTable->Edit();
    Campo("NOTA_COMPLEMENTO")->SetAsInteger(q->FieldByName("NOTA_ENTRADA")->AsInteger());
    Campo("SERIE_COMPLEMENTO")->SetValue(q->FieldByName("SERIE")->Value());
    if (fornecedor) Campo("CODIGO_FORNECEDOR")->SetAsInteger(q->FieldByName("FORNECEDOR")->AsInteger());
    else Campo("CODIGO_CLIENTE")->SetAsInteger(q->FieldByName("CLIENTE")->AsInteger());
    DBEdit1Exit(DBEdit1);
}

void TF_Nota_Entrada_Detalhe_Novo::SpeedButton7Click(ui::Component*) {
    const Variant v = PesquisaComCodigos(compras::TextoSql(U_Nota_Entrada_Detalhe_Novo_sql::PesquisaRecepcao),
                                         {{"CODIGO_EMPRESA", Variant(Campo("CODIGO_EMPRESA")->AsInteger())},
                                          {"CODIGO_FORNECEDOR", Variant(Campo("CODIGO_FORNECEDOR")->AsInteger())}},
                                         1, 1, 1);
    if (v.IsNull() || v.IsEmpty()) return;
    // The chosen reception is written like a typed one and then checked by DBEdit16Exit, which
    // refuses it if the query for this company and supplier does not find it.
    if (!EmEdicao()) MainTable->Edit();
    Campo("ID_RECEPCAO_PRODUTO")->SetAsInteger(v.AsInteger());
    DBEdit16Exit(DBEdit16);
}

void TF_Nota_Entrada_Detalhe_Novo::b_categoriaClick(ui::Component*) {
    // A new category drops the purchase-order requester; an existing invoice's category edit
    // is locked, and then nothing else happens.
    Campo("CODIGO_FUNCIONARIO")->Clear();
    Campo("NOME")->Clear();
    if (!DBEdit28->Enabled() || (Showing() && !DBEdit28->CanFocus())) return;
    compras::Foca(DBEdit28);
    Variant v =
        PesquisaGlobal2().Open(compras::TextoSql(U_Nota_Entrada_Detalhe_Novo_sql::PesquisaCategoria), 1, 2, 3, pgWordSearch);
    if (v.IsNull() || v.IsEmpty()) return;
    Campo("SEQUENCIAL_CATEGORIA_ENTRADA")->SetAsInteger(v.AsInteger());
    // Passing the button as sender applies the category without moving the focus, which was put on
    // the category edit above; the handler moves it only when DBEdit28 itself is the sender.
    DBEdit28Exit(b_categoria);
}

// ---- the sales-commission closing ----

void TF_Nota_Entrada_Detalhe_Novo::SbtContaCorrenteClick(ui::Component*) {
    // The search lists closings by supplier, so without one there is nothing to ask and the clerk
    // is sent to the supplier's edit. The chosen closing then goes through DBContaCorrenteExit
    // like a typed one.
    if (Campo("CODIGO_FORNECEDOR")->IsNull()) {
        ui::MessageDlg("Informe o Fornecedor!", ui::mtWarning, {ui::mbOK});
        if (DBEdit1->Enabled()) compras::Foca(DBEdit1);
        return;
    }
    if (!valida_comissao) return;
    const Variant v =
        PesquisaComCodigos(compras::TextoSql(U_Nota_Entrada_Detalhe_Novo_sql::PesquisaComissaoVenda),
                           {{"CODIGO_FORNECEDOR", Variant(Campo("CODIGO_FORNECEDOR")->AsInteger())},
                            {"SEQUENCIAL_NOTA_ENTRADA", Variant(Campo("SEQUENCIAL_NOTA_ENTRADA")->AsInteger())}},
                           4, 1, 1);
    if (v.IsNull() || v.IsEmpty()) return;
    if (!EmEdicao()) MainTable->Edit();
    Campo("ID_CONTA_CORRENTE_AGENTE")->SetAsInteger(v.AsInteger());
    DBContaCorrenteExit(DBContaCorrente);
}

// Checks a typed commission closing in two steps: it must be found by the query for this invoice,
// and it must belong to the invoice's supplier. A blank edit, a null code or a category without
// commission needs no check.
void TF_Nota_Entrada_Detalhe_Novo::DBContaCorrenteExit(ui::Component*) {
    if (core::Trim(DBContaCorrente->Text()).empty() || Campo("ID_CONTA_CORRENTE_AGENTE")->IsNull() || !valida_comissao)
        return;
    auto q = NovaQuery(U_Nota_Entrada_Detalhe_Novo_sql::Q_ComissaoVenda);
    q->ParamByName("ID_CONTA_CORRENTE_AGENTE")->SetAsInteger(Campo("ID_CONTA_CORRENTE_AGENTE")->AsInteger());
    q->ParamByName("SEQUENCIAL_NOTA_ENTRADA")->SetAsInteger(Campo("SEQUENCIAL_NOTA_ENTRADA")->AsInteger());
    q->Open();
    // Refused, the code goes and the clerk types another; the rest of the header stays.
    auto recusa = [&](const char* texto) {
        // Unlike most exits in this form, a refusal does not end in an Abort. The message is
        // shown, the code is cleared and the focus returns to the edit, and the handler then ends
        // normally.
        ui::MessageDlg(texto, ui::mtWarning, {ui::mbOK});
        if (!EmEdicao()) MainTable->Edit();
        Campo("ID_CONTA_CORRENTE_AGENTE")->Clear();
        compras::Foca(DBContaCorrente);
    };
    if (q->IsEmpty()) {
        recusa("Comissão de Fechamento inválida ou não foi fechada a comissão!");
        return;
    }
    // An entity with several supplier codes has a row for each.
    const std::int64_t fornecedor = Campo("CODIGO_FORNECEDOR")->AsInteger();
    // One matching row is enough, and rows without a supplier are passed over. With rows for
    // suppliers 10 and 25 and an invoice of supplier 25, the second row accepts the closing; for
    // supplier 30 the loop ends and it is refused.
    for (q->First(); !q->Eof(); q->Next())
        if (!q->FieldByName("CODIGO_FORNECEDOR")->IsNull() && q->FieldByName("CODIGO_FORNECEDOR")->AsInteger() == fornecedor)
            return;
    recusa("Fornecedor informado na nota diferente do representante informado no fechamento da comissão!");
}

void TF_Nota_Entrada_Detalhe_Novo::DBContaCorrenteKeyDown(ui::Component*, ui::Word& Key, ui::ShiftState) {
    if (Key == ui::VK_F3) SbtContaCorrenteClick(SbtContaCorrente);
}


// ---------------------------------------------------------------------------------------
// The items page and the item form it works with

namespace {

// What the items page asks of the item form, on the form's F_Item: while it is not made
// each does nothing and answers as an empty form.
TFormularioItemNota LigaFormularioItem(TF_Nota_Entrada_Detalhe_Novo* f) {
    // Each callback keeps the invoice form and looks up its F_Item when called, not when made. The
    // items page and the item events each get a set of their own, and both sets reach the same
    // item form.
    TFormularioItemNota i;
    i.novo = [f](db::Query* q) { f->F_Item->NovoRegistro(q); };
    i.altera = [f](db::Query* q) { f->F_Item->AlteraRegistro(q); };
    i.preparaAlteracao = [f] {
        f->F_Item->b_almoxarifado->SetEnabled(true);
        f->F_Item->DBEdit11->SetEnabled(true);
        f->F_Item->b_fornecedor->SetEnabled(false);
    };
    i.preparaInclusao = [f] {
        if (!f->F_Item) return;
        f->F_Item->b_fornecedor->SetEnabled(true);
        f->F_Item->DBEdit11->SetEnabled(true);
        f->F_Item->b_almoxarifado->SetEnabled(true);
    };
    i.liberaMaterial = [f] {
        if (!f->F_Item) return;
        f->F_Item->DBEdit1->SetReadOnly(false);
        f->F_Item->DBEdit1->SetEnabled(true);
        f->F_Item->DBEdit1->SetColor(ui::clWindow);
        f->F_Item->b_fornecedor->SetEnabled(true);
    };
    i.travaMaterial = [f](bool grade) {
        if (!f->F_Item) return;
        // With a grid (grade true) the material can be read but not typed, and its supplier button
        // is off. False opens both again, though it does not touch the edit's colour or enabled
        // state, which liberaMaterial sets.
        f->F_Item->DBEdit1->SetReadOnly(grade);
        f->F_Item->b_fornecedor->SetEnabled(!grade);
    };
    i.saiDaNatureza = [f] {
        if (f->F_Item) f->F_Item->DBEdit18Exit(f->F_Item->DBEdit18);
    };
    i.mostraSubstituicao = [f] {
        if (f->F_Item) f->F_Item->PageControl4->SetActivePage(f->F_Item->TSICMSST);
    };
    i.mostraImportacao = [f] {
        TF_Nota_Entrada_Detalhe_Item_Novo* item = f->F_Item;
        if (item && item->TS_Importacao->GetPageControl())
            item->TS_Importacao->GetPageControl()->SetActivePage(item->TS_Importacao);
    };
    i.foca = [f](TCampoItemNota campo) {
        TF_Nota_Entrada_Detalhe_Item_Novo* item = f->F_Item;
        if (!item) return;
        // Stays null when the switch matches no case, and the test after it then does nothing. The
        // control must also be showing, so a field on a page that is not in front is not focused.
        ui::WinControl* foco = nullptr;
        switch (campo) {
            case TCampoItemNota::Quantidade: foco = item->DBEdit13; break;
            case TCampoItemNota::ReducaoIcms: foco = item->DBEdit16; break;
            case TCampoItemNota::AliquotaInterna: foco = item->DBEdit37; break;
            case TCampoItemNota::Intermediador: foco = item->DBIntermediador; break;
            case TCampoItemNota::NotaRemessa: foco = item->edtNotaRemessa; break;
            case TCampoItemNota::BaseST: foco = item->DbEdtBaseCalculoAproveitamentoICMSST; break;
            case TCampoItemNota::AliquotaST: foco = item->DbEdtAliquotaAproveitamentoICMSST; break;
            case TCampoItemNota::ValorST: foco = item->DbEdtValorAproveitamentoICMSST; break;
            case TCampoItemNota::FormatoST: foco = item->DBLCBFormatoICMSST; break;
        }
        if (foco && foco->Showing() && foco->CanFocus()) foco->SetFocus();
    };
    i.liberaDescontoItem = [f](bool liberado) {
        if (!f->F_Item) return;
        f->F_Item->DBEdit12->SetEnabled(liberado);
        f->F_Item->DBEdit17->SetEnabled(liberado);
    };
    // True when the item form was not opened to add, so a stored item is being changed. Without an
    // item form the answer is false.
    i.alterandoGravado = [f] { return f->F_Item && !f->F_Item->ClickAdiciona; };
    i.totalLotes = [f](std::int64_t item) { return f->F_Item->TotalLotes(item); };
    i.controlePatrimonial = [f] { return f->F_Item ? f->F_Item->controle_patrimonial : 0; };
    i.operacaoPatrimonial = [f] { return f->F_Item ? f->F_Item->vOperacaoControlePatrimonial : std::string(); };
    i.categoria = [f]() -> db::Query* { return f->F_Item ? f->F_Item->Q_Categoria : nullptr; };
    i.tipoIntermediador = [f] { return f->F_Item ? f->F_Item->rgTipoIntermediador->ItemIndex() : 0; };
    i.poeItem = [f](db::Query* q) {
        if (f->F_Item) f->F_Item->MainTable = q;
    };
    i.valorUnitario = [f] {
        if (f->F_Item) f->F_Item->Valor_Unitario(f->F_Item);
    };
    i.aplicaSituacao = [f](const std::string& icms, const std::string& ipi, const std::string& pis) {
        if (f->F_Item)
            f->F_Item->verifica_situacao(icms, ipi, pis, false, false, false, false, false, false, false, false, false,
                                         false, false);
    };
    i.confereCodigos = [f](const TCodigosFiscaisItem& c) {
        TF_Nota_Entrada_Detalhe_Item_Novo* item = f->F_Item;
        // The checks are joined by &&, so the first one that fails ends the row and the later ones
        // do not run. Their order therefore decides which problem the clerk meets first. Without
        // an item form the checks still run, with null in place of the controls.
        return ValidaBaseCreditoPisCofins(item ? item->DBText14 : nullptr, c.cfop, c.baseCredito) &&
               ValidaTipoCreditoPisCofins(item ? item->DBText15 : nullptr, c.cfop, c.tipoCredito) &&
               ValidaSituacaoTributariaICMS(c.situacaoIcms, true, item ? item->DBEdit4 : nullptr, c.transferenciaIcms,
                                            item ? item->DBEdit44 : nullptr, nullptr, c.categoria, 0) &&
               ValidaSituacaoTributariaIPI(c.situacaoIpi, true, item ? item->DBEdit5 : nullptr,
                                           item ? item->DBEdit48 : nullptr, nullptr) &&
               ValidaSituacaoTributariaPisCofins(c.situacaoPis, true, item ? item->DBEdit53 : nullptr,
                                                 item ? item->DBEdit55 : nullptr, item ? item->DBEdit54 : nullptr,
                                                 item ? item->DBEdit56 : nullptr, nullptr, nullptr);
    };
    // Without an item form there are no instalments to compare, and the answer is true, so the
    // check holds nothing back.
    i.confereParcelasCiap = [f] { return !f->F_Item || f->F_Item->Patrimonio->validaSomaParcelaCIAPBem(); };
    i.atualizaBem = [f] {
        if (f->F_Item) f->F_Item->Patrimonio->atualizaDadosBemPatrimonio();
    };
    i.geraBem = [f] {
        if (f->F_Item) f->F_Item->Patrimonio->GerarBem();
    };
    i.confereImportacao = [f](db::DataSet& item) { return compras::validaDadosImportacao(item, f->F_Item); };
    i.ajustaDescontoNota = [f](double descontoItem) {
        if (f->F_Item) f->F_Item->Consultas->configurarCampoDesconto("S", descontoItem, 0);
    };
    i.excluiCiap = [f](std::int64_t item) {
        if (f->F_Item) f->F_Item->Consultas->excluirCiapItem(item);
    };
    i.reabreSeriePlaca = [f] {
        if (f->F_Item) f->F_Item->Grades->AbreSeriePlaca();
    };
    i.mostraCodigoFornecedor = [f](const std::string& codigo) {
        if (f->F_Item) f->F_Item->Edit1->SetText(codigo);
    };
    return i;
}

}  // namespace

// The item form, then the items page and the item events over it.
void TF_Nota_Entrada_Detalhe_Novo::CriaFormularioItem() {
    // The item rows are written through their update object when the item form saves.
    auto linhas = [](core::StringList& destino, const std::vector<std::string>& origem) {
        destino.Clear();
        for (const std::string& l : origem) destino.Add(l);
    };
    // The statements of the update object are filled before the item form is made, as it is that
    // form which writes rows through them. The helper empties each list first, so that it holds
    // just the lines given here.
    linhas(Upd_Item_Entrada->ModifySQL(), U_Nota_Entrada_Detalhe_Novo_sql::Upd_Item_Entrada_ModifySQL);
    linhas(Upd_Item_Entrada->InsertSQL(), U_Nota_Entrada_Detalhe_Novo_sql::Upd_Item_Entrada_InsertSQL);
    linhas(Upd_Item_Entrada->DeleteSQL(), U_Nota_Entrada_Detalhe_Novo_sql::Upd_Item_Entrada_DeleteSQL);
    TContextoNotaEntradaItem c;
    c.notaEntrada = contexto_.notaEntrada;
    c.dsNotaEntrada = contexto_.dsNotaEntrada;
    c.dsItemEntrada = DS_Item_Entrada;
    // Itens is created further down, after the item form that receives these callbacks. They look
    // it up when called, so the item form must not use them while it is being built.
    c.BeforePostItemEntrada = [this] { Itens->BeforePostItemEntrada(); };
    c.Verifica_RateioItem = [this] { return Itens->Verifica_RateioItem(); };
    c.ValidaAlmoxarifado = [this](std::int64_t a, std::int64_t e, std::int64_t m) {
        return Itens->ValidaAlmoxarifado(a, e, m);
    };
    c.Estoque = [this] { return Estoque; };
    c.solicitaBoletimOcorrencia = [this] { return solicita_boletim_ocorrencia; };
    c.realizaApontamentoRetornoNotaRemessa = [this] { return vRealizaApontamentoRetornoNotaRemessa; };
    // A discount belongs either to the invoice or to its items. With DBEdit8 enabled and DESCONTOS
    // at 50 the items may not have one; with DESCONTOS at 0, or with DBEdit8 locked, they may.
    c.descontoItemLiberado = [this] { return !DBEdit8->Enabled() || Campo("DESCONTOS")->AsFloat() == 0; };
    c.edtDescontos = DBEdit8;
    // Owned by this form: freed with it, once.
    F_Item = new TF_Nota_Entrada_Detalhe_Item_Novo(this, c);
    // The global name follows the item form made last. Code in this form goes through its own
    // F_Item instead, which stays right if a second invoice form is made.
    F_Nota_Entrada_Detalhe_Item_Novo = F_Item;
    TContextoItensNota itens;
    itens.cabecalho = [this] { return MainTable; };
    itens.retomaCabecalho = [this] { MainTable = contexto_.notaEntrada; };
    itens.emEdicao = [this] { return EmEdicao(); };
    itens.grava = [this] { Grava(); };
    itens.atualizaValorNota = [this] { AtualizaValorNota(); };
    itens.recalculaImpostoItens = [this] { RecalculaImpostoItens(); };
    itens.gravaLogErroMultiCTe = [this](const std::string& texto) {
        if (GravaLogErroMultiCTE) GravaLogErroMultiCTE(texto);
    };
    itens.importacaoCat108 = [this] { return v_nf_importacao_cat108; };
    itens.item = LigaFormularioItem(this);
    itens.selecao = &vSelecao;
    itens.solicitaBoletim = &solicita_boletim_ocorrencia;
    // The items page gets only the new amounts, while the events piece further down gets both new
    // and old ones. All are addresses of this form's members, so an amount changed by one is seen
    // by the other.
    itens.novoTotalProdutos = &new_total_produtos;
    itens.novasDespesas = &new_despesas_acessorias;
    itens.novosDescontos = &new_descontos;
    itens.Q_Item_Entrada = Q_Item_Entrada;
    itens.b_add_item = b_add_item;
    itens.b_modifica_item = b_modifica_item;
    itens.b_exclui_item = b_exclui_item;
    Itens = std::make_unique<TItensNotaEntrada>(std::move(itens));
    TContextoEventosItensNota eventos;
    eventos.dono = this;
    eventos.cabecalho = [this] { return MainTable; };
    eventos.emEdicao = [this] { return EmEdicao(); };
    eventos.emInsercao = [this] { return EmInsercao(); };
    eventos.grava = [this] { Grava(); };
    // A raw pointer into the object held by Itens. Itens must be made first, and replacing it
    // would mean building Eventos again.
    eventos.itens = Itens.get();
    eventos.item = LigaFormularioItem(this);
    eventos.temBoletins = [this] { return Boletins->Q_BO->Active() && !Boletins->Q_BO->IsEmpty(); };
    eventos.carregaImpostos = [this] {
        Tributos->CarregaNaturezas();
        Tributos->AtualizaTributacoes();
    };
    eventos.abreOutrosImpostos = [this] { Tributos->AbreOutraTributacao(); };
    eventos.arrumaRecepcaoFisica = [this] { Conferencia->ArrumaRecepcaoFisica(); };
    // Shows which console pages apply, then reads both queries again. The detail level made in
    // FormCreate, with the products under their material, is shown only if the invoice has
    // composed items.
    eventos.abreConferencia = [this] {
        Conferencia->MostraPaginasConsole();
        Conferencia->ReabreDivergenciasCompra();
        Conferencia->ReabreRecepcaoFisica();
        lvl_RecepcaoFisica2->SetVisible(Conferencia->existemItensCompostos());
    };
    eventos.abreHistoricoEquipamento = [this] { HistoricoEquipamento->Abre(); };
    eventos.abreDistribuicao = [this] { Distribuicao->Abre(); };
    // Unlike the callback of the same name given to the contracts piece, this one opens the titles
    // when they are closed, so its answer comes from the database and not from a query that was
    // not read yet.
    eventos.temTitulos = [this] {
        if (!Vencimentos->Q_Titulo_Pagar->Active()) Vencimentos->AbreTitulosNota();
        return !Vencimentos->Q_Titulo_Pagar->IsEmpty();
    };
    eventos.reabreFinanceiro = [this] {
        Vencimentos->AbreTitulosNota();
        Contratos->controlaBotoesTitulosPagar();
    };
    eventos.verificaWorkflow = [this] { ConferenciaNota->verificaWorkflow(); };
    eventos.selecao = &vSelecao;
    eventos.quebraPeso = &quebraPeso;
    eventos.novoTotalProdutos = &new_total_produtos;
    eventos.novasDespesas = &new_despesas_acessorias;
    eventos.novosDescontos = &new_descontos;
    // FormShow gives each old amount the same value as its new one. The difference between the two
    // is what has been typed since: products loaded at 1000 and changed to 1200 differ by 200, and
    // an untouched field by 0.
    eventos.antigoTotalProdutos = &old_total_produtos;
    eventos.antigasDespesas = &old_despesas_acessorias;
    eventos.antigosDescontos = &old_descontos;
    eventos.estoque = &Estoque;
    eventos.obrigaOrdemCompra = &obriga_ordem_compra;
    eventos.contratoDespesa = &contrato_despesa;
    eventos.solicitaBoletim = &solicita_boletim_ocorrencia;
    eventos.utilizaQuantidadeCaixa = &utilizaQuantidadeCaixa;
    eventos.informarQtdeAuxMovEstoque = &vInformarQtdeAuxMovEstoque;
    eventos.realizaApontamentoRetornoNotaRemessa = &vRealizaApontamentoRetornoNotaRemessa;
    eventos.gerarItemEntrada = &GERAR_ITEM_ENTRADA;
    eventos.larguraColuna = &v_larguracoluna;
    eventos.auxT = &auxT;
    eventos.transferenciaIcms = &NFE_transferenciaICMS;
    eventos.solicitarBoletimOcorrencia = &FsolicitarBoletimOcorrencia;
    eventos.Q_Item_Entrada = Q_Item_Entrada;
    eventos.Q_VerificaNotasReferenciadas = Q_VerificaNotasReferenciadas;
    eventos.PageControl1 = PageControl1;
    eventos.TabSheetImpostos = TabSheetImpostos;
    eventos.TabSheetItens = TabSheetItens;
    eventos.TabSheetConferencia = TabSheetConferencia;
    eventos.TabSheetEquipamento = TabSheetEquipamento;
    eventos.TabSheetCusto = TabSheetCusto;
    eventos.tbsDivergenciaCompra = tbsDivergenciaCompra;
    eventos.RecepcaoFisicaDBProduto = RecepcaoFisicaDBProduto;
    eventos.GrCusto = GrCusto;
    eventos.grd_ItensEntrada = grd_ItensEntrada;
    eventos.cbCampoPesq = cbCampoPesq;
    eventos.edtPesq = edtPesq;
    eventos.b_Historico_OC = b_Historico_OC;
    eventos.DBDateEdit1 = DBDateEdit1;
    eventos.DBEdit7 = DBEdit7;
    eventos.DBEdit8 = DBEdit8;
    eventos.DBEdit28 = DBEdit28;
    eventos.B_Grava = B_Grava;
    eventos.b_EnviarAnalise = b_EnviarAnalise;
    Eventos = std::make_unique<TEventosItensNota>(std::move(eventos));
}

// The items page's handlers, bound by name by the form and called by the tests.
void TF_Nota_Entrada_Detalhe_Novo::AbreItens() { Itens->AbreItens(); }
void TF_Nota_Entrada_Detalhe_Novo::b_add_itemClick(ui::Component* Sender) { Itens->b_add_itemClick(Sender); }
void TF_Nota_Entrada_Detalhe_Novo::b_modifica_itemClick(ui::Component* Sender) { Itens->b_modifica_itemClick(Sender); }
// A double click on the items grid takes the same path as the modify button, so the rules kept in
// that handler hold for both.
void TF_Nota_Entrada_Detalhe_Novo::DBGrid3DblClick(ui::Component* Sender) { Itens->b_modifica_itemClick(Sender); }
void TF_Nota_Entrada_Detalhe_Novo::b_exclui_itemClick(ui::Component* Sender) { Itens->b_exclui_itemClick(Sender); }
void TF_Nota_Entrada_Detalhe_Novo::Q_Item_EntradaAfterInsert(db::DataSet* DataSet) {
    Itens->Q_Item_EntradaAfterInsert(DataSet);
}
void TF_Nota_Entrada_Detalhe_Novo::Q_Item_EntradaAfterEdit(db::DataSet* DataSet) { Itens->Q_Item_EntradaAfterEdit(DataSet); }
void TF_Nota_Entrada_Detalhe_Novo::Q_Item_EntradaAfterOpen(db::DataSet* DataSet) { Itens->Q_Item_EntradaAfterOpen(DataSet); }
// The items query's events are split between two pieces: after insert, edit, open and delete they
// go to Itens; before and after post, on scroll, and before insert or delete they go to Eventos. A
// rule for one row may therefore have to be sought in both.
void TF_Nota_Entrada_Detalhe_Novo::Q_Item_EntradaAfterDelete(db::DataSet* DataSet) {
    Itens->Q_Item_EntradaAfterDelete(DataSet);
}
void TF_Nota_Entrada_Detalhe_Novo::view_ItensEntradaSELECIONADOPropertiesEditValueChanged(ui::Component* Sender,
                                                                                         ui::GridColumn* Column) {
    Itens->view_ItensEntradaSELECIONADOPropertiesEditValueChanged(Sender, Column);
}
int TF_Nota_Entrada_Detalhe_Novo::QuantidadeItensSelecionados() { return Itens->QuantidadeItensSelecionados(); }
void TF_Nota_Entrada_Detalhe_Novo::atualizaDadosCustoMedioUnitario() { Itens->atualizaDadosCustoMedioUnitario(); }
// The sender is not used, which is why the form's own code can call it with nullptr.
void TF_Nota_Entrada_Detalhe_Novo::Valor_Total(ui::Component*) { Itens->Valor_Total(); }
void TF_Nota_Entrada_Detalhe_Novo::DBEdit7Exit(ui::Component* Sender) { Itens->DBEdit7Exit(Sender); }
void TF_Nota_Entrada_Detalhe_Novo::DBEdit9Exit(ui::Component* Sender) { Itens->DBEdit9Exit(Sender); }
void TF_Nota_Entrada_Detalhe_Novo::DBEdit6Exit(ui::Component* Sender) { Itens->DBEdit6Exit(Sender); }
void TF_Nota_Entrada_Detalhe_Novo::DBEdit8Exit(ui::Component* Sender) { Itens->DBEdit8Exit(Sender); }
void TF_Nota_Entrada_Detalhe_Novo::DBEdit26Exit(ui::Component* Sender) { Itens->DBEdit26Exit(Sender); }
void TF_Nota_Entrada_Detalhe_Novo::DBEdit27Exit(ui::Component* Sender) { Itens->DBEdit27Exit(Sender); }
void TF_Nota_Entrada_Detalhe_Novo::DBEdit29Exit(ui::Component* Sender) { Itens->DBEdit29Exit(Sender); }
void TF_Nota_Entrada_Detalhe_Novo::DBEdit10Enter(ui::Component* Sender) { Itens->DBEdit10Enter(Sender); }
// Not the dataset's own before-post event, which is Q_Item_EntradaBeforePost and goes to Eventos.
// The item form reaches this same check of Itens through its context.
void TF_Nota_Entrada_Detalhe_Novo::BeforePostItemEntrada() { Itens->BeforePostItemEntrada(); }
bool TF_Nota_Entrada_Detalhe_Novo::Verifica_RateioItem() { return Itens->Verifica_RateioItem(); }
bool TF_Nota_Entrada_Detalhe_Novo::validar_emissao_compra() { return Itens->validar_emissao_compra(); }
Variant TF_Nota_Entrada_Detalhe_Novo::Observacao_Imposto(std::int64_t CFOP, std::int64_t Tipo_Imposto,
                                                         std::int64_t Tipo_Tributacao, std::int64_t Codigo_empresa) {
    return Itens->Observacao_Imposto(CFOP, Tipo_Imposto, Tipo_Tributacao, Codigo_empresa);
}

// The item events' handlers, bound by name by the form and called by the tests.
void TF_Nota_Entrada_Detalhe_Novo::Q_Item_EntradaBeforePost(db::DataSet* DataSet) {
    Eventos->Q_Item_EntradaBeforePost(DataSet);
}
void TF_Nota_Entrada_Detalhe_Novo::Q_Item_EntradaAfterPost(db::DataSet* DataSet) { Eventos->Q_Item_EntradaAfterPost(DataSet); }
void TF_Nota_Entrada_Detalhe_Novo::Q_Item_EntradaBeforeInsert(db::DataSet* DataSet) {
    Eventos->Q_Item_EntradaBeforeInsert(DataSet);
}
void TF_Nota_Entrada_Detalhe_Novo::Q_Item_EntradaBeforeDelete(db::DataSet* DataSet) {
    Eventos->Q_Item_EntradaBeforeDelete(DataSet);
}
void TF_Nota_Entrada_Detalhe_Novo::Q_Item_EntradaBeforeScroll(db::DataSet* DataSet) {
    Eventos->Q_Item_EntradaBeforeScroll(DataSet);
}
void TF_Nota_Entrada_Detalhe_Novo::Q_Item_EntradaAfterScroll(db::DataSet* DataSet) {
    Eventos->Q_Item_EntradaAfterScroll(DataSet);
}
void TF_Nota_Entrada_Detalhe_Novo::b_MarcarTodosClick(ui::Component* Sender) { Eventos->b_MarcarTodosClick(Sender); }
void TF_Nota_Entrada_Detalhe_Novo::b_DesmarcarTodosClick(ui::Component* Sender) { Eventos->b_DesmarcarTodosClick(Sender); }
// Besides the form itself, the closing piece and the tax piece call this through their contexts,
// passing the invoice's key. A change in what it does affects all of them.
void TF_Nota_Entrada_Detalhe_Novo::GeraTributacaoItens(std::int64_t sequencialNota) {
    Eventos->GeraTributacaoItens(sequencialNota);
}
void TF_Nota_Entrada_Detalhe_Novo::AtualizaValorNota() { Eventos->AtualizaValorNota(); }
void TF_Nota_Entrada_Detalhe_Novo::PesoNota() { Eventos->PesoNota(); }
void TF_Nota_Entrada_Detalhe_Novo::AjustaArredondamentoRateio(double descontos, double despesas_acessorias,
                                                             std::int64_t sequencial_nota_entrada) {
    Eventos->AjustaArredondamentoRateio(descontos, despesas_acessorias, sequencial_nota_entrada);
}
void TF_Nota_Entrada_Detalhe_Novo::view_ItensEntradaGroupRowCollapsed(ui::Component* Sender, const std::string& grupo) {
    Eventos->view_ItensEntradaGroupRowCollapsed(Sender, grupo);
}
// Needs Eventos to exist, so the destructor detaches this handler from the data source before the
// members are released.
void TF_Nota_Entrada_Detalhe_Novo::DS_Item_EntradaStateChange(db::DataSource* Sender) {
    Eventos->DS_Item_EntradaStateChange(Sender);
}
void TF_Nota_Entrada_Detalhe_Novo::cbCampoPesqClick(ui::Component* Sender) { Eventos->cbCampoPesqClick(Sender); }
void TF_Nota_Entrada_Detalhe_Novo::cbCampoPesqKeyPress(ui::Component* Sender, ui::Char& Key) {
    Eventos->cbCampoPesqKeyPress(Sender, Key);
}
void TF_Nota_Entrada_Detalhe_Novo::edtPesqChange(ui::Component* Sender) { Eventos->edtPesqChange(Sender); }
void TF_Nota_Entrada_Detalhe_Novo::habilitaDesabilitaCampos() { Eventos->habilitaDesabilitaCampos(); }
// The analysis hand-over switches the screen through this and through ativaDesativaTela, which are
// separate methods: this one is the events piece's, the other applies the situation's rules in
// this form.
void TF_Nota_Entrada_Detalhe_Novo::HabilitaTela(bool enabled) { Eventos->HabilitaTela(enabled); }
void TF_Nota_Entrada_Detalhe_Novo::ReabreNotasReferenciadas() { Eventos->ReabreNotasReferenciadas(); }
// The tax piece also calls this by hand through paginaMudou, so it can run without the clerk
// having changed the page.
void TF_Nota_Entrada_Detalhe_Novo::PageControl1Change(ui::Component* Sender) { Eventos->PageControl1Change(Sender); }
void TF_Nota_Entrada_Detalhe_Novo::DBEdit7Enter(ui::Component* Sender) { Eventos->DBEdit7Enter(Sender); }
void TF_Nota_Entrada_Detalhe_Novo::DBEdit9Enter(ui::Component* Sender) { Eventos->DBEdit9Enter(Sender); }
void TF_Nota_Entrada_Detalhe_Novo::RecalculaImpostoItens() { Eventos->RecalculaImpostoItens(); }

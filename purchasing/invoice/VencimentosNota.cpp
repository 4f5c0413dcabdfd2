// The due dates of the invoice form's page "Fin&anceiro" (VencimentosNota.h).
#include "purchasing/invoice/VencimentosNota.h"

#include <memory>

#include "payables/U_Titulo_Pagar.h"
#include "payables/U_Titulo_Pagar_Detalhe.h"
#include "platform/core/Decimal.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Format.h"
#include "platform/core/Text.h"
#include "platform/db/DataSource.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/ui/Application.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Menus.h"
#include "purchasing/EstadoImportacao.h"
#include "purchasing/invoice/Recusas.h"
#include "purchasing/invoice/TitulosNota.h"
#include "purchasing/invoice/TitulosNota.sql.h"
#include "purchasing/invoice/editors/U_Nota_Entrada_Detalhe_Titulo_Adiantamento.h"
#include "shell/GlobalListas.h"
#include "shell/GlobalSessao.h"
#include "shell/GlobalTexto.h"

namespace {

// A null field reads as 0, so callers can test an optional code with a plain comparison.
// b_add_vencimentoClick relies on this: a null CODIGO_FORNECEDOR gives 0 and sends it on to the
// customer.
std::int64_t Inteiro(db::Field* f) { return f->IsNull() ? 0 : f->AsInteger(); }

// The payables editor as the invoice's due dates open it: no new title, the origin locked.
void SemNovoNemOrigem(TF_Titulo_Pagar_Detalhe& d) {
    // Both callers run this before the editor is shown. Novo1 is hidden and also disabled, and
    // RG_Origem stays visible but cannot be changed.
    d.B_Novo->SetVisible(false);
    d.Novo1->SetVisible(false);
    d.Novo1->SetEnabled(false);
    d.RG_Origem->SetReadOnly(true);
    d.RG_Origem->SetEnabled(false);
}

}  // namespace

// Reads the header's current row at the moment of the call, so a value taken before the header is
// saved or refreshed can differ from one taken after.
db::Field* TVencimentosNota::Campo(const char* nome) const { return c_.cabecalho()->FieldByName(nome); }

// The dataset and its source are created under c_.dono, while the event handlers capture this
// object, so it has to be alive whenever the dataset fires them. The body must use c_, because
// contexto has already been moved from. Nothing is opened here; the titles appear with the first
// AbreTitulosNota.
TVencimentosNota::TVencimentosNota(TContextoVencimentosNota contexto) : c_(std::move(contexto)) {
    Q_Titulo_Pagar = NovaQuery(c_.dono, "Q_Titulo_Pagar", TitulosNota_sql::Q_Titulo_Pagar);
    DS_Titulo_Pagar = NovaFonte(c_.dono, "DS_Titulo_Pagar", Q_Titulo_Pagar);
    Q_Titulo_Pagar->AfterOpen = [this](db::DataSet* d) { Q_Titulo_PagarAfterOpen(d); };
    Q_Titulo_Pagar->AfterScroll = [this](db::DataSet* d) { Q_Titulo_PagarAfterScroll(d); };
    c_.grd_Titulo_Pagar->SetDataSource(DS_Titulo_Pagar);
}

// Closing first makes the new invoice number take effect and drops the old rows. The current title
// is not remembered, so callers read what they need from the row before calling this.
void TVencimentosNota::AbreTitulosNota() {
    Q_Titulo_Pagar->Close();
    Q_Titulo_Pagar->ParamByName("SEQUENCIAL_NOTA_ENTRADA")->SetAsInteger(Campo("SEQUENCIAL_NOTA_ENTRADA")->AsInteger());
    Q_Titulo_Pagar->Open();
}

void TVencimentosNota::Q_Titulo_PagarAfterOpen(db::DataSet*) {
    // Only the display changes: 1234.5 is shown with a thousands separator and two decimals, while
    // the field keeps its value.
    for (const char* c : {"VALOR", "VALOR_NOTA"}) Q_Titulo_Pagar->FieldByName(c)->SetDisplayFormat(",0.00");
}

// Which due-date buttons the current title allows; a closed invoice keeps them as shown.
void TVencimentosNota::Q_Titulo_PagarAfterScroll(db::DataSet*) {
    if (Campo("SITUACAO")->AsString() == "F") return;
    // Both start false, so an empty list, title approval being on, or a non-zero
    // creditoIcmsAtivoPermanente leaves all four controls disabled. An approval callback that was
    // not supplied counts as approval off.
    bool modifica = false, exclui = false;
    if (c_.aprovacaoTituloPagar && c_.aprovacaoTituloPagar()) {
    } else if (!Q_Titulo_Pagar->IsEmpty() && c_.creditoIcmsAtivoPermanente() == 0) {
        modifica = true;
        // A retained tax's title is changed, never deleted, by hand.
        exclui = Q_Titulo_Pagar->FieldByName("SEQUENCIAL_TRIBUTACAO_ENTRADA")->IsNull();
    }
    // Each button and its companion control get the same value. The click handlers test only the
    // button, so the two must not drift apart.
    c_.b_modifica_vencimento->SetEnabled(modifica);
    c_.Modifica2->SetEnabled(modifica);
    c_.b_exclui_vencimento->SetEnabled(exclui);
    c_.Exclui2->SetEnabled(exclui);
}

// Builds a snapshot of the header by value; later changes to the row or to
// InsereDataVencimentoTitulo do not reach a context already built. Create it only after those are
// settled. A missing flag pointer becomes empty text, and a null entry date leaves the entrada
// field as it was constructed.
titulos::TContextoTituloPagar TVencimentosNota::ContextoPagaveis() const {
    titulos::TNotaEntrada n;
    n.sequencial = Campo("SEQUENCIAL_NOTA_ENTRADA")->AsInteger();
    n.empresa = Campo("CODIGO_EMPRESA")->AsInteger();
    n.fornecedor = Inteiro(Campo("CODIGO_FORNECEDOR"));
    n.cliente = Inteiro(Campo("CODIGO_CLIENTE"));
    n.valorTotal = Campo("VALOR_TOTAL")->AsFloat();
    n.numero = Inteiro(Campo("NOTA_ENTRADA"));
    n.categoria = Inteiro(Campo("SEQUENCIAL_CATEGORIA_ENTRADA"));
    n.especie = Campo("ESPECIE")->AsString();
    n.flag = c_.flag ? *c_.flag : std::string();
    n.insereDataVencimentoTitulo = InsereDataVencimentoTitulo;
    if (!Campo("DATA_ENTRADA")->IsNull()) n.entrada = core::DateOf(Campo("DATA_ENTRADA")->AsDateTime());
    titulos::TContextoTituloPagar c;
    c.nota = n;
    return c;
}

// Adds one payable for what the invoice still owes: check, save the header, offer advances,
// compute the remainder, create the title or instalments, then refresh. The amounts are read after
// the save and after the advances window, so this order must be kept.
void TVencimentosNota::b_add_vencimentoClick(ui::Component*) {
    // 1.
    c_.verificaDivergenciaRateioItem();
    // Tested after the divergence check, so a change that check makes to the button is respected.
    if (!c_.b_add_vencimento->Enabled()) return;
    const std::int64_t nota = Campo("SEQUENCIAL_NOTA_ENTRADA")->AsInteger();
    // 2.
    if (!Valida_GeracaoTitPagar_ImpostosRetidos(nota)) return;
    // 3.
    if (c_.flag) *c_.flag = "Adiciona";
    // The save works on a header in edit state, so one is started if needed, and the header is put
    // back into edit afterwards for the steps that follow. If the save throws, no title is
    // created.
    if (!c_.emEdicao()) c_.cabecalho()->Edit();
    c_.grava();
    c_.cabecalho()->Edit();
    // 4. The supplier's open advances first, when the due dates leave something to cover.
    {
        auto q = NovaQuery(TitulosNota_sql::ValorPago);
        q->ParamByName("SEQUENCIAL_NOTA_ENTRADA")->SetAsInteger(nota);
        q->Open();
        // With no payments the sum may come back null, which counts as 0. For a total of 1000, 400
        // paid leads on to the advances, while 1000 paid skips them.
        const double pago = q->Fields(0)->IsNull() ? 0 : q->Fields(0)->AsFloat();
        if (Campo("VALOR_TOTAL")->AsFloat() > pago) {
            TContextoTituloAdiantamento c;
            c.nota = nota;
            c.fornecedor = Inteiro(Campo("CODIGO_FORNECEDOR"));
            c.cgcFornecedor = Campo("CGC_FORNECEDOR")->AsString();
            c.empresa = Campo("CODIGO_EMPRESA")->AsInteger();
            // The window calls back into this object to refresh the grid. It is modal and
            // destroyed at the end of the block, so the captured pointer cannot outlive its
            // target.
            c.reabreTitulosNota = [this] { AbreTitulosNota(); };
            std::unique_ptr<TF_Nota_Entrada_Detalhe_Titulo_Adiantamento> a(
                ui::detail::FinishCreate(new TF_Nota_Entrada_Detalhe_Titulo_Adiantamento(ui::Application, c)));
            a->AbreTitulos();
            // The window is shown only when its query found advances; otherwise it is freed
            // unseen.
            if (!a->Q_Titulo_Adiantamento->IsEmpty()) a->ShowModal();
        }
    }
    // 5.
    const double vinculado = compras::ValorVinculadoNota(nota);
    const double total = Campo("VALOR_TOTAL")->AsFloat();
    if (vinculado == 0 && total == 0) compras::Aviso(compras::kTotalZero);
    // Both sides are rounded to cents, so a floating-point residue is not taken for an excess:
    // 100.001 linked against a total of 100.00 passes.
    if (core::RoundDecimal(total, 2) < core::RoundDecimal(vinculado, 2)) compras::Aviso(compras::kTitulosAcimaTotal);
    const double resto = core::RoundDecimal(total - vinculado, 2);
    // 6-7.
    const double retido = compras::ValorRetidoNota(nota);
    // For a total of 1000 with 300 already linked, resto is 700; with 50 of retained taxes, aPagar
    // is 650. The parts are rounded before the subtraction and the result again, so the sign test
    // below works on whole cents.
    const double aPagar = core::RoundDecimal(ArredondaDecimais(2, resto) - ArredondaDecimais(2, retido), 2);
    // When nothing is left to pay, no title is made, but the refresh at the end still runs because
    // the advances window may have changed the titles.
    if (aPagar > 0) {
        // 8-9.
        const std::int64_t empresa = Campo("CODIGO_EMPRESA")->AsInteger();
        const std::int64_t local = compras::EmpresaLocalTitulo(EmpresaAtual().AsInteger(), empresa);
        std::int64_t credor = Inteiro(Campo("CODIGO_FORNECEDOR"));
        // On an invoice without a supplier the customer becomes the creditor. The query only
        // checks that this customer has a matching supplier row; the code passed on is still
        // CODIGO_CLIENTE.
        if (credor == 0) {
            credor = Inteiro(Campo("CODIGO_CLIENTE"));
            auto c = NovaQuery(TitulosNota_sql::ClienteFornecedor);
            c->ParamByName("CODIGO_CLIENTE")->SetAsInteger(credor);
            c->Open();
            if (c->IsEmpty()) compras::Aviso(compras::kClienteNaoFornecedor);
        }
        // 10.
        const compras::TPlanoFrete plano = compras::PlanoFreteNota(nota);
        // An automatic freight plan produces its instalments without opening an editor; otherwise
        // the user completes a single title in the payables window.
        if (plano.automatico) {
            ParcelasAutomaticas(plano, credor, local, aPagar);
        } else {
            TituloPeloPagaveis(credor, local, aPagar);
        }
    }
    // 11.
    c_.retomaCabecalho();
    // The due dates are synchronised before the grid is reopened, so the rows it loads already
    // reflect the change.
    compras::SincronizaVencimentos(nota);
    AbreTitulosNota();
    c_.detalheGravado();
    c_.habilitaDesabilitaCampos();
}

// Splits the amount by the carrier's plan. The species is checked before anything is generated,
// and only for the invoice's category; there is no fallback to a company default as in
// TituloPeloPagaveis.
void TVencimentosNota::ParcelasAutomaticas(const compras::TPlanoFrete& plano, std::int64_t credor, std::int64_t local,
                                           double aPagar) {
    auto e = NovaQuery(TitulosNota_sql::EspecieCategoriaUsuario);
    // Trimmed and upper-cased, so " maria " and "MARIA" look up the same permissions.
    e->ParamByName("USUARIO")->SetAsString(core::UpperCase(core::Trim(UsuarioAtual())));
    e->ParamByName("CATEGORIA")->SetAsInteger(Inteiro(Campo("SEQUENCIAL_CATEGORIA_ENTRADA")));
    e->Open();
    if (e->IsEmpty()) compras::Aviso(compras::kEspecieNaoPermitidaFrete);
    compras::TNotaTitulos n;
    n.nota = Campo("SEQUENCIAL_NOTA_ENTRADA")->AsInteger();
    n.empresa = Campo("CODIGO_EMPRESA")->AsInteger();
    n.credor = credor;
    n.empresaLocal = local;
    n.entrada = core::DateOf(Campo("DATA_ENTRADA")->AsDateTime());
    n.numeroComplemento = Inteiro(Campo("NUMERO_COMPLEMENTO"));
    compras::GeraParcelasFrete(n, plano, aPagar);
    AbreTitulosNota();
    Q_Titulo_Pagar->Last();
}

// Opens the payables window on a pre-filled new title. The due date is worked out before the
// window exists, because ContextoPagaveis copies InsereDataVencimentoTitulo while the window is
// being built.
void TVencimentosNota::TituloPeloPagaveis(std::int64_t credor, std::int64_t local, double aPagar) {
    const std::int64_t nota = Campo("SEQUENCIAL_NOTA_ENTRADA")->AsInteger();
    const std::int64_t empresa = Campo("CODIGO_EMPRESA")->AsInteger();
    const std::string usuario = core::UpperCase(core::Trim(UsuarioAtual()));
    // 1. The species the user may use: the category's, else the company's default.
    {
        auto e = NovaQuery(TitulosNota_sql::EspecieCategoriaUsuario);
        e->ParamByName("USUARIO")->SetAsString(usuario);
        e->ParamByName("CATEGORIA")->SetAsInteger(Inteiro(Campo("SEQUENCIAL_CATEGORIA_ENTRADA")));
        e->Open();
        // The company default is consulted only when the category gives this user no species.
        if (e->IsEmpty()) {
            auto p = NovaQuery(TitulosNota_sql::EspeciePadraoUsuario);
            p->ParamByName("codigo_empresa")->SetAsInteger(empresa);
            p->ParamByName("usuario")->SetAsString(usuario);
            p->Open();
            if (p->IsEmpty()) compras::Erro(compras::kEspecieNaoPermitida);
        }
    }
    // 2. The suggested due date.
    const std::string sugerida = SugereVencimento();
    // 3.
    std::unique_ptr<TF_Titulo_Pagar> lista;
    const core::TDateTime entrada = core::DateOf(Campo("DATA_ENTRADA")->AsDateTime());
    // 5. The company's minimum term, replaced by a later suggestion.
    core::TDateTime vencimento = entrada;
    {
        auto p = NovaQuery(TitulosNota_sql::Q_ParametrosFinanceiro);
        p->ParamByName("CODIGO_EMPRESA")->SetAsInteger(empresa);
        p->ParamByName("DATA_ENTRADA")->SetAsDate(entrada);
        p->Open();
        // Without a positive minimum term the due date stays at the entry date.
        if (!p->IsEmpty() && p->FieldByName("DIAS_MINIMO_VENCIMENTO")->AsFloat() > 0)
            vencimento = core::DateOf(p->FieldByName("DATA_VENCIMENTO")->AsDateTime());
    }
    // The mark is set whenever a suggestion exists, even if the minimum term wins. With a minimum
    // date of the 20th, a suggestion of the 15th keeps the 20th and one of the 25th replaces it.
    if (!sugerida.empty()) {
        InsereDataVencimentoTitulo = "S";
        core::TDateTime d = 0;
        // Text that is not a date falls back to today, which still has to be later than the date
        // found so far to count.
        if (!core::TryStrToDate(sugerida, d)) d = core::Date();
        if (d > vencimento) vencimento = d;
    } else {
        InsereDataVencimentoTitulo = "";
    }
    lista = std::make_unique<TF_Titulo_Pagar>(ui::Application, ContextoPagaveis());
    // The query text is kept before AbreTitulos runs on the list.
    lista->SQL_INICIAL_Filtro = lista->Q_TituloPagar->SQL().Text();
    lista->AbreTitulos(1, 0);
    lista->titulo = true;
    // This pointer and the detail reference below belong to lista and are invalid once it is reset
    // at the end.
    db::Query* t = lista->Q_TituloPagar;
    t->Insert();
    // 4.
    t->FieldByName("SEQUENCIAL_NOTA_ENTRADA")->SetAsInteger(nota);
    t->FieldByName("CODIGO_EMPRESA")->SetAsInteger(empresa);
    t->FieldByName("CODIGO_EMPRESA_LOCAL")->SetAsInteger(local);
    t->FieldByName("CODIGO_FORNECEDOR")->SetAsInteger(credor);
    // The title's issue date is the invoice's entry date, not the invoice's own DATA_EMISSAO.
    t->FieldByName("DATA_EMISSAO")->SetAsDateTime(entrada);
    t->FieldByName("DATA_VENCIMENTO_ORIGINAL")->SetAsDateTime(vencimento);
    t->FieldByName("DATA_VENCIMENTO")->SetAsDateTime(vencimento);
    // 6.
    if (!Campo("CODIGO_INDICE")->IsNull()) t->FieldByName("CODIGO_INDICE")->SetAsInteger(Campo("CODIGO_INDICE")->AsInteger());
    t->FieldByName("ORIGEM")->SetAsString("M");
    t->FieldByName("VALOR")->SetAsFloat(aPagar);
    t->FieldByName("NUMERO_TITULO_BANCO")->SetAsString(".");
    // The account stays the one the new title took: the first delivered order's request
    // account, else the supplier's.
    // 7. The contract discount of the returned orders' agreement.
    const double desconto = compras::DescontoContratualNota(nota, empresa, Campo("VALOR_TOTAL")->AsFloat());
    if (desconto > 0) {
        t->FieldByName("DESCONTO")->SetAsFloat(desconto);
        const core::TDateTime hoje = core::DateOf(DataHoraServidor());
        // The discount date is the later of today and the due date: due on the 10th and entered on
        // the 12th gives the 12th. Today comes from the server's clock, not the workstation's.
        t->FieldByName("DATA_DESCONTO")->SetAsDateTime(hoje > vencimento ? hoje : vencimento);
        t->FieldByName("DESC_TIPO_DESCONTO")->SetAsString("%");
    }
    // 8.
    t->FieldByName("NUMERO_TITULO")->SetAsString(
        compras::NumeroTituloNota(nota, empresa, Inteiro(Campo("NUMERO_COMPLEMENTO"))));
    // 9. Titles the setting asks to be stored before the detail opens, with the delivered
    // orders' cost line.
    if (Nvl(LeConfiguracao("INSERE_TITULO_AUTOMATICO_NF"), Variant(0)).AsInteger() == 1) {
        // Checks the value the field holds after all the assignments. At zero or below, the insert
        // is cancelled and the detail never opens; lista is freed on return.
        if (t->FieldByName("VALOR")->AsFloat() <= 0) {
            t->Cancel();
            return;
        }
        // The title is stored first because its cost line refers to it by SEQUENCIAL_TITULO_PAGAR.
        titulos::GravaNaTransacao(*t);
        compras::GravaCustoTituloOrdem(nota, t->FieldByName("SEQUENCIAL_TITULO_PAGAR")->AsInteger(), entrada,
                                       Campo("VALOR_TOTAL")->AsFloat());
    }
    // 10.
    TF_Titulo_Pagar_Detalhe& d = *lista->F_Titulo_Pagar_Detalhe;
    d.AtivaOuDesativa = true;
    SemNovoNemOrigem(d);
    // A title stored above has left the insert state, so it is put into edit before the detail
    // opens. With the setting off, the detail opens on the row still being inserted.
    if (Nvl(LeConfiguracao("INSERE_TITULO_AUTOMATICO_NF"), Variant(0)).AsInteger() == 1 && !t->IsEmpty()) t->Edit();
    d.ShowModal();
    // 11.
    lista.reset();
}

// The suggested due date as text (empty: none): from the return bulletins' sales orders
// when the invoice has bulletins, else from its delivered purchase orders, else none.
std::string TVencimentosNota::SugereVencimento() {
    const std::int64_t nota = Campo("SEQUENCIAL_NOTA_ENTRADA")->AsInteger();
    const std::int64_t empresa = Campo("CODIGO_EMPRESA")->AsInteger();
    // An invoice without an issue date counts its terms from today.
    const core::TDateTime emissao =
        Campo("DATA_EMISSAO")->IsNull() ? core::Date() : core::DateOf(Campo("DATA_EMISSAO")->AsDateTime());
    // List 70 is emptied before use, so orders from an earlier suggestion cannot mix with these.
    // Orders 501 and 502, for instance, are both added to it before SugestaoVencimento is called
    // with 0.
    LimpaClausulaIn(70);
    const std::vector<std::int64_t> pedidos = compras::PedidosBoletinsNota(nota);
    if (!pedidos.empty()) {
        for (std::int64_t p : pedidos) InsereClausulaIn(70, Variant(p));
        return compras::SugestaoVencimento(0, nota, empresa, emissao);
    }
    if (compras::NotaTemOrdens(nota)) return compras::SugestaoVencimento(1, nota, empresa, emissao);
    return "";
}

// Opens the current title in the payables editor, then refreshes. The refresh also runs when the
// title could not be opened.
void TVencimentosNota::b_modifica_vencimentoClick(ui::Component*) {
    if (!c_.b_modifica_vencimento->Enabled() || !Q_Titulo_Pagar->Active() || Q_Titulo_Pagar->IsEmpty()) return;
    if (c_.flag) *c_.flag = "Modifica";
    compras::ImportacaoAutomatica = false;
    const std::int64_t titulo = Q_Titulo_Pagar->FieldByName("SEQUENCIAL_TITULO_PAGAR")->AsInteger();
    {
        titulos::TContextoTituloPagar c = ContextoPagaveis();
        const std::string s = Campo("SITUACAO")->AsString();
        // Besides the three situations, an automatic freight plan makes the title count as closed,
        // even on an open invoice. The result goes both into the context, before the list is
        // created, and to the detail, before it is shown.
        const bool fechada = s == "C" || s == "F" || s == "R" || compras::PlanoFreteNota(c.nota->sequencial).automatico;
        c.nota->fechada = fechada;
        auto lista = std::make_unique<TF_Titulo_Pagar>(ui::Application, c);
        lista->AbreTitulos(titulo, 0);
        // The title was in the invoice's grid, so an empty result here is taken as the user
        // lacking rights to it.
        if (lista->Q_TituloPagar->IsEmpty()) {
            ui::MessageDlg("Usuário não possui direitos para alterar este vencimento !", ui::mtInformation, {ui::mbOK});
        } else {
            TF_Titulo_Pagar_Detalhe& d = *lista->F_Titulo_Pagar_Detalhe;
            SemNovoNemOrigem(d);
            d.v_nota_entrada_fechado = fechada;
            lista->B_AlteraClick(lista->F_Titulo_Pagar_Detalhe);
        }
    }
    c_.retomaCabecalho();
    compras::SincronizaVencimentos(Campo("SEQUENCIAL_NOTA_ENTRADA")->AsInteger());
    AbreTitulosNota();
}

// Takes one of three routes: removing all instalments of an automatic freight plan, unlinking a
// title of origin A or T, or deleting a single title through the payables editor. The first two
// return early after reopening the grid.
void TVencimentosNota::b_exclui_vencimentoClick(ui::Component*) {
    if (!c_.b_exclui_vencimento->Enabled() || !Q_Titulo_Pagar->Active() || Q_Titulo_Pagar->IsEmpty()) return;
    const std::int64_t nota = Campo("SEQUENCIAL_NOTA_ENTRADA")->AsInteger();
    // Disabled while the deletion runs, so the guard above refuses a second click in the meantime.
    c_.b_exclui_vencimento->SetEnabled(false);
    struct Reabilita {
        TVencimentosNota* f;
        // Running in a destructor, this covers the early returns as well as the exception raised
        // by Abort. With no titles left the button stays disabled.
        ~Reabilita() {
            if (f->Q_Titulo_Pagar->Active() && !f->Q_Titulo_Pagar->IsEmpty())
                f->c_.b_exclui_vencimento->SetEnabled(f->c_.creditoIcmsAtivoPermanente() != 1);
        }
    } reabilita{this};
    // 1. The carrier's instalments go all at once.
    if (compras::PlanoFreteNota(nota).automatico) {
        compras::ExcluiTitulosNota(nota);
        AbreTitulosNota();
        return;
    }
    const std::string origem = Q_Titulo_Pagar->FieldByName("ORIGEM")->AsString();
    const std::int64_t titulo = Q_Titulo_Pagar->FieldByName("SEQUENCIAL_TITULO_PAGAR")->AsInteger();
    // These titles are detached from the invoice, not deleted. Only origin A asks for
    // confirmation; answering No aborts before anything is changed.
    if (origem == "A" || origem == "T") {
        // 3.
        if (origem == "A" &&
            ui::MessageDlg("Deseja DESVINCULAR o título de adiantamento da Nota?", ui::mtConfirmation,
                           {ui::mbYes, ui::mbNo}) != ui::mrYes)
            core::Abort();
        compras::DesvinculaTitulo(nota, Inteiro(Campo("CODIGO_FORNECEDOR")), titulo);
        AbreTitulosNota();
        return;
    }
    // 2.
    const std::int64_t tributacao = Inteiro(Q_Titulo_Pagar->FieldByName("SEQUENCIAL_TRIBUTACAO_ENTRADA"));
    // The tax link and the company are read now, because the row may no longer exist after the
    // deletion, and AtualizaImpostoTitulo needs both.
    const std::int64_t empresaTitulos = Q_Titulo_Pagar->FieldByName("CODIGO_EMPRESA")->AsInteger();
    {
        auto lista = std::make_unique<TF_Titulo_Pagar>(ui::Application, ContextoPagaveis());
        lista->AbreTitulos(titulo, 0);
        if (lista->Q_TituloPagar->IsEmpty()) {
            ui::MessageDlg("Usuário não possui direitos para excluir este vencimento !", ui::mtInformation, {ui::mbOK});
        } else {
            lista->F_Titulo_Pagar_Detalhe->ExcluiRegistro(lista->Q_TituloPagar);
        }
    }
    // Runs after the deletion step, with tributacao at 0 when the title does not come from a
    // retained tax.
    compras::AtualizaImpostoTitulo(nota, tributacao, empresaTitulos);
    c_.retomaCabecalho();
    compras::SincronizaVencimentos(nota);
    AbreTitulosNota();
    c_.habilitaDesabilitaCampos();
}

// Returns true when there is nothing to warn about. Otherwise it shows the text and returns false,
// and b_add_vencimentoClick stops before it has saved the header or created a title.
bool TVencimentosNota::Valida_GeracaoTitPagar_ImpostosRetidos(std::int64_t sequencialNotaEntrada) {
    const std::string aviso = compras::ImpostosRetidosSemConfiguracao(sequencialNotaEntrada);
    if (aviso.empty()) return true;
    ui::Application->MessageBox(aviso, "Atenção", ui::MB_OK | ui::MB_ICONWARNING);
    return false;
}

/*
 * Converts the context's current title into a generated one and back, with the caption of B_Gravar
 * as the state: "&Gravar" converts, "&Desfazer" reverts. FormShow copies the source row into the
 * edits and proposes a number; Grava checks bank and account again and passes the values to
 * GeraComplementar. Whether a generated title exists is not remembered: TituloGerado asks the
 * database and leaves Q_TituloReceberGerado open on the row that the detail and print handlers
 * then read, so they have to call it before they touch that query.
 */
#include "receivables/titles/U_Titulo_Receber_Novo_Detalhe_Boleto_Complementar.h"
#include "receivables/titles/CampoDataSet.h"

#include <cctype>
#include <memory>

#include "platform/core/DateTime.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Format.h"
#include "platform/core/Text.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "platform/ui/Dialogs.h"
#include "receivables/U_eDocImpressaoBoleto.h"
#include "receivables/plugboleto/PlugBoleto.h"
#include "receivables/plugboleto/PlugBoleto.sql.h"
#include "receivables/titles/U_Titulo_Receber_Novo_Detalhe_Boleto.sql.h"
#include "receivables/titles/U_Titulo_Receber_Novo_Detalhe_Boleto_Complementar.sql.h"
#include "shell/GlobalBoleto.h"
#include "shell/GlobalListas.h"
#include "shell/GlobalSessao.h"
#include "shell/GlobalValidacoes.h"

TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar* F_Titulo_Receber_Novo_Detalhe_Boleto_Complementar = nullptr;

namespace {

// Reads the number the text begins with, as stoll stops at the first character that does not fit:
// "123-4" gives 123. Blank text, text that begins with no number and a number out of range all
// give 0, which edtContaCorrenteExit takes as no account.
std::int64_t NumeroEditado(ui::Edit* e) {
    const std::string t = core::Trim(e->Text());
    try {
        return t.empty() ? 0 : std::stoll(t);
    } catch (const std::exception&) {
        return 0;
    }
}

// A null data set, a missing field and a null value all come out as a formatted zero, so a caption
// can be set while there is no row.
std::string ValorFormatado(db::DataSet* d, const char* campo) {
    db::Field* f = d ? d->FindField(campo) : nullptr;
    return core::FormatCurr("###,###,##0.00", f && !f->IsNull() ? f->AsCurrency() : core::Currency(0));
}

void Aviso(const std::string& t) { ui::MessageDlg(t, ui::mtWarning, {ui::mbOK}); }

}  // namespace

// Splits at the first character of `separador`, or at '-' when it is empty. With '-', "1234-2"
// gives prefixo "1234", parcela 2 and no sufixo; "1234" has no separator, so it is all prefixo and
// keeps the default parcela 1.
NumeroDividido DivideNumeroTitulo(const std::string& numero, const std::string& separador) {
    const char sep = separador.empty() ? '-' : separador[0];
    std::string s;
    // One pass maps each character once, so a '-' that came from '/' is not mapped again. With '-'
    // as separator "1234/2" and "1234-2" become the same text; with '.' the first becomes
    // "1234-2", which is not split, and the second "1234.2", which is.
    for (char c : numero) s += c == '/' ? '-' : c == '-' ? sep : c;
    NumeroDividido r;
    const auto p1 = s.find(sep);
    if (p1 == std::string::npos) {
        r.prefixo = s;
        return r;
    }
    auto p2 = s.find(sep, p1 + 1);
    const auto p3 = p2 == std::string::npos ? std::string::npos : s.find(sep, p2 + 1);
    r.prefixo = s.substr(0, p1);
    const std::string parcela = s.substr(p1 + 1, p3 == std::string::npos ? std::string::npos : p3 - p1 - 1);
    r.sufixo = p3 == std::string::npos ? std::string() : s.substr(p3 + 1);
    std::string digitos;
    // Anything but a digit is dropped from the instalment, so "02A" leaves "02" and counts as 2.
    // The cast is needed because isdigit is undefined for a negative char, as accented letters can
    // be.
    for (char c : parcela)
        if (std::isdigit(static_cast<unsigned char>(c))) digitos += c;
    // Nine digits at most reach stoi: 999999999 still fits a 32-bit int, while ten digits could
    // overflow and throw.
    r.parcela = digitos.empty() ? 1 : std::stoi(digitos.substr(0, 9));
    return r;
}

TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar(
    ui::Component* AOwner, TContextoBoletoComplementar contexto)
    : TF_Consult_Form5(AOwner), contexto_(std::move(contexto)) {
    // Has to come first: B_Localiza and the other controls used from here on are members that this
    // call sets up.
    CriaComponentes(this);
    B_Localiza->SetVisible(false);
    Q_TituloReceberGerado = NovaQuery(this, "Q_TituloReceberGerado",
                                      U_Titulo_Receber_Novo_Detalhe_Boleto_Complementar_sql::Q_TituloReceberGerado);
}

TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::~TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar() = default;

TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar* TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::Exemplo(
    ui::Component* AOwner) {
    // The source is a function that returns null, not an empty one, because the form calls
    // titulo() without testing it and an empty std::function throws. The other callbacks are
    // tested before use and can stay empty.
    return new TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar(AOwner, {[] { return static_cast<db::Query*>(nullptr); }, {}, {}});
}

// Puts the form back to its "not converted" state at each showing, whatever an earlier conversion
// left in the caption and buttons.
void TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::FormShow(ui::Component*) {
    db::Query* t = contexto_.titulo();
    txtCliente->SetCaption(campo_dataset::Texto(t, "CODIGO_CLIENTE") + " - " +
                           campo_dataset::Texto(t, "RAZAO_SOCIAL_CLIENTE"));
    edtContaContabil->SetText(campo_dataset::Texto(t, "CODIGO_EMPENHO"));
    txtDescricaoContaContabil->SetCaption(campo_dataset::Texto(t, "DESCRICAO_EMPENHO"));
    edtEspecieCobranca->SetText(campo_dataset::Texto(t, "ID_ESPECIE_COBRANCA"));
    txtDescricaoEspecieCobranca->SetCaption(campo_dataset::Texto(t, "DESCRICAO_ESPECIE_COBRANCA"));
    // A title with a correspondent bank shows that bank and its account instead of its own.
    // Number, name and sequential have to come from the same side, or the edits would describe one
    // account and v_sequencial_conta_corrente another.
    const bool correspondente = campo_dataset::Inteiro(t, "BANCO_CORRESPONDENTE") != 0;
    edtBanco->SetText(campo_dataset::Texto(t, correspondente ? "BANCO_CORRESPONDENTE" : "CODIGO_BANCO"));
    edtContaCorrente->SetText(campo_dataset::Texto(t, correspondente ? "NUMERO_CONTA_CORRES" : "NUMERO_CONTA"));
    v_sequencial_conta_corrente =
        campo_dataset::Inteiro(t, correspondente ? "SEQ_CONTA_CORRESPONDENTE" : "SEQUENCIAL_CONTA_CORRENTE");
    txtDescricaoBanco->SetCaption(campo_dataset::Texto(t, correspondente ? "NOME_BANCO_CORRESPONDENTE" : "NOME_BANCO"));
    txtDescricaoContaCorrente->SetCaption(
        campo_dataset::Texto(t, correspondente ? "NOME_CONTA_CORRES" : "NOME_CONTA_CORRENTE"));
    cxRadioGroupValorClick(cxRadioGroupValor);
    const core::TDateTime hoje = core::DateOf(DataHoraServidor());
    db::Field* v = t ? t->FindField("DATA_VENCIMENTO") : nullptr;
    const core::TDateTime vencimento = v && !v->IsNull() ? core::DateOf(v->AsDateTime()) : hoje;
    // The later of today and the source's due date: a title due on the 10th and opened on the 15th
    // proposes the 15th, one due on the 20th keeps the 20th. A null due date counts as today. Both
    // sides are cut to whole days, so the time of day cannot decide.
    edtDataVencimento->SetDate(hoje > vencimento ? hoje : vencimento);
    // Leaves its result in v_numero_titulo, which the next line shows; the user can still edit it,
    // and Grava takes the edit's text, not this field.
    ProximoNumeroTitulo(campo_dataset::Inteiro(t, "CHAVE"));
    edtTitulo->SetText(v_numero_titulo);
    b_detalhe->SetEnabled(false);
    b_imprime->SetEnabled(false);
    B_Gravar->SetEnabled(true);
    B_Gravar->SetCaption("&Gravar");
}

// Item 1 is the updated value and any other index the open one. Grava maps the same index to "VT"
// or "VA", so the two tests must change together.
void TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::cxRadioGroupValorClick(ui::Component*) {
    txtValor->SetCaption(
        ValorFormatado(contexto_.titulo(), cxRadioGroupValor->ItemIndex() == 1 ? "VALOR_ATUALIZADO" : "VALOR_ABERTO"));
}

// Starts from the title with key `chave`, raises its instalment by one and, while that number is
// taken, goes on from the title that holds it. From "1234-2" it tries instalment 3; if a title has
// it, that title's own number is split and instalment 4 is tried.
void TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::ProximoNumeroTitulo(std::int64_t chave) {
    db::Query* t = contexto_.titulo();
    auto le = NovaQuery(U_Titulo_Receber_Novo_Detalhe_Boleto_Complementar_sql::Q_NumeroTitulo);
    le->ParamByName("SEQUENCIAL_TITULO_RECEBER")->SetAsInteger(chave);
    le->Open();
    const std::string separador = le->IsEmpty() ? std::string() : core::Trim(le->FieldByName("SEPARADOR_SUFIXO_PARCELA")->AsString());
    NumeroDividido n = DivideNumeroTitulo(le->IsEmpty() ? std::string() : le->FieldByName("NUMERO_TITULO")->AsString(), separador);
    // Composes the number one instalment after `d`. With a blank prefix the instalment itself
    // takes its place, so an empty source number (parcela 1) gives 2 both as prefix and as
    // instalment. A sufixo is put back after a "/".
    auto monta = [&](const NumeroDividido& d) {
        const int parcela = d.parcela + 1;
        std::string numero =
            FormataNumeroTituloReceber(core::Trim(d.prefixo).empty() ? std::to_string(parcela) : d.prefixo, "", "",
                                       campo_dataset::Inteiro(t, "CODIGO_EMPRESA"), parcela);
        if (!d.sufixo.empty()) numero += "/" + d.sufixo;
        return numero;
    };
    std::string numero = monta(n);
    // The next instalment no title of that customer, company and species has yet.
    for (int voltas = 0; voltas < 1000; ++voltas) {
        // A number counts as taken only within the same company, customer and title species. The
        // bound on the loop ends it even if the numbers found never lead to a free one.
        auto q = NovaQuery(U_Titulo_Receber_Novo_Detalhe_Boleto_Complementar_sql::Q_LocalizaTitulo);
        q->ParamByName("NUMERO_TITULO")->SetAsString(numero);
        q->ParamByName("CODIGO_EMPRESA")->SetAsInteger(campo_dataset::Inteiro(t, "CODIGO_EMPRESA"));
        q->ParamByName("CODIGO_CLIENTE")->SetAsInteger(campo_dataset::Inteiro(t, "CODIGO_CLIENTE"));
        q->ParamByName("SEQUENCIAL_ESPECIE_TITULO")
            ->SetAsInteger(campo_dataset::Inteiro(t, "SEQUENCIAL_ESPECIE_TITULO"));
        q->Open();
        if (q->IsEmpty()) break;
        const std::string achado = campo_dataset::Texto(q.get(), "SEQUENCIAL_TITULO_RECEBER");
        auto de = NovaQuery(U_Titulo_Receber_Novo_Detalhe_Boleto_Complementar_sql::Q_NumeroTitulo);
        // The first column of Q_LocalizaTitulo has to be the title's key, since it is used here to
        // read that title's stored number. The split keeps the separator read for the source
        // title.
        de->ParamByName("SEQUENCIAL_TITULO_RECEBER")->SetAsInteger(q->Fields(0)->AsInteger());
        de->Open();
        n = DivideNumeroTitulo(de->FieldByName("NUMERO_TITULO")->AsString(), separador);
        numero = monta(n);
        (void)achado;
    }
    v_numero_titulo = numero;
}

// Turns the typed account into v_sequencial_conta_corrente, the key that is saved. It ends at 0
// when the edit holds no number or the bank has no such account, and Grava refuses 0.
void TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::edtContaCorrenteExit(ui::Component*) {
    if (NumeroEditado(edtContaCorrente) == 0) {
        v_sequencial_conta_corrente = 0;
        txtDescricaoContaCorrente->SetCaption("");
        return;
    }
    auto q = NovaQuery(U_Titulo_Receber_Novo_Detalhe_Boleto_Complementar_sql::ContaDoBanco);
    q->ParamByName("BANCO")->SetAsInteger(NumeroEditado(edtBanco));
    // The text itself is looked up, not the number tested above: "0123-4" passes the test as 123
    // but is searched as "0123-4", with its leading zero and last digit.
    q->ParamByName("NUMERO")->SetAsString(core::Trim(edtContaCorrente->Text()));
    q->Open();
    v_sequencial_conta_corrente = q->IsEmpty() ? 0 : q->Fields(0)->AsInteger();
    txtDescricaoContaCorrente->SetCaption(q->IsEmpty() ? std::string() : q->FieldByName("NOME")->AsString());
}

// Closed and opened again on purpose: the conversion is made and undone through other queries, so
// rows still open from before would not show it. The parameter is the source title's key, not the
// generated one's.
void TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::AbreGerado() {
    Q_TituloReceberGerado->Close();
    Q_TituloReceberGerado->ParamByName("SEQUENCIAL_TITULO_RECEBER")
        ->SetAsInteger(campo_dataset::Inteiro(contexto_.titulo(), "CHAVE"));
    Q_TituloReceberGerado->Open();
}

std::int64_t TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::TituloGerado() {
    AbreGerado();
    return Q_TituloReceberGerado->IsEmpty() ? 0 : Q_TituloReceberGerado->Fields(0)->AsInteger();
}

// The caption is the only record of which action is due, so a change to its text, accelerator
// included, must be made in FormShow, Grava and Desfaz as well.
void TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::B_GravarClick(ui::Component*) {
    if (B_Gravar->Caption() == "&Gravar")
        Grava();
    else
        Desfaz();
}

// Works from `c` alone and reads nothing from the form, so it can be called without one. The
// transaction is opened on the query's own database; if ExecSQL throws, Commit is not reached.
void TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::GeraComplementar(const Complementar& c) {
    auto q = NovaQuery(U_Titulo_Receber_Novo_Detalhe_Boleto_Complementar_sql::GeraTituloComplementar);
    db::Transaction t(*q->Database());
    q->ParamByName("P_SEQUENCIAL_TITULO_RECEBER")->SetAsInteger(c.origem);
    q->ParamByName("P_NUMERO_TITULO")->SetAsString(c.numero);
    q->ParamByName("P_CONTA_CONTABIL")->SetAsInteger(c.contaContabil);
    q->ParamByName("P_ESPECIE_COBRANCA")->SetAsInteger(c.especieCobranca);
    q->ParamByName("P_BANCO")->SetAsInteger(c.banco);
    q->ParamByName("P_CONTA_CORRENTE")->SetAsInteger(c.contaCorrente);
    q->ParamByName("P_DATA_VENCIMENTO")->SetAsDateTime(c.vencimento);
    q->ParamByName("P_ORIGEM_PROCESSO")->SetAsString(c.origemProcesso);
    q->ParamByName("P_TIPO_VALOR")->SetAsString(c.tipoValor);
    q->ExecSQL();
    t.Commit();
}

// Takes the key of the source title, as GeraComplementar does, not that of the title it generated.
void TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::DesfazComplementar(std::int64_t origem) {
    auto q = NovaQuery(U_Titulo_Receber_Novo_Detalhe_Boleto_Complementar_sql::ExcluiTituloComplementar);
    db::Transaction t(*q->Database());
    q->ParamByName("P_SEQUENCIAL_TITULO_RECEBER")->SetAsInteger(origem);
    q->ExecSQL();
    t.Commit();
}

// Checks the bank, then the account, and converts only when both are found. Each refusal warns,
// puts the focus on the edit at fault and aborts before anything is written.
void TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::Grava() {
    {
        auto b = NovaQuery(U_Titulo_Receber_Novo_Detalhe_Boleto_Complementar_sql::Banco);
        b->ParamByName("BANCO")->SetAsInteger(NumeroEditado(edtBanco));
        b->Open();
        if (b->IsEmpty()) {
            Aviso("Banco inválido! Verifique!");
            if (edtBanco->CanFocus()) edtBanco->SetFocus();
            core::Abort();
        }
    }
    // Looked up again because the bank may have been edited after the account was left: an account
    // found for bank 1 must not be saved with bank 2.
    edtContaCorrenteExit(edtContaCorrente);
    if (v_sequencial_conta_corrente == 0) {
        Aviso("Número da conta inválido ou não pertence ao Banco! Verifique!");
        if (edtContaCorrente->CanFocus()) edtContaCorrente->SetFocus();
        core::Abort();
    }
    // Filled by position, in the order Complementar declares its members. Four of the numbers in a
    // row have the same type, so a swap would compile and save, say, the bank as the species.
    GeraComplementar({campo_dataset::Inteiro(contexto_.titulo(), "CHAVE"), core::Trim(edtTitulo->Text()),
                      NumeroEditado(edtContaContabil), NumeroEditado(edtEspecieCobranca), NumeroEditado(edtBanco),
                      v_sequencial_conta_corrente, core::DateOf(edtDataVencimento->Date()), v_origem_processo,
                      cxRadioGroupValor->ItemIndex() == 1 ? "VT" : "VA"});
    const std::int64_t gerado = TituloGerado();
    // Success is judged by finding the generated title again, not by the call having returned.
    // Without one the form stays at "&Gravar" and shows no message.
    if (gerado == 0) return;
    ui::MessageDlg("Conversão realizada com sucesso! Gerado a Chave " + std::to_string(gerado), ui::mtInformation, {ui::mbOK});
    B_Gravar->SetCaption("&Desfazer");
    b_detalhe->SetEnabled(true);
    b_imprime->SetEnabled(true);
}

// Undoes the conversion after a confirmation, unless the generated title already has a stored
// boleto. The check is made on the generated title, the undoing on the source.
void TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::Desfaz() {
    if (ui::MessageDlg("Deseja realmente desfazer a Conversão do Título?", ui::mtConfirmation, {ui::mbYes, ui::mbNo}) !=
        ui::mrYes)
        return;
    const std::int64_t gerado = TituloGerado();
    auto b = NovaQuery(U_Titulo_Receber_Novo_Detalhe_Boleto_Complementar_sql::Q_VerificaBoleto);
    b->ParamByName("TITULO")->SetAsInteger(gerado);
    b->Open();
    if (!b->IsEmpty()) {
        ui::MessageDlg("Operação não permitida o boleto já foi impresso!", ui::mtError, {ui::mbOK});
        return;
    }
    DesfazComplementar(campo_dataset::Inteiro(contexto_.titulo(), "CHAVE"));
    // If a generated title is still found, the form keeps "&Desfazer" and both buttons, as the
    // conversion stands.
    if (TituloGerado() != 0) return;
    ui::MessageDlg("Conversão desfeita com sucesso!", ui::mtInformation, {ui::mbOK});
    B_Gravar->SetCaption("&Gravar");
    b_detalhe->SetEnabled(false);
    b_imprime->SetEnabled(false);
}

// TituloGerado has just reopened Q_TituloReceberGerado, so the number, due date and value read
// below are those now stored, not the ones typed here.
void TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::b_detalheClick(ui::Component*) {
    const std::int64_t gerado = TituloGerado();
    if (gerado == 0) return;
    ui::MessageDlg("Título " + campo_dataset::Texto(Q_TituloReceberGerado, "NUMERO_TITULO") + " (chave " +
                       std::to_string(gerado) + "), vencimento " +
                       campo_dataset::Texto(Q_TituloReceberGerado, "DATA_VENCIMENTO") + ", valor " +
                       ValorFormatado(Q_TituloReceberGerado, "VALOR") + ".",
                   ui::mtInformation, {ui::mbOK});
}

// Takes one of three ways: a stored boleto of a "PM" or "PA" title goes through the PlugBoleto
// client, any other stored boleto is printed by TF_eDocImpressaoBoleto, and a title with none
// opens the boleto window.
void TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::b_imprimeClick(ui::Component*) {
    const std::int64_t gerado = TituloGerado();
    if (gerado == 0) return;
    auto b = NovaQuery(U_Titulo_Receber_Novo_Detalhe_Boleto_Complementar_sql::Q_VerificaBoleto);
    b->ParamByName("TITULO")->SetAsInteger(gerado);
    b->Open();
    if (!b->IsEmpty()) {
        auto tipo = NovaQuery(U_Titulo_Receber_Novo_Detalhe_Boleto_sql::TipoRemessaTitulo);
        tipo->ParamByName("SEQ")->SetAsInteger(gerado);
        tipo->Open();
        const std::string remessa = tipo->IsEmpty() ? std::string() : core::Trim(tipo->Fields(0)->AsString());
        if (remessa == "PM" || remessa == "PA") {
            // List 10 is emptied before the key goes in, so keys left by an earlier use do not
            // stay beside this title, and it is filled before the queries below open.
            LimpaClausulaIn(10);
            InsereClausulaIn(10, Variant(gerado));
            auto titulos = NovaQuery(PlugBoleto_sql::ParametrosPlugBoleto);
            titulos->ParamByName("OPCAO_VALOR")->SetAsInteger(0);
            titulos->ParamByName("DATA_BASE")->SetAsDateTime(core::DateOf(DataHoraServidor()));
            titulos->Open();
            auto obs = NovaQuery(PlugBoleto_sql::ObsBanco);
            // A client supplied by the context takes precedence; otherwise one is built on the
            // database of `titulos` with the configuration read at this moment.
            plugboleto::ClientePlugBoleto cliente =
                contexto_.dialogo.cliente ? contexto_.dialogo.cliente()
                                          : plugboleto::ClientePlugBoleto(*titulos->Database(), plugboleto::LeConfiguracao());
            cliente.IncluirBoletos(*titulos, obs.get(), {});
            // Opened only once IncluirBoletos has returned; its rows are what ImprimirBoletosLote
            // is given to print.
            auto solicita = NovaQuery(PlugBoleto_sql::SolicitaPlugBoleto);
            solicita->Open();
            cliente.ImprimirBoletosLote(*solicita, "Print", {}, "");
        } else {
            std::unique_ptr<TF_eDocImpressaoBoleto> geracao(new TF_eDocImpressaoBoleto(this));
            geracao->Empresa = static_cast<double>(campo_dataset::Inteiro(contexto_.titulo(), "CODIGO_EMPRESA"));
            geracao->ImprimeBoletoGerado(true, static_cast<double>(gerado));
        }
        return;
    }
    // The correspondent's account, when there is one, goes before the title's own, the same
    // preference FormShow has.
    const std::int64_t conta = campo_dataset::Inteiro(Q_TituloReceberGerado, "SEQ_CONTA_CORRESPONDENTE") != 0
                                   ? campo_dataset::Inteiro(Q_TituloReceberGerado, "SEQ_CONTA_CORRESPONDENTE")
                                   : campo_dataset::Inteiro(Q_TituloReceberGerado, "SEQUENCIAL_CONTA_CORRENTE");
    // A refusal here ends the click without opening the window.
    if (!BoletoHomologado(campo_dataset::Texto(Q_TituloReceberGerado, "NUMERO_CONTA"), true,
                          static_cast<double>(campo_dataset::Inteiro(Q_TituloReceberGerado, "ID_ESPECIE_COBRANCA")),
                          static_cast<double>(conta)))
        return;
    std::unique_ptr<TF_Titulo_Receber_Novo_Detalhe_Boleto> janela(new TF_Titulo_Receber_Novo_Detalhe_Boleto(this, contexto_.dialogo));
    janela->setSequencialTitulo(gerado);
    // A context without this function counts as "no", so the option is enabled only when the
    // function exists and returns true.
    janela->habilitaOpcaoValorDocumento(contexto_.descontoAbatimentoBoleto && contexto_.descontoAbatimentoBoleto());
    janela->ShowModal();
}

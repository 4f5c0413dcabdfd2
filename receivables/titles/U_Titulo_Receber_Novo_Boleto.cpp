/*
 * Generates, shows, sends, replaces and complements the boletos of the title under the cursor of
 * the holder's query, and prints the Serasa PEFIN one. A new boleto takes one of two paths, chosen
 * by a global flag: for a single title the checks answer with messages, while the batch walks the
 * checked titles and records most refusals against each. The batch shows the window once and
 * reuses its answers for the titles after it. The actions read the title through context
 * callbacks, so they depend on where that query's cursor stands.
 */
#include "receivables/titles/U_Titulo_Receber_Novo_Boleto.h"
#include "receivables/titles/CampoDataSet.h"

#include <memory>

#include "platform/core/Exceptions.h"
#include "platform/core/Format.h"
#include "platform/core/Text.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "platform/print/InteractivePolicy.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExtCtrls.h"
#include "receivables/U_eDocImpressaoBoleto.h"
#include "receivables/titles/U_Titulo_Receber_Novo_Boleto.sql.h"
#include "receivables/titles/U_Titulo_Receber_Novo_Detalhe.sql.h"
#include "shell/GlobalBoleto.h"
#include "shell/GlobalListas.h"
#include "shell/GlobalSessao.h"
#include "shell/forms/U_Notify.h"

namespace {

namespace detalhe_sql = U_Titulo_Receber_Novo_Detalhe_sql;

// Clears before adding, so loading a statement twice doesn't double it.
void Carrega(core::StringList& destino, const std::vector<std::string>& linhas) {
    destino.Clear();
    for (const std::string& l : linhas) destino.Add(l);
}

void Carrega(db::Query* q, const std::vector<std::string>& linhas) { Carrega(q->SQL(), linhas); }

// Only informs: unlike the messages followed by an abort, the caller has to return by itself.
void Informa(const std::string& texto) { ui::MessageDlg(texto, ui::mtInformation, {ui::mbOK}); }

// Shared by the single and the batch path and by the replacement: a message in the first and last,
// the text of the exception that ends the batch in the other.
const char* const kComRecebimento =
    "Operação não permitida porque o título já possui histórico de recebimento. Por favor utilize a opção Complementar!";
const char* const kValorModificado =
    "Operação não permitida porque o valor original do título já foi modificado. Por favor utilize a opção Substituir "
    "ou Complementar!";
const char* const kSemBoleto = "Não é permitido gerar um complemento se não foi gerado boleto! Por favor, verifique!";

}  // namespace

// CriaComponentes must come before the loads, which write into the queries it creates. Three of
// the statements are the title editor's own, so a change to them there reaches this page too.
TAbaBoletoTitulo::TAbaBoletoTitulo(ui::Component* dono, ui::WinControl* paginas, TContextoAbaBoleto contexto)
    : contexto_(std::move(contexto)), dono_(dono) {
    CriaComponentes(this, dono, paginas);
    Carrega(qryTituloReceberBoleto, detalhe_sql::qryTituloReceberBoleto);
    Carrega(Q_InstrucaoValor, detalhe_sql::Q_InstrucaoValor);
    Carrega(Q_VerficaConversao, detalhe_sql::Q_VerficaConversao);
    Carrega(Q_RetiradaBanco, U_Titulo_Receber_Novo_Boleto_sql::Q_RetiradaBanco);
    Carrega(Q_SolicitaPlugBoleto, U_Titulo_Receber_Novo_Boleto_sql::Q_SolicitaPlugBoleto);
    Carrega(Q_BoletoSerasa, U_Titulo_Receber_Novo_Boleto_sql::Q_BoletoSerasa);
    Carrega(Upd_BoletoSerasa->ModifySQL(), U_Titulo_Receber_Novo_Boleto_sql::Upd_BoletoSerasa_Modify);
    Carrega(Q_OrigemSerasa, U_Titulo_Receber_Novo_Boleto_sql::Q_OrigemSerasa);
    // A creator's own callback is kept. The default one captures this page, so the page has to
    // outlive any dialog holding the callback.
    if (!contexto_.dialogo.reabreBoletos) contexto_.dialogo.reabreBoletos = [this] { Abre(); };
}

// Follows the query's cursor and keeps no copy, so a value taken before the cursor moves belongs
// to the earlier title.
std::int64_t TAbaBoletoTitulo::Chave() {
    return campo_dataset::Inteiro(contexto_.titulos ? contexto_.titulos() : nullptr, "CHAVE");
}

// The display mask is set after each opening, when the field can be looked up by name.
void TAbaBoletoTitulo::Abre() {
    qryTituloReceberBoleto->Close();
    qryTituloReceberBoleto->ParamByName("SEQUENCIAL_TITULO_RECEBER")->SetAsInteger(Chave());
    qryTituloReceberBoleto->Open();
    qryTituloReceberBoleto->FieldByName("VALOR_BOLETO")->SetDisplayFormat(",0.00");
}

// The supplier case overrides the first argument: false with supplier set still leaves viewing and
// sending enabled, and true with supplier set enables those two and nothing more. Without it the
// five buttons share one state.
void TAbaBoletoTitulo::HabilitaBotoes(bool habilita, bool supplier) {
    for (ui::Button* b : {btnVisualizaBoleto, btnEnvia, btnNovoBoleto, btnSubstituirBoleto, btnComplementar})
        b->SetEnabled(habilita && !supplier);
    if (supplier) {
        btnVisualizaBoleto->SetEnabled(true);
        btnEnvia->SetEnabled(true);
    }
}

// Opens the list only when it is closed and otherwise takes it as it stands, so Abre has to run
// after a change of title or the answer is about the one before.
bool TAbaBoletoTitulo::TemBoleto() {
    if (!qryTituloReceberBoleto->Active()) Abre();
    return !qryTituloReceberBoleto->IsEmpty();
}

// Lets the title pass when it has no note or the note's status is "A". Otherwise the global flag
// decides how it fails: an exception with text in the batch, a message and a silent abort for a
// single title.
void TAbaBoletoTitulo::VerificaSituacaoNota(std::int64_t titulo) {
    auto q = NovaQuery(U_Titulo_Receber_Novo_Boleto_sql::SituacaoNotaTitulo);
    q->ParamByName("TITULO")->SetAsInteger(titulo);
    q->Open();
    if (q->IsEmpty() || q->FieldByName("SITUACAO")->AsString() == "A") return;
    const std::string numero = q->FieldByName("NUMERO_DOCUMENTO")->AsString();
    // AtualizarLote catches this one and records its text, so no dialog stops the batch.
    if (ImpressaoBoletoPelaTelaTituloReceber)
        throw core::Exception("Só é possível visualizar o boleto se a Nota Fiscal " + numero + " estiver Autorizada!");
    ui::MessageDlg("Só é possível visualizar o boleto se a Nota Fiscal " + numero +
                       " estiver Autorizada! Por favor, verifique!",
                   ui::mtError, {ui::mbOK});
    core::Abort();
}

// Goes through the button's handler, so a boleto generated from here meets the same save and the
// same checks as a click.
void TAbaBoletoTitulo::PerguntaGerar() {
    if (ui::MessageDlg("ATENÇÃO: Não existe Boleto Gerado. Deseja gerar?", ui::mtWarning, {ui::mbYes, ui::mbNo}) ==
        ui::mrYes)
        btnNovoBoletoClick(btnNovoBoleto);
}

void TAbaBoletoTitulo::btnVisualizaBoletoClick(ui::Component*) {
    if (!btnVisualizaBoleto->Enabled()) return;
    // Cleared before anything else, so a failed note check shows its message and the offer to
    // generate leads to the single path even if a batch ran earlier.
    ImpressaoBoletoPelaTelaTituloReceber = false;
    if (!TemBoleto()) {
        PerguntaGerar();
        return;
    }
    VerificaSituacaoNota(Chave());
    std::unique_ptr<TF_eDocImpressaoBoleto> geracao(new TF_eDocImpressaoBoleto(dono_));
    geracao->Empresa = static_cast<double>(campo_dataset::Inteiro(contexto_.titulos(), "CODIGO_EMPRESA"));
    geracao->ImprimeBoletoGerado(true, static_cast<double>(Chave()));
}

// A title being edited is saved first, so the checks and the window work on stored values; the
// button is tested afterwards, in the state the save left it in.
void TAbaBoletoTitulo::btnNovoBoletoClick(ui::Component*) {
    db::Query* t = contexto_.titulos ? contexto_.titulos() : nullptr;
    if (t && (t->State() == db::DataSetState::Edit || t->State() == db::DataSetState::Insert) && contexto_.gravaTitulo)
        contexto_.gravaTitulo();
    if (!btnNovoBoleto->Enabled()) return;
    if (ImpressaoBoletoPelaTelaTituloReceber)
        AtualizarLote();
    else
        AtualizarInterativo();
}

// Each check ends the action before the window exists: the note, the receipts, an instruction that
// changed the value, and the account's approval for printing boletos. The cheap exits come first
// and nothing has to be undone.
void TAbaBoletoTitulo::AtualizarInterativo() {
    db::Query* t = contexto_.titulos();
    const std::int64_t chave = Chave();
    VerificaSituacaoNota(chave);
    if (contexto_.temRecebimentos && contexto_.temRecebimentos()) {
        Informa(kComRecebimento);
        return;
    }
    // A row here means the title's value is no longer the original one, which calls for a
    // replacement or a complement instead of a new boleto.
    Q_InstrucaoValor->Close();
    Q_InstrucaoValor->ParamByName("SEQUENCIAL_TITULO_RECEBER")->SetAsInteger(chave);
    Q_InstrucaoValor->Open();
    if (!Q_InstrucaoValor->IsEmpty()) {
        Informa(kValorModificado);
        return;
    }
    // The correspondent's account wins and the title's own stands in when it is 0: with 12 and 7
    // the result is 12, with 0 and 7 it is 7.
    const std::int64_t conta = campo_dataset::Inteiro(t, "SEQ_CONTA_CORRESPONDENTE") != 0
                                   ? campo_dataset::Inteiro(t, "SEQ_CONTA_CORRESPONDENTE")
                                   : campo_dataset::Inteiro(t, "SEQUENCIAL_CONTA_CORRENTE");
    // Adds no message of its own on a refusal. The batch passes false as the second argument and
    // words the reason itself.
    if (!BoletoHomologado(campo_dataset::Texto(t, "NUMERO_CONTA"), true,
                          static_cast<double>(campo_dataset::Inteiro(t, "ID_ESPECIE_COBRANCA")),
                          static_cast<double>(conta)))
        return;
    std::unique_ptr<TF_Titulo_Receber_Novo_Detalhe_Boleto> janela(
        new TF_Titulo_Receber_Novo_Detalhe_Boleto(dono_, contexto_.dialogo));
    F_Titulo_Receber_Novo_Detalhe_Boleto = janela.get();
    // Declared after the window, so it is destroyed before it: the global pointer is null by the
    // time the window is freed, also when an exception leaves this method.
    struct Limpa {
        ~Limpa() { F_Titulo_Receber_Novo_Detalhe_Boleto = nullptr; }
    } limpa;
    janela->setSequencialTitulo(chave);
    janela->habilitaOpcaoValorDocumento(contexto_.descontoAbatimentoBoleto && contexto_.descontoAbatimentoBoleto());
    janela->ShowModal();
    // The list is read again only when a boleto was really generated, so a cancelled window leaves
    // it as it was.
    if (janela->getNovoBoletoGerado()) Abre();
}

// Walks the whole query with the controls disabled, so the grid doesn't follow the cursor. A
// refusal tied to one title is recorded and the walk goes on, but receipts, a changed value or an
// abort end the whole batch, leaving the boletos already made and the titles after it untouched.
void TAbaBoletoTitulo::AtualizarLote() {
    db::Query* t = contexto_.titulos();
    t->DisableControls();
    std::unique_ptr<TF_Titulo_Receber_Novo_Detalhe_Boleto> janela;
    // Destroyed before the window, on the normal way out and on an exception alike, so the
    // controls never stay disabled and the global pointer is cleared first.
    struct Reabilita {
        db::Query* q;
        ~Reabilita() {
            F_Titulo_Receber_Novo_Detalhe_Boleto = nullptr;
            q->EnableControls();
        }
    } reabilita{t};
    // Keeps the owned window and the global pointer in step. It runs once before the loop and
    // again when a failure has destroyed the window.
    auto nova = [&] {
        janela.reset(new TF_Titulo_Receber_Novo_Detalhe_Boleto(dono_, contexto_.dialogo));
        F_Titulo_Receber_Novo_Detalhe_Boleto = janela.get();
    };
    nova();
    for (t->First(); !t->Eof(); t->Next()) {
        // Only a checked title with no boleto goes on: checked with 0 boletos is handled, checked
        // with 2 is passed over.
        if (campo_dataset::Inteiro(t, "check") != 1 || campo_dataset::Inteiro(t, "QTDE_BOLETOS") != 0) continue;
        const std::int64_t chave = campo_dataset::Inteiro(t, "CHAVE");
        std::vector<std::string> falhas;
        {
            // The reasons of an earlier run go before this one is judged, so those left afterwards
            // belong to the current attempt.
            auto limpa = NovaQuery(U_Titulo_Receber_Novo_Boleto_sql::EsvaziaInconsistencias);
            limpa->ParamByName("TITULO")->SetAsInteger(chave);
            limpa->ExecSQL();
        }
        if (campo_dataset::Texto(t, "TIPO_COBRANCA") != "CO") {
            falhas.push_back("Somente é permitido gerar boletos para títulos de Espécie Cobrança do Tipo Cobrança!");
        } else if (!campo_dataset::Texto(t, "DATA_BAIXA").empty()) {
            falhas.push_back("Não é permitido gerar boleto de títulos liquidados!");
        } else {
            // An abort leaves the loop, while any other failure becomes a reason and the remaining
            // checks still run. A title can thus collect two, such as a note not authorised and no
            // current account.
            try {
                VerificaSituacaoNota(chave);
            } catch (const core::EAbort&) {
                throw;
            } catch (const std::exception& e) {
                falhas.push_back(e.what());
            }
            // No key is passed, so the cursor must still be on this title. The exception is raised
            // outside the block that records failures, which is why it ends the batch instead of
            // marking one title.
            if (contexto_.temRecebimentos && contexto_.temRecebimentos()) {
                janela.reset();
                throw core::Exception(kComRecebimento);
            }
            Q_InstrucaoValor->Close();
            Q_InstrucaoValor->ParamByName("SEQUENCIAL_TITULO_RECEBER")->SetAsInteger(chave);
            Q_InstrucaoValor->Open();
            if (!Q_InstrucaoValor->IsEmpty()) {
                janela.reset();
                throw core::Exception(kValorModificado);
            }
            // Chosen as in the single path, but it feeds only the approval check; the test below
            // looks at the title's own account.
            const std::int64_t conta = campo_dataset::Inteiro(t, "SEQ_CONTA_CORRESPONDENTE") != 0
                                           ? campo_dataset::Inteiro(t, "SEQ_CONTA_CORRESPONDENTE")
                                           : campo_dataset::Inteiro(t, "SEQUENCIAL_CONTA_CORRENTE");
            // A correspondent doesn't make up for a missing account: with correspondent 12 and own
            // account 0 the title is refused.
            if (campo_dataset::Inteiro(t, "SEQUENCIAL_CONTA_CORRENTE") <= 0) {
                falhas.push_back("Não foi informado a Conta Corrente no Título a Receber!");
                // Cleared here and set in the branch below, so a missing account isn't taken for
                // one that lacks approval.
                vErroHomologacao = false;
            } else if (!BoletoHomologado(campo_dataset::Texto(t, "NUMERO_CONTA"), false,
                                         static_cast<double>(campo_dataset::Inteiro(t, "ID_ESPECIE_COBRANCA")),
                                         static_cast<double>(conta))) {
                vErroHomologacao = true;
                // Fetches the account number just for the text; when the title has none the
                // message carries a blank. The mask pads the collection kind to five digits, so 12
                // reads 00012.
                auto c = NovaQuery(U_Titulo_Receber_Novo_Boleto_sql::ContaDoTitulo);
                c->ParamByName("TITULO")->SetAsInteger(chave);
                c->Open();
                const std::string numero = c->IsEmpty() ? std::string() : c->Fields(0)->AsString();
                falhas.push_back(
                    "ATENÇÃO: Não está homologada a impressão de boleto para a conta \" " + numero +
                    " \", espécie de cobrança " +
                    core::FormatFloat("00000", static_cast<double>(campo_dataset::Inteiro(t, "ID_ESPECIE_COBRANCA"))) +
                    " e não será possível a emissão do boleto, por favor, contacte o administrador do sistema!");
            }
        }
        // All the reasons are stored, not just the first, and the title gets no boleto in this
        // run.
        if (!falhas.empty()) {
            for (const std::string& f : falhas)
                if (contexto_.insereInconsistencia) contexto_.insereInconsistencia(chave, f);
            continue;
        }
        try {
            // The window is missing here when the title before this one failed inside it.
            if (!janela) nova();
            janela->setSequencialTitulo(chave);
            // Once the window has been shown, later titles are run without showing it: its show
            // handler is called by hand, the kept answers are filled in and the button is pressed
            // in code. Nothing in this method clears the flag, so it has to be false before a
            // batch that should ask.
            if (vMostrouTelaImpressaoBoleto) {
                // Comes before the three assignments, so whatever the handler sets can't overwrite
                // the kept answers.
                janela->FormShow(janela.get());
                janela->edtDataBase->SetDate(lote.ImpressaoBoletoDataBase);
                janela->mmJustificativa->SetText(lote.ImpressaoBoletoJustificativa);
                janela->rdgValorDocumento->SetItemIndex(lote.ImpressaoBoletoValorDocumento);
                // Repeats the choice made in the window: "V" previews, any other value prints.
                if (lote.ImprimeVisualiza != "V")
                    janela->B_ImprimeClick(janela->B_Imprime);
                else
                    janela->B_VisualizaClick(janela->B_Visualiza);
            } else {
                // Set before the window opens, so a failure inside it doesn't make the next title
                // ask again.
                vMostrouTelaImpressaoBoleto = true;
                janela->habilitaOpcaoValorDocumento(contexto_.descontoAbatimentoBoleto && contexto_.descontoAbatimentoBoleto());
                janela->ShowModal();
                // The controls still hold their values after the window closes, as the object
                // lives on in janela.
                lote.ImpressaoBoletoDataBase = janela->edtDataBase->Date();
                lote.ImpressaoBoletoJustificativa = janela->mmJustificativa->Text();
                lote.ImpressaoBoletoValorDocumento = janela->rdgValorDocumento->ItemIndex();
            }
        } catch (const core::EAbort&) {
            throw;
        } catch (const std::exception& e) {
            // The reason is recorded and the window thrown away, so the next title starts on a
            // fresh one and not on the state the failure left.
            if (contexto_.insereInconsistencia) contexto_.insereInconsistencia(chave, e.what());
            janela.reset();
        }
    }
}

// Sends the first boleto of the list: its PDF is written to a file, the title's data become the
// notification's tags, and the window opens with both for the user to finish. Without a boleto it
// offers to generate one and sends nothing.
void TAbaBoletoTitulo::btnEnviaClick(ui::Component*) {
    if (!btnEnvia->Enabled()) return;
    if (!TemBoleto()) {
        PerguntaGerar();
        return;
    }
    if (ui::MessageDlg("Deseja Gerar Notificação para o Título Selecionado?", ui::mtConfirmation, {ui::mbYes, ui::mbNo}) !=
        ui::mrYes)
        return;
    db::Query* t = contexto_.titulos();
    qryTituloReceberBoleto->First();
    const std::string nome = core::Trim(qryTituloReceberBoleto->FieldByName("NOME_ARQUIVO")->AsString());
    const db::Blob pdf = qryTituloReceberBoleto->FieldByName("BOLETO_IMPRESSO")->AsBytes();
    std::string base = nome;
    // The file writer takes the extension apart, so "55.PDF" and "55.pdf" both become "55". A name
    // that is just ".pdf" has four characters and stays whole, and an empty one becomes "boleto".
    if (base.size() > 4 && core::UpperCase(base.substr(base.size() - 4)) == ".PDF") base.resize(base.size() - 4);
    const std::string caminho = print::WritePrivateFile(base.empty() ? "boleto" : base, "pdf", std::string(pdf.begin(), pdf.end()));
    TF_Notify notify(dono_);
    TListaEntidades entidades;
    auto e = std::make_shared<TEntidade>();
    e->idEntidade = Variant(campo_dataset::Inteiro(t, "ID_ENTIDADE"));
    for (const char* c : {"EMPRESA_CNPJ", "EMPRESA_RAZAO_SOCIAL", "EMPRESA_ENDERECO", "EMPRESA_CEP", "EMPRESA_UF",
                          "EMPRESA_CIDADE"})
        e->adicionarTag(Variant("<" + std::string(c) + ">"), Variant(campo_dataset::Texto(t, c)));
    e->adicionarTag(Variant(std::string("<LISTA_ANEXO>")), Variant(nome));
    e->adicionarTag(Variant(std::string("<CLIENTE_CNPJ>")), Variant(campo_dataset::Texto(t, "CLIENTE_CNPJ")));
    e->adicionarTag(Variant(std::string("<CLIENTE_RAZAO_SOCIAL>")),
                    Variant(campo_dataset::Texto(t, "RAZAO_SOCIAL_CLIENTE")));
    // These tags have no value for a single boleto but are still registered, with empty text.
    for (const char* c : {"<CLIENTE_LISTA_ATRASADOS>", "<CLIENTE_TOTAL_ATRASADOS>", "<CLIENTE_LISTA_VENCER>",
                          "<CLIENTE_TOTAL_VENCER>", "<CLIENTE_LISTA_ABERTOS>", "<CLIENTE_TOTAL_ABERTOS>",
                          "<CLIENTE_LIMITE_CREDITO>", "<CLIENTE_SALDO_LIMITE_CREDITO>", "<DATA_REMESSA>", "<CONTA_REMESSA>",
                          "<AGENCIA_REMESSA>", "<CLIENTE_TITULOS_VENCIMENTO_DIA>"})
        e->adicionarTag(Variant(std::string(c)), Variant(std::string()));
    e->adicionarTag(Variant(std::string("<RAZAO_SOCIAL_REPRESENTANTE>")),
                    Variant(campo_dataset::Texto(t, "RAZAO_SOCIAL_REPRESENTANTE")));
    e->adicionarTag(Variant(std::string("<TITULO_NUMERO_NOTA>")), Variant(campo_dataset::Texto(t, "NOTA_SAIDA")));
    e->adicionarTag(Variant(std::string("<TITULO_DATA_VENCIMENTO>")),
                    Variant(campo_dataset::Texto(t, "DATA_VENCIMENTO")));
    // The list key is the entity's code as text, and the attachment below is added under the same
    // entity.
    entidades.Add(std::to_string(campo_dataset::Inteiro(t, "ID_ENTIDADE")), e);
    const std::int64_t empresa = campo_dataset::Inteiro(t, "CODIGO_EMPRESA");
    notify.gerenciarNotificacoes("KORVA_VEN.ENTIDADE", entidades, true, Variant(empresa), Variant(1));
    TAnexo anexo;
    anexo.nomeArquivo = Variant(nome);
    anexo.caminhoArquivo = Variant(caminho);
    anexo.tamanhoArquivo = Variant(TF_Notify::getTamanhoArquivoFormatado(caminho));
    notify.adicionarAnexo(anexo, Variant(campo_dataset::Inteiro(t, "ID_ENTIDADE")));
    auto p = NovaQuery(U_Titulo_Receber_Novo_Boleto_sql::ParametroEmail);
    p->ParamByName("EMPRESA")->SetAsInteger(empresa);
    p->Open();
    // Subject and message are filled only when the company's parameter is 1; otherwise the window
    // keeps what it had. With no text configured a null code goes into the search, and a null
    // result leaves the field empty.
    if (!p->IsEmpty() && p->FieldByName("ENVIAR_EMAIL_BOLETO")->AsInteger() == 1) {
        const Variant texto = p->FieldByName("ID_AUTO_TEXTO")->IsNull() ? Variant::Null()
                                                                         : Variant(p->FieldByName("ID_AUTO_TEXTO")->AsInteger());
        const Variant assunto = BuscaValor("KORVA.AUTO_TEXTO", "assunto", "id_auto_texto", texto, "id_processo_notificacao = 1");
        const Variant mensagem = BuscaValor("KORVA.AUTO_TEXTO", "mensagem", "id_auto_texto", texto, "id_processo_notificacao = 1");
        notify.edtAssunto->SetText(assunto.IsNull() ? std::string() : assunto.AsString());
        notify.meMensagens->SetText(mensagem.IsNull() ? std::string() : mensagem.AsString());
    }
    notify.ShowModal();
}

// A row means the title itself came from a replacement or a complement, and neither may be made
// from such a title again.
bool TAbaBoletoTitulo::TituloDeConversao(std::int64_t titulo) {
    Q_VerficaConversao->Close();
    Q_VerficaConversao->ParamByName("SEQUENCIAL_TITULO_RECEBER")->SetAsInteger(titulo);
    Q_VerficaConversao->Open();
    return !Q_VerficaConversao->IsEmpty();
}

// The callers read 1 as withdrawn from the bank and 0 as not, and combine it with the updated
// value.
int TAbaBoletoTitulo::RetiradaBanco(std::int64_t titulo) {
    Q_RetiradaBanco->Close();
    Q_RetiradaBanco->ParamByName("SEQUENCIAL_TITULO_RECEBER")->SetAsInteger(titulo);
    Q_RetiradaBanco->Open();
    return static_cast<int>(Q_RetiradaBanco->FieldByName("POSSUI_RETIRADA_BANCO")->AsInteger());
}

// A missing or null field counts as 0, which the callers take for a settled title.
double TAbaBoletoTitulo::ValorAtualizado() {
    db::Field* f = contexto_.titulos()->FindField("VALOR_ATUALIZADO");
    return f && !f->IsNull() ? f->AsFloat() : 0;
}

// For a title that has receipts, the reverse of the replacement. It needs a boleto, an authorised
// note, a title not born of a conversion, the bank withdrawal and a value still open: withdrawal 1
// with 150 open starts the complement "C", while 1 with 0 open ends in the last message.
void TAbaBoletoTitulo::btnComplementarClick(ui::Component*) {
    if (!TemBoleto()) {
        Informa(kSemBoleto);
        return;
    }
    const std::int64_t chave = Chave();
    VerificaSituacaoNota(chave);
    if (TituloDeConversao(chave)) {
        ui::MessageDlg("Não é permitido gerar um Boleto Complementar de um Título que foi originado de um Boleto "
                       "Substituto ou Complementar! ",
                       ui::mtError, {ui::mbOK});
        core::Abort();
    }
    const int retirada = RetiradaBanco(chave);
    if (!(contexto_.temRecebimentos && contexto_.temRecebimentos())) {
        Informa("Operação não permitida porque o título não possui histórico de recebimento! Por favor utilize a opção "
                "Substituir!");
        return;
    }
    if (retirada == 1 && ValorAtualizado() > 0) {
        if (contexto_.boletoComplementar) contexto_.boletoComplementar("C");
        if (contexto_.mostraDeNovo) contexto_.mostraDeNovo();
        return;
    }
    Informa("Operação não permitida! O título não possui a instrução (" +
            (contexto_.instrucaoCancelamento ? contexto_.instrucaoCancelamento() : std::string()) +
            ") de retirada do banco, ou já está baixado. Por favor verifique!");
}

// Shares its first three checks with the complement but refuses a title with receipts, then starts
// the "S" kind when the withdrawal is 1 and something is still open.
void TAbaBoletoTitulo::btnSubstituirBoletoClick(ui::Component*) {
    if (!TemBoleto()) {
        Informa(kSemBoleto);
        return;
    }
    const std::int64_t chave = Chave();
    VerificaSituacaoNota(chave);
    if (TituloDeConversao(chave)) {
        ui::MessageDlg("Não é permitido gerar um Boleto Substituto de um Título que foi originado de um Boleto "
                       "Substituto ou Complementar! ",
                       ui::mtError, {ui::mbOK});
        core::Abort();
    }
    const int retirada = RetiradaBanco(chave);
    if (contexto_.temRecebimentos && contexto_.temRecebimentos()) {
        Informa(kComRecebimento);
        return;
    }
    const double valor = ValorAtualizado();
    if (retirada == 1 && valor > 0) {
        // The title is read again even when the window ends with an error.
        struct Depois {
            // Holds a reference to the context, which is a member and outlives this block.
            TContextoAbaBoleto& c;
            ~Depois() {
                if (c.mostraDeNovo) c.mostraDeNovo();
            }
        } depois{contexto_};
        if (contexto_.boletoComplementar) contexto_.boletoComplementar("S");
        return;
    }
    // Tells the two refusals apart: withdrawal 1 with nothing open means settled, and withdrawal 0
    // means the instruction is missing, even when the value is 0 as well.
    if (retirada != 0 && valor == 0)
        Informa("Operação não permitida porque o título já foi baixado. Por favor verifique!");
    else if (retirada == 0)
        Informa("Operação não permitida! O título não possui a instrução (" +
                (contexto_.instrucaoCancelamento ? contexto_.instrucaoCancelamento() : std::string()) +
                ") de retirada do banco. Por favor verifique!");
}

void TAbaBoletoTitulo::AbreSerasa() {
    Q_BoletoSerasa->Close();
    Q_BoletoSerasa->ParamByName("SEQUENCIAL_TITULO_RECEBER")->SetAsInteger(Chave());
    Q_BoletoSerasa->Open();
    Q_BoletoSerasa->FieldByName("VALOR_BOLETO")->SetDisplayFormat(",0.00");
}

// The origin titles depend on the item in the first list, so that one is opened first; with no
// item 0 is bound and the view button goes off.
void TAbaBoletoTitulo::ts_SerasaPefinShow(ui::Component*) {
    AbreSerasa();
    Q_OrigemSerasa->Close();
    Q_OrigemSerasa->ParamByName("ID_SERASA_PEFIN_ITEM")
        ->SetAsInteger(Q_BoletoSerasa->IsEmpty() ? 0 : Q_BoletoSerasa->FieldByName("ID_SERASA_PEFIN_ITEM")->AsInteger());
    Q_OrigemSerasa->Open();
    Q_OrigemSerasa->FieldByName("VALOR")->SetDisplayFormat(",0.00");
    btnVisualizaBoletoSerasa->SetEnabled(!Q_BoletoSerasa->IsEmpty());
}

// Not before the item's remittance is closed.
void TAbaBoletoTitulo::btnVisualizaBoletoSerasaClick(ui::Component*) {
    if (!btnVisualizaBoletoSerasa->Enabled()) return;
    if (!Q_BoletoSerasa->Active()) AbreSerasa();
    if (Q_BoletoSerasa->IsEmpty()) return;
    // Either mark is enough: a remittance with a closing user but no date counts as closed, and
    // only one lacking both is refused.
    if (Q_BoletoSerasa->FieldByName("DATA_FECHAMENTO")->IsNull() &&
        Q_BoletoSerasa->FieldByName("USUARIO_FECHAMENTO")->AsString().empty()) {
        ui::MessageDlg("Atenção! Não é possivel visualizar o boleto pois a remessa " +
                           Q_BoletoSerasa->FieldByName("NUMERO_REMESSA")->AsString() +
                           " ainda não foi fechada. Por favor, verifique!",
                       ui::mtError, {ui::mbOK});
        core::Abort();
    }
    GeraBoletoSerasa(Q_BoletoSerasa->FieldByName("ID_SERASA_PEFIN_ITEM")->AsInteger());
}

// Printing needs a title, so a statement generates one for the item, the boleto is made from it,
// and the title and the link to it are removed again. All of it shares one transaction, so a
// failure at any step doesn't leave the generated title behind.
void TAbaBoletoTitulo::GeraBoletoSerasa(std::int64_t item) {
    db::Transaction transacao(*Q_BoletoSerasa->Database());
    try {
        auto gera = NovaQuery(U_Titulo_Receber_Novo_Boleto_sql::GeraBoletoPefin);
        gera->ParamByName("P_ID_SERASA_PEFIN_ITEM")->SetAsInteger(item);
        gera->ExecSQL();
        // Read again inside the transaction to pick up the key of the title just generated.
        // Reopening loses the position, hence the search for the item.
        AbreSerasa();
        if (!Q_BoletoSerasa->Locate("ID_SERASA_PEFIN_ITEM", db::Value(item)))
            throw core::Exception("Item do Serasa PEFIN " + std::to_string(item) + " não encontrado!");
        const std::int64_t gerado = Q_BoletoSerasa->FieldByName("SEQUENCIAL_TITULO_GERADO")->AsInteger();
        // List 10 is cleared first, so the boleto covers this one title and none from an earlier
        // use.
        LimpaClausulaIn(10);
        InsereClausulaIn(10, Variant(gerado));
        {
            // The inner block frees the generator before the title it printed is deleted.
            std::unique_ptr<TF_eDocImpressaoBoleto> geracao(new TF_eDocImpressaoBoleto(dono_));
            geracao->ID_SERASA_PEFIN_ITEM = item;
            geracao->Imprimir = 0;
            geracao->Empresa = Q_BoletoSerasa->FieldByName("CODIGO_EMPRESA")->AsInteger();
            geracao->GerarBoleto("M", "N", 0, Q_BoletoSerasa->FieldByName("DATA_BASE")->AsDateTime(), "", true, true,
                                 false);
        }
        auto exclui = NovaQuery(U_Titulo_Receber_Novo_Boleto_sql::ExcluiTituloGerado);
        exclui->ParamByName("TITULO")->SetAsInteger(gerado);
        exclui->ExecSQL();
        Q_BoletoSerasa->Edit();
        // Takes the link off the item, since the title it named was deleted just above;
        // Upd_BoletoSerasa's statement writes the change.
        Q_BoletoSerasa->FieldByName("SEQUENCIAL_TITULO_GERADO")->Clear();
        Q_BoletoSerasa->Post();
        Q_BoletoSerasa->ApplyUpdates();
        transacao.Commit();
    } catch (...) {
        // The rollback undoes the database side and CancelUpdates the edited row in memory, before
        // the caller gets the original exception.
        transacao.Rollback();
        Q_BoletoSerasa->CancelUpdates();
        throw;
    }
    // Stands after the try block, so a failure here can't lead to a rollback of a transaction
    // already committed.
    Q_BoletoSerasa->CommitUpdates();
}

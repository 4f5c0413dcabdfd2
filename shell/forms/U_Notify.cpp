/*
 * Composes e-mail notifications for a list of entities and stores them, with their attachments, as
 * database rows. gerenciarNotificacoes takes the entities and the process, and
 * PreencheDestinatarios makes one recipient row per entity found, which the user selects and
 * edits. btnEnviarClick turns the selected rows into a list that passes through
 * ValidaNotificacoes, CadastraEmails and notificar in that order, so nothing is written until
 * every entry is valid. The process decides which address type is offered, the entities supply the
 * tags, and attachments stay as paths until notificar reads the files.
 */
#include "shell/forms/U_Notify.h"

#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/core/Exceptions.h"
#include "platform/core/Format.h"
#include "platform/core/Text.h"
#include "platform/core/Utf8.h"
#include "platform/ui/Application.h"
#include "shell/GlobalSessao.h"
#include "shell/forms/FiltroSeams.h"
#include "shell/forms/FormFrame.h"

namespace {

// Prefers the library exception's own Message and falls back to what() for standard exceptions.
std::string MensagemDe(const std::exception& e) {
    if (auto* k = dynamic_cast<const core::Exception*>(&e)) return k->Message();
    return e.what();
}

// A statement's lines as one text, the way the search dialog takes it.
std::string Texto(const std::vector<std::string>& linhas) {
    // The line break goes between lines only: {"A", "B"} gives "A\nB", and an empty list gives an
    // empty text.
    std::string t;
    for (const auto& l : linhas) t += (t.empty() ? "" : "\n") + l;
    return t;
}

// The integer the search dialogs' SQL carries; it comes from our own numeric fields.
std::string Inteiro(double v) { return core::FormatFloat("0", v); }

db::Blob LeArquivo(const std::string& caminho) {
    std::ifstream in(caminho, std::ios::binary);
    if (!in) throw core::Exception("Não foi possível ler o arquivo \"" + caminho + "\".");
    db::Blob bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Catches a read that broke off midway; without it a truncated file would be stored as if it
    // were whole.
    if (in.bad()) throw core::Exception("Não foi possível ler o arquivo \"" + caminho + "\".");
    return bytes;
}

// Binds a key that may be a number as the text Oracle would store for it.
void AtribuiTexto(db::Param* p, const Variant& v) {
    // A missing key is bound as null instead of going through AsString.
    if (v.IsNull() || v.IsEmpty()) p->Clear();
    else p->SetAsString(v.AsString());
}

}  // namespace

// ---- plain objects ------------------------------------------------------------------------

void TEntidade::adicionarTag(const Variant& variavel, const Variant& valor) {
    auto tag = std::make_shared<TTag>();
    tag->variavel = variavel;
    tag->valor = valor;
    adicionarTag(std::move(tag));
}

void TEntidade::adicionarTag(std::shared_ptr<TTag> tag) {
    // The name is copied out before the tag is moved. Written as one call, the order of evaluation
    // would not guarantee that the tag is still there when its name is read.
    std::string chave = tag->variavel.AsString();
    ListaTags.Add(std::move(chave), std::move(tag));
}

// ---- the window ---------------------------------------------------------------------------

TF_Notify::TF_Notify(ui::Component* AOwner) : TF_Single_Form5(AOwner) {
    CriaComponentes(this);
    // The recipient rows live in a dataset filled by this window, so its fields are defined here,
    // before gerenciarNotificacoes opens it. EMAIL is wide because it holds a whole list of
    // addresses joined by ";".
    qryDestinatario->AddFieldDef("SELECIONADO", db::FieldType::String, 1);
    qryDestinatario->AddFieldDef("CODIGO_CLIENTE", db::FieldType::Integer);
    qryDestinatario->AddFieldDef("RAZAO_SOCIAL", db::FieldType::String, 100);
    qryDestinatario->AddFieldDef("EMAIL", db::FieldType::String, 4000);
    qryDestinatario->AddFieldDef("ID_ENTIDADE", db::FieldType::Integer);
}

TF_Notify::~TF_Notify() {
    // The grid lets go of the data source before the dataset goes.
    grdDestinatario->SetDataSource(nullptr);
}

// Maps the process to the address type used in the address queries: 1 gives FI, 2 gives CP. Null,
// non-numeric and other values give PE, which PreencheDestinatarios treats as "do not fill in
// addresses".
std::string TF_Notify::TipoEmailProcesso(const Variant& processo) {
    if (processo.IsNull() || processo.IsEmpty() || !processo.IsNumeric()) return "PE";
    double p = processo.AsFloat();
    if (p == 1) return "FI";
    if (p == 2) return "CP";
    return "PE";
}

// A blank type reads as PE, and a code not listed here gets the file transfer name, so the result
// is never empty.
std::string TF_Notify::NomeTipoEmail(const std::string& tipo) {
    std::string t = core::Trim(tipo);
    if (t.empty() || t == "PE") return "Pessoal";
    if (t == "FI") return "Financeiro";
    if (t == "FA") return "Faturamento";
    if (t == "CO") return "Comercial";
    if (t == "EX") return "Exportação";
    if (t == "CP") return "Compras";
    return "Transferencia de Arquivos";
}

void TF_Notify::gerenciarNotificacoes(const std::string& tabela, const TListaEntidades& ListaEntidade,
                                      bool vExibiListaAnexos, const Variant& vCodigoEmpresa,
                                      const Variant& idTipoProcesso) {
    // These fields are set first because PreencheDestinatarios below and the later send read them,
    // not the arguments.
    idProcesso = idTipoProcesso;
    vTabela = tabela;
    codigoEmpresa = vCodigoEmpresa;
    pnlAnexo->SetVisible(vExibiListaAnexos);
    // The message box takes over the height of the attachment panel when that is hidden: 378
    // instead of 248.
    meMensagens->SetHeight(vExibiListaAnexos ? 248 : 378);

    qryDestinatario->Close();
    qryDestinatario->Open();
    // The window can be prepared more than once; rows left from an earlier call must not mix with
    // the new entities.
    qryDestinatario->EmptyTable();

    qryRemetente->Close();
    AtribuiParametro(qryRemetente->ParamByName("ID_PROCESSO_NOTIFICACAO"), idProcesso);
    qryRemetente->Open();
    cmbRemetente->Items().Clear();
    for (qryRemetente->First(); !qryRemetente->Eof(); qryRemetente->Next()) {
        std::string r = core::Trim(qryRemetente->FieldByName("REMETENTE")->AsString());
        // Blank senders are left out, so the preselected first entry is a usable one. With no
        // sender at all the box is not touched, and ValidaNotificacoes refuses a blank one at
        // sending time.
        if (!r.empty()) cmbRemetente->Items().Add(r);
    }
    qryRemetente->Close();
    if (cmbRemetente->Items().Count() > 0) {
        cmbRemetente->SetItemIndex(0);
        cmbRemetente->SetText(cmbRemetente->Items()[0]);
    }

    ListaEntidades = ListaEntidade;
    PreencheDestinatarios();
}

// The query gives one row per address, the grid wants one row per entity. The first row of an
// entity appends the recipient and each further row only edits it to add its address. An entity
// for which the query finds nothing gets no recipient row.
void TF_Notify::PreencheDestinatarios() {
    const std::string tipo = TipoEmailProcesso(idProcesso);
    // For PE the recipients are listed with an empty EMAIL, to be filled by hand or by the address
    // search.
    const bool preenche = tipo != "PE";
    auto q =
        NovaQuery(U_Notify_sql::DESTINATARIOS);
    qryDestinatario->DisableControls();
    try {
        for (int i = 0; i < ListaEntidades.Count(); ++i) {
            TEntidade* ent = ListaEntidades.Objects(i);
            if (!ent) continue;
            q->Close();
            AtribuiParametro(q->ParamByName("ID_ENTIDADE"), ent->idEntidade);
            q->Open();
            bool primeira = true;
            for (; !q->Eof(); q->Next()) {
                if (primeira) {
                    qryDestinatario->Append();
                    // Recipients start selected; the user takes out those who should get nothing.
                    qryDestinatario->FieldByName("SELECIONADO")->SetAsString("1");
                    qryDestinatario->FieldByName("CODIGO_CLIENTE")
                        ->SetValue(q->FieldByName("CODIGO_ENTIDADE")->Value());
                    qryDestinatario->FieldByName("RAZAO_SOCIAL")->SetAsString(q->FieldByName("NOME")->AsString());
                    qryDestinatario->FieldByName("ID_ENTIDADE")->SetValue(q->FieldByName("ID_ENTIDADE")->Value());
                    qryDestinatario->FieldByName("EMAIL")->SetAsString("");
                    primeira = false;
                } else {
                    // Works on the row appended for this same entity, which is still the current
                    // one after its Post.
                    qryDestinatario->Edit();
                }
                std::string email = core::Trim(q->FieldByName("EMAIL")->AsString());
                // Rows of another type add no address but still count for creating the recipient.
                // With type FI and the rows FI A, CP B, FI C, the list becomes "A;C".
                if (preenche && !email.empty() && q->FieldByName("TIPO_MAIL")->AsString() == tipo) {
                    db::Field* f = qryDestinatario->FieldByName("EMAIL");
                    // Only a further address goes behind ";": the list never starts empty.
                    f->SetAsString(f->AsString().empty() ? email : f->AsString() + ";" + email);
                }
                qryDestinatario->Post();
            }
        }
        qryDestinatario->First();
    } catch (...) {
        // A half-filled row is dropped before the controls are switched on again, so the grid does
        // not show it.
        if (qryDestinatario->State() != db::DataSetState::Browse) qryDestinatario->Cancel();
        qryDestinatario->EnableControls();
        throw;
    }
    qryDestinatario->EnableControls();
}

void TF_Notify::FormShow(ui::Component*) { ListaAnexosNaTela(); }

void TF_Notify::ListaAnexosNaTela() {
    const int n = listaAnexos.Count();
    // Row 0 is the heading, and one line below it is kept even when the list is empty: 0 or 1
    // attachments give 2 rows, 3 give 4.
    lvAnexos->SetRowCount(n + 1 < 2 ? 2 : n + 1);
    // With no attachments the loop below writes nothing, so the remaining line has to be blanked
    // here or a removed file would still show.
    lvAnexos->SetCells(0, 1, "");
    lvAnexos->SetCells(1, 1, "");
    for (int i = 0; i < n; ++i) {
        lvAnexos->SetCells(0, i + 1, listaAnexos.Objects(i)->nomeArquivo.AsString());
        lvAnexos->SetCells(1, i + 1, listaAnexos.Objects(i)->tamanhoArquivo.AsString());
    }
}

int TF_Notify::AnexoSelecionado() const {
    int i = lvAnexos->Row() - 1;
    // Grid row 1 is attachment 0. On the blank line of an empty list this gives 0, which is not
    // below the count, so the answer is -1.
    return i >= 0 && i < listaAnexos.Count() ? i : -1;
}

bool TF_Notify::adicionarAnexo(const TAnexo& anexo, const Variant& idEntidade) {
    const std::string nome = anexo.nomeArquivo.AsString();
    // The key is the bare file name without its folder, so two files of the same name from
    // different folders count as duplicates. The list is left unchanged in that case.
    if (listaAnexos.IndexOf(nome) >= 0) {
        ui::MessageDlg("ATENÇÃO: O Arquivo \" " + nome + "\" já foi anexado. Por favor verifique.", ui::mtWarning,
                       {ui::mbOK});
        return false;
    }
    auto copia = std::make_shared<TAnexo>(anexo);
    // Set on the copy, so the caller's object stays as it was. The value decides who gets the
    // file: notificar treats null or 0 as "everyone" and anything else as one entity's id.
    copia->idEntidade = idEntidade;
    listaAnexos.Add(nome, std::move(copia));
    return true;
}

std::string TF_Notify::getTamanhoArquivoFormatado(const std::string& caminho) {
    std::error_code ec;
    double n = -1;
    auto size = std::filesystem::file_size(caminho, ec);
    // When the size cannot be read, n stays -1 and takes the bytes branch instead of raising an
    // error.
    if (!ec) n = double(size);
    if (n <= 1024) return core::FormatFloat("#.## bytes", n);
    // The limits belong to the smaller unit: 1024 is still shown in bytes, while 1536 comes here
    // and is formatted as 1.5.
    if (n <= 1048576) return core::FormatFloat("#.## Kb", n / 1024);
    if (n <= 1073741824) return core::FormatFloat("#.## Mb", n / 1048576);
    return core::FormatFloat("#.## Gb", n / 1073741824);
}

// Tags are applied in list order, each to the result of the one before, so a value that contains
// the name of a later tag is itself replaced. Names match without regard to case.
std::string TF_Notify::SubstituiVariavelMensagem(const TListaObjetos<TTag>& tags, const std::string& texto) {
    std::string r = texto;
    for (int i = 0; i < tags.Count(); ++i) {
        const TTag* t = tags.Objects(i);
        const std::string variavel = t->variavel.AsString();
        // An empty name is no placeholder to look for, so the tag is skipped.
        if (variavel.empty()) continue;
        r = core::StringReplace(r, variavel, t->valor.AsString(), core::rfReplaceAll | core::rfIgnoreCase);
    }
    return r;
}

// Checks one address, not a list: ";" is among the forbidden pieces, so ValidaNotificacoes must
// split first. The pieces are strings and not characters because an accented letter takes several
// bytes in UTF-8.
bool TF_Notify::EmailValido(const std::string& email) {
    static const char* const proibidos[] = {
        "à", "â", "ê", "ô", "û", "ã", "õ", "á", "é", "í", "ó", "ú", "ç", "ü", "ñ", "ý",  "À", "Â", "Ê", "Ô", "Û",
        "Ã", "Õ", "Á", "É", "Í", "Ó", "Ú", "Ç", "Ü", "Ñ", "Ý", "*", ";", ":", "/", "\\", "|", "#", "$", "%", "&",
        "§", "!", "(", ")", "]", "[", "{", "}", "<", ">", "˜", "ˆ", "´", "ª", "º", "+",  "¹", "²", "³"};
    // Also turns away the empty text, so front() and back() below have something to read.
    if (core::Length(email) <= 7) return false;
    const size_t arroba = email.find('@');
    if (arroba == std::string::npos || email.find('@', arroba + 1) != std::string::npos) return false;
    if (email.find('.') == std::string::npos) return false;
    const char primeiro = email.front(), ultimo = email.back();
    // Has to come before the next test: with "@" neither first nor last, the characters on both
    // sides of it exist.
    if (primeiro == '.' || primeiro == '@' || ultimo == '.' || ultimo == '@') return false;
    if (email[arroba - 1] == '.' || email[arroba + 1] == '.') return false;
    for (const char* p : proibidos)
        if (email.find(p) != std::string::npos) return false;
    return true;
}

// ---- selection ----------------------------------------------------------------------------

void TF_Notify::MarcaTodos(int modo) {
    if (!qryDestinatario->Active()) return;
    // A row the user is still editing is posted first, so that moving through the dataset does not
    // start from a pending change.
    if (qryDestinatario->Editing()) qryDestinatario->Post();
    // 0 stands for "no position", so an empty dataset is not sent to a bookmark afterwards.
    db::Bookmark atual = qryDestinatario->IsEmpty() ? 0 : qryDestinatario->GetBookmark();
    qryDestinatario->DisableControls();
    try {
        for (qryDestinatario->First(); !qryDestinatario->Eof(); qryDestinatario->Next()) {
            db::Field* f = qryDestinatario->FieldByName("SELECIONADO");
            // 1 selects, 0 clears, and any other value inverts; in that case anything but "1"
            // counts as not selected and becomes "1".
            bool marcado = modo == 1 ? true : modo == 0 ? false : f->AsString() != "1";
            qryDestinatario->Edit();
            f->SetAsString(marcado ? "1" : "0");
            qryDestinatario->Post();
        }
        if (atual) qryDestinatario->GotoBookmark(atual);
    } catch (...) {
        qryDestinatario->EnableControls();
        throw;
    }
    qryDestinatario->EnableControls();
}

void TF_Notify::btnSelecionarTodosClick(ui::Component*) { MarcaTodos(1); }
void TF_Notify::btnDesmarcarTodosClick(ui::Component*) { MarcaTodos(0); }
void TF_Notify::btnInverterSelecaoClick(ui::Component*) { MarcaTodos(-1); }

// ---- searches -----------------------------------------------------------------------------

void TF_Notify::btnEmailDestinatarioClick(ui::Component*) {
    if (!qryDestinatario->Active() || qryDestinatario->IsEmpty()) return;
    const std::string tipo = TipoEmailProcesso(idProcesso);
    forms::PesquisaPedido p;
    // The id is written into the statement as text, so PESQUISA_EMAIL has to end where a number
    // can follow. The optional FI or CP part is added behind it and must continue the same
    // statement.
    p.SQL = Texto(U_Notify_sql::PESQUISA_EMAIL) + " " + Inteiro(qryDestinatario->FieldByName("ID_ENTIDADE")->AsInteger());
    if (tipo == "FI") p.SQL += "\n" + Texto(U_Notify_sql::PESQUISA_EMAIL_SEM_FI);
    if (tipo == "CP") p.SQL += "\n" + Texto(U_Notify_sql::PESQUISA_EMAIL_SEM_CP);
    p.ResultField = 1;
    p.DefaultField = 1;
    p.DefaultOperator = 3;
    db::Value escolhido = forms::RunPesquisa(p);
    if (escolhido.IsNull()) return;
    // A result that is not text is treated like a blank one and adds nothing.
    const std::string email = core::Trim(escolhido.IsText() ? escolhido.Text() : "");
    if (email.empty()) return;
    db::Field* f = qryDestinatario->FieldByName("EMAIL");
    qryDestinatario->Edit();
    // The chosen address is added to those already in the row. It is not compared with them, so
    // choosing the same one twice lists it twice.
    f->SetAsString(f->AsString().empty() ? email : f->AsString() + ";" + email);
    qryDestinatario->Post();
}

void TF_Notify::btnLocalizarAssuntoClick(ui::Component*) {
    // The subjects belong to a process; without one there is nothing to put at the end of the
    // search statement.
    if (idProcesso.IsNull() || idProcesso.IsEmpty()) return;
    forms::PesquisaPedido p;
    p.SQL = Texto(U_Notify_sql::PESQUISA_ASSUNTO) + " " + Inteiro(idProcesso.AsFloat());
    p.ResultField = 1;
    p.DefaultField = 2;
    p.DefaultOperator = 3;
    db::Value escolhido = forms::RunPesquisa(p);
    if (escolhido.IsNull()) return;
    auto q = NovaQuery(U_Notify_sql::AUTO_TEXTO);
    q->ParamByName("ID_AUTO_TEXTO")->SetValue(escolhido);
    q->Open();
    if (q->IsEmpty()) return;
    // The subject is replaced, but the template's message is added below what the user has already
    // written.
    edtAssunto->SetText(q->FieldByName("ASSUNTO")->AsString());
    meMensagens->Lines().Add(q->FieldByName("MENSAGEM")->AsString());
}

// ---- attachments --------------------------------------------------------------------------

void TF_Notify::btnAnexarArquivoClick(ui::Component*) {
    OpenDialog1->SetFilter("*.*");
    if (!OpenDialog1->Execute()) return;
    const std::string caminho = OpenDialog1->FileName();
    std::error_code ec;
    // The error_code form does not throw: a folder, a missing file or a failed check simply ends
    // the click.
    if (!std::filesystem::is_regular_file(caminho, ec)) return;
    TAnexo a;
    a.nomeArquivo = std::filesystem::path(caminho).filename().string();
    a.caminhoArquivo = caminho;
    a.tamanhoArquivo = getTamanhoArquivoFormatado(caminho);
    // Owner 0 means that every recipient gets the file.
    adicionarAnexo(a, Variant(0));
    ListaAnexosNaTela();
}

void TF_Notify::btnRemoverAnexoClick(ui::Component*) {
    int i = AnexoSelecionado();
    if (i < 0) return;
    listaAnexos.Delete(i);
    ListaAnexosNaTela();
}

void TF_Notify::lvAnexosDblClick(ui::Component*) {
    int i = AnexoSelecionado();
    if (i < 0) return;
    // Opens the file at its original path. Its content is not held here, so it must still be there
    // when the notification is stored.
    ui::Application->Shell().Execute("open", listaAnexos.Objects(i)->caminhoArquivo.AsString(), "");
}

// ---- sending ------------------------------------------------------------------------------

bool TF_Notify::ValidaNotificacoes(const TListaNotificacoes& lista) {
    // Stops at the first problem and names the entity, so one message is shown per attempt and the
    // list is accepted or refused as a whole.
    for (int i = 0; i < lista.Count(); ++i) {
        const TNotificacoes& n = *lista.Objects(i);
        const std::string quem = n.chave.AsString() + " - " + n.nome.AsString() + "!";
        auto falha = [&](const std::string& texto) {
            ui::MessageDlg(texto + quem, ui::mtWarning, {ui::mbOK});
            return false;
        };
        if (core::Trim(n.mensagem.AsString()).empty())
            return falha("É Necessário Informar uma Mensagem para a Entidade: ");
        if (core::Trim(n.remetente.AsString()).empty())
            return falha("É Necessário Informar o Remetente para a Entidade: ");
        if (core::Trim(n.assunto.AsString()).empty()) return falha("É Necessário Informar o Assunto para a Entidade: ");
        const std::string destinatario = n.destinatario.AsString();
        if (core::Trim(destinatario).empty()) return falha("É Necessário informar o Email para a Entidade: ");
        size_t inicio = 0;
        // Splits by hand so that empty pieces are checked too: "A;" yields A and then an empty
        // text, which EmailValido refuses.
        while (true) {
            size_t fim = destinatario.find(';', inicio);
            std::string email =
                destinatario.substr(inicio, fim == std::string::npos ? std::string::npos : fim - inicio);
            if (!EmailValido(email)) return falha("Email Inválido para a Entidade: ");
            if (fim == std::string::npos) break;
            inicio = fim + 1;
        }
    }
    return true;
}

void TF_Notify::CadastraEmails(const TListaNotificacoes& lista) {
    const std::string tipo = TipoEmailProcesso(idProcesso);
    auto existe = NovaQuery(U_Notify_sql::EMAIL_EXISTE);
    auto insere = NovaQuery(U_Notify_sql::EMAIL_INSERE);
    for (int i = 0; i < lista.Count(); ++i) {
        const TNotificacoes& n = *lista.Objects(i);
        // The entity's id is preferred; the key stands in when the notification carries no entity.
        const Variant id = n.Entidade ? n.Entidade->idEntidade : n.chave;
        for (std::string email : core::SplitString(n.destinatario.AsString(), ";")) {
            // Line breaks are removed wherever they stand, since Trim reaches only the ends.
            email = core::StringReplace(email, "\r", "", core::rfReplaceAll);
            email = core::Trim(core::StringReplace(email, "\n", "", core::rfReplaceAll));
            if (email.empty()) continue;
            // The try is inside the loop, so one address that fails does not keep the next ones
            // from being registered.
            try {
                existe->Close();
                AtribuiParametro(existe->ParamByName("ID_ENTIDADE"), id);
                existe->ParamByName("TIPO_MAIL")->SetAsString(tipo);
                existe->ParamByName("EMAIL")->SetAsString(email);
                existe->Open();
                // The address is already registered for this entity and type, so no second row is
                // added.
                if (existe->FieldByName("QTDE")->AsInteger() > 0) continue;
                AtribuiParametro(insere->ParamByName("ID_ENTIDADE"), id);
                insere->ParamByName("TIPO_MAIL")->SetAsString(tipo);
                insere->ParamByName("EMAIL")->SetAsString(core::LowerCase(email));
                insere->ExecSQL();
            } catch (const core::EAbort&) {
                throw;
            } catch (const std::exception&) {
                // A new address is a convenience for the next time; it never stops the sending.
            }
        }
    }
}

// Stores each notification and then its files. An error is shown and makes the result false, but
// the loop goes on with the next entry, so false can still mean that part of the list was stored.
// An abort ends the whole run.
bool TF_Notify::notificar(const TListaNotificacoes& lista) {
    bool tudoGravado = true;
    auto insere = NovaQuery(U_Notify_sql::NOTIFICACAO_INSERE);
    auto anexo = NovaQuery(U_Notify_sql::ANEXO_INSERE);
    for (int i = 0; i < lista.Count(); ++i) {
        TNotificacoes& n = *lista.Objects(i);
        // Declared outside the try because the attachment loop after it needs both the file list
        // and the id.
        std::vector<TAnexo*> anexos;
        std::int64_t id = 0;
        try {
            // The number is drawn before the insert because the attachment rows have to carry the
            // same one.
            id = ProximaSequencia("KORVA.SQ_NOTIFICACAO");
            TEntidade* ent = n.Entidade.get();
            const Variant idEnt = ent ? ent->idEntidade : Variant::Null();
            std::string nomes;
            for (int a = 0; a < n.ListaAnexos.Count(); ++a) {
                TAnexo* x = n.ListaAnexos.Objects(a);
                const Variant& dono = x->idEntidade;
                // A file without an owner, or with owner 0, goes to everyone; otherwise the owner
                // must equal this entity's id. With owners 0, 7 and 9, entity 7 gets the first two
                // files.
                bool todos = dono.IsNull() || dono.IsEmpty() || (dono.IsNumeric() && dono.AsFloat() == 0) ||
                             dono.AsString() == "0";
                if (todos || (ent && dono == idEnt)) {
                    anexos.push_back(x);
                    nomes += (nomes.empty() ? "" : "; ") + x->nomeArquivo.AsString();
                }
            }
            std::string mensagem = n.mensagem.AsString(), assunto = n.assunto.AsString();
            if (ent) {
                int t = ent->ListaTags.IndexOf("<LISTA_ANEXO>");
                // The tag gets its value before the substitution below uses it, for example
                // "a.pdf; b.pdf". It lists only the files this entity receives. The value is
                // written into the entity's own tag and stays there after the send.
                if (t >= 0) ent->ListaTags.Objects(t)->valor = nomes;
                mensagem = SubstituiVariavelMensagem(ent->ListaTags, mensagem);
                assunto = SubstituiVariavelMensagem(ent->ListaTags, assunto);
            }
            insere->ParamByName("ID_NOTIFICACAO")->SetAsInteger(id);
            AtribuiParametro(insere->ParamByName("ID_PROCESSO_NOTIFICACAO"), n.idProcesso);
            insere->ParamByName("REMETENTE")->SetAsString(n.remetente.AsString());
            insere->ParamByName("DESTINATARIO")->SetAsString(n.destinatario.AsString());
            insere->ParamByName("ASSUNTO")->SetAsString(assunto);
            insere->ParamByName("MENSAGEM")->SetAsString(mensagem);
            insere->ParamByName("TABELA")->SetAsString(n.tabela.AsString());
            AtribuiTexto(insere->ParamByName("CHAVE"), n.chave);
            AtribuiParametro(insere->ParamByName("CODIGO_EMPRESA"), n.codigoEmpresa);
            insere->ExecSQL();
        } catch (const core::EAbort&) {
            throw;
        } catch (const std::exception& e) {
            ui::MessageDlg("Erro ao gerar Notificação. Erro: " + MensagemDe(e), ui::mtError, {ui::mbOK});
            tudoGravado = false;
            // Skips the attachments as well: without the notification row they would have nothing
            // to belong to.
            continue;
        }
        for (TAnexo* x : anexos) {
            // Each file has its own try. A file that cannot be read or stored is reported, while
            // the notification and its other files remain.
            try {
                anexo->ParamByName("ID_NOTIFICACAO")->SetAsInteger(id);
                anexo->ParamByName("ANEXO")->SetAsBlob(LeArquivo(x->caminhoArquivo.AsString()));
                anexo->ParamByName("NOME_ARQUIVO")->SetAsString(x->nomeArquivo.AsString());
                anexo->ExecSQL();
            } catch (const core::EAbort&) {
                throw;
            } catch (const std::exception& e) {
                ui::MessageDlg("Erro ao gerar Anexo Notificação. Erro: " + MensagemDe(e), ui::mtError, {ui::mbOK});
                tudoGravado = false;
            }
        }
    }
    return tudoGravado;
}

void TF_Notify::btnEnviarClick(ui::Component*) {
    if (ui::MessageDlg("Deseja Enviar as Notificações?", ui::mtConfirmation, ui::mbYesNo) != ui::mrYes) return;
    try {
        // A value still being typed in the grid, such as a changed selection or address, is posted
        // so that the loop below reads it.
        if (qryDestinatario->Editing()) qryDestinatario->Post();

        TListaNotificacoes lista;
        if (qryDestinatario->Active()) {
            db::Bookmark atual = qryDestinatario->IsEmpty() ? 0 : qryDestinatario->GetBookmark();
            qryDestinatario->DisableControls();
            for (qryDestinatario->First(); !qryDestinatario->Eof(); qryDestinatario->Next()) {
                if (qryDestinatario->FieldByName("SELECIONADO")->AsString() != "1") continue;
                auto n = std::make_shared<TNotificacoes>();
                db::Field* fid = qryDestinatario->FieldByName("ID_ENTIDADE");
                // A null id is kept as null; AsInteger alone could not tell it from a number.
                const Variant idEnt = fid->IsNull() ? Variant::Null() : Variant(fid->AsInteger());
                n->assunto = edtAssunto->Text();
                // Subject and message still hold their placeholders here; notificar replaces them
                // separately for each entity.
                n->mensagem = meMensagens->Text();
                n->remetente = cmbRemetente->Text();
                n->destinatario = qryDestinatario->FieldByName("EMAIL")->AsString();
                n->tabela = vTabela;
                n->chave = idEnt;
                n->nome = qryDestinatario->FieldByName("RAZAO_SOCIAL")->AsString();
                n->idProcesso = idProcesso;
                n->codigoEmpresa = codigoEmpresa;
                for (int a = 0; a < listaAnexos.Count(); ++a)
                    n->ListaAnexos.Add(listaAnexos.Strings(a), listaAnexos.Shared(a));
                n->Entidade.reset();
                // Finds the entity handed to gerenciarNotificacoes again by its id, because its
                // tags are not in the grid. The first match ends the search.
                for (int e = 0; e < ListaEntidades.Count() && !n->Entidade; ++e) {
                    TEntidade* ent = ListaEntidades.Objects(e);
                    if (ent && !ent->idEntidade.IsNull() && ent->idEntidade == idEnt)
                        n->Entidade = ListaEntidades.Shared(e);
                }
                if (!n->Entidade) {
                    // A row without a matching entity gets one with an id and no tags: its text is
                    // stored as typed, and files can still be matched by owner.
                    n->Entidade = std::make_shared<TEntidade>();
                    n->Entidade->idEntidade = idEnt;
                }
                lista.Add(idEnt.AsString(), std::move(n));
            }
            if (atual) qryDestinatario->GotoBookmark(atual);
            qryDestinatario->EnableControls();
        }
        // Reached as well when the dataset is closed, since the list then stays empty. The window
        // remains open for a new selection.
        if (lista.Count() == 0) {
            ui::MessageDlg("ATENÇÃO! Não existe(m) destinatário(s) selecionado(s). Por favor verifique.", ui::mtWarning,
                           {ui::mbOK});
            return;
        }
        if (ValidaNotificacoes(lista)) {
            CadastraEmails(lista);
            // Each failure has had its own message; success is told only when all went in.
            if (notificar(lista)) ui::MessageDlg("Notificações Geradas com Sucesso!", ui::mtInformation, {ui::mbOK});
        }
        Close();
    } catch (const core::EAbort&) {
        // The loop above may have been left with the grid's controls disabled; without this the
        // grid would stay frozen after the error.
        if (qryDestinatario->ControlsDisabled()) qryDestinatario->EnableControls();
        throw;
    } catch (const std::exception& e) {
        if (qryDestinatario->ControlsDisabled()) qryDestinatario->EnableControls();
        ui::MessageDlg("Erro: " + MensagemDe(e), ui::mtError, {ui::mbOK});
    }
}

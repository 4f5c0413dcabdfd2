/*
 * Takes a typed range of numbers, has the server void it, and stores it once the reply is
 * accepted. Control runs from the confirmation to inutiliza, which checks the fields, then to
 * enviar, which posts the request, validates and reads the reply, inserts the row and clears the
 * fields. Two carriers are kept apart all along: emitente_ is the one the range is voided for and
 * the list is filtered by, while emitentePadrao_ is the chosen company's own and only decides
 * whether the stored row names the company. The user types entity codes, but parameters and state
 * hold entity ids, so a code has to pass through edtEmitenteExit before it counts.
 */
#include "edoc/window/U_Inutilizacao_CTe.h"

#include "edoc/manager/ManagerEdoc.h"
#include "edoc/window/U_Inutilizacao_CTe.sql.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Format.h"
#include "platform/core/Text.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "platform/ui/Dialogs.h"
#include "shell/GlobalSessao.h"
#include "shell/GlobalTexto.h"
#include "shell/Variant.h"
#include "shell/dialogs/C_PesquisaGlobal5.h"

TF_Inutilizacao_CTe* F_Inutilizacao_CTe = nullptr;

namespace {

bool Contem(const std::string& texto, const std::string& parte) { return texto.find(parte) != std::string::npos; }

// Counts characters of UTF-8 text, not bytes: continuation bytes have the form 10xxxxxx and are
// skipped, so "ção" is five bytes but counts as 3. With size() an accented text would reach the
// minimum length too early.
std::size_t Caracteres(const std::string& texto) {
    std::size_t n = 0;
    for (unsigned char c : texto) n += (c & 0xC0) != 0x80;
    return n;
}

// Accepts digits only, so "-5", "1.5" and an empty text fail and leave valor as it was. The limit
// of nine digits keeps the value at 999999999 or less, so stoll cannot overflow; "007" gives 7.
bool Numero(const std::string& texto, long long& valor) {
    if (texto.empty() || texto.find_first_not_of("0123456789") != std::string::npos || texto.size() > 9) return false;
    valor = std::stoll(texto);
    return true;
}

}  // namespace

TF_Inutilizacao_CTe::TF_Inutilizacao_CTe(ui::Component* AOwner) : TF_Single_Form5(AOwner) { CriaComponentes(this); }

// Has to run after each change of emitente_, because the list shows the ranges of that carrier; a
// carrier of 0 is passed on as it is.
void TF_Inutilizacao_CTe::abreLista() {
    Q_Inutilizadas->Close();
    Q_Inutilizadas->ParamByName("ID_ENTIDADE")->SetAsInteger(emitente_);
    Q_Inutilizadas->Open();
}

void TF_Inutilizacao_CTe::FormShow(ui::Component*) {
    // The box and empresas_ are filled in step, so entry i of the box is the company empresas_[i].
    // Both are emptied first, or showing the window again would add every company twice.
    cmbEmpresa->Items().Clear();
    empresas_.clear();
    auto q = NovaQuery(U_Inutilizacao_CTe_sql::Q_Empresas);
    q->Open();
    for (; !q->Eof(); q->Next()) {
        empresas_.push_back(q->FieldByName("CODIGO_EMPRESA")->AsInteger());
        cmbEmpresa->Items().Add(q->FieldByName("RAZAO_SOCIAL")->AsString());
    }
    Variant e = EmpresaAtual();
    escolherEmpresa(e.IsNull() ? 0 : e.AsInteger());
    if (edtSerie->CanFocus()) edtSerie->SetFocus();
}

// The carrier is settled before the list is opened, since the list is filtered by it. The box
// moves only when the company is among its entries.
void TF_Inutilizacao_CTe::escolherEmpresa(std::int64_t empresa) {
    empresa_ = empresa;
    for (std::size_t i = 0; i < empresas_.size(); ++i)
        if (empresas_[i] == empresa) cmbEmpresa->SetItemIndex(int(i));
    emitentePadrao();
    abreLista();
}

void TF_Inutilizacao_CTe::cmbEmpresaCloseUp(ui::Component*) {
    const int i = cmbEmpresa->ItemIndex();
    // ItemIndex is -1 when nothing is selected; the sign is tested before the cast, which would
    // turn it into a huge index.
    if (i >= 0 && std::size_t(i) < empresas_.size()) escolherEmpresa(empresas_[std::size_t(i)]);
}

// The company's own carrier when it has one; a company without one keeps what is typed.
void TF_Inutilizacao_CTe::emitentePadrao() {
    auto q = NovaQuery(U_Inutilizacao_CTe_sql::Q_EmitentePadrao);
    q->ParamByName("CODIGO_EMPRESA")->SetAsInteger(empresa_);
    q->Open();
    if (q->IsEmpty()) {
        // Zero records that the company has no carrier of its own; enviar later stores such a
        // range without a company. emitente_ and the box are left as they were.
        emitentePadrao_ = 0;
        return;
    }
    emitentePadrao_ = emitente_ = q->FieldByName("ID_ENTIDADE")->AsInteger();
    // Only an empty or "0" box takes the company's own code. If the box already holds "25", it
    // stays, and the call below sets emitente_ from code 25 while emitentePadrao_ still holds the
    // company's carrier.
    if (core::Trim(edtEmitente->Text()).empty() || core::Trim(edtEmitente->Text()) == "0")
        edtEmitente->SetText(q->FieldByName("CODIGO_ENTIDADE")->AsString());
    edtEmitenteExit(nullptr);
}

void TF_Inutilizacao_CTe::edtEmitenteExit(ui::Component*) {
    const std::string codigo = core::Trim(edtEmitente->Text());
    long long n = 0;
    // An empty box, a text that is not a number and zero all mean no carrier: the name goes blank
    // and emitente_ becomes 0, which inutiliza refuses.
    if (!Numero(codigo, n) || n == 0) {
        lblNomeEmitente->SetCaption("");
        emitente_ = 0;
        abreLista();
        return;
    }
    auto q = NovaQuery(U_Inutilizacao_CTe_sql::Q_EmitentePorCodigo);
    q->ParamByName("CODIGO_ENTIDADE")->SetAsInteger(n);
    q->Open();
    // Turns the typed code into the id used everywhere else. An unknown code gives 0, so a
    // previous carrier cannot stay in force behind a wrong code.
    emitente_ = q->IsEmpty() ? 0 : q->FieldByName("ID_ENTIDADE")->AsInteger();
    lblNomeEmitente->SetCaption(q->IsEmpty() ? std::string() : q->FieldByName("NOME")->AsString());
    abreLista();
}

void TF_Inutilizacao_CTe::edtEmitenteKeyDown(ui::Component*, ui::Word& Key, ui::ShiftState) {
    if (Key == ui::VK_F3) btnPesquisaEmitenteClick(nullptr);
}

void TF_Inutilizacao_CTe::btnPesquisaEmitenteClick(ui::Component*) {
    // The whole statement: its first line alone has no FROM.
    std::string sql;
    for (const std::string& l : U_Inutilizacao_CTe_sql::PesquisaEmitente) sql += l + "\n";
    Variant v = PesquisaGlobal5().Open(sql, 3, 2, 3, pgWordSearch);
    if (!v.IsNull()) {
        // The search gives back an entity id, but the box holds codes, so the id is translated
        // before it is shown.
        auto q = NovaQuery(U_Inutilizacao_CTe_sql::Q_CodigoEntidade);
        q->ParamByName("ID_ENTIDADE")->SetAsInteger(v.AsInteger());
        q->Open();
        if (!q->IsEmpty()) edtEmitente->SetText(q->FieldByName("CODIGO_ENTIDADE")->AsString());
    }
    // Resolves the box so that emitente_, the name and the list follow the choice. After a
    // cancelled search it merely resolves the text that was already there.
    edtEmitenteExit(nullptr);
}

void TF_Inutilizacao_CTe::B_GravaClick(ui::Component*) {
    if (ui::MessageDlg("Deseja realmente Inutilizar essa faixa de numeração?", ui::mtConfirmation,
                       {ui::mbYes, ui::mbNo}) == ui::mrYes)
        inutiliza();
}

// Each check counts on ShowAndAbort leaving the method, which is why no return follows it. Nothing
// is sent until all of them have passed.
void TF_Inutilizacao_CTe::inutiliza() {
    const std::string inicial = core::Trim(edtFaixaInicial->Text());
    const std::string final_ = core::Trim(edtFaixaFinal->Text());
    const std::string serie = core::Trim(edtSerie->Text());
    if (inicial.empty()) core::ShowAndAbort("O Campo faixa inicial deve ser preenchido!", core::MsgKind::Error);
    if (final_.empty()) core::ShowAndAbort("O Campo faixa final deve ser preenchido!", core::MsgKind::Error);
    if (serie.empty()) core::ShowAndAbort("O Campo Série deve ser preenchido!", core::MsgKind::Error);
    if (emitente_ == 0) core::ShowAndAbort("O Emitente deve ser preenchido!", core::MsgKind::Error);
    long long a = 0, b = 0;
    // A number field: what is not a number is no range.
    if (!Numero(inicial, a)) core::ShowAndAbort("O Campo faixa inicial deve ser preenchido!", core::MsgKind::Error);
    if (!Numero(final_, b)) core::ShowAndAbort("O Campo faixa final deve ser preenchido!", core::MsgKind::Error);
    // Equal ends are allowed: 10 to 10 voids a single number.
    if (b < a) core::ShowAndAbort("O campo faixa inicial não pode ser maior que o campo faixa final!");
    if (Caracteres(memoMotivo->Text()) < 15)
        core::ShowAndAbort("O Campo motivo deve ser preenchido e ter mais de 15 caracteres!", core::MsgKind::Error);
    try {
        // The ends are sent as rebuilt numbers, not as typed, so "0010" goes out as "10".
        enviar(std::to_string(a), std::to_string(b), serie, memoMotivo->Text());
    } catch (const core::EAbort&) {
        // An abort has already shown its message; caught by the handler below, it would be
        // reported a second time under another heading.
        throw;
    } catch (const std::exception& e) {
        core::ShowAndAbort(std::string("Problemas ao Inutilizar numeração!\r") + e.what(), core::MsgKind::Error);
    }
}

std::vector<std::string> TF_Inutilizacao_CTe::camposInutilizacao(int ano, const std::string& cnpj,
                                                                 const std::string& serie, const std::string& inicial,
                                                                 const std::string& final_,
                                                                 const std::string& justificativa) {
    const std::vector<std::pair<std::string, std::string>> linhas = {{"Ano", std::to_string(ano)},
                                                                     {"cnpj", cnpj},
                                                                     {"Serie", serie},
                                                                     {"CTIni", inicial},
                                                                     {"CTFin", final_},
                                                                     {"Justificativa", justificativa}};
    std::vector<std::string> campos;
    std::string texto;
    for (const auto& [nome, valor] : linhas) {
        campos.push_back(nome + "=" + CodificaURL(valor));
        // The text collects the raw values, because it is encoded once as a whole after the loop.
        // For series 1 the field is "Serie=1" and the line in the text is "Serie=1" followed by a
        // line break; adding the encoded value here would encode it twice.
        texto += nome + "=" + valor + "\r\n";
    }
    campos.push_back("arquivo=" + CodificaURL(texto));
    return campos;
}

void TF_Inutilizacao_CTe::RegistraInutilizacao(const std::string& serie, std::int64_t inicial, std::int64_t final_,
                                               const std::string& motivo, std::optional<std::int64_t> empresa,
                                               const std::string& protocolo, std::int64_t emitente) {
    auto ins = NovaQuery(U_Inutilizacao_CTe_sql::InsereInutilizacaoCTe);
    ins->ParamByName("SERIE")->SetAsString(serie);
    ins->ParamByName("NUMERO_INICIAL")->SetAsInteger(inicial);
    ins->ParamByName("NUMERO_FINAL")->SetAsInteger(final_);
    ins->ParamByName("MOTIVO")->SetAsString(motivo);
    // A missing company is written as null, not as 0, which would look like a company code.
    if (!empresa) ins->ParamByName("CODIGO_EMPRESA")->Clear();
    else ins->ParamByName("CODIGO_EMPRESA")->SetAsInteger(*empresa);
    ins->ParamByName("NUMERO_PROTOCOLO")->SetAsString(protocolo);
    ins->ParamByName("ID_ENTIDADE_EMIT")->SetAsInteger(emitente);
    // The insert is committed on its own, so the range is already stored when enviar goes on to
    // show the message and clear the fields.
    db::Transaction t(*ins->Database());
    ins->ExecSQL();
    t.Commit();
}

void TF_Inutilizacao_CTe::enviar(const std::string& inicial, const std::string& final_, const std::string& serie,
                                 const std::string& justificativa) {
    try {
        auto q = NovaQuery(U_Inutilizacao_CTe_sql::ParametrosInutilizacao);
        q->ParamByName("CODIGO_EMPRESA")->SetAsInteger(empresa_);
        q->ParamByName("ID_ENTIDADE")->SetAsInteger(emitente_);
        q->Open();
        if (q->IsEmpty()) {
            ui::MessageDlg("Parâmetros não cadastrados para empresa " + core::IntToStr(empresa_) +
                               "! Por Favor verifique!",
                           ui::mtError, {ui::mbOK});
            // Leaves without an exception, so inutiliza ends normally and the typed range stays in
            // the fields.
            return;
        }
        edoc::ParametrosManager p = edoc::parametrosDoDataSet(*q);
        // A missing or empty delimiter falls back to "|", the sign validaRetorno looks for around
        // the code. It is set before p is handed to the connection.
        if (!p.edoc_delimitador || p.edoc_delimitador->empty()) p.edoc_delimitador = "|";
        // Its own connection: the cookie names the issuing carrier, not the company.
        edoc::TManagerEdoc manager;
        manager.configurarConexaoManager(p);
        const std::string cnpj = core::Trim(q->FieldByName("CNPJ")->AsString());
        const std::string resposta = manager.Post(
            "/ManagerAPIWeb/cte/inutiliza",
            camposInutilizacao(std::stoi(q->FieldByName("ANO")->AsString()), cnpj, serie, inicial, final_, justificativa));
        // Must come before the reply is read and stored: it throws on a refusal, which skips the
        // insert and leaves the fields filled for another try.
        validaRetorno(resposta);
        auto [protocolo, mensagem] = lerRetorno(resposta);
        protocolo_ = protocolo;
        retorno_ = mensagem;
        // A company without a carrier of its own is not the range's owner.
        RegistraInutilizacao(serie, std::stoll(inicial), std::stoll(final_), justificativa,
                             emitentePadrao_ == 0 ? std::nullopt : std::optional<std::int64_t>(empresa_), protocolo,
                             static_cast<std::int64_t>(emitente_));
        ui::MessageDlg(mensagem, ui::mtInformation, {ui::mbOK});
        // Reached only after the range is stored. Company and carrier are kept, so the next range
        // of the same carrier needs only its own fields.
        edtSerie->SetText("");
        edtFaixaInicial->SetText("");
        edtFaixaFinal->SetText("");
        memoMotivo->SetText("");
        abreLista();
    } catch (const core::EAbort&) {
        throw;
    } catch (const std::exception& e) {
        core::ShowAndAbort(std::string("Problemas ao inutilizar faixa de numeração!\r") + e.what(),
                           core::MsgKind::Error);
    }
}

void TF_Inutilizacao_CTe::validaRetorno(const std::string& retorno) {
    const std::string maiusculo = core::UpperCase(retorno);
    // "Rejeição" is a rejection as much as "REJEICAO".
    const bool rejeicao = Contem(maiusculo, "REJEICAO") || Contem(core::UpperCase(RemoveAcentos(retorno)), "REJEICAO");
    // The code must stand between delimiters, so "|102|" passes while "|1102|" or a 102 inside a
    // protocol number does not. A rejection word or an exception overrules it even when the code
    // is present.
    if (!Contem(retorno, "EXCEPTION") && !rejeicao && Contem(maiusculo, "|102|")) return;
    std::string texto = retorno;
    // Drops at most two leading comma fields: "a,b,text" becomes "text", "a,text" also becomes
    // "text", and a reply without commas is raised whole. Later commas belong to the message and
    // stay.
    for (int i = 0; i < 2; ++i) {
        const auto virgula = texto.find(',');
        if (virgula == std::string::npos) break;
        texto.erase(0, virgula + 1);
    }
    throw core::Exception(texto);
}

// Traced on "135|102|Faixa inutilizada": the separators become blanks, the first word "135" is the
// protocol, "102" is skipped and "Faixa inutilizada" is the message. Several separators in a row
// count as one, because blanks are skipped before each word. Separators inside the message also
// turn into blanks.
std::pair<std::string, std::string> TF_Inutilizacao_CTe::lerRetorno(const std::string& retorno) {
    std::string t = core::Trim(retorno);
    for (char& c : t)
        if (c == '|' || c == ';') c = ' ';
    std::vector<std::string> palavras;
    std::size_t i = 0;
    // Reads the next word and moves the shared position i past it, so whatever lies beyond i after
    // two calls is the message. At the end of the text it returns an empty word.
    auto proxima = [&] {
        while (i < t.size() && t[i] == ' ') ++i;
        const std::size_t inicio = i;
        while (i < t.size() && t[i] != ' ') ++i;
        return t.substr(inicio, i - inicio);
    };
    const std::string protocolo = proxima();
    proxima();  // the authority's code
    while (i < t.size() && t[i] == ' ') ++i;
    return {protocolo, t.substr(i)};
}

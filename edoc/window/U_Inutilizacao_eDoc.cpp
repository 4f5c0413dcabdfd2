/*
 * Takes a typed range through confirmation, checks, request and storage, for one of two kinds of
 * note. The kind has to be set through setarTipoInutilizacao before the window is shown, because
 * it filters the list of voided ranges and also picks the server path. The request is sent by
 * enviarInutilizacao, which first lets validaException throw on a refusal and only then calls
 * validaRetornoInutilizacao to store the range. That last step reads series, range and reason from
 * the screen again, so the fields must stay untouched until the row is written.
 */
#include "edoc/window/U_Inutilizacao_eDoc.h"

#include "edoc/manager/ManagerEdoc.h"
#include "edoc/window/U_Inutilizacao_eDoc.sql.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Text.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "platform/ui/Dialogs.h"
#include "shell/GlobalSessao.h"
#include "shell/GlobalTexto.h"
#include "shell/Variant.h"

TF_Inutilizacao_eDoc* F_Inutilizacao_eDoc = nullptr;

namespace {

bool Contem(const std::string& texto, const std::string& parte) { return texto.find(parte) != std::string::npos; }

// Counts UTF-8 characters by leaving out continuation bytes, so that an accented letter such as
// "ã", two bytes long, counts once towards the minimum length of the reason.
std::size_t Caracteres(const std::string& texto) {
    std::size_t n = 0;
    for (unsigned char c : texto) n += (c & 0xC0) != 0x80;
    return n;
}

}  // namespace

TF_Inutilizacao_eDoc::TF_Inutilizacao_eDoc(ui::Component* AOwner) : TF_Single_Form5(AOwner) { CriaComponentes(this); }

void TF_Inutilizacao_eDoc::abreLista() {
    // The list depends on both company and kind, so it is opened again on show and after each
    // stored range.
    Q_Inutilizadas->Close();
    Q_Inutilizadas->ParamByName("CODIGO_EMPRESA")->SetAsInteger(empresa_);
    Q_Inutilizadas->ParamByName("NOTA_SERVICO")->SetAsFloat(nota_servico_eletronica);
    Q_Inutilizadas->Open();
}

void TF_Inutilizacao_eDoc::FormShow(ui::Component*) {
    Variant e = EmpresaAtual();
    // Without a current company the code is 0; the parameter query in enviarInutilizacao is run
    // with that same value.
    empresa_ = e.IsNull() ? 0 : e.AsInteger();
    abreLista();
    if (edtSerie->CanFocus()) edtSerie->SetFocus();
}

// Setting Key to 0 discards the keystroke. Characters and control keys arrive by separate events,
// so both handlers are needed to keep the keyboard from changing the operation.
void TF_Inutilizacao_eDoc::cmbOperacaoKeyPress(ui::Component*, ui::Char& Key) { Key = 0; }
void TF_Inutilizacao_eDoc::cmbOperacaoKeyDown(ui::Component*, ui::Word& Key, ui::ShiftState) { Key = 0; }

void TF_Inutilizacao_eDoc::B_GravaClick(ui::Component*) {
    if (ui::MessageDlg("Deseja realmente Inutilizar essa faixa de numeração?", ui::mtConfirmation,
                       {ui::mbYes, ui::mbNo}) == ui::mrYes)
        inutiliza();
}

void TF_Inutilizacao_eDoc::inutiliza() {
    const std::string inicial = core::Trim(edtFaixaInicial->Text());
    const std::string final_ = core::Trim(edtFaixaFinal->Text());
    const std::string serie = core::Trim(edtSerie->Text());
    if (inicial.empty()) core::ShowAndAbort("O Campo faixa inicial deve ser preenchido!", core::MsgKind::Error);
    if (final_.empty()) core::ShowAndAbort("O Campo faixa final deve ser preenchido!", core::MsgKind::Error);
    if (serie.empty()) core::ShowAndAbort("O Campo Série deve ser preenchido!", core::MsgKind::Error);
    long long a = 0, b = 0;
    try {
        a = std::stoll(inicial);
        b = std::stoll(final_);
    } catch (...) {
        core::ShowAndAbort("O Campo faixa inicial deve ser preenchido!", core::MsgKind::Error);
    }
    // A range of one number, with both ends equal, passes.
    if (b < a) core::ShowAndAbort("O campo faixa inicial não pode ser maior que o campo faixa final!");
    if (Caracteres(memoMotivo->Text()) < 15)
        core::ShowAndAbort("O Campo motivo deve ser preenchido e ter mais de 15 caracteres!", core::MsgKind::Error);
    try {
        // The numbers are rebuilt from their values, so leading zeros are not sent: "0010" becomes
        // "10".
        enviarInutilizacao(std::to_string(a), std::to_string(b), empresa_, serie, memoMotivo->Text());
    } catch (const core::EAbort&) {
        // Passed on untouched, since its message has been shown already; the handler below would
        // show a second one.
        throw;
    } catch (const std::exception& e) {
        core::ShowAndAbort(std::string("Problemas ao Inutilizar numeração!\r") + e.what(), core::MsgKind::Error);
    }
}

void TF_Inutilizacao_eDoc::enviarInutilizacao(const std::string& inicial, const std::string& final_, std::int64_t empresa,
                                              const std::string& serie, const std::string& justificativa) {
    try {
        auto q = NovaQuery(U_Inutilizacao_eDoc_sql::ParametrosManager);
        q->ParamByName("CODIGO_EMPRESA")->SetAsInteger(empresa);
        q->Open();
        // Thrown inside the try, so the user sees it through the handler below under the same
        // heading as a failed request.
        if (q->IsEmpty()) throw core::Exception("Parâmetros do eDoc não encontrados para a empresa.");
        edoc::ParametrosManager p = edoc::parametrosDoDataSet(*q);
        edoc::TManagerEdoc manager;
        manager.configurarConexaoManager(p);
        // Every value is encoded: a justification may hold "&" or a line break.
        const std::string resposta =
            manager.Post(nota_servico_eletronica != 0 ? "/ManagerAPIWeb/nfse/inutiliza" : "/ManagerAPIWeb/nfe/inutiliza",
                         {"Grupo=" + CodificaURL(manager.grupo()), "CNPJ=" + CodificaURL(manager.cnpj()),
                          "Ano=" + std::to_string(std::stoi(q->FieldByName("ANO")->AsString())),
                          "Serie=" + CodificaURL(serie), "NFIni=" + inicial, "NFFin=" + final_,
                          "Justificativa=" + CodificaURL(justificativa)});
        // The order matters: a refused reply throws here, so the next call, which stores the range
        // and clears the fields, sees only granted ones.
        validaException(resposta);
        validaRetornoInutilizacao(resposta);
    } catch (const core::EAbort&) {
        throw;
    } catch (const std::exception& e) {
        core::ShowAndAbort(std::string("Problemas ao inutilizar faixa de numeração!\r") + e.what(),
                           core::MsgKind::Error);
    }
}

void TF_Inutilizacao_eDoc::validaException(const std::string& retorno) {
    const std::string maiusculo = core::UpperCase(retorno);
    // All three conditions must hold for a grant. The bars around 102 keep a longer number that
    // contains those digits, such as 1102, from passing as the code.
    if (!Contem(retorno, "EXCEPTION") && !Contem(maiusculo, "REJEICAO") && Contem(maiusculo, "|102|")) return;
    std::string texto = retorno;
    // Removes up to two leading comma fields so the user sees the text and not the codes:
    // "a,b,motivo" is raised as "motivo". With fewer commas it stops early and raises what is
    // left.
    for (int i = 0; i < 2; ++i) {
        const auto virgula = texto.find(',');
        if (virgula == std::string::npos) break;
        texto.erase(0, virgula + 1);
    }
    throw core::Exception(texto);
}

// For "135|102|x,Faixa inutilizada" the bars become blanks, the protocol is "135", the rest is
// "102 x,Faixa inutilizada" and the message is what follows its first comma. Without a comma the
// whole rest is the message, code included. A reply of one word is all protocol, with an empty
// message.
std::pair<std::string, std::string> TF_Inutilizacao_eDoc::lerRetorno(const std::string& retorno) {
    std::string t = core::Trim(retorno);
    for (char& c : t)
        if (c == '|' || c == ';') c = ' ';
    const auto branco = t.find(' ');
    std::string protocolo = t.substr(0, branco);
    std::string resto = branco == std::string::npos ? "" : t.substr(branco + 1);
    const auto virgula = resto.find(',');
    return {protocolo, virgula == std::string::npos ? resto : resto.substr(virgula + 1)};
}

void TF_Inutilizacao_eDoc::RegistraInutilizacao(const std::string& serie, std::int64_t inicial, std::int64_t final_,
                                                const std::string& motivo, std::int64_t empresa,
                                                const std::string& protocolo, int operacao) {
    auto q = NovaQuery(U_Inutilizacao_eDoc_sql::InsereInutilizacao);
    q->ParamByName("ID_INUTILIZACAO_NFE")->SetAsInteger(ProximaSequencia("korva_mat.sq_inutilizacao_nfe"));
    q->ParamByName("SERIE")->SetAsString(serie);
    q->ParamByName("NUMERO_INICIAL")->SetAsInteger(inicial);
    q->ParamByName("NUMERO_FINAL")->SetAsInteger(final_);
    q->ParamByName("MOTIVO")->SetAsString(motivo);
    q->ParamByName("CODIGO_EMPRESA")->SetAsInteger(empresa);
    q->ParamByName("NUMERO_PROTOCOLO")->SetAsString(protocolo);
    q->ParamByName("INDICADOR_OPERACAO")->SetAsInteger(operacao);
    // Begins once every parameter is set, so only the insert itself runs between the opening and
    // the commit.
    db::Transaction t(*q->Database());
    q->ExecSQL();
    t.Commit();
}

void TF_Inutilizacao_eDoc::validaRetornoInutilizacao(const std::string& retorno) {
    auto [protocolo, mensagem] = lerRetorno(retorno);
    protocolo_ = protocolo;
    retorno_ = mensagem;
    // Takes the range from the boxes, not from the values that were sent, which is why they are
    // cleared only at the end of this method. The operation stored is the index in the box: the
    // first entry gives 0, the second 1, and no selection is stored as 1 too.
    RegistraInutilizacao(core::Trim(edtSerie->Text()), std::stoll(core::Trim(edtFaixaInicial->Text())),
                         std::stoll(core::Trim(edtFaixaFinal->Text())), memoMotivo->Text(), empresa_, protocolo,
                         cmbOperacao->ItemIndex() < 0 ? 1 : cmbOperacao->ItemIndex());
    ui::MessageDlg(mensagem, ui::mtInformation, {ui::mbOK});
    // Opened again after the insert has been committed, so the new range appears in the list.
    abreLista();
    edtSerie->SetText("");
    edtFaixaInicial->SetText("");
    edtFaixaFinal->SetText("");
    memoMotivo->SetText("");
}

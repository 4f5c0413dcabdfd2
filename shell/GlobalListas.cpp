/*
 * Small database helpers that build a query with NovaQuery, bind its parameters by name and run
 * it. Preferences make a round trip: saving walks the check boxes of a group into INI text kept as
 * a blob, and loading writes that blob to a file in the user's own folder, parses it and walks the
 * same boxes again. Both walks use ForEachCheckBox, and the control name is the link between a box
 * and its saved state. The audit log also depends on a global flag that other code switches on.
 */
#include "shell/GlobalListas.h"

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>

#include "platform/core/FileWrite.h"
#include "platform/core/Format.h"
#include "platform/core/StringList.h"
#include "platform/core/Text.h"
#include "platform/ui/Control.h"
#include "platform/ui/StdCtrls.h"
#include "shell/GlobalArquivos.h"
#include "shell/GlobalSessao.h"
#include "shell/GlobalListas.sql.h"

bool LogAuditoriaHabilitado = false;

namespace {

// Walks the tree depth first and visits a box before anything nested in it. The container itself
// is not visited, and a null one is a no-op.
void ForEachCheckBox(ui::WinControl* container, const std::function<void(ui::CheckBox*)>& visit) {
    if (!container) return;
    for (ui::Control* c : container->ChildControls()) {
        if (auto* box = dynamic_cast<ui::CheckBox*>(c)) visit(box);
        if (auto* inner = dynamic_cast<ui::WinControl*>(c); inner && inner->ControlCount() > 0)
            ForEachCheckBox(inner, visit);
    }
}

// The sections of an INI text, each with its key=value lines.
using IniText = std::map<std::string, std::map<std::string, std::string>>;

// Section and key names are stored in upper case, so lookups must use upper case too: "[Box]"
// followed by "Checked=True" ends as BOX, CHECKED, "True". A repeated key keeps its last value,
// lines without "=" are dropped, and a missing file gives an empty map.
IniText ReadIni(const std::string& path) {
    IniText ini;
    core::StringList lines;
    if (std::filesystem::exists(path)) lines.LoadFromFile(path);
    std::string section;
    for (const std::string& raw : lines) {
        std::string l = core::Trim(raw);
        if (l.size() >= 2 && l.front() == '[' && l.back() == ']') {
            section = core::UpperCase(l.substr(1, l.size() - 2));
        } else if (auto eq = l.find('='); eq != std::string::npos) {
            ini[section][core::UpperCase(core::Trim(l.substr(0, eq)))] = core::Trim(l.substr(eq + 1));
        }
    }
    return ini;
}

// Numbers count as well, zero being false and the rest true. On a false return value is left
// untouched, so callers must test the result first.
bool TryStrToBool(const std::string& s, bool& value) {
    if (core::SameText(s, "True")) return value = true, true;
    if (core::SameText(s, "False")) return value = false, true;
    double d;
    if (core::TryStrToFloat(s, d)) return value = d != 0, true;
    return false;
}

}  // namespace

void LimpaClausulaIn(int chave) {
    auto q = NovaQuery(GlobalListas_sql::LimpaClausulaIn);
    q->ParamByName("Chave")->SetAsInteger(chave);
    q->ExecSQL();
}

void InsereClausulaIn(int chave, const Variant& valor) {
    std::string coluna;
    // A column name cannot be a bind parameter, so it is joined into the statement; it comes only
    // from the constants here. Null, empty and boolean values fall to the default and raise before
    // any query exists.
    switch (valor.VarType()) {
        case varSmallint:
        case varInteger:
        case varInt64:
        case varSingle:
        case varDouble:
        case varCurrency:
        case varByte: coluna = "NUMERO"; break;
        case varDate: coluna = "DATA"; break;
        case varString:
        case varUString: coluna = "CARACTER"; break;
        default: throw core::Exception("Tipo de dado inválido!");
    }
    auto q = NovaQuery(
        {GlobalListas_sql::InsereClausulaIn[0] + " " + coluna + " " + GlobalListas_sql::InsereClausulaInValores[0]});
    q->ParamByName("CHAVE")->SetAsInteger(chave);
    // Bound with its own type: a number written as text would depend on the decimal
    // separator of the moment, which the weight import switches.
    AtribuiParametro(q->ParamByName("DADOS"), valor);
    q->ExecSQL();
}

void RegistraLogAuditoria(const std::string& observacao, const std::string& acao, const std::string& nomeForm) {
    Variant ativa = LeConfiguracao("ativa_log_auditoria");
    // It is the value 0 that lets the log go on; null or another number ends the call here.
    if (ativa.IsNull() || !(ativa == Variant(0))) return;
    if (UsuarioAtual() == "KORVA" || !LogAuditoriaHabilitado) return;
    auto q = NovaQuery(GlobalListas_sql::RegistraLogAuditoria);
    q->ParamByName("form")->SetAsString(nomeForm);
    q->ParamByName("action")->SetAsString(acao);
    q->ParamByName("log")->SetAsString(observacao);
    q->ExecSQL();
}

void GravaPreferenciaUsuario(const std::string& nomeForm, ui::WinControl* grupo) {
    std::string ini;
    // One section per box, such as [ckAtivo] with Checked=True. Renaming a box in the form
    // therefore detaches it from what users saved earlier.
    ForEachCheckBox(grupo, [&](ui::CheckBox* box) {
        ini += "[" + box->Name() + "]\r\nChecked=" + (box->Checked() ? "True" : "False") + "\r\n\r\n";
    });
    auto q = NovaQuery(GlobalListas_sql::GravaPreferenciaUsuario);
    q->ParamByName("FORM")->SetAsString(nomeForm);
    q->ParamByName("PREFERENCIA")->SetAsBlob(ini);
    q->ExecSQL();
}

std::string PastaPreferencias() {
    // The INI of one user's preferences is nobody else's business: a folder of the
    // user's own, mode 0700, never the shared temporary folder itself.
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    std::string pasta = runtime && *runtime ? std::string(runtime) + "/korva/"
                                            : DiretorioTemporario() + "korva-" + std::to_string(::getuid()) + "/";
    // An existing folder is not an error at this point; the checks below decide whether it may be
    // used. Only the last level is created, so the parent must exist.
    if (::mkdir(pasta.c_str(), 0700) != 0 && errno != EEXIST)
        throw core::EFOpenError("Cannot create folder \"" + pasta + "\"");
    // lstat examines the name itself, so a symbolic link fails the directory test instead of being
    // followed to its target.
    struct stat st {};
    // Someone else's folder of that name (made to catch our files) is refused.
    if (::lstat(pasta.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::getuid())
        throw core::EFOpenError("A pasta de preferências \"" + pasta + "\" não pertence a este usuário.");
    // An older folder may be open to others, or the umask may have taken bits from the owner;
    // either way the mode is brought to 0700.
    if ((st.st_mode & 0777) != 0700) ::chmod(pasta.c_str(), 0700);
    return pasta;
}

void CarregaPreferenciaUsuario(const std::string& nomeForm, ui::WinControl* grupo) {
    auto q = NovaQuery(GlobalListas_sql::CarregaPreferenciaUsuario);
    q->ParamByName("FORM")->SetAsString(nomeForm);
    q->Open();
    // With no saved row the bytes stay empty, the INI has no sections and the boxes keep their
    // present state.
    db::Blob bytes;
    if (!q->IsEmpty()) bytes = q->FieldByName("PREFERENCIA")->AsBytes();

    // A slash in the form name would point into another folder, so "a/b" is stored as "a_b.INI".
    std::string arquivo = nomeForm;
    for (char& ch : arquivo)
        if (ch == '/') ch = '_';
    std::string path = PastaPreferencias() + arquivo + ".INI";
    core::WriteWholeFile(path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    IniText ini = ReadIni(path);
    // A box missing from the text, or with a value that cannot be read as a boolean, is not
    // touched.
    ForEachCheckBox(grupo, [&](ui::CheckBox* box) {
        auto section = ini.find(core::UpperCase(box->Name()));
        if (section == ini.end()) return;
        auto key = section->second.find("CHECKED");
        bool checked;
        if (key != section->second.end() && TryStrToBool(key->second, checked)) box->SetChecked(checked);
    });
}

bool RecursoIntegracaoHabilitado(const std::string& nomeApi, const std::string& nomeRecurso) {
    auto q = NovaQuery(GlobalListas_sql::RecursoIntegracaoHabilitado);
    q->ParamByName("NomeRecurso")->SetAsString(nomeRecurso);
    q->ParamByName("nomeApi")->SetAsString(nomeApi);
    q->Open();
    return !q->IsEmpty();
}

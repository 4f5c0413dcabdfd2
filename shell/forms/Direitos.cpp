#include "shell/forms/Direitos.h"

#include "platform/core/Format.h"
#include "platform/db/Query.h"

namespace forms {

namespace {

std::string TextoDoValor(const db::Value& v) {
    if (v.IsNull()) return {};
    if (v.IsInteger()) return core::IntToStr(v.Integer());
    if (v.IsFloat()) return core::FloatToStr(v.Float());
    if (v.IsText()) return v.Text();
    return std::string(v.Bytes().begin(), v.Bytes().end());
}

}  // namespace

Direitos LeDireitos() {
    db::Query q;
    q.SetDatabaseName("Data_Base");
    q.SQL().SetText(
        "SELECT NVL(korva.pkg_korva.get_NO_INSERT,0) NO_INSERT, NVL(korva.pkg_korva.get_NO_UPDATE,0) NO_UPDATE, "
        "NVL(korva.pkg_korva.get_NO_DELETE,0) NO_DELETE from DUAL");
    q.Open();
    auto proibido = [&](const char* campo) {
        db::Field* f = q.FieldByName(campo);
        return !f->IsNull() && f->AsFloat() == 1.0;
    };
    return {proibido("NO_INSERT"), proibido("NO_UPDATE"), proibido("NO_DELETE")};
}

bool RegistroAlterado(db::DataSet* query) {
    if (!query || !query->Active()) return false;
    if (query->IsEmpty() && query->State() != db::DataSetState::Insert) return false;
    const auto state = query->State();
    for (int i = 0; i < query->FieldCount(); ++i) {
        db::Field* f = query->Fields(i);
        if (f->Calculated()) continue;
        if (f->IsBlob()) {
            if (f->Modified()) return true;
            continue;
        }
        if (state == db::DataSetState::Edit) {
            if (TextoDoValor(f->Value()) != TextoDoValor(f->OldValue())) return true;
        } else if (state == db::DataSetState::Insert) {
            if (!f->IsNull()) return true;
        }
    }
    return false;
}

}  // namespace forms

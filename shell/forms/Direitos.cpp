#include "shell/forms/Direitos.h"

#include "platform/db/Query.h"
#include "shell/GlobalSessao.h"

namespace forms {

Direitos LeDireitos() {
    auto q = NovaQuery();
    q->SQL().SetText(
        "SELECT NVL(korva.pkg_korva.get_NO_INSERT,0) NO_INSERT, NVL(korva.pkg_korva.get_NO_UPDATE,0) NO_UPDATE, "
        "NVL(korva.pkg_korva.get_NO_DELETE,0) NO_DELETE from DUAL");
    q->Open();
    auto proibido = [&](const char* campo) {
        db::Field* f = q->FieldByName(campo);
        return !f->IsNull() && f->AsFloat() == 1.0;
    };
    return {proibido("NO_INSERT"), proibido("NO_UPDATE"), proibido("NO_DELETE")};
}

}  // namespace forms

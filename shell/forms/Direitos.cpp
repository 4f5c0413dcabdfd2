#include "shell/forms/Direitos.h"

#include "platform/db/Query.h"
#include "shell/GlobalSessao.h"
#include "shell/forms/Direitos.sql.h"

namespace forms {

Direitos LeDireitos() {
    auto q = NovaQuery(Direitos_sql::DIREITOS);
    q->Open();
    auto proibido = [&](const char* campo) {
        db::Field* f = q->FieldByName(campo);
        return !f->IsNull() && f->AsFloat() == 1.0;
    };
    return {proibido("NO_INSERT"), proibido("NO_UPDATE"), proibido("NO_DELETE")};
}

}  // namespace forms

#include "edoc/reports/NotaLayout.h"

#include "edoc/reports/NotaLayout.sql.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "shell/GlobalSessao.h"

TDadosNotaLayout::TDadosNotaLayout()
    : notaFiscal_(NovaQuery(NotaLayout_sql::Q_NotaFiscal)), itemNota_(NovaQuery(NotaLayout_sql::Q_ItemNota)),
      comprovanteRetencao_(NovaQuery(NotaLayout_sql::Q_ComprovanteRetencao)) {
    pipelines_.Add("RBpp_NotaFiscal", notaFiscal_.get());
    pipelines_.Add("RBpp_ItemNota", itemNota_.get());
    pipelines_.Add("RBpp_Imprime_Comprovante_Retencao", comprovanteRetencao_.get());
}

TDadosNotaLayout::~TDadosNotaLayout() = default;

void TDadosNotaLayout::Abre(std::int64_t idNotaFiscal) {
    Fecha();
    for (db::Query* q : {notaFiscal_.get(), itemNota_.get()}) {
        q->ParamByName("ID_NOTA_FISCAL")->SetAsInteger(idNotaFiscal);
        q->Open();
    }
    comprovanteRetencao_->Open();
}

void TDadosNotaLayout::Fecha() {
    for (db::Query* q : {notaFiscal_.get(), itemNota_.get(), comprovanteRetencao_.get()}) q->Close();
}

namespace {

std::optional<TLayoutNota> Le(db::Query& q) {
    q.Open();
    if (q.IsEmpty()) return std::nullopt;
    TLayoutNota l;
    l.id = q.FieldByName("ID_LAYOUT_NOTA_FISCAL")->AsInteger();
    l.descricao = q.FieldByName("DESCRICAO")->AsString();
    db::Field* f = q.FieldByName("LAYOUT");
    if (!f->IsNull()) {
        const db::Blob bytes = f->AsBytes();
        l.layout.assign(bytes.begin(), bytes.end());
    }
    return l;
}

}  // namespace

std::optional<TLayoutNota> LayoutPorNome(const std::string& descricao) {
    auto q = NovaQuery(NotaLayout_sql::Q_LayoutPorNome);
    q->ParamByName("NOME")->SetAsString(descricao);
    return Le(*q);
}

std::optional<TLayoutNota> LayoutPorId(std::int64_t id) {
    auto q = NovaQuery(NotaLayout_sql::Q_LayoutPorId);
    q->ParamByName("ID_LAYOUT_NOTA_FISCAL")->SetAsInteger(id);
    return Le(*q);
}

void GravaLayout(std::int64_t id, const std::string& texto) {
    auto q = NovaQuery(NotaLayout_sql::GravaLayout);
    db::Transaction t(*q->Database());
    q->ParamByName("LAYOUT")->SetAsBlob(texto);
    q->ParamByName("ID_LAYOUT_NOTA_FISCAL")->SetAsInteger(id);
    q->ExecSQL();
    t.Commit();
}

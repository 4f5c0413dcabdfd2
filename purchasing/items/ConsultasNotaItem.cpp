// What the item form answers the invoice form and its own saves (ConsultasNotaItem.h).
#include "purchasing/items/ConsultasNotaItem.h"

#include <string>

#include "platform/core/DateTime.h"
#include "platform/core/Decimal.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Format.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/Dialogs.h"
#include "purchasing/items/ConsultasNotaItem.sql.h"
#include "shell/GlobalSessao.h"

namespace consultas_sql = ConsultasNotaItem_sql;

namespace {

// Declares the parameter's type before giving it a value.
void ParamNumero(db::Query* q, const char* nome, double v) {
    q->ParamByName(nome)->SetDataType(db::FieldType::Float);
    q->ParamByName(nome)->SetAsFloat(v);
}
// A key bound whole.
void ParamChaveConsulta(db::Query* q, const char* nome, std::int64_t v) {
    q->ParamByName(nome)->SetDataType(db::FieldType::Integer);
    q->ParamByName(nome)->SetAsInteger(v);
}

}  // namespace

TConsultasNotaItem::TConsultasNotaItem(TContextoConsultasNotaItem contexto) : c_(std::move(contexto)) {}

// Asks the context for the item query at every call, while the invoice query below is a pointer
// held in the context.
db::Field* TConsultasNotaItem::Item(const char* nome) const { return c_.item()->FieldByName(nome); }

db::Field* TConsultasNotaItem::Nota(const char* nome) const { return c_.notaEntrada->FieldByName(nome); }

// Adds up the items' discounts and lets the invoice's own discount box be typed in only while that
// sum is zero. With 12.50 from the query and 2.25 passed in, the total is 14.75 and the box is
// disabled and grey.
void TConsultasNotaItem::configurarCampoDesconto(const std::string& grava, double descontoItem,
                                                                std::int64_t sequencialItem) {
    auto q = NovaQuery(consultas_sql::Q_DescontoItensNota);
    ParamChaveConsulta(q.get(), "sequencial_nota_entrada", Nota("SEQUENCIAL_NOTA_ENTRADA")->AsInteger());
    ParamChaveConsulta(q.get(), "sequencial_item_entrada", sequencialItem);
    q->Open();
    // Cents: the sum of the items' discounts is compared and written as money.
    const double total = core::RoundDecimal((q->IsEmpty() ? 0 : q->Fields(0)->AsFloat()) + descontoItem, 2);
    if (ui::DBEdit* e = c_.edtDescontos) {
        e->SetEnabled(total == 0);
        // A read-only invoice's discount stays grey.
        e->SetColor(total == 0 && !e->ReadOnly() ? ui::clWindow : ui::clMenu);
    }
    // The box is refreshed on every call; the total reaches the invoice only when `grava` is "S".
    if (grava != "S") return;
    db::Query* nota = c_.notaEntrada;
    // Edit is called only from browse, so an invoice already being inserted or edited stays in
    // that state. The change is left unposted here.
    if (nota->State() == db::DataSetState::Browse) nota->Edit();
    Nota("DESCONTOS")->SetAsFloat(total);
}

// Returns true when the item may go on and otherwise shows the message and aborts; it never
// returns false, so callers must expect the exception.
bool TConsultasNotaItem::ValidaNotaAlmoxarifado() {
    auto q = NovaQuery(consultas_sql::Q_ValidaNotaAlmoxarifado);
    ParamChaveConsulta(q.get(), "CODIGO_EMPRESA", Nota("CODIGO_EMPRESA")->AsInteger());
    ParamChaveConsulta(q.get(), "ENTIDADE", Nota("CODIGO_FORNECEDOR")->AsInteger());
    // The number is a number in the invoice's table: bound as one on both engines.
    ParamNumero(q.get(), "NOTA_ENTRADA", static_cast<double>(Nota("NOTA_ENTRADA")->AsInteger()));
    q->ParamByName("SERIE")->SetDataType(db::FieldType::String);
    q->ParamByName("SERIE")->SetAsString(Nota("SERIE")->AsString());
    q->Open();
    if (Item("CODIGO_MATERIAL")->IsNull()) return true;
    // An empty result or a null column reads as 0, so the comparisons below work without a row.
    // With no row, an item of material 15 differs from 0 and passes.
    auto numero = [&q](const char* campo) -> std::int64_t {
        return q->IsEmpty() || q->FieldByName(campo)->IsNull() ? 0 : q->FieldByName(campo)->AsInteger();
    };
    // Only the first row is compared: another material's row lets the item pass.
    if (Item("CODIGO_ALMOXARIFADO")->AsInteger() == numero("ALMOXARIFADO_RECEPCAO")) return true;
    if (Item("CODIGO_MATERIAL")->AsInteger() != numero("CODIGO_MATERIAL")) return true;
    // A null issue date becomes empty text in the message instead of being formatted as a date.
    const std::string emissao =
        q->FieldByName("DATA_EMISSAO")->IsNull() ? "" : core::DateToStr(q->FieldByName("DATA_EMISSAO")->AsDateTime());
    ui::MessageDlg("O Almoxarifado: " + c_.almoxarifado->Text() + " - " + c_.nomeAlmoxarifado->Caption() +
                       " está Divergente do Almoxarifado " + q->FieldByName("ALMOXARIFADO_RECEPCAO")->AsString() + " - " +
                       q->FieldByName("NOME_ALMOXARIFADO")->AsString() + " Informado nos Itens da Nota: " +
                       q->FieldByName("NOTA_ENTRADA")->AsString() + " Série: " + q->FieldByName("SERIE")->AsString() +
                       " Emitida Dia: " + emissao + " Por Favor, Verifique o Almoxarifado!",
                   ui::mtError, {ui::mbOK});
    // Leaves by exception, which is why no return follows.
    core::Abort();
}

// Gives the first column of the first row found for the company and asset codes, or 0 when there
// is none; callers have to treat 0 as not found.
std::int64_t TConsultasNotaItem::BuscaIdBem(std::int64_t codigoEmpresa, std::int64_t codigoBem) {
    auto q = NovaQuery(consultas_sql::Q_BuscaIdBem);
    ParamChaveConsulta(q.get(), "CODIGO_EMPRESA", codigoEmpresa);
    ParamChaveConsulta(q.get(), "CODIGO_BEM", codigoBem);
    q->Open();
    return q->IsEmpty() ? 0 : q->Fields(0)->AsInteger();
}

std::string TConsultasNotaItem::BuscaSituacaoMaterial(std::int64_t codigoMaterial) {
    std::string situacao;
    // The callback writes its answer into the string passed to it, which starts out empty.
    c_.situacaoMaterial(codigoMaterial, situacao);
    return situacao;
}

// Runs a statement keyed by the item alone, with ExecSQL because no rows are read back. The number
// of rows affected is not checked, so an item with nothing to remove goes through quietly.
void TConsultasNotaItem::excluirCiapItem(std::int64_t sequencialItemEntrada) {
    auto q = NovaQuery(consultas_sql::Q_ExcluiCiapItem);
    q->ParamByName("SEQUENCIAL_ITEM_ENTRADA")->SetAsInteger(sequencialItemEntrada);
    q->ExecSQL();
}


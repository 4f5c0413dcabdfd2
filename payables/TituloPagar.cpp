/*
 * Fills, checks and saves the payable-title row that the caller's dataset holds. NovoTitulo sets
 * defaults on an inserted row, AoEditarTitulo refreshes stored values on entering edit, and
 * ChecaTitulo validates and completes the row before it is posted. The dataset is the shared
 * state: checks write derived fields into it as they go, and later steps read them, so their order
 * matters. A business refusal travels back as a TRecusa for MostraRecusa to display, while
 * database errors propagate as exceptions. GravaNaTransacao and ExcluiNaTransacao then move cached
 * changes to the database.
 */
#include "payables/TituloPagar.h"

#include <cmath>

#include "payables/TituloPagar.sql.h"
#include "platform/db/Transaction.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Format.h"
#include "platform/core/Text.h"
#include "platform/ui/Dialogs.h"
#include "shell/GlobalSessao.h"
#include "shell/GlobalValidacoes.h"

namespace titulos {

namespace {

db::Field* F(db::DataSet& t, const char* nome) { return t.FieldByName(nome); }
// Trimmed, so a field holding only blanks counts as empty in the checks.
std::string Texto(db::DataSet& t, const char* nome) { return core::Trim(F(t, nome)->AsString()); }
// Null reads as 0, which lets the checks treat "not filled" and "zero" alike.
double Numero(db::DataSet& t, const char* nome) { return F(t, nome)->IsNull() ? 0 : F(t, nome)->AsFloat(); }

// A statement of the query file with its binds, opened.
std::unique_ptr<db::Query> Le(const std::vector<std::string>& sql,
                              std::initializer_list<std::pair<const char*, db::Value>> binds) {
    auto q = NovaQuery(sql);
    for (const auto& [nome, valor] : binds) {
        db::Param* p = q->ParamByName(nome);
        // Null is tested first so that the parameter is cleared instead of being bound as a
        // number; whatever is neither null, text nor integer is bound as a float.
        if (valor.IsNull()) p->Clear();
        else if (valor.IsText()) p->SetAsString(valor.Text());
        else if (valor.IsInteger()) p->SetAsInteger(valor.Integer());
        else p->SetAsFloat(valor.Float());
    }
    q->Open();
    return q;
}

db::Value Chave(std::int64_t v) { return db::Value(v); }

std::string NomeEmpresa(std::int64_t empresa) {
    auto q = Le(TituloPagar_sql::NomeEmpresa, {{"CODIGO_EMPRESA", Chave(empresa)}});
    return q->IsEmpty() ? "" : q->FieldByName("RAZAO_SOCIAL")->AsString();
}

// With comCodigo false only the key changes, and the code and description already in the row stay
// as they were.
void Especie(db::DataSet& t, db::Query& q, bool comCodigo) {
    F(t, "SEQUENCIAL_ESPECIE_TITULO")->SetAsInteger(q.FieldByName("SEQUENCIAL_ESPECIE_TITULO")->AsInteger());
    if (!comCodigo) return;
    F(t, "CODIGO_ESPECIE")->SetAsString(q.FieldByName("CODIGO_ESPECIE")->AsString());
    F(t, "DESCRICAO_ESPECIE_TITULO")->SetAsString(q.FieldByName("DESCRICAO")->AsString());
}

// The species a new title of the invoice takes: its category's, else its company's
// materials default, else (key only) the species named like the invoice's.
void EspecieDaNota(db::DataSet& t, const TNotaEntrada& nota) {
    auto categoria = Le(TituloPagar_sql::EspecieDaCategoria, {{"CATEGORIA", Chave(nota.categoria)}});
    if (!categoria->IsEmpty()) return Especie(t, *categoria, true);
    auto materiais = Le(TituloPagar_sql::EspecieDosMateriais, {{"CODIGO_EMPRESA", Chave(nota.empresa)}});
    if (!materiais->IsEmpty()) return Especie(t, *materiais, true);
    auto codigo = Le(TituloPagar_sql::EspecieDoCodigo, {{"CODIGO_ESPECIE", db::Value(nota.especie)}});
    // When none of the three lookups finds a row, the species NovoTitulo took from the user's list
    // stays in place.
    if (!codigo->IsEmpty()) Especie(t, *codigo, false);
}

// The invoice's number, with " a " and its complement number when it has one.
std::string NumeroDaNota(const TNotaEntrada& nota) {
    auto q = Le(TituloPagar_sql::ComplementoDaNota, {{"SEQUENCIAL_NOTA_ENTRADA", Chave(nota.sequencial)}});
    const std::string numero = std::to_string(nota.numero);
    // Invoice 120 with complement 125 gives "120 a 125"; without a row, or with a null complement,
    // it gives "120".
    if (q->IsEmpty() || q->Fields(0)->IsNull()) return numero;
    return numero + " a " + std::to_string(q->Fields(0)->AsInteger());
}

TRecusa Recusa(std::string mensagem, TTipoAviso tipo = TTipoAviso::Erro, std::string foco = {}) {
    return TRecusa{std::move(mensagem), tipo, std::move(foco)};
}

}  // namespace

std::string UsuarioTitulos() { return core::UpperCase(core::Trim(UsuarioAtual())); }

// General defaults are written first, and the invoice block then overwrites company, origin,
// value, numbers and species. Moving that block up would let the defaults replace the invoice's
// data. The caller must already have put the dataset in insert.
void NovoTitulo(db::DataSet& t, std::int64_t empresaDaLista, const TContextoTituloPagar& contexto,
                core::TDateTime hoje) {
    F(t, "SEQUENCIAL_TITULO_PAGAR")->SetAsInteger(ProximaSequencia("KORVA_FIN.SQ_TITULO_PAGAR"));
    const std::int64_t atual = EmpresaAtual().AsInteger();
    // 0 stands for no company chosen in the list, and the connection's company is used instead.
    const std::int64_t empresa = empresaDaLista != 0 ? empresaDaLista : atual;
    F(t, "CODIGO_EMPRESA")->SetAsInteger(empresa);
    F(t, "RAZAO_SOCIAL_EMPRESA")->SetAsString(NomeEmpresa(empresa));

    // The collecting place is the connection's company's parameter, not the title's company's.
    auto local = Le(TituloPagar_sql::LocalDoTituloPagar, {{"CODIGO_EMPRESA", Chave(atual)}});
    // The connection's company itself is the collecting place unless its parameter row names
    // another one.
    std::int64_t codigoLocal = atual;
    if (!local->IsEmpty() && !local->FieldByName("CODIGO_EMPRESA_LOCAL_TIT_PAGAR")->IsNull())
        codigoLocal = local->FieldByName("CODIGO_EMPRESA_LOCAL_TIT_PAGAR")->AsInteger();
    F(t, "CODIGO_EMPRESA_LOCAL")->SetAsInteger(codigoLocal);
    F(t, "RAZAO_SOCIAL_LOCAL")->SetAsString(NomeEmpresa(codigoLocal));

    F(t, "CODIGO_USUARIO")->SetAsInteger(CodigoUsuarioAtual());
    // "D" is the origin the emission-date window applies to; a title made from an invoice changes
    // it to "M" below and so escapes the window.
    F(t, "ORIGEM")->SetAsString("D");
    F(t, "USUARIO_CRIACAO")->SetAsString(UsuarioAtual());
    F(t, "MODALIDADE_PAGAMENTO")->SetAsString("00");
    for (const char* c : {"VALOR", "VALOR_PAGO", "VALOR_LIQUIDO", "DESPESAS", "ABATIMENTO", "DESCONTO", "MULTA",
                          "MORA_DIARIA", "JUROS_MULTA", "JUROS_MORA", "DESCONTO_DIARIO", "VALOR_JUROS",
                          "VALOR_CARTEIRA", "TAXA_BOLETO", "VALOR_FECHAMENTO_CAMBIO"})
        F(t, c)->SetAsFloat(0);
    // The two discount fields go together: ChecaTitulo derives TIPO_DESCONTO again from
    // DESC_TIPO_DESCONTO, so a change to the first alone is lost at the post.
    F(t, "TIPO_DESCONTO")->SetAsString("P");
    F(t, "DESC_TIPO_DESCONTO")->SetAsString("%");

    auto especies = Le(TituloPagar_sql::EspeciesDoUsuario, {{"USUARIO", db::Value(UsuarioTitulos())}});
    // The first species the query returns for the user becomes the default; with none, key 0 and
    // empty texts are written so that the fields are not left null.
    if (especies->IsEmpty()) {
        F(t, "SEQUENCIAL_ESPECIE_TITULO")->SetAsInteger(0);
        F(t, "CODIGO_ESPECIE")->SetAsString("");
        F(t, "DESCRICAO_ESPECIE_TITULO")->SetAsString("");
    } else {
        Especie(t, *especies, true);
    }

    auto indiceEmpresa = Le(TituloPagar_sql::NomeEmpresa, {{"CODIGO_EMPRESA", Chave(empresa)}});
    // Without an index on the company both index fields are left untouched; with an index that has
    // no description row, the key is kept and the text is empty.
    if (!indiceEmpresa->IsEmpty() && !indiceEmpresa->FieldByName("CODIGO_INDICE")->IsNull()) {
        const std::int64_t indice = indiceEmpresa->FieldByName("CODIGO_INDICE")->AsInteger();
        F(t, "CODIGO_INDICE")->SetAsInteger(indice);
        auto d = Le(TituloPagar_sql::DescricaoIndice, {{"CODIGO_INDICE", Chave(indice)}});
        F(t, "DESCRICAO_INDICE")->SetAsString(d->IsEmpty() ? "" : d->FieldByName("DESCRICAO")->AsString());
    }
    for (const char* c : {"MULTA", "MORA_DIARIA", "DESPESAS", "ABATIMENTO"})
        F(t, c)->SetDisplayFormat(F(t, "VALOR")->DisplayFormat());

    if (contexto.nota) {
        const TNotaEntrada& nota = *contexto.nota;
        F(t, "SEQUENCIAL_NOTA_ENTRADA")->SetAsInteger(nota.sequencial);
        F(t, "CODIGO_EMPRESA")->SetAsInteger(nota.empresa);
        F(t, "RAZAO_SOCIAL_EMPRESA")->SetAsString(NomeEmpresa(nota.empresa));
        // Exactly one of the two codes is written: a supplier code of 0 means the invoice belongs
        // to a customer.
        if (nota.fornecedor != 0) F(t, "CODIGO_FORNECEDOR")->SetAsInteger(nota.fornecedor);
        else F(t, "CODIGO_CLIENTE")->SetAsInteger(nota.cliente);
        F(t, "ORIGEM")->SetAsString("M");
        F(t, "VALOR")->SetAsFloat(nota.valorTotal);
        F(t, "NUMERO_TITULO")->SetAsString(NumeroDaNota(nota));
        // The bank's number is the plain invoice number, without the complement that NUMERO_TITULO
        // may carry.
        F(t, "NUMERO_TITULO_BANCO")->SetAsString(std::to_string(nota.numero));
        EspecieDaNota(t, nota);
        // The supplier's default expense account (a customer's invoice has none), unless an
        // order the invoice delivers names its request's account: the first such order's.
        if (nota.fornecedor != 0) {
            auto e = Le(TituloPagar_sql::EmpenhoDoFornecedor, {{"CODIGO_FORNECEDOR", Chave(nota.fornecedor)}});
            if (!e->IsEmpty() && !e->Fields(0)->IsNull()) F(t, "CODIGO_EMPENHO")->SetAsInteger(e->Fields(0)->AsInteger());
        }
        auto ordens = Le(TituloPagar_sql::OrdensDaNota, {{"SEQUENCIAL_NOTA_ENTRADA", Chave(nota.sequencial)}});
        for (ordens->First(); !ordens->Eof(); ordens->Next()) {
            auto e = Le(TituloPagar_sql::EmpenhoDaOrdem,
                        {{"numero_ordem", Chave(ordens->FieldByName("NUMERO_ORDEM_COMPRA")->AsInteger())},
                         {"ano_ordem", Chave(ordens->FieldByName("ANO_ORDEM_COMPRA")->AsInteger())}});
            // An order without an account is skipped, so the search goes on to the next. With a
            // default account of 30 and orders giving none, 55 and 60, the title ends with 55; if
            // no order gives one, 30 stays.
            if (e->IsEmpty() || e->Fields(0)->IsNull()) continue;
            F(t, "CODIGO_EMPENHO")->SetAsInteger(e->Fields(0)->AsInteger());
            break;
        }
        // A customer's invoice names its customer where the supplier's name goes.
        if (nota.fornecedor != 0) {
            auto nome = Le(TituloPagar_sql::NomeFornecedor, {{"CODIGO_FORNECEDOR", Chave(nota.fornecedor)}});
            F(t, "RAZAO_SOCIAL_FORNECEDOR")->SetAsString(nome->IsEmpty() ? "" : nome->Fields(0)->AsString());
        } else {
            auto nome = Le(TituloPagar_sql::NomeCliente, {{"CODIGO_CLIENTE", Chave(nota.cliente)}});
            F(t, "RAZAO_SOCIAL_FORNECEDOR")->SetAsString(nome->IsEmpty() ? "" : nome->Fields(0)->AsString());
        }
    }
    // A purchase invoice's title is issued on the invoice's entry date.
    const bool daNota = contexto.nota && contexto.nota->entrada != 0;
    // The time is cut off in both cases, so a new title starts on a whole day.
    F(t, "DATA_EMISSAO")->SetAsDateTime(core::DateOf(daNota ? contexto.nota->entrada : hoje));
}

int DiasEmissaoAvulso() {
    auto q = Le(TituloPagar_sql::DiasEmissao, {});
    // A missing row and a null value both give 0, which the callers take as "no window".
    if (q->IsEmpty() || q->FieldByName("VALOR_N")->IsNull()) return 0;
    return static_cast<int>(q->FieldByName("VALOR_N")->AsInteger());
}

bool habilitarDataEmissao(db::DataSet& t) {
    // The parameter is queried last, only for a row being inserted with a matching origin.
    return t.State() == db::DataSetState::Insert && core::StartsStr("D", Texto(t, "ORIGEM")) &&
           DiasEmissaoAvulso() > 0;
}

std::optional<TRecusa> ChecaDataEmissao(db::DataSet& t, core::TDateTime hoje) {
    if (t.State() != db::DataSetState::Insert || Texto(t, "ORIGEM") != "D") return std::nullopt;
    const int n = DiasEmissaoAvulso();
    if (n <= 0) return std::nullopt;
    // Both ends are allowed. With n = 5 and today 20/03, the window runs from 15/03 to 20/03;
    // 14/03 and 21/03 are refused, and so is an empty date.
    const core::TDateTime dia = core::DateOf(hoje), primeiro = core::IncDay(dia, -n);
    const db::Field* emissao = F(t, "DATA_EMISSAO");
    const core::TDateTime e = emissao->IsNull() ? 0 : core::DateOf(emissao->AsDateTime());
    if (!emissao->IsNull() && e >= primeiro && e <= dia) return std::nullopt;
    return Recusa("Data de Emissão não permitida!\r Informe uma data entre " + core::FormatDateTime("dd/mm/yyyy", primeiro) +
                      " e " + core::FormatDateTime("dd/mm/yyyy", dia),
                  TTipoAviso::Atencao, "DATA_EMISSAO");
}

// Refusals and derivations are interleaved, so a refused row may already carry changed fields;
// calling it again derives them again from the row and the database. Messages appear in the order
// of the checks, which decides what the user sees first when several rules fail.
std::optional<TRecusa> ChecaTitulo(db::DataSet& t, const TChecagemTitulo& checagem) {
    if (Texto(t, "MODALIDADE_PAGAMENTO").empty()) F(t, "MODALIDADE_PAGAMENTO")->SetAsString("00");
    if (Texto(t, "RAZAO_SOCIAL_FORNECEDOR").empty()) return Recusa("Fornecedor inexistente ou inativo!");
    // A negative payable would be a receivable the bank pays: refused as the purchase invoice refuses its total.
    if (Numero(t, "VALOR") < 0)
        return Recusa("O valor do título não pode ser negativo! Por favor, verifique!", TTipoAviso::Erro, "VALOR");

    auto especie = Le(TituloPagar_sql::EspecieDoCodigo, {{"CODIGO_ESPECIE", db::Value(Texto(t, "CODIGO_ESPECIE"))}});
    if (especie->IsEmpty()) throw core::EConvertError("Could not convert variant of type (Null) into type (Double)");
    // The key is taken from the code now in the row, which the user may have changed. The check of
    // the user's permitted species further down reads this key, so it must be set before it.
    F(t, "SEQUENCIAL_ESPECIE_TITULO")->SetAsInteger(especie->Fields(0)->AsInteger());

    const db::Value chave(F(t, "SEQUENCIAL_TITULO_PAGAR")->AsInteger());
    auto favorecido = Le(TituloPagar_sql::DescricaoTitulo, {{"SEQUENCIAL_TITULO_PAGAR", chave}});
    F(t, "FAVORECIDO")->SetAsString(favorecido->Fields(0)->AsString());

    // An academic title names an enrolment of its own company by its key; text that is no key
    // names none.
    if (Texto(t, "ORIGEM") == "C") {
        std::int64_t matricula = 0;
        core::TryStrToInt64(core::Trim(Texto(t, "DOCUMENTO")), matricula);
        auto m = Le(TituloPagar_sql::MatriculaDaEmpresa, {{"ID_MATRICULA", db::Value(matricula)},
                                                          {"CODIGO_EMPRESA", db::Value(F(t, "CODIGO_EMPRESA")->AsInteger())}});
        if (m->IsEmpty() || m->Fields(0)->IsNull())
            return Recusa("A matrícula informada não pertence a mesma empresa do título!");
    }

    if (checagem.temLinhasCusto) {
        auto p = Le(TituloPagar_sql::DiasVencimentoFuturo,
                    {{"CODIGO_EMPRESA", db::Value(F(t, "CODIGO_EMPRESA_LOCAL")->AsInteger())}});
        // The limit comes from the collecting place's company; a missing, null, zero or negative
        // value switches the rule off.
        const std::int64_t n = p->IsEmpty() || p->Fields(0)->IsNull() ? 0 : p->Fields(0)->AsInteger();
        if (n > 0 && !F(t, "DATA_EMISSAO")->IsNull() && !F(t, "DATA_VENCIMENTO")->IsNull()) {
            const double dias = core::DateOf(F(t, "DATA_VENCIMENTO")->AsDateTime()) -
                                core::DateOf(F(t, "DATA_EMISSAO")->AsDateTime());
            // Whole days are compared and the limit itself is allowed. With n = 30 and emission on
            // 01/04, a due date of 01/05 passes (30 days) and 02/05 is refused (31).
            if (dias > static_cast<double>(n))
                return Recusa("Data vencimento maior que " + std::to_string(n) + " dias!", TTipoAviso::Informacao);
        }
    }

    if (!F(t, "CODIGO_FORNECEDOR")->IsNull()) {
        auto f = Le(TituloPagar_sql::SituacaoFornecedor,
                    {{"CODIGO_FORNECEDOR", db::Value(F(t, "CODIGO_FORNECEDOR")->AsInteger())}});
        if (!f->IsEmpty()) {
            if (f->FieldByName("SITUACAO")->AsString() == "I")
                return Recusa("ATENÇÃO: Este fornecedor está inativo !");
            // The supplier can be blocked twice over: by its own situation "I", or by the entity
            // it is linked to. A supplier without an entity is judged by its situation alone.
            if (!f->FieldByName("ID_ENTIDADE")->IsNull() &&
                EntidadeAtiva(f->FieldByName("ID_ENTIDADE")->AsInteger()) == 0)
                return Recusa(
                    "Atenção! Esse Fornecedor encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! ");
        }
    }

    // A title of origin "T" needs a contract only while neither exchange-contract field is filled;
    // null and 0 both count as not filled.
    if (Texto(t, "ORIGEM") == "T" && Numero(t, "CONTRATO_CAMBIO") == 0 && Numero(t, "ID_CONTRATO_CAMBIO") == 0) {
        if (Numero(t, "ID_CONTRATO") == 0) return Recusa("É necessário informar o contrato !", TTipoAviso::Advertencia);
        auto c = Le(TituloPagar_sql::ContratoDoFornecedor,
                    {{"ID_CONTRATO", db::Value(F(t, "ID_CONTRATO")->AsInteger())}});
        // A contract that names no supplier is accepted for any of them; a contract that is not
        // found is refused.
        const bool doFornecedor =
            !c->IsEmpty() && (c->FieldByName("CODIGO_FORNECEDOR")->IsNull() ||
                              c->FieldByName("CODIGO_FORNECEDOR")->AsInteger() == F(t, "CODIGO_FORNECEDOR")->AsInteger());
        if (!doFornecedor) return Recusa("Este contrato não pertence a este fornecedor !", TTipoAviso::Advertencia);
    }

    auto abatimento = Le(TituloPagar_sql::Abatimento, {{"SEQUENCIAL_TITULO_PAGAR", chave}});
    const double s = abatimento->Fields(0)->IsNull() ? 0 : abatimento->Fields(0)->AsFloat();
    // The rebate in the row is replaced by the one the query returns, whatever was typed. It is
    // written only when different, and since null counts as 0, a null field stays null when the
    // result is 0.
    if (s != Numero(t, "ABATIMENTO")) F(t, "ABATIMENTO")->SetAsFloat(s);

    // The query returning a row means the company is allowed. The title's company and its
    // collecting place are tested separately, as they can differ.
    if (Le(TituloPagar_sql::EmpresaPermitida, {{"CODIGO_EMPRESA", db::Value(F(t, "CODIGO_EMPRESA")->AsInteger())}})
            ->IsEmpty())
        return Recusa("Empresa não permitida para este usuário! ");
    if (Le(TituloPagar_sql::EmpresaPermitida,
           {{"CODIGO_EMPRESA", db::Value(F(t, "CODIGO_EMPRESA_LOCAL")->AsInteger())}})
            ->IsEmpty())
        return Recusa("Local de Cobrança não permitido para este usuário! ");

    if (Numero(t, "DESCONTO") != 0 && F(t, "DATA_DESCONTO")->IsNull())
        return Recusa("Foi informado Desconto para este Título mas não foi informado a Data Limite do Desconto. Por "
                      "favor, verifique!",
                      TTipoAviso::Erro, "DATA_DESCONTO");

    if (Le(TituloPagar_sql::EspecieDoUsuario,
           {{"ID_ESPECIE_TITULO", db::Value(F(t, "SEQUENCIAL_ESPECIE_TITULO")->AsInteger())},
            {"USUARIO", db::Value(UsuarioTitulos())}})
            ->IsEmpty())
        return Recusa("Espécie de título não permitida para o usuário! Por favor, verifique!", TTipoAviso::Erro,
                      "CODIGO_ESPECIE");

    // "%" gives "P"; any other text, an empty one included, gives "V".
    F(t, "TIPO_DESCONTO")->SetAsString(Texto(t, "DESC_TIPO_DESCONTO") == "%" ? "P" : "V");

    if (auto r = ChecaDataEmissao(t, checagem.hoje)) return r;

    // Without a payee, null included, the account must be cleared, or the row would keep the
    // account of a payee chosen earlier.
    if (Numero(t, "CODIGO_FAVORECIDO") <= 0) {
        F(t, "ID_CONTA_CORRENTE_ENTIDADE")->Clear();
    } else {
        auto conta = Le(TituloPagar_sql::ContaFavorecido,
                        {{"CODIGO_FORNECEDOR", db::Value(F(t, "CODIGO_FORNECEDOR")->AsInteger())},
                         {"CODIGO_FAVORECIDO", db::Value(F(t, "CODIGO_FAVORECIDO")->AsInteger())}});
        if (conta->IsEmpty()) F(t, "ID_CONTA_CORRENTE_ENTIDADE")->Clear();
        else F(t, "ID_CONTA_CORRENTE_ENTIDADE")->SetAsInteger(conta->Fields(0)->AsInteger());
        // Only an edited row has a stored version to compare with; an inserted one skips this.
        if (t.State() == db::DataSetState::Edit) {
            // The approval may have come since the dataset was read: the table says.
            auto gravado = Le(TituloPagar_sql::TituloGravado, {{"SEQUENCIAL_TITULO_PAGAR", chave}});
            // A stored title without a payee counts as changed too. With payee 7 stored and 9 in
            // the row, an "A" in the stored approval refuses the post; with 7 in both, the
            // approval does not matter.
            const bool mudou = gravado->IsEmpty() || gravado->FieldByName("CODIGO_FAVORECIDO")->IsNull() ||
                               gravado->FieldByName("CODIGO_FAVORECIDO")->AsInteger() !=
                                   F(t, "CODIGO_FAVORECIDO")->AsInteger();
            if (mudou && !gravado->IsEmpty() && gravado->FieldByName("SITUACAO_APROVACAO")->AsString() == "A")
                return Recusa("Atenção! O Favorecido não pode ser alterado com o Título Aprovado, caso necessário "
                              "desfaça o processo de aprovação!");
        }
    }
    // The title's days are stored without their time (a goods return's emission comes with the hour).
    for (const char* c : {"DATA_EMISSAO", "DATA_VENCIMENTO_ORIGINAL", "DATA_VENCIMENTO", "DATA_DESCONTO"}) {
        db::Field* d = F(t, c);
        // 20/03 14:30 becomes 20/03 00:00. A date that is already whole is not written again, and
        // null stays null. This comes after the last check, so a refused row keeps its times.
        if (!d->IsNull() && core::DateOf(d->AsDateTime()) != d->AsDateTime()) d->SetAsDateTime(core::DateOf(d->AsDateTime()));
    }
    return std::nullopt;
}

// Must run with the row already in edit, since it writes fields. If the title is not stored, only
// the display format changes.
void AoEditarTitulo(db::DataSet& t) {
    F(t, "VALOR_LIQUIDO")->SetDisplayFormat("##,###,##0.00");
    auto gravado = Le(TituloPagar_sql::TituloGravado,
                      {{"SEQUENCIAL_TITULO_PAGAR", db::Value(F(t, "SEQUENCIAL_TITULO_PAGAR")->AsInteger())}});
    if (gravado->IsEmpty()) return;
    F(t, "SITUACAO_APROVACAO")->SetAsString(gravado->FieldByName("SITUACAO_APROVACAO")->AsString());
    F(t, "SITUACAO")->SetAsString(gravado->FieldByName("SITUACAO")->AsString());
    db::Field* vencimento = F(t, "DATA_VENCIMENTO");
    const db::Field* guardado = gravado->FieldByName("DATA_VENCIMENTO");
    // The null states are compared first, so the dates are compared only when both exist. An equal
    // due date is not written; a stored null clears the one in the row.
    if (vencimento->IsNull() != guardado->IsNull() ||
        (!guardado->IsNull() && vencimento->AsDateTime() != guardado->AsDateTime()))
        vencimento->SetValue(guardado->Value());
}

bool PodeAlterar(db::DataSet& t, int alteraTituloPagar) {
    // Either mark, approval or visto, is enough to close the title; nulls count as no mark.
    return (Numero(t, "EXISTE_APROVACAO") <= 0 && Numero(t, "EXISTE_VISTO") <= 0) || alteraTituloPagar != 0;
}

void MostraRecusa(const TRecusa& r) {
    // Advertencia and Atencao share the warning box.
    const ui::TMsgDlgType tipo = r.tipo == TTipoAviso::Erro          ? ui::mtError
                                 : r.tipo == TTipoAviso::Informacao ? ui::mtInformation
                                                                     : ui::mtWarning;
    ui::MessageDlg(r.mensagem, tipo, {ui::mbOK});
}

// Post, ApplyUpdates and Commit run in that order inside the try, so a failure in any of them
// reaches the same handler. The query must be in insert or edit when it is called.
void GravaNaTransacao(db::Query& q) {
    db::Transaction t(*q.Database());
    try {
        q.Post();
        q.ApplyUpdates();
        t.Commit();
    } catch (...) {
        // If Post succeeded and a later step failed, the query is back in browse, and Edit reopens
        // the row for correction. If Post itself failed the row is normally still being edited,
        // and the state test avoids a second Edit.
        if (q.Active() && q.State() == db::DataSetState::Browse) q.Edit();
        throw;
    }
    // The cache is marked as applied only after the commit; done earlier, a failed commit would
    // leave the changes no longer pending.
    q.CommitUpdates();
}

void ExcluiNaTransacao(db::Query& q) {
    db::Transaction t(*q.Database());
    try {
        q.Delete();
        q.ApplyUpdates();
        t.Commit();
    } catch (...) {
        // Unlike a failed save there is nothing to return to edit: the cached deletion is dropped
        // so the row does not stay deleted on the client only.
        q.CancelUpdates();
        throw;
    }
    q.CommitUpdates();
}

void DesvinculaNotasEntrada(std::int64_t titulo) {
    // This query runs no statement; it only gives access to the database the transaction is opened
    // on.
    auto conexao = NovaQuery();
    db::Transaction t(*conexao->Database());
    // Both statements take the same title key and share one commit, so an exception in the second
    // leaves the function before the first is committed.
    for (const std::vector<std::string>* sql :
         {&TituloPagar_sql::DesvinculaNotaTitulo, &TituloPagar_sql::DesvinculaVencimentosNota}) {
        auto q = NovaQuery(*sql);
        q->ParamByName("SEQUENCIAL_TITULO_PAGAR")->SetAsInteger(titulo);
        q->ExecSQL();
    }
    t.Commit();
}

}  // namespace titulos

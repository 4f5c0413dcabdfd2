/*
 * Decides whether the cost lines of a payable title may be added, changed or deleted, works out
 * what is left to allocate, and starts the database blocks that generate lines. The title is read
 * from the caller's dataset, while totals, rights and account links are queried afresh on each
 * call. A check returns no value when it passes and a refusal with its message otherwise.
 * ChecaLinhaCusto is the centre: it runs its tests in a fixed order, follows one of two paths
 * depending on the unified chart setting, and may clear the line's cost object on the way.
 */
#include "payables/CustoTitulo.h"

#include "payables/CustoTitulo.sql.h"
#include "payables/U_Titulo_Pagar_Detalhe_Custo.sql.h"
#include "platform/core/Decimal.h"
#include "platform/core/Format.h"
#include "platform/core/Text.h"
#include "platform/db/Database.h"
#include "shell/GlobalSessao.h"
#include "shell/GlobalValidacoes.h"

namespace custos {

namespace {

using titulos::TRecusa;
using titulos::TTipoAviso;

db::Field* Campo(db::DataSet& t, const char* nome) { return t.FieldByName(nome); }

// Null and empty settings both become an empty string, so callers can compare with "1" or
// "METODO_C" directly, and an unset option counts as off.
std::string TextoConfiguracao(const char* coluna) {
    const Variant v = LeConfiguracao(coluna);
    return v.IsNull() || v.IsEmpty() ? std::string() : v.AsString();
}

// Brings a field's raw value to a number whatever type it was stored as. Null and unreadable text
// count as 0.
double Numero(const db::Value& v) {
    if (v.IsNull()) return 0;
    if (v.IsInteger()) return static_cast<double>(v.Integer());
    if (v.IsFloat()) return v.Float();
    return core::StrToFloatDef(v.Text(), 0);
}

// How a line's query binds the title, the line's commitment and its cost object.
void BindLinha(db::Query& q, db::DataSet& t, const TLinhaCusto& l) {
    for (const char* p : {"CODIGO_EMPENHO", "CODIGO_OBJETO_CUSTO", "CODIGO_EMPRESA", "USUARIO"}) {
        // The queries do not all use the same parameters, so those a query lacks are skipped. A
        // new parameter must be added to this list and to the branches below, or it stays unbound.
        if (!q.Params().FindParam(p)) continue;
        db::Param* param = q.ParamByName(p);
        if (std::string(p) == "CODIGO_EMPENHO") param->SetAsInteger(l.empenho);
        else if (std::string(p) == "CODIGO_OBJETO_CUSTO") param->SetAsInteger(l.objeto);
        else if (std::string(p) == "CODIGO_EMPRESA") param->SetAsInteger(Campo(t, "CODIGO_EMPRESA")->AsInteger());
        else param->SetAsString(titulos::UsuarioTitulos());
    }
}

// Runs a counting query for the line and returns its first column; no row counts as 0, which the
// callers treat as not permitted.
std::int64_t Quantidade(const std::vector<std::string>& sql, db::DataSet& t, const TLinhaCusto& l) {
    auto q = NovaQuery(sql);
    BindLinha(*q, t, l);
    q->Open();
    return q->IsEmpty() ? 0 : q->Fields(0)->AsInteger();
}

// The ledger account a commitment is under the unified chart, as the line dialog reads it:
// its key, whether it has a cost centre and how many cost objects it is linked to.
struct TContaUnificada {
    std::int64_t conta = 0;
    double centroCusto = 0;
    std::int64_t objetos = 0;
};
TContaUnificada ContaDoEmpenho(db::DataSet& t, std::int64_t empenho) {
    auto q = NovaQuery(U_Titulo_Pagar_Detalhe_Custo_sql::Q_ContaContabil);
    q->ParamByName("CODIGO_EMPENHO")->SetAsInteger(empenho);
    q->ParamByName("CODIGO_EMPRESA")->SetAsInteger(Campo(t, "CODIGO_EMPRESA")->AsInteger());
    q->Open();
    // A commitment without an account gives all zeros. It then skips the tests for accounts with
    // objects, and the line loses its cost object at the end.
    if (q->IsEmpty()) return {};
    return {q->FieldByName("CODIGO_CONTA_CONTABIL")->AsInteger(), q->FieldByName("POSSUI_CENTRO_CUSTO")->AsFloat(),
            q->FieldByName("POSSUI_OBJETO_CUSTO")->AsInteger()};
}

// The unified chart's counts, over the account as well as the line.
std::unique_ptr<db::Query> ConsultaUnificada(const std::vector<std::string>& sql, db::DataSet& t, const TLinhaCusto& l,
                                             std::int64_t objeto, std::int64_t conta) {
    auto q = NovaQuery(sql);
    // Works on a copy so that a query can be asked about another object, or 0, without touching
    // the line being checked.
    TLinhaCusto comObjeto = l;
    comObjeto.objeto = objeto;
    BindLinha(*q, t, comObjeto);
    q->ParamByName("CODIGO_CONTA_CONTABIL")->SetAsInteger(conta);
    q->Open();
    return q;
}

TRecusa Advertencia(const std::string& m) { return {m, TTipoAviso::Advertencia, ""}; }
TRecusa Erro(const std::string& m) { return {m, TTipoAviso::Erro, ""}; }

// The purchase-invoice lock: a title of a typed invoice entered on or after the day the
// invoices started carrying their own cost distribution follows that distribution.
bool NotaTravaCusto(db::DataSet& t) {
    // Both the title and, further down, its invoice must have origin "M"; with any other origin
    // the lines are not locked.
    if (Campo(t, "SEQUENCIAL_NOTA_ENTRADA")->IsNull() || Campo(t, "ORIGEM")->AsString() != "M") return false;
    auto nota = NovaQuery(CustoTitulo_sql::NotaDoTitulo);
    nota->ParamByName("SEQUENCIAL_NOTA_ENTRADA")->SetAsInteger(Campo(t, "SEQUENCIAL_NOTA_ENTRADA")->AsInteger());
    nota->Open();
    if (nota->IsEmpty() || nota->FieldByName("ORIGEM")->AsString() != "M") return false;
    const Variant desde = LeConfiguracao("DATA_SISTEMA_CUSTO_NE");
    if (desde.IsNull() || desde.IsEmpty() || nota->FieldByName("DATA_ENTRADA")->IsNull()) return false;
    // Times are cut off, so an invoice entered at 08:00 is locked even when the setting holds
    // 15:00 of the same day. Without the setting or an entry date there is no lock.
    return core::DateOf(desde.AsDateTime()) <= core::DateOf(nota->FieldByName("DATA_ENTRADA")->AsDateTime());
}

const char* const kTravaNota =
    "Operação não permitida ! Para ajustar a Distribuição Financeira de Títulos originados de Notas de Entrada, é "
    "necessário ajustar a Distribuição Financeira da Nota!";

// Rounds to cents before formatting, so the text serves both for the messages and for comparing
// two amounts.
std::string DuasCasas(double v) { return core::FormatFloat("##,###,###,##0.00", core::RoundDecimal(v, 2)); }

}  // namespace

// Two levels of rights: the general one is needed for every title, the second only for titles
// already approved or endorsed while payment approval is switched on.
std::optional<TRecusa> VerificaPermissaoDistribuicao(TAcaoDistribuicao acao, db::DataSet& titulo) {
    static const char* const kPalavras[] = {"adicionar", "alterar", "excluir"};
    // The enum's value is the index into the words, so the order of kPalavras must follow
    // TAcaoDistribuicao.
    const std::string palavra = kPalavras[static_cast<int>(acao)];
    auto direito = NovaQuery(CustoTitulo_sql::DireitoDistribuicao);
    direito->ParamByName("USUARIO")->SetAsString(titulos::UsuarioTitulos());
    direito->Open();
    // A user without a row of rights is refused here, as is one whose right is 0 or null if null
    // reads as 0.
    if (direito->IsEmpty() || direito->FieldByName("PERMITE_EXCLUIR_DISTRIB_FIN")->AsFloat() == 0)
        return TRecusa{"Usuário não possui permissão para " + palavra + " a Distribuição Financeira !",
                       TTipoAviso::Informacao, ""};
    if (TextoConfiguracao("APROVACAO_PAGAMENTO") != "1") return std::nullopt;
    const std::string situacao = Campo(titulo, "SITUACAO_APROVACAO")->AsString();
    if (situacao != "A" && situacao != "V") return std::nullopt;
    // Titles of origin "P" are exempt from the approval right even when approved.
    if (Campo(titulo, "ORIGEM")->AsString() == "P") return std::nullopt;
    // Only an explicit 0 refuses; a null right lets the action through, unlike the general right,
    // where a missing row refuses.
    if (!direito->FieldByName("ALTERAR_DISTRIBUICAO")->IsNull() && direito->FieldByName("ALTERAR_DISTRIBUICAO")->AsFloat() == 0)
        return TRecusa{"Usuário não possui permissão para " + palavra +
                           " a Distribuição Financeira de Títulos Aprovados ou Vistados !",
                       TTipoAviso::Informacao, ""};
    return std::nullopt;
}

TTotalCusto TotalCusto(std::int64_t titulo) {
    auto q = NovaQuery(CustoTitulo_sql::SomaCusto);
    q->ParamByName("SEQUENCIAL_TITULO_PAGAR")->SetAsInteger(titulo);
    q->Open();
    return {q->FieldByName("TOTAL")->AsFloat(), static_cast<int>(q->FieldByName("LINHAS")->AsInteger())};
}

// A.title without a row in the total query proposes its whole VALOR; otherwise the amount still to
// allocate is used, passed through DecimalValue.
double ValorNovaLinha(db::DataSet& titulo) {
    auto total = NovaQuery(CustoTitulo_sql::Q_Total_Custo);
    total->ParamByName("SEQUENCIAL_TITULO_PAGAR")->SetAsInteger(Campo(titulo, "SEQUENCIAL_TITULO_PAGAR")->AsInteger());
    total->Open();
    if (total->IsEmpty()) return Campo(titulo, "VALOR")->AsFloat();
    return core::DecimalValue(total->FieldByName("A_DISTRIBUIR")->AsFloat());
}

std::optional<TRecusa> VerificaRateio(db::DataSet& titulo, bool editavel) {
    // Leaves before any query when the editor is read-only or the value is 0.
    if (!editavel || Campo(titulo, "VALOR")->AsFloat() == 0) return std::nullopt;
    auto especie = NovaQuery(CustoTitulo_sql::ObrigaRateio);
    especie->ParamByName("CODIGO_ESPECIE")->SetAsString(Campo(titulo, "CODIGO_ESPECIE")->AsString());
    especie->Open();
    if (especie->IsEmpty() || especie->Fields(0)->AsFloat() != 1) return std::nullopt;
    // Comparing the formatted texts makes cents the tolerance: 100.004 and 100.00 both give 100.00
    // and match, while 100.01 does not.
    const std::string valor = DuasCasas(Campo(titulo, "VALOR")->AsFloat());
    const std::string total = DuasCasas(TotalCusto(Campo(titulo, "SEQUENCIAL_TITULO_PAGAR")->AsInteger()).total);
    if (valor == total) return std::nullopt;
    return Erro("O total do rateio custo ( " + total + " ) não confere com o \nvalor do título ( " + valor + " ) !");
}

// The first failed test returns at once, so the order decides which message the user sees. The
// clearing of linha.objeto comes late: the tests before it see the object as entered, those after
// it see the cleared one.
std::optional<TRecusa> ChecaLinhaCusto(db::DataSet& t, TLinhaCusto& linha) {
    const bool unificado = TextoConfiguracao("PLANO_CONTAS_UNIFICADO") == "1";
    const TContaUnificada conta = unificado ? ContaDoEmpenho(t, linha.empenho) : TContaUnificada{};
    if (unificado) {
        // The account decides the cost object; only an account of several objects asks
        // the user's and the line's object to be among them.
        const bool varios = conta.objetos > 1;
        // Counts what the user may use on this account for the given object; 0 asks without naming
        // one.
        const auto doUsuario = [&](std::int64_t objeto) {
            return ConsultaUnificada(CustoTitulo_sql::ObjetoDoUsuarioUnificado, t, linha, objeto, conta.conta)
                ->Fields(0)
                ->AsInteger();
        };
        // Under METODO_C the user's own permission is not tested first. The link between account
        // and object is checked before it, and a line without an object is never tested against
        // the user.
        if (TextoConfiguracao("CALCULO_FATURAMENTO") != "METODO_C") {
            if (varios && doUsuario(0) == 0) return Advertencia("Conta Contábil Inexistente ou não permitida para o usuário!");
            if (linha.objeto != 0 && varios && doUsuario(linha.objeto) == 0)
                return Advertencia("Objeto Custo não permitido para o usuário ou Objeto de Custo não configurado para a "
                                   "conta, verifique no Plano de Contas Unificado, aba Objeto Custo!");
        }
        if (varios && ConsultaUnificada(CustoTitulo_sql::ObjetoDaConta, t, linha, linha.objeto, conta.conta)
                              ->FieldByName("QUANTIDADE")
                              ->AsInteger() == 0)
            return Advertencia("Conta Contábil não cadastrada ou não permitida para o objeto de custo!");
        // Outside METODO_C this count has already been passed above, so in practice it refuses
        // only under METODO_C.
        if (linha.objeto != 0 && varios && doUsuario(linha.objeto) == 0)
            return Advertencia("Objeto Custo não cadastrado ou não permitido para o usuário!");
    } else {
        if (TextoConfiguracao("CALCULO_FATURAMENTO") != "METODO_C") {
            // The first count binds object 0 to test the commitment by itself. Only then is the
            // chosen object tested, so each problem gets its own message.
            TLinhaCusto qualquerObjeto = linha;
            qualquerObjeto.objeto = 0;
            if (Quantidade(CustoTitulo_sql::EmpenhoDoUsuario, t, qualquerObjeto) == 0)
                return Advertencia("Empenho Inexistente ou não permitido para o usuário!");
            if (linha.objeto != 0 && Quantidade(CustoTitulo_sql::EmpenhoDoUsuario, t, linha) == 0)
                return Advertencia("Objeto Custo Inexistente ou não permitido para o usuário!");
        }
        // This link is tested even for a line without an object, which is then bound as 0.
        if (Quantidade(CustoTitulo_sql::EmpenhoDoObjeto, t, linha) == 0)
            return Advertencia("Empenho não cadastrado ou não permitido para o objeto de custo!");
        if (linha.objeto != 0 && Quantidade(CustoTitulo_sql::EmpenhoDoUsuario, t, linha) == 0)
            return Advertencia("Objeto Custo não cadastrado ou não permitido para o usuário!");
    }
    {
        auto grupo = NovaQuery(CustoTitulo_sql::GrupoEmpenho);
        grupo->ParamByName("CODIGO_EMPENHO")->SetAsInteger(linha.empenho);
        grupo->Open();
        // A commitment without a group gives an empty type and is refused like any type other than
        // "D" or "I".
        const std::string tipo = grupo->IsEmpty() ? std::string() : grupo->Fields(0)->AsString();
        if (tipo != "D" && tipo != "I")
            return Erro("O empenho deve pertencer a um grupo de empenho do tipo 'Despesas' ou 'Não Operacionais' !");
    }
    {
        auto empresa = NovaQuery(CustoTitulo_sql::DiasMinimoEmpresa);
        empresa->ParamByName("CODIGO_EMPRESA")->SetAsInteger(Campo(t, "CODIGO_EMPRESA_LOCAL")->AsInteger());
        empresa->Open();
        // The company's minimum term is the default, looked up by CODIGO_EMPRESA_LOCAL, whereas
        // the commitment's own term is looked up by CODIGO_EMPRESA.
        std::int64_t minimo = empresa->IsEmpty() ? 0 : empresa->Fields(0)->AsInteger();
        auto porEmpenho = NovaQuery(CustoTitulo_sql::DiasMinimoEmpenho);
        porEmpenho->ParamByName("CODIGO_EMPRESA")->SetAsInteger(Campo(t, "CODIGO_EMPRESA")->AsInteger());
        porEmpenho->ParamByName("CODIGO_EMPENHO")->SetAsInteger(linha.empenho);
        porEmpenho->Open();
        // A commitment's term replaces the company's even when lower: with 10 for the company and
        // 0 for the commitment the minimum is 0 and the test is off. A null or negative term keeps
        // the 10.
        if (porEmpenho->FieldByName("QUANTIDADE")->AsInteger() > 0 && !porEmpenho->FieldByName("DIAS")->IsNull() &&
            porEmpenho->FieldByName("DIAS")->AsInteger() >= 0)
            minimo = porEmpenho->FieldByName("DIAS")->AsInteger();
        // Whole days between issue and due date: issued on 1 March and due on 6 March gives 5, too
        // short for a minimum of 7.
        const double dias = core::DateOf(Campo(t, "DATA_VENCIMENTO")->AsDateTime()) -
                            core::DateOf(Campo(t, "DATA_EMISSAO")->AsDateTime());
        // The release is looked up only once the term has proved too short; any result other than
        // 0 lets the line through.
        if (minimo > 0 && dias < static_cast<double>(minimo) &&
            VerificaLiberacaoVencimento(Campo(t, "NUMERO_TITULO")->AsString(), titulos::UsuarioTitulos(),
                                        Campo(t, "CODIGO_EMPRESA")->AsInteger(), Campo(t, "CODIGO_FORNECEDOR")->AsInteger(),
                                        Campo(t, "DATA_VENCIMENTO")->AsDateTime()) == 0)
            return TRecusa{"O prazo de vencimento deve ser maior que " + std::to_string(minimo) + " dias!",
                           TTipoAviso::Informacao, ""};
    }
    if (unificado) {
        // Needs an active link as soon as the account has one object, while the earlier tests
        // start at two.
        if (conta.objetos >= 1 && ConsultaUnificada(CustoTitulo_sql::ObjetoDaConta, t, linha, linha.objeto, conta.conta)
                                          ->FieldByName("ATIVOS")
                                          ->AsInteger() == 0)
            return Erro("Objeto de Custo não permitido para esta Conta Contábil! Verificar Tabela de Rateio! ");
        // An account without a cost centre (or no account) takes no cost object.
        if (conta.centroCusto == 0) linha.objeto = 0;
    }
    if (unificado && linha.empenho != 0 && Quantidade(CustoTitulo_sql::ContaVisivel, t, linha) == 0)
        return Erro("Conta Contábil inválida ou não visível no Módulo Financeiro! É necessário configurá-la no "
                    "cadastro de Plano de Contas! ");
    // The comparison uses the object after the clearing above. A stored line with object 7 whose
    // account has no cost centre now has 0, so it counts as moved and meets the invoice lock. A
    // change of the amount alone does not.
    const bool mudouDestino = linha.nova || linha.empenho != linha.empenhoGravado || linha.objeto != linha.objetoGravado;
    if (mudouDestino && NotaTravaCusto(t)) return Erro(kTravaNota);
    return std::nullopt;
}

std::optional<TRecusa> ChecaExclusaoLinhaCusto(db::DataSet& titulo) {
    if (NotaTravaCusto(titulo)) return Erro(kTravaNota);
    return std::nullopt;
}

std::optional<std::string> AvisoFaltaDistribuir(db::DataSet& titulo) {
    auto total = NovaQuery(CustoTitulo_sql::Q_Total_Custo);
    total->ParamByName("SEQUENCIAL_TITULO_PAGAR")->SetAsInteger(Campo(titulo, "SEQUENCIAL_TITULO_PAGAR")->AsInteger());
    total->Open();
    // Without a total row the whole value is still missing, and the reminder is given whatever
    // that value is; with one, an amount of 0 or less gives none.
    const double falta = total->IsEmpty() ? Campo(titulo, "VALOR")->AsFloat() : total->FieldByName("A_DISTRIBUIR")->AsFloat();
    if (!total->IsEmpty() && falta <= 0) return std::nullopt;
    return "Atenção! Faltam " + core::FloatToStr(core::DecimalValue(falta)) + " a serem distribuídos na apuração dos custos!!!";
}

bool DeveGerarCusto(db::DataSet& t) {
    if (Campo(t, "SEQUENCIAL_NOTA_ENTRADA")->IsNull() || Campo(t, "SEQUENCIAL_NOTA_ENTRADA")->AsInteger() == 0) return false;
    // OldValue is what the dataset held before the edit. A title changed from 100 to 120 is
    // regenerated even if it has lines; an unchanged one only if it has none.
    const bool valorMudou = Numero(Campo(t, "VALOR")->OldValue()) != Campo(t, "VALOR")->AsFloat();
    if (!valorMudou && TotalCusto(Campo(t, "SEQUENCIAL_TITULO_PAGAR")->AsInteger()).linhas > 0) return false;
    const Variant desde = LeConfiguracao("DATA_SISTEMA_CUSTO_NE");
    if (desde.IsNull() || desde.IsEmpty() || Campo(t, "DATA_EMISSAO")->IsNull()) return false;
    return core::DateOf(desde.AsDateTime()) <= core::DateOf(Campo(t, "DATA_EMISSAO")->AsDateTime());
}

void GeraCustoTituloPagar(std::int64_t nota, std::int64_t titulo, core::TDateTime vencimento) {
    // This query serves only to reach the session's database and ask whether a transaction is
    // running. Inside one, the block that commits must not be used, since it would also commit the
    // caller's unfinished work.
    auto conexao = NovaQuery();
    auto q = NovaQuery(conexao->Database()->InTransaction() ? CustoTitulo_sql::GeraCustoNaTransacao
                                                              : CustoTitulo_sql::GeraCusto);
    q->ParamByName("SEQUENCIAL_NOTA_ENTRADA")->SetAsInteger(nota);
    q->ParamByName("SEQUENCIAL_TITULO_PAGAR")->SetAsInteger(titulo);
    q->ParamByName("DATA_VENCIMENTO")->SetAsDate(vencimento);
    q->ExecSQL();
}

void IncluiTabelaRateio(std::int64_t tabela, std::int64_t titulo) {
    auto conexao = NovaQuery();
    // The same choice as in GeraCustoTituloPagar: the committing block runs only when no
    // transaction is open.
    auto q = NovaQuery(conexao->Database()->InTransaction() ? CustoTitulo_sql::IncluiTabelaNaTransacao
                                                              : CustoTitulo_sql::IncluiTabela);
    q->ParamByName("p_id_tabela_rateio")->SetAsInteger(tabela);
    q->ParamByName("p_sequencial_titulo_pagar")->SetAsInteger(titulo);
    q->ExecSQL();
}

}  // namespace custos

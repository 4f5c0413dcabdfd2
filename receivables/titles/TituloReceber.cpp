// A receivable title's checks before it is written and its save (the title's statements,
// the note link, the due date moved to a business day).
#include "receivables/titles/TituloReceber.h"

#include <initializer_list>
#include <utility>
#include <vector>

#include "platform/core/Decimal.h"
#include "platform/core/Format.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "receivables/titles/CamposTitulo.h"
#include "receivables/titles/TituloReceber.sql.h"
#include "shell/GlobalSessao.h"
#include "shell/GlobalValidacoes.h"

namespace titulos {

namespace {

// To the cent, halves to the even cent, on the amount's decimal digits.
double CentavoPar(double valor) {
    // Rounding the decimal digits avoids the binary error of the double: 10.125 gives 10.12 and
    // 10.135 gives 10.14.
    auto rec = core::DecimalDigitsOf(valor);
    core::detail::RoundToDecimals(rec, 2, core::detail::RoundMode::HalfEven);
    return core::detail::ToDouble(rec);
}

double DiasEmissaoTituloAvulso() {
    auto q = NovaQuery(TituloReceber_sql::Q_DiasEmissaoTituloAvulso);
    q->Open();
    return q->FieldByName("DIAS")->AsFloat();
}

// Checks that the repayments of a supplier advance don't exceed it. A title without a key yet, or
// one tied to no advance, passes.
std::optional<RecusaTitulo> RecusaAdiantamento(const TituloReceber& titulo) {
    if (titulo.chave == 0) return std::nullopt;
    auto r = NovaQuery(TituloReceber_sql::Q_AdiantamentoDoTitulo);
    r->ParamByName("CHAVE")->SetAsInteger(titulo.chave);
    r->Open();
    if (r->IsEmpty()) return std::nullopt;
    auto a = NovaQuery(TituloReceber_sql::Q_Adiantamento);
    a->ParamByName("CHAVE")->SetAsInteger(titulo.chave);
    a->ParamByName("ID_ADIANTAMENTO_FORNECEDOR")->SetAsInteger(r->FieldByName("ID_ADIANTAMENTO_FORNECEDOR")->AsInteger());
    a->Open();
    if (a->IsEmpty()) return std::nullopt;
    const double pago = a->FieldByName("VALOR_PAGO")->AsFloat();
    const double outros = a->FieldByName("TOTAL_TITULO")->AsFloat();
    const double adiantamento = a->FieldByName("VALOR_ADIANTAMENTO")->AsFloat();
    // Both sides are rounded to the cent, so floating-point residue in the sum can't cause a
    // refusal. With an advance of 1000.00, 150.00 paid and 600.00 in other titles, a title of
    // 250.00 passes and one of 250.01 is refused.
    if (CentavoPar(titulo.valor + pago + outros) <= CentavoPar(adiantamento)) return std::nullopt;
    // The message gives the titles' total and the compensated amount apart, though the check adds
    // them: in that refused case 850.01 and 150.00.
    return RecusaTitulo{RecusaTitulo::Tipo::Mensagem,
                        "Este título pertence a um Adiantamento de Fornecedores do dia " +
                            a->FieldByName("DATA_CRIACAO")->AsString() + ".A somatória dos ressarcimentos: " +
                            core::FormatFloat("####0.00", titulo.valor + outros) +
                            " com valor compensado :" + core::FormatFloat("####0.00", pago) +
                            ", ultrapassa o valor do adiantamento:" + core::FormatFloat("####0.00", adiantamento) +
                            ". Por Favor, verifique!"};
}

// In memory 0 stands for "no reference"; it is stored as NULL, not as a key 0. Inteiro does the
// reverse when a row is read.
void Chave(db::Query& q, const char* nome, std::int64_t valor) {
    if (valor == 0)
        q.ParamByName(nome)->Clear();
    else
        q.ParamByName(nome)->SetAsInteger(valor);
}

// Keeps the time of day, unlike Dia, which goes through here after cutting it.
void Data(db::Query& q, const char* nome, const std::optional<core::TDateTime>& valor) {
    if (valor)
        q.ParamByName(nome)->SetAsDateTime(*valor);
    else
        q.ParamByName(nome)->Clear();
}

// An empty text is stored as NULL, and the reader of the same name turns NULL back into an empty
// text.
void Texto(db::Query& q, const char* nome, const std::string& valor) {
    if (valor.empty())
        q.ParamByName(nome)->Clear();
    else
        q.ParamByName(nome)->SetAsString(valor);
}

// A date the title keeps as a day.
void Dia(db::Query& q, const char* nome, const std::optional<core::TDateTime>& valor) {
    Data(q, nome, valor ? std::optional<core::TDateTime>(core::DateOf(*valor)) : std::nullopt);
}

// The columns both the insert and the update write.
void Colunas(db::Query& q, const TituloReceber& t) {
    // Both statements bind their parameters by name from this list, so a column added here needs
    // its parameter in the insert and in the update. The key is left out because the two
    // statements name it differently.
    Chave(q, "SEQUENCIAL_COBRANCA", t.cobranca);
    Chave(q, "SEQUENCIAL_NOTA_SAIDA", t.notaSaida);
    Chave(q, "SEQUENCIAL_TRANSPORTADORA", t.transportadora);
    Chave(q, "CODIGO_EMPENHO", t.empenho);
    Chave(q, "CODIGO_CLIENTE", t.cliente);
    Chave(q, "SEQUENCIAL_ESPECIE_TITULO", t.especieTitulo);
    Chave(q, "CODIGO_TIPO_BAIXA", t.tipoBaixa);
    Chave(q, "CODIGO_REPRESENTANTE", t.representante);
    Chave(q, "CODIGO_EMPRESA", t.empresa);
    Chave(q, "SEQUENCIAL_TITULO_ANTERIOR", t.tituloAnterior);
    Chave(q, "SEQUENCIAL_BORDERO", t.bordero);
    // Issue and due dates are stored without a time, which lets them be compared as whole days.
    Dia(q, "DATA_EMISSAO", t.emissao);
    Dia(q, "DATA_VENCIMENTO_ORIGINAL", t.vencimentoOriginal);
    Dia(q, "DATA_VENCIMENTO", t.vencimento);
    // Amounts have no empty state: 0 is written as 0, not NULL.
    q.ParamByName("VALOR")->SetAsFloat(t.valor);
    Texto(q, "NUMERO_TITULO", t.numeroTitulo);
    q.ParamByName("MULTA")->SetAsFloat(t.multa);
    q.ParamByName("MORA_DIARIA")->SetAsFloat(t.moraDiaria);
    q.ParamByName("DESCONTO")->SetAsFloat(t.desconto);
    Dia(q, "DATA_DESCONTO", t.dataDesconto);
    q.ParamByName("VALOR_RECEBIDO")->SetAsFloat(t.valorRecebido);
    Texto(q, "ORIGEM", t.origem);
    Texto(q, "JUSTIFICATIVA", t.justificativa);
    Texto(q, "USUARIO_BAIXA", t.usuarioBaixa);
    q.ParamByName("COMISSAO")->SetAsFloat(t.comissao);
    q.ParamByName("TERMO_RESPONSABILIDADE")->SetAsFloat(t.termoResponsabilidade);
    Texto(q, "USUARIO_REABERTURA", t.usuarioReabertura);
    // Reopening, commission and exchange closing dates go through Data and keep their time.
    Data(q, "DATA_REABERTURA", t.dataReabertura);
    Data(q, "DATA_COMISSAO", t.dataComissao);
    q.ParamByName("DESPESAS")->SetAsFloat(t.despesas);
    // A plain number and not a key, so 0 is stored as 0.
    q.ParamByName("NUMERO_COBRANCA")->SetAsInteger(t.numeroCobranca);
    Chave(q, "CODIGO_REPRESENTANTE_BAIXA", t.representanteBaixa);
    Chave(q, "SEQUENCIAL_AD", t.ad);
    Chave(q, "CODIGO_INDICE", t.indice);
    Chave(q, "CODIGO_BANCO", t.banco);
    Dia(q, "DATA_LUCRO_PERDA", t.dataLucroPerda);
    Chave(q, "CODIGO_INDICE_LUCRO_PERDA", t.indiceLucroPerda);
    q.ParamByName("VALOR_LUCRO_PERDA")->SetAsFloat(t.valorLucroPerda);
    Chave(q, "ID_ESPECIE_COBRANCA", t.especieCobranca);
    Chave(q, "CODIGO_EMPRESA_LOCAL", t.empresaLocal);
    Texto(q, "OBSERVACAO", t.observacao);
    Chave(q, "CODIGO_CLIENTE_EMITENTE", t.emitente);
    Chave(q, "CODIGO_OBJETO_CUSTO", t.objetoCusto);
    Chave(q, "SEQUENCIAL_CONTA_CORRENTE", t.contaCorrente);
    Chave(q, "SEQ_CONTA_CORRESPONDENTE", t.contaCorrespondente);
    Chave(q, "BANCO_CORRESPONDENTE", t.bancoCorrespondente);
    Data(q, "DATA_FECHAMENTO_CAMBIO", t.dataFechamentoCambio);
    q.ParamByName("VALOR_FECHAMENTO_CAMBIO")->SetAsFloat(t.valorFechamentoCambio);
}

// Inserts or updates according to `novo`. The key must already be set in both cases, as
// GravaTitulo sees to.
void Posta(TituloReceber& t) {
    if (t.novo) {
        auto q = NovaQuery(TituloReceber_sql::Upd_Titulo_Receber_Insert);
        q->ParamByName("CHAVE")->SetAsInteger(t.chave);
        Colunas(*q, t);
        // Settlement date, rebate, contract and packing list are bound for the insert alone. A
        // change made to them in memory on an existing title is not written by the update.
        Data(*q, "DATA_BAIXA", t.dataBaixa);
        q->ParamByName("ABATIMENTO")->SetAsFloat(t.abatimento);
        Chave(*q, "ID_CONTRATO", t.contrato);
        Chave(*q, "SEQUENCIAL_ROMANEIO", t.romaneio);
        q->ExecSQL();
        // Runs after the insert because it addresses the new row by its key, and once per title,
        // since the update branch has no such step.
        auto c = NovaQuery(TituloReceber_sql::CriacaoDoTitulo);
        c->ParamByName("CHAVE")->SetAsInteger(t.chave);
        c->ExecSQL();
        t.novo = false;  // posted: what follows changes the row
    } else {
        auto q = NovaQuery(TituloReceber_sql::Upd_Titulo_Receber_Update);
        // The update finds the row by its key, which Colunas doesn't change.
        q->ParamByName("OLD_CHAVE")->SetAsInteger(t.chave);
        Colunas(*q, t);
        q->ExecSQL();
    }
}

// Links the title to the note given by the context, not to the title's own note field; without one
// there is nothing to link.
void LigaANota(const TituloReceber& t, const ContextoGravacao& contexto) {
    if (contexto.notaSaida == 0) return;
    auto u = NovaQuery(TituloReceber_sql::AtualizaRelacionamento);
    Chave(*u, "SEQUENCIAL_PEDIDO", contexto.pedido);
    u->ParamByName("SEQUENCIAL_NOTA_SAIDA")->SetAsInteger(contexto.notaSaida);
    u->ParamByName("SEQUENCIAL_TITULO_RECEBER")->SetAsInteger(t.chave);
    u->ExecSQL();
    // Trying the update first makes the call repeatable: a second call in the same save finds the
    // link and changes it instead of inserting another.
    if (u->RowsAffected() > 0) return;
    auto i = NovaQuery(TituloReceber_sql::InsereRelacionamento);
    Chave(*i, "SEQUENCIAL_PEDIDO", contexto.pedido);
    i->ParamByName("SEQUENCIAL_NOTA_SAIDA")->SetAsInteger(contexto.notaSaida);
    i->ParamByName("SEQUENCIAL_TITULO_RECEBER")->SetAsInteger(t.chave);
    i->ExecSQL();
}

// Asks the database for the date the title should fall due, by local company. No result means
// there is nothing to move, either because the title has no due date or because the query gave
// NULL.
std::optional<core::TDateTime> VencimentoProrrogado(const TituloReceber& t) {
    if (!t.vencimento) return std::nullopt;
    auto q = NovaQuery(TituloReceber_sql::Q_VencimentoProrrogado);
    Chave(*q, "EMPRESA", t.empresaLocal);
    // The date travels as day/month/year text, so the statement must read it in that form.
    q->ParamByName("VENCIMENTO")->SetAsString(core::FormatDateTime("dd/mm/yyyy", *t.vencimento));
    q->Open();
    if (q->FieldByName("VENCIMENTO")->IsNull()) return std::nullopt;
    return core::DateOf(q->FieldByName("VENCIMENTO")->AsDateTime());
}

// A column that the dataset lacks reads the same as a NULL one, so rows from queries with fewer
// columns can be loaded too. The three readers below follow the same rule with 0, an empty text or
// no date.
std::int64_t Inteiro(const db::DataSet& d, const char* campo) {
    const db::Field* f = d.FindField(campo);
    return f && !f->IsNull() ? f->AsInteger() : 0;
}

double Numero(const db::DataSet& d, const char* campo) {
    const db::Field* f = d.FindField(campo);
    return f && !f->IsNull() ? f->AsFloat() : 0;
}

std::string Texto(const db::DataSet& d, const char* campo) {
    const db::Field* f = d.FindField(campo);
    return f && !f->IsNull() ? f->AsString() : std::string();
}

std::optional<core::TDateTime> Data(const db::DataSet& d, const char* campo) {
    const db::Field* f = d.FindField(campo);
    if (!f || f->IsNull()) return std::nullopt;
    return f->AsDateTime();
}

// Returns the first column of the first row, or 0 when there is no row, so callers can compare the
// count directly.
std::int64_t Quantidade(const std::vector<std::string>& sql, std::initializer_list<std::pair<const char*, std::int64_t>> p) {
    auto q = NovaQuery(sql);
    for (const auto& [nome, valor] : p) q->ParamByName(nome)->SetAsInteger(valor);
    q->Open();
    return q->IsEmpty() ? 0 : q->Fields(0)->AsInteger();
}

// The commitment's ledger account and the cost object. Under the unified chart the account
// decides the object as the editor shows it (its only object, or none without a cost
// centre), a new title of a company that asks for one must have an object when the account
// has objects, the object must be an active one of the account's, and the account must be
// one the finance module may book on. Without it a new title asks for its object only.
std::optional<RecusaTitulo> RecusaContaEObjeto(TituloReceber& titulo, const ContextoGravacao& contexto) {
    // The company is asked only for a new title; for an existing one the object is never
    // mandatory.
    const bool obrigatorio = titulo.novo && Quantidade(TituloReceber_sql::Q_ObrigatorioObjetoCusto,
                                                       {{"CODIGO_EMPRESA", titulo.empresa}}) == 1;
    const RecusaTitulo semObjeto{RecusaTitulo::Tipo::Mensagem, "Objeto de Custo Obrigatório"};
    if (!contexto.planoContasUnificado) {
        if (obrigatorio && titulo.objetoCusto == 0) return semObjeto;
        return std::nullopt;
    }
    // The account is looked up by commitment and company, and its answer drives both the object
    // set below and the checks after it.
    const ContaContabil conta = ContaContabilDoEmpenho(titulo.empenho, titulo.empresa);
    // This writes to the caller's title, and the change stays even if a later check refuses. An
    // account with a single object imposes it over what was typed, one with several keeps the
    // clerk's choice, and one without a cost centre clears it.
    if (conta.centroCusto && conta.objetosCusto == 1) titulo.objetoCusto = conta.objetoUnico;
    else if (!conta.centroCusto) titulo.objetoCusto = 0;
    // The mandatory test comes first, so a new title without an object gets the message that one
    // is missing rather than the one that it isn't allowed.
    if (conta.objetosCusto >= 1) {
        if (obrigatorio && titulo.objetoCusto == 0) return semObjeto;
        if (Quantidade(TituloReceber_sql::Q_ObjetoDaContaContabil, {{"CODIGO_CONTA_CONTABIL", conta.codigoContaContabil},
                                                                   {"CODIGO_OBJETO_CUSTO", titulo.objetoCusto}}) == 0)
            return RecusaTitulo{RecusaTitulo::Tipo::Erro,
                                "Objeto de Custo não permitido para esta Conta Contábil! Verificar Tabela de Rateio! "};
    }
    // Checked last, and only when the title has a commitment.
    if (titulo.empenho != 0 && Quantidade(TituloReceber_sql::Q_ContaVisivel, {{"CODIGO_EMPENHO", titulo.empenho},
                                                                              {"CODIGO_EMPRESA", titulo.empresa}}) == 0)
        return RecusaTitulo{RecusaTitulo::Tipo::Erro,
                            "Conta Contábil inválida, não pertencente á empresa ou não visível no Módulo Financeiro! "
                            "É necessário configurá-la no cadastro de Plano de Contas! "};
    return std::nullopt;
}

}  // namespace

// Gives the name for the editor and, where the register is inactive, the refusal. A code of 0 or
// one that finds no row returns an empty result without a refusal, so this check doesn't enforce
// that the party exists.
Cadastro ConfereCadastro(Papel papel, std::int64_t codigo) {
    Cadastro c;
    if (codigo == 0) return c;
    auto q = NovaQuery(papel == Papel::Agente ? TituloReceber_sql::Q_EntidadeRepresentante
                                              : TituloReceber_sql::Q_EntidadeCliente);
    q->ParamByName("CODIGO")->SetAsInteger(codigo);
    q->Open();
    if (q->IsEmpty()) return c;
    c.nome = q->FieldByName("NOME")->IsNull() ? std::string() : q->FieldByName("NOME")->AsString();
    // The tax number is read for customer and issuer; an agent comes from another query and gets
    // none.
    if (papel != Papel::Agente && !q->FieldByName("CGC")->IsNull()) c.cnpj = q->FieldByName("CGC")->AsString();
    // Only a register with a name counts: its entity must be active.
    if (c.nome.empty() || EntidadeAtiva(q->FieldByName("ID_ENTIDADE")->AsInteger()) != 0) return c;
    const char* nome = papel == Papel::Cliente ? "Cliente" : papel == Papel::Emitente ? "Emitente" : "Agente";
    // The name stays filled beside the refusal, so the caller can still show who was refused.
    c.recusa = RecusaTitulo{RecusaTitulo::Tipo::Erro, std::string("Atenção! Esse ") + nome +
                                                          " encontra-se inativado no Sistema. Verificar o Cadastro de "
                                                          "Entidades! "};
    return c;
}

// Limits the issue date for new titles of origin "D" alone; no result means no limit. With 5 days
// and today the 20th, the window starts on the 15th.
std::optional<core::TDateTime> InicioJanelaEmissao(const TituloReceber& titulo, core::TDateTime hoje) {
    if (!titulo.novo || titulo.origem != "D") return std::nullopt;
    const double dias = DiasEmissaoTituloAvulso();
    // Zero or a negative number of days switches the limit off.
    if (dias <= 0) return std::nullopt;
    return core::DateOf(hoje) - dias;
}

// Runs the checks in a fixed order and returns the first refusal, so the clerk sees one at a time.
// It also completes the title, setting the species key and possibly the cost object, so it has to
// run before GravaTitulo, which writes both and checks neither.
std::optional<RecusaTitulo> RecusaGravacao(TituloReceber& titulo, const ContextoGravacao& contexto,
                                           core::TDateTime hoje) {
    {
        auto q = NovaQuery(TituloReceber_sql::Q_EspecieTitulo);
        q->ParamByName("CODIGO_ESPECIE")->SetAsString(titulo.codigoEspecie);
        q->Open();
        // The key is derived again from the typed species code each time. An unknown code gives 0,
        // which is not refused here and would be stored as NULL.
        titulo.especieTitulo = q->IsEmpty() ? 0 : q->FieldByName("SEQUENCIAL_ESPECIE_TITULO")->AsInteger();
    }
    // Origin "F" is accepted for a new title only while the note editor is open; existing titles
    // of that origin can still be changed.
    if (titulo.novo && titulo.origem == "F" && !contexto.editorNotaAberto)
        return RecusaTitulo{RecusaTitulo::Tipo::Informacao, "Não é possível incluir títulos com a Origem Faturamento!"};
    {
        // The commitment's group must be of type "R" or "I". A commitment that finds no group has
        // an empty type and is refused as well. The chart setting changes only the wording.
        auto q = NovaQuery(TituloReceber_sql::Q_GrupoEmpenho);
        q->ParamByName("CODIGO_EMPENHO")->SetAsInteger(titulo.empenho);
        q->Open();
        const std::string tipo = q->IsEmpty() ? std::string() : q->FieldByName("TIPO")->AsString();
        if (tipo != "R" && tipo != "I")
            return RecusaTitulo{RecusaTitulo::Tipo::Erro,
                                contexto.planoContasUnificado
                                    ? "A Conta Contábil deve pertencer a um grupo do tipo 'Receitas' ou 'Não "
                                      "Operacionais' !"
                                    : "O empenho deve pertencer a um grupo de empenho do tipo 'Receitas' ou 'Não "
                                      "Operacionais' !"};
    }
    // Comes after the group check and may change the cost object, so the title can differ from
    // what was typed even when a later check refuses it.
    if (auto r = RecusaContaEObjeto(titulo, contexto)) return r;
    if (auto r = RecusaAdiantamento(titulo)) return r;
    if (auto r = ConfereCadastro(Papel::Cliente, titulo.cliente).recusa) return r;
    if (auto r = ConfereCadastro(Papel::Emitente, titulo.emitente).recusa) return r;
    if (auto r = ConfereCadastro(Papel::Agente, titulo.representante).recusa) return r;
    if (auto inicio = InicioJanelaEmissao(titulo, hoje)) {
        // Compares whole days with both ends included, so an issue date with a time late today
        // still passes. A missing date is refused, and the 0 only fills the variable.
        const core::TDateTime dia = titulo.emissao ? core::DateOf(*titulo.emissao) : 0;
        if (!titulo.emissao || dia < *inicio || dia > core::DateOf(hoje))
            return RecusaTitulo{RecusaTitulo::Tipo::Aviso, "Data de Emissão não permitida!\r Informe uma data entre " +
                                                               core::DateToStr(*inicio) + " e " +
                                                               core::DateToStr(core::DateOf(hoje))};
    }
    return std::nullopt;
}

// Saves the row, its note link and any moved due date in one transaction, so they take effect
// together at the commit. Returns the title's key, which is also left in the title.
std::int64_t GravaTitulo(db::Database& banco, TituloReceber& titulo, const ContextoGravacao& contexto) {
    db::Transaction t(banco);
    // A new title that already carries a key keeps it; one is drawn only when it is 0.
    if (titulo.novo && titulo.chave == 0) {
        auto q = NovaQuery(TituloReceber_sql::Q_ProximaChave);
        q->Open();
        titulo.chave = q->FieldByName("CHAVE")->AsInteger();
    }
    // The row goes in before the link, which refers to it by key.
    Posta(titulo);
    LigaANota(titulo, contexto);
    // A due date on a non-business day moves and the row is posted again; the second
    // round's dates agree, so it ends there.
    if (auto movido = VencimentoProrrogado(titulo); movido && *movido != core::DateOf(*titulo.vencimento)) {
        // If Saturday the 10th is answered with Monday the 12th, the title takes the 12th. Posta
        // has cleared `novo` by now, so this second call updates the row instead of inserting it
        // again. The original due date is left alone.
        titulo.vencimento = *movido;
        Posta(titulo);
        LigaANota(titulo, contexto);
    }
    t.Commit();
    return titulo.chave;
}

// Builds a title from a dataset row and undoes the NULL rules of the save: a NULL key becomes 0
// and goes back as NULL. It doesn't set `novo`, so the caller decides whether the result is
// inserted or updated.
TituloReceber TituloDe(const db::DataSet& d) {
    TituloReceber t;
    t.chave = Inteiro(d, "CHAVE");
    t.origem = Texto(d, "ORIGEM");
    t.numeroTitulo = Texto(d, "NUMERO_TITULO");
    // RecusaGravacao finds the species key again from this code, so a dataset without the column
    // would lead to a species key of 0.
    t.codigoEspecie = Texto(d, "CODIGO_ESPECIE");
    t.observacao = Texto(d, "OBSERVACAO");
    t.justificativa = Texto(d, "JUSTIFICATIVA");
    t.empresa = Inteiro(d, "CODIGO_EMPRESA");
    t.empresaLocal = Inteiro(d, "CODIGO_EMPRESA_LOCAL");
    t.cliente = Inteiro(d, "CODIGO_CLIENTE");
    t.emitente = Inteiro(d, "CODIGO_CLIENTE_EMITENTE");
    t.representante = Inteiro(d, "CODIGO_REPRESENTANTE");
    t.empenho = Inteiro(d, "CODIGO_EMPENHO");
    t.especieTitulo = Inteiro(d, "SEQUENCIAL_ESPECIE_TITULO");
    t.especieCobranca = Inteiro(d, "ID_ESPECIE_COBRANCA");
    t.indice = Inteiro(d, "CODIGO_INDICE");
    t.banco = Inteiro(d, "CODIGO_BANCO");
    t.contaCorrente = Inteiro(d, "SEQUENCIAL_CONTA_CORRENTE");
    t.contaCorrespondente = Inteiro(d, "SEQ_CONTA_CORRESPONDENTE");
    t.bancoCorrespondente = Inteiro(d, "BANCO_CORRESPONDENTE");
    t.objetoCusto = Inteiro(d, "CODIGO_OBJETO_CUSTO");
    t.bordero = Inteiro(d, "SEQUENCIAL_BORDERO");
    // Read here, but on save it is bound by the insert only, as are the contract, rebate and
    // settlement date below.
    t.romaneio = Inteiro(d, "SEQUENCIAL_ROMANEIO");
    t.notaSaida = Inteiro(d, "SEQUENCIAL_NOTA_SAIDA");
    t.cobranca = Inteiro(d, "SEQUENCIAL_COBRANCA");
    t.transportadora = Inteiro(d, "SEQUENCIAL_TRANSPORTADORA");
    t.tipoBaixa = Inteiro(d, "CODIGO_TIPO_BAIXA");
    t.tituloAnterior = Inteiro(d, "SEQUENCIAL_TITULO_ANTERIOR");
    t.representanteBaixa = Inteiro(d, "CODIGO_REPRESENTANTE_BAIXA");
    t.ad = Inteiro(d, "SEQUENCIAL_AD");
    t.indiceLucroPerda = Inteiro(d, "CODIGO_INDICE_LUCRO_PERDA");
    t.contrato = Inteiro(d, "ID_CONTRATO");
    // A NULL amount loads as 0 and is written back as 0, so saving a loaded title can turn NULL
    // amounts into zeros.
    t.valor = Numero(d, "VALOR");
    t.multa = Numero(d, "MULTA");
    t.moraDiaria = Numero(d, "MORA_DIARIA");
    t.desconto = Numero(d, "DESCONTO");
    t.valorRecebido = Numero(d, "VALOR_RECEBIDO");
    t.comissao = Numero(d, "COMISSAO");
    t.despesas = Numero(d, "DESPESAS");
    t.abatimento = Numero(d, "ABATIMENTO");
    t.valorLucroPerda = Numero(d, "VALOR_LUCRO_PERDA");
    t.valorFechamentoCambio = Numero(d, "VALOR_FECHAMENTO_CAMBIO");
    t.termoResponsabilidade = Numero(d, "TERMO_RESPONSABILIDADE");
    t.numeroCobranca = Inteiro(d, "NUMERO_COBRANCA");
    // Dates load with whatever time they hold; the save cuts it where the column keeps a day.
    t.emissao = Data(d, "DATA_EMISSAO");
    t.vencimentoOriginal = Data(d, "DATA_VENCIMENTO_ORIGINAL");
    t.vencimento = Data(d, "DATA_VENCIMENTO");
    t.dataDesconto = Data(d, "DATA_DESCONTO");
    t.dataBaixa = Data(d, "DATA_BAIXA");
    t.dataLucroPerda = Data(d, "DATA_LUCRO_PERDA");
    t.dataFechamentoCambio = Data(d, "DATA_FECHAMENTO_CAMBIO");
    t.dataReabertura = Data(d, "DATA_REABERTURA");
    t.dataComissao = Data(d, "DATA_COMISSAO");
    t.usuarioBaixa = Texto(d, "USUARIO_BAIXA");
    t.usuarioReabertura = Texto(d, "USUARIO_REABERTURA");
    return t;
}

}  // namespace titulos

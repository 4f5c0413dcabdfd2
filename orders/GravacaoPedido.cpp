/*
 * Checks and completes the header row of an order before it is saved. AplicaRegrasGravacao reads
 * the row through Cabecalho and runs numbered rules in a fixed order; a rule either ends the save
 * by throwing through Recusa or lets it go on, at times filling fields that later rules read back.
 * The SQL written here passes through Prepara, which binds the values, and its wrappers Abre,
 * Executa and Existe. Rules 7, 30 and 35 write to other tables as they run, ahead of rules that
 * may still refuse, and no call here posts the row, commits or rolls back. The remaining public
 * functions give single rules' answers to other callers.
 */
#include "orders/GravacaoPedido.h"

#include <cmath>
#include <memory>
#include <utility>
#include <vector>

#include "orders/PedidoCabecalho.h"
#include "platform/core/Currency.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Format.h"
#include "platform/db/Query.h"
#include "shell/GlobalSessao.h"
#include "shell/GlobalValidacoes.h"

namespace pedidos {

namespace {

using Binds = std::vector<std::pair<const char*, db::Value>>;

// Every value of a rule's statement is bound, never written into its text.
std::unique_ptr<db::Query> Prepara(const std::string& sql, const Binds& binds) {
    auto q = NovaQuery({sql});
    for (const auto& [nome, v] : binds) {
        // A statement may use only some of the values a rule has at hand.
        db::Param* p = q->Params().FindParam(nome);
        // Skipping unknown names lets a rule build one list and hand it to several statements, as
        // rules 17, 18 and 19 do.
        if (!p) continue;
        if (v.IsText()) p->SetAsString(v.Text());
        else if (v.IsNull()) {
            // A null value has no type of its own, so the parameter is declared a number, the type
            // of the keys, before it is cleared.
            p->SetDataType(db::FieldType::Float);
            p->Clear();
        } else p->SetAsFloat(v.IsInteger() ? static_cast<double>(v.Integer()) : v.Float());
    }
    // Returned closed, so a caller can still set a parameter that the list did not hold, as
    // LimiteEntrega does with its date.
    return q;
}

// The caller owns the query, and the fields read from it live only as long as it does; keep the
// pointer in a variable while reading.
std::unique_ptr<db::Query> Abre(const std::string& sql, const Binds& binds = {}) {
    auto q = Prepara(sql, binds);
    q->Open();
    return q;
}

// The query is a temporary, freed at the end of this statement, so nothing such as a count of
// affected rows comes back.
void Executa(const std::string& sql, const Binds& binds = {}) { Prepara(sql, binds)->ExecSQL(); }

// The wrapping SELECT gives exactly one row with 0 or 1, so no check for an empty result is
// needed. It also takes a UNION ALL as a whole, which rule 15 uses to ask for "the agent's or the
// customer's" in one go.
bool Existe(const std::string& sql, const Binds& binds = {}) {
    auto q = Abre("SELECT /*PRG# 0263*/ COUNT(*) N FROM DUAL WHERE EXISTS (" + sql + ")", binds);
    return q->FieldByName("N")->AsInteger() > 0;
}

// Keys travel as double here, and an order field read through Cabecalho::N is never bound as null:
// a missing one arrives as 0.
db::Value Numero(double v) { return db::Value(v); }
db::Value Texto(const std::string& v) { return db::Value(v); }

// The header row's view of itself: values, old values and what counts as changed.
class Cabecalho {
public:
    // The insert state is noted once, while Edita asks the dataset each time. The dataset is held
    // by reference and must outlive this object.
    explicit Cabecalho(db::DataSet& d) : d_(d), insere_(d.State() == db::DataSetState::Insert) {}
    bool Insere() const { return insere_; }
    bool Edita() const { return d_.State() == db::DataSetState::Edit; }
    // For fields the row must have. The readers below go through Tem first and take a missing
    // field as 0, empty, null or unchanged.
    db::Field* F(const char* nome) const { return d_.FieldByName(nome); }
    bool Tem(const char* nome) const { return d_.FindField(nome) != nullptr; }
    double N(const char* nome) const { return Tem(nome) ? F(nome)->AsFloat() : 0; }
    std::string S(const char* nome) const { return Tem(nome) ? F(nome)->AsString() : std::string(); }
    // An empty text counts as null, but a text of blanks does not. Rules that must tell "not
    // filled in" from 0 ask this instead of N.
    bool Nulo(const char* nome) const { return !Tem(nome) || F(nome)->IsNull() || F(nome)->AsString().empty(); }
    // New value differs from the old one while in edit (as texts, the way the editor compares).
    bool Mudou(const char* nome) const {
        // False on insert for any field, which is why rules that also concern new orders test
        // Insere beside it.
        if (!Edita() || !Tem(nome)) return false;
        const db::Field* f = F(nome);
        // The null states are compared first, since a null and an empty text would look the same
        // as texts: going from null to empty, or back, counts as a change.
        return f->OldValue().IsNull() != f->IsNull() || ValorTexto(f->OldValue()) != f->AsString();
    }
    // On insert every field counts as changed.
    bool MudouOuNovo(const char* nome) const { return insere_ || Mudou(nome); }
    // Null for a missing field as well as for an old null; rules 21 and 35 turn both into 0.
    db::Value Antigo(const char* nome) const { return Tem(nome) ? F(nome)->OldValue() : db::Value(); }

private:
    static std::string ValorTexto(const db::Value& v) {
        if (v.IsNull()) return {};
        if (v.IsText()) return v.Text();
        const double x = v.IsInteger() ? static_cast<double>(v.Integer()) : v.Float();
        // No trailing zeros, so an old 10 gives "10". It has to match the form of the field's own
        // text, or an untouched number would count as changed and set off the rules that depend on
        // Mudou.
        return core::FormatFloat("0.##########", x);
    }
    // Not owned; the rules write to the caller's row through it.
    db::DataSet& d_;
    bool insere_;
};

// Being noreturn, it needs no else after it: the code that follows a refusal can rely on the
// condition having been met. The rule number goes into the exception, so it must match the number
// in the rule's comment.
[[noreturn]] void Recusa(int regra, const std::string& mensagem, Icone icone, Foco foco = Foco::Nenhum,
                         const std::string& titulo = {}) {
    throw ERecusaGravacao(regra, mensagem, icone, foco, titulo);
}

// Keys are held as double; this prints 15 as "15", without decimals, inside messages and reasons.
std::string Inteiro(double v) { return core::FormatFloat("0", v); }

// Rules 4 and 5: a postal code, its city, the city's IBGE code; the first thing missing.
std::optional<std::string> ProblemaEndereco(const std::string& sqlCep, double cliente, const std::string& semCep,
                                            const std::string& semCidade) {
    // The LEFT JOINs keep the customer's row when the postal code or the city is unknown, and the
    // null columns then tell which link is missing. With inner joins the row would vanish and be
    // taken below as "no problem".
    auto q = Abre("SELECT /*PRG# 0263*/ X.CEP, CI.CODIGO_CIDADE, CI.NOME, CI.CODIGO_MUNICIPIO_IBGE FROM (" + sqlCep +
                      ") X LEFT JOIN KORVA_FIN.CEP CP ON CP.CEP = X.CEP "
                      "LEFT JOIN KORVA_FIN.CIDADE CI ON CI.CODIGO_CIDADE = CP.CODIGO_CIDADE",
                  {{"CLIENTE", Numero(cliente)}});
    // No row means that the customer, or its entity, was not found; that is not an address problem
    // and is left to other rules.
    if (q->IsEmpty()) return std::nullopt;
    q->Last();  // the last row found decides
    const std::string cep = q->FieldByName("CEP")->AsString();
    // Tested first because a null postal code makes the joined columns null too, and the user
    // would be told of a missing city instead.
    if (cep.empty()) return semCep;
    // The code is read from the city table, not from the postal code's row, so a postal code that
    // points to a city that does not exist also ends here.
    if (q->FieldByName("CODIGO_CIDADE")->IsNull()) return "Verifique o cadastro de CEP!\r" + semCidade + "\rCEP: " + cep;
    if (q->FieldByName("CODIGO_MUNICIPIO_IBGE")->IsNull())
        return "Verifique o cadastro de cidade!\rCódigo do município no IBGE não informado!\rCidade: " +
               q->FieldByName("CODIGO_CIDADE")->AsString() + " - " + q->FieldByName("NOME")->AsString();
    return std::nullopt;
}

// Both address statements return one column named CEP and take :CLIENTE, the shape that
// ProblemaEndereco needs to wrap them as X.
const char* const kCepEntidade =
    "SELECT E.CEP FROM KORVA_VEN.CLIENTE C JOIN KORVA_VEN.ENTIDADE E ON E.ID_ENTIDADE = C.ID_ENTIDADE "
    "WHERE C.CODIGO_CLIENTE = :CLIENTE";
const char* const kCepCliente = "SELECT C.CEP FROM KORVA_VEN.CLIENTE C WHERE C.CODIGO_CLIENTE = :CLIENTE";
const char* const kSemCepEntidade = "Verifique o cadastro de entidade!\rCEP da entidade do cliente não informado!";
const char* const kSemCidadeEntidade = "Cidade não informada para o CEP da entidade do cliente!";
const char* const kSemCepCliente = "Verifique o detalhe do cliente no cadastro de entidade!\rCEP do cliente não informado!";
const char* const kSemCidadeCliente = "Cidade não informada para o CEP do cliente!";

}  // namespace

// Gives the same answers as rules 4 and 5, entity first, as a text instead of a refusal. The
// customer's own postal code is looked at only when the entity's has no problem; an empty result
// means that both passed.
std::optional<std::string> ProblemaEnderecoCliente(double cliente) {
    if (auto m = ProblemaEndereco(kCepEntidade, cliente, kSemCepEntidade, kSemCidadeEntidade)) return m;
    return ProblemaEndereco(kCepCliente, cliente, kSemCepCliente, kSemCidadeCliente);
}

// Anything other than F, H or B, the "N" of SituacaoContribuinte included, falls through to the
// last text.
std::string DescricaoSituacaoSintegra(const std::string& s) {
    if (s == "F") return "HABILITADO PELO USUÁRIO";
    if (s == "H") return "HABILITADO";
    if (s == "B") return "NÃO HABILITADO - VENDA BLOQUEADA!";
    return "Não foi possível consultar...";
}

// Answers "H", "B" or "N": enabled, blocked, or not known. An answer from the service is also
// recorded as an occurrence, and a blocking one adds a row to the customer's block history, so
// calling this is not a mere query.
std::string SituacaoContribuinte(double cliente, double empresa, const ConsultaCadastro& consulta) {
    // This lookup stands outside the try, so a database error here reaches the caller instead of
    // becoming "N".
    auto c = Abre("SELECT /*PRG# 0263*/ CGC, UF, TIPO_PESSOA FROM KORVA_VEN.CLIENTE WHERE CODIGO_CLIENTE = :CLIENTE",
                  {{"CLIENTE", Numero(cliente)}});
    if (c->IsEmpty()) return "N";
    // Natural persons have no state registration to look up.
    if (c->FieldByName("TIPO_PESSOA")->AsString() != "J") return "H";
    const std::string cnpj = c->FieldByName("CGC")->AsString();
    try {
        // With no lookup function installed the situation stays unknown, and nothing is recorded.
        if (!consulta) return "N";
        const RespostaCadastro r = consulta(cnpj, c->FieldByName("UF")->AsString(), empresa);
        // Only -1, 0, 1 and 2 count as an answer. Any other value returns "N" before the inserts,
        // leaving no trace in the tables.
        const bool ocorrencia = r.resposta == 0 || r.resposta == 1 || r.resposta == 2 || r.resposta == -1;
        if (!ocorrencia) return "N";
        // The server's date goes into the file name: for 13/03/2024 the name is the CGC followed
        // by 13032024.xml. Two lookups on one day share a name but get separate rows.
        const core::TDateTime hoje = DataHoraServidor();
        // Recorded before the answer is judged, so the XML is kept for enabling and blocking
        // answers alike.
        Executa("INSERT INTO KORVA_FIN.OCORRENCIA_CLIENTE (SEQUENCIAL_OCORRENCIA_CLIENTE, CODIGO_CLIENTE, DATA, "
                "DATA_CRIACAO, TIPO_CONSULTA, TIPO_OCORRENCIA, HISTORICO, USUARIO, NOME_ARQUIVO, ARQUIVO) VALUES ("
                "KORVA_FIN.SQ_OCORRENCIA_CLIENTE.NEXTVAL, :CLIENTE, SYSDATE, SYSDATE, 'Z', 0, "
                "'Consulta Automática Sefaz', USER, :ARQUIVO_NOME, :XML)",
                {{"CLIENTE", Numero(cliente)},
                 {"ARQUIVO_NOME", Texto(cnpj + core::FormatDateTime("ddmmyyyy", hoje) + ".xml")},
                 {"XML", Texto(r.xml)}});
        // Of the four recorded answers only 1 blocks; 0, 2 and -1 enable the customer.
        if (r.resposta != 1) return "H";
        // Rule 11 reads this table and looks at the latest row. That rule has already run when
        // rule 30 gets here, so the block takes effect from the next save on, for orders not paid
        // by card.
        Executa("INSERT INTO KORVA_FIN.HISTORICO_BLOQUEIO_CLIENTE (ID_HISTORICO_BLOQUEIO, DATA, MOTIVO, TIPO, "
                "CODIGO_CLIENTE, USUARIO, TIPO_MOTIVO) VALUES (KORVA_FIN.SQ_HISTORICO_BLOQUEIO_CLIENTE.NEXTVAL, "
                "SYSDATE, 'NEGATIVADO - INATIVO NA SEFAZ', 'B', :CLIENTE, USER, 7)",
                {{"CLIENTE", Numero(cliente)}});
        return "B";
    } catch (const core::EAbort&) {
        // Caught ahead of the general handler so that an abort still stops the save instead of
        // turning into "N".
        throw;
    } catch (const std::exception&) {
        return "N";  // what could not be asked or recorded leaves the order to be released by hand
    }
}

// Makes the order's reservation match what it now asks for, by removing the old one and adding the
// new. Saving the same order twice therefore leaves one row, not two.
void RegistraNumeroReservado(double pedido, double numero, const std::string& serie, double empresa) {
    Executa("DELETE FROM KORVA_MAT.INUTILIZACAO_NFE WHERE SEQUENCIAL_PEDIDO = :PEDIDO", {{"PEDIDO", Numero(pedido)}});
    // Number 0 means that the order reserves nothing: the delete above has already given its
    // former number back.
    if (numero == 0) return;
    // A row without an order is read as order 0 by the NVL, so it counts as somebody else's and
    // refuses the number; without the NVL the comparison with null would let it through.
    auto q = Abre("SELECT /*PRG# 0263*/ MOTIVO FROM KORVA_MAT.INUTILIZACAO_NFE WHERE SERIE = :SERIE AND "
                  "NUMERO_INICIAL = :NUMERO AND NVL(SEQUENCIAL_PEDIDO, 0) <> :PEDIDO",
                  {{"SERIE", Texto(serie)}, {"NUMERO", Numero(numero)}, {"PEDIDO", Numero(pedido)}});
    if (!q->IsEmpty())
        Recusa(7, "Numeração de Nota Fiscal Reservada não permitida! " + q->FieldByName("MOTIVO")->AsString() +
                      "! Verifique!",
               Icone::Aviso);
    // First and last number are the same, so the range covers one number. For order 123 the reason
    // reads "Numeração Reservada para o Pedido 123", the text another order gets to see when it
    // asks for the same number.
    Executa("INSERT INTO KORVA_MAT.INUTILIZACAO_NFE (ID_INUTILIZACAO_NFE, SERIE, NUMERO_INICIAL, NUMERO_FINAL, "
            "MOTIVO, USUARIO_CRIACAO, DATA_CRIACAO, CODIGO_EMPRESA, SEQUENCIAL_PEDIDO) VALUES ("
            "KORVA_MAT.SQ_INUTILIZACAO_NFE.NEXTVAL, :SERIE, :NUMERO, :NUMERO, :MOTIVO, USER, SYSDATE, "
            ":EMPRESA, :PEDIDO)",
            {{"SERIE", Texto(serie)},
             {"NUMERO", Numero(numero)},
             {"MOTIVO", Texto("Numeração Reservada para o Pedido " + Inteiro(pedido))},
             {"EMPRESA", Numero(empresa)},
             {"PEDIDO", Numero(pedido)}});
}

// With zero days both ways return the issue date itself.
core::TDateTime LimiteEntrega(core::TDateTime emissao, int dias, bool diasUteis, double empresa) {
    // Calendar days are simply added: 13/03/2024 plus 5 is 18/03/2024.
    if (!diasUteis) return emissao + dias;
    core::TDateTime data = emissao;
    // One day at a time, each step starting from the date the database gave back. If the function
    // moves a Saturday to Monday, two days from a Friday give Monday and then Tuesday; adding both
    // days first and asking once would land on Monday.
    for (int i = 0; i < dias; ++i) {
        auto q = Prepara("SELECT /*PRG# 0263*/ KORVA_FIN.PKG_FINANCEIRO.VENCIMENTO_PRORROGADO(:EMPRESA, :DATA) D "
                         "FROM DUAL",
                         {{"EMPRESA", Numero(empresa)}});
        // Set by hand as a date because Prepara binds only texts and numbers.
        q->ParamByName("DATA")->SetAsDate(data + 1);
        q->Open();
        data = q->FieldByName("D")->AsDateTime();
    }
    return data;
}

// The order of the rules matters. The first one that fails decides the message, and some prepare
// fields for others: 6 the region for 8, 18 and 34; 13 the table for 15 and 16; 16 the condition
// for 17 and 32; 25 the section for 32. A rule that is moved must stay after the ones it draws on.
ResultadoGravacao AplicaRegrasGravacao(db::DataSet& pedido, const ContextoGravacao& lista,
                                       const FormularioGravacao& form, const ConsultaCadastro& consulta) {
    Cabecalho p(pedido);
    ResultadoGravacao resultado;
    // Read once, since no rule rewrites these fields. The region, table and condition are read
    // again after the rules that may change them.
    const double seq = p.N("SEQUENCIAL_PEDIDO");
    const double cliente = p.N("CODIGO_CLIENTE");
    const double categoria = p.N("SEQUENCIAL_CATEGORIA_PEDIDO");
    const double representante = p.N("CODIGO_REPRESENTANTE");
    const double empresaPedido = p.N("CODIGO_EMPRESA");

    // 1. An active category.
    if (p.MudouOuNovo("SEQUENCIAL_CATEGORIA_PEDIDO") && !CategoriaPedidoAtiva(categoria))
        Recusa(1, {}, Icone::Aviso, Foco::Categoria);

    // 2. Freight paid by the customer for modalities 1, 2 and 4.
    {
        const db::Field* m = p.F("CODIGO_MODALIDADE_FRETE");
        // A null modality becomes -1 so that it is not mistaken for modality 0. Modality 1 gives
        // "F"; 0, 3 and a null give "C".
        const auto mod = m->IsNull() ? -1 : m->AsInteger();
        p.F("TIPO_FRETE")->SetAsString(mod == 1 || mod == 2 || mod == 4 ? "F" : "C");
    }

    // The customer's state region: the destination of the ICMS groups.
    const double regiaoUf = [&] {
        // MAX without a GROUP BY always returns a row, so a customer whose state is not found
        // yields region 0 instead of an empty result.
        auto q = Abre("SELECT /*PRG# 0263*/ NVL(MAX(E.CODIGO_REGIAO_UF), 0) R FROM KORVA_VEN.CLIENTE C "
                      "JOIN KORVA_MAT.ESTADO E ON E.UF = C.UF WHERE C.CODIGO_CLIENTE = :CLIENTE",
                      {{"CLIENTE", Numero(cliente)}});
        return q->FieldByName("R")->AsFloat();
    }();

    // 3. Every item's ICMS group must have a row for the new category and destination.
    if (p.Edita() && !p.Nulo("SEQUENCIAL_CATEGORIA_PEDIDO") && p.Mudou("SEQUENCIAL_CATEGORIA_PEDIDO")) {
        // The count is a column, not a filter, so items without a matching row stay in the result
        // with TEM = 0 and can be listed. A new order does not pass here.
        auto q = Abre("SELECT /*PRG# 0263*/ PR.CODIGO_PRODUTO, PR.DESCRICAO, PR.SEQUENCIAL_GRUPO_ICMS, "
                      "(SELECT COUNT(*) FROM KORVA_VEN.ITEM_GRUPO_ICMS IG WHERE IG.SEQUENCIAL_GRUPO_ICMS = "
                      "PR.SEQUENCIAL_GRUPO_ICMS AND IG.DESTINO = :DESTINO AND IG.SEQUENCIAL_CATEGORIA_PEDIDO = :CATEGORIA) TEM "
                      "FROM KORVA_VEN.ITEM_PEDIDO I JOIN KORVA_MAT.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = "
                      "I.SEQUENCIAL_PRODUTO WHERE I.SEQUENCIAL_PEDIDO = :PEDIDO ORDER BY I.SEQUENCIAL_ITEM_PEDIDO",
                      {{"DESTINO", Numero(regiaoUf)}, {"CATEGORIA", Numero(categoria)}, {"PEDIDO", Numero(seq)}});
        std::string produtos, grupo;
        for (q->First(); !q->Eof(); q->Next()) {
            grupo = q->FieldByName("SEQUENCIAL_GRUPO_ICMS")->AsString();
            if (q->FieldByName("TEM")->AsInteger() > 0) continue;
            if (!produtos.empty()) produtos += "\r";
            produtos += q->FieldByName("CODIGO_PRODUTO")->AsString() + " " +
                        q->FieldByName("DESCRICAO")->AsString().substr(0, 20);
        }
        // The refusal waits until the loop is over, so a single message lists all the products
        // that lack a row.
        if (!produtos.empty())
            Recusa(3,
                   "Operação cancelada! Os seguintes itens não possuem grupo de icms informado para a categoria " +
                       Inteiro(categoria) + " e destino " + Inteiro(regiaoUf) + "\rGrupo ICMS: " + grupo +
                       "\rProdutos: \r" + produtos,
                   Icone::Caixa, Foco::Nenhum, lista.tituloLista);
    }

    // 4 and 5. The customer's entity and the customer itself need a postal code of a city
    // known to the IBGE.
    if (!p.Nulo("CODIGO_CLIENTE")) {
        // The two checks are called one by one, not through ProblemaEnderecoCliente, because each
        // refusal carries its own rule number.
        if (auto m = ProblemaEndereco(kCepEntidade, cliente, kSemCepEntidade, kSemCidadeEntidade))
            Recusa(4, *m, Icone::Aviso);
        if (auto m = ProblemaEndereco(kCepCliente, cliente, kSemCepCliente, kSemCidadeCliente))
            Recusa(5, *m, Icone::Aviso);
    }

    // 6. The customer's sales region when the order has none.
    if (p.N("SEQUENCIAL_REGIAO_VENDA") == 0) {
        // Looked up only for an order without a region; one that already has a region keeps it,
        // even where the customer's is different.
        const Variant regiao =
            BuscaValor("KORVA_VEN.CLIENTE", "SEQUENCIAL_REGIAO_VENDA", "CODIGO_CLIENTE", Variant(cliente));
        if (regiao.IsNull())
            Recusa(6,
                   " Este cliente não tem uma região de venda cadastrada.\r Cadastre uma região para o cliente ou "
                   "informe uma região \r na tela de seleção de pedidos.",
                   Icone::Informacao);
        // Written to the row, so the read below yields a region whether the user gave it or the
        // customer did.
        p.F("SEQUENCIAL_REGIAO_VENDA")->SetAsFloat(regiao.AsFloat());
    }
    const double regiao = p.N("SEQUENCIAL_REGIAO_VENDA");

    // 7. The reserved invoice number: one series and number for one order only.
    if (form.numeroReservadoVisivel) {
        // When the field is hidden the whole rule is skipped, and a reservation made earlier stays
        // as it is. When it is visible, a number of 0 releases it.
        const double numero = p.N("NUMERO_RESERVADO_NOTA");
        const std::string serie = p.S("SERIE_RESERVADO_NOTA");
        if (numero > 0 && serie.empty())
            Recusa(7,
                   "O Campo Número Nota  Fiscal Reservado foi preenchido e o campo série está vazio! Por Favor "
                   "Verifique!",
                   Icone::Aviso);
        // The reservation is stored here under the order's key, with rules 8 to 39 still to come;
        // a later refusal does not undo it in this function.
        RegistraNumeroReservado(seq, numero, serie, empresaPedido);
    }

    // 8. In region mode the region must exist, and be the user's without the right to see all.
    if (lista.modo == "R") {
        // With the right to see all orders the region only has to exist; without it the join also
        // asks for a row that ties the region to the current user, compared without regard to
        // case.
        const bool ok =
            lista.visualizarPedidos != 0
                ? Existe("SELECT 1 FROM KORVA_FIN.REGIAO_VENDA WHERE CODIGO_REGIAO_VENDA = :R", {{"R", Numero(regiao)}})
                : Existe("SELECT 1 FROM KORVA_FIN.REGIAO_VENDA V JOIN KORVA_FIN.REGIAO_USUARIO U ON "
                         "U.CODIGO_REGIAO_VENDA = V.CODIGO_REGIAO_VENDA AND UPPER(U.USUARIO) = UPPER(USER) WHERE "
                         "V.CODIGO_REGIAO_VENDA = :R",
                         {{"R", Numero(regiao)}});
        if (!ok) Recusa(8, "Região de Venda não permitida para o usuário! ", Icone::Erro);
    }

    // 9. The sales team: none outside team mode; one of the user's, with the agent as member.
    if (lista.modo != "E") {
        // Clears what an earlier save in team mode may have left, so the order does not stay tied
        // to a team.
        p.F("ID_EQUIPE_VENDA")->Clear();
    } else {
        if (p.Nulo("CODIGO_EQUIPE_VENDA"))
            Recusa(9, "Atenção! É Obrigatório informar a Equipe de Venda. Por favor verifique.", Icone::Informacao);
        const double equipe = p.N("CODIGO_EQUIPE_VENDA");
        // One query answers two questions: whether the user belongs to the team, and which
        // internal id goes with the code that was typed. The code is what the user knows; the id
        // is what the row stores.
        auto q = Abre("SELECT /*PRG# 0263*/ EV.ID_EQUIPE_VENDA, EV.DESCRICAO FROM KORVA_VEN.EQUIPE_VENDA EV JOIN "
                      "KORVA_VEN.EQUIPE_VENDA_USUARIO U ON U.ID_EQUIPE_VENDA = EV.ID_EQUIPE_VENDA AND "
                      "UPPER(U.USERNAME) = UPPER(USER) WHERE EV.CODIGO_EQUIPE_VENDA = :EQUIPE",
                      {{"EQUIPE", Numero(equipe)}});
        if (q->IsEmpty())
            Recusa(9,
                   "O usuário \"" + UsuarioAtual() +
                       "\" não possui permissão de cadastro de pedidos\rna Equipe de Venda informada ou a equipe de "
                       "venda não existe.\r\rInforme uma Equipe de Venda válida!",
                   Icone::Informacao, Foco::Equipe);
        p.F("ID_EQUIPE_VENDA")->SetAsFloat(q->FieldByName("ID_EQUIPE_VENDA")->AsFloat());
        p.F("DESCRICAO_EQUIPE_VENDA")->SetAsString(q->FieldByName("DESCRICAO")->AsString());
        // Members are stored by agent, while the order holds the code of the agent's entity, hence
        // the way through REPRESENTANTE and ENTIDADE to compare the two.
        if (!Existe("SELECT 1 FROM KORVA_VEN.EQUIPE_VENDA_MEMBRO M JOIN KORVA_VEN.EQUIPE_VENDA EV ON "
                    "EV.ID_EQUIPE_VENDA = M.ID_EQUIPE_VENDA JOIN KORVA_VEN.EQUIPE_VENDA_USUARIO U ON "
                    "U.ID_EQUIPE_VENDA = EV.ID_EQUIPE_VENDA AND UPPER(U.USERNAME) = UPPER(USER) JOIN "
                    "KORVA_FIN.REPRESENTANTE R ON R.CODIGO_REPRESENTANTE = M.CODIGO_REPRESENTANTE JOIN "
                    "KORVA_VEN.ENTIDADE E ON E.ID_ENTIDADE = R.ID_ENTIDADE WHERE EV.CODIGO_EQUIPE_VENDA = :EQUIPE "
                    "AND E.CODIGO_ENTIDADE = :AGENTE",
                    {{"EQUIPE", Numero(equipe)}, {"AGENTE", Numero(p.N("CODIGO_ENTIDADE_REPRESENTANTE"))}}))
            Recusa(9, "Este representante não existe ou não está relacionado\rcom a Equipe de Venda informada !",
                   Icone::Aviso, Foco::Agente);
    }

    // 10.
    resultado.codigoAgente = representante;

    // 11. A blocked customer buys only by card.
    if (p.S("TIPO_ESPECIE_COBRANCA") != "CT") {
        // The sort has to sit in the inner query, because Oracle numbers rows before it sorts them
        // on the same level. Only the newest row counts: a "B" followed by a later row of another
        // type no longer blocks. On equal dates the higher id wins, and a customer without history
        // passes.
        auto q = Abre("SELECT /*PRG# 0263*/ TIPO FROM (SELECT H.TIPO FROM KORVA_FIN.HISTORICO_BLOQUEIO_CLIENTE H "
                      "WHERE H.CODIGO_CLIENTE = :CLIENTE ORDER BY H.DATA DESC, H.ID_HISTORICO_BLOQUEIO DESC) "
                      "WHERE ROWNUM = 1",
                      {{"CLIENTE", Numero(cliente)}});
        if (!q->IsEmpty() && q->FieldByName("TIPO")->AsString() == "B")
            Recusa(11, "Não é possível realizar esta operação com um Cliente Bloqueado!", Icone::Erro);
    }

    // 12.
    if (!Existe("SELECT 1 FROM KORVA_FIN.CLIENTE_REPRESENTANTE WHERE CODIGO_CLIENTE = :CLIENTE AND "
                "CODIGO_REPRESENTANTE = :REPRESENTANTE",
                {{"CLIENTE", Numero(cliente)}, {"REPRESENTANTE", Numero(representante)}}))
        Recusa(12, "Esse Cliente não é deste Representante!", Icone::Erro);

    // 13. The price table of that number (and company, when tables are kept per company).
    const double numeroTabela = p.N("SEQUENCIAL_TABELA_PRECO");
    {
        // :DESCENTRALIZADA works as a switch: at 0 its half of the OR is true and the company is
        // not compared; at 1 the table must belong to the list's company.
        auto q = Abre("SELECT /*PRG# 0263*/ SEQUENCIAL_TABELA_PRECO FROM KORVA_VEN.TABELA_PRECO WHERE "
                      "SEQUENCIAL_TABELA_PRECO = :NUMERO AND (:DESCENTRALIZADA = 0 OR CODIGO_EMPRESA = :EMPRESA)",
                      {{"NUMERO", Numero(numeroTabela)},
                       {"DESCENTRALIZADA", Numero(lista.tabelaDescentralizada ? 1 : 0)},
                       {"EMPRESA", Numero(lista.empresa)}});
        // A table that is not found is cleared here without a refusal; the rules below then work
        // without one.
        if (q->IsEmpty()) p.F("SEQUENCIAL_TABELA_PRECO")->Clear();
        else p.F("SEQUENCIAL_TABELA_PRECO")->SetAsFloat(q->FieldByName("SEQUENCIAL_TABELA_PRECO")->AsFloat());
    }
    // From here there are two values: numeroTabela, as the order came in, used by rule 14, and
    // tabela, as the row now holds it, used by rules 15 and 16.
    const double tabela = p.N("SEQUENCIAL_TABELA_PRECO");

    // 14.
    if (TabelaBloqueada(numeroTabela, lista.tabelaDescentralizada, lista.empresa))
        Recusa(14, "Não é possível realizar esta operação com uma Tabela Bloqueada!", Icone::Erro);

    // 15. A table the user could choose must be the agent's or the customer's.
    if (form.tabelaPrecoHabilitada &&
        !Existe("SELECT 1 FROM KORVA_VEN.TABELA_PRECO_REPRESENTANTE WHERE SEQUENCIAL_TABELA_PRECO = :T AND "
                "CODIGO_REPRESENTANTE = :R UNION ALL SELECT 1 FROM KORVA_FIN.CLIENTE_TABELA_PRECO WHERE "
                "SEQUENCIAL_TABELA_PRECO = :T AND CODIGO_CLIENTE = :C",
                {{"T", Numero(tabela)}, {"R", Numero(representante)}, {"C", Numero(cliente)}}))
        Recusa(15, "Essa Tabela de Preço não pertence a este Representante!", Icone::Aviso);

    // 16. The payment condition: the customer's situation, instalments, the table.
    {
        // The user works with the condition's code; the rules and the saved row need its internal
        // key, so it is derived again on each save and cleared when the code is unknown.
        const Variant c = BuscaValor("KORVA_VEN.CONDICAO_PAGAMENTO", "SEQUENCIAL_CONDICAO_PAGAMENTO",
                                     "CODIGO_CONDICAO_PAGAMENTO", Variant(p.S("CODIGO_CONDICAO_PAGAMENTO")));
        if (c.IsNull()) p.F("SEQUENCIAL_CONDICAO_PAGAMENTO")->Clear();
        else p.F("SEQUENCIAL_CONDICAO_PAGAMENTO")->SetAsFloat(c.AsFloat());
    }
    const double condicao = p.N("SEQUENCIAL_CONDICAO_PAGAMENTO");
    // Three refusals from the narrowest question to the widest setting: this customer and the
    // order's company, then the condition's own instalments, then the price table left by rule 13.
    if (!CondicaoAutorizada(condicao, cliente, empresaPedido))
        Recusa(16, "Esta Condição de Pagamento não é autorizada para este Cliente!", Icone::Erro);
    if (!Existe("SELECT 1 FROM KORVA_VEN.PARCELA_CONDICAO WHERE SEQUENCIAL_CONDICAO_PAGAMENTO = :C",
                {{"C", Numero(condicao)}}))
        Recusa(16, "Esta Condição de Pagamento não possui parcelas cadastradas !", Icone::Erro);
    if (!CondicaoNaTabela(condicao, tabela))
        Recusa(16, "Esta Condição de Pagamento não está cadastrada para a tabela de preço informada !", Icone::Aviso);

    // 17. The species: the customer's own when it has any, else the agent's; the condition must allow it.
    const double especie = p.N("ID_ESPECIE_COBRANCA");
    // Any value other than 0 turns the whole rule off.
    if (lista.buscaEspecieCobrancaVenda == 0) {
        // One list for both statements: the customer's does not name :R and the agent's does not
        // name :CLIENTE, and Prepara passes over the name that is not there.
        const Binds b{{"E", Numero(especie)}, {"C", Numero(condicao)}, {"CLIENTE", Numero(cliente)},
                      {"R", Numero(representante)}};
        // Added to either statement, so the species must be in the list and allowed for the
        // condition in the same row; failing one of the two gives the same message.
        const std::string permitida =
            " AND KORVA_FIN.PKG_ESPECIE_COBRANCA.ESPECIE_COBRANCA_PERMITIDA(:E, :C) = 1";
        // The form decides whose list applies. The lists are not combined: when the customer has
        // species of its own, one that only the agent has is refused.
        if (form.especiePagamentoCliente != 0) {
            if (!Existe("SELECT 1 FROM KORVA_FIN.ESPECIE_COBRANCA_CLIENTE WHERE CODIGO_CLIENTE = :CLIENTE AND "
                        "ID_ESPECIE_COBRANCA = :E" + permitida,
                        b))
                Recusa(17,
                       "Essa Espécie Cobrança não é autorizada para este Cliente ou não permitida para a Condição de "
                       "Pagamento!",
                       Icone::Erro, Foco::Especie);
        } else if (!Existe("SELECT 1 FROM KORVA_FIN.ESPECIE_COBRANCA_REPRES WHERE CODIGO_REPRESENTANTE = :R AND "
                           "ID_ESPECIE_COBRANCA = :E" + permitida,
                           b)) {
            Recusa(17,
                   "Essa Espécie Cobrança não é desse Representante ou não permitida para a Condição de Pagamento!",
                   Icone::Erro);
        }
    }

    // 18. Region mode: the region's species, the agent of the region, the user's regions.
    if (lista.modo == "R") {
        const Binds b{{"REGIAO", Numero(regiao)}, {"E", Numero(especie)}, {"R", Numero(representante)}};
        // A region without any species listed accepts all of them. Once it has a single row, only
        // the listed ones pass.
        if (Existe("SELECT 1 FROM KORVA_FIN.REGIAO_ESPECIE_COBRANCA WHERE CODIGO_REGIAO_VENDA = :REGIAO",
                   b) &&
            !Existe("SELECT 1 FROM KORVA_FIN.REGIAO_ESPECIE_COBRANCA WHERE CODIGO_REGIAO_VENDA = :REGIAO AND "
                    "ID_ESPECIE_COBRANCA = :E",
                    b))
            Recusa(18, "Espécie de Cobrança não permitida para esta Região de Venda! ", Icone::Erro);
        // Both facts are fetched before the user's rights are looked at, because the branches
        // below combine them in different ways.
        const bool agenteDaRegiao = Existe("SELECT 1 FROM KORVA_FIN.REGIAO_REPRESENTANTE WHERE CODIGO_REGIAO_VENDA = "
                                           ":REGIAO AND CODIGO_REPRESENTANTE = :R",
                                           b);
        const bool regiaoDoUsuario = Existe("SELECT 1 FROM KORVA_FIN.REGIAO_USUARIO WHERE CODIGO_REGIAO_VENDA = "
                                            ":REGIAO AND UPPER(USUARIO) = UPPER(TRIM(USER))",
                                            b);
        // With the right to see all orders, the agent must belong to the region, and the user only
        // when the right to see all regions is missing. Without it both must belong, and one
        // message covers either failure.
        if (lista.visualizarPedidos != 0) {
            if (!agenteDaRegiao)
                Recusa(18, "Este agente não é permitido para a região do cliente!", Icone::Informacao);
            if (lista.visualizarRegioes == 0 && !regiaoDoUsuario)
                Recusa(18,
                       "Região de Venda não permitida para o usuário!\rUsuário sem permissão de visualizar todas as "
                       "regiões de venda",
                       Icone::Informacao);
        } else if (!agenteDaRegiao || !regiaoDoUsuario) {
            Recusa(18, "Este não é um agente válido ou \rRegião de Venda não permitida para o usuário! ",
                   Icone::Informacao);
        }
    }

    // 19. The category of the agent or the customer by the chosen company's filter, and
    // open to the order's company.
    int retornoBenefTerceiro = 0;
    {
        // The filter comes from the parameters of the chosen company, which may differ from the
        // order's own company tested further down.
        const Variant f = BuscaValor("KORVA_VEN.PARAMETROS", "FILTRO_CATEGORIA_PEDIDO", "CODIGO_EMPRESA",
                                     Variant(lista.empresaEscolhida));
        // No value found is treated as filter 0, the agent's categories.
        const int filtro = f.IsNull() ? 0 : static_cast<int>(f.AsInteger());
        const Binds b{{"CAT", Numero(categoria)}, {"R", Numero(representante)}, {"C", Numero(cliente)}};
        const std::string doAgente = "SELECT 1 FROM KORVA_VEN.CATEGORIA_PEDIDO_REPRESENTANTE WHERE "
                                     "SEQUENCIAL_CATEGORIA_PEDIDO = :CAT AND CODIGO_REPRESENTANTE = :R";
        const std::string doCliente = "SELECT 1 FROM KORVA_VEN.CATEGORIA_PEDIDO_CLIENTE WHERE "
                                      "SEQUENCIAL_CATEGORIA_PEDIDO = :CAT AND CODIGO_CLIENTE = :C";
        bool ligada = false;
        std::string mensagem;
        // The message is set in each branch even when the category is linked, because the company
        // test below can still refuse and uses the same text.
        switch (filtro) {
            case 0:
                ligada = Existe(doAgente, b);
                mensagem = "Categoria de Pedido inválida para o Agente ou não permitida para a empresa do  Pedido!";
                break;
            case 1:
                ligada = Existe(doCliente, b);
                mensagem = "Categoria de Pedido inválida para o Cliente ou não permitida para a empresa do  Pedido!";
                break;
            default:
                // 2 and 3; any other filter finds no category.
                ligada = (filtro == 2 || filtro == 3) && (Existe(doAgente, b) || Existe(doCliente, b));
                mensagem =
                    "Categoria de Pedido inválida para o Agente/Cliente! ou não permitida para a empresa do  Pedido!";
                break;
        }
        // A permission of 0 or null opens the category to all companies; 1 asks for a row naming
        // the order's company; any other value matches neither half and refuses.
        const bool daEmpresa =
            Existe("SELECT 1 FROM KORVA_VEN.CATEGORIA_PEDIDO C WHERE C.SEQUENCIAL_CATEGORIA_PEDIDO = :CAT AND "
                   "(NVL(C.PERMISSAO_EMPRESA, 0) = 0 OR (C.PERMISSAO_EMPRESA = 1 AND EXISTS (SELECT 1 FROM "
                   "KORVA_VEN.CATEGORIA_PEDIDO_EMPRESA E WHERE E.SEQUENCIAL_CATEGORIA_PEDIDO = C.SEQUENCIAL_CATEGORIA_PEDIDO "
                   "AND E.CODIGO_EMPRESA = :EMPRESA)))",
                   {{"CAT", Numero(categoria)}, {"EMPRESA", Numero(empresaPedido)}});
        if (!ligada || !daEmpresa) Recusa(19, mensagem, Icone::Informacao);
        // Kept for rule 20, which needs it to know whether the third party's warehouse is
        // required.
        const Variant r = BuscaValor("KORVA_VEN.CATEGORIA_PEDIDO", "NVL(RETORNO_BENEF_TERCEIRO, 0)",
                                     "SEQUENCIAL_CATEGORIA_PEDIDO", Variant(categoria));
        retornoBenefTerceiro = r.IsNull() ? 0 : static_cast<int>(r.AsInteger());
    }

    // 20. The customer entity must be the agent's; a return from a third party's stock
    // needs that third party's warehouse.
    {
        // Rule 12 tied the customer's code to the agent; this ties the entity's code, a separate
        // field of the row, through the customers that belong to it.
        const double entidade = p.N("CODIGO_ENTIDADE_CLIENTE");
        if (!Existe("SELECT 1 FROM KORVA_FIN.CLIENTE_REPRESENTANTE CR JOIN KORVA_VEN.CLIENTE C ON C.CODIGO_CLIENTE = "
                    "CR.CODIGO_CLIENTE JOIN KORVA_VEN.ENTIDADE E ON E.ID_ENTIDADE = C.ID_ENTIDADE WHERE "
                    "E.CODIGO_ENTIDADE = :ENTIDADE AND CR.CODIGO_REPRESENTANTE = :R",
                    {{"ENTIDADE", Numero(entidade)}, {"R", Numero(representante)}}))
            Recusa(20, "Este Cliente não pertence ao Agente informado! ", Icone::Informacao);
        // Asked only for categories flagged 1, so other orders need no warehouse for the
        // customer's entity.
        if (retornoBenefTerceiro == 1 &&
            !Existe("SELECT 1 FROM KORVA_MAT.V_ALMOXARIFADO WHERE DESCRICAO_TIPO = 'Estoque de Terceiro' AND "
                    "ID_ENTIDADE_RELACIONADA = :ENTIDADE",
                    {{"ENTIDADE", Numero(entidade)}})) {
            // Looked up only to complete the message; an entity without a name leaves the text
            // after the dash empty.
            const Variant nome = BuscaValor("KORVA_VEN.ENTIDADE", "NOME", "CODIGO_ENTIDADE", Variant(entidade));
            Recusa(20,
                   "Não existe almoxarifado cadastrado com o tipo 'Estoque de Terceiro' para o terceiro " +
                       Inteiro(entidade) + " - " + (nome.IsNull() ? std::string() : nome.AsString()),
                   Icone::Erro);
        }
    }

    // 21. An order in expedition keeps the entry-consistency flag of its category.
    const std::string situacaoPed = p.S("SITUACAO_PED");
    if (p.Edita() && (situacaoPed == "Expedido" || situacaoPed == "Em Expedição") &&
        p.Mudou("SEQUENCIAL_CATEGORIA_PEDIDO")) {
        // The old value may be held as an integer or as a decimal number, so both are brought to
        // double; a null becomes 0, which stands for no category.
        const db::Value velha = p.Antigo("SEQUENCIAL_CATEGORIA_PEDIDO");
        const double antiga = velha.IsNull() ? 0 : velha.IsInteger() ? static_cast<double>(velha.Integer()) : velha.Float();
        // Both flags in one row. MAX with NVL yields 0 for a category that does not exist, so an
        // order that had none may only change to a category whose flag is 0.
        auto q = Abre("SELECT /*PRG# 0263*/ (SELECT NVL(MAX(GERA_CONSISTENCIA_ENTRADA), 0) FROM "
                      "KORVA_VEN.CATEGORIA_PEDIDO WHERE SEQUENCIAL_CATEGORIA_PEDIDO = :A) A, (SELECT "
                      "NVL(MAX(GERA_CONSISTENCIA_ENTRADA), 0) FROM KORVA_VEN.CATEGORIA_PEDIDO WHERE "
                      "SEQUENCIAL_CATEGORIA_PEDIDO = :N) N FROM DUAL",
                      {{"A", Numero(antiga)}, {"N", Numero(categoria)}});
        if (q->FieldByName("A")->AsInteger() != q->FieldByName("N")->AsInteger())
            Recusa(21,
                   "Não é permitido alterar a Categoria Pedido " + Inteiro(antiga) + " para categoria " +
                       Inteiro(categoria) +
                       ", pois divergem no parâmetro Gera Consistência Entrada.\rInforme uma categoria com o "
                       "parâmetro Gera Consistência Entrada, parametrizado conforme a categoria anterior, ou caso "
                       "\rseja necessário gere um novo pedido com a categoria desejada, e transfira as caixas "
                       "expedidas pelo programa de \"Exportação Produtos Expedidos\".",
                   Icone::Informacao);
    }

    // 22. The customer's credit and order limits.
    if ((p.Insere() && p.N("VALOR_TOTAL") != 0) ||
        (p.Edita() && (p.Mudou("VALOR_TOTAL") || p.Mudou("CODIGO_CLIENTE") || p.Mudou("SEQUENCIAL_CATEGORIA_PEDIDO")))) {
        // The credit limit is asked again only when the total, the customer or the category
        // changed, or for a new order with a value. An empty function means that there is no limit
        // to check.
        if (form.ultrapassouLimiteCredito && form.ultrapassouLimiteCredito())
            Recusa(22, "Valor do Pedido Ultrapassou o limite de Crédito do Cliente !", Icone::Caixa, Foco::Nenhum,
                   ".:: Advertência ::.");
    }
    // Unlike the credit limit, this one is asked on each save, whatever was changed.
    if (form.ultrapassouLimitePedido && form.ultrapassouLimitePedido())
        Recusa(22, "Valor do Pedido Ultrapassou o limite por pedido do Cliente !", Icone::Caixa, Foco::Nenhum,
               ".:: Advertência ::.");

    // 23. The header discounts within the maxima of the form (0: no maximum).
    {
        // Both sides are compared as Currency, so a discount equal to the maximum is not refused
        // because of a binary rounding difference. With a maximum of 5, a discount of 5 passes and
        // 5.01 is refused; with 0, 50 passes.
        auto acima = [&](const char* campo, double maximo) {
            if (maximo == 0) return false;
            return p.F(campo)->AsCurrency() > core::Currency(maximo);
        };
        if (acima("DESCONTO_PROMOCIONAL", form.promocionalAte))
            Recusa(23, "O desconto promocional informado é maior que o desconto promocional máximo permitido.",
                   Icone::Erro);
        if (acima("DESCONTO_ESPECIAL", form.especialAte))
            Recusa(23, "O desconto especial informado é maior que o desconto especial máximo permitido.", Icone::Erro);
        if (acima("DESCONTO_DUPLICATA", form.financeiroAte))
            Recusa(23, "O desconto financeiro informado é maior que o desconto financeiro máximo permitido.",
                   Icone::Erro);
    }

    // 24. The delivery address chosen on the form.
    if (form.localEntrega) p.F("SEQUENCIAL_LOCAL_ENTREGA")->SetAsFloat(*form.localEntrega);
    else p.F("SEQUENCIAL_LOCAL_ENTREGA")->Clear();

    // 25. A commercial section must be one of the customer's; otherwise none.
    {
        // The section is checked only when the customer has sections and the order names one; in
        // the other cases the field ends up empty.
        const bool temSecoes = Existe("SELECT 1 FROM KORVA_VEN.SECAO_COMERCIAL_CLIENTE WHERE CODIGO_CLIENTE = :C",
                                      {{"C", Numero(cliente)}});
        if (temSecoes && !p.Nulo("ID_SECAO_COMERCIAL")) {
            if (!Existe("SELECT 1 FROM KORVA_VEN.SECAO_COMERCIAL_CLIENTE WHERE CODIGO_CLIENTE = :C AND "
                        "ID_SECAO_COMERCIAL = :S",
                        {{"C", Numero(cliente)}, {"S", Numero(p.N("ID_SECAO_COMERCIAL"))}}))
                Recusa(25, "Seção inválida para o cliente informado !", Icone::Erro);
        } else {
            // Also removes a section left over from a former customer when the new one has none.
            // It must happen before rule 32, which uses the section to search for agreements.
            p.F("ID_SECAO_COMERCIAL")->Clear();
        }
    }

    // 26. SUFRAMA validity, up to and including today.
    {
        // A row comes back only when all the conditions hold: the category asks for the check, the
        // customer has a SUFRAMA number, and its date is before today. A date of 13/03/2024 passes
        // on that day and is refused on the 14th. A null date compares as unknown and gives no
        // row, so it passes.
        auto q = Abre("SELECT /*PRG# 0263*/ C.DATA_VALIDADE_SUFRAMA FROM KORVA_VEN.CLIENTE C, KORVA_VEN.CATEGORIA_PEDIDO K "
                      "WHERE C.CODIGO_CLIENTE = :CLIENTE AND K.SEQUENCIAL_CATEGORIA_PEDIDO = :CAT AND "
                      "NVL(K.VALIDA_SUFRAMA, 0) = 1 AND TRIM(C.SUFRAMA) IS NOT NULL AND C.DATA_VALIDADE_SUFRAMA < "
                      "TRUNC(SYSDATE)",
                      {{"CLIENTE", Numero(cliente)}, {"CAT", Numero(categoria)}});
        if (!q->IsEmpty()) {
            // Built here instead of through Recusa because the flag has to be set on the exception
            // before it is thrown.
            ERecusaGravacao e(26,
                              "A data de validade SUFRAMA deste cliente venceu dia " +
                                  core::FormatDateTime("dd/mm/yyyy",
                                                       q->FieldByName("DATA_VALIDADE_SUFRAMA")->AsDateTime()) +
                                  "!\r\nAtualize o cadastro do Cliente ou escolha outra Categoria de Pedido que não "
                                  "valide clientes suframa.",
                              Icone::Erro);
            e.categoriaInvalida = true;
            throw e;
        }
    }

    // 27. A platform order already grouped is not changed.
    if (p.Edita() && !form.modificaItem && p.N("PEDIDO_PLATAFORMA") == 1 &&
        LeConfiguracao("UTILIZA_PEDIDO_PLATAFORMA").AsString() == "1") {
        // A counts the groupings that hold this order, B those whose grouping order has no invoice
        // or one that is not cancelled. The LEFT JOIN keeps the ones without an invoice. A
        // grouping whose only invoice was cancelled gives A = 1 and B = 0, and the order may be
        // changed again.
        auto q = Abre("SELECT /*PRG# 0263*/ (SELECT COUNT(*) FROM KORVA_VEN.ITEM_DISTRIBUICAO_PEDIDO WHERE "
                      "SEQUENCIAL_PEDIDO = :PEDIDO) A, (SELECT COUNT(*) FROM KORVA_VEN.ITEM_DISTRIBUICAO_PEDIDO I "
                      "JOIN KORVA_VEN.DISTRIBUICAO_PEDIDO D ON D.ID_DISTRIBUICAO_PEDIDO = I.ID_DISTRIBUICAO_PEDIDO "
                      "LEFT JOIN KORVA_MAT.NOTA_SAIDA N ON N.SEQUENCIAL_PEDIDO = D.SEQUENCIAL_PEDIDO WHERE "
                      "I.SEQUENCIAL_PEDIDO = :PEDIDO AND (N.SEQUENCIAL_NOTA_SAIDA IS NULL OR NVL(N.SITUACAO, ' ') <> "
                      "'C')) B FROM DUAL",
                      {{"PEDIDO", Numero(seq)}});
        if (q->FieldByName("A")->AsInteger() != 0 && q->FieldByName("B")->AsInteger() == 1)
            Recusa(27, "Alteração não permitida! O Pedido já foi agrupado pelo programa de Agrupamento de Pedidos!",
                   Icone::Erro);
    }

    // 28. An invoiced order whose NF-e went out keeps its state.
    if (p.Edita() && p.Mudou("SITUACAO") &&
        Existe("SELECT 1 FROM KORVA_VEN.PEDIDO P JOIN KORVA_MAT.NOTA_SAIDA N ON N.SEQUENCIAL_PEDIDO = "
               "P.SEQUENCIAL_PEDIDO JOIN KORVA_NFE.NOTA_FISCAL F ON F.ID_NOTA_FISCAL = N.ID_NOTA_FISCAL WHERE "
               "P.SEQUENCIAL_PEDIDO = :PEDIDO AND P.SITUACAO = 'F' AND NVL(F.SITUACAO, ' ') <> 'D'",
               {{"PEDIDO", Numero(seq)}}))
        Recusa(28, "Alteração não permitida! O Pedido já foi faturado e a Nota Fiscal transmitida!", Icone::Erro);

    // 29. An indirect export with items needs a known port.
    if (form.exportacaoVisivel && !form.itensVazios && !p.Nulo("SEQUENCIAL_PORTO") &&
        Existe("SELECT 1 FROM KORVA_VEN.CATEGORIA_PEDIDO WHERE SEQUENCIAL_CATEGORIA_PEDIDO = :CAT AND "
               "NVL(VENDA_EXPORTACAO_INDIRETA, 0) > 0",
               {{"CAT", Numero(categoria)}}) &&
        !Existe("SELECT 1 FROM KORVA_VEN.PORTO WHERE SEQUENCIAL_PORTO = :P", {{"P", Numero(p.N("SEQUENCIAL_PORTO"))}}))
        Recusa(29,
               "ATENÇÃO: O campo Porto de Origem na aba Exportação precisa ser preenchido com um valor válido! Por "
               "favor verifique.",
               Icone::Aviso, Foco::Porto);

    // 30. The taxpayer lookup of a new customer or category.
    if (p.Insere() || p.Mudou("CODIGO_CLIENTE") || p.Mudou("SEQUENCIAL_CATEGORIA_PEDIDO")) {
        // The form may bring its own decision on whether to look up; without one the general
        // function decides by the category.
        const bool consulta_ = form.ativaConsultaSefaz ? form.ativaConsultaSefaz(categoria) : AtivaConsultaSEFAZ(categoria);
        // Without a lookup the customer is taken as enabled. No answer refuses the order here, not
        // even "B": the letter is stored in the row and the save goes on.
        const std::string s = consulta_ ? SituacaoContribuinte(cliente, lista.empresaEscolhida, consulta) : "H";
        p.F("SITUACAO_SINTEGRA")->SetAsString(s);
        // Filled only after a real lookup, so the caller can tell an "H" that was answered from
        // one that was assumed.
        if (consulta_) resultado.sintegra = s;
    }

    // 31.
    if (lista.modo == "E" && p.S("ORIGEM") == "R" && p.Nulo("CODIGO_EQUIPE_VENDA"))
        Recusa(31, "Atenção! Informe a Equipe de Venda!", Icone::Aviso);

    // 32. The commercial agreement of the order's keys (the network's after its own).
    if (p.Insere() || p.Mudou("CODIGO_EMPRESA") || p.Mudou("CODIGO_CLIENTE") || p.Mudou("CODIGO_REPRESENTANTE") ||
        p.Mudou("ID_ESPECIE_COBRANCA") || p.Mudou("SEQUENCIAL_CONDICAO_PAGAMENTO") || p.Mudou("ID_SECAO_COMERCIAL")) {
        // A null key in an agreement means "any", a filled one must match the order's; section 0
        // on the order skips the section test. The discount and its increase come from the same
        // pair: with a financial discount of 0 and an instruction discount of 3, VALOR is 3 and
        // ACRESCER is the instruction's. The second half adds agreements of the head office, found
        // by its CGC and marked to include the network; REDE sorts them after the first half's.
        auto q = Abre(
            "SELECT /*PRG# 0263*/ X.* FROM (SELECT 0 REDE, D.CODIGO_EMPRESA, D.CODIGO_CLIENTE, D.CODIGO_REPRESENTANTE, "
            "D.ID_ESPECIE_COBRANCA, D.SEQUENCIAL_CONDICAO_PAGAMENTO, "
            "CASE WHEN NVL(D.DESCONTO_FINANCEIRO, 0) > 0 THEN D.DESCONTO_FINANCEIRO ELSE NVL(D.DESCONTO_INSTRUCAO, 0) END VALOR, "
            "CASE WHEN NVL(D.DESCONTO_FINANCEIRO, 0) > 0 THEN NVL(D.DESCONTO_FINANCEIRO_ACRESCIDO, 0) "
            "ELSE NVL(D.DESCONTO_INSTRUCAO_ACRESCIDO, 0) END ACRESCER "
            "FROM KORVA_VEN.CONDICAO_DESCONTO D WHERE (D.CODIGO_EMPRESA IS NULL OR D.CODIGO_EMPRESA = :EMPRESA) "
            "AND (D.CODIGO_CLIENTE IS NULL OR D.CODIGO_CLIENTE = :CLIENTE) "
            "AND (D.CODIGO_REPRESENTANTE IS NULL OR D.CODIGO_REPRESENTANTE = :R) "
            "AND (D.ID_ESPECIE_COBRANCA IS NULL OR D.ID_ESPECIE_COBRANCA = :E) "
            "AND (D.SEQUENCIAL_CONDICAO_PAGAMENTO IS NULL OR D.SEQUENCIAL_CONDICAO_PAGAMENTO = :CONDICAO) "
            "AND (:SECAO = 0 OR D.ID_SECAO_COMERCIAL IS NULL OR D.ID_SECAO_COMERCIAL = :SECAO) "
            "UNION ALL SELECT 1 REDE, D.CODIGO_EMPRESA, D.CODIGO_CLIENTE, D.CODIGO_REPRESENTANTE, D.ID_ESPECIE_COBRANCA, "
            "D.SEQUENCIAL_CONDICAO_PAGAMENTO, "
            "CASE WHEN NVL(D.DESCONTO_FINANCEIRO, 0) > 0 THEN D.DESCONTO_FINANCEIRO ELSE NVL(D.DESCONTO_INSTRUCAO, 0) END, "
            "CASE WHEN NVL(D.DESCONTO_FINANCEIRO, 0) > 0 THEN NVL(D.DESCONTO_FINANCEIRO_ACRESCIDO, 0) "
            "ELSE NVL(D.DESCONTO_INSTRUCAO_ACRESCIDO, 0) END "
            "FROM KORVA_VEN.CONDICAO_DESCONTO D JOIN KORVA_VEN.CLIENTE M ON M.CODIGO_CLIENTE = D.CODIGO_CLIENTE "
            "JOIN KORVA_VEN.CLIENTE C ON C.CGC_MATRIZ = M.CGC WHERE C.CODIGO_CLIENTE = :CLIENTE "
            "AND NVL(D.INCLUIR_REDE, 0) = 1 AND D.CODIGO_CLIENTE <> :CLIENTE) X "
            "ORDER BY X.REDE, X.CODIGO_EMPRESA DESC, X.CODIGO_CLIENTE DESC, X.CODIGO_REPRESENTANTE DESC, "
            "X.ID_ESPECIE_COBRANCA DESC, X.SEQUENCIAL_CONDICAO_PAGAMENTO DESC",
            {{"EMPRESA", Numero(empresaPedido)},
             {"CLIENTE", Numero(cliente)},
             {"R", Numero(representante)},
             {"E", Numero(especie)},
             {"CONDICAO", Numero(condicao)},
             {"SECAO", Numero(p.N("ID_SECAO_COMERCIAL"))}});
        // Without an agreement both fields are emptied, so the terms of the former customer or
        // condition do not stay on the order. When none of the keys changed, the query is not run
        // and the stored values stand.
        if (q->IsEmpty()) {
            p.F("CONDICAO_DESCONTO_VALOR")->Clear();
            p.F("CONDICAO_DESCONTO_ACRESCER")->Clear();
        } else {
            // Only the first row is used, so the ORDER BY above decides which agreement the order
            // gets; amounts of several agreements are not added up.
            q->First();
            p.F("CONDICAO_DESCONTO_VALOR")->SetAsCurrency(q->FieldByName("VALOR")->AsCurrency());
            p.F("CONDICAO_DESCONTO_ACRESCER")->SetAsCurrency(q->FieldByName("ACRESCER")->AsCurrency());
        }
    }

    // 33.
    if (p.Nulo("NOTA_DEVOLUCAO") && form.notaDevolucaoVisivel)
        Recusa(33, "Atenção! Categoria utilizada exige que a nota de devolução seja informada! Por Favor verifique!",
               Icone::Erro, Foco::NotaDevolucao);

    // 34. The region's sales sector.
    if (regiao != 0) {
        // The sector is derived from the region on each save and cleared when the region has none,
        // so it cannot lag behind a changed region. An order still without a region keeps the
        // sector it has.
        const Variant setor =
            BuscaValor("KORVA_FIN.REGIAO_VENDA", "SEQUENCIAL_SETOR_VENDA", "CODIGO_REGIAO_VENDA", Variant(regiao));
        if (setor.IsNull()) p.F("SEQUENCIAL_SETOR_VENDA")->Clear();
        else p.F("SEQUENCIAL_SETOR_VENDA")->SetAsFloat(setor.AsFloat());
    }

    // 35. Unticking the store-network distribution drops its rows.
    {
        // A new order has no former value, so it is taken as 0 and the delete below cannot run on
        // insert.
        const db::Value velho = p.Insere() ? db::Value(0) : p.Antigo("DISTRIBUICAO_REDE");
        const double antes = velho.IsNull() ? 0 : velho.IsInteger() ? static_cast<double>(velho.Integer()) : velho.Float();
        // Only the step from 1 to 0 deletes. An order that was already at 0 does not touch the
        // table, and one that stays at 1 keeps its rows.
        if (p.N("DISTRIBUICAO_REDE") == 0 && antes == 1)
            Executa("DELETE FROM KORVA_VEN.PEDIDO_DISTRIBUICAO_REDE WHERE SEQUENCIAL_ITEM_PEDIDO IN (SELECT "
                    "SEQUENCIAL_ITEM_PEDIDO FROM KORVA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = :PEDIDO)",
                    {{"PEDIDO", Numero(seq)}});
    }

    // 36.
    if ((lista.layoutExportacao == 3 || lista.layoutExportacao == 5) && p.Nulo("DATA_ENTREGA"))
        Recusa(36, "É necessário informar a data de entrega!", Icone::Informacao, Foco::DataEntrega);

    // 37 and 38. Active customer and agent entities.
    if (cliente != 0) {
        // The activity flag belongs to the entity, so the customer's code is first turned into the
        // entity's id. A customer without one is asked about as entity 0.
        const Variant e = BuscaValor("KORVA_VEN.CLIENTE", "ID_ENTIDADE", "CODIGO_CLIENTE", Variant(cliente));
        if (EntidadeAtiva(e.IsNull() ? 0 : e.AsFloat()) == 0)
            Recusa(37,
                   "Atenção! Esse Cliente encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! ",
                   Icone::Erro);
    }
    if (representante != 0) {
        // The same way for the agent, from its own table to its entity.
        const Variant e =
            BuscaValor("KORVA_FIN.REPRESENTANTE", "ID_ENTIDADE", "CODIGO_REPRESENTANTE", Variant(representante));
        if (EntidadeAtiva(e.IsNull() ? 0 : e.AsFloat()) == 0)
            Recusa(38, "Atenção! Esse Agente encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! ",
                   Icone::Erro);
    }

    // 39. Only modalities 0 and 3 charge freight to the customer.
    {
        const db::Field* m = p.F("CODIGO_MODALIDADE_FRETE");
        // As in rule 2, a null becomes -1, which is neither 0 nor 3: charging freight without a
        // modality is refused, just as with modality 1, while modality 3 passes.
        const auto mod = m->IsNull() ? -1 : m->AsInteger();
        if (mod != 0 && mod != 3 && p.N("COBRAR_FRETE_VENDA") == 1)
            Recusa(39, "Atenção! Só é permitido cobrar frete do cliente caso a modalidade for ZERO ou TRÊS! ",
                   Icone::Erro);
    }
    // Reached only when no rule refused. The row now holds the derived fields but has not been
    // posted; that is left to the caller.
    return resultado;
}

}  // namespace pedidos

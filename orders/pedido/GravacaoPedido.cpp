// The order header's save rules as a table: each rule one short function over the row and
// what the list and the form hand over, its statements in GravacaoPedido.sql.
#include "orders/pedido/GravacaoPedido.h"

#include <memory>
#include <utility>
#include <vector>

#include "orders/pedido/GravacaoPedido.sql.h"
#include "orders/pedido/PedidoCabecalho.h"
#include "platform/core/Currency.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Format.h"
#include "platform/db/Query.h"
#include "shell/GlobalSessao.h"
#include "shell/GlobalValidacoes.h"

namespace pedidos {

namespace {

namespace sql = GravacaoPedido_sql;

using Binds = std::vector<std::pair<const char*, db::Value>>;

// Every value of a rule's statement is bound, never written into its text; keys as integers.
std::unique_ptr<db::Query> Prepara(const std::vector<std::string>& texto, const Binds& binds) {
    auto q = NovaQuery(texto);
    for (const auto& [nome, v] : binds) {
        // A statement may use only some of the values a rule has at hand.
        db::Param* p = q->Params().FindParam(nome);
        if (!p) continue;
        if (v.IsText()) p->SetAsString(v.Text());
        else if (v.IsNull()) {
            p->SetDataType(db::FieldType::Integer);
            p->Clear();
        } else if (v.IsInteger()) p->SetAsInteger(v.Integer());
        else p->SetAsFloat(v.Float());
    }
    return q;
}

std::unique_ptr<db::Query> Abre(const std::vector<std::string>& texto, const Binds& binds = {}) {
    auto q = Prepara(texto, binds);
    q->Open();
    return q;
}

void Executa(const std::vector<std::string>& texto, const Binds& binds = {}) { Prepara(texto, binds)->ExecSQL(); }

// The statement answers one row whose N counts what it found.
bool Existe(const std::vector<std::string>& texto, const Binds& binds = {}) {
    return Abre(texto, binds)->FieldByName("N")->AsInteger() > 0;
}

db::Value Chave(std::int64_t v) { return db::Value(v); }
db::Value Texto(const std::string& v) { return db::Value(v); }

std::int64_t ChaveDe(const db::Value& v) {
    if (v.IsNull()) return 0;
    return v.IsInteger() ? v.Integer() : static_cast<std::int64_t>(v.Float());
}

// The header row's view of itself: values, old values and what counts as changed.
class Cabecalho {
public:
    explicit Cabecalho(db::DataSet& d) : d_(d), insere_(d.State() == db::DataSetState::Insert) {}
    bool Insere() const { return insere_; }
    bool Edita() const { return d_.State() == db::DataSetState::Edit; }
    db::Field* F(const char* nome) const { return d_.FieldByName(nome); }
    bool Tem(const char* nome) const { return d_.FindField(nome) != nullptr; }
    double N(const char* nome) const { return Tem(nome) ? F(nome)->AsFloat() : 0; }
    // A key column (0 when empty).
    std::int64_t K(const char* nome) const { return Tem(nome) && !F(nome)->IsNull() ? F(nome)->AsInteger() : 0; }
    std::string S(const char* nome) const { return Tem(nome) ? F(nome)->AsString() : std::string(); }
    bool Nulo(const char* nome) const { return !Tem(nome) || F(nome)->IsNull() || F(nome)->AsString().empty(); }
    // New value differs from the old one while in edit (as texts, the way the editor compares).
    bool Mudou(const char* nome) const {
        if (!Edita() || !Tem(nome)) return false;
        const db::Field* f = F(nome);
        return f->OldValue().IsNull() != f->IsNull() || ValorTexto(f->OldValue()) != f->AsString();
    }
    // On insert every field counts as changed.
    bool MudouOuNovo(const char* nome) const { return insere_ || Mudou(nome); }
    db::Value Antigo(const char* nome) const { return Tem(nome) ? F(nome)->OldValue() : db::Value(); }

private:
    static std::string ValorTexto(const db::Value& v) {
        if (v.IsNull()) return {};
        if (v.IsText()) return v.Text();
        const double x = v.IsInteger() ? static_cast<double>(v.Integer()) : v.Float();
        return core::FormatFloat("0.##########", x);
    }
    db::DataSet& d_;
    bool insere_;
};

[[noreturn]] void Recusa(int regra, const std::string& mensagem, Icone icone, Foco foco = Foco::Nenhum,
                         const std::string& titulo = {}) {
    throw ERecusaGravacao(regra, mensagem, icone, foco, titulo);
}

std::string Inteiro(std::int64_t v) { return std::to_string(v); }

// The modality of freight (-1 when none).
std::int64_t Modalidade(const Cabecalho& p) {
    const db::Field* m = p.F("CODIGO_MODALIDADE_FRETE");
    return m->IsNull() ? -1 : m->AsInteger();
}

// Rules 4 and 5: a postal code, its city, the city's IBGE code; the first thing missing.
std::optional<std::string> ProblemaEndereco(const std::vector<std::string>& texto, std::int64_t cliente,
                                            const std::string& semCep, const std::string& semCidade) {
    auto q = Abre(texto, {{"CLIENTE", Chave(cliente)}});
    if (q->IsEmpty()) return std::nullopt;
    q->Last();  // the last row found decides
    const std::string cep = q->FieldByName("CEP")->AsString();
    if (cep.empty()) return semCep;
    if (q->FieldByName("CODIGO_CIDADE")->IsNull())
        return "Verifique o cadastro de CEP!\r" + semCidade + "\rCEP: " + cep;
    if (q->FieldByName("CODIGO_MUNICIPIO_IBGE")->IsNull())
        return "Verifique o cadastro de cidade!\rCódigo do município no IBGE não informado!\rCidade: " +
               q->FieldByName("CODIGO_CIDADE")->AsString() + " - " + q->FieldByName("NOME")->AsString();
    return std::nullopt;
}

const char* const kSemCepEntidade = "Verifique o cadastro de entidade!\rCEP da entidade do cliente não informado!";
const char* const kSemCidadeEntidade = "Cidade não informada para o CEP da entidade do cliente!";
const char* const kSemCepCliente =
    "Verifique o detalhe do cliente no cadastro de entidade!\rCEP do cliente não informado!";
const char* const kSemCidadeCliente = "Cidade não informada para o CEP do cliente!";

// ---- the rules, by number ------------------------------------------------------------------

// 1. An active category.
void Regra01Categoria(PassoGravacao& s) {
    Cabecalho p(s.pedido);
    if (p.MudouOuNovo("SEQUENCIAL_CATEGORIA_PEDIDO") && !CategoriaPedidoAtiva(p.K("SEQUENCIAL_CATEGORIA_PEDIDO")))
        Recusa(1, {}, Icone::Aviso, Foco::Categoria);
}

// 2. Freight paid by the customer for modalities 1, 2 and 4.
void Regra02TipoFrete(PassoGravacao& s) {
    Cabecalho p(s.pedido);
    const auto mod = Modalidade(p);
    p.F("TIPO_FRETE")->SetAsString(mod == 1 || mod == 2 || mod == 4 ? "F" : "C");
}

// 3. Every item's ICMS group must have a row for the new category and the customer's state
// region (the groups' destination).
void Regra03GrupoIcms(PassoGravacao& s) {
    Cabecalho p(s.pedido);
    if (!p.Edita() || p.Nulo("SEQUENCIAL_CATEGORIA_PEDIDO") || !p.Mudou("SEQUENCIAL_CATEGORIA_PEDIDO")) return;
    const std::int64_t categoria = p.K("SEQUENCIAL_CATEGORIA_PEDIDO");
    const std::int64_t regiaoUf =
        ChaveDe(Abre(sql::RegiaoUfCliente, {{"CLIENTE", Chave(p.K("CODIGO_CLIENTE"))}})->FieldByName("R")->Value());
    auto q = Abre(
        sql::GrupoIcmsItens,
        {{"DESTINO", Chave(regiaoUf)}, {"CATEGORIA", Chave(categoria)}, {"PEDIDO", Chave(p.K("SEQUENCIAL_PEDIDO"))}});
    std::string produtos, grupo;
    for (q->First(); !q->Eof(); q->Next()) {
        grupo = q->FieldByName("SEQUENCIAL_GRUPO_ICMS")->AsString();
        if (q->FieldByName("TEM")->AsInteger() > 0) continue;
        if (!produtos.empty()) produtos += "\r";
        produtos +=
            q->FieldByName("CODIGO_PRODUTO")->AsString() + " " + q->FieldByName("DESCRICAO")->AsString().substr(0, 20);
    }
    if (!produtos.empty())
        Recusa(3,
               "Operação cancelada! Os seguintes itens não possuem grupo de icms informado para a categoria " +
                   Inteiro(categoria) + " e destino " + Inteiro(regiaoUf) + "\rGrupo ICMS: " + grupo +
                   "\rProdutos: \r" + produtos,
               Icone::Caixa, Foco::Nenhum, s.lista.tituloLista);
}

// 4. The customer's entity needs a postal code of a city known to the IBGE.
void Regra04EnderecoEntidade(PassoGravacao& s) {
    Cabecalho p(s.pedido);
    if (p.Nulo("CODIGO_CLIENTE")) return;
    if (auto m = ProblemaEndereco(sql::EnderecoEntidade, p.K("CODIGO_CLIENTE"), kSemCepEntidade, kSemCidadeEntidade))
        Recusa(4, *m, Icone::Aviso);
}

// 5. So does the customer itself.
void Regra05EnderecoCliente(PassoGravacao& s) {
    Cabecalho p(s.pedido);
    if (p.Nulo("CODIGO_CLIENTE")) return;
    if (auto m = ProblemaEndereco(sql::EnderecoCliente, p.K("CODIGO_CLIENTE"), kSemCepCliente, kSemCidadeCliente))
        Recusa(5, *m, Icone::Aviso);
}

// 6. The customer's sales region when the order has none.
void Regra06RegiaoVenda(PassoGravacao& s) {
    Cabecalho p(s.pedido);
    if (p.N("SEQUENCIAL_REGIAO_VENDA") != 0) return;
    const Variant regiao =
        BuscaValor("KORVA_VEN.CLIENTE", "SEQUENCIAL_REGIAO_VENDA", "CODIGO_CLIENTE", Variant(p.K("CODIGO_CLIENTE")));
    if (regiao.IsNull())
        Recusa(6,
               " Este cliente não tem uma região de venda cadastrada.\r Cadastre uma região para o cliente ou "
               "informe uma região \r na tela de seleção de pedidos.",
               Icone::Informacao);
    p.F("SEQUENCIAL_REGIAO_VENDA")->SetAsInteger(regiao.AsInteger());
}

// 7. The reserved invoice number: one series and number for one order only.
void Regra07NumeroReservado(PassoGravacao& s) {
    if (!s.form.numeroReservadoVisivel) return;
    Cabecalho p(s.pedido);
    const std::int64_t numero = p.K("NUMERO_RESERVADO_NOTA");
    const std::string serie = p.S("SERIE_RESERVADO_NOTA");
    if (numero > 0 && serie.empty())
        Recusa(7,
               "O Campo Número Nota  Fiscal Reservado foi preenchido e o campo série está vazio! Por Favor "
               "Verifique!",
               Icone::Aviso);
    RegistraNumeroReservado(p.K("SEQUENCIAL_PEDIDO"), numero, serie, p.K("CODIGO_EMPRESA"));
}

// 8. In region mode the region must exist, and be the user's without the right to see all.
void Regra08RegiaoDoUsuario(PassoGravacao& s) {
    if (s.lista.modo != "R") return;
    Cabecalho p(s.pedido);
    const Binds b{{"R", Chave(p.K("SEQUENCIAL_REGIAO_VENDA"))}};
    if (!Existe(s.lista.visualizarPedidos != 0 ? sql::RegiaoExiste : sql::RegiaoDoUsuarioExiste, b))
        Recusa(8, "Região de Venda não permitida para o usuário! ", Icone::Erro);
}

// 9. The sales team: none outside team mode; one of the user's, with the agent as member.
void Regra09EquipeVenda(PassoGravacao& s) {
    Cabecalho p(s.pedido);
    if (s.lista.modo != "E") {
        p.F("ID_EQUIPE_VENDA")->Clear();
        return;
    }
    if (p.Nulo("CODIGO_EQUIPE_VENDA"))
        Recusa(9, "Atenção! É Obrigatório informar a Equipe de Venda. Por favor verifique.", Icone::Informacao);
    const db::Value equipe = Chave(p.K("CODIGO_EQUIPE_VENDA"));
    auto q = Abre(sql::EquipeDoUsuario, {{"EQUIPE", equipe}});
    if (q->IsEmpty())
        Recusa(9,
               "O usuário \"" + UsuarioAtual() +
                   "\" não possui permissão de cadastro de pedidos\rna Equipe de Venda informada ou a equipe de "
                   "venda não existe.\r\rInforme uma Equipe de Venda válida!",
               Icone::Informacao, Foco::Equipe);
    p.F("ID_EQUIPE_VENDA")->SetAsInteger(q->FieldByName("ID_EQUIPE_VENDA")->AsInteger());
    p.F("DESCRICAO_EQUIPE_VENDA")->SetAsString(q->FieldByName("DESCRICAO")->AsString());
    if (!Existe(sql::AgenteDaEquipe, {{"EQUIPE", equipe}, {"AGENTE", Chave(p.K("CODIGO_ENTIDADE_REPRESENTANTE"))}}))
        Recusa(9, "Este representante não existe ou não está relacionado\rcom a Equipe de Venda informada !",
               Icone::Aviso, Foco::Agente);
}

// 10. The list keeps the order's agent.
void Regra10Agente(PassoGravacao& s) { s.resultado.codigoAgente = Cabecalho(s.pedido).K("CODIGO_REPRESENTANTE"); }

// 11. A blocked customer buys only by card.
void Regra11ClienteBloqueado(PassoGravacao& s) {
    Cabecalho p(s.pedido);
    if (p.S("TIPO_ESPECIE_COBRANCA") == "CT") return;
    auto q = Abre(sql::UltimoBloqueioCliente, {{"CLIENTE", Chave(p.K("CODIGO_CLIENTE"))}});
    if (!q->IsEmpty() && q->FieldByName("TIPO")->AsString() == "B")
        Recusa(11, "Não é possível realizar esta operação com um Cliente Bloqueado!", Icone::Erro);
}

// 12. The customer is the agent's.
void Regra12ClienteDoAgente(PassoGravacao& s) {
    Cabecalho p(s.pedido);
    if (!Existe(sql::ClienteDoRepresentante,
                {{"CLIENTE", Chave(p.K("CODIGO_CLIENTE"))}, {"REPRESENTANTE", Chave(p.K("CODIGO_REPRESENTANTE"))}}))
        Recusa(12, "Esse Cliente não é deste Representante!", Icone::Erro);
}

// 13. The price table of that number (and company, when tables are kept per company); the
// number as typed stays for rule 14.
void Regra13TabelaPreco(PassoGravacao& s) {
    Cabecalho p(s.pedido);
    s.tabelaInformada = p.K("SEQUENCIAL_TABELA_PRECO");
    auto q = Abre(sql::TabelaDoNumero, {{"NUMERO", Chave(s.tabelaInformada)},
                                        {"DESCENTRALIZADA", Chave(s.lista.tabelaDescentralizada ? 1 : 0)},
                                        {"EMPRESA", Chave(s.lista.empresa)}});
    if (q->IsEmpty()) p.F("SEQUENCIAL_TABELA_PRECO")->Clear();
    else p.F("SEQUENCIAL_TABELA_PRECO")->SetAsInteger(q->FieldByName("SEQUENCIAL_TABELA_PRECO")->AsInteger());
}

// 14. A blocked table refuses (the number typed, even when rule 13 found no such table).
void Regra14TabelaBloqueada(PassoGravacao& s) {
    if (TabelaBloqueada(static_cast<double>(s.tabelaInformada), s.lista.tabelaDescentralizada,
                        static_cast<double>(s.lista.empresa)))
        Recusa(14, "Não é possível realizar esta operação com uma Tabela Bloqueada!", Icone::Erro);
}

// 15. A table the user could choose must be the agent's or the customer's.
void Regra15TabelaDoAgente(PassoGravacao& s) {
    if (!s.form.tabelaPrecoHabilitada) return;
    Cabecalho p(s.pedido);
    if (!Existe(sql::TabelaDoAgenteOuCliente, {{"T", Chave(p.K("SEQUENCIAL_TABELA_PRECO"))},
                                               {"R", Chave(p.K("CODIGO_REPRESENTANTE"))},
                                               {"C", Chave(p.K("CODIGO_CLIENTE"))}}))
        Recusa(15, "Essa Tabela de Preço não pertence a este Representante!", Icone::Aviso);
}

// 16. The payment condition of the code: the customer's situation, instalments, the table.
void Regra16CondicaoPagamento(PassoGravacao& s) {
    Cabecalho p(s.pedido);
    auto c = Abre(sql::CondicaoDoCodigo, {{"CODIGO", Texto(p.S("CODIGO_CONDICAO_PAGAMENTO"))}});
    if (c->IsEmpty() || c->FieldByName("SEQUENCIAL_CONDICAO_PAGAMENTO")->IsNull())
        p.F("SEQUENCIAL_CONDICAO_PAGAMENTO")->Clear();
    else p.F("SEQUENCIAL_CONDICAO_PAGAMENTO")->SetAsInteger(c->FieldByName("SEQUENCIAL_CONDICAO_PAGAMENTO")->AsInteger());
    const std::int64_t condicao = p.K("SEQUENCIAL_CONDICAO_PAGAMENTO");
    if (!CondicaoAutorizada(condicao, p.K("CODIGO_CLIENTE"), p.K("CODIGO_EMPRESA")))
        Recusa(16, "Esta Condição de Pagamento não é autorizada para este Cliente!", Icone::Erro);
    if (!Existe(sql::CondicaoTemParcelas, {{"C", Chave(condicao)}}))
        Recusa(16, "Esta Condição de Pagamento não possui parcelas cadastradas !", Icone::Erro);
    if (!CondicaoNaTabela(condicao, p.K("SEQUENCIAL_TABELA_PRECO")))
        Recusa(16, "Esta Condição de Pagamento não está cadastrada para a tabela de preço informada !", Icone::Aviso);
}

// 17. The species: the customer's own when it has any, else the agent's; the condition must
// allow it. A species the system chooses is not checked.
void Regra17Especie(PassoGravacao& s) {
    if (s.lista.buscaEspecieCobrancaVenda != 0) return;
    Cabecalho p(s.pedido);
    const Binds b{{"E", Chave(p.K("ID_ESPECIE_COBRANCA"))},
                  {"C", Chave(p.K("SEQUENCIAL_CONDICAO_PAGAMENTO"))},
                  {"CLIENTE", Chave(p.K("CODIGO_CLIENTE"))},
                  {"R", Chave(p.K("CODIGO_REPRESENTANTE"))}};
    if (s.form.especiePagamentoCliente != 0) {
        if (!Existe(sql::EspecieDoCliente, b))
            Recusa(17,
                   "Essa Espécie Cobrança não é autorizada para este Cliente ou não permitida para a Condição de "
                   "Pagamento!",
                   Icone::Erro, Foco::Especie);
    } else if (!Existe(sql::EspecieDoRepresentante, b)) {
        Recusa(17, "Essa Espécie Cobrança não é desse Representante ou não permitida para a Condição de Pagamento!",
               Icone::Erro);
    }
}

// 18. Region mode: the region's species, the agent of the region, the user's regions.
void Regra18Regiao(PassoGravacao& s) {
    if (s.lista.modo != "R") return;
    Cabecalho p(s.pedido);
    const Binds b{{"REGIAO", Chave(p.K("SEQUENCIAL_REGIAO_VENDA"))},
                  {"E", Chave(p.K("ID_ESPECIE_COBRANCA"))},
                  {"R", Chave(p.K("CODIGO_REPRESENTANTE"))}};
    if (Existe(sql::RegiaoTemEspecies, b) && !Existe(sql::EspecieDaRegiao, b))
        Recusa(18, "Espécie de Cobrança não permitida para esta Região de Venda! ", Icone::Erro);
    const bool agenteDaRegiao = Existe(sql::AgenteDaRegiao, b);
    const bool regiaoDoUsuario = Existe(sql::RegiaoDoUsuario, b);
    if (s.lista.visualizarPedidos != 0) {
        if (!agenteDaRegiao) Recusa(18, "Este agente não é permitido para a região do cliente!", Icone::Informacao);
        if (s.lista.visualizarRegioes == 0 && !regiaoDoUsuario)
            Recusa(18,
                   "Região de Venda não permitida para o usuário!\rUsuário sem permissão de visualizar todas as "
                   "regiões de venda",
                   Icone::Informacao);
    } else if (!agenteDaRegiao || !regiaoDoUsuario) {
        Recusa(18, "Este não é um agente válido ou \rRegião de Venda não permitida para o usuário! ",
               Icone::Informacao);
    }
}

// 19. The category of the agent or the customer by the chosen company's filter, and open to
// the order's company.
void Regra19CategoriaDoAgente(PassoGravacao& s) {
    Cabecalho p(s.pedido);
    auto f = Abre(sql::FiltroCategoriaEmpresa, {{"EMPRESA", Chave(s.lista.empresaEscolhida)}});
    const std::int64_t filtro = f->IsEmpty() ? 0 : ChaveDe(f->FieldByName("FILTRO_CATEGORIA_PEDIDO")->Value());
    const Binds b{{"CAT", Chave(p.K("SEQUENCIAL_CATEGORIA_PEDIDO"))},
                  {"R", Chave(p.K("CODIGO_REPRESENTANTE"))},
                  {"C", Chave(p.K("CODIGO_CLIENTE"))}};
    bool ligada = false;
    std::string mensagem;
    switch (filtro) {
        case 0:
            ligada = Existe(sql::CategoriaDoAgente, b);
            mensagem = "Categoria de Pedido inválida para o Agente ou não permitida para a empresa do  Pedido!";
            break;
        case 1:
            ligada = Existe(sql::CategoriaDoCliente, b);
            mensagem = "Categoria de Pedido inválida para o Cliente ou não permitida para a empresa do  Pedido!";
            break;
        default:
            // 2 and 3; any other filter finds no category.
            ligada = (filtro == 2 || filtro == 3) &&
                     (Existe(sql::CategoriaDoAgente, b) || Existe(sql::CategoriaDoCliente, b));
            mensagem =
                "Categoria de Pedido inválida para o Agente/Cliente! ou não permitida para a empresa do  Pedido!";
            break;
    }
    const bool daEmpresa = Existe(sql::CategoriaDaEmpresa, {{"CAT", Chave(p.K("SEQUENCIAL_CATEGORIA_PEDIDO"))},
                                                            {"EMPRESA", Chave(p.K("CODIGO_EMPRESA"))}});
    if (!ligada || !daEmpresa) Recusa(19, mensagem, Icone::Informacao);
}

// 20. The customer entity must be the agent's; a return from a third party's stock needs
// that third party's warehouse.
void Regra20EntidadeDoAgente(PassoGravacao& s) {
    Cabecalho p(s.pedido);
    const std::int64_t entidade = p.K("CODIGO_ENTIDADE_CLIENTE");
    if (!Existe(sql::EntidadeDoAgente, {{"ENTIDADE", Chave(entidade)}, {"R", Chave(p.K("CODIGO_REPRESENTANTE"))}}))
        Recusa(20, "Este Cliente não pertence ao Agente informado! ", Icone::Informacao);
    auto r = Abre(sql::RetornoBeneficiamento, {{"CAT", Chave(p.K("SEQUENCIAL_CATEGORIA_PEDIDO"))}});
    const bool retorno = !r->IsEmpty() && ChaveDe(r->FieldByName("R")->Value()) == 1;
    if (retorno && !Existe(sql::AlmoxarifadoDoTerceiro, {{"ENTIDADE", Chave(entidade)}})) {
        const Variant nome =
            BuscaValor("KORVA_VEN.ENTIDADE", "NOME", "CODIGO_ENTIDADE", Variant(static_cast<double>(entidade)));
        Recusa(20,
               "Não existe almoxarifado cadastrado com o tipo 'Estoque de Terceiro' para o terceiro " +
                   Inteiro(entidade) + " - " + (nome.IsNull() ? std::string() : nome.AsString()),
               Icone::Erro);
    }
}

// 21. An order in expedition keeps the entry-consistency flag of its category.
void Regra21ConsistenciaEntrada(PassoGravacao& s) {
    Cabecalho p(s.pedido);
    const std::string situacao = p.S("SITUACAO_PED");
    if (!p.Edita() || (situacao != "Expedido" && situacao != "Em Expedição") || !p.Mudou("SEQUENCIAL_CATEGORIA_PEDIDO"))
        return;
    const std::int64_t antiga = ChaveDe(p.Antigo("SEQUENCIAL_CATEGORIA_PEDIDO"));
    const std::int64_t categoria = p.K("SEQUENCIAL_CATEGORIA_PEDIDO");
    auto q = Abre(sql::ConsistenciaEntradaCategorias, {{"A", Chave(antiga)}, {"N", Chave(categoria)}});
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

// 22. The customer's credit limit (when the value, customer or category changed) and its
// limit per order.
void Regra22Limites(PassoGravacao& s) {
    Cabecalho p(s.pedido);
    if ((p.Insere() && p.N("VALOR_TOTAL") != 0) || (p.Edita() && (p.Mudou("VALOR_TOTAL") || p.Mudou("CODIGO_CLIENTE") ||
                                                                  p.Mudou("SEQUENCIAL_CATEGORIA_PEDIDO")))) {
        if (s.form.ultrapassouLimiteCredito && s.form.ultrapassouLimiteCredito())
            Recusa(22, "Valor do Pedido Ultrapassou o limite de Crédito do Cliente !", Icone::Caixa, Foco::Nenhum,
                   ".:: Advertência ::.");
    }
    if (s.form.ultrapassouLimitePedido && s.form.ultrapassouLimitePedido())
        Recusa(22, "Valor do Pedido Ultrapassou o limite por pedido do Cliente !", Icone::Caixa, Foco::Nenhum,
               ".:: Advertência ::.");
}

// 23. The header discounts within the maxima of the form (0: no maximum).
void Regra23Descontos(PassoGravacao& s) {
    Cabecalho p(s.pedido);
    auto acima = [&](const char* campo, double maximo) {
        return maximo != 0 && p.F(campo)->AsCurrency() > core::Currency(maximo);
    };
    if (acima("DESCONTO_PROMOCIONAL", s.form.promocionalAte))
        Recusa(23, "O desconto promocional informado é maior que o desconto promocional máximo permitido.",
               Icone::Erro);
    if (acima("DESCONTO_ESPECIAL", s.form.especialAte))
        Recusa(23, "O desconto especial informado é maior que o desconto especial máximo permitido.", Icone::Erro);
    if (acima("DESCONTO_DUPLICATA", s.form.financeiroAte))
        Recusa(23, "O desconto financeiro informado é maior que o desconto financeiro máximo permitido.", Icone::Erro);
}

// 24. The delivery address chosen on the form.
void Regra24LocalEntrega(PassoGravacao& s) {
    db::Field* f = s.pedido.FieldByName("SEQUENCIAL_LOCAL_ENTREGA");
    if (s.form.localEntrega) f->SetAsInteger(*s.form.localEntrega);
    else f->Clear();
}

// 25. A commercial section must be one of the customer's; otherwise none.
void Regra25Secao(PassoGravacao& s) {
    Cabecalho p(s.pedido);
    const db::Value cliente = Chave(p.K("CODIGO_CLIENTE"));
    if (Existe(sql::ClienteTemSecoes, {{"C", cliente}}) && !p.Nulo("ID_SECAO_COMERCIAL")) {
        if (!Existe(sql::SecaoDoCliente, {{"C", cliente}, {"S", Chave(p.K("ID_SECAO_COMERCIAL"))}}))
            Recusa(25, "Seção inválida para o cliente informado !", Icone::Erro);
    } else {
        p.F("ID_SECAO_COMERCIAL")->Clear();
    }
}

// 26. SUFRAMA validity, up to and including today.
void Regra26Suframa(PassoGravacao& s) {
    Cabecalho p(s.pedido);
    auto q = Abre(sql::SuframaVencida,
                  {{"CLIENTE", Chave(p.K("CODIGO_CLIENTE"))}, {"CAT", Chave(p.K("SEQUENCIAL_CATEGORIA_PEDIDO"))}});
    if (q->IsEmpty()) return;
    ERecusaGravacao e(26,
                      "A data de validade SUFRAMA deste cliente venceu dia " +
                          core::FormatDateTime("dd/mm/yyyy", q->FieldByName("DATA_VALIDADE_SUFRAMA")->AsDateTime()) +
                          "!\r\nAtualize o cadastro do Cliente ou escolha outra Categoria de Pedido que não "
                          "valide clientes suframa.",
                      Icone::Erro);
    e.categoriaInvalida = true;
    throw e;
}

// 27. A platform order already grouped is not changed.
void Regra27PedidoPlataforma(PassoGravacao& s) {
    Cabecalho p(s.pedido);
    if (!p.Edita() || s.form.modificaItem || p.N("PEDIDO_PLATAFORMA") != 1 ||
        LeConfiguracao("UTILIZA_PEDIDO_PLATAFORMA").AsString() != "1")
        return;
    auto q = Abre(sql::AgrupamentoPlataforma, {{"PEDIDO", Chave(p.K("SEQUENCIAL_PEDIDO"))}});
    if (q->FieldByName("A")->AsInteger() != 0 && q->FieldByName("B")->AsInteger() == 1)
        Recusa(27, "Alteração não permitida! O Pedido já foi agrupado pelo programa de Agrupamento de Pedidos!",
               Icone::Erro);
}

// 28. An invoiced order whose NF-e went out keeps its state.
void Regra28Faturado(PassoGravacao& s) {
    Cabecalho p(s.pedido);
    if (p.Edita() && p.Mudou("SITUACAO") && Existe(sql::FaturadoComNFe, {{"PEDIDO", Chave(p.K("SEQUENCIAL_PEDIDO"))}}))
        Recusa(28, "Alteração não permitida! O Pedido já foi faturado e a Nota Fiscal transmitida!", Icone::Erro);
}

// 29. An indirect export with items needs a known port.
void Regra29Porto(PassoGravacao& s) {
    Cabecalho p(s.pedido);
    if (!s.form.exportacaoVisivel || s.form.itensVazios || p.Nulo("SEQUENCIAL_PORTO")) return;
    if (Existe(sql::CategoriaExportacaoIndireta, {{"CAT", Chave(p.K("SEQUENCIAL_CATEGORIA_PEDIDO"))}}) &&
        !Existe(sql::PortoExiste, {{"P", Chave(p.K("SEQUENCIAL_PORTO"))}}))
        Recusa(29,
               "ATENÇÃO: O campo Porto de Origem na aba Exportação precisa ser preenchido com um valor válido! Por "
               "favor verifique.",
               Icone::Aviso, Foco::Porto);
}

// 30. The taxpayer lookup of a new customer or category.
void Regra30Contribuinte(PassoGravacao& s) {
    Cabecalho p(s.pedido);
    if (!p.Insere() && !p.Mudou("CODIGO_CLIENTE") && !p.Mudou("SEQUENCIAL_CATEGORIA_PEDIDO")) return;
    const std::int64_t categoria = p.K("SEQUENCIAL_CATEGORIA_PEDIDO");
    const bool consulta =
        s.form.ativaConsultaSefaz ? s.form.ativaConsultaSefaz(categoria) : AtivaConsultaSEFAZ(categoria);
    const std::string situacao =
        consulta ? SituacaoContribuinte(p.K("CODIGO_CLIENTE"), s.lista.empresaEscolhida, s.consulta) : "H";
    p.F("SITUACAO_SINTEGRA")->SetAsString(situacao);
    if (consulta) s.resultado.sintegra = situacao;
}

// 31. An order of the routing origin in team mode needs its team.
void Regra31EquipeRoteiro(PassoGravacao& s) {
    Cabecalho p(s.pedido);
    if (s.lista.modo == "E" && p.S("ORIGEM") == "R" && p.Nulo("CODIGO_EQUIPE_VENDA"))
        Recusa(31, "Atenção! Informe a Equipe de Venda!", Icone::Aviso);
}

// 32. The commercial agreement of the order's keys (the network's after its own).
void Regra32AcordoComercial(PassoGravacao& s) {
    Cabecalho p(s.pedido);
    if (!p.Insere() && !p.Mudou("CODIGO_EMPRESA") && !p.Mudou("CODIGO_CLIENTE") && !p.Mudou("CODIGO_REPRESENTANTE") &&
        !p.Mudou("ID_ESPECIE_COBRANCA") && !p.Mudou("SEQUENCIAL_CONDICAO_PAGAMENTO") && !p.Mudou("ID_SECAO_COMERCIAL"))
        return;
    auto q = Abre(sql::AcordoComercial, {{"EMPRESA", Chave(p.K("CODIGO_EMPRESA"))},
                                         {"CLIENTE", Chave(p.K("CODIGO_CLIENTE"))},
                                         {"R", Chave(p.K("CODIGO_REPRESENTANTE"))},
                                         {"E", Chave(p.K("ID_ESPECIE_COBRANCA"))},
                                         {"CONDICAO", Chave(p.K("SEQUENCIAL_CONDICAO_PAGAMENTO"))},
                                         {"SECAO", Chave(p.K("ID_SECAO_COMERCIAL"))}});
    if (q->IsEmpty()) {
        p.F("CONDICAO_DESCONTO_VALOR")->Clear();
        p.F("CONDICAO_DESCONTO_ACRESCER")->Clear();
        return;
    }
    q->First();
    p.F("CONDICAO_DESCONTO_VALOR")->SetAsCurrency(q->FieldByName("VALOR")->AsCurrency());
    p.F("CONDICAO_DESCONTO_ACRESCER")->SetAsCurrency(q->FieldByName("ACRESCER")->AsCurrency());
}

// 33. A category that bills what a delivery missed needs the return note.
void Regra33NotaDevolucao(PassoGravacao& s) {
    if (Cabecalho(s.pedido).Nulo("NOTA_DEVOLUCAO") && s.form.notaDevolucaoVisivel)
        Recusa(33, "Atenção! Categoria utilizada exige que a nota de devolução seja informada! Por Favor verifique!",
               Icone::Erro, Foco::NotaDevolucao);
}

// 34. The region's sales sector.
void Regra34SetorVenda(PassoGravacao& s) {
    Cabecalho p(s.pedido);
    const std::int64_t regiao = p.K("SEQUENCIAL_REGIAO_VENDA");
    if (regiao == 0) return;
    const Variant setor =
        BuscaValor("KORVA_FIN.REGIAO_VENDA", "SEQUENCIAL_SETOR_VENDA", "CODIGO_REGIAO_VENDA", Variant(regiao));
    if (setor.IsNull()) p.F("SEQUENCIAL_SETOR_VENDA")->Clear();
    else p.F("SEQUENCIAL_SETOR_VENDA")->SetAsInteger(setor.AsInteger());
}

// 35. Unticking the store-network distribution drops its rows.
void Regra35DistribuicaoRede(PassoGravacao& s) {
    Cabecalho p(s.pedido);
    const std::int64_t antes = p.Insere() ? 0 : ChaveDe(p.Antigo("DISTRIBUICAO_REDE"));
    if (p.N("DISTRIBUICAO_REDE") == 0 && antes == 1)
        Executa(sql::ExcluiDistribuicaoRede, {{"PEDIDO", Chave(p.K("SEQUENCIAL_PEDIDO"))}});
}

// 36. The export layouts 3 and 5 need the delivery date.
void Regra36DataEntrega(PassoGravacao& s) {
    if ((s.lista.layoutExportacao == 3 || s.lista.layoutExportacao == 5) && Cabecalho(s.pedido).Nulo("DATA_ENTREGA"))
        Recusa(36, "É necessário informar a data de entrega!", Icone::Informacao, Foco::DataEntrega);
}

// 37. An active customer entity.
void Regra37ClienteAtivo(PassoGravacao& s) {
    const std::int64_t cliente = Cabecalho(s.pedido).K("CODIGO_CLIENTE");
    if (cliente == 0) return;
    const Variant e = BuscaValor("KORVA_VEN.CLIENTE", "ID_ENTIDADE", "CODIGO_CLIENTE", Variant(cliente));
    if (EntidadeAtiva(e.IsNull() ? 0 : e.AsInteger()) == 0)
        Recusa(37, "Atenção! Esse Cliente encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! ",
               Icone::Erro);
}

// 38. An active agent entity.
void Regra38AgenteAtivo(PassoGravacao& s) {
    const std::int64_t representante = Cabecalho(s.pedido).K("CODIGO_REPRESENTANTE");
    if (representante == 0) return;
    const Variant e =
        BuscaValor("KORVA_FIN.REPRESENTANTE", "ID_ENTIDADE", "CODIGO_REPRESENTANTE", Variant(representante));
    if (EntidadeAtiva(e.IsNull() ? 0 : e.AsInteger()) == 0)
        Recusa(38, "Atenção! Esse Agente encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! ",
               Icone::Erro);
}

// 39. Only modalities 0 and 3 charge freight to the customer.
void Regra39FreteCobrado(PassoGravacao& s) {
    Cabecalho p(s.pedido);
    const auto mod = Modalidade(p);
    if (mod != 0 && mod != 3 && p.N("COBRAR_FRETE_VENDA") == 1)
        Recusa(39, "Atenção! Só é permitido cobrar frete do cliente caso a modalidade for ZERO ou TRÊS! ", Icone::Erro);
}

}  // namespace

const std::vector<RegraGravacao>& RegrasGravacao() {
    static const std::vector<RegraGravacao> regras = {
        {1, Regra01Categoria},
        {2, Regra02TipoFrete},
        {3, Regra03GrupoIcms},
        {4, Regra04EnderecoEntidade},
        {5, Regra05EnderecoCliente},
        {6, Regra06RegiaoVenda},
        {7, Regra07NumeroReservado},
        {8, Regra08RegiaoDoUsuario},
        {9, Regra09EquipeVenda},
        {10, Regra10Agente},
        {11, Regra11ClienteBloqueado},
        {12, Regra12ClienteDoAgente},
        {13, Regra13TabelaPreco},
        {14, Regra14TabelaBloqueada},
        {15, Regra15TabelaDoAgente},
        {16, Regra16CondicaoPagamento},
        {17, Regra17Especie},
        {18, Regra18Regiao},
        {19, Regra19CategoriaDoAgente},
        {20, Regra20EntidadeDoAgente},
        {21, Regra21ConsistenciaEntrada},
        {22, Regra22Limites},
        {23, Regra23Descontos},
        {24, Regra24LocalEntrega},
        {25, Regra25Secao},
        {26, Regra26Suframa},
        {27, Regra27PedidoPlataforma},
        {28, Regra28Faturado},
        {29, Regra29Porto},
        {30, Regra30Contribuinte},
        {31, Regra31EquipeRoteiro},
        {32, Regra32AcordoComercial},
        {33, Regra33NotaDevolucao},
        {34, Regra34SetorVenda},
        {35, Regra35DistribuicaoRede},
        {36, Regra36DataEntrega},
        {37, Regra37ClienteAtivo},
        {38, Regra38AgenteAtivo},
        {39, Regra39FreteCobrado},
    };
    return regras;
}

ResultadoGravacao AplicaRegrasGravacao(db::DataSet& pedido, const ContextoGravacao& lista,
                                       const FormularioGravacao& form, const ConsultaCadastro& consulta) {
    ResultadoGravacao resultado;
    PassoGravacao passo{pedido, lista, form, consulta, resultado};
    for (const RegraGravacao& r : RegrasGravacao()) r.aplica(passo);
    return resultado;
}

// ---- the taxpayer, the reserved number, the delivery limit ------------------------------------

std::optional<std::string> ProblemaEnderecoCliente(std::int64_t cliente) {
    if (auto m = ProblemaEndereco(sql::EnderecoEntidade, cliente, kSemCepEntidade, kSemCidadeEntidade)) return m;
    return ProblemaEndereco(sql::EnderecoCliente, cliente, kSemCepCliente, kSemCidadeCliente);
}

std::string DescricaoSituacaoSintegra(const std::string& s) {
    if (s == "F") return "HABILITADO PELO USUÁRIO";
    if (s == "H") return "HABILITADO";
    if (s == "B") return "NÃO HABILITADO - VENDA BLOQUEADA!";
    return "Não foi possível consultar...";
}

std::string SituacaoContribuinte(std::int64_t cliente, std::int64_t empresa, const ConsultaCadastro& consulta) {
    auto c = Abre(sql::ClienteContribuinte, {{"CLIENTE", Chave(cliente)}});
    if (c->IsEmpty()) return "N";
    // Natural persons have no state registration to look up.
    if (c->FieldByName("TIPO_PESSOA")->AsString() != "J") return "H";
    const std::string cnpj = c->FieldByName("CGC")->AsString();
    try {
        if (!consulta) return "N";
        const RespostaCadastro r = consulta(cnpj, c->FieldByName("UF")->AsString(), static_cast<double>(empresa));
        const bool ocorrencia = r.resposta == 0 || r.resposta == 1 || r.resposta == 2 || r.resposta == -1;
        if (!ocorrencia) return "N";
        const core::TDateTime hoje = DataHoraServidor();
        Executa(sql::GravaOcorrenciaConsulta,
                {{"CLIENTE", Chave(cliente)},
                 {"ARQUIVO_NOME", Texto(cnpj + core::FormatDateTime("ddmmyyyy", hoje) + ".xml")},
                 {"XML", Texto(r.xml)}});
        // A connection that failed tells nothing about the taxpayer: not consulted, as a
        // lookup that could not be made, though its occurrence stays recorded.
        if (r.resposta == -1) return "N";
        if (r.resposta != 1) return "H";
        Executa(sql::GravaBloqueioSefaz, {{"CLIENTE", Chave(cliente)}});
        return "B";
    } catch (const core::EAbort&) {
        throw;
    } catch (const std::exception&) {
        return "N";  // what could not be asked or recorded leaves the order to be released by hand
    }
}

void RegistraNumeroReservado(std::int64_t pedido, std::int64_t numero, const std::string& serie, std::int64_t empresa) {
    Executa(sql::ExcluiNumeroReservado, {{"PEDIDO", Chave(pedido)}});
    if (numero == 0) return;
    auto q = Abre(sql::NumeroReservadoDeOutro,
                  {{"SERIE", Texto(serie)}, {"NUMERO", Chave(numero)}, {"PEDIDO", Chave(pedido)}});
    if (!q->IsEmpty())
        Recusa(7,
               "Numeração de Nota Fiscal Reservada não permitida! " + q->FieldByName("MOTIVO")->AsString() +
                   "! Verifique!",
               Icone::Aviso);
    Executa(sql::GravaNumeroReservado, {{"SERIE", Texto(serie)},
                                        {"NUMERO", Chave(numero)},
                                        {"MOTIVO", Texto("Numeração Reservada para o Pedido " + Inteiro(pedido))},
                                        {"EMPRESA", Chave(empresa)},
                                        {"PEDIDO", Chave(pedido)}});
}

core::TDateTime LimiteEntrega(core::TDateTime emissao, int dias, bool diasUteis, std::int64_t empresa) {
    if (!diasUteis) return emissao + dias;
    core::TDateTime data = emissao;
    for (int i = 0; i < dias; ++i) {
        auto q = Prepara(sql::VencimentoProrrogado, {{"EMPRESA", Chave(empresa)}});
        q->ParamByName("DATA")->SetAsDate(data + 1);
        q->Open();
        data = q->FieldByName("D")->AsDateTime();
    }
    return data;
}

}  // namespace pedidos

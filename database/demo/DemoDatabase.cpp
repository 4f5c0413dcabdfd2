#include "database/demo/DemoDatabase.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "database/Schema.h"
#include "database/demo/DemoArmazem.h"
#include "database/demo/DemoCadastros.h"
#include "database/demo/DemoPesagem.h"
#include "database/demo/DemoSequencias.h"
#include "database/demo/DemoSql.h"
#include "database/routines/CheckDigits.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Format.h"
#include "platform/db/Connect.h"

namespace demo {

namespace {

// splitmix64: the same numbers on every platform and library, unlike the standard
// distributions.
class Rng {
public:
    explicit Rng(std::uint64_t seed) : s_(seed) {}
    std::uint64_t Next() {
        std::uint64_t z = (s_ += 0x9E3779B97F4A7C15ULL);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        return z ^ (z >> 31);
    }
    int Int(int lo, int hi) { return lo + int(Next() % std::uint64_t(hi - lo + 1)); }
    bool Chance(int percent) { return Int(1, 100) <= percent; }
    double Real(double lo, double hi) { return lo + (hi - lo) * double(Next() >> 11) / double(1ULL << 53); }
    template <class T>
    const T& Pick(const std::vector<T>& v) {
        return v[size_t(Int(0, int(v.size()) - 1))];
    }

private:
    std::uint64_t s_;
};

// A column value; dates are bound as dates so the engine stores them as such.
struct V {
    db::Value value;
    db::FieldType type = db::FieldType::Unknown;
    V() = default;
    V(int v) : value(v) {}
    V(std::int64_t v) : value(v) {}
    V(double v) : value(v) {}
    V(const char* v) : value(v) {}
    V(std::string v) : value(std::move(v)) {}
    static V Date(core::TDateTime d) {
        V r;
        r.value = db::Value(d);
        r.type = db::FieldType::DateTime;
        return r;
    }
    static V Null() { return V(); }
};

using Row = std::vector<std::pair<const char*, V>>;

class Writer {
public:
    explicit Writer(db::Engine& e) : engine_(e) {}
    void Insert(const std::string& table, const Row& row) {
        std::string cols, marks;
        db::Binds binds;
        binds.reserve(row.size());
        for (auto& [name, v] : row) {
            if (!cols.empty()) {
                cols += ", ";
                marks += ", ";
            }
            cols += name;
            marks += std::string(":") + name;
            binds.push_back({name, v.type, db::ParamDir::In, v.value});
        }
        engine_.Execute("INSERT INTO " + table + " (" + cols + ") VALUES (" + marks + ")", binds);
    }
    void Exec(const std::string& sql) { Executa(engine_, sql); }
    db::Value Scalar(const std::string& sql) { return Escalar(engine_, sql); }
    db::Engine& Engine() { return engine_; }

private:
    db::Engine& engine_;
};

std::string Digits(Rng& r, int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s += char('0' + r.Int(0, 9));
    if (s.find_first_not_of(s[0]) == std::string::npos) s[0] = s[0] == '9' ? '1' : char(s[0] + 1);
    return s;
}

std::string Placa(Rng& r) {
    std::string p;
    for (int i = 0; i < 3; ++i) p += char('A' + r.Int(0, 25));
    p += char('0' + r.Int(0, 9));
    p += char('A' + r.Int(0, 9));
    p += char('0' + r.Int(0, 9));
    p += char('0' + r.Int(0, 9));
    return p;
}

struct Empresa {
    int codigo;
    const char* razao;
    const char* ramo;
    const char* base;
    const char* cep;
};
constexpr std::array<Empresa, 3> kEmpresas{{
    {kEmpresaFrigorifico, "FRIGORIFICO KORVA LTDA", "FRIG", "11444777", "79108-630"},
    {kEmpresaSaboaria, "KORVA SABOARIA E DERIVADOS S.A.", "SOAP", "22555888", "79620-080"},
    {kEmpresaAgro, "KORVA AGRONEGOCIOS LTDA", "AGRI", "33666999", "79840-970"},
}};

struct Produto {
    int empresa;
    const char* codigo;
    const char* descricao;
    const char* unidade;
    const char* classificacao;
    double precoMin, precoMax, qtdMin, qtdMax;
};
const std::vector<Produto> kProdutos{
    {1, "0101", "CARCACA BOVINA CASADA", "KG", "CCO", 17.5, 19.9, 800, 4000},
    {1, "0102", "DIANTEIRO BOVINO COM OSSO", "KG", "CCO", 15.9, 17.8, 300, 2500},
    {1, "0103", "TRASEIRO BOVINO COM OSSO", "KG", "CCO", 21.0, 24.5, 300, 2500},
    {1, "0201", "PICANHA BOVINA RESFRIADA", "KG", "SOS", 59.9, 69.9, 20, 300},
    {1, "0202", "CONTRAFILE BOVINO RESFRIADO", "KG", "SOS", 39.9, 46.0, 30, 400},
    {1, "0203", "ALCATRA BOVINA RESFRIADA", "KG", "SOS", 36.5, 42.0, 30, 400},
    {1, "0204", "FRALDINHA BOVINA RESFRIADA", "KG", "SOS", 32.0, 37.5, 20, 300},
    {1, "0301", "COSTELA BOVINA CONGELADA", "KG", "CCO", 18.9, 22.0, 100, 1200},
    {1, "0401", "FIGADO BOVINO CONGELADO", "KG", "MIU", 9.5, 12.0, 50, 600},
    {1, "0402", "BUCHO BOVINO CONGELADO", "KG", "MIU", 8.0, 10.5, 50, 600},
    {2, "5001", "SABAO EM BARRA GLICERINADO 5X200G", "FD", "ACA", 7.9, 9.5, 100, 1500},
    {2, "5002", "SEBO BOVINO INDUSTRIAL", "KG", "MPR", 4.2, 5.6, 2000, 20000},
    {2, "5003", "SABAO EM PEDRA 1KG", "FD", "ACA", 11.0, 13.9, 50, 900},
    {2, "5004", "GLICERINA BRUTA", "KG", "MPR", 2.1, 3.4, 1000, 12000},
    {3, "7001", "SOJA EM GRAO", "SC", "GRA", 118.0, 141.0, 200, 1500},
    {3, "7002", "MILHO EM GRAO", "SC", "GRA", 52.0, 68.0, 300, 2000},
    {3, "7003", "FARELO DE SOJA", "TN", "GRA", 1850.0, 2300.0, 10, 60},
};

const std::vector<std::string> kPrefixos{"SUPERMERCADO",  "MERCADO",     "ACOUGUE",      "CASA DE CARNES",
                                         "DISTRIBUIDORA", "RESTAURANTE", "CHURRASCARIA", "ATACADAO",
                                         "MERCEARIA",     "EMPORIO",     "COMERCIAL",    "CEREALISTA"};
const std::vector<std::string> kNomes{"SAO JORGE",   "BOA VISTA", "SANTA RITA", "DOIS IRMAOS", "PROGRESSO",
                                      "BOM PRECO",   "CENTRAL",   "DO VALE",    "PRIMAVERA",   "PANTANAL",
                                      "ESTRELA",     "NOVA ERA",  "SERRA AZUL", "SAO BENTO",   "IPE AMARELO",
                                      "TRES LAGOAS", "BOI GORDO", "AMAMBAI",    "PARAISO",     "GUAICURUS"};
const std::vector<std::string> kSufixos{"LTDA", "EIRELI", "S.A.", "ME", "LTDA EPP"};
const std::vector<std::string> kPessoas{"JOAO",   "MARIA",   "JOSE",   "ANA",     "ANTONIO", "FRANCISCA",
                                        "CARLOS", "ADRIANA", "PAULO",  "JULIANA", "MARCOS",  "PATRICIA",
                                        "LUCAS",  "ALINE",   "RAFAEL", "SANDRA",  "GABRIEL", "CAMILA"};
const std::vector<std::string> kSobrenomes{"DA SILVA", "DOS SANTOS", "OLIVEIRA", "SOUZA",   "RODRIGUES",
                                           "FERREIRA", "ALVES",      "PEREIRA",  "LIMA",    "GOMES",
                                           "RIBEIRO",  "CARVALHO",   "ALMEIDA",  "MARTINS", "ROCHA"};
struct Cidade {
    const char* nome;
    const char* uf;
};
const std::vector<Cidade> kCidades{{"CAMPO GRANDE", "MS"}, {"DOURADOS", "MS"},     {"TRES LAGOAS", "MS"},
                                   {"CUIABA", "MT"},       {"RONDONOPOLIS", "MT"}, {"GOIANIA", "GO"},
                                   {"RIO VERDE", "GO"},    {"SAO PAULO", "SP"},    {"CAMPINAS", "SP"},
                                   {"LONDRINA", "PR"},     {"UBERLANDIA", "MG"},   {"PRESIDENTE PRUDENTE", "SP"}};
const std::vector<std::string> kTransportadoras{"TRANSPORTES RODOVIARIOS PANTANAL LTDA", "RODOFRIO LOGISTICA LTDA",
                                                "TRANSCARNES FRIGORIFICADOS LTDA",       "EXPRESSO CERRADO LTDA",
                                                "TRANSLOG TRES LAGOAS EIRELI",           "GRANEL SUL TRANSPORTES S.A."};
const std::vector<std::string> kVeiculos{"CAMINHAO BAU FRIGORIFICO VW 24.280", "CARRETA FRIGORIFICA RANDON",
                                         "TRUCK MERCEDES ATEGO 2426",          "TOCO FORD CARGO 1719",
                                         "BITREM GRANELEIRO FACCHINI",         "CAMINHAO BAU SCANIA P310"};
const std::vector<std::string> kObservacoes{
    "ENTREGAR ATE AS 10H. RECEBIMENTO PELA DOCA 2.",
    "MERCADORIA RESFRIADA: MANTER ENTRE 0 E 4 GRAUS.",
    "CLIENTE EXIGE CERTIFICADO SANITARIO NA ENTREGA.",
    "PAGAMENTO CONFORME CONTRATO DE FORNECIMENTO.",
    "NAO ACEITA ENTREGA AOS SABADOS.",
};

struct Scale {
    int clientes, transportadoras, veiculos, funcionarios, romaneios, dias, hoje;
};
Scale ScaleOf(Size s) {
    if (s == Size::Huge) return {3000, 120, 400, 300, 100000, 2000, 60};
    if (s == Size::Large) return {600, 24, 80, 60, 20000, 400, 60};
    return {40, 6, 12, 10, 240, 60, 18};
}

struct Cadastros {
    std::vector<int> clientes;
    std::map<int, int> entidadeCliente;
    std::vector<int> representantes, marchants;
    std::map<int, int> entidadeRepresentante;
    std::vector<int> transportadoras;
    std::set<int> emitemCte;  // carriers that issue a CT-e for their trips
    struct Veiculo {
        int codigo;
        std::string placa, uf;
    };
    std::vector<Veiculo> veiculos;
    std::vector<int> motoristas, entregadores;
};

class Gerador {
public:
    Gerador(db::Engine& e, const Options& o)
        : w_(e), rng_(o.seed), transporte_(o.seed ^ 0x6D64666520637465ULL), scale_(ScaleOf(o.size)),
          today_(core::DateOf(o.today != 0 ? o.today : core::Now())) {}

    Summary Run() {
        Fixos();
        Pessoas();
        for (int i = 0; i < scale_.romaneios; ++i) Romaneio(i);
        Divergencia();
        PesosFaturados();
        Entregas();
        Expedicao();
        DocumentosEletronicos();
        ConhecimentosEletronicos();
        CartasFrete();
        ManifestosEletronicos();
        AvisosTransportadoras();
        return s_;
    }

private:
    // The surname is drawn before the name, and a carrier's suffix before its name: the
    // order the demo has always drawn them in, which the tests and golden pages hold.
    std::string NomeDePessoa() {
        const std::string sobrenome = rng_.Pick(kSobrenomes);
        return rng_.Pick(kPessoas) + " " + sobrenome;
    }
    std::string NomeDeTransportadora() {
        const std::string sufixo = rng_.Pick(kSufixos);
        return "TRANSPORTES " + rng_.Pick(kNomes) + " " + sufixo;
    }

    int NovaEntidade(const std::string& nome) {
        w_.Insert("KORVA_VEN.ENTIDADE", {{"ID_ENTIDADE", ++entidade_}, {"NOME", nome}, {"ATIVA", 1}});
        return entidade_;
    }

    void Fixos() {
        w_.Insert("KORVA_FIS.PAIS", {{"CODIGO_PAIS", 1058}, {"NOME", "BRASIL"}});
        w_.Insert("KORVA.CONFIG_KORVA", {{"ATIVA_LOG_AUDITORIA", 1},
                                         {"CALCULO_FATURAMENTO", 1},
                                         {"FATURAMENTO_MANUAL", 0},
                                         {"FORMA_FATURAMENTO", 1},
                                         {"MASCARA_CNPJ", "99.999.999/9999-99"},
                                         {"MOEDA_NACIONAL", 1},
                                         {"VALIDAR_CNPJ_CPF", 1},
                                         {"CALCULO_MORA", 1},
                                         {"UTILIZA_LIBERACAO_ROMANEIO", 1},
                                         {"UTILIZA_PEDIDO_BALCAO", 0}});
        w_.Insert("KORVA.PARAMETERS", {{"NAME", "KORVA DEMONSTRACAO"}});
        for (auto& e : kEmpresas) {
            w_.Insert("KORVA_FIS.EMPRESA", {{"CODIGO_EMPRESA", e.codigo},
                                            {"RAZAO_SOCIAL", e.razao},
                                            {"RAMO_ATIVIDADE", e.ramo},
                                            {"CODIGO_PAIS", 1058},
                                            {"CGC", Cnpj(e.base)},
                                            {"CEP", e.cep}});
            // The soap works re-queries its list every minute; the others on demand.
            w_.Insert("KORVA_VEN.PARAMETROS", {{"CODIGO_EMPRESA", e.codigo},
                                               {"DISTRIBUICAO_MARCHANT", e.codigo == kEmpresaFrigorifico ? "A" : "N"},
                                               {"PESQUISA_AUTOMATICA_ROMANEIO", e.codigo == kEmpresaSaboaria ? 1 : 0},
                                               {"SOLICITA_PLACA_EXPEDICAO", 0},
                                               // The soap works opens and closes its billing days.
                                               {"ATIVAR_CONTROLE_DT_FATURAMENTO", e.codigo == kEmpresaSaboaria ? 1 : 0},
                                               {"EXPEDICAO_MANUAL_SIMPLIFICADA", 0},
                                               {"TIPO_NOME_CLIENTE", "R"},
                                               {"VERSAO_XML_NFE", "4.00"},
                                               {"ATIVAR_INTEGRACAO_MULTI_CTE", 0},
                                               {"UTILIZA_MONITORAMENTO_VIAGEM", 0},
                                               // The packing plant prints its DANFEs from the server's PDFs.
                                               {"IMPRIME_DOCUMENTO_PDF", e.codigo == kEmpresaFrigorifico ? 1 : 0},
                                               {"CALCULA_FRETE_AUTOMATICO", 0},
                                               {"PESO_MAXIMO_BALANCAO", 50.0},
                                               {"PESO_MINIMO_BALANCAO", 30.0},
                                               {"PESO_MEDIO_GANCHO", 110.0},
                                               {"PESO_MEDIO_PALLET", 25.0},
                                               {"DESABILITAR_PESAGEM_BALANCAO", 0},
                                               {"INCLUIR_LINHA_DIGITAVEL_DANFE", 0}});
            ++s_.companies;
        }
        // Its billing day of yesterday was closed in the evening, today's opened this morning.
        w_.Insert("KORVA_FIS.CONTROLE_DATA_FATURAMENTO", {{"ID_CONTROLE_DATA_FATURAMENTO", 1},
                                                          {"CODIGO_EMPRESA", kEmpresaSaboaria},
                                                          {"DATA_FATURAMENTO", V::Date(today_ - 1)},
                                                          {"USUARIO_ABERTURA", "KORVA"},
                                                          {"DATA_ABERTURA", V::Date(today_ - 1 + 7.0 / 24)},
                                                          {"USUARIO_FECHAMENTO", "KORVA"},
                                                          {"DATA_FECHAMENTO", V::Date(today_ - 1 + 19.0 / 24)},
                                                          {"SITUACAO", "F"}});
        w_.Insert("KORVA_FIS.CONTROLE_DATA_FATURAMENTO", {{"ID_CONTROLE_DATA_FATURAMENTO", 2},
                                                          {"CODIGO_EMPRESA", kEmpresaSaboaria},
                                                          {"DATA_FATURAMENTO", V::Date(today_)},
                                                          {"USUARIO_ABERTURA", "KORVA"},
                                                          {"DATA_ABERTURA", V::Date(today_ + 7.0 / 24)},
                                                          {"SITUACAO", "A"}});
        w_.Insert("KORVA_FIN.ESPECIE_COBRANCA",
                  {{"ID_ESPECIE_COBRANCA", 1}, {"DESCRICAO", "BOLETO BANCARIO"}, {"TIPO", "CO"}});
        w_.Insert("KORVA_FIN.ESPECIE_COBRANCA",
                  {{"ID_ESPECIE_COBRANCA", 2}, {"DESCRICAO", "DUPLICATA"}, {"TIPO", "CA"}});
        w_.Insert("KORVA_FIN.ESPECIE_COBRANCA",
                  {{"ID_ESPECIE_COBRANCA", 3}, {"DESCRICAO", "DINHEIRO"}, {"TIPO", "DI"}});
        w_.Insert("KORVA_VEN.CATEGORIA_PEDIDO", {{"SEQUENCIAL_CATEGORIA_PEDIDO", 1},
                                                 {"DESCRICAO", "VENDA"},
                                                 {"ATIVA", 1},
                                                 {"GERA_DOC_SEM_VALIDADE_FISCAL", 0},
                                                 {"OBRIGA_CONFERENCIA_PESAGEM", 0},
                                                 {"CONSULTA_SIT_CLIENTE_SEFAZ", 0}});
        w_.Insert("KORVA_VEN.CATEGORIA_PEDIDO", {{"SEQUENCIAL_CATEGORIA_PEDIDO", 2},
                                                 {"DESCRICAO", "VENDA COM PESAGEM"},
                                                 {"ATIVA", 1},
                                                 {"GERA_DOC_SEM_VALIDADE_FISCAL", 0},
                                                 {"OBRIGA_CONFERENCIA_PESAGEM", 1},
                                                 {"CONSULTA_SIT_CLIENTE_SEFAZ", 0}});
        w_.Insert("KORVA_VEN.CATEGORIA_PEDIDO", {{"SEQUENCIAL_CATEGORIA_PEDIDO", 3},
                                                 {"DESCRICAO", "BONIFICACAO"},
                                                 {"ATIVA", 1},
                                                 {"GERA_DOC_SEM_VALIDADE_FISCAL", 0},
                                                 {"OBRIGA_CONFERENCIA_PESAGEM", 0},
                                                 {"CONSULTA_SIT_CLIENTE_SEFAZ", 0}});
        const char* regioes[] = {"CAPITAL", "INTERIOR NORTE", "INTERIOR SUL", "GRANDE SAO PAULO", "CENTRO-OESTE"};
        for (int i = 0; i < 5; ++i)
            w_.Insert("KORVA_FIN.REGIAO_VENDA", {{"CODIGO_REGIAO_VENDA", i + 1}, {"DESCRICAO", regioes[i]}});
        w_.Insert("KORVA_FIN.TIPO_COMISSAO",
                  {{"ID_TIPO_COMISSAO", 1}, {"DESCRICAO", "COMISSAO SOBRE VENDA"}, {"COMPOSICAO", "V"}});
        w_.Insert("KORVA_FIN.TIPO_COMISSAO", {{"ID_TIPO_COMISSAO", 2}, {"DESCRICAO", "MARCHANT"}, {"COMPOSICAO", "R"}});
        const char* setores[] = {"ROTA CENTRO", "ROTA NORTE", "ROTA SUL", "ROTA LESTE"};
        for (int i = 0; i < 4; ++i)
            w_.Insert("KORVA_VEN.SETOR_ENTREGA",
                      {{"ID_SETOR_ENTREGA", i + 1}, {"CODIGO_SETOR_ENTREGA", (i + 1) * 10}, {"DESCRICAO", setores[i]}});
        for (size_t i = 0; i < kProdutos.size(); ++i) {
            auto& p = kProdutos[i];
            w_.Insert("KORVA_MAT.PRODUTO", {{"SEQUENCIAL_PRODUTO", int(i + 1)},
                                            {"CODIGO_PRODUTO", p.codigo},
                                            {"DESCRICAO", p.descricao},
                                            {"UNIDADE", p.unidade},
                                            {"TIPO_CLASSIFICACAO", p.classificacao}});
            ++s_.products;
        }
    }

    void Pessoas() {
        for (int i = 0; i < scale_.clientes; ++i) {
            int codigo = i + 1;
            bool pessoaFisica = rng_.Chance(15);
            std::string razao, fantasia, doc;
            if (pessoaFisica) {
                razao = NomeDePessoa();
                fantasia = razao;
                doc = Cpf(Digits(rng_, 9));
            } else {
                std::string nome = rng_.Pick(kNomes);
                std::string prefixo = rng_.Pick(kPrefixos);
                razao = prefixo + " " + nome + " " + rng_.Pick(kSufixos);
                fantasia = prefixo + " " + nome;
                doc = Cnpj(Digits(rng_, 8));
            }
            const Cidade& c = rng_.Pick(kCidades);
            int ent = NovaEntidade(razao);
            w_.Insert("KORVA_VEN.CLIENTE", {{"CODIGO_CLIENTE", codigo},
                                            {"ID_ENTIDADE", ent},
                                            {"RAZAO_SOCIAL", razao},
                                            {"NOME_FANTASIA", fantasia},
                                            {"CGC", doc},
                                            {"CIDADE", c.nome},
                                            {"UF", c.uf}});
            c_.clientes.push_back(codigo);
            c_.entidadeCliente[codigo] = ent;
            ++s_.customers;
        }
        // Sales representatives, and a few marchants: customers who represent themselves.
        for (int i = 0; i < 6; ++i) {
            std::string nome = NomeDePessoa();
            int ent = NovaEntidade(nome);
            w_.Insert("KORVA_FIN.REPRESENTANTE",
                      {{"CODIGO_REPRESENTANTE", i + 1}, {"ID_ENTIDADE", ent}, {"NOME", nome}, {"ID_TIPO_COMISSAO", 1}});
            c_.representantes.push_back(i + 1);
        }
        for (int i = 0; i < 3 && i < int(c_.clientes.size()); ++i) {
            int cliente = c_.clientes[size_t(i) * 7 % c_.clientes.size()];
            int codigo = 100 + i;
            w_.Insert("KORVA_FIN.REPRESENTANTE", {{"CODIGO_REPRESENTANTE", codigo},
                                                  {"ID_ENTIDADE", c_.entidadeCliente[cliente]},
                                                  {"NOME", "MARCHANT " + std::to_string(i + 1)},
                                                  {"ID_TIPO_COMISSAO", 2}});
            c_.marchants.push_back(cliente);
            c_.entidadeRepresentante[cliente] = codigo;
        }
        for (int i = 0; i < scale_.transportadoras; ++i) {
            std::string nome = i < int(kTransportadoras.size())
                                   ? kTransportadoras[size_t(i)]
                                   : NomeDeTransportadora();
            int ent = NovaEntidade(nome);
            w_.Insert("KORVA_VEN.TRANSPORTADORA", {{"SEQUENCIAL_TRANSPORTADORA", i + 1},
                                                   {"ID_ENTIDADE", ent},
                                                   {"RAZAO_SOCIAL", nome},
                                                   {"CGC", Cnpj(Digits(rng_, 8))},
                                                   {"GERAR_CONHECIMENTO_TRANSPORTE", i % 4 == 3 ? 1 : 0},
                                                   {"GERA_MDFE_AUTOMATICO", i % 2}});
            c_.transportadoras.push_back(i + 1);
            if (i % 4 == 3) c_.emitemCte.insert(i + 1);
            ++s_.carriers;
        }
        // The company's own fleet: the carrier with the frigorífico's CNPJ issues the
        // MDF-e of its load lists when they are invoiced; the key after the carriers is
        // the agro company's own carrier's.
        w_.Insert("KORVA_VEN.TRANSPORTADORA", {{"SEQUENCIAL_TRANSPORTADORA", scale_.transportadoras + 2},
                                               {"RAZAO_SOCIAL", kEmpresas[0].razao},
                                               {"CGC", Cnpj(kEmpresas[0].base)},
                                               {"GERAR_CONHECIMENTO_TRANSPORTE", 0},
                                               {"GERA_MDFE_AUTOMATICO", 1}});
        for (int i = 0; i < scale_.veiculos; ++i) {
            Cadastros::Veiculo v{i + 1, Placa(rng_), rng_.Chance(70) ? "MS" : rng_.Pick(kCidades).uf};
            w_.Insert("KORVA_FRO.EQUIPAMENTO", {{"CODIGO_EQUIPAMENTO", v.codigo},
                                                {"DESCRICAO", rng_.Pick(kVeiculos)},
                                                {"PLACA", v.placa},
                                                {"NUMERO_PLACA", v.placa},
                                                {"CONDICAO_EQUIPAMENTO", i % 3 == 0 ? "T" : "P"},
                                                {"UF_PLACA", v.uf},
                                                {"CAPACIDADE_CARGA", double(rng_.Int(8, 32) * 1000)},
                                                {"ATIVO_INATIVO", "A"}});
            c_.veiculos.push_back(v);
            ++s_.vehicles;
        }
        for (int i = 0; i < scale_.funcionarios; ++i) {
            std::string nome = NomeDePessoa();
            w_.Insert("KORVA_RH.FUNCIONARIO", {{"CODIGO_FUNCIONARIO", i + 1}, {"NOME", nome}, {"CODIGO_EMPRESA", 1}});
            (i % 3 == 0 ? c_.entregadores : c_.motoristas).push_back(i + 1);
        }
    }

    // A truck of the meat plant weighed 350 kg heavier than its two ready load lists, so
    // "&Faturar" on either opens the weighing divergence. SUPERVISOR (password "balanca")
    // may release it; the release notice goes to the supervisor's manager. Drawn without
    // the generator, so the other rows stay what the seed gave.
    // What the expedition and load-list building work on, drawn without the generator so
    // the other rows stay what the seed gave: the freight modalities and states, each
    // vehicle's usual crew, and a meat distributor working with the simplified manual
    // expedition, whose approved orders of today have no load list yet, their items shipped
    // in bulk; one in four already expedited. Their category needs no customer
    // consultation. The load-list sequence continues after the load lists made above.
    void Expedicao() {
        Rng r(0x6578706564696361ULL ^ std::uint64_t(scale_.romaneios));
        const char* modalidades[] = {"Contratação do Frete por conta do Remetente (CIF)",
                                     "Contratação do Frete por conta do Destinatário (FOB)",
                                     "Contratação do Frete por conta de Terceiros",
                                     "Transporte Próprio por conta do Remetente",
                                     "Transporte Próprio por conta do Destinatário",
                                     nullptr,
                                     nullptr,
                                     nullptr,
                                     nullptr,
                                     "Sem Ocorrência de Transporte"};
        for (int m = 0; m <= 9; ++m)
            if (modalidades[m])
                w_.Insert("KORVA_FIS.MODALIDADE_FRETE_NFE",
                          {{"CODIGO_MODALIDADE_FRETE", m}, {"DESCRICAO", modalidades[m]}});
        std::set<std::string> ufs;
        for (auto& c : kCidades) ufs.insert(c.uf);
        // The states' offsets from UTC, which a CT-e cancellation sends.
        auto fuso = [](const std::string& uf) {
            if (uf == "AC") return "-05:00";
            if (uf == "MS" || uf == "MT" || uf == "RO" || uf == "RR" || uf == "AM") return "-04:00";
            return "-03:00";
        };
        for (auto& uf : ufs) w_.Insert("KORVA_MAT.ESTADO", {{"UF", uf}, {"NOME", uf}, {"FUSO_HORARIO", fuso(uf)}});
        for (size_t i = 0; i < c_.veiculos.size(); ++i) {
            Row crew{{"CODIGO_EQUIPAMENTO", c_.veiculos[i].codigo},
                     {"CODIGO_MOTORISTA", c_.motoristas[i % c_.motoristas.size()]}};
            if (i % 2 == 0) crew.push_back({"CODIGO_ENTREGADOR", c_.entregadores[i % c_.entregadores.size()]});
            w_.Insert("KORVA_VEN.PARAMETRO_EQUIPAMENTO", crew);
        }
        w_.Insert("KORVA_VEN.CATEGORIA_PEDIDO", {{"SEQUENCIAL_CATEGORIA_PEDIDO", 4},
                                                 {"DESCRICAO", "VENDA EXPEDICAO MANUAL"},
                                                 {"ATIVA", 1},
                                                 {"GERA_DOC_SEM_VALIDADE_FISCAL", 0},
                                                 {"OBRIGA_CONFERENCIA_PESAGEM", 0},
                                                 {"CONSULTA_SIT_CLIENTE_SEFAZ", 0}});
        w_.Insert("KORVA_FIS.EMPRESA", {{"CODIGO_EMPRESA", kEmpresaDistribuidora},
                                        {"RAZAO_SOCIAL", "KORVA DISTRIBUIDORA DE CARNES LTDA"},
                                        {"RAMO_ATIVIDADE", "FRIG"},
                                        {"CODIGO_PAIS", 1058},
                                        {"CGC", Cnpj("44777000")},
                                        {"CEP", "79002-070"}});
        w_.Insert("KORVA_VEN.PARAMETROS", {{"CODIGO_EMPRESA", kEmpresaDistribuidora},
                                           {"DISTRIBUICAO_MARCHANT", "N"},
                                           {"PESQUISA_AUTOMATICA_ROMANEIO", 0},
                                           {"EXPEDICAO_MANUAL_SIMPLIFICADA", 1},
                                           {"TIPO_NOME_CLIENTE", "R"},
                                           {"VERSAO_XML_NFE", "4.00"},
                                           {"UTILIZA_ORDEM_ENTREGA", 0},
                                           {"FRETE_PADRAO", 0}});
        ++s_.companies;
        std::vector<const Produto*> meus;
        for (auto& pr : kProdutos)
            if (pr.empresa == kEmpresaFrigorifico) meus.push_back(&pr);
        const int pedidos = std::max(8, scale_.romaneios / 10);
        for (int k = 0; k < pedidos; ++k) {
            const int sp = ++pedido_;
            const bool expedido = k % 4 == 3;
            const int cliente = c_.clientes[size_t(r.Int(0, int(c_.clientes.size()) - 1))];
            double total = 0;
            std::vector<Row> itens;
            for (int n = r.Int(1, 3); n > 0; --n) {
                const Produto& pr = *meus[size_t(r.Int(0, int(meus.size()) - 1))];
                double qtd = std::round(r.Real(pr.qtdMin, pr.qtdMax) / 10);
                double preco = std::round(r.Real(pr.precoMin, pr.precoMax) * 100) / 100;
                total += qtd * preco;
                itens.push_back({{"SEQUENCIAL_ITEM_PEDIDO", ++item_},
                                 {"SEQUENCIAL_PEDIDO", sp},
                                 {"SEQUENCIAL_PRODUTO", int(&pr - kProdutos.data()) + 1},
                                 {"QUANTIDADE", qtd},
                                 {"QUANTIDADE_FATURAR", qtd},
                                 {"QUANTIDADE_EXPEDIDO", expedido ? qtd : 0.0},
                                 {"QUANTIDADE_PESO", expedido ? qtd : 0.0},
                                 {"PESO", qtd},
                                 {"VALOR_UNITARIO", preco},
                                 {"SITUACAO", "A"},
                                 {"MODO_EMBARQUE", "B"},
                                 {"TIPO_QUANTIDADE", "P"},
                                 {"EXPEDIDO", expedido ? 1 : 0}});
            }
            w_.Insert("KORVA_VEN.PEDIDO", {{"SEQUENCIAL_PEDIDO", sp},
                                           {"NUMERO_PEDIDO", sp},
                                           {"CODIGO_EMPRESA", kEmpresaDistribuidora},
                                           {"CODIGO_CLIENTE", cliente},
                                           {"CODIGO_REPRESENTANTE", c_.representantes.front()},
                                           {"ID_ESPECIE_COBRANCA", 1},
                                           {"SEQUENCIAL_CATEGORIA_PEDIDO", 4},
                                           {"DATA_PEDIDO", V::Date(today_)},
                                           {"DATA_EMISSAO", V::Date(today_)},
                                           {"DATA_ENTREGA", V::Date(today_ + 1)},
                                           {"SITUACAO", "A"},
                                           {"REENTREGA", 0},
                                           {"EXPEDIDO", expedido ? 1 : 0},
                                           {"CODIGO_MODALIDADE_FRETE", 0},
                                           {"SEQUENCIAL_REGIAO_VENDA", 1},
                                           {"VALOR_TOTAL", std::round(total * 100) / 100}});
            ++s_.orders;
            for (auto& i : itens) {
                w_.Insert("KORVA_VEN.ITEM_PEDIDO", i);
                ++s_.items;
            }
        }
        for (int n = 0; n < scale_.romaneios + 2; ++n) w_.Exec("SELECT KORVA_VEN.SQ_ROMANEIO.NEXTVAL FROM DUAL");
    }

    void Divergencia() {
        const int empresa = kEmpresaFrigorifico;
        const auto& veiculo = c_.veiculos.front();
        const core::TDateTime hora = today_ + core::EncodeTime(6, 30, 0, 0);
        const int pesagem = ++pesagem_;
        double carregado = 0;
        std::vector<int> romaneios;
        for (int k = 0; k < 2; ++k) {
            const int seq = scale_.romaneios + 1 + k;
            romaneios.push_back(seq);
            w_.Insert("KORVA_VEN.ROMANEIO", {{"SEQUENCIAL_ROMANEIO", seq},
                                             {"CODIGO_EMPRESA", empresa},
                                             {"DATA", V::Date(hora)},
                                             {"SITUACAO", "A"},
                                             {"CODIGO_MODALIDADE_FRETE", 0},
                                             {"CODIGO_REGIAO_VENDA", 1},
                                             {"ID_SETOR_ENTREGA", 1},
                                             {"USUARIO_INCLUSAO", "KORVA"},
                                             {"DATA_INCLUSAO", V::Date(hora)},
                                             {"SEQUENCIAL_TRANSPORTADORA", c_.transportadoras.front()},
                                             {"CODIGO_VEICULO", veiculo.codigo},
                                             {"CODIGO_MOTORISTA", c_.motoristas.front()},
                                             {"PLACA_VEICULO", veiculo.placa},
                                             {"UF_PLACA", veiculo.uf},
                                             {"NUMERO_LACRE", "L9" + std::to_string(seq)},
                                             {"HORARIO_LACRE", V::Date(hora + 0.02)},
                                             {"QUANTIDADE_GANCHO", k == 0 ? 12 : 0},
                                             {"QUANTIDADE_PALLET", k == 0 ? 0 : 4},
                                             {"ID_PESAGEM", pesagem},
                                             {"LOCAL_EXPEDICAO", "F"}});
            ++s_.loadLists;
            const int sp = ++pedido_;
            const double liquido = k == 0 ? 4180 : 6250, bruto = liquido + (k == 0 ? 96 : 140);
            w_.Insert("KORVA_VEN.PEDIDO", {{"SEQUENCIAL_PEDIDO", sp},
                                           {"NUMERO_PEDIDO", sp},
                                           {"CODIGO_EMPRESA", empresa},
                                           {"CODIGO_CLIENTE", c_.clientes[size_t(k) % c_.clientes.size()]},
                                           {"CODIGO_REPRESENTANTE", c_.representantes.front()},
                                           {"ID_ESPECIE_COBRANCA", 1},
                                           {"SEQUENCIAL_CATEGORIA_PEDIDO", 1},
                                           {"SEQUENCIAL_ROMANEIO", seq},
                                           {"DATA_PEDIDO", V::Date(today_)},
                                           {"SITUACAO", "A"},
                                           {"REENTREGA", 0},
                                           {"EXPEDIDO", 1},
                                           {"VALOR_TOTAL", liquido * 21.5}});
            ++s_.orders;
            w_.Insert("KORVA_VEN.ITEM_PEDIDO", {{"SEQUENCIAL_ITEM_PEDIDO", ++item_},
                                                {"SEQUENCIAL_PEDIDO", sp},
                                                {"SEQUENCIAL_PRODUTO", 1},
                                                {"QUANTIDADE", liquido},
                                                {"QUANTIDADE_FATURAR", liquido},
                                                {"QUANTIDADE_EXPEDIDO", k == 0 ? 190.0 : 250.0},
                                                {"QUANTIDADE_PESO", liquido},
                                                {"QUANTIDADE_PESO_BRUTO", bruto},
                                                {"PESO", liquido},
                                                {"VALOR_UNITARIO", 21.5},
                                                {"EXPEDIDO", 1},
                                                {"QUANTIDADE_ORIGINAL", liquido},
                                                {"MODO_EMBARQUE", "B"},
                                                {"TIPO_UNIDADE_MEDIDA", "P"}});
            ++s_.items;
            carregado += bruto;
        }
        carregado += 12 * 110.0 + 4 * 25.0;
        const double tara = 14800, liquido = carregado + 350;
        w_.Insert("KORVA_PEC.PESAGEM", {{"ID_PESAGEM", pesagem},
                                        {"CODIGO_EMPRESA", empresa},
                                        {"DATA_CRIACAO", V::Date(hora)},
                                        {"PLACA", veiculo.placa},
                                        {"DATA_TARA", V::Date(hora - 0.04)},
                                        {"TARA", tara},
                                        {"PESO_BRUTO", tara + liquido},
                                        {"PESO_LIQUIDO", liquido},
                                        {"CANCELADO", 0}});

        const int supervisor = scale_.funcionarios + 1, gerente = scale_.funcionarios + 2;
        w_.Insert("KORVA.USUARIO_BANCO", {{"USERNAME", "SUPERVISOR"},
                                          {"SENHA_HASH",
                                           "pbkdf2-sha256$10000$6b6f7276612d64656d6f2d62616c616e$"
                                           "575f3f1eeb78b85ec8f899cee43335f81406f1fa67c0871888d55f085d2458ea"}});
        w_.Insert("KORVA_RH.FUNCIONARIO", {{"CODIGO_FUNCIONARIO", supervisor},
                                           {"NOME", "SUPERVISOR DE EXPEDICAO"},
                                           {"CODIGO_EMPRESA", empresa},
                                           {"USERNAME", "SUPERVISOR"},
                                           {"LIBERA_CARREGAMENTO_DIVERGENTE", 1}});
        const int entidade = NovaEntidade("GERENTE INDUSTRIAL");
        w_.Insert("KORVA_RH.FUNCIONARIO", {{"CODIGO_FUNCIONARIO", gerente},
                                           {"NOME", "GERENTE INDUSTRIAL"},
                                           {"CODIGO_EMPRESA", empresa},
                                           {"ID_ENTIDADE", entidade}});
        w_.Insert("KORVA_RH.FUNCIONARIO_SUBORDINADO",
                  {{"CODIGO_FUNCIONARIO", gerente}, {"CODIGO_FUNCIONARIO_SUBORDINADO", supervisor}});
        w_.Insert("KORVA_VEN.ENTIDADE_EMAIL", {{"ID_ENTIDADE_EMAIL", 1},  // the demo has no other addresses
                                               {"ID_ENTIDADE", entidade},
                                               {"TIPO_MAIL", "PE"},
                                               {"EMAIL", "gerente.industrial@frigorifico.exemplo"}});
    }

    enum class Estado { Pendente, Apto, Faturado, Autorizado };

    Estado Sorteia(int dias) {
        int r = rng_.Int(1, 100);
        if (dias == 0)
            return r <= 40   ? Estado::Pendente
                   : r <= 70 ? Estado::Apto
                   : r <= 85 ? Estado::Faturado
                             : Estado::Autorizado;
        if (dias <= 3)
            return r <= 15   ? Estado::Pendente
                   : r <= 35 ? Estado::Apto
                   : r <= 60 ? Estado::Faturado
                             : Estado::Autorizado;
        return r <= 3 ? Estado::Pendente : r <= 6 ? Estado::Apto : r <= 16 ? Estado::Faturado : Estado::Autorizado;
    }

    int Empresa(int i) {
        if (i < scale_.hoje) return kEmpresas[size_t(i % 3)].codigo;
        int r = rng_.Int(1, 100);
        return r <= 60 ? kEmpresaFrigorifico : r <= 85 ? kEmpresaSaboaria : kEmpresaAgro;
    }

    void Romaneio(int i) {
        int seq = i + 1;
        int empresa = Empresa(i);
        // The first load lists are today's and yesterday's, so the first look at the
        // workbench has something to show.
        int dias = i < scale_.hoje ? 0 : i < 2 * scale_.hoje ? 1 : rng_.Int(0, scale_.dias);
        // Drawn second, minute, hour: the order the demo has always drawn them in.
        const int segundo = rng_.Int(0, 59), minuto = rng_.Int(0, 59), hora = rng_.Int(5, 17);
        core::TDateTime data = today_ - dias + core::EncodeTime(hora, minuto, segundo);
        Estado estado = Sorteia(dias);
        bool faturado = estado == Estado::Faturado || estado == Estado::Autorizado;

        // Transport data: complete once ready; a pending one misses the plate, its state
        // or (most often) the seal.
        const auto& veiculo = c_.veiculos[size_t(rng_.Int(0, int(c_.veiculos.size()) - 1))];
        int modalidade = rng_.Chance(80) ? 0 : 1;
        bool placa = true, uf = true, lacre = true, liberado = false;
        if (estado == Estado::Pendente) {
            int falta = rng_.Int(1, 10);
            lacre = falta > 4 ? false : rng_.Chance(50);
            placa = falta > 2;
            uf = falta != 3 && placa;
            if (placa && uf && lacre) lacre = false;
        } else if (estado == Estado::Apto) {
            int r = rng_.Int(1, 10);
            if (r == 1) {  // no transport of ours: the seal alone
                modalidade = 9;
                placa = uf = false;
            } else if (r == 2) {  // released for invoicing before the truck arrived
                placa = uf = lacre = false;
                liberado = true;
            }
        }
        std::string numeroLacre = "L" + std::to_string(100000 + rng_.Int(0, 899999));
        Row rom{{"SEQUENCIAL_ROMANEIO", seq},
                {"CODIGO_EMPRESA", empresa},
                {"DATA", V::Date(data)},
                {"SITUACAO", faturado ? "F" : "A"},
                {"CODIGO_MODALIDADE_FRETE", modalidade},
                {"CODIGO_REGIAO_VENDA", rng_.Int(1, 5)},
                {"ID_SETOR_ENTREGA", rng_.Int(1, 4)},
                {"USUARIO_INCLUSAO", "KORVA"},
                {"DATA_INCLUSAO", V::Date(data)},
                {"VALOR_FRETE", std::round(rng_.Real(0.08, 0.25) * 10000) / 10000},
                {"LOCAL_EXPEDICAO", "F"}};
        int transportadora = 0;
        if (modalidade != 9) {
            transportadora = rng_.Pick(c_.transportadoras);
            rom.push_back({"SEQUENCIAL_TRANSPORTADORA", transportadora});
            rom.push_back({"CODIGO_VEICULO", veiculo.codigo});
            rom.push_back({"CODIGO_MOTORISTA", rng_.Pick(c_.motoristas)});
            if (rng_.Chance(60)) rom.push_back({"CODIGO_ENTREGADOR", rng_.Pick(c_.entregadores)});
        }
        if (placa) rom.push_back({"PLACA_VEICULO", veiculo.placa});
        if (uf) rom.push_back({"UF_PLACA", veiculo.uf});
        if (lacre) {
            rom.push_back({"NUMERO_LACRE", numeroLacre});
            rom.push_back({"HORARIO_LACRE", V::Date(data + 0.05)});
        }
        if (liberado) {
            rom.push_back({"USUARIO_LIBERACAO_FATURAMENTO", "SUPERVISOR"});
            rom.push_back({"DATA_LIBERACAO_FATURAMENTO", V::Date(data + 0.02)});
        }
        // The weighing is written once the orders are known: a ready load list's truck
        // weighs what was loaded on it, so the invoice run finds no divergence.
        Row pesagemRow;
        if (placa && (estado != Estado::Pendente || rng_.Chance(30))) {
            int pesagem = ++pesagem_;
            double tara = double(rng_.Int(9000, 16000));
            double bruto = double(rng_.Int(20000, 42000));
            pesagemRow = {{"ID_PESAGEM", pesagem},
                          {"CODIGO_EMPRESA", empresa},
                          {"DATA_CRIACAO", V::Date(data)},
                          {"PLACA", veiculo.placa},
                          {"DATA_TARA", V::Date(data + 0.01)},
                          {"TARA", tara},
                          {"PESO_BRUTO", bruto},
                          {"CANCELADO", 0}};
            rom.push_back({"ID_PESAGEM", pesagem});
        }
        double carregado = 0;
        if (rng_.Chance(25)) rom.push_back({"OBSERVACOES", rng_.Pick(kObservacoes)});
        // Now and then a load list is grouped under the previous one of its company and day.
        auto anterior = ultimoDoDia_.find({empresa, int(std::floor(data))});
        if (!faturado && anterior != ultimoDoDia_.end() && rng_.Chance(8))
            rom.push_back({"SEQUENCIAL_ROMANEIO_MESTRE", anterior->second});
        else ultimoDoDia_[{empresa, int(std::floor(data))}] = seq;
        const bool romaneioCancelado = rng_.Chance(2);
        if (romaneioCancelado) rom[3].second = V("C");  // cancelled: never listed
        w_.Insert("KORVA_VEN.ROMANEIO", rom);
        ++s_.loadLists;

        int pedidos = empresa == kEmpresaAgro ? rng_.Int(1, 3) : rng_.Int(1, 7);
        bool devolvido = estado == Estado::Autorizado && rng_.Chance(1);
        bool naoAutorizadaFeita = false;
        std::vector<int> notas;
        for (int p = 0; p < pedidos; ++p) {
            bool cancelado = pedidos > 1 && rng_.Chance(3);
            int cliente = rng_.Pick(c_.clientes);
            int representante = rng_.Pick(c_.representantes);
            if (empresa == kEmpresaFrigorifico && c_.entidadeRepresentante.count(cliente))
                representante = c_.entidadeRepresentante[cliente];
            int especie = rng_.Int(1, 100) <= 60 ? 1 : rng_.Chance(75) ? 2 : 3;
            int sp = ++pedido_;
            double total = 0;
            int itens = rng_.Int(1, 4);
            std::vector<Row> linhas;
            for (int k = 0; k < itens; ++k) {
                std::vector<const Produto*> meus;
                for (auto& pr : kProdutos)
                    if (pr.empresa == empresa) meus.push_back(&pr);
                const Produto& pr = *meus[size_t(rng_.Int(0, int(meus.size()) - 1))];
                double qtd = std::round(rng_.Real(pr.qtdMin, pr.qtdMax));
                double preco = std::round(rng_.Real(pr.precoMin, pr.precoMax) * 100) / 100;
                total += qtd * preco;
                linhas.push_back({{"SEQUENCIAL_ITEM_PEDIDO", ++item_},
                                  {"SEQUENCIAL_PEDIDO", sp},
                                  {"SEQUENCIAL_PRODUTO", int(&pr - kProdutos.data()) + 1},
                                  {"QUANTIDADE", qtd},
                                  {"QUANTIDADE_FATURAR", qtd},
                                  {"QUANTIDADE_EXPEDIDO", estado == Estado::Pendente ? 0.0 : qtd},
                                  {"PESO", qtd},
                                  {"VALOR_UNITARIO", preco},
                                  {"EXPEDIDO", estado == Estado::Pendente ? 0 : 1},
                                  // Typed at the closing window: by weight, without reader.
                                  {"QUANTIDADE_ORIGINAL", qtd},
                                  {"MODO_EMBARQUE", "B"},
                                  {"TIPO_UNIDADE_MEDIDA", "P"}});
                // What was weighed at the expedition, against which the truck is weighed.
                if (estado != Estado::Pendente) linhas.back().push_back({"QUANTIDADE_PESO", qtd});
            }
            total = std::round(total * 100) / 100;
            Row ped{{"SEQUENCIAL_PEDIDO", sp},
                    {"NUMERO_PEDIDO", sp},
                    {"CODIGO_EMPRESA", empresa},
                    {"CODIGO_CLIENTE", cliente},
                    {"CODIGO_REPRESENTANTE", representante},
                    {"ID_ESPECIE_COBRANCA", especie},
                    {"SEQUENCIAL_CATEGORIA_PEDIDO", rng_.Chance(85) ? 1 : 2},
                    {"SEQUENCIAL_ROMANEIO", seq},
                    {"DATA_PEDIDO", V::Date(core::DateOf(data) - rng_.Int(0, 3))},
                    {"SITUACAO", cancelado  ? "C"
                                 : faturado ? "F"
                                            : "A"},
                    {"REENTREGA", 0},
                    // Today's and yesterday's pending load lists were packed and weighed at
                    // the expedition, which closed their orders: they wait for the weights'
                    // import and the seal. Older pending ones are still being loaded.
                    {"EXPEDIDO", estado == Estado::Pendente && dias > 1 ? 0 : 1},
                    {"VALOR_TOTAL", total}};
            if (rng_.Chance(8)) ped.push_back({"DESPESA_ADICIONAL", double(rng_.Int(5, 40) * 10)});
            if (rng_.Chance(20)) ped.push_back({"OBSERVACAO_NOTA", rng_.Pick(kObservacoes)});
            w_.Insert("KORVA_VEN.PEDIDO", ped);
            ++s_.orders;
            for (auto& l : linhas) {
                w_.Insert("KORVA_VEN.ITEM_PEDIDO", l);
                ++s_.items;
                if (!cancelado && estado != Estado::Pendente) carregado += l[6].second.value.Float();
            }
            if (estado == Estado::Apto && !cancelado && c_.entidadeRepresentante.count(cliente) &&
                representante == c_.entidadeRepresentante[cliente])
                Distribui(sp, cliente, linhas);
            if (faturado && !cancelado) {
                // An invoiced load list keeps at least one invoice awaiting authorisation.
                bool autorizada = estado == Estado::Autorizado || (naoAutorizadaFeita && rng_.Chance(50));
                if (!autorizada) naoAutorizadaFeita = true;
                notas.push_back(Nota(empresa, seq, sp, data, total, autorizada, devolvido && p == 0));
            }
        }
        if (!pesagemRow.empty()) {
            if (estado == Estado::Apto) pesagemRow[6].second = V(pesagemRow[5].second.value.Float() + carregado);
            w_.Insert("KORVA_PEC.PESAGEM", pesagemRow);
        }
        if (faturado && transportadora != 0 && !romaneioCancelado)
            Transporte(empresa, seq, estado == Estado::Autorizado, dias, transportadora, notas);
    }

    // The frigorífico's load lists released or invoiced went through the weight import:
    // each item shipped its kilos in boxes of at most 30 kg (the carcass and its quarters in
    // pieces of up to 130 kg), and the closing left the count of boxes and pieces to
    // invoice; the invoices are worth the kilos at their price, item by item to the cent,
    // and the orders keep the day they were invoiced. The marchants' orders keep
    // their pieces (their distributions were drawn from them), and so do the load lists on
    // the divergent truck, counted already. By SQL alone, so no drawn row moves.
    void PesosFaturados() {
        // The carcass and its quarters go as pieces on hooks of up to 130 kg.
        std::string pecas;
        for (const char* p : kProdutosPeca) pecas += std::string(pecas.empty() ? "'" : ", '") + p + "'";
        const std::string caixa = "(CASE WHEN (SELECT PR.CODIGO_PRODUTO FROM KORVA_MAT.PRODUTO PR WHERE "
                                  "PR.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO) IN (" + pecas + ") THEN 130 ELSE 30 END)";
        w_.Exec(
            "UPDATE KORVA_VEN.ITEM_PEDIDO I SET QUANTIDADE_EXPEDIDO = CEIL(I.QUANTIDADE_PESO / " + caixa + "), "
            "QUANTIDADE_FATURAR = CEIL(I.QUANTIDADE_PESO / " + caixa + ") "
            "WHERE I.EXPEDIDO = 1 AND I.MODO_EMBARQUE = 'B' AND I.QUANTIDADE_PESO > 30 "
            "AND I.QUANTIDADE_EXPEDIDO = I.QUANTIDADE_PESO "
            "AND EXISTS (SELECT 1 FROM KORVA_VEN.PEDIDO P, KORVA_FIN.REPRESENTANTE R "
            "WHERE P.SEQUENCIAL_PEDIDO = I.SEQUENCIAL_PEDIDO AND P.CODIGO_EMPRESA = " +
            std::to_string(kEmpresaFrigorifico) +
            " AND R.CODIGO_REPRESENTANTE = P.CODIGO_REPRESENTANTE AND NVL(R.ID_TIPO_COMISSAO,0) <> 2)");
        w_.Exec(
            "UPDATE KORVA_MAT.NOTA_SAIDA N SET VALOR_TOTAL = (SELECT NVL(SUM(ROUND(NVL(I.QUANTIDADE_PESO, "
            "I.QUANTIDADE_FATURAR) * I.VALOR_UNITARIO, 2)),0) FROM KORVA_VEN.ITEM_PEDIDO I "
            "WHERE I.SEQUENCIAL_PEDIDO = N.SEQUENCIAL_PEDIDO AND I.QUANTIDADE_FATURAR > 0) WHERE N.ORIGEM = 'A'");
        w_.Exec(
            "UPDATE KORVA_VEN.PEDIDO P SET DATA_FATURAMENTO = (SELECT MIN(N.DATA_SAIDA) FROM KORVA_MAT.NOTA_SAIDA N "
            "WHERE N.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO) WHERE P.SITUACAO = 'F'");
    }

    // A marchant's ready order is distributed before it is invoiced: half of each item's
    // pieces and weight to each of two other customers, at the order's price.
    std::int64_t Proxima(const std::string& sequencia) {
        return Chave64(w_.Scalar("SELECT " + sequencia + ".NEXTVAL FROM DUAL"));
    }
    void Distribui(int pedido, int marchant, const std::vector<Row>& itens) {
        const size_t n = c_.clientes.size();
        for (int k = 1; k <= 2; ++k) {
            int cliente = c_.clientes[(size_t(pedido) * 3 + size_t(k)) % n];
            if (cliente == marchant) cliente = c_.clientes[(size_t(cliente) + 1) % n];
            // Keys from the sequences the distribution windows take theirs from.
            std::int64_t d = Proxima("KORVA_VEN.SQ_DISTRIBUICAO_MARCHANT");
            w_.Insert("KORVA_VEN.DISTRIBUICAO_MARCHANT", {{"ID_DISTRIBUICAO_MARCHANT", d},
                                                          {"SEQUENCIAL_PEDIDO", pedido},
                                                          {"CODIGO_CLIENTE", cliente},
                                                          {"SEQUENCIAL_CONDICAO_PAGAMENTO", 3}});
            for (auto& l : itens)
                w_.Insert("KORVA_VEN.DISTRIBUICAO_MARCHANT_ITEM",
                          {{"ID_DISTRIBUICAO_MARCHANT_ITEM", Proxima("KORVA_VEN.SQ_DISTRIBUICAO_MARCHANT_ITEM")},
                           {"ID_DISTRIBUICAO_MARCHANT", d},
                           {"SEQUENCIAL_PRODUTO", l[2].second},
                           {"QUANTIDADE", l[3].second.value.Float() / 2},
                           {"PESO_MARCHANT", l[6].second.value.Float() / 2},
                           {"VALOR_UNITARIO", l[7].second}});
        }
        ++s_.marchantOrders;
    }

    // What a marchant's order needs to be distributed: the clients each marchant serves,
    // payment conditions allowed to every client, the order's condition, the clients'
    // fantasy names on their entities, products' registered weights and the weighed lots
    // of the marchants' open orders. Written by statements, so the random sequence (and
    // with it every other row of the demo) stays as it was.
    void Marchants() {
        const char* condicoes[][2] = {{"7", "7 DIAS"}, {"14", "14 DIAS"}, {"30", "30 DIAS"}};
        for (int i = 0; i < 3; ++i) {
            w_.Insert("KORVA_VEN.CONDICAO_PAGAMENTO", {{"SEQUENCIAL_CONDICAO_PAGAMENTO", i + 1},
                                                       {"CODIGO_CONDICAO_PAGAMENTO", condicoes[i][0]},
                                                       {"DESCRICAO", condicoes[i][1]}});
            w_.Insert("KORVA_FIN.CONDICAO_SITUACAO",
                      {{"SEQUENCIAL_SITUACAO_CLIENTE", 1}, {"SEQUENCIAL_CONDICAO_PAGAMENTO", i + 1}});
        }
        w_.Exec("UPDATE KORVA_VEN.CLIENTE SET SEQUENCIAL_SITUACAO_CLIENTE = 1");
        w_.Exec("UPDATE KORVA_VEN.PEDIDO SET SEQUENCIAL_CONDICAO_PAGAMENTO = 1 + MOD(SEQUENCIAL_PEDIDO, 3)");
        w_.Exec(
            "UPDATE KORVA_VEN.ENTIDADE E SET FANTASIA = (SELECT MAX(C.NOME_FANTASIA) FROM KORVA_VEN.CLIENTE C "
            "WHERE C.ID_ENTIDADE = E.ID_ENTIDADE)");
        w_.Exec("UPDATE KORVA_FIN.REPRESENTANTE SET NOME_FANTASIA = NOME");
        w_.Exec(
            "INSERT INTO KORVA_FIN.CLIENTE_REPRESENTANTE (CODIGO_CLIENTE, CODIGO_REPRESENTANTE) "
            "SELECT C.CODIGO_CLIENTE, R.CODIGO_REPRESENTANTE FROM KORVA_VEN.CLIENTE C, KORVA_FIN.REPRESENTANTE R "
            "WHERE R.ID_TIPO_COMISSAO = 2 AND C.ID_ENTIDADE <> R.ID_ENTIDADE AND C.CODIGO_CLIENTE <= 300 "
            "AND MOD(C.CODIGO_CLIENTE + R.CODIGO_REPRESENTANTE, 9) = 0");
        w_.Exec("UPDATE KORVA_MAT.PRODUTO SET PESO_BRUTO = DECODE(UNIDADE, 'KG', 1, 'PC', 110, 'CX', 20, 1)");
        w_.Exec(
            "INSERT INTO KORVA_VEN.ITEM_PEDIDO_LOTE (ID_ITEM_PEDIDO_LOTE, SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PRODUTO, "
            "PESO) SELECT I.SEQUENCIAL_ITEM_PEDIDO, I.SEQUENCIAL_ITEM_PEDIDO, I.SEQUENCIAL_PRODUTO, I.PESO "
            "FROM KORVA_VEN.ITEM_PEDIDO I, KORVA_VEN.PEDIDO P, KORVA_FIN.REPRESENTANTE R "
            "WHERE P.SEQUENCIAL_PEDIDO = I.SEQUENCIAL_PEDIDO AND R.CODIGO_REPRESENTANTE = P.CODIGO_REPRESENTANTE "
            "AND R.ID_TIPO_COMISSAO = 2 AND P.SITUACAO = 'A' AND I.PESO IS NOT NULL");
    }

    // The documents of an invoiced trip of a carrier: nine in ten carry a manifest (MDF-e),
    // open until its invoices are authorised and closed once the trip is over, now and then
    // after a cancelled one; carriers that issue transport documents add one CT-e for the
    // invoices, the trip numbered after it. Drawn from their own numbers, so the other rows
    // stay as they were. The agribusiness company's trips authorised since yesterday still
    // wait for their manifest, which the clerk makes on the workbench's MDF-e tab.
    void Transporte(int empresa, int romaneio, bool autorizado, int dias, int transportadora,
                    const std::vector<int>& notas) {
        if (!notas.empty() && c_.emitemCte.count(transportadora)) {
            int cte = ++cte_;
            w_.Insert("KORVA_FIS.CTE", {{"ID_CTE", cte},
                                        {"SITUACAO", autorizado || transporte_.Chance(70) ? "A" : "P"},
                                        {"VALOR", double(transporte_.Int(300, 4000))}});
            for (int nota : notas)
                w_.Insert("KORVA_FIS.CTE_VIAGEM_PEDIDO",
                          {{"ID_CTE", cte}, {"SEQUENCIAL_NOTA_SAIDA", nota}, {"ID_CTE_VIAGEM", cte}});
            ++s_.ctes;
        }
        if (!transporte_.Chance(90)) return;
        bool antesCancelado = transporte_.Chance(3);
        if (empresa == kEmpresaAgro && autorizado && dias < 2) return;
        if (antesCancelado) Manifesto(romaneio, "C");
        Manifesto(romaneio, !autorizado ? "D" : dias >= 2 ? "E" : "A");
    }

    // The CT-e of the trips as the document manager lists them, derived from their notes
    // (no draw): issued by the notes' company in series 1 with number 1000 + id, dated
    // when the trip left, the cargo worth the notes' total and the freight its own value,
    // closed, every NF-e of the trip among its documents. The carrier contracts the cargo
    // insurance with the demo insurer, which endorses through its service (the fake
    // insurer's account). The CT-e of trips that left since yesterday with every note
    // authorised wait in entry to be sent; the authorised ones carry protocol, XML and
    // their endorsement.
    void ConhecimentosEletronicos() {
        const std::string notas =
            "FROM KORVA_FIS.CTE_VIAGEM_PEDIDO VP, KORVA_MAT.NOTA_SAIDA NS, KORVA_NFE.NOTA_FISCAL NF "
            "WHERE VP.ID_CTE = C.ID_CTE AND NS.SEQUENCIAL_NOTA_SAIDA = VP.SEQUENCIAL_NOTA_SAIDA "
            "AND NF.ID_NOTA_FISCAL = NS.ID_NOTA_FISCAL";
        w_.Exec("UPDATE KORVA_FIS.CTE C SET CODIGO_EMPRESA = (SELECT MIN(NS.CODIGO_EMPRESA) " + notas +
                "), DATA_EMISSAO = (SELECT MIN(NS.DATA_SAIDA) " + notas +
                "), VALOR_TOTAL_CARGA = (SELECT SUM(NF.VALOR_TOTAL) " + notas +
                "), DESTINATARIO_RAZAO_SOCIAL = (SELECT MIN(NF.NOME_DEST) " + notas +
                "), FECHADO = 1, ESPECIE = 'CTe', SERIE = '1', NUMERO_DOCUMENTO = 1000 + ID_CTE, TIPO_CTE = 0, "
                "VERSAO_MODAL = '3.00', TIPO_AMBIENTE = 2, FORMA_EMISSAO = 1, TOMADOR_PAPEL = 0, "
                "VALOR_PRESTACAO_SERVICO_TOTAL = VALOR, VALOR_PRESTACAO_SERV_RECEBER = VALOR");
        w_.Exec(
            "UPDATE KORVA_FIS.CTE C SET (EMITENTE_CNPJ, EMITENTE_RAZAO_SOCIAL, EMITENTE_CIDADE, EMITENTE_UF) = "
            "(SELECT KORVA.SO_NUMERO(E.CGC), E.RAZAO_SOCIAL, E.CIDADE, E.UF FROM KORVA_FIS.EMPRESA E "
            "WHERE E.CODIGO_EMPRESA = C.CODIGO_EMPRESA)");
        ComDigito("KORVA_FIS.CTE", "ID_CTE",
                  "SELECT ID_CTE, LPAD(TO_CHAR(KORVA.CODIGO_UF_IBGE(EMITENTE_UF)), 2, '0') || TO_CHAR(DATA_EMISSAO, 'YYMM') || "
                  "EMITENTE_CNPJ || '57001' || LPAD(NUMERO_DOCUMENTO, 9, '0') || '1' || LPAD(NUMERO_DOCUMENTO, 8, '0') "
                  "FROM KORVA_FIS.CTE");
        w_.Exec("UPDATE KORVA_FIS.CTE C SET SITUACAO = 'D' WHERE C.DATA_EMISSAO >= TO_DATE('" +
                core::FormatDateTime("dd/mm/yyyy", core::TDateTime(today_ - 1)) + "', 'DD/MM/YYYY')" +
                " AND NOT EXISTS (SELECT 1 " + notas + " AND NF.SITUACAO <> 'A')");
        w_.Exec("UPDATE KORVA_FIS.CTE SET NUMERO_PROTOCOLO = '150' || TO_CHAR(DATA_EMISSAO, 'YY') || "
                "LPAD(ID_CTE, 10, '0'), DATA_AUTORIZACAO = DATA_EMISSAO + 1 / 24, ARQUIVO_CTE = "
                "'<cteProc versao=\"3.00\"><CTe><infCte Id=\"CTe' || CHAVE_ACESSO || '\"/></CTe></cteProc>' "
                "WHERE SITUACAO = 'A'");
        w_.Exec(
            "INSERT INTO KORVA_FIS.CTE_DOCUMENTO (ID_CTE_DOCUMENTO, ID_CTE, MODELO_DOCUMENTO, SERIE, NUMERO, "
            "DATA_EMISSAO, VALOR_TOTAL, NFE_CHAVE_ACESSO) SELECT NF.ID_NOTA_FISCAL, VP.ID_CTE, 55, NF.SERIE, "
            "NF.NUMERO_DOCUMENTO, NF.DATA_EMISSAO, NF.VALOR_TOTAL, NF.CHAVE_ACESSO "
            "FROM KORVA_FIS.CTE_VIAGEM_PEDIDO VP, KORVA_MAT.NOTA_SAIDA NS, KORVA_NFE.NOTA_FISCAL NF "
            "WHERE NS.SEQUENCIAL_NOTA_SAIDA = VP.SEQUENCIAL_NOTA_SAIDA AND NF.ID_NOTA_FISCAL = NS.ID_NOTA_FISCAL");
        w_.Insert("KORVA_FIS.SEGURADORA", {{"ID_SEGURADORA", 1},
                                           {"NOME", "SEGURADORA ESTRADA SA"},
                                           {"UTILIZA_WEB_SERVICE", 1},
                                           {"CODIGO_ATM", "12345678"},
                                           {"USUARIO_WEB_SERVICE", "averba"},
                                           {"SENHA_WEB_SERVICE", "S3nh@ç"}});
        w_.Exec(
            "INSERT INTO KORVA_FIS.CTE_SEGURO (ID_CTE_SEGURO, ID_CTE, ID_SEGURADORA, RESPONSAVEL_SEGURO, "
            "NOME_SEGURADORA, NUMERO_APOLICE, VALOR_CARGA, SITUACAO_AVERBACAO, NUMERO_AVERBACAO, ORIGEM_AVERBACAO, "
            "DATA_AVERBACAO) SELECT ID_CTE, ID_CTE, 1, 4, 'SEGURADORA ESTRADA SA', '0654.20.1234', VALOR_TOTAL_CARGA, "
            "DECODE(SITUACAO, 'A', 'A', NULL), DECODE(SITUACAO, 'A', '0601' || LPAD(ID_CTE, 16, '0'), NULL), "
            "DECODE(SITUACAO, 'A', 'A', NULL), DECODE(SITUACAO, 'A', DATA_AUTORIZACAO, NULL) FROM KORVA_FIS.CTE");
    }

    // The trips of the CT-e and what a subcontracted carrier is paid, from the rows already
    // made (no draw): every CT-e's trip (numbered after it) issued by the first carrier that
    // issues transport documents, on the first vehicle, managed by the fleet office, filling
    // up at the road's fuel station; an odd CT-e's trip is run by the first carrier as subcontractor,
    // whose freight letter pays 62% of the freight (INSS 2.2% and SEST/SENAT 0.5% of it
    // withheld, 40% advanced), and who fills up once (every third a full tank, else
    // litres). One driver each.
    void CartasFrete() {
        w_.Exec("UPDATE KORVA_VEN.ENTIDADE E SET CODIGO_ENTIDADE = ID_ENTIDADE, CPF_CNPJ = (SELECT T.CGC FROM "
                "KORVA_VEN.TRANSPORTADORA T WHERE T.ID_ENTIDADE = E.ID_ENTIDADE), CIDADE = 'DOURADOS', UF = 'MS' "
                "WHERE E.ID_ENTIDADE = (SELECT T.ID_ENTIDADE FROM KORVA_VEN.TRANSPORTADORA T "
                "WHERE T.SEQUENCIAL_TRANSPORTADORA = 1)");
        // The trips' issuer: the first carrier that issues transport documents, with its address.
        const std::string emitente =
            "(SELECT T.ID_ENTIDADE FROM KORVA_VEN.TRANSPORTADORA T WHERE T.SEQUENCIAL_TRANSPORTADORA = "
            "(SELECT MIN(T2.SEQUENCIAL_TRANSPORTADORA) FROM KORVA_VEN.TRANSPORTADORA T2 "
            "WHERE T2.GERAR_CONHECIMENTO_TRANSPORTE = 1))";
        w_.Exec("UPDATE KORVA_VEN.ENTIDADE E SET CPF_CNPJ = (SELECT T.CGC FROM KORVA_VEN.TRANSPORTADORA T "
                "WHERE T.ID_ENTIDADE = E.ID_ENTIDADE), RG_INSCRICAO = '283445122', ENDERECO = 'RODOVIA BR-163', "
                "NUMERO = 'KM 12', BAIRRO = 'DISTRITO INDUSTRIAL', CIDADE = 'CAMPO GRANDE', UF = 'MS', "
                "FONE = '6733214455' WHERE E.ID_ENTIDADE = " + emitente);
        // The fuel station the trips fill up at.
        w_.Exec("INSERT INTO KORVA_VEN.ENTIDADE (ID_ENTIDADE, NOME, ATIVA, CIDADE, UF) SELECT MAX(ID_ENTIDADE) + 1, "
                "'AUTO POSTO RODOVIA LTDA', 1, 'SAO GABRIEL DO OESTE', 'MS' FROM KORVA_VEN.ENTIDADE");
        w_.Exec("INSERT INTO KORVA_MAT.FORNECEDOR (CODIGO_FORNECEDOR, ID_ENTIDADE, RAZAO_SOCIAL) SELECT "
                "NVL(MAX(F.CODIGO_FORNECEDOR), 0) + 1, (SELECT MAX(ID_ENTIDADE) FROM KORVA_VEN.ENTIDADE), "
                "'AUTO POSTO RODOVIA LTDA' FROM KORVA_MAT.FORNECEDOR F");
        w_.Exec(
            "INSERT INTO KORVA_FIS.CTE_VIAGEM (ID_CTE_VIAGEM, CODIGO_EMPRESA, EMITENTE_ID_ENTIDADE, SUBCONTRATACAO, "
            "CODIGO_EQUIPAMENTO, VALOR_PEDAGIO, VALOR_INSS, VALOR_SISTSENAT, VALOR_IRRF, NOME_GESTOR) "
            "SELECT C.ID_CTE, C.CODIGO_EMPRESA, " + emitente + ", "
            "MOD(C.ID_CTE, 2), (SELECT MIN(CODIGO_EQUIPAMENTO) FROM KORVA_FRO.EQUIPAMENTO), "
            "DECODE(MOD(C.ID_CTE, 2), 1, 86.40, 0), DECODE(MOD(C.ID_CTE, 2), 1, ROUND(C.VALOR * 0.62 * 0.022, 2), 0), "
            "DECODE(MOD(C.ID_CTE, 2), 1, ROUND(C.VALOR * 0.62 * 0.005, 2), 0), 0, 'CENTRAL DE FROTA' "
            "FROM KORVA_FIS.CTE C");
        w_.Exec("INSERT INTO KORVA_FIS.CTE_MOTORISTA (ID_CTE_MOTORISTA, ID_CTE, NOME, CPF) SELECT ID_CTE, ID_CTE, "
                "DECODE(MOD(ID_CTE, 3), 0, 'JOSE APARECIDO LIMA', 1, 'MARCOS ROBERTO SILVA', 'ADEMIR DOS SANTOS'), "
                "DECODE(MOD(ID_CTE, 3), 0, '52998224725', 1, '11144477735', '39053344705') FROM KORVA_FIS.CTE");
        w_.Exec("INSERT INTO KORVA_FIS.CTE_VIAGEM_MOTORISTA (ID_CTE_VIAGEM_MOTORISTA, ID_CTE_VIAGEM, NOME, CPF) "
                "SELECT ID_CTE_MOTORISTA, ID_CTE, NOME, CPF FROM KORVA_FIS.CTE_MOTORISTA");
        w_.Exec(
            "INSERT INTO KORVA_FIS.CTE_CARTA_FRETE (SEQUENCIAL_CARTA_FRETE, ID_CTE, CODIGO_SUBCONTRATADO, VALOR_FRETE, "
            "TOTAL_SUBCONTRATACAO, VALOR_COMBINADO, PERCENTUAL_TOLERANCIA, TIPO_TOLERANCIA) "
            "SELECT C.ID_CTE, C.ID_CTE, (SELECT T.ID_ENTIDADE FROM KORVA_VEN.TRANSPORTADORA T "
            "WHERE T.SEQUENCIAL_TRANSPORTADORA = 1), ROUND(C.VALOR * 0.62, 2), ROUND(C.VALOR * 0.62, 2), "
            "ROUND(C.VALOR * 0.62, 2), 0.5, 'P' FROM KORVA_FIS.CTE C WHERE MOD(C.ID_CTE, 2) = 1");
        w_.Exec("UPDATE KORVA_FIS.CTE SET SUBCONTRATADO_ADIANTAMENTO = ROUND(ROUND(VALOR * 0.62, 2) * 0.4, 2), "
                "PRODUTO_PREDOMINANTE = 'CARNE BOVINA RESFRIADA' WHERE MOD(ID_CTE, 2) = 1");
        w_.Exec(
            "INSERT INTO KORVA_FIS.CTE_VIAGEM_ABASTECIMENTO (ID_CTE_VIAGEM_ABASTECIMENTO, ID_CTE_VIAGEM, "
            "CODIGO_ORDEM_ABASTECIMENTO, CODIGO_FORNECEDOR, QUANTIDADE, COMPLETAR_TANQUE) SELECT ID_CTE_VIAGEM, "
            "ID_CTE_VIAGEM, 5000 + ID_CTE_VIAGEM, (SELECT MAX(CODIGO_FORNECEDOR) FROM KORVA_MAT.FORNECEDOR), "
            "180 + MOD(ID_CTE_VIAGEM * 37, 200), DECODE(MOD(ID_CTE_VIAGEM, 3), 0, 1, 0) FROM KORVA_FIS.CTE_VIAGEM "
            "WHERE SUBCONTRATACAO = 1");
    }

    // The manifests as the document manager sends them, from the rows already made (no
    // draw): the load list's company issues them for its own cargo, in homologation, keyed
    // with model 58 and the manifest's number; the cargo is the load list's notes, each an
    // NF-e unloaded in one of the region's towns; the truck, trailer, seals and
    // driver are the load list's. A manifest that went to the authority (issued, closed,
    // cancelled, denied) was closed for editing first and carries its protocol; the
    // frigorífico's manifests of load lists that left yesterday wait typed and closed, not
    // sent yet, for the document manager.
    void ManifestosEletronicos() {
        const std::string ontem = core::FormatDateTime("dd/mm/yyyy", core::TDateTime(today_ - 1));
        w_.Exec(
            "UPDATE KORVA_FIS.MDFE M SET (EMITENTE_CNPJ, EMITENTE_INSCRICAO_ESTADUAL, EMITENTE_NOME_FANTASIA, "
            "EMITENTE_ENDERECO, EMITENTE_ENDERECO_NUMERO, EMITENTE_MUNICIPIO_NOME, EMITENTE_UF, EMITENTE_CEP, "
            "EMITENTE_FONE) = (SELECT KORVA.SO_NUMERO(E.CGC), KORVA.SO_NUMERO(E.INSCRICAO_ESTADUAL), E.NOME_FANTASIA, "
            "E.ENDERECO, E.NUMERO, UPPER(E.CIDADE), E.UF, E.CEP, KORVA.SO_NUMERO(E.FONE) FROM KORVA_FIS.EMPRESA E "
            "WHERE E.CODIGO_EMPRESA = M.CODIGO_EMPRESA)");
        w_.Exec(
            "UPDATE KORVA_FIS.MDFE M SET EMITENTE_UF_CODIGO_IBGE = KORVA.CODIGO_UF_IBGE(M.EMITENTE_UF), "
            "EMITENTE_MUNICIPIO_CODIGO = NVL((SELECT MIN(C.CODIGO_MUNICIPIO_IBGE) FROM KORVA_FIN.CIDADE C "
            "WHERE C.NOME = M.EMITENTE_MUNICIPIO_NOME), 5002704), "
            "TIPO_AMBIENTE = 2, TIPO_EMITENTE = 2, MODALIDADE_TRANSPORTE = 1, PROCESSO_EMISSAO = 0, "
            "PROCESSO_EMISSAO_VERSAO = 'KORVA 2.0', UF_CARREGAMENTO_INICIAL = M.EMITENTE_UF, "
            "UF_DESCARREGAMENTO_FINAL = M.EMITENTE_UF, TOTAL_UNIDADE_MEDIDA_CARGA = '01', TIPO_CARGA = 5, "
            "PRODUTO_PREDOMINANTE = DECODE(M.CODIGO_EMPRESA, 1, 'CARNE BOVINA RESFRIADA', 2, 'SABAO EM BARRA', "
            "'FARELO DE SOJA'), RNTRC = LPAD(TO_CHAR(M.CODIGO_EMPRESA * 1234567), 8, '0'), "
            "USUARIO_CRIACAO = 'FATURAMENTO', DATA_CRIACAO = M.DATA_EMISSAO, "
            "TOTAL_QUANTIDADE_NFE = (SELECT COUNT(*) FROM KORVA_MAT.NOTA_SAIDA N "
            "WHERE N.SEQUENCIAL_ROMANEIO = M.SEQUENCIAL_ROMANEIO AND N.ID_NOTA_FISCAL IS NOT NULL)");
        w_.Exec(
            "UPDATE KORVA_FIS.MDFE M SET (VEICULO1_CODIGO, VEICULO1_PLACA, VEICULO1_UF, VEICULO2_PLACA) = "
            "(SELECT TO_CHAR(R.CODIGO_VEICULO), REPLACE(R.PLACA_VEICULO, '-', ''), R.UF_PLACA, "
            "REPLACE(R.PLACA_CARRETA, '-', '') FROM KORVA_VEN.ROMANEIO R "
            "WHERE R.SEQUENCIAL_ROMANEIO = M.SEQUENCIAL_ROMANEIO)");
        w_.Exec(
            "UPDATE KORVA_FIS.MDFE SET VEICULO1_TARA = 8900, VEICULO1_CAPACIDADEKG = 0, VEICULO1_TIPO_RODADO = '03', "
            "VEICULO1_TIPO_CARROCERIA = '00', VEICULO2_CODIGO = DECODE(VEICULO2_PLACA, NULL, NULL, 'REB' || ID_MDFE), "
            "VEICULO2_TARA = DECODE(VEICULO2_PLACA, NULL, NULL, 7450), "
            "VEICULO2_CAPACIDADEKG = DECODE(VEICULO2_PLACA, NULL, NULL, 27000), "
            "VEICULO2_TIPO_CARROCERIA = DECODE(VEICULO2_PLACA, NULL, NULL, '02'), "
            "VEICULO2_UF = DECODE(VEICULO2_PLACA, NULL, NULL, VEICULO1_UF)");
        ComDigito("KORVA_FIS.MDFE", "ID_MDFE",
                  "SELECT ID_MDFE, LPAD(TO_CHAR(EMITENTE_UF_CODIGO_IBGE), 2, '0') || TO_CHAR(DATA_EMISSAO, 'YYMM') || EMITENTE_CNPJ || "
                  "'58001' || LPAD(TO_CHAR(NUMERO_MDFE), 9, '0') || '1' || LPAD(TO_CHAR(ID_MDFE), 8, '0') "
                  "FROM KORVA_FIS.MDFE");
        w_.Exec(
            "UPDATE KORVA_FIS.MDFE SET SITUACAO_FECHAMENTO = DECODE(SITUACAO, 'D', 'A', 'F'), "
            "NUMERO_PROTOCOLO = DECODE(SITUACAO, 'D', NULL, '950' || TO_CHAR(DATA_EMISSAO, 'YY') || "
            "LPAD(TO_CHAR(ID_MDFE), 10, '0')), DATA_AUTORIZACAO = DECODE(SITUACAO, 'D', NULL, DATA_EMISSAO + 1 / 24)");
        w_.Exec("UPDATE KORVA_FIS.MDFE SET SITUACAO = 'D', NUMERO_PROTOCOLO = NULL, DATA_AUTORIZACAO = NULL "
                "WHERE SITUACAO = 'A' AND CODIGO_EMPRESA = 1 AND DATA_EMISSAO >= TO_DATE('" + ontem +
                "', 'DD/MM/YYYY')");
        // What the authority sent back for each manifest it authorised, as the manager keeps it.
        w_.Exec("UPDATE KORVA_FIS.MDFE SET ARQUIVO_MDFE = '<mdfeProc xmlns=\"http://www.portalfiscal.inf.br/mdfe\" "
                "versao=\"3.00\"><MDFe><infMDFe Id=\"MDFe' || CHAVE_ACESSO || '\"/></MDFe><protMDFe versao=\"3.00\">"
                "<infProt><tpAmb>1</tpAmb><chMDFe>' || CHAVE_ACESSO || '</chMDFe><nProt>' || NUMERO_PROTOCOLO || "
                "'</nProt><cStat>100</cStat></infProt></protMDFe></mdfeProc>' WHERE NUMERO_PROTOCOLO IS NOT NULL");
        w_.Exec(
            "INSERT INTO KORVA_FIS.MDFE_DOCUMENTO (ID_MDFE_DOCUMENTO, ID_MDFE, ID_NOTA_FISCAL, MODELO_TIPO, "
            "MUNICIPIO_DESCARREGAMENTO_ID, DESTINATARIO_ID_ENTIDADE) "
            "SELECT N.SEQUENCIAL_NOTA_SAIDA, M.ID_MDFE, N.ID_NOTA_FISCAL, 3, "
            "1 + MOD(N.SEQUENCIAL_NOTA_SAIDA, 12), F.ID_ENTIDADE_DEST "
            "FROM KORVA_FIS.MDFE M, KORVA_MAT.NOTA_SAIDA N, KORVA_NFE.NOTA_FISCAL F "
            "WHERE N.SEQUENCIAL_ROMANEIO = M.SEQUENCIAL_ROMANEIO AND F.ID_NOTA_FISCAL = N.ID_NOTA_FISCAL "
            "AND M.SITUACAO <> 'C'");
        w_.Exec(
            "INSERT INTO KORVA_FIS.MDFE_LOCAL_CARREGAMENTO (ID_MDFE_LOCAL_CARREGAMENTO, ID_MDFE, MUNICIPIO_CODIGO, "
            "MUNICIPIO_NOME) SELECT ID_MDFE, ID_MDFE, EMITENTE_MUNICIPIO_CODIGO, EMITENTE_MUNICIPIO_NOME "
            "FROM KORVA_FIS.MDFE");
        w_.Exec(
            "INSERT INTO KORVA_FIS.MDFE_UF_PERCURSO (ID_MDFE_UF_PERCURSO, ID_MDFE, UF) "
            "SELECT ID_MDFE, ID_MDFE, EMITENTE_UF FROM KORVA_FIS.MDFE");
        w_.Exec(
            "INSERT INTO KORVA_FIS.MDFE_LACRE (ID_MDFE_LACRE, ID_MDFE, LACRE) SELECT M.ID_MDFE, M.ID_MDFE, "
            "R.NUMERO_LACRE FROM KORVA_FIS.MDFE M, KORVA_VEN.ROMANEIO R "
            "WHERE R.SEQUENCIAL_ROMANEIO = M.SEQUENCIAL_ROMANEIO AND R.NUMERO_LACRE IS NOT NULL");
        w_.Exec(
            "INSERT INTO KORVA_FIS.MDFE_MOTORISTA (ID_MDFE_MOTORISTA, ID_MDFE, ID_ENTIDADE, NOME, CPF) "
            "SELECT KORVA_FIS.SQ_MDFE_MOTORISTA.NEXTVAL, M.ID_MDFE, E.ID_ENTIDADE, E.NOME, KORVA.SO_NUMERO(E.CPF_CNPJ) "
            "FROM KORVA_FIS.MDFE M, KORVA_VEN.ROMANEIO R, KORVA_RH.FUNCIONARIO F, KORVA_VEN.ENTIDADE E "
            "WHERE R.SEQUENCIAL_ROMANEIO = M.SEQUENCIAL_ROMANEIO AND F.CODIGO_FUNCIONARIO = R.CODIGO_MOTORISTA "
            "AND E.ID_ENTIDADE = F.ID_ENTIDADE");
    }

    // The key of each row `consulta` gives (its key column, then the key's first 43 digits):
    // those digits and the modulo-11 check digit the tax authority checks (the same digit
    // as a CNPJ's, weights 2 to 9 from the right).
    void ComDigito(const std::string& tabela, const std::string& chave, const std::string& consulta) {
        db::Binds nenhum;
        db::ExecResult r = w_.Engine().Execute(consulta, nenhum);
        std::vector<std::pair<std::int64_t, std::string>> chaves;
        while (r.rows && r.rows->Next()) {
            const db::Value k = r.rows->Get(1);
            if (k.IsText() && k.Text().size() == 43)
                chaves.push_back({static_cast<std::int64_t>(Numero(r.rows->Get(0))), k.Text()});
        }
        // One statement with binds, so it is translated once for every row.
        const std::string grava = "UPDATE " + tabela + " SET CHAVE_ACESSO = :K WHERE " + chave + " = :ID";
        for (auto& [id, k] : chaves) {
            db::Binds b{{"K", db::FieldType::String, db::ParamDir::In,
                         db::Value(k + char('0' + database::ReceitaCheckDigit(k, 9)))},
                        {"ID", db::FieldType::Integer, db::ParamDir::In, db::Value(id)}};
            Executa(w_.Engine(), grava, b);
        }
    }

    // Keys from the manifests' sequence, which the manifest package takes its next ones from.
    void Manifesto(int romaneio, const char* situacao) {
        ++mdfe_;
        db::Value id = w_.Scalar("SELECT KORVA_FIS.SQ_MDFE.NEXTVAL FROM DUAL");
        w_.Insert("KORVA_FIS.MDFE", {{"ID_MDFE", V(Chave64(id))},
                                     {"SEQUENCIAL_ROMANEIO", romaneio},
                                     {"SITUACAO", situacao}});
        ++s_.manifests;
    }

    // The document manager's view of the invoices, derived from the rows already made (no
    // draw): every company issues NF-e through the document-manager server at 127.0.0.1,
    // whose port is left unset until scripts/demo points it at its fake, and watches its
    // EPEC notes every 5 minutes. Each NF-e is
    // written again from its invoice (GERAR_NFE: number, dates, recipient and total), the
    // authorised ones get their protocol. Of the notes older than a month, every 41st
    // authorised one was cancelled afterwards and every 43rd denied, so the lists hold every
    // situation; recent days keep what the workbench shows.
    void DocumentosEletronicos() {
        w_.Exec("UPDATE KORVA_FIS.EMPRESA SET UTILIZA_NFE = 1");
        w_.Exec(
            "INSERT INTO KORVA_NFE.PARAMETROS (CODIGO_EMPRESA, EDOC_HOST, EDOC_PORTA, EDOC_GRUPO, EDOC_USUARIO, "
            "EDOC_SENHA, EDOC_DELIMITADOR, EDOC_SERIE_SCAN, EDOC_MOTIVOS_CONTINGENCIA, IMPRESSORAS_EDOC, "
            "QTD_DIAS_NOTIFICACAO, ATIVA_CONTROLE_EPEC, CONTROLE_EPEC_INTERVALO) "
            "SELECT CODIGO_EMPRESA, '127.0.0.1', NULL, 'KORVA', 'faturamento', 'demo' || TO_CHAR(CODIGO_EMPRESA), '|', "
            "'900', 'SEFAZ FORA DO AR;FALHA DE COMUNICACAO COM A INTERNET', "
            "'Impressora Padrão eDoc;EXPEDICAO-LASER;FATURAMENTO-MATRICIAL', 30, 1, 5 FROM KORVA_FIS.EMPRESA");
        w_.Exec(
            "BEGIN FOR R IN (SELECT SEQUENCIAL_NOTA_SAIDA FROM KORVA_MAT.NOTA_SAIDA WHERE ID_NOTA_FISCAL IS NOT NULL) "
            "LOOP KORVA_NFE.PKG_NOTA_FISCAL.GERAR_NFE(R.SEQUENCIAL_NOTA_SAIDA, 'F', 1); END LOOP; END;");
        // The notes still to be sent carry what the invoice run writes of its own: each
        // item's situation and operation from its product's ICMS group for the order's
        // category and the customer's region, the note's taxes and totals (TRIBUTACAO), and
        // its NF-e written again with its items, so the document manager sends them whole.
        TributosProdutos(w_.Engine());
        // Each key of the group read from the item's own note and product (one row each, by
        // their keys): a server without statistics on the rows just written otherwise joined
        // the groups to every order of their category first, 40 s on the small demo.
        const std::string grupo =
            "FROM KORVA_VEN.ITEM_GRUPO_ICMS G WHERE G.SEQUENCIAL_GRUPO_ICMS = (SELECT PR.SEQUENCIAL_GRUPO_ICMS "
            "FROM KORVA_MAT.PRODUTO PR WHERE PR.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO) "
            "AND G.SEQUENCIAL_CATEGORIA_PEDIDO = (SELECT P.SEQUENCIAL_CATEGORIA_PEDIDO FROM KORVA_MAT.NOTA_SAIDA N, "
            "KORVA_VEN.PEDIDO P WHERE N.SEQUENCIAL_NOTA_SAIDA = I.SEQUENCIAL_NOTA_SAIDA "
            "AND P.SEQUENCIAL_PEDIDO = N.SEQUENCIAL_PEDIDO) "
            "AND G.DESTINO = (SELECT E.CODIGO_REGIAO_UF FROM KORVA_MAT.NOTA_SAIDA N, KORVA_VEN.CLIENTE C, "
            "KORVA_MAT.ESTADO E WHERE N.SEQUENCIAL_NOTA_SAIDA = I.SEQUENCIAL_NOTA_SAIDA "
            "AND C.CODIGO_CLIENTE = N.CODIGO_CLIENTE AND E.UF = C.UF)";
        w_.Exec("UPDATE KORVA_VEN.ITEM_SAIDA_PRODUTO I SET CODIGO_SITUACAO_TRIBUTARIA = NVL((SELECT "
                "MAX(G.CODIGO_SITUACAO_TRIBUTARIA) " + grupo + "), CODIGO_SITUACAO_TRIBUTARIA), "
                "CODIGO_NATUREZA_OPERACAO = (SELECT MAX(G.CODIGO_NATUREZA_OPERACAO) " + grupo + ")");
        w_.Exec(
            "BEGIN FOR R IN (SELECT N.SEQUENCIAL_NOTA_SAIDA FROM KORVA_MAT.NOTA_SAIDA N, KORVA_NFE.NOTA_FISCAL F "
            "WHERE F.ID_NOTA_FISCAL = N.ID_NOTA_FISCAL AND F.SITUACAO IN ('D', 'P') ORDER BY 1) LOOP "
            "KORVA_VEN.PKG_NOTA_SAIDA.TRIBUTACAO(R.SEQUENCIAL_NOTA_SAIDA); "
            "KORVA_NFE.PKG_NOTA_FISCAL.GERAR_NFE(R.SEQUENCIAL_NOTA_SAIDA, 'F', 1); "
            "FOR I IN (SELECT ID_ITEM_SAIDA_PRODUTO FROM KORVA_VEN.ITEM_SAIDA_PRODUTO "
            "WHERE SEQUENCIAL_NOTA_SAIDA = R.SEQUENCIAL_NOTA_SAIDA ORDER BY 1) LOOP "
            "KORVA_NFE.PKG_ITEM_NOTA.GERAR_ITEM_NFE(I.ID_ITEM_SAIDA_PRODUTO, 'F', 1); END LOOP; END LOOP; END;");
        w_.Exec("UPDATE KORVA_NFE.NOTA_FISCAL SET USUARIO_CRIACAO = 'FATURAMENTO'");
        // Who the note goes to, as the customer's row has it (what the note's own row does
        // not hold yet): document, registration, address and the town's IBGE code.
        w_.Exec(
            "UPDATE KORVA_NFE.NOTA_FISCAL F SET (CPF_CNPJ_DEST, IE_DEST, INDICADOR_IE_DEST, ENDERECO_DEST, NUMERO_DEST, "
            "BAIRRO_DEST, CODIGO_MUNICIPIO_DEST, CIDADE_DEST, UF_DEST, CEP_DEST, CODIGO_PAIS_DEST, PAIS_DEST, FONE_DEST) "
            "= (SELECT NVL(F.CPF_CNPJ_DEST, C.CGC), NVL(F.IE_DEST, C.INSCRICAO_ESTADUAL), NVL(F.INDICADOR_IE_DEST, "
            "DECODE(C.INSCRICAO_ESTADUAL, NULL, 9, 1)), NVL(F.ENDERECO_DEST, C.ENDERECO), NVL(F.NUMERO_DEST, C.NUMERO), "
            "NVL(F.BAIRRO_DEST, C.BAIRRO), NVL(F.CODIGO_MUNICIPIO_DEST, CI.CODIGO_MUNICIPIO_IBGE), "
            "NVL(F.CIDADE_DEST, C.CIDADE), NVL(F.UF_DEST, C.UF), NVL(F.CEP_DEST, KORVA.SO_NUMERO(C.CEP)), "
            "NVL(F.CODIGO_PAIS_DEST, 1058), NVL(F.PAIS_DEST, 'BRASIL'), NVL(F.FONE_DEST, KORVA.SO_NUMERO(C.FONE)) "
            "FROM KORVA_MAT.NOTA_SAIDA S JOIN KORVA_VEN.CLIENTE C ON C.CODIGO_CLIENTE = S.CODIGO_CLIENTE "
            "LEFT JOIN KORVA_FIN.CEP CP ON CP.CEP = C.CEP LEFT JOIN KORVA_FIN.CIDADE CI ON CI.CODIGO_CIDADE = "
            "CP.CODIGO_CIDADE WHERE S.SEQUENCIAL_NOTA_SAIDA = F.SEQUENCIAL_NOTA) "
            "WHERE EXISTS (SELECT 1 FROM KORVA_MAT.NOTA_SAIDA S WHERE S.SEQUENCIAL_NOTA_SAIDA = F.SEQUENCIAL_NOTA "
            "AND S.CODIGO_CLIENTE IS NOT NULL)");
        // The authorised notes' keys, as the package writes a note's key from its state,
        // month of issue, issuer, model, series, number, form and code.
        ComDigito("KORVA_NFE.NOTA_FISCAL", "ID_NOTA_FISCAL",
                  "SELECT N.ID_NOTA_FISCAL, LPAD(TO_CHAR(KORVA.CODIGO_UF_IBGE(E.UF)), 2, '0') || "
                  "TO_CHAR(N.DATA_EMISSAO, 'YYMM') || KORVA.SO_NUMERO(E.CGC) || NVL(N.MODELO, '55') || "
                  "LPAD(N.SERIE, 3, '0') || LPAD(TO_CHAR(N.NUMERO_DOCUMENTO), 9, '0') || TO_CHAR(N.FORMA_EMISSAO) || "
                  "N.SENHA_CHAVE_ACESSO FROM KORVA_NFE.NOTA_FISCAL N, KORVA_FIS.EMPRESA E "
                  "WHERE E.CODIGO_EMPRESA = N.CODIGO_EMPRESA AND N.SENHA_CHAVE_ACESSO IS NOT NULL");
        w_.Exec("UPDATE KORVA_NFE.NOTA_FISCAL SET DV_CHAVE_ACESSO = TO_NUMBER(SUBSTR(CHAVE_ACESSO, 44, 1)) "
                "WHERE CHAVE_ACESSO IS NOT NULL");
        // Authorised within the hour after leaving; protocol 1 + state 50 + year + sequence.
        w_.Exec(
            "UPDATE KORVA_NFE.NOTA_FISCAL SET NUMERO_PROTOCOLO = '150' || TO_CHAR(DATA_SAIDA_ENTRADA, 'YY') || "
            "LPAD(ID_NOTA_FISCAL, 10, '0'), "
            "DATA_AUTORIZACAO = DATA_SAIDA_ENTRADA + (MOD(ID_NOTA_FISCAL, 50) + 5) / 1440 WHERE SITUACAO = 'A'");
        // ... and the document with the authority's protocol, as the manager keeps it.
        w_.Exec("UPDATE KORVA_NFE.NOTA_FISCAL SET ARQUIVO_NFE = '<nfeProc xmlns=\"http://www.portalfiscal.inf.br/nfe\" "
                "versao=\"4.00\"><NFe><infNFe Id=\"NFe' || CHAVE_ACESSO || '\"/></NFe><protNFe versao=\"4.00\">"
                "<infProt><tpAmb>1</tpAmb><chNFe>' || CHAVE_ACESSO || '</chNFe><nProt>' || NUMERO_PROTOCOLO || "
                "'</nProt><cStat>100</cStat></infProt></protNFe></nfeProc>' WHERE SITUACAO = 'A' AND ARQUIVO_NFE IS NULL");
        const std::string antigas = "SITUACAO = 'A' AND DATA_SAIDA_ENTRADA < TO_DATE('" +
                                    core::FormatDateTime("dd/mm/yyyy", core::TDateTime(today_ - 30)) +
                                    "', 'DD/MM/YYYY')";
        w_.Exec(
            "UPDATE KORVA_NFE.NOTA_FISCAL SET SITUACAO = 'C', NUMERO_PROTOCOLO_CANCELAMENTO = '150' || "
            "TO_CHAR(DATA_SAIDA_ENTRADA, 'YY') || LPAD(ID_NOTA_FISCAL + 5000000, 10, '0'), "
            "DATA_CANCELAMENTO = DATA_AUTORIZACAO + 0.2 WHERE MOD(ID_NOTA_FISCAL, 41) = 0 AND " +
            antigas);
        w_.Exec("UPDATE KORVA_NFE.NOTA_FISCAL SET SITUACAO = 'G' WHERE MOD(ID_NOTA_FISCAL, 43) = 0 AND " + antigas);
        // Every fifth note still in typing goes with the customer's latest note authorised on
        // an earlier day as its related document (no draw), so its NF-e refers to that one.
        w_.Exec(
            "INSERT INTO KORVA_NFE.NOTA_FISCAL_DOCUMENTO (ID_NOTA_FISCAL_DOCUMENTO, ID_NOTA_FISCAL, "
            "ID_NOTA_RELACIONADA) SELECT X.ID_NOTA_FISCAL, X.ID_NOTA_FISCAL, X.RELACIONADA FROM (SELECT "
            "N.ID_NOTA_FISCAL, (SELECT MAX(A.ID_NOTA_FISCAL) FROM KORVA_NFE.NOTA_FISCAL A WHERE A.SITUACAO = 'A' "
            "AND A.CODIGO_EMPRESA = N.CODIGO_EMPRESA AND A.ID_ENTIDADE_DEST = N.ID_ENTIDADE_DEST "
            "AND A.DATA_SAIDA_ENTRADA < TRUNC(N.DATA_SAIDA_ENTRADA)) RELACIONADA FROM KORVA_NFE.NOTA_FISCAL N "
            "WHERE N.SITUACAO = 'D' AND MOD(N.ID_NOTA_FISCAL, 5) = 0) X WHERE X.RELACIONADA IS NOT NULL");
        w_.Exec(
            "UPDATE KORVA_MAT.NOTA_SAIDA N SET SITUACAO = (SELECT DECODE(F.SITUACAO, 'C', 'C', 'R') "
            "FROM KORVA_NFE.NOTA_FISCAL F WHERE F.ID_NOTA_FISCAL = N.ID_NOTA_FISCAL) "
            "WHERE EXISTS (SELECT 1 FROM KORVA_NFE.NOTA_FISCAL F WHERE F.ID_NOTA_FISCAL = N.ID_NOTA_FISCAL "
            "AND F.SITUACAO IN ('C', 'G'))");
    }

    // What the document manager queues for the carriers after a send (no draw): carriers
    // of an odd number (the company's own fleet aside) want the e-mail listing the notes
    // they carry, to their invoicing address, in the carriers' auto text.
    void AvisosTransportadoras() {
        w_.Insert("KORVA.PROCESSO_NOTIFICACAO", {{"ID_PROCESSO_NOTIFICACAO", 8},
                                                 {"DESCRICAO", "NOTAS DA CARGA PARA A TRANSPORTADORA"},
                                                 {"REMETENTE_DEFAULT", "faturamento@frigorifico.exemplo"}});
        w_.Insert("KORVA.AUTO_TEXTO", {{"ID_AUTO_TEXTO", 1},
                                       {"ASSUNTO", "Carga do romaneio <SEQUENCIAL_ROMANEIO>"},
                                       {"MENSAGEM", "<razao_social_empresa> informa as notas da carga:\r\n<lista_dados_notas>"},
                                       {"ID_PROCESSO_NOTIFICACAO", 8}});
        w_.Exec(
            "UPDATE KORVA_VEN.TRANSPORTADORA SET ENVIAR_EMAIL_TRANSPORTADORA = 1, ID_AUTO_TEXTO = 1 "
            "WHERE MOD(SEQUENCIAL_TRANSPORTADORA, 2) = 1 AND ID_ENTIDADE IS NOT NULL");
        w_.Exec(
            "INSERT INTO KORVA_VEN.ENTIDADE_EMAIL (ID_ENTIDADE_EMAIL, ID_ENTIDADE, TIPO_MAIL, EMAIL) "
            "SELECT 1000 + SEQUENCIAL_TRANSPORTADORA, ID_ENTIDADE, 'FA', 'cargas' || SEQUENCIAL_TRANSPORTADORA || "
            "'@transportadora.exemplo' FROM KORVA_VEN.TRANSPORTADORA WHERE ENVIAR_EMAIL_TRANSPORTADORA = 1");
    }

    // What the delivery orders and the MDF-e tab show, derived from the rows already made
    // (no draw, so every other row stays what the seed gave): addresses of the companies
    // and customers, the agribusiness customers' rural properties, units, the invoices'
    // customer, carrier, products and gross weight, the load lists' departure, the drivers'
    // CPF, each manifest's number, issuer and totals, and a carrier under the agribusiness
    // company's own CNPJ so its manifests may be issued in its name.
    void Entregas() {
        const char* enderecos[][5] = {{"1", "AV. DAS INDUSTRIAS", "1500", "CAMPO GRANDE", "(67) 3326-1000"},
                                      {"2", "RUA DO SEBO", "320", "TRES LAGOAS", "(67) 3521-2000"},
                                      {"3", "RODOVIA BR-163 KM 268", "S/N", "DOURADOS", "(67) 3422-3000"}};
        for (auto& e : enderecos)
            w_.Exec(std::string("UPDATE KORVA_FIS.EMPRESA SET ENDERECO = '") + e[1] + "', NUMERO = '" + e[2] +
                    "', CIDADE = '" + e[3] + "', UF = 'MS', FONE = '" + e[4] +
                    "', INSCRICAO_ESTADUAL = " + InscricaoMs("CODIGO_EMPRESA * 7") + " WHERE CODIGO_EMPRESA = " + e[0]);
        // A customer's postal code is one of its town's, so it leads to the town's IBGE code.
        CadastraMunicipios(w_.Engine());
        w_.Exec(
            "UPDATE KORVA_VEN.CLIENTE SET ENDERECO = 'RUA ' || NOME_FANTASIA, NUMERO = TO_CHAR(10 * CODIGO_CLIENTE), "
            "BAIRRO = DECODE(MOD(CODIGO_CLIENTE, 4), 0, 'CENTRO', 1, 'JARDIM AMERICA', 2, 'VILA NOVA', "
            "'DISTRITO INDUSTRIAL'), CEP = " + PrefixoCep("CIDADE") +
            " || '-' || LPAD(TO_CHAR(MOD(CODIGO_CLIENTE, 500)), 3, '0'), "
            "FONE = '(67) 3' || LPAD(CODIGO_CLIENTE, 3, '0') || '-' || LPAD(CODIGO_CLIENTE * 7, 4, '0'), "
            "INSCRICAO_ESTADUAL = " + InscricaoMs("CODIGO_CLIENTE * 13"));
        w_.Exec(
            "UPDATE KORVA_VEN.TRANSPORTADORA SET ENDERECO = 'AV. DOS CAMINHONEIROS ' || "
            "TO_CHAR(100 * SEQUENCIAL_TRANSPORTADORA), NUMERO = TO_CHAR(100 * SEQUENCIAL_TRANSPORTADORA), "
            "CIDADE = 'CAMPO GRANDE', UF = 'MS', INSCRICAO_ESTADUAL = " + InscricaoMs("SEQUENCIAL_TRANSPORTADORA * 31"));
        // Every other customer has a farm, reached by the road named in its itinerary.
        w_.Exec(
            "INSERT INTO KORVA_AGR.PROPRIEDADE_RURAL (ID_PROPRIEDADE_RURAL, CODIGO_CLIENTE, NOME, ENDERECO, NUMERO, "
            "CEP, CIDADE, UF, COMPLEMENTO) "
            "SELECT CODIGO_CLIENTE, CODIGO_CLIENTE, 'FAZENDA ' || NOME_FANTASIA, 'ESTRADA VICINAL', "
            "'KM ' || TO_CHAR(CODIGO_CLIENTE), " + PrefixoCep("CIDADE") +
            " || '-' || LPAD(TO_CHAR(900 + MOD(CODIGO_CLIENTE, 100)), 3, '0'), CIDADE, UF, "
            "'SAIR PELA MS-' || TO_CHAR(100 + CODIGO_CLIENTE) || ', ENTRADA APOS A PONTE' "
            "FROM KORVA_VEN.CLIENTE WHERE MOD(CODIGO_CLIENTE, 2) = 0");
        CadastraCeps(w_.Engine());
        for (const char* u : {"KG|QUILOGRAMA", "FD|FARDO", "SC|SACA 60 KG", "TN|TONELADA"}) {
            std::string s(u);
            w_.Insert("KORVA_MAT.UNIDADE_MEDIDA", {{"UNIDADE", s.substr(0, 2)}, {"DESCRICAO", s.substr(3)}});
        }
        w_.Exec(
            "UPDATE KORVA_MAT.NOTA_SAIDA N SET "
            "CODIGO_CLIENTE = (SELECT P.CODIGO_CLIENTE FROM KORVA_VEN.PEDIDO P "
            "WHERE P.SEQUENCIAL_PEDIDO = N.SEQUENCIAL_PEDIDO), "
            "SEQUENCIAL_TRANSPORTADORA = (SELECT R.SEQUENCIAL_TRANSPORTADORA FROM KORVA_VEN.ROMANEIO R "
            "WHERE R.SEQUENCIAL_ROMANEIO = N.SEQUENCIAL_ROMANEIO), "
            "PESO_BRUTO = (SELECT SUM(NVL(I.QUANTIDADE_PESO_BRUTO, NVL(I.QUANTIDADE_PESO, I.QUANTIDADE_FATURAR))) "
            "FROM KORVA_VEN.ITEM_PEDIDO I WHERE I.SEQUENCIAL_PEDIDO = N.SEQUENCIAL_PEDIDO)");
        w_.Exec(
            "UPDATE KORVA_MAT.NOTA_SAIDA N SET ID_PROPRIEDADE_RURAL = N.CODIGO_CLIENTE "
            "WHERE N.CODIGO_EMPRESA = 3 AND MOD(N.CODIGO_CLIENTE, 2) = 0");
        // The invoice run's items: one per order item to invoice, its count and its kilos
        // at the item's price, valued by the kilos (the demo's items are sold by weight), so
        // each note is worth its items; the key is the order item's.
        w_.Exec(
            "INSERT INTO KORVA_VEN.ITEM_SAIDA_PRODUTO (ID_ITEM_SAIDA_PRODUTO, SEQUENCIAL_NOTA_SAIDA, "
            "SEQUENCIAL_PRODUTO, QUANTIDADE, VALOR_UNITARIO, TIPO_UNIDADE_MEDIDA, PESO, CODIGO_SITUACAO_TRIBUTARIA) "
            "SELECT I.SEQUENCIAL_ITEM_PEDIDO, N.SEQUENCIAL_NOTA_SAIDA, I.SEQUENCIAL_PRODUTO, I.QUANTIDADE_FATURAR, "
            "I.VALOR_UNITARIO, 'P', NVL(I.QUANTIDADE_PESO, I.QUANTIDADE_FATURAR), '040' "
            "FROM KORVA_MAT.NOTA_SAIDA N, KORVA_VEN.ITEM_PEDIDO I "
            "WHERE I.SEQUENCIAL_PEDIDO = N.SEQUENCIAL_PEDIDO AND N.ORIGEM = 'A' AND I.QUANTIDADE_FATURAR > 0 "
            "AND N.SEQUENCIAL_NOTA_SAIDA = (SELECT MIN(N2.SEQUENCIAL_NOTA_SAIDA) FROM KORVA_MAT.NOTA_SAIDA N2 "
            "WHERE N2.SEQUENCIAL_PEDIDO = N.SEQUENCIAL_PEDIDO)");
        w_.Exec(
            "UPDATE KORVA_MAT.PRODUTO SET EMBALAGEM = DECODE(UNIDADE, 'SC', 'SACARIA', 'TN', 'GRANEL', 'CAIXA'), "
            "QUANTIDADE_CAIXA = DECODE(UNIDADE, 'SC', 60, 'TN', 1000, 1), METODO_CONVERSAO_UNIDADE = 'M'");
        w_.Exec("UPDATE KORVA_VEN.ROMANEIO SET DATA_SAIDA = DATA");
        Marchants();
        int ent = entidade_;
        for (int m : c_.motoristas) {
            w_.Insert("KORVA_VEN.ENTIDADE", {{"ID_ENTIDADE", ++ent},
                                             {"NOME", "MOTORISTA " + std::to_string(m)},
                                             {"ATIVA", 1},
                                             {"CPF_CNPJ", Cpf(std::to_string(310000000 + m * 7919))}});
            w_.Exec("UPDATE KORVA_RH.FUNCIONARIO SET ID_ENTIDADE = " + std::to_string(ent) +
                    " WHERE CODIGO_FUNCIONARIO = " + std::to_string(m));
        }
        entidade_ = ent;
        w_.Insert("KORVA_VEN.TRANSPORTADORA", {{"SEQUENCIAL_TRANSPORTADORA", int(c_.transportadoras.size()) + 1},
                                               {"RAZAO_SOCIAL", "KORVA AGRONEGOCIOS TRANSPORTES"},
                                               {"CGC", Cnpj(kEmpresas[2].base)},
                                               {"GERAR_CONHECIMENTO_TRANSPORTE", 0},
                                               {"GERA_MDFE_AUTOMATICO", 0}});
        ++s_.carriers;
        w_.Exec(
            "UPDATE KORVA_FIS.MDFE M SET "
            "CODIGO_EMPRESA = (SELECT R.CODIGO_EMPRESA FROM KORVA_VEN.ROMANEIO R "
            "WHERE R.SEQUENCIAL_ROMANEIO = M.SEQUENCIAL_ROMANEIO), "
            "DATA_EMISSAO = (SELECT R.DATA FROM KORVA_VEN.ROMANEIO R WHERE R.SEQUENCIAL_ROMANEIO = "
            "M.SEQUENCIAL_ROMANEIO), "
            "NUMERO_MDFE = M.ID_MDFE, SERIE = '1', MODELO_CODIGO_DOCUMENTO = '58', FORMA_EMISSAO = 1, "
            "SITUACAO_FECHAMENTO = DECODE(M.SITUACAO, 'E', 'F', 'A'), "
            "EMITENTE_RAZAO_SOCIAL = (SELECT T.RAZAO_SOCIAL FROM KORVA_VEN.ROMANEIO R, KORVA_VEN.TRANSPORTADORA T "
            "WHERE R.SEQUENCIAL_ROMANEIO = M.SEQUENCIAL_ROMANEIO "
            "AND T.SEQUENCIAL_TRANSPORTADORA = R.SEQUENCIAL_TRANSPORTADORA), "
            "TOTAL_VALOR_MERCADORIA_TRANSP = (SELECT SUM(N.VALOR_TOTAL) FROM KORVA_MAT.NOTA_SAIDA N "
            "WHERE N.SEQUENCIAL_ROMANEIO = M.SEQUENCIAL_ROMANEIO), "
            "TOTAL_PESO_BRUTO_CARGA = (SELECT SUM(N.PESO_BRUTO) FROM KORVA_MAT.NOTA_SAIDA N "
            "WHERE N.SEQUENCIAL_ROMANEIO = M.SEQUENCIAL_ROMANEIO)");
    }

    int Nota(int empresa, int romaneio, int pedido, core::TDateTime data, double total, bool autorizada,
             bool devolvida) {
        int sq = ++nota_;
        int numero = ++numeroNota_[empresa];
        int idNf = sq;
        // The code of an authorised note's key (the key itself is written from the note once
        // its NF-e row is, DocumentosEletronicos); drawn as the demo always drew it.
        const std::string codigo = Digits(rng_, 37).substr(0, 8);
        // The billing-date company's notes of the last two days still on their way: in turn
        // issued in contingency, in processing, typed (no draw, so no other row moves).
        const char* situacao = autorizada ? "A" : "D";
        int forma = 1;
        if (!autorizada && empresa == kEmpresaSaboaria && data >= today_ - 1) {
            int vez = pendentesControle_++ % 3;
            if (vez == 0) situacao = "P", forma = 2;
            if (vez == 1) situacao = "P";
        }
        w_.Insert("KORVA_NFE.NOTA_FISCAL", {{"ID_NOTA_FISCAL", idNf},
                                            {"SENHA_CHAVE_ACESSO", autorizada ? V(codigo) : V::Null()},
                                            {"SITUACAO", situacao},
                                            {"FORMA_EMISSAO", forma}});
        w_.Insert("KORVA_MAT.NOTA_SAIDA", {{"SEQUENCIAL_NOTA_SAIDA", sq},
                                           {"NOTA_SAIDA", numero},
                                           {"SERIE", "1"},
                                           {"CODIGO_EMPRESA", empresa},
                                           {"SEQUENCIAL_ROMANEIO", romaneio},
                                           {"SEQUENCIAL_PEDIDO", pedido},
                                           {"ID_NOTA_FISCAL", idNf},
                                           {"SITUACAO", autorizada ? "I" : "N"},
                                           // Made by the invoice run of a load list.
                                           {"ORIGEM", "A"},
                                           {"DATA_SAIDA", V::Date(data + 0.1)},
                                           {"DATA_EMISSAO", V::Date(data + 0.1)},
                                           {"VALOR_TOTAL", total}});
        ++s_.invoices;
        if (devolvida)
            w_.Insert("KORVA_MAT.NOTA_DEVOLUCAO",
                      {{"SEQUENCIAL_NOTA_DEVOLUCAO", sq}, {"SEQUENCIAL_NOTA_SAIDA", sq}, {"DATA", V::Date(data + 2)}});
        return sq;
    }

    Writer w_;
    Rng rng_;
    Rng transporte_;
    Scale scale_;
    core::TDateTime today_;
    Summary s_;
    Cadastros c_;
    int entidade_ = 0, pesagem_ = 0, pedido_ = 0, item_ = 0, nota_ = 0, cte_ = 0, mdfe_ = 0;
    int pendentesControle_ = 0;
    std::map<int, int> numeroNota_;
    std::map<std::pair<int, int>, int> ultimoDoDia_;
};

}  // namespace

void FretesDemo(db::Engine& engine);  // DemoFrete.cpp
void Pedidos(db::Engine& engine, core::TDateTime today);  // DemoPedidos.cpp
void ItensPedido(db::Engine& engine, core::TDateTime today);  // DemoItens.cpp
void PontoVenda(db::Engine& engine, core::TDateTime today);  // DemoPontoVenda.cpp
void Rede(db::Engine& engine, core::TDateTime today);  // DemoRede.cpp
void ReservasItem(db::Engine& engine, core::TDateTime today);  // DemoReservas.cpp
void Cartao(db::Engine& engine, core::TDateTime today);  // DemoCartao.cpp
void Titulos(db::Engine& engine, core::TDateTime today);  // DemoTitulos.cpp
void Compras(db::Engine& engine, core::TDateTime today, Size size);  // DemoCompras.cpp
void NotasFaturadas(db::Engine& engine);  // DemoNotasFaturadas.cpp
void RomaneioMisto(db::Engine& engine);   // DemoNotasFaturadas.cpp
void Pagar(db::Engine& engine, core::TDateTime today);  // DemoPagar.cpp
void MultiCTe(db::Engine& engine);  // DemoMultiCTe.cpp
void CertificadoCarga(db::Engine& engine, core::TDateTime today);  // DemoCertificado.cpp
void Devolucoes(db::Engine& engine, core::TDateTime today);  // DemoDevolucao.cpp
void NotasAvulsas(db::Engine& engine, core::TDateTime today);  // DemoAvulsa.cpp
void MonitoramentoViagens(db::Engine& engine);  // DemoViagens.cpp
void ImpostosEntrada(db::Engine& engine, double today);  // DemoEntradaImpostos.cpp
void Boletos(db::Engine& engine, core::TDateTime today);  // DemoBoletos.cpp
void ContasFornecedores(db::Engine& engine);  // DemoFornecedores.cpp
void DevolucoesPedido(db::Engine& engine, core::TDateTime today);  // DemoDevolucaoPedido.cpp
void FretesCtrc(db::Engine& engine);  // DemoFreteCtrc.cpp
void PlanoContas(db::Engine& engine);  // DemoContas.cpp
void EditorTitulos(db::Engine& engine);  // DemoContas.cpp
void ImpostosItem(db::Engine& engine);  // DemoImpostosItem.cpp
void CadastrosFrete(db::Engine& engine);  // DemoFreteCadastros.cpp
void CertificadoAvulsa(db::Engine& engine, double today);  // DemoCertificadoAvulsa.cpp
void CadastroBancos(db::Engine& engine);  // DemoPagar.cpp
void RastreioViagens(db::Engine& engine);  // DemoViagens.cpp
void NotaEntradaItens(db::Engine& engine, double today);  // DemoNotaEntradaItens.cpp
void NotaEntradaFechamento(db::Engine& engine, double today);  // DemoNotaEntradaFechamento.cpp
void Integracoes2(db::Engine& engine);                      // DemoIntegracoes2.cpp
void ItemImpostos2(db::Engine& engine, double today);  // DemoItemImpostos2.cpp
void NotasFaturadasAgro(db::Engine& engine);  // DemoNotasFaturadas2.cpp
void Patrimonio(db::Engine& engine);          // DemoPatrimonio.cpp
void BoletoRegistrado(db::Engine& engine);                   // DemoBoletoRegistrado.cpp
void HomologaBoletos(db::Engine& engine);                    // DemoBoletos.cpp
void DocumentosRecebidos(db::Engine& engine, double today);  // DemoRecebidos.cpp
void HistoricoPagar(db::Engine& engine, core::TDateTime today);  // DemoPagarHistorico.cpp
void MultiCteEntrada(db::Engine& engine, double today);           // DemoMultiCteEntrada.cpp
void OrdensCompra(db::Engine& engine, double today);               // DemoOrdemCompra.cpp
void TitulosOrdem(db::Engine& engine, double today);               // DemoTitulosOrdem.cpp
void NotaEntradaReferencias(db::Engine& engine);                  // DemoNotaEntradaReferencias.cpp
void AcessoXmlFornecedor(db::Engine& engine);                       // DemoXmlFornecedor.cpp
void NotaEntradaTransacoes(db::Engine& engine, double today);        // DemoNotaEntradaTransacoes.cpp
void DocumentosNota(db::Engine& engine, double today);              // DemoDocumentosNota.cpp
void NotaComDescontos(db::Engine& engine);                          // DemoDescontos.cpp
int EscreveXmlFornecedor(db::Engine& engine, const std::string& caminhoBanco, core::TDateTime today);

Summary Generate(db::Engine& engine, const Options& options) {
    engine.StartTransaction();
    try {
        Summary s = Gerador(engine, options).Run();
        Fechamento(engine, options, s);
        Armazem(engine);
        FretesDemo(engine);
        Pedidos(engine, core::DateOf(options.today != 0 ? options.today : core::Now()));
        ItensPedido(engine, core::DateOf(options.today != 0 ? options.today : core::Now()));
        PontoVenda(engine, core::DateOf(options.today != 0 ? options.today : core::Now()));
        Rede(engine, core::DateOf(options.today != 0 ? options.today : core::Now()));
        ReservasItem(engine, core::DateOf(options.today != 0 ? options.today : core::Now()));
        Cartao(engine, core::DateOf(options.today != 0 ? options.today : core::Now()));
        Titulos(engine, core::DateOf(options.today != 0 ? options.today : core::Now()));
        Compras(engine, core::DateOf(options.today != 0 ? options.today : core::Now()), options.size);
        CadastrosFiscais(engine);
        CertificadoCarga(engine, core::DateOf(options.today != 0 ? options.today : core::Now()));
        NotasFaturadas(engine);
        Devolucoes(engine, core::DateOf(options.today != 0 ? options.today : core::Now()));
        NotasAvulsas(engine, core::DateOf(options.today != 0 ? options.today : core::Now()));
        Pagar(engine, core::DateOf(options.today != 0 ? options.today : core::Now()));
        Boletos(engine, core::DateOf(options.today != 0 ? options.today : core::Now()));
        ContasFornecedores(engine);
        DevolucoesPedido(engine, core::DateOf(options.today != 0 ? options.today : core::Now()));
        MultiCTe(engine);
        MonitoramentoViagens(engine);
        ImpostosEntrada(engine, core::DateOf(options.today != 0 ? options.today : core::Now()));
        FretesCtrc(engine);
        RomaneioMisto(engine);
        PlanoContas(engine);
        EditorTitulos(engine);
        ImpostosItem(engine);
        CadastrosFrete(engine);
        CertificadoAvulsa(engine, core::DateOf(options.today != 0 ? options.today : core::Now()));
        CadastroBancos(engine);
        RastreioViagens(engine);
        ItemImpostos2(engine, core::DateOf(options.today != 0 ? options.today : core::Now()));
        BoletoRegistrado(engine);
        // The note items' weighed boxes were keyed by hand: the item form's next box comes
        // after them.
        SequenciaAlem(engine, "KORVA_VEN.SQ_ITEM_SAIDA_PRODUTO_LOTE",
                      Chave64(Escalar(engine, "SELECT NVL(MAX(ID_ITEM_SAIDA_PRODUTO_LOTE), 0) "
                                              "FROM KORVA_VEN.ITEM_SAIDA_PRODUTO_LOTE")));
        // So were the returns: a new return's key comes after them.
        SequenciaAlem(engine, "KORVA_VEN.SQ_DEVOLUCAO_PEDIDO",
                      Chave64(Escalar(engine, "SELECT NVL(MAX(ID_DEVOLUCAO_PEDIDO), 0) FROM KORVA_VEN.DEVOLUCAO_PEDIDO")));
        NotaEntradaItens(engine, core::DateOf(options.today != 0 ? options.today : core::Now()));
        Integracoes2(engine);
        // Made last: the agribusiness company's prescriptions and the note that needs them.
        NotasFaturadasAgro(engine);
        NotaEntradaFechamento(engine, core::DateOf(options.today != 0 ? options.today : core::Now()));
        // Last: assets, apportionment tables and a trip's expenses.
        Patrimonio(engine);
        // Near the end: the received documents read the whole register.
        DocumentosRecebidos(engine, core::DateOf(options.today != 0 ? options.today : core::Now()));
        // Last of all: what was paid of company 2's payable titles.
        HistoricoPagar(engine, core::DateOf(options.today != 0 ? options.today : core::Now()));
        // After everything: a load list's CT-e waiting on the purchase list's Multi CTe tab.
        MultiCteEntrada(engine, core::DateOf(options.today != 0 ? options.today : core::Now()));
        // After all: purchase orders of the FRIGOSUL family, partly delivered.
        OrdensCompra(engine, core::DateOf(options.today != 0 ? options.today : core::Now()));
        // Then what their invoices' titles take from them: requests' accounts, terms, cost object.
        TitulosOrdem(engine, core::DateOf(options.today != 0 ? options.today : core::Now()));
        // Then: a freight CT-e's carried invoices, an asset's history and the older orders' rows.
        NotaEntradaReferencias(engine);
        // The supplier XML by key: company 1's user of the document manager.
        AcessoXmlFornecedor(engine);
        // Interstate, service, import and batch items, each on an invoice of its own.
        NotaEntradaTransacoes(engine, core::DateOf(options.today != 0 ? options.today : core::Now()));
        // What a purchase invoice ties itself to: a contract, bulletins, a producer invoice.
        DocumentosNota(engine, core::DateOf(options.today != 0 ? options.today : core::Now()));
        // Every collection account, whichever part made it, homologated for its species.
        HomologaBoletos(engine);
        // A load list invoiced on paper forms with an item's and the note's discounts.
        NotaComDescontos(engine);
        // Last: every sequence past the keys written above, so no window's first row collides.
        SequenciasAlemDasLinhas(engine);
        engine.Commit();
        return s;
    } catch (...) {
        engine.Rollback();
        throw;
    }
}

Summary CreateDemoDatabase(const std::string& path, const Options& options) {
    // A server's database is written only when empty, and is never removed here.
    bool server = db::EngineFor(path) == db::EngineKind::PostgreSQL;
    if (!server && std::filesystem::exists(path)) throw core::Exception("o arquivo já existe: " + path);
    try {
        auto engine = db::OpenEngine(path);
        if (server && !engine->Empty()) throw core::Exception("o banco não está vazio: " + path);
        database::LoadSchema(*engine);
        Summary s = Generate(*engine, options);
        // A server's database has no folder: its file goes where the tool runs.
        EscreveArquivoRetornoArmazem(*engine, server ? "demo.db" : path);
        EscreveXmlFornecedor(*engine, server ? "demo.db" : path,
                             core::DateOf(options.today != 0 ? options.today : core::Now()));
        return s;
    } catch (...) {
        std::error_code ec;
        if (!server) std::filesystem::remove(path, ec);
        throw;
    }
}

bool ParseSize(const std::string& text, Size& size) {
    if (text == "small") size = Size::Small;
    else if (text == "large") size = Size::Large;
    else if (text == "huge") size = Size::Huge;
    else return false;
    return true;
}

}  // namespace demo
